#!/usr/bin/env bash
# The demo ended from outside while it runs: starts ombrix-demo under Xvfb, then kills the X
# server or signals the demo, and checks that the program ends, says why on stderr and exits
# with the right code. How long it took to end is reported, not judged (the machine's load
# decides it); still running 10 s later fails.
# Usage: ended-from-outside.sh DEMO ASSETS SCENARIO
#   display-lost-playing    the server dies while the first sequence plays (exit code 3)
#   display-lost-error-box  the server dies while the error box for a missing skyline.bmp
#                           waits for OK (exit code 3)
#   sigint, sigterm         the demo gets SIGINT (Ctrl+C) or SIGTERM while the first sequence
#                           plays (exit code 130 or 143, as a shell reports it)
#   sigterm-display-lost    SIGTERM and the server's death reach the demo at once, as when a
#                           session ends (either ending: exit code 143 or 3)
# Exit 77 (skipped) only where Xvfb cannot run at all.
set -uo pipefail
demo="$1" assets="$2" scenario="$3"

# shellcheck source=../../scripts/e2e.sh
source "$(dirname "$0")/../../scripts/e2e.sh"
kit_begin Xvfb xdotool
private_xvfb 1280x1024x24
fail_log="stderr.log" fail_log_label="demo stderr"

if [ "$scenario" = display-lost-error-box ]; then demo_folder without-skyline; else demo_folder; fi
# A job started in the background of a script ignores SIGINT unless given it back.
(cd "$work" && exec env --default-signal=INT ./ombrix-demo >"$work/stdout.log" 2>"$work/stderr.log") &
app=$!
started "$app"

wait_windows "^TOmbrix for C" 1 15 || fail "no main window"
if [ "$scenario" = display-lost-error-box ]; then
  wait_windows "^TOmbrix for C" 2 15 || fail "no error box"
else
  sleep 1 # into the first sequence
fi
kill -0 "$app" 2>/dev/null || fail "the demo ended before it was ended from outside"

case "$scenario" in
  display-lost-*)
    step "the X server is killed ($scenario)"
    kill -9 "$xpid"
    wait "$xpid" 2>/dev/null
    forget "$xpid"
    expected_code=3 expected_message="display connection was lost" ;;
  sigint) kill -INT "$app"; expected_code=130 expected_message="Interrupted" ;;
  sigterm) kill -TERM "$app"; expected_code=143 expected_message="Interrupted" ;;
  sigterm-display-lost)
    # The server ends in order (SIGTERM) right behind the signal, as when a session ends: the
    # demo may be closing its windows when the connection goes.
    kill -TERM "$app"
    kill "$xpid"
    wait "$xpid" 2>/dev/null
    forget "$xpid"
    expected_code="143|3" expected_message="Interrupted|display connection was lost" ;;
  *) echo "unknown scenario $scenario"; exit 2 ;;
esac
start=$(now_ms)
ended 10 || fail "the demo still runs 10 s after it was ended from outside"
took=$(( $(now_ms) - start ))
step "the demo ended after $took ms with exit code $code"
sed 's/^/  demo stderr: /' "$work/stderr.log"
[[ "$code" =~ ^($expected_code)$ ]] || fail "exit code $code, not $expected_code"
grep -Eq "$expected_message" "$work/stderr.log" || fail "no message on stderr"
echo "PASS"
