#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the sample run need.
# Packages already present are skipped, so a second run costs nothing.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml-dev libpng-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-ipafont-gothic
  libsdl2-dev libx11-dev xvfb xauth x11-apps xdotool
  libpixman-1-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi
