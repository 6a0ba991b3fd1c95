// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/apperror.h"
#include "common/textfile.h"
#include "samplecharacter.h"
#include "sheet/sheetsession.h"
#include "storage/storagesession.h"
#include "support/faildevice.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Drives the storage commands of a StorageSession against real files in a temporary data
// directory, then compares the bytes left on disk, the session's fields and the dialogue with what
// is expected. A test usually builds a Bench, queues the prompts and their answers, calls a
// command and checks the outcome. The queue must be filled first, because the command asks while
// it runs. The sheet lives in TSheetSession and StorageSession works on that same sheet, so tests
// set fields and read results through it. Failed writes are staged with a byte budget, and many
// checks also make sure that a refused or failed command leaves the files and the current player's
// path as they were.
const QString kSaved = QStringLiteral("Данные о персонаже успешно сохранены.");
const QString kFileTitle = QStringLiteral("Имя файла");
const QString kFilePrompt = QStringLiteral("Введите имя Вашего файла");
// The rule that goes with the file name query; newPlayerFileNameRules checks that it comes with
// every repeat of the question, not just the first.
const QString kFileRule = QStringLiteral(
    "Только английские буквы и цифры, без пробелов, например masha; .txt программа добавит сама.");
// Refusal for characters outside the rule. The next query offers the refused name again, so that
// it can be corrected.
const QString kLatinOnly = QStringLiteral("Используйте в названии цифры и английские буквы");
// Refusal for a name already in use or reserved. Unlike after kLatinOnly, the next query starts
// empty.
const QString kTaken = QStringLiteral("Придумайте другое название файла");
// Shown as a warning by load and delete when the player has no file, but as an error by the player
// lookup when the index names a file that is gone.
const QString kNoCharacterFile = QStringLiteral("Файл персонажей не найден");
// The names are fixed, so this fits only the sheet a test starts with: Иван of player Маша. The
// two spaces before «с» belong to the expected text.
const QString kReplace = QStringLiteral("У игрока Маша уже существует персонаж  с именем Иван. Заменить?");

// Hidden files count too, so a work file left behind under a dotted name would fail a test as
// well. A directory that does not exist gives an empty list, the same as an empty one.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

// A data directory with an index, and a session on it whose sheet holds Иван of player Маша.
struct Bench
{
    // Members are destroyed from last to first, so the directory and the prompter outlive both
    // sessions that use them.
    TempAppDir app;
    ScriptedPrompter prompter;
    WriteBudget writes; // outlives the session that writes through it
    std::unique_ptr<TSheetSession> session;
    // Declared after session because it is built on *session: it has to be destroyed first.
    std::unique_ptr<StorageSession> storage;

    // Leaves CurrentPlayerFile alone and puts no Маша in the default index, so a save from a fresh
    // Bench takes the new player's path and asks for a file name. Петя's petya.txt is named in the
    // index but never created, which playerLookup relies on.
    explicit Bench(const QStringList &index = {QStringLiteral("Петя#petya.txt")})
    {
        // The index is in place before either session is built, so nothing they do at the start
        // can meet a directory without one.
        writeLines1251(indexPath(), index);
        session = std::make_unique<TSheetSession>(app.path(), prompter);
        // Writes go through devices tied to the budget; a later writes.failAfter(n) makes them
        // fail part of the way.
        storage = std::make_unique<StorageSession>(*session, writes.devices());
        s().Sheet = ivanSheet();
        s().Sheet.Identity.PlayerName = QStringLiteral("Маша");
    }

    TSheetSession &s() { return *session; }
    StorageSession &st() { return *storage; }
    QString indexPath() const { return app.attributes(QStringLiteral("AllPlayers.txt")); }
    QString file(const QString &name = QStringLiteral("masha.txt")) const { return app.characters(name); }

    // Маша is a known player whose file holds lines.
    void knownPlayer(const QStringList &lines)
    {
        // Writes the whole index anew, so an index given to the constructor is lost here.
        writeLines1251(indexPath(), {QStringLiteral("Петя#petya.txt"), QStringLiteral("Маша#masha.txt")});
        writeLines1251(file(), lines);
        // Sets the path by hand instead of looking the player up, so no prompt is used.
        // CharacterList is not filled: names found in it after a command were put there by that
        // command, unless the test set them.
        st().CurrentPlayerFile = file();
    }

    // Being busy counts as a failure as well: a command has to end its busy state however it
    // finishes. Tests check this after commands that threw, too.
    bool done() const { return prompter.ok() && !prompter.busy(); }
};

// A macro, not a function: QVERIFY2 returns from the function it stands in, so a mismatch ends the
// test itself and is reported at the test's own line.
#define VERIFY_PROMPTS(b) QVERIFY2((b).done(), qPrintable((b).prompter.report()))

// Runs beforeAnswer while a message box stands, as another program may change a file then.
class PrompterWithPause : public ScriptedPrompter
{
public:
    // May be left empty; then the prompter behaves just like its base class.
    std::function<void()> beforeAnswer;

