# Sourced by the scripts that need a private X server. Xvfb picks the display number itself
# (-displayfd) and takes it through its lock file, so scripts started side by side never
# share a server, and a lock left by a killed server is reclaimed rather than skipped.
#
#   start_xvfb WORK GEOMETRY [XVFB_ARGS...]
#     starts Xvfb with one screen of GEOMETRY (for example 1280x1024x24) and its log in
#     WORK/xvfb.log; on success sets xpid and display (":N") and returns 0, else returns 1.
#     XVFB_ARGS go to the server, e.g. a high-density screen: 2560x1600x24 -dpi 192 -noreset
#     (without -noreset the server resets when its last client leaves, and forgets what xrdb
#     loaded into its resource database).
#
# A server killed with SIGKILL leaves its lock file and socket behind; the next server to
# take that number reclaims both itself (the lock names a dead process). Nothing here removes
# them: another script's new server may already have taken the number, and removing its
# files would cut it off from its clients.

start_xvfb() {
  local work="$1" geometry="$2"
  shift 2
  local numberfile="$work/xvfb.display"
  : >"$numberfile"
  display=""
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp "$@" 3>"$numberfile" \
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
