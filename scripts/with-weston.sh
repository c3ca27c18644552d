#!/usr/bin/env bash
# Runs a command as a client of a private Wayland compositor (weston's X11 back end with
# pixman, inside a private Xvfb, with a private runtime folder) and exits with its code; 77
# (skipped) where Xvfb or weston cannot run. The command sees WAYLAND_DISPLAY and no DISPLAY.
# Usage: with-weston.sh COMMAND [ARGS...]
set -uo pipefail
# shellcheck source=e2e.sh
source "$(dirname "$0")/e2e.sh"
# shellcheck source=weston.sh
source "$(dirname "$0")/weston.sh"
e2e_begin Xvfb weston
e2e_xvfb 1280x1024x24
start_weston "$work" "$display" x11-backend.so --width=1024 --height=768 ||
  { echo "SKIP: weston cannot start here: $(tail -n 3 "$work/weston.log")"; exit 77; }
started "$weston_pid"
env -u DISPLAY WAYLAND_DISPLAY="$weston_socket" "$@"
