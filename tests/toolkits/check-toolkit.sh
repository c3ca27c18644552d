#!/usr/bin/env bash
# check-toolkit.sh install|c|sdl2|qt|gtk|python|recorder PREFIX SOURCE_DIR [BUILD_DIR ASSETS_DIR
#                  | RECORDER]
#
# The C interface as its users have it, from an installed prefix alone:
#   install  installs the lib, dev and python components of BUILD_DIR into PREFIX (no SDL2
#            screen), and two pictures of one size from ASSETS_DIR into PREFIX/pictures
#   c        builds examples/c with find_package and with pkg-config's flags alone (as C99,
#            pedantic), checks that its first frame is the first picture and its last the
#            second, and that a bad effect is refused with the library's text
#   sdl2     builds and runs examples/sdl2 on a private Xvfb, on a stepped clock, and compares
#            what its renderer shows at 400 ms and at the end with the library's frames
#   qt       the same for examples/qt, offscreen, with grabs of the widget
#   gtk      the same for examples/gtk on a private Xvfb, with what GSK draws of a held frame
#   python   runs examples/python/transition-pngs.py and checks its PNG files
#   recorder the frames of examples/c against those that RECORDER (ombrix-record effect)
#            writes of the same effect at the same rate, from --before to --picture (View, Wipe
#            and curtain effects, a mixing effect of each family) or from --picture to
#            --before (Hide effects), every frame;
#            and two effects with a picture with alpha, through the Python module
# Each builds in a folder of its own and removes it.
set -euo pipefail
mode=$1 prefix=$2 src=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/kit.sh
source "$here/../../scripts/kit.sh"
fail_prefix="check-toolkit ($mode): "
pics=$prefix/pictures
python=/usr/bin/python3
export PYTHONPATH=$prefix/lib/python3/dist-packages
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
frames() { "$python" "$here/frames.py" "$@"; }

if [ "$mode" = install ]; then
    build=$4 assets=$5
    rm -rf "$prefix"
    for component in lib dev python; do
        cmake --install "$build" --prefix "$prefix" --component $component >/dev/null
    done
    mkdir -p "$pics"
    frames pictures "$assets" "$pics"
    echo "check-toolkit: installed into $prefix"
    exit 0
fi

kit_begin
jobs=${OMBRIX_CHECK_JOBS:-2}
# configure_build NAME: configures and builds examples/NAME against the prefix.
configure_build() {
    cmake -S "$src/examples/$1" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure"; }
    cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build"; }
}
# compare SHOWN EXPECTED WHAT
compare() { frames same "$1" "$2" || fail "$3 differs from the library's frame"; }

effect=WipeLeftRoll easing=ease-in-out
case $mode in
c)
    configure_build c
    flags=$(pkg-config --cflags --libs ombrix)
    # shellcheck disable=SC2086
    cc -std=c99 -pedantic -Wall -Wextra -Werror -o "$work/render-frames-pc" \
        "$src/examples/c/render-frames.c" $flags -Wl,-rpath,"$prefix/lib" ||
        fail "building with pkg-config's flags"
    for program in "$work/build/render-frames" "$work/render-frames-pc"; do
        rm -f "$work"/frame-*.ppm
        said=$("$program" $effect 5 "$pics/from.ppm" "$pics/to.ppm" "$work/frame") ||
            fail "$program failed"
        count=$(find "$work" -name 'frame-*.ppm' | wc -l)
        [ "$said" = "$count frames of $effect" ] || fail "it said '$said' and wrote $count frames"
        compare "$work/frame-000.ppm" "$pics/from.ppm" "frame 0"
        compare "$work/$(printf 'frame-%03d.ppm' $((count - 1)))" "$pics/to.ppm" "the last frame"
    done
    # A bad argument: the library's text, and no frame.
    if "$work/build/render-frames" NoSuchEffect 5 "$pics/from.ppm" "$pics/to.ppm" "$work/bad" \
        2>"$work/bad.txt"; then fail "an unknown effect was taken"; fi
    grep -qi 'NoSuchEffect' "$work/bad.txt" || fail "the error names no effect: $(cat "$work/bad.txt")"
    echo "check-toolkit: render-frames wrote $count frames, from the first picture to the second"
    ;;
sdl2)
    configure_build sdl2
    duration=1000
    frames expect "$pics/from.png" "$pics/to.png" $effect $easing 0.4 "$work/expect-400.ppm"
    private_xvfb 640x480x24
    OMBRIX_EXAMPLE_STEP_MS=50 OMBRIX_EXAMPLE_DUMP="400:$work/shown-400.bmp,1100:$work/shown-end.bmp" \
        timeout 60 "$work/build/sdl2-transition" "$pics/from.bmp" "$pics/to.bmp" $effect $duration \
        $easing || fail "sdl2-transition failed"
    compare "$work/shown-400.bmp" "$work/expect-400.ppm" "the window at 400 ms"
    compare "$work/shown-end.bmp" "$pics/to.ppm" "the window at the end"
    echo "check-toolkit: sdl2-transition showed the library's frames at 400 ms and at the end"
    ;;
