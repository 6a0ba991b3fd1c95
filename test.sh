#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Builds everything, the benchmarks too (./bench.sh runs them), and runs every test headless,
# the replay of the fuzz corpora among them. --sanitize: with address and
# undefined-behaviour sanitizers, in a build directory of its own. --lint: clang-tidy and
# cppcheck over src/, failing on any finding.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--lint" ]; then tools/setup.sh --lint; else tools/setup.sh; fi

if [ "${1:-}" = "--lint" ]; then
  for tool in clang-tidy-14 cppcheck; do
    command -v "$tool" >/dev/null || { echo "--lint needs $tool (apt-get install clang-tidy-14 cppcheck)"; exit 2; }
  done
  # clang-tidy reads the normal build's compile commands, and its generated headers must exist.
  cmake --preset release >/dev/null
  cmake --build --preset release
  # xargs fails when any clang-tidy run does; the "N warnings generated" counts are dropped.
  tidy=0
  find src -name '*.cpp' -print0 | sort -z |
    xargs -0 -n1 -P"$(nproc)" clang-tidy-14 -p build --quiet --warnings-as-errors='*' >build/clang-tidy.log 2>&1 ||
    tidy=$?
  grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' build/clang-tidy.log || true
  cppcheck_status=0
  cppcheck --enable=warning,performance,portability --inline-suppr --error-exitcode=1 --quiet \
    --std=c++17 --library=qt -j "$(nproc)" -I src src || cppcheck_status=$?
  echo "lint: clang-tidy $([ "$tidy" -eq 0 ] && echo clean || echo FINDINGS), cppcheck $([ "$cppcheck_status" -eq 0 ] && echo clean || echo FINDINGS)"
  exit $((tidy != 0 || cppcheck_status != 0))
fi

preset=release
if [ "${1:-}" = "--sanitize" ]; then
  # Its test preset sets UBSAN_OPTIONS, so undefined behaviour fails the test that meets it.
  # It also sets ASAN_OPTIONS=intercept_tls_get_addr=0: GCC 12's leak checker follows the
  # thread-local blocks of libraries loaded at run time, and crashes at exit ("Tracer caught
  # signal 11") once Qt has loaded and unloaded its image format plugins; without that
  # tracking, memory held only through such a block would be reported, never hidden.
  preset=sanitize
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
