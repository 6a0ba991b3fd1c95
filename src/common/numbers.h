// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QtGlobal>

// Signed 32-bit decimal; leading blanks and one sign are accepted, nothing else.
// Throws AppError::notInteger.
qint32 StrToInt(const QString &s);
bool tryStrToInt(const QString &s, qint32 &value);

// Checked arithmetic: a result outside the signed 32-bit range throws AppError::overflow.
qint32 checkedAdd(qint32 a, qint32 b);
qint32 checkedSub(qint32 a, qint32 b);
qint32 checkedMul(qint32 a, qint32 b);
