// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "platform.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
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

namespace {

bool isConsole(HANDLE h)
{
    DWORD mode = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

// The console the program was started from, attached once; null when there is none (started
// from the desktop).
HANDLE parentConsole()
{
    static const HANDLE console = []() -> HANDLE {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return nullptr;
        const HANDLE h = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        return h == INVALID_HANDLE_VALUE ? nullptr : h;
    }();
    return console;
}

} // namespace

QStringList arguments(int, char *[])
{
    QStringList args;
    int count = 0;
    LPWSTR *words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return args;
    for (int i = 0; i < count; ++i)
        args << QString::fromWCharArray(words[i]);
    LocalFree(words);
    return args;
}

void print(std::FILE *out, const QString &text)
{
    const DWORD which = out == stderr ? STD_ERROR_HANDLE : out == stdout ? STD_OUTPUT_HANDLE : 0;
    HANDLE h = which ? GetStdHandle(which) : nullptr;
    if (which && !isConsole(h) && (h == nullptr || h == INVALID_HANDLE_VALUE))
        h = parentConsole();
    if (isConsole(h)) {
        // The console shows UTF-16 whatever its code page, and starts a new line at an LF.
        DWORD written = 0;
        WriteConsoleW(h, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()), &written,
                      nullptr);
        return;
    }
    // Redirected: the same bytes as on Linux, UTF-8 with LF line ends.
    const QByteArray bytes = text.toUtf8();
    if (which && h != nullptr && h != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(h, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
        return;
    }
    std::fputs(bytes.constData(), out);
    std::fflush(out);
}

void runWithoutDisplay() {}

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

QStringList arguments(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

void print(std::FILE *out, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), out);
    std::fflush(out);
}

void runWithoutDisplay()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

#endif

} // namespace platform
