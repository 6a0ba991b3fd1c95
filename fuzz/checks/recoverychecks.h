// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// The recovery file over an input: read as a file the previous run left, it is either refused
// with the damaged-file message and left as it was, or it is exactly what keeping its sheet
// writes. Cut into fields, the input is a sheet that, once kept, reads back field for field.

#include "checkcore.h"

#include "common/textfile.h"
#include "storage/recoveryfile.h"

namespace fuzzcheck {

inline bool sameStored(const KeptSheet &a, const KeptSheet &b)
{
    const TIdentity &x = a.Sheet.Identity;
    const TIdentity &y = b.Sheet.Identity;
    if (x.PlayerName != y.PlayerName || x.CharacterName != y.CharacterName || x.Rank != y.Rank ||
        x.Day != y.Day || x.Month != y.Month || x.Year != y.Year || x.Sex != y.Sex ||
        a.Sheet.Attributes != b.Sheet.Attributes || a.Sheet.Points != b.Sheet.Points ||
        a.Sheet.PointsShown != b.Sheet.PointsShown || a.Mode != b.Mode || a.StartPoints != b.StartPoints)
        return false;
    for (int i = 0; i < kCategoryCount; ++i) {
        const TSheetTable &s = a.Sheet.Tables[size_t(i)];
        const TSheetTable &t = b.Sheet.Tables[size_t(i)];
        if (s.rowCount() != t.rowCount())
            return false;
        for (int r = 0; r < s.rowCount(); ++r) {
            if (s.Rows[r].Price != t.Rows[r].Price || s.Rows[r].Name != t.Rows[r].Name ||
                (hasUnits(categoryAt(i)) && s.Rows[r].Units != t.Rows[r].Units))
                return false;
        }
    }
    return true;
}

inline void checkAsLeftFile(const QString &path, const QByteArray &data)
{
    writeFile(path, data);
    try {
        const KeptSheet kept = RecoveryFile::read(path);
        require(RecoveryFile::compose(kept, RecoveryFile::formatOf(data)) == data,
                QStringLiteral("a file read that keeping would not write"));
        require(kept.Mode >= gmStandart && kept.Mode <= gmFree,
                QStringLiteral("mode %1 read").arg(kept.Mode));
        for (const TSheetTable &t : kept.Sheet.Tables)
            require(t.rowCount() >= 1, QStringLiteral("a table read without rows"));
    } catch (const AppError &e) {
        require(e.text().startsWith(QStringLiteral("Несохранённого персонажа восстановить нельзя: файл ")),
                QStringLiteral("refused without the damaged-file message: ") + shown(e.text()));
    }
    require(readFile(path) == data, QStringLiteral("reading the file changed it"));
}

// The input's lines as the fields of a sheet, in the order of the identity, then rows of
// price, name and units spread over the tables.
inline KeptSheet sheetOfFields(const QString &text)
{
    const QStringList f = text.split(QLatin1Char('\n'));
    const auto field = [&f](int i) { return f.value(i); };
    KeptSheet k;
    TIdentity &id = k.Sheet.Identity;
    id.PlayerName = field(0);
    id.CharacterName = field(1);
    id.Rank = field(2);
    id.Day = field(3);
    id.Month = field(4);
    id.Year = field(5);
    id.Sex = TSex(field(6).size() % 3);
    k.Mode = quint8(gmStandart + field(7).size() % 4);
    k.StartPoints = qint32(field(7).size()) * 7 - 20;
    k.Sheet.Points = qint32(field(8).size()) - 5;
    k.Sheet.PointsShown = QString::number(k.Sheet.Points);
    for (int a = 0; a < kAttributeCount; ++a)
        k.Sheet.Attributes[size_t(a)] = field(9).mid(a, 3);
    for (int i = 10; i + 2 < f.size() && i < 10 + 3 * 40; i += 3) {
        // A bought row always has a name; a table without rows is one empty row.
        if (field(i + 1).isEmpty())
            continue;
        const TCategory c = categoryAt((i / 3) % kCategoryCount);
        TSheetTable &t = k.Sheet.table(c);
        if (t.isEmpty())
            t.Rows.clear();
        t.Rows.append({field(i), field(i + 1), hasUnits(c) ? field(i + 2) : QString()});
    }
    return k;
}

inline void checkFieldsKept(const QString &appDir, const QByteArray &data)
{
    // Behind a byte order mark the fields are UTF-8, so they hold any text a box can.
    const bool utf8 = data.startsWith("\xEF\xBB\xBF");
    KeptSheet sheet = sheetOfFields(utf8 ? QString::fromUtf8(data.sliced(3)) : textfile::decode(data));
    RecoveryFile file(appDir);
    QByteArray bytes;
    try {
        bytes = RecoveryFile::compose(sheet);
    } catch (const AppError &) {
        return; // a field that a record cannot hold: the sheet is not kept, which is legitimate
    }
    file.keep(sheet, TModeLimits{});
    require(!QFile::exists(file.ownPath()) || readFile(file.ownPath()) == bytes,
            QStringLiteral("the kept file is not what compose writes"));
    writeFile(file.previousPath(), bytes);
    KeptSheet back;
    try {
        back = file.readPrevious();
    } catch (const AppError &e) {
        throw Failure(QStringLiteral("a kept sheet is refused: ") + shown(e.text()));
    }
    require(sameStored(back, sheet), QStringLiteral("a kept sheet reads back otherwise"));
    QFile::remove(file.ownPath());
    QFile::remove(file.previousPath());
}

inline void checkRecoveryFile(const QString &appDir, const QByteArray &data)
{
    checkAsLeftFile(datapaths::charactersDir(appDir) + QStringLiteral(".unsaved-previous.txt"), data);
    checkFieldsKept(appDir, data);
}

} // namespace fuzzcheck
