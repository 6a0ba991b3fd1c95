// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/guard.h"
#include "sheetfixture.h"

#include <QTest>

namespace {

// Checks what deleting a bought row or changing its units does to the sheet's tables, points and
// known magic kinds. Most tests write rows straight into the tables, which charges nothing, then
// set Points by hand, queue the expected prompts and send a row command through press. Deleting
// refunds price times units, and changing units charges only the difference; gmCountBonus reverses
// the sign. Deleting a magic skill also reaches into the rituals table and the list of known
// kinds, so those tests check all three together. Each test has its own SheetFixture, so their
// order does not matter.
const QString kPsychicGone = QStringLiteral(
    "Учтите, без особенности \"Экстрасенс\" ваш персонаж\n\rНЕ СМОЖЕТ использовать навыки биоэнергетики, "
    "телепатии, ясновидения,\n\rпиро-, теле- и электрокинеза в игре");
const QString kQueryTitle = QStringLiteral("Новое значение");
const QString kQueryPrompt = QStringLiteral("Введите новое значение навыка");

// Rows are counted from 0, as in the table's Rows list, so row 1 is the second one.
void press(SheetFixture &f, TCategory table, int row, RowCommand command)
{
    f.s().rowCommand(table, row, command);
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. The delete tests come
// first, then the unit changes, whose names begin with insert although they send ChangeValue.
class TestRowChanges : public QObject
{
    Q_OBJECT
private slots:
    void deleteInEmptyTable();
    void deleteOnlyRow();
    void deleteMiddleRow();
    void deleteCountsOneUnitInFeaturesAndRituals_data();
    void deleteCountsOneUnitInFeaturesAndRituals();
    void deletePsychicFeature();
    void deleteMagicTakesItsRituals();
    void deleteMagicResetsShownRituals();
    void deleteMagicKnownKinds_data();
    void deleteMagicKnownKinds();
    void deleteMagicWithMissingRitualsFile();
    void deleteUnitsNotANumber();
    void deleteOverflowKeepsTheRow();
    void countBonusDelete();
    void insertRefusals_data();
    void insertRefusals();
    void insertChargesTheDifference();
    void insertRefusedByBalance();
    void countBonusInsert();
    void insertIgnoredInFeaturesAndRituals_data();
    void insertIgnoredInFeaturesAndRituals();
    void otherKeysDoNothing();
};

// Row 0 can be addressed even when the table holds nothing. Both commands must then return without
// a prompt, a refund or a new row.
void TestRowChanges::deleteInEmptyTable()
{
    SheetFixture f;
    press(f, TCategory::Force, 0, RowCommand::DeleteRow);
    press(f, TCategory::Force, 0, RowCommand::ChangeValue);
    VERIFY_PROMPTS(f);
    QVERIFY(f.sheet().table(TCategory::Force).isEmpty());
    QCOMPARE(f.sheet().Points, 100);
}

// Deleting the last remaining row blanks its three cells instead of removing it, so rowCount stays
// at 1. Code that counts rows cannot use 0 as the sign of an empty table.
void TestRowChanges::deleteOnlyRow()
{
    SheetFixture f;
    f.select(TCategory::Force, QStringLiteral("Борьба"));
    f.unitsUp(3);
    f.s().btnOKClick();
    // Confirming the purchase is what brings PointsShown to 94; the unit steps before it change
    // only Points.
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("94"));
    press(f, TCategory::Force, 0, RowCommand::DeleteRow);
    VERIFY_PROMPTS(f);
    const TSheetTable &t = f.sheet().table(TCategory::Force);
    QCOMPARE(t.rowCount(), 1);
    QVERIFY(t.Rows[0].Price.isEmpty() && t.Rows[0].Name.isEmpty() && t.Rows[0].Units.isEmpty());
    QCOMPARE(f.sheet().Points, 100);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
}

// With other rows present the row really goes and the ones below move up, so the row priced 4 is
// found at index 1 afterwards.
void TestRowChanges::deleteMiddleRow()
{
    SheetFixture f;
    f.sheet().table(TCategory::Thinking).Rows = {
        {QStringLiteral("1"), QStringLiteral("А"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("Б"), QStringLiteral("3")},
        {QStringLiteral("4"), QStringLiteral("В"), QStringLiteral("1")}};
    f.sheet().Points = 50;
    press(f, TCategory::Thinking, 1, RowCommand::DeleteRow);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(TCategory::Thinking), QStringList({QStringLiteral("А"), QStringLiteral("В")}));
    QCOMPARE(f.sheet().table(TCategory::Thinking).Rows[1].Price, QStringLiteral("4"));
    // The refund is price times units, 2 * 3 = 6, which takes 50 to 56.
    QCOMPARE(f.sheet().Points, 56);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("56"));
}

