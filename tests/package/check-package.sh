#!/usr/bin/env bash
# check-package.sh BUILD_DIR VERSION [with-c-interface]
#
# Builds the Debian packages of BUILD_DIR with CPack into a temporary folder and checks them:
# their metadata and dependencies (dpkg-deb --info), their contents (--contents), the desktop
# entry, the man pages, lintian where it is installed (the warnings that remain are explained
# in the README), and then the programs unpacked into a temporary root: the recorder plays
# one transition and a whole sequence from there, finding the pictures as the desktop entry
# has the demo find them, by bare names in its working folder. With the C interface, its
# shared library's package and the Python module's too, the module imported and rendering
# from the unpacked root.
set -euo pipefail
build=$1 version=$2 capi=${3:-}
# shellcheck source=../../scripts/kit.sh
source "$(dirname "$0")/../../scripts/kit.sh"
kit_begin
fail_prefix="check-package: "

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/out/ombrix_${version}_amd64.deb
dev=$work/out/ombrix-dev_${version}_amd64.deb
sdl=$work/out/ombrix-sdl-dev_${version}_amd64.deb
libdeb=$work/out/libombrix1_${version}_amd64.deb
py=$work/out/python3-ombrix_${version}_amd64.deb
packages=("$deb" "$dev" "$sdl")
[ "$capi" = with-c-interface ] && packages+=("$libdeb" "$py")
for p in "${packages[@]}"; do
    [ -f "$p" ] || fail "expected $(basename "$p"), got: $(ls "$work/out")"
done

# field PACKAGE NAME: one field of a package's control file.
field() { dpkg-deb --field "$1" "$2"; }
for p in "${packages[@]}"; do
    [ "$(field "$p" Version)" = "$version" ] || fail "$(basename "$p"): version $(field "$p" Version)"
    [ "$(field "$p" Architecture)" = amd64 ] || fail "$(basename "$p"): not amd64"
    [ -n "$(field "$p" Maintainer)" ] && [ -n "$(field "$p" Description)" ] ||
        fail "$(basename "$p"): no maintainer or description"
done
[ "$(field "$deb" Package)" = ombrix ] || fail "the runtime package is named $(field "$deb" Package)"
[ "$(field "$dev" Package)" = ombrix-dev ] || fail "the -dev package is named $(field "$dev" Package)"
[ "$(field "$sdl" Package)" = ombrix-sdl-dev ] || fail "the SDL package is named $(field "$sdl" Package)"
# The runtime libraries the programs link, as dpkg-shlibdeps finds them; the -dev packages
# of the libraries the exported targets link.
# depends PACKAGE: the names it depends on, one a line (alternatives split too).
depends() { field "$1" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | sed '/^$/d'; }
for lib in libc6 libstdc++6 libsdl2-2.0-0 libfreetype6 libfontconfig1 libpng16-16 libgif7 \
           libjpeg62-turbo; do
    depends "$deb" | grep -qxF "$lib" || fail "ombrix does not depend on $lib: $(field "$deb" Depends)"
done
# On Wayland desktops without server-side decorations the title bar comes from libdecor's
# plugin.
field "$deb" Recommends | grep -q 'libdecor-0-plugin-1-cairo' ||
    fail "ombrix does not recommend libdecor-0-plugin-1-cairo: $(field "$deb" Recommends)"
for lib in libfreetype-dev libfontconfig-dev libpng-dev libgif-dev libjpeg62-turbo-dev \
           libdbus-1-dev libxcb1-dev; do
    depends "$dev" | grep -qxF "$lib" || fail "ombrix-dev does not depend on $lib"
done
# A user of the engine or the C interface needs no SDL2 or Wayland headers: those come with
# the SDL2 screen's package only.
for lib in libsdl2-dev libwayland-dev; do
    if depends "$dev" | grep -qxF "$lib"; then fail "ombrix-dev depends on $lib"; fi
done
for lib in ombrix-dev libsdl2-dev libwayland-dev; do
    depends "$sdl" | grep -qxF "$lib" || fail "ombrix-sdl-dev does not depend on $lib"
done

# contents PACKAGE: the files, one a line, without the leading "./".
contents() { dpkg-deb --contents "$1" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort; }
contents "$deb" >"$work/runtime.txt"
contents "$dev" >"$work/dev.txt"
contents "$sdl" >"$work/sdl.txt"
expect() { grep -qxF "$2" "$work/$1.txt" || fail "$1 package lacks $2"; }
for f in usr/bin/ombrix-demo usr/bin/ombrix-record usr/share/ombrix/earth.bmp \
         usr/share/ombrix/skyline.bmp usr/share/applications/ombrix-demo.desktop \
         usr/share/man/man1/ombrix-demo.1.gz usr/share/man/man1/ombrix-record.1.gz \
         usr/share/doc/ombrix/changelog.gz usr/share/doc/ombrix/copyright; do
    expect runtime "$f"
