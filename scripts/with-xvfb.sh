#!/usr/bin/env bash
# Runs a command on a private Xvfb display and exits with its code; 77 (skipped) where Xvfb
# cannot run at all. Usage: with-xvfb.sh COMMAND [ARGS...]
set -uo pipefail
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
work="$(mktemp -d)"
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || { echo "SKIP: Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"; exit 77; }
DISPLAY="$display" "$@"
