#!/bin/sh
# Installs the Debian packages that building, running and testing need,
# when any of them is missing. Run as root on Debian 12.
#
#   sh tools/deps.sh [windows]
#
# `windows` adds what the Windows build and its tests need (tools/windows.sh).
set -eu

# The build.
packages="cmake ninja-build g++"
# Qt 6 Widgets and the OpenGL headers that Qt's CMake files look for.
packages="$packages qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev"
# The heading's Kai stand-in, a face for the other Chinese texts, and the
# fontconfig setup of the missing-font test.
packages="$packages fonts-arphic-ukai fonts-wqy-microhei fontconfig"
# Tests of the real program on a private Xvfb: the server, xdotool to press
# buttons, Xlib for the end-to-end test, valgrind for the memcheck test.
packages="$packages xvfb xdotool libx11-dev valgrind"
# xvfb-run and screenshots by hand.
packages="$packages xauth x11-utils"
# The benchmark's `animate` peer and screenshots by hand.
packages="$packages imagemagick"
# The benchmark's launcher, which watches the X server for the new window's
# first drawing through the X DAMAGE extension's library.
packages="$packages libxdamage-dev"
# The packaging tests: windres with the host preprocessor for the Windows
# resources, and the validators of the desktop entry and the metainfo.
packages="$packages binutils-mingw-w64-x86-64 cpp desktop-file-utils appstream"

if [ "${1:-}" = windows ]; then
    # The MinGW-w64 cross compilers with POSIX threads, which Qt needs.
    packages="$packages gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev"
    # Unpacking Debian's Qt source package (dpkg-source).
    packages="$packages dpkg-dev"
    # Running the Windows program and its tests: 64-bit Wine.
    packages="$packages wine wine64"
fi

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
