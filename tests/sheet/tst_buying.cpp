// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/guard.h"
#include "sheetfixture.h"

#include <QTest>

namespace {

// Used when an entry bought under its plain name is already on the sheet. Names completed by a
// field or a magic kind get the shorter text below.
const QString kDuplicate = QStringLiteral("Ваш персонаж уже обладает этим навыком (особенностью, ритуалом)");
const QString kDuplicateRefined = QStringLiteral("Ваш персонаж уже обладает этим навыком");
// The line break is "\n\r" in this order, and the prompter is given the text exactly as the
// session builds it.
const QString kImmunityConflict =
    QStringLiteral("Персонаж, обладающий Эфирным Иммунитетом,\n\rне может быть магом или экстрасенсом");
const QString kPsychicWarning = QStringLiteral(
    "Учтите, без особенности \"Экстрасенс\" ваш персонаж\n\rНЕ СМОЖЕТ использовать этот навык в игре");

// Compares the three cells as text. On a mismatch it prints the actual row, since QVERIFY around
// it would report only the failed expression.
bool rowIs(const TSheetRow &r, const QString &price, const QString &name, const QString &units)
{
    if (r.Price == price && r.Name == name && r.Units == units)
        return true;
    qWarning("row is %s|%s|%s", qPrintable(r.Price), qPrintable(r.Name), qPrintable(r.Units));
    return false;
}

// The panel after a purchase ended, bought or rolled back.
bool panelAtRest(const TBrowsePanel &p)
{
    // The list itself must still be filled: after a purchase the next entry can be clicked without
    // opening the category again, and many tests below do so.
    return p.Selected == -1 && p.Description.isEmpty() && p.Units == QLatin1String("0") && !p.OkEnabled &&
           !p.SpinEnabled && !p.Items.isEmpty();
}

} // namespace

// Every test builds its own SheetFixture, so no purchase or prompt carries over from one test, or
// one data row, to the next.
class TestBuying : public QObject
{
    Q_OBJECT
private slots:
    void skillWithUnits();
    void sameSkillAgainRollsBack();
    void zeroUnitsQuestion_data();
    void zeroUnitsQuestion();
    void branchedSkill_data();
    void branchedSkill();
    void branchedSkillTwiceWithTheSameField();
    void magicTwiceWithTheSameKind();
    void magicOfTwoKinds();
    void magicChooserCancelled();
    void magicRowWithoutItsKindRollsBackTheKind();
    void immunityExclusions_data();
    void immunityExclusions();
    void psychicSkillWarning_data();
    void psychicSkillWarning();
    void featureWithRefinement_data();
    void featureWithRefinement();
    void featureRefusedByBalanceStaysSelected();
    void featureDuplicateReturnsItsPrice();
    void countBonusFeatureAdds();
    void ritualsGoToTheirTable();
    void priceNotANumber_data();
    void priceNotANumber();
    void featurePriceOverflow();
    void spinDisabledAfterPurchase();
};

