#!/usr/bin/env bash
# Desktop manners in a real window: closing, keyboard focus, modal boxes and the windows that
# belong together, as a user meets them. Runs ombrix-demo on a private Xvfb, under openbox
# where the scenario needs a window manager (started here, on that server only).
# Usage: desktop-manners.sh DEMO CHECK ASSETS SCENARIO [bare|wm]
#   close-at-rate-0   at Effect Delay 100 (a tick a second) and Effect Rate 0 the transition
#                     never ends; Alt+F4 (bare) or the window manager's close (wm) ends the
#                     program with exit code 0 (how long it took is reported: one tick period,
#                     1 s, where the machine is not loaded; still running 5 s later fails)
#   focus-after-redraw  Redraw pressed with Space hands the focus to the Delay scroll bar (its
#                     keys end the slow sequence at once), shows no focus frame while disabled,
#                     and Tab goes on from there
#   about-box-keys    in the About box Tab and Shift+Tab stay in the memo, Ctrl+Tab and
#                     Ctrl+Shift+Tab leave it (Space then presses OK), Escape closes the box
#   resize-under-error-box  with skyline.bmp missing the error box is up; the main window
#                     resized under it gets its size back and plays nothing (no second box);
#                     after OK a resize applies and plays again
#   windows-belong    with skyline.bmp missing: the error box and the About box are transient
#                     for the main window and declared dialogs that can only be moved and
#                     closed, the error box is modal, every window carries the
#                     program icon and names the main window, a real one, as group leader;
#                     each box takes the keys when shown and gives them back to the main window
#                     when it closes (no tool moves the focus here); under a window manager a
#                     click on the main window leaves the About box above it
#   about-centred     the About box shows its 298 x 312 client area exactly centred on the
#                     1280 x 1024 screen (bare: no frame is drawn around it)
# Exit 77 (skipped) only where a tool is missing or Xvfb cannot run at all.
set -uo pipefail
demo="$1" check="$2" assets="$3" scenario="$4" desktop="${5:-bare}"

tools=(Xvfb xdotool xwininfo xprop xwd convert)
[ "$desktop" = wm ] && tools+=(openbox)
# shellcheck source=../../scripts/e2e.sh
source "$(dirname "$0")/../../scripts/e2e.sh"
kit_begin "${tools[@]}"
private_xvfb 1280x1024x24
fail_more() {
  kill -0 "$xpid" 2>/dev/null || { echo "  the X server $display is gone:"; tail -n 5 "$work/xvfb.log"; }
}

if [ "$desktop" = wm ]; then
  start_openbox 20 || fail "openbox did not start: $(tail -n 3 "$work/openbox.log")"
fi