// The table travels as an int and is turned back with categoryAt, so the enum needs no metatype
// declaration here.
void TestRowChanges::deleteCountsOneUnitInFeaturesAndRituals_data()
{
    QTest::addColumn<int>("table");
    QTest::newRow("features") << int(TCategory::Features);
    QTest::newRow("rituals") << int(TCategory::Rituals);
}

void TestRowChanges::deleteCountsOneUnitInFeaturesAndRituals()
{
    QFETCH(int, table);
    SheetFixture f;
    // A units cell here is never read, even when it holds something.
    f.sheet().table(categoryAt(table)).Rows = {
        {QStringLiteral("3"), QStringLiteral("Что-то"), QStringLiteral("7")}};
    f.sheet().Points = 10;
    press(f, categoryAt(table), 0, RowCommand::DeleteRow);
    VERIFY_PROMPTS(f);
    // One unit is assumed, giving 10 + 3 = 13; reading the cell would have given 10 + 3 * 7 = 31.
    QCOMPARE(f.sheet().Points, 13);
    QVERIFY(f.sheet().table(categoryAt(table)).isEmpty());
}

// Buying the feature sets HasPsychicFeature and deleting it must clear the flag, with a notice to
// the player. The second half shows the flag at work: a psychic skill can still be bought, but
// confirming it raises a warning.
void TestRowChanges::deletePsychicFeature()
{
    SheetFixture f;
    f.select(TCategory::Features, QStringLiteral("Экстрасенс"));
    f.s().btnOKClick();
    QVERIFY(f.sheet().HasPsychicFeature);
    f.prompter.expectMessage(MsgType::Information, kPsychicGone, MsgButtons::Ok);
    press(f, TCategory::Features, 0, RowCommand::DeleteRow);
    VERIFY_PROMPTS(f);
    QVERIFY(!f.sheet().HasPsychicFeature);
    // The feature's price comes back in full, so the balance returns to the starting 100.
    QCOMPARE(f.sheet().Points, 100);

    f.select(TCategory::Reliance, QStringLiteral("Телепатия"));
    f.unitsUp(1);
    f.prompter.expectMessage(
        MsgType::Information,
        QStringLiteral("Учтите, без особенности \"Экстрасенс\" ваш персонаж\n\rНЕ СМОЖЕТ использовать этот "
                       "навык в игре"),
        MsgButtons::Ok);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(TCategory::Reliance), QStringList({QStringLiteral("Телепатия")}));
}

// Removing one kind of magic drops the rituals of that kind, refunds them and forgets the kind,
// while the other kind keeps its skill, its ritual and its entry in the list.
void TestRowChanges::deleteMagicTakesItsRituals()
{
    SheetFixture f;
    f.sheet().KnownMagicKinds = QStringLiteral("Огонь,Вода");
    f.sheet().table(TCategory::Education).Rows = {
        {QStringLiteral("3"), QStringLiteral("Магия (Огонь)"), QStringLiteral("2")},
        {QStringLiteral("3"), QStringLiteral("Магия (Вода)"), QStringLiteral("1")}};
    // The refund is 2 a ritual, whatever the row's price says.
    f.sheet().table(TCategory::Rituals).Rows = {
        {QStringLiteral("2"), QStringLiteral("Искра"), QStringLiteral("")},
        {QStringLiteral("2"), QStringLiteral("Волна"), QStringLiteral("")},
        {QStringLiteral("7"), QStringLiteral("Пламя"), QStringLiteral("")}};
    f.sheet().Points = 50;
    press(f, TCategory::Education, 0, RowCommand::DeleteRow);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(TCategory::Education), QStringList({QStringLiteral("Магия (Вода)")}));
    QCOMPARE(f.names(TCategory::Rituals), QStringList({QStringLiteral("Волна")}));
    // The 50 points grow by the skill's 3 * 2 = 6 and by 2 for each of the two rituals removed,
    // making 60. The ritual priced 7 also returns only 2.
    QCOMPARE(f.sheet().Points, 50 + 6 + 2 + 2);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("60"));
    QCOMPARE(f.sheet().KnownMagicKinds, QStringLiteral("Вода"));

    // Asking for rituals of the forgotten kind must now be turned down, which shows that the
    // known-kinds list is what decides access.
    f.prompter.expectMagicKind(kAllKinds, QStringLiteral("Огонь"))
        .expectMessage(MsgType::Confirm, QStringLiteral("Ваш персонаж не знаком с этим видом магии."),
                       MsgButtons::Ok);
    f.s().AttrClick(TCategory::Rituals);
    VERIFY_PROMPTS(f);
}

