#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# The smoke test of the two Windows copies, under Wine on a new prefix, as a player would go:
#
#   tests/windows/smoke.sh SETUP ZIP WORK   (tests/windows/run.sh runs it; WORK: a folder for logs)
#
# First the portable copy, ZIP: unpacked into a new folder on drive C:, its morventa.exe started,
# a character made and saved by the keyboard, the program closed, `morventa.exe --pdf` on that
# character; its data must be beside the exe and nothing in the user's %APPDATA%\morventa. Then
# the installer, SETUP: installed silently, the Start menu entry and the «Apps and features» entry
# checked, the same character made by the installed program (its data in %APPDATA%\morventa,
# seeded at its first start), `--pdf` on it, the uninstaller run; then the program is gone and
# the character file is still there, byte for byte the one saved. Exit status 0 when all held.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 3 ] || { echo "usage: tests/windows/smoke.sh SETUP ZIP WORK" >&2; exit 2; }
setup=$(realpath "$1")
zip=$(realpath "$2")
mkdir -p "$3"
work=$(cd "$3" && pwd)
step() { echo "smoke: $*"; }
fail() { echo "smoke: FAILED: $*" >&2; [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null; exit 1; }

# shellcheck source=tests/windows/wine.sh
. "$here/wine.sh"
wine_session "$work/prefix" "$work" || fail "no Wine session"

# The names are typed in Cyrillic: xdotool finds their letters in the keyboard map only when they
# are there before Wine reads the map, so they are put on free keys first.
names_player="Маша"
names_character="Ёжик"
mapfile -t free < <(xmodmap -pke | awk 'NF <= 3 && $2 > 8 {print $2}')
i=0
for letter in em a sha io zhe i ka; do
  xmodmap -e "keycode ${free[$i]} = Cyrillic_$letter Cyrillic_${letter^^}"
  i=$((i + 1))
done

drive=$WINEPREFIX/drive_c
# A folder of drive C: by its Windows name.
on_c() { local p=${1#"$drive"}; printf 'C:%s' "${p//\//\\}"; }
user_data=$drive/users/$(id -un)/AppData/Roaming/morventa

# What a save of the character below must write, in Windows-1251 with CRLF (iconv stands for the
# program's own table here): the identity, the seven attributes at 1 and 100 points, the empty
# tables.
expected=$work/expected.txt
# shellcheck disable=SC2016 # the dollars are the file's field marks
{
  printf '#%s$$7.января.1500$м$100#1$100\r\n' "$names_character"
  for n in 1 2 3 4 5 6 7; do printf '%s$1$\r\n' "$n"; done
  printf '8$о$\r\n9$р$\r\n'
} | iconv -f UTF-8 -t CP1251 >"$expected"

# Starts the program EXE (its Windows path) from WORK, makes the character by the keyboard, saves
# it as masha, checks the file and the players' index in DATA, the folder the program must keep
# its data in, keeps a copy of the file as WORK/NAME.txt, and closes the program.
make_character() {  # $1 EXE, $2 DATA, $3 NAME
  local exe=$1 name=$3 program waited=0
  local character=$2/Characters/masha.txt index=$2/Attributes/AllPlayers.txt
  (cd "$work" && exec wine "$exe" >"$work/$name.log" 2>&1) &
  program=$!
  until xdotool search --name 'Морвента' >/dev/null 2>&1; do
    [ "$waited" -lt 600 ] || fail "no window of $exe in 60 s"
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 1
  type_text() { xdotool type --delay 50 "$1"; }
  keys() { xdotool key --delay 80 "$@"; }
  type_text "$names_player"
  keys Tab
  type_text "$names_character"
  keys Tab Tab
  type_text 7
  keys Tab Down Tab Tab space
  sleep 0.3
  keys ctrl+s
  sleep 1
  type_text masha
  keys Return
  waited=0
  until [ -s "$character" ]; do
    [ "$waited" -lt 100 ] || fail "no character file $character after the save"
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 0.5
  keys Return  # the message that the character is saved
  cp "$character" "$work/$name.txt"
  cmp "$expected" "$character" || fail "the saved character is not the one made: $(od -c "$character" | head -5)"
  printf '%s#masha.txt\r\n' "$names_player" | iconv -f UTF-8 -t CP1251 | cmp - "$index" ||
    fail "the players' index does not name the new player: $(od -c "$index" | head -3)"

  wine taskkill /im morventa.exe >"$work/$name-taskkill.log" 2>&1 || true
  waited=0
  while kill -0 "$program" 2>/dev/null; do
    [ "$waited" -lt 150 ] || fail "$exe did not close in 15 s"
    sleep 0.1
    waited=$((waited + 1))
  done
}

# Writes the sheet of the character made above by EXE --pdf into WORK/NAME.pdf and checks it.
write_pdf() {  # $1 EXE, $2 NAME
  local pdf=$work/$2.pdf
  rm -f "$pdf"
  wine "$1" --pdf "Z:${pdf//\//\\}" --player "$names_player" --character "$names_character" \
    >"$work/$2-pdf.log" 2>&1 || fail "$1 --pdf ended with status $?: $(cat "$work/$2-pdf.log")"
  [ "$(head -c 5 "$pdf" 2>/dev/null)" = "%PDF-" ] || fail "$1 --pdf wrote no PDF"
  if command -v pdftotext >/dev/null; then
    pdftotext "$pdf" "$work/$2-sheet.txt"
    grep -q "$names_player" "$work/$2-sheet.txt" || fail "the PDF of $1 lacks the player's name"
    grep -q "$names_character" "$work/$2-sheet.txt" || fail "the PDF of $1 lacks the character's name"
  fi
}

# The portable copy keeps its data beside the exe, its Attributes folder there being writable;
# the start is from another folder, so that it is the exe's folder and not the current one.
step "unpacking the portable copy"
unpacked=$drive/Игры
mkdir "$unpacked"
unzip -q "$zip" -d "$unpacked" || fail "could not unpack $zip"
mapfile -t found < <(find "$unpacked" -name morventa.exe)
[ ${#found[@]} -eq 1 ] || fail "the zip holds ${#found[@]} morventa.exe, not one"
portable=$(dirname "${found[0]}")
[ -d "$portable/Attributes" ] || fail "no Attributes beside the portable morventa.exe"
[ -z "$(ls -A "$portable/Characters")" ] || fail "the zip's Characters folder is not empty"

step "making a character in the portable copy"
make_character "$(on_c "$portable")\\morventa.exe" "$portable" portable
step "writing the portable copy's PDF"
write_pdf "$(on_c "$portable")\\morventa.exe" portable
[ ! -e "$user_data" ] ||
  fail "the portable copy wrote into %APPDATA%\\morventa: $(find "$user_data" | head -n 5 | tr '\n' ' ')"
left=$(find "$drive/users" -iname '*morventa*' -print -quit)
[ -z "$left" ] || fail "the portable copy left a file in the user's folder: $left"

installed=$drive/Program\ Files/Morventa
entry="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Морвента. Генерация персонажа.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morventa'

step "installing silently"
wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the setup ended with status $?"
wineserver -w
[ -f "$installed/morventa.exe" ] || fail "no morventa.exe in Program Files\\Morventa"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
[ -f "$entry" ] || fail "no Start menu entry"
wine reg query "$key" /v UninstallString >"$work/reg.log" 2>&1 || fail "no «Apps and features» entry"
grep -q 'uninstall.exe' "$work/reg.log" || fail "the «Apps and features» entry names no uninstaller"

step "making a character in the installed copy"
make_character 'C:\Program Files\Morventa\morventa.exe' "$user_data" installed
[ -f "$user_data/Attributes/Force.txt" ] || fail "the first start did not seed $user_data"

step "writing the installed copy's PDF"
write_pdf 'C:\Program Files\Morventa\morventa.exe' installed

step "uninstalling"
wine "$installed/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller ended with status $?"
wineserver -w
[ ! -e "$installed/morventa.exe" ] || fail "morventa.exe is still installed"
[ ! -e "$installed" ] || fail "the program's folder is left: $(ls -R "$installed")"
[ ! -e "$entry" ] || fail "the Start menu entry is left"
if wine reg query "$key" >/dev/null 2>&1; then fail "the «Apps and features» entry is left"; fi
cmp "$work/installed.txt" "$user_data/Characters/masha.txt" || fail "the character file changed or went with the program"
step "all held"
