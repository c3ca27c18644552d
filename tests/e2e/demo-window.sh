#!/usr/bin/env bash
# End to end in a real window: runs ombrix-demo under Xvfb as a user would and checks what
# the screen shows. Usage: demo-window.sh DEMO CHECK ASSETS [SCENARIO]
#   normal, missing-skyline         on a 96-DPI screen of 1280 x 1024
#   hidpi, hidpi-missing-skyline    on a 192-DPI screen of 2560 x 1600 whose X resources say
#                                   Xft.dpi: 192, as a desktop at 200 % does: everything twice
#                                   the size; hidpi clicks "More info..." while the sequence
#                                   plays and checks its last picture, doubled
# The end of a sequence is waited for, up to a minute: the window's picture holding still on
# skyline.bmp (three shots half a second apart alike).
# Exit 77 (skipped) only where Xvfb cannot run at all.
set -uo pipefail
demo="$1" check="$2" assets="$3" scenario="${4:-normal}"

scale=1 screen=1280x1024x24 screen_w=1280 screen_h=1024 xvfb_args=()
case "$scenario" in
  hidpi*) scale=2 screen=2560x1600x24 screen_w=2560 screen_h=1600 xvfb_args=(-dpi 192) ;;
esac
tools=(Xvfb xdotool xwininfo xwd convert xprop)
[ "$scale" = 1 ] || tools+=(xrdb)
# shellcheck source=../../scripts/e2e.sh
source "$(dirname "$0")/../../scripts/e2e.sh"
kit_begin "${tools[@]}"
private_xvfb "$screen" "${xvfb_args[@]}"
unset OMBRIX_SCALE GDK_SCALE QT_SCALE_FACTOR
if [ "$scale" = 2 ]; then
  echo "Xft.dpi: 192" | xrdb -merge - || fail "xrdb cannot load Xft.dpi"
fi

centred() { # X Y W H: the window's centre is the screen's, within a frame's worth
  local cx=$(( $1 + $3 / 2 )) cy=$(( $2 + $4 / 2 ))
  local dx=$(( cx - screen_w / 2 )) dy=$(( cy - screen_h / 2 ))
  [ "${dx#-}" -le $(( 12 * scale )) ] && [ "${dy#-}" -le $(( 20 * scale )) ] \
    || { echo "centre at $cx,$cy"; return 1; }
}
main_shot() { shot "$1" "$main"; } # NAME -> NAME.ppm of the main window's client area
shows_skyline() { "$check" picture "$work/$1.ppm" "$work/skyline.bmp" "$scale" >/dev/null; } # NAME
# Waits up to a minute for the sequence to end: the picture holds still on skyline.bmp.
sequence_ends() { holds_still 60 main_shot "$1" shows_skyline "$1"; } # NAME -> NAME.ppm
# Waits up to 10 s for a sequence to play, the window W x H with its gradient at column X:
# the picture is not skyline.bmp.
plays() { poll 10 plays_now "$@"; } # NAME W H X -> NAME.ppm
plays_now() {
  main_shot "$1"
  "$check" size "$work/$1.ppm" "$2" "$3" >/dev/null && "$check" gradient "$work/$1.ppm" "$4" >/dev/null &&
    "$check" differs "$work/$1.ppm" "$work/skyline.bmp" >/dev/null
}

missing_skyline=false
[ "${scenario%missing-skyline}" != "$scenario" ] && missing_skyline=true
if $missing_skyline; then demo_folder without-skyline; else demo_folder; fi
start_demo

step "the main window appears with its design client size times $scale"
main_window 10
read -r _ _ w h <<<"$(geometry "$main")"
[ "$w" = $(( 338 * scale )) ] && [ "$h" = $(( 372 * scale )) ] \
  || fail "client area ${w}x$h, not $(( 338 * scale ))x$(( 372 * scale ))"

min_w=$(( scale == 1 ? 338 : 676 )) min_h=$(( scale == 1 ? 372 : 744 ))
step "it asks the window manager for its smallest usable size, ${min_w} x ${min_h}"
hints="$(xprop -id "$main" WM_NORMAL_HINTS 2>&1)"
grep -q "program specified minimum size: $min_w by $min_h" <<<"$hints" || fail "minimum size: $hints"

