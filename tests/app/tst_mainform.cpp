// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/editablecombobox.h"
#include "app/qtprompter.h"
#include "app/sheethistory.h"
#include "app/tmainform.h"
#include "app/yearbox.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/categorylabel.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "sheet/ui/tfeaturesform.h"
#include "storage/characterfile.h"
#include "storage/samplecharacter.h"
#include "storage/storagesession.h"
#include "support/boxanswerer.h"
#include "support/buttonarea.h"
#include "support/fixtures.h"
#include "support/pdftools.h"
#include "support/scriptedprompter.h"
#include "support/windowfixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>

#include <memory>

namespace {

// The 100 in the title is the number of points a new sheet starts with; startState finds the same
// 100 in LPriz, so the two must change together.
const QString kStartTitle = QStringLiteral("Морвента. Генерация персонажа. 100 плюшек.");
// These are the commands that stay off until a character is named. startState expects them
// disabled, identityEditsGoToTheSession expects them enabled once the character box has been left.
// acNewChar is not among them because it works from the start. mReName has no shortcut, so
// shortcutsFollowTheStorageState spells out its own shorter list.
const QStringList kStorageCommands = {QStringLiteral("acSaveChar"),   QStringLiteral("acLoadChar"),
                                      QStringLiteral("acDeleteChar"), QStringLiteral("acPrint"),
                                      QStringLiteral("acSavePdf"),    QStringLiteral("mReName")};

// Fills the attributes folder with a small set of catalogues on which the later tests base their
// numbers. An entry takes two lines: "#name*kind$price", then its description. Changing a price,
// the order or the number of entries here changes expected points, list counts and row indexes
// throughout the tests.
void writeCatalogues(const TempAppDir &dir)
{
    // Ivan is item 0 and Petr item 1 in the player box, and the arrow key tests count on that
    // order. No character file is written for either, so looking Ivan up ends in the "file not
    // found" message until a test provides one; storePetrsHero does that for Petr.
    writeLines1251(dir.attributes(QStringLiteral("AllPlayers.txt")),
                   {QStringLiteral("Ivan#Ivan.txt"), QStringLiteral("Petr#Petr.txt")});
    // Its one line leads to FireRituals.txt, written last below. startMessagesWaitForTheWindow
    // deletes this list to provoke a message at start.
    writeLines1251(dir.attributes(QStringLiteral("MagicList.txt")),
                   {QStringLiteral("Огонь#FireRituals.txt")});
    // The prices are 1 and 2 points a unit: three units of "Бег" take 100 points to 97, one unit
    // of "Борьба" takes them to 98. The tests look entries up by name as well as by index, so the
    // names matter too.
    writeLines1251(dir.attributes(QStringLiteral("Force.txt")),
                   {QStringLiteral("#Бег*простой$1"), QStringLiteral("Быстрый бег."),
                    QStringLiteral("#Борьба*сложный$2"), QStringLiteral("Борьба без оружия.")});
    // One feature has a single price, the other three levels. Choosing 4 out of 2/4/6 leaves 96
    // points, which buyFeatureWithLevels and typedLevelIsBought check.
    writeLines1251(dir.attributes(QStringLiteral("Features.txt")),
                   {QStringLiteral("#Экстрасенс*особенность$4"), QStringLiteral("Психические силы."),
                    QStringLiteral("#Сила духа*особенность$2/4/6"), QStringLiteral("Три уровня.")});
    writeLines1251(dir.attributes(QStringLiteral("FireRituals.txt")),
                   {QStringLiteral("#Искра*ритуал$2"), QStringLiteral("Маленький огонь.")});
}

// The main window's controls at their fixed places, within the client area: the boxes' own
// places plus the controls' places in them. Every place test reads its numbers from here.
const std::pair<const char *, QRect> kPlaces[] = {
    {"ToolBar1", {0, 0, 788, 25}},
    {"tbacNewChar", {0, 0, 23, 22}},
    {"tbacSaveChar", {23, 0, 23, 22}},
    {"tbacLoadChar", {46, 0, 23, 22}},
    {"tbacDeleteChar", {69, 0, 23, 22}},
    {"tbacPrint", {100, 0, 23, 22}},
    {"GBPers", {3, 25, 561, 137}},
    {"GBAtrib", {3, 162, 561, 368}},
    {"GroupBox2", {568, 25, 217, 505}},
    {"ENameMen", {99, 39, 457, 21}},
    {"ENamePers", {99, 64, 457, 21}},
    {"CBRank", {99, 89, 185, 21}},
    {"CBDay", {99, 113, 57, 21}},
    {"CBMonth", {163, 113, 121, 21}},
    {"SEYear", {291, 113, 81, 22}},
    {"RBM", {99, 137, 73, 17}},
    {"RBW", {179, 137, 73, 17}},
    {"GBPriz", {467, 89, 89, 65}},
    {"SGrid2", {13, 199, 176, 83}},
    {"SGrid6", {195, 312, 176, 83}},
    {"SGrid10", {378, 425, 176, 83}},
    {"Edit2", {141, 175, 32, 21}},
    {"Edit8", {140, 401, 32, 21}},
    {"SpinButton4", {536, 175, 17, 22}},
    {"SpinButton8", {171, 401, 17, 22}},
    {"ListBox1", {576, 48, 201, 121}},
    {"mDescription", {576, 193, 201, 249}},
    {"edUnits", {687, 469, 74, 21}},
    {"sbUnits", {759, 469, 17, 23}},
    {"btnOK", {640, 497, 75, 25}},
    // Labels: only where they start, since their size follows their text in the face used.
    {"LNameMen", {QPoint(11, 44), QSize()}},
    {"Force", {QPoint(13, 181), QSize()}},
    {"Rituals", {QPoint(378, 407), QSize()}},
    {"Label3", {QPoint(12, 513), QSize()}},
    {"LPriz", {QPoint(499, 122), QSize()}},
    {"Priz", {QPoint(477, 101), QSize()}},
    {"Label1", {QPoint(576, 472), QSize()}},
    {"Label2", {QPoint(575, 450), QSize()}},
};

// Finds a control's place in kPlaces by a linear search, so that a test needing a single place
// does not repeat its numbers.
QRect tablePlace(const char *name)
{
    // The names are C strings, so qstrcmp compares their characters; == would compare addresses.
    for (const auto &[n, place] : kPlaces)
        if (qstrcmp(n, name) == 0)
            return place;
    // A name missing from the table gives a null rectangle with its corner at (0, 0), so a
    // mistyped name does not stop the caller by itself.
    return {};
}

} // namespace

// Drives a real main window through its widgets and checks what it shows against the session
// behind it. Qt Test calls the private slots in the order declared, running init() and cleanup()
// around each test and each data row, so no test sees another's window. A test finds controls by
// object name with get(), queues the answers it expects from m_prompter before it acts, since
// commands ask while they run, and ends with promptsDone(). Changes made directly in session() or
// storage() reach the widgets through refresh().
class TestMainForm : public QObject, protected MainWindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowFrame();
    void controlPlaces_data();
    void controlPlaces();
    void toolBarKeepsItsPlacesWithANewStyle();
    void textsAndFonts();
    void noLabelIsClipped();
    void categoryCaptionsLookAsLabels();
    void categoryCaptionOpensOnAWholeClick_data();
    void categoryCaptionOpensOnAWholeClick();
    void sexButtonsTakeTheClickAcrossTheirPlace();
    void gridShapes();
    void gridScrolling();
    void tabOrder();
    void menuTree();
    void commands_data();
    void commands();
    void startState();

    void shortcutsFollowTheStorageState();
    void commandShortcutsWorkInTextFields();
    void attributeSpinButtons();
    void heldSpinButtonRepeats();
    void valueBoxesTakeNoTyping();
    void ritualsWithoutMagicAsks();
    void buySkillWithUnits();
    void listFollowsTheKeyboard();
    void buyFeatureWithLevels();
    void gridKeys();
    void otherKeysAskNoRowCommand_data();
    void otherKeysAskNoRowCommand();
    void heldRowKeyActsOnce();
    void modeCommands_data();
    void modeCommands();
    void identityEditsGoToTheSession();
    void choosingAPlayerListsTheCharacters();
    void leavingANameBoxChoosesNothing();
    void keyboardBuying();
    void typedTextLeadsTheList();
    void enormousWordIsShownWhole();
    void enormousNameKeepsTheWindowAnswering();
    void nameBoxListsAndSteps();
    void closingWithTheYearBeingTyped();
    void yearBox();
    void printChecksTheIdentityFirst_data();
    void printChecksTheIdentityFirst();
    void savePdfWritesThePrintedSheet();
    void catalogueEditorOpensOverTheWindow();
    void aboutBoxOpensFresh();
    void failureIsShownAndStateKept();
    void qtPrompterBoxes_data();
    void qtPrompterBoxes();
    void boxShowsTheStateReached();
    void typedLevelIsBought_data();
    void typedLevelIsBought();
    void startMessagesWaitForTheWindow();

private:
    QRect placeOf(const char *name) const;
    void clickLabel(const char *name);
    void clickItem(const QString &text);
    void show();
    // The Force table with these rows, its grid focused on the row current, no step to undo.
    SheetGrid *focusForceRows(const QVector<TSheetRow> &rows, int current);
    // Petr's file, with one character, Hero.
    void storePetrsHero();
};

// The catalogue writer is handed to the fixture because the window needs the files when it is
// built: startState finds Ivan and Petr in the player box without any further loading.
void TestMainForm::init()
{
    openWindow(writeCatalogues);
}

// This also runs after closingWithTheYearBeingTyped, which has already destroyed the window, so
// closeWindow() has to accept an empty m_form.
void TestMainForm::cleanup()
{
    closeWindow();
}

// Gives a control's rectangle in the client area's coordinates, the ones kPlaces is written in.
// geometry() would be relative to the direct parent, for example a group box.
QRect TestMainForm::placeOf(const char *name) const
{
    auto *w = get<QWidget>(name);
    return QRect(w->mapTo(m_form->clientArea(), QPoint(0, 0)), w->size());
}

// Clicks the middle of a control, the position QTest uses when none is given. The control is
// fetched as a plain QWidget, so this works for a caption whatever its own class is.
void TestMainForm::clickLabel(const char *name)
{
    QTest::mouseClick(get<QWidget>(name), Qt::LeftButton);
}

