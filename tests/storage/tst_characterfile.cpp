// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/apperror.h"
#include "common/textfile.h"
#include "samplecharacter.h"
#include "storage/characterfile.h"
#include "support/faildevice.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTest>

#include <functional>

namespace {

// Reads a record the way the load command does, recording every mode switch.
struct Loader
{
    // The mode and start points of each reset the reader asked for, in order. Its size tells how
    // many records were applied, and an empty list means the sheet was never reset.
    QVector<QPair<int, int>> modes;

    // The callback resets the very sheet that ReadCharacter is filling, so the reader must call it
    // before writing the fields a reset would wipe. The result is the reader's own: false when no
    // record has the name.
    bool load(const QString &path, const QString &name, TCharacterSheet &sheet)
    {
        return ReadCharacter(path, name, sheet, [&](quint8 mode, qint32 points) {
            modes << qMakePair(int(mode), int(points));
            resetSheetFor(sheet, mode, points);
        });
    }
};

// The Иван record with one line replaced.
QStringList ivanWith(int index, const QString &line)
{
    // A fresh list on each call, so the change stays local. Index 0 is the header and 1 to 9 are
    // the table lines, each starting with its own index as code; other indexes are out of range.
    QStringList lines = ivanLines();
    lines[index] = line;
    return lines;
}

// Hidden files are listed as well, so a temporary file left behind under a dot name would be
// noticed.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// A record is ten lines: a header "#name$rank$day.month.year$sex$balance#mode$start points" and
// nine table lines "code$value$rows", a row being "price,name,units;". The tests pin this form
// from both sides: composing and writing it, finding and reading it, and rewriting a file to
// remove or replace records. Each test works in its own temporary directory.
class TestCharacterFile : public QObject
{
    Q_OBJECT
private slots:
    void exampleRecordIsWrittenByteForByte();
    void exampleRecordReadsBackToTheSameSheet();
    void recordName_data();
    void recordName();
    void serialiseTable();
    void roundTrip_data();
    void roundTrip();
    void noLengthOrRowLimits();
    void headerFields_data();
    void headerFields();
    void readTableLine_data();
    void readTableLine();
    void magicKindsAndPsychicFeature_data();
    void magicKindsAndPsychicFeature();
    void recordIsFoundByExactNameOnly();
    void readingAnUnknownNameChangesNothing();
    void duplicateNames();
    void badNumberKeepsWhatWasApplied_data();
    void badNumberKeepsWhatWasApplied();
    void damagedHeaderLoadsNothing_data();
    void damagedHeaderLoadsNothing();
    void damagedRecordsEnd();
    void composeRefusesWhatTheFileCannotHold_data();
    void composeRefusesWhatTheFileCannotHold();
    void createMakesDirectoryAndNeverOverwrites();
    void appendAddsTheRecordAtTheEnd();
    void failedWritesLeaveTheFileAsItWas();
    void removeDropsEveryRecordOfTheName();
    void removeCopesWithDamagedRecords();
    void playerFileNamedTmpIsSafe();
    void replaceMovesTheRecordToTheEnd();
    void missingFileIsFileNotFound();
};

// Checks the text first and the bytes second, so a failure tells whether composing or encoding
// went wrong.
void TestCharacterFile::exampleRecordIsWrittenByteForByte()
{
    const QStringList record = ComposeRecord(ivanSheet(), 1, 100);
    QCOMPARE(record, ivanLines());

    TempAppDir app;
    const QString path = app.characters(QStringLiteral("ivan.txt"));
    // The first argument chooses between creating a new file (true) and appending to an existing
    // one (false).
    WriteCharacter(true, path, record);
    QCOMPARE(readBytes(path), bytes1251(ivanLines()));
    QVERIFY(readBytes(path).startsWith("#\xC8\xE2\xE0\xED$")); // Иван in Windows-1251
    // The last line ends in CR LF as well, which is what lets a later append start right away on a
    // new line.
    QVERIFY(readBytes(path).endsWith("9$\xF0$\r\n"));
}

void TestCharacterFile::exampleRecordReadsBackToTheSameSheet()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("ivan.txt"));
    writeLines1251(path, ivanLines());

    TCharacterSheet sheet;
    // describeSheet compares the name too, so the test supplies it.
    sheet.Identity.CharacterName = QStringLiteral("Иван");
    // Left over from an earlier character on purpose: Иван has neither, so both must be gone after
    // loading.
    sheet.KnownMagicKinds = QStringLiteral("Огонь");
    sheet.HasPsychicFeature = true;
    Loader loader;
    QVERIFY(loader.load(path, QStringLiteral("Иван"), sheet));
    // One reset with mode 1 and 100 points, taken from the "#1$100" that ends the header.
    QCOMPARE(loader.modes, (QVector<QPair<int, int>>{{1, 100}}));
    QCOMPARE(describeSheet(sheet), describeSheet(ivanSheet()));
}

void TestCharacterFile::recordName_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("name");
    QTest::newRow("example") << ivanLines().first() << "Иван";
    // Blanks belong to the name and are not trimmed.
    QTest::newRow("blank kept") << "#Анна Мария $x"
                                << "Анна Мария ";
    QTest::newRow("empty name") << "#$лейтенант"
                                << "";
    // The name ends at a '$'; without one the result is empty, not the rest of the line.
    QTest::newRow("no dollar") << "#Иван"
                               << "";
    QTest::newRow("first dollar counts") << "#a$b$c"
                                         << "a";
}

