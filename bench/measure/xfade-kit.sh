# shellcheck shell=bash
# What the measuring scripts against ffmpeg's xfade share, sourced after scripts/kit.sh:
# the two 1920 x 1080 test pictures, the engine's and xfade's runs of N frames, the best of
# three runs, and the marginal cost of a frame.
#
#   xfade_begin FRAMES_PROGRAM   (in the work folder: a.bmp, b.bmp)
#   best COMMAND...              microseconds of the best of three runs
#   engine_frames EFFECT N       the engine's N frames of an effect into a kept buffer
#   xfade_frames TRANSITION N    xfade's N frames over a duration of N frames at 30 fps
#   marginal T30 T300 [DIGITS]   (T300 - T30) / 270, in milliseconds

xfade_begin() {
  xfade_frames_program="$(realpath "$1")"
  kit_begin ffmpeg
  cd "$work" || exit 1
  ffmpeg -v error -f lavfi -i testsrc2=size=1920x1080 -frames:v 1 -y a.bmp
  ffmpeg -v error -f lavfi -i smptehdbars=size=1920x1080 -frames:v 1 -y b.bmp
}

# The wall clock to the microsecond: the engine's 270 frames of a wipe take less than a
# millisecond.
best() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0="${EPOCHREALTIME//[!0-9]/}"
    "$@" >/dev/null 2>&1 || { echo "$(basename "$0"): $* failed" >&2; exit 1; }
    t1="${EPOCHREALTIME//[!0-9]/}"
    t=$((t1 - t0))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best="$t"; fi
  done
  echo "$best"
}

# Raw frames to /dev/null on both sides: the engine's BGRA, xfade's own planar format,
# unconverted; ffmpeg on one thread, the pictures looped.
engine_frames() { "$xfade_frames_program" "$1" a.bmp b.bmp "$2" /dev/null; }
xfade_frames() {
  local seconds
  seconds="$(awk -v n="$2" 'BEGIN { printf "%.4f", n / 30 }')"
  ffmpeg -v error -threads 1 -filter_threads 1 -filter_complex_threads 1 \
    -loop 1 -framerate 30 -t "$seconds" -i a.bmp -loop 1 -framerate 30 -t "$seconds" -i b.bmp \
    -filter_complex "[0][1]xfade=transition=$1:duration=$seconds:offset=0" \
    -frames:v "$2" -f rawvideo -y /dev/null
}

marginal() { awk -v a="$1" -v b="$2" -v d="${3:-4}" 'BEGIN { printf "%.*f", d, (b - a) / 270 / 1000 }'; }