// The panel may still be showing rituals of the kind being deleted. Its list, description, units
// and OK button must all be reset, or a ritual could be confirmed without its magic.
void TestRowChanges::deleteMagicResetsShownRituals()
{
    SheetFixture f;
    f.buyMagic(QStringLiteral("Огонь"));
    f.buyRitual(QStringLiteral("Огонь"), QStringLiteral("Искра"));
    // Selecting an entry enables OK, so the check after the deletion proves a real change and not
    // a state that was there before.
    f.s().ListBox1Click(1);
    QVERIFY(f.s().Panel.OkEnabled);
    press(f, TCategory::Education, 0, RowCommand::DeleteRow);
    VERIFY_PROMPTS(f);
    QVERIFY(f.s().Panel.Items.isEmpty());
    QVERIFY(f.s().Panel.Description.isEmpty());
    QCOMPARE(f.s().Panel.Units, QStringLiteral("0"));
    QVERIFY(!f.s().Panel.OkEnabled);
    QVERIFY(f.sheet().table(TCategory::Rituals).isEmpty());
    QVERIFY(f.sheet().KnownMagicKinds.isEmpty());
    // Skill and ritual were both bought through the fixture, so the two refunds together restore
    // the full 100.
    QCOMPARE(f.sheet().Points, 100);
}

// Each row gives the known list, the kind being deleted, the list expected afterwards and the
// rituals that survive. The three rituals belong to three different kinds, so the survivors tell
// whose catalogue was used.
void TestRowChanges::deleteMagicKnownKinds_data()
{
    QTest::addColumn<QString>("known");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QStringList>("rituals");
    const QStringList all = {QStringLiteral("Искра"), QStringLiteral("Лава"), QStringLiteral("Волна")};
    // One name is the beginning of the other, so kinds have to be compared as whole entries. A
    // plain text search for the shorter name would hit the longer one first and leave a damaged
    // list.
    QTest::newRow("shorter name of two")
        << "Огонь недр,Огонь"
        << "Огонь"
        << "Огонь недр" << QStringList({QStringLiteral("Лава"), QStringLiteral("Волна")});
    // The reverse case: removing the longer, last entry must also take the comma before it,
    // leaving the shorter name alone.
    QTest::newRow("longer name of two")
        << "Огонь,Огонь недр"
        << "Огонь недр"
        << "Огонь" << QStringList({QStringLiteral("Искра"), QStringLiteral("Волна")});
    QTest::newRow("first of three") << "Огонь,Вода,Огонь недр"
                                    << "Огонь"
                                    << "Вода,Огонь недр"
                                    << QStringList({QStringLiteral("Лава"), QStringLiteral("Волна")});
    QTest::newRow("the only one") << "Вода"
                                  << "Вода"
                                  << "" << QStringList({QStringLiteral("Искра"), QStringLiteral("Лава")});
    // A kind absent from the list leaves the list as it was, yet its rituals are still removed,
    // because that depends on the deleted skill's name.
    QTest::newRow("not known") << "Вода"
                               << "Огонь"
                               << "Вода" << QStringList({QStringLiteral("Лава"), QStringLiteral("Волна")});
    // A kind with no rituals leaves the list normally and removes nothing from the table.
    QTest::newRow("empty rituals catalogue") << "Огонь,Пустота"
                                             << "Пустота"
                                             << "Огонь" << all;
    // Here too the kind is dropped from the known list and all rituals stay, without any error
    // prompt.
    QTest::newRow("kind not listed") << "Огонь,Земля"
                                     << "Земля"
                                     << "Огонь" << all;
}

