# Sourced by the scripts that need a private X server. Xvfb picks the display number itself
# (-displayfd): the first number whose abstract socket it can bind, which only one server can
# hold and which the kernel frees when that server dies, so scripts started side by side never
# share a server, and a number left by a killed server is taken again.
#
#   start_xvfb WORK GEOMETRY [XVFB_ARGS...]
#     starts Xvfb with one screen of GEOMETRY (for example 1280x1024x24) and its log in
#     WORK/xvfb.log; on success sets xpid and display (":N") and returns 0, else returns 1.
#     XVFB_ARGS go to the server, e.g. a high-density screen: 2560x1600x24 -dpi 192
#
# The server runs with -noreset. Without it, it resets whenever its last client leaves, and
# a client whose connection it is just setting up then is cut off: the demo, started while a
# test's xdotool polls come and go, fails with "no display server answers" (about 1 in 13
# connections, with four clients connecting and leaving in a loop). A reset also forgets
# what xrdb loaded into the resource database.
#
# A server killed with SIGKILL leaves its socket file in /tmp/.X11-unix behind; the next server
# to take that number replaces it. Nothing here removes it: another script's new server may
# already have taken the number, and removing its file would hide it from clients that look
# there.

start_xvfb() {
  local work="$1" geometry="$2"
  shift 2
  local numberfile="$work/xvfb.display"
  : >"$numberfile"
  display=""
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset "$@" 3>"$numberfile" \
    >"$work/xvfb.log" 2>&1 &
  xpid=$!
  # The number is written, with a newline, once the server accepts connections.
  for _ in $(seq 100); do
    [ "$(wc -l <"$numberfile")" -ge 1 ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.1
  done
  local n
  n="$(tr -dc 0-9 <"$numberfile")"
  if [ -n "$n" ] && kill -0 "$xpid" 2>/dev/null; then
    display=":$n"
    return 0
  fi
  kill "$xpid" 2>/dev/null
  xpid=""
  return 1
}
