#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing.
# Run as root, or as a user with sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev libgif-dev libjpeg62-turbo-dev
  libwayland-dev libxkbcommon-dev
  fonts-liberation2 fonts-dejavu-core fonts-roboto-unhinted
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev libstb-dev
  clang-14 libclang-rt-14-dev clang-format-14
  xvfb xdotool x11-apps x11-utils x11-xserver-utils imagemagick valgrind
  weston openbox
  dpkg-dev fakeroot file lintian desktop-file-utils
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev ffmpeg
  python3-dev pybind11-dev python3-numpy python3-pil
  qt6-base-dev libgtk-4-dev
  abigail-tools
  libdbus-1-dev libxcb1-dev dbus-daemon xsettingsd
  libdecor-0-plugin-1-cairo
)

# One look at dpkg's database for every package; when nothing is missing, nothing is said.
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO=sudo
fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
