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

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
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
