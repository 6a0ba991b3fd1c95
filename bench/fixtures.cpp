// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "fixtures.h"

#include "harness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace fixtures {

// Builds the directories, files and sheets that the benchmarks work on, and answers the program's
// dialogs in place of a user. The data follow from an index or a variant number alone, so equal
// arguments give equal input from run to run. Both directory makers return a path ending in '/',
// to which callers append relative names directly. A failed copy, write or read ends the process
// through bench::check, so callers get no error to handle. BenchPrompter records what it was
// shown, and a caller that expects silence checks that list afterwards.
QString copyShippedData(const QString &dir)
{
    const QString source = QStringLiteral(MORVENTA_SOURCE_DIR "/data");
    // Only files are listed, so a directory is made when a file in it is copied and an empty one
    // is not carried over; Characters is therefore made separately below.
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = dir + QLatin1Char('/') + QDir(source).relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy refuses to overwrite, so dir must not already hold these files.
        bench::check(QFile::copy(from, to), QStringLiteral("cannot copy ") + from);
    }
    QDir().mkpath(dir + QStringLiteral("/Characters"));
    // A missing source directory just gives an iterator with no entries; this check is what
    // notices it.
    bench::check(QFile::exists(dir + QStringLiteral("/Attributes/MagicList.txt")),
                 QStringLiteral("no shipped MagicList.txt under ") + source);
    return dir + QLatin1Char('/');
}

QString emptyAppDir(const QString &dir)
{
    QDir().mkpath(dir + QStringLiteral("/Attributes"));
    QDir().mkpath(dir + QStringLiteral("/Characters"));
    return dir + QLatin1Char('/');
}

// The parent directory must exist, since opening a file does not create it. Old content is
// replaced, and empty bytes give an empty file: 0 written equals size 0.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    bench::check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(),
                 QStringLiteral("cannot write ") + path);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    bench::check(f.open(QIODevice::ReadOnly), QStringLiteral("cannot read ") + path);
    return f.readAll();
}

QStringList catalogueLines(int n, const QString &stem, const QString &tags, const QString &price)
{
    QStringList lines;
    lines.reserve(2 * n);
    for (int i = 0; i < n; ++i) {
        // Each arg() call fills the lowest marker left, so the order of the calls matters: stem
        // "Spell", i = 7, tags "a" and price "3" give "#Spell7*a$3".
        lines << QStringLiteral("#%1%2*%3$%4").arg(stem).arg(i).arg(tags, price)
              << QStringLiteral("Описание номер %1: удары, прыжки, броски и прочие умения, которые персонаж "
                                "осваивает за годы службы.")
                     .arg(i);
    }
    return lines;
}

TCharacterSheet characterSheet(const QString &name, int variant)
{
    TCharacterSheet s;
    s.Identity.CharacterName = name;
    s.Identity.Rank = QStringLiteral("ст. лейтенант");
    // Stays within 1 to 28 for a variant from 0 up, a day that every month has.
    s.Identity.Day = QString::number(1 + variant % 28);
    s.Identity.Month = QStringLiteral("марта");
    s.Identity.Year = QStringLiteral("1990");
    s.Identity.Sex = variant % 2 ? TSex::Female : TSex::Male;
    for (int a = 0; a < kAttributeCount; ++a) {
        const TCategory c = categoryAt(a);
        // Values cycle through 1 to 5, shifted by the variant: variant 3 gives 4, 5, 1, 2, 3 and
        // so on.
        s.attribute(c) = QString::number(1 + (a + variant) % 5);
        s.table(c).Rows = {{QStringLiteral("1"), QStringLiteral("Атлетика"), QStringLiteral("2")},
                           {QStringLiteral("2"), QStringLiteral("Фехтование (сабля)"), QStringLiteral("1")}};
    }
    s.table(TCategory::Features).Rows = {
        {QStringLiteral("10"), QStringLiteral("Магия (Огненная)"), QString()},
        {QStringLiteral("3"), QStringLiteral("Удача"), QString()}};
    s.table(TCategory::Rituals).Rows = {{QStringLiteral("2"), QStringLiteral("Огненный шар"), QString()},
                                        {QStringLiteral("2"), QStringLiteral("Искра"), QString()}};
    // The same kind as in the "Магия (…)" feature above; the two have to be changed together.
    s.KnownMagicKinds = QStringLiteral("Огненная");
    s.Points = variant % 100;
    s.PointsShown = QString::number(s.Points);
    return s;
}

TCharacterSheet sheetWithRows(int rows)
{
    TCharacterSheet s = fixtures::characterSheet(QStringLiteral("Печатный"), 3);
    // The usual rows go, so that the sheet ends with exactly the number asked for; identity and
    // attributes stay.
    for (TSheetTable &t : s.Tables)
        t.Rows.clear();
    for (int i = 0; i < rows; ++i) {
        // Row 10, for example, goes to table 1 with "3" in its first field and, if that table has
        // units, "1" in its last.
        const TCategory c = categoryAt(i % kCategoryCount);
        s.table(c).Rows.append({QString::number(1 + i % 4),
                                QStringLiteral("Навык номер %1 (с уточнением)").arg(i),
                                hasUnits(c) ? QString::number(1 + i % 5) : QString()});
    }
    return s;
}

QStringList playersIndexLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("Игрок%1#player%1.txt").arg(i);
    return lines;
}

} // namespace fixtures

MsgAnswer BenchPrompter::message(MsgType, const QString &text, MsgButtons buttons)
{
    shown << text;
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

QString BenchPrompter::inputBox(const QString &title, const QString &, const QString &defaultText)
{
    shown << title;
    return defaultText;
}

// A queued answer is used up from the front and leaves no trace in shown. With none left, the
// title is recorded and the query counts as cancelled, with text untouched.
bool BenchPrompter::inputQuery(const QString &title, const QString &, QString &text)
{
    if (answers.isEmpty()) {
        shown << title;
        return false;
    }
    text = answers.takeFirst();
    return true;
}

// An empty chosenKind, the default, acts as a cancelled choice.
bool BenchPrompter::chooseMagicKind(const QString &, QString &chosen)
{
    chosen = chosenKind;
    return !chosen.isEmpty();
}

RefineResult BenchPrompter::refine(const QString &priceText, bool)
{
    return {priceText, QString()};
}
