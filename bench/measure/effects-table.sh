#!/usr/bin/env bash
# One Markdown table of every effect, a row each, from the outputs of one measuring run: the
# Transitions/* benchmarks of ombrix_bench (the 21 stepped effects against memcpy),
# transitions-vs-xfade.sh (the wipes and HideImplode against xfade) and mix-vs-xfade.sh --bench
# (the mixing effects against memcpy and xfade, already a row each). bench/run-performance.sh
# prints it after its own table.
#
#   bash bench/measure/effects-table.sh TRANSITIONS.txt XFADE.txt MIX.txt
set -euo pipefail
transitions="$1" xfade="$2" mix="$3"

echo "| effect | a frame whole (× memcpy) | into a kept buffer (× memcpy) | xfade transition | xfade, ms a frame | ours (mix-frames, kept), ms a frame | xfade / ours |"
echo "|---|---|---|---|---|---|---|"
# The benchmarks' medians in the order they ran, the effects' own; the xfade pairs by effect.
awk -v pairs="$xfade" '
  BEGIN {
    while ((getline line < pairs) > 0) {
      split(line, f, " ")
      transition[f[1]] = f[2]; ours[f[1]] = f[3]; theirs[f[1]] = f[4]; times[f[1]] = f[5]
    }
  }
  /^Transitions\/[A-Za-z]+\/(fresh|kept)\/manual_time_median / {
    split($1, part, "/")
    effect = part[2]; kind = part[3]
    ms = $2; if ($3 == "us") ms /= 1000; else if ($3 == "ns") ms /= 1e6
    x = "-"; if (match($0, /x_memcpy=[0-9.]+/)) x = substr($0, RSTART + 9, RLENGTH - 9) + 0
    if (!(effect in seen)) { seen[effect] = 1; order[++n] = effect }
    cell[effect, kind] = sprintf("%.2f ms (%.2f ×)", ms, x)
  }
  END {
    for (i = 1; i <= n; ++i) {
      e = order[i]
      if (e in transition) {
        ratio = times[e] == "-" ? "- (ours within the noise of the runs)" : sprintf("%.0f ×", times[e])
        pair = sprintf("`%s` | %.3f | %.3f | %s", transition[e], theirs[e], ours[e], ratio)
      } else {
        pair = "— | — | — | —"
      }
      printf "| `%s` | %s | %s | %s |\n", e, cell[e, "fresh"], cell[e, "kept"], pair
    }
  }' "$transitions"
grep '^| `' "$mix" || true
