// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/taboutbox.h"
#include "sheet/refinement.h"
#include "sheet/ui/spinbutton.h"
#include "sheet/ui/tfeaturesform.h"
#include "sheet/ui/tmagicform.h"
#include "support/scriptedprompter.h"

#include <QAccessible>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {
// Both messages are compared by their exact wording. This one is expected from the up button as
// well as from OK, so the two ways of reading the level have to share it; the other is expected
// from OK.
const QString kNotDigits = QStringLiteral("Для указания 'мощности' особенности используйте цифры");
const QString kOutOfRange = QStringLiteral("Выход за пределы разрешенного диапазона");

// The pieces carry running numbers, so kinds(3) gives "Вид1,Вид2,Вид3" and the last piece names
// the count. A test can therefore tell from the returned text which button was chosen.
QString kinds(int n)
{
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << QStringLiteral("Вид%1").arg(i);
    return names.join(QLatin1Char(','));
}

// Gives the grid column that holds a radio button, or -1 when the button lies outside RadioGroup1,
// so comparing the result with a real column also proves that the button is in the group. The
// button's direct parent has to be the widget that owns the grid layout.
int columnOf(TMagicForm &form, QRadioButton *item)
{
    if (!form.RadioGroup1()->isAncestorOf(item))
        return -1;
    auto *grid = qobject_cast<QGridLayout *>(item->parentWidget()->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // A grid layout gives positions by item index and only through output arguments, hence the
    // four variables; the row and the spans are needed for the call alone.
    grid->getItemPosition(grid->indexOf(item), &row, &column, &rowSpan, &columnSpan);
    return column;
}
} // namespace

// Checks the level arithmetic in refinement first and then the dialogs built on it, so a failure
// in the plain functions shows up apart from one in the widgets. Qt Test runs each private slot as
// a test, and a slot whose name ends in _data fills the table for the test of the same name, which
// then runs once per row. No state is shared: a test builds its own form and, for TFeaturesForm,
// its own ScriptedPrompter, on which expected messages are queued before the click that raises
// them. Results are read after OK has closed the form.
class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void levelsOfPriceText_data();
    void levelsOfPriceText();
    void checkLevel_data();
    void checkLevel();
    void stepLevelStopsAtLimits();
    void refinementText_data();
    void refinementText();

    void magicFormGrows_data();
    void magicFormGrows();
    void magicFormReturnsChosenKind();
    void magicFormOffersEmptyPieces();
    void magicFormStaysOnTheScreen_data();
    void magicFormStaysOnTheScreen();

    void featuresFormLayouts_data();
    void featuresFormLayouts();
    void featuresFormSpinsWithinLevels();
    void featuresFormSpinRefusesLetters();
    void featuresFormRefusesBadLevel_data();
    void featuresFormRefusesBadLevel();
    void featuresFormReturnsChoice_data();
    void featuresFormReturnsChoice();
    void featuresFormEndsOnlyThroughOk();
    void featuresFormTakesATypedLevel_data();
    void featuresFormTakesATypedLevel();

    void aboutBox();
};

void TestDialogs::levelsOfPriceText_data()
{
    // Columns have to be declared before the first row, rows stream their values in the same
    // order, and QFETCH in the test must use the same names and types.
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("levels");
    QTest::newRow("one level") << "5" << 1 << QStringList{QStringLiteral("5")};
    QTest::newRow("three levels") << "2/4/6" << 3
                                  << QStringList{QStringLiteral("2"), QStringLiteral("4"),
                                                 QStringLiteral("6")};
    // An empty piece still counts as a level, which keeps later prices at their own level: in
    // "2//6" the price 6 belongs to level 3, not 2.
    QTest::newRow("empty level kept")
        << "2//6" << 3 << QStringList{QStringLiteral("2"), QStringLiteral(""), QStringLiteral("6")};
    // The count is one more than the number of slashes, so a slash at the end opens a second,
    // empty level.
    QTest::newRow("trailing slash") << "3/" << 2 << QStringList{QStringLiteral("3"), QStringLiteral("")};
}

