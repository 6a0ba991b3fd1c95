// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/guard.h"
#include "sheetfixture.h"

#include <QFile>
#include <QTest>

namespace {

// Ends in a blank because the balance is appended directly: with "100" and " плюшек." the startup
// title becomes "Морвента. Генерация персонажа. 100 плюшек."
const QString kTitle = QStringLiteral("Морвента. Генерация персонажа. ");
// Used whole, with no number after it: the count mode shows this title even when it is set with 40
// points.
const QString kCountTitle = QStringLiteral("Морвента. Генерация персонажа. Подсчет плюшек.");
// The "\n\r" order is part of the expected text, so it must stay as it is for the scripted box to
// match.
const QString kPointsPrompt =
    QStringLiteral("Введите необходимое количество плюшек.\n\rНе переусердствуйте!");

// Gives the expected confirmation text for a mode. The ranges it quotes agree with the limits the
// data rows check: 1 to 5 for gmStandart and gmWithBonus, 0 to 100 for gmCountBonus and gmFree.
QString confirmationOf(TGenerationMode mode)
{
    switch (mode) {
    case gmStandart:
        return QStringLiteral(
            "Стандартный вариант генерации подразумевает, что:\n- значение любого атрибута находится "
            "между 1 и 5,\n- значение любого навыка не превышает 5,\n- количество начальных плюшек "
            "равно 100.\nУстраивает?");
    case gmWithBonus:
        return QStringLiteral(
            "Генерация с заданием плюшек подразумевает, что:\n- значение любого атрибута находится "
            "между 1 и 5,\n- значение любого навыка не превышает 5,\n- количество начальных плюшек "
            "Вы задаете самостоятельно.\nУстраивает?");
    case gmCountBonus:
        return QStringLiteral("Подсчет необходимого количества плюшек - это генерация наоборот.\nДанный вид "
                              "генерации подразумевает, "
                              "что:\n- значение любого атрибута находится между 0 и 100,\n- значение любого "
                              "навыка не превышает 100,\n- "
                              "количество начальных плюшек равно 0, затем они накапливаются,\n- в конце "
                              "генерации Вы увидете сколько "
                              "плюшек необходимо для создания\n  Вашего персонажа.\nУстраивает?");
    case gmFree:
        return QStringLiteral(
            "Свободный вариант генерации подразумевает, что:\n- значение любого атрибута находится "
            "между 0 и 100,\n- значение любого навыка не превышает 100,\n- количество начальных "
            "плюшек Вы задаете самостоятельно.\nУстраивает?");
    }
    // Reached only for a value outside the four cases above; the result is then an empty string.
    return {};
}

// Attributes are held as text, so the comparison is textual: "01" would not match "1". The first
// mismatch ends the search.
bool allAttributes(const TCharacterSheet &sheet, const QString &value)
{
    for (const QString &a : sheet.Attributes)
        if (a != value)
            return false;
    return true;
}

// An empty table is one row with three blank cells, not a table without rows. The count is tested
// first and || stops there, so the cells are looked at only when there is exactly one row.
bool allTablesEmpty(const TCharacterSheet &sheet)
{
    for (const TSheetTable &t : sheet.Tables)
        if (t.rowCount() != 1 || !t.Rows.first().Name.isEmpty() || !t.Rows.first().Price.isEmpty() ||
            !t.Rows.first().Units.isEmpty())
            return false;
    return true;
}

// Spends some points and fills a few things in, so that a reset has something to undo.
void dirty(SheetFixture &f)
{
    // Under the startup limits this takes Force from "1" to "2" and goes through the session, so
    // points are spent. The lines below write into the sheet directly and bypass that accounting.
    f.s().SpinButtonUpClick(TCategory::Force);
    f.sheet().table(TCategory::Features).Rows = {
        {QStringLiteral("4"), QStringLiteral("Экстрасенс"), QStringLiteral("")}};
    // The kinds and the flag below are kept apart from the tables, so a reset that only cleared
    // the tables would leave them stale; modeCommand checks both.
    f.sheet().KnownMagicKinds = QStringLiteral("Огонь");
    f.sheet().HasPsychicFeature = true;
    // The identity is what a reset must not touch: modeCommand expects this name to be there
    // afterwards.
    f.sheet().Identity.PlayerName = QStringLiteral("Аня");
    f.sheet().Identity.Rank = QStringLiteral("майор");
}

} // namespace

