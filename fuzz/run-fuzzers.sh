#!/bin/sh
# run-fuzzers.sh [SECONDS] - builds the picture-reader fuzzers with clang and runs each for
# SECONDS (default 20). The BMP fuzzer starts from the BMP conformance files (good and bad),
# the icon fuzzer from a few generated icons. Corpora and findings stay in the build folder
# ($OMBRIX_FUZZ_BUILD, default build-fuzz at the top of the tree). Exits non-zero when a fuzzer
# finds a crash, a leak or a hang; the input that caused it is printed.
set -u
seconds=${1:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OMBRIX_FUZZ_BUILD:-$root/build-fuzz}

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DOMBRIX_FUZZ=ON -DOMBRIX_BENCHMARKS=OFF \
    >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 2; }
cmake --build "$build" -j8 --target fuzz_bmp fuzz_ico make-ico-seeds || exit 2

work=$build/fuzz-run
mkdir -p "$work/seeds/bmp" "$work/seeds/ico" "$work/corpus/bmp" "$work/corpus/ico" \
    "$work/findings"
cp "$root"/tests/data/bmpsuite/good/*.bmp "$root"/tests/data/bmpsuite/bad/*.bmp "$work/seeds/bmp/"
"$build/fuzz/make-ico-seeds" "$work/seeds/ico" || exit 2

status=0
for target in bmp ico; do
    echo "== fuzz_$target for $seconds s"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/findings/$target-" \
        "$work/corpus/$target" "$work/seeds/$target" 2>"$work/$target.log"
    result=$?
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
        "$work/$target.log"
    if [ $result -ne 0 ]; then
        echo "fuzz_$target FOUND A PROBLEM (exit $result); log: $work/$target.log"
        grep -E 'ERROR|SUMMARY|Test unit written' "$work/$target.log" | head -20
        status=1
    fi
done
exit $status
