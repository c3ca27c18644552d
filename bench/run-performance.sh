#!/usr/bin/env bash
# Measures every performance goal against its anchor in the same run and prints the table of
# the README's "Performance" section, then a table of every effect, a row each (against memcpy
# and, where ffmpeg has a near equivalent, against xfade). Builds what is needed into
# build-performance/ (the performance preset), starts Xvfb for the parts that need a display,
# and takes about fifteen minutes.
#
#   bash bench/run-performance.sh
#
# The machine should be otherwise quiet: the load average is printed before and after, and
# ratios to anchors measured in the same run are what to compare, not the absolute times.
set -euo pipefail
# shellcheck source=../scripts/kit.sh
source "$(dirname "$0")/../scripts/kit.sh"
root="$kit_root"
build="$root/build-performance"
bash "$root/scripts/setup.sh"

echo "== build ($build)" >&2
(cd "$root" && cmake --preset performance >/dev/null &&
  cmake --build --preset performance -j"$kit_jobs" >/dev/null)

kit_begin
trap 'echo "run-performance: failed at line $LINENO" >&2' ERR

# A display large enough for the 1920 x 1080 present benchmark.
start_xvfb 2048x1536x24 || true
[ -n "$display" ] || echo "no Xvfb display: the rows that need one are left out" >&2

load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "== load average before: $(load) on $(nproc) CPUs" >&2

bench=(run_bench --benchmark_report_aggregates_only=true)
run_bench() {
  "$build/bench/ombrix_bench" "$@" 2>>"$work/bench.err" ||
    echo "a benchmark run failed: $(tail -n 2 "$work/bench.err")" >&2
}
# median COUNTER NAME FILE: the median of a counter of the benchmark called NAME.
median() {
  { grep -F "$2_median " "$3" || true; } | grep -o "$1=[0-9.]*[kM]\?" | head -n1 | cut -d= -f2 || true
}
fmt() { awk -v v="$1" 'BEGIN { printf "%.2f", v }'; }
mark() { # VALUE OP LIMIT -> "met" or "MISSED"
  awk -v v="$1" -v op="$2" -v l="$3" 'BEGIN {
    ok = (op == ">=") ? v >= l : v <= l; print ok ? "met" : "MISSED" }'
}

rows=()
row() { rows+=("| $1 | $2 | $3 | $4 |"); }

echo "== CopyRect" >&2
"${bench[@]}" --benchmark_filter='BM_CopyRectVersus' --benchmark_repetitions=7 \
  --benchmark_min_time=0.3 >"$work/copy.txt"
kinds=(unscaled half double strip)
for side in 0 1; do
  size=$([ $side = 0 ] && echo "1024 × 768" || echo "4096 × 3072")
  x=$(median x_memcpy "BM_CopyRectVersus/$side/0" "$work/copy.txt")
  row "\`CopyRect\` unscaled, $size" "memcpy" "≥ 0.9 ×" "$(fmt "$x") × ($(mark "$x" ">=" 0.9))"
done
for kind in 1 2 3; do
  for side in 0 1; do
    size=$([ $side = 0 ] && echo "1024 × 768" || echo "4096 × 3072")
    name="BM_CopyRectVersus/$side/$kind"
    best=$(median x_best "$name" "$work/copy.txt")
    pixman=$(median x_pixman "$name" "$work/copy.txt")
    sdl=$(median x_sdl "$name" "$work/copy.txt")
    goal=$([ $kind = 3 ] && echo 2 || echo 1.3)
    row "\`CopyRect\` ${kinds[$kind]}, $size" "the faster of pixman and SDL_BlitScaled" \
      "≥ $goal ×" "$(fmt "$best") × ($(fmt "$pixman") × pixman, $(fmt "$sdl") × SDL; $(mark "$best" ">=" "$goal"))"
  done
done

echo "== TOmbrix ticks" >&2
"${bench[@]}" --benchmark_filter='^Ombrix/' --benchmark_repetitions=3 >"$work/ombrix.txt"
read -r worst worstName implode < <(grep "_median " "$work/ombrix.txt" | grep -v "Ombrix/memcpy" |
  awk '{ name = $1; sub(/\/manual_time_median/, "", name); sub(/^Ombrix\//, "", name)
         match($0, /x_memcpy=[0-9.]+/); x = substr($0, RSTART + 9, RLENGTH - 9) + 0
         if (name ~ /^HideImplode/) { if (x > implode) implode = x }
         else if (x > worst) { worst = x; worstName = name } }
       END { print worst, worstName, implode }')