// Picks an entry of ListBox1 with the mouse, as a player would, so that the window's reaction to a
// click is tested too. The category must have been opened first, or there is nothing to find.
void TestMainForm::clickItem(const QString &text)
{
    auto *list = get<QListWidget>("ListBox1");
    // The match is exact and case sensitive, so an entry whose name merely contains the text is
    // not clicked by mistake. With duplicates the first one is taken.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    // A failed check returns from this helper but not from the calling test, which goes on and is
    // still reported as failed.
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    // The click goes to the viewport: it is the widget that receives the list's mouse events, and
    // visualItemRect() answers in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// Tests that depend on the focus, on visible popups or on painting begin with this. As in
// clickItem(), a failure here leaves the helper while the calling test continues.
void TestMainForm::show()
{
    QVERIFY(showWindow());
}

// Writes the file that AllPlayers.txt names for Petr. Its name has to stay Petr.txt, or choosing
// Petr ends in the same missing file message as choosing Ivan.
void TestMainForm::storePetrsHero()
{
    TCharacterSheet hero;
    hero.Identity.PlayerName = QStringLiteral("Petr");
    hero.Identity.CharacterName = QStringLiteral("Hero");
    // Every attribute gets 1, the value a new sheet starts with, so together with the standard
    // mode and 100 points the record describes an unspent character.
    hero.Attributes.fill(QStringLiteral("1"));
    WriteCharacter(true, m_dir->characters(QStringLiteral("Petr.txt")), ComposeRecord(hero, gmStandart, 100));
}

// Checks that the window has one fixed size: a client area of 788 by 533 directly below the menu
// bar, whatever height the menu bar takes with the style and font in use.
void TestMainForm::windowFrame()
{
    QWidget *client = m_form->clientArea();
    // These two checks come before show(): size and position of the client area must already be
    // settled in the constructor, which controlPlaces relies on as it does not show the window
    // either.
    QCOMPARE(client->size(), QSize(788, 533));
    QCOMPARE(client->y(), m_form->menuBar()->height());
    m_form->show();
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QCOMPARE(m_form->height(), 533 + m_form->menuBar()->height());
    QVERIFY(!(m_form->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QVERIFY(m_form->windowFlags() & Qt::WindowCloseButtonHint);
    // The client area is painted in the button colour. The comparison is between two palette
    // roles, so it holds with any colour scheme.
    QCOMPARE(client->palette().color(QPalette::Window), client->palette().color(QPalette::Button));
}

// Makes one row per entry of kPlaces, named after the control, so that a failure names the control
// and the remaining places are still checked.
void TestMainForm::controlPlaces_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QRect>("place");
    for (const auto &[name, place] : kPlaces)
        QTest::newRow(name) << QByteArray(name) << place;
}

void TestMainForm::controlPlaces()
{
    QFETCH(QByteArray, name);
    QFETCH(QRect, place);
    const QRect actual = placeOf(name.constData());
    // Labels are entered with QSize(), whose width and height are -1, so isEmpty() is true and the
    // corner alone is compared. For "Force" that is (13, 181), whatever width the bold face gives
    // its text.
    if (place.size().isEmpty())
        QCOMPARE(actual.topLeft(), place.topLeft());
    else
        QCOMPARE(actual, place);
}

// Sends the tool bar the event Qt sends after a style change, then checks that the buttons have
// not moved from their places.
void TestMainForm::toolBarKeepsItsPlacesWithANewStyle()
{
    // A new style (a desktop theme changing under the running program) brings back the tool
    // bar's own margins and spacing unless they are set again.
    auto *bar = get<QToolBar>("ToolBar1");
    QEvent change(QEvent::StyleChange);
    // sendEvent() delivers at once, so the bar has handled the change when the next line runs.
    QApplication::sendEvent(bar, &change);
    // Qt puts off laying out until the event loop runs. Activating the layout does it now; without
    // this the old positions would be read and the test would pass whatever the bar did.
    bar->layout()->activate();
    // geometry() of a button is relative to the bar while the table is relative to the client
    // area, so the bar's corner is subtracted below. It is (0, 0) at present, and the subtraction
    // keeps the test right if the bar moves.
    const QPoint barAt = tablePlace("ToolBar1").topLeft();
    int buttons = 0;
    for (const auto &[name, place] : kPlaces)
        if (QByteArray(name).startsWith("tbac")) {
            QCOMPARE(get<QToolButton>(name)->geometry(), place.translated(-barAt));
            ++buttons;
        }
    // Guards against an empty pass: had the "tbac" prefix changed, the loop would compare nothing.
    // The five are the commands marked as being on the tool bar in commands_data.
    QCOMPARE(buttons, 5);
}

// Compares captions, faces and fixed list contents with the expected ones. Sizes are checked in
// pixels, not points, because the controls sit at pixel places and must not grow with the screen's
// resolution.
void TestMainForm::textsAndFonts()
{
    const QColor navy(0, 0, 0x80);
    for (int i = 0; i < kCategoryCount; ++i) {
        const TCategory c = categoryAt(i);
        // A caption's object name is its category's name, the same text clickLabel() is given.
        auto *label = get<CategoryLabel>(qPrintable(categoryName(c)));
        QCOMPARE(label->text(), categoryCaption(c));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pixelSize(), 13);
        QCOMPARE(label->palette().color(QPalette::WindowText), navy);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    }
    auto *points = get<QLabel>("LPriz");
    QVERIFY(points->font().bold());
    QCOMPARE(points->font().pixelSize(), 16);
    QCOMPARE(points->palette().color(QPalette::WindowText), navy);
    auto *caption = get<QLabel>("Priz");
    QCOMPARE(caption->text(), QStringLiteral("Плюшки"));
    QVERIFY(caption->font().bold());
    // families() returns the faces that were asked for, not the one the system found, so this
    // passes on a machine without that font.
    QCOMPARE(caption->font().families().first(), QStringLiteral("Liberation Serif"));
    QCOMPARE(get<QLabel>("LNameMen")->font().pixelSize(), 11);

    const std::pair<const char *, QString> texts[] = {
        {"LNameMen", QStringLiteral("Имя играющего")},
        {"LNamePers", QStringLiteral("Имя персонажа")},
        {"Rank", QStringLiteral("Звание")},
        {"Birthday", QStringLiteral("Дата рождения")},
        {"LYear", QStringLiteral("года")},
        {"Male", QStringLiteral("Пол")},
        {"LSk", QStringLiteral("В наличии")},
        {"LDescrip", QStringLiteral("Описание")},
        {"Label2", QStringLiteral("Цена за единицу")},
        {"Label1", QStringLiteral("Количество единиц")},
        {"Label3",
         QStringLiteral(
             "Delete - удаление навыка (особенности, ритуала);   Insert - изменение значения навыка")},
    };
    // get() finds the label by object name, so two labels swapped in the form are caught here
    // although both texts exist.
    for (const auto &[name, text] : texts)
        QCOMPARE(get<QLabel>(name)->text(), text);
    QCOMPARE(get<QRadioButton>("RBM")->text(), QStringLiteral("мужской"));
    QCOMPARE(get<QRadioButton>("RBW")->text(), QStringLiteral("женский"));
    QCOMPARE(get<QPushButton>("btnOK")->text(), QStringLiteral("ОК"));

    QCOMPARE(
        get<EditableComboBox>("CBRank")->itemTexts(),
        QStringList({QStringLiteral("лейтенант"), QStringLiteral("ст. лейтенант"), QStringLiteral("майор")}));
    const QStringList days = get<EditableComboBox>("CBDay")->itemTexts();
    QCOMPARE(days.size(), 31);
    QCOMPARE(days.first(), QStringLiteral("1"));
    QCOMPARE(days.last(), QStringLiteral("31"));
    const QStringList months = get<EditableComboBox>("CBMonth")->itemTexts();
    // Twelve names and an empty entry at the end, which lets the user take the month back. January
    // is item 0, so item 1 is February. nameBoxListsAndSteps checks that a cleared box does not
    // mistake itself for that last empty entry.
    QCOMPARE(months.size(), 13);
    QCOMPARE(months.at(1), QStringLiteral("февраля"));
    QCOMPARE(months.last(), QString());
}

// Checks that each text fits its widget in the font really used, which may differ from machine to
// machine. The fixed corners in kPlaces leave no room to move a label that has grown.
void TestMainForm::noLabelIsClipped()
{
    m_form->show();
    // The category captions are buttons drawn as labels.
    QList<QWidget *> labels;
    for (QLabel *label : m_form->findChildren<QLabel *>())
        labels << label;
    for (CategoryLabel *caption : m_form->findChildren<CategoryLabel *>())
        labels << caption;
    // Keeps the loop from passing on an empty list. The form has nine category captions and the
    // thirteen labels named in textsAndFonts, 22 together, so 20 leaves a little room for a label
    // to be removed.
    QVERIFY(labels.size() >= 20);
    for (QWidget *label : labels) {
        // sizeHint() is the room the text needs; a smaller widget would cut it off.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(label->objectName()));
    }
    // The units caption ends before the units field begins.
    QVERIFY(placeOf("Label1").right() < placeOf("edUnits").left());
    // The hint about Delete and Insert is the longest text, so it is the one likely to run past
    // the right edge of the box above it.
    QVERIFY(placeOf("Label3").right() < placeOf("GBAtrib").right());
}

// Draws a real QLabel next to each caption and compares the two pictures pixel by pixel, so a
// button frame, a padding or a shifted baseline shows up.
void TestMainForm::categoryCaptionsLookAsLabels()
{
    // A caption is a button drawn as a label of its text would be, at the label's size.
    show();
    const QList<CategoryLabel *> captions = m_form->findChildren<CategoryLabel *>();
    QCOMPARE(captions.size(), kCategoryCount);
    for (CategoryLabel *caption : captions) {
        // The label gets the caption's parent so that it inherits the same style and background.
        // It lives on the stack and is gone at the end of each round, before the parent, which
        // therefore does not try to delete it.
        QLabel label(caption->text(), caption->parentWidget());
        label.setFont(caption->font());
        label.setPalette(caption->palette());
        label.move(caption->pos());
        label.adjustSize();
        // A child created after its parent was shown stays hidden until it is shown itself.
        label.show();
        QCOMPARE(caption->size(), label.size());
        // Both widgets occupy the same place, so the caption steps aside while the label is
        // pictured and comes back before its own picture is taken.
        caption->hide();
        const QImage expected = label.grab().toImage();
        caption->show();
        QVERIFY2(caption->grab().toImage() == expected, qPrintable(caption->objectName()));
    }
}

// A listed count of 2 means the category has opened, since Force.txt has two entries; 0 means the
// list is as empty as at start. The point (5, 40) lies well below a caption set in a 13 pixel
// face, so that release falls outside it.
void TestMainForm::categoryCaptionOpensOnAWholeClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releasedAt");
    QTest::addColumn<int>("listed");
    QTest::newRow("left click") << Qt::LeftButton << QPoint(5, 5) << 2;
    QTest::newRow("released outside") << Qt::LeftButton << QPoint(5, 40) << 0;
    QTest::newRow("right click") << Qt::RightButton << QPoint(5, 5) << 0;
}

// A caption must react like a button: to the left button, and when the release happens on it as
// well.
void TestMainForm::categoryCaptionOpensOnAWholeClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releasedAt);
    QFETCH(int, listed);
    show();
    auto *caption = get<CategoryLabel>("Force");
    QTest::mousePress(caption, button, Qt::NoModifier, QPoint(5, 5));
    // Press and release are sent apart because mouseClick() uses one point for both, and the
    // second row needs the release elsewhere.
    QTest::mouseRelease(caption, button, Qt::NoModifier, releasedAt);
    QCOMPARE(get<QListWidget>("ListBox1")->count(), listed);
    // The caption takes no focus: the keyboard opens a category from its table.
    QVERIFY(!caption->hasFocus());
    QVERIFY(promptsDone());
}

// Checks that a radio button can be clicked over its whole place and not just on its circle and
// text. buttonAreaFault() reports what is wrong as text, and an empty text means nothing was.
void TestMainForm::sexButtonsTakeTheClickAcrossTheirPlace()
{
    show();
    for (const char *name : {"RBM", "RBW"}) {
        // 73 by 17 is the size kPlaces gives both buttons, so the three numbers change together.
        const QString fault = buttonAreaFault(get<QRadioButton>(name), QSize(73, 17));
        QVERIFY2(fault.isEmpty(), qPrintable(QLatin1String(name) + QLatin1String(": ") + fault));
    }
    // RBW comes last in the loop, so the sex that remains is female. It shows that the clicks
    // reached the session and did not just move the mark.
    QCOMPARE(m_form->session().Sheet.Identity.Sex, TSex::Female);
}

// Checks column widths and the empty look of the nine tables. Columns are price, name and units.
// The last two tables, the features and the rituals, have no units column and so list two widths.
void TestMainForm::gridShapes()
{
    const QList<int> widths[kCategoryCount] = {{18, 133, 19}, {19, 134, 20}, {20, 134, 20},
                                               {18, 135, 20}, {19, 134, 20}, {19, 133, 21},
                                               {18, 134, 20}, {17, 154},     {20, 151}};
    for (int i = 0; i < kCategoryCount; ++i) {
        // The grids are numbered from 2, so category 0 is SGrid2 and category 8 is SGrid10.
        auto *grid = get<SheetGrid>(qPrintable(QStringLiteral("SGrid%1").arg(i + 2)));
        QCOMPARE(grid->size(), QSize(176, 83));
        QCOMPARE(grid->gridColumnCount(), int(widths[i].size()));
        // The price keeps its width but never shows: the view holds the name and the units.
        QCOMPARE(grid->model()->columnCount(), int(widths[i].size()) - 1);
        // The grid still reports all the widths, price included, although the view below has one
        // column fewer.
        for (int c = 0; c < grid->gridColumnCount(); ++c)
            QCOMPARE(grid->gridColumnWidth(c), widths[i].at(c));
        // The view leaves out the price, so its column c - 1 is the table's column c. For SGrid2
        // the widths 18, 133, 19 appear in the view as 133 and 19.
        for (int c = 1; c < grid->gridColumnCount(); ++c)
            QCOMPARE(grid->columnWidth(c - 1), widths[i].at(c));
        // An empty table shows one empty row rather than none, so a row count of 1 does not mean
        // that something was bought.
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->rowHeight(0), 15);
        // The scroll bar does not exist until the rows need it, so scrollBar() can be null and has
        // to be tested before use, as gridScrolling does.
        QVERIFY(!grid->scrollBar());
    }
}

