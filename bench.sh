#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Builds the benchmarks (Release) in build-bench and runs them headless. Arguments: the numbers
# of the benchmarks to run (1 … 7), all by default. Benchmark 6 runs the window under a virtual
# X server with a screen reader's accessibility bus (bench/screenreader-session.sh).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
export QT_QPA_PLATFORM=offscreen
exec build-bench/bench/morventa_bench "$@"
