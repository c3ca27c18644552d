#!/usr/bin/env bash
# End to end on Wayland: runs ombrix-demo with only WAYLAND_DISPLAY set, under a weston of its
# own (weston's X11 back end with pixman, inside a private Xvfb, with a private runtime folder),
# and checks what the compositor shows, that keys and clicks reach the demo, that a held key
# repeats, that it is idle at 0 % CPU and that closing it ends it with 0.
# Usage: demo-wayland.sh DEMO CHECK ASSETS
# Exit 77 (skipped) where Xvfb or weston cannot run.
set -uo pipefail
demo="$1" check="$2" assets="$3"

for tool in Xvfb weston weston-screenshooter xdotool convert compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || { echo "SKIP: Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"; exit 77; }
pids+=("$xpid")

fail() { echo "FAIL: $*"; [ -n "${E2E_KEEP:-}" ] && cp -r "$work" "$E2E_KEEP"; [ -f "$work/demo.log" ] && sed 's/^/  demo: /' "$work/demo.log"; exit 1; }
step() { echo "-- $*"; }

# weston's socket lives in a runtime folder of this run alone, so its name cannot clash.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="wayland-ombrix"
DISPLAY="$display" weston --backend=x11-backend.so --use-pixman --socket="$socket" \
  --width=1024 --height=768 --idle-time=0 --debug --log="$work/weston.log" >/dev/null 2>&1 &
pids+=("$!")
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] && kill -0 "$weston_pid" 2>/dev/null ||
  { echo "SKIP: weston cannot start here: $(tail -n 3 "$work/weston.log")"; exit 77; }