// Fills a table past its height and follows the current row and the top row through keys, clicks
// and a shrinking table. Both must stay within the rows there are.
void TestMainForm::gridScrolling()
{
    show();
    // A reference into the session, so the changes to it further down act on the live table. The
    // grid takes them over at the next refresh().
    TSheetTable &force = m_form->session().Sheet.table(TCategory::Force);
    force.Rows.clear();
    for (int i = 0; i < 8; ++i)
        force.Rows.append(
            TSheetRow{QStringLiteral("1"), QStringLiteral("Навык %1").arg(i), QStringLiteral("1")});
    m_form->refresh();
    auto *grid = get<SheetGrid>("SGrid2");
    // Five whole rows fit; the eighth row brings the scroll bar.
    QVERIFY(grid->scrollBar() && grid->scrollBar()->isVisible());
    // The bar counts rows, not pixels: eight rows less the five that fit leaves 3 as the lowest
    // possible top row.
    QCOMPARE(grid->scrollBar()->maximum(), 3);
    // A filled table does not highlight row 0 until the user has picked something.
    QVERIFY(!grid->isRowHighlighted(0));

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End);
    QCOMPARE(grid->selectedRow(), 7);
    QVERIFY(grid->isRowHighlighted(7));
    // The last of eight rows, number 7, is the fifth row shown, so the top one is 7 - 4 = 3.
    QCOMPARE(grid->topRow(), 3);
    QTest::keyClick(grid, Qt::Key_PageUp);
    // A page is the five rows that fit, so the step goes from 7 to 2. That row was above the
    // visible part, and the grid scrolls just far enough to make it the top one.
    QCOMPARE(grid->selectedRow(), 2);
    QCOMPARE(grid->topRow(), 2);
    QTest::keyClick(grid, Qt::Key_Home);
    QCOMPARE(grid->topRow(), 0);
    // A click picks the row under it, counted from the row at the top.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, QPoint(40, grid->contentsRect().top() + 15 + 7)));
    // The click was 15 + 7 pixels below the top of the contents: one row height and half of the
    // next, so the middle of the second row. With row 0 at the top that is row 1.
    QCOMPARE(grid->selectedRow(), 1);
    QVERIFY(grid->isRowHighlighted(1));
    // Beside the columns nothing is under the click: the row the keys act on stays, shown.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, QPoint(156, grid->contentsRect().top() + 7)));
    // The two visible columns are 133 and 19 wide, 152 together, so x = 156 is past them while
    // still inside the grid.
    QCOMPARE(grid->selectedRow(), 1);
    QVERIFY(grid->isRowHighlighted(1));
    // Puts the current row back on 7, so that cutting the table to two rows leaves it pointing
    // past the end and refresh() has to correct it.
    QTest::keyClick(grid, Qt::Key_End);

    // Fewer rows than the grid holds: no scroll bar, the top row shown, the current row kept
    // within the rows.
    force.Rows.resize(2);
    m_form->refresh();
    // Once made, the scroll bar stays and is hidden. That is why visibility is tested here and not
    // for null.
    QVERIFY(!grid->scrollBar()->isVisible());
    QCOMPARE(grid->topRow(), 0);
    // Row 7 no longer exists, so the current row becomes the last one left, 1. The highlight is
    // not carried over to it, as the user has not chosen that row.
    QCOMPARE(grid->selectedRow(), 1);
    QVERIFY(!grid->isRowHighlighted(1));
    // An emptied table shows no highlight on its empty row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, QPoint(40, grid->contentsRect().top() + 7)));
    // Confirms that there is a highlight to lose; otherwise the check after clear() would prove
    // nothing.
    QVERIFY(grid->isRowHighlighted(0));
    force.clear();
    m_form->refresh();
    QVERIFY(!grid->isRowHighlighted(0));
}

// Compares the order in which Tab visits the controls with the intended one: identity, tables,
// attribute values, their spin buttons, then the purchase panel.
void TestMainForm::tabOrder()
{
    QStringList expected = {QStringLiteral("ENameMen"), QStringLiteral("ENamePers"), QStringLiteral("CBRank"),
                            QStringLiteral("CBDay"),    QStringLiteral("CBMonth"),   QStringLiteral("SEYear"),
                            QStringLiteral("RBM"),      QStringLiteral("RBW")};
    for (int i = 2; i <= 10; ++i)
        expected << QStringLiteral("SGrid%1").arg(i);
    for (int i = 2; i <= 8; ++i)
        expected << QStringLiteral("Edit%1").arg(i);
    for (int i = 2; i <= 8; ++i)
        expected << QStringLiteral("SpinButton%1").arg(i);
    expected << QStringLiteral("btnOK") << QStringLiteral("ListBox1") << QStringLiteral("edUnits")
             << QStringLiteral("sbUnits") << QStringLiteral("mDescription");

    QStringList chain;
    // nextInFocusChain() runs in a ring through all the window's widgets, so the walk needs a
    // fixed start and an end of its own. It stops after as many names as are expected, 36; a
    // control missing from the ring lets a later name move up and the comparison fails.
    QWidget *w = get<QWidget>("ENameMen");
    while (chain.size() < expected.size()) {
        // Skips what Tab does not stop at, the unnamed inner parts of compound controls, and
        // widgets that pass their focus on to another. Disabled ones are kept: edUnits, sbUnits
        // and btnOK are off at this point but belong in the order.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && !w->focusProxy())
            chain << w->objectName();
        w = w->nextInFocusChain();
    }
    QCOMPARE(chain, expected);
}

// Checks the contents and order of the menus by object name, and the top captions with their &
// marks, which set the Alt letters.
void TestMainForm::menuTree()
{
    // Turns a menu into names that can be compared. A submenu is represented by an action without
    // a useful name of its own, so the menu's name is taken, and a separator becomes "-".
    const auto names = [](const QList<QAction *> &actions) {
        QStringList out;
        for (QAction *a : actions)
            out << (a->isSeparator() ? QStringLiteral("-")
                    : a->menu()      ? a->menu()->objectName()
                                     : a->objectName());
        return out;
    };
    QMenuBar *bar = m_form->menuBar();
    QStringList captions;
    for (QAction *a : bar->actions())
        captions << a->text();
    QCOMPARE(captions, QStringList({QStringLiteral("&Персонаж"), QStringLiteral("П&равка"),
                                    QStringLiteral("&Настройка"), QStringLiteral("По&мощь"),
                                    QStringLiteral("&Выход")}));
    // ExitProgram sits on the bar as a plain action, so its own name appears among the names of
    // menus.
    QCOMPARE(names(bar->actions()),
             QStringList({QStringLiteral("mmChar"), QStringLiteral("mmEdit"), QStringLiteral("mmVip"),
                          QStringLiteral("mmHelp"), QStringLiteral("ExitProgram")}));
    QCOMPARE(names(get<QMenu>("mmEdit")->actions()),
             QStringList({QStringLiteral("acUndo"), QStringLiteral("acRedo")}));
    QCOMPARE(names(get<QMenu>("mmChar")->actions()),
             QStringList({QStringLiteral("mReName"), QStringLiteral("-"), QStringLiteral("acNewChar"),
                          QStringLiteral("acSaveChar"), QStringLiteral("acLoadChar"),
                          QStringLiteral("mRestore"), QStringLiteral("acDeleteChar"), QStringLiteral("-"),
                          QStringLiteral("acPrint"), QStringLiteral("acSavePdf")}));
    QCOMPARE(names(get<QMenu>("mmVip")->actions()),
             QStringList({QStringLiteral("mTypeGen"), QStringLiteral("mEditSkill")}));
    QCOMPARE(get<QMenu>("mTypeGen")->title(), QStringLiteral("тип генерации"));
    QCOMPARE(names(get<QMenu>("mTypeGen")->actions()),
             QStringList({QStringLiteral("acStandart"), QStringLiteral("acWithBonus"),
                          QStringLiteral("acCountBonus"), QStringLiteral("acFree")}));
    QCOMPARE(names(get<QMenu>("mmHelp")->actions()), QStringList({QStringLiteral("mAbout")}));

    m_form->show();
    // Leaving must close the window without a question, which promptsDone() confirms.
    get<QAction>("ExitProgram")->trigger();
    QVERIFY(!m_form->isVisible());
    QVERIFY(promptsDone());
}

// An empty hint means the tool tip is not checked: QAction makes one up from its text if none was
// set. onToolBar must be true for the same commands that have a "tbac" entry in kPlaces.
void TestMainForm::commands_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("onToolBar");
    QTest::newRow("acNewChar") << QByteArray("acNewChar") << "Очистить форму"
                               << "Новый персонаж" << QKeySequence(QStringLiteral("Ctrl+N")) << true;
    QTest::newRow("acSaveChar") << QByteArray("acSaveChar") << "Сохранить"
                                << "Сохранить" << QKeySequence(QStringLiteral("Ctrl+S")) << true;
    QTest::newRow("acLoadChar") << QByteArray("acLoadChar") << "Загрузить"
                                << "Загрузить" << QKeySequence(QStringLiteral("Ctrl+L")) << true;
    QTest::newRow("acDeleteChar") << QByteArray("acDeleteChar") << "Удалить"
                                  << "Удалить" << QKeySequence(QStringLiteral("Ctrl+D")) << true;
    QTest::newRow("acPrint") << QByteArray("acPrint") << "Печать"
                             << "Печать листа персонажа" << QKeySequence(QStringLiteral("Ctrl+P")) << true;
    QTest::newRow("acSavePdf") << QByteArray("acSavePdf") << "Сохранить в PDF…"
                               << "Сохранить лист персонажа в PDF" << QKeySequence(QStringLiteral("Ctrl+E"))
                               << false;
    QTest::newRow("acStandart") << QByteArray("acStandart") << "стандартная"
                                << "" << QKeySequence() << false;
    QTest::newRow("acWithBonus") << QByteArray("acWithBonus") << "с заданием плюшек"
                                 << "" << QKeySequence() << false;
    QTest::newRow("acCountBonus") << QByteArray("acCountBonus") << "подсчет плюшек"
                                  << "" << QKeySequence() << false;
    QTest::newRow("acFree") << QByteArray("acFree") << "свободная"
                            << "" << QKeySequence() << false;
    QTest::newRow("mReName") << QByteArray("mReName") << "Переименовать"
                             << "" << QKeySequence() << false;
    QTest::newRow("mEditSkill") << QByteArray("mEditSkill") << "навыки, особенности, ритуалы"
                                << "" << QKeySequence() << false;
    QTest::newRow("mAbout") << QByteArray("mAbout") << "О программе"
                            << "" << QKeySequence() << false;
}

// Checks each command once as an action, and its tool button where there is one.
void TestMainForm::commands()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, onToolBar);
    auto *action = get<QAction>(name.constData());
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    // This covers the four generation modes too: they are plain commands, and the current mode is
    // told by the window title, not by a mark in the menu.
    QVERIFY(!action->isCheckable());
    if (!hint.isEmpty())
        QCOMPARE(action->toolTip(), hint);
    // findChild() is used because a missing button is a valid result here, for commands that are
    // in the menu but not on the bar.
    auto *button = m_form->findChild<QToolButton *>(QStringLiteral("tb") + QLatin1String(name));
    QCOMPARE(button != nullptr, onToolBar);
    if (button) {
        // The button shows the action itself, so enabling, icon and tool tip follow it without
        // code of their own; startState relies on this for tbacSaveChar.
        QCOMPARE(button->defaultAction(), action);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(button->autoRaise());
    }
}

// Describes a window nobody has touched. Other tests take these values as their starting point,
// above all 100 points, attributes of 1 and the year 1500.
void TestMainForm::startState()
{
    QCOMPARE(m_form->windowTitle(), kStartTitle);
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("100"));
    for (int i = 2; i <= 8; ++i)
        QCOMPARE(get<QLineEdit>(qPrintable(QStringLiteral("Edit%1").arg(i)))->text(), QStringLiteral("1"));
    for (int i = 2; i <= 10; ++i) {
        auto *grid = get<SheetGrid>(qPrintable(QStringLiteral("SGrid%1").arg(i)));
        QCOMPARE(grid->rowCount(), 1);
        // Column 1 is the name. It is empty in the one row an empty table shows.
        QCOMPARE(grid->cellText(0, 1), QString());
    }
    for (const QString &name : kStorageCommands)
        QVERIFY2(!get<QAction>(qPrintable(name))->isEnabled(), qPrintable(name));
    QVERIFY(get<QAction>("acNewChar")->isEnabled());
    QVERIFY(get<QToolButton>("tbacNewChar")->isEnabled());
    QVERIFY(!get<QToolButton>("tbacSaveChar")->isEnabled());
    // The units field, its spin button and OK are off because no category is open and nothing is
    // chosen.
    QVERIFY(!get<QLineEdit>("edUnits")->isEnabled());
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("0"));
    QVERIFY(!get<SpinButton>("sbUnits")->isEnabled());
    QVERIFY(!get<QPushButton>("btnOK")->isEnabled());
    QCOMPARE(get<QListWidget>("ListBox1")->count(), 0);
    QCOMPARE(get<EditableComboBox>("ENameMen")->itemTexts(),
             QStringList({QStringLiteral("Ivan"), QStringLiteral("Petr")}));
    QCOMPARE(get<YearBox>("SEYear")->yearText(), QStringLiteral("1500"));
    // A new sheet has no sex chosen, which printChecksTheIdentityFirst uses to make printing fail
    // its first check.
    QVERIFY(!get<QRadioButton>("RBM")->isChecked());
    QVERIFY(!get<QRadioButton>("RBW")->isChecked());
    QVERIFY(promptsDone());
}