    MsgAnswer message(MsgType type, const QString &text, MsgButtons buttons) override
    {
        // The callback is taken out before it is called, so it runs for the first message only. In
        // replaceKeepsWhatTheFileGotDuringTheQuestion that is the question; run again at the
        // "saved" message, it would append Анна's record twice.
        if (beforeAnswer)
            std::exchange(beforeAnswer, {})();
        // The scripted check and answer come after the callback, so the command gets its answer
        // with the file already changed.
        return ScriptedPrompter::message(type, text, buttons);
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies rows to the slot of
// the same name, which runs once per row and builds its own directory, so no file carries over
// from one row to the next.
class TestStorageCommands : public QObject
{
    Q_OBJECT
private slots:
    void newPlayerFileNameRules();
    void newPlayerFileNameExistingInCharacters_data();
    void newPlayerFileNameExistingInCharacters();
    void newPlayerFileNameOfADevice_data();
    void newPlayerFileNameOfADevice();
    void newPlayerCancelSavesNothing();
    void newPlayerWithoutIndexWritesNothing();
    void newPlayerMakesCharactersDirectory();
    void newPlayerFailedIndexLineTakesTheFileBack();
    void saveAppendsANewCharacter();
    void replaceQuestion();
    void replaceKeepsWhatTheFileGotDuringTheQuestion();
    void failedWritesLeaveTheFileAsItWas();
    void valuesTheFileCannotHoldAreRefused_data();
    void valuesTheFileCannotHoldAreRefused();
    void loadCountBonusCharacter();
    void loadWithoutFileOrRecord();
    void renameWithoutFileOnlyChangesTheBox();
    void renameMovesTheRecordToTheEnd();
    void renameWithoutStoredRecordPutsTheName();
    void renameRefusals();
    void deleteClearsTheWholeForm();
    void deleteAnsweredNoOrSilent();
    void playerPickerClearsOnEveryEdit();
    void playerLookup();
    void newPlayerBehindARefusedLineIsFoundAgain_data();
    void newPlayerBehindARefusedLineIsFoundAgain();
    void characterPicker();
    void checkBeforeSaving_data();
    void checkBeforeSaving();
    void checkBirthDate_data();
    void checkBirthDate();
};

// Walks through one long dialogue. An empty answer, or one with nothing before the dot, is asked
// again without a message. "Иван1.txt" is cut to "Иван1" and refused for its letters, "a b" for
// its space. The last answer, "ab.cd", is cut to "ab" and accepted.
void TestStorageCommands::newPlayerFileNameRules()
{
    // Both lines trap a search for the new name within the index text: "abc.txt" occurs inside
    // "xabc.txt", and "gh.txt" inside the name of player «Оля gh.txt». Both count as taken, while
    // "ab.txt" occurs nowhere.
    Bench b({QStringLiteral("Петя#xabc.txt"), QStringLiteral("Оля gh.txt#olya.txt")});
    const QByteArray index = readBytes(b.indexPath());
    b.prompter.expectQuery(kFileTitle, kFilePrompt, QString(), QString())
        .expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("."))
        .expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("Иван1.txt"))
        .expectMessage(MsgType::Error, kLatinOnly, MsgButtons::Ok)
        .expectQuery(kFileTitle, kFilePrompt, QStringLiteral("Иван1"), QStringLiteral("a b"))
        .expectMessage(MsgType::Error, kLatinOnly, MsgButtons::Ok)
        .expectQuery(kFileTitle, kFilePrompt, QStringLiteral("a b"), QStringLiteral("abc"))
        .expectMessage(MsgType::Error, kTaken, MsgButtons::Ok)
        .expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("gh"))
        .expectMessage(MsgType::Error, kTaken, MsgButtons::Ok)
        .expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("ab.cd"))
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    b.st().acSaveCharExecute();
    // Every query told the rule that refused the names, for a screen reader to read out.
    QCOMPARE(b.prompter.rules(), QStringList(7, kFileRule));
    VERIFY_PROMPTS(b);

    QCOMPARE(readBytes(b.file(QStringLiteral("ab.txt"))), bytes1251(ivanLines()));
    // The new player's line goes at the end, and the bytes already there stay as they were.
    QCOMPARE(readBytes(b.indexPath()), index + bytes1251({QStringLiteral("Маша#ab.txt")}));
    QCOMPARE(b.st().CurrentPlayerFile, b.file(QStringLiteral("ab.txt")));
    // A player's name is everything before the '#', so "gh.txt" remains part of the second name.
    QCOMPARE(b.st().PlayersList,
             (QStringList{QStringLiteral("Петя"), QStringLiteral("Оля gh.txt"), QStringLiteral("Маша")}));
    QCOMPARE(b.st().CharacterList, QStringList{QStringLiteral("Иван")});
    QCOMPARE(b.s().Sheet.Identity.CharacterName, QStringLiteral("Иван"));
    QVERIFY(b.prompter.busyCalls() > 0);
}

// Each row puts a file in Characters that the index does not mention, then answers with a name
// that collides with it. Letter case is ignored in both the stem and the extension, so the outcome
// is the same on file systems that tell case apart and on those that do not.
void TestStorageCommands::newPlayerFileNameExistingInCharacters_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("answer");
    QTest::newRow("same name") << "ab.txt"
                               << "ab";
    QTest::newRow("letter case differs") << "AB.txt"
                                         << "ab";
    QTest::newRow("extension case differs") << "ab.TXT"
                                            << "ab";
    QTest::newRow("work file name") << "tmp.txt"
                                    << "TMP";
}

// The index knows nothing of the existing file, so only a look into the directory can reveal it.
// The save must refuse the name, leave that file's bytes alone and go on with the next answer.
void TestStorageCommands::newPlayerFileNameExistingInCharacters()
{
    QFETCH(QString, existing);
    QFETCH(QString, answer);
    Bench b;
    // A valid record of another character: if the save wrote over the file or appended to it, the
    // byte comparison below would show it.
    const QByteArray orphan = bytes1251(recordOf(QStringLiteral("Чужой"), QStringLiteral("1")));
    writeBytes(b.file(existing), orphan);
    b.prompter.expectQuery(kFileTitle, kFilePrompt, QString(), answer)
        .expectMessage(MsgType::Error, kTaken, MsgButtons::Ok)
        .expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("masha"))
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file(existing)), orphan);
    QCOMPARE(readBytes(b.file()), bytes1251(ivanLines()));
}

// A name is reserved only when the whole stem matches, in any letter case: com1 and lpt9 are
// refused, while com0, lpt10 and nul1 are ordinary names. "con.txt" is refused because the
// extension is cut off first.
void TestStorageCommands::newPlayerFileNameOfADevice_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("refused");
    for (const char *name : {"con", "NUL", "Prn", "aux", "com1", "COM9", "lpt1", "Lpt9", "con.txt"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    for (const char *name : {"com0", "lpt10", "cons", "nul1", "auxx", "xcon"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

// Windows keeps these names for its devices, whatever the extension: a file of that name
// cannot be made in a portable copy's Characters folder, nor in one copied there later.
void TestStorageCommands::newPlayerFileNameOfADevice()
{
    QFETCH(QString, answer);
    QFETCH(bool, refused);
    Bench b;
    // The text before the first dot, as the command cuts it: "con.txt" gives "con". It is used
    // only for accepted names, where "com0" must become com0.txt.
    const QString stem = answer.section(QLatin1Char('.'), 0, 0);
    b.prompter.expectQuery(kFileTitle, kFilePrompt, QString(), answer);
    // Prompts are queued in the order they will appear, so the refusal and the second query have
    // to come before the "saved" message.
    if (refused)
        b.prompter.expectMessage(MsgType::Error, kTaken, MsgButtons::Ok)
            .expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("masha"));
    b.prompter.expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    const QString saved = refused ? QStringLiteral("masha.txt") : stem + QStringLiteral(".txt");
    QCOMPARE(b.st().CurrentPlayerFile, b.file(saved));
    // Exactly one file, so nothing was created under the refused name before the second answer.
    QCOMPARE(filesIn(b.app.characters()), QStringList{saved});
}

// std::nullopt stands for a cancelled query, which ends the command without a message; an empty
// QString would only bring the question back. After the cancel the player still has no file, so
// the next save starts from the beginning.
void TestStorageCommands::newPlayerCancelSavesNothing()
{
    Bench b;
    const QByteArray index = readBytes(b.indexPath());
    b.prompter.expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("Маша"))
        .expectMessage(MsgType::Error, kLatinOnly, MsgButtons::Ok)
        .expectQuery(kFileTitle, kFilePrompt, QStringLiteral("Маша"), std::nullopt);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.indexPath()), index);
    QVERIFY(filesIn(b.app.characters()).isEmpty());
    QVERIFY(b.st().CurrentPlayerFile.isEmpty());
}