// Each test builds its own document, so nothing carries over from one test or data row to the
// next. Dialogs are scripted: a test first queues the messages and boxes it expects, then makes
// the call, then verifies the prompter, so an expectation has to be queued before the call that
// raises it. Qt Test pairs a slot with the _data slot of the same name and runs it once per row.
class TestSheetSession : public QObject
{
    Q_OBJECT
private slots:
    void startUp();
    void startUpWithoutDataFiles();
    void playersListFollowsTheIndex();
    void modeCommand_data();
    void modeCommand();
    void modeCommandCancelled_data();
    void modeCommandCancelled();
    void modePointsNotANumberChangesNothing();
    void modeCommandWithoutIndexTellsAgain();
    void setModeWithPoints_data();
    void setModeWithPoints();
    void resetKeepsIdentityNewCharClearsIt();
    void clearCharacterKeepsOrEmptiesPlayer_data();
    void clearCharacterKeepsOrEmptiesPlayer();
};

// Pins down the starting state that the other tests build on: gmStandart, 100 points, attributes
// at "1", blank tables and storage commands off.
void TestSheetSession::startUp()
{
    SheetFixture f;
    VERIFY_PROMPTS(f);
    const TSheetSession &s = f.s();
    QCOMPARE(s.CurrentMode, gmStandart);
    QCOMPARE(s.WindowTitle, kTitle + QStringLiteral("100") + QStringLiteral(" плюшек."));
    // The balance exists twice, as a number and as the text shown, and both must agree after a
    // reset.
    QCOMPARE(s.Sheet.Points, 100);
    QCOMPARE(s.Sheet.PointsShown, QStringLiteral("100"));
    QVERIFY(allAttributes(s.Sheet, QStringLiteral("1")));
    QVERIFY(allTablesEmpty(s.Sheet));
    // The limits are quint8 and QCOMPARE wants both operands of one type, hence the casts.
    QCOMPARE(s.Limits.AttrMin, quint8(1));
    QCOMPARE(s.Limits.AttrMax, quint8(5));
    QCOMPARE(s.Limits.SkillMax, quint8(5));
    QCOMPARE(s.MagicKinds, kAllKinds);
    // With no catalogue chosen the panel has nothing to offer, so its controls are off; the units
    // field still reads "0", not blank.
    QVERIFY(s.CurrentCatalogue.isEmpty());
    QVERIFY(s.Panel.Items.isEmpty());
    QCOMPARE(s.Panel.Units, QStringLiteral("0"));
    QVERIFY(!s.Panel.UnitsEnabled);
    QVERIFY(!s.Panel.SpinEnabled);
    QVERIFY(!s.Panel.OkEnabled);
    QVERIFY(!f.st().StorageEnabled);
    QVERIFY(f.st().CurrentPlayerFile.isEmpty());
}

// Missing lists are reported but do not stop the start: the sheet must still come up with its 100
// points and attributes at "1".
void TestSheetSession::startUpWithoutDataFiles()
{
    TempAppDir dir;
    ScriptedPrompter prompter;
    // Queued before the document exists, so the script is ready for whatever construction and
    // FormCreate show. The order counts: the players index is reported first, the magic list
    // second.
    prompter.expectMessage(MsgType::Error, QStringLiteral("Файл AllPlayers.txt не найден"), MsgButtons::Ok)
        .expectMessage(MsgType::Error, QStringLiteral("Файл MagicList.txt не найден"), MsgButtons::Ok);
    // Declared after the directory and the prompter it is given, and therefore destroyed before
    // them.
    CharacterDocument document(dir.path(), prompter);
    TSheetSession &s = document.session();
    StorageSession &st = document.storage();
    st.FormCreate();
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
    QVERIFY(s.MagicKinds.isEmpty());
    QVERIFY(st.PlayersList.isEmpty());
    QCOMPARE(s.Sheet.Points, 100);
    QVERIFY(allAttributes(s.Sheet, QStringLiteral("1")));
}

