#!/usr/bin/env bash
# Installs the Debian packages Olvex builds, runs and tests with, where missing; or, given
# package names, those.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-webengine-dev
          libgtest-dev xvfb xauth fonts-liberation xdg-utils pci.ids)
[ $# -gt 0 ] && packages=("$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