void TestCharacterFile::recordName()
{
    QFETCH(QString, header);
    QFETCH(QString, name);
    QCOMPARE(RecordName(header), name);
}

void TestCharacterFile::serialiseTable()
{
    TSheetTable t;
    // Blanks and brackets are ordinary characters inside a name; only the comma and the semicolon
    // separate.
    t.Rows = {{QStringLiteral("2"), QStringLiteral("Бег"), QStringLiteral("3")},
              {QStringLiteral("4"), QStringLiteral("Магия (Огонь)"), QStringLiteral("1")}};
    QCOMPARE(SerialiseTable(t, true), QStringLiteral("2,Бег,3;4,Магия (Огонь),1;"));
    // Features and rituals count one unit per row, whatever the cell holds.
    t.Rows = {{QStringLiteral("10"), QStringLiteral("B"), QStringLiteral("")},
              {QStringLiteral("5"), QStringLiteral("C"), QStringLiteral("7")}};
    // With units off, the empty cell and the "7" are both written as 1.
    QCOMPARE(SerialiseTable(t, false), QStringLiteral("10,B,1;5,C,1;"));
}

void TestCharacterFile::roundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("startPoints");
    QTest::addColumn<QStringList>("lines");

    TCharacterSheet s = ivanSheet();
    QTest::newRow("example") << 1 << 100 << ivanLines();

    // The dot in the rank must not be taken for one of the date's dots, and a negative balance has
    // to survive.
    QTest::newRow("rank with a dot, female")
        << 2 << 150 << ivanWith(0, QStringLiteral("#Ольга$ст. лейтенант$29.февраля.1992$ж$-12#2$150"));

    QStringList hundred = ivanLines();
    // The year 5000 is the upper end of the accepted range and must pass unchanged.
    hundred[0] = QStringLiteral("#Пётр$майор$31.мая.5000$м$0#3$0");
    hundred[1] = QStringLiteral("1$100$40,Удар,100;2,Бег,3;");
    hundred[6] = QStringLiteral("6$0$4,Телепатия,2;");
    hundred[8] = QStringLiteral("8$о$10,Экстрасенс,1;12,Сила воли/2,1;");
    hundred[9] = QStringLiteral("9$р$2,Искра,1;3,Щит,1;");
    QTest::newRow("count bonus, value 100, rituals") << 3 << 0 << hundred;

    QStringList empty = ivanLines();
    // Rank, day and month are all empty and the year is 1500, the lower end of the range; the
    // separators alone keep the fields apart.
    empty[0] = QStringLiteral("#x$$..1500$ж$250#4$250");
    // A value of 0 with no rows must come back as exactly that, without a blank row such as ",,1;"
    // being written.
    empty[1] = QStringLiteral("1$0$");
    empty[8] = QStringLiteral("8$о$");
    QTest::newRow("empty fields and tables") << 4 << 250 << empty;
}

// Goes from text to sheet and back to text. Comparing the ten lines catches a loss in either
// direction, as long as the two sides do not make up for each other.
void TestCharacterFile::roundTrip()
{
    QFETCH(int, mode);
    QFETCH(int, startPoints);
    QFETCH(QStringList, lines);

    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    writeLines1251(path, lines);
    TCharacterSheet sheet;
    Loader loader;
    QVERIFY(loader.load(path, RecordName(lines.first()), sheet));
    QCOMPARE(loader.modes, (QVector<QPair<int, int>>{{mode, startPoints}}));
    // The name is put in by the test before composing, since the header is built from the sheet's
    // identity.
    sheet.Identity.CharacterName = RecordName(lines.first());
    QCOMPARE(ComposeRecord(sheet, quint8(mode), startPoints), lines);
}

// Long names, long ranks and long tables must pass through a file uncut.
void TestCharacterFile::noLengthOrRowLimits()
{
    TCharacterSheet s = ivanSheet();
    // U+0416 is the letter Ж, which Windows-1251 can hold, so only the length is put to the test.
    s.Identity.CharacterName = QString(300, QChar(0x0416));
    s.Identity.Rank = QString(400, QLatin1Char('r'));
    TSheetTable &rituals = s.table(TCategory::Rituals);
    // Removes the blank row of an empty table; otherwise there would be 301 rows.
    rituals.Rows.clear();
    for (int i = 0; i < 300; ++i)
        rituals.Rows.append({QString::number(i), QStringLiteral("Ритуал %1").arg(i), QString()});

    TempAppDir app;
    const QString path = app.characters(QStringLiteral("long.txt"));
    WriteCharacter(true, path, ComposeRecord(s, 1, 100));
    TCharacterSheet back;
    back.Identity.CharacterName = s.Identity.CharacterName;
    QVERIFY(Loader().load(path, s.Identity.CharacterName, back));
    QCOMPARE(back.table(TCategory::Rituals).rowCount(), 300);
    QCOMPARE(describeSheet(back), describeSheet(s));
}

