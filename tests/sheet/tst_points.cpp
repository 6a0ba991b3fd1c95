// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/guard.h"
#include "sheetfixture.h"

#include <QTest>

// Checks how a character sheet's points balance moves when attributes and skill units are stepped
// up or down, and when a step is refused. Each test builds its own SheetFixture, so no state
// carries over between tests. A test sets the mode and points, queues the prompts it expects,
// performs the clicks, then verifies the prompts and compares the sheet; a prompt has to be queued
// before the click that raises it. In gmCountBonus buying adds to Points, while in the other modes
// stepped here it subtracts. The metatype declaration lets the mode enum travel through Qt Test
// data columns.
Q_DECLARE_METATYPE(TGenerationMode)

class TestPoints : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: the one ending in _data fills a table first, then its partner
    // runs once per row. Renaming one without the other breaks the pairing.
    void checkBalance_data();
    void checkBalance();
    void attributeStepsSpendDownToZero();
    void attributeLimitsAreSilent_data();
    void attributeLimitsAreSilent();
    void countBonusAttributeSteps();
    void typedAttributeAboveStartPoints();
    void attributeTextNotANumber();
    void attributeStepOverflowChangesNothing();
    void unitsStepsChargeWithoutShowing();
    void unitsStopAtSkillMax_data();
    void unitsStopAtSkillMax();
    void unitsStepRefusedByBalance();
};

// The balance column is the value a purchase would leave, not the price. Only negative balances
// are refused; zero and an excess over the start merely produce a message.
void TestPoints::checkBalance_data()
{
    QTest::addColumn<TGenerationMode>("mode");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("balance");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("refused");
    const QString more100 =
        QStringLiteral("У Вас получается больше 100 плюшек!\n\rТаблеточек бы Вам от жадности...");
    QTest::newRow("standart below zero") << gmStandart << 100 << -1 << kNoPoints << true;
    QTest::newRow("standart zero") << gmStandart << 100 << 0 << kLastPurchase << false;
    QTest::newRow("standart above start") << gmStandart << 100 << 101 << more100 << false;
    QTest::newRow("standart at start") << gmStandart << 100 << 100 << "" << false;
    QTest::newRow("standart between") << gmStandart << 100 << 1 << "" << false;
    // The limit quoted in the message follows the start value, 30 here against 100 in the rows
    // above.
    QTest::newRow("with bonus above 30")
        << gmWithBonus << 30 << 35 << "У Вас получается больше 30 плюшек!\n\rТаблеточек бы Вам от жадности..."
        << false;
    QTest::newRow("free below zero") << gmFree << 250 << -100 << kNoPoints << true;
    QTest::newRow("count below zero")
        << gmCountBonus << 0 << -1 << "Эдак Вы в минуса уйдете. Думаете доплатят? Сомнительно..." << true;
    // A zero total counts as nothing chosen in this mode, so it gets a message of its own but is
    // still allowed.
    QTest::newRow("count zero")
        << gmCountBonus << 0 << 0
        << "Все это будет стоить... 0 плюшек.\n\rХм... А Вы что-нибудь вообще выбрали?" << false;
    QTest::newRow("count above start is normal") << gmCountBonus << 0 << 500 << "" << false;
}

void TestPoints::checkBalance()
{
    QFETCH(TGenerationMode, mode);
    QFETCH(int, start);
    QFETCH(int, balance);
    QFETCH(QString, message);
    QFETCH(bool, refused);
    SheetFixture f;
    f.s().SetModeWithPoints(mode, start);
    // An empty message column means the balance must pass without any prompt.
    if (!message.isEmpty())
        f.prompter.expectMessage(MsgType::Confirm, message, MsgButtons::Ok);
    QCOMPARE(f.s().CheckBalance(balance), refused);
    VERIFY_PROMPTS(f);
    // CheckBalance only judges the proposed value; storing it is left to the caller, so Points
    // keeps the start value even when the balance is accepted.
    QCOMPARE(f.sheet().Points, start);
}

