#!/usr/bin/env bash
# The display connection lost while the demo runs: starts ombrix-demo under Xvfb, kills the X
# server and checks that the program ends within a few seconds, says why on stderr and exits
# with a non-zero code. Usage: display-lost.sh DEMO ASSETS [playing|error-box]
#   playing    the server dies while the first sequence plays
#   error-box  the server dies while the error box for a missing skyline.bmp waits for OK
# Exit 77 (skipped) only where Xvfb cannot run at all.
set -uo pipefail
demo="$1" assets="$2" scenario="${3:-playing}"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
display=""
xpid=""
app=""
cleanup() {
  [ -n "$app" ] && kill -9 "$app" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null # SIGTERM: the server removes its lock and socket
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || { echo "SKIP: Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"; exit 77; }
export DISPLAY="$display"

fail() {
  echo "FAIL: $*"
  [ -f "$work/stderr.log" ] && sed 's/^/  demo stderr: /' "$work/stderr.log"
  exit 1
}
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
wait_windows() { # NAME COUNT SECONDS
  for _ in $(seq $(( $3 * 10 ))); do
    [ "$(windows "$1")" -ge "$2" ] && return 0; sleep 0.1
  done
  return 1
}

cp "$demo" "$work/ombrix-demo"
cp "$assets/earth.bmp" "$work/"
[ "$scenario" = error-box ] || cp "$assets/skyline.bmp" "$work/"
(cd "$work" && exec ./ombrix-demo >"$work/stdout.log" 2>"$work/stderr.log") &
app=$!

wait_windows "^TOmbrix for C" 1 15 || fail "no main window"
if [ "$scenario" = error-box ]; then
  wait_windows "^TOmbrix for C" 2 15 || fail "no error box"
else
  sleep 1 # into the first sequence
fi
kill -0 "$app" 2>/dev/null || fail "the demo ended before the display went away"

echo "-- the X server is killed ($scenario)"
kill -9 "$xpid"
wait "$xpid" 2>/dev/null
forget_xvfb_files "$xpid"
xpid=""
start=$(date +%s%N)
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  fail "the demo still runs 10 s after the display went away"
fi
wait "$app"; code=$?
app=""
took=$(( ($(date +%s%N) - start) / 1000000 ))
echo "-- the demo ended after $took ms with exit code $code"
sed 's/^/  demo stderr: /' "$work/stderr.log"
[ "$code" -ne 0 ] || fail "exit code 0"
[ "$code" -lt 128 ] || fail "killed by signal $(( code - 128 ))"
grep -q "display connection was lost" "$work/stderr.log" || fail "no message on stderr"
[ "$took" -le 5000 ] || fail "took $took ms to end"
echo "PASS"
