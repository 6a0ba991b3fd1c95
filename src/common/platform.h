// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// The few things the program asks of the operating system itself; every system call outside
// Qt lives in platform.cpp.
namespace platform {

// Why the system refused the last file operation of this thread, as far as the program tells
// the reasons apart. Unknown: the system gave no reason, or one the program has no words for.
enum class SystemFault { Unknown, NoSpace, NoAccess, NameTooLong, ReadOnly };

// Forgets the last reason, so that one read after the next operation belongs to it.
void clearSystemFault();
SystemFault lastSystemFault();

// Whether a file's own name (no folders) is longer than the file systems of this platform take.
bool nameTooLong(const QString &fileName);

// A write past the size limit of the process (ulimit -f) then fails like a write on a full disk,
// instead of the system ending the program with the sheet being typed.
void ignoreFileSizeLimitSignal();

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
