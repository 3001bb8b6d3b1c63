#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the content tools need. Safe to run twice:
# packages already present are skipped, and apt is only touched when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git ccache
  libsdl2-dev libsdl2-image-dev libepoxy-dev
  libfreetype-dev libfontconfig-dev fonts-wqy-microhei
  libbullet-dev
  libopenal-dev libsndfile1-dev libasound2-dev
  libglm-dev nlohmann-json3-dev libfmt-dev
  libssl-dev libcurl4-openssl-dev libgif-dev libsqlite3-dev
  libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth libgl1-mesa-dri mesa-utils xdotool python3
  sox
  clang libclang-rt-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
