#!/usr/bin/env bash
# Which display ombrix-demo takes, and what it says when it cannot take one; and the end of a
# Wayland connection while the demo plays. Each scenario starts its own Xvfb and weston, with a
# private runtime folder. Usage: wayland-display.sh DEMO ASSETS SCENARIO, with SCENARIO one of
#   no-seat            only WAYLAND_DISPLAY, a compositor without an input seat: a clear error
#   no-seat-xwayland   SDL_VIDEODRIVER=wayland there, DISPLAY set too: X11 instead, with a note
#   no-display         neither DISPLAY nor WAYLAND_DISPLAY: a clear error
#   no-compositor      WAYLAND_DISPLAY names no compositor: a clear error
#   both               DISPLAY and WAYLAND_DISPLAY: X11
#   lost               the compositor dies while a sequence plays: ends as a lost display (3)
# Exit 77 (skipped) where Xvfb or weston cannot run.
set -uo pipefail
demo="$1" assets="$2" scenario="$3"

# shellcheck source=../../scripts/e2e.sh
source "$(dirname "$0")/../../scripts/e2e.sh"
kit_begin Xvfb weston xdotool
private_xvfb 1280x1024x24
weston_with() { # BACKEND
  private_weston "$1" --width=800 --height=600
  socket="$weston_socket"
}

demo_folder
run() { # ENV... : starts the demo in the background with only the given display variables
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" ./ombrix-demo \
    >"$work/demo.log" 2>&1) &
  app=$!
  started "$app"
}
ends_with() { # CODE SECONDS
  ended "$2" || fail "the program did not end"
  [ "$code" = "$1" ] || fail "exit code $code, not $1"
}
says() { grep -qF -- "$1" "$work/demo.log" || fail "the demo did not say: $1"; }
x_window_shows() { wait_for 5 "no window on the X display" windows "^TOmbrix for C"; }

case "$scenario" in
no-seat)
  weston_with headless-backend.so
  run WAYLAND_DISPLAY="$socket"
  ends_with 1 10
  says "Cannot open the display: the Wayland compositor at WAYLAND_DISPLAY=$socket offers no input seat"
  ;;
no-seat-xwayland)
  weston_with headless-backend.so
  run WAYLAND_DISPLAY="$socket" DISPLAY="$display" SDL_VIDEODRIVER=wayland
  x_window_shows
  says "offers no input seat, which SDL's Wayland driver needs; using X11 through DISPLAY=$display instead."
  kill -TERM "$app"
  ends_with 143 10
  ;;
no-display)
  run
  ends_with 1 10
  says "Cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set"
  ;;
no-compositor)
  run WAYLAND_DISPLAY=wayland-nobody-here
  ends_with 1 10
  says "Cannot open the display: no Wayland compositor answers at WAYLAND_DISPLAY=wayland-nobody-here"
  ;;
both)
  weston_with x11-backend.so
  run WAYLAND_DISPLAY="$socket" DISPLAY="$display"
  x_window_shows
  kill -TERM "$app"
  ends_with 143 10
  ;;
lost)
  weston_with x11-backend.so
  run WAYLAND_DISPLAY="$socket"
  sleep 3
  kill -0 "$app" 2>/dev/null || fail "the demo ended early"
  { kill -9 "$weston_pid"; wait "$weston_pid"; } 2>/dev/null
  forget "$weston_pid"
  ends_with 3 10
  says "The display connection was lost; ending the program."
  ;;
*)
  echo "unknown scenario $scenario"
  exit 2
  ;;
esac
echo "PASS"
