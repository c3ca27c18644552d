#!/usr/bin/env bash
# Rebuilds demo/*.dfm from their .dfm.in templates with the glyphs and icon that
# make-assets draws, as hex lines of binary data. Run after changing tools/MakeAssets.cpp.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target demo-assets >/dev/null 2>&1
assets="$build/assets"

hex() { od -An -v -tx1 "$1" | tr -d ' \n' | tr 'a-f' 'A-F'; }

fill() { # TEMPLATE OUTPUT: a line "@NAME@}" becomes the file's bytes, 64 hex digits a line,
         # indented two more than the line before it.
  awk -v icon="$(hex "$assets/program-icon.bmp")" \
      -v moreinfo="$(hex "$assets/moreinfo-glyph.bmp")" \
      -v redraw="$(hex "$assets/redraw-glyph.bmp")" '
    /^@[A-Z_]+@}$/ {
      name = substr($0, 2, length($0) - 3)
      data = name == "PROGRAM_ICON" ? icon : name == "MOREINFO_GLYPH" ? moreinfo : redraw
      match(previous, /^ */)
      pad = sprintf("%*s", RLENGTH + 2, "")
      for (i = 1; i <= length(data); i += 64) {
        line = pad substr(data, i, 64)
        if (i + 64 > length(data)) line = line "}"
        print line
      }
      previous = $0
      next
    }
    { print; previous = $0 }
  ' "$1" > "$2"
}

fill "$root/demo/Ombrixfrm.dfm.in" "$root/demo/Ombrixfrm.dfm"
fill "$root/demo/About.dfm.in" "$root/demo/About.dfm"
echo "updated demo/Ombrixfrm.dfm and demo/About.dfm"