// A line of the index is "name#file", and the list shows the part before '#'. A line without '#'
// gives an empty entry instead of being skipped, so three lines give three entries and positions
// still match the index.
void TestSheetSession::playersListFollowsTheIndex()
{
    SheetFixture f;
    // Written after the fixture has started, so these names can reach the list only if the index
    // is read again.
    writeLines1251(
        f.dir.attributes(QStringLiteral("AllPlayers.txt")),
        {QStringLiteral("Аня#a.txt"), QStringLiteral("без решетки"), QStringLiteral("Борис#b.txt")});
    // The mode chosen is already the current one; the command must still run in full and reread
    // the index.
    f.prompter.expectMessage(MsgType::Confirm, confirmationOf(gmStandart), MsgButtons::OkCancel);
    f.s().ModeCommand(gmStandart);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.st().PlayersList,
             QStringList({QStringLiteral("Аня"), QStringLiteral(""), QStringLiteral("Борис")}));
}

// A row gives the mode, whether the points box appears, the answer to it, and the state the sheet
// must end in.
void TestSheetSession::modeCommand_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("typed"); // "-" cancels the points box
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("attrMax");
    QTest::addColumn<int>("skillMax");

    QTest::newRow("standart") << int(gmStandart) << false << "" << kTitle + QStringLiteral("100 плюшек.")
                              << 100 << "1" << 5 << 5;
    // Cancelling the points box does not cancel the command: the mode still changes and the
    // offered 100 points are used. Only the confirmation can stop it, see modeCommandCancelled.
    QTest::newRow("with bonus, box cancelled")
        << int(gmWithBonus) << true << "-" << kTitle + QStringLiteral("100 плюшек.") << 100 << "1" << 5 << 5;
    QTest::newRow("with bonus 30") << int(gmWithBonus) << true << "30"
                                   << kTitle + QStringLiteral("30 плюшек.") << 30 << "1" << 5 << 5;
    // A negative number is accepted as typed and becomes the start points, the balance and the
    // title.
    QTest::newRow("with bonus negative")
        << int(gmWithBonus) << true << "-7" << kTitle + QStringLiteral("-7 плюшек.") << -7 << "1" << 5 << 5;
    // No box here: this mode starts from 0 and its title carries no number.
    QTest::newRow("count bonus") << int(gmCountBonus) << false << "" << kCountTitle << 0 << "0" << 100 << 100;
    QTest::newRow("free 250") << int(gmFree) << true << "250" << kTitle + QStringLiteral("250 плюшек.") << 250
                              << "0" << 100 << 100;
    // The leading blank is accepted by the conversion, and the title shows the number 0, not the
    // typed text.
    QTest::newRow("free zero") << int(gmFree) << true << " 0" << kTitle + QStringLiteral("0 плюшек.") << 0
                               << "0" << 100 << 100;
}

