#!/usr/bin/env bash
# ombrix-record slideshow from outside, as a user runs it, checked with ffprobe and ffmpeg:
#   outputs      every output format of the same show, its frames and time
#   interrupted  SIGINT and SIGTERM during a long show: exit 130 and 143, a file that plays
#                with the frames it says it wrote
#   refused      bad pictures, outputs and arguments: one line, exit 1 or 2, nothing left
# Usage: slideshow.sh OMBRIX-RECORD SCENARIO
set -euo pipefail
record="$1"
scenario="$2"
# shellcheck source=../../scripts/kit.sh
source "$(dirname "$0")/../../scripts/kit.sh"
kit_begin ffprobe ffmpeg
fail_log="record.log"
fail_log_label="ombrix-record"
log="$work/$fail_log"

# Four small pictures of different shapes and formats; the show's frames are 64x48.
ffmpeg -v error -f lavfi -i "gradients=size=96x64:seed=5" -frames:v 1 "$work/a.png"
ffmpeg -v error -f lavfi -i "mandelbrot=size=40x60" -frames:v 1 "$work/b.jpg"
ffmpeg -v error -f lavfi -i "smptebars=size=64x48" -frames:v 1 "$work/c.bmp"
ffmpeg -v error -f lavfi -i "rgbtestsrc=size=30x30" -frames:v 1 "$work/d.gif"
pictures=("$work/a.png" "$work/b.jpg" "$work/c.bmp" "$work/d.gif")
small=(--size 64x48 --fps 30 --quiet)

probe() { # FILE ENTRY -> the stream's value, frames counted
  ffprobe -v error -count_frames -select_streams v:0 -show_entries "stream=$2" -of csv=p=0 "$1"
}

case "$scenario" in
outputs)
  # 4 pictures held 1 s with 1 s transitions: 7 s, 210 frames at 30 fps.
  for out in show.mp4 show.webm show.png show.gif frames/; do
    step "$out"
    "$record" slideshow "${pictures[@]}" "${small[@]}" --hold 1 --duration 1 \
      --out "$work/$out" >"$log" 2>&1 || fail "$out: exit $?"
    [ -s "$log" ] && fail "$out: printed something with --quiet"
    case "$out" in
    frames/)
      n=$(find "$work/frames" -name 'frame-*.png' | wc -l)
      [ "$n" = 210 ] || fail "$n frames in the folder"
      [ "$(probe "$work/frames/frame-00209.png" width,height)" = "64,48" ] || fail "frame size"
      ;;
    show.gif)
      # Held frames are one frame that lasts: the time is what counts.
      seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/$out")
      [ "$seconds" = "7.000000" ] || fail "$out lasts $seconds s"
      ;;
    *)
      n=$(probe "$work/$out" nb_read_frames)
      [ "$n" = 210 ] || fail "$out has $n frames"
      [ "$(probe "$work/$out" avg_frame_rate)" = "30/1" ] || fail "$out rate"
      ;;
    esac
  done
  seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/show.mp4")
  [ "$seconds" = "7.000000" ] || fail "show.mp4 lasts $seconds s"
  tags=$(probe "$work/show.mp4" codec_name,pix_fmt,color_space,color_primaries,color_transfer)
  [ "$tags" = "h264,yuv420p,bt709,bt709,bt709" ] || fail "show.mp4: $tags"
  step "raw frames on standard output"
  bytes=$("$record" slideshow "${pictures[@]}" "${small[@]}" --hold 1 --duration 1 --raw | wc -c)
  [ "$bytes" = $((210 * 64 * 48 * 4)) ] || fail "$bytes raw bytes"
  step "a frame in the middle of a hold is the fitted picture"
  # Frame 15 of 30 held: the H.264 frame against the same frame written losslessly.
  psnr=$(ffmpeg -v info -i "$work/show.mp4" -i "$work/frames/frame-00015.png" -lavfi \
    "[0:v]select=eq(n\,15),format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr" -f null - 2>&1 |
    sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p')
  awk -v p="$psnr" 'BEGIN { exit !(p == "inf" || p >= 30) }' || fail "PSNR $psnr dB"
  echo "PSNR $psnr dB"
  ;;
interrupted)
  # Long shows: held frames (mp4, webm), or many larger transitions (gif, whose held or
  # unchanged frames cost next to nothing).
  many=()
  for _ in $(seq 100); do many+=("${pictures[@]}"); done
  for case in INT:130:show.mp4:600:64x48 TERM:143:show.webm:600:64x48 INT:130:show.gif:0:320x240; do
    IFS=: read -r signal code out hold size <<<"$case"
    step "SIG$signal during $out"
    "$record" slideshow "${many[@]}" "${small[@]}" --hold "$hold" --duration 1 --size "$size" \
      --out "$work/$out" >"$log" 2>&1 &
    pid=$!
    started "$pid"
    sleep 2
    kill -"$signal" "$pid" || fail "ended before SIG$signal"
    status=0
    wait "$pid" || status=$?
    forget "$pid"
    [ "$status" = "$code" ] || fail "exit $status after SIG$signal"
    line=$(cat "$log")
    written=$(sed -n 's/^ombrix-record: interrupted: \([0-9]*\) of [0-9]* frames written to .*/\1/p' \
      "$log")
    [ -n "$written" ] && [ "$written" -gt 0 ] || fail "says: $line"
    if [ "$out" = show.gif ]; then
      seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/$out")
      want=$(awk -v n="$written" 'BEGIN { printf "%.2f", n / 30 }')
      [ "$(printf %.2f "$seconds")" = "$want" ] || fail "$out lasts $seconds s for $written frames"
    else
      n=$(probe "$work/$out" nb_read_frames)
      [ "$n" = "$written" ] || fail "$out has $n frames, $written said"
    fi
    ls -A "$work" | grep -q '\.part-' && fail "a temporary file was left"
    rm -f "$work/$out"
  done
  ;;