// Presses the shortcuts of the storage commands while those are disabled, then Ctrl+N, which is
// not bound to the storage state.
void TestMainForm::shortcutsFollowTheStorageState()
{
    show();
    // QSignalSpy cannot be copied, which a QList needs of its elements, so the list holds shared
    // pointers to the spies.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const char *name : {"acSaveChar", "acLoadChar", "acDeleteChar", "acPrint", "acSavePdf"})
        spies << std::make_shared<QSignalSpy>(get<QAction>(name), &QAction::triggered);
    // The keys go to the widget with the focus, as from a keyboard. A table is chosen because it
    // has no editing shortcuts of its own that could swallow them.
    get<QWidget>("SGrid2")->setFocus();
    for (Qt::Key key : {Qt::Key_S, Qt::Key_L, Qt::Key_D, Qt::Key_P, Qt::Key_E})
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    // A disabled action does not fire on its shortcut, so none of the spies may have counted
    // anything.
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);

    // Ctrl+N works at any time: a raised attribute goes back with the rest of the sheet.
    QTest::mouseClick(get<SpinButton>("SpinButton3")->upButton(), Qt::LeftButton);
    QCOMPARE(get<QLineEdit>("Edit3")->text(), QStringLiteral("2"));
    // Raising an attribute by one costs 5 points: from 1 to 2 leaves 95.
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("95"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(get<QLineEdit>("Edit3")->text(), QStringLiteral("1"));
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("100"));
    QVERIFY(promptsDone());
}

// A line edit has its own use for some Ctrl keys and could take them before the menu sees them.
// The test puts the focus in the character box and checks that the command wins.
void TestMainForm::commandShortcutsWorkInTextFields()
{
    show();
    get<QWidget>("ENamePers")->setFocus();
    // The names and the storage flag are set directly, which leaves out the lookup a user would
    // cause by leaving the boxes. The commands become enabled with refresh().
    m_form->session().Sheet.Identity.PlayerName = QStringLiteral("Ivan");
    m_form->session().Sheet.Identity.CharacterName = QStringLiteral("Hero");
    m_form->storage().StorageEnabled = true;
    m_form->refresh();
    for (const QString &name : kStorageCommands)
        QVERIFY(get<QAction>(qPrintable(name))->isEnabled());
    // Ctrl+D deletes a character here, not the character right of the cursor.
    m_prompter.expectMessage(MsgType::Confirm,
                             QStringLiteral("Вы действительно хотите удалить персонажа Hero\n\rигрока Ivan?"),
                             MsgButtons::YesNo, MsgAnswer::No);
    // The answer queued above is No, so the test ends with the character still there. Had the box
    // itself taken the key, the expected question would be missing in promptsDone().
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(promptsDone());
    QCOMPARE(get<EditableComboBox>("ENamePers")->currentText(), QStringLiteral("Hero"));
}

// Follows one attribute up and down with its cost, then checks that another spin button moves its
// own value and leaves the neighbour alone.
void TestMainForm::attributeSpinButtons()
{
    SpinButton *spin = get<SpinButton>("SpinButton2");
    auto *edit = get<QLineEdit>("Edit2");
    auto *points = get<QLabel>("LPriz");
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("3"));
    // Two steps at 5 points each take 100 to 90. The new value must reach the session as well as
    // the edit.
    QCOMPARE(points->text(), QStringLiteral("90"));
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("3"));
    // Three clicks down from 3 give 2, 1 and 1 again: the last one meets the lower limit and must
    // neither change the value nor pay anything back.
    for (const char *expected : {"2", "1", "1"}) {
        QTest::mouseClick(spin->downButton(), Qt::LeftButton);
        QCOMPARE(edit->text(), QLatin1String(expected));
    }
    // All that was paid has come back. 105 here would mean that the click at the limit had been
    // refunded.
    QCOMPARE(points->text(), QStringLiteral("100"));
    // Each spin button drives its own attribute.
    QTest::mouseClick(get<SpinButton>("SpinButton8")->upButton(), Qt::LeftButton);
    QCOMPARE(get<QLineEdit>("Edit8")->text(), QStringLiteral("2"));
    QCOMPARE(get<QLineEdit>("Edit7")->text(), QStringLiteral("1"));
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::GoodLuck), QStringLiteral("2"));
    QVERIFY(promptsDone());
}

// Holding an arrow must repeat the step until the limit. The timing belongs to the button, so the
// test waits for the value, not for a number of steps.
void TestMainForm::heldSpinButtonRepeats()
{
    show();
    QToolButton *up = get<SpinButton>("SpinButton4")->upButton();
    QTest::mousePress(up, Qt::LeftButton);
    // The upper limit of the standard mode is 5. The three seconds are a ceiling for slow
    // machines; the macro returns as soon as the value is there.
    QTRY_COMPARE_WITH_TIMEOUT(get<QLineEdit>("Edit4")->text(), QStringLiteral("5"), 3000);
    QTest::mouseRelease(up, Qt::LeftButton);
    // The limit ends the steps, not the release.
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("80"));

    // Each units step sends the focus to OK; repeats past the limit do not take it back.
    clickLabel("Force");
    // Choosing the entry is what enables sbUnits; before that its arrows would do nothing.
    clickItem(QStringLiteral("Бег"));
    up = get<SpinButton>("sbUnits")->upButton();
    QTest::mousePress(up, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(get<QLineEdit>("edUnits")->text(), QStringLiteral("5"), 3000);
    // The button is still held at the limit. The pause lets several more repeats arrive, and those
    // are the ones that must not pull the focus back from OK.
    QTest::qWait(300);
    QTest::mouseRelease(up, Qt::LeftButton);
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("5"));
    // The focus went to OK with a units step while the mouse button was still down, and has to be
    // there after the release too.
    QCOMPARE(QApplication::focusWidget(), get<QWidget>("btnOK"));
    QVERIFY(promptsDone());
}

// A damaged catalogue's description of one 5,000-letter word: the box holds it whole and copies
// it as it stands; the next ordinary entry wraps at word boundaries again.
void TestMainForm::enormousWordIsShownWhole()
{
    // 5000 copies of one Cyrillic letter without a space, so there is no word boundary to wrap at.
    const QString word(5000, QChar(0x0436));
    // Written after the window was opened: a catalogue is read when its category is clicked, so
    // the new file still counts.
    writeLines1251(m_dir->attributes(QStringLiteral("Dexterity.txt")),
                   {QStringLiteral("#Слово*простой$1"), word, QStringLiteral("#Бег*простой$1"),
                    QStringLiteral("Быстрый бег по пересечённой местности.")});
    show();
    auto *box = get<QPlainTextEdit>("mDescription");
    // Remembered before anything is shown, because the long word may make the box wrap in another
    // way for a time. The end of the test checks that this has been undone.
    const QTextOption::WrapMode ordinary = box->wordWrapMode();
    clickLabel("Dexterity");
    clickItem(QStringLiteral("Слово"));
    const QString shown = box->toPlainText();
    QVERIFY(shown.contains(word));
    box->selectAll();
    box->copy();
    // The clipboard must hold the text without breaks added for display; wrapping is a matter of
    // painting and must not become part of the text.
    QCOMPARE(QApplication::clipboard()->text(), shown);
    // A QTextDocument counts one paragraph mark more than the plain text has, hence the - 1. Equal
    // lengths show that no extra characters were put into the document.
    QCOMPARE(box->document()->characterCount() - 1, shown.size());

    clickItem(QStringLiteral("Бег"));
    QVERIFY(box->toPlainText().contains(QStringLiteral("Быстрый бег по пересечённой местности.")));
    QCOMPARE(box->wordWrapMode(), ordinary);
    QCOMPARE(ordinary, QTextOption::WrapAtWordBoundaryOrAnywhere);
    QVERIFY(promptsDone());
}

// Measures painting, not reading: a name of eight million letters is loaded first, and the clock
// covers just the drawing of the list and later of the grid.
void TestMainForm::enormousNameKeepsTheWindowAnswering()
{
    // A damaged catalogue's line of megabytes: the list and the grid must still paint at once.
    const QString name(8'000'000, QChar(0x0436));
    writeLines1251(m_dir->attributes(QStringLiteral("Force.txt")),
                   {QLatin1Char('#') + name + QStringLiteral("*простой$1"), QStringLiteral("Длинное."),
                    QStringLiteral("#Бег*простой$1"), QStringLiteral("Быстрый бег.")});
    show();
    clickLabel("Force");
    auto *list = get<QListWidget>("ListBox1");
    // The whole name is kept in the item. Any shortening for speed has to happen while painting,
    // since the purchase below needs the full text.
    QCOMPARE(list->item(0)->text(), name);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(list->currentRow(), 0);
    QElapsedTimer clock;
    clock.start();
    // grab() paints at once and returns when it is done, so the elapsed time is the time of
    // painting, independent of when the screen would refresh.
    list->grab();
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("the list took %1 ms").arg(clock.elapsed())));

    // One unit of the long entry is bought so that the same name appears in the table, whose
    // painting is separate from the list's.
    QTest::mouseClick(get<SpinButton>("sbUnits")->upButton(), Qt::LeftButton);
    QTest::mouseClick(get<QPushButton>("btnOK"), Qt::LeftButton);
    auto *grid = get<SheetGrid>("SGrid2");
    QCOMPARE(grid->cellText(0, 1), name);
    // restart() sets the clock back to zero, so the time of the click and the purchase is not
    // counted.
    clock.restart();
    grid->grab();
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("the grid took %1 ms").arg(clock.elapsed())));
    QVERIFY(promptsDone());
}

// The value boxes look like edits but are read-only: a typed number would get past the costs and
// limits that the steps apply.
void TestMainForm::valueBoxesTakeNoTyping()
{
    show();
    TSheetSession &session = m_form->session();
    auto *edit = get<QLineEdit>("Edit5");
    QVERIFY(edit->isReadOnly());
    QVERIFY(get<QLineEdit>("edUnits")->isReadOnly());
    edit->setFocus();
    // With the whole text selected, an editable box would be replaced by "5" or emptied by
    // Backspace and Delete, so an unchanged "1" proves that the three kinds of input are refused.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QCOMPARE(session.Sheet.attribute(TCategory::Thinking), QStringLiteral("1"));
    QCOMPARE(session.Sheet.Points, 100);

    // Up and Down step it as its arrows do: charged, held to the limits, the focus kept.
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("2"));
    QCOMPARE(session.Sheet.Points, 95);
    QVERIFY(edit->hasFocus());
    // The new value is selected, as in a spin box, which a screen reader reads out.
    QCOMPARE(edit->selectedText(), QStringLiteral("2"));
    // The value is 2 here and the limit 5, so the last two of these five keys come too late to
    // have an effect and must cost nothing.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QString::number(session.Limits.AttrMax));
    // With a limit of 5 this is 100 - 5 * (5 - 1) = 80: four paid steps from the starting value of
    // 1.
    QCOMPARE(session.Sheet.Points, 100 - 5 * (session.Limits.AttrMax - 1));
    // Again more keys than steps: four lead back to 1, the other two must not refund anything.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QString::number(session.Limits.AttrMin));
    QCOMPARE(session.Sheet.Points, 100);

    // A value the file already held shows as it stands.
    session.Sheet.attribute(TCategory::Thinking) = QStringLiteral("100");
    // 100 lies above the limit of this mode. refresh() shows the value without bringing it into
    // the range, since a loaded sheet is not to be changed by being displayed.
    m_form->refresh();
    QCOMPARE(edit->text(), QStringLiteral("100"));
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(edit->text(), QStringLiteral("100"));
    QVERIFY(promptsDone());
}

// Opening the rituals without magic gives a message and leaves the panel as it was, so the entries
// of the previous category are still listed.
void TestMainForm::ritualsWithoutMagicAsks()
{
    clickLabel("Force");
    // Taken before the refused click. Checking it against 2 makes sure the later comparison is not
    // one empty list with another.
    const int count = get<QListWidget>("ListBox1")->count();
    QCOMPARE(count, 2);
    m_prompter.expectMessage(MsgType::Confirm, QStringLiteral("Ваш персонаж не знаком с магией"),
                             MsgButtons::Ok);
    clickLabel("Rituals");
    QVERIFY(promptsDone());
    QCOMPARE(get<QListWidget>("ListBox1")->count(), count);
}

// Follows a purchase from the open category to the row in the table, and checks at each stage
// which controls of the panel are on.
void TestMainForm::buySkillWithUnits()
{
    show();
    clickLabel("Force");
    auto *list = get<QListWidget>("ListBox1");
    QCOMPARE(list->item(0)->text(), QStringLiteral("Бег"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Борьба"));
    QVERIFY(get<QLineEdit>("edUnits")->isEnabled());
    // The category has units, so the field is on, but there is nothing to count until an entry is
    // chosen.
    QVERIFY(!get<SpinButton>("sbUnits")->isEnabled());
    QVERIFY(!get<QPushButton>("btnOK")->isEnabled());

    clickItem(QStringLiteral("Бег"));
    // The description box is made up of the kind, the price in brackets, an empty line and the
    // catalogue's text.
    QCOMPARE(get<QPlainTextEdit>("mDescription")->toPlainText(),
             QStringLiteral("простой\n(цена: 1)\n\nБыстрый бег."));
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("0"));
    QVERIFY(get<SpinButton>("sbUnits")->isEnabled());
    QVERIFY(get<QPushButton>("btnOK")->isEnabled());
    // After a click in the list the focus goes to OK, so Enter would finish the purchase.
    QCOMPARE(QApplication::focusWidget(), get<QWidget>("btnOK"));

    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(get<SpinButton>("sbUnits")->upButton(), Qt::LeftButton);
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("3"));
    // Paid, but shown only once bought.
    QCOMPARE(m_form->session().Sheet.Points, 97);
    // Units are paid for in the session at each step, 3 times 1 point, while the label waits for
    // the purchase. Code that changes Points has to call for the display itself, as
    // boxShowsTheStateReached does with showPoints().
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("100"));

    QTest::mouseClick(get<QPushButton>("btnOK"), Qt::LeftButton);
    auto *grid = get<SheetGrid>("SGrid2");
    // Still one row: the first purchase takes the place of the empty row instead of following it.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->cellText(0, 0), QStringLiteral("1"));
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("Бег"));
    QCOMPARE(grid->cellText(0, 2), QStringLiteral("3"));
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("97"));
    // The panel returns to having nothing chosen, so a second press of OK cannot buy the same
    // entry again.
    QVERIFY(!get<QPushButton>("btnOK")->isEnabled());
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(get<QPlainTextEdit>("mDescription")->toPlainText(), QString());
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("0"));
    QVERIFY(promptsDone());
}

