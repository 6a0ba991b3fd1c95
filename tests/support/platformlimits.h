// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QtGlobal>

// Where a test needs what one platform has and another has not, the reason it cannot run here,
// or empty when it can.

// Making a folder read-only (QFile::setPermissions) stops this process's writes into it: not
// for root, and not on Windows, which keeps a folder's read-only flag for other uses.
QString folderPermissionsDoNotHold();

// While it lives, no file of the process can grow past the given size, and writes beyond fail,
// as on a full disk: a resource limit, which Windows has not.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Why no limit can be set here, or empty.
    static QString unavailable();

private:
    quint64 m_oldSoft = 0;
    quint64 m_oldHard = 0;
};
