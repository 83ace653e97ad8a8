#!/bin/sh
# Builds the program and its tests, then runs every test twice: first built
# with AddressSanitizer and UndefinedBehaviorSanitizer (in build-asan/), then
# the ordinary build (in build/), whose CTest summary ends the output. In
# between, the Windows program is built and its widget tests run under Wine.
set -eu
cd "$(dirname "$0")/.."

sh tools/deps.sh windows

# The sanitizer run. UB halts the test at once; leaks fail it, except those
# that tools/sanitizers/lsan.supp lays at a system library's door. Valgrind
# cannot run a sanitized program, the plain build needs no second run, and the
# long model run is left to `ctest --test-dir build -L long`. Every test is
# asked for: a missing tool stops configure.
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -G Ninja -DZINDREL_ALL_TESTS=ON -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize"
cmake --build build-asan
sanitizer_status=0
ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$(pwd)/tools/sanitizers/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure --no-label-summary -j "$(nproc)" -LE 'valgrind|long|configure' \
    || sanitizer_status=$?

# The Windows run: tools/windows.sh builds dist/Zindrel.exe and Qt for
# Windows, then the tests in build-windows/ run under Wine. The main run
# checks dist/Zindrel.exe and runs it under Wine on Xvfb.
windows_status=0
{ sh tools/windows.sh && cmake -B build-windows -DZINDREL_ALL_TESTS=ON >/dev/null &&
    cmake --build build-windows &&
    ctest --test-dir build-windows --output-on-failure --no-label-summary -j "$(nproc)" -LE long \
        --no-tests=error; } ||
    windows_status=$?

# The main run.
cmake -S . -B build -G Ninja -DZINDREL_ALL_TESTS=ON -DZINDREL_WINDOWS_EXE="$(pwd)/dist/Zindrel.exe"
cmake --build build
if [ "$sanitizer_status" -ne 0 ]; then
    echo "The sanitizer run (build-asan) FAILED: see its CTest output above."
fi
if [ "$windows_status" -ne 0 ]; then
    echo "The Windows run (build-windows) FAILED: see its output above."
fi
ctest --test-dir build --output-on-failure --no-label-summary -j "$(nproc)" -LE long
[ "$sanitizer_status" -eq 0 ] && [ "$windows_status" -eq 0 ]
