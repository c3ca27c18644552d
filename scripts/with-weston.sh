#!/usr/bin/env bash
# Runs a command as a client of a private Wayland compositor (weston's X11 back end with
# pixman, inside a private Xvfb, with a private runtime folder) and exits with its code; 77
# (skipped) where Xvfb or weston cannot run. The command sees WAYLAND_DISPLAY and no DISPLAY.
# Usage: with-weston.sh COMMAND [ARGS...]
set -uo pipefail
for tool in Xvfb weston; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
xpid=""
wpid=""
cleanup() {
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || { echo "SKIP: Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"; exit 77; }
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="wayland-tests"
DISPLAY="$display" weston --backend=x11-backend.so --use-pixman --socket="$socket" \
  --width=1024 --height=768 --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
wpid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$wpid" 2>/dev/null || break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] && kill -0 "$wpid" 2>/dev/null ||
  { echo "SKIP: weston cannot start here: $(tail -n 3 "$work/weston.log")"; exit 77; }
env -u DISPLAY WAYLAND_DISPLAY="$socket" "$@"
