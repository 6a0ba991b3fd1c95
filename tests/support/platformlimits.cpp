// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "platformlimits.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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
