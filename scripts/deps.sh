#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need,
# only those that are missing. Uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  g++ make cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libfreetype-dev libstb-dev
  nlohmann-json3-dev libcairo2-dev libpng-dev fonts-dejavu-core libspng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  plasma-workspace-wallpapers mate-backgrounds sound-theme-freedesktop wesnoth-1.16-music
  locales
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y "${missing[@]}"
