#!/usr/bin/env bash
# fuzz/run-fuzzers.sh runs the targets that OMBRIX_FUZZ_TARGETS names: each target alone,
# some together, and names that are no target. cmake, clang and the programs it would build
# are stand-ins that note what they were asked to do (cmake on the PATH "builds" a program by
# writing one into the build folder), so that this takes a second and needs no clang.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
[ "$1" = --build ] || exit 0 # configuring: nothing to do
build=$2
shift 2
while [ "$1" != --target ]; do shift; done
shift
mkdir -p "$build/fuzz"
for target in "$@"; do
  echo "$target" >>"$build/built"
  case $target in
    make-ico-seeds) printf '#!/bin/sh\n: >"$1/entry.ico"\n' ;; # fails where $1 is missing
    make-picture-seeds) printf '#!/bin/sh\nfor k in png jpeg gif; do mkdir -p "$1/$k" && : >"$1/$k/seed"; done\n' ;;
    *) printf '#!/bin/sh\necho %s >>"%s/ran"\necho stat::number_of_executed_units: 1 >&2\n' "$target" "$build" ;;
  esac >"$build/fuzz/$target"
  chmod +x "$build/fuzz/$target"
done
STUB
chmod +x "$work/bin/cmake"
for compiler in clang-14 clang++-14; do printf '#!/bin/sh\nexit 1\n' >"$work/bin/$compiler"; done
chmod +x "$work/bin/clang-14" "$work/bin/clang++-14"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# TARGETS -> code, err, ran (the fuzzers that ran, in order) and built (what cmake built)
run() {
  local build="$work/build-$RANDOM"
  (cd "$work" && PATH="$work/bin:$PATH" OMBRIX_FUZZ_BUILD="$build" OMBRIX_FUZZ_TARGETS="$1" \
    bash "$root/fuzz/run-fuzzers.sh" 1 >"$work/out" 2>"$work/err")
  code=$?
  err="$(cat "$work/err")"
  ran="$(cat "$build/ran" 2>/dev/null | tr '\n' ' ')"
  built="$(cat "$build/built" 2>/dev/null | tr '\n' ' ')"
}

# TARGETS | the fuzzers that run
while IFS='|' read -r targets expected; do
  echo "-- OMBRIX_FUZZ_TARGETS='$targets'"
  run "$targets"
  [ "$code" = 0 ] || fail "'$targets': exit $code: $err$(tail -n 3 "$work/out")"
  [ -z "$err" ] || fail "'$targets': on stderr: $err"
  [ "$ran" = "$expected " ] || fail "'$targets': ran '$ran', not '$expected '"
  for fuzzer in $built; do
    case " $expected " in *" $fuzzer "*) ;; *) [ "${fuzzer#fuzz_}" = "$fuzzer" ] || fail "'$targets': built $fuzzer" ;; esac
  done
done <<'CASES'
bmp|fuzz_bmp
ico|fuzz_ico
png|fuzz_png
jpeg|fuzz_jpeg
gif|fuzz_gif
formtext|fuzz_formtext
formreader|fuzz_formreader
gif bmp|fuzz_gif fuzz_bmp
png png|fuzz_png
bmp ico png jpeg gif formtext formreader|fuzz_bmp fuzz_ico fuzz_png fuzz_jpeg fuzz_gif fuzz_formtext fuzz_formreader
CASES

echo "-- unset: every target"
build="$work/build-all"
(cd "$work" && env -u OMBRIX_FUZZ_TARGETS PATH="$work/bin:$PATH" OMBRIX_FUZZ_BUILD="$build" \
  bash "$root/fuzz/run-fuzzers.sh" 1 >/dev/null 2>&1) || fail "unset: exit $?"
[ "$(tr '\n' ' ' <"$build/ran")" = "fuzz_bmp fuzz_ico fuzz_png fuzz_jpeg fuzz_gif fuzz_formtext fuzz_formreader " ] \
  || fail "unset: ran $(tr '\n' ' ' <"$build/ran")"

# A name that is no target is refused before anything is built or run.
: >"$work/bmp.txt" # a pattern must not reach the files of the current folder
for targets in "bmp jpg" "fuzz_bmp" "bmp,ico" "*"; do
  echo "-- OMBRIX_FUZZ_TARGETS='$targets': refused"
  run "$targets"
  [ "$code" = 2 ] || fail "'$targets': exit $code, not 2"
  grep -qF "no fuzz target '${targets##* }'" <<<"$err" || fail "'$targets': said '$err'"
  [ -z "$built$ran" ] || fail "'$targets': built '$built', ran '$ran'"
done

[ "$failures" = 0 ] || exit 1
echo "PASS"