void TestCharacterFile::headerFields_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("shown");

    const int male = int(TSex::Male), female = int(TSex::Female);
    QTest::newRow("male") << "#Иван$$5.марта.1990$м$73#1$100" << male << "1990" << 73 << "73";
    QTest::newRow("female") << "#Иван$$5.марта.1990$ж$73#1$100" << female << "1990" << 73 << "73";
    // Only exactly "м" is read as male. An empty field and "мм" both come out as female.
    QTest::newRow("empty sex is female") << "#Иван$$5.марта.1990$$73#1$100" << female << "1990" << 73 << "73";
    QTest::newRow("other sex is female")
        << "#Иван$$5.марта.1990$мм$73#1$100" << female << "1990" << 73 << "73";
    // A year outside 1500 to 5000 is moved to the nearer end and does not fail: 1400 becomes 1500,
    // and 6000 in the next row becomes 5000.
    QTest::newRow("year below range") << "#Иван$$5.марта.1400$м$73#1$100" << male << "1500" << 73 << "73";
    QTest::newRow("year above range") << "#Иван$$5.марта.6000$м$73#1$100" << male << "5000" << 73 << "73";
    // The year is converted to a number and written back as text, so " +2000" ends up as "2000".
    QTest::newRow("year with blank and sign")
        << "#Иван$$5.марта. +2000$м$73#1$100" << male << "2000" << 73 << "73";
    // The balance is treated differently from the year: the shown text keeps its blank, the number
    // is 9999, and it is not checked against the 100 start points.
    QTest::newRow("balance as stored")
        << "#Иван$$5.марта.1990$м$ 9999#1$100" << male << "1990" << 9999 << " 9999";
}

void TestCharacterFile::headerFields()
{
    QFETCH(QString, header);
    QFETCH(int, sex);
    QFETCH(QString, year);
    QFETCH(int, points);
    QFETCH(QString, shown);

    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    writeLines1251(path, ivanWith(0, header));
    TCharacterSheet sheet;
    QVERIFY(Loader().load(path, QStringLiteral("Иван"), sheet));
    QCOMPARE(int(sheet.Identity.Sex), sex);
    QCOMPARE(sheet.Identity.Year, year);
    QCOMPARE(sheet.Points, points);
    QCOMPARE(sheet.PointsShown, shown);
    QCOMPARE(sheet.Identity.Day, QStringLiteral("5"));
    QCOMPARE(sheet.Identity.Month, QStringLiteral("марта"));
}

// A leading code picks the table, the text up to the next '$' is the value, and rows follow.
void TestCharacterFile::readTableLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // the changed table as describeSheet shows it

    QTest::newRow("force with rows") << "1$4$2,A,1;4,B,2;"
                                     << "Force=4: [2|A|1] [4|B|2]";
    // A line without rows leaves the blank row of an empty table, which is shown as "[||]".
    QTest::newRow("empty table") << "2$2$"
                                 << "Endurance=2: [||]";
    QTest::newRow("value 100") << "7$100$3,Удача,100;"
                               << "GoodLuck=100: [3|Удача|100]";
    // Features have no value, so the "о" is not kept, and the units 1 and 5 are dropped for both
    // rows.
    QTest::newRow("features drop units") << "8$о$10,B,1;12,C,5;"
                                         << "Features=: [10|B|] [12|C|]";
    QTest::newRow("rituals") << "9$р$2,Искра,1;"
                             << "Rituals=: [2|Искра|]";
    // A code that is not recognised falls through to the rituals table.
    QTest::newRow("unknown code is rituals") << "x$y$2,Искра,1;"
                                             << "Rituals=: [2|Искра|]";
    // A row is cut at its commas first: the price runs to the first comma, the name to the second,
    // and only then does ';' end the units. The ';' after the 2 therefore stays in the price.
    QTest::newRow("semicolon in a price") << "3$1$2;,A,1;"
                                          << "Dexterity=1: [2;|A|1]";
    // The units of the last row may run to the end of the line, so a lost ';' costs nothing.
    QTest::newRow("last row without ';'") << "1$3$2,A,1;4,B,2"
                                          << "Force=3: [2|A|1] [4|B|2]";
    // "4B" has no comma and is dropped, while the complete row before it is kept.
    QTest::newRow("row without its commas dropped") << "1$3$2,A,1;4B"
                                                    << "Force=3: [2|A|1]";
    // Both commas are needed for a row. The value 3 is still taken, and the table ends up blank.
    QTest::newRow("row with one comma dropped") << "1$3$2,A"
                                                << "Force=3: [||]";
    QTest::newRow("value without '$'") << "1$3"
                                       << "Force=3: [||]";
    // With nothing after the code the value becomes empty; the earlier "9" is not kept.
    QTest::newRow("code only") << "5"
                               << "Education=: [||]";
}

void TestCharacterFile::readTableLine()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);

    TCharacterSheet sheet;
    // No row of the data sets 9, so a value that was written stands out from one left alone.
    sheet.Attributes.fill(QStringLiteral("9"));
    const QStringList before = describeSheet(sheet);
    ReadTableLine(line, sheet);
    QStringList after = describeSheet(sheet);
    QVERIFY(after.contains(expected));
    // Nothing but that one table and its value moves.
    after.removeOne(expected);
    // Counts the old lines that no longer occur. For "1$4$2,A,1;4,B,2;" only "Force=9: [||]" is
    // missing, so the count is 1; a second changed category would make it 2.
    int differing = 0;
    for (const QString &l : before)
        differing += after.contains(l) ? 0 : 1;
    QCOMPARE(differing, 1);
}

