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
# shellcheck source=weston.sh
source "$(dirname "$0")/weston.sh"
start_weston "$work" "$display" x11-backend.so --width=1024 --height=768 ||
  { echo "SKIP: weston cannot start here: $(tail -n 3 "$work/weston.log")"; exit 77; }
wpid="$weston_pid"
env -u DISPLAY WAYLAND_DISPLAY="$weston_socket" "$@"