// Units are charged while they are clicked, and OK adds the row and brings the shown balance up to
// date. The second purchase checks that rows are appended and that the list can be used again at
// once.
void TestBuying::skillWithUnits()
{
    SheetFixture f;
    f.select(TCategory::Force, QStringLiteral("Бег"));
    f.unitsUp(3);
    QCOMPARE(f.sheet().Points, 97);
    // Three units of price 1 are already off Points, but the shown balance waits for OK.
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    // The reference is to the table and not to a row, so it still shows the current rows after the
    // second purchase.
    const TSheetTable &t = f.sheet().table(TCategory::Force);
    QCOMPARE(t.rowCount(), 1);
    QVERIFY(rowIs(t.Rows[0], QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")));
    QCOMPARE(f.sheet().Points, 97);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("97"));
    QVERIFY(panelAtRest(f.s().Panel));

    f.s().ListBox1Click(1);
    f.unitsUp(1);
    f.s().btnOKClick();
    QCOMPARE(t.rowCount(), 2);
    QVERIFY(rowIs(t.Rows[1], QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")));
    // 97 less one unit of price 2.
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("95"));
}

// Buying an owned skill again neither adds a row nor raises its units. The clicks take 97 to 95,
// OK finds the duplicate, and the 2 points come back.
void TestBuying::sameSkillAgainRollsBack()
{
    SheetFixture f;
    f.select(TCategory::Force, QStringLiteral("Бег"));
    f.unitsUp(3);
    f.s().btnOKClick();
    f.s().ListBox1Click(0);
    f.unitsUp(2);
    QCOMPARE(f.sheet().Points, 95);
    f.prompter.expectMessage(MsgType::Error, kDuplicate, MsgButtons::Ok);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    const TSheetTable &t = f.sheet().table(TCategory::Force);
    QCOMPARE(t.rowCount(), 1);
    QVERIFY(rowIs(t.Rows[0], QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")));
    QCOMPARE(f.sheet().Points, 97);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("97"));
    QVERIFY(panelAtRest(f.s().Panel));
}

void TestBuying::zeroUnitsQuestion_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// With 0 units OK asks first. Confirming adds a free row with units "0"; cancelling only goes back
// to the entry.
void TestBuying::zeroUnitsQuestion()
{
    QFETCH(bool, confirm);
    SheetFixture f;
    f.select(TCategory::Force, QStringLiteral("Борьба"));
    f.prompter.expectMessage(MsgType::Confirm, kZeroQuestion, MsgButtons::OkCancel,
                             confirm ? MsgAnswer::Ok : MsgAnswer::Cancel);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 100);
    const TSheetTable &t = f.sheet().table(TCategory::Force);
    if (confirm) {
        QVERIFY(rowIs(t.Rows[0], QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("0")));
        QVERIFY(panelAtRest(f.s().Panel));
    } else {
        // Cancelling the question isn't a rollback: the entry stays selected with both buttons
        // enabled, so units can still be added.
        QVERIFY(t.isEmpty());
        QCOMPARE(f.s().Panel.Selected, 1);
        QVERIFY(f.s().Panel.OkEnabled);
        QVERIFY(f.s().Panel.SpinEnabled);
    }
}

// "-" is a marker of this test for a cancelled box, because an empty string already means an empty
// answer.
void TestBuying::branchedSkill_data()
{
    QTest::addColumn<QString>("answer"); // "-" cancels the box
    QTest::addColumn<QString>("row");    // empty: nothing bought
    QTest::newRow("field given") << "Меч"
                                 << "Оружие (Меч)";
    QTest::newRow("empty answer") << ""
                                  << "";
    QTest::newRow("box cancelled") << "-"
                                   << "";
}

// A branched skill asks for its field after the units are charged. Without a field the purchase is
// undone, and an empty answer is treated like a cancelled box.
void TestBuying::branchedSkill()
{
    QFETCH(QString, answer);
    QFETCH(QString, row);
    SheetFixture f;
    f.select(TCategory::Force, QStringLiteral("Оружие"));
    f.unitsUp(2);
    // The third text is the initial content of the box, which is empty.
    f.prompter.expectInputBox(QStringLiteral("Уточнение"), QStringLiteral("Укажите конкретную область"),
                              QStringLiteral(""),
                              answer == QStringLiteral("-") ? std::nullopt : std::optional<QString>(answer));
    if (row.isEmpty())
        f.prompter.expectMessage(MsgType::Error, QStringLiteral("Не предоставлена необходимая информация"),
                                 MsgButtons::Ok);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    const TSheetTable &t = f.sheet().table(TCategory::Force);
    // An empty table also reports one row, a blank one. The count is therefore the same in both
    // cases, and isEmpty() has to tell them apart.
    QCOMPARE(t.rowCount(), 1);
    if (row.isEmpty()) {
        QVERIFY(t.isEmpty());
        // The two units of price 1 charged before the box have been returned.
        QCOMPARE(f.sheet().Points, 100);
        QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
    } else {
        QVERIFY(rowIs(t.Rows[0], QStringLiteral("1"), row, QStringLiteral("2")));
        QCOMPARE(f.sheet().PointsShown, QStringLiteral("98"));
    }
    QVERIFY(panelAtRest(f.s().Panel));
}

// Duplicates are judged by the full name with its field. "Оружие" may be bought for "Меч" and
// again for "Лук", but not twice for "Меч".
void TestBuying::branchedSkillTwiceWithTheSameField()
{
    SheetFixture f;
    f.select(TCategory::Force, QStringLiteral("Оружие"));
    f.unitsUp(1);
    f.prompter.expectInputBox(QStringLiteral("Уточнение"), QStringLiteral("Укажите конкретную область"),
                              QStringLiteral(""), QStringLiteral("Меч"));
    f.s().btnOKClick();
    f.s().ListBox1Click(2);
    f.unitsUp(2);
    f.prompter.expectInputBox(QStringLiteral("Уточнение"), QStringLiteral("Укажите конкретную область"),
                              QStringLiteral(""), QStringLiteral("Лук"));
    f.s().btnOKClick();
    f.s().ListBox1Click(2);
    f.unitsUp(1);
    f.prompter
        .expectInputBox(QStringLiteral("Уточнение"), QStringLiteral("Укажите конкретную область"),
                        QStringLiteral(""), QStringLiteral("Меч"))
        .expectMessage(MsgType::Error, kDuplicateRefined, MsgButtons::Ok);
    // 100 - 1 - 2 leaves 97. This purchase takes one more point for its unit and gives it back
    // when the full name turns out to be taken.
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(TCategory::Force),
             QStringList({QStringLiteral("Оружие (Меч)"), QStringLiteral("Оружие (Лук)")}));
    QCOMPARE(f.sheet().Points, 97);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("97"));
}