// The index is looked for before the file name is asked: the only prompt expected is the error.
// The command must not create a new index either.
void TestStorageCommands::newPlayerWithoutIndexWritesNothing()
{
    Bench b;
    QVERIFY(QFile::remove(b.indexPath()));
    b.prompter.expectMessage(
        MsgType::Error,
        QStringLiteral("Файл AllPlayers.txt не найден: нового играющего некуда записать.\n\r"
                       "Персонаж не сохранен."),
        MsgButtons::Ok);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    QVERIFY(filesIn(b.app.characters()).isEmpty());
    QVERIFY(!textfile::exists(b.indexPath()));
}

// A missing Characters folder is no error for a new player: the save makes it and then writes the
// record as usual.
void TestStorageCommands::newPlayerMakesCharactersDirectory()
{
    Bench b;
    QVERIFY(QDir(b.app.characters()).removeRecursively());
    b.prompter.expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("masha"))
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), bytes1251(ivanLines()));
}

// A new player takes two writes, the character file and then the index. If the second fails, the
// first has to be undone, or a file would remain that no index line leads to and whose name counts
// as taken from then on.
void TestStorageCommands::newPlayerFailedIndexLineTakesTheFileBack()
{
    Bench b;
    const QByteArray index = readBytes(b.indexPath());
    // Enough for the new character file, not for the rewritten index.
    b.writes.failAfter(bytes1251(ivanLines()).size() + 5);
    b.prompter.expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("masha"));
    // The failure reaches the caller as an exception that names the index; no "saved" message is
    // queued, so showing one would fail the test.
    QCOMPARE(errorOf([&] { b.st().acSaveCharExecute(); }), fullDiskText(b.indexPath()));
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.indexPath()), index);
    QVERIFY(filesIn(b.app.characters()).isEmpty());
    // With the path still empty, the player remains new and another save asks for the file name
    // again.
    QVERIFY(b.st().CurrentPlayerFile.isEmpty());
}

// No stored record bears the sheet's name, so there is no question: the record is appended and
// Олег's bytes before it stay the same.
void TestStorageCommands::saveAppendsANewCharacter()
{
    Bench b;
    b.knownPlayer(recordOf(QStringLiteral("Олег"), QStringLiteral("2")));
    b.prompter.expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()),
             bytes1251(recordOf(QStringLiteral("Олег"), QStringLiteral("2")) + ivanLines()));
    // The list was empty before the save, so both names were read by it, in file order.
    QCOMPARE(b.st().CharacterList, (QStringList{QStringLiteral("Олег"), QStringLiteral("Иван")}));
}

// The file holds Иван, Олег, Иван. "No" leaves every byte alone. "Yes" removes both records of
// Иван and puts the sheet's record at the end, which gives Олег, Иван.
void TestStorageCommands::replaceQuestion()
{
    Bench b;
    const QStringList oldIvan = recordOf(QStringLiteral("Иван"), QStringLiteral("5"));
    const QStringList oleg = recordOf(QStringLiteral("Олег"), QStringLiteral("2"));
    b.knownPlayer(oldIvan + oleg + oldIvan);
    const QByteArray before = readBytes(b.file());

    b.prompter.expectMessage(MsgType::Warning, kReplace, MsgButtons::YesNo, MsgAnswer::No);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), before);

    b.prompter.expectMessage(MsgType::Warning, kReplace, MsgButtons::YesNo, MsgAnswer::Yes)
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), bytes1251(oleg + ivanLines()));
    QCOMPARE(b.st().CharacterList, (QStringList{QStringLiteral("Олег"), QStringLiteral("Иван")}));
    // While this flag is set, deleting asks nothing (see deleteAnsweredNoOrSilent), so a save must
    // not leave it on for the next delete.
    QVERIFY(!b.st().SilentDelete);
    // Nothing but the player's file remains, so the replacement left no work file behind.
    QCOMPARE(filesIn(b.app.characters()), QStringList{QStringLiteral("masha.txt")});
}

// The save decides on one read of the file; a change made to it while the question stood is
// not lost: the replacement is made in the file as it stands at the answer.
void TestStorageCommands::replaceKeepsWhatTheFileGotDuringTheQuestion()
{
    // Built by hand because Bench holds a plain ScriptedPrompter, while this test needs one that
    // can act during the question. The order still matters: the prompter has to outlive the
    // sessions that refer to it.
    TempAppDir app;
    PrompterWithPause prompter;
    TSheetSession session(app.path(), prompter);
    StorageSession storage(session);
    session.Sheet = ivanSheet();
    session.Sheet.Identity.PlayerName = QStringLiteral("Маша");
    const QString file = app.characters(QStringLiteral("masha.txt"));
    const QStringList oleg = recordOf(QStringLiteral("Олег"), QStringLiteral("2"));
    const QStringList anna = recordOf(QStringLiteral("Анна"), QStringLiteral("3"));
    writeLines1251(file, recordOf(QStringLiteral("Иван"), QStringLiteral("5")) + oleg);
    storage.CurrentPlayerFile = file;

    // At the question the file holds Иван, Олег; this appends Анна before the answer is given. The
    // replacement then has to yield Олег, Анна, Иван. Working from the earlier read would lose
    // Анна.
    prompter.beforeAnswer = [&] { writeBytes(file, readBytes(file) + bytes1251(anna)); };
    prompter.expectMessage(MsgType::Warning, kReplace, MsgButtons::YesNo, MsgAnswer::Yes)
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    storage.acSaveCharExecute();
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
    QCOMPARE(readBytes(file), bytes1251(oleg + anna + ivanLines()));
    QCOMPARE(storage.CharacterList,
             (QStringList{QStringLiteral("Олег"), QStringLiteral("Анна"), QStringLiteral("Иван")}));
}