row "one tick of each drawing routine, 1024 × 768 (the slowest but \`HideImplode\`)" "memcpy of the picture" \
  "≤ 1.5 ×" "$(fmt "$worst") × ($worstName; $(mark "$worst" "<=" 1.5))"
row "one tick of \`HideImplode\`, 1024 × 768, whole and half way" "memcpy of the picture" "≤ 1.5 ×" \
  "$(fmt "$implode") × ($(mark "$implode" "<=" 1.5))"

echo "== the engine's composition" >&2
"${bench[@]}" --benchmark_filter='^Transitions/' --benchmark_repetitions=3 >"$work/engine.txt"
# The worst effect written whole and into a kept buffer, and the effects past 1.5 ×.
for kind in fresh kept; do
  read -r worst worstName over < <(grep "_median " "$work/engine.txt" | grep "/$kind/" |
    awk '{ name = $1; sub(/\/manual_time_median/, "", name); sub(/^Transitions\//, "", name)
           sub(/\/[a-z]+$/, "", name)
           match($0, /x_memcpy=[0-9.]+/); x = substr($0, RSTART + 9, RLENGTH - 9) + 0
           if (x > 1.5) { over = over sep name " " sprintf("%.2f", x); sep = ", " }
           if (x > worst) { worst = x; worstName = name } }
         END { print worst, worstName, (over == "" ? "-" : over) }')
  what=$([ $kind = fresh ] && echo "every frame written whole" || echo "each frame into the buffer holding the one before")
  detail="$worstName"
  [ "$over" = "-" ] || detail="past 1.5 ×: ${over//_/ }"
  row "the engine's composition of each of the $(grep -c "/$kind/manual_time_median" "$work/engine.txt") effects, 1920 × 1080, $what (the slowest)" \
    "memcpy of a frame" "≤ 1.5 ×" "$(fmt "$worst") × ($detail; $(mark "$worst" "<=" 1.5))"
done

echo "== the engine against ffmpeg's xfade (about two minutes)" >&2
if bash "$root/bench/measure/transitions-vs-xfade.sh" "$build/bench/mix-frames" \
  >"$work/xfade.txt"; then
  while read -r effect transition ours theirs times; do
    goal=$([ "$effect" = HideImplode ] && echo 5 || echo 10)
    if [ "$times" = - ]; then
      measured="$ours ms, within the noise of the runs (met)"
    else
      measured="$ours ms: $times × less ($(mark "$times" ">=" "$goal"))"
    fi
    row "a 1920 × 1080 frame of \`$effect\` into a kept buffer, one thread, (300 frames − 30) / 270" \
      "ffmpeg xfade \`$transition\`, -threads 1: $theirs ms" "≥ $goal × less" "$measured"
  done <"$work/xfade.txt"
else
  echo "the xfade rows are left out" >&2
  : >"$work/xfade.txt"
fi

echo "== the mixing effects against memcpy and xfade (about five minutes)" >&2
bash "$root/bench/measure/mix-vs-xfade.sh" --bench "$build/bench/ombrix_bench" \
  "$build/bench/mix-frames" >"$work/mix.txt" || echo "the mixing effects' rows are left out" >&2

echo "== DrawGradient" >&2
"${bench[@]}" --benchmark_filter='GradientVersus' --benchmark_repetitions=7 >"$work/gradient.txt"
for dir in top_to_bottom left_to_right; do
  x=$(median "x_fill_$dir" GradientVersus "$work/gradient.txt")
  xc=$(median "x_fill_and_copy_$dir" GradientVersus "$work/gradient.txt")
  row "\`DrawGradient\` 1920 × 1080, 255 bands, ${dir//_/ }" "a plain fill of the same bitmap" "≤ 1.3 ×" \
    "$(fmt "$x") × ($(fmt "$xc") × the fill and copy; $(mark "$x" "<=" 1.3))"
done