// A known kind is refused with its own message, before the rows are searched for a duplicate name.
// The unit of price 3 is returned: 100, 97, 100.
void TestBuying::magicTwiceWithTheSameKind()
{
    SheetFixture f;
    // Bought with 0 units, so the balance is still 100 when the second attempt starts.
    f.buyMagic(QStringLiteral("Огонь"));
    f.select(TCategory::Education, QStringLiteral("Магия"));
    f.unitsUp(1);
    f.prompter.expectMagicKind(kAllKinds, QStringLiteral("Огонь"))
        .expectMessage(MsgType::Confirm, QStringLiteral("Ваш персонаж уже знаком с этим видом магии"),
                       MsgButtons::Ok);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().KnownMagicKinds, QStringLiteral("Огонь"));
    QCOMPARE(f.names(TCategory::Education), QStringList({QStringLiteral("Магия (Огонь)")}));
    QCOMPARE(f.sheet().Points, 100);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
}

// Each bought kind is added to a comma-separated list in order of purchase; the rituals click
// later searches that list.
void TestBuying::magicOfTwoKinds()
{
    SheetFixture f;
    f.buyMagic(QStringLiteral("Огонь"));
    f.buyMagic(QStringLiteral("Вода"));
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().KnownMagicKinds, QStringLiteral("Огонь,Вода"));
    QCOMPARE(f.names(TCategory::Education),
             QStringList({QStringLiteral("Магия (Огонь)"), QStringLiteral("Магия (Вода)")}));
    QVERIFY(rowIs(f.sheet().table(TCategory::Education).Rows[1], QStringLiteral("3"),
                  QStringLiteral("Магия (Вода)"), QStringLiteral("0")));
}

// Cancelling the chooser ends the purchase without a message. Two units of price 3 are returned,
// 94 back to 100, and no kind is recorded. Unlike cancelling the zero question, it also drops the
// selection.
void TestBuying::magicChooserCancelled()
{
    SheetFixture f;
    f.select(TCategory::Education, QStringLiteral("Магия"));
    f.unitsUp(2);
    f.prompter.expectMagicKind(kAllKinds, std::nullopt);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QVERIFY(f.sheet().table(TCategory::Education).isEmpty());
    QVERIFY(f.sheet().KnownMagicKinds.isEmpty());
    QCOMPARE(f.sheet().Points, 100);
    QVERIFY(panelAtRest(f.s().Panel));
}

// The kind passes the check of known kinds and is recorded, and only then does the row name prove
// to be a duplicate. Undoing the purchase must take back the kind as well, leaving "Вода" alone.
void TestBuying::magicRowWithoutItsKindRollsBackTheKind()
{
    // A sheet edited by hand may hold the row without knowing its kind.
    SheetFixture f;
    f.sheet().table(TCategory::Education).Rows = {
        {QStringLiteral("3"), QStringLiteral("Магия (Огонь)"), QStringLiteral("1")}};
    f.sheet().KnownMagicKinds = QStringLiteral("Вода");
    f.select(TCategory::Education, QStringLiteral("Магия"));
    // No answer is given for the question, and the default lets the purchase go on to the chooser.
    f.prompter.expectMessage(MsgType::Confirm, kZeroQuestion, MsgButtons::OkCancel)
        .expectMagicKind(kAllKinds, QStringLiteral("Огонь"))
        .expectMessage(MsgType::Error, kDuplicateRefined, MsgButtons::Ok);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().KnownMagicKinds, QStringLiteral("Вода"));
    QCOMPARE(f.names(TCategory::Education), QStringList({QStringLiteral("Магия (Огонь)")}));
}