void TestRowChanges::deleteMagicKnownKinds()
{
    QFETCH(QString, known);
    QFETCH(QString, kind);
    QFETCH(QString, left);
    QFETCH(QStringList, rituals);
    SheetFixture f;
    f.sheet().KnownMagicKinds = known;
    f.sheet().table(TCategory::Education).Rows = {
        {QStringLiteral("3"), QStringLiteral("Магия (") + kind + QStringLiteral(")"), QStringLiteral("1")}};
    f.sheet().table(TCategory::Rituals).Rows = {
        {QStringLiteral("2"), QStringLiteral("Искра"), QStringLiteral("")},
        {QStringLiteral("2"), QStringLiteral("Лава"), QStringLiteral("")},
        {QStringLiteral("2"), QStringLiteral("Волна"), QStringLiteral("")}};
    f.sheet().Points = 0;
    press(f, TCategory::Education, 0, RowCommand::DeleteRow);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().KnownMagicKinds, left);
    QCOMPARE(f.names(TCategory::Rituals), rituals);
    // The 3 is the skill's own refund for one unit, and each ritual removed adds 2. With two
    // rituals left that is 3 + 2 * (3 - 2) = 5; with all three left it is just 3.
    QCOMPARE(f.sheet().Points, 3 + 2 * int(3 - rituals.size()));
}

// Fixes the order of work inside the deletion: the skill row, its refund and the known kind are
// dealt with before the rituals catalogue is read. A failed read therefore leaves those changes in
// place and the rituals untouched.
void TestRowChanges::deleteMagicWithMissingRitualsFile()
{
    SheetFixture f;
    f.sheet().KnownMagicKinds = QStringLiteral("Тень");
    f.sheet().table(TCategory::Education).Rows = {
        {QStringLiteral("3"), QStringLiteral("Магия (Тень)"), QStringLiteral("1")}};
    f.sheet().table(TCategory::Rituals).Rows = {
        {QStringLiteral("2"), QStringLiteral("Искра"), QStringLiteral("")}};
    f.prompter.expectMessage(MsgType::Error, QStringLiteral("File not found"), MsgButtons::Ok);
    QVERIFY(!runGuarded(f.prompter, [&] { press(f, TCategory::Education, 0, RowCommand::DeleteRow); }));
    VERIFY_PROMPTS(f);
    QVERIFY(f.sheet().table(TCategory::Education).isEmpty());
    QVERIFY(f.sheet().KnownMagicKinds.isEmpty());
    // Only the skill's 3 points were refunded; the ritual stays in its table and brings nothing
    // back.
    QCOMPARE(f.sheet().Points, 103);
    QCOMPARE(f.names(TCategory::Rituals), QStringList({QStringLiteral("Искра")}));
}

// Units text that is not a number makes both commands fail, with row and points unchanged.
void TestRowChanges::deleteUnitsNotANumber()
{
    SheetFixture f;
    f.sheet().table(TCategory::GoodLuck).Rows = {
        {QStringLiteral("2"), QStringLiteral("Удача"), QStringLiteral("много")}};
    f.prompter.expectMessage(MsgType::Error, QStringLiteral("'много' is not a valid integer value"),
                             MsgButtons::Ok);
    QVERIFY(!runGuarded(f.prompter, [&] { press(f, TCategory::GoodLuck, 0, RowCommand::DeleteRow); }));
    // The new value is asked for before the old one is parsed, so the query appears first,
    // offering the bad text, and the error follows even though the answer is valid.
    f.prompter.expectQuery(kQueryTitle, kQueryPrompt, QStringLiteral("много"), QStringLiteral("2"))
        .expectMessage(MsgType::Error, QStringLiteral("'много' is not a valid integer value"),
                       MsgButtons::Ok);
    QVERIFY(!runGuarded(f.prompter, [&] { press(f, TCategory::GoodLuck, 0, RowCommand::ChangeValue); }));
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(TCategory::GoodLuck), QStringList({QStringLiteral("Удача")}));
    QCOMPARE(f.sheet().table(TCategory::GoodLuck).Rows[0].Units, QStringLiteral("много"));
    QCOMPARE(f.sheet().Points, 100);
}