// Moving through the list with the keys must have the same effect as clicking: the session's
// selected index and the description follow the current entry.
void TestMainForm::listFollowsTheKeyboard()
{
    show();
    clickLabel("Force");
    clickItem(QStringLiteral("Бег"));
    auto *list = get<QListWidget>("ListBox1");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(m_form->session().Panel.Selected, 1);
    QVERIFY(
        get<QPlainTextEdit>("mDescription")->toPlainText().endsWith(QStringLiteral("Борьба без оружия.")));
    QVERIFY(promptsDone());
}

// Features have no units. Where the price has levels, OK asks for one first and what was answered
// becomes the price of the row.
void TestMainForm::buyFeatureWithLevels()
{
    clickLabel("Features");
    QVERIFY(!get<QLineEdit>("edUnits")->isEnabled());
    clickItem(QStringLiteral("Сила духа"));
    // The units are fixed at 1 for a feature, and its spin button stays off even with an entry
    // chosen.
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("1"));
    QVERIFY(!get<SpinButton>("sbUnits")->isEnabled());
    // The question carries the price part of the catalogue line. The answer 4 is both the price
    // shown in column 0 and what is taken from the points: 100 - 4 = 96.
    m_prompter.expectRefine(QStringLiteral("2/4/6"), false, {QStringLiteral("4"), QString()});
    QTest::mouseClick(get<QPushButton>("btnOK"), Qt::LeftButton);
    QVERIFY(promptsDone());
    auto *grid = get<SheetGrid>("SGrid9");
    QCOMPARE(grid->cellText(0, 0), QStringLiteral("4"));
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("Сила духа"));
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("96"));
}

// Covers the row commands on the table itself: Insert changes the units, Delete removes the row,
// and both settle the difference in points.
void TestMainForm::gridKeys()
{
    show();
    TSheetTable &force = m_form->session().Sheet.table(TCategory::Force);
    force.Rows = {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
                  {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")}};
    // The rows are put in without a purchase, so the points are set to match: 1 * 3 + 2 * 1 = 5
    // spent, 95 left. The later refunds come out right because of this.
    m_form->session().Sheet.Points = 95;
    m_form->refresh();
    auto *grid = get<SheetGrid>("SGrid2");
    QCOMPARE(grid->rowCount(), 2);
    grid->setFocus();
    grid->setCurrentCell(0, 1);

    // Qt's code for "-" is the Insert code of the rules; it must not act as Insert.
    QTest::keyClick(grid, Qt::Key_Minus);
    // The same trap with the full stop: its Qt code equals the Windows virtual key code of Delete,
    // so a row would vanish if the two numberings were mixed up.
    QTest::keyClick(grid, Qt::Key_Period);
    // Nor do the other keys ask for a row command.
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Comma, Qt::Key_Slash})
        QTest::keyClick(grid, key);
    // Insert asks for a new value, so an unexpected question here would mean that one of the keys
    // was taken for it.
    QVERIFY(promptsDone());

    m_prompter.expectQuery(QStringLiteral("Новое значение"), QStringLiteral("Введите новое значение навыка"),
                           QStringLiteral("3"), QStringLiteral("2"));
    QTest::keyClick(grid, Qt::Key_Insert);
    QVERIFY(promptsDone());
    QCOMPARE(grid->cellText(0, 2), QStringLiteral("2"));
    // Going from 3 units to 2 at 1 point each returns one point: 95 becomes 96.
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("96"));

    // "Борьба" cost 2 for its single unit, so deleting it brings 96 to 98.
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("Бег"));
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("98"));
    // The deleted row was the last one; the current row moves up to the one that is left, so that
    // the next Delete has a target.
    QCOMPARE(grid->selectedRow(), 0);
    QTest::keyClick(grid, Qt::Key_Delete);
    // The table is empty now and shows its one empty row. The two points for "Бег" bring the total
    // back to 100.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->cellText(0, 1), QString());
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("100"));
    // Nothing left to remove.
    QTest::keyClick(grid, Qt::Key_Delete);
    // Delete on the empty row must not pay anything back a second time.
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("100"));

    // Insert does nothing among the features.
    m_form->session().Sheet.table(TCategory::Features).Rows = {
        {QStringLiteral("4"), QStringLiteral("Экстрасенс"), QStringLiteral("")}};
    m_form->refresh();
    auto *features = get<SheetGrid>("SGrid9");
    features->setFocus();
    QTest::keyClick(features, Qt::Key_Insert);
    // No question about a new value may have come up, since a feature has no units to change.
    QVERIFY(promptsDone());
    QCOMPARE(features->cellText(0, 1), QStringLiteral("Экстрасенс"));
}

SheetGrid *TestMainForm::focusForceRows(const QVector<TSheetRow> &rows, int current)
{
    m_form->session().Sheet.table(TCategory::Force).Rows = rows;
    m_form->refresh();
    // Clearing comes after the rows are in place and shown, so tests can count undo steps from
    // zero.
    m_form->history().clear();
    auto *grid = get<SheetGrid>("SGrid2");
    grid->setFocus();
    // Set after refresh(), which may correct the current row to fit the new number of rows. Column
    // 1 is used throughout these tests.
    grid->setCurrentCell(current, 1);
    return grid;
}

// Keys that might be mistaken for a row command: moving keys, letters, the minus sign and F2
// together with a modifier. They are passed as int and turned back into Qt's types in the test.
void TestMainForm::otherKeysAskNoRowCommand_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const std::pair<const char *, std::pair<Qt::Key, Qt::KeyboardModifiers>> rows[] = {
        {"Up", {Qt::Key_Up, Qt::NoModifier}},
        {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}},
        {"Right", {Qt::Key_Right, Qt::NoModifier}},
        {"Home", {Qt::Key_Home, Qt::NoModifier}},
        {"End", {Qt::Key_End, Qt::NoModifier}},
        {"PageUp", {Qt::Key_PageUp, Qt::NoModifier}},
        {"letter", {Qt::Key_A, Qt::NoModifier}},
        {"capital letter", {Qt::Key_A, Qt::ShiftModifier}},
        {"minus", {Qt::Key_Minus, Qt::NoModifier}},
        {"Backspace", {Qt::Key_Backspace, Qt::NoModifier}},
        {"Escape", {Qt::Key_Escape, Qt::NoModifier}},
        {"Shift+F2", {Qt::Key_F2, Qt::ShiftModifier}},
        {"Ctrl+F2", {Qt::Key_F2, Qt::ControlModifier}},
    };
    for (const auto &[name, key] : rows)
        QTest::newRow(name) << int(key.first) << int(key.second);
}

void TestMainForm::otherKeysAskNoRowCommand()
{
    // Only Delete, Insert and F2 ask for a row command: no other key runs one, and none
    // leaves a step to undo.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    show();
    // Two rows with the second current, so a key that wrongly deleted or changed something would
    // show up in either row.
    SheetGrid *grid = focusForceRows({{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
                                      {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")}},
                                     1);
    // A copy of the whole sheet, not a reference, so that any change is found, points and identity
    // included.
    const TCharacterSheet before = m_form->session().Sheet;
    QSignalSpy asked(grid, &SheetGrid::rowCommandRequested);
    QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(promptsDone());
    // Three separate checks: the grid did not ask, nothing was recorded for undo, and the sheet is
    // equal to the copy.
    QCOMPARE(asked.count(), 0);
    QCOMPARE(m_form->history().stack().count(), 0);
    QVERIFY(m_form->session().Sheet == before);
}

void TestMainForm::heldRowKeyActsOnce()
{
    // A held Delete deletes one row, on the grid that has the focus, as one step.
    show();
    // A row in the neighbouring table SGrid3, which must survive. It shows that Delete acts on the
    // focused grid and is not shared by all of them.
    m_form->session().Sheet.table(TCategory::Endurance).Rows = {
        {QStringLiteral("1"), QStringLiteral("Марш"), QStringLiteral("1")}};
    // Three rows, so that a Delete acting on each repeat would have enough to remove: four key
    // presses would empty the table.
    SheetGrid *grid = focusForceRows({{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("1")},
                                      {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")},
                                      {QStringLiteral("1"), QStringLiteral("Плавание"), QStringLiteral("1")}},
                                     0);
    QSignalSpy asked(grid, &SheetGrid::rowCommandRequested);
    QSignalSpy otherAsked(get<SheetGrid>("SGrid3"), &SheetGrid::rowCommandRequested);
    QTest::keyPress(grid, Qt::Key_Delete);
    // The key's repeats, as the keyboard sends them while it is held: to the shortcuts first.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an automatic repeat, which is how a handler can
        // tell it from a new press.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
        // Qt offers a key to the shortcuts first and sends it to the widget if none takes it. The
        // test keeps that order, because a repeat could set off the command on either way.
        if (!qt_sendShortcutOverrideEvent(grid, repeat.timestamp(), Qt::Key_Delete, Qt::NoModifier, QString(),
                                          true))
            QApplication::sendEvent(grid, &repeat);
    }
    QTest::keyRelease(grid, Qt::Key_Delete);
    QCOMPARE(asked.count(), 1);
    // The signal carries the category, the row at the moment of the key press and the command, so
    // the receiver does not have to ask the grid again.
    QCOMPARE(asked.first().at(0).value<TCategory>(), TCategory::Force);
    QCOMPARE(asked.first().at(1).toInt(), 0);
    QCOMPARE(asked.first().at(2).value<RowCommand>(), RowCommand::DeleteRow);
    QCOMPARE(otherAsked.count(), 0);
    QCOMPARE(grid->rowCount(), 2);
    // "Бег" in row 0 is gone and "Борьба" has moved up. One further deletion would have put
    // "Плавание" here.
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("Борьба"));
    QCOMPARE(get<SheetGrid>("SGrid3")->rowCount(), 1);
    // One key press is one step to undo, however long the key was held.
    QCOMPARE(m_form->history().stack().count(), 1);
}

// The three rows cover a mode that fixes the points itself, one that asks for them, and one that
// is refused. An empty pointsTyped means that no input box is expected.
void TestMainForm::modeCommands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("pointsTyped");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("attribute");
    // The confirmations are compared as a whole, line breaks included, so a change of wording in
    // the program has to be repeated here.
    const QString countBonus = QStringLiteral(
        "Подсчет необходимого количества плюшек - это генерация наоборот.\nДанный вид генерации "
        "подразумевает, что:\n"
        "- значение любого атрибута находится между 0 и 100,\n- значение любого навыка не превышает 100,\n"
        "- количество начальных плюшек равно 0, затем они накапливаются,\n"
        "- в конце генерации Вы увидете сколько плюшек необходимо для создания\n  Вашего "
        "персонажа.\nУстраивает?");
    const QString free =
        QStringLiteral("Свободный вариант генерации подразумевает, что:\n"
                       "- значение любого атрибута находится между 0 и 100,\n"
                       "- значение любого навыка не превышает 100,\n"
                       "- количество начальных плюшек Вы задаете самостоятельно.\nУстраивает?");
    const QString withBonus =
        QStringLiteral("Генерация с заданием плюшек подразумевает, что:\n"
                       "- значение любого атрибута находится между 1 и 5,\n"
                       "- значение любого навыка не превышает 5,\n"
                       "- количество начальных плюшек Вы задаете самостоятельно.\nУстраивает?");
    QTest::newRow("count bonus") << QByteArray("acCountBonus") << countBonus << true << ""
                                 << "Морвента. Генерация персонажа. Подсчет плюшек."
                                 << "0"
                                 << "0";
    // The 250 typed into the box appears in the title and as the points. Attributes start at 0,
    // the lower end of the range this mode announces.
    QTest::newRow("free, 250") << QByteArray("acFree") << free << true << "250"
                               << "Морвента. Генерация персонажа. 250 плюшек."
                               << "250"
                               << "0";
    // Cancel keeps what was there before: the standard title, the raised attribute of 2 and its
    // cost, 100 - 5 = 95.
    QTest::newRow("with bonus cancelled") << QByteArray("acWithBonus") << withBonus << false << ""
                                          << "Морвента. Генерация персонажа. 100 плюшек."
                                          << "95"
                                          << "2";
}

void TestMainForm::modeCommands()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, confirmation);
    QFETCH(bool, confirmed);
    QFETCH(QString, pointsTyped);
    QFETCH(QString, title);
    QFETCH(QString, points);
    QFETCH(QString, attribute);
    // An attribute is raised first so that the outcomes differ: a confirmed mode starts the sheet
    // afresh, a cancelled one has to leave the 2 alone.
    QTest::mouseClick(get<SpinButton>("SpinButton2")->upButton(), Qt::LeftButton);
    m_prompter.expectMessage(MsgType::Confirm, confirmation, MsgButtons::OkCancel,
                             confirmed ? MsgAnswer::Ok : MsgAnswer::Cancel);
    // The box offers 100 as its default and the test types something else, so the number used
    // cannot be the default by accident.
    if (!pointsTyped.isEmpty())
        m_prompter.expectInputBox(
            QStringLiteral("Плюшки"),
            QStringLiteral("Введите необходимое количество плюшек.\n\rНе переусердствуйте!"),
            QStringLiteral("100"), pointsTyped);
    // trigger() returns after the whole dialogue has taken place, which is why the answers are
    // queued above it.
    get<QAction>(command.constData())->trigger();
    QVERIFY(promptsDone());
    QCOMPARE(m_form->windowTitle(), title);
    QCOMPARE(get<QLabel>("LPriz")->text(), points);
    QCOMPARE(get<QLineEdit>("Edit2")->text(), attribute);
    // An attribute that was not touched: a confirmed mode sets it to the new starting value like
    // the others, a cancelled one leaves it at 1.
    QCOMPARE(get<QLineEdit>("Edit6")->text(), confirmed ? attribute : QStringLiteral("1"));
}

