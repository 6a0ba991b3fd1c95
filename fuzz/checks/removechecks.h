// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// RemoveCharacter and ReplaceCharacter over an input as a whole character file: what they write
// must read again, hold no old record of the name and every other record as it read before.

#include "characterchecks.h"
#include "common/linescanner.h"

#include <algorithm>

namespace fuzzcheck {

inline QStringList without(QStringList names, const QString &name)
{
    names.removeAll(name);
    return names;
}

// A record as removal copies it: its header and the lines after it up to and including its
// Rituals line, or up to the next header or the end.
struct RecordBlock
{
    QString name;
    QStringList lines;
    // A load reads exactly these lines: one of them is empty, or nothing but empty lines comes
    // before the next header or the end. Otherwise a load reads on into stray lines after the
    // Rituals line; removal keeps them but drops the empty lines between, so the load of such a
    // damaged record may change when another record goes.
    bool closed = false;

    bool operator==(const RecordBlock &o) const { return name == o.name && lines == o.lines; }
};

inline QList<RecordBlock> recordBlocks(const QString &text)
{
    QStringList all;
    LineScanner scanner(text);
    QString line;
    while (scanner.nextDirect(line))
        all << line;

    QList<RecordBlock> blocks;
    int i = 0;
    while (i < all.size()) {
        if (!takenAsHeader(all[i])) {
            ++i;
            continue;
        }
        RecordBlock b;
        b.lines << all[i].mid(all[i].indexOf(QLatin1Char('#')));
        b.name = RecordName(b.lines.first());
        QStringList segment;
        for (++i; i < all.size() && !takenAsHeader(all[i]); ++i)
            segment << all[i];
        qsizetype end = 0;
        while (end < segment.size() && !segment[end].startsWith(QLatin1Char('9')))
            ++end;
        end = qMin(end + 1, segment.size());
        const QStringList body = segment.mid(0, end);
        const QStringList rest = segment.mid(end);
        b.lines << body;
        b.closed = body.contains(QString()) ||
                   std::all_of(rest.begin(), rest.end(), [](const QString &l) { return l.isEmpty(); });
        blocks << b;
    }
    return blocks;
}

inline QList<RecordBlock> blocksWithout(QList<RecordBlock> blocks, const QString &name)
{
    blocks.removeIf([&](const RecordBlock &b) { return b.name == name; });
    return blocks;
}

// The file as it was, read once for every removal and replacement tried on it.
struct Before
{
    QByteArray data;
    QStringList names;
    QList<RecordBlock> blocks;
    QStringList others; // the names tried, each as the one to remove
    QList<Load> loads;  // how each of them loaded
    QList<bool> stable; // whether that load must stay the same when another record goes

    Before(const QString &path, const QByteArray &bytes) : data(bytes)
    {
        writeFile(path, data);
        names = ReadRecordNames(path);
        blocks = recordBlocks(textfile::decode(data));
        others = distinctNames(names, 4);
        for (const QString &n : others) {
            loads << Load(path, n);
            // Of several records of a name the last one compared loads, and a header right after
            // a loaded record is not compared: taking a record from between two namesakes may
            // rightly change which one loads. A record that stray lines follow may change too.
            bool closed = true;
            for (const RecordBlock &b : blocks)
                closed = closed && (b.name != n || b.closed);
            stable << (names.count(n) == 1 && closed);
        }
    }
};

inline void requireOthersKept(const QString &path, const Before &before, const QString &name,
                              const QString &doing)
{
    const QString what = doing + QLatin1Char(' ') + shown(name);
    const QList<RecordBlock> expected = blocksWithout(before.blocks, name);
    const QList<RecordBlock> after = blocksWithout(recordBlocks(textfile::decode(readFile(path))), name);
    require(after == expected, QStringLiteral("%1 of %2 records are kept after %3")
                                   .arg(after.size())
                                   .arg(expected.size())
                                   .arg(what));
    for (int i = 0; i < before.others.size(); ++i) {
        if (before.others[i] != name && before.stable[i])
            require(
                Load(path, before.others[i]).sameAs(before.loads[i]),
                QStringLiteral("record %1 reads differently after %2").arg(shown(before.others[i]), what));
    }
}

inline void checkRemoval(const QString &path, const Before &before, const QString &name)
{
    writeFile(path, before.data);
    const QString what = shown(name);
    try {
        RemoveCharacter(path, name);
    } catch (const AppError &) {
        // A refusal must leave the file exactly as it was.
        require(readFile(path) == before.data, QStringLiteral("refused removal changed the file: ") + what);
        return;
    }
    require(ReadRecordNames(path) == without(before.names, name),
            QStringLiteral("record names after removing ") + what);
    // What the commands hand on instead of reading the file again.
    const CharacterRemoval removal(before.data, name, CharacterRemoval::Names::Kept);
    require(removal.found() == before.names.contains(name) &&
                removal.keptNames() == without(before.names, name) && removal.result() == readFile(path),
            QStringLiteral("the removal's own account differs from the file: ") + what);
    require(!FindCharacterRecord(path, name), QStringLiteral("removed record still found: ") + what);
    requireOthersKept(path, before, name, QStringLiteral("removing"));
    // A second removal has nothing left to do.
    const QByteArray once = readFile(path);
    RemoveCharacter(path, name);
    require(readFile(path) == once, QStringLiteral("second removal changed the file: ") + what);
}

// A save over an existing character: every record of the name goes and the new one is appended,
// loading as it was composed.
inline void checkReplacement(const QString &path, const Before &before, const QString &name)
{
    writeFile(path, before.data);
    const QString what = shown(name);
    TCharacterSheet sheet;
    sheet.Identity.CharacterName = name;
    sheet.Identity.Sex = TSex::Male;
    sheet.PointsShown = QStringLiteral("7");
    sheet.Attributes.fill(QStringLiteral("2"));
    sheet.table(TCategory::Force).Rows = {
        TSheetRow{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("2")}};
    QStringList record;
    try {
        record = ComposeRecord(sheet, gmStandart, 100);
    } catch (const AppError &) {
        return; // a name that a record cannot hold; the save refuses it before any file is touched
    }
    try {
        ReplaceCharacter(path, name, record);
    } catch (const AppError &) {
        require(readFile(path) == before.data,
                QStringLiteral("refused replacement changed the file: ") + what);
        return;
    }
    require(ReadRecordNames(path) == without(before.names, name) << name,
            QStringLiteral("record names after replacing ") + what);
    const Load saved(path, name);
    require(saved.found && !saved.error && saved.sheet.Attributes == sheet.Attributes &&
                sameRows(saved.sheet.table(TCategory::Force), sheet.table(TCategory::Force)) &&
                saved.sheet.PointsShown == sheet.PointsShown,
            QStringLiteral("replaced record does not load as saved: ") + what);
    requireOthersKept(path, before, name, QStringLiteral("replacing"));
}

inline void checkRemoveCharacter(const QString &appDir, const QByteArray &data)
{
    const QString path = datapaths::charactersDir(appDir) + QStringLiteral("Fuzz.txt");
    const Before before(path, data);
    for (const QString &n : before.others) {
        checkRemoval(path, before, n);
        checkReplacement(path, before, n);
    }
    const QString unlisted = QStringLiteral("\x01unlisted");
    if (!before.names.contains(unlisted))
        checkRemoval(path, before, unlisted);
}

} // namespace fuzzcheck
