#pragma once

// RemoveCharacter and ReplaceCharacter over an input as a whole character file: what they write
// must read again, hold no old record of the name and every other record as it read before.

#include "characterchecks.h"

namespace fuzzcheck {

inline QStringList without(QStringList names, const QString &name)
{
    names.removeAll(name);
    return names;
}

inline void checkRemoval(const QString &path, const QByteArray &data, const QString &name,
                         const QStringList &names, const QList<Load> &loads, const QStringList &others)
{
    writeFile(path, data);
    const QString what = shown(name);
    try {
        RemoveCharacter(path, name);
    } catch (const AppError &) {
        // A refusal must leave the file exactly as it was.
        require(readFile(path) == data, QStringLiteral("refused removal changed the file: ") + what);
        return;
    }
    const QStringList after = ReadRecordNames(path);
    require(after == without(names, name), QStringLiteral("records after removing %1: %2 of %3")
                                               .arg(what, after.join(QLatin1Char('|')), names.join(QLatin1Char('|'))));
    require(!FindCharacterRecord(path, name), QStringLiteral("removed record still found: ") + what);
    // A name held by one record loads as before. Of several records of a name, the one that
    // loads is the last one the scan compares, and a header right after a loaded record is not
    // compared; so taking away a record between two namesakes may rightly change which loads.
    for (int i = 0; i < others.size(); ++i) {
        if (others[i] == name || names.count(others[i]) != 1)
            continue;
        require(Load(path, others[i]).sameAs(loads[i]),
                QStringLiteral("record %1 reads differently after removing %2").arg(shown(others[i]), what));
    }
    // A second removal has nothing left to do.
    const QByteArray once = readFile(path);
    RemoveCharacter(path, name);
    require(readFile(path) == once, QStringLiteral("second removal changed the file: ") + what);
}

// A save over an existing character: every record of the name goes and the new one is appended,
// loading as it was composed.
inline void checkReplacement(const QString &path, const QByteArray &data, const QString &name,
                             const QStringList &names, const QList<Load> &loads, const QStringList &others)
{
    writeFile(path, data);
    const QString what = shown(name);
    TCharacterSheet sheet;
    sheet.Identity.CharacterName = name;
    sheet.Identity.Sex = TSex::Male;
    sheet.PointsShown = QStringLiteral("7");
    sheet.Attributes.fill(QStringLiteral("2"));
    sheet.table(TCategory::Force).Rows = {TSheetRow{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("2")}};
    QStringList record;
    try {
        record = ComposeRecord(sheet, gmStandart, 100);
    } catch (const AppError &) {
        return; // a name that a record cannot hold; the save refuses it before any file is touched
    }
    try {
        ReplaceCharacter(path, name, record);
    } catch (const AppError &) {
        require(readFile(path) == data, QStringLiteral("refused replacement changed the file: ") + what);
        return;
    }
    require(ReadRecordNames(path) == without(names, name) << name,
            QStringLiteral("records after replacing ") + what);
    const Load saved(path, name);
    require(saved.found && !saved.error && saved.sheet.Attributes == sheet.Attributes &&
                sameRows(saved.sheet.table(TCategory::Force), sheet.table(TCategory::Force)) &&
                saved.sheet.PointsShown == sheet.PointsShown,
            QStringLiteral("replaced record does not load as saved: ") + what);
    for (int i = 0; i < others.size(); ++i) {
        if (others[i] == name || names.count(others[i]) != 1)
            continue;
        require(Load(path, others[i]).sameAs(loads[i]),
                QStringLiteral("record %1 reads differently after replacing %2").arg(shown(others[i]), what));
    }
}

inline void checkRemoveCharacter(const QString &appDir, const QByteArray &data)
{
    const QString path = datapaths::charactersDir(appDir) + QStringLiteral("Fuzz.txt");
    writeFile(path, data);
    const QStringList names = ReadRecordNames(path);
    const QStringList others = distinctNames(names, 4);
    QList<Load> loads;
    for (const QString &n : others)
        loads << Load(path, n);

    for (const QString &n : others) {
        checkRemoval(path, data, n, names, loads, others);
        checkReplacement(path, data, n, names, loads, others);
    }
    const QString unlisted = QStringLiteral("\x01unlisted");
    if (!names.contains(unlisted))
        checkRemoval(path, data, unlisted, names, loads, others);
}

} // namespace fuzzcheck