// Goes through the identity inputs one after the other and checks that each reaches the session,
// and that clearing the session empties the inputs again.
void TestMainForm::identityEditsGoToTheSession()
{
    show();
    // The reference stays good through the whole test because a new character is cleared in the
    // sheet that is there, so the same object can be read after each step.
    const TIdentity &id = m_form->session().Sheet.Identity;
    auto *player = get<EditableComboBox>("ENameMen");
    auto *character = get<EditableComboBox>("ENamePers");
    // Gives the sheet something to lose when the player's name is edited.
    QTest::mouseClick(get<SpinButton>("SpinButton2")->upButton(), Qt::LeftButton);

    // An edit in the player box clears the sheet at once; leaving it looks the player up.
    player->setFocus();
    QTest::keyClicks(player, QStringLiteral("Anna"));
    QCOMPARE(id.PlayerName, QStringLiteral("Anna"));
    QCOMPARE(player->currentText(), QStringLiteral("Anna"));
    QCOMPARE(get<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
    // Leaving the box looks Anna up. She is in no catalogue, and that is no error: a new player
    // gets no message, unlike Ivan, whose listed file is missing.
    character->setFocus();
    QVERIFY(promptsDone());
    QTest::keyClicks(character, QStringLiteral("Hero"));
    QCOMPARE(id.CharacterName, QStringLiteral("Hero"));
    // The character's name is in the session already, but saving is not enabled until the box has
    // been left.
    QVERIFY(!get<QAction>("acSaveChar")->isEnabled());
    get<QWidget>("CBRank")->setFocus();
    for (const QString &name : kStorageCommands)
        QVERIFY2(get<QAction>(qPrintable(name))->isEnabled(), qPrintable(name));

    // The plain inputs.
    QTest::keyClicks(get<QWidget>("CBRank"), QStringLiteral("kapitan"));
    QCOMPARE(id.Rank, QStringLiteral("kapitan"));
    auto *month = get<EditableComboBox>("CBMonth");
    month->setFocus();
    // The box is empty, so the first key gives January and the fifth May.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(month, Qt::Key_Down);
    QCOMPARE(id.Month, QStringLiteral("мая"));
    QTest::mouseClick(get<QRadioButton>("RBW"), Qt::LeftButton);
    QCOMPARE(id.Sex, TSex::Female);
    QTest::mouseClick(get<QRadioButton>("RBM"), Qt::LeftButton);
    QCOMPARE(id.Sex, TSex::Male);
    // The two buttons exclude each other, so choosing one takes the mark from the other.
    QVERIFY(!get<QRadioButton>("RBW")->isChecked());

    // Clearing the identity clears the boxes, both sex buttons included.
    get<QAction>("acNewChar")->trigger();
    QCOMPARE(player->currentText(), QString());
    QCOMPARE(character->currentText(), QString());
    QCOMPARE(get<EditableComboBox>("CBRank")->currentText(), QString());
    QCOMPARE(month->currentText(), QString());
    // Buttons that exclude each other do not normally allow both to be off, so clearing them takes
    // extra care in the window.
    QVERIFY(!get<QRadioButton>("RBM")->isChecked());
    QVERIFY(!get<QRadioButton>("RBW")->isChecked());
    QVERIFY(!get<QAction>("acSaveChar")->isEnabled());
    QVERIFY(promptsDone());
}

void TestMainForm::choosingAPlayerListsTheCharacters()
{
    // The file has to exist before the player is chosen, because choosing him reads it.
    storePetrsHero();

    show();
    auto *player = get<EditableComboBox>("ENameMen");
    player->setFocus();
    // The steps imitate a choice from the open list. setCurrentIndex() does not emit activated(),
    // which Qt keeps for choices by the user, so the test emits it itself, after the popup has
    // closed.
    player->showPopup();
    player->setCurrentIndex(1);
    player->hidePopup();
    emit player->activated(1);
    // The list's closing is reported after the choice, so the lookup sees the chosen player.
    QTRY_COMPARE(get<EditableComboBox>("ENamePers")->itemTexts(), QStringList({QStringLiteral("Hero")}));
    QCOMPARE(m_form->session().Sheet.Identity.PlayerName, QStringLiteral("Petr"));
    QCOMPARE(player->currentText(), QStringLiteral("Petr"));
    // The file of the chosen player becomes the current one; its name comes from AllPlayers.txt.
    QVERIFY(m_form->storage().CurrentPlayerFile.endsWith(QStringLiteral("Petr.txt")));

    // Ivan's file is missing; leaving the box looks him up and says so.
    // The offscreen platform leaves its popup window active.
    QApplication::setActiveWindow(m_form.get());
    // A widget loses the focus in the ordinary way just in an active window, and the lookup below
    // depends on that.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    player->setFocus();
    // With the old text selected, the first letter typed replaces "Petr" instead of adding to it.
    player->lineEdit()->selectAll();
    QTest::keyClicks(player, QStringLiteral("Ivan"));
    m_prompter.expectMessage(MsgType::Error, QStringLiteral("Файл персонажей не найден"), MsgButtons::Ok);
    // Any other control would do; the table is chosen because gaining the focus has no effect on
    // the identity.
    get<QWidget>("SGrid2")->setFocus();
    QVERIFY(promptsDone());
}

// Return in a combo box can pick the item that matches the text. In a name box that would count as
// a new player and start a new character, so a finished sheet could be lost by passing through.
void TestMainForm::leavingANameBoxChoosesNothing()
{
    storePetrsHero();

    show();
    // As after a save: the program has put the names into the boxes, no item is current.
    TSheetSession &s = m_form->session();
    m_form->storage().CharacterList = {QStringLiteral("Hero")};
    s.Sheet.Identity.PlayerName = QStringLiteral("Petr");
    s.Sheet.Identity.CharacterName = QStringLiteral("Hero");
    // The rank serves as a witness: it is cleared with a new character, so it tells whether a box
    // has wrongly reported a choice.
    s.Sheet.Identity.Rank = QStringLiteral("майор");
    m_form->refresh();
    auto *player = get<EditableComboBox>("ENameMen");
    auto *character = get<EditableComboBox>("ENamePers");
    // refresh() has set the text without choosing an item. This is the state in which Return could
    // go looking for a matching one.
    QCOMPARE(player->currentIndex(), -1);

    player->setFocus();
    QTest::keyClick(player, Qt::Key_Return);
    character->setFocus();
    QTest::keyClick(character, Qt::Key_Return);
    get<QWidget>("SGrid2")->setFocus();
    QCOMPARE(s.Sheet.Identity.PlayerName, QStringLiteral("Petr"));
    QCOMPARE(s.Sheet.Identity.CharacterName, QStringLiteral("Hero"));
    QCOMPARE(s.Sheet.Identity.Rank, QStringLiteral("майор"));
    // Having left both boxes, the window still treats Hero as a character that can be saved.
    QVERIFY(get<QAction>("acSaveChar")->isEnabled());

    // An arrow key still picks the next player, which starts a new character.
    player->setFocus();
    // The box steps from the item its text names: from Petr, item 1, up to Ivan, item 0.
    QTest::keyClick(player, Qt::Key_Up);
    QCOMPARE(s.Sheet.Identity.PlayerName, QStringLiteral("Ivan"));
    // A different player means a new character, so name and rank are gone, as they must not be
    // after a mere passing through.
    QCOMPARE(s.Sheet.Identity.CharacterName, QString());
    QCOMPARE(s.Sheet.Identity.Rank, QString());

    // The list opened from the keyboard takes its choice from the keyboard too; opening it is
    // no leaving of the box (Ivan, whose file is missing, is not looked up).
    QTest::keyClick(player, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(player->view()->isVisible());
    // The list opens on Ivan, so one Down leads to Petr.
    QTest::keyClick(player->view(), Qt::Key_Down);
    QTest::keyClick(player->view(), Qt::Key_Return);
    // Popup and choice are handled partly in the event loop, so the test waits for the result
    // instead of reading it at once.
    QTRY_COMPARE(s.Sheet.Identity.PlayerName, QStringLiteral("Petr"));
    QTRY_COMPARE(get<EditableComboBox>("ENamePers")->itemTexts(), QStringList({QStringLiteral("Hero")}));
    QVERIFY(promptsDone());
}

// A purchase without the mouse: list, Enter, units, OK, Enter. The focus is checked after each
// step because the next key goes wherever it has gone.
void TestMainForm::keyboardBuying()
{
    show();
    clickLabel("Force");
    // The list taking the focus picks nothing; its first key picks the first entry.
    auto *list = get<QListWidget>("ListBox1");
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(promptsDone());
    QTest::keyClick(list, Qt::Key_Down);
    // The first key gives entry 0 and not 1: receiving the focus alone must not count as being on
    // the first entry.
    QCOMPARE(m_form->session().Panel.Selected, 0);
    // Browsing keeps the focus in the list; Enter moves on to the units of the skill.
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Return);
    // By keyboard the units come next; a mouse click on the entry goes straight to OK, as
    // buySkillWithUnits shows.
    QCOMPARE(QApplication::focusWidget(), get<QWidget>("sbUnits"));
    auto *ok = get<QPushButton>("btnOK");

    // A units step by the keyboard sends the focus to OK, and further arrows stay there.
    QTest::keyClick(get<QWidget>("sbUnits"), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), ok);
    // Arrow keys on a push button normally move the focus to a neighbour. Pressed one time too
    // many, they would end up in another control and change it, so OK has to keep them.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down})
        QTest::keyClick(ok, key);
    QCOMPARE(QApplication::focusWidget(), ok);
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("1"));
    // Edit8 stands for the controls a wandering focus might have reached; its value must still be
    // the starting 1.
    QCOMPARE(get<QLineEdit>("Edit8")->text(), QStringLiteral("1"));
    QCOMPARE(m_form->session().Panel.Selected, 0);

    // Enter on OK buys.
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(get<SheetGrid>("SGrid2")->cellText(0, 1), QStringLiteral("Бег"));
    QCOMPARE(get<SheetGrid>("SGrid2")->cellText(0, 2), QStringLiteral("1"));

    // After the purchase the list has no choice; End goes to its last entry.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_End);
    // With two entries this is index 1. The list works from the keyboard again although the
    // purchase took its selection away.
    QCOMPARE(m_form->session().Panel.Selected, list->count() - 1);
    QVERIFY(promptsDone());
}

