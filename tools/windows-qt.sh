#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Builds the static Qt that the Windows build links (./package-windows.sh runs this): Debian's own
# qt6-base source with Debian's patches, cross-compiled with mingw-w64, Debian's Qt as the host
# tools (moc, rcc, uic). The installed tree is kept under ~/.cache/morventa/, named by a key of all
# that shapes it: the source version, the compiler, the host Qt, the configure flags, this script
# and the toolchain file. A second run with the same key only prints the tree's path.
# Prints the path of the installed Qt as its last line. MORVENTA_JOBS: parallel jobs (nproc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
die() { echo "windows-qt.sh: $*" >&2; exit 1; }

toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=${MORVENTA_JOBS:-$(nproc)}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/morventa
# Debian's Qt serves as the host Qt; its CMake files are in the multiarch folder.
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/cmake
[ -f "$host_cmake/Qt6HostInfo/Qt6HostInfoConfig.cmake" ] ||
  die "Debian's host Qt is missing ($host_cmake/Qt6HostInfo): install qt6-base-dev and qt6-base-dev-tools"
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev) || die "qt6-base-dev is not installed"
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n1) ||
  die "x86_64-w64-mingw32-g++-posix not found: install g++-mingw-w64-x86-64-posix"

# What the program needs: Core, Gui, Widgets, PrintSupport, Network (the single-instance lock),
# Test (the tests). Off: what Windows has its own of or the program never uses.
# - tabletevent: Debian's tarball leaves out the wintab sources it needs;
# - direct2d stays on: without it PrintSupport does not link;
# - icu: Windows-1251 comes from the program's own table.
flags=(-release -static -static-runtime -xplatform win32-g++
       -nomake examples -nomake tests
       -no-icu -no-opengl -no-dbus -no-openssl -no-zstd -no-feature-sql -no-feature-xml
       -no-feature-concurrent -no-feature-tabletevent -no-feature-vulkan
       -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype)

# The source: the same Debian version as the host Qt, through a sources list of our own, so the
# machine's apt configuration stays as it was.
fetch_source() {  # $1 folder to fetch into; prints the source folder
  local dir=$1 codename lists
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
  mirror=${MORVENTA_DEBIAN_MIRROR:-http://deb.debian.org}
  lists=$dir/apt
  mkdir -p "$lists/lists/partial" "$lists/cache/archives/partial"
  {
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror/debian $codename main"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror/debian $codename-updates main"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror/debian-security $codename-security main"
  } >"$lists/sources.list"
  local apt=(apt-get -q -o "Dir::Etc::SourceList=$lists/sources.list" -o Dir::Etc::SourceParts=-
             -o "Dir::State::Lists=$lists/lists" -o "Dir::Cache=$lists/cache"
             -o "APT::Sandbox::User=$(id -un)")
  "${apt[@]}" update >"$dir/apt-update.log" 2>&1 || { cat "$dir/apt-update.log" >&2; die "apt-get update on the private source list failed"; }
  (cd "$dir" && "${apt[@]}" source --download-only "qt6-base=$host_version") >"$dir/apt-source.log" 2>&1 ||
    { cat "$dir/apt-source.log" >&2; die "apt-get source qt6-base=$host_version failed: is that version still served? (apt-get install qt6-base-dev brings the current one)"; }
  dpkg-source -x "$dir"/qt6-base_*.dsc "$dir/qtbase" >"$dir/dpkg-source.log" 2>&1 ||
    { cat "$dir/dpkg-source.log" >&2; die "dpkg-source could not unpack qt6-base (is dpkg-dev installed?)"; }
}

key=$( { echo "$host_version"; echo "$compiler"; echo "${flags[*]}"; cat "$0" "$toolchain"; } |
       sha256sum | cut -c1-16)
prefix=$cache/qt-${host_version//[^A-Za-z0-9.+-]/_}-win64-static-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/qt-build.lock"
flock 9  # another build of the same tree waits for this one
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

work=$(mktemp -d "$cache/qt-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Building the static Qt $host_version for Windows ($jobs jobs) into $prefix" >&2
start=$(date +%s)
fetch_source "$work"
mkdir -p "$work/build"
rm -rf "$prefix"
(
  cd "$work/build"
  "$work/qtbase/configure" -prefix "$prefix" "${flags[@]}" -qt-host-path /usr -- \
    -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
) >"$work/configure.log" 2>&1 || { tail -n 60 "$work/configure.log" >&2; die "Qt's configure failed (log above)"; }
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
  { grep -B2 -A12 -m3 'FAILED\|error:' "$work/build.log" >&2 || tail -n 60 "$work/build.log" >&2; die "the Qt build failed (log above)"; }
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; die "installing Qt failed"; }
echo "source $host_version; $compiler; ${flags[*]}" >"$prefix/.complete"
echo "Static Qt built in $(( $(date +%s) - start )) s: $(du -sh "$prefix" | cut -f1) installed" >&2
echo "$prefix"