// The immunity excludes magic and the psychic entries in both directions, so the rows cover it as
// the new purchase and as the one already held. Categories travel as int and are turned back with
// categoryAt.
void TestBuying::immunityExclusions_data()
{
    QTest::addColumn<int>("heldIn");
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("entry");
    QTest::newRow("immunity after magic")
        << int(TCategory::Education) << "Магия (Огонь)" << int(TCategory::Features) << "Эфирный Иммунитет";
    QTest::newRow("immunity after telepathy")
        << int(TCategory::Reliance) << "Телепатия" << int(TCategory::Features) << "Эфирный Иммунитет";
    QTest::newRow("psychic feature after immunity")
        << int(TCategory::Features) << "Эфирный Иммунитет" << int(TCategory::Features) << "Экстрасенс";
    QTest::newRow("magic after immunity")
        << int(TCategory::Features) << "Эфирный Иммунитет" << int(TCategory::Education) << "Магия";
    QTest::newRow("pyrokinesis after immunity")
        << int(TCategory::Features) << "Эфирный Иммунитет" << int(TCategory::Reliance) << "Пирокинез";
}

// The conflict is found before anything else happens. The skills are tried with 0 units, yet
// neither the zero question nor the chooser appears, and nothing is charged.
void TestBuying::immunityExclusions()
{
    QFETCH(int, heldIn);
    QFETCH(QString, held);
    QFETCH(int, category);
    QFETCH(QString, entry);
    SheetFixture f;
    // The held row is second, so every row is looked at, not just the first.
    f.sheet().table(categoryAt(heldIn)).Rows = {
        {QStringLiteral("1"), QStringLiteral("Воля"), QStringLiteral("1")},
        {QStringLiteral("2"), held, QStringLiteral("1")}};
    // Differs from the starting 100, so a balance that was reset instead of left alone would be
    // noticed.
    f.sheet().Points = 80;
    f.select(categoryAt(category), entry);
    f.prompter.expectMessage(MsgType::Warning, kImmunityConflict, MsgButtons::Ok);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 80);
    // If the new entry belongs to the table holding the old one, the two planted rows remain.
    // Otherwise its table is empty, which still counts as one blank row.
    QCOMPARE(f.sheet().table(categoryAt(category)).rowCount(), category == heldIn ? 2 : 1);
    // The refusal leaves the entry selected and ready, because there was no charge to roll back.
    QVERIFY(f.s().Panel.OkEnabled);
    QVERIFY(f.s().Panel.Selected >= 0);
}

void TestBuying::psychicSkillWarning_data()
{
    QTest::addColumn<bool>("psychic");
    QTest::newRow("without Экстрасенс") << false;
    QTest::newRow("with Экстрасенс") << true;
}

// The warning only informs: without the psychic feature the skill is bought all the same. With the
// feature no message may appear.
void TestBuying::psychicSkillWarning()
{
    QFETCH(bool, psychic);
    SheetFixture f;
    if (psychic) {
        // The feature is really bought, not planted as a row, because the purchase is what sets
        // HasPsychicFeature.
        f.select(TCategory::Features, QStringLiteral("Экстрасенс"));
        f.s().btnOKClick();
        QVERIFY(f.sheet().HasPsychicFeature);
    }
    f.select(TCategory::Reliance, QStringLiteral("Пирокинез"));
    f.unitsUp(1);
    if (!psychic)
        f.prompter.expectMessage(MsgType::Information, kPsychicWarning, MsgButtons::Ok);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QVERIFY(rowIs(f.sheet().table(TCategory::Reliance).Rows[0], QStringLiteral("2"),
                  QStringLiteral("Пирокинез"), QStringLiteral("1")));
    // The skill costs 2, and the feature bought before it costs 4: 100 - 4 - 2 = 94, or 98 without
    // the feature.
    QCOMPARE(f.sheet().Points, psychic ? 94 : 98);
}

// The refine dialog gets the price text and whether a field is needed, and returns one chosen
// price with a refinement text.
void TestBuying::featureWithRefinement_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("priceText");
    QTest::addColumn<bool>("needsConcrete");
    QTest::addColumn<QString>("chosenPrice");
    QTest::addColumn<QString>("refinement");
    QTest::addColumn<QString>("name");
    QTest::newRow("power, second level") << "Сила духа"
                                         << "2/4/6" << false << "4"
                                         << ""
                                         << "Сила духа";
    // The refinement goes into the brackets unchanged, colon and spaces included.
    QTest::newRow("power and field") << "Дар"
                                     << "1/2" << true << "2"
                                     << "2 из 2: огня"
                                     << "Дар (2 из 2: огня)";
    // An empty refinement is accepted here and leaves the plain name, whereas an empty answer in
    // the box of a branched skill undoes the purchase.
    QTest::newRow("power and empty field") << "Дар"
                                           << "1/2" << true << "1"
                                           << ""
                                           << "Дар";
}

