#!/usr/bin/env bash
# Configures and builds one of CMakePresets.json's presets (warnings as errors in all but fuzz):
#   bash scripts/build.sh [PRESET] [-DNAME=VALUE...] [TARGET...]
# PRESET is default (the default; build/), sanitize, tsan, fuzz, performance, demo (only the
# programs, in build/), or the folder a preset builds into (build, build-sanitize, ...). -D
# settings go to the configure step after the preset's; TARGETs, when given, are built instead
# of the preset's. The jobs: CMAKE_BUILD_PARALLEL_LEVEL when set, else the machine's processors.
set -euo pipefail
# shellcheck source=kit.sh
source "$(dirname "$0")/kit.sh"
preset="$(basename "${1:-default}")"
shift || true
case "$preset" in
  build) preset=default ;;
  build-*) preset="${preset#build-}" ;;
esac
configure="$preset"
[ "$preset" != demo ] || configure=default
settings=() targets=()
for arg in "$@"; do
  case "$arg" in
    -D*) settings+=("$arg") ;;
    *) targets+=("$arg") ;;
  esac
done
[ ${#targets[@]} -eq 0 ] || targets=(--target "${targets[@]}")
cd "$kit_root"
cmake --preset "$configure" "${settings[@]}" >/dev/null
cmake --build --preset "$preset" -j"$kit_jobs" "${targets[@]}"
