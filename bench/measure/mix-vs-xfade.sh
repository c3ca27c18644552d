#!/usr/bin/env bash
# The mixing transitions against their nearest ffmpeg xfade transitions, per 1920 x 1080
# frame on one thread, side by side: (time for 300 frames - time for 30) / 270 on both sides,
# the same two BMP pictures, raw BGRA output to /dev/null, the better of two runs each.
# Usage: mix-vs-xfade.sh MIX_FRAMES [EFFECT...]   (ffmpeg is needed only here)
set -euo pipefail
mix="$1"
shift
command -v ffmpeg >/dev/null || { echo "mix-vs-xfade: ffmpeg is not installed" >&2; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -f lavfi -i testsrc2=s=1920x1080 -frames:v 1 -y "$work/a.bmp"
ffmpeg -v error -f lavfi -i smptehdbars=s=1920x1080 -frames:v 1 -y "$work/b.bmp"

declare -A xfade=(
  [Crossfade]=fade [FadeBlack]=fadeblack [FadeWhite]=fadewhite [Dissolve]=dissolve
  [PushLeft]=slideleft [PushRight]=slideright [PushUp]=slideup [PushDown]=slidedown
  [CircleOpen]=circleopen [CircleClose]=circleclose [ClockWipe]=radial
  [DiagonalTopLeft]=diagtl [DiagonalTopRight]=diagtr [DiagonalBottomLeft]=diagbl
  [DiagonalBottomRight]=diagbr [BlindsHorizontal]=hlslice [BlindsVertical]=vuslice
  [Pixelize]=pixelize [SoftWipeRight]=smoothright [SoftWipeLeft]=smoothleft
  [SoftWipeUp]=smoothup [SoftWipeDown]=smoothdown)
effects=("$@")
[ ${#effects[@]} -gt 0 ] || effects=(Crossfade FadeBlack FadeWhite Dissolve PushLeft PushRight
  PushUp PushDown CircleOpen CircleClose ClockWipe DiagonalTopLeft DiagonalTopRight
  DiagonalBottomLeft DiagonalBottomRight BlindsHorizontal BlindsVertical Pixelize
  SoftWipeRight SoftWipeLeft SoftWipeUp SoftWipeDown)

# Seconds of the better of two runs of a command.
best() {
  local best="" t
  for _ in 1 2; do
    t="$( { TIMEFORMAT=%R; time "$@" >/dev/null 2>&1; } 2>&1 )"
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$t"; fi
  done
  echo "$best"
}
ours() { "$mix" "$1" "$work/a.bmp" "$work/b.bmp" "$2" /dev/null; }
theirs() {
  local seconds
  seconds="$(awk -v n="$2" 'BEGIN { printf "%.4f", n / 30 }')"
  ffmpeg -v error -threads 1 -filter_threads 1 -filter_complex_threads 1 \
    -loop 1 -framerate 30 -t "$seconds" -i "$work/a.bmp" \
    -loop 1 -framerate 30 -t "$seconds" -i "$work/b.bmp" \
    -filter_complex "[0][1]xfade=transition=$1:duration=$seconds:offset=0,format=bgra" \
    -frames:v "$2" -f rawvideo -y /dev/null
}
marginal() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 270 * 1000 }'; }

printf '%-20s %-12s %10s %10s %8s\n' effect xfade "ours ms" "xfade ms" "xfade/us"
for e in "${effects[@]}"; do
  x="${xfade[$e]}"
  o30="$(best ours "$e" 30)"; o300="$(best ours "$e" 300)"
  x30="$(best theirs "$x" 30)"; x300="$(best theirs "$x" 300)"
  om="$(marginal "$o30" "$o300")"; xm="$(marginal "$x30" "$x300")"
  printf '%-20s %-12s %10s %10s %8s\n' "$e" "$x" "$om" "$xm" \
    "$(awk -v a="$om" -v b="$xm" 'BEGIN { if (a > 0) printf "%.1f", b / a; else print "-" }')"
done
