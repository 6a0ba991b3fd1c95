#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Checks the package ./package.sh made as Debian would: lintian --pedantic finds nothing at all
# (errors, warnings, infos, pedantic notes), and the installed executable is hardened.
# Usage: tests/install/debian_checks.sh [BUILD_DIR]   (default: build-package)
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh --debian
build=${1:-build-package}
debs=("$build"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb in $build (run ./package.sh)"; exit 1; }
deb=${debs[0]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

dpkg-deb -x "$deb" "$work/root"
lintian --pedantic --info --display-experimental --tag-display-limit 0 "$deb" 2>&1 |
  grep -E '^[EWIPX]: ' >"$work/lintian" || true
echo "lintian --pedantic:"
sed 's/^/  /' "$work/lintian"
[ ! -s "$work/lintian" ] || fail "lintian tags: $(wc -l <"$work/lintian")"

exe="$work/root/usr/games/morventa"
hardening-check "$exe" | tee "$work/hardening"
! grep -q ': no' "$work/hardening" || fail "hardening-check says no"
if readelf -S "$exe" | grep -q '\.comment'; then fail "the executable keeps its .comment section"; fi

[ "$failures" -eq 0 ] || exit 1
echo "Debian checks passed"