qt)
    configure_build qt
    frames expect "$pics/from.png" "$pics/to.png" $effect $easing 0.4 "$work/expect-40.ppm"
    QT_QPA_PLATFORM=offscreen OMBRIX_EXAMPLE_GRAB="0.4:$work/grab-40.ppm,1:$work/grab-end.ppm" \
        "$work/build/qt-transition" "$pics/from.png" "$pics/to.png" $effect 1000 $easing ||
        fail "qt-transition failed"
    compare "$work/grab-40.ppm" "$work/expect-40.ppm" "the widget at 40 %"
    compare "$work/grab-end.ppm" "$pics/to.ppm" "the widget at the end"
    echo "check-toolkit: qt-transition's widget showed the library's frames at 40 % and at the end"
    ;;
gtk)
    configure_build gtk
    frames expect "$pics/from.png" "$pics/to.png" $effect $easing 0.5 "$work/expect-50.ppm"
    private_xvfb 640x480x24
    GDK_BACKEND=x11 GSK_RENDERER=cairo GTK_A11Y=none OMBRIX_EXAMPLE_HOLD="0.5:$work/held-50.ppm" \
        timeout 60 "$work/build/gtk-transition" "$pics/from.png" "$pics/to.png" $effect 1000 \
        $easing || fail "gtk-transition failed"
    compare "$work/held-50.ppm" "$work/expect-50.ppm" "the widget's drawing at 50 %"
    echo "check-toolkit: gtk-transition's widget drew the library's frame at 50 %"
    ;;
python)
    "$python" "$src/examples/python/transition-pngs.py" "$pics/from.png" "$pics/to.png" "$work/png" \
        --effect $effect --rate 25 >"$work/said.txt" || fail "transition-pngs.py failed"
    count=$(find "$work/png" -name '*.png' | wc -l)
    [ "$count" -ge 3 ] || fail "it wrote $count files"
    compare "$work/png/frame-000.png" "$pics/from.ppm" "frame 0"
    compare "$work/png/$(printf 'frame-%03d.png' $((count - 1)))" "$pics/to.ppm" "the last frame"
    echo "check-toolkit: transition-pngs.py wrote $count PNG files, from the first picture to the second"
    ;;
recorder)
    recorder=$4
    configure_build c
    checked=0
    while read -r effect rate; do
        rm -rf "$work/recorded" "$work/rendered"
        mkdir -p "$work/recorded" "$work/rendered"
        case $effect in
        Hide*) pictures=(--picture "$pics/from.bmp" --before "$pics/to.bmp") ;;
        *) pictures=(--before "$pics/from.bmp" --picture "$pics/to.bmp") ;;
        esac
        "$recorder" effect "${pictures[@]}" --effect "$effect" --rate "$rate" \
            --frames "$work/recorded" >/dev/null || fail "$recorder effect $effect failed"
        "$work/build/render-frames" "$effect" "$rate" "$pics/from.ppm" "$pics/to.ppm" \
            "$work/rendered/frame" >/dev/null || fail "render-frames $effect failed"
        frames same-frames "$work/recorded" "$work/rendered" ||
            fail "$effect at rate $rate differs from the recorder's frames"
        checked=$((checked + 1))
    done < <("$python" -c 'import ombrix
for e in ombrix.effects()[1:21]:
    print(e, 7)
for e in ("Crossfade", "FadeWhite", "Dissolve", "PushLeft", "CircleOpen", "ClockWipe",
          "DiagonalBottomRight", "BlindsVertical", "Pixelize", "SoftWipeUp"):
    print(e, 25)
for e in ("ViewZoomOut", "WipeRightSlide", "HideZoomIn", "VertCurtainRoll"):
    print(e, 33)')
    # A picture with alpha, composited over the other as the component does, through Python.
    for effect in ViewExplode WipeUpSlide; do
        rm -rf "$work/recorded" "$work/rendered"
        mkdir -p "$work/recorded" "$work/rendered"
        "$recorder" effect --before "$pics/from.bmp" --picture "$pics/to-alpha.png" \
            --effect $effect --rate 9 --frames "$work/recorded" >/dev/null ||
            fail "$recorder effect $effect with alpha failed"
        frames render "$pics/from.png" "$pics/to-alpha.png" $effect 9 "$work/rendered"
        frames same-frames "$work/recorded" "$work/rendered" ||
            fail "$effect over a picture with alpha differs from the recorder's frames"
        checked=$((checked + 1))
    done
    echo "check-toolkit: the C interface gave the recorder's frames for $checked effects and rates"
    ;;
*)
    fail "no such mode"
    ;;
esac
