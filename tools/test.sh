#!/bin/sh
# Builds the program and its tests, then runs every test.
set -eu
cd "$(dirname "$0")/.."

sh tools/deps.sh
cmake -S . -B build -G Ninja
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
