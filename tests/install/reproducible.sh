#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Builds the package twice, from two clean clones of the repository's last commit in folders of
# different paths, and fails unless the two .deb files are the same bytes.
# Usage: tests/install/reproducible.sh [REPOSITORY]   (default: this one)
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dirs=("$work/a" "$work/second-clone/in/a/longer/path")
for dir in "${dirs[@]}"; do
  git clone -q "$repo" "$dir"
  "$dir/package.sh" >"$work/build.log" 2>&1 || { cat "$work/build.log"; echo "FAIL: package.sh in $dir"; exit 1; }
done
sums=()
for dir in "${dirs[@]}"; do
  deb=$(ls "$dir"/build-package/*.deb)
  sums+=("$(sha256sum "$deb" | cut -d' ' -f1)")
  echo "${sums[-1]}  $deb"
done
if [ "${sums[0]}" != "${sums[1]}" ]; then
  cmp -l "${dirs[0]}"/build-package/*.deb "${dirs[1]}"/build-package/*.deb | wc -l | sed 's/^/bytes differing: /'
  echo "FAIL: the two builds differ"
  exit 1
fi
echo "reproducible: both builds give the same package"
