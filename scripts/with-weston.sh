#!/usr/bin/env bash
# Runs a command as a client of a private Wayland compositor (weston's X11 back end with
# pixman, inside a private Xvfb, with a private runtime folder) and exits with its code; 77
# (skipped) where Xvfb or weston cannot run. The command sees WAYLAND_DISPLAY and no DISPLAY.
# Usage: with-weston.sh COMMAND [ARGS...]
set -uo pipefail
# shellcheck source=kit.sh
source "$(dirname "$0")/kit.sh"
kit_begin Xvfb weston
private_xvfb 1280x1024x24
private_weston x11-backend.so --width=1024 --height=768
env -u DISPLAY WAYLAND_DISPLAY="$weston_socket" "$@"
