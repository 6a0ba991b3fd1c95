# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# shellcheck shell=bash
# Sourced by the Windows tests: wine_session PREFIX LOGS starts a virtual display (unless
# MORVENTA_WINE_DISPLAY names one already started) and a new Wine prefix in PREFIX, and ends both
# when the script exits. Wine's own noise and its offers to install Mono and Gecko are off.
# No window manager runs on the display, so Wine is told to manage the windows itself: else it
# waits two seconds at every window hidden for a manager that never answers.
wine_session() {
  local logs=$2 waited=0
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$logs/locale"
  # A Russian Windows, as the players have: Russian user locale, code pages 1251 and 866. Wine
  # takes it from the Unix locale, made here for these scripts alone (the machine may have none).
  localedef -i ru_RU -f UTF-8 "$logs/locale/ru_RU.UTF-8" >"$logs/localedef.log" 2>&1 ||
    { cat "$logs/localedef.log" >&2; echo "could not make the ru_RU.UTF-8 locale (the locales package has its sources)" >&2; return 1; }
  export LOCPATH=$logs/locale
  # The shell itself reads no LOCPATH and would warn that it cannot take the locale; its children do.
  export LC_ALL=ru_RU.UTF-8 2>/dev/null
  if [ -z "${MORVENTA_WINE_DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$logs/display" 2>"$logs/xvfb.log" &
    _wine_xvfb=$!
    until grep -qx '[0-9][0-9]*' "$logs/display"; do
      kill -0 "$_wine_xvfb" 2>/dev/null || { cat "$logs/xvfb.log" >&2; echo "Xvfb did not start" >&2; return 1; }
      [ "$waited" -lt 100 ] || { echo "Xvfb gave no display in 10 s" >&2; return 1; }
      sleep 0.1
      waited=$((waited + 1))
    done
    MORVENTA_WINE_DISPLAY=:$(head -n1 "$logs/display")
    export MORVENTA_WINE_DISPLAY
  fi
  export DISPLAY=$MORVENTA_WINE_DISPLAY
  trap wine_end EXIT
  rm -rf "$WINEPREFIX"
  wineboot -i >"$logs/wineboot.log" 2>&1 || { cat "$logs/wineboot.log" >&2; echo "wineboot failed" >&2; return 1; }
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$logs/wineboot.log" 2>&1 ||
    { cat "$logs/wineboot.log" >&2; echo "could not set Wine's X11 driver up" >&2; return 1; }
}

# Ends every process of this prefix, then the display this script started.
wine_end() {
  wineserver -k 2>/dev/null || true
  if [ -n "${_wine_xvfb:-}" ]; then
    kill "$_wine_xvfb" 2>/dev/null || true
    wait "$_wine_xvfb" 2>/dev/null || true
  fi
}
