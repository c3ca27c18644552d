#!/usr/bin/env bash
# The mixing transitions per 1920 x 1080 frame on one thread, side by side in one run: against
# memcpy of a frame (the Mix/* benchmarks of ombrix_bench, when --bench names it: a frame
# written whole and one into the buffer that holds the frame before, each as its mean time over
# that of memcpy timed between its frames) and against their nearest ffmpeg xfade transitions
# ((time for 300 frames - time for 30) / 270 on both sides, the same two BMP pictures, raw
# frames to /dev/null: the engine's BGRA, xfade's own planar format, unconverted, as in
# transitions-vs-xfade.sh; the best of three runs each, timed to the microsecond). Prints a
# Markdown table, one row an effect; ffmpeg is needed only here.
#
#   bash bench/measure/mix-vs-xfade.sh [--bench OMBRIX_BENCH] MIX_FRAMES [EFFECT...]
#   (build/bench/ombrix_bench, build/bench/mix-frames)
set -euo pipefail
bench=""
if [ "${1:-}" = --bench ]; then
  bench="$(realpath "$2")"
  shift 2
fi
frames_program="$1"
shift
# shellcheck source=../../scripts/kit.sh
source "$(dirname "$0")/../../scripts/kit.sh"
# shellcheck source=xfade-kit.sh
source "$(dirname "$0")/xfade-kit.sh"
xfade_begin "$frames_program"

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

if [ -n "$bench" ]; then
  echo "== Mix/* against memcpy" >&2
  filter="^Mix/(memcpy|($(IFS='|'; echo "${effects[*]}"))/)"
  "$bench" --benchmark_filter="$filter" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true >mix.txt
fi
# counter EFFECT fresh|kept NAME: the median of a counter of that benchmark (Google Benchmark
# writes small values with an SI suffix: 7.7m).
counter() {
  { grep -F "Mix/$1/$2/manual_time_median " mix.txt || true; } |
    grep -o "$3=[0-9.]*[munk]\?" | head -n1 | cut -d= -f2 | awk '{
      v = $0 + 0; s = substr($0, length($0))
      if (s == "m") v /= 1e3; else if (s == "u") v /= 1e6; else if (s == "n") v /= 1e9
      else if (s == "k") v *= 1e3
      print v }'
}

cell() { # MS TIMES: "1.23 ms (0.98 ×)", or "-" without the benchmark
  if [ -n "$1" ]; then awk -v m="$1" -v x="$2" 'BEGIN { printf "%.2f ms (%.2f ×)", m, x }'; else echo "-"; fi
}

echo "== against xfade (about twenty seconds an effect)" >&2
echo "| effect | a frame whole (× memcpy) | into a kept buffer (× memcpy) | xfade transition | xfade, ms a frame | ours (mix-frames, kept), ms a frame | xfade / ours |"
echo "|---|---|---|---|---|---|---|"
for e in "${effects[@]}"; do
  x="${xfade[$e]}"
  o30="$(best engine_frames "$e" 30)"; o300="$(best engine_frames "$e" 300)"
  x30="$(best xfade_frames "$x" 30)"; x300="$(best xfade_frames "$x" 300)"
  om="$(marginal "$o30" "$o300" 3)"; xm="$(marginal "$x30" "$x300" 3)"
  fresh="-" kept="-"
  if [ -n "$bench" ]; then
    fresh="$(cell "$(counter "$e" fresh ms_frame)" "$(counter "$e" fresh x_memcpy)")"
    kept="$(cell "$(counter "$e" kept ms_frame)" "$(counter "$e" kept x_memcpy)")"
  fi
  echo "| \`$e\` | $fresh | $kept | \`$x\` | $xm | $om | $(awk -v a="$om" -v b="$xm" 'BEGIN {
    if (a > 0) printf "%.0f ×", b / a; else print "- (ours within the noise of the runs)" }') |"
done
