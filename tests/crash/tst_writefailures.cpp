// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// Writes that fail: at every byte of the new content, on a file that has been replaced by a
// directory, and in a directory that is read-only. Each command must end with a message and
// leave the old data as it was.

#include "catalogue/catalogueeditor.h"
#include "common/guard.h"
#include "common/prompter.h"
#include "crashworld.h"
#include "sheet/sheetsession.h"
#include "storage/storagesession.h"
#include "support/faildevice.h"
#include "support/fixtures.h"
#include "support/platformlimits.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

using namespace crashworld;

// Runs the character and catalogue commands against writes that are made to fail, then compares
// files, folder listings and message boxes with what they should be. Player and Editor each build
// a fresh application folder, a scripted prompter and a write budget around the object under test,
// and their run() turns one step into the matching command. Expected contents come from applied()
// on the starting roster or catalogue state, so a test never reads its expectation from the code
// it checks. Failures are induced by a byte budget, a process file-size limit, a directory in
// place of a file, or withdrawn permissions. A limit or lock is lifted before the results are
// checked.
Q_DECLARE_METATYPE(crashworld::TCharStep)
Q_DECLARE_METATYPE(crashworld::TCatStep)

namespace {

// The tail of a refusal message. The permission tests match it with endsWith() where the start
// depends on which operation was refused, and in full where the failing file is known.
const QString kNoAccess = QStringLiteral("нет прав на запись в эту папку или в этот файл.");

// Hidden and system entries are included so that a leftover temporary cannot escape the
// comparison. Directories are left out, which is why a folder standing in for the player's file
// gives an empty list.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Slots 0, 1 and 2 are taken. Slot 5 in the save step and slot 7 in the new-player tests are
// therefore free.
const TRoster kRoster{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

// A player with three characters and a session whose sheet holds the step's character.
struct Player
{
    // Members are built in the order they are declared: the session needs the folder and the
    // prompter, and the storage needs the session and the budget's devices. Reordering them would
    // hand out references to objects not yet constructed.
    TempAppDir app;
    ScriptedPrompter prompter;
    // The storage receives its devices once, at construction. Tests then change the budget with
    // failAfter() and unlimited() on the same live session.
    WriteBudget writes;
    TSheetSession session{app.path(), prompter};
    StorageSession storage{session, writes.devices()};

    Player()
    {
        // Every message box is agreed to and recorded; the queries take the step's answers.
        prompter.agreeToMessages();
        // The index holds one line per player, the name and the file name joined by '#'.
        writeLines1251(index(), {kPlayer + QLatin1Char('#') + kPlayerFile});
        writeBytes(file(), rosterBytes(kRoster));
        // With a current file set, the commands work on the existing player. The new-player tests
        // clear it to make the save ask for a file name.
        storage.CurrentPlayerFile = file();
    }
    QString index() const { return app.attributes(QStringLiteral("AllPlayers.txt")); }
    QString file() const { return app.characters(kPlayerFile); }

    // Runs the step through its command as the event loop would; false when it ended in an error box.
    bool run(const TCharStep &step)
    {
        // A slot missing from the roster gives a negative index and starts as a fresh form. Slot 5
        // becomes {5, 0, 0}, while slot 1 is found at index 1 and keeps its stored form.
        const int at = findSlot(kRoster, step.slot);
        TForm form = at >= 0 ? kRoster.at(at) : TForm{step.slot, 0, 0};
        // The replacement must differ from what is stored, or the old and new contents could not
        // be told apart. Slot 1 goes from gen 0 to gen 1, and applied() has to predict the same
        // change.
        if (step.op == TCharOp::Replace)
            ++form.gen;
        session.Sheet = heroSheet(form);
        storage.SilentDelete = false;
        // One Player serves many budgets, so messages of the previous run have to go before this
        // one is judged.
        prompter.clearLog();
        // The lambdas capture by reference, which holds because the command runs before this
        // function returns.
        std::function<void()> command;
        switch (step.op) {
        case TCharOp::SaveNew:
        case TCharOp::Replace:
            command = [&] { storage.acSaveCharExecute(); };
            break;
        case TCharOp::Rename:
            // The new name is the one for the next ren: for slot 0 at ren 0, the answer is
            // heroName(0, 1).
            prompter.answerQueries({heroName(form.slot, form.ren + 1)});
            command = [&] { storage.mReNameClick(); };
            break;
        case TCharOp::Delete:
            command = [&] { storage.acDeleteCharExecute(); };
            break;
        }
        return runGuarded(prompter, command);
    }
};

// One storage command the player runs; false when it ended in an error box.
using PlayerCommand = std::function<bool(Player &p)>;

// Each character command once, on a character of the roster (a new one for the save).
const std::pair<const char *, TCharStep> kCharSteps[] = {
    {"save a new character", {TCharOp::SaveNew, 5}},
    {"replace", {TCharOp::Replace, 1}},
    {"rename", {TCharOp::Rename, 0}},
    {"delete", {TCharOp::Delete, 1}},
};

// The column name must equal the variable name in QFETCH, since QTest looks the value up by that
// text.
void addCharSteps()
{
    QTest::addColumn<TCharStep>("step");
    for (const auto &[tag, step] : kCharSteps)
        QTest::newRow(tag) << step;
}

// The editor on a catalogue of a few skills, with the Force target loaded.
struct Editor
{
    TempAppDir app;
    ScriptedPrompter prompter;
    WriteBudget writes;
    // The state the files were written from. run() does not update it, so applied(state, step)
    // remains the expectation for one step from the start, however often the step is repeated.
    TCatalogueState state;
    // Held by pointer because open() replaces the whole editor to make it load the files again.
    std::unique_ptr<TCatalogueEditor> editor;

    Editor()
    {
        prompter.agreeToMessages();
        // Entries 0 to 3 exist. The replace and delete steps use 1 and 2, and the add step uses 9,
        // which is not there.
        for (int k = 0; k < 4; ++k)
            state.entries.append({k, 0});
        writeBytes(catalogue(), catalogueBytes(state));
        writeBytes(magicList(), magicListBytes(state));
        writeBytes(app.attributes(QStringLiteral("FireRituals.txt")), {});
        open();
    }
    // Loading is guarded too, so a file that cannot be read ends in a message box instead of an
    // exception leaving the constructor. The result is dropped and the log is not cleared here;
    // magicListReplacedByADirectory() reads the message that open() leaves behind.
    void open()
    {
        editor = std::make_unique<TCatalogueEditor>(app.path(), prompter, 1, writes.devices());
        runGuarded(prompter, [&] {
            editor->FormShow();
            editor->setTargetIndex(0);
            editor->ComEditExit();
        });
    }
    QString catalogue() const { return app.attributes(kCatalogueFile); }
    QString magicList() const { return app.attributes(kMagicListFile); }

    bool run(const TCatStep &step)
    {
        prompter.clearLog();
        TCatalogueEditor &e = *editor;
        switch (step.op) {
        case TCatOp::Replace:
            // Replace and Add press the same button, so the name decides between them:
            // skillName(1) is already in the catalogue and skillName(9) is not. The second number
            // in the description marks the replaced text as different from the stored one.
            e.setName(skillName(step.arg));
            e.setDescription(skillDescription({step.arg, 1}));
            return runGuarded(prompter, [&] { e.btnAddClick(); });
        case TCatOp::Add:
            e.setName(skillName(step.arg));
            e.setDescription(skillDescription({step.arg, 0}));
            return runGuarded(prompter, [&] { e.btnAddClick(); });
        case TCatOp::Delete:
            // The position is looked up in the editor's current view, so the editor must have
            // loaded the catalogue first. indexOf() gives -1 for a name that is not listed.
            e.setEntryIndex(int(e.view().entryItems.indexOf(skillName(step.arg))));
            e.setName(skillName(step.arg));
            e.setDescription(QStringLiteral("удаляется"));
            return runGuarded(prompter, [&] { e.btnDelClick(); });
        case TCatOp::NewKind:
            // The answers are queued in the order of the questions: the name of the kind, then the
            // stem of its rituals file. The tests add ".txt" to that stem when they look for the
            // file.
            prompter.answerQueries({kindName(step.arg), ritualsStem(step.arg)});
            return runGuarded(prompter, [&] { e.btnNewMagicClick(); });
        }
        return false;
    }
};

void addCatSteps()
{
    QTest::addColumn<TCatStep>("step");
    QTest::newRow("replace an entry") << TCatStep{TCatOp::Replace, 1};
    QTest::newRow("delete an entry") << TCatStep{TCatOp::Delete, 2};
    QTest::newRow("add an entry") << TCatStep{TCatOp::Add, 9};
    QTest::newRow("new magic kind") << TCatStep{TCatOp::NewKind, 1};
}

// The budgets to try: every few bytes from nothing to a little past the whole new content.
QVector<qint64> budgets(qint64 size)
{
    QVector<qint64> out;
    // About 150 samples keep the run short for a large file, and the minimum of 1 keeps the loop
    // moving for a small one. A size of 450 gives step 3 and budgets 0, 3, ... 447; a size of 100
    // gives step 1 and tries each byte.
    const qint64 step = qMax<qint64>(1, size / 150);
    for (qint64 b = 0; b < size; b += step)
        out << b;
    // The edge is tried whatever the step: one byte short, exact, and one byte over. The list
    // never decreases, as the loop stops below size, and the callers' check that no failure
    // follows a success depends on that. The size must be positive, or the first of these would be
    // negative.
    out << size - 1 << size << size + 1;
    return out;
}

// What a full disk gets, as the error box shows it.
QString fullDisk(const QString &file)
{
    return fullDiskText(file);
}

// What a folder standing where a file is read gets.
QString folderInPlace(const QString &file)
{
    return QStringLiteral("Не удалось прочитать файл «%1»: это папка, а не файл.")
        .arg(QDir::toNativeSeparators(file));
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace that holds
// the alias.
Q_DECLARE_METATYPE(PlayerCommand)

class TestWriteFailures : public QObject
{
    Q_OBJECT
private slots:
    // QTest pairs a test with the slot of the same name plus "_data", calls that one first, and
    // runs the test once per row.
    void characterCommandFailsAtAnyByte_data() { addCharSteps(); }
    void characterCommandFailsAtAnyByte();
    void characterCommandOnAFullDisk_data() { addCharSteps(); }
    void characterCommandOnAFullDisk();
    void newPlayerOnAFullDisk();
    void catalogueCommandFailsAtAnyByte_data() { addCatSteps(); }
    void catalogueCommandFailsAtAnyByte();

    void playerFileReplacedByADirectory_data();
    void playerFileReplacedByADirectory();
    void catalogueReplacedByADirectory_data() { addCatSteps(); }
    void catalogueReplacedByADirectory();
    void magicListReplacedByADirectory();

    void readOnlyCharacters_data() { addCharSteps(); }
    void readOnlyCharacters();
    void readOnlyCharactersForANewPlayer();
    void readOnlyCatalogues_data() { addCatSteps(); }
    void readOnlyCatalogues();
};

void TestWriteFailures::characterCommandFailsAtAnyByte()
{
    QFETCH(TCharStep, step);
    const QByteArray before = rosterBytes(kRoster);
    // The size of the complete new content sets the range of budgets, so it has to be worked out
    // before the loop.
    const QByteArray after = rosterBytes(applied(kRoster, step));

    Player p;
    bool succeeded = false;
    int failures = 0;
    for (qint64 budget : budgets(after.size())) {
        // A successful run leaves the new content behind, so the old one is put back before each
        // budget.
        writeBytes(p.file(), before);
        p.writes.failAfter(budget);
        const bool ran = p.run(step);
        // Lifted at once, so that neither the checks nor the next restore run under the budget.
        p.writes.unlimited();
        const QString at = QStringLiteral("budget %1 of %2 bytes: ").arg(budget).arg(after.size());
        QCOMPARE(p.prompter.failureCount(), 0);
        // Checked after success and failure alike: a temporary left beside the player's file would
        // show up as a second name.
        QVERIFY2(filesIn(p.app.characters()) == QStringList{kPlayerFile},
                 qPrintable(at + filesIn(p.app.characters()).join(QLatin1Char(' '))));
        if (ran) {
            QVERIFY2(readBytes(p.file()) == after, qPrintable(at + QStringLiteral("not the new content")));
            QVERIFY2(p.prompter.messages(MsgType::Error).isEmpty(),
                     qPrintable(at + p.prompter.messages().join(QStringLiteral(" | "))));
            succeeded = true;
        } else {
            // A larger budget never fails where a smaller one succeeded.
            QVERIFY2(!succeeded, qPrintable(at + QStringLiteral("failed after a smaller budget succeeded")));
            QVERIFY2(readBytes(p.file()) == before,
                     qPrintable(at + QStringLiteral("the old content is damaged")));
            // Comparing the whole list demands exactly one error box, and that it names the
            // player's file rather than a temporary.
            QCOMPARE(p.prompter.messages(MsgType::Error), QStringList{fullDisk(p.file())});
            ++failures;
        }
    }
    // Both outcomes must have occurred. Without these two checks the loop would also pass if the
    // budget had no effect or if no command ever succeeded.
    QVERIFY(failures > 0);
    QVERIFY(succeeded);
    // A rename that failed keeps the old name in the box; the other commands keep the identity too.
    writeBytes(p.file(), before);
    // Ten bytes must be less than the step's new content, including the shorter roster left by a
    // delete.
    p.writes.failAfter(10);
    QVERIFY(!p.run(step));
    if (step.op == TCharOp::Rename)
        QCOMPARE(p.session.Sheet.Identity.CharacterName, heroName(step.slot, 0));
    QCOMPARE(p.storage.CurrentPlayerFile, p.file());
}

// The disk refuses the bytes only when they are flushed: a file-size limit below the file's
// size makes every write past it fail, as a full disk does.
void TestWriteFailures::characterCommandOnAFullDisk()
{
    if (!FileSizeLimit::unavailable().isEmpty())
        QSKIP(qPrintable(FileSizeLimit::unavailable()));
    QFETCH(TCharStep, step);
    const QByteArray before = rosterBytes(kRoster);
    Player p;
    writeBytes(p.file(), before);
    const QByteArray index = readBytes(p.index());

    bool ran = true;
    {
        // The limit lasts only for this block. The comparisons below, and anything QTest writes
        // about them, run without it.
        const FileSizeLimit limit(16);
        ran = p.run(step);
    }

    QVERIFY(!ran);
    QCOMPARE(p.prompter.messages(MsgType::Error), QStringList{fullDisk(p.file())});
    // No box of any type may report success ("успешно") for a save that was refused.
    QVERIFY(p.prompter.messages().filter(QStringLiteral("успешно")).isEmpty());
    QCOMPARE(readBytes(p.file()), before);
    QCOMPARE(readBytes(p.index()), index);
    QCOMPARE(filesIn(p.app.characters()), QStringList{kPlayerFile});
}

// The new player's file fits; the longer index does not.
void TestWriteFailures::newPlayerOnAFullDisk()
{
    if (!FileSizeLimit::unavailable().isEmpty())
        QSKIP(qPrintable(FileSizeLimit::unavailable()));
    Player p;
    QStringList players;
    // arg() fills both %1 marks with the same number. At one byte a character, that is 10 lines of
    // 13 and 90 of 15, or 1480 bytes before line ends, so the index is already over the 1024-byte
    // limit while a single character's file can stay below it.
    for (int i = 0; i < 100; ++i)
        players << QStringLiteral("Игрок%1#p%1.txt").arg(i);
    writeLines1251(p.index(), players);
    const QByteArray index = readBytes(p.index());
    // No current file and a player name the index does not hold lead the save to ask for a file
    // name, answered with "novice".
    p.storage.CurrentPlayerFile.clear();
    p.session.Sheet = heroSheet({7, 0, 0});
    p.session.Sheet.Identity.PlayerName = QStringLiteral("Новичок");
    p.prompter.answerQueries({QStringLiteral("novice")});
    bool ran = true;
    {
        const FileSizeLimit limit(1024);
        ran = runGuarded(p.prompter, [&] { p.storage.acSaveCharExecute(); });
    }
    QVERIFY(!ran);
    // The index is the file named, which shows that the player's own file got through and the
    // failure came afterwards.
    QCOMPARE(p.prompter.messages(MsgType::Error), QStringList{fullDisk(p.index())});
    QCOMPARE(readBytes(p.index()), index);
    // novice.txt must be gone again. A file the index does not list would be a player nobody can
    // select.
    QCOMPARE(filesIn(p.app.characters()), QStringList{kPlayerFile});
}

void TestWriteFailures::catalogueCommandFailsAtAnyByte()
{
    QFETCH(TCatStep, step);
    Editor e;
    const TCatalogueState after = applied(e.state, step);
    const QByteArray catalogueBefore = catalogueBytes(e.state);
    const QByteArray listBefore = magicListBytes(e.state);
    // The budget range follows the file the step rewrites: the list of kinds for NewKind, the
    // catalogue for the others.
    const qint64 size =
        step.op == TCatOp::NewKind ? magicListBytes(after).size() : catalogueBytes(after).size();
    const QStringList filesBefore = filesIn(e.app.attributes());
    const QString rituals = ritualsStem(step.arg) + QStringLiteral(".txt");

    bool succeeded = false;
    int failures = 0;
    for (qint64 budget : budgets(size)) {
        writeBytes(e.catalogue(), catalogueBefore);
        writeBytes(e.magicList(), listBefore);
        // A successful NewKind leaves a rituals file that would be in the way of the next budget.
        // When there is none, remove() just returns false.
        QFile::remove(e.app.attributes(rituals));
        // The editor holds what it loaded, so it is reopened to match the restored files. This
        // comes before failAfter() so that the budget is spent by the step alone.
        e.open();
        e.writes.failAfter(budget);
        const bool ran = e.run(step);
        e.writes.unlimited();
        const QString at = QStringLiteral("budget %1 of %2 bytes: ").arg(budget).arg(size);
        QCOMPARE(e.prompter.failureCount(), 0);
        if (ran) {
            QVERIFY2(e.prompter.messages(MsgType::Error).isEmpty(),
                     qPrintable(at + e.prompter.messages().join(QStringLiteral(" | "))));
            // Both files are compared whatever the step, so a change to the one that should have
            // stayed as it was is noticed too.
            QVERIFY2(readBytes(e.catalogue()) == catalogueBytes(after),
                     qPrintable(at + QStringLiteral("Force.txt")));
            QVERIFY2(readBytes(e.magicList()) == magicListBytes(after),
                     qPrintable(at + QStringLiteral("MagicList.txt")));
            succeeded = true;
        } else {
            QVERIFY2(!succeeded, qPrintable(at + QStringLiteral("failed after a smaller budget succeeded")));
            QCOMPARE(e.prompter.messages(MsgType::Error),
                     QStringList{fullDisk(step.op == TCatOp::NewKind ? e.magicList() : e.catalogue())});
            QVERIFY2(readBytes(e.catalogue()) == catalogueBefore,
                     qPrintable(at + QStringLiteral("Force.txt is damaged")));
            QVERIFY2(readBytes(e.magicList()) == listBefore,
                     qPrintable(at + QStringLiteral("MagicList.txt is damaged")));
            // No temporary and no rituals file of a kind that was never listed.
            QVERIFY2(filesIn(e.app.attributes()) == filesBefore,
                     qPrintable(at + filesIn(e.app.attributes()).join(QLatin1Char(' '))));
            ++failures;
        }
    }
    QVERIFY(failures > 0);
    QVERIFY(succeeded);
}

void TestWriteFailures::playerFileReplacedByADirectory_data()
{
    QTest::addColumn<PlayerCommand>("command");
    // The init-capture gives each lambda its own copy of the step; C++17 does not allow a
    // structured binding to be captured by its plain name.
    for (const auto &[tag, step] : kCharSteps)
        QTest::newRow(tag) << PlayerCommand([step = step](Player &p) { return p.run(step); });
    // Loading has no TCharOp, so this row does for itself what run() does for the others: it names
    // the character on the sheet and clears the log.
    QTest::newRow("load") << PlayerCommand([](Player &p) {
        p.session.Sheet = heroSheet({0, 0, 0});
        p.prompter.clearLog();
        return runGuarded(p.prompter, [&] { p.storage.acLoadCharExecute(); });
    });
}

void TestWriteFailures::playerFileReplacedByADirectory()
{
    QFETCH(PlayerCommand, command);
    Player p;
    const QByteArray index = readBytes(p.index());
    QVERIFY(QFile::remove(p.file()));
    QVERIFY(QDir().mkdir(p.file()));
    // The file inside shows that the folder was neither emptied nor swapped for a new file.
    writeBytes(p.file() + QStringLiteral("/inside.txt"), "kept");

    QVERIFY(!command(p));
    QCOMPARE(p.prompter.messages(MsgType::Error), QStringList{folderInPlace(p.file())});
    QVERIFY(QFileInfo(p.file()).isDir());
    QCOMPARE(readBytes(p.file() + QStringLiteral("/inside.txt")), QByteArray("kept"));
    // The folder itself is not listed, so an empty result means that no temporary was left next to
    // it.
    QCOMPARE(filesIn(p.app.characters()), QStringList());
    QCOMPARE(readBytes(p.index()), index);
}

void TestWriteFailures::catalogueReplacedByADirectory()
{
    QFETCH(TCatStep, step);
    Editor e;
    const QByteArray list = readBytes(e.magicList());
    QVERIFY(QFile::remove(e.catalogue()));
    QVERIFY(QDir().mkdir(e.catalogue()));

    // The list was loaded while the file was there; the commands then find a directory.
    e.run(step);
    // A new kind does not need the catalogue, so it must go through without an error. The list
    // then changes, which is why it is compared only for the other steps.
    if (step.op == TCatOp::NewKind) {
        QVERIFY(e.prompter.messages(MsgType::Error).isEmpty());
    } else {
        QCOMPARE(e.prompter.messages(MsgType::Error), QStringList{folderInPlace(e.catalogue())});
        QCOMPARE(readBytes(e.magicList()), list);
    }
    QVERIFY(QFileInfo(e.catalogue()).isDir());
    QVERIFY(QDir(e.catalogue()).isEmpty());
}

void TestWriteFailures::magicListReplacedByADirectory()
{
    Editor e;
    const QByteArray catalogue = readBytes(e.catalogue());
    // The editor is built on good files first, because its constructor writes them. The swap comes
    // afterwards, and open() then meets the folder.
    QVERIFY(QFile::remove(e.magicList()));
    QVERIFY(QDir().mkdir(e.magicList()));
    e.prompter.clearLog();
    e.open();
    QCOMPARE(e.prompter.messages(MsgType::Error), QStringList{folderInPlace(e.magicList())});
    e.prompter.clearLog();
    // The command ends at the failure its read met.
    QVERIFY(!e.run({TCatOp::NewKind, 1}));
    QCOMPARE(e.prompter.messages(MsgType::Error), QStringList{folderInPlace(e.magicList())});
    QVERIFY(QFileInfo(e.magicList()).isDir());
    // The list has to be read before the rituals file is created, or a failed command would leave
    // that file without an entry.
    QVERIFY(!QFile::exists(e.app.attributes(ritualsStem(1) + QStringLiteral(".txt"))));
    QCOMPARE(readBytes(e.catalogue()), catalogue);
}

void TestWriteFailures::readOnlyCharacters()
{
    // A non-empty text is the reason for skipping. Where permissions are not enforced, as for root
    // on Unix, the command would succeed and nothing would be tested.
    if (!folderPermissionsDoNotHold().isEmpty())
        QSKIP(qPrintable(folderPermissionsDoNotHold()));
    QFETCH(TCharStep, step);
    Player p;
    const QByteArray before = readBytes(p.file());
    QFile::setPermissions(p.file(), QFile::ReadOwner | QFile::ReadUser);
    // Read and execute stay, so the folder can still be listed and the file opened; only creating,
    // renaming and removing entries is refused.
    QFile::setPermissions(p.app.characters(), QFile::ReadOwner | QFile::ExeOwner);
    const bool ran = p.run(step);
    // Restored before the first check, because a failing check returns from the test at once and
    // would leave the folder locked.
    QFile::setPermissions(p.app.characters(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!ran);
    // Whichever refused (the directory or the file), the cause is named; never "File not found".
    QCOMPARE(p.prompter.messages(MsgType::Error).size(), 1);
    QVERIFY2(p.prompter.messages(MsgType::Error).first().endsWith(kNoAccess),
             qPrintable(p.prompter.messages(MsgType::Error).first()));
    QCOMPARE(readBytes(p.file()), before);
    QCOMPARE(filesIn(p.app.characters()), QStringList{kPlayerFile});
}

void TestWriteFailures::readOnlyCharactersForANewPlayer()
{
    if (!folderPermissionsDoNotHold().isEmpty())
        QSKIP(qPrintable(folderPermissionsDoNotHold()));
    Player p;
    const QByteArray index = readBytes(p.index());
    const QByteArray before = readBytes(p.file());
    p.storage.CurrentPlayerFile.clear();
    p.session.Sheet = heroSheet({7, 0, 0});
    p.session.Sheet.Identity.PlayerName = QStringLiteral("Новичок");
    p.prompter.answerQueries({QStringLiteral("novice")});
    QFile::setPermissions(p.app.characters(), QFile::ReadOwner | QFile::ExeOwner);
    const bool ran = runGuarded(p.prompter, [&] { p.storage.acSaveCharExecute(); });
    QFile::setPermissions(p.app.characters(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!ran);
    // The file was to be new: that it is not there is no reason to call it "not found".
    QCOMPARE(p.prompter.messages(MsgType::Error),
             QStringList{QStringLiteral("Не удалось записать файл «%1»: %2")
                             .arg(QDir::toNativeSeparators(p.app.characters() + QStringLiteral("novice.txt")),
                                  kNoAccess)});
    // The index lies in another folder that is still writable, so only the command itself can keep
    // the unsaved player out of it.
    QCOMPARE(readBytes(p.index()), index);
    QCOMPARE(readBytes(p.file()), before);
    QCOMPARE(filesIn(p.app.characters()), QStringList{kPlayerFile});
    // The session must not adopt the path of a file that was not written, or the next save would
    // take the player for an existing one.
    QVERIFY(p.storage.CurrentPlayerFile.isEmpty());
}

void TestWriteFailures::readOnlyCatalogues()
{
    if (!folderPermissionsDoNotHold().isEmpty())
        QSKIP(qPrintable(folderPermissionsDoNotHold()));
    QFETCH(TCatStep, step);
    Editor e;
    const QByteArray catalogue = readBytes(e.catalogue());
    const QByteArray list = readBytes(e.magicList());
    const QStringList files = filesIn(e.app.attributes());
    const QString dir = e.app.attributes();
    // Only the folder is locked here; the files keep their own permissions. A command that wrote
    // straight into an existing file would succeed and be caught by the check on ran.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    const bool ran = e.run(step);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!ran);
    // Whichever refused (the directory or the file), the cause is named; never "File not found".
    QCOMPARE(e.prompter.messages(MsgType::Error).size(), 1);
    QVERIFY2(e.prompter.messages(MsgType::Error).first().endsWith(kNoAccess),
             qPrintable(e.prompter.messages(MsgType::Error).first()));
    QCOMPARE(readBytes(e.catalogue()), catalogue);
    QCOMPARE(readBytes(e.magicList()), list);
    QCOMPARE(filesIn(e.app.attributes()), files);
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc output
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWriteFailures)
#include "tst_writefailures.moc"