// The refund 2147483647 * 2 does not fit an int. It must be computed before the row is removed, or
// the player would lose the row and get nothing for it.
void TestRowChanges::deleteOverflowKeepsTheRow()
{
    SheetFixture f;
    f.sheet().table(TCategory::Force).Rows = {
        {QStringLiteral("2147483647"), QStringLiteral("Бег"), QStringLiteral("2")}};
    f.prompter.expectMessage(MsgType::Error, QStringLiteral("Integer overflow"), MsgButtons::Ok);
    QVERIFY(!runGuarded(f.prompter, [&] { press(f, TCategory::Force, 0, RowCommand::DeleteRow); }));
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(TCategory::Force), QStringList({QStringLiteral("Бег")}));
    QCOMPARE(f.sheet().Points, 100);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
}

// Points is a running cost in this mode, so deleting rows lowers it.
void TestRowChanges::countBonusDelete()
{
    SheetFixture f;
    f.s().SetModeWithPoints(gmCountBonus, 0);
    f.sheet().table(TCategory::Dexterity).Rows = {
        {QStringLiteral("3"), QStringLiteral("Прыжки"), QStringLiteral("2")}};
    f.sheet().KnownMagicKinds = QStringLiteral("Огонь");
    f.sheet().table(TCategory::Education).Rows = {
        {QStringLiteral("3"), QStringLiteral("Магия (Огонь)"), QStringLiteral("1")}};
    f.sheet().table(TCategory::Rituals).Rows = {
        {QStringLiteral("2"), QStringLiteral("Искра"), QStringLiteral("")}};
    f.sheet().Points = 20;
    press(f, TCategory::Dexterity, 0, RowCommand::DeleteRow);
    // Two units at 3 each come off the cost: 20 - 6 = 14.
    QCOMPARE(f.sheet().Points, 14);
    press(f, TCategory::Education, 0, RowCommand::DeleteRow);
    VERIFY_PROMPTS(f);
    // The magic skill takes off 3 and its ritual another 2, so the ritual refund follows the
    // mode's sign as well and the result is 9.
    QCOMPARE(f.sheet().Points, 14 - 3 - 2);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("9"));
}

// The accepted range runs from 1 to the mode's skill maximum. Text that does not parse gets a
// different message from a number out of range, and cancelling gives none.
void TestRowChanges::insertRefusals_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("answer"); // "-" cancels the query
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << 1 << "-"
                               << "";
    QTest::newRow("zero") << 1 << "0"
                          << "Скромнее нужно быть!";
    QTest::newRow("negative") << 1 << "-1"
                              << "Скромнее нужно быть!";
    QTest::newRow("above SkillMax 5") << 1 << "6"
                                      << "Скромнее нужно быть!";
    // The limit depends on the mode: 6 is already too much under mode 1, while under mode 4 it
    // takes 101 to be refused.
    QTest::newRow("above SkillMax 100") << 4 << "101"
                                        << "Скромнее нужно быть!";
    QTest::newRow("not a number") << 1 << "три"
                                  << "Странная какая-то система счисления";
    // A blank after the digits makes the text invalid, whereas insertChargesTheDifference shows
    // that one before them is accepted.
    QTest::newRow("trailing blank") << 1 << "3 "
                                    << "Странная какая-то система счисления";
}

void TestRowChanges::insertRefusals()
{
    QFETCH(int, mode);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    SheetFixture f;
    // The mode is kept as a plain number in the data table and narrowed to quint8 for the call.
    f.s().SetModeWithPoints(quint8(mode), 100);
    f.sheet().table(TCategory::Force).Rows = {
        {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("2")}};
    f.prompter.expectQuery(kQueryTitle, kQueryPrompt, QStringLiteral("2"),
                           answer == QStringLiteral("-") ? std::nullopt : std::optional<QString>(answer));
    if (!message.isEmpty())
        f.prompter.expectMessage(MsgType::Information, message, MsgButtons::Ok);
    press(f, TCategory::Force, 0, RowCommand::ChangeValue);
    VERIFY_PROMPTS(f);
    // Whatever the reason for the refusal, the cell keeps its old text and nothing is charged.
    QCOMPARE(f.sheet().table(TCategory::Force).Rows[0].Units, QStringLiteral("2"));
    QCOMPARE(f.sheet().Points, 100);
}

