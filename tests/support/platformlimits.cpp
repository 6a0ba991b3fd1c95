// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "platformlimits.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

// Tells tests whether the platform can hold back writes, and limits file size where it can. On
// Unix, FileSizeLimit lowers a limit of the whole process when built and puts the former values
// back when destroyed, so nested limits must end in reverse order. Elsewhere it does nothing, and
// unavailable() gives the reason.
QString folderPermissionsDoNotHold()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        return QStringLiteral("running as root: permissions do not stop root's writes");
    return {};
#else
    return QStringLiteral("Windows does not stop writes into a read-only folder; only an access list does");
#endif
}

#ifdef Q_OS_UNIX

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // The write past the limit fails with EFBIG instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    m_oldSoft = old.rlim_cur;
    m_oldHard = old.rlim_max;
    rlimit small = old;
    // Only the soft limit goes down: a process without privileges could not raise a lowered hard
    // limit again.
    small.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit old{};
    old.rlim_cur = rlim_t(m_oldSoft);
    old.rlim_max = rlim_t(m_oldHard);
    setrlimit(RLIMIT_FSIZE, &old);
}

QString FileSizeLimit::unavailable()
{
    return {};
}

#else

FileSizeLimit::FileSizeLimit(qint64) {}

FileSizeLimit::~FileSizeLimit() = default;

QString FileSizeLimit::unavailable()
{
    return QStringLiteral("Windows has no file-size limit to stand for a full disk");
}

#endif
