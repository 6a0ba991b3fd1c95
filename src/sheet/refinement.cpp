// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "refinement.h"

#include "common/numbers.h"

namespace refinement {

// A text without a slash, even an empty one, counts as one level: 2/4/6 gives 3 and 5 gives 1.
// Levels keeps empty parts, so its size matches this count.
int LevelCount(const QString &priceText)
{
    return int(priceText.count(QLatin1Char('/'))) + 1;
}

QStringList Levels(const QString &priceText)
{
    return priceText.split(QLatin1Char('/'));
}

QString powerCaption(int levelCount)
{
    return QStringLiteral("Укажите \"мощность\" особенности (min - 1, max - ") + QString::number(levelCount) +
           QLatin1Char(')');
}

// After OutOfRange, level already holds the typed number, so use it only after Ok.
LevelCheck checkLevel(const QString &powerText, int levelCount, int &level)
{
    if (!tryStrToInt(powerText, level))
        return LevelCheck::NotNumber;
    if (level < 1 || level > levelCount)
        return LevelCheck::OutOfRange;
    return LevelCheck::Ok;
}

bool stepLevel(QString &powerText, int levelCount, int delta)
{
    qint32 v = 0;
    if (!tryStrToInt(powerText, v))
        return false;
    // The old value is tested, which suits steps of 1: of 3 levels, 2 goes to 3 and 3 stays. A
    // typed 9 can still step down to 8.
    if ((delta > 0 && v < levelCount) || (delta < 0 && v > 1))
        powerText = QString::number(v + delta);
    return true;
}

// Level 2 of 3 with "x" gives "2 из 3: x". Without needsConcrete the text is empty, however many
// levels there are.
QString refinementText(bool needsConcrete, int levelCount, const QString &powerText, const QString &concrete)
{
    if (!needsConcrete)
        return {};
    if (levelCount == 1)
        return concrete;
    return powerText + QStringLiteral(" из ") + QString::number(levelCount) + QStringLiteral(": ") + concrete;
}

} // namespace refinement
