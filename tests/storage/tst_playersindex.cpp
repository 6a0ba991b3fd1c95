// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/apperror.h"
#include "common/textfile.h"
#include "storage/playersindex.h"
#include "support/faildevice.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QTest>

#include <functional>

namespace {

// Checks reading, searching and appending to the player index, a Windows-1251 text file whose
// lines pair a player name with a file name around a '#'. Tests that touch the disk build their
// own temporary application folder, write an index there as raw bytes or encoded lines, call the
// storage functions, and compare results, error texts or the bytes left behind. Lookups also get a
// scripted prompter, whose report is checked after the call. The data-driven tests repeat this for
// each row, so no index carries over from one row to the next.
const QString kMissing = QStringLiteral("Файл AllPlayers.txt не найден");

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// "_data", which fills its table. Renaming one of a pair without the other breaks that link.
class TestPlayersIndex : public QObject
{
    Q_OBJECT
private slots:
    void indexPath();
    void namesInFileOrder();
    void findPlayerFile_data();
    void findPlayerFile();
    void fileNamesThatLeaveCharactersAreRefused_data();
    void fileNamesThatLeaveCharactersAreRefused();
    void missingIndex();
    void appendWritesOneLine();
    void appendRefusesWhatTheIndexCannotHold_data();
    void appendRefusesWhatTheIndexCannotHold();
    void failedAppendLeavesTheIndexAsItWas();
};

void TestPlayersIndex::indexPath()
{
    QCOMPARE(playersIndexPath(QStringLiteral("/opt/m/")), QStringLiteral("/opt/m/Attributes/AllPlayers.txt"));
    QCOMPARE(playersIndexPath(QStringLiteral("/opt/m")), QStringLiteral("/opt/m/Attributes/AllPlayers.txt"));
}

// The six lines written give five entries: the empty line is dropped, while the line without '#'
// stays as an entry with an empty name. Order and the repeated "Анна" are kept, and blanks before
// "Борис" are stripped.
void TestPlayersIndex::namesInFileOrder()
{
    TempAppDir app;
    writeLines1251(app.attributes(QStringLiteral("AllPlayers.txt")),
                   {QStringLiteral("Анна#anna.txt"), QStringLiteral(""), QStringLiteral("   Борис#b#c.txt"),
                    QStringLiteral("без решётки"), QStringLiteral("Анна#second.txt"),
                    QStringLiteral("#noname.txt")});
    const QStringList expected{QStringLiteral("Анна"), QStringLiteral("Борис"), QStringLiteral(""),
                               QStringLiteral("Анна"), QStringLiteral("")};
    QCOMPARE(ReadPlayerNames(app.path()), std::optional<QStringList>(expected));
    const auto lines = ReadPlayersIndex(app.path());
    // QVERIFY leaves the test on failure, so the optional is not dereferenced when empty; the size
    // check guards at(1) likewise.
    QVERIFY(lines);
    QCOMPARE(lines->size(), 5);
    // Only the first '#' separates: "Борис#b#c.txt" splits into "Борис" and "b#c.txt".
    QCOMPARE(lines->at(1).FileName, QStringLiteral("b#c.txt"));
}

void TestPlayersIndex::findPlayerFile_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("path");
    QTest::newRow("exact") << "Анна"
                           << "Characters/anna.txt";
    QTest::newRow("first of two") << "Борис"
                                  << "Characters/boris1.txt";
    QTest::newRow("letter case differs") << "анна"
                                         << "";
    QTest::newRow("extra blank") << "Анна "
                                 << "";
    QTest::newRow("unknown") << "Вера"
                             << "";
    // The line without '#' comes first in the index and also has an empty name, yet "#nobody.txt"
    // must win because it has a file.
    QTest::newRow("empty name takes a line with a file") << ""
                                                         << "Characters/nobody.txt";
    QTest::newRow("rest after the first '#'") << "Гена"
                                              << "Characters/a#b.txt";
}

void TestPlayersIndex::findPlayerFile()
{
    QFETCH(QString, player);
    QFETCH(QString, path);
    TempAppDir app;
    writeLines1251(app.attributes(QStringLiteral("AllPlayers.txt")),
                   {QStringLiteral("без решётки"), QStringLiteral("Анна#anna.txt"),
                    QStringLiteral("Борис#boris1.txt"), QStringLiteral("Борис#boris2.txt"),
                    QStringLiteral("#nobody.txt"), QStringLiteral("Гена#a#b.txt")});
    ScriptedPrompter prompter;
    QCOMPARE(FindPlayerFile(app.path(), player, prompter), path);
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestPlayersIndex::fileNamesThatLeaveCharactersAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("parent") << "../Attributes/Force.txt";
    // Neither this row nor the drive letter row holds a slash, so refusing separators alone would
    // let both through.
    QTest::newRow("dot dot") << "..";
    QTest::newRow("sub folder") << "a/b.txt";
    QTest::newRow("backslash") << "a\\b.txt";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("drive letter") << "C:x.txt";
}

