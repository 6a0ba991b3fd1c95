// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

#include <QStringList>

// The male lieutenant Иван of the format's own example: Force 3 with skill A (price 2, one
// unit), Endurance 2, the rest 1, feature B for 10, no rituals, 73 points left of 100.
inline TCharacterSheet ivanSheet()
{
    TCharacterSheet s;
    s.Identity.CharacterName = QStringLiteral("Иван");
    s.Identity.Rank = QStringLiteral("лейтенант");
    s.Identity.Day = QStringLiteral("5");
    s.Identity.Month = QStringLiteral("марта");
    s.Identity.Year = QStringLiteral("1990");
    s.Identity.Sex = TSex::Male;
    s.Attributes = {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                    QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    s.table(TCategory::Force).Rows = {{QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("1")}};
    s.table(TCategory::Features).Rows = {{QStringLiteral("10"), QStringLiteral("B"), QString()}};
    s.Points = 73;
    s.PointsShown = QStringLiteral("73");
    return s;
}

inline QStringList ivanLines()
{
    return {QStringLiteral("#Иван$лейтенант$5.марта.1990$м$73#1$100"),
            QStringLiteral("1$3$2,A,1;"),
            QStringLiteral("2$2$"),
            QStringLiteral("3$1$"),
            QStringLiteral("4$1$"),
            QStringLiteral("5$1$"),
            QStringLiteral("6$1$"),
            QStringLiteral("7$1$"),
            QStringLiteral("8$о$10,B,1;"),
            QStringLiteral("9$р$")};
}

// A record of name whose Force value tells the records apart.
inline QStringList recordOf(const QString &name, const QString &force)
{
    QStringList lines = ivanLines();
    lines[0].replace(QStringLiteral("#Иван$"), QLatin1Char('#') + name + QLatin1Char('$'));
    lines[1] = QStringLiteral("1$") + force + QStringLiteral("$2,A,1;");
    return lines;
}

// What a reset for a mode leaves, as the sheet's own reset does it (the identity stays).
inline void resetSheetFor(TCharacterSheet &s, quint8 mode, qint32 startPoints)
{
    const QString attrMin = mode >= 3 ? QStringLiteral("0") : QStringLiteral("1");
    s.Attributes.fill(attrMin);
    for (TSheetTable &t : s.Tables)
        t.clear();
    s.Points = startPoints;
    s.PointsShown = QString::number(startPoints);
    s.KnownMagicKinds.clear();
    s.HasPsychicFeature = false;
}

// Every stored or rebuilt value of a sheet, one per line, so a comparison shows what differs.
inline QStringList describeSheet(const TCharacterSheet &s)
{
    const TIdentity &id = s.Identity;
    QStringList out{QStringLiteral("player=") + id.PlayerName,
                    QStringLiteral("name=") + id.CharacterName,
                    QStringLiteral("rank=") + id.Rank,
                    QStringLiteral("date=%1|%2|%3").arg(id.Day, id.Month, id.Year),
                    QStringLiteral("sex=%1").arg(int(id.Sex)),
                    QStringLiteral("points=%1 shown=%2").arg(s.Points).arg(s.PointsShown),
                    QStringLiteral("magic=") + s.KnownMagicKinds,
                    QStringLiteral("psychic=%1").arg(s.HasPsychicFeature)};
    for (int i = 0; i < kCategoryCount; ++i) {
        const TCategory c = categoryAt(i);
        QString line = categoryName(c) + QLatin1Char('=') + (hasUnits(c) ? s.attribute(c) : QString()) +
                       QLatin1Char(':');
        for (const TSheetRow &r : s.table(c).Rows)
            line += QStringLiteral(" [%1|%2|%3]").arg(r.Price, r.Name, r.Units);
        out << line;
    }
    return out;
}
