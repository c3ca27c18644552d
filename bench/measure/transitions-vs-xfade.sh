#!/usr/bin/env bash
# The engine's wipes and HideImplode against their nearest ffmpeg xfade transitions, per
# 1920 x 1080 frame on one thread, side by side in one run: (time for 300 frames - time for 30)
# / 270 on both sides, the same two BMP pictures (looped on ffmpeg's side), raw frames to
# /dev/null (the engine's BGRA, xfade's own planar format, unconverted), the engine writing each
# frame into the buffer that holds the one before. The best of three runs of each. Prints a
# line per pair (effect, xfade transition, engine ms, xfade ms, xfade over engine, - where the
# engine's difference is below what the clock resolves); ffmpeg is needed only here.
#
#   bash bench/measure/transitions-vs-xfade.sh MIX-FRAMES   (build/bench/mix-frames)
set -euo pipefail
frames_program="$(realpath "$1")"
# shellcheck source=../../scripts/kit.sh
source "$(dirname "$0")/../../scripts/kit.sh"
kit_begin ffmpeg
cd "$work"
ffmpeg -v error -f lavfi -i testsrc2=size=1920x1080 -frames:v 1 -y a.bmp
ffmpeg -v error -f lavfi -i smptehdbars=size=1920x1080 -frames:v 1 -y b.bmp

pairs=(WipeLeftRoll:wipeleft WipeRightRoll:wiperight WipeUpRoll:wipeup WipeDownRoll:wipedown
  HideImplode:circleclose)

# Microseconds of the best of three runs of a command (the wall clock to the microsecond: the
# engine's 270 frames of a wipe take less than a millisecond).
best() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0="${EPOCHREALTIME//[!0-9]/}"
    "$@" >/dev/null 2>&1 || { echo "transitions-vs-xfade: $* failed" >&2; exit 1; }
    t1="${EPOCHREALTIME//[!0-9]/}"
    t=$((t1 - t0))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best="$t"; fi
  done
  echo "$best"
}
engine() { "$frames_program" "$1" a.bmp b.bmp "$2" /dev/null; }
xfade() {
  local seconds
  seconds="$(awk -v n="$2" 'BEGIN { printf "%.4f", n / 30 }')"
  ffmpeg -v error -threads 1 -filter_threads 1 -filter_complex_threads 1 \
    -loop 1 -framerate 30 -t "$seconds" -i a.bmp -loop 1 -framerate 30 -t "$seconds" -i b.bmp \
    -filter_complex "[0][1]xfade=transition=$1:duration=$seconds:offset=0" \
    -frames:v "$2" -f rawvideo -y /dev/null
}
marginal() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", (b - a) / 270 / 1000 }'; }

for pair in "${pairs[@]}"; do
  effect="${pair%%:*}" transition="${pair#*:}"
  e30="$(best engine "$effect" 30)" e300="$(best engine "$effect" 300)"
  x30="$(best xfade "$transition" 30)" x300="$(best xfade "$transition" 300)"
  em="$(marginal "$e30" "$e300")" xm="$(marginal "$x30" "$x300")"
  echo "$effect $transition $em $xm $(awk -v e="$em" -v x="$xm" 'BEGIN {
    if (e > 0) printf "%.1f", x / e; else print "-" }')"
done