void TestDialogs::levelsOfPriceText()
{
    QFETCH(QString, price);
    QFETCH(int, count);
    QFETCH(QStringList, levels);
    QCOMPARE(refinement::LevelCount(price), count);
    QCOMPARE(refinement::Levels(price), levels);
}

void TestDialogs::checkLevel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("level");
    using C = refinement::LevelCheck;
    // The highest level is fixed at 3 in checkLevel(), so 1 and 3 are the two ends of the accepted
    // range, and 0 and 4 are the nearest values outside it.
    QTest::newRow("first") << "1" << int(C::Ok) << 1;
    QTest::newRow("last") << "3" << int(C::Ok) << 3;
    QTest::newRow("zero") << "0" << int(C::OutOfRange) << 0;
    QTest::newRow("above") << "4" << int(C::OutOfRange) << 4;
    // A lone minus sign is what a one-character level box can hold of a negative number, and it
    // counts as text that is no number, not as a number out of range.
    QTest::newRow("negative") << "-" << int(C::NotNumber) << 0;
    QTest::newRow("letter") << "x" << int(C::NotNumber) << 0;
    QTest::newRow("empty") << "" << int(C::NotNumber) << 0;
}

void TestDialogs::checkLevel()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(int, level);
    int got = 0;
    QCOMPARE(int(refinement::checkLevel(text, 3, got)), result);
    // A number out of range is still handed back, so "4" gives OutOfRange and 4. For text that is
    // no number the output is left unchecked, and the 0 in those rows is only a filler.
    if (result != int(refinement::LevelCheck::NotNumber))
        QCOMPARE(got, level);
}

// The return value tells whether the text could be read as a level, not whether it moved. A step
// beyond a limit therefore succeeds and leaves the text as it was: 3 + 1 stays 3 and 1 - 1 stays
// 1.
void TestDialogs::stepLevelStopsAtLimits()
{
    QString text = QStringLiteral("2");
    QVERIFY(refinement::stepLevel(text, 3, +1));
    QCOMPARE(text, QStringLiteral("3"));
    QVERIFY(refinement::stepLevel(text, 3, +1));
    QCOMPARE(text, QStringLiteral("3"));
    text = QStringLiteral("1");
    QVERIFY(refinement::stepLevel(text, 3, -1));
    QCOMPARE(text, QStringLiteral("1"));
    text = QStringLiteral("a");
    // Text that is no number is refused and kept, so the user's input is still there to be
    // corrected.
    QVERIFY(!refinement::stepLevel(text, 3, +1));
    QCOMPARE(text, QStringLiteral("a"));
}

void TestDialogs::refinementText_data()
{
    QTest::addColumn<bool>("concrete");
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Without the concrete flag the result is empty, whatever the number of levels and even if the
    // field holds text.
    QTest::newRow("no field asked") << false << 3 << "2"
                                    << "ignored"
                                    << "";
    // With a single level there is nothing to tell apart, so the field is returned alone, without
    // the "1 из 1: " prefix.
    QTest::newRow("one level") << true << 1 << "1"
                               << "Ножи"
                               << "Ножи";
    QTest::newRow("one level, empty") << true << 1 << "1"
                                      << ""
                                      << "";
    QTest::newRow("several levels") << true << 3 << "3"
                                    << "X"
                                    << "3 из 3: X";
    // An empty field does not suppress the prefix. The level is still recorded, and the colon and
    // the space after it stay at the end.
    QTest::newRow("several, empty field") << true << 2 << "1"
                                          << ""
                                          << "1 из 2: ";
}

void TestDialogs::refinementText()
{
    QFETCH(bool, concrete);
    QFETCH(int, levels);
    QFETCH(QString, power);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(refinement::refinementText(concrete, levels, power, field), expected);
}

