#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Builds what the Debian package holds (Release, no tests) and the package, and tells how to
# install it. The package's time stamps are the last commit's, so a build of the same commit
# anywhere gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
cmake --preset package >/dev/null
cmake --build --preset package
rm -f build-package/*.deb
cpack --preset package >/dev/null
deb=$(ls build-package/*.deb)
echo "Package: $deb"
echo "Install: sudo apt install ./$deb     (or: sudo dpkg -i $deb)"
