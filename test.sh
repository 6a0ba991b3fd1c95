#!/usr/bin/env bash
# Builds everything and runs every test headless. --sanitize: with address and
# undefined-behaviour sanitizers, in a build directory of its own.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh

dir=build
flags=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DMORVENTA_SANITIZE=ON)
fi

cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j2