void TestPlayersIndex::fileNamesThatLeaveCharactersAreRefused()
{
    QFETCH(QString, file);
    TempAppDir app;
    writeLines1251(app.attributes(QStringLiteral("AllPlayers.txt")), {QStringLiteral("Анна#") + file});
    ScriptedPrompter prompter;
    // A bad file name surfaces as an error from the call, not as a message; the prompter is given
    // no expectation here.
    const QString error = errorOf([&] { FindPlayerFile(app.path(), QStringLiteral("Анна"), prompter); });
    QVERIFY2(error.startsWith(QStringLiteral("Недопустимое имя файла")), qPrintable(error));
    QVERIFY(error.contains(file));
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestPlayersIndex::missingIndex()
{
    TempAppDir app;
    QVERIFY(!ReadPlayersIndex(app.path()));
    QVERIFY(!ReadPlayerNames(app.path()));
    ScriptedPrompter prompter;
    // A lookup without an index reports through the prompter and returns an empty path, whereas an
    // append raises an error. The expectation has to be set before the call.
    prompter.expectMessage(MsgType::Error, kMissing, MsgButtons::Ok);
    QCOMPARE(FindPlayerFile(app.path(), QStringLiteral("Анна"), prompter), QString());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));

    QCOMPARE(errorOf([&] { AppendPlayer(app.path(), QStringLiteral("Анна"), QStringLiteral("a.txt")); }),
             QStringLiteral("File not found"));
    // The refused append must not create the index as a side effect.
    QVERIFY(!textfile::exists(playersIndexPath(app.path())));
}

void TestPlayersIndex::appendWritesOneLine()
{
    TempAppDir app;
    const QString index = app.attributes(QStringLiteral("AllPlayers.txt"));
    // Appending needs an existing index, so an empty one is created first.
    writeBytes(index, {});
    AppendPlayer(app.path(), QStringLiteral("Пётр"), QStringLiteral("petr.txt"));
    // The four escapes are "Пётр" in Windows-1251, one byte per letter, and the line ends in CRLF.
    QCOMPARE(readBytes(index), QByteArray("\xCF\xB8\xF2\xF0#petr.txt\r\n"));

    // A last line that lost its line end is closed before the new one.
    writeBytes(index, textfile::encode(QStringLiteral("Анна#a.txt")));
    // Without the added line end the file would read "Анна#a.txtОлег#o.txt", and Олег would vanish
    // into Анна's file name.
    AppendPlayer(app.path(), QStringLiteral("Олег"), QStringLiteral("o.txt"));
    QCOMPARE(readBytes(index), bytes1251({QStringLiteral("Анна#a.txt"), QStringLiteral("Олег#o.txt")}));

    ScriptedPrompter prompter;
    QCOMPARE(FindPlayerFile(app.path(), QStringLiteral("Олег"), prompter),
             QStringLiteral("Characters/o.txt"));
}

void TestPlayersIndex::appendRefusesWhatTheIndexCannotHold_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    // Written as is, "Ан#на#a.txt" would read back as player "Ан" with file "на#a.txt".
    QTest::newRow("hash") << "Ан#на"
                          << "a.txt"
                          << "Имя играющего не может содержать символ \"#\"";
    // Reading strips leading blanks, so this name could not be found again as it was given.
    QTest::newRow("leading blank") << " Анна"
                                   << "a.txt"
                                   << "Имя играющего не может начинаться с пробела";
    QTest::newRow("line break") << "Ан\r\nна"
                                << "a.txt"
                                << "Имя играющего не может содержать перевод строки";
    QTest::newRow("chinese") << "Анна中"
                             << "a.txt"
                             << "Имя играющего содержит символ «中», которого нет в кодировке Windows-1251: "
                                "такой текст нельзя сохранить.";
    QTest::newRow("file leaves Characters")
        << "Анна"
        << "../a.txt"
        << "Недопустимое имя файла «../a.txt» в AllPlayers.txt: файл должен "
           "лежать в той же папке.";
}

void TestPlayersIndex::appendRefusesWhatTheIndexCannotHold()
{
    QFETCH(QString, player);
    QFETCH(QString, file);
    QFETCH(QString, error);
    TempAppDir app;
    const QString index = app.attributes(QStringLiteral("AllPlayers.txt"));
    writeLines1251(index, {QStringLiteral("Анна#a.txt")});
    const QByteArray before = readBytes(index);
    QCOMPARE(errorOf([&] { AppendPlayer(app.path(), player, file); }), error);
    // Comparing raw bytes also catches a rewrite that changes only line ends or encoding.
    QCOMPARE(readBytes(index), before);
}

void TestPlayersIndex::failedAppendLeavesTheIndexAsItWas()
{
    TempAppDir app;
    const QString index = app.attributes(QStringLiteral("AllPlayers.txt"));
    writeLines1251(index, {QStringLiteral("Анна#anna.txt"), QStringLiteral("Борис#boris.txt")});
    const QByteArray before = readBytes(index);
    WriteBudget budget;
    // With CRLF ends the index holds 15 + 17 = 32 bytes and the new line adds 15, making 47. The
    // limit of 20 lies between the size of the added line and that of the whole new content.
    budget.failAfter(20);
    QCOMPARE(errorOf([&] {
                 AppendPlayer(app.path(), QStringLiteral("Вера"), QStringLiteral("vera.txt"),
                              budget.devices());
             }),
             fullDiskText(index));
    QCOMPARE(readBytes(index), before);
}

// The tests need no GUI application object. The moc include below is required because the Q_OBJECT
// class is defined in a source file.
QTEST_GUILESS_MAIN(TestPlayersIndex)
#include "tst_playersindex.moc"