// Covers the three ways a known player's file is written: replacing, renaming and appending. In
// each, 30 bytes are too few for the new content; the error has to name the player's file, and the
// old bytes have to be there afterwards.
void TestStorageCommands::failedWritesLeaveTheFileAsItWas()
{
    Bench b;
    const QStringList oleg = recordOf(QStringLiteral("Олег"), QStringLiteral("2"));

    // Replacing.
    b.knownPlayer(recordOf(QStringLiteral("Иван"), QStringLiteral("5")) + oleg);
    QByteArray before = readBytes(b.file());
    // The budget is set anew before each command, so each one fails in its own write.
    b.writes.failAfter(30);
    b.prompter.expectMessage(MsgType::Warning, kReplace, MsgButtons::YesNo, MsgAnswer::Yes);
    QCOMPARE(errorOf([&] { b.st().acSaveCharExecute(); }), fullDiskText(b.file()));
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), before);

    // Renaming.
    b.writes.failAfter(30);
    b.prompter.expectQuery(QStringLiteral("Новое имя персонажа"), QStringLiteral("Введите имя персонажа"),
                           QStringLiteral("Иван"), QStringLiteral("Пётр"));
    QCOMPARE(errorOf([&] { b.st().mReNameClick(); }), fullDiskText(b.file()));
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), before);
    // The sheet takes the new name only once the file has been written; otherwise the form would
    // show a name that no record has.
    QCOMPARE(b.s().Sheet.Identity.CharacterName, QStringLiteral("Иван"));

    // Appending a new character.
    writeLines1251(b.file(), oleg);
    before = readBytes(b.file());
    b.writes.failAfter(30);
    QCOMPARE(errorOf([&] { b.st().acSaveCharExecute(); }), fullDiskText(b.file()));
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), before);
    QCOMPARE(filesIn(b.app.characters()), QStringList{QStringLiteral("masha.txt")});
}

// The characters refused here include those that part the fields of a record: '#' opens it, '$'
// ends a field and '.' parts day, month and year, so "мар.та" would add a part to the date. A
// player's name goes into the index before a '#'. The knownPlayer column decides whether a file
// exists beforehand.
void TestStorageCommands::valuesTheFileCannotHoldAreRefused_data()
{
    QTest::addColumn<bool>("knownPlayer");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("name $") << true << "name"
                            << "Ив$ан"
                            << "Имя персонажа не может содержать символ \"$\"";
    QTest::newRow("rank #") << true << "rank"
                            << "#1"
                            << "Звание не может содержать символ \"#\"";
    QTest::newRow("month .") << true << "month"
                             << "мар.та"
                             << "Месяц рождения не может содержать символ \".\"";
    QTest::newRow("rank chinese, new player") << false << "rank"
                                              << "майор中"
                                              << "Звание содержит символ «中», которого нет в кодировке "
                                                 "Windows-1251: такой текст нельзя сохранить.";
    QTest::newRow("player #, new player") << false << "player"
                                          << "Ма#ша"
                                          << "Имя играющего не может содержать символ \"#\"";
    QTest::newRow("player blank, new player") << false << "player"
                                              << " Маша"
                                              << "Имя играющего не может начинаться с пробела";
}

// The values are checked before anything is asked or written: for a new player the error is the
// only prompt, with no file name query ahead of it.
void TestStorageCommands::valuesTheFileCannotHoldAreRefused()
{
    QFETCH(bool, knownPlayer);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, error);
    Bench b;
    if (knownPlayer)
        b.knownPlayer(recordOf(QStringLiteral("Олег"), QStringLiteral("2")));
    const QByteArray index = readBytes(b.indexPath());
    const QByteArray before = readBytes(b.file());
    // Each branch of the conditional below is a QString of this identity, so the assignment goes
    // straight into the chosen field. A field other than "name", "rank" or "month" falls through
    // to the player's name.
    TIdentity &id = b.s().Sheet.Identity;
    (field == QStringLiteral("name")    ? id.CharacterName
     : field == QStringLiteral("rank")  ? id.Rank
     : field == QStringLiteral("month") ? id.Month
                                        : id.PlayerName) = value;
    b.prompter.expectMessage(MsgType::Error, error, MsgButtons::Ok);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), before);
    QCOMPARE(readBytes(b.indexPath()), index);
    // A known player keeps the one file; for a new player the count must stay at 0, so not even an
    // empty file is left.
    QCOMPARE(filesIn(b.app.characters()).size(), knownPlayer ? 1 : 0);
}

// Loads a record whose mode differs from the session's and checks that the limits and the window
// title follow it, not just the sheet.
void TestStorageCommands::loadCountBonusCharacter()
{
    Bench b;
    QStringList stored = ivanLines();
    // After the second '#' come the mode and the starting points: 3 is read as gmCountBonus and 0
    // as StartPoints. The 345 before it is the points balance, and 31.мая.1985 the birth date.
    stored[0] = QStringLiteral("#Иван$ст. лейтенант$31.мая.1985$ж$345#3$0");
    stored[1] = QStringLiteral("1$100$40,Удар,100;");
    // The magic kind is taken from the brackets of this row's name: «Магия (Огонь)» makes
    // KnownMagicKinds «Огонь».
    stored[5] = QStringLiteral("5$2$4,Магия (Огонь),1;");
    b.knownPlayer(recordOf(QStringLiteral("Олег"), QStringLiteral("2")) + stored);
    // Filled by hand, as the load is expected to leave the picker's list standing.
    b.st().CharacterList = {QStringLiteral("Олег"), QStringLiteral("Иван")};

    b.st().acLoadCharExecute();
    VERIFY_PROMPTS(b);
    TSheetSession &s = b.s();
    StorageSession &st = b.st();
    QCOMPARE(s.CurrentMode, gmCountBonus);
    QCOMPARE(s.Limits.StartPoints, 0);
    QCOMPARE(int(s.Limits.AttrMin), 0);
    QCOMPARE(int(s.Limits.SkillMax), 100);
    QCOMPARE(s.WindowTitle, QStringLiteral("Морвента. Генерация персонажа. Подсчет плюшек."));
    QCOMPARE(s.Sheet.Points, 345);
    QCOMPARE(s.Sheet.PointsShown, QStringLiteral("345"));
    QCOMPARE(s.Sheet.Identity.Rank, QStringLiteral("ст. лейтенант"));
    QCOMPARE(s.Sheet.Identity.Sex, TSex::Female);
    // The record does not hold the player's name, so the load has to keep the one already on the
    // sheet.
    QCOMPARE(s.Sheet.Identity.PlayerName, QStringLiteral("Маша"));
    QCOMPARE(s.Sheet.attribute(TCategory::Force), QStringLiteral("100"));
    QCOMPARE(s.Sheet.KnownMagicKinds, QStringLiteral("Огонь"));
    QCOMPARE(st.CurrentPlayerFile, b.file());
    QCOMPARE(st.CharacterList, (QStringList{QStringLiteral("Олег"), QStringLiteral("Иван")}));
    QVERIFY(b.prompter.busyCalls() > 0);

    // Saved again, the same ten lines come back.
    b.prompter.expectMessage(MsgType::Warning, kReplace, MsgButtons::YesNo, MsgAnswer::Yes)
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    // Иван is already the last record, so moving him to the end changes no order and the whole
    // file can be compared byte for byte.
    st.acSaveCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), bytes1251(recordOf(QStringLiteral("Олег"), QStringLiteral("2")) + stored));
}

// Three different outcomes: a player without a file gets a warning; a name with no record changes
// nothing and says nothing; a file that has disappeared throws.
void TestStorageCommands::loadWithoutFileOrRecord()
{
    Bench b;
    const QStringList before = describeSheet(b.s().Sheet);
    b.prompter.expectMessage(MsgType::Warning, kNoCharacterFile, MsgButtons::Ok);
    b.st().acLoadCharExecute();
    VERIFY_PROMPTS(b);

    b.knownPlayer(recordOf(QStringLiteral("Олег"), QStringLiteral("2")));
    // Names are matched with letter case: «олег» does not find the record of «Олег».
    b.s().Sheet.Identity.CharacterName = QStringLiteral("олег");
    b.st().acLoadCharExecute();
    VERIFY_PROMPTS(b);
    QStringList after = describeSheet(b.s().Sheet);
    // The test itself changed the character's name, so that entry is put back before the rest of
    // the sheet is compared.
    after[1] = before[1];
    QCOMPARE(after, before);

    // A file the index names but that is gone fails on opening.
    QVERIFY(QFile::remove(b.file()));
    // The path is still set, so this is not the "no file" warning above: the failed open reaches
    // the caller as an exception and no prompt is shown.
    QCOMPARE(errorOf([&] { b.st().acLoadCharExecute(); }), QStringLiteral("File not found"));
    VERIFY_PROMPTS(b);
}

// With no file there is nothing to rewrite: the new name goes onto the sheet, with no "saved"
// message, and no file is created.
void TestStorageCommands::renameWithoutFileOnlyChangesTheBox()
{
    Bench b;
    b.s().Sheet.Identity.Sex = TSex::None; // no check runs for a player without a file
    const QStringList before = describeSheet(b.s().Sheet);
    b.prompter.expectQuery(QStringLiteral("Новое имя персонажа"), QStringLiteral("Введите имя персонажа"),
                           QStringLiteral("Иван"), QStringLiteral("Пётр"));
    b.st().mReNameClick();
    VERIFY_PROMPTS(b);
    QCOMPARE(b.s().Sheet.Identity.CharacterName, QStringLiteral("Пётр"));
    QStringList after = describeSheet(b.s().Sheet);
    // The name is the one entry meant to differ; with it put back, everything else has to match.
    after[1] = before[1];
    QCOMPARE(after, before);
    QVERIFY(filesIn(b.app.characters()).isEmpty());
}

// The file holds Иван, Олег, Иван. Both records of the old name go, and one under the new name is
// added at the end. Its content comes from the sheet, not from either stored record.
void TestStorageCommands::renameMovesTheRecordToTheEnd()
{
    Bench b;
    const QStringList oleg = recordOf(QStringLiteral("Олег"), QStringLiteral("2"));
    b.knownPlayer(recordOf(QStringLiteral("Иван"), QStringLiteral("5")) + oleg +
                  recordOf(QStringLiteral("Иван"), QStringLiteral("4")));
    b.prompter
        .expectQuery(QStringLiteral("Новое имя персонажа"), QStringLiteral("Введите имя персонажа"),
                     QStringLiteral("Иван"), QStringLiteral("Пётр"))
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    b.st().mReNameClick();
    VERIFY_PROMPTS(b);
    QStringList petr = ivanLines();
    // Matching the '#' and '$' around the name changes the name field alone, even if the same text
    // stood elsewhere in the line.
    petr[0].replace(QStringLiteral("#Иван$"), QStringLiteral("#Пётр$"));
    QCOMPARE(readBytes(b.file()), bytes1251(oleg + petr));
    QCOMPARE(b.s().Sheet.Identity.CharacterName, QStringLiteral("Пётр"));
    QCOMPARE(b.st().CharacterList, (QStringList{QStringLiteral("Олег"), QStringLiteral("Пётр")}));
}

// The player has a file, but no record under the old name. The sheet is renamed without a "saved"
// message and the file is not touched; a later save would store the new name.
void TestStorageCommands::renameWithoutStoredRecordPutsTheName()
{
    Bench b;
    b.knownPlayer(recordOf(QStringLiteral("Олег"), QStringLiteral("2")));
    const QByteArray before = readBytes(b.file());
    b.prompter.expectQuery(QStringLiteral("Новое имя персонажа"), QStringLiteral("Введите имя персонажа"),
                           QStringLiteral("Иван"), QStringLiteral("Пётр"));
    b.st().mReNameClick();
    VERIFY_PROMPTS(b);
    QCOMPARE(b.s().Sheet.Identity.CharacterName, QStringLiteral("Пётр"));
    QCOMPARE(readBytes(b.file()), before);
}

// A cancel, a sheet that fails the check before saving and a new name with '$' in it each leave
// both the name and the file alone. One script covers all three, so it is verified once at the
// end.
void TestStorageCommands::renameRefusals()
{
    Bench b;
    b.knownPlayer(ivanLines());
    const QByteArray before = readBytes(b.file());
    const QString title = QStringLiteral("Новое имя персонажа");
    const QString prompt = QStringLiteral("Введите имя персонажа");

    b.prompter.expectQuery(title, prompt, QStringLiteral("Иван"), std::nullopt);
    b.st().mReNameClick();

    b.s().Sheet.Identity.Sex = TSex::None;
    b.prompter.expectQuery(title, prompt, QStringLiteral("Иван"), QStringLiteral("Пётр"))
        .expectMessage(MsgType::Error, QStringLiteral("Пол персонажа не определен."), MsgButtons::Ok);
    b.st().mReNameClick();
    // The sex has to be put back, or the next rename would stop at that check and never reach the
    // one on the name.
    b.s().Sheet.Identity.Sex = TSex::Male;

    b.prompter.expectQuery(title, prompt, QStringLiteral("Иван"), QStringLiteral("Пё$тр"))
        .expectMessage(MsgType::Error, QStringLiteral("Имя персонажа не может содержать символ \"$\""),
                       MsgButtons::Ok);
    b.st().mReNameClick();
    VERIFY_PROMPTS(b);
    QCOMPARE(b.s().Sheet.Identity.CharacterName, QStringLiteral("Иван"));
    QCOMPARE(readBytes(b.file()), before);
}

