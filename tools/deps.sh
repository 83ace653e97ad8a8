#!/bin/sh
# Installs the Debian packages that building, running and testing need,
# when any of them is missing. Run as root on Debian 12.
set -eu

packages="
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    fonts-arphic-ukai fonts-wqy-microhei fontconfig
    xvfb xauth xdotool x11-utils imagemagick
    valgrind libx11-dev libxdamage-dev
    binutils-mingw-w64-x86-64 cpp
    desktop-file-utils appstream
"

missing=
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
