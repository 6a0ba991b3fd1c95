#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# The installer's smoke test, under Wine on a new prefix, as a player would go:
#
#   tests/windows/smoke.sh SETUP WORK     (tests/windows/run.sh runs it; WORK: a folder for logs)
#
# the setup installed silently, the Start menu entry and the «Apps and features» entry checked,
# the installed program started, a character made and saved by the keyboard, the program closed,
# `morventa.exe --pdf` on that character, the uninstaller run; then the program is gone and the
# character file is still there, byte for byte the one saved. Exit status 0 when all held.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: tests/windows/smoke.sh SETUP WORK" >&2; exit 2; }
setup=$(realpath "$1")
mkdir -p "$2"
work=$(cd "$2" && pwd)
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
installed=$drive/Program\ Files/Morventa
entry="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Морвента. Генерация персонажа.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morventa'
user_data=$drive/users/$(id -un)/AppData/Roaming/morventa
character=$user_data/Characters/masha.txt
index=$user_data/Attributes/AllPlayers.txt

step "installing silently"
wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the setup ended with status $?"
wineserver -w
[ -f "$installed/morventa.exe" ] || fail "no morventa.exe in Program Files\\Morventa"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
[ -f "$entry" ] || fail "no Start menu entry"
wine reg query "$key" /v UninstallString >"$work/reg.log" 2>&1 || fail "no «Apps and features» entry"
grep -q 'uninstall.exe' "$work/reg.log" || fail "the «Apps and features» entry names no uninstaller"

step "making a character by the keyboard"
(cd "$work" && exec wine 'C:\Program Files\Morventa\morventa.exe' >"$work/program.log" 2>&1) &
program=$!
waited=0
until xdotool search --name 'Морвента' >/dev/null 2>&1; do
  [ "$waited" -lt 600 ] || fail "no window in 60 s"
  sleep 0.1
  waited=$((waited + 1))
done
sleep 1
[ -d "$user_data/Attributes" ] || fail "the first start did not seed $user_data"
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
  [ "$waited" -lt 100 ] || fail "no character file after the save"
  sleep 0.1
  waited=$((waited + 1))
done
sleep 0.5
keys Return  # the message that the character is saved
cp "$character" "$work/saved.txt"

# What the save must have written, in Windows-1251 with CRLF (iconv stands for the program's
# own table here): the identity, the seven attributes at 1 and 100 points, the empty tables.
expected=$work/expected.txt
# shellcheck disable=SC2016 # the dollars are the file's field marks
{
  printf '#%s$$7.января.1500$м$100#1$100\r\n' "$names_character"
  for n in 1 2 3 4 5 6 7; do printf '%s$1$\r\n' "$n"; done
  printf '8$о$\r\n9$р$\r\n'
} | iconv -f UTF-8 -t CP1251 >"$expected"
cmp "$expected" "$character" || fail "the saved character is not the one made: $(od -c "$character" | head -5)"
printf '%s#masha.txt\r\n' "$names_player" | iconv -f UTF-8 -t CP1251 | cmp - "$index" ||
  fail "the players' index does not name the new player: $(od -c "$index" | head -3)"

step "closing the program"
wine taskkill /im morventa.exe >"$work/taskkill.log" 2>&1 || true
waited=0
while kill -0 "$program" 2>/dev/null; do
  [ "$waited" -lt 150 ] || fail "the program did not close in 15 s"
  sleep 0.1
  waited=$((waited + 1))
done

step "writing the PDF from the command line"
pdf=$work/sheet.pdf
rm -f "$pdf"
wine 'C:\Program Files\Morventa\morventa.exe' --pdf "Z:${pdf//\//\\}" --player "$names_player" \
  --character "$names_character" >"$work/pdf.log" 2>&1 || fail "--pdf ended with status $?: $(cat "$work/pdf.log")"
[ "$(head -c 5 "$pdf" 2>/dev/null)" = "%PDF-" ] || fail "--pdf wrote no PDF"
if command -v pdftotext >/dev/null; then
  pdftotext "$pdf" "$work/sheet.txt"
  grep -q "$names_player" "$work/sheet.txt" || fail "the PDF lacks the player's name"
  grep -q "$names_character" "$work/sheet.txt" || fail "the PDF lacks the character's name"
fi

step "uninstalling"
wine "$installed/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller ended with status $?"
wineserver -w
[ ! -e "$installed/morventa.exe" ] || fail "morventa.exe is still installed"
[ ! -e "$installed" ] || fail "the program's folder is left: $(ls -R "$installed")"
[ ! -e "$entry" ] || fail "the Start menu entry is left"
if wine reg query "$key" >/dev/null 2>&1; then fail "the «Apps and features» entry is left"; fi
cmp "$work/saved.txt" "$character" || fail "the character file changed or went with the program"
step "all held"