// Deletes every record of the name, here the first and third of three, then empties the form: the
// year goes back to 1500, the points to 100, and the storage commands are switched off.
void TestStorageCommands::deleteClearsTheWholeForm()
{
    Bench b;
    const QStringList oleg = recordOf(QStringLiteral("Олег"), QStringLiteral("2"));
    b.knownPlayer(ivanLines() + oleg + ivanLines());
    // The list and the enabled flag are set beforehand, so that finding them cleared afterwards
    // shows the delete did it.
    b.st().CharacterList = {QStringLiteral("Иван"), QStringLiteral("Олег"), QStringLiteral("Иван")};
    b.st().EnableStorageCommands(true);
    const QString question = QStringLiteral("Вы действительно хотите удалить персонажа Иван\n\rигрока Маша?");
    b.prompter.expectMessage(MsgType::Confirm, question, MsgButtons::YesNo, MsgAnswer::Yes);
    b.st().acDeleteCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), bytes1251(oleg));

    TSheetSession &s = b.s();
    StorageSession &st = b.st();
    QVERIFY(s.Sheet.Identity.PlayerName.isEmpty());
    QVERIFY(s.Sheet.Identity.CharacterName.isEmpty());
    QVERIFY(s.Sheet.Identity.Rank.isEmpty());
    QCOMPARE(s.Sheet.Identity.Year, QStringLiteral("1500"));
    QCOMPARE(s.Sheet.Identity.Sex, TSex::None);
    QVERIFY(st.CharacterList.isEmpty());
    QVERIFY(!st.StorageEnabled);
    QCOMPARE(s.Sheet.Points, 100);
    QVERIFY(s.Sheet.table(TCategory::Force).isEmpty());
    // The path stays although the player's name has been cleared from the sheet.
    QCOMPARE(st.CurrentPlayerFile, b.file());

    // A player without a file: the warning, and the form is cleared all the same.
    Bench n;
    n.prompter.expectMessage(MsgType::Confirm, question, MsgButtons::YesNo, MsgAnswer::Yes)
        .expectMessage(MsgType::Warning, kNoCharacterFile, MsgButtons::Ok);
    n.st().acDeleteCharExecute();
    VERIFY_PROMPTS(n);
    QVERIFY(n.s().Sheet.Identity.PlayerName.isEmpty());
    QVERIFY(n.s().Sheet.table(TCategory::Force).isEmpty());
}

// After "No", neither the file nor the sheet changes. With SilentDelete set there is no question,
// the record goes and the list is read again, but the sheet stays as it is, unlike after a
// confirmed delete.
void TestStorageCommands::deleteAnsweredNoOrSilent()
{
    Bench b;
    const QStringList oleg = recordOf(QStringLiteral("Олег"), QStringLiteral("2"));
    b.knownPlayer(ivanLines() + oleg);
    const QByteArray before = readBytes(b.file());
    const QStringList sheet = describeSheet(b.s().Sheet);
    b.prompter.expectMessage(MsgType::Confirm,
                             QStringLiteral("Вы действительно хотите удалить персонажа Иван\n\rигрока Маша?"),
                             MsgButtons::YesNo, MsgAnswer::No);
    b.st().acDeleteCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), before);
    QCOMPARE(describeSheet(b.s().Sheet), sheet);

    b.st().SilentDelete = true;
    b.st().acDeleteCharExecute();
    VERIFY_PROMPTS(b);
    QCOMPARE(readBytes(b.file()), bytes1251(oleg));
    QCOMPARE(describeSheet(b.s().Sheet), sheet);
    QCOMPARE(b.st().CharacterList, QStringList{QStringLiteral("Олег")});
}

// Calls the pickers' handlers directly, each from the same filled state. Editing the player clears
// everything that belonged to the old one; editing the character keeps both names, the list and
// the enabled commands.
void TestStorageCommands::playerPickerClearsOnEveryEdit()
{
    Bench b;
    TSheetSession &s = b.s();
    StorageSession &st = b.st();
    // Run before each handler, because the one before has emptied the sheet. It sets every value
    // the checks look at to something other than its cleared state.
    const auto fill = [&] {
        s.Sheet = ivanSheet();
        s.Sheet.Identity.PlayerName = QStringLiteral("Маша");
        st.CharacterList = {QStringLiteral("Иван")};
        st.PlayersList = {QStringLiteral("Маша")};
        st.EnableStorageCommands(true);
    };
    // A failed check returns from the lambda only: the test is marked as failed, but the steps
    // after the call still run.
    const auto verifyCleared = [&](const QString &player) {
        const TIdentity &id = s.Sheet.Identity;
        QCOMPARE(id.PlayerName, player);
        QVERIFY(id.CharacterName.isEmpty() && id.Rank.isEmpty() && id.Day.isEmpty() && id.Month.isEmpty());
        QCOMPARE(id.Year, QStringLiteral("1500"));
        QCOMPARE(id.Sex, TSex::None);
        QVERIFY(st.CharacterList.isEmpty());
        QVERIFY(!st.StorageEnabled);
        QCOMPARE(s.Sheet.Points, 100);
        QCOMPARE(s.Sheet.attribute(TCategory::Force), QStringLiteral("1"));
        QVERIFY(s.Sheet.table(TCategory::Features).isEmpty());
        // The list of players serves whoever is typed next, so it survives the clearing.
        QCOMPARE(st.PlayersList, QStringList{QStringLiteral("Маша")});
    };

    fill();
    // The field already holds the new text when the handler runs, so the test changes the name
    // first. «Маш» is not a known player, and the form is cleared all the same.
    s.Sheet.Identity.PlayerName = QStringLiteral("Маш");
    st.ENameMenChange();
    verifyCleared(QStringLiteral("Маш"));

    fill();
    s.Sheet.Identity.PlayerName = QStringLiteral("Петя");
    st.ENameMenSelect();
    verifyCleared(QStringLiteral("Петя"));

    fill();
    st.ENamePersChange();
    QCOMPARE(s.Sheet.Identity.CharacterName, QStringLiteral("Иван"));
    QCOMPARE(s.Sheet.Identity.Sex, TSex::None);
    QVERIFY(s.Sheet.Identity.Rank.isEmpty());
    QVERIFY(s.Sheet.table(TCategory::Force).isEmpty());
    QCOMPARE(st.CharacterList, QStringList{QStringLiteral("Иван")});
    QVERIFY(st.StorageEnabled);
    VERIFY_PROMPTS(b);
}

