#!/bin/sh
# Builds the program and opens its window.
set -eu
cd "$(dirname "$0")/.."

sh tools/deps.sh
cmake -S . -B build -G Ninja
cmake --build build --target zindrel
exec build/app/zindrel
