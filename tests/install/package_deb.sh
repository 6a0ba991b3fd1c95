#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Builds the Debian package of a build tree into a temporary folder and checks it: its files,
# its control fields, the dependencies dpkg-shlibdeps found, and that the unpacked program
# starts and makes its per-user folder.
# Usage: package_deb.sh CPACK BUILD_DIR SOURCE_DIR
set -euo pipefail
cpack=$1 build=$2 source=$3
id=org.morventa.CharacterGenerator

for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing: tools/setup.sh installs dpkg-dev"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb, got: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The files, exactly; directories are left out.
{
  echo ./usr/games/morventa
  echo "./usr/share/applications/$id.desktop"
  echo ./usr/share/doc/morventa/README.md.gz
  echo ./usr/share/doc/morventa/changelog.gz
  echo ./usr/share/doc/morventa/copyright
  echo "./usr/share/icons/hicolor/scalable/apps/$id.svg"
  echo "./usr/share/metainfo/$id.metainfo.xml"
  echo ./usr/share/lintian/overrides/morventa
  echo ./usr/share/man/man6/morventa.6.gz
  echo ./usr/share/man/ru/man6/morventa.6.gz
  for f in "$source"/data/Attributes/*; do echo "./usr/share/morventa/Attributes/$(basename "$f")"; done
} | sort >"$work/expected"
dpkg-deb -c "$deb" >"$work/listing"
awk '$1 !~ /^d/ { print $6 }' "$work/listing" | sort >"$work/found"
diff -u "$work/expected" "$work/found" || fail "the package's files differ from the expected ones"
grep -Eq '^-rwxr-xr-x root/root .* \./usr/games/morventa$' "$work/listing" ||
  fail "./usr/games/morventa is not an executable owned by root"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = morventa ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[[ "$(field Description)" == *Морвента* ]] || fail "the description does not name the program"
[[ ", $(field Recommends)" == *", qt6-translations-l10n"* ]] || fail "Recommends: $(field Recommends)"

# One version everywhere: the changelog's (Debian's form, 2.0~beta) is the package's, its file
# name's and the metainfo's release, and --version says it as the about box does (2.0 beta).
version=$(sed -n '1s/^morventa (\([^)]*\)).*/\1/p' "$source/dist/changelog")
[ -n "$version" ] || fail "no version in the changelog's first line"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the changelog says $version"
[ "$(basename "$deb")" = "morventa_${version}_$(field Architecture).deb" ] || fail "file name $(basename "$deb")"
grep -q "<release version=\"$version\"" "$source/dist/org.morventa.CharacterGenerator.metainfo.xml" ||
  fail "the metainfo's release is not $version"

# Every Qt 6 library the executable links, as dpkg-shlibdeps names it, with a version.
depends=$(field Depends)
echo "Depends: $depends"
for pkg in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
  [[ ", $depends" == *", $pkg (>= "* ]] || fail "Depends lacks $pkg (>= version)"
done
# The fonts the window and the sheet are laid out for.
[[ ", $depends," == *", fonts-liberation2,"* ]] || fail "Depends lacks fonts-liberation2"
# The pictures are compiled in as PNG; no SVG renderer is needed at run time.
[[ "$depends" != *libqt6svg* ]] || fail "Depends names Qt Svg: $depends"

# The unpacked tree is an installed copy: it starts and seeds a home folder of its own.
dpkg-deb -x "$deb" "$work/root"
shown=$("$work/root/usr/games/morventa" --version) || fail "--version failed"
[ "$shown" = "morventa ${version/\~/ }" ] || fail "--version says «$shown», the package is $version"
mkdir "$work/home"
if env -u XDG_DATA_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen MORVENTA_QUIT_AT_START=1 \
    timeout 60 "$work/root/usr/games/morventa" >"$work/run.log" 2>&1; then
  for f in "$source"/data/Attributes/*; do
    cmp -s "$f" "$work/home/.local/share/morventa/Attributes/$(basename "$f")" ||
      fail "the first start did not copy $(basename "$f")"
  done
  [ -d "$work/home/.local/share/morventa/Characters" ] || fail "the first start made no Characters folder"
else
  cat "$work/run.log"
  fail "the unpacked program did not start"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package checks passed"
