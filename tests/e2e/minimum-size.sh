#!/usr/bin/env bash
# The main window's minimum size, enforced by a window manager: under openbox on a private
# Xvfb, a request to size the demo's window below 326 x 350 (client) leaves it at that
# minimum, and a larger size is still granted. Usage: minimum-size.sh DEMO ASSETS
# Exit 77 (skipped) only where Xvfb or openbox cannot run at all.
set -uo pipefail
demo="$(realpath "$1")" assets="$(realpath "$2")"

for tool in Xvfb openbox xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
display=""
pids=()
cleanup() { # the demo first, the server last, each given 5 s before it is killed
  local i
  for (( i = ${#pids[@]} - 1; i >= 0; i-- )); do
    kill "${pids[i]}" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.1; done
    kill -9 "${pids[i]}" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || { echo "SKIP: Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"; exit 77; }
pids+=("$xpid")
export DISPLAY="$display"

fail() { echo "FAIL: $*"; [ -f "$work/demo.log" ] && sed 's/^/  demo: /' "$work/demo.log"; exit 1; }
step() { echo "-- $*"; }
client_size() { # WINDOW -> "w h" of its client area
  xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'
}

HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  { echo "SKIP: openbox did not start: $(tail -n 3 "$work/openbox.log")"; exit 77; }

cp "$assets/earth.bmp" "$assets/skyline.bmp" "$work/"
(cd "$work" && exec "$demo" >"$work/demo.log" 2>&1) &
app=$!
pids+=("$app")

main=""
for _ in $(seq 100); do
  main="$(xdotool search --onlyvisible --name "^TOmbrix for C" 2>/dev/null | head -n1)"
  [ -n "$main" ] && break
  sleep 0.1
done
[ -n "$main" ] || fail "no main window"

step "sized below the minimum, the window stops at 326 x 350"
xdotool windowsize "$main" 200 200
sleep 1
read -r w h <<<"$(client_size "$main")"
[ "$w" = 326 ] && [ "$h" = 350 ] || fail "client area ${w}x$h after asking for 200x200"

step "a size above the minimum is granted"
xdotool windowsize "$main" 500 450
sleep 1
read -r w h <<<"$(client_size "$main")"
[ "$w" = 500 ] && [ "$h" = 450 ] || fail "client area ${w}x$h after asking for 500x450"

kill -0 "$app" 2>/dev/null || fail "the demo ended"
echo "PASS"