void TestBuying::featureWithRefinement()
{
    QFETCH(QString, entry);
    QFETCH(QString, priceText);
    QFETCH(bool, needsConcrete);
    QFETCH(QString, chosenPrice);
    QFETCH(QString, refinement);
    QFETCH(QString, name);
    SheetFixture f;
    f.select(TCategory::Features, entry);
    f.prompter.expectRefine(priceText, needsConcrete, {chosenPrice, refinement});
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    // The row keeps the chosen level as its price, not the whole "1/2", and features have no units
    // in their row.
    QVERIFY(rowIs(f.sheet().table(TCategory::Features).Rows[0], chosenPrice, name, QStringLiteral("")));
    QCOMPARE(f.sheet().Points, 100 - chosenPrice.toInt());
    QCOMPARE(f.sheet().PointsShown, QString::number(100 - chosenPrice.toInt()));
    QVERIFY(panelAtRest(f.s().Panel));
}

// The price of 150 exceeds the balance of 100, so the feature is refused before it is charged. The
// panel is not put to rest: row 5 stays selected and its text stays visible.
void TestBuying::featureRefusedByBalanceStaysSelected()
{
    SheetFixture f;
    f.select(TCategory::Features, QStringLiteral("Богатство"));
    f.prompter.expectMessage(MsgType::Confirm, kNoPoints, MsgButtons::Ok);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QVERIFY(f.sheet().table(TCategory::Features).isEmpty());
    QCOMPARE(f.sheet().Points, 100);
    QCOMPARE(f.s().Panel.Selected, 5);
    QVERIFY(f.s().Panel.OkEnabled);
    QCOMPARE(f.s().Panel.Units, QStringLiteral("1"));
    QVERIFY(!f.s().Panel.Description.isEmpty());
}

// A duplicate feature gets its price back. The balance runs 100, 96 after "Экстрасенс", 96 again
// after the duplicate, 94 after "Сила духа" for 2, and 94 again after the attempt for 6.
void TestBuying::featureDuplicateReturnsItsPrice()
{
    SheetFixture f;
    f.select(TCategory::Features, QStringLiteral("Экстрасенс"));
    f.s().btnOKClick();
    f.s().ListBox1Click(1);
    f.prompter.expectMessage(MsgType::Error, kDuplicate, MsgButtons::Ok);
    f.s().btnOKClick();
    f.s().ListBox1Click(2);
    f.prompter.expectRefine(QStringLiteral("2/4/6"), false, {QStringLiteral("2"), QStringLiteral("")});
    f.s().btnOKClick();
    f.s().ListBox1Click(2);
    // Another level is still the same feature: the name decides, not the price. The dialog comes
    // first, because the price has to be chosen before the purchase can be tried.
    f.prompter.expectRefine(QStringLiteral("2/4/6"), false, {QStringLiteral("6"), QStringLiteral("")})
        .expectMessage(MsgType::Error, kDuplicate, MsgButtons::Ok);
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(TCategory::Features),
             QStringList({QStringLiteral("Экстрасенс"), QStringLiteral("Сила духа")}));
    QCOMPARE(f.sheet().Points, 94);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("94"));
    // Undoing the second "Экстрасенс" must not clear the flag that belongs to the first one.
    QVERIFY(f.sheet().HasPsychicFeature);
}

// In gmCountBonus a feature adds its price, 0 + 3 = 3, so a balance of 0 is no obstacle. With one
// price and a field, "Талант" uses the plain input box and not the refine dialog.
void TestBuying::countBonusFeatureAdds()
{
    SheetFixture f;
    f.s().SetModeWithPoints(gmCountBonus, 0);
    f.select(TCategory::Features, QStringLiteral("Талант"));
    f.prompter.expectInputBox(QStringLiteral("Уточнение"), QStringLiteral("Укажите конкретную область"),
                              QStringLiteral(""), QStringLiteral("пение"));
    f.s().btnOKClick();
    VERIFY_PROMPTS(f);
    QVERIFY(rowIs(f.sheet().table(TCategory::Features).Rows[0], QStringLiteral("3"),
                  QStringLiteral("Талант (пение)"), QStringLiteral("")));
    QCOMPARE(f.sheet().Points, 3);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("3"));
}

