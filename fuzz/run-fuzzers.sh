#!/usr/bin/env bash
# run-fuzzers.sh [SECONDS] [JOBS] - builds the libFuzzer targets with clang 14 (ASan + UBSan;
# the fuzz preset) and runs each for SECONDS (default 20) with JOBS processes (default 1; more
# use libFuzzer's fork mode). First every target replays the inputs of its earlier findings,
# kept as test fixtures in tests/data/fuzz/<target>. Seeds: the BMP conformance files (good and
# bad) for fuzz_bmp, a few generated icons for fuzz_ico, generated PNG, JPEG and GIF files of
# every variant for fuzz_png, fuzz_jpeg and fuzz_gif, the sample descriptions of fuzz/corpus and
# demo/*.dfm for the form-text and form-reader targets, which also get the tokens of
# fuzz/forms.dict. Corpora, logs and findings stay in the build folder ($OMBRIX_FUZZ_BUILD,
# default build-fuzz at the top of the tree, the preset's); a second run goes on from the
# corpora of the first. Exits non-zero when a fuzzer finds a crash, a leak, a hang or an
# out-of-memory; the input that caused it is named.
# OMBRIX_FUZZ_TARGETS="bmp ico" chooses the targets: only those are built, seeded and run, in
# the order given (unset or empty: all). A name that is no target is refused (exit 2) before
# anything is built. A single allocation past 256 MB (the largest picture a reader may make is
# 8192 x 8192 pixels, 256 MB) counts as a finding.
set -u
# shellcheck source=../scripts/kit.sh
source "$(dirname "$0")/../scripts/kit.sh"
seconds=${1:-20}
jobs=${2:-1}
root=$kit_root
build=${OMBRIX_FUZZ_BUILD:-$root/build-fuzz}
all="bmp ico png jpeg gif formtext formreader"
[ -f "$root/fuzz/FuzzFormReader.cpp" ] || all=${all% formreader} # built only with its source
targets=""
set -f # the names are words, not patterns
for t in ${OMBRIX_FUZZ_TARGETS:-$all}; do
    case " $all " in
    *" $t "*) ;;
    *)
        echo "run-fuzzers.sh: no fuzz target '$t' (OMBRIX_FUZZ_TARGETS takes: $all)" >&2
        exit 2
        ;;
    esac
    case " $targets " in *" $t "*) ;; *) targets="${targets:+$targets }$t" ;; esac
done
set +f
chosen() { case " $targets " in *" $1 "*) return 0 ;; esac; return 1; }

have clang-14 clang++-14 || {
    echo "run-fuzzers.sh: $missing is not installed (scripts/setup.sh installs it)" >&2
    exit 2
}
mkdir -p "$build"
(cd "$root" && cmake --preset fuzz -B "$build") >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 2; }
pictures() { chosen png || chosen jpeg || chosen gif; }
build_targets=""
if chosen ico; then build_targets="make-ico-seeds"; fi
if pictures; then build_targets="$build_targets make-picture-seeds"; fi
for t in $targets; do build_targets="$build_targets fuzz_$t"; done
# shellcheck disable=SC2086
cmake --build "$build" -j"$kit_jobs" --target $build_targets >"$build/build.log" 2>&1 ||
    { tail -n 40 "$build/build.log"; exit 2; }

work=$build/fuzz-run
for t in $targets; do mkdir -p "$work/seeds/$t" "$work/corpus/$t"; done
mkdir -p "$work/findings"
if chosen bmp; then
    cp "$root"/tests/data/bmpsuite/good/*.bmp "$root"/tests/data/bmpsuite/bad/*.bmp \
        "$work/seeds/bmp/" || exit 2
fi
if chosen ico; then "$build/fuzz/make-ico-seeds" "$work/seeds/ico" || exit 2; fi
if pictures; then
    "$build/fuzz/make-picture-seeds" "$work/seeds" || exit 2
fi
for t in formtext formreader; do
    chosen $t || continue
    cp "$root"/fuzz/corpus/formtext/* "$root"/demo/*.dfm "$work/seeds/$t/" || exit 2
    if [ -d "$root/fuzz/corpus/formreader" ]; then
        cp "$root"/fuzz/corpus/formreader/* "$work/seeds/$t/" || exit 2
    fi
done

LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
status=0
for t in $targets; do
    fuzzer=$build/fuzz/fuzz_$t
    log=$work/$t.log
    fixtures=$root/tests/data/fuzz/$t
    if [ -d "$fixtures" ] && [ -n "$(ls -A "$fixtures")" ]; then
        if ! "$fuzzer" -malloc_limit_mb=256 "$fixtures"/* >"$work/$t-fixtures.log" 2>&1; then
            echo "fuzz_$t FAILS ON A KNOWN FINDING; log: $work/$t-fixtures.log"
            grep -E 'ERROR|SUMMARY|Running:' "$work/$t-fixtures.log" | tail -n 5
            status=1
            continue
        fi
    fi
    echo "== fuzz_$t for $seconds s, $jobs job(s)"
    set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
        -print_final_stats=1 \
        -artifact_prefix="$work/findings/$t-"
    [ "$jobs" -gt 1 ] && set -- "$@" -fork="$jobs"
    case $t in form*) set -- "$@" -dict="$root/fuzz/forms.dict" ;; esac
    (cd "$work" && "$fuzzer" "$@" "$work/corpus/$t" "$work/seeds/$t" 2>"$log")
    result=$?
    if [ "$jobs" -gt 1 ]; then
        # Fork mode reports the executions of all jobs together on its progress lines.
        grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 | awk -v t="$t" '{
            n = substr($1, 2, length($1) - 2) + 0; s = $(NF - 4); sub(/s$/, "", s)
            printf "fuzz_%s: %d executions in %d s, %d exec/s\n", t, n, s, (s > 0 ? n / s : 0) }'
    else
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" |
            sed "s/^stat::/fuzz_$t: /"
    fi
    echo "fuzz_$t: $(ls "$work/corpus/$t" | wc -l) inputs in the corpus"
    if [ $result -ne 0 ]; then
        echo "fuzz_$t FOUND A PROBLEM (exit $result); log: $log"
        grep -E 'ERROR|SUMMARY|Test unit written|artifact' "$log" | head -n 20
        status=1
    fi
done
exit $status
