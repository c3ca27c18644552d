# shellcheck shell=bash
# The shell scripts' kit, sourced by the end-to-end tests (tests/e2e, through e2e.sh where they
# run the demo), the package checks (tests/package), the bench scripts (bench/), the fuzz
# script (fuzz/) and the scripts of this folder.
#
#   kit_root              the top of the tree
#   kit_jobs              the jobs of a build or a ctest run: CMAKE_BUILD_PARALLEL_LEVEL when
#                         set, else the machine's processors
#   have TOOL...          0 when every TOOL is on the PATH, else 1 with the first missing one
#                         in $missing
#   kit_begin [TOOL...]   skips the script (exit 77) where a tool is missing, makes the work
#                         folder $work and sets the trap that ends what the script started and
#                         removes the folder; the programs it starts follow no desktop's
#                         reduced-motion wish (OMBRIX_REDUCED_MOTION=0), so that their frames
#                         are the same on every machine
#   started PID           PID ends with the script, the last started first: SIGTERM, then
#                         SIGKILL after 5 s
#   forget PID            the script has ended PID itself and waited for it
#   fail TEXT             says so on stderr (after $fail_prefix, "FAIL: " unless set), with the
#                         lines of $work/$fail_log behind "  $fail_log_label: " where that file
#                         is there and then what fail_more says where the script defines it;
#                         exits 1
#   step TEXT             says which step the script is at
#   now_ms                the wall clock in milliseconds
#   poll [--every S] SECONDS COMMAND...
#                         runs COMMAND, then again every S seconds (0.1 unless given), until it
#                         succeeds (0) or SECONDS have passed (1)
#   wait_for [--every S] SECONDS MESSAGE COMMAND...
#                         the same, failing with MESSAGE when SECONDS pass
#   private_xvfb GEOMETRY [XVFB_ARGS...]
#                         starts a private Xvfb (skipped, 77, where it cannot run at all), sets
#                         xpid and display (":N") and exports DISPLAY
#   start_xvfb GEOMETRY [XVFB_ARGS...]
#                         the same, but neither exports nor skips: 1 where Xvfb does not start
#   private_weston BACKEND [WESTON_ARGS...]
#                         starts a private weston on the X display in DISPLAY (skipped, 77,
#                         where it cannot start); start_weston the same, returning 1
#   start_openbox SECONDS starts openbox on the private X server; 1 when it has not taken the
#                         screen in SECONDS
#   press WINDOW KEY...   gives WINDOW the keyboard focus (through openbox when it runs), then
#                         types the keys
#   shot NAME [WINDOW [CROP]]
#                         a screenshot: with WINDOW, its client area on X as $work/NAME.ppm
#                         (cropped to CROP, WxH+X+Y, when given); without, the whole output of
#                         the private weston as $work/NAME.png
#   holds_still SECONDS TAKE NAME [CHECK...]
#                         runs TAKE NAME, which writes $work/NAME.ppm, every half second until
#                         three shots in a row are the same and CHECK holds (0), or SECONDS pass
#                         (1). (Two alike are not enough to say that an animation has ended: the
#                         demo's sequence shows the same frame again a second later.)
#
# Nothing here removes a server's lock or socket file, not even one that a killed server left
# (see start_xvfb).

kit_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kit_jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

work=""
kit_pids=()
fail_prefix="FAIL: "
fail_log=""
fail_log_label=""
missing=""
display=""
xpid=""
wmpid=""
weston_pid=""
weston_socket=""

have() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { missing="$tool"; return 1; }
  done
}

