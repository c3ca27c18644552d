#!/usr/bin/env bash
# ombrix-record slideshow against an ffmpeg xfade chain, side by side in one run: the same
# four photos (made here, 4000 x 3000 to 6000 x 4000 JPEG and PNG), held 3 s with 1 s
# transitions (15 s, 450 frames at 30 fps), at 1280 x 720 and 1920 x 1080, through the same
# encoder and settings (libx264, preset medium, CRF 20, yuv420p, BT.709, +faststart). Wall
# time and peak memory from /usr/bin/time; a frame in the middle of a hold compared with the
# fitted photo (PSNR); the GIF of the same show against ffmpeg's palettegen/paletteuse on the
# same frames (PSNR against those frames). Prints rows of the README's performance table.
#
#   bash bench/measure/slideshow.sh OMBRIX-RECORD
set -euo pipefail
record="$(realpath "$1")"
# shellcheck source=../../scripts/kit.sh
source "$(dirname "$0")/../../scripts/kit.sh"
kit_begin ffmpeg ffprobe /usr/bin/time
cd "$work"

# Four photos of the sizes cameras give, with texture that an encoder has to work for.
ffmpeg -v error -f lavfi -i "mandelbrot=size=4000x3000:maxiter=200" -frames:v 1 -q:v 2 a.jpg
ffmpeg -v error -f lavfi -i "gradients=size=3000x4000:seed=3,noise=alls=12:allf=t" \
  -frames:v 1 -q:v 2 b.jpg
ffmpeg -v error -f lavfi -i "testsrc2=size=4000x3000,noise=alls=8" -frames:v 1 c.png
ffmpeg -v error -f lavfi -i "gradients=size=6000x4000:seed=9:type=radial,noise=alls=16" \
  -frames:v 1 -q:v 2 d.jpg
photos=(a.jpg b.jpg c.png d.jpg)
hold=3 duration=1 fps=30
frames=$(( (4 * hold + 3 * duration) * fps ))
encoder=(-c:v libx264 -preset medium -crf 20 -pix_fmt yuv420p -colorspace bt709
  -color_primaries bt709 -color_trc bt709 -color_range tv -movflags +faststart)

timed() { # OUT_PREFIX COMMAND... -> OUT_PREFIX.time holds "seconds kilobytes"
  local out="$1"
  shift
  /usr/bin/time -f "%e %M" -o "$out.time" "$@" >/dev/null 2>"$out.err" ||
    { echo "slideshow bench: $* failed: $(tail -n 3 "$out.err")" >&2; exit 1; }
}
count() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
  -of csv=p=0 "$1"; }
psnr() { # VIDEO FRAME REFERENCE.png -> average PSNR in dB over R, G and B
  ffmpeg -v info -i "$1" -i "$3" -lavfi \
    "[0:v]select=eq(n\,$2),format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr" -f null - 2>&1 |
    sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p'
}

# The xfade chain as people write it: each photo looped for its time, scaled into the frame,
# padded, and faded into the next at its offset.
xfade_command() { # W H OUT -> chain: the ffmpeg command
  local w="$1" h="$2" out="$3" inputs=() graph="" i last length offset
  for i in 0 1 2 3; do
    length=$hold
    [ "$i" -gt 0 ] && length=$((length + duration))
    [ "$i" -lt 3 ] && length=$((length + duration))
    inputs+=(-loop 1 -framerate "$fps" -t "$length" -i "${photos[$i]}")
    graph+="[$i:v]scale=$w:$h:force_original_aspect_ratio=decrease:flags=area,"
    graph+="pad=$w:$h:(ow-iw)/2:(oh-ih)/2:black,setsar=1,format=yuv420p[p$i];"
  done
  last="p0"
  for i in 1 2 3; do
    offset=$((i * hold + (i - 1) * duration))
    graph+="[$last][p$i]xfade=transition=fade:duration=$duration:offset=$offset[x$i];"
    last="x$i"
  done
  chain=(ffmpeg -v error -y "${inputs[@]}" -filter_complex "${graph%;}" -map "[$last]"
    "${encoder[@]}" "$out")
}