// A typed text that names an item counts as the position in the list, both for stepping and for
// opening it. The rest of the test covers changes of focus that must not set anything off.
void TestMainForm::typedTextLeadsTheList()
{
    show();
    auto *day = get<EditableComboBox>("CBDay");
    day->setFocus();
    QTest::keyClicks(day, QStringLiteral("15"));
    QTest::keyClick(day, Qt::Key_Down);
    // The text "15" names an item, so Down goes to the one after it. Without that the box would
    // start from its last chosen item, and nothing had been chosen.
    QCOMPARE(day->currentText(), QStringLiteral("16"));
    QCOMPARE(m_form->session().Sheet.Identity.Day, QStringLiteral("16"));

    // Selecting all makes the "2" replace the 16.
    day->lineEdit()->selectAll();
    QTest::keyClicks(day, QStringLiteral("2"));
    QTest::keyClick(day, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(day->view()->isVisible());
    // The list has opened on the typed 2, so Return takes it without a move.
    QTest::keyClick(day->view(), Qt::Key_Return);
    QTRY_COMPARE(m_form->session().Sheet.Identity.Day, QStringLiteral("2"));

    // Alt takes the focus to the menu bar: no leaving of the box, so Ivan (whose file is
    // missing) is not looked up until the box is really left.
    auto *player = get<EditableComboBox>("ENameMen");
    player->setFocus();
    QTest::keyClicks(player, QStringLiteral("Ivan"));
    m_form->menuBar()->setFocus(Qt::MenuBarFocusReason);
    // An early lookup would have asked something by now, and no answer had been queued for it.
    QVERIFY(promptsDone());
    player->setFocus();
    m_prompter.expectMessage(MsgType::Error, QStringLiteral("Файл персонажей не найден"), MsgButtons::Ok);
    get<QWidget>("SGrid2")->setFocus();
    QVERIFY(promptsDone());

    // A wheel over the year box without the focus changes nothing.
    auto *year = get<YearBox>("SEYear");
    // One notch of an ordinary wheel is 120 units. The event is built by hand and sent straight to
    // the box, so it arrives although the box has no focus.
    QWheelEvent wheel(QPointF(10, 10), year->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(year, &wheel);
    // A year changed by scrolling over the window would go unnoticed, so a wheel without the focus
    // is ignored, and it must not bring the focus either.
    QCOMPARE(year->yearText(), QStringLiteral("1500"));
    QCOMPARE(QApplication::focusWidget(), get<QWidget>("SGrid2"));
}

// Gathers the special cases of the name boxes: a text that is no item, an empty list, a list
// closed from outside, and a box that was cleared.
void TestMainForm::nameBoxListsAndSteps()
{
    show();
    TSheetSession &s = m_form->session();
    auto *player = get<EditableComboBox>("ENameMen");
    auto *character = get<EditableComboBox>("ENamePers");

    // A text naming no item stays as typed when an arrow finds nothing to step to.
    player->setFocus();
    QTest::keyClicks(player, QStringLiteral("Dave"));
    // "Dave" matches no item, so there is no position to step from, and the typed name must not be
    // lost over it.
    QTest::keyClick(player, Qt::Key_Up);
    QCOMPARE(player->currentText(), QStringLiteral("Dave"));
    QCOMPARE(s.Sheet.Identity.PlayerName, QStringLiteral("Dave"));

    // A new player's empty character list does not open, and leaving the box still counts.
    character->setFocus();
    QTest::keyClicks(character, QStringLiteral("Hero"));
    // An empty list would open as an empty popup. If the box took it for open, it would go on
    // waiting for its closing and no longer notice that it had been left.
    character->showPopup();
    QVERIFY(!character->view()->isVisible());
    get<QWidget>("CBRank")->setFocus();
    QVERIFY(get<QAction>("acSaveChar")->isEnabled());

    // A list closed by another window taking over is closed all the same: the box reports it,
    // and leaving the box counts again afterwards (Ivan's file is missing).
    player->setFocus();
    player->lineEdit()->selectAll();
    QTest::keyClicks(player, QStringLiteral("Ivan"));
    player->showPopup();
    QVERIFY(player->view()->isVisible());
    m_prompter.expectMessage(MsgType::Error, QStringLiteral("Файл персонажей не найден"), MsgButtons::Ok);
    // Hiding the popup's window directly stands for another window taking over: it closes without
    // a choice and without the box having asked for it. The closing still has to be reported, and
    // the report causes the lookup.
    player->view()->window()->hide();
    QTRY_VERIFY(m_prompter.ok());
    QVERIFY(promptsDone());
    QApplication::setActiveWindow(m_form.get());
    player->setFocus();
    m_prompter.expectMessage(MsgType::Error, QStringLiteral("Файл персонажей не найден"), MsgButtons::Ok);
    // The second message shows that the box does not believe its list is still open, in which case
    // leaving it would be ignored.
    get<QWidget>("CBRank")->setFocus();
    QVERIFY(promptsDone());

    // A cleared box opens its list on no item: Return takes none, Down the first.
    player->setFocus();
    player->lineEdit()->selectAll();
    QTest::keyClick(player, Qt::Key_Backspace);
    QTest::keyClick(player, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(player->view()->isVisible());
    // An empty text names no player, so no item is current in the view when it opens.
    QVERIFY(!player->view()->currentIndex().isValid());
    QTest::keyClick(player->view(), Qt::Key_Return);
    // The list stays open after Return, since there was nothing to take.
    QVERIFY(player->view()->isVisible());
    m_prompter.expectMessage(MsgType::Error, QStringLiteral("Файл персонажей не найден"), MsgButtons::Ok);
    QTest::keyClick(player->view(), Qt::Key_Down);
    QTest::keyClick(player->view(), Qt::Key_Return);
    QTRY_VERIFY(m_prompter.ok());
    QVERIFY(promptsDone());
    QCOMPARE(s.Sheet.Identity.PlayerName, QStringLiteral("Ivan"));
    QApplication::setActiveWindow(m_form.get());

    // A cleared month steps from before the first month, not from the empty one at the end.
    // (Leaving the player box looks Ivan up once more.)
    auto *month = get<EditableComboBox>("CBMonth");
    m_prompter.expectMessage(MsgType::Error, QStringLiteral("Файл персонажей не найден"), MsgButtons::Ok);
    month->setFocus();
    QTest::keyClick(month, Qt::Key_Down);
    // The month list ends with an empty entry, and an empty text matches it. Stepping down from
    // there would lead nowhere, so an empty box has to start from before January.
    QCOMPARE(month->currentText(), QStringLiteral("января"));
    // Clears the month once more, this time through the command, to check that a box emptied by
    // the program steps the same way as one not filled yet.
    get<QAction>("acNewChar")->trigger();
    QCOMPARE(month->currentText(), QString());
    month->setFocus();
    QTest::keyClick(month, Qt::Key_Down);
    QCOMPARE(month->currentText(), QStringLiteral("января"));
    QVERIFY(promptsDone());
}

void TestMainForm::closingWithTheYearBeingTyped()
{
    show();
    auto *year = get<YearBox>("SEYear");
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("20"));
    // The unfinished year is already in the session as typed. Correcting it to the range waits
    // until the box is left, which is what happens while the window is being destroyed.
    QCOMPARE(m_form->session().Sheet.Identity.Year, QStringLiteral("20"));
    // Going, the window takes the focus from the box, which corrects the year; nothing may
    // reach the window by then.
    m_form.reset();
    // The window is gone, so this asks just whether its end has raised any question. Reaching this
    // line at all is the main point of the test.
    QVERIFY(promptsDone());
}

void TestMainForm::yearBox()
{
    show();
    auto *year = get<YearBox>("SEYear");
    // A reference, so each comparison below reads the year the session holds at that moment.
    const QString &stored = m_form->session().Sheet.Identity.Year;
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Up);
    // One step is ten years.
    QCOMPARE(year->yearText(), QStringLiteral("1510"));
    QCOMPARE(stored, QStringLiteral("1510"));
    QTest::keyClick(year, Qt::Key_Down);
    // The second Down starts from 1500, the lowest year, and must stay there.
    QTest::keyClick(year, Qt::Key_Down);
    QCOMPARE(year->yearText(), QStringLiteral("1500"));

    // Four characters of digits, signs and the decimal separator at most; leaving brings a
    // number into the range.
    // The decimal separator is the box's locale's: a comma in a Russian Windows.
    const QString fraction = QStringLiteral("19") + year->locale().decimalPoint() + QStringLiteral("5");
    // Typed text and what is left of it. "12345" is cut to 1234 and lies below 1500, so it becomes
    // 1500; 9999 becomes 5000, the highest year; the letters in "3a0b00" are dropped. A lone sign
    // and an empty text are no numbers and stay.
    const std::pair<QString, QString> typedAndLeft[] = {
        {QStringLiteral("12345"), QStringLiteral("1500")},
        {QStringLiteral("9999"), QStringLiteral("5000")},
        {QStringLiteral("3a0b00"), QStringLiteral("3000")},
        {QStringLiteral("+"), QStringLiteral("+")},
        {QString(), QString()},
        // The decimal separator is typed but makes no whole number, so the text stays.
        {fraction, fraction}};
    for (const auto &[typed, left] : typedAndLeft) {
        year->setFocus();
        // The box is emptied by keys, as a user would do it. The four character limit would
        // otherwise keep out the next text.
        QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(year, Qt::Key_Backspace);
        QTest::keyClicks(year, typed);
        // Correcting happens on leaving, so the focus has to go elsewhere before the text is
        // compared.
        get<QWidget>("RBM")->setFocus();
        QCOMPARE(year->yearText(), left);
        QCOMPARE(stored, left);
    }
    // An empty year steps from the lowest one.
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Up);
    // The empty text from the end of the list would give no number, so the step counts from 1500:
    // 1500 + 10 = 1510.
    QCOMPARE(year->yearText(), QStringLiteral("1510"));
    QVERIFY(promptsDone());
}

// Printing and saving a PDF share the same check of the identity, so both must refuse in the same
// way.
void TestMainForm::printChecksTheIdentityFirst_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("acPrint") << QByteArray("acPrint");
    QTest::newRow("acSavePdf") << QByteArray("acSavePdf");
}

void TestMainForm::printChecksTheIdentityFirst()
{
    QFETCH(QByteArray, command);
    // Normally the commands are off without a name. Setting the flag directly reaches the check
    // with an empty identity.
    m_form->storage().StorageEnabled = true;
    m_form->refresh();
    m_prompter.expectMessage(MsgType::Error, QStringLiteral("Пол персонажа не определен."), MsgButtons::Ok);
    // The sex is the first thing missed; a single message comes and no dialog for a printer or a
    // file follows.
    get<QAction>(command.constData())->trigger();
    QVERIFY(promptsDone());
}

// Follows the save dialog through cancel, success and failure, and checks which folder is offered
// each time. The file is read back where the PDF tools are installed.
void TestMainForm::savePdfWritesThePrintedSheet()
{
    show();
    TCharacterSheet &sheet = m_form->session().Sheet;
    sheet = ivanSheet();
    // A player name with a Cyrillic "ё" ends up in the document's title below, which shows that
    // the text gets into the PDF's information intact.
    sheet.Identity.PlayerName = QStringLiteral("Пётр");
    m_form->storage().StorageEnabled = true;
    m_form->refresh();
    QTemporaryDir out;
    const QString title = QStringLiteral("Сохранить в PDF");
    const QString filter = QStringLiteral("PDF (*.pdf)");
    // Repeats the rule by which the program offers its first folder: the documents folder, or the
    // home folder where that one does not exist, as on a bare build machine.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists())
        documents = QDir::homePath();

    // First into the documents folder, under the character's name; Cancel writes nothing.
    m_prompter.expectSaveFile(title, documents + QStringLiteral("/Иван.pdf"), filter, std::nullopt);
    get<QAction>("acSavePdf")->trigger();
    QVERIFY(promptsDone());

    const QString pdf = out.filePath(QStringLiteral("лист.pdf"));
    // The same suggestion as before: a cancelled dialog has not changed what is offered.
    m_prompter.expectSaveFile(title, documents + QStringLiteral("/Иван.pdf"), filter, pdf);
    get<QAction>("acSavePdf")->trigger();
    QVERIFY(promptsDone());
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The tools are optional. Without them the file's size is all that is checked here, and the
    // rest of the test still runs.
    if (pdfToolsMissing().isEmpty()) {
        QCOMPARE(pdfPages(pdf), 1);
        QVERIFY(pdfText(pdf).contains(QStringLiteral("лейтенант")));
        QCOMPARE(pdfInfoField(pdf, QStringLiteral("Title")), QStringLiteral("Иван — Пётр"));
    }

    // A failure is told and remembers nothing; the next dialog starts where the last PDF went.
    const QString missing = out.filePath(QStringLiteral("нет/Иван.pdf"));
    // The offered folder is now the one of the successful save. The answer points into a folder
    // that does not exist, so writing must fail. The two expectations are chained because one
    // command causes both.
    m_prompter.expectSaveFile(title, out.filePath(QStringLiteral("Иван.pdf")), filter, missing)
        .expectMessage(
            MsgType::Error,
            QStringLiteral("Не удалось сохранить лист персонажа в файл «%1»: папка «%2» не существует.")
                .arg(QDir::toNativeSeparators(missing),
                     QDir::toNativeSeparators(out.filePath(QStringLiteral("нет")))),
            MsgButtons::Ok);
    get<QAction>("acSavePdf")->trigger();
    // Still the folder of the last success and not the missing one.
    m_prompter.expectSaveFile(title, out.filePath(QStringLiteral("Иван.pdf")), filter, std::nullopt);
    // This time by Ctrl+E: the command is not on the tool bar, so menu and shortcut are the ways
    // to reach it.
    QTest::keyClick(get<QWidget>("SGrid2"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(promptsDone());
    // Exactly one file is left in the folder, so neither the cancelled nor the failed attempts
    // have left a partial one behind.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("лист.pdf")});
    // Placed at the very end so that all checks not needing the tools have run before the test is
    // reported as skipped.
    SKIP_WITHOUT_PDF_TOOLS(); // the PDF's pages and text were not read
}

void TestMainForm::catalogueEditorOpensOverTheWindow()
{
    // Units paid and not bought come back before the editor opens.
    clickLabel("Force");
    clickItem(QStringLiteral("Борьба"));
    QTest::mouseClick(get<SpinButton>("sbUnits")->upButton(), Qt::LeftButton);
    // One unit of "Борьба" at 2 points is paid for but not bought, so the editor opens with an
    // unfinished purchase pending.
    QCOMPARE(m_form->session().Sheet.Points, 98);
    QString shown;
    // The editor runs its own event loop inside trigger(), so code after that line would wait for
    // it to close. A timer of zero fires within that loop and handles the open dialog from there.
    QTimer::singleShot(0, this, [&] {
        auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(editor);
        shown = QLatin1String(editor->metaObject()->className());
        QCOMPARE(editor->parentWidget(), m_form.get());
        // Closes the dialog, which lets trigger() return.
        editor->reject();
    });
    get<QAction>("mEditSkill")->trigger();
    QCOMPARE(shown, QStringLiteral("TFileForm"));
    // The two points are back and the units are at 0. The editor may change prices, so nothing
    // half paid may outlast it.
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("100"));
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("0"));
    // The dialog was removed after use and has not stayed on as a hidden child of the window.
    QVERIFY(m_form->findChildren<QDialog *>().isEmpty());
    QVERIFY(promptsDone());
}

