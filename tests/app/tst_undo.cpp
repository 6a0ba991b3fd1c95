// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/characterdocument.h"
#include "app/editablecombobox.h"
#include "app/sheethistory.h"
#include "app/stepnames.h"
#include "app/stepvalue.h"
#include "app/tmainform.h"
#include "common/textfile.h"
#include "sheet/sheetfixture.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "storage/characterfile.h"
#include "storage/recoveryfile.h"
#include "storage/storagesession.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define MORVENTA_HEAP_MEASURED
#endif

namespace {

// The bytes a save would write for the sheet as it stands.
QByteArray recordBytes(const TSheetSession &s)
{
    // The mode and the start points go into the record beside the sheet, so two sessions with
    // equal sheets still give different bytes when either of these differs.
    return textfile::encodeLines(ComposeRecord(s.Sheet, s.CurrentMode, s.Limits.StartPoints));
}

// The sheet's state and the storage flag are compared together: an undo that brought the sheet
// back but left the storage commands on or off would count as a different value.
bool sameValue(const UndoValue &a, const UndoValue &b)
{
    return a.Sheet == b.Sheet && a.StorageEnabled == b.StorageEnabled;
}

// Says yes to everything, as a player clicking through would; the random walk needs no script.
void agreeToEverything(ScriptedPrompter &prompter, QRandomGenerator &rng)
{
    // The answers hold rng by reference, so the generator must outlive every prompt. Answers and
    // moves draw from one generator, which makes a walk repeat whole from its seed; one draw more
    // or less anywhere changes all that follows it.
    ScriptedPrompter::Improvisers answers;
    // The upper bound is left out of the draw: this gives 50 to 299, and the query below gives 0
    // to 3.
    answers.inputBox = [&rng](const QString &, const QString &, const QString &) -> std::optional<QString> {
        return QString::number(rng.bounded(50, 300));
    };
    answers.query = [&rng](const QString &, const QString &, const QString &) -> std::optional<QString> {
        return QString::number(rng.bounded(0, 4));
    };
    // Takes the first or second kind of the comma-separated list. With a single kind, index 1
    // gives an empty string through value(), which is still an answer and not a refusal.
    answers.magicKind = [&rng](const QString &kinds) -> std::optional<QString> {
        return kinds.split(QLatin1Char(',')).value(int(rng.bounded(2)));
    };
    // Picks the lowest part of a price written with slashes as it stands first: "2/4/6" gives "2",
    // and a price without a slash comes back whole.
    answers.refine = [](const QString &priceText, bool) -> std::optional<RefineResult> {
        return RefineResult{priceText.split(QLatin1Char('/')).first(), QStringLiteral("уточнение")};
    };
    prompter.agreeToMessages().improvise(std::move(answers));
}

// Letters as a keyboard with a Russian layout sends them, one press and release each.
void typeText(QWidget *w, const QString &text)
{
    // The letter travels in the event's text, and the widget gets it without needing the focus.
    // sendEvent delivers at once and does not take the event over, so events on the stack will do,
    // and each letter has been handled before the next is sent.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The name of a step on Force, the attribute that SpinButton2 changes; the tests put the menu's
// "undo" or "redo" wording before it.
const QString kAttrStep = QStringLiteral("изменение «Сила»");

// Answers Yes and OK and each query with the next name given it; an error box is a failure.
void agreeButToErrors(ScriptedPrompter &prompter)
{
    // Unlike agreeToEverything, this draws nothing at random: an input box gives back its own
    // default, and a refinement keeps the whole price text with an empty note. Queries have no
    // improviser here, so a test must queue their answers before the command that asks.
    ScriptedPrompter::Improvisers answers;
    answers.inputBox = [](const QString &, const QString &,
                          const QString &defaultText) -> std::optional<QString> { return defaultText; };
    answers.refine = [](const QString &priceText, bool) -> std::optional<RefineResult> {
        return RefineResult{priceText, {}};
    };
    prompter.agreeToMessages(true).improvise(std::move(answers));
}

// Whether the player's file holds the session's sheet, as it stands now.
bool heldByPlayersFile(const TSheetSession &s, const QString &file)
{
    // With no player's file chosen, or with the file gone, nothing can be held, so the answer is
    // no before any reading is tried.
    if (file.isEmpty() || !QFile::exists(file))
        return false;
    // Mode and start points are not part of TCharacterSheet; the callback hands them over, and
    // they are kept aside for composing the record again below. The callback also blanks the
    // sheet, so nothing put there earlier is left in it.
    TCharacterSheet stored;
    quint8 mode = 0;
    qint32 points = 0;
    if (!ReadCharacter(file, s.Sheet.Identity.CharacterName, stored, [&](quint8 m, qint32 p) {
            stored = TCharacterSheet{};
            mode = m;
            points = p;
        }))
        return false;
    // The record holds neither name as the sheet does: the player is the file's, the character
    // the record's header.
    stored.Identity.PlayerName = s.Sheet.Identity.PlayerName;
    stored.Identity.CharacterName = s.Sheet.Identity.CharacterName;
    // Both sides are compared as composed records, not field by field. What the record does not
    // write cannot make them differ, while another mode or another number of start points does.
    return textfile::encodeLines(ComposeRecord(stored, mode, points)) == recordBytes(s);
}

} // namespace

// Declared ahead because StepAction takes a TestUndo, while the class itself is defined further
// down.
class TestUndo;
// One way of making a step in the window; pressOk stands for the panel's OK button, which also
// marks where the purchase's step starts.
using StepAction = std::function<void(TestUndo &t, const std::function<void()> &pressOk)>;
// QtTest carries table columns as metatypes, so the function type has to be declared as one before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(StepAction)

class TestUndo : public QObject, public MainWindowFixture
{
    Q_OBJECT
private slots:
    // QtTest runs init before and cleanup after each test function, and again for each row of its
    // table, so every row starts from a fresh window and an empty history.
    void init();
    void cleanup();
    void menuItems();
    void steps_data();
    void steps();
    void lettersOfOneEditAreOneStep();
    void newChangeDropsTheRedo();
    void oldestStepsGoPastTheLimit();
    void everyFieldCrossesAStep();
    void anAttributeStepCostsWhatItChanges();
    void undoingALoadLeavesTheFile();
    void undoKeepsThePlayersFileAsItStands();
    void randomWalkUndoesAndRedoesWhole_data();
    void randomWalkUndoesAndRedoesWhole();
    void whatIsInNoFileIsKept_data();
    void whatIsInNoFileIsKept();

private:
    // Both actions are looked up by name on each call and not kept in a member, since
    // whatIsInNoFileIsKept puts another window into m_form halfway.
    QAction *undo() const { return get<QAction>("acUndo"); }
    QAction *redo() const { return get<QAction>("acRedo"); }
    // Returned as a copy, so a test can hold the value from before a step and compare it after the
    // session has moved on.
    UndoValue value() { return m_form->history().value(); }
    QString shownPoints() const { return get<QLabel>("LPriz")->text(); }
    // The sheet put straight into the session, as the start of a step.
    void startFrom(const std::function<void(TSheetSession &)> &prepare);
};

void TestUndo::init()
{
    // The list of players ties Маша to masha.txt, and that file starts with no characters. Tests
    // that need a stored character replace it with one of their own.
    openWindow([](const TempAppDir &dir) {
        writeSheetCatalogues(dir);
        writeLines1251(dir.attributes(QStringLiteral("AllPlayers.txt")), {QStringLiteral("Маша#masha.txt")});
        writeLines1251(dir.characters(QStringLiteral("masha.txt")), {});
    });
    QVERIFY(showWindow());
}

void TestUndo::cleanup()
{
    closeWindow();
}

void TestUndo::startFrom(const std::function<void(TSheetSession &)> &prepare)
{
    // The order matters. The prepared sheet is written past the history, then clear drops the
    // steps, so that the sheet is the floor an undo can reach, and refresh comes last to bring
    // widgets, points label and menu into line. Without the clear, the tests that count steps from
    // here could count earlier ones.
    prepare(m_form->session());
    m_form->history().clear();
    m_form->refresh();
}

void TestUndo::menuItems()
{
    // Follows one step on Force through the menu, the accessibility tree and the shortcuts. The
    // value starts at 1, and each check on it below tells whether the last key reached the
    // window's history.
    auto *edit = m_form->menuBar()->findChild<QMenu *>(QStringLiteral("mmEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->title(), QStringLiteral("П&равка"));
    // The lists are compared in order, and Qt shows the first shortcut of an action in its menu,
    // so Ctrl+Shift+Z is the one shown for redo and Ctrl+Y the second way in.
    QCOMPARE(undo()->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Z"))}));
    QCOMPARE(redo()->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                       QKeySequence(QStringLiteral("Ctrl+Y"))}));
    // Nothing done yet: nothing to take back.
    QVERIFY(!undo()->isEnabled());
    QVERIFY(!redo()->isEnabled());
    QCOMPARE(undo()->text(), QStringLiteral("Отменить"));

    QTest::mouseClick(get<SpinButton>("SpinButton2")->upButton(), Qt::LeftButton);
    QVERIFY(undo()->isEnabled());
    // The names are read as a screen reader would get them, and the same interface is asked again
    // after the undo below, so the item's new name has to show there too. Two children mean undo
    // and redo and nothing else, not even a separator.
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(menu);
    QCOMPARE(menu->childCount(), 2);
    QCOMPARE(menu->child(0)->role(), QAccessible::MenuItem);
    QCOMPARE(menu->child(0)->text(QAccessible::Name), QStringLiteral("Отменить: ") + kAttrStep);
    QCOMPARE(menu->child(1)->text(QAccessible::Name), QStringLiteral("Повторить"));
    QVERIFY(menu->child(1)->state().disabled);

    // The keys reach the window's undo from a text field too, not the field's own.
    auto *rank = get<EditableComboBox>("CBRank");
    rank->lineEdit()->setFocus();
    // Traced through the four keys, Force goes from 2 to 1 by Ctrl+Z, to 2 by Ctrl+Y, to 1 by
    // Ctrl+Z sent to Edit2, and to 2 by Ctrl+Shift+Z. A line edit has an undo of its own on these
    // keys, and if it took one of them the attribute would stay as it was.
    QTest::keyClick(rank->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("1"));
    QCOMPARE(menu->child(1)->text(QAccessible::Name), QStringLiteral("Повторить: ") + kAttrStep);
    QTest::keyClick(rank->lineEdit(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("2"));
    QTest::keyClick(get<QLineEdit>("Edit2"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("1"));
    QTest::keyClick(rank->lineEdit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("2"));
    QVERIFY(promptsDone());
}

void TestUndo::steps_data()
{
    // Each row is one way to make a single step, with the name the menu must give it. The steps
    // test does the comparing, so a new kind of step needs only a row here.
    QTest::addColumn<StepAction>("act");
    QTest::addColumn<QString>("name");
    // True: the step starts from a sheet with two skills bought.
    QTest::addColumn<bool>("withRows");
    // The action is a StepAction parameter so that each lambda is converted before it is streamed:
    // the type put into a row has to be the very type its column was declared with.
    const auto row = [](const char *tag, const QString &name, bool withRows, const StepAction &act) {
        QTest::newRow(tag) << act << name << withRows;
    };
    // Four letters are four changes of the name, yet the test expects one step on the stack, so
    // the row also checks that letters join. The rank and birthday rows do the same in other
    // boxes.
    row("player name", QStringLiteral("ввод «Имя играющего»"), false, [](TestUndo &t, const auto &) {
        typeText(t.get<EditableComboBox>("ENameMen")->lineEdit(), QStringLiteral("Маша"));
    });
    row("rank", QStringLiteral("ввод «Звание»"), false, [](TestUndo &t, const auto &) {
        typeText(t.get<EditableComboBox>("CBRank")->lineEdit(), QStringLiteral("майор"));
    });
    row("sex", QStringLiteral("выбор пола"), false,
        [](TestUndo &t, const auto &) { QTest::mouseClick(t.get<QRadioButton>("RBW"), Qt::LeftButton); });
    row("birthday", QStringLiteral("изменение даты рождения"), false, [](TestUndo &t, const auto &) {
        typeText(t.get<EditableComboBox>("CBDay")->lineEdit(), QStringLiteral("12"));
    });
    row("attribute step", QStringLiteral("изменение «Сила»"), false, [](TestUndo &t, const auto &) {
        QTest::mouseClick(t.get<SpinButton>("SpinButton2")->upButton(), Qt::LeftButton);
    });
    // The Up key in the attribute's field has to give the same step, under the same name, as a
    // click on its spin button.
    row("attribute stepped by key", QStringLiteral("изменение «Сила»"), false, [](TestUndo &t, const auto &) {
        t.get<QLineEdit>("Edit2")->setFocus();
        QTest::keyClick(t.get<QLineEdit>("Edit2"), Qt::Key_Up);
    });
    // Everything up to pressOk is preparation. Setting the current row from code gives no mouse
    // click, so the session is told of the choice directly and the window refreshed after it. The
    // two units are paid for before OK and must not come back when the purchase is undone.
    row("purchase with units", QStringLiteral("покупка «Бег»"), false, [](TestUndo &t, const auto &pressOk) {
        QTest::mouseClick(t.get<QWidget>("Force"), Qt::LeftButton);
        t.get<QListWidget>("ListBox1")->setCurrentRow(0);
        t.m_form->session().ListBox1Click(0);
        t.m_form->refresh();
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(t.get<SpinButton>("sbUnits")->upButton(), Qt::LeftButton);
        pressOk();
    });
    row("purchase refined", QStringLiteral("покупка «Сила духа»"), false,
        [](TestUndo &t, const auto &pressOk) {
            // The row is found by its text, so the place of the feature in the catalogue does not
            // matter. The refinement has to be scripted before pressOk, because the question comes
            // up while the button is being pressed.
            QTest::mouseClick(t.get<QWidget>("Features"), Qt::LeftButton);
            const int row = int(t.m_form->session().Panel.Items.indexOf(QStringLiteral("Сила духа")));
            t.m_form->session().ListBox1Click(row);
            t.m_form->refresh();
            t.m_prompter.expectRefine(QStringLiteral("2/4/6"), false, {QStringLiteral("4"), QString()});
            pressOk();
        });
    // Row 1 counts from zero and is «Борьба» in the table that steps prepares; the insert row
    // below uses row 0, «Бег». The name in the expected step depends on this order.
    row("delete", QStringLiteral("удаление «Борьба»"), true, [](TestUndo &t, const auto &) {
        auto *grid = t.get<SheetGrid>("SGrid2");
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_Delete);
    });
    row("insert", QStringLiteral("изменение «Бег»"), true, [](TestUndo &t, const auto &) {
        auto *grid = t.get<SheetGrid>("SGrid2");
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        // The question has to offer "3", the value «Бег» was given in the prepared table, and the
        // answer "2" makes a real change. Answering "3" would leave the sheet as it was, and the
        // test needs a difference.
        t.m_prompter.expectQuery(QStringLiteral("Новое значение"),
                                 QStringLiteral("Введите новое значение навыка"), QStringLiteral("3"),
                                 QStringLiteral("2"));
        QTest::keyClick(grid, Qt::Key_Insert);
    });
    row("mode", QStringLiteral("тип генерации «стандартная»"), true, [](TestUndo &t, const auto &) {
        t.m_prompter.expectMessage(MsgType::Confirm,
                                   QStringLiteral("Стандартный вариант генерации подразумевает, что:\n"
                                                  "- значение любого атрибута находится между 1 и 5,\n"
                                                  "- значение любого навыка не превышает 5,\n"
                                                  "- количество начальных плюшек равно 100.\n"
                                                  "Устраивает?"),
                                   MsgButtons::OkCancel, MsgAnswer::Ok);
        t.get<QAction>("acStandart")->trigger();
    });
    row("clear form", QStringLiteral("очистка формы"), true,
        [](TestUndo &t, const auto &) { t.get<QAction>("acNewChar")->trigger(); });
}

void TestUndo::steps()
{
    QFETCH(StepAction, act);
    QFETCH(QString, name);
    QFETCH(bool, withRows);
    if (withRows) {
        // The player's name is set as well as the rows, so that clearing the form has something to
        // empty in the name box and undo something to bring back. The points are changed by hand
        // here, so showPoints follows.
        startFrom([](TSheetSession &s) {
            s.Sheet.Identity.PlayerName = QStringLiteral("Маша");
            s.Sheet.table(TCategory::Force).Rows = {
                {QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
                {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")}};
            s.Sheet.Points = s.Sheet.Points - 5;
            s.showPoints();
        });
    }
    // Acts that never call pressOk are measured from here. The purchases overwrite both values at
    // their OK, when the units have already been paid, so their undo has to return to the points
    // of that moment and not to those at the start of the row.
    UndoValue before = value();
    QString pointsBefore = shownPoints();
    // Browsing and the units paid are no steps: the purchase starts at its OK.
    const auto pressOk = [&] {
        before = value();
        pointsBefore = shownPoints();
        QTest::mouseClick(get<QPushButton>("btnOK"), Qt::LeftButton);
    };
    auto *grid = get<SheetGrid>("SGrid2");
    act(*this, pressOk);
    QVERIFY(promptsDone());
    const UndoValue after = value();
    const QString pointsAfter = shownPoints();
    // Makes sure the act did something. If the sheet had stayed the same, the comparisons after
    // undo and redo would hold without proving anything.
    QVERIFY(sheetDiffers(before.Sheet, after.Sheet));
    // One step exactly: the letters of a name have joined, and browsing before a purchase has left
    // nothing on the stack.
    QCOMPARE(m_form->history().stack().count(), 1);
    QCOMPARE(undo()->text(), QStringLiteral("Отменить: ") + name);

    undo()->trigger();
    // The value shows that the session went back; the points label, the name box and the number of
    // grid rows show that the window was refreshed from it. Either could be right without the
    // other.
    QVERIFY(sameValue(value(), before));
    QCOMPARE(shownPoints(), pointsBefore);
    QCOMPARE(get<EditableComboBox>("ENameMen")->currentText(), before.Sheet.Sheet.Identity.PlayerName);
    QCOMPARE(grid->rowCount(), before.Sheet.Sheet.table(TCategory::Force).rowCount());
    QVERIFY(!undo()->isEnabled());
    QCOMPARE(redo()->text(), QStringLiteral("Повторить: ") + name);

    // Redo has to put the kept result back and not run the command again. The script held one
    // answer for each question and it has been used up, so a second question would show in the
    // last promptsDone.
    redo()->trigger();
    QVERIFY(sameValue(value(), after));
    QCOMPARE(shownPoints(), pointsAfter);
    QCOMPARE(grid->rowCount(), after.Sheet.Sheet.table(TCategory::Force).rowCount());
    QVERIFY(!redo()->isEnabled());
    QVERIFY(promptsDone());
}

void TestUndo::lettersOfOneEditAreOneStep()
{
    QLineEdit *rank = get<EditableComboBox>("CBRank")->lineEdit();
    rank->setFocus();
    // Two bursts of typing with the focus kept in the box still make one step, «капитан».
    typeText(rank, QStringLiteral("кап"));
    typeText(rank, QStringLiteral("итан"));
    QCOMPARE(m_form->history().stack().count(), 1);
    // Leaving the box ends the edit: the next letters are a step of their own.
    get<QLineEdit>("Edit2")->setFocus();
    rank->setFocus();
    // The Backspace makes «капита» as a second step, so the first undo gives «капитан» and the
    // next one the empty rank.
    QTest::keyClick(rank, Qt::Key_Backspace);
    QCOMPARE(m_form->history().stack().count(), 2);
    undo()->trigger();
    QCOMPARE(m_form->session().Sheet.Identity.Rank, QStringLiteral("капитан"));
    undo()->trigger();
    QVERIFY(m_form->session().Sheet.Identity.Rank.isEmpty());
    // Typed and rubbed out again: nothing is left to undo.
    typeText(rank, QStringLiteral("я"));
    QTest::keyClick(rank, Qt::Key_Backspace);
    // count() includes steps that wait for a redo. Zero therefore also says that the two steps
    // undone above were dropped when the new letter was typed.
    QCOMPARE(m_form->history().stack().count(), 0);
    QVERIFY(!undo()->isEnabled());
    QVERIFY(promptsDone());
}

void TestUndo::newChangeDropsTheRedo()
{
    SpinButton *force = get<SpinButton>("SpinButton2");
    SpinButton *endurance = get<SpinButton>("SpinButton3");
    // Force goes 1, 2, 3 and back to 2 by the undo. The click on Endurance then takes the place of
    // the undone step, leaving two on the stack, so two undos reach 1 and 1 with all 100 points
    // back.
    QTest::mouseClick(force->upButton(), Qt::LeftButton);
    QTest::mouseClick(force->upButton(), Qt::LeftButton);
    undo()->trigger();
    QVERIFY(redo()->isEnabled());
    QTest::mouseClick(endurance->upButton(), Qt::LeftButton);
    QVERIFY(!redo()->isEnabled());
    QCOMPARE(undo()->text(), QStringLiteral("Отменить: изменение «Выносливость»"));
    undo()->trigger();
    undo()->trigger();
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("1"));
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Endurance), QStringLiteral("1"));
    QCOMPARE(shownPoints(), QStringLiteral("100"));
    QVERIFY(promptsDone());
}

// Past the limit each new step drops the oldest; the menu names the newest step all the same,
// and undoing all that is kept ends at the sheet the oldest kept step began from.
void TestUndo::oldestStepsGoPastTheLimit()
{
    const auto click = [this](const char *spin) {
        QTest::mouseClick(get<SpinButton>(spin)->upButton(), Qt::LeftButton);
    };
    // The steps between the first and the last go to the history straight, without the
    // window's refresh and unsaved sheet after each.
    SheetHistory &history = m_form->history();
    TSheetSession &session = m_form->session();
    // Endurance goes first and is touched by no other step, so its value at the end tells whether
    // this step was the one pushed out.
    click("SpinButton3");
    // Adds kLimit - 1 steps to the one above, which fills the stack exactly. Odd k raises Force to
    // 2 and even k lowers it to 1, so the value never runs into a bound. The last k is odd only
    // when kLimit is even, and the final check that Force is 2 rests on that.
    for (int k = 1; k < SheetHistory::kLimit; ++k) {
        const bool up = k % 2 == 1;
        history.run(
            [&] {
                up ? session.SpinButtonUpClick(TCategory::Force)
                   : session.SpinButtonDownClick(TCategory::Force);
            },
            stepnames::attribute(TCategory::Force));
    }
    // Steps run straight through the history leave the window alone, so the menu texts and the
    // points label are out of date until this refresh. The same goes for the two loops below.
    m_form->refresh();
    const QUndoStack &stack = history.stack();
    QCOMPARE(stack.count(), SheetHistory::kLimit);
    QCOMPARE(undo()->text(), QStringLiteral("Отменить: ") + kAttrStep);
    // The stack is full: this step pushes the first one (Endurance) out.
    click("SpinButton4");
    // The count alone would look the same if the new step had been refused; the name in the menu
    // shows that it is on top.
    QCOMPARE(stack.count(), SheetHistory::kLimit);
    QCOMPARE(undo()->text(), QStringLiteral("Отменить: изменение «Ловкость»"));
    QVERIFY(!redo()->isEnabled());
    QCOMPARE(redo()->text(), QStringLiteral("Повторить"));
    undo()->trigger();
    QCOMPARE(undo()->text(), QStringLiteral("Отменить: ") + kAttrStep);
    QCOMPARE(redo()->text(), QStringLiteral("Повторить: изменение «Ловкость»"));
    while (stack.canUndo())
        history.undo();
    m_form->refresh();
    QVERIFY(!undo()->isEnabled());
    QCOMPARE(undo()->text(), QStringLiteral("Отменить"));
    QCOMPARE(redo()->text(), QStringLiteral("Повторить: ") + kAttrStep);
    // A reference to the session's own sheet, not a copy, so the checks after the redo loop read
    // the new values through it.
    const TCharacterSheet &sheet = session.Sheet;
    // Endurance stays at 2 because its step is no longer on the stack. That one raise costs 5
    // points, so 95 are shown and not the 100 of the very first sheet.
    QCOMPARE(sheet.attribute(TCategory::Endurance), QStringLiteral("2"));
    QCOMPARE(sheet.attribute(TCategory::Force), QStringLiteral("1"));
    QCOMPARE(sheet.attribute(TCategory::Dexterity), QStringLiteral("1"));
    QCOMPARE(shownPoints(), QStringLiteral("95"));
    // And back up to the newest step.
    while (stack.canRedo())
        history.redo();
    m_form->refresh();
    QCOMPARE(sheet.attribute(TCategory::Dexterity), QStringLiteral("2"));
    QCOMPARE(sheet.attribute(TCategory::Force), QStringLiteral("2"));
    // All three attributes now stand at 2, one raise each: 100 - 3 * 5 = 85.
    QCOMPARE(shownPoints(), QStringLiteral("85"));
    QCOMPARE(undo()->text(), QStringLiteral("Отменить: изменение «Ловкость»"));
    QVERIFY(promptsDone());
}

// A step keeps only the fields that differ: each one must be among them when it does, or an
// undo would leave it as it is.
void TestUndo::everyFieldCrossesAStep()
{
    // One value is left at its defaults, and the other is given something else in each field set
    // below. A field added to the state later has to be set here too, to a value other than its
    // default, or the test says nothing about it. It must also take part in the type's ==, as that
    // is what sameValue asks.
    UndoValue a;
    UndoValue b;
    TCharacterSheet &c = b.Sheet.Sheet;
    c.Identity = {QStringLiteral("Маша"),
                  QStringLiteral("Иван"),
                  QStringLiteral("лейтенант"),
                  QStringLiteral("5"),
                  QStringLiteral("марта"),
                  QStringLiteral("1490"),
                  TSex::Female};
    c.Attributes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                    QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    // The table's index goes into the name of its first row, so rows that came back into the wrong
    // table would be noticed.
    for (size_t i = 0; i < c.Tables.size(); ++i)
        c.Tables[i].Rows = {{QStringLiteral("2"), QStringLiteral("строка %1").arg(i), QStringLiteral("1")},
                            {QStringLiteral("3"), QStringLiteral("вторая"), QStringLiteral("2")}};
    // The points and their shown text are separate fields. With 42 and "40", one filled in from
    // the other would not pass.
    c.Points = 42;
    c.PointsShown = QStringLiteral("40");
    c.KnownMagicKinds = QStringLiteral("Огонь");
    c.HasPsychicFeature = true;
    SheetState &st = b.Sheet;
    st.CurrentMode = gmFree;
    st.Limits = {150, 2, 6, 7};
    st.WindowTitle = QStringLiteral("заголовок");
    st.CurrentCatalogue = QStringLiteral("Force");
    st.SelectedPrice = QStringLiteral("2/4/6");
    st.SelectedKind = ekPowerConcrete;
    st.Panel = {{QStringLiteral("Бег"), QStringLiteral("Прыжки")},
                1,
                QStringLiteral("описание"),
                QStringLiteral("3"),
                true,
                true,
                true};
    // This flag lies beside the sheet's state and not within it, so the change has to carry it
    // separately.
    b.StorageEnabled = true;

    StepValue at(a);
    // One change serves both ways: applied with true it leads from a to b, with false from b back
    // to a. It is applied again further down, as a redo after an undo would do, so applying must
    // not use it up.
    const StepChange change = at.changeTo(b);
    at.apply(change, true);
    QVERIFY(sameValue(at.value(), b));
    at.apply(change, false);
    QVERIFY(sameValue(at.value(), a));
    // Nothing differs: nothing is kept.
    QVERIFY(at.changeTo(a).isEmpty());
    at.apply(change, true);
    QVERIFY(at.changeTo(b).isEmpty());
}

// A step that changes one attribute keeps that and the points, not the sheet: a few hundred
// bytes (a whole value was 2.3 KB).
void TestUndo::anAttributeStepCostsWhatItChanges()
{
#ifdef MORVENTA_HEAP_MEASURED
    SheetHistory &history = m_form->history();
    TSheetSession &session = m_form->session();
    // Many steps spread the one-time costs, such as a container growing, until they hardly weigh
    // on the average. The number must stay within SheetHistory::kLimit: past it old steps would be
    // dropped, the average would come out too low, and the count check would fail.
    constexpr int kSteps = 4000;
    // uordblks is the number of bytes malloc has handed out and not got back, so memory that was
    // freed during the loop does not count towards a step.
    const auto heap = [] { return qint64(mallinfo2().uordblks); };
    const qint64 before = heap();
    for (int k = 0; k < kSteps; ++k) {
        // Each pass over the attributes raises every one of them by one, and the next pass lowers
        // them again. The sheet thus never moves more than one raise per attribute from its start,
        // however many steps are made, and each step changes a single attribute.
        const TCategory c = categoryAt(k % kAttributeCount);
        const bool up = (k / kAttributeCount) % 2 == 0;
        // Run past the window on purpose of the measure: a refresh after each step would add the
        // widgets' own allocations to the figure.
        history.run([&] { up ? session.SpinButtonUpClick(c) : session.SpinButtonDownClick(c); },
                    stepnames::attribute(c));
    }
    const qint64 perStep = (heap() - before) / kSteps;
    QCOMPARE(history.stack().count(), kSteps);
    QVERIFY2(perStep < 1024, qPrintable(QStringLiteral("%1 bytes a step").arg(perStep)));
#else
    QSKIP("the heap is measured through glibc's allocator, without the sanitizers");
#endif
}

void TestUndo::undoingALoadLeavesTheFile()
{
    const QString file = m_dir->characters(QStringLiteral("masha.txt"));
    TCharacterSheet ivan;
    ivan.Identity.PlayerName = QStringLiteral("Маша");
    ivan.Identity.CharacterName = QStringLiteral("Иван");
    ivan.Attributes.fill(QStringLiteral("3"));
    ivan.table(TCategory::Force).Rows = {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("2")}};
    // The empty file from init is removed first, so the record is written into a new file and is
    // all that the bytes read below contain.
    QFile::remove(file);
    // The stored mode and start points differ from those of a new sheet, so the load changes more
    // than the fields of the sheet, and its undo has to bring those back too.
    WriteCharacter(true, file, ComposeRecord(ivan, gmFree, 250));
    const QByteArray stored = readBytes(file);

    // The names match the stored record, so there is something to load, while the rank and the
    // attributes differ, so the load changes the sheet.
    startFrom([](TSheetSession &s) {
        s.Sheet.Identity.PlayerName = QStringLiteral("Маша");
        s.Sheet.Identity.CharacterName = QStringLiteral("Иван");
        s.Sheet.Identity.Rank = QStringLiteral("рядовой");
    });
    // The player is set without going through the name box, so the file and the storage commands
    // are set by hand. The refresh passes this on to the actions: a disabled QAction ignores
    // trigger(), and the load would not happen. The value is taken only after that, with the
    // storage flag already on.
    m_form->storage().CurrentPlayerFile = file;
    m_form->storage().EnableStorageCommands(true);
    m_form->refresh();
    const UndoValue before = value();
    get<QAction>("acLoadChar")->trigger();
    QCOMPARE(m_form->session().CurrentMode, gmFree);
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("3"));
    QCOMPARE(undo()->text(), QStringLiteral("Отменить: загрузка «Иван»"));
    const UndoValue after = value();

    undo()->trigger();
    QVERIFY(sameValue(value(), before));
    QCOMPARE(m_form->windowTitle(), before.Sheet.WindowTitle);
    // The file is compared byte for byte after the undo and again after the redo. Both move the
    // session alone; neither may write to the player's file or take the record out of it.
    QCOMPARE(readBytes(file), stored);
    redo()->trigger();
    QVERIFY(sameValue(value(), after));
    QCOMPARE(m_form->windowTitle(), after.Sheet.WindowTitle);
    QCOMPARE(readBytes(file), stored);
    QVERIFY(promptsDone());
}

void TestUndo::undoKeepsThePlayersFileAsItStands()
{
    const QString file = m_dir->characters(QStringLiteral("masha.txt"));
    TCharacterSheet ivan;
    ivan.Identity.CharacterName = QStringLiteral("Иван");
    QFile::remove(file);
    WriteCharacter(true, file, ComposeRecord(ivan, gmStandart, 100));

    auto *player = get<EditableComboBox>("ENameMen");
    typeText(player->lineEdit(), QStringLiteral("Маша"));
    // Leaving the name box is what chooses the player's file, and typing through events moves no
    // focus, so the exit is called by hand.
    m_form->storage().ENameMenExit();
    QCOMPARE(m_form->storage().CurrentPlayerFile, file);
    get<QAction>("acNewChar")->trigger();
    // sameValue looks at neither the list of characters nor the current file, which is why this
    // test checks them by themselves after each step.
    QVERIFY(m_form->storage().CharacterList.isEmpty());
    // The player's name comes back, and with it the player's file and characters.
    undo()->trigger();
    QCOMPARE(player->currentText(), QStringLiteral("Маша"));
    QCOMPARE(m_form->storage().CurrentPlayerFile, file);
    QCOMPARE(m_form->storage().CharacterList, QStringList{QStringLiteral("Иван")});
    // The second undo takes back the typed name. With no player there must be no file and no
    // characters either, or a later command would work on the file of a player who is no longer on
    // the sheet.
    undo()->trigger();
    QVERIFY(m_form->storage().CurrentPlayerFile.isEmpty());
    QVERIFY(m_form->storage().CharacterList.isEmpty());
    QVERIFY(promptsDone());
}

void TestUndo::randomWalkUndoesAndRedoesWhole_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("length");
    // A table that starts with this many rows and takes most moves, at its ends as well as inside.
    QTest::addColumn<int>("longTable");
    // A seed from the environment replaces the fixed ones and runs both kinds of walk, which is
    // how a failure reported with its seed can be repeated. Text that is not a number gives seed
    // 0.
    const QByteArray asked = qgetenv("MORVENTA_UNDO_SEED");
    if (!asked.isEmpty()) {
        QTest::newRow("asked") << asked.toUInt() << 1500 << 0;
        QTest::newRow("asked, long table") << asked.toUInt() << 1500 << 200;
        return;
    }
    for (quint32 seed : {1u, 17u, 4242u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 1500 << 0;
    for (quint32 seed : {5u, 2026u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1, long table").arg(seed))) << seed << 1500 << 200;
}

void TestUndo::randomWalkUndoesAndRedoesWhole()
{
    QFETCH(quint32, seed);
    QFETCH(int, length);
    QFETCH(int, longTable);
    QRandomGenerator rng(seed);
    // The walk works on a document of its own, with its own folder and prompter, and not on the
    // window that init opened, so no widget is refreshed during the moves.
    TempAppDir dir;
    writeSheetCatalogues(dir);
    ScriptedPrompter prompter;
    agreeToEverything(prompter, rng);
    CharacterDocument document(dir.path(), prompter);
    TSheetSession &s = document.session();
    StorageSession &st = document.storage();
    st.FormCreate();
    // Rows as a loaded character brings them; the purchases' names come after them.
    const auto rowsOf = [](int count, int mark) {
        QVector<TSheetRow> rows;
        for (int i = 0; i < count; ++i)
            rows.append({QString::number(1 + i % 3), QStringLiteral("Навык %1.%2").arg(mark).arg(i),
                         QString::number(1 + i % 4)});
        return rows;
    };
    if (longTable > 0) {
        s.Sheet.table(TCategory::Force).Rows = rowsOf(longTable, 0);
        s.Sheet.Points = 100000;
        s.showPoints();
    }
    SheetHistory &history = document.history();
    const QStringList words = {QStringLiteral("Маша"), QStringLiteral("Иван"), QStringLiteral("майор"),
                               QStringLiteral("12"),   QStringLiteral("мая"),  QStringLiteral("1501"),
                               QStringLiteral("5"),    QStringLiteral("0")};

    // What each step of the stack should give: the value before it and after it, by index.
    QVector<UndoValue> before{UndoValue{}}, after{history.value()};
    QVector<QByteArray> beforeBytes{QByteArray()}, afterBytes{recordBytes(s)};
    const QByteArray startBytes = recordBytes(s);

    // Runs a command as a step and notes what undo and redo must give for it. The box number,
    // given only for typing, tells the history which letters may join; letters with the same
    // number can become one step.
    const auto step = [&](const std::function<void()> &command, int box = -1) {
        const UndoValue was = history.value();
        const QByteArray wasBytes = recordBytes(s);
        const int index = history.stack().index();
        history.run(command, stepnames::fixed(QStringLiteral("шаг")), box);
        const UndoValue now = history.value();
        if (!sheetDiffers(was.Sheet, now.Sheet) && was.StorageEnabled == now.StorageEnabled) {
            // A command that changed nothing must add no step, and the expected values stay as
            // they are. Many moves end here, such as a purchase that buys nothing or a sex that
            // was already set.
            QCOMPARE(history.stack().index(), index);
            return;
        }
        const int top = history.stack().index();
        // After a real change nothing may be left above the index, so any steps waiting for redo
        // are gone. The resizes below cut the expected values of those same steps.
        QCOMPARE(history.stack().count(), top);
        before.resize(top + 1);
        after.resize(top + 1);
        beforeBytes.resize(top + 1);
        afterBytes.resize(top + 1);
        // The index has grown only when a new step was made. When a letter joined the step before
        // it, the index stays: the value before remains that of the first letter, and only the
        // value after moves on.
        if (top == index + 1) {
            before[top] = was;
            beforeBytes[top] = wasBytes;
        }
        // At index 0 there is no step to describe, and after[0] has to stay the start of the walk.
        if (top > 0) {
            after[top] = now;
            afterBytes[top] = recordBytes(s);
        }
    };
    const auto checkAt = [&](bool undone, int k) {
        // An undo that lands on index k has taken back step k + 1 and must give the value before
        // that step. A redo that lands on k has made step k again and must give the value after
        // it.
        const int i = undone ? k + 1 : k;
        QVERIFY2(sameValue(history.value(), undone ? before[i] : after[i]), qPrintable(QString::number(k)));
        QCOMPARE(recordBytes(s), undone ? beforeBytes[i] : afterBytes[i]);
    };

    // The walk starts with a step, so undoing everything gives the sheet it started from.
    step([&] { s.Sheet.Identity.Rank = QStringLiteral("рядовой"); });
    for (int n = 0; n < length; ++n) {
        // Table, attribute and row are drawn on every move, whether the move uses them or not.
        // Drawing them elsewhere would turn each fixed seed into another walk.
        TCategory table = categoryAt(int(rng.bounded(kCategoryCount)));
        const TCategory attribute = categoryAt(int(rng.bounded(kAttributeCount)));
        // Without a long table the row is 0 to 2 whatever the table holds, so the row commands can
        // also be given a row that is not there.
        int row = int(rng.bounded(3));
        if (longTable > 0) {
            // Three moves in four are sent to Force; the rest keep the table drawn above, which
            // can be Force as well.
            if (rng.bounded(4) != 0)
                table = TCategory::Force;
            const int count = s.Sheet.table(table).rowCount();
            // First row, last row or any row, with equal chances. With 200 rows these are 0, 199
            // and something from 0 to 199, so both ends of the table are hit often.
            const int rows[] = {0, count - 1, int(rng.bounded(quint32(count)))};
            row = rows[rng.bounded(3)];
        }
        // The cases from 13 on write into the tables directly and are drawn only for a long table.
        // Numbers 11 and 12 have no case of their own and fall to the default, the moves back and
        // forth.
        switch (rng.bounded(longTable > 0 ? 16 : 13)) {
        case 0:
            step([&] { s.SpinButtonUpClick(attribute); });
            break;
        case 1:
            step([&] { s.SpinButtonDownClick(attribute); });
            break;
        case 2:
        case 3: {
            // Browsing and paying for units are no steps; the purchase is.
            history.run([&] {
                s.AttrClick(table);
                if (!s.Panel.Items.isEmpty())
                    s.ListBox1Click(int(rng.bounded(quint32(s.Panel.Items.size()))));
                for (quint32 u = rng.bounded(3); u > 0; --u)
                    s.sbUnitsUpClick();
            });
            step([&] { s.btnOKClick(); });
            break;
        }
        case 4:
            step([&] { s.rowCommand(table, row, RowCommand::DeleteRow); });
            break;
        case 5:
            step([&] { s.rowCommand(table, row, RowCommand::ChangeValue); });
            break;
        case 6: {
            const QString word = words.at(int(rng.bounded(quint32(words.size()))));
            const int field = int(rng.bounded(4));
            // Each letter is a run of its own, as it is in the window, with the field's number as
            // its box. Letter and field are captured by value because both belong to this one
            // call.
            for (const QChar c : word) {
                step(
                    [&, c, field] {
                        TIdentity &id = s.Sheet.Identity;
                        QString *const fields[] = {&id.Rank, &id.Day, &id.Month, &id.Year};
                        *fields[field] += c;
                    },
                    field);
            }
            // Half of the words end the edit. After the others the box stays open, so a later word
            // for the same field may still join the step, across moves.
            if (rng.bounded(2))
                history.endTyping();
            break;
        }
        case 7:
            step([&] { s.Sheet.Identity.Sex = rng.bounded(2) ? TSex::Male : TSex::Female; });
            break;
        case 8:
            step([&] { st.acNewChar(); });
            break;
        case 9:
            // The mode changes in only a quarter of these moves; the others do nothing. The draw
            // gives modes 1 to 4.
            if (rng.bounded(4) == 0)
                step([&] { s.ModeCommand(TGenerationMode(rng.bounded(1, 5))); });
            break;
        case 10:
            // The name is one of the first two words, «Маша» or «Иван», and ENameMenChange comes
            // after it, within the same step, so what it changes is undone together with the name.
            step([&] {
                s.Sheet.Identity.PlayerName = words.at(int(rng.bounded(2)));
                st.ENameMenChange();
            });
            break;
        case 13:
            // Changes one value inside a row that stays in place, to 1 to 5, where the other moves
            // add, remove or replace rows.
            step([&] { s.Sheet.table(table).Rows[row].Units = QString::number(rng.bounded(1, 6)); });
            break;
        case 14:
            step([&] { s.Sheet.table(table).clear(); });
            break;
        case 15:
            // Grown from empty or replaced whole, as a load does.
            step([&] { s.Sheet.table(table).Rows = rowsOf(int(rng.bounded(1, 250)), n); });
            break;
        default: {
            // Back a few steps and on again, each compared on the way.
            const int back = int(rng.bounded(4));
            for (int k = 0; k < back && history.stack().canUndo(); ++k) {
                history.run([&] { history.undo(); });
                checkAt(true, history.stack().index());
            }
            const int forth = int(rng.bounded(3));
            for (int k = 0; k < forth && history.stack().canRedo(); ++k) {
                history.run([&] { history.redo(); });
                checkAt(false, history.stack().index());
            }
            break;
        }
        }
        // A failed check inside step or checkAt returns only from that lambda, and the walk would
        // go on with expected values that no longer fit. This stops it at the first wrong move and
        // names the seed and the move.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("seed %1, move %2").arg(seed).arg(n)));
    }
    // The walk ends with a step, so redoing everything gives the sheet it ended with.
    step([&] { s.Sheet.Identity.Rank = QStringLiteral("генерал"); });
    const QByteArray endBytes = recordBytes(s);
    const int steps = history.stack().count();
    // With 1500 moves more than 375 steps must be left. A walk in which most commands did nothing
    // would pass every comparison without testing much.
    QVERIFY(steps > length / 4);

    // The whole stack is walked down and up again, with each step compared, not just the two ends:
    // a wrong value in the middle could be covered up by a later step.
    while (history.stack().canUndo()) {
        history.run([&] { history.undo(); });
        checkAt(true, history.stack().index());
    }
    QCOMPARE(recordBytes(s), startBytes);
    while (history.stack().canRedo()) {
        history.run([&] { history.redo(); });
        checkAt(false, history.stack().index());
    }
    QCOMPARE(history.stack().index(), steps);
    QCOMPARE(recordBytes(s), endBytes);
}

void TestUndo::whatIsInNoFileIsKept_data()
{
    // Each row is a list of words that the test turns into actions, checking the recovery file
    // after each one. The words it knows are load, save, delete, rename, change, undo and redo.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("load, delete, undone and redone")
        << QStringList{QStringLiteral("load"), QStringLiteral("delete"), QStringLiteral("undo"),
                       QStringLiteral("redo"), QStringLiteral("undo")};
    QTest::newRow("save, delete, undone, saved again") << QStringList{
        QStringLiteral("change"), QStringLiteral("save"), QStringLiteral("delete"), QStringLiteral("undo"),
        QStringLiteral("save"),   QStringLiteral("undo"), QStringLiteral("redo")};
    QTest::newRow("rename, undone and redone")
        << QStringList{QStringLiteral("load"), QStringLiteral("rename"), QStringLiteral("undo"),
                       QStringLiteral("redo"), QStringLiteral("undo"),   QStringLiteral("load")};
    QTest::newRow("save over a load, undone and redone") << QStringList{
        QStringLiteral("load"), QStringLiteral("change"), QStringLiteral("save"), QStringLiteral("undo"),
        QStringLiteral("redo"), QStringLiteral("undo"),   QStringLiteral("undo")};
    QTest::newRow("load undone and redone")
        << QStringList{QStringLiteral("load"), QStringLiteral("undo"), QStringLiteral("redo")};
    QTest::newRow("delete of a sheet never saved") << QStringList{
        QStringLiteral("delete"), QStringLiteral("undo"), QStringLiteral("redo"), QStringLiteral("undo")};
}

// Whenever the sheet differs from what the player's file holds now, the recovery file holds the
// sheet; when the file holds it, or there is nothing on the sheet, there is no recovery file.
void TestUndo::whatIsInNoFileIsKept()
{
    QFETCH(QStringList, steps);
    const QString file = m_dir->characters(QStringLiteral("masha.txt"));
    // Day, month and attributes differ from those of the sheet that the test starts with under the
    // same name, so loading, and undoing the load, really move between a sheet that the file holds
    // and one that it does not.
    TCharacterSheet ivan;
    ivan.Identity.CharacterName = QStringLiteral("Иван");
    ivan.Identity.Day = QStringLiteral("2");
    ivan.Identity.Month = QStringLiteral("марта");
    ivan.Identity.Sex = TSex::Male;
    ivan.Attributes.fill(QStringLiteral("3"));
    ivan.table(TCategory::Force).Rows = {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("2")}};
    QFile::remove(file);
    WriteCharacter(true, file, ComposeRecord(ivan, gmFree, 250));

    ScriptedPrompter prompter;
    agreeButToErrors(prompter);
    // A second window over the same folder takes the place of the one from init, because this test
    // needs a prompter that answers by itself.
    m_form = std::make_unique<TMainForm>(m_dir->path(), &prompter);
    // The window keeps a pointer to the local prompter, so it has to go first. The guard is
    // declared after the prompter and therefore runs before it is destroyed, also when a check
    // fails and returns early.
    const auto closing = qScopeGuard([this] { m_form.reset(); });
    QVERIFY(showWindow());
    startFrom([](TSheetSession &s) {
        s.Sheet.Identity.PlayerName = QStringLiteral("Маша");
        s.Sheet.Identity.CharacterName = QStringLiteral("Иван");
        s.Sheet.Identity.Rank = QStringLiteral("рядовой");
        s.Sheet.Identity.Day = QStringLiteral("1");
        s.Sheet.Identity.Month = QStringLiteral("января");
        s.Sheet.Identity.Sex = TSex::Male;
    });
    m_form->storage().CurrentPlayerFile = file;
    m_form->storage().EnableStorageCommands(true);
    m_form->refresh();

    const QString own = m_dir->characters(QStringLiteral(".unsaved.txt"));
    QString done;
    for (const QString &step : steps) {
        // Collects the actions made so far, such as "load, delete, undo", so a failure shows the
        // path that led to it and not just the last action.
        done += (done.isEmpty() ? QString() : QStringLiteral(", ")) + step;
        if (step == QLatin1String("load"))
            get<QAction>("acLoadChar")->trigger();
        else if (step == QLatin1String("save"))
            get<QAction>("acSaveChar")->trigger();
        else if (step == QLatin1String("delete"))
            get<QAction>("acDeleteChar")->trigger();
        else if (step == QLatin1String("rename")) {
            // The new name is queued before the action is triggered, because the question is asked
            // while trigger() is still running.
            prompter.answerQueries({QStringLiteral("Пётр")});
            get<QAction>("mReName")->trigger();
        } else if (step == QLatin1String("change"))
            QTest::mouseClick(get<SpinButton>("SpinButton2")->upButton(), Qt::LeftButton);
        else if (step == QLatin1String("undo"))
            undo()->trigger();
        else if (step == QLatin1String("redo"))
            redo()->trigger();
        QVERIFY2(prompter.ok(), qPrintable(done + QStringLiteral(": ") + prompter.report()));
        const TSheetSession &s = m_form->session();
        // Worked out afresh after each action, because save, delete and rename change the file
        // while undo and redo change the sheet. The same sheet can be held at one moment and not
        // at the next.
        const bool inNoFile = !RecoveryFile::isBlank(s.Sheet, s.Limits) &&
                              !heldByPlayersFile(s, m_form->storage().CurrentPlayerFile);
        // Checked both ways: a recovery file that is missing when needed fails, and so does one
        // left behind after the player's file has come to hold the sheet.
        QVERIFY2(QFile::exists(own) == inNoFile, qPrintable(done));
        if (inNoFile) {
            const KeptSheet now{s.Sheet, quint8(s.CurrentMode), s.Limits.StartPoints};
            // The file is read and composed again, so both sides are compared in the same written
            // form. The mode and the start points are part of what is kept, and a recovery file
            // with an old mode would not match.
            QVERIFY2(RecoveryFile::compose(RecoveryFile::read(own)) == RecoveryFile::compose(now),
                     qPrintable(done));
        }
    }
}

// Supplies main with the application object that widgets need. The class with Q_OBJECT is defined
// in a .cpp file, so moc's output for it has to be included here, after the class.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
