#!/usr/bin/env bash
# The main window's minimum size, enforced by a window manager: under openbox on a private
# Xvfb, a request to size the demo's window below 338 x 372 (client, the design size) leaves
# it at that minimum, and a larger size is still granted. Usage: minimum-size.sh DEMO ASSETS
# Exit 77 (skipped) only where Xvfb or openbox cannot run at all.
set -uo pipefail
demo="$(realpath "$1")" assets="$(realpath "$2")"

# shellcheck source=../../scripts/e2e.sh
source "$(dirname "$0")/../../scripts/e2e.sh"
kit_begin Xvfb openbox xdotool xwininfo
private_xvfb 1280x1024x24
start_openbox 5 || { echo "SKIP: openbox did not start: $(tail -n 3 "$work/openbox.log")"; exit 77; }

demo_folder
start_demo
main_window 10

step "sized below the minimum, the window stops at 338 x 372"
xdotool windowsize "$main" 200 200
poll 3 sized "$main" 338 372
read -r w h <<<"$(client_size "$main")"
[ "$w" = 338 ] && [ "$h" = 372 ] || fail "client area ${w}x$h after asking for 200x200"

step "a size above the minimum is granted"
xdotool windowsize "$main" 500 450
poll 3 sized "$main" 500 450
read -r w h <<<"$(client_size "$main")"
[ "$w" = 500 ] && [ "$h" = 450 ] || fail "client area ${w}x$h after asking for 500x450"

kill -0 "$app" 2>/dev/null || fail "the demo ended"
echo "PASS"
