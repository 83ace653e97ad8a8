#!/bin/sh
# Cross-builds the Windows program, dist/Zindrel.exe: one self-contained
# 64-bit file, linked statically with a Qt that this script builds from
# Debian's own Qt source package with MinGW-w64. Run as root on Debian 12.
#
# The first run builds that Qt (a few minutes) into a cache outside the
# source tree, ~/.cache/zindrel/, under a name made of the Qt version and a
# checksum of the options below; later runs reuse it. The program is built in
# build-windows/, which tools/test.sh then builds in full to run the tests
# under Wine.
set -eu
cd "$(dirname "$0")/.."
source_dir=$(pwd)

sh tools/deps.sh windows

# The options of the Windows Qt, by group.
# One static release Qt with the C and C++ runtime linked in, so that the
# program is one file; optimised for size, unused sections dropped.
qt_options="-release -static -static-runtime -optimize-size -gc-binaries"
# The modules that the program and its tests use: Core, Gui, Widgets, Test.
# No OpenGL or Vulkan: Widgets paint in software.
qt_options="$qt_options -nomake examples -nomake tests -no-feature-concurrent -no-feature-network"
qt_options="$qt_options -no-feature-sql -no-feature-xml -no-feature-printsupport -no-dbus"
qt_options="$qt_options -no-opengl -no-feature-vulkan"
# Qt's own copies of the libraries, as MinGW has none. No JPEG or GIF: the
# pictures are BMP and the icon ICO. No FreeType: Windows renders the fonts.
# No HarfBuzz: the program's texts, Chinese, digits and Latin letters, need
# no OpenType shaping. No zstd: resources are compressed with zlib. No JIT
# for regular expressions, which the program does not use.
qt_options="$qt_options -qt-zlib -qt-pcre -qt-libpng -no-freetype -no-harfbuzz"
qt_options="$qt_options -no-libjpeg -no-gif -no-zstd -D PCRE2_DISABLE_JIT"
# Widgets that the program does not use and nothing that it uses needs (the
# Windows style needs item views, menus, tool bars, tabs, spin boxes, text
# edits, message and input boxes).
for feature in calendarwidget colordialog datetimeedit dial errormessage filedialog \
    filesystemmodel fontcombobox fontdialog fscompleter completer graphicseffect graphicsview \
    keysequenceedit lcdnumber mdiarea progressdialog scroller sizegrip splitter statusbar \
    statustip syntaxhighlighter systemtrayicon textbrowser toolbox undogroup undostack undoview \
    whatsthis wizard contextmenu style-fusion style-stylesheet; do
    qt_options="$qt_options -no-feature-$feature"
done
# Nor these of Gui and Core: documents (PDF, ODF, Markdown, CSS), animated
# and PPM/XBM pictures, desktop services, sessions, gestures, painting on
# 64-bit and floating-point images, MIME types, XML streams, shared memory,
# command lines and calendars other than the Gregorian.
for feature in pdf textodfwriter textmarkdownreader textmarkdownwriter cssparser movie \
    imageformat_ppm imageformat_xbm desktopservices sessionmanager gestures raster-64bit \
    raster-fp mimetype xmlstream sharedmemory systemsemaphore commandlineparser jalalicalendar \
    islamiccivilcalendar; do
    qt_options="$qt_options -no-feature-$feature"
done
# Debian's source has no Wintab headers, which tablet input needs.
qt_options="$qt_options -no-feature-tabletevent"
qt_options="$qt_options -opensource -confirm-license"
# Moc, rcc and uic are the host's, from Debian's Qt of the same version.
qt_options="$qt_options -qt-host-path /usr"
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
toolchain=tools/windows/mingw-w64-x86_64.cmake

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
key=$( (echo "$qt_options" && cat "$toolchain" && echo "$compiler_version") |
    sha256sum | cut -c1-12)
# The user's cache, also where HOME is not set.
home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
cache=${XDG_CACHE_HOME:-$home/.cache}/zindrel
qt_prefix=$cache/qt-$(echo "$qt_version" | tr -c 'A-Za-z0-9.+\n' '-')-mingw-$key
qt_work=$qt_prefix.work
qt_log=$qt_prefix.log

# Fetches Debian's Qt source package of the host Qt's version. apt needs a
# deb-src entry for it: the machine's own sources, with deb-src for deb, in an
# apt state of our own, so that the system's sources and lists stay as they
# are.
fetch_qt_source() {
    apt_dir=$qt_work/apt
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        if [ -f "$f" ]; then
            sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
        fi
    done >"$apt_dir/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
        if [ -f "$f" ]; then
            sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/${f##*/}"
        fi
    done
    set -- -o Dir::Etc::SourceList="$apt_dir/sources.list" \
        -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
        -o APT::Sandbox::User=root
    apt-get "$@" update
    (cd "$qt_work" && apt-get "$@" source --only-source "qt6-base=$qt_version")
}

build_qt() {
    rm -rf "$qt_work" "$qt_prefix"
    mkdir -p "$qt_work" "$qt_prefix"
    fetch_qt_source
    # Qt's toolchain file names this one by its path.
    cp "$toolchain" "$qt_prefix/mingw-w64-x86_64.cmake"
    mkdir "$qt_work/build"
    (
        cd "$qt_work/build"
        # shellcheck disable=SC2086
        "$qt_work"/qt6-base-*/configure -prefix "$qt_prefix" $qt_options -- -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw-w64-x86_64.cmake" \
            -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
        # Six jobs: about 1 GB of memory at most.
        cmake --build . --parallel 6
        cmake --install .
    )
    echo "$qt_options" >"$qt_prefix/zindrel-qt-options"
    rm -rf "$qt_work"
}

mkdir -p "$cache"
# One build of the Qt at a time; a second run waits for the first.
exec 9>"$cache/.lock"
flock 9
if [ ! -f "$qt_prefix/zindrel-qt-options" ]; then
    echo "Building Qt $qt_version for Windows into $qt_prefix (a few minutes; log: $qt_log)"
    start=$(date +%s)
    # In a subshell of its own, so that the first failing step stops it.
    set +e
    (set -e; build_qt) >"$qt_log" 2>&1
    status=$?
    set -e
    if [ $status -ne 0 ]; then
        tail -n 40 "$qt_log"
        echo "Building Qt for Windows FAILED: see $qt_log" >&2
        exit 1
    fi
    echo "Qt for Windows built in $(($(date +%s) - start)) s"
fi
flock -u 9

# The program, optimised for size like the Qt it is linked with. A build
# tree made with another Qt is configured afresh. A failed build leaves no
# older program behind for the tests to check.
rm -f dist/Zindrel.exe
qt_toolchain=$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake
fresh=
grep -qsx "Qt6_DIR:PATH=$qt_prefix/lib/cmake/Qt6" build-windows/CMakeCache.txt || fresh=--fresh
cmake $fresh -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" \
    -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build-windows --target zindrel
mkdir -p dist
x86_64-w64-mingw32-strip -o dist/Zindrel.exe build-windows/Zindrel.exe
echo "Built $source_dir/dist/Zindrel.exe ($(stat -c %s dist/Zindrel.exe) bytes)"