// Both results are derived from the text of the table lines while loading: a kind is what stands
// between '(' and ')', and the feature is recognised by its word.
void TestCharacterFile::magicKindsAndPsychicFeature_data()
{
    QTest::addColumn<QString>("education");
    QTest::addColumn<QString>("features");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<bool>("psychic");

    QTest::newRow("none") << "5$1$"
                          << "8$о$"
                          << "" << false;
    // Kinds are joined by commas in the order in which they stand in the line.
    QTest::newRow("two kinds in order") << "5$2$2,Магия (Огонь),1;2,Магия (Вода),1;"
                                        << "8$о$"
                                        << "Огонь,Вода" << false;
    // The list goes on from one line to the next, here from Education to Features, and is not
    // started afresh.
    QTest::newRow("kinds from two lines") << "5$2$2,Магия (Огонь),1;"
                                          << "8$о$3,Магия (Тьма),1;"
                                          << "Огонь,Тьма" << false;
    QTest::newRow("no ')' ends the search") << "5$2$2,Магия,1;"
                                            << "8$о$"
                                            << "" << false;
    // Without '(' the text before ')' is taken from the start of the name, giving "Магия".
    QTest::newRow("no '(' takes the word") << "5$2$2,Магия),1;"
                                           << "8$о$"
                                           << "Магия" << false;
    // The ')' comes first, so there is nothing between the brackets and the list stays empty.
    QTest::newRow("')' before '(' is empty") << "5$2$2,Магия) (x,1;"
                                             << "8$о$"
                                             << "" << false;
    // The second kind is empty but still adds its separator, which is why the result ends in a
    // comma.
    QTest::newRow("empty kind still listed") << "5$2$2,Магия (Огонь),1;2,Магия) (,1;"
                                             << "8$о$"
                                             << "Огонь," << false;
    QTest::newRow("psychic feature") << "5$1$"
                                     << "8$о$10,Экстрасенс,1;"
                                     << "" << true;
    // The word is searched for as a part of the line: "Экстрасенсорика" contains "Экстрасенс", and
    // the line need not be the Features line.
    QTest::newRow("psychic anywhere in a line") << "5$1$2,Экстрасенсорика,1;"
                                                << "8$о$"
                                                << "" << true;
}

void TestCharacterFile::magicKindsAndPsychicFeature()
{
    QFETCH(QString, education);
    QFETCH(QString, features);
    QFETCH(QString, kinds);
    QFETCH(bool, psychic);

    QStringList lines = ivanLines();
    // Index 5 is the Education line and index 8 the Features line of the record.
    lines[5] = education;
    lines[8] = features;
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    writeLines1251(path, lines);
    TCharacterSheet sheet;
    QVERIFY(Loader().load(path, QStringLiteral("Иван"), sheet));
    QCOMPARE(sheet.KnownMagicKinds, kinds);
    QCOMPARE(sheet.HasPsychicFeature, psychic);
}

void TestCharacterFile::recordIsFoundByExactNameOnly()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    // Starts with a line of blanks and has an empty line between the two records; neither may hide
    // the header that follows it.
    QStringList lines = QStringList{QStringLiteral("  ")} +
                        recordOf(QStringLiteral("Иван"), QStringLiteral("3")) + QStringList{QString()} +
                        recordOf(QStringLiteral("  Олег"), QStringLiteral("2"));
    // Index 3 is the Endurance line of Иван, behind the blank line and the header. Its '#' is
    // inside a row, so it must not be taken for the header of a character called Пётр.
    lines[3] = QStringLiteral("2$2$1,#Пётр$,1;");
    writeLines1251(path, lines);

    QVERIFY(FindCharacterRecord(path, QStringLiteral("Иван")));
    // The blanks after '#' are part of this name, so it is found with them and not without them.
    // Letter case and trailing blanks count as well.
    QVERIFY(FindCharacterRecord(path, QStringLiteral("  Олег")));
    QVERIFY(!FindCharacterRecord(path, QStringLiteral("иван")));
    QVERIFY(!FindCharacterRecord(path, QStringLiteral("Иван ")));
    QVERIFY(!FindCharacterRecord(path, QStringLiteral("Олег")));
    QVERIFY(!FindCharacterRecord(path, QStringLiteral("Пётр")));
    QCOMPARE(ReadRecordNames(path), (QStringList{QStringLiteral("Иван"), QStringLiteral("  Олег")}));
}

// A name differing only by a blank or by letter case is unknown: load returns false without a
// single reset, so the character already on the sheet is kept.
void TestCharacterFile::readingAnUnknownNameChangesNothing()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    writeLines1251(path, ivanLines());
    TCharacterSheet sheet = ivanSheet();
    // Differs from the stored rank, so a record loaded by mistake would show.
    sheet.Identity.Rank = QStringLiteral("майор");
    const QStringList before = describeSheet(sheet);
    Loader loader;
    QVERIFY(!loader.load(path, QStringLiteral("Иван "), sheet));
    QVERIFY(!loader.load(path, QStringLiteral("иван"), sheet));
    QVERIFY(loader.modes.isEmpty());
    QCOMPARE(describeSheet(sheet), before);
}

