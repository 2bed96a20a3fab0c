#!/usr/bin/env bash
# Installs the Debian packages the build needs. Quick when they are all present.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libzip-dev zlib1g-dev libdeflate-dev
  xxd
  libclang-rt-14-dev
  # The workspace: Qt 6 Widgets and Qt Test, its fonts, and a virtual X server with the tools that
  # drive it and take screenshots of it.
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # The workspace's English translation is built with lrelease; Qt's own texts (the buttons of
  # message boxes) follow the language through Qt's translations.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  fonts-dejavu-core
  xvfb xauth xdotool x11-apps x11-utils imagemagick
)
# The fuzz targets need clang (the tests replay their corpora with g++, through the runtime's headers).
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang)
fi
# The screenshot of the translated demo game: mGBA on a virtual display, a key press and a capture.
# Nothing else needs them.
if [ "${1:-}" = "screenshot" ]; then
  packages+=(mgba-sdl xvfb imagemagick xdotool)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