// Five attributes go from 1 to 5 in four steps of 5 points each: 5 * 4 * 5 = 100, which uses up
// the whole default balance.
void TestPoints::attributeStepsSpendDownToZero()
{
    SheetFixture f;
    const TCategory spent[] = {TCategory::Force, TCategory::Endurance, TCategory::Dexterity,
                               TCategory::Thinking, TCategory::Education};
    for (TCategory c : spent) {
        for (int step = 0; step < 4; ++step) {
            // Only the twentieth click brings the balance to exactly 0, so the last-purchase
            // notice is queued for that one alone.
            if (c == TCategory::Education && step == 3)
                f.prompter.expectMessage(MsgType::Confirm, kLastPurchase, MsgButtons::Ok);
            f.s().SpinButtonUpClick(c);
        }
    }
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 0);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("0"));
    for (TCategory c : spent)
        QCOMPARE(f.sheet().attribute(c), QStringLiteral("5"));

    // The next step would give 0 - 5 = -5, so it is refused and both the attribute and the balance
    // stay put.
    f.prompter.expectMessage(MsgType::Confirm, kNoPoints, MsgButtons::Ok);
    f.s().SpinButtonUpClick(TCategory::Reliance);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().attribute(TCategory::Reliance), QStringLiteral("1"));
    QCOMPARE(f.sheet().Points, 0);

    // Stepping down refunds the same 5 points, and attribute steps refresh PointsShown at once.
    f.s().SpinButtonDownClick(TCategory::Force);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().attribute(TCategory::Force), QStringLiteral("4"));
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("5"));
}

void TestPoints::attributeLimitsAreSilent_data()
{
    QTest::addColumn<TGenerationMode>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("up");
    QTest::newRow("standart 5 up") << gmStandart << "5" << true;
    QTest::newRow("standart 1 down") << gmStandart << "1" << false;
    // A typed value may already lie beyond the limit; stepping up must neither raise it nor pull
    // it back to 5.
    QTest::newRow("standart typed 9 up") << gmStandart << "9" << true;
    QTest::newRow("count 0 down") << gmCountBonus << "0" << false;
    QTest::newRow("free 100 up") << gmFree << "100" << true;
}

void TestPoints::attributeLimitsAreSilent()
{
    QFETCH(TGenerationMode, mode);
    QFETCH(QString, value);
    QFETCH(bool, up);
    SheetFixture f;
    // With 50 points a step would be affordable, so it is the attribute's limit and not the
    // balance that stops it.
    f.s().SetModeWithPoints(mode, 50);
    f.sheet().attribute(TCategory::Thinking) = value;
    if (up)
        f.s().SpinButtonUpClick(TCategory::Thinking);
    else
        f.s().SpinButtonDownClick(TCategory::Thinking);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().attribute(TCategory::Thinking), value);
    QCOMPARE(f.sheet().Points, 50);
}

void TestPoints::countBonusAttributeSteps()
{
    SheetFixture f;
    // In this mode attributes start from 0 and Points is a running cost, so the first step up
    // moves it from 0 to 5.
    f.s().SetModeWithPoints(gmCountBonus, 0);
    f.s().SpinButtonUpClick(TCategory::GoodLuck);
    QCOMPARE(f.sheet().Points, 5);
    QCOMPARE(f.sheet().attribute(TCategory::GoodLuck), QStringLiteral("1"));
    f.prompter.expectMessage(
        MsgType::Confirm,
        QStringLiteral("Все это будет стоить... 0 плюшек.\n\rХм... А Вы что-нибудь вообще выбрали?"),
        MsgButtons::Ok);
    f.s().SpinButtonDownClick(TCategory::GoodLuck);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 0);
    QCOMPARE(f.sheet().attribute(TCategory::GoodLuck), QStringLiteral("0"));

    // A value typed in without paying cannot be sold back below nothing.
    f.sheet().attribute(TCategory::Force) = QStringLiteral("1");
    // The refund would take the cost to 0 - 5 = -5, so the step is refused before the attribute
    // changes.
    f.prompter.expectMessage(MsgType::Confirm,
                             QStringLiteral("Эдак Вы в минуса уйдете. Думаете доплатят? Сомнительно..."),
                             MsgButtons::Ok);
    f.s().SpinButtonDownClick(TCategory::Force);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().attribute(TCategory::Force), QStringLiteral("1"));
    QCOMPARE(f.sheet().Points, 0);
}

void TestPoints::typedAttributeAboveStartPoints()
{
    SheetFixture f;
    f.s().SetModeWithPoints(gmWithBonus, 30);
    // Writing the attribute directly charges nothing, so Points is still 30 and every refund lands
    // above the start: 35, then 40. Both steps succeed despite the message.
    f.sheet().attribute(TCategory::Reliance) = QStringLiteral("3");
    const QString more =
        QStringLiteral("У Вас получается больше 30 плюшек!\n\rТаблеточек бы Вам от жадности...");
    f.prompter.expectMessage(MsgType::Confirm, more, MsgButtons::Ok);
    f.s().SpinButtonDownClick(TCategory::Reliance);
    QCOMPARE(f.sheet().Points, 35);
    f.prompter.expectMessage(MsgType::Confirm, more, MsgButtons::Ok);
    f.s().SpinButtonDownClick(TCategory::Reliance);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 40);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("40"));
    QCOMPARE(f.sheet().attribute(TCategory::Reliance), QStringLiteral("1"));
}