void TestCharacterFile::duplicateNames()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    TCharacterSheet sheet;

    // Separated by another record, the later one wins.
    writeLines1251(path, recordOf(QStringLiteral("A"), QStringLiteral("3")) +
                             recordOf(QStringLiteral("B"), QStringLiteral("4")) +
                             recordOf(QStringLiteral("A"), QStringLiteral("5")));
    Loader loader;
    QVERIFY(loader.load(path, QStringLiteral("A"), sheet));
    // Reading goes on after a match: both records are applied, each with its own reset, and the
    // second overwrites the first.
    QCOMPARE(loader.modes.size(), 2);
    QCOMPARE(sheet.attribute(TCategory::Force), QStringLiteral("5"));

    // Back to back, the header that ends the first record is taken with it and not compared.
    writeLines1251(path, recordOf(QStringLiteral("A"), QStringLiteral("3")) +
                             recordOf(QStringLiteral("A"), QStringLiteral("5")));
    Loader second;
    QVERIFY(second.load(path, QStringLiteral("A"), sheet));
    // One reset only: the second record was passed over, so Force stays at the first one's 3.
    QCOMPARE(second.modes.size(), 1);
    QCOMPARE(sheet.attribute(TCategory::Force), QStringLiteral("3"));

    // With a blank line between them, both are compared.
    writeLines1251(path, recordOf(QStringLiteral("A"), QStringLiteral("3")) + QStringList{QString()} +
                             recordOf(QStringLiteral("A"), QStringLiteral("5")));
    QVERIFY(Loader().load(path, QStringLiteral("A"), sheet));
    QCOMPARE(sheet.attribute(TCategory::Force), QStringLiteral("5"));
}

// The rows show the order of work: mode and start points are converted first, then the sheet is
// reset, then rank, day, month, year, sex and balance follow. What stood before the bad number
// stays applied, what comes after it is not reached.
void TestCharacterFile::badNumberKeepsWhatWasApplied_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QStringList>("expected"); // rank, day, month, year, sex, shown, points

    // The values the test puts into the sheet before loading, in the order of the expected column.
    const QStringList untouched{QStringLiteral("майор"),
                                QStringLiteral("1"),
                                QStringLiteral("мая"),
                                QStringLiteral("2000"),
                                QString::number(int(TSex::Female)),
                                QStringLiteral("55"),
                                QStringLiteral("55")};
    QTest::newRow("bad mode") << "#Иван$лейтенант$5.марта.1990$м$73#x$100"
                              << "'x' is not a valid integer value" << false << untouched;
    QTest::newRow("bad start points") << "#Иван$лейтенант$5.марта.1990$м$73#1$сто"
                                      << "'сто' is not a valid integer value" << false << untouched;
    // Rank and date up to the month are new, while year and sex still have their old values. Both
    // balances are 100 because the reset had set them before the year failed.
    QTest::newRow("bad year") << "#Иван$лейтенант$5.марта.19x0$м$73#1$100"
                              << "'19x0' is not a valid integer value" << true
                              << QStringList{QStringLiteral("лейтенант"),
                                             QStringLiteral("5"),
                                             QStringLiteral("марта"),
                                             QStringLiteral("2000"),
                                             QString::number(int(TSex::Female)),
                                             QStringLiteral("100"),
                                             QStringLiteral("100")};
    // The text is stored before it is converted, so the shown balance reads "7 3" while the number
    // keeps the 100 from the reset.
    QTest::newRow("bad balance") << "#Иван$лейтенант$5.марта.1990$м$7 3#1$100"
                                 << "'7 3' is not a valid integer value" << true
                                 << QStringList{QStringLiteral("лейтенант"),
                                                QStringLiteral("5"),
                                                QStringLiteral("марта"),
                                                QStringLiteral("1990"),
                                                QString::number(int(TSex::Male)),
                                                QStringLiteral("7 3"),
                                                QStringLiteral("100")};
}

void TestCharacterFile::badNumberKeepsWhatWasApplied()
{
    QFETCH(QString, header);
    QFETCH(QString, error);
    QFETCH(bool, reset);
    QFETCH(QStringList, expected);

    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    writeLines1251(path, ivanWith(0, header));
    // Starts from a sheet with a Force row, so the final check can tell whether the reset took
    // place.
    TCharacterSheet sheet = ivanSheet();
    TIdentity &id = sheet.Identity;
    // Each field differs from the one in the header, so every field that was applied can be told
    // from one that was not.
    id.Rank = QStringLiteral("майор");
    id.Day = QStringLiteral("1");
    id.Month = QStringLiteral("мая");
    id.Year = QStringLiteral("2000");
    id.Sex = TSex::Female;
    sheet.Points = 55;
    sheet.PointsShown = QStringLiteral("55");

    Loader loader;
    QCOMPARE(errorOf([&] { loader.load(path, QStringLiteral("Иван"), sheet); }), error);
    // Both conversions that come before the reset must fail without causing it.
    QCOMPARE(loader.modes.size(), reset ? 1 : 0);
    QCOMPARE((QStringList{id.Rank, id.Day, id.Month, id.Year, QString::number(int(id.Sex)), sheet.PointsShown,
                          QString::number(sheet.Points)}),
             expected);
    // The tables are not read after a failed header.
    QCOMPARE(sheet.table(TCategory::Force).isEmpty(), reset);
}

// Damage of this kind is found before the first change, unlike a bad year or balance, which fails
// with the reset already done.
void TestCharacterFile::damagedHeaderLoadsNothing_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("error");

    // The %1 is filled in below for each reason; the file name in the text is the one the test
    // writes to.
    const QString broken = QStringLiteral("Запись персонажа «Иван» в файле p.txt повреждена: %1.");
    const QString markers = broken.arg(QStringLiteral("в заголовке не хватает разделителей"));
    QTest::newRow("no '#' before the mode") << "#Иван$лейтенант$5.марта.1990$м$73$1$100" << markers;
    QTest::newRow("no '$' after the mode") << "#Иван$лейтенант$5.марта.1990$м$73#1" << markers;
    QTest::newRow("no '.' in the date") << "#Иван$лейтенант$5 марта 1990$м$73#1$100" << markers;
    // The sex runs straight into "#1", so the balance and its separator are missing although the
    // mode itself is readable.
    QTest::newRow("sex without '$'") << "#Иван$лейтенант$5.марта.1990$м#1$100" << markers;
    QTest::newRow("mode 0") << "#Иван$лейтенант$5.марта.1990$м$73#0$100"
                            << broken.arg(QStringLiteral("неизвестный тип генерации 0"));
    QTest::newRow("mode 5") << "#Иван$лейтенант$5.марта.1990$м$73#5$100"
                            << broken.arg(QStringLiteral("неизвестный тип генерации 5"));
    // Cut down to eight bits 257 would be 1, a known mode, so the range has to be checked on the
    // full number.
    QTest::newRow("mode 257") << "#Иван$лейтенант$5.марта.1990$м$73#257$100"
                              << broken.arg(QStringLiteral("неизвестный тип генерации 257"));
}

