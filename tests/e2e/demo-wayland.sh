#!/usr/bin/env bash
# End to end on Wayland: runs ombrix-demo with only WAYLAND_DISPLAY set, under a weston of its
# own (weston's X11 back end with pixman, inside a private Xvfb, with a private runtime folder),
# and checks what the compositor shows (the window in libdecor's frame, with a title bar),
# that keys and clicks reach the demo, also after each kind of box has closed (the keyboard
# comes back to the main window), that a held key repeats, that it is idle at 0 % CPU, that it
# plays in at most 25 MB without loading a GPU driver, and that Alt+F4 and the title bar's
# close button end it with 0.
# Usage: demo-wayland.sh DEMO CHECK ASSETS [SCALE]
#   SCALE 2: weston's output has scale 2 (a high-density screen); the demo lays its forms out
#   at 192 pixels per inch and must show them so once, sharp, where clicks land: the window's
#   size on the output, the last picture's pixels as 2 x 2, a click on "More info..." and one
#   on a scroll bar's arrow.
# Exit 77 (skipped) where Xvfb or weston cannot run.
set -uo pipefail
demo="$1" check="$2" assets="$3" scale="${4:-1}"

# shellcheck source=../../scripts/e2e.sh
source "$(dirname "$0")/../../scripts/e2e.sh"
kit_begin Xvfb weston weston-screenshooter xdotool convert compare
# The X screen is larger than weston's window (1024 x 768 at scale 1, twice that at scale 2), so
# that the pointer can leave the window.
case "$scale" in
  1) screen_w=1280 screen_h=1024 ;;
  2) screen_w=2560 screen_h=1600 ;;
  *) echo "SCALE is 1 or 2, not $scale"; exit 2 ;;
esac
private_xvfb "${screen_w}x${screen_h}x24"
# E2E_KEEP=FOLDER keeps the work folder (screenshots, logs) of a failed run there.
fail_more() { [ -n "${E2E_KEEP:-}" ] && cp -r "$work" "$E2E_KEEP"; }

