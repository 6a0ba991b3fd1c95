// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// ReadCharacter over an input as a whole character file; RecordName and ReadTableLine over its
// lines; each line also as the one table line of a sound record, for the magic kinds and the
// psychic flag gathered from it.

#include "checkcore.h"

#include "common/numbers.h"
#include "common/textfile.h"
#include "storage/characterfile.h"

#include <optional>

namespace fuzzcheck {

// A load as the load command does it, with a reset standing in for the sheet's own.
struct Load
{
    TCharacterSheet sheet = sentinelSheet();
    int modeSwitches = 0;
    bool found = false;
    std::optional<QString> error; // the AppError text of a refused record

    // wholeText: read over the whole decoded file, which is what a load from the first record of
    // the name must come to.
    Load(const QString &path, const QString &name, bool wholeText = false)
    {
        const auto setMode = [this, &name](quint8 mode, qint32 startPoints) {
            require(mode >= gmStandart && mode <= gmFree,
                    QStringLiteral("mode %1 passed on for ").arg(mode) + shown(name));
            ++modeSwitches;
            TIdentity identity = sheet.Identity;
            sheet = TCharacterSheet{};
            sheet.Identity = identity;
            sheet.Points = startPoints;
            sheet.PointsShown = QString::number(startPoints);
        };
        try {
            found = wholeText ? ReadCharacterText(textfile::readAll(path), path, name, sheet, setMode)
                              : ReadCharacter(path, name, sheet, setMode);
        } catch (const AppError &e) {
            error = e.text();
        }
    }

    bool sameAs(const Load &o) const
    {
        return found == o.found && modeSwitches == o.modeSwitches && error == o.error &&
               sameSheet(sheet, o.sheet);
    }
};

inline void checkLoaded(const Load &load, const QString &name)
{
    if (load.error)
        return;
    const QString what = shown(name);
    require(load.found && load.modeSwitches >= 1, QStringLiteral("listed record not loaded: ") + what);
    for (const TSheetTable &t : load.sheet.Tables)
        require(t.rowCount() >= 1, QStringLiteral("a table left without rows: ") + what);
    qint32 year = 0;
    require(tryStrToInt(load.sheet.Identity.Year, year) && year >= 1500 && year <= 5000,
            QStringLiteral("year %1 outside 1500..5000: ").arg(load.sheet.Identity.Year) + what);
    qint32 balance = 0;
    require(
        tryStrToInt(load.sheet.PointsShown, balance) && balance == load.sheet.Points,
        QStringLiteral("balance shown %1 but held %2: ").arg(load.sheet.PointsShown).arg(load.sheet.Points) +
            what);
}

inline void checkTableLine(const QString &line)
{
    const TCharacterSheet before;
    TCharacterSheet sheet;
    ReadTableLine(line, sheet);
    const QChar code = line.isEmpty() ? QChar() : line[0];
    const int touched = code >= QLatin1Char('1') && code <= QLatin1Char('8')
                            ? code.unicode() - '1'
                            : categoryIndex(TCategory::Rituals);
    for (int i = 0; i < kCategoryCount; ++i) {
        require(sheet.Tables[size_t(i)].rowCount() >= 1,
                QStringLiteral("table without rows after ") + shown(line));
        if (i != touched)
            require(sameRows(sheet.Tables[size_t(i)], before.Tables[size_t(i)]) &&
                        (i >= kAttributeCount || sheet.Attributes[size_t(i)] == before.Attributes[size_t(i)]),
                    QStringLiteral("table %1 changed by ").arg(i + 2) + shown(line));
    }
    if (!hasUnits(categoryAt(touched))) {
        for (const TSheetRow &r : sheet.Tables[size_t(touched)].Rows)
            require(r.Units.isEmpty(), QStringLiteral("units read into a two-column table: ") + shown(line));
    }
}

inline void checkRecordName(const QString &line)
{
    const QString name = RecordName(line);
    require(!name.contains(QLatin1Char('$')) && line.mid(1).startsWith(name),
            QStringLiteral("record name not cut from the header: ") + shown(line));
    if (!name.isEmpty())
        require(line.mid(name.size() + 1, 1) == QStringLiteral("$"),
                QStringLiteral("record name not ended by '$': ") + shown(line));
}

// One raw line as the only table line of a record whose header is sound.
inline void checkGatheredFromLine(const QString &appDir, const QByteArray &raw)
{
    const QString path = datapaths::charactersDir(appDir) + QStringLiteral("Line.txt");
    // "#F$$1.1.1990$м$0#1$100" in Windows-1251.
    writeFile(path, QByteArray("#F$$1.1.1990$\xEC$0#1$100\r\n") + raw + "\r\n");
    const Load load(path, QStringLiteral("F"));
    require(!load.error && load.found,
            QStringLiteral("sound header refused: ") + load.error.value_or(QString()));
    QString line = textfile::decode(raw);
    line.truncate(textfile::readableLength(line));
    // A line that the scanning readers take as a header is the next record, not a table line.
    const bool read = !line.isEmpty() && !takenAsHeader(line);
    require(load.sheet.HasPsychicFeature == (read && line.contains(QStringLiteral("Экстрасенс"))),
            QStringLiteral("psychic flag wrong for ") + shown(line));
    if (!read || !line.contains(QStringLiteral("Магия")))
        require(load.sheet.KnownMagicKinds.isEmpty(),
                QStringLiteral("magic kinds without magic: ") + shown(line));
    // Each kind ends before a ')' after its "Магия", so there are never more kinds than either.
    const int kinds = load.sheet.KnownMagicKinds.isEmpty()
                          ? 0
                          : int(load.sheet.KnownMagicKinds.count(QLatin1Char(',')) + 1);
    require(kinds <= int(line.count(QStringLiteral("Магия"))) + int(line.count(QLatin1Char(','))),
            QStringLiteral("more magic kinds than magic rows: ") + shown(line));
}

inline void checkCharacterFile(const QString &appDir, const QByteArray &data)
{
    const QString path = datapaths::charactersDir(appDir) + QStringLiteral("Fuzz.txt");
    writeFile(path, data);
    const QStringList names = ReadRecordNames(path);

    for (const QString &n : distinctNames(names)) {
        require(FindCharacterRecord(path, n), QStringLiteral("listed record not found: ") + shown(n));
        const Load load(path, n);
        require(load.sameAs(Load(path, n, true)),
                QStringLiteral("a load differs from the whole text's: ") + shown(n));
        checkLoaded(load, n);
    }

    const QString unlisted = QStringLiteral("\x01unlisted");
    if (!names.contains(unlisted)) {
        require(!FindCharacterRecord(path, unlisted), QStringLiteral("an unlisted record was found"));
        const Load none(path, unlisted);
        require(!none.found && !none.error && none.modeSwitches == 0 &&
                    sameSheet(none.sheet, sentinelSheet()),
                QStringLiteral("loading an unlisted record changed the sheet"));
    }

    const QString text = textfile::decode(data);
    for (const QString &line : textLines(text)) {
        checkRecordName(line);
        checkTableLine(line);
    }
    for (const QByteArray &raw : rawLines(data, 8))
        checkGatheredFromLine(appDir, raw);
}

} // namespace fuzzcheck