void TestPoints::attributeTextNotANumber()
{
    SheetFixture f;
    f.sheet().attribute(TCategory::Dexterity) = QStringLiteral("ж");
    f.prompter.expectMessage(MsgType::Error, QStringLiteral("'ж' is not a valid integer value"),
                             MsgButtons::Ok);
    // runGuarded returns false when the action fails; the failure shows up as the queued error
    // prompt, with text and balance untouched.
    QVERIFY(!runGuarded(f.prompter, [&] { f.s().SpinButtonUpClick(TCategory::Dexterity); }));
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().attribute(TCategory::Dexterity), QStringLiteral("ж"));
    QCOMPARE(f.sheet().Points, 100);
}

void TestPoints::attributeStepOverflowChangesNothing()
{
    SheetFixture f;
    // Adding 5 to 2147483645 passes the int maximum of 2147483647. The sum has to fail before
    // anything is stored, otherwise attribute and points would disagree.
    f.s().SetModeWithPoints(gmCountBonus, 2147483645);
    f.prompter.expectMessage(MsgType::Error, QStringLiteral("Integer overflow"), MsgButtons::Ok);
    QVERIFY(!runGuarded(f.prompter, [&] { f.s().SpinButtonUpClick(TCategory::Force); }));
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 2147483645);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("2147483645"));
    QCOMPARE(f.sheet().attribute(TCategory::Force), QStringLiteral("0"));
}

void TestPoints::unitsStepsChargeWithoutShowing()
{
    SheetFixture f;
    f.select(TCategory::Force, QStringLiteral("Борьба"));
    // Clearing the focus request first proves that the OkButton value checked below comes from the
    // unit steps.
    f.s().PendingFocus = TFocus::None;
    f.unitsUp(3);
    // The skill costs 2 a unit, so three units take 6 from Points at once, while PointsShown keeps
    // the old 100.
    QCOMPARE(f.sheet().Points, 94);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
    QCOMPARE(f.s().Panel.Units, QStringLiteral("3"));
    QCOMPARE(f.s().PendingFocus, TFocus::OkButton);
    f.s().sbUnitsDownClick();
    QCOMPARE(f.sheet().Points, 96);
    QCOMPARE(f.s().Panel.Units, QStringLiteral("2"));
    f.s().sbUnitsDownClick();
    f.s().sbUnitsDownClick();
    f.s().sbUnitsDownClick(); // at 0: nothing
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().Panel.Units, QStringLiteral("0"));
    QCOMPARE(f.sheet().Points, 100);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
}

void TestPoints::unitsStopAtSkillMax_data()
{
    QTest::addColumn<TGenerationMode>("mode");
    QTest::addColumn<int>("skillMax");
    QTest::newRow("standart") << gmStandart << 5;
    QTest::newRow("count bonus") << gmCountBonus << 100;
    QTest::newRow("free") << gmFree << 100;
}

void TestPoints::unitsStopAtSkillMax()
{
    QFETCH(TGenerationMode, mode);
    QFETCH(int, skillMax);
    SheetFixture f;
    // 1000 points keep the balance far from zero, so only the skill maximum can stop the clicks.
    f.s().SetModeWithPoints(mode, 1000);
    f.select(TCategory::Force, QStringLiteral("Бег"));
    // The three extra clicks must be silent and free: with a maximum of 5 and a price of 1, the
    // balance ends at 995.
    f.unitsUp(skillMax + 3);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().Panel.Units, QString::number(skillMax));
    QCOMPARE(f.sheet().Points, mode == gmCountBonus ? 1000 + skillMax : 1000 - skillMax);
}

void TestPoints::unitsStepRefusedByBalance()
{
    SheetFixture f;
    // The first unit leaves 3 - 2 = 1; the second would leave -1 and is refused, so neither units
    // nor points move.
    f.s().SetModeWithPoints(gmStandart, 3);
    f.select(TCategory::Force, QStringLiteral("Борьба"));
    f.s().sbUnitsUpClick();
    f.prompter.expectMessage(MsgType::Confirm, kNoPoints, MsgButtons::Ok);
    f.s().sbUnitsUpClick();
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().Panel.Units, QStringLiteral("1"));
    QCOMPARE(f.sheet().Points, 1);
}

// The guiless main runs without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPoints)
#include "tst_points.moc"
