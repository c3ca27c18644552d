#!/usr/bin/env bash
# Rebuilds demo/*.dfm from their .dfm.in templates with the glyphs and icon that
# make-assets draws, as hex lines of binary data. Run after changing the drawing
# (tools/assets/) or a template.
#   update-form-descriptions.sh [BUILD_DIR]     builds the assets there, rewrites demo/*.dfm
#   update-form-descriptions.sh --check ASSETS  exit 1 when demo/*.dfm differ from what the
#                                               templates and these built assets give
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=false
if [ "${1:-}" = --check ]; then
  check=true
  assets="${2:?--check needs the folder of the built assets}"
else
  build="${1:-$root/build}"
  cmake --build "$build" --target demo-assets >/dev/null 2>&1
  assets="$build/assets"
fi

for asset in program-icon moreinfo-glyph redraw-glyph; do
  [ -f "$assets/$asset.bmp" ] || { echo "no $assets/$asset.bmp (build the demo-assets target)" >&2; exit 1; }
done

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

if $check; then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
  stale=0
  for name in Ombrixfrm About; do
    fill "$root/demo/$name.dfm.in" "$out/$name.dfm"
    if ! cmp -s "$out/$name.dfm" "$root/demo/$name.dfm"; then
      echo "demo/$name.dfm is not what demo/$name.dfm.in and the assets give:"
      diff "$root/demo/$name.dfm" "$out/$name.dfm" | head -n 20
      stale=1
    fi
  done
  [ "$stale" = 0 ] || { echo "run tools/update-form-descriptions.sh and commit the result"; exit 1; }
  echo "demo/Ombrixfrm.dfm and demo/About.dfm are up to date"
  exit 0
fi

fill "$root/demo/Ombrixfrm.dfm.in" "$root/demo/Ombrixfrm.dfm"
fill "$root/demo/About.dfm.in" "$root/demo/About.dfm"
echo "updated demo/Ombrixfrm.dfm and demo/About.dfm"