# The client area of WINDOW, cropped to W x H at X, Y, as NAME.ppm.
crop() { shot "$2" "$1" "$5x$6+$3+$4"; } # WINDOW NAME X Y W H
same() { cmp -s "$work/$1.ppm" "$work/$2.ppm"; }
hex() { printf '0x%x' "$1"; }
# WINDOW PROPERTY -> the window id that the property names, as 0x...
window_prop() { xprop -id "$1" "$2" 2>/dev/null | grep -o '0x[0-9a-f]*' | head -n1; }
leader() { xprop -id "$1" WM_HINTS 2>/dev/null | awk '/group leader/{print $NF}'; }
has_icon() { xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (32 x 32)'; }
focused() { hex "$(xdotool getwindowfocus 2>/dev/null)"; }
has_focus() { [ "$(focused)" = "$(hex "$1")" ]; } # WINDOW
belongs() { # WINDOW NAME: transient for the main window, in its group, with the icon, a dialog
  [ "$(window_prop "$1" WM_TRANSIENT_FOR)" = "$(hex "$main")" ] || fail "$2 is not transient for the main window"
  [ "$(leader "$1")" = "$(hex "$main")" ] || fail "$2 names group leader $(leader "$1")"
  has_icon "$1" || fail "$2 carries no program icon"
  xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG$' ||
    fail "$2 is not declared a dialog: $(xprop -id "$1" _NET_WM_WINDOW_TYPE 2>&1)"
  # _MOTIF_WM_HINTS: functions (move and close, no minimise, maximise or resize) and the
  # decorations of a title bar without those buttons.
  xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | grep -q '= 0x3, 0x24, 0x1a' ||
    fail "$2 offers more than moving and closing: $(xprop -id "$1" _MOTIF_WM_HINTS 2>&1)"
}
# KEY closes BOX (COUNT windows named NAME are left), the focus goes back to the main window
# and its keys reach it: Alt+M there opens the About box.
closes_to_main() { # KEY NAME COUNT BOX
  xdotool key "$1"
  wait_count "$2" "$3" 3 || fail "$4 did not close"
  poll 2 has_focus "$main" || fail "the focus is on $(focused), not on the main window"
  xdotool key alt+m
  wait_windows "About TOmbrix" 1 5 || fail "the keys did not reach the main window"
}
# Waits up to SECONDS for the demo to end; sets took (ms since START) and code.
wait_end() { # START SECONDS
  ended "$2" || fail "the program still runs $2 s later"
  took=$(( $(now_ms) - $1 ))
}

if [ "$scenario" = resize-under-error-box ] || [ "$scenario" = windows-belong ]; then
  demo_folder without-skyline
else
  demo_folder
fi
start_demo
main_window 10

case "$scenario" in
close-at-rate-0)
  step "Effect Delay to 100 and Effect Rate to 0 during run 1 ($desktop)"
  sleep 0.5
  # The focus starts on "More info..."; Redraw is disabled while the sequence plays.
  press "$main" Tab End Tab Home
  sleep 1.5
  step "the window is closed: the program ends within one tick period (1 s), exit code 0"
  start=$(now_ms)
  xdotool key alt+F4
  wait_end "$start" 5
  echo "   ended after $took ms with exit code $code"
  [ "$code" = 0 ] || fail "exit code $code"
  ;;
focus-after-redraw)
  # "Redraw" at its design place: (8, 14) in the control panel, which starts at y 263.
  redraw=(8 277 81 38)
  sleep 0.5
  crop "$main" disabled "${redraw[@]}"
  step "Delay to 0 ends the first sequence; Delay to 100, Redraw pressed with Space"
  press "$main" Tab Home
  sleep 0.5
  crop "$main" enabled "${redraw[@]}"
  same enabled disabled && fail "Redraw did not come back enabled"
  xdotool key --delay 60 End shift+Tab space
  sleep 0.7
  crop "$main" pressed "${redraw[@]}"
  same pressed disabled || fail "the disabled Redraw does not look as it did unfocused"
  step "Home reaches the Delay scroll bar: the slow sequence ends at once"
  xdotool key Home
  sleep 1.5
  crop "$main" after "${redraw[@]}"
  same after disabled && fail "the sequence still plays: the keys did not reach the Delay scroll bar"
  step "Tab goes on from the Delay scroll bar: Rate, then More info (Space opens the About box)"
  xdotool key --delay 60 Tab Tab space
  wait_windows "About TOmbrix" 1 5 || fail "Tab did not go on from the Delay scroll bar"
  ;;
about-box-keys)
  open_about() {
    press "$main" alt+m
    wait_windows "About TOmbrix" 1 5 || fail "no About box"
    about="$(windows "About TOmbrix" | head -n1)"
  }
  step "Tab into the memo, Tab and Shift+Tab stay there, Ctrl+Tab leaves it: Space presses OK"
  open_about
  press "$about" Tab Tab shift+Tab
  sleep 0.3
  [ -n "$(windows "About TOmbrix")" ] || fail "the About box closed on Tab"
  xdotool key --delay 60 ctrl+Tab space
  wait_count "About TOmbrix" 0 3 || fail "Ctrl+Tab did not leave the memo"
  step "Ctrl+Shift+Tab leaves it too"
  open_about
  press "$about" Tab ctrl+shift+Tab space
  wait_count "About TOmbrix" 0 3 || fail "Ctrl+Shift+Tab did not leave the memo"
  step "Escape closes the About box, from the memo too"
  open_about
  press "$about" Tab Escape
  wait_count "About TOmbrix" 0 3 || fail "Escape did not close the About box"
  ;;
