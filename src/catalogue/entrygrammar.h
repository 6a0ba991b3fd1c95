// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

// One catalogue entry line: '#' Name '*' Tags '$' PriceText, with an optional '^' mark.
enum TEntryKind : quint8 { ekPlain = 0, ekConcrete = 1, ekPower = 2, ekPowerConcrete = 3 };

struct TCatalogueEntry
{
    QString Name;
    QString Tags;
    QString PriceText;
    QString Description;
    TEntryKind Kind = ekPlain;
};

QString ParseEntryName(const QString &line);
QString ParseEntryTags(const QString &line);
QString ParseEntryPrice(const QString &line);
// Given the line that follows an entry line.
QString ParseEntryDescription(const QString &nextLine);
TEntryKind ClassifyEntry(const QString &line);

// Removes leading and trailing characters with codes 0 to 32, the files' notion of blanks.
QString TrimBlanks(const QString &s);