void TestSheetSession::modeCommand()
{
    QFETCH(int, mode);
    QFETCH(bool, asks);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(int, points);
    QFETCH(QString, attribute);
    QFETCH(int, attrMax);
    QFETCH(int, skillMax);

    SheetFixture f;
    // Without this the sheet would already be blank, and the checks for the gmStandart row would
    // pass even if nothing were reset.
    dirty(f);
    f.prompter.expectMessage(MsgType::Confirm, confirmationOf(TGenerationMode(mode)), MsgButtons::OkCancel);
    // The box is scripted only for modes that ask. "-" turns into nullopt, meaning the box is
    // cancelled; other text is passed as the answer.
    if (asks)
        f.prompter.expectInputBox(QStringLiteral("Плюшки"), kPointsPrompt, QStringLiteral("100"),
                                  typed == QStringLiteral("-") ? std::nullopt
                                                               : std::optional<QString>(typed));
    f.s().ModeCommand(TGenerationMode(mode));
    VERIFY_PROMPTS(f);

    QCOMPARE(int(f.s().CurrentMode), mode);
    QCOMPARE(f.s().WindowTitle, title);
    // After a mode change the start points, the balance and the shown balance are the same number.
    QCOMPARE(f.s().Limits.StartPoints, points);
    QCOMPARE(f.sheet().Points, points);
    QCOMPARE(f.sheet().PointsShown, QString::number(points));
    QVERIFY(allAttributes(f.sheet(), attribute));
    QCOMPARE(int(f.s().Limits.AttrMax), attrMax);
    QCOMPARE(int(f.s().Limits.SkillMax), skillMax);
    QVERIFY(allTablesEmpty(f.sheet()));
    QVERIFY(f.sheet().KnownMagicKinds.isEmpty());
    QVERIFY(!f.sheet().HasPsychicFeature);
    QCOMPARE(f.sheet().Identity.PlayerName, QStringLiteral("Аня"));
}

void TestSheetSession::modeCommandCancelled_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("standart") << int(gmStandart);
    QTest::newRow("with bonus") << int(gmWithBonus);
    QTest::newRow("count bonus") << int(gmCountBonus);
    QTest::newRow("free") << int(gmFree);
}

// Refusing the confirmation must leave mode and sheet alone. No points box is scripted even for
// the modes that ask for points, so the command has to end before reaching it.
void TestSheetSession::modeCommandCancelled()
{
    QFETCH(int, mode);
    SheetFixture f;
    dirty(f);
    // A copy, not a reference, so it keeps the values from before the command.
    const TCharacterSheet before = f.sheet();
    f.prompter.expectMessage(MsgType::Confirm, confirmationOf(TGenerationMode(mode)), MsgButtons::OkCancel,
                             MsgAnswer::Cancel);
    f.s().ModeCommand(TGenerationMode(mode));
    VERIFY_PROMPTS(f);
    // For the gmStandart row this check cannot tell a refusal from an acceptance; the checks on
    // the sheet's contents below do.
    QCOMPARE(f.s().CurrentMode, gmStandart);
    QCOMPARE(f.sheet().Points, before.Points);
    QCOMPARE(f.sheet().attribute(TCategory::Force), QStringLiteral("2"));
    QCOMPARE(f.names(TCategory::Features), QStringList({QStringLiteral("Экстрасенс")}));
    QCOMPARE(f.sheet().KnownMagicKinds, QStringLiteral("Огонь"));
}

// Text that is no number must make the command fail before it applies anything, even though the
// confirmation was accepted.
void TestSheetSession::modePointsNotANumberChangesNothing()
{
    SheetFixture f;
    // Moves away from the startup mode first, so that both a switch to gmFree and a fall back to
    // gmStandart would be noticed.
    f.s().SetModeWithPoints(gmCountBonus, 0);
    // In this mode buying adds to the balance: one click takes Force from "0" to "1" and the
    // points from 0 to 5, the values checked at the end.
    f.s().SpinButtonUpClick(TCategory::Force);
    f.prompter.expectMessage(MsgType::Confirm, confirmationOf(gmFree), MsgButtons::OkCancel)
        .expectInputBox(QStringLiteral("Плюшки"), kPointsPrompt, QStringLiteral("100"),
                        QStringLiteral("много"))
        .expectMessage(MsgType::Error, QStringLiteral("'много' is not a valid integer value"),
                       MsgButtons::Ok);
    // The guard returns false because the command failed, and the failure is shown as the last
    // message scripted above.
    QVERIFY(!runGuarded(f.prompter, [&] { f.s().ModeCommand(gmFree); }));
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().CurrentMode, gmCountBonus);
    QCOMPARE(f.s().Limits.StartPoints, 0);
    QCOMPARE(f.s().Limits.AttrMin, quint8(0));
    QCOMPARE(f.s().WindowTitle, kCountTitle);
    QCOMPARE(f.sheet().Points, 5);
    QCOMPARE(f.sheet().attribute(TCategory::Force), QStringLiteral("1"));
}

