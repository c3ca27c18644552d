#!/usr/bin/env bash
# The demo's CPU and memory on Wayland: starts a weston of its own (x11 back end with pixman)
# on the X display in DISPLAY, runs ombrix-demo there with only WAYLAND_DISPLAY set, and at the
# same time on the X display itself, and prints, one "name value" a line, play_cpu_pct (utime
# + stime of all its threads over 20 s of its first sequence, from 1.5 s after the start),
# play_rss_kb and x11_play_rss_kb (the largest VmRSS over those 20 s, on Wayland and on X11)
# and idle_cpu_pct (5 s after the sequence).
#
#   DISPLAY=:N wayland-cpu.sh PATH/TO/ombrix-demo
#
# Exit 77 when weston cannot run here.
set -uo pipefail
demo="$(realpath "$1")"
# shellcheck source=../../scripts/kit.sh
source "$(dirname "$0")/../../scripts/kit.sh"
kit_begin weston
start_weston x11-backend.so --width=1024 --height=768 ||
  { echo "wayland-cpu: weston cannot start: $(tail -n 3 "$work/weston.log")" >&2; exit 77; }
socket="$weston_socket"
sleep 2 # the shell's fade-in

seconds() { # the process's CPU seconds, all threads
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f", ($14 + $15) / hz }' "/proc/$1/stat"
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
(cd "$(dirname "$demo")" && exec env -u DISPLAY WAYLAND_DISPLAY="$socket" "$demo" >"$work/demo.log" 2>&1) &
app=$!
started "$app"
# The anchor: the same program on X11, over the same seconds.
(cd "$(dirname "$demo")" && exec env -u WAYLAND_DISPLAY "$demo" >"$work/x11.log" 2>&1) &
x11=$!
started "$x11"
sleep 1.5
c0=$(seconds "$app")
rss=0 x11_rss=0
for _ in $(seq 40); do
  now=$(rss_kb "$app") && [ "${now:-0}" -gt "$rss" ] && rss=$now
  now=$(rss_kb "$x11") && [ "${now:-0}" -gt "$x11_rss" ] && x11_rss=$now
  sleep 0.5
done
c1=$(seconds "$app")
kill -0 "$app" 2>/dev/null || { echo "wayland-cpu: the demo ended: $(tail -n 3 "$work/demo.log")" >&2; exit 1; }
awk -v a="$c0" -v b="$c1" 'BEGIN { printf "play_cpu_pct %.2f\n", 100 * (b - a) / 20 }'
echo "play_rss_kb $rss"
echo "x11_play_rss_kb $x11_rss"
kill "$x11" 2>/dev/null
sleep 4
c0=$(seconds "$app")
sleep 5
c1=$(seconds "$app")
awk -v a="$c0" -v b="$c1" 'BEGIN { printf "idle_cpu_pct %.2f\n", 100 * (b - a) / 5 }'
