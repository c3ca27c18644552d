#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds the program and runs the
# demonstration: in a window when there is a display, otherwise it records the sequence
# to an animated GIF and says where it is. Only the programs are built, in the default
# preset's build/ (the same configuration that run-tests.sh builds whole).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh demo >/dev/null
bin="$root/build/demo"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cd "$bin" && exec ./ombrix-demo
fi
out="$root/ombrix-sequence.gif"
cd "$bin" && ./ombrix-record sequence --gif "$out"
echo "No display here: the demonstration's sequence was recorded to $out"