mkdir "$work/shots"
shot() { # NAME -> NAME.png of the whole output, through weston's screenshooter
  rm -f "$work/shots/"*.png
  (cd "$work/shots" && WAYLAND_DISPLAY="$socket" weston-screenshooter >/dev/null 2>&1) ||
    fail "weston-screenshooter failed"
  mv "$work/shots/"*.png "$work/$1.png" 2>/dev/null || fail "no screenshot"
}
# The rectangle "W H X Y" where two screenshots differ, below weston's panel (its clock ticks).
changed() {
  convert "$work/$1.png" "$work/$2.png" -compose difference -composite -crop 1024x736+0+32 \
    +repage -threshold 0 -format '%@' info: 2>/dev/null |
    awk -F'[x+]' '{ print $1, $2, $3, $4 + 32 }'
}
client() { # SHOT NAME "W H X Y" -> NAME.ppm of that rectangle
  read -r cw ch cx cy <<<"$3"
  convert "$work/$1.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$work/$2.ppm" || fail "no crop"
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
weston_window() { DISPLAY="$display" xdotool search --class "Weston Compositor" 2>/dev/null | head -n1; }
press() {
  DISPLAY="$display" xdotool windowfocus --sync "$(weston_window)" 2>/dev/null
  sleep 0.2
  DISPLAY="$display" xdotool key "$1"
}
# weston's X11 back end takes the pointer's place on the output from the X pointer's entering
# its window and then follows the motions by their deltas, so a pointer moved before any
# entering lands off by wherever it started. Coming in from outside (the X screen's corner,
# beyond the 1024 x 768 window) puts it exactly where it is sent.
point() { # X Y on the output
  DISPLAY="$display" xdotool mousemove 1270 1015 sleep 0.1 mousemove --window "$(weston_window)" "$1" "$2"
}
# A screenshot once two in a row are alike below the panel: the pointer drawn where it went.
settled() { # NAME
  shot "$1"
  for _ in $(seq 30); do
    sleep 0.2
    mv "$work/$1.png" "$work/settling.png"
    shot "$1"
    [ "$(changed settling "$1" | awk '{ print $1 }')" = 0 ] && return 0
  done
  fail "the screen did not settle for $1"
}

# The desktop, once the shell has drawn it and its fade-in has ended: two shots alike.
stable=""
shot desktop
for _ in $(seq 40); do
  sleep 0.3
  mv "$work/desktop.png" "$work/before.png"
  shot desktop
  if [ "$(convert "$work/desktop.png" -format '%[fx:mean > 0.1]' info:)" = 1 ] &&
    [ "$(compare -metric AE "$work/before.png" "$work/desktop.png" null: 2>&1)" = 0 ]; then
    stable=1
    break
  fi
done
[ -n "$stable" ] || fail "the desktop did not settle"
cp "$demo" "$work/ombrix-demo"
cp "$assets/earth.bmp" "$assets/skyline.bmp" "$work/"
(cd "$work" && exec env -u DISPLAY WAYLAND_DISPLAY="$socket" ./ombrix-demo >"$work/demo.log" 2>&1) &
app=$!
pids+=("$app")

step "the main window shows on Wayland with its design client size"
area=""
for _ in $(seq 40); do
  sleep 0.25
  kill -0 "$app" 2>/dev/null || fail "the demo ended"
  shot start
  area="$(changed desktop start)"
  [ "${area%% *}" = 338 ] && break
done
read -r w h x y <<<"$area"
[ "$w" = 338 ] && [ "$h" = 372 ] || fail "the window shows as ${w}x$h, not 338x372"
grep -q "X11" "$work/demo.log" && fail "the demo went to X11"
started=$(date +%s)

step "while a sequence plays (CPU measured over 10 s)"
c0=$(cpu_ticks "$app"); sleep 10; c1=$(cpu_ticks "$app")
hz=$(getconf CLK_TCK)
echo "playing: $(awk -v t=$(( c1 - c0 )) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }') % of a core"

step "the first sequence ends on skyline.bmp, drawn whole over the gradient (the pixels of X11)"
sleep $(( 26 - ($(date +%s) - started) ))
shot first
client first first "$area"
"$check" gradient "$work/first.ppm" 330 || fail "gradient"
"$check" picture "$work/first.ppm" "$work/skyline.bmp" || fail "last picture"

step "idle, the demo takes no CPU (over 5 s)"
c0=$(cpu_ticks "$app"); sleep 5; c1=$(cpu_ticks "$app")
echo "idle: $(( c1 - c0 )) clock ticks in 5 s"
[ $(( c1 - c0 )) -le 1 ] || fail "idle CPU: $(( c1 - c0 )) clock ticks in 5 s"

step "Alt+M, typed on the compositor's keyboard, opens the About box (298 x 312)"
press alt+m
about=""
for _ in $(seq 20); do
  sleep 0.25
  shot about
  about="$(changed first about)"
  [ "${about%% *}" = 298 ] && break
done
read -r aw ah _ _ <<<"$about"
[ "$aw" = 298 ] && [ "$ah" = 312 ] || fail "no About box of 298x312 (changed: $about)"

step "Return closes the About box"
press Return
for _ in $(seq 20); do
  sleep 0.25
  shot closed
  [ -z "$(changed first closed | awk '$1 > 1')" ] && break
done
[ -z "$(changed first closed | awk '$1 > 1')" ] || fail "the About box stayed open"

# The pointer over the demo shows SDL's cursor, over its main window and the About box alike,
# so that only what the click changes differs between the shots.
step "a click on \"More info...\" opens the About box (298 x 312)"
# The button's centre: (219 + 105 / 2, 328 + 8 + 27 / 2) in the client area.
point $(( x + 271 )) $(( y + 349 ))
settled pointed
DISPLAY="$display" xdotool click 1
about=""
for _ in $(seq 20); do
  sleep 0.25
  shot clicked
  about="$(changed pointed clicked)"
  [ "${about%% *}" = 298 ] && break
done
read -r aw ah _ _ <<<"$about"
[ "$aw" = 298 ] && [ "$ah" = 312 ] || fail "no About box of 298x312 after the click (changed: $about)"
press Return
for _ in $(seq 20); do
  sleep 0.25
  shot closed
  [ "$(changed pointed closed | awk '{ print $1 }')" = 0 ] && break
done
[ "$(changed pointed closed | awk '{ print $1 }')" = 0 ] || fail "the About box stayed open"

# The left edge of the Effect Rate bar's thumb (its highlight: the first white pixel along the
# track's middle row). The bar is 121 wide with 16-pixel arrows, so the thumb's 75 pixels of
# travel over positions 0 to 20 put it at 35 at position 5, 39 at 6, 42 at 7, 50 at 9 (a page
# on), 87 at 19 and 91 at 20.
thumb() { # SHOT
  convert "$work/$1.png" -crop "121x1+$(( x + 184 ))+$(( y + 263 + 36 + 8 ))" +repage -depth 8 \
    txt:- | awk -F'[,: ]+' 'NR > 1 && $1 >= 16 && $1 < 105 && /#FFFFFF/ { print $1; exit }'
}
thumb_becomes() { # SHOT VALUE: waits up to 5 s for the thumb to reach VALUE
  local now=""
  for _ in $(seq 20); do
    shot "$1"
    now="$(thumb "$1")"
    [ "$now" = "$2" ] && return 0
    sleep 0.25
  done
  fail "the Rate thumb is at $now, not $2"
}

step "a click on the Effect Rate bar's right arrow moves its thumb one step (35 to 39, a page would be 50)"
point $(( x + 184 + 121 - 8 )) $(( y + 263 + 36 + 8 ))
settled rate
[ "$(thumb rate)" = 35 ] || fail "the Rate thumb starts at $(thumb rate), not 35"
DISPLAY="$display" xdotool click 1
thumb_becomes rate 39

# The click also gave the bar the focus, and the window the compositor's keyboard. weston
# passes no repeats on (it drops the X server's); SDL makes them from the compositor's repeat
# rate (40 a second after 400 ms) in its pumps, and makes up for the ones it missed when the
# key is released: only a look while the key is held shows that they come at their pace.
step "Right held on the focused bar repeats while it is held, to the bar's end (91); one press reaches 42"
DISPLAY="$display" xdotool keydown Right
held=""
for _ in $(seq 20); do
  sleep 0.25
  shot rate
  [ "$(thumb rate)" = 91 ] && { held=1; break; }
done
DISPLAY="$display" xdotool keyup Right
[ -n "$held" ] || fail "the Rate thumb is at $(thumb rate) after Right was held for 5 s, not 91"
step "the repeat ends with the key: Left moves the thumb one step back (87), and it stays there"
DISPLAY="$display" xdotool key Left
thumb_becomes rate 87
sleep 1
shot rate
[ "$(thumb rate)" = 87 ] || fail "the Rate thumb moved on to $(thumb rate) after the keys"
kill -TERM "$app"
wait "$app"

# weston gives the keyboard back to no window once the About box has gone, so closing is
# tried on a second run, while its window is the one with the keyboard.
step "Alt+F4 closes the main window; the program ends after its sequence with exit code 0"
(cd "$work" && exec env -u DISPLAY WAYLAND_DISPLAY="$socket" ./ombrix-demo >"$work/demo.log" 2>&1) &
app=$!
pids+=("$app")
for _ in $(seq 40); do
  sleep 0.25
  shot again
  [ "$(changed desktop again | awk '{ print $1 }')" = 338 ] && break
done
press alt+F4
for _ in $(seq 400); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && { shot notended; fail "the program did not end"; }
wait "$app"; code=$?
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS"