if $missing_skyline; then
  step "runs 1 to 3 play, then the error box says skyline.bmp is missing"
  wait_windows "^TOmbrix for C" 2 15 || fail "no error box"
  box="$(windows "^TOmbrix for C" | while read -r id; do [ "$id" != "$main" ] && echo "$id"; done | head -n1)"
  read -r bx by bw bh <<<"$(geometry "$box")"
  # About 250 x 110 at 96 DPI (as wide as its text), twice that at 192.
  [ "$bw" -gt $(( 150 * scale )) ] && [ "$bw" -lt $(( 400 * scale )) ] && [ "$bh" -gt $(( 80 * scale )) ] \
    && [ "$bh" -lt $(( 200 * scale )) ] || fail "the error box is ${bw}x$bh"
  centred "$bx" "$by" "$bw" "$bh" || fail "the error box is not centred"
  press "$box" Return
  wait_count "^TOmbrix for C" 1 5 || fail "the error box did not close"
  press "$main" alt+F4
  ended 10 || fail "the program did not end"
  [ "$code" = 0 ] || fail "exit code $code"
  echo "PASS"; exit 0
fi

if [ "$scenario" = hidpi ]; then
  step "a click on \"More info...\" while the sequence plays opens the About box, centred, 596 x 624"
  sleep 2
  # The button's centre: (219 + 105 / 2, 328 + 8 + 27 / 2) at design size, twice that here.
  xdotool mousemove --window "$main" 543 699 click 1
  wait_windows "About TOmbrix" 1 5 || fail "no About box after the click"
  about="$(windows "About TOmbrix" | head -n1)"
  read -r ax ay aw ah <<<"$(geometry "$about")"
  [ "$aw" = 596 ] && [ "$ah" = 624 ] || fail "About box client ${aw}x$ah"
  centred "$ax" "$ay" "$aw" "$ah" || fail "About box not centred"
  press "$about" Return
  wait_count "About TOmbrix" 0 5 || fail "the About box stayed open"

  step "the sequence ends on skyline.bmp, each pixel drawn as 2 x 2, over the gradient"
  sequence_ends first
  "$check" size "$work/first.ppm" 676 744 || fail "size"
  "$check" gradient "$work/first.ppm" 660 2 || fail "gradient"
  "$check" picture "$work/first.ppm" "$work/skyline.bmp" 2 || fail "last picture"

  step "closing the main window ends the program"
  press "$main" alt+F4
  ended 10 || fail "the program did not end"
  [ "$code" = 0 ] || fail "exit code $code"
  echo "PASS"; exit 0
fi

step "the first sequence ends on skyline.bmp, drawn whole over the gradient"
sequence_ends first
"$check" size "$work/first.ppm" 338 372 || fail "size"
"$check" gradient "$work/first.ppm" 330 || fail "gradient"
"$check" picture "$work/first.ppm" "$work/skyline.bmp" || fail "last picture"

step "a resize re-lays out the panels and plays a new sequence"
xdotool windowsize --sync "$main" 500 450 2>/dev/null || xdotool windowsize "$main" 500 450
plays resized 500 450 480
"$check" size "$work/resized.ppm" 500 450 || fail "size after resize"
"$check" gradient "$work/resized.ppm" 480 || fail "gradient after resize"
"$check" differs "$work/resized.ppm" "$work/skyline.bmp" || fail "no new sequence after resize"
sequence_ends resized-end
"$check" picture "$work/resized-end.ppm" "$work/skyline.bmp" || fail "second sequence did not end"

step "Redraw (Tab to it, Space) plays the script again"
press "$main" Tab
xdotool key space
plays redraw 500 450 480
"$check" differs "$work/redraw.ppm" "$work/skyline.bmp" || fail "Redraw played nothing"

step "Alt+M opens the About box, centred, 298 x 312"
press "$main" alt+m
wait_windows "About TOmbrix" 1 5 || fail "no About box"
about="$(windows "About TOmbrix" | head -n1)"
read -r ax ay aw ah <<<"$(geometry "$about")"
[ "$aw" = 298 ] && [ "$ah" = 312 ] || fail "About box client ${aw}x$ah"
centred "$ax" "$ay" "$aw" "$ah" || fail "About box not centred"

step "OK closes the About box; closing the main window ends the program"
press "$about" Return
wait_count "About TOmbrix" 0 5 || fail "the About box stayed open"
press "$main" alt+F4
ended 40 || fail "the program did not end"
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS"
