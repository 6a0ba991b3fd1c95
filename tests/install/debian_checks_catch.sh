#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Shows that tests/install/debian_checks.sh can fail: it is fed copies of the package
# ./package.sh made, each with one fault, and must fail on each, naming the tag lintian gives.
# Usage: tests/install/debian_checks_catch.sh [BUILD_DIR]   (default: build-package)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-package}
debs=("$build"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb in $build (run ./package.sh)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# fault NAME TAG COMMAND…: the command spoils an unpacked copy in $tree; the check must fail
# and its output name TAG.
fault() {
  local name=$1 tag=$2
  shift 2
  tree="$work/$name/tree"
  mkdir -p "$work/$name/out"
  dpkg-deb -R "${debs[0]}" "$tree"
  "$@"
  dpkg-deb --root-owner-group -Zxz --build "$tree" "$work/$name/out/" >/dev/null
  if tests/install/debian_checks.sh "$work/$name/out" >"$work/$name/log" 2>&1; then
    echo "FAIL: $name: the check passed"
    failures=$((failures + 1))
  elif ! grep -q -- "$tag" "$work/$name/log"; then
    cat "$work/$name/log"
    echo "FAIL: $name: the check failed without naming $tag"
    failures=$((failures + 1))
  else
    echo "caught: $name ($tag)"
  fi
}

no_overrides() { rm "$tree/usr/share/lintian/overrides/morventa"; }
executable_catalogue() { chmod 0755 "$tree/usr/share/morventa/Attributes/Force.txt"; }
stale_override() {
  printf '%s\n' '# A tag this package no longer has.' 'morventa: extra-license-file [usr/share/morventa/*]' \
    >>"$tree/usr/share/lintian/overrides/morventa"
}

# The infos come back: -I shows them, the overrides file was what answered them.
fault no-overrides package-contains-documentation-outside-usr-share-doc no_overrides
# A warning no override answers.
fault executable-catalogue executable-not-elf-or-script executable_catalogue
# An override without its tag is reported too, so none outlives its reason.
fault stale-override unused-override stale_override

[ "$failures" -eq 0 ] || exit 1
echo "the Debian checks fail on every fault"
