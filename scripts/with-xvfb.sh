#!/usr/bin/env bash
# Runs a command on a private Xvfb display and exits with its code; 77 (skipped) where Xvfb
# cannot run at all. Usage: with-xvfb.sh COMMAND [ARGS...]
set -uo pipefail
# shellcheck source=e2e.sh
source "$(dirname "$0")/e2e.sh"
e2e_begin Xvfb
e2e_xvfb 1280x1024x24
"$@"