void TestDialogs::magicFormGrows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("columns");
    // Up to five kinds share the smallest window. From the sixth on, each kind adds 25 pixels of
    // height until a column holds ten: 214 + 5 * 25 = 339.
    QTest::newRow("1 kind") << 1 << QSize(141, 214) << 1;
    QTest::newRow("5 kinds") << 5 << QSize(141, 214) << 1;
    QTest::newRow("6 kinds") << 6 << QSize(141, 239) << 1;
    QTest::newRow("10 kinds") << 10 << QSize(141, 339) << 1;
    // The eleventh kind and those after it go into a second column, which adds 125 pixels of width
    // (141 + 125 = 266) while the height stays at that of a full column.
    QTest::newRow("12 kinds") << 12 << QSize(266, 339) << 2;
    // Three columns give 141 + 2 * 125 = 391. This row also settles the filling order: filled row
    // by row, the 22nd kind would land in column 0 (21 % 3), not in column 2. With 12 kinds both
    // orders end in column 1 and prove nothing.
    QTest::newRow("22 kinds") << 22 << QSize(391, 339) << 3;
}

void TestDialogs::magicFormGrows()
{
    QFETCH(int, count);
    QFETCH(QSize, size);
    QFETCH(int, columns);
    TMagicForm form(kinds(count));
    QCOMPARE(form.windowTitle(), QStringLiteral("Магия"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Выберите вид Магии"));
    // The size is read before show(), so the constructor must already have worked it out from the
    // number of kinds.
    QCOMPARE(form.size(), size);
    QCOMPARE(form.columns(), columns);
    QCOMPARE(form.items().size(), count);
    QVERIFY(form.items().first()->isChecked());
    // Filled column by column.
    QCOMPARE(columnOf(form, form.items().last()), columns - 1);
    QCOMPARE(columnOf(form, form.items().first()), 0);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The button keeps to the bottom and the group fills the rest.
    QCOMPARE(form.Button1()->geometry().bottom(), form.height() - 9);
    // bottom() is the last pixel row inside a rectangle, so height - 9 leaves 8 free rows under
    // the button. The group has to end above the button's top edge, without touching it.
    QVERIFY(form.RadioGroup1()->geometry().bottom() < form.Button1()->y());
    // Growing the window past its computed size shows that the button follows the bottom edge and
    // was not just placed there once. The new layout may arrive with later events, so the next
    // check retries.
    form.resize(form.width() + 40, form.height() + 60);
    QTRY_COMPARE(form.Button1()->geometry().bottom(), form.height() - 9);
}

void TestDialogs::magicFormReturnsChosenKind()
{
    // The first and third kinds begin with the same word, so a result cut short or matched by its
    // beginning would be noticed.
    TMagicForm form(QStringLiteral("Огонь,Вода,Огонь недр"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.items().at(2), Qt::LeftButton);
    QVERIFY(form.items().at(2)->isChecked());
    QVERIFY(!form.items().first()->isChecked());
    // text() has two meanings: until OK is pressed it is the whole list passed in, afterwards the
    // chosen kind alone. It can be used as the choice only once the form has been accepted.
    QCOMPARE(form.text(), QStringLiteral("Огонь,Вода,Огонь недр"));
    QTest::mouseClick(form.Button1(), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.text(), QStringLiteral("Огонь недр"));
}

void TestDialogs::magicFormOffersEmptyPieces()
{
    // The comma at the end makes a second kind with an empty name, which is offered like the
    // others.
    TMagicForm form(QStringLiteral("А&Б,"));
    QCOMPARE(form.items().size(), 2);
    // Qt takes a single ampersand in a button's text as a shortcut mark, so the caption doubles
    // it. The value returned by text() must be the original spelling with one ampersand, not the
    // caption.
    QCOMPARE(form.items().first()->text(), QStringLiteral("А&&Б"));
    form.show();
    // Nothing was clicked in the group, so OK returns the first kind, which is checked from the
    // start.
    QTest::mouseClick(form.Button1(), Qt::LeftButton);
    QCOMPARE(form.text(), QStringLiteral("А&Б"));

    // An empty list still gives one button, with no caption, so the group has an item to check.
    TMagicForm empty(QString{});
    QCOMPARE(empty.items().size(), 1);
    QCOMPARE(empty.items().first()->text(), QString());
}

void TestDialogs::magicFormStaysOnTheScreen_data()
{
    QTest::addColumn<bool>("owned");
    QTest::newRow("alone") << false;
    // A dialog with a parent is placed relative to that parent, so keeping to the screen has to be
    // tested separately for this case.
    QTest::newRow("over its owner") << true;
}

// 300 kinds would make the window 3,766 pixels wide: it stops at the screen's edges, OK stays on
// the screen, and the kinds beyond scroll into view.
void TestDialogs::magicFormStaysOnTheScreen()
{
    QFETCH(bool, owned);
    // The owner is declared before the form so that it is destroyed after it. In the opposite
    // order the owner would try to delete a child that lives on the stack.
    QWidget owner;
    if (owned) {
        owner.resize(300, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
    }
    TMagicForm form(kinds(300), owned ? &owner : nullptr);
    // 300 kinds at ten to a column make 30 columns, and 141 + 29 * 125 = 3766 is the width the
    // form would need.
    QCOMPARE(form.columns(), 30);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    // This guards the test itself: on a screen at least that wide the form would fit without
    // scrolling, and the checks below would mean nothing.
    QVERIFY(available.width() < 3766);
    // frameGeometry() includes the title bar and borders, so the window's decoration has to fit on
    // the screen too. A failure prints the rectangle as x,y width x height.
    QVERIFY2(available.contains(form.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(form.frameGeometry().x())
                                                                      .arg(form.frameGeometry().y())
                                                                      .arg(form.frameGeometry().width())
                                                                      .arg(form.frameGeometry().height())));
    // Only the width gives way. The height stays that of a full column, even with the horizontal
    // scroll bar showing.
    QCOMPARE(form.height(), 339);
    // The button is checked twice, in screen coordinates and then in the form's own, because a
    // button can lie within the screen's area and still be cut off by the window's edge.
    const QRect ok(form.Button1()->mapToGlobal(QPoint(0, 0)), form.Button1()->size());
    QVERIFY(available.contains(ok));
    QVERIFY(form.rect().contains(QRect(form.Button1()->mapTo(&form, QPoint(0, 0)), ok.size())));

    auto *scroll = form.findChild<QScrollArea *>();
    QVERIFY(scroll);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(scroll);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Виды магии"));
    QVERIFY(scroll->horizontalScrollBar()->isVisible());
    // True only when the whole button lies inside the viewport; one that is partly scrolled out
    // counts as not shown.
    const auto shown = [&](QRadioButton *item) {
        return scroll->viewport()->rect().contains(
            QRect(item->mapTo(scroll->viewport(), QPoint(0, 0)), item->size()));
    };
    QVERIFY(shown(form.items().first()));
    QVERIFY(!shown(form.items().last()));
    // The arrow keys step from kind to kind; the last one comes into view.
    form.items().at(298)->setChecked(true);
    // Index 298 is the 299th kind, so one Down leads to the last. Checking a button does not give
    // it the focus, so that is set separately.
    form.items().at(298)->setFocus();
    QTest::keyClick(form.items().at(298), Qt::Key_Down);
    QVERIFY(form.items().last()->isChecked());
    QVERIFY(shown(form.items().last()));
    QTest::mouseClick(form.Button1(), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.text(), QStringLiteral("Вид300"));
}

void TestDialogs::featuresFormLayouts_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("concrete");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("textShown");
    QTest::addColumn<bool>("powerShown");
    QTest::addColumn<int>("powerTop");
    QTest::addColumn<int>("okTop");
    // When there is no field, the level row moves up to 8 and OK follows 40 pixels below it, at
    // 48.
    QTest::newRow("levels only") << "2/4/6" << false << 110 << false << true << 8 << 48;
    // With the level row hidden, OK takes its place at 56. The hidden controls still have their
    // position checked, so they must stay at 56 as well.
    QTest::newRow("field only") << "5" << true << 83 << true << false << 56 << 56;
    // With both parts shown, OK is again 40 pixels below the level row: 56 + 40 = 96. Its 25
    // pixels end at 121, two short of the form's height of 123.
    QTest::newRow("levels and field") << "2/4/6" << true << 123 << true << true << 56 << 96;
}

void TestDialogs::featuresFormLayouts()
{
    QFETCH(QString, price);
    QFETCH(bool, concrete);
    QFETCH(int, height);
    QFETCH(bool, textShown);
    QFETCH(bool, powerShown);
    QFETCH(int, powerTop);
    QFETCH(int, okTop);
    ScriptedPrompter prompter;
    TFeaturesForm form(price, concrete, prompter);
    QCOMPARE(form.windowTitle(), QStringLiteral("Уточнение"));
    QCOMPARE(form.size(), QSize(287, height));
    // Equal minimum and maximum sizes mean that the user cannot resize the form.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // The form has not been shown yet, and isVisible() would be false for all its children.
    // isHidden() tells which ones were hidden explicitly.
    QCOMPARE(!form.lText()->isHidden(), textShown);
    QCOMPARE(!form.edText()->isHidden(), textShown);
    QCOMPARE(!form.lPower()->isHidden(), powerShown);
    QCOMPARE(!form.edPower()->isHidden(), powerShown);
    QCOMPARE(!form.sbPower()->isHidden(), powerShown);
    QCOMPARE(form.lPower()->y(), powerTop);
    QCOMPARE(form.edPower()->y(), powerTop + 6);
    QCOMPARE(form.sbPower()->y(), powerTop + 4);
    QCOMPARE(form.btnOK()->geometry(), QRect(112, okTop, 75, 25));
    QCOMPARE(form.lText()->text(), QStringLiteral("Конкретизируйте выбранную особенность"));
    QCOMPARE(form.lPower()->text(), QStringLiteral("Укажите \"мощность\" особенности (min - 1, max - %1)")
                                        .arg(refinement::LevelCount(price)));
    // The level starts at 1 even in the form with one level, where its box is hidden, so OK has a
    // valid level to read there.
    QCOMPARE(form.edPower()->text(), QStringLiteral("1"));
    QVERIFY(form.edText()->text().isEmpty());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestDialogs::featuresFormSpinsWithinLevels()
{
    ScriptedPrompter prompter;
    TFeaturesForm form(QStringLiteral("2/4/6"), false, prompter);
    form.show();
    QToolButton *up = form.sbPower()->upButton();
    QToolButton *down = form.sbPower()->downButton();
    // Starting from 1, the third click in each direction meets a limit and changes nothing: 2, 3,
    // 3 and then 2, 1, 1. No message is queued, because stopping at a limit is not an error.
    const QStringList afterUps = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3")};
    for (const QString &expected : afterUps) {
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(form.edPower()->text(), expected);
    }
    const QStringList afterDowns = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")};
    for (const QString &expected : afterDowns) {
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(form.edPower()->text(), expected);
    }
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestDialogs::featuresFormSpinRefusesLetters()
{
    ScriptedPrompter prompter;
    TFeaturesForm form(QStringLiteral("2/4/6"), false, prompter);
    form.show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check at the end depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.edPower()->setText(QStringLiteral("ж"));
    // The focus is first moved away from the level box, so that finding it there afterwards proves
    // that the form brought it back.
    form.btnOK()->setFocus();
    // The message comes up while the click is being handled, so it has to be expected beforehand.
    prompter.expectMessage(MsgType::Error, kNotDigits, MsgButtons::Ok);
    QTest::mouseClick(form.sbPower()->upButton(), Qt::LeftButton);
    QCOMPARE(form.edPower()->text(), QStringLiteral("ж"));
    QCOMPARE(QApplication::focusWidget(), form.edPower());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestDialogs::featuresFormRefusesBadLevel_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("message");
    // The form under test has three levels, so 0 and 4 lie just outside them. An empty box is
    // treated like a letter, not like a zero.
    QTest::newRow("zero") << "0" << kOutOfRange;
    QTest::newRow("above the highest") << "4" << kOutOfRange;
    QTest::newRow("letter") << "ы" << kNotDigits;
    QTest::newRow("empty") << "" << kNotDigits;
}

void TestDialogs::featuresFormRefusesBadLevel()
{
    QFETCH(QString, level);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    // The text field is shown as well, so the form must pick the level box, not just its first
    // input, when it returns the focus.
    TFeaturesForm form(QStringLiteral("2/4/6"), true, prompter);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.edPower()->setText(level);
    form.btnOK()->setFocus();
    prompter.expectMessage(MsgType::Error, message, MsgButtons::Ok);
    QTest::mouseClick(form.btnOK(), Qt::LeftButton);
    QVERIFY(form.isVisible());
    // Rejected is also what a dialog reports before it has ended, so this check only has weight
    // together with the visibility check before it.
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(QApplication::focusWidget(), form.edPower());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestDialogs::featuresFormReturnsChoice_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("concrete");
    QTest::addColumn<int>("ups");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("chosenPrice");
    QTest::addColumn<QString>("refinementText");
    // One click on the up button leads from level 1 to level 2, whose price in "2/4/6" is 4. The
    // form was not asked for a field, so the refinement stays empty.
    QTest::newRow("second of three") << "2/4/6" << false << 1 << ""
                                     << "4"
                                     << "";
    QTest::newRow("third with field") << "2/4/6" << true << 2 << "X"
                                      << "6"
                                      << "3 из 3: X";
    QTest::newRow("one level with field") << "5" << true << 0 << "Ножи"
                                          << "5"
                                          << "Ножи";
    // Zero clicks keep level 1. OK accepts the empty field and the refinement is the bare prefix.
    QTest::newRow("field left empty") << "1/2" << true << 0 << ""
                                      << "1"
                                      << "1 из 2: ";
}

void TestDialogs::featuresFormReturnsChoice()
{
    QFETCH(QString, price);
    QFETCH(bool, concrete);
    QFETCH(int, ups);
    QFETCH(QString, field);
    QFETCH(QString, chosenPrice);
    QFETCH(QString, refinementText);
    ScriptedPrompter prompter;
    TFeaturesForm form(price, concrete, prompter);
    form.show();
    for (int i = 0; i < ups; ++i)
        QTest::mouseClick(form.sbPower()->upButton(), Qt::LeftButton);
    // insert() puts the text in as typed input would be. In the row where the field is hidden the
    // text is empty, so this step does nothing.
    form.edText()->insert(field);
    QTest::mouseClick(form.btnOK(), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
    QCOMPARE(form.ChosenPrice(), chosenPrice);
    QCOMPARE(form.Refinement(), refinementText);
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

// Escape and close() must both leave the form open, so a caller can count on a valid level and
// price once it has ended.
void TestDialogs::featuresFormEndsOnlyThroughOk()
{
    ScriptedPrompter prompter;
    TFeaturesForm form(QStringLiteral("2/4/6"), true, prompter);
    QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    // close() returns false when the widget refuses the close event, which covers requests from
    // the window system as well.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    // One typed character at most.
    form.edPower()->selectAll();
    // The old level was selected, so "2" replaces it, and "3" is dropped because the box is full.
    // Without the selection the "1" would already fill the box and the "2" would be dropped too.
    QTest::keyClicks(form.edPower(), QStringLiteral("23"));
    QCOMPARE(form.edPower()->text(), QStringLiteral("2"));
    // Enter presses OK, with its checks.
    QTest::keyClick(form.edPower(), Qt::Key_Return);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestDialogs::featuresFormTakesATypedLevel_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("concrete");
    // What is typed before the level, as key names: "Tab", "Backtab" or a text.
    QTest::addColumn<QStringList>("before");
    // Typed at once, before the window's events run.
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<QString>("chosenPrice");
    QTest::addColumn<QString>("refinementText");
    // Without a field the level box has the focus from the start, so no keys are needed before the
    // level.
    QTest::newRow("level box first") << "2/4/6" << false << QStringList{} << false << "4"
                                     << "";
    QTest::newRow("tabbed in from the field")
        << "2/4/6" << true << QStringList{QStringLiteral("Sword"), QStringLiteral("Tab")} << false << "4"
        << "2 из 3: Sword";
    QTest::newRow("tabbed in and typed at once")
        << "2/4/6" << true << QStringList{QStringLiteral("Sword"), QStringLiteral("Tab")} << true << "4"
        << "2 из 3: Sword";
    // Two steps forward and two back have to end in the level box with its level selected again,
    // since returning with Backtab counts as entering it just as Tab does.
    QTest::newRow("back from OK") << "2/4/6" << false
                                  << QStringList{QStringLiteral("Tab"), QStringLiteral("Tab"),
                                                 QStringLiteral("Backtab"), QStringLiteral("Backtab")}
                                  << false << "4"
                                  << "";
    QTest::newRow("back from OK and typed at once")
        << "2/4/6" << false
        << QStringList{QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Backtab"),
                       QStringLiteral("Backtab")}
        << true << "4"
        << "";
    // The first Tab passes over the field while it is still empty, so the X typed on coming back
    // is its whole text.
    QTest::newRow("back to the field and in again")
        << "2/4/6" << true
        << QStringList{QStringLiteral("Tab"), QStringLiteral("Backtab"), QStringLiteral("X"),
                       QStringLiteral("Tab")}
        << false << "4"
        << "2 из 3: X";
}

// Opened by the keyboard, the level box is entered with its level selected, so that the level
// typed replaces it.
void TestDialogs::featuresFormTakesATypedLevel()
{
    QFETCH(QString, price);
    QFETCH(bool, concrete);
    QFETCH(QStringList, before);
    QFETCH(bool, atOnce);
    QFETCH(QString, chosenPrice);
    QFETCH(QString, refinementText);
    ScriptedPrompter prompter;
    TFeaturesForm form(price, concrete, prompter);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Each key goes to the widget that has the focus at that moment, as from a real keyboard, so
    // the focus is looked up anew on each pass. Backtab is sent with Shift because that is how a
    // keyboard produces it.
    for (const QString &key : before) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        if (key == QLatin1String("Tab"))
            QTest::keyClick(focused, Qt::Key_Tab);
        else if (key == QLatin1String("Backtab"))
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClicks(focused, key);
    }
    QCOMPARE(QApplication::focusWidget(), form.edPower());
    // The selection follows the focus, once the focus has been told.
    if (!atOnce)
        QTRY_COMPARE(form.edPower()->selectedText(), QStringLiteral("1"));
    // This works only if the old level is replaced: the box holds one character, so an unselected
    // "1" would keep the "2" out. The rows typed at once reach this line without waiting for the
    // selection, and the level must be replaced there all the same.
    QTest::keyClicks(form.edPower(), QStringLiteral("2"));
    QCOMPARE(form.edPower()->text(), QStringLiteral("2"));
    QTest::keyClick(form.edPower(), Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.ChosenPrice(), chosenPrice);
    QCOMPARE(form.Refinement(), refinementText);
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestDialogs::aboutBox()
{
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("О прграмме"));
    QCOMPARE(box.size(), QSize(301, 219));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.OKButton()->text(), QStringLiteral("OK"));
    QCOMPARE(box.OKButton()->geometry(), QRect(119, 190, 75, 25));
    QVERIFY(box.OKButton()->isDefault());
    // The labels are looked up by object name, so those names are part of what the box has to
    // keep.
    auto *product = box.findChild<QLabel *>(QStringLiteral("ProductName"));
    QCOMPARE(product->text(), QStringLiteral("Морвента.\nГенерация персонажа."));
    QVERIFY(product->font().bold());
    QCOMPARE(product->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("Version"))->text(), QStringLiteral("Версия 2.0 beta"));
    QVERIFY(box.findChild<QLabel *>(QStringLiteral("Comments"))
                ->text()
                .endsWith(QStringLiteral("\nСпасибо авторам.")));
    // Exactly one line break means that the author label has two lines.
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("Author"))->text().count(QLatin1Char('\n')), 1);
    // Whatever author and credits the build gives, each label shows all of its lines.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        // A label that wraps needs more height the narrower it is, so its text can outgrow the
        // fixed box. The object name in the failure message tells which label was cut.
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(label->objectName()));
    }

    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // The key is sent to the box itself, not to the button, so it closes the box only through the
    // default button checked above.
    QTest::keyClick(&box, Qt::Key_Return);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
    // Escape closes it as OK does.
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // By default a QDialog answers Escape with Rejected, so Accepted here shows that the box
    // handles the key in its own way. The same box is shown a second time, so it must also survive
    // being closed and reopened.
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

// The widgets need a QApplication, which this main creates before it runs the tests. The generated
// moc file is included after it because the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
