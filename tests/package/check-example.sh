#!/usr/bin/env bash
# check-example.sh installed|subdirectory BUILD_DIR SOURCE_DIR PICTURE.bmp
#
# Builds examples/ the way a user of the library would, runs it headless over PICTURE and
# checks its frames: that many files, all of the picture's size, the first not yet the
# picture and the last the whole picture.
#   installed     installs the lib, dev and sdl components of BUILD_DIR into a temporary prefix,
#                 builds the example against it with find_package, and once more by hand with
#                 the flags pkg-config gives
#   subdirectory  builds the example with SOURCE_DIR as a subdirectory (a Debug build, which
#                 compiles fastest)
set -euo pipefail
mode=$1 build=$2 src=$3 picture=$4
# shellcheck source=../../scripts/kit.sh
source "$(dirname "$0")/../../scripts/kit.sh"
. "$(dirname "$0")/bmp-pixels.sh"
kit_begin
jobs=${OMBRIX_CHECK_JOBS:-2}
fail_prefix="check-example ($mode): "

# run_headless PROGRAM: plays ViewExplode into a fresh folder and checks the frames.
run_headless() {
    local program=$1 frames=$work/frames-$(basename "$1")
    mkdir -p "$frames"
    local said
    said=$("$program" --headless "$frames" "$picture" ViewExplode) || fail "$program failed"
    local count
    count=$(find "$frames" -name 'frame-*.bmp' | wc -l)
    [ "$said" = "$count frames in $frames" ] || fail "it said '$said' and wrote $count frames"
    [ "$count" -ge 2 ] || fail "only $count frames"
    local shape first last
    shape=$(bmp_shape "$picture")
    first=$frames/frame-000.bmp
    last=$frames/$(printf 'frame-%03d.bmp' $((count - 1)))
    for f in "$frames"/frame-*.bmp; do
        [ "$(bmp_shape "$f")" = "$shape" ] || fail "$f is $(bmp_shape "$f"), the picture $shape"
    done
    cmp -s <(bmp_pixels "$last") <(bmp_pixels "$picture") || fail "the last frame is not the picture"
    if cmp -s <(bmp_pixels "$first") <(bmp_pixels "$picture"); then
        fail "the first frame is already the whole picture"
    fi
    echo "$(basename "$program"): $count frames, the last the whole picture"
}

case $mode in
installed)
    prefix=$work/prefix
    for component in lib dev sdl; do
        cmake --install "$build" --prefix "$prefix" --component $component >/dev/null
    done
    cmake -S "$src/examples" -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure"; }
    cmake --build "$work/example" -j"$jobs" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build"; }
    run_headless "$work/example/play-transition"
    # The version file and the components: 1.x and known components are found, 2.0 and an
    # unknown component not.
    mkdir -p "$work/find"
    cat >"$work/find/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(find-ombrix LANGUAGES CXX)
find_package(Ombrix 1.0 REQUIRED COMPONENTS effects)
if(NOT TARGET Ombrix::effects OR NOT TARGET Ombrix::descriptions OR NOT Ombrix_VERSION VERSION_EQUAL 1.0.0)
  message(FATAL_ERROR "find_package(Ombrix 1.0 COMPONENTS effects) found ${Ombrix_VERSION} without its targets")
endif()
find_package(Ombrix 2.0 QUIET)
if(Ombrix_FOUND)
  message(FATAL_ERROR "Ombrix 2.0 was found")
endif()
find_package(Ombrix 1.0 QUIET COMPONENTS nosuch)
if(Ombrix_FOUND)
  message(FATAL_ERROR "an unknown component was found")
endif()
CMAKE
    cmake -S "$work/find" -B "$work/find/build" -DCMAKE_PREFIX_PATH="$prefix" >"$work/find.log" 2>&1 ||
        { cat "$work/find.log"; fail "find_package"; }
    # The transition engine alone: the program of docs/using.md, of its own buffers, with
    # nothing but the engine.
    cmake -S "$src/examples/engine" -B "$work/engine" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE=Release >"$work/engine.log" 2>&1 &&
        cmake --build "$work/engine" >>"$work/engine.log" 2>&1 ||
        { cat "$work/engine.log"; fail "the engine alone"; }
    said=$("$work/engine/engine-frames") || fail "the engine alone: $(tail -n 3 <<<"$said")"
    # Into a kept buffer, the frames after the first write only what changed: in all, less
    # than twice the picture.
    written=$(awk '{ sum += $3 } END { print sum }' <<<"$said")
    [ "$written" -le $((2 * 640 * 360)) ] || fail "the engine alone wrote $written pixels"
    echo "engine-frames: $(wc -l <<<"$said") frames, $written pixels written"
    # The same program with nothing but pkg-config's flags, which name no language standard:
    # the program's own (C++20 or later) holds.
    export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
    flags=$(pkg-config --cflags --libs ombrix-sdl) || fail "pkg-config knows no ombrix-sdl"
    if grep -q -- '-std=' <<<"$flags"; then fail "pkg-config's flags name a standard: $flags"; fi
    # shellcheck disable=SC2086
    c++ -std=c++23 -O1 -o "$work/play-transition-pc" "$src/examples/PlayTransition.cpp" $flags ||
        fail "building with pkg-config's flags"
    run_headless "$work/play-transition-pc"
    ;;
subdirectory)
    cmake -S "$src/examples" -B "$work/example" -DOMBRIX_SOURCE_DIR="$src" \
        -DCMAKE_BUILD_TYPE=Debug >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure"; }
    # As a subproject Ombrix builds no tests, benchmarks or programs of its own.
    targets=$(cmake --build "$work/example" --target help)
    for t in vcl_tests ombrix_bench ombrix-demo ombrix-record gtest; do
        if grep -qw -- "$t" <<<"$targets"; then fail "the subproject defines $t"; fi
    done
    grep -qw vcl_core <<<"$targets" || fail "no vcl_core among the targets: $targets"
    cmake --build "$work/example" -j"$jobs" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build"; }
    run_headless "$work/example/play-transition"
    ;;
*)
    fail "mode is installed or subdirectory"
    ;;
esac
