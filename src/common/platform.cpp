// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "platform.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace platform {

#ifdef Q_OS_WIN

void clearSystemFault()
{
    SetLastError(ERROR_SUCCESS);
}

SystemFault lastSystemFault()
{
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        return SystemFault::NoSpace;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return SystemFault::NoAccess;
    case ERROR_FILENAME_EXCED_RANGE:
        return SystemFault::NameTooLong;
    case ERROR_WRITE_PROTECT:
        return SystemFault::ReadOnly;
    default:
        return SystemFault::Unknown;
    }
}

bool nameTooLong(const QString &fileName)
{
    // NTFS and FAT count UTF-16 units.
    return fileName.size() > 255;
}

void ignoreFileSizeLimitSignal() {}

#else

void clearSystemFault()
{
    errno = 0;
}

SystemFault lastSystemFault()
{
    switch (errno) {
    case ENOSPC:
    case EFBIG: // past the process's file-size limit: to the user it is a full disk
#ifdef EDQUOT
    case EDQUOT:
#endif
        return SystemFault::NoSpace;
    case EACCES:
    case EPERM:
        return SystemFault::NoAccess;
    case ENAMETOOLONG:
        return SystemFault::NameTooLong;
    case EROFS:
        return SystemFault::ReadOnly;
    default:
        return SystemFault::Unknown;
    }
}

bool nameTooLong(const QString &fileName)
{
    // The file systems of Linux count bytes of UTF-8.
    return fileName.toUtf8().size() > 255;
}

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

#endif

} // namespace platform