private_weston x11-backend.so --width=1024 --height=768 --scale="$scale" --debug
socket="$weston_socket"
# The rectangle "W H X Y" where two screenshots differ, below weston's panel (its clock ticks),
# in the output's pixels.
# mask, rectangles "X0,Y0 X1,Y1" apart by ";", leaves them out: the main window's frame (its
# title bar and shadow), whose look follows the keyboard focus.
mask=""
changed() {
  local leave_out=() r
  if [ -n "$mask" ]; then
    leave_out=(-fill black)
    IFS=';' read -ra rects <<<"$mask"
    for r in "${rects[@]}"; do leave_out+=(-draw "rectangle $r"); done
  fi
  convert "$work/$1.png" "$work/$2.png" -compose difference -composite "${leave_out[@]}" \
    -crop "$(( 1024 * scale ))x$(( 736 * scale ))+0+$(( 32 * scale ))" +repage -threshold 0 \
    -format '%@' info: 2>/dev/null | awk -F'[x+]' -v top=$(( 32 * scale )) '{ print $1, $2, $3, $4 + top }'
}
client() { # SHOT NAME "W H X Y" -> NAME.ppm of that rectangle
  read -r cw ch cx cy <<<"$3"
  convert "$work/$1.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$work/$2.ppm" || fail "no crop"
}
unchanged() { [ "$(changed "$1" "$2" | awk '{ print $1 }')" = 0 ]; } # SHOT SHOT, below the panel
# A new shot NAME, NAME-before.png the one before it; 1 when there was none before.
reshoot() { # NAME
  local before=""
  if [ -f "$work/$1.png" ]; then mv "$work/$1.png" "$work/$1-before.png"; before=1; fi
  shot "$1"
  [ -n "$before" ]
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
weston_window() { DISPLAY="$display" xdotool search --class "Weston Compositor" 2>/dev/null | head -n1; }
press_weston() { press "$(weston_window)" "$1"; } # KEY, typed on the compositor's keyboard
# weston's X11 back end takes the pointer's place on the output from the X pointer's entering
# its window, and then follows the motions by their deltas. Coming in from outside (the X
# screen's corner) puts it exactly where it is sent, whatever moved it before.
point() { # X Y in the output's pixels
  DISPLAY="$display" xdotool mousemove $(( screen_w - 10 )) $(( screen_h - 10 )) sleep 0.1 \
    mousemove --window "$(weston_window)" "$1" "$2"
}
# A screenshot once two in a row are alike below the panel: the pointer drawn where it went.
settled() { # NAME
  rm -f "$work/$1.png"
  poll --every 0.2 12 settles "$1" || fail "the screen did not settle for $1"
}
settles() { reshoot "$1" && unchanged "$1-before" "$1"; } # NAME

# The desktop, once the shell has drawn it and its fade-in has ended: two shots alike. The
# pointer waits on the panel, out of the shots' comparisons: over the demo's window it would
# take SDL's cursor, which at scale 2 is not the shell's.
desktop_drawn() {
  reshoot desktop && [ "$(convert "$work/desktop.png" -format '%[fx:mean > 0.1]' info:)" = 1 ] &&
    [ "$(compare -metric AE "$work/desktop-before.png" "$work/desktop.png" null: 2>&1)" = 0 ]
}
point 2 2
poll --every 0.3 20 desktop_drawn || fail "the desktop did not settle"
demo_folder
start_wayland_demo() {
  (cd "$work" && exec env -u DISPLAY WAYLAND_DISPLAY="$socket" ./ombrix-demo >"$work/demo.log" 2>&1) &
  app=$!
  started "$app"
}
start_wayland_demo

main_w=$(( 338 * scale )) main_h=$(( 372 * scale ))
# The window as the compositor shows it: its client area inside libdecor's frame (a shadow as
# wide on every side, the title bar above the client area).
area="" frame=0 title=0
window_shows() { # SHOT: sets area to where two new shots in a row differ alike from the desktop
  gone "$app" && fail "the demo ended"
  local before="$area"
  shot "$1"
  area="$(mask="" changed desktop "$1")"
  read -r fw fh _ _ <<<"$area"
  [ "${fw:-0}" -ge "$main_w" ] && [ "${fh:-0}" -ge "$main_h" ] && [ "$area" = "$before" ]
}
# Sets x y w h to the client area of the main window that SHOT shows at AREA (W H X Y).
client_of() { # AREA
  local fw fh fx fy
  read -r fw fh fx fy <<<"$1"
  # (At scale 2 the shadow is a pixel wider left and above than right and below.)
  frame=$(( (fw - main_w + 1) / 2 )) title=$(( fh - main_h - (fw - main_w) ))
  x=$(( fx + frame )) y=$(( fy + frame + title )) w=$main_w h=$main_h
  local left=$(( x - frame )) top=$(( y - title - frame )) right=$(( x + w + frame - 1 )) bottom=$(( y + h + frame - 1 ))
  mask="$left,$top $right,$(( y - 1 ));$left,$top $(( x - 1 )),$bottom;$(( x + w )),$top $right,$bottom;$left,$(( y + h )) $right,$bottom"
}
framed() { echo "$(( $1 + 2 * frame )) $(( $2 + 2 * frame + title ))"; } # W H -> with the frame
# The title bar: at least 20 pixels (at scale 1) of libdecor's dark bar above the client area,
# across its width.
title_bar_drawn() { # SHOT
  [ "$title" -ge $(( 20 * scale )) ] || fail "no title bar: the window's frame is $title pixels above its client area"
  local dark
  dark=$(convert "$work/$1.png" -crop "$(( w - 40 * scale ))x1+$(( x + 8 * scale ))+$(( y - title + 2 * scale ))" +repage \
    -format '%[fx:maxima.r < 0.3 ? 1 : 0]' info:)
  [ "$dark" = 1 ] || fail "the bar above the client area is not a title bar"
}
step "the main window shows on Wayland with its client size, ${main_w} x ${main_h} pixels of the output, in a frame with a title bar"
poll --every 0.25 20 window_shows start || fail "no window of at least ${main_w}x$main_h shows (changed: $area)"
client_of "$area"
title_bar_drawn start
echo "frame: ${frame}-pixel shadow, ${title}-pixel title bar"
grep -q "X11" "$work/demo.log" && fail "the demo went to X11"

# The pointer over the demo shows SDL's cursor, over its main window and the About box alike,
# so that only what the click changes differs between the shots.
click_more_info() {
  local bw=$(( 298 * scale )) bh=$(( 312 * scale )) about=""
  step "a click on \"More info...\" opens the About box ($bw x $bh)"
  # The button's centre: (219 + 105 / 2, 328 + 8 + 27 / 2) in the client area at design size.
  point $(( x + 271 * scale )) $(( y + 349 * scale ))
  settled pointed
  DISPLAY="$display" xdotool click 1
  poll --every 0.25 10 about_shows pointed clicked "$bw $bh" ||
    fail "no About box of ${bw}x$bh in its frame after the click (changed: $about)"
  press_weston Return
  poll --every 0.25 10 shows_again pointed closed || fail "the About box stayed open"
}
# BEFORE NAME "W H": sets about to where the new shot NAME differs from BEFORE: a box of W x H
# in a frame (a dialog's frame may be narrower than the main window's), or less high where
# weston placed it across the output's bottom edge.
about_shows() {
  shot "$2"
  about="$(changed "$1" "$2")"
  local aw ah ay bw bh
  read -r aw ah _ ay <<<"$about"
  read -r bw bh <<<"$3"
  [ "$aw" -ge "$bw" ] && [ "$aw" -le $(( bw + 3 * frame )) ] &&
    { [ "$ah" -ge "$bh" ] || [ $(( ay + ah )) = $(( 768 * scale )) ]; } &&
    [ "$ah" -le $(( bh + 3 * frame + title )) ]
}
shows_again() { shot "$2"; unchanged "$1" "$2"; } # BEFORE NAME: a new shot NAME is alike

# The Effect Rate bar: 121 x 16 at (184, 263 + 36) at design size, with square arrows and a
# thumb as long as one, which travels the track between them over the positions 0 to 20.
bar_arrow=$(( 16 * scale )) bar_length=$(( 121 * scale ))
bar_x=$(( 184 * scale )) bar_middle=$(( (263 + 36 + 8) * scale ))
thumb_at() { # POSITION: where the thumb's highlight (its left edge but one) is then
  local travel=$(( bar_length - 3 * bar_arrow + 2 ))
  echo $(( bar_arrow + ($1 * travel + 10) / 20 ))
}
thumb() { # SHOT: where the thumb's highlight is, the first white pixel along the track's middle
  convert "$work/$1.png" -crop "${bar_length}x1+$(( x + bar_x ))+$(( y + bar_middle ))" +repage \
    -depth 8 txt:- | awk -F'[,: ]+' -v from="$bar_arrow" -v to=$(( bar_length - bar_arrow )) \
    'NR > 1 && $1 >= from && $1 < to && /#FFFFFF/ { print $1; exit }'
}
thumb_is() { shot "$1"; [ "$(thumb "$1")" = "$2" ]; } # SHOT VALUE: a new shot, its thumb there
thumb_becomes() { # SHOT VALUE: waits up to 8 s for the thumb to reach VALUE
  poll --every 0.25 8 thumb_is "$1" "$2" || fail "the Rate thumb is at $(thumb "$1"), not $2"
}
click_rate_arrow() {
  step "a click on the Effect Rate bar's right arrow moves its thumb one step ($(thumb_at 5) to $(thumb_at 6), a page would be $(thumb_at 9))"
  point $(( x + bar_x + bar_length - bar_arrow / 2 )) $(( y + bar_middle ))
  settled rate
  [ "$(thumb rate)" = "$(thumb_at 5)" ] || fail "the Rate thumb starts at $(thumb rate), not $(thumb_at 5)"
  DISPLAY="$display" xdotool click 1
  thumb_becomes rate "$(thumb_at 6)"
}

close_with_alt_f4() {
  press_weston alt+F4
  ended 40 || { shot notended; fail "the program did not end"; }
  [ "$code" = 0 ] || fail "exit code $code"
}

# weston resizes a window that is dragged with Super and the right button, from the corner
# nearest the pointer; the demo gets the compositor's new size and plays its script again.
drag_larger() {
  step "dragged larger through the compositor, the window is laid out and painted at its new size"
  local sx=$(( x + 300 * scale )) sy=$(( y + 330 * scale )) grown="" gw gh gx gy
  point "$sx" "$sy"
  sleep 0.2
  DISPLAY="$display" xdotool keydown super sleep 0.1 mousedown 3
  for i in $(seq 10); do
    DISPLAY="$display" xdotool mousemove --window "$(weston_window)" \
      $(( sx + 10 * scale * i )) $(( sy + 8 * scale * i ))
    sleep 0.05
  done
  DISPLAY="$display" xdotool mouseup 3 sleep 0.1 keyup super
  point 2 2
  poll --every 0.25 10 grown_by $(( 80 * scale )) $(( 60 * scale ))
  read -r gw gh gx gy <<<"$grown"
  # Its client area, inside the frame.
  gw=$(( gw - 2 * frame )) gh=$(( gh - 2 * frame - title )) gx=$(( gx + frame )) gy=$(( gy + frame + title ))
  [ "$gw" -ge $(( w + 80 * scale )) ] && [ "$gh" -ge $(( h + 60 * scale )) ] ||
    fail "the window shows as ${gw}x$gh after the drag, not about $(( w + 100 * scale ))x$(( h + 80 * scale ))"
  [ "$gx" = "$x" ] && [ "$gy" = "$y" ] || fail "the window moved to $gx,$gy"
  echo "resized to ${gw}x$gh"
  sleep 1
  shot resized
  # The picture panel grew with the window: its gradient's top rows, teal, reach near the new
  # right edge, beyond the old one.
  local top
  top="$(pixel resized $(( gx + gw - 20 * scale )) $(( gy + 7 * scale )))"
  [[ "$top" =~ ^0[0-9A-Fa-f]8080$ ]] || fail "no teal at the top right of the picture panel: $top"
  # The new bottom right corner is painted as the old one was, not left black or the desktop.
  for d in 2 5; do
    [ "$(pixel resized $(( gx + gw - d * scale )) $(( gy + gh - d * scale )))" = \
      "$(pixel start $(( x + w - d * scale )) $(( y + h - d * scale )))" ] ||
      fail "the new bottom right corner is not painted as the old one was"
  done
}
grown_by() { # DW DH: sets grown to where the shot resized differs from the desktop, DW x DH larger
  local gw gh
  shot resized
  grown="$(mask="" changed desktop resized)"
  read -r gw gh _ _ <<<"$grown"
  [ "$gw" -ge $(( w + 2 * frame + $1 )) ] && [ "$gh" -ge $(( h + 2 * frame + title + $2 )) ]
}
pixel() { # SHOT X Y: the pixel's colour, as RRGGBB
  convert "$work/$1.png" -crop "1x1+$2+$3" -format '%[hex:u.p{0,0}]' info:
}

# The script takes 23 s; a loaded machine may take longer, so its end is waited for up to a
# minute: skyline.bmp shown whole, and the client area holding still.
sequence_ended() { holds_still 60 client_shot first shows_skyline "$1"; } # SCALE -> first.ppm
client_shot() { shot "$1"; client "$1" "$1" "$w $h $x $y"; } # NAME -> NAME.ppm, the client area
shows_skyline() { "$check" picture "$work/first.ppm" "$work/skyline.bmp" "$1" >/dev/null; } # SCALE

if [ "$scale" = 2 ]; then
  step "the first sequence ends on skyline.bmp, each pixel as 2 x 2 (scaled once, sharp), over the gradient"
  sequence_ended 2
  "$check" gradient "$work/first.ppm" 660 2 || fail "gradient"
  "$check" picture "$work/first.ppm" "$work/skyline.bmp" 2 || fail "last picture"
  click_more_info
  click_rate_arrow
  drag_larger
  # The click gave the main window the compositor's keyboard back.
  step "Alt+F4 closes the main window; the program ends with exit code 0"
  close_with_alt_f4
  echo "PASS"
  exit 0
fi

step "while a sequence plays (CPU and resident memory measured over 10 s)"
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
c0=$(cpu_ticks "$app") rss=0
for _ in $(seq 20); do
  now=$(rss_kb "$app") && [ "${now:-0}" -gt "$rss" ] && rss=$now
  sleep 0.5
done
c1=$(cpu_ticks "$app")
hz=$(getconf CLK_TCK)
echo "playing: $(awk -v t=$(( c1 - c0 )) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }') % of a core, at most $(( rss / 1024 )) MB resident"
# Shown through shared memory, the window needs no GPU driver (Mesa and LLVM would take some
# 55 MB). A sanitized build's own bookkeeping is larger than that.
if ! ldd "$work/ombrix-demo" | grep -q libasan; then
  [ "$rss" -le $(( 25 * 1024 )) ] || fail "$(( rss / 1024 )) MB resident while playing, more than 25"
  grep -q -e libEGL -e libLLVM "/proc/$app/maps" && fail "the demo loaded EGL or LLVM"
fi

step "the first sequence ends on skyline.bmp, drawn whole over the gradient (the pixels of X11)"
sequence_ended 1
"$check" gradient "$work/first.ppm" 330 || fail "gradient"
"$check" picture "$work/first.ppm" "$work/skyline.bmp" || fail "last picture"

step "idle, the demo takes no CPU (over 5 s)"
c0=$(cpu_ticks "$app"); sleep 5; c1=$(cpu_ticks "$app")
echo "idle: $(( c1 - c0 )) clock ticks in 5 s"
[ $(( c1 - c0 )) -le 1 ] || fail "idle CPU: $(( c1 - c0 )) clock ticks in 5 s"

step "Alt+M, typed on the compositor's keyboard, opens the About box (298 x 312)"
press_weston alt+m
about=""
poll --every 0.25 10 about_shows first about "298 312" ||
  fail "no About box of 298x312 in its frame (changed: $about)"

step "Return closes the About box"
press_weston Return
about_gone() { shot closed; [ -z "$(changed first closed | awk '$1 > 1')" ]; }
poll --every 0.25 10 about_gone || fail "the About box stayed open"

step "the keyboard is back in the main window: Alt+M opens the About box again, on OK, and Return closes it"
press_weston alt+m
poll --every 0.25 10 about_shows first about "298 312" ||
  fail "Alt+M after the About box closed opened nothing (changed: $about)"
press_weston Return
poll --every 0.25 10 about_gone || fail "Return left the About box open when it was shown again"

click_more_info
click_rate_arrow

# The click also gave the bar the focus, and the window the compositor's keyboard. weston
# passes no repeats on (it drops the X server's); SDL makes them from the compositor's repeat
# rate (40 a second after 400 ms) in its pumps, and makes up for the ones it missed when the
# key is released: only a look while the key is held shows that they come at their pace.
step "Right held on the focused bar repeats while it is held, to the bar's end ($(thumb_at 20)); one press reaches $(thumb_at 7)"
DISPLAY="$display" xdotool keydown Right
held=""
poll --every 0.25 8 thumb_is rate "$(thumb_at 20)" && held=1
DISPLAY="$display" xdotool keyup Right
[ -n "$held" ] || fail "the Rate thumb is at $(thumb rate) after Right was held for 8 s, not $(thumb_at 20)"
step "the repeat ends with the key: Left moves the thumb one step back ($(thumb_at 19)), and it stays there"
DISPLAY="$display" xdotool key Left
thumb_becomes rate "$(thumb_at 19)"
sleep 1
shot rate
[ "$(thumb rate)" = "$(thumb_at 19)" ] || fail "the Rate thumb moved on to $(thumb rate) after the keys"
drag_larger

step "Alt+F4 closes the main window, the keyboard back after the boxes and clicks; the program ends with exit code 0"
close_with_alt_f4

step "in a folder without earth.bmp: Return closes the error box, and a click in the main window after it ends nothing"
rm "$work/earth.bmp"
start_wayland_demo
# The box and the main window both show; Return answers the box, which has the keyboard.
poll --every 0.25 20 window_shows witherror || fail "nothing shows (changed: $area)"
sleep 0.5
press_weston Return
area=""
poll --every 0.25 20 window_shows errorclosed && client_of "$area" && [ "$(echo "$area" | awk '{ print $1 }')" = "$(framed "$main_w" "$main_h" | awk '{ print $1 }')" ] ||
  fail "the main window does not show alone after the error box (changed: $area)"
echo "the main window's client area at $x,$y"
title_bar_drawn errorclosed
point $(( x + 100 * scale )) $(( y + 100 * scale ))
sleep 0.3
DISPLAY="$display" xdotool click 1
sleep 1.5
gone "$app" && { wait "$app"; fail "the demo ended after a click that followed the error box (exit code $?)"; }
step "the keyboard is back in the main window after the error box: Alt+M opens the About box"
point 2 2
settled erroridle
press_weston alt+m
poll --every 0.25 10 about_shows erroridle errorabout "298 312" ||
  fail "Alt+M after the error box opened nothing (changed: $about; frame $frame, title $title)"
press_weston Escape
poll --every 0.25 10 shows_again erroridle aboutclosed || fail "Escape left the About box open"

step "a click on the title bar's close button closes the main window; the program ends with exit code 0"
point $(( x + w - 12 * scale )) $(( y - title / 2 ))
sleep 0.3
DISPLAY="$display" xdotool click 1
ended 20 || { shot notended; fail "the close button did not end the program"; }
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS"
