#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Listens on the desktop accessibility bus for the events a screen reader follows, so that the
# program's bridge sends them as it would to a screen reader. Prints "listening" once registered
# and, when stopped, how many events arrived.
import signal
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = [
    "focus:", "window:", "object:children-changed", "object:state-changed", "object:property-change",
    "object:selection-changed", "object:active-descendant-changed", "object:text-changed",
    "object:text-caret-moved", "object:row-inserted", "object:row-deleted", "object:model-changed",
]

received = 0


def on_event(_event):
    global received
    received += 1


def stop(*_args):
    sys.stderr.write("screen reader: %d events received\n" % received)
    Atspi.event_quit()


listener = Atspi.EventListener.new(on_event)
for name in EVENTS:
    listener.register(name)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
print("listening", flush=True)
Atspi.event_main()
