// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// The characters and catalogue entries that the crash tests write, the steps that change them,
// and the exact bytes each state must have on disk. The worker and the checking test share this,
// so the test knows the old and the new form of every step the worker was killed in.

#include "common/textfile.h"
#include "sheet/sheettypes.h"
#include "storage/characterfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace crashworld {

const QString kPlayer = QStringLiteral("Игрок");
const QString kPlayerFile = QStringLiteral("p.txt");
constexpr int kSlots = 40;

// One character: its slot never changes, gen counts replacements, ren renames.
struct TForm
{
    int slot = 0;
    int gen = 0;
    int ren = 0;
    bool operator==(const TForm &o) const { return slot == o.slot && gen == o.gen && ren == o.ren; }
};
using TRoster = QVector<TForm>; // in file order

inline QString heroName(int slot, int ren)
{
    return QStringLiteral("Герой%1").arg(slot) + (ren ? QStringLiteral("-%1").arg(ren) : QString());
}

// A sheet of some weight, so that a rewrite takes long enough to be interrupted.
inline TCharacterSheet heroSheet(const TForm &f)
{
    TCharacterSheet s;
    s.Identity.PlayerName = kPlayer;
    s.Identity.CharacterName = heroName(f.slot, f.ren);
    s.Identity.Rank = QStringLiteral("вариант %1").arg(f.gen);
    s.Identity.Day = QStringLiteral("5");
    s.Identity.Month = QStringLiteral("марта");
    s.Identity.Year = QStringLiteral("1990");
    s.Identity.Sex = f.slot % 2 ? TSex::Female : TSex::Male;
    for (int a = 0; a < kAttributeCount; ++a) {
        const TCategory c = categoryAt(a);
        s.attribute(c) = QString::number(1 + (f.slot + a) % 5);
        s.table(c).Rows.clear();
        for (int r = 0; r < 3 + (f.slot + a) % 4; ++r)
            s.table(c).Rows.append({QStringLiteral("2"),
                                    QStringLiteral("Навык %1-%2 героя %3").arg(a).arg(r).arg(f.slot),
                                    QString::number(1 + r % 3)});
    }
    s.table(TCategory::Features).Rows = {
        {QStringLiteral("10"), QStringLiteral("Особенность героя"), QString()},
        {QStringLiteral("3"), QStringLiteral("Удача"), QString()}};
    s.Points = 100 - f.gen;
    s.PointsShown = QString::number(s.Points);
    return s;
}

inline QByteArray rosterBytes(const TRoster &roster)
{
    QStringList lines;
    for (const TForm &f : roster)
        lines += ComposeRecord(heroSheet(f), gmStandart, 100);
    return textfile::encodeLines(lines);
}

inline int findSlot(const TRoster &roster, int slot)
{
    for (int i = 0; i < roster.size(); ++i)
        if (roster[i].slot == slot)
            return i;
    return -1;
}

enum class TCharOp { SaveNew, Replace, Rename, Delete };
struct TCharStep
{
    TCharOp op;
    int slot;
};

inline const char *charOpName(TCharOp op)
{
    switch (op) {
    case TCharOp::SaveNew:
        return "save";
    case TCharOp::Replace:
        return "replace";
    case TCharOp::Rename:
        return "rename";
    case TCharOp::Delete:
        return "delete";
    }
    return "?";
}

inline bool charOpFromName(const QString &name, TCharOp &op)
{
    for (TCharOp o : {TCharOp::SaveNew, TCharOp::Replace, TCharOp::Rename, TCharOp::Delete})
        if (name == QLatin1String(charOpName(o))) {
            op = o;
            return true;
        }
    return false;
}

// The roster after a step, as the commands leave the file: a saved, replaced or renamed
// character stands last.
inline TRoster applied(TRoster roster, const TCharStep &step)
{
    const int at = findSlot(roster, step.slot);
    TForm f = at >= 0 ? roster[at] : TForm{step.slot, 0, 0};
    if (at >= 0)
        roster.remove(at);
    switch (step.op) {
    case TCharOp::SaveNew:
        roster.append(f);
        break;
    case TCharOp::Replace:
        ++f.gen;
        roster.append(f);
        break;
    case TCharOp::Rename:
        ++f.ren;
        roster.append(f);
        break;
    case TCharOp::Delete:
        break;
    }
    return roster;
}

inline QString encodeRoster(const TRoster &roster)
{
    QStringList parts;
    for (const TForm &f : roster)
        parts << QStringLiteral("%1.%2.%3").arg(f.slot).arg(f.gen).arg(f.ren);
    return parts.join(QLatin1Char(','));
}

inline TRoster decodeRoster(const QString &text)
{
    TRoster roster;
    for (const QString &p : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList n = p.split(QLatin1Char('.'));
        roster.append({n.value(0).toInt(), n.value(1).toInt(), n.value(2).toInt()});
    }
    return roster;
}

