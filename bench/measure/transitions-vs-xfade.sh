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
# shellcheck source=../../scripts/kit.sh
source "$(dirname "$0")/../../scripts/kit.sh"
# shellcheck source=xfade-kit.sh
source "$(dirname "$0")/xfade-kit.sh"
xfade_begin "$1"

pairs=(WipeLeftRoll:wipeleft WipeRightRoll:wiperight WipeUpRoll:wipeup WipeDownRoll:wipedown
  HideImplode:circleclose)

for pair in "${pairs[@]}"; do
  effect="${pair%%:*}" transition="${pair#*:}"
  e30="$(best engine_frames "$effect" 30)" e300="$(best engine_frames "$effect" 300)"
  x30="$(best xfade_frames "$transition" 30)" x300="$(best xfade_frames "$transition" 300)"
  em="$(marginal "$e30" "$e300")" xm="$(marginal "$x30" "$x300")"
  echo "$effect $transition $em $xm $(awk -v e="$em" -v x="$xm" 'BEGIN {
    if (e > 0) printf "%.1f", x / e; else print "-" }')"
done