resize-under-error-box)
  step "runs 1 to 3 play, then the error box names skyline.bmp ($desktop)"
  wait_windows "^TOmbrix for C" 2 15 || fail "no error box"
  box="$(windows "^TOmbrix for C" | grep -vx "$main" | head -n1)"
  step "the main window resized under the box gets its size back and plays nothing"
  xdotool windowsize "$main" 500 450
  sleep 0.5
  xdotool windowsize "$main" 600 500
  poll 3 sized "$main" 338 372 || fail "the main window is $(client_size "$main") under the box"
  sleep 4 # runs 1 to 3 would have played again by now
  [ "$(count "^TOmbrix for C")" -eq 2 ] || fail "$(count "^TOmbrix for C") windows: a second box?"
  grep -q "skyline" "$work/demo.log" && fail "a second error was raised"
  step "after OK the window takes a resize and plays again (the box comes back)"
  press "$box" Return
  wait_count "^TOmbrix for C" 1 3 || fail "the error box did not close"
  xdotool windowsize "$main" 500 450
  poll 3 sized "$main" 500 450 || fail "the main window is $(client_size "$main") after the box"
  wait_windows "^TOmbrix for C" 2 15 || fail "no sequence after the resize"
  ;;
windows-belong)
  step "the main window leads its own group, a real window, and carries the icon ($desktop)"
  [ "$(leader "$main")" = "$(hex "$main")" ] || fail "the main window names group leader $(leader "$main")"
  xwininfo -id "$(leader "$main")" >/dev/null 2>&1 || fail "the group leader is no window"
  has_icon "$main" || fail "the main window carries no icon"
  step "the error box belongs to the main window, is modal and has the keys"
  wait_windows "^TOmbrix for C" 2 15 || fail "no error box"
  box="$(windows "^TOmbrix for C" | grep -vx "$main" | head -n1)"
  belongs "$box" "the error box"
  xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the error box is not modal"
  [ "$(focused)" = "$(hex "$box")" ] || fail "the focus is on $(focused), not on the error box"
  step "Return closes it; the keys are back in the main window: Alt+M opens the About box"
  closes_to_main Return "^TOmbrix for C" 1 "the error box"
  about="$(windows "About TOmbrix" | head -n1)"
  belongs "$about" "the About box"
  xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL && fail "the About box is modal"
  if [ "$desktop" = wm ]; then
    step "a click on the main window leaves the About box above it"
    xdotool mousemove --window "$main" 20 300 click 1
    sleep 0.5
    stacking="$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tr '\n' ' ')"
    above="$(echo "$stacking" | tr ' ' '\n' | grep -n -x -e "$(hex "$main")" -e "$(hex "$about")" | tail -n1 | cut -d: -f2)"
    [ "$above" = "$(hex "$about")" ] || fail "the main window is above the About box: $stacking"
    xdotool windowactivate --sync "$about" 2>/dev/null
    sleep 0.2
  fi
  step "Escape closes the About box; the keys are back in the main window again"
  closes_to_main Escape "About TOmbrix" 0 "the About box"
  ;;
about-centred)
  press "$main" alt+m
  wait_windows "About TOmbrix" 1 5 || fail "no About box"
  about="$(windows "About TOmbrix" | head -n1)"
  read -r ax ay aw ah <<<"$(geometry "$about")"
  echo "   the About box shows ${aw}x$ah at $ax,$ay"
  [ "$aw" = 298 ] && [ "$ah" = 312 ] || fail "About box client ${aw}x$ah"
  [ "$ax" = $(( (1280 - 298) / 2 )) ] && [ "$ay" = $(( (1024 - 312) / 2 )) ] \
    || fail "not centred: its centre is at $(( ax + aw / 2 )),$(( ay + ah / 2 )), not 640,512"
  ;;
*) echo "unknown scenario $scenario"; exit 2 ;;
esac
echo "PASS"
