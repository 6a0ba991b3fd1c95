#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Builds the Windows copies on Debian: the static Qt (tools/windows-qt.sh, built once and kept
# under ~/.cache/morventa/), the program against it, and in build-windows/ the installer
# morventa-VERSION-setup.exe and the portable morventa-VERSION-win64.zip.
# --test: then builds the tests for Windows and runs them under Wine with the smoke test of the
# portable copy and the installer (tests/windows/run.sh), ending on one "N passed, N failed" line.
# MORVENTA_JOBS: parallel jobs (nproc).
set -euo pipefail
cd "$(dirname "$0")"
die() { echo "package-windows.sh: $*" >&2; exit 1; }
test_too=no
case "${1:-}" in
  "") ;;
  --test) test_too=yes ;;
  *) die "unknown option ${1} (only --test)" ;;
esac

tools/setup.sh --windows
jobs=${MORVENTA_JOBS:-$(nproc)}
export MORVENTA_JOBS=$jobs
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi

start=$(date +%s)
qt=$(tools/windows-qt.sh | tail -n1)
[ -f "$qt/.complete" ] || die "no static Qt at $qt"
qt_done=$(date +%s)

build="build-windows"
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
# CTest runs the tests' programs under Wine (the emulator), which tests/windows/run.sh sets up.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DMORVENTA_QT_PREFIX="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
  -DBUILD_TESTING=ON -DMORVENTA_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=wine >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; die "configuring the Windows build failed"; }
rm -f "$build.configure.log"
cmake --build "$build" --parallel "$jobs" --target morventa
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || die "no project version in $build/CMakeCache.txt"

# The two trees, from the build's install rules (cmake/windows.cmake).
tree() {  # $1 folder, then the components it holds
  local dir=$1 component
  shift
  rm -rf "$dir"
  for component in "$@"; do
    cmake --install "$build" --prefix "$dir" --component "$component" --strip >/dev/null
  done
  find "$dir" -exec touch -h -d "@${SOURCE_DATE_EPOCH:-0}" {} +
}
installed=$build/installed
portable=$build/portable/morventa-$version
tree "$installed" program installed
tree "$portable" program portable

# The installer takes the installed tree; the uninstaller removes exactly those files and then
# the folders that are left empty.
nsis=$build/nsis
mkdir -p "$nsis"
win() { printf '%s' "${1//\//\\}"; }
(
  cd "$installed"
  find . -mindepth 1 -type d | LC_ALL=C sort | sed 's|^\./||' | while read -r d; do
    echo "CreateDirectory \"\$INSTDIR\\$(win "$d")\""
  done
  find . -type f | LC_ALL=C sort | sed 's|^\./||' | while read -r f; do
    echo "File \"/oname=\$INSTDIR\\$(win "$f")\" \"$PWD/$f\""
  done
) >"$nsis/files.nsh"
(
  cd "$installed"
  find . -type f | LC_ALL=C sort | sed 's|^\./||' | while read -r f; do
    echo "Delete \"\$INSTDIR\\$(win "$f")\""
  done
  find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||' | while read -r d; do
    echo "RMDir \"\$INSTDIR\\$(win "$d")\""
  done
) >"$nsis/unfiles.nsh"
setup=$build/morventa-$version-setup.exe
size_kb=$(du -sk "$installed" | cut -f1)
makensis -V2 -INPUTCHARSET UTF8 -DOUTFILE="$PWD/$setup" -DLICENSE="$PWD/$installed/LICENSE.txt" \
  -DSIZE_KB="$size_kb" -DFILES="$PWD/$nsis/files.nsh" -DUNFILES="$PWD/$nsis/unfiles.nsh" \
  "$build/morventa.nsi" || die "makensis failed"

zip=$build/morventa-$version-win64.zip
rm -f "$zip"
(cd "$(dirname "$portable")" && find "morventa-$version" | LC_ALL=C sort | zip -q -X -@ "$OLDPWD/$zip")
end=$(date +%s)
echo "Qt: $((qt_done - start)) s, the program and its copies: $((end - qt_done)) s"
echo "Installer: $setup"
echo "Portable:  $zip"

if [ "$test_too" = yes ]; then
  tests/windows/run.sh "$build" "$setup" "$zip"
fi