echo "== BMP decoding" >&2
"${bench[@]}" --benchmark_filter='BM_BmpDecodeVersus' --benchmark_repetitions=5 >"$work/bmp.txt"
for bits in 24 8; do
  x=$(median "stb/ombrix" "BM_BmpDecodeVersus/$bits" "$work/bmp.txt")
  row "BMP decode 4096 × 3072, $bits bits" "stb_image on the same file" "≥ 1.0 × (its speed)" \
    "$(fmt "$x") × ($(mark "$x" ">=" 1.0))"
done

echo "== ombrix-record sequence" >&2
(cd "$build/demo" && ./ombrix-record sequence --log "$work/sequence.tsv" >/dev/null)
best=""
for _ in 1 2 3 4 5; do
  t0=$(date +%s%N)
  (cd "$build/demo" && ./ombrix-record sequence >/dev/null)
  t1=$(date +%s%N)
  t=$(( (t1 - t0) / 1000 ))
  [ -z "$best" ] || [ "$t" -lt "$best" ] && best=$t
done
script_ms=$(awk -F'\t' '$2 == "done" { print $1 }' "$work/sequence.tsv")
wall=$(awk -v us="$best" 'BEGIN { printf "%.3f", us / 1e6 }')
speed=$(awk -v us="$best" -v ms="$script_ms" 'BEGIN { printf "%.0f", ms * 1000 / us }')
ok=$(awk -v w="$wall" -v s="$speed" 'BEGIN { print (w <= 1 && s >= 25) ? "met" : "MISSED" }')
row "\`ombrix-record sequence\` of the whole script" "the script's own duration ($(fmt "$(awk -v m="$script_ms" 'BEGIN{print m/1000}')") s)" \
  "≤ 1 s wall, ≥ 25 × faster" "$wall s wall (best of 5), $speed × faster ($ok)"

