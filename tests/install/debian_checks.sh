#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Checks the package ./package.sh made as Debian would: lintian with every tag shown (-I infos,
# -E experimental, --pedantic) finds nothing but what the package's own overrides file
# (usr/share/lintian/overrides/morventa) names with its reason, and the installed executable is
# hardened. tests/install/debian_checks_catch.sh shows that it fails on a package with a fault.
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
# Every line of a tag (E, W, I, P, X, C; O only for an overridden one, which is not shown); the
# exit status is not enough, as lintian fails only on errors.
status=0
lintian -I -E --pedantic --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
# 1 is a tag at the level of an error, which the list below shows; more is lintian failing.
[ "$status" -le 1 ] || { cat "$work/lintian.log"; fail "lintian did not run (status $status)"; }
grep -E '^[A-Z]: ' "$work/lintian.log" | grep -v '^N: ' >"$work/lintian" || true
echo "lintian -I -E --pedantic:"
sed 's/^/  /' "$work/lintian"
[ ! -s "$work/lintian" ] || fail "lintian tags: $(wc -l <"$work/lintian")"
# The overrides must be the package's own file, where a packager reads the reasons.
[ -f "$work/root/usr/share/lintian/overrides/morventa" ] || fail "no usr/share/lintian/overrides/morventa"

exe="$work/root/usr/games/morventa"
hardening-check "$exe" | tee "$work/hardening"
! grep -q ': no' "$work/hardening" || fail "hardening-check says no"
if readelf -S "$exe" | grep -q '\.comment'; then fail "the executable keeps its .comment section"; fi

[ "$failures" -eq 0 ] || exit 1
echo "Debian checks passed"
