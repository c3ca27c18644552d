#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds everything and runs every test:
# the unit and headless end-to-end tests, the same under AddressSanitizer, UBSan and
# LeakSanitizer, short fuzzing runs, and the tests in a real window under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
bash scripts/setup.sh

jobs="$(nproc)"
echo "== build"
bash scripts/build.sh "$root/build"
echo "== tests"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

echo "== tests under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer"
bash scripts/build.sh "$root/build-sanitize" -DOMBRIX_SANITIZE=ON -DOMBRIX_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"

if [ -x fuzz/run-fuzzers.sh ] || [ -f fuzz/run-fuzzers.sh ]; then
  echo "== fuzzing (short runs)"
  bash fuzz/run-fuzzers.sh 20
fi
echo "== all tests passed"
