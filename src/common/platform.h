// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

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

} // namespace platform