// Opens the box twice, since a dialog kept from the first time could come up in another state or
// not at all.
void TestMainForm::aboutBoxOpensFresh()
{
    QStringList seen;
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            seen << box->windowTitle();
            QCOMPARE(box->parentWidget(), m_form.get());
            // Pressing the box's own button ends its event loop, so the test also covers that OK
            // closes it.
            QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
        get<QAction>("mAbout")->trigger();
    }
    QCOMPARE(seen, QStringList({QStringLiteral("О прграмме"), QStringLiteral("О прграмме")}));
    QVERIFY(m_form->findChildren<QDialog *>().isEmpty());
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("100"));
    QVERIFY(promptsDone());
}

void TestMainForm::failureIsShownAndStateKept()
{
    // A catalogue that cannot be opened ends the click with the platform's message.
    QFile::remove(m_dir->attributes(QStringLiteral("Force.txt")));
    // Another category is opened first so that the list has entries. The count of 0 at the end
    // then shows that the failed click cleared them and did not leave features on sale under a
    // different category.
    clickLabel("Features");
    m_prompter.expectMessage(MsgType::Error, QStringLiteral("File not found"), MsgButtons::Ok);
    clickLabel("Force");
    QVERIFY(promptsDone());
    QCOMPARE(get<QListWidget>("ListBox1")->count(), 0);
    QVERIFY(!get<QPushButton>("btnOK")->isEnabled());
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("100"));
}

// One row for each kind of box and set of buttons. escapeAnswer is what Escape must mean: Cancel
// or No where there is such a button, and Ok in a box with nothing else to choose.
void TestMainForm::qtPrompterBoxes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("escapeAnswer");
    QTest::newRow("warning") << int(MsgType::Warning) << int(MsgButtons::Ok) << "Warning"
                             << QStringList{QStringLiteral("OK")} << int(QMessageBox::Warning)
                             << int(MsgAnswer::Ok);
    QTest::newRow("error") << int(MsgType::Error) << int(MsgButtons::Ok) << "Error"
                           << QStringList{QStringLiteral("OK")} << int(QMessageBox::Critical)
                           << int(MsgAnswer::Ok);
    QTest::newRow("information") << int(MsgType::Information) << int(MsgButtons::Ok) << "Information"
                                 << QStringList{QStringLiteral("OK")} << int(QMessageBox::Information)
                                 << int(MsgAnswer::Ok);
    QTest::newRow("confirm, ok and cancel") << int(MsgType::Confirm) << int(MsgButtons::OkCancel) << "Confirm"
                                            << QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}
                                            << int(QMessageBox::Question) << int(MsgAnswer::Cancel);
    QTest::newRow("confirm, yes and no") << int(MsgType::Confirm) << int(MsgButtons::YesNo) << "Confirm"
                                         << QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}
                                         << int(QMessageBox::Question) << int(MsgAnswer::No);
}

void TestMainForm::qtPrompterBoxes()
{
    QFETCH(int, type);
    QFETCH(int, buttons);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(int, icon);
    QFETCH(int, escapeAnswer);
    // The real prompter, not the scripted one of the fixture, so a true message box appears and
    // has to be answered by the timer below.
    QtPrompter prompter(m_form.get());
    QString shownTitle, shownText;
    QStringList shownCaptions;
    int shownIcon = -1;
    QWidget *owner = nullptr;
    // message() does not return before the box is closed, so the box is read and dismissed from
    // inside its own event loop. The findings go into local variables and are compared afterwards.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownTitle = box->windowTitle();
        shownText = box->text();
        shownIcon = box->icon();
        owner = box->parentWidget();
        for (QAbstractButton *b : box->buttons())
            shownCaptions << b->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const MsgAnswer answer =
        prompter.message(MsgType(type), QStringLiteral("Раз\n\rдва"), MsgButtons(buttons));
    QCOMPARE(shownTitle, title);
    // The texts of the program separate lines by "\n\r". The box must show one line break there,
    // without a stray control character.
    QCOMPARE(shownText, QStringLiteral("Раз\nдва"));
    QCOMPARE(shownIcon, icon);
    // The order of the buttons depends on the platform's style, so both lists are sorted and just
    // the captions are compared.
    shownCaptions.sort();
    captions.sort();
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(owner, m_form.get());
    QCOMPARE(int(answer), escapeAnswer);
}

// A box shown in the middle of a command sits over the window as the command has left it so far:
// the removed "Экстрасенс" row is gone and its price already returned while its warning shows.
void TestMainForm::boxShowsTheStateReached()
{
    TMainForm form(m_dir->path()); // with its own Qt prompter
    // The feature is put in without a purchase, and the points are set to 100 - 4 = 96 to match
    // its price.
    form.session().Sheet.table(TCategory::Features).Rows = {
        {QStringLiteral("4"), QStringLiteral("Экстрасенс"), QStringLiteral("")}};
    form.session().Sheet.Points = 96;
    // refresh() alone is not enough for the points label, which is updated on request; without
    // this line it would go on showing the old number.
    form.session().showPoints();
    form.refresh();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *grid = form.findChild<SheetGrid *>(QStringLiteral("SGrid9"));
    auto *points = form.findChild<QLabel *>(QStringLiteral("LPriz"));
    QVERIFY(grid && points);
    QString shownPoints, shownRow, shownText;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownText = box->text();
        // Read while the box is open. After the command has ended the same values would prove
        // nothing about their order.
        shownPoints = points->text();
        shownRow = grid->cellText(0, 1);
        box->accept();
    });
    grid->setFocus();
    // The call comes back after the warning has been accepted, so the captured texts are ready on
    // the next line.
    QTest::keyClick(grid, Qt::Key_Delete);
    QVERIFY(shownText.startsWith(QStringLiteral("Учтите, без особенности \"Экстрасенс\"")));
    QCOMPARE(shownPoints, QStringLiteral("100"));
    QCOMPARE(shownRow, QString());
}

// The level typed is 2 in both rows. Of 2/4/6 that costs 4 and leaves 96 points; of 3/6/9 it costs
// 6 and leaves 94. Where a field is asked for, the row's name takes in the level, the number of
// levels and the text.
void TestMainForm::typedLevelIsBought_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("field"); // typed first, then Tab; empty where no field is asked
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("points");
    QTest::newRow("levels only") << "Сила духа"
                                 << ""
                                 << "4"
                                 << "Сила духа"
                                 << "96";
    QTest::newRow("levels and field") << "Покровитель"
                                      << "Sword"
                                      << "6"
                                      << "Покровитель (2 из 3: Sword)"
                                      << "94";
}

// The whole purchase by the keyboard, through the real refinement dialog: the level typed into
// its box is the level bought and paid for.
void TestMainForm::typedLevelIsBought()
{
    QFETCH(QString, entry);
    QFETCH(QString, field);
    QFETCH(QString, price);
    QFETCH(QString, row);
    QFETCH(QString, points);
    // The second entry differs by the ^ after its kind; it is the one whose dialog has a field to
    // fill in before the level.
    writeLines1251(m_dir->attributes(QStringLiteral("Features.txt")),
                   {QStringLiteral("#Сила духа*особенность$2/4/6"), QStringLiteral("Три уровня."),
                    QStringLiteral("#Покровитель*особенность^$3/6/9"), QStringLiteral("Друг в верхах.")});
    TMainForm form(m_dir->path()); // with its own Qt prompter
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *grid = form.findChild<SheetGrid *>(QStringLiteral("SGrid9"));
    auto *list = form.findChild<QListWidget *>(QStringLiteral("ListBox1"));
    auto *ok = form.findChild<QPushButton *>(QStringLiteral("btnOK"));
    QVERIFY(grid && list && ok);
    grid->setFocus(Qt::TabFocusReason);
    // Return on a table opens its category in the list, the keyboard's counterpart to a click on
    // the caption.
    QTest::keyClick(grid, Qt::Key_Return);
    list->setFocus(Qt::TabFocusReason);
    // Goes down until the wanted entry is current. The number of entries limits the loop, so a
    // missing one ends in a failed check and not in an endless loop.
    for (int i = 0; i < list->count() && !(list->currentItem() && list->currentItem()->text() == entry); ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // Features have no units to set, so Return in the list leads straight to OK.
    QCOMPARE(QApplication::focusWidget(), ok);

    // The dialog runs a loop of its own; the keys come to it from there, once it has the focus.
    QStringList typed;
    int waited = 0;
    QTimer keys;
    keys.setInterval(10);
    connect(&keys, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<TFeaturesForm *>(QApplication::activeModalWidget());
        QWidget *focused = QApplication::focusWidget();
        // On early ticks the dialog may not be there yet, or not have the focus. Keys sent then
        // would go to the main window, so the tick is left out and the next one tries again.
        if (!dialog || !dialog->isActiveWindow() || !focused || !dialog->isAncestorOf(focused))
            return;
        // The field is filled in once; the note in typed keeps later ticks from typing it again.
        // Tab moves on to the level box, and a later tick deals with that.
        if (focused == dialog->edText() && !typed.contains(QStringLiteral("field"))) {
            typed << QStringLiteral("field");
            QTest::keyClicks(focused, field);
            QTest::keyClick(focused, Qt::Key_Tab);
            return;
        }
        // A player types at once; a box that never selects its level gets the key all the same.
        if (focused != dialog->edPower() || (!dialog->edPower()->hasSelectedText() && ++waited < 50))
            return;
        // Records what was selected before typing. The check after the dialog needs it to know
        // that the box offered level 1, ready to be overwritten.
        typed << dialog->edPower()->selectedText();
        // Stopped before the keys are sent, since Return closes the dialog and another tick could
        // then type into something else.
        keys.stop();
        // The 2 replaces the selected 1. Without the selection it would be added to it and make
        // another number.
        QTest::keyClicks(focused, QStringLiteral("2"));
        QTest::keyClick(focused, Qt::Key_Return);
    });
    keys.start();
    QTest::keyClick(ok, Qt::Key_Return);
    // The dialog has closed. This matters where the level box was not reached and the timer is
    // still running.
    keys.stop();
    QCOMPARE(typed.last(), QStringLiteral("1"));
    QCOMPARE(grid->cellText(0, 0), price);
    QCOMPARE(grid->cellText(0, 1), row);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LPriz"))->text(), points);
}

// What goes wrong while the window is built is told once it is on the screen, never over a window
// half built or not shown yet.
void TestMainForm::startMessagesWaitForTheWindow()
{
    // A missing list of magic is something the window finds out while it is being built, and so
    // gives it something to tell.
    QVERIFY(QFile::remove(m_dir->attributes(QStringLiteral("MagicList.txt"))));
    std::unique_ptr<TMainForm> form;
    // The lambda refers to the pointer, not to the window, because the window does not exist yet.
    // During its construction the pointer is still empty, which lets the answerer work from the
    // first moment. Being declared after form, the answerer is also destroyed before it.
    BoxAnswerer answering([&form] { return form.get(); });
    QStringList &boxes = answering.boxes;
    form = std::make_unique<TMainForm>(m_dir->path()); // with its own Qt prompter
    // Lets the event loop run, so that a message posted too early has time to appear and be
    // recorded.
    QTest::qWait(50);
    QCOMPARE(boxes, QStringList());
    form->show();
    QTRY_COMPARE(boxes, QStringList{QStringLiteral("Файл MagicList.txt не найден")});
    // Told once: shown again, the window has nothing more to tell.
    form->hide();
    form->show();
    // The same pause again: a second message would come from the event loop, not directly from
    // show().
    QTest::qWait(50);
    QCOMPARE(boxes.size(), 1);
}

// Provides main() with a QApplication, which widgets need, and runs the slots of the class. The
// moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
