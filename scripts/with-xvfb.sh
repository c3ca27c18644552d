#!/usr/bin/env bash
# Runs a command on a private Xvfb display and exits with its code; 77 (skipped) where Xvfb
# cannot run at all. Usage: with-xvfb.sh COMMAND [ARGS...]
set -uo pipefail
# shellcheck source=kit.sh
source "$(dirname "$0")/kit.sh"
kit_begin Xvfb
private_xvfb 1280x1024x24
"$@"