done
for size in 16 22 24 32 48 64 128 256; do
    expect runtime "usr/share/icons/hicolor/${size}x${size}/apps/ombrix-demo.png"
done
for layer in pixels transitions core graphics screen app controls forms descriptions writers effects \
             elastic gradient effects-registration elastic-registration gradient-registration motion; do
    expect dev "usr/lib/libombrix-$layer.a"
done
for f in usr/include/ombrix/effects/Ombrix.h usr/include/ombrix/elastic/Kalvane.h \
         usr/include/ombrix/pixels/RectCopy.h usr/include/ombrix/transitions/Transitions.h \
         usr/include/ombrix/gradient/GradientFill.h usr/include/ombrix/vcl/core/Types.h \
         usr/include/ombrix/motion/ReducedMotion.h \
         usr/include/ombrix/vcl/app/Application.h usr/include/ombrix/vcl/screen/HeadlessScreen.h \
         usr/lib/cmake/Ombrix/OmbrixConfig.cmake usr/lib/cmake/Ombrix/OmbrixConfigVersion.cmake \
         usr/lib/cmake/Ombrix/OmbrixTargets.cmake usr/lib/pkgconfig/ombrix.pc \
         usr/share/doc/ombrix-dev/changelog.gz usr/share/doc/ombrix-dev/copyright; do
    expect dev "$f"
done
for f in usr/lib/libombrix-sdl.a usr/include/ombrix/vcl/sdl/SdlScreen.h \
         usr/lib/cmake/Ombrix/OmbrixSdlTargets.cmake usr/lib/pkgconfig/ombrix-sdl.pc \
         usr/share/doc/ombrix-sdl-dev/changelog.gz usr/share/doc/ombrix-sdl-dev/copyright; do
    expect sdl "$f"
done
if grep -qi 'sdl' "$work/dev.txt"; then
    fail "the SDL2 screen in ombrix-dev: $(grep -i sdl "$work/dev.txt" | head -n 3)"
fi
if grep -v '^usr/' "$work/runtime.txt" "$work/dev.txt" "$work/sdl.txt" | grep -q . ||
   grep -q '^usr/local/' "$work/runtime.txt" "$work/dev.txt" "$work/sdl.txt"; then
    fail "files outside /usr or under /usr/local"
fi
if grep -qx 'usr/include/.*' "$work/runtime.txt" || grep -q '^usr/bin/' "$work/dev.txt" "$work/sdl.txt"; then
    fail "headers in the runtime package or programs in a -dev package"
fi

if [ "$capi" = with-c-interface ]; then
    [ "$(field "$libdeb" Package)" = libombrix1 ] && [ "$(field "$py" Package)" = python3-ombrix ] ||
        fail "the C interface's packages are named $(field "$libdeb" Package) and $(field "$py" Package)"
    contents "$libdeb" >"$work/lib.txt"
    contents "$py" >"$work/python.txt"
    for f in usr/lib/libombrix.so.1 "usr/lib/libombrix.so.$version" \
             usr/share/doc/libombrix1/copyright; do expect lib "$f"; done
    if grep -qx 'usr/lib/libombrix.so' "$work/lib.txt"; then fail "the -dev link in libombrix1"; fi
    for f in usr/lib/libombrix.so usr/include/ombrix/ombrix.h; do expect dev "$f"; done
    expect python usr/lib/python3/dist-packages/ombrix/__init__.py
    expect python usr/share/doc/python3-ombrix/copyright
    grep -q '^usr/lib/python3/dist-packages/ombrix/_ombrix\.cpython-.*\.so$' "$work/python.txt" ||
        fail "python3-ombrix lacks the extension: $(cat "$work/python.txt")"
    # The shared library's dependencies from dpkg-shlibdeps, and the shlibs that give its users
    # theirs.
    # The reduced-motion reader inside it asks the session bus and the X display.
    for name in libc6 libstdc++6 libdbus-1-3 libxcb1; do
         depends "$libdeb" | grep -qxF "$name" || fail "libombrix1 does not depend on $name"
    done
    dpkg-deb --ctrl-tarfile "$libdeb" | tar -xO ./shlibs 2>/dev/null | grep -q '^libombrix 1 libombrix1' ||
        fail "libombrix1 has no shlibs naming itself"
    depends "$dev" | grep -qxF libombrix1 || fail "ombrix-dev does not depend on libombrix1"
    for name in libombrix1 python3 python3-numpy; do
        depends "$py" | grep -qxF "$name" || fail "python3-ombrix does not depend on $name"
    done