kit_cleanup() {
  local i
  for ((i = ${#kit_pids[@]} - 1; i >= 0; i--)); do
    kill "${kit_pids[i]}" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "${kit_pids[i]}" 2>/dev/null || break; sleep 0.1; done
    kill -9 "${kit_pids[i]}" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  if [ -n "$work" ]; then rm -rf "$work"; fi
}

kit_begin() {
  have "$@" || { echo "SKIP: $missing is not installed"; exit 77; }
  work="$(mktemp -d "${TMPDIR:-/tmp}/ombrix-$(basename "$0" .sh).XXXXXX")"
  trap kit_cleanup EXIT
  export OMBRIX_REDUCED_MOTION=0
}

started() { kit_pids+=("$1"); }

forget() {
  local i
  for i in "${!kit_pids[@]}"; do
    if [ "${kit_pids[i]}" = "$1" ]; then unset 'kit_pids[i]'; fi
  done
  kit_pids=("${kit_pids[@]}")
}

fail() {
  {
    echo "$fail_prefix$*"
    if [ -n "$fail_log" ] && [ -f "$work/$fail_log" ]; then
      sed "s/^/  $fail_log_label: /" "$work/$fail_log"
    fi
    if declare -F fail_more >/dev/null; then fail_more; fi
  } >&2
  exit 1
}
step() { echo "-- $*"; }

now_ms() { echo $(( ${EPOCHREALTIME//[!0-9]/} / 1000 )); }

poll() {
  local every=0.1 deadline
  if [ "$1" = --every ]; then every="$2"; shift 2; fi
  deadline=$(( $(now_ms) + $1 * 1000 ))
  shift
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep "$every"
  done
}

wait_for() {
  local every=(--every 0.1) message
  if [ "$1" = --every ]; then every=(--every "$2"); shift 2; fi
  message="$2"
  poll "${every[@]}" "$1" "${@:3}" || fail "$message"
}

# Xvfb picks the display number itself (-displayfd): the first number whose abstract socket it
# can bind, which only one server can hold and which the kernel frees when that server dies,
# so scripts started side by side never share a server, and a number left by a killed server
# is taken again. A server killed with SIGKILL leaves its socket file in /tmp/.X11-unix behind;
# the next server to take that number replaces it. Nothing here removes it: another script's
# new server may already have taken the number, and removing its file would hide it from
# clients that look there.
#
# The server runs with -noreset. Without it, it resets whenever its last client leaves, and a
# client whose connection it is just setting up then is cut off: the demo, started while a
# test's xdotool polls come and go, fails with "no display server answers" (about 1 in 13
# connections, with four clients connecting and leaving in a loop). A reset also forgets what
# xrdb loaded into the resource database.
start_xvfb() { # GEOMETRY [XVFB_ARGS...], e.g. a high-density screen: 2560x1600x24 -dpi 192
  local geometry="$1" numberfile="$work/xvfb.display" n
  shift
  : >"$numberfile"
  display=""
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset "$@" 3>"$numberfile" \
    >"$work/xvfb.log" 2>&1 &
  xpid=$!
  started "$xpid"
  poll 10 xvfb_answers "$numberfile" || true
  n="$(tr -dc 0-9 <"$numberfile")"
  if [ -n "$n" ] && kill -0 "$xpid" 2>/dev/null; then
    display=":$n"
    return 0
  fi
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null
  forget "$xpid"
  xpid=""
  return 1
}
# NUMBERFILE: the server has written its number (with a newline, once it accepts connections),
# or it has ended.
xvfb_answers() { [ "$(wc -l <"$1")" -ge 1 ] || ! kill -0 "$xpid" 2>/dev/null; }

private_xvfb() { # GEOMETRY [XVFB_ARGS...]
  start_xvfb "$@" || { echo "SKIP: Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"; exit 77; }
  export DISPLAY="$display"
}

# weston with pixman (no GPU needed), its socket in a runtime folder of the script's alone, so
# that scripts run side by side never share a compositor; its log in $work/weston.log. Exports
# XDG_RUNTIME_DIR; once the socket is there sets weston_pid and weston_socket (the name for
# WAYLAND_DISPLAY). BACKEND x11-backend.so shows its output in a window of the X display and
# offers a seat; headless-backend.so offers none.
start_weston() { # BACKEND [WESTON_ARGS...]
  local backend="$1"
  shift
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  weston_socket="wayland-ombrix"
  weston --backend="$backend" --use-pixman --socket="$weston_socket" \
    --idle-time=0 --log="$work/weston.log" "$@" >/dev/null 2>&1 &
  weston_pid=$!
  started "$weston_pid"
  poll 10 weston_listens || true
  [ -S "$XDG_RUNTIME_DIR/$weston_socket" ] && kill -0 "$weston_pid" 2>/dev/null && return 0
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null
  forget "$weston_pid"
  weston_pid=""
  return 1
}

# Its socket is there, or it has ended.
weston_listens() { [ -S "$XDG_RUNTIME_DIR/$weston_socket" ] || ! kill -0 "$weston_pid" 2>/dev/null; }

private_weston() { # BACKEND [WESTON_ARGS...]
  start_weston "$@" || { echo "SKIP: weston cannot start here: $(tail -n 3 "$work/weston.log")"; exit 77; }
}

# openbox with a home and configuration folder of its own, so that no user's settings take part.
start_openbox() { # SECONDS
  mkdir -p "$work/config"
  HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wmpid=$!
  started "$wmpid"
  poll "$1" openbox_runs
}
openbox_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

press() { # WINDOW KEY...
  local window="$1"
  shift
  if [ -n "$wmpid" ]; then xdotool windowactivate --sync "$window" 2>/dev/null
  else xdotool windowfocus --sync "$window" 2>/dev/null; fi
  sleep 0.2
  xdotool key --delay 60 "$@"
}

shot() { # NAME [WINDOW [CROP]]
  if [ $# -ge 2 ]; then
    local crop=()
    [ -z "${3:-}" ] || crop=(-crop "$3" +repage)
    xwd -silent -id "$2" | convert xwd:- "${crop[@]}" "$work/$1.ppm" || fail "no screenshot of $2"
    return 0
  fi
  mkdir -p "$work/shots"
  rm -f "$work/shots/"*.png
  (cd "$work/shots" && WAYLAND_DISPLAY="$weston_socket" weston-screenshooter >/dev/null 2>&1) ||
    fail "weston-screenshooter failed"
  mv "$work/shots/"*.png "$work/$1.png" 2>/dev/null || fail "no screenshot"
}

holds_still() { # SECONDS TAKE NAME [CHECK...]
  local seconds="$1"
  shift
  rm -f "$work/$2.ppm" "$work/$2-before.ppm"
  poll --every 0.5 "$seconds" shot_again "$@"
}
# TAKE NAME [CHECK...]: a new shot is the same as the two before it, and CHECK holds.
shot_again() {
  local take="$1" now="$work/$2.ppm" before="$work/$2-before.ppm" earlier="$work/$2-earlier.ppm"
  rm -f "$earlier"
  if [ -f "$before" ]; then mv "$before" "$earlier"; fi
  if [ -f "$now" ]; then mv "$now" "$before"; fi
  "$take" "$2"
  shift 2
  [ -f "$earlier" ] && cmp -s "$earlier" "$before" && cmp -s "$before" "$now" && "$@"
}
