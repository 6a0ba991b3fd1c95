// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "numbers.h"

#include "apperror.h"

#include <QtNumeric>

#include <limits>

// Parses decimal text into 32-bit integers and does arithmetic that reports overflow instead of
// wrapping. The parser answers with a bool, and StrToInt turns its false into an exception.
bool tryStrToInt(const QString &s, qint32 &value)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    // Empty text, blanks alone or a lone sign leave no digit to read.
    if (i == n)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // The bound is 2147483648, one above the largest qint32, so that "-2147483648" gets
        // through. Checking after each digit also keeps v from overflowing on long input.
        if (v > qint64(1) << 31)
            return false;
    }
    if (negative)
        v = -v;
    // Without a minus sign, 2147483648 passes the loop and is refused here.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    // Written only on success; a failed parse leaves the caller's value unchanged.
    value = qint32(v);
    return true;
}

qint32 StrToInt(const QString &s)
{
    qint32 v = 0;
    if (!tryStrToInt(s, v))
        throw AppError::notInteger(s);
    return v;
}

qint32 checkedAdd(qint32 a, qint32 b)
{
    qint32 r = 0;
    if (qAddOverflow(a, b, &r))
        throw AppError::overflow();
    return r;
}

qint32 checkedSub(qint32 a, qint32 b)
{
    qint32 r = 0;
    if (qSubOverflow(a, b, &r))
        throw AppError::overflow();
    return r;
}

qint32 checkedMul(qint32 a, qint32 b)
{
    qint32 r = 0;
    if (qMulOverflow(a, b, &r))
        throw AppError::overflow();
    return r;
}