// --- catalogues ---

constexpr int kEntries = 300;
const QString kCatalogueFile = QStringLiteral("Force.txt");
const QString kMagicListFile = QStringLiteral("MagicList.txt");
const QString kFirstKindLine = QStringLiteral("Огонь#FireRituals.txt");

struct TEntryForm
{
    int k = 0;
    int gen = 0;
    bool operator==(const TEntryForm &o) const { return k == o.k && gen == o.gen; }
};

struct TCatalogueState
{
    QVector<TEntryForm> entries; // in file order
    QVector<int> kinds;          // the numbers of the kinds added after Огонь, in list order
    bool operator==(const TCatalogueState &o) const { return entries == o.entries && kinds == o.kinds; }
};

inline QString skillName(int k)
{
    return QStringLiteral("Навык%1").arg(k);
}
inline QString skillDescription(const TEntryForm &e)
{
    return QStringLiteral("Описание навыка %1, вариант %2: бегать, прыгать и не падать.").arg(e.k).arg(e.gen);
}
inline QString kindName(int n)
{
    return QStringLiteral("Магия%1").arg(n);
}
inline QString ritualsStem(int n)
{
    return QStringLiteral("M%1Rituals").arg(n);
}

// An entry as the editor writes it for a plain skill of the first difficulty.
inline QStringList entryLines(const TEntryForm &e)
{
    return {QLatin1Char('#') + skillName(e.k) + QStringLiteral("*простой$1"), skillDescription(e)};
}

inline QByteArray catalogueBytes(const TCatalogueState &s)
{
    QStringList lines;
    for (const TEntryForm &e : s.entries)
        lines += entryLines(e);
    return textfile::encodeLines(lines);
}

inline QByteArray magicListBytes(const TCatalogueState &s)
{
    QStringList lines{kFirstKindLine};
    for (int n : s.kinds)
        lines << kindName(n) + QLatin1Char('#') + ritualsStem(n) + QStringLiteral(".txt");
    return textfile::encodeLines(lines);
}

inline int findEntry(const TCatalogueState &s, int k)
{
    for (int i = 0; i < s.entries.size(); ++i)
        if (s.entries[i].k == k)
            return i;
    return -1;
}

enum class TCatOp { Replace, Delete, Add, NewKind };
struct TCatStep
{
    TCatOp op;
    int arg; // the entry, or the new kind's number
};

inline const char *catOpName(TCatOp op)
{
    switch (op) {
    case TCatOp::Replace:
        return "replace";
    case TCatOp::Delete:
        return "delete";
    case TCatOp::Add:
        return "add";
    case TCatOp::NewKind:
        return "kind";
    }
    return "?";
}

inline bool catOpFromName(const QString &name, TCatOp &op)
{
    for (TCatOp o : {TCatOp::Replace, TCatOp::Delete, TCatOp::Add, TCatOp::NewKind})
        if (name == QLatin1String(catOpName(o))) {
            op = o;
            return true;
        }
    return false;
}

// A replaced or added entry stands last; a new kind comes last in MagicList.txt.
inline TCatalogueState applied(TCatalogueState s, const TCatStep &step)
{
    if (step.op == TCatOp::NewKind) {
        s.kinds.append(step.arg);
        return s;
    }
    const int at = findEntry(s, step.arg);
    TEntryForm e = at >= 0 ? s.entries[at] : TEntryForm{step.arg, 0};
    if (at >= 0)
        s.entries.remove(at);
    if (step.op == TCatOp::Replace)
        ++e.gen;
    if (step.op != TCatOp::Delete)
        s.entries.append(e);
    return s;
}

inline QString encodeCatalogue(const TCatalogueState &s)
{
    QStringList entries, kinds;
    for (const TEntryForm &e : s.entries)
        entries << QStringLiteral("%1.%2").arg(e.k).arg(e.gen);
    for (int n : s.kinds)
        kinds << QString::number(n);
    return entries.join(QLatin1Char(',')) + QLatin1Char('|') + kinds.join(QLatin1Char(','));
}

inline TCatalogueState decodeCatalogue(const QString &text)
{
    TCatalogueState s;
    const QStringList halves = text.split(QLatin1Char('|'));
    for (const QString &p : halves.value(0).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList n = p.split(QLatin1Char('.'));
        s.entries.append({n.value(0).toInt(), n.value(1).toInt()});
    }
    for (const QString &p : halves.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        s.kinds.append(p.toInt());
    return s;
}

inline int nextKindNumber(const TCatalogueState &s)
{
    return s.kinds.isEmpty() ? 1 : *std::max_element(s.kinds.begin(), s.kinds.end()) + 1;
}

} // namespace crashworld
