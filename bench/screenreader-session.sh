#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Runs a command as a screen reader meets it: a virtual X server, a session bus with the
# desktop accessibility bus started, the program's bridge switched on and a listener registered
# for the events a screen reader follows. Needs what tools/setup.sh installs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${MORVENTA_SCREENREADER_SESSION:-}" ]; then
  export MORVENTA_SCREENREADER_SESSION=1
  exec dbus-run-session -- "$0" "$@" 2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' \
                                           -e 'Successfully activated' -e 'SpiRegistry daemon' >&2)
fi
# Qt's bridge looks for an accessibility bus that is already running.
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
coproc reader { exec /usr/bin/python3 "$here/screenreader.py"; }
reader_pid=$reader_PID
read -r -t 20 ready <&"${reader[0]}" || true
[ "${ready:-}" = "listening" ] || { echo "the screen reader listener did not start" >&2; exit 2; }
status=0
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$@" || status=$?
kill -TERM "$reader_pid" 2>/dev/null || true
wait "$reader_pid" 2>/dev/null || true
exit "$status"
