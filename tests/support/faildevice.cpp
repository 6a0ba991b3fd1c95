// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "faildevice.h"

#include <QDir>
#include <QtGlobal>

#include <cerrno>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Counts down a budget held by reference, so devices made by one WriteBudget spend the same bytes.
FailDevice::FailDevice(QIODevice &file, qint64 &budget) : m_file(file), m_budget(budget)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 FailDevice::writeData(const char *data, qint64 len)
{
    if (m_budget >= 0 && len > m_budget) {
        m_file.write(data, m_budget);
        m_budget = 0;
        setErrorString(QStringLiteral("No space left on device"));
        // As the system tells a full disk, so that the program names the cause as it would.
#ifdef Q_OS_WIN
        SetLastError(ERROR_DISK_FULL);
#else
        errno = ENOSPC;
#endif
        return -1;
    }
    if (m_budget >= 0)
        m_budget -= len;
    return m_file.write(data, len);
}

textfile::DeviceFactory WriteBudget::devices()
{
    return [this](QIODevice &file) { return std::make_unique<FailDevice>(file, m_left); };
}

QString fullDiskText(const QString &file)
{
    return QStringLiteral("Не удалось записать файл «%1»: не хватает места на диске.")
        .arg(QDir::toNativeSeparators(file));
}