// Goes through the results of leaving the player's field: found, unknown, named in the index but
// without a file, and no index at all.
void TestStorageCommands::playerLookup()
{
    Bench b;
    b.knownPlayer(ivanLines() + recordOf(QStringLiteral("Олег"), QStringLiteral("2")));
    TSheetSession &s = b.s();
    StorageSession &st = b.st();
    // knownPlayer has set the path by hand; cleared here, it can only come back through the index.
    st.CurrentPlayerFile.clear();

    st.ENameMenExit();
    VERIFY_PROMPTS(b);
    QCOMPARE(st.CurrentPlayerFile, b.file());
    QCOMPARE(st.CharacterList, (QStringList{QStringLiteral("Иван"), QStringLiteral("Олег")}));

    // The lookup tells letter case apart: «маша» is a new player, which empties the path without a
    // message.
    s.Sheet.Identity.PlayerName = QStringLiteral("маша");
    st.ENameMenExit();
    VERIFY_PROMPTS(b);
    QVERIFY(st.CurrentPlayerFile.isEmpty());

    // Named by the index but missing: the message, and the path stays for the commands to fail on.
    s.Sheet.Identity.PlayerName = QStringLiteral("Петя");
    b.prompter.expectMessage(MsgType::Error, kNoCharacterFile, MsgButtons::Ok);
    st.ENameMenExit();
    VERIFY_PROMPTS(b);
    QCOMPARE(st.CurrentPlayerFile, b.file(QStringLiteral("petya.txt")));
    QCOMPARE(errorOf([&] { st.acLoadCharExecute(); }), QStringLiteral("File not found"));

    // Without the index every player is new, and the message comes each time.
    QVERIFY(QFile::remove(b.indexPath()));
    s.Sheet.Identity.PlayerName = QStringLiteral("Маша");
    // Two rounds show that the missing index is reported on each lookup, not just on the first.
    for (int i = 0; i < 2; ++i) {
        b.prompter.expectMessage(MsgType::Error, QStringLiteral("Файл AllPlayers.txt не найден"),
                                 MsgButtons::Ok);
        st.ENameMenExit();
        VERIFY_PROMPTS(b);
        QVERIFY(st.CurrentPlayerFile.isEmpty());
    }
}

// Both ways out of Characters are tried: climbing up with ".." and naming an absolute path.
void TestStorageCommands::newPlayerBehindARefusedLineIsFoundAgain_data()
{
    QTest::addColumn<QString>("refusedFile");
    QTest::newRow("up and out") << "../../outside_player.txt";
    QTest::newRow("absolute") << "/tmp/outside_player.txt";
}

// A player whose index line names a file outside Characters counts as new; what the save then
// writes for them must be found again after a restart, and every later save goes to that file.
void TestStorageCommands::newPlayerBehindARefusedLineIsFoundAgain()
{
    QFETCH(QString, refusedFile);
    const QString refusal = QStringLiteral("Недопустимое имя файла «%1» в AllPlayers.txt: файл должен "
                                           "лежать в той же папке.")
                                .arg(refusedFile);
    Bench b({QStringLiteral("Маша#") + refusedFile});
    // The refusal arrives as an exception rather than a prompt, and the path stays empty, so the
    // save that follows treats Маша as new.
    QCOMPARE(errorOf([&] { b.st().ENameMenExit(); }), refusal);
    QVERIFY(b.st().CurrentPlayerFile.isEmpty());
    b.prompter.expectQuery(kFileTitle, kFilePrompt, QString(), QStringLiteral("mashanew"))
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    b.st().acSaveCharExecute();
    VERIFY_PROMPTS(b);
    const QString saved = b.file(QStringLiteral("mashanew.txt"));
    QCOMPARE(readBytes(saved), bytes1251(ivanLines()));

    // Each round stands for a restart. The first finds Иван alone, loads him and saves Олег; the
    // second must find both, which proves that the later save went to mashanew.txt.
    for (int start = 0; start < 2; ++start) {
        // The storage session refers to the sheet session, so it has to go before that one is
        // replaced.
        b.storage.reset();
        b.session = std::make_unique<TSheetSession>(b.app.path(), b.prompter);
        b.storage = std::make_unique<StorageSession>(*b.session);
        TSheetSession &s = b.s();
        StorageSession &st = b.st();
        s.Sheet.Identity.PlayerName = QStringLiteral("Маша");
        // This call stands outside errorOf, so the refused first line must no longer throw: the
        // lookup has to go on to the valid second line.
        st.ENameMenExit();
        VERIFY_PROMPTS(b);
        QCOMPARE(st.CurrentPlayerFile, saved);
        QCOMPARE(st.CharacterList, start == 0
                                       ? QStringList{QStringLiteral("Иван")}
                                       : (QStringList{QStringLiteral("Иван"), QStringLiteral("Олег")}));
        s.Sheet.Identity.CharacterName = QStringLiteral("Иван");
        st.acLoadCharExecute();
        VERIFY_PROMPTS(b);
        QCOMPARE(s.Sheet.Identity.Rank, QStringLiteral("лейтенант"));
        QCOMPARE(s.Sheet.Points, 73);
        if (start == 0) {
            // Changes the name on the loaded sheet, which makes it a character with no record yet:
            // the save appends it without a question.
            s.Sheet.Identity.CharacterName = QStringLiteral("Олег");
            b.prompter.expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
            st.acSaveCharExecute();
            VERIFY_PROMPTS(b);
        }
    }
    // The refused line stays as it was, and the player's new line is there once, although another
    // save followed.
    QCOMPARE(readBytes(b.indexPath()),
             bytes1251({QStringLiteral("Маша#") + refusedFile, QStringLiteral("Маша#mashanew.txt")}));
    QCOMPARE(filesIn(b.app.characters(QString())), QStringList{QStringLiteral("mashanew.txt")});
}

// The commands are enabled only when both the player and the character have a name. Leaving the
// field keeps the sheet; choosing from the list also clears everything but the two names, ready
// for a load.
void TestStorageCommands::characterPicker()
{
    Bench b;
    TSheetSession &s = b.s();
    StorageSession &st = b.st();
    st.ENamePersExit();
    QVERIFY(st.StorageEnabled);

    // Switched off by hand first, so the check after the handler shows whether it switched them
    // on.
    st.EnableStorageCommands(false);
    s.Sheet.Identity.PlayerName.clear();
    st.ENamePersExit();
    QVERIFY(!st.StorageEnabled);

    // The whole sheet is filled again, so that the clearing done by ENamePersSelect has something
    // to remove.
    s.Sheet = ivanSheet();
    s.Sheet.Identity.PlayerName = QStringLiteral("Маша");
    st.ENamePersSelect();
    QVERIFY(st.StorageEnabled);
    QCOMPARE(s.Sheet.Identity.CharacterName, QStringLiteral("Иван"));
    QCOMPARE(s.Sheet.Identity.Sex, TSex::None);
    QVERIFY(s.Sheet.table(TCategory::Force).isEmpty());

    st.EnableStorageCommands(false);
    s.Sheet.Identity.CharacterName.clear();
    st.ENamePersSelect();
    QVERIFY(!st.StorageEnabled);
    VERIFY_PROMPTS(b);
}