// Losing the index does not block a mode change: the mode is applied, and the message comes back
// with every command.
void TestSheetSession::modeCommandWithoutIndexTellsAgain()
{
    SheetFixture f;
    // Removed only after the fixture has started, so startup itself raises no message.
    QVERIFY(QFile::remove(f.dir.attributes(QStringLiteral("AllPlayers.txt"))));
    for (TGenerationMode mode : {gmCountBonus, gmStandart}) {
        f.prompter.expectMessage(MsgType::Confirm, confirmationOf(mode), MsgButtons::OkCancel)
            .expectMessage(MsgType::Error, QStringLiteral("Файл AllPlayers.txt не найден"), MsgButtons::Ok);
        f.s().ModeCommand(mode);
        // Verified in each round, so a prompt left over from one mode cannot be mistaken for a
        // prompt of the next.
        VERIFY_PROMPTS(f);
        QCOMPARE(f.s().CurrentMode, mode);
    }
    QVERIFY(f.st().PlayersList.isEmpty());
}

void TestSheetSession::setModeWithPoints_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("skillMax");
    // Modes are plain numbers here, 1 to 4, the same numbers a stored record's header carries.
    QTest::newRow("standart 80") << 1 << 80 << kTitle + QStringLiteral("80 плюшек.") << "1" << 5;
    QTest::newRow("with bonus 30") << 2 << 30 << kTitle + QStringLiteral("30 плюшек.") << "1" << 5;
    // Unlike the menu command, which starts this mode at 0, the direct call takes the points it is
    // given; the title still shows none.
    QTest::newRow("count bonus 40") << 3 << 40 << kCountTitle << "0" << 100;
    QTest::newRow("free 7") << 4 << 7 << kTitle + QStringLiteral("7 плюшек.") << "0" << 100;
    // An unknown mode keeps the limits it found (those of gmStandart here).
    QTest::newRow("unknown mode 9") << 9 << 55 << kTitle + QStringLiteral("55 плюшек.") << "1" << 5;
}

void TestSheetSession::setModeWithPoints()
{
    QFETCH(int, mode);
    QFETCH(int, points);
    QFETCH(QString, title);
    QFETCH(QString, attribute);
    QFETCH(int, skillMax);
    SheetFixture f;
    dirty(f);
    // Nothing is scripted, so the check after it also proves that this way of setting a mode asks
    // no questions.
    f.s().SetModeWithPoints(quint8(mode), points);
    VERIFY_PROMPTS(f);
    // Compared as int, since the row with 9 stores a value that is none of the named modes.
    QCOMPARE(int(f.s().CurrentMode), mode);
    QCOMPARE(f.s().Limits.StartPoints, points);
    QCOMPARE(f.sheet().Points, points);
    QCOMPARE(f.sheet().PointsShown, QString::number(points));
    QCOMPARE(f.s().WindowTitle, title);
    QVERIFY(allAttributes(f.sheet(), attribute));
    QCOMPARE(int(f.s().Limits.SkillMax), skillMax);
    QVERIFY(allTablesEmpty(f.sheet()));
}

