// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// The edits that the recovery crash test makes to a sheet, one after another from a seed: the
// worker applies them and keeps the sheet after each, the checking test replays them to know the
// sheet that each kill must have left to restore.

#include "storage/recoveryfile.h"

#include <QRandomGenerator>

namespace recoveryscript {

constexpr int kStartRows = 120;

// A sheet of some weight, so that a write takes long enough to be interrupted. It is named, so
// no edit leaves it with nothing to keep.
inline KeptSheet startSheet(quint32 seed)
{
    KeptSheet k;
    k.Sheet.Identity.CharacterName = QStringLiteral("Герой%1").arg(seed);
    k.Sheet.Points = 100;
    k.Sheet.PointsShown = QStringLiteral("100");
    for (int i = 0; i < kCategoryCount; ++i) {
        const TCategory c = categoryAt(i);
        if (hasUnits(c))
            k.Sheet.attribute(c) = QStringLiteral("1");
        TSheetTable &t = k.Sheet.table(c);
        t.Rows.clear();
        for (int r = 0; r < kStartRows / kCategoryCount; ++r)
            t.Rows.append({QString::number(1 + r % 7), QStringLiteral("Навык %1 раздела %2").arg(r).arg(i),
                           hasUnits(c) ? QString::number(1 + r % 3) : QString()});
    }
    return k;
}

// One change as the player could make it: an identity box, an attribute, a row bought or
// removed, the balance, or the mode.
inline void edit(KeptSheet &k, QRandomGenerator &rng, int step)
{
    TIdentity &id = k.Sheet.Identity;
    const TCategory c = categoryAt(int(rng.bounded(kCategoryCount)));
    TSheetTable &t = k.Sheet.table(c);
    switch (rng.bounded(10)) {
    case 0:
        id.Rank = QStringLiteral("звание %1").arg(step);
        break;
    case 1:
        k.Sheet.attribute(categoryAt(int(rng.bounded(kAttributeCount)))) = QString::number(rng.bounded(101));
        break;
    case 2:
    case 3:
    case 4:
        if (t.isEmpty())
            t.Rows.clear();
        t.Rows.append({QString::number(rng.bounded(1, 20)), QStringLiteral("Покупка %1").arg(step),
                       hasUnits(c) ? QString::number(rng.bounded(1, 6)) : QString()});
        break;
    case 5:
        t.removeRow(int(rng.bounded(t.rowCount())));
        break;
    case 6:
        k.Sheet.Points = int(rng.bounded(-50, 300));
        k.Sheet.PointsShown = QString::number(k.Sheet.Points);
        break;
    case 7: {
        // A year still being typed is kept as it stands.
        const QString years[] = {QStringLiteral("19"), QString(), QStringLiteral("1990"),
                                 QStringLiteral("+2001"), QStringLiteral("7000")};
        id.Year = years[rng.bounded(5)];
        id.Sex = TSex(rng.bounded(3));
        break;
    }
    case 8:
        id.PlayerName = QStringLiteral("Игрок %1").arg(step);
        id.Day = QString::number(rng.bounded(1, 32));
        break;
    default:
        k.Mode = quint8(rng.bounded(gmStandart, gmFree + 1));
        k.StartPoints = int(rng.bounded(0, 500));
        break;
    }
}

inline KeptSheet sheetAfter(quint32 seed, int steps)
{
    KeptSheet k = startSheet(seed);
    QRandomGenerator rng(seed);
    for (int step = 0; step < steps; ++step)
        edit(k, rng, step);
    return k;
}

} // namespace recoveryscript
