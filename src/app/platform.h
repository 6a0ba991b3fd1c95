// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// What the program does differently on Linux and on Windows, in one place.
namespace platform {

// The command line as the user typed it, the program's name first, before any application
// object exists. On Windows it is read as UTF-16, so that a name outside the ANSI code page
// (a Russian name on a Western system) arrives whole.
QStringList arguments(int argc, char *argv[]);

// Writes text to out (stdout or stderr). The Windows program has no console of its own: it
// writes to the console it was started from, in UTF-16 so that any code page shows Russian, or,
// when the stream was redirected to a file or a pipe, as UTF-8.
void print(std::FILE *out, const QString &text);

// Makes a QGuiApplication made next need no display: the offscreen platform on Linux. The
// Windows platform needs none as long as no window is shown.
void runWithoutDisplay();

} // namespace platform
