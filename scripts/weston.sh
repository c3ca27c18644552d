# Sourced by the scripts that need a private Wayland compositor: weston with pixman (no GPU
# needed), its socket in a runtime folder of the caller's alone, so that scripts run side by
# side never share a compositor.
#
#   start_weston WORK X_DISPLAY BACKEND [WESTON_ARGS...]
#     exports XDG_RUNTIME_DIR (WORK/runtime), starts weston with BACKEND (x11-backend.so shows
#     its output in a window of X_DISPLAY and offers a seat; headless-backend.so offers none)
#     and its log in WORK/weston.log; once its socket is there sets weston_pid and
#     weston_socket (the name for WAYLAND_DISPLAY) and returns 0, else ends it and returns 1.

start_weston() {
  local work="$1" x="$2" backend="$3"
  shift 3
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  weston_socket="wayland-ombrix"
  DISPLAY="$x" weston --backend="$backend" --use-pixman --socket="$weston_socket" \
    --idle-time=0 --log="$work/weston.log" "$@" >/dev/null 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$weston_socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/$weston_socket" ] && kill -0 "$weston_pid" 2>/dev/null && return 0
  kill "$weston_pid" 2>/dev/null
  wait "$weston_pid" 2>/dev/null
  return 1
}
