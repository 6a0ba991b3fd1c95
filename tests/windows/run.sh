#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# The Windows build's tests, run under Wine on a virtual display of their own:
#
#   tests/windows/run.sh BUILD SETUP ZIP     (./package-windows.sh --test runs it)
#
# builds every QtTest program of BUILD (the Windows build folder), runs each under Wine with its
# results written to a file (a Windows program has no console for QtTest to print to), then the
# smoke test of ZIP, the portable copy, and SETUP, the installer (tests/windows/smoke.sh). Prints
# each program's totals, the failures and the reasons of the skipped tests, and ends on one
# "N passed, N failed, N skipped" line over all of them. Exit status 0 only when nothing failed.
# MORVENTA_JOBS: parallel build jobs (nproc).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
die() { echo "tests/windows/run.sh: $*" >&2; exit 2; }
[ $# -eq 3 ] || die "usage: tests/windows/run.sh BUILD SETUP ZIP"
build=$(cd "$1" && pwd) || die "no build folder $1"
setup=$(realpath "$2")
[ -f "$setup" ] || die "no installer $2"
zip=$(realpath "$3")
[ -f "$zip" ] || die "no portable copy $3"
for tool in wine wineboot wineserver Xvfb xdotool unzip; do
  command -v "$tool" >/dev/null || die "$tool is missing (tools/setup.sh --windows installs it)"
done

cmake --build "$build" --parallel "${MORVENTA_JOBS:-$(nproc)}"
results=$build/wine-tests
rm -rf "$results"
mkdir -p "$results"

# shellcheck source=tests/windows/wine.sh
. "$here/wine.sh"
wine_session "$build/wine" "$results" || die "no Wine session"

winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
# QtTest's file holds UTF-8 (the data tags) and the ANSI code page, 1251 (the messages): each line
# is shown in UTF-8.
readable() {
  perl -MEncode -ne 'my $l = $_; print eval { decode("UTF-8", $l, Encode::FB_CROAK); 1 } ? $_ : encode("UTF-8", decode("cp1251", $_))'
}
passed=0 failed=0 skipped=0
mapfile -t programs < <(find "$build" -name 'tst_*.exe' -not -path "$results/*" | LC_ALL=C sort)
[ ${#programs[@]} -gt 0 ] || die "no test programs in $build"
start=$(date +%s)
for exe in "${programs[@]}"; do
  name=$(basename "$exe" .exe)
  out=$results/$name.txt
  status=0
  began=$(date +%s)
  (cd "$(dirname "$exe")" && timeout 300 wine "$exe" -o "$(winpath "$out"),txt" >"$results/$name.log" 2>&1) ||
    status=$?
  totals=$(grep -a -m1 '^Totals:' "$out" 2>/dev/null || true)
  if [ -z "$totals" ]; then
    failed=$((failed + 1))
    echo "FAIL $name: no totals (exit status $status); its last lines:"
    tail -n 15 "$out" "$results/$name.log" 2>/dev/null | readable | sed 's/^/    /' || true
    continue
  fi
  p=$(sed -E 's/^Totals: ([0-9]+) passed.*/\1/' <<<"$totals")
  f=$(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$totals")
  s=$(sed -E 's/.* ([0-9]+) skipped.*/\1/' <<<"$totals")
  if [ "$f" -eq 0 ] && [ "$status" -ne 0 ]; then
    f=1  # every function passed, yet the program did not end well
    echo "FAIL $name: exit status $status after its tests"
  fi
  passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
  echo "$name: $p passed, $f failed, $s skipped ($(($(date +%s) - began)) s)"
  grep -a -A3 '^FAIL!' "$out" | readable | sed 's/^/    /' || true
  grep -a '^SKIP' "$out" | readable | sed 's/^/    /' || true
done
echo "QtTest programs under Wine: $(($(date +%s) - start)) s"

# The fuzz corpora's replays, each one case, run by CTest as it registers them, under Wine (the
# build's emulator).
ctest --test-dir "$build" -R '^replay_' --output-on-failure >"$results/replays.log" 2>&1 || true
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$results/replays.log" || true)
if [ -z "$summary" ]; then
  failed=$((failed + 1))
  echo "FAIL the fuzz replays: no CTest summary"
  tail -n 20 "$results/replays.log" | sed 's/^/    /'
else
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  f=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$summary")
  passed=$((passed + total - f)) failed=$((failed + f))
  echo "fuzz replays: $((total - f)) passed, $f failed"
  [ "$f" -eq 0 ] || grep -E 'Failed|\*\*\*' "$results/replays.log" | sed 's/^/    /'
fi

smoke_start=$(date +%s)
if "$here/smoke.sh" "$setup" "$zip" "$results/smoke"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "FAIL the smoke test of the portable copy and the installer"
fi
echo "Smoke test under Wine: $(($(date +%s) - smoke_start)) s"
echo "windows: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