void TestCharacterFile::damagedHeaderLoadsNothing()
{
    QFETCH(QString, header);
    QFETCH(QString, error);

    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    writeLines1251(path, ivanWith(0, header));
    TCharacterSheet sheet;
    const QStringList before = describeSheet(sheet);
    Loader loader;
    QCOMPARE(errorOf([&] { loader.load(path, QStringLiteral("Иван"), sheet); }), error);
    QVERIFY(loader.modes.isEmpty());
    QCOMPARE(describeSheet(sheet), before);
}

// A record cut off at the end of the file is still loaded as far as it goes.
void TestCharacterFile::damagedRecordsEnd()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));

    // The Rituals line and the last feature's ';' are missing at the end of the file.
    QStringList cut = ivanLines().mid(0, 9);
    cut[8] = QStringLiteral("8$о$10,B,1");
    writeLines1251(path, cut);
    TCharacterSheet sheet;
    sheet.Identity.CharacterName = QStringLiteral("Иван");
    QVERIFY(Loader().load(path, QStringLiteral("Иван"), sheet));
    // Nothing is lost in this case, since Иван has no rituals and the last row may do without its
    // ';'.
    QCOMPARE(describeSheet(sheet), describeSheet(ivanSheet()));

    // The file ends inside the header's line, without any line end.
    writeBytes(path, textfile::encode(ivanLines().first()));
    TCharacterSheet bare;
    QVERIFY(Loader().load(path, QStringLiteral("Иван"), bare));
    // The header is complete and applied in full; the tables stay as the reset left them.
    QCOMPARE(bare.Points, 73);
    QVERIFY(bare.table(TCategory::Force).isEmpty());
}

// The format has no escape for its separators, so a value containing one would be read back as
// something else. Which characters are refused depends on the place: '$' and '#' in header fields,
// '.' in the date, ',' and ';' in rows.
void TestCharacterFile::composeRefusesWhatTheFileCannotHold_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");

    // Stored like this, the name would end at the '$', and the record would be found as "Ив".
    QTest::newRow("name $") << "name"
                            << "Ив$ан"
                            << "Имя персонажа не может содержать символ \"$\"";
    QTest::newRow("name #") << "name"
                            << "#1"
                            << "Имя персонажа не может содержать символ \"#\"";
    QTest::newRow("rank #") << "rank"
                            << "ст#"
                            << "Звание не может содержать символ \"#\"";
    QTest::newRow("day .") << "day"
                           << "5."
                           << "День рождения не может содержать символ \".\"";
    QTest::newRow("month .") << "month"
                             << "мар.та"
                             << "Месяц рождения не может содержать символ \".\"";
    QTest::newRow("month $") << "month"
                             << "$"
                             << "Месяц рождения не может содержать символ \"$\"";
    QTest::newRow("year $") << "year"
                            << "19$0"
                            << "Год рождения не может содержать символ \"$\"";
    QTest::newRow("attribute $") << "attribute"
                                 << "3$"
                                 << "Значение атрибута «Сила» не может содержать символ \"$\"";
    QTest::newRow("price ,") << "price"
                             << "2,5"
                             << "Цена в таблице «Сила» не может содержать символ \",\"";
    QTest::newRow("row name ,") << "rowname"
                                << "Бег, прыжки"
                                << "Название в таблице «Особенности» не может содержать символ \",\"";
    QTest::newRow("units ;") << "units"
                             << "1;"
                             << "Количество единиц в таблице «Сила» не может содержать символ \";\"";
    // Records are read line by line, so a break in a value would split the header in two.
    QTest::newRow("line break") << "name"
                                << "Иван\nПётр"
                                << "Имя персонажа не может содержать перевод строки";
    // Refused with an error, so the character is not silently replaced by another one on encoding.
    QTest::newRow("chinese") << "name"
                             << "Иван中"
                             << "Имя персонажа содержит символ «中», которого нет в кодировке Windows-1251: "
                                "такой текст нельзя сохранить.";
    // This character takes two QChar units; the message must show it whole and not just the first
    // half.
    QTest::newRow("emoji") << "rank" << QStringLiteral("майор \U0001F600")
                           << QStringLiteral("Звание содержит символ «\U0001F600», которого нет в кодировке "
                                             "Windows-1251: такой текст нельзя сохранить.");
}

