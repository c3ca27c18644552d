# shellcheck shell=bash
# Sourced by the end-to-end tests that run ombrix-demo in a real window, on X11 or under
# weston (tests/e2e), by with-xvfb.sh and with-weston.sh, and by bench/measure/wayland-cpu.sh:
# the work folder, a private Xvfb (xvfb.sh), the processes a test starts, ended when it exits,
# and the helpers each of them uses. The test sets demo and assets (the program and the folder
# of its pictures) before it starts the demo.
#
#   e2e_begin TOOL...   skips the test (exit 77) where a tool is missing, makes the work
#                       folder $work and sets the trap that ends what the test started
#   e2e_xvfb GEOMETRY [XVFB_ARGS...]
#                       starts the private server (skipped where Xvfb cannot run at all),
#                       sets xpid and exports DISPLAY
#   started PID         PID ends with the test, the last started first: SIGTERM, then
#                       SIGKILL after 5 s
#   forget PID          the test has ended PID itself and waited for it
#
# A server killed with SIGKILL (here or by a test) leaves its socket file behind; nothing here
# removes it (see xvfb.sh): the next server to take the number replaces it.

# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

work=""
display=""
xpid=""
app=""
e2e_pids=()
# What fail shows: the demo's output, each line behind "  $demo_log_label: ".
demo_log=""
demo_log_label="demo"

e2e_cleanup() {
  local i
  for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do
    kill "${e2e_pids[i]}" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "${e2e_pids[i]}" 2>/dev/null || break; sleep 0.1; done
    kill -9 "${e2e_pids[i]}" 2>/dev/null
  done
  wait 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}

e2e_begin() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  work="$(mktemp -d)"
  demo_log="$work/demo.log"
  trap e2e_cleanup EXIT
}

started() { e2e_pids+=("$1"); }

forget() {
  local i
  for i in "${!e2e_pids[@]}"; do
    [ "${e2e_pids[i]}" = "$1" ] && unset 'e2e_pids[i]'
  done
  e2e_pids=("${e2e_pids[@]}")
}

e2e_xvfb() {
  start_xvfb "$work" "$@" || { echo "SKIP: Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"; exit 77; }
  started "$xpid"
  export DISPLAY="$display"
}

# fail TEXT: says so with the demo's output and exits 1; a test that defines fail_more adds
# its own lines after those.
fail() {
  echo "FAIL: $*"
  [ -f "$demo_log" ] && sed "s/^/  $demo_log_label: /" "$demo_log"
  declare -F fail_more >/dev/null && fail_more
  exit 1
}
step() { echo "-- $*"; }

# Starts openbox on the private server, with a home and configuration folder of its own so
# that no user's settings take part; returns 1 when it has not taken the screen in SECONDS.
start_openbox() { # SECONDS
  mkdir -p "$work/config"
  HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wmpid=$!
  started "$wmpid"
  for _ in $(seq $(($1 * 10))); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# The demo and its pictures copied into the work folder, skyline.bmp left out when asked.
demo_folder() { # [without-skyline]
  cp "$demo" "$work/ombrix-demo"
  cp "$assets/earth.bmp" "$work/"
  [ "${1:-}" = without-skyline ] || cp "$assets/skyline.bmp" "$work/"
}
# Starts the demo in the work folder, its output in demo.log; sets app.
start_demo() {
  (cd "$work" && exec ./ombrix-demo >"$work/demo.log" 2>&1) &
  app=$!
  started "$app"
}
# Waits up to SECONDS for the demo to end; returns 1 while it still runs, else sets code to
# its exit code.
ended() { # SECONDS
  for _ in $(seq $(($1 * 20))); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app" 2>/dev/null && return 1
  wait "$app"
  code=$?
  forget "$app"
  app=""
}

windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null; } # NAME -> window ids
count() { windows "$1" | wc -l; }
wait_windows() { # NAME COUNT SECONDS
  for _ in $(seq $(($3 * 10))); do
    [ "$(count "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_count() { # NAME COUNT SECONDS: until exactly COUNT windows of that name show
  for _ in $(seq $(($3 * 10))); do
    [ "$(count "$1")" -eq "$2" ] && return 0
    sleep 0.1
  done
  [ "$(count "$1")" -eq "$2" ]
}
# Waits up to SECONDS for the main window; sets main.
main_window() { # SECONDS
  wait_windows "^TOmbrix for C" 1 "$1" || fail "no main window"
  main="$(windows "^TOmbrix for C" | head -n1)"
}
client_size() { # WINDOW -> "w h" of its client area
  xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'
}
geometry() { # WINDOW -> "x y w h" of its client area on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