// Contrasts the two ways of starting over: ResetSheet blanks tables, points and panel but keeps
// the identity and storage state, while acNewChar also clears the identity and the character list.
void TestSheetSession::resetKeepsIdentityNewCharClearsIt()
{
    SheetFixture f;
    // Refers into the live sheet, so the later checks see what the calls changed.
    TIdentity &id = f.sheet().Identity;
    id = {QStringLiteral("Аня"), QStringLiteral("Ворон"), QStringLiteral("майор"),
          QStringLiteral("12"),  QStringLiteral("мая"),   QStringLiteral("1990"),
          TSex::Female};
    // The state of an opened player is written in directly; no character file is read for it.
    f.st().PlayersList = QStringList({QStringLiteral("Аня")});
    f.st().CharacterList = QStringList({QStringLiteral("Ворон"), QStringLiteral("Сова")});
    f.st().CurrentPlayerFile = f.dir.characters(QStringLiteral("a.txt"));
    f.st().EnableStorageCommands(true);
    f.select(TCategory::Force, QStringLiteral("Борьба"));
    // Sets the player name and rank to the values they already have, so the identity stays as
    // filled in above.
    dirty(f);

    f.s().ResetSheet();
    QCOMPARE(id.CharacterName, QStringLiteral("Ворон"));
    QCOMPARE(id.Sex, TSex::Female);
    QVERIFY(f.st().StorageEnabled);
    QVERIFY(allTablesEmpty(f.sheet()));
    QCOMPARE(f.sheet().Points, 100);
    QVERIFY(f.s().Panel.Items.isEmpty());
    QVERIFY(!f.s().Panel.OkEnabled);
    // The browsing choice outlives a reset.
    QCOMPARE(f.s().CurrentCatalogue, f.dir.attributes(QStringLiteral("Force.txt")));
    QCOMPARE(f.s().SelectedPrice, QStringLiteral("2"));

    // The reset has just restored the sheet, so it is changed once more; otherwise the 100 points
    // and "1" attributes checked below would prove nothing about acNewChar.
    f.s().SpinButtonUpClick(TCategory::Dexterity);
    f.st().acNewChar();
    VERIFY_PROMPTS(f);
    QVERIFY(id.PlayerName.isEmpty());
    QVERIFY(id.CharacterName.isEmpty());
    QVERIFY(id.Rank.isEmpty() && id.Day.isEmpty() && id.Month.isEmpty());
    // The year goes back to "1500", not to an empty field like day and month.
    QCOMPARE(id.Year, QStringLiteral("1500"));
    QCOMPARE(id.Sex, TSex::None);
    QVERIFY(f.st().CharacterList.isEmpty());
    QVERIFY(!f.st().StorageEnabled);
    // The player stays open: the players list and the current file survive, only the character's
    // own data go.
    QCOMPARE(f.st().PlayersList, QStringList({QStringLiteral("Аня")}));
    QCOMPARE(f.st().CurrentPlayerFile, f.dir.characters(QStringLiteral("a.txt")));
    QCOMPARE(f.sheet().Points, 100);
    QVERIFY(allAttributes(f.sheet(), QStringLiteral("1")));
}

void TestSheetSession::clearCharacterKeepsOrEmptiesPlayer_data()
{
    QTest::addColumn<bool>("withPlayer");
    QTest::newRow("keep player") << false;
    QTest::newRow("with player") << true;
}

// The flag decides the player name alone; the character's fields, the character list and the
// storage commands are cleared either way.
void TestSheetSession::clearCharacterKeepsOrEmptiesPlayer()
{
    QFETCH(bool, withPlayer);
    SheetFixture f;
    TIdentity &id = f.sheet().Identity;
    id = {QStringLiteral("Аня"),
          QStringLiteral("Ворон"),
          QStringLiteral("майор"),
          QStringLiteral("12"),
          QStringLiteral("мая"),
          QStringLiteral("1990"),
          TSex::Male};
    f.st().CharacterList = QStringList({QStringLiteral("Ворон")});
    f.st().EnableStorageCommands(true);
    f.st().ClearCharacter(withPlayer);
    QCOMPARE(id.PlayerName, withPlayer ? QString() : QStringLiteral("Аня"));
    QVERIFY(id.CharacterName.isEmpty());
    QVERIFY(f.st().CharacterList.isEmpty());
    QCOMPARE(id.Year, QStringLiteral("1500"));
    QCOMPARE(id.Sex, TSex::None);
    QVERIFY(id.Rank.isEmpty());
    QVERIFY(!f.st().StorageEnabled);
}

// Runs on QCoreApplication, so no display is needed. The moc output is included below because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestSheetSession)
#include "tst_sheetsession.moc"