fi

# Unpacked into a temporary root.
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/ombrix-demo.desktop
# It takes the files a file manager opens with it, of every format the demo reads.
grep -qx 'Exec=ombrix-demo %F' "$desktop" && grep -qx 'Path=/usr/share/ombrix' "$desktop" &&
    grep -qx 'Icon=ombrix-demo' "$desktop" || fail "the desktop entry: $(cat "$desktop")"
for type in image/bmp image/vnd.microsoft.icon image/png image/jpeg image/gif; do
    grep '^MimeType=' "$desktop" | tr '=;' '\n\n' | grep -qxF "$type" ||
        fail "the desktop entry's MimeType lacks $type"
done
if have desktop-file-validate; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
zcat "$root/usr/share/man/man1/ombrix-record.1.gz" | grep -q '^\.TH OMBRIX-RECORD 1' ||
    fail "the recorder's man page"
zcat "$root/usr/share/man/man1/ombrix-demo.1.gz" | grep -q '^\.TH OMBRIX-DEMO 1' ||
    fail "the demo's man page"

recorder=$root/usr/bin/ombrix-record
"$recorder" --help >/dev/null || fail "ombrix-record --help"
for program in ombrix-record ombrix-demo; do
    said=$("$root/usr/bin/$program" --version) || fail "$program --version"
    [ "$said" = "$program $version" ] || fail "$program --version says '$said'"
done
"$recorder" effect --picture "$root/usr/share/ombrix/earth.bmp" --effect ViewExplode \
    --rate 25 --frames "$work/frames" >/dev/null || fail "ombrix-record effect"
frames=$(find "$work/frames" -name 'frame-*.png' | wc -l)
[ "$frames" -ge 2 ] || fail "ombrix-record effect wrote $frames frames"
(cd "$root/usr/share/ombrix" && "$recorder" sequence --log "$work/run.tsv") ||
    fail "ombrix-record sequence in the pictures' folder"
grep -q $'\tdone$' "$work/run.tsv" || fail "the sequence did not end: $(tail -n 3 "$work/run.tsv")"
if grep -q $'\terror\t' "$work/run.tsv"; then fail "the sequence had errors"; fi
# From a folder without the pictures, sequence and gallery take the installed ones.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && "$recorder" sequence --rate 20 --log "$work/elsewhere.tsv" &&
    "$recorder" gallery --rate 50 --out "$work/gallery.png") ||
    fail "ombrix-record sequence and gallery away from the pictures"
grep -q $'\tdone$' "$work/elsewhere.tsv" && [ -s "$work/gallery.png" ] ||
    fail "sequence and gallery away from the pictures wrote nothing"
[ "$("$recorder" --list-effects | wc -l)" = 43 ] || fail "ombrix-record --list-effects"
zcat "$root/usr/share/man/man1/ombrix-record.1.gz" | grep -q 'SideCurtainRoll, VertCurtainRoll' ||
    fail "the recorder's man page does not name the effects"

if [ "$capi" = with-c-interface ]; then
    # The module from the unpacked root, finding the library beside it by its own RUNPATH.
    dpkg-deb -x "$libdeb" "$root"
    dpkg-deb -x "$py" "$root"
    said=$(cd "$work" && PYTHONPATH=$root/usr/lib/python3/dist-packages /usr/bin/python3 -c '
import numpy as np, ombrix
t = ombrix.Transition("WipeLeftRoll", 8, 4)
a, b = np.zeros((4, 8, 3), np.uint8), np.full((4, 8, 3), 200, np.uint8)
print(ombrix.__file__, t.frame_count, int(t.render(1.0, a, b)[..., :3].min()))') ||
        fail "the Python module from the unpacked root"
    [[ "$said" == "$root/usr/lib/python3/dist-packages/ombrix/__init__.py "*" 200" ]] ||
        fail "the Python module from the unpacked root said: $said"
fi

if have lintian; then
    # Explained in the README: the libraries lie in /usr/lib, not in the multiarch folder,
    # and libombrix1's maintainer
    # scripts are empty (its trigger runs ldconfig; CPack would write scripts that call it).
    lintian --suppress-tags pkg-config-unavailable-for-cross-compilation,maintainer-script-empty \
        --fail-on error,warning "${packages[@]}" >"$work/lintian.txt" 2>&1 ||
        { grep -v 'running with root privileges' "$work/lintian.txt"; fail "lintian"; }
fi
echo "check-package: $(for p in "${packages[@]}"; do basename "$p"; done | paste -sd' ') hold what they should; the recorder runs from the unpacked root${capi:+, and the Python module}"