// Only the change in units is paid for: raising 2 to 4 at price 2 costs 4 and uses up the balance,
// and lowering it again gives the 4 back.
void TestRowChanges::insertChargesTheDifference()
{
    SheetFixture f;
    f.sheet().table(TCategory::Force).Rows = {
        {QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("2")}};
    f.sheet().Points = 4;
    f.prompter.expectQuery(kQueryTitle, kQueryPrompt, QStringLiteral("2"), QStringLiteral(" 4"))
        .expectMessage(MsgType::Confirm, kLastPurchase, MsgButtons::Ok);
    press(f, TCategory::Force, 1, RowCommand::ChangeValue);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 0);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("0"));
    // The cell stores the answer exactly as typed, leading blank included, so the next query
    // offers that same text as its default.
    QCOMPARE(f.sheet().table(TCategory::Force).Rows[1].Units, QStringLiteral(" 4"));

    f.prompter.expectQuery(kQueryTitle, kQueryPrompt, QStringLiteral(" 4"), QStringLiteral("2"));
    press(f, TCategory::Force, 1, RowCommand::ChangeValue);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 4);
    QCOMPARE(f.sheet().table(TCategory::Force).Rows[1].Units, QStringLiteral("2"));
}

void TestRowChanges::insertRefusedByBalance()
{
    SheetFixture f;
    f.sheet().table(TCategory::Force).Rows = {
        {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("2")}};
    f.sheet().Points = 3;
    // The two extra units cost 4, and 3 - 4 = -1 is refused. The check comes after the query but
    // before the cell is written.
    f.prompter.expectQuery(kQueryTitle, kQueryPrompt, QStringLiteral("2"), QStringLiteral("4"))
        .expectMessage(MsgType::Confirm, kNoPoints, MsgButtons::Ok);
    press(f, TCategory::Force, 0, RowCommand::ChangeValue);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 3);
    QCOMPARE(f.sheet().table(TCategory::Force).Rows[0].Units, QStringLiteral("2"));
}

void TestRowChanges::countBonusInsert()
{
    SheetFixture f;
    f.s().SetModeWithPoints(gmCountBonus, 0);
    f.sheet().table(TCategory::Reliance).Rows = {
        {QStringLiteral("3"), QStringLiteral("Воля"), QStringLiteral("1")}};
    f.sheet().Points = 3;
    // Mode gmCountBonus allows up to 100 units, so 50 passes. The 49 added units cost 3 * 49 =
    // 147, which brings the total from 3 to 150.
    f.prompter.expectQuery(kQueryTitle, kQueryPrompt, QStringLiteral("1"), QStringLiteral("50"));
    press(f, TCategory::Reliance, 0, RowCommand::ChangeValue);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 150);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("150"));
}

void TestRowChanges::insertIgnoredInFeaturesAndRituals_data()
{
    QTest::addColumn<int>("table");
    QTest::newRow("features") << int(TCategory::Features);
    QTest::newRow("rituals") << int(TCategory::Rituals);
}

// Rows in these two tables count as a single unit, so there is nothing to change. No query is
// queued, because the command must end without opening one.
void TestRowChanges::insertIgnoredInFeaturesAndRituals()
{
    QFETCH(int, table);
    SheetFixture f;
    f.sheet().table(categoryAt(table)).Rows = {
        {QStringLiteral("3"), QStringLiteral("Что-то"), QStringLiteral("")}};
    press(f, categoryAt(table), 0, RowCommand::ChangeValue);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(categoryAt(table)), QStringList({QStringLiteral("Что-то")}));
    QCOMPARE(f.sheet().Points, 100);
}

// A command of None must leave both the row and the balance alone.
void TestRowChanges::otherKeysDoNothing()
{
    SheetFixture f;
    f.sheet().table(TCategory::Force).Rows = {
        {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("2")}};
    // The window turns every other key into no command (tst_mainform's gridKeys).
    press(f, TCategory::Force, 0, RowCommand::None);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(TCategory::Force), QStringList({QStringLiteral("Борьба")}));
    QCOMPARE(f.sheet().Points, 100);
}

QTEST_GUILESS_MAIN(TestRowChanges)
#include "tst_rowchanges.moc"