void TestCharacterFile::composeRefusesWhatTheFileCannotHold()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, error);

    TCharacterSheet s = ivanSheet();
    TIdentity &id = s.Identity;
    // Puts the bad value into one field of an otherwise valid sheet, so the error can come from
    // nowhere else. A field name missing from this chain would leave the sheet valid and make its
    // row fail.
    if (field == QStringLiteral("name"))
        id.CharacterName = value;
    else if (field == QStringLiteral("rank"))
        id.Rank = value;
    else if (field == QStringLiteral("day"))
        id.Day = value;
    else if (field == QStringLiteral("month"))
        id.Month = value;
    else if (field == QStringLiteral("year"))
        id.Year = value;
    else if (field == QStringLiteral("attribute"))
        s.attribute(TCategory::Force) = value;
    else if (field == QStringLiteral("price"))
        s.table(TCategory::Force).Rows[0].Price = value;
    else if (field == QStringLiteral("rowname"))
        s.table(TCategory::Features).Rows[0].Name = value;
    else if (field == QStringLiteral("units"))
        s.table(TCategory::Force).Rows[0].Units = value;
    QCOMPARE(errorOf([&] { ComposeRecord(s, 1, 100); }), error);
}

void TestCharacterFile::createMakesDirectoryAndNeverOverwrites()
{
    TempAppDir app;
    // Takes the directory away, so creating the file has to create the directory first.
    QVERIFY(QDir(app.characters()).removeRecursively());
    const QString path = app.characters(QStringLiteral("new.txt"));
    WriteCharacter(true, path, ivanLines());
    QCOMPARE(readBytes(path), bytes1251(ivanLines()));

    // Differs from the record being written, so an overwrite could not go unnoticed in the byte
    // comparison.
    const QByteArray other = bytes1251({QStringLiteral("#Олег$$1.мая.1990$м$1#1$100")});
    writeBytes(path, other);
    // Creating is refused with an error if the file exists; adding to it needs the append form
    // with false.
    QCOMPARE(errorOf([&] { WriteCharacter(true, path, ivanLines()); }),
             QStringLiteral("Файл new.txt уже существует и не будет перезаписан."));
    QCOMPARE(readBytes(path), other);
}

void TestCharacterFile::appendAddsTheRecordAtTheEnd()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    writeLines1251(path, recordOf(QStringLiteral("A"), QStringLiteral("3")));
    WriteCharacter(false, path, ivanLines());
    // The old bytes come first and unchanged, followed by the new record.
    QCOMPARE(readBytes(path), bytes1251(recordOf(QStringLiteral("A"), QStringLiteral("3")) + ivanLines()));

    // A file whose last line lost its line end gets it back before the new record.
    QByteArray cut = bytes1251(recordOf(QStringLiteral("A"), QStringLiteral("3")));
    // Takes off the final CR LF. Without the repair, the new header would be glued to the line
    // "9$р$" and no longer stand at the start of a line.
    cut.chop(2);
    writeBytes(path, cut);
    WriteCharacter(false, path, ivanLines());
    QCOMPARE(readBytes(path), bytes1251(recordOf(QStringLiteral("A"), QStringLiteral("3")) + ivanLines()));

    // An emptied file simply receives the record.
    writeBytes(path, {});
    WriteCharacter(false, path, ivanLines());
    QCOMPARE(readBytes(path), bytes1251(ivanLines()));
}

// Append, remove and replace must be all or nothing: when writing stops part-way, the player's
// file still has its old bytes and no other file remains.
void TestCharacterFile::failedWritesLeaveTheFileAsItWas()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    // Иван stands between two records, so removing him means carrying over data from both sides.
    const QByteArray before = bytes1251(recordOf(QStringLiteral("A"), QStringLiteral("3")) + ivanLines() +
                                        recordOf(QStringLiteral("B"), QStringLiteral("4")));

    WriteBudget budget;
    // The writes share one budget, captured by reference, so setting it in the loop affects the
    // one that runs next.
    const QList<std::function<void()>> writes{
        [&] {
            WriteCharacter(false, path, recordOf(QStringLiteral("C"), QStringLiteral("1")), budget.devices());
        },
        [&] { RemoveCharacter(path, QStringLiteral("Иван"), budget.devices()); },
        [&] { ReplaceCharacter(path, QStringLiteral("Иван"), ivanLines(), budget.devices()); },
    };
    for (const auto &write : writes) {
        // Each write starts from the same contents, whatever the one before it did.
        writeBytes(path, before);
        budget.failAfter(40);
        QCOMPARE(errorOf(write), fullDiskText(path));
        budget.unlimited();
        QCOMPARE(readBytes(path), before);
        // The old contents could be intact with a partly written copy beside them; the listing,
        // hidden files included, rules that out.
        QCOMPARE(filesIn(app.characters()), QStringList{QStringLiteral("p.txt")});
    }

    // A new file that fails half-way is not left behind.
    budget.failAfter(40);
    QCOMPARE(errorOf([&] {
                 WriteCharacter(true, app.characters(QStringLiteral("n.txt")), ivanLines(), budget.devices());
             }),
             fullDiskText(app.characters(QStringLiteral("n.txt"))));
    QCOMPARE(filesIn(app.characters()), QStringList{QStringLiteral("p.txt")});
}

