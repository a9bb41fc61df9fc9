#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the sample run need.
# Packages already present are skipped, so a second run costs nothing.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml-dev libpng-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fontconfig fonts-dejavu-core fonts-ipafont-gothic
  libsdl2-dev libx11-dev libxext-dev xvfb xauth x11-apps xdotool openbox fluxbox twm icewm xclip
  libpixman-1-dev
  clang libclang-rt-14-dev clang-format lld
)

# installed: the number of packages installed on the machine.
installed() { dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  # sudo's env_reset would drop an exported DEBIAN_FRONTEND, so it goes on
  # the command line: a package that asks a question takes its default.
  as_root=()
  if [ "$(id -u)" != 0 ]; then as_root=(sudo); fi
  apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
  before=$(installed)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
  # A font package set up after fontconfig (fonts-urw-base35 rewrites its
  # fonts.dir) leaves the system cache stale, and every user's programs then
  # scan that folder again: bring the cache up to date.
  "${as_root[@]}" fc-cache
  echo "setup: $(($(installed) - before)) packages installed"
else
  echo "setup: all packages present"
fi
