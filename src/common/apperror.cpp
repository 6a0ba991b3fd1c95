// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "apperror.h"

// Keeps the message twice, as QString and as UTF-8, so that what() can return a lasting pointer
// without converting. m_text must stay declared before m_utf8, which is converted from it.
AppError::AppError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}

AppError AppError::notInteger(const QString &s)
{
    return AppError(QStringLiteral("'%1' is not a valid integer value").arg(s));
}

AppError AppError::fileNotFound() { return AppError(QStringLiteral("File not found")); }

AppError AppError::ioError(int code) { return AppError(QStringLiteral("I/O error %1").arg(code)); }

AppError AppError::overflow() { return AppError(QStringLiteral("Integer overflow")); }