if [ -n "$display" ]; then
  export DISPLAY="$display"

  echo "== timer pacing" >&2
  "$build/tools/timer-pacing" >"$work/pacing.txt"
  for ms in 50 10; do
    read -r med p99 last < <(awk -v ms="$ms" '$1 == "WaitEvent" && $2 == ms { print $5, $7, $12 }' "$work/pacing.txt")
    read -r smed sp99 < <(awk -v ms="$ms" '$1 == "sleep_until" && $2 == ms { print $5, $7 }' "$work/pacing.txt")
    ok=$(awk -v m="$med" -v p="$p99" -v l="$last" 'BEGIN { print (m <= 0.5 && p <= 2 && l <= 1) ? "met" : "MISSED" }')
    row "timer pacing on the real screen, 200 ticks at $ms ms" "the deadlines; \`sleep_until\` (median $smed, p99 $sp99 ms)" \
      "median ≤ 0.5 ms, p99 ≤ 2 ms, tick 200 within 1 ms" "median $med ms, p99 $p99 ms, tick 200 $last ms late ($ok)"
  done

  echo "== SDL presents" >&2
  # Three runs in separate processes (each window anew); the median of the three.
  for _ in 1 2 3; do
    "$build/bench/ombrix_bench" --benchmark_filter='BM_SdlPresentArea' >>"$work/present.txt" \
      2>>"$work/bench.err" || echo "a present benchmark run failed: $(tail -n 2 "$work/bench.err")" >&2
  done
  present() { # w h window_w window_h -> median wall µs
    awk -v n="BM_SdlPresentArea/w:$1/h:$2/window_w:$3/window_h:$4" '$1 == n && $3 == "us" { print $2 }' \
      "$work/present.txt" | sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
  }
  small="$(present 50 50 338 372) / $(present 50 50 1024 768) / $(present 50 50 1920 1080) µs"
  mid="$(present 200 200 338 372) / $(present 200 200 1024 768) / $(present 200 200 1920 1080) µs"
  whole="$(present 338 372 338 372) / $(present 1024 768 1024 768) / $(present 1920 1080 1920 1080) µs"
  row "presenting a changed frame of a window (338 × 372 / 1024 × 768 / 1920 × 1080)" "the size of the changed area" \
    "grows with the area, not with the window" "50 × 50: $small; 200 × 200: $mid; whole window: $whole"

  echo "== ombrix-demo in a window (about 80 s)" >&2
  "$build/bench/demo-probe" "$build/demo/ombrix-demo" 3 >"$work/probe.txt" ||
    echo "demo-probe failed" >&2
  (cd "$build/demo" && "$build/bench/demo-start" 9) >"$work/start.txt" || echo "demo-start failed" >&2
  value() { awk -v k="$1" '$1 == k { print $2 }' "$work/probe.txt"; }
  play=$(value play_cpu_pct) spin=$(value spin_cpu_pct) idle=$(value idle_cpu_pct)
  row "CPU while the demo plays a sequence in a real window (Xvfb)" "a polling loop that never yields: $(fmt "$spin") % of a core" \
    "≤ 1 % of a core" "$(fmt "$play") % (sequences 2 and 3: $(fmt "$(value play_cpu_pct_seq2)"), $(fmt "$(value play_cpu_pct_seq3)") %; $(mark "$play" "<=" 1))"
  row "CPU while the demo is idle" "the same polling loop" "≈ 0 %" "$(fmt "$idle") %"
  echo "== ombrix-demo on Wayland (weston on the same Xvfb, about 35 s)" >&2
  if DISPLAY="$display" bash "$root/bench/measure/wayland-cpu.sh" "$build/demo/ombrix-demo" \
    >"$work/wayland.txt"; then
    wplay=$(awk '$1 == "play_cpu_pct" { print $2 }' "$work/wayland.txt")
    widle=$(awk '$1 == "idle_cpu_pct" { print $2 }' "$work/wayland.txt")
    wrss=$(awk '$1 == "play_rss_kb" { printf "%.1f", $2 / 1024 }' "$work/wayland.txt")
    xrss=$(awk '$1 == "x11_play_rss_kb" { printf "%.1f", $2 / 1024 }' "$work/wayland.txt")
    row "CPU while the demo plays a sequence on Wayland (weston, pixman, on the same Xvfb)" \
      "the X11 row above: $(fmt "$play") %" "≤ 1 % of a core" \
      "$(fmt "$wplay") % ($(mark "$wplay" "<=" 1)); idle $(fmt "$widle") %"
    row "resident memory while the demo plays on Wayland (shared memory, no GPU driver)" \
      "the same program on X11 at the same time: $xrss MB" "≤ 25 MB" "$wrss MB ($(mark "$wrss" "<=" 25))"
  else
    echo "the Wayland row is left out" >&2
  fi
  start=$(value start_ms)
  # The phases' lengths, and what came before main (exec, loading the shared libraries).
  phases=$(awk '/ends at/ { end = $(NF - 4); len = $(NF - 1); name = $0; sub(/ +ends at.*/, "", name)
                            if (name != "application") { printf "%s%s %s ms", sep, name, len; sep = ", " } }
                /fork to first present/ { cold = $5 }
                END { printf "; before main %.1f ms", cold - end }' "$work/start.txt")
  cold=$(awk '/fork to first present/ { print $5 }' "$work/start.txt")
  row "start of \`ombrix-demo\` to its first drawn frame" "—" "≤ 150 ms + one tick (50 ms)" \
    "$(fmt "$start") ms to the drawing on screen ($(mark "$start" "<=" 200)); in process, fork to the first present $cold ms: $phases"
  rss=$(awk '$1 ~ /^rss_kb_seq/ { printf "%s%.1f", sep, $2 / 1024; sep = " / " }' "$work/probe.txt")
  flat=$(awk '$1 == "rss_kb_seq2" { a = $2 } $1 == "rss_kb_seq3" { b = $2 } END { print b - a }' "$work/probe.txt")
  peak=$(awk '$1 ~ /^rss_kb_seq/ && $2 > m { m = $2 } END { print m / 1024 }' "$work/probe.txt")
  row "resident memory of \`ombrix-demo\` during three sequences" "—" "≤ 40 MB, flat from the second sequence on" \
    "$rss MB (third minus second: $flat KB; $(mark "$peak" "<=" 40))"
fi

echo "== slideshow against an ffmpeg xfade chain" >&2
if bash "$root/bench/measure/slideshow.sh" "$build/demo/ombrix-record" >"$work/slideshow.txt"; then
  mapfile -t -O "${#rows[@]}" rows <"$work/slideshow.txt"
else
  echo "the slideshow rows are left out" >&2
fi

echo "== load average after: $(load)" >&2
echo
echo "| what | anchor, same run | goal | measured |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
bash "$root/bench/measure/effects-table.sh" "$work/engine.txt" "$work/xfade.txt" "$work/mix.txt"
