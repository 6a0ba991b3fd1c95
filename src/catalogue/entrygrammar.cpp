// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "entrygrammar.h"

namespace {

bool isEntryLine(const QString &line)
{
    return line.startsWith(QLatin1Char('#'));
}

// Characters [from, to) of the line (0-based); empty when the range is empty.
QString cut(const QString &line, qsizetype from, qsizetype to)
{
    from = qMax<qsizetype>(from, 0);
    to = qMin(to, line.size());
    return to > from ? line.mid(from, to - from) : QString();
}

} // namespace

QString ParseEntryName(const QString &line)
{
    if (!isEntryLine(line))
        return {};
    const qsizetype star = line.indexOf(QLatin1Char('*'));
    return star < 0 ? QString() : cut(line, 1, star);
}

QString ParseEntryTags(const QString &line)
{
    if (!isEntryLine(line))
        return {};
    qsizetype dollar = line.indexOf(QLatin1Char('$'));
    if (dollar < 0)
        return {};
    // The editor writes the concretisation mark just before '$'.
    if (line.contains(QLatin1Char('^')))
        --dollar;
    // Without '*' the cut starts at the line's first character, '#' included.
    const qsizetype from = line.indexOf(QLatin1Char('*')) + 1;
    return TrimBlanks(cut(line, from, dollar));
}

QString ParseEntryPrice(const QString &line)
{
    if (!isEntryLine(line))
        return {};
    const qsizetype from = line.indexOf(QLatin1Char('$')) + 1;
    const qsizetype to = line.endsWith(QLatin1Char('^')) ? line.size() - 1 : line.size();
    return TrimBlanks(cut(line, from, to));
}

QString ParseEntryDescription(const QString &nextLine)
{
    if (nextLine.isEmpty() || isEntryLine(nextLine))
        return {};
    return nextLine;
}

TEntryKind ClassifyEntry(const QString &line)
{
    TEntryKind kind = ekPlain;
    if (line.contains(QStringLiteral(", разветвленный")))
        kind = ekConcrete;
    if (line.contains(QStringLiteral("особенность"))) {
        const bool concrete = line.contains(QLatin1Char('^'));
        const bool power = line.contains(QLatin1Char('/'));
        if (concrete)
            kind = ekConcrete;
        if (power)
            kind = concrete ? ekPowerConcrete : ekPower;
    }
    return kind;
}

// Catalogue files count every code up to 32 as blank, not Unicode's idea of white space.
QString TrimBlanks(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s[from].unicode() <= 32)
        ++from;
    while (to > from && s[to - 1].unicode() <= 32)
        --to;
    return s.mid(from, to - from);
}
