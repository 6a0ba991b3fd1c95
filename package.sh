#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Builds the program (Release) and its Debian package, and tells how to install it.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
rm -f build/package/*.deb
cpack --config build/CPackConfig.cmake -G DEB -B build/package >/dev/null
deb=$(ls build/package/*.deb)
echo "Package: $deb"
echo "Install: sudo apt install ./$deb     (or: sudo dpkg -i $deb)"