for size in 1280x720 1920x1080; do
  w=${size%x*} h=${size#*x}
  echo "== slideshow $size" >&2
  timed ours "$record" slideshow "${photos[@]}" --size "$size" --fps "$fps" --hold "$hold" \
    --duration "$duration" --effect Crossfade --quiet --out "ours-$size.mp4"
  echo "== xfade chain $size" >&2
  xfade_command "$w" "$h" "chain-$size.mp4"
  timed chain "${chain[@]}"
  read -r ours_s ours_kb <ours.time
  read -r chain_s chain_kb <chain.time
  [ "$(count "ours-$size.mp4")" = "$frames" ] || echo "slideshow: not $frames frames" >&2
  [ "$(count "chain-$size.mp4")" = "$frames" ] || echo "xfade chain: not $frames frames" >&2
  # The first photo as the show fits it, written losslessly: one frame of a one-photo show.
  "$record" slideshow a.jpg --size "$size" --fps "$fps" --hold 0.02 --quiet --out "fit-$size/"
  db=$(psnr "ours-$size.mp4" $((hold * fps / 2)) "fit-$size/frame-00000.png")
  ratio=$(awk -v a="$chain_s" -v b="$ours_s" 'BEGIN { printf "%.2f", a / b }')
  verdict=$(awk -v r="$ratio" -v p="$db" 'BEGIN { print (r > 1 && (p == "inf" || p >= 30)) ? "met" : "MISSED" }')
  printf '| `ombrix-record slideshow` of 4 photos, %s, 450 frames of H.264 | an ffmpeg xfade chain, same encoder and settings: %.2f s, %.0f MB | faster end to end; a held frame ≥ 30 dB from the fitted photo | %.2f s, %.0f MB: %s × faster; %.1f dB (%s) |\n' \
    "${size/x/ × }" "$chain_s" "$(awk -v k="$chain_kb" 'BEGIN { print k / 1024 }')" \
    "$ours_s" "$(awk -v k="$ours_kb" 'BEGIN { print k / 1024 }')" "$ratio" "$db" "$verdict"
done

# Raw frames into /dev/null, so that an encoder's own buffers (x264 keeps dozens of frames)
# stay out of what the pictures cost.
echo "== memory with 4 and 16 photos" >&2
many=()
for _ in 1 2 3 4; do many+=("${photos[@]}"); done
timed four "$record" slideshow "${photos[@]}" --size 1920x1080 --hold 0.1 --duration 0.1 --raw
timed sixteen "$record" slideshow "${many[@]}" --size 1920x1080 --hold 0.1 --duration 0.1 --raw
printf '| peak memory of a slideshow, 1920 × 1080, raw frames | the same with 4 photos: %.0f MB | flat in the number of photos | 16 photos: %.0f MB |\n' \
  "$(awk '{ print $2 / 1024 }' four.time)" "$(awk '{ print $2 / 1024 }' sixteen.time)"

echo "== GIF palettes" >&2
"$record" slideshow "${photos[@]}" --size 640x360 --hold 1 --duration 1 --quiet --out frames/
"$record" slideshow "${photos[@]}" --size 640x360 --hold 1 --duration 1 --quiet --out ours.gif
ffmpeg -v error -framerate "$fps" -i frames/frame-%05d.png \
  -vf "split[a][b];[a]palettegen[p];[b][p]paletteuse" common.gif
ffmpeg -v error -framerate "$fps" -i frames/frame-%05d.png \
  -vf "split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1" single.gif
gif_psnr() {
  ffmpeg -v info -i "$1" -framerate "$fps" -i frames/frame-%05d.png -lavfi \
    "[0:v]fps=$fps,format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr" -f null - 2>&1 |
    sed -n 's/.*PSNR.* average:\([0-9.inf]*\) min:\([0-9.inf]*\).*/\1 \2/p' |
    awk '{ printf "%.1f (least %.1f)", $1, $2 }'
}
printf '| `slideshow` as a GIF, 640 × 360, 210 frames, PSNR against its frames | palettegen/paletteuse: %s dB; per frame (stats_mode=single, new=1): %s dB | no worse than palettegen/paletteuse | %s dB |\n' \
  "$(gif_psnr common.gif)" "$(gif_psnr single.gif)" "$(gif_psnr ours.gif)"
