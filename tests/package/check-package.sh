#!/usr/bin/env bash
# check-package.sh BUILD_DIR VERSION
#
# Builds the Debian packages of BUILD_DIR with CPack into a temporary folder and checks them:
# their metadata and dependencies (dpkg-deb --info), their contents (--contents), the desktop
# entry, the man pages, lintian where it is installed (the warnings that remain are explained
# in the README), and then the programs unpacked into a temporary root: the recorder plays
# one transition and a whole sequence from there, finding the pictures as the desktop entry
# has the demo find them, by bare names in its working folder.
set -euo pipefail
build=$1 version=$2
# shellcheck source=../../scripts/kit.sh
source "$(dirname "$0")/../../scripts/kit.sh"
kit_begin
fail_prefix="check-package: "

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/out/ombrix_${version}_amd64.deb
dev=$work/out/ombrix-dev_${version}_amd64.deb
[ -f "$deb" ] && [ -f "$dev" ] || fail "expected $(basename "$deb") and $(basename "$dev"), got: $(ls "$work/out")"

# field PACKAGE NAME: one field of a package's control file.
field() { dpkg-deb --field "$1" "$2"; }
for p in "$deb" "$dev"; do
    [ "$(field "$p" Version)" = "$version" ] || fail "$(basename "$p"): version $(field "$p" Version)"
    [ "$(field "$p" Architecture)" = amd64 ] || fail "$(basename "$p"): not amd64"
    [ -n "$(field "$p" Maintainer)" ] && [ -n "$(field "$p" Description)" ] ||
        fail "$(basename "$p"): no maintainer or description"
done
[ "$(field "$deb" Package)" = ombrix ] || fail "the runtime package is named $(field "$deb" Package)"
[ "$(field "$dev" Package)" = ombrix-dev ] || fail "the -dev package is named $(field "$dev" Package)"
# The runtime libraries the programs link, as dpkg-shlibdeps finds them; the -dev packages
# of the libraries the exported targets link.
# depends PACKAGE: the names it depends on, one a line (alternatives split too).
depends() { field "$1" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | sed '/^$/d'; }
for lib in libc6 libstdc++6 libsdl2-2.0-0 libfreetype6 libfontconfig1 libpng16-16 libgif7 \
           libjpeg62-turbo; do
    depends "$deb" | grep -qxF "$lib" || fail "ombrix does not depend on $lib: $(field "$deb" Depends)"
done
for lib in libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev libgif-dev libjpeg62-turbo-dev libwayland-dev; do
    depends "$dev" | grep -qxF "$lib" || fail "ombrix-dev does not depend on $lib"
done

# contents PACKAGE: the files, one a line, without the leading "./".
contents() { dpkg-deb --contents "$1" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort; }
contents "$deb" >"$work/runtime.txt"
contents "$dev" >"$work/dev.txt"
expect() { grep -qxF "$2" "$work/$1.txt" || fail "$1 package lacks $2"; }
for f in usr/bin/ombrix-demo usr/bin/ombrix-record usr/share/ombrix/earth.bmp \
         usr/share/ombrix/skyline.bmp usr/share/applications/ombrix-demo.desktop \
         usr/share/man/man1/ombrix-demo.1.gz usr/share/man/man1/ombrix-record.1.gz \
         usr/share/doc/ombrix/changelog.gz; do
    expect runtime "$f"
done
for size in 16 22 24 32 48 64 128 256; do
    expect runtime "usr/share/icons/hicolor/${size}x${size}/apps/ombrix-demo.png"
done
for layer in pixels transitions core graphics screen app controls forms descriptions writers sdl effects elastic gradient; do
    expect dev "usr/lib/libombrix-$layer.a"
done
for f in usr/include/ombrix/effects/Ombrix.h usr/include/ombrix/elastic/Kalvane.h \
         usr/include/ombrix/pixels/RectCopy.h usr/include/ombrix/transitions/Transitions.h \
         usr/include/ombrix/gradient/GradientFill.h usr/include/ombrix/vcl/core/Types.h \
         usr/include/ombrix/vcl/app/Application.h usr/include/ombrix/vcl/screen/SdlScreen.h \
         usr/lib/cmake/Ombrix/OmbrixConfig.cmake usr/lib/cmake/Ombrix/OmbrixConfigVersion.cmake \
         usr/lib/cmake/Ombrix/OmbrixTargets.cmake usr/lib/pkgconfig/ombrix.pc \
         usr/lib/pkgconfig/ombrix-sdl.pc usr/share/doc/ombrix-dev/changelog.gz; do
    expect dev "$f"
done
if grep -v '^usr/' "$work/runtime.txt" "$work/dev.txt" | grep -q . ||
   grep -q '^usr/local/' "$work/runtime.txt" "$work/dev.txt"; then
    fail "files outside /usr or under /usr/local"
fi
if grep -qx 'usr/include/.*' "$work/runtime.txt" || grep -q '^usr/bin/' "$work/dev.txt"; then
    fail "headers in the runtime package or programs in the -dev package"
fi

# Unpacked into a temporary root.
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/ombrix-demo.desktop
grep -qx 'Exec=ombrix-demo' "$desktop" && grep -qx 'Path=/usr/share/ombrix' "$desktop" &&
    grep -qx 'Icon=ombrix-demo' "$desktop" || fail "the desktop entry: $(cat "$desktop")"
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
[ "$("$recorder" --list-effects | wc -l)" = 21 ] || fail "ombrix-record --list-effects"
zcat "$root/usr/share/man/man1/ombrix-record.1.gz" | grep -q 'SideCurtainRoll, VertCurtainRoll' ||
    fail "the recorder's man page does not name the effects"

if have lintian; then
    # Explained in the README: there is no licence yet to write into a copyright file, and the
    # libraries lie in /usr/lib, not in the multiarch folder.
    lintian --suppress-tags no-copyright-file,pkg-config-unavailable-for-cross-compilation \
        --fail-on error,warning "$deb" "$dev" >"$work/lintian.txt" 2>&1 ||
        { grep -v 'running with root privileges' "$work/lintian.txt"; fail "lintian"; }
fi
echo "check-package: $(basename "$deb") ($(wc -l <"$work/runtime.txt") files) and $(basename "$dev") ($(wc -l <"$work/dev.txt") files) hold what they should; the recorder runs from the unpacked root"