refused)
  cp "$work/a.png" "$work/cut.png"
  truncate -s 200 "$work/cut.png"
  mkdir "$work/locked"
  chmod a-w "$work/locked"
  touch "$work/before" # anything newer was left behind
  # ARGUMENTS... -> CODE, a text the one line holds
  check() {
    local code="$1" want="$2"
    shift 2
    status=0
    "$record" slideshow "${small[@]}" "$@" >"$log" 2>&1 || status=$?
    [ "$status" = "$code" ] || fail "$*: exit $status, not $code"
    [ "$(wc -l <"$log")" = 1 ] || fail "$*: not one line"
    grep -qF -- "$want" "$log" || fail "$*: says $(cat "$log")"
    left=$(find "$work" -newer "$work/before" -not -path "$work" -not -name record.log)
    [ -z "$left" ] || fail "$*: left $left"
  }
  step "pictures"
  check 1 "missing.png: there is no such file" "$work/a.png" "$work/missing.png" --out "$work/x.mp4"
  check 1 "cut.png" "$work/a.png" "$work/b.jpg" "$work/cut.png" --out "$work/x.mp4"
  check 1 "no picture format has the extension .sh" "$0" --out "$work/x.mp4"
  step "outputs"
  if [ "$(id -u)" != 0 ]; then # root writes anywhere
    check 1 "Cannot write file $work/locked/x.mp4" "$work/a.png" --out "$work/locked/x.mp4"
  fi
  check 1 "Cannot write file $work/none/x.mp4" "$work/a.png" --out "$work/none/x.mp4"
  check 2 "unknown extension .avi" "$work/a.png" --out "$work/x.avi"
  step "sizes, rates and times"
  check 2 "--size needs WxH" "$work/a.png" --out "$work/x.mp4" --size 0x10
  check 2 "even width and height" "$work/a.png" --out "$work/x.mp4" --size 63x48
  check 2 "--fps needs a whole number from 1 to 240" "$work/a.png" --out "$work/x.mp4" --fps 1000
  check 2 "--hold needs seconds" "$work/a.png" --out "$work/x.mp4" --hold -2
  check 2 "--duration needs seconds" "$work/a.png" --out "$work/x.mp4" --duration 1,5
  ;;
*)
  fail "unknown scenario $scenario"
  ;;
esac
echo "PASS: slideshow $scenario"
