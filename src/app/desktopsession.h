// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QtMessageHandler>

// What depends on the desktop session the program starts in: whether it can show a window at all, and
// what Qt itself may print on the command line.
namespace desktopsession {

// False where the window would certainly find no display: on X11 and Wayland systems, neither
// DISPLAY nor WAYLAND_DISPLAY set and no platform chosen with QT_QPA_PLATFORM. Always true on
// Windows and macOS, whose window system is always there.
bool hasGraphicalSession();

// While it lives, Qt's abort for a platform plugin that cannot start (a DISPLAY that names no
// running server) prints text on stderr and ends the program with exitCode instead.
class WindowStartGuard
{
public:
    WindowStartGuard(const QString &text, int exitCode);
    ~WindowStartGuard();
    WindowStartGuard(const WindowStartGuard &) = delete;
    WindowStartGuard &operator=(const WindowStartGuard &) = delete;

private:
    QtMessageHandler m_previous;
};

// For the command line: Qt's own notes and warnings (an unset XDG_RUNTIME_DIR, font
// configuration) are dropped, so that only the program's words reach the terminal; critical and
// fatal messages still pass.
void keepQtQuiet();

} // namespace desktopsession