// Rituals from any kind's catalogue land in the one Rituals table, with empty units as for
// features. The magic was bought with 0 units, so the balance is 100 - 2 - 3 = 95.
void TestBuying::ritualsGoToTheirTable()
{
    SheetFixture f;
    f.buyMagic(QStringLiteral("Огонь"));
    f.buyRitual(QStringLiteral("Огонь"), QStringLiteral("Искра"));
    f.buyRitual(QStringLiteral("Огонь"), QStringLiteral("Пламя"));
    VERIFY_PROMPTS(f);
    const TSheetTable &t = f.sheet().table(TCategory::Rituals);
    QCOMPARE(t.rowCount(), 2);
    QVERIFY(rowIs(t.Rows[0], QStringLiteral("2"), QStringLiteral("Искра"), QStringLiteral("")));
    QVERIFY(rowIs(t.Rows[1], QStringLiteral("3"), QStringLiteral("Пламя"), QStringLiteral("")));
    QCOMPARE(f.sheet().Points, 95);
}

// Only the skill starts with 0 units, so only it passes through the zero question before its price
// is read.
void TestBuying::priceNotANumber_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("zeroQuestion");
    QTest::newRow("skill") << int(TCategory::Force) << "Кривой" << true;
    QTest::newRow("feature") << int(TCategory::Features) << "Сломанная" << false;
}

// A price that can't be read stops the purchase with an exception. Whatever was done by then must
// be undone, and the panel has to come to rest although btnOKClick didn't return normally.
void TestBuying::priceNotANumber()
{
    QFETCH(int, category);
    QFETCH(QString, entry);
    QFETCH(bool, zeroQuestion);
    SheetFixture f;
    const TCategory c = categoryAt(category);
    // A row that was there before shows that the undoing removes nothing but the new entry.
    f.sheet().table(c).Rows = {{QStringLiteral("1"), QStringLiteral("Воля"), QStringLiteral("1")}};
    f.select(c, entry);
    if (zeroQuestion)
        f.prompter.expectMessage(MsgType::Confirm, kZeroQuestion, MsgButtons::OkCancel);
    f.prompter.expectMessage(MsgType::Error, QStringLiteral("'x' is not a valid integer value"),
                             MsgButtons::Ok);
    QVERIFY(!runGuarded(f.prompter, [&] { f.s().btnOKClick(); }));
    VERIFY_PROMPTS(f);
    QCOMPARE(f.names(c), QStringList({QStringLiteral("Воля")}));
    QCOMPARE(f.sheet().Points, 100);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
    QVERIFY(panelAtRest(f.s().Panel));
}

// The sum -10 - 2147483647 is below the smallest 32-bit signed value, -2147483648. It must end in
// an error with the balance unchanged, not wrap around to a positive number.
void TestBuying::featurePriceOverflow()
{
    SheetFixture f;
    // The start must be negative: from 100 the result would be -2147483547, which still fits. In
    // gmFree the missing points don't lead to a refusal first.
    f.s().SetModeWithPoints(gmFree, -10);
    f.select(TCategory::Features, QStringLiteral("Огромная"));
    f.prompter.expectMessage(MsgType::Error, QStringLiteral("Integer overflow"), MsgButtons::Ok);
    QVERIFY(!runGuarded(f.prompter, [&] { f.s().btnOKClick(); }));
    VERIFY_PROMPTS(f);
    QVERIFY(f.sheet().table(TCategory::Features).isEmpty());
    QCOMPARE(f.sheet().Points, -10);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("-10"));
}

// A finished purchase leaves no entry selected, so the spin button has no price to charge until
// the next click in the list.
void TestBuying::spinDisabledAfterPurchase()
{
    SheetFixture f;
    f.select(TCategory::Force, QStringLiteral("Борьба"));
    f.unitsUp(1);
    f.s().btnOKClick();
    QVERIFY(!f.s().Panel.SpinEnabled);
    // A click that reaches the model anyway charges nothing.
    f.s().sbUnitsUpClick();
    VERIFY_PROMPTS(f);
    // Only the one unit of price 2 bought above has been paid.
    QCOMPARE(f.sheet().Points, 98);
    QCOMPARE(f.s().Panel.Units, QStringLiteral("0"));
}

// Runs with a core application only, and the .moc include below supplies the meta-object code of
// the class defined in this source.
QTEST_GUILESS_MAIN(TestBuying)
#include "tst_buying.moc"
