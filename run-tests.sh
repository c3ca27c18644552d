#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds everything and runs every test:
# the unit and headless end-to-end tests, the same under AddressSanitizer, UBSan and
# LeakSanitizer, the transition engine's thread test under ThreadSanitizer, short fuzzing runs,
# and the tests in a real window under Xvfb. The builds are CMakePresets.json's default,
# sanitize, tsan and fuzz presets (build/, build-sanitize/, build-tsan/, build-fuzz/);
# CMAKE_BUILD_PARALLEL_LEVEL, when set, is the number of jobs (else the machine's processors).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
bash scripts/setup.sh
# shellcheck source=scripts/kit.sh
source scripts/kit.sh

# Each phase says when it starts, in seconds since the set-up began, so that a slow one shows.
phase() { echo "== [${SECONDS}s] $*"; }
phase "format"
bash scripts/check-format.sh
phase "build"
bash scripts/build.sh default
phase "tests"
ctest --preset default -j"$kit_jobs"

phase "tests under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer"
bash scripts/build.sh sanitize
# Without the desktop's display, so that this pass is the same everywhere: the window tests
# start their own Xvfb. (A GL driver that SDL loads on a desktop is unloaded when its window
# closes, and LeakSanitizer cannot name the module of what it kept.) The preset sets the
# sanitizers' options; system libraries' own allocations are suppressed by tests/lsan.supp.
env -u DISPLAY -u WAYLAND_DISPLAY ctest --preset sanitize -j"$kit_jobs"

phase "the transition engine's thread test under ThreadSanitizer"
bash scripts/build.sh tsan
ctest --preset tsan -j"$kit_jobs"

phase "fuzzing (short runs; see README, Reliability, for long ones)"
bash fuzz/run-fuzzers.sh 15
phase "all tests passed"
