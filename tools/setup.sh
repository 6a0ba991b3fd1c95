#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Installs what the build and the tests need, once; a second run finds everything in place.
# --fuzz: also clang 14 with libFuzzer and the sanitizer runtimes, for ./fuzz.sh.
# --lint: also clang-tidy and cppcheck, for ./test.sh --lint.
# --debian: also lintian and hardening-check (devscripts), for tests/install/debian_checks.sh.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev qt6-base-dev-tools poppler-utils)
# The pictures are rendered from SVG to PNG at build time, and the Windows icon made from them.
packages+=(librsvg2-bin icoutils)
# The faces the window and the sheet are laid out for; the Windows build ships them beside its
# executable.
packages+=(fonts-liberation2 fonts-dejavu-core)
# Qt's own dialogs in the desktop's language (the print preview, the file dialog, text menus).
packages+=(qt6-translations-l10n)
# The install and package tests: validators of the desktop entry and metadata, and what
# cpack -G DEB runs to find the libraries' packages.
packages+=(desktop-file-utils appstream dpkg-dev file)
# The screen reader benchmark, which the tests run once too: a virtual X server, a session bus
# and the desktop accessibility bus with a listener on it.
packages+=(xvfb xauth dbus at-spi2-core python3-gi gir1.2-atspi-2.0)
# The screen reader walk among the tests: the screen reader itself, a window manager to give the
# window the focus, and a way to press keys on the virtual display.
packages+=(orca openbox xdotool)
case "${1:-}" in
  --fuzz) packages+=(clang-14 libfuzzer-14-dev libclang-rt-14-dev) ;;
  --lint) packages+=(clang-tidy-14 cppcheck) ;;
  --debian) packages+=(lintian devscripts) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