// Removing rewrites the file from the records that are kept, so it tidies as well: text before the
// first header, blank lines and blanks before a '#' do not survive.
void TestCharacterFile::removeDropsEveryRecordOfTheName()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    // Holds two records of A, one after a junk line and one between B and C, and a C whose header
    // is indented by three blanks. Taking its first line separately and the rest with mid(1)
    // indents the header alone.
    QStringList lines =
        QStringList{QStringLiteral("мусор до первой записи")} +
        recordOf(QStringLiteral("A"), QStringLiteral("1")) + QStringList{QString()} +
        recordOf(QStringLiteral("B"), QStringLiteral("2")) +
        recordOf(QStringLiteral("A"), QStringLiteral("3")) +
        QStringList{QStringLiteral("   ") + recordOf(QStringLiteral("C"), QStringLiteral("4")).first()} +
        recordOf(QStringLiteral("C"), QStringLiteral("4")).mid(1);
    writeLines1251(path, lines);
    RemoveCharacter(path, QStringLiteral("A"));
    QCOMPARE(readBytes(path), bytes1251(recordOf(QStringLiteral("B"), QStringLiteral("2")) +
                                        recordOf(QStringLiteral("C"), QStringLiteral("4"))));

    // A name not stored leaves the same records, tidied.
    RemoveCharacter(path, QStringLiteral("b"));
    QCOMPARE(readBytes(path), bytes1251(recordOf(QStringLiteral("B"), QStringLiteral("2")) +
                                        recordOf(QStringLiteral("C"), QStringLiteral("4"))));

    RemoveCharacter(path, QStringLiteral("B"));
    RemoveCharacter(path, QStringLiteral("C"));
    // Removing the last record leaves an empty file, not a missing one; appending to it later
    // works, whereas appending to a missing file fails.
    QVERIFY(textfile::exists(path));
    QCOMPARE(readBytes(path), QByteArray());
}

void TestCharacterFile::removeCopesWithDamagedRecords()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));

    // A kept record without its Rituals line ends at the next header, which is then compared.
    QStringList keptCut = recordOf(QStringLiteral("A"), QStringLiteral("1")).mid(0, 9);
    writeLines1251(path, keptCut + recordOf(QStringLiteral("B"), QStringLiteral("2")) +
                             recordOf(QStringLiteral("C"), QStringLiteral("3")));
    RemoveCharacter(path, QStringLiteral("B"));
    // The cut record is kept as it is, without a Rituals line being added. Had ten lines been
    // copied blindly, the header of B would have gone along with A and B would not have been
    // removed.
    QCOMPARE(readBytes(path), bytes1251(keptCut + recordOf(QStringLiteral("C"), QStringLiteral("3"))));

    // The last record without its Rituals line is copied to the end of the file.
    writeLines1251(path, recordOf(QStringLiteral("B"), QStringLiteral("2")) + keptCut);
    RemoveCharacter(path, QStringLiteral("B"));
    QCOMPARE(readBytes(path), bytes1251(keptCut));
}

// Rewriting a file may need a temporary one, and a player's file may itself be called tmp.txt; the
// two must not get in each other's way.
void TestCharacterFile::playerFileNamedTmpIsSafe()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("tmp.txt"));
    writeLines1251(path, recordOf(QStringLiteral("A"), QStringLiteral("1")) +
                             recordOf(QStringLiteral("B"), QStringLiteral("2")));
    RemoveCharacter(path, QStringLiteral("A"));
    QCOMPARE(readBytes(path), bytes1251(recordOf(QStringLiteral("B"), QStringLiteral("2"))));
    ReplaceCharacter(path, QStringLiteral("B"), recordOf(QStringLiteral("B"), QStringLiteral("5")));
    QCOMPARE(readBytes(path), bytes1251(recordOf(QStringLiteral("B"), QStringLiteral("5"))));
    // The player's file is the only one left after both rewrites.
    QCOMPARE(filesIn(app.characters()), QStringList{QStringLiteral("tmp.txt")});
}

void TestCharacterFile::replaceMovesTheRecordToTheEnd()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    writeLines1251(path, recordOf(QStringLiteral("A"), QStringLiteral("1")) +
                             recordOf(QStringLiteral("B"), QStringLiteral("2")) +
                             recordOf(QStringLiteral("A"), QStringLiteral("3")));
    // Every record of A goes, the one before B and the one after it, and the new record is added
    // once at the end. Its own name need not be the one replaced, as Z shows.
    ReplaceCharacter(path, QStringLiteral("A"), recordOf(QStringLiteral("Z"), QStringLiteral("9")));
    QCOMPARE(readBytes(path), bytes1251(recordOf(QStringLiteral("B"), QStringLiteral("2")) +
                                        recordOf(QStringLiteral("Z"), QStringLiteral("9"))));
}

// Each operation on an existing file reports a missing one with the same error; none treats it as
// an empty file.
void TestCharacterFile::missingFileIsFileNotFound()
{
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("none.txt"));
    TCharacterSheet sheet;
    const QString notFound = QStringLiteral("File not found");
    QCOMPARE(errorOf([&] { FindCharacterRecord(path, QStringLiteral("A")); }), notFound);
    QCOMPARE(errorOf([&] { ReadRecordNames(path); }), notFound);
    QCOMPARE(errorOf([&] { Loader().load(path, QStringLiteral("A"), sheet); }), notFound);
    QCOMPARE(errorOf([&] { RemoveCharacter(path, QStringLiteral("A")); }), notFound);
    QCOMPARE(errorOf([&] { ReplaceCharacter(path, QStringLiteral("A"), ivanLines()); }), notFound);
    // Appending does not create the file, which only the form with true does.
    QCOMPARE(errorOf([&] { WriteCharacter(false, path, ivanLines()); }), notFound);
    // No failed call may leave a new file behind, not even an empty one.
    QVERIFY(filesIn(app.characters()).isEmpty());
}

QTEST_GUILESS_MAIN(TestCharacterFile)
#include "tst_characterfile.moc"
