# shellcheck shell=bash
# Sourced by the end-to-end tests that run ombrix-demo in a real window (tests/e2e): the kit
# (kit.sh: work folder, private servers, cleanup, fail, polling, press, shot) and the helpers
# around the demo. The test sets demo and assets (the program and the folder of its pictures)
# before it starts the demo; fail shows the demo's output (demo.log in the work folder).

# shellcheck source=kit.sh
source "$(dirname "${BASH_SOURCE[0]}")/kit.sh"

app=""
fail_log="demo.log"
fail_log_label="demo"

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
  poll --every 0.05 "$1" gone "$app" || return 1
  wait "$app"
  code=$?
  forget "$app"
  app=""
}
gone() { ! kill -0 "$1" 2>/dev/null; } # PID

windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null; } # NAME -> window ids
count() { windows "$1" | wc -l; }
at_least() { [ "$(count "$1")" -ge "$2" ]; } # NAME COUNT
exactly() { [ "$(count "$1")" -eq "$2" ]; }  # NAME COUNT
wait_windows() { poll "$3" at_least "$1" "$2"; } # NAME COUNT SECONDS
wait_count() { poll "$3" exactly "$1" "$2"; }    # NAME COUNT SECONDS: exactly COUNT show
# Waits up to SECONDS for the main window; sets main.
main_window() { # SECONDS
  wait_windows "^TOmbrix for C" 1 "$1" || fail "no main window"
  main="$(windows "^TOmbrix for C" | head -n1)"
}
client_size() { # WINDOW -> "w h" of its client area
  xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'
}
sized() { [ "$(client_size "$1")" = "$2 $3" ]; } # WINDOW W H
geometry() { # WINDOW -> "x y w h" of its client area on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