// An empty message means that the check passes. The "sex+day" row breaks two rules and expects
// only the message about the sex: the check stops at its first finding, and the sex comes before
// the day.
void TestStorageCommands::checkBeforeSaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("sex and day missing") << "sex+day"
                                         << "Пол персонажа не определен.";
    QTest::newRow("day") << "day"
                         << "Неизвестен день рождения персонажа.";
    QTest::newRow("month") << "month"
                           << "Неизвестен месяц рождения персонажа.";
    QTest::newRow("year") << "year"
                          << "Неизвестен год рождения персонажа.";
    QTest::newRow("character") << "character"
                               << "Неизвестно имя персонажа.";
    QTest::newRow("player") << "player"
                            << "Неизвестно имя игрока.";
    QTest::newRow("blank names pass") << "blank"
                                      << "";
    QTest::newRow("date checked last") << "date"
                                       << "К Вашему сожалению в этом месяце нет 31 числа..";
}

void TestStorageCommands::checkBeforeSaving()
{
    QFETCH(QString, field);
    QFETCH(QString, message);
    Bench b;
    TIdentity &id = b.s().Sheet.Identity;
    // Tested with contains because one row names two fields, "sex+day"; the rows that name a
    // single field are compared whole.
    if (field.contains(QStringLiteral("sex")))
        id.Sex = TSex::None;
    if (field.contains(QStringLiteral("day")))
        id.Day.clear();
    if (field == QStringLiteral("month"))
        id.Month.clear();
    if (field == QStringLiteral("year"))
        id.Year.clear();
    if (field == QStringLiteral("character"))
        id.CharacterName.clear();
    if (field == QStringLiteral("player"))
        id.PlayerName.clear();
    if (field == QStringLiteral("blank")) {
        // Two spaces count as a name, and an empty rank is allowed: only a missing name is refused
        // here.
        id.CharacterName = id.PlayerName = QStringLiteral("  ");
        id.Rank.clear();
    }
    if (field == QStringLiteral("date")) {
        id.Day = QStringLiteral("31");
        id.Month = QStringLiteral("ноября");
    }
    if (!message.isEmpty())
        b.prompter.expectMessage(MsgType::Error, message, MsgButtons::Ok);
    // The result and the dialogue have to agree: true without a message, false after exactly one.
    QCOMPARE(b.st().CheckBeforeSaving(), message.isEmpty());
    VERIFY_PROMPTS(b);

    // A day or year that is present but not a number is no finding for the user: it throws instead
    // of prompting. The year is set right before the day is spoiled, so that the second error can
    // only come from the day.
    if (field == QStringLiteral("blank")) {
        id.Year = QStringLiteral("19x0");
        QCOMPARE(errorOf([&] { b.st().CheckBeforeSaving(); }),
                 QStringLiteral("'19x0' is not a valid integer value"));
        id.Year = QStringLiteral("1990");
        id.Day = QStringLiteral("пятое");
        QCOMPARE(errorOf([&] { b.st().CheckBeforeSaving(); }),
                 QStringLiteral("'пятое' is not a valid integer value"));
    }
}

// Only days 29, 30 and 31 are judged; 32, 0 and -5 pass here. For 29 «февраля» the year decides:
// 1900 and 2000 pass, 1901 does not. 30 «февраля» is refused in any year. On the 31st the month
// has to be found among those that have one, so unknown or empty text is refused.
void TestStorageCommands::checkBirthDate_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("message");
    const QString leap = QStringLiteral("29 февраля бывает только в високосном году..");
    const QString thirty = QStringLiteral("Ух ты! 30 февраля! Какое интересное летоисчеление..");
    const QString no31 = QStringLiteral("К Вашему сожалению в этом месяце нет 31 числа..");
    QTest::newRow("29 Feb 1900") << 29 << 1900 << "февраля"
                                 << "";
    QTest::newRow("29 Feb 1901") << 29 << 1901 << "февраля" << leap;
    QTest::newRow("29 Feb 2000") << 29 << 2000 << "февраля"
                                 << "";
    // The month is compared with letter case, so «Февраля» is not taken for February and the leap
    // year rule does not apply.
    QTest::newRow("29 other case") << 29 << 1901 << "Февраля"
                                   << "";
    QTest::newRow("29 March 1901") << 29 << 1901 << "марта"
                                   << "";
    QTest::newRow("30 Feb") << 30 << 2000 << "февраля" << thirty;
    QTest::newRow("30 April") << 30 << 2001 << "апреля"
                              << "";
    QTest::newRow("31 November") << 31 << 2000 << "ноября" << no31;
    QTest::newRow("31 February") << 31 << 2000 << "февраля" << no31;
    QTest::newRow("31 May") << 31 << 2000 << "мая"
                            << "";
    QTest::newRow("31 December") << 31 << 2000 << "декабря"
                                 << "";
    // The month is looked up as a piece of text in a joined list, so a fragment that runs across
    // the comma from «марта» to «мая» passes too.
    QTest::newRow("31 part of the list") << 31 << 2000 << "рта,ма"
                                         << "";
    QTest::newRow("31 unknown text") << 31 << 2000 << "мартобря" << no31;
    QTest::newRow("31 empty month") << 31 << 2000 << "" << no31;
    QTest::newRow("32") << 32 << 2000 << "февраля"
                        << "";
    QTest::newRow("0") << 0 << 2000 << "февраля"
                       << "";
    QTest::newRow("negative") << -5 << 2000 << "ноября"
                              << "";
}

// Passes the date as arguments, so the birth date on the Bench's sheet plays no part. A message is
// queued only for rows that expect one; any other prompt would fail the row.
void TestStorageCommands::checkBirthDate()
{
    QFETCH(int, day);
    QFETCH(int, year);
    QFETCH(QString, month);
    QFETCH(QString, message);
    Bench b;
    if (!message.isEmpty())
        b.prompter.expectMessage(MsgType::Error, message, MsgButtons::Ok);
    QCOMPARE(b.st().CheckBirthDate(day, year, month), message.isEmpty());
    VERIFY_PROMPTS(b);
}

// Starts the tests with a QCoreApplication and no GUI, which is enough because every dialogue goes
// through a scripted prompter. The include after it brings in the moc code that a Q_OBJECT class
// defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestStorageCommands)
#include "tst_storagecommands.moc"
