// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "catalogue/ui/tfileform.h"
#include "common/apperror.h"
#include "common/textfile.h"
#include "support/buttonarea.h"
#include "support/faildevice.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Seven lines holding three entries. A line starting with '#' opens an entry as
// name*keywords$price, and the lines up to the next '#' are its description. "Бег" occurs twice,
// at prices 1 and 4, so lookups by name meet a duplicate, and "Фехтование" has two description
// lines, of which the editor shows one.
const QStringList kForce{QStringLiteral("#Бег*простой$1"),
                         QStringLiteral("Умение бегать."),
                         QStringLiteral("#Фехтование*сложный, специальный$2"),
                         QStringLiteral("Владение клинком."),
                         QStringLiteral("вторая строка"),
                         QStringLiteral("#Бег*очень сложный$4"),
                         QStringLiteral("Марафон.")};
// A '^' just before the '$' is what ticks cbConcretika when the entry is clicked, and '/'
// separates alternative prices. "Удача" has neither and "Дар" has both, so clicking one after the
// other shows the check box being set and reset.
const QStringList kFeatures{QStringLiteral("#Удача*особенность$3"), QStringLiteral("Везёт."),
                            QStringLiteral("#Дар*особенность^$1/2/3"), QStringLiteral("Дар свыше.")};
// Each line is the name of a magic kind, '#', and its ritual file. The blank at the end of the
// second line is intended: the editor has to cut it off and still find WaterRituals.txt. Keep it
// when editing these lines.
const QStringList kMagicList{QStringLiteral("Огонь#FireRituals.txt"),
                             QStringLiteral("Вода#WaterRituals.txt ")};
const QStringList kFire{QStringLiteral("#Огненный шар*ритуал$2"), QStringLiteral("Жжёт."),
                        QStringLiteral("#Искра*ритуал$1"), QStringLiteral("Искрит.")};

// The text ends in a blank, and lExample is compared with it exactly, so trimming this constant
// breaks the feature row of statesByTargetClass().
const QString kFeatureHint = QStringLiteral(
    "Если особенность может быть различной 'мощности', то соответствующие цены разделяются символом '/' ");
const QString kFileNamePrompt =
    QStringLiteral("Введите имя файла ритуалов этого типа магии.\n\rПримечание: имя файла обязательно должно "
                   "заканчиваться на -Rituals.\n\rПример: EurRituals, VuduRituals.");
// The messages for empty fields and a bad price start with a capital because they stand alone or
// come first. When the price message follows another, the expected text is a lower-case variant
// joined by ";\n\r", built in validationMessages_data().
const QString kNotAll = QStringLiteral("Не все поля описания заполнены");
const QString kBadPrice = QStringLiteral("Недопустимые символы в поле цены");

// What the text files say about a character Windows-1251 cannot hold.
QString encodeRefusal(const QString &character)
{
    // The wording comes from the encoder's own exception, so the tests that use it follow any
    // change of that text. If the character can be encoded after all, nothing is thrown and the
    // "encodable: " text comes back, which makes the comparison fail with a readable reason.
    try {
        textfile::encode(character);
    } catch (const AppError &err) {
        return err.text();
    }
    return QStringLiteral("encodable: ") + character;
}

// Typing as the keyboard does; QTest::keyClicks knows only ASCII.
void typeChars(QWidget *w, const QString &text)
{
    // One click event is sent per UTF-16 unit, with the text in the event and no real key code.
    // Line breaks need a true Return key, which typeDescription() sends itself. An empty text
    // sends nothing.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Positions in the target box: 0 to 6 are the skill files of the seven attributes, 7 is the
// features, and the magic kinds follow from 8 in the order of MagicList.txt. So 8 is "Огонь", 9 is
// "Вода", and a newly added kind lands at 10.
constexpr int kSkill = 0;
constexpr int kFeature = 7;
constexpr int kFire8 = 8;

} // namespace

// A data directory with a few catalogues and the editor window open on it.
class Editor
{
public:
    // Only writes the files. The window is made later by open(), so a test can overwrite or remove
    // a catalogue, or script an expected message, before the form reads anything. With the magic
    // list there are five files, a number some tests count on.
    explicit Editor(bool withMagicList = true)
    {
        writeLines1251(app.attributes(QStringLiteral("Force.txt")), kForce);
        writeLines1251(app.attributes(QStringLiteral("Features.txt")), kFeatures);
        writeLines1251(app.attributes(QStringLiteral("FireRituals.txt")), kFire);
        // Empty but present, so choosing this target gives an empty list without a "not found"
        // message.
        writeLines1251(app.attributes(QStringLiteral("WaterRituals.txt")), {});
        if (withMagicList)
            writeLines1251(app.attributes(QStringLiteral("MagicList.txt")), kMagicList);
    }

    // The default of 2 matches the two lines of kMagicList, and magicKindCount() reports it until
    // a kind is added. The form gets its output devices from the write budget, which is how
    // failedWriteKeepsFiles() makes a save fail halfway.
    void open(int kinds = 2)
    {
        form = std::make_unique<TFileForm>(app.path(), prompter, kinds, nullptr, writes.devices());
        form->show();
    }

    template <typename W> W *get(const char *name) const
    {
        // The lookup needs both the object name and the widget class to match. A miss ends the
        // whole test program through qFatal() instead of returning null, so callers may use the
        // result without checking it.
        W *w = form->findChild<W *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QComboBox *target() const { return get<QComboBox>("ComEdit"); }
    QListWidget *list() const { return get<QListWidget>("lbList"); }
    QLineEdit *name() const { return get<QLineEdit>("leName"); }
    QPlainTextEdit *description() const { return get<QPlainTextEdit>("MDef"); }
    QLineEdit *price() const { return get<QLineEdit>("edPrice"); }
    QAbstractButton *difficulty(int i) const
    {
        // The buttons are named rgDif0 to rgDif2: simple, hard and very hard, with prices 1, 2 and
        // 4. The temporary string behind qPrintable() lives until the full expression ends, so the
        // pointer stays valid during the lookup.
        return get<QRadioButton>(qPrintable(QStringLiteral("rgDif%1").arg(i)));
    }
    QCheckBox *check(const char *n) const { return get<QCheckBox>(n); }
    QPushButton *button(const char *n) const { return get<QPushButton>(n); }

    void choose(int index)
    {
        target()->setCurrentIndex(index);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // it is emitted by hand. It also goes out when the index was already current, which
        // choosingLoadedTargetAgainDoesNotReload() relies on.
        emit target()->activated(index);
    }
    void clickEntry(int row)
    {
        QListWidget *l = list();
        // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and
        // not to the list widget itself. The row must exist and be in view, which holds for the
        // short catalogues used here.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }
    void type(QLineEdit *edit, const QString &text)
    {
        // Clearing with select-all and Delete goes through the field's normal editing path, as a
        // user's change would. With an empty text only this part has an effect, which is how tests
        // empty a field.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeChars(edit, text);
    }
    void typeDescription(const QString &text)
    {
        description()->selectAll();
        QTest::keyClick(description(), Qt::Key_Delete);
        // "a\nb" becomes a, Return, b. An empty text splits into a single empty line, so nothing
        // is typed and the box is just cleared.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(description(), Qt::Key_Return);
            typeChars(description(), lines.at(i));
        }
    }
    // A disabled button ignores the click, so a test has to bring the form into a state that
    // enables the button first, for example by typing a name before btnAdd.
    void click(const char *buttonName) { QTest::mouseClick(button(buttonName), Qt::LeftButton); }
    // Raw file content, so comparisons also cover the encoding, the line ends and anything left
    // behind the last entry.
    QByteArray bytes(const char *file) const { return readBytes(app.attributes(QString::fromUtf8(file))); }
    QStringList listItems() const
    {
        QStringList items;
        for (int i = 0; i < list()->count(); ++i)
            items << list()->item(i)->text();
        return items;
    }

    // Members are destroyed in reverse order: the form goes first, then the budget, the prompter
    // and the directory it was built with. Keep the form last when adding members.
    TempAppDir app;
    ScriptedPrompter prompter;
    WriteBudget writes; // outlives the form that writes through it
    std::unique_ptr<TFileForm> form;
};

// A macro and not a function, because QVERIFY2 leaves the function it stands in with a plain
// return. Used this way a failure ends the test itself and is reported at the test's own line. It
// may be used several times in a test, to settle one step before the next is scripted.
#define PROMPTS_OK(e) QVERIFY2((e).prompter.ok(), qPrintable((e).prompter.report()))

// Qt Test runs the private slots, and a slot whose name ends in _data supplies the rows for the
// slot without that ending. Each test and each row builds its own Editor, so catalogues and window
// states do not carry over from one to the next.
class TestCatalogueEditor : public QObject
{
    Q_OBJECT
private slots:
    void windowAndLayout_data();
    void windowAndLayout();
    void concretikaTakesTheClickAcrossItsPlace();
    void statesAfterFormShow();
    void missingMagicListLeavesTargetsEmpty();
    void statesByTargetClass_data();
    void statesByTargetClass();
    void skillTargetKeepsDifficultyAndChecks();
    void choosingLoadedTargetAgainDoesNotReload();
    void keysMoveTargetUntilBoxIsLeft();
    void missingCatalogueIsReported();
    void listClickLastEntryWins();
    void listClickOnVanishedFile();
    void listClickKeywords_data();
    void listClickKeywords();

    void addSkill();
    void addsGoBeforeAnEndMark();
    void addFeatureCleansPrice();
    void addRitualAfterClear();
    void multiLineDescription();
    void pasteOfNothingInsertsNothing();
    void enormousWordIsShownWhole();
    void validationMessages_data();
    void validationMessages();
    void grammarRefusals_data();
    void grammarRefusals();
    void replaceMovesEntryToEnd();
    void replaceAnsweredNoChangesNothing();

    void deleteNextToLastKeepsLastEntry();
    void deleteAskedNoOrInvalidChangesNothing();
    void deleteUsesSelectedItemNotNameField();

    void newMagicKindBecomesTarget();
    void newMagicKindAcceptedFileNames_data();
    void newMagicKindAcceptedFileNames();
    void fileNameRefusals_data();
    void fileNameRefusals();
    void kindNameRefusals_data();
    void kindNameRefusals();

    void failedWriteKeepsFiles_data();
    void failedWriteKeepsFiles();
};

void TestCatalogueEditor::windowAndLayout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::newRow("ComEdit") << "ComEdit" << QRect(224, 8, 313, 21);
    QTest::newRow("lbList") << "lbList" << QRect(8, 56, 201, 329);
    QTest::newRow("leName") << "leName" << QRect(224, 56, 313, 21);
    QTest::newRow("MDef") << "MDef" << QRect(224, 96, 313, 129);
    QTest::newRow("rgDif") << "rgDif" << QRect(224, 228, 153, 73);
    QTest::newRow("rgAdd") << "rgAdd" << QRect(384, 228, 153, 73);
    QTest::newRow("lExample") << "lExample" << QRect(224, 304, 313, 33);
    QTest::newRow("cbConcretika") << "cbConcretika" << QRect(224, 344, 313, 17);
    QTest::newRow("edPrice") << "edPrice" << QRect(384, 362, 153, 21);
    QTest::newRow("btnNewMagic") << "btnNewMagic" << QRect(8, 388, 121, 25);
    QTest::newRow("btnClear") << "btnClear" << QRect(224, 388, 75, 25);
    QTest::newRow("btnAdd") << "btnAdd" << QRect(304, 388, 75, 25);
    QTest::newRow("btnDel") << "btnDel" << QRect(384, 388, 75, 25);
    QTest::newRow("btnCancel") << "btnCancel" << QRect(464, 388, 75, 25);
    // A size of -1 by -1 means that only the position is compared. The last four rows, the plain
    // captions, use it; the controls above have their full geometry checked.
    QTest::newRow("LEdit") << "LEdit" << QRect(56, 11, -1, -1);
    QTest::newRow("lList") << "lList" << QRect(8, 38, -1, -1);
    QTest::newRow("LDef") << "LDef" << QRect(224, 80, -1, -1);
    QTest::newRow("lPrice") << "lPrice" << QRect(224, 365, -1, -1);
}

void TestCatalogueEditor::windowAndLayout()
{
    QFETCH(QString, control);
    QFETCH(QRect, place);
    Editor e;
    e.open();
    QCOMPARE(e.form->windowTitle(), QStringLiteral("Кое-что новенькое"));
    QCOMPARE(e.form->size(), QSize(545, 417));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so the fixed
    // places in the rows hold for as long as it is open.
    QCOMPARE(e.form->minimumSize(), e.form->maximumSize());
    QCOMPARE(e.button("btnAdd")->toolTip(), QStringLiteral("Классная заморочка"));
    QCOMPARE(e.button("btnCancel")->toolTip(), QStringLiteral("Бред сивой кбылы и то лучше"));
    // Searched as a plain QWidget because the rows name controls of many classes. A wrong name
    // gives null here and fails just this row, where get() would end the program.
    const QWidget *w = e.form->findChild<QWidget *>(control);
    QVERIFY(w);
    if (place.width() < 0)
        QCOMPARE(w->pos(), place.topLeft());
    else
        QCOMPARE(w->geometry(), place);
    PROMPTS_OK(e);
}

void TestCatalogueEditor::concretikaTakesTheClickAcrossItsPlace()
{
    Editor e;
    e.open();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    // cbConcretika is enabled only for the features target, and a disabled check box would not
    // take the clicks. The window must also be on screen first, hence the wait above.
    e.choose(kFeature);
    // The helper returns an empty string when the whole area of 313 by 17 behaves, and otherwise a
    // description of the fault, which becomes the failure text.
    const QString fault = buttonAreaFault(e.check("cbConcretika"), QSize(313, 17));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::statesAfterFormShow()
{
    Editor e;
    e.open();
    QStringList items{QStringLiteral("атрибут 'Сила'"),        QStringLiteral("атрибут 'Выносливость'"),
                      QStringLiteral("атрибут 'Ловкость'"),    QStringLiteral("атрибут 'Мышление'"),
                      QStringLiteral("атрибут 'Образование'"), QStringLiteral("атрибут 'Уверенность'"),
                      QStringLiteral("атрибут 'Везение'"),     QStringLiteral("Особенности"),
                      QStringLiteral("Ритуалы магии (Огонь)"), QStringLiteral("Ритуалы магии (Вода)")};
    QStringList shown;
    for (int i = 0; i < e.target()->count(); ++i)
        shown << e.target()->itemText(i);
    // Ten targets: seven attributes, the features, and the two kinds from the magic list.
    QCOMPARE(shown, items);
    QCOMPARE(e.target()->currentIndex(), -1);
    QVERIFY(!e.target()->isEditable());
    // Comparing the last name exactly shows that the blank at the end of its line in kMagicList
    // has been removed.
    QCOMPARE(e.form->editor().targetFiles().last(), QStringLiteral("WaterRituals.txt"));
    // lastTarget() is the target whose catalogue is loaded, while currentIndex() is the one shown
    // in the box. Both are -1 until the first choice, but they can differ later, see
    // keysMoveTargetUntilBoxIsLeft().
    QCOMPARE(e.form->editor().lastTarget(), -1);
    QCOMPARE(e.list()->count(), 0);
    QVERIFY(e.name()->text().isEmpty());
    QVERIFY(e.get<QLabel>("lExample")->text().isEmpty());
    for (const char *off : {"lbList", "lList", "leName", "MDef", "LDef", "rgDif", "rgAdd", "cbSpec",
                            "cbBanch", "cbConcretika", "edPrice", "lPrice", "btnAdd", "btnDel", "btnClear"})
        QVERIFY2(!e.get<QWidget>(off)->isEnabled(), off);
    for (const char *on : {"ComEdit", "btnNewMagic", "btnCancel"})
        QVERIFY2(e.get<QWidget>(on)->isEnabled(), on);
    // Even with their controls disabled, the difficulty and the price start out as a matching
    // pair: simple and 1.
    QVERIFY(e.difficulty(0)->isChecked());
    QCOMPARE(e.price()->text(), QStringLiteral("1"));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::missingMagicListLeavesTargetsEmpty()
{
    Editor e(false);
    // Must be scripted before open(), since the form reads the magic list and reports its absence
    // while it opens.
    e.prompter.expectMessage(MsgType::Error, QStringLiteral("Файл MagicList.txt не найден"), MsgButtons::Ok);
    e.open();
    // Without the list even the attributes and the features are left out, so nothing can be chosen
    // and btnAdd stays disabled.
    QCOMPARE(e.target()->count(), 0);
    QVERIFY(!e.button("btnAdd")->isEnabled());
    PROMPTS_OK(e);
}

void TestCatalogueEditor::statesByTargetClass_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("example");
    QTest::addColumn<bool>("skillControls");
    QTest::addColumn<bool>("featureControls");
    // Difficulty 2 set the price to 4 beforehand, yet 1 is expected: choosing a target resets the
    // price even where the difficulty is kept. The list shows "Бег" twice, as duplicates are not
    // merged.
    QTest::newRow("skill") << kSkill
                           << QStringList{QStringLiteral("Бег"), QStringLiteral("Фехтование"),
                                          QStringLiteral("Бег")}
                           << "1"
                           << "" << true << false;
    QTest::newRow("feature") << kFeature << QStringList{QStringLiteral("Удача"), QStringLiteral("Дар")} << "1"
                             << kFeatureHint << false << true;
    // Rituals start at price 2, unlike skills and features, which start at 1.
    QTest::newRow("ritual") << kFire8 << QStringList{QStringLiteral("Огненный шар"), QStringLiteral("Искра")}
                            << "2"
                            << "" << false << false;
    // Target 9 is the file whose name ends in a blank in the list. It has to resolve to the
    // existing empty file: no entries, and no message is scripted.
    QTest::newRow("ritual, trimmed file name") << 9 << QStringList{} << "2"
                                               << "" << false << false;
}

void TestCatalogueEditor::statesByTargetClass()
{
    QFETCH(int, index);
    QFETCH(QStringList, entries);
    QFETCH(QString, price);
    QFETCH(QString, example);
    QFETCH(bool, skillControls);
    QFETCH(bool, featureControls);
    Editor e;
    e.open();
    // Leave states behind that each class must reset.
    e.choose(kSkill);
    // Very hard, a ticked check box and a typed name are visible leftovers that the next choice
    // has to deal with. For the skill row the next choice is the same target again, so this covers
    // the path without a reload too.
    e.difficulty(2)->click();
    e.check("cbSpec")->click();
    e.type(e.name(), QStringLiteral("Нечто"));
    QVERIFY(e.button("btnAdd")->isEnabled());

    e.choose(index);
    QCOMPARE(e.listItems(), entries);
    QCOMPARE(e.form->editor().lastTarget(), index);
    QCOMPARE(e.price()->text(), price);
    QCOMPARE(e.get<QLabel>("lExample")->text(), example);
    QVERIFY(e.name()->text().isEmpty());
    QVERIFY(e.description()->toPlainText().isEmpty());
    for (const char *on : {"lbList", "lList", "leName", "MDef", "LDef"})
        QVERIFY2(e.get<QWidget>(on)->isEnabled(), on);
    for (const char *off : {"btnAdd", "btnDel", "btnClear"})
        QVERIFY2(!e.get<QWidget>(off)->isEnabled(), off);
    // The skill and feature controls exclude each other, and a ritual target enables neither
    // group, so its price cannot be edited.
    for (const char *w : {"rgDif", "rgAdd", "cbSpec", "cbBanch"})
        QCOMPARE(e.get<QWidget>(w)->isEnabled(), skillControls);
    for (const char *w : {"cbConcretika", "edPrice", "lPrice"})
        QCOMPARE(e.get<QWidget>(w)->isEnabled(), featureControls);
    QVERIFY(!e.check("cbConcretika")->isChecked());
    // Skill targets are left out because they keep the difficulty and the check boxes on purpose,
    // which skillTargetKeepsDifficultyAndChecks() covers.
    if (!skillControls) {
        QVERIFY(e.difficulty(0)->isChecked());
        QVERIFY(!e.check("cbSpec")->isChecked());
    }
    PROMPTS_OK(e);
}

void TestCatalogueEditor::skillTargetKeepsDifficultyAndChecks()
{
    Editor e;
    e.open();
    e.choose(kSkill);
    // Clicking a difficulty also fills in its price: 2 for hard, 4 for very hard.
    e.difficulty(1)->click();
    QCOMPARE(e.price()->text(), QStringLiteral("2"));
    e.difficulty(2)->click();
    QCOMPARE(e.price()->text(), QStringLiteral("4"));
    e.check("cbBanch")->click();
    // The fixture writes no Endurance.txt, so target 1 reports it missing. The controls still
    // change over to the new target, which is enough for this test.
    e.prompter.expectMessage(MsgType::Error, QStringLiteral("Файл Endurance.txt не найден"), MsgButtons::Ok);
    e.choose(1);
    QVERIFY(e.difficulty(2)->isChecked());
    QVERIFY(e.check("cbBanch")->isChecked());
    // The price falls back from 4 to 1 although very hard stays checked, so after a change of
    // target the two no longer match.
    QCOMPARE(e.price()->text(), QStringLiteral("1"));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::choosingLoadedTargetAgainDoesNotReload()
{
    Editor e;
    e.open();
    e.choose(kFeature);
    e.clickEntry(1);
    QCOMPARE(e.name()->text(), QStringLiteral("Дар"));
    QVERIFY(e.button("btnDel")->isEnabled());
    // The file on disk now holds one different entry. If the same target were read again, the list
    // would show "Новое"; seeing the two old names proves that it was not, while the fields are
    // still cleared.
    writeLines1251(e.app.attributes(QStringLiteral("Features.txt")),
                   {QStringLiteral("#Новое*особенность$1"), QStringLiteral("Ново.")});
    e.choose(kFeature);
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Удача"), QStringLiteral("Дар")}));
    QVERIFY(e.name()->text().isEmpty());
    QVERIFY(e.description()->toPlainText().isEmpty());
    QVERIFY(!e.button("btnAdd")->isEnabled());
    QVERIFY(!e.button("btnClear")->isEnabled());
    PROMPTS_OK(e);
}

void TestCatalogueEditor::keysMoveTargetUntilBoxIsLeft()
{
    Editor e;
    e.open();
    // Widgets get focus events only in an active window, and this test depends on them, so it
    // waits until the window is active.
    QApplication::setActiveWindow(e.form.get());
    QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
    e.choose(kFeature);
    e.target()->setFocus();
    QTest::keyClick(e.target(), Qt::Key_Down);
    // The key moves the box to 8, but 7 stays loaded along with its list. Loading waits until the
    // focus leaves the box, so stepping through the targets with the arrow keys does not read
    // every catalogue on the way.
    QCOMPARE(e.target()->currentIndex(), kFire8);
    QCOMPARE(e.form->editor().lastTarget(), kFeature);
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Удача"), QStringLiteral("Дар")}));

    // Tabbing on loads the target shown; the list taking the focus picks no entry.
    e.list()->setFocus(Qt::TabFocusReason);
    QCOMPARE(e.form->editor().lastTarget(), kFire8);
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Огненный шар"), QStringLiteral("Искра")}));
    QVERIFY(e.name()->text().isEmpty());
    QVERIFY(!e.button("btnDel")->isEnabled());
    // The first key in the list picks its first entry.
    QTest::keyClick(e.list(), Qt::Key_Down);
    QCOMPARE(e.name()->text(), QStringLiteral("Огненный шар"));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::missingCatalogueIsReported()
{
    Editor e;
    // Removed after the fixture wrote it and before the form exists, so the form meets a target
    // whose file was never there.
    QFile::remove(e.app.attributes(QStringLiteral("Force.txt")));
    e.prompter.expectMessage(MsgType::Error, QStringLiteral("Файл Force.txt не найден"), MsgButtons::Ok);
    e.open();
    e.choose(kSkill);
    QCOMPARE(e.list()->count(), 0);
    PROMPTS_OK(e);
    // Adding to it says so again and creates nothing.
    e.type(e.name(), QStringLiteral("Бег"));
    // Name and description are both filled in, so the field checks pass and the command gets as
    // far as the missing file.
    e.typeDescription(QStringLiteral("Бежит."));
    e.prompter.expectMessage(MsgType::Error, QStringLiteral("Файл Force.txt не найден"), MsgButtons::Ok);
    e.click("btnAdd");
    QVERIFY(!QFile::exists(e.app.attributes(QStringLiteral("Force.txt"))));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::listClickLastEntryWins()
{
    Editor e;
    e.open();
    e.choose(kSkill);
    // The first row is the entry with price 1, but the entry is looked up by name and the last
    // match wins: "Марафон.", very hard, price 4. Row 2 has the same name and so shows the same
    // data.
    e.clickEntry(0);
    QCOMPARE(e.name()->text(), QStringLiteral("Бег"));
    QCOMPARE(e.description()->toPlainText(), QStringLiteral("Марафон."));
    QCOMPARE(e.price()->text(), QStringLiteral("4"));
    QVERIFY(e.difficulty(2)->isChecked());
    QVERIFY(e.button("btnAdd")->isEnabled());
    e.clickEntry(1);
    // The file has a second line, "вторая строка", for this entry. Only the first description line
    // reaches the box.
    QCOMPARE(e.description()->toPlainText(), QStringLiteral("Владение клинком."));
    QVERIFY(e.difficulty(1)->isChecked());
    QVERIFY(e.check("cbSpec")->isChecked());
    QVERIFY(!e.check("cbBanch")->isChecked());
    // The keyboard moves through the list as the mouse does.
    QTest::keyClick(e.list(), Qt::Key_Down);
    QCOMPARE(e.list()->currentRow(), 2);
    QCOMPARE(e.price()->text(), QStringLiteral("4"));

    e.choose(kFeature);
    e.clickEntry(1);
    // "Дар" has the '^' mark and "Удача" has not, so clicking them in this order shows that the
    // tick is also taken away again.
    QVERIFY(e.check("cbConcretika")->isChecked());
    QCOMPARE(e.price()->text(), QStringLiteral("1/2/3"));
    e.clickEntry(0);
    QVERIFY(!e.check("cbConcretika")->isChecked());
    PROMPTS_OK(e);
}

void TestCatalogueEditor::listClickOnVanishedFile()
{
    Editor e;
    e.open();
    e.choose(kFire8);
    // A click on an entry reads the catalogue again and does not use data kept from loading. With
    // the file gone the click reports it and leaves the fields empty, although the list still
    // shows the old names.
    QFile::remove(e.app.attributes(QStringLiteral("FireRituals.txt")));
    e.prompter.expectMessage(MsgType::Error, QStringLiteral("Файл FireRituals.txt не найден"),
                             MsgButtons::Ok);
    e.clickEntry(1);
    QVERIFY(e.name()->text().isEmpty());
    PROMPTS_OK(e);
}

void TestCatalogueEditor::listClickKeywords_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<bool>("spec");
    QTest::addColumn<bool>("banch");
    // Before the click: "сложный" with "специальный" ticked.
    QTest::newRow("very hard") << "#А*очень сложный, разветвленный$4" << 2 << false << true;
    // The words are searched for in the whole header line, name included. "простой" in the name
    // therefore wins over the "сложный" after the star and gives difficulty 0.
    QTest::newRow("simple in the name") << "#простой прыжок*сложный$2" << 0 << false << false;
    // "очень сложный" is given precedence over "простой", so here the name does no harm and the
    // result is 2.
    QTest::newRow("very hard beats simple") << "#простой*очень сложный$4" << 2 << false << false;
    // With no difficulty word the radio buttons keep what the previous entry set, here 1, while
    // the check boxes are still reset.
    QTest::newRow("no difficulty word") << "#А*$3" << 1 << false << false;
    // "ритуал" anywhere in the line makes the entry count as a ritual, so the skill controls are
    // left alone: 1 and the tick come from the previous entry, although the line says simple and
    // branched. "особенность" in the next row works the same way.
    QTest::newRow("ritual in the name") << "#А ритуал*простой, разветвленный$1" << 1 << true << false;
    QTest::newRow("feature in the name") << "#особенность*простой$1" << 1 << true << false;
}

void TestCatalogueEditor::listClickKeywords()
{
    QFETCH(QString, line);
    QFETCH(int, difficulty);
    QFETCH(bool, spec);
    QFETCH(bool, banch);
    Editor e;
    // The first entry exists only to put the controls into a known state. The entry under test
    // comes second, so whatever it does not set shows through from the first.
    writeLines1251(e.app.attributes(QStringLiteral("Force.txt")),
                   {QStringLiteral("#Б*сложный, специальный$2"), QStringLiteral("Б."), line,
                    QStringLiteral("Описание.")});
    e.open();
    e.choose(kSkill);
    e.clickEntry(0);
    e.clickEntry(1);
    QVERIFY(e.difficulty(difficulty)->isChecked());
    QCOMPARE(e.check("cbSpec")->isChecked(), spec);
    QCOMPARE(e.check("cbBanch")->isChecked(), banch);
    QCOMPARE(e.description()->toPlainText(), QStringLiteral("Описание."));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::addSkill()
{
    Editor e;
    e.open();
    e.choose(kSkill);
    // The blanks around the name are kept, both in the file ("# Плавание *") and in the list. The
    // leading blanks of the description are kept as well.
    e.type(e.name(), QStringLiteral(" Плавание "));
    e.typeDescription(QStringLiteral("  Умение плавать."));
    e.difficulty(2)->click();
    e.check("cbSpec")->click();
    e.check("cbBanch")->click();
    e.click("btnAdd");
    // The header is put together from the controls: very hard gives "очень сложный" and price 4,
    // and each ticked box adds its word after a comma. The new entry goes to the end of the file.
    QCOMPARE(e.bytes("Force.txt"),
             bytes1251(kForce +
                       QStringList{QStringLiteral("# Плавание *очень сложный, специальный, разветвленный$4"),
                                   QStringLiteral("  Умение плавать.")}));
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Бег"), QStringLiteral("Фехтование"),
                                         QStringLiteral("Бег"), QStringLiteral(" Плавание ")}));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::addsGoBeforeAnEndMark()
{
    Editor e;
    // Reading stops at the byte 0x1A, so the "#Скрытое" entry behind it is not part of the
    // catalogue and must not appear in the list.
    const QByteArray mark("\x1a\r\n#Скрытое*простой$1\r\n");
    writeBytes(e.app.attributes(QStringLiteral("Force.txt")), bytes1251(kForce) + mark);
    writeBytes(e.app.attributes(QStringLiteral("MagicList.txt")), bytes1251(kMagicList) + mark);
    e.open();
    e.choose(kSkill);
    e.type(e.name(), QStringLiteral("Плавание"));
    e.typeDescription(QStringLiteral("Плывёт."));
    e.click("btnAdd");
    // The new entry takes the place of the mark: neither the mark nor the text behind it is
    // written back. An entry put after the mark would be lost at the next reading.
    QCOMPARE(e.bytes("Force.txt"), bytes1251(kForce + QStringList{QStringLiteral("#Плавание*простой$1"),
                                                                  QStringLiteral("Плывёт.")}));
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Бег"), QStringLiteral("Фехтование"),
                                         QStringLiteral("Бег"), QStringLiteral("Плавание")}));

    e.prompter
        .expectQuery(QStringLiteral("Новый тип магии"), QStringLiteral("Введите название типа магии"),
                     QString(), QStringLiteral("Вуду"))
        .expectQuery(QStringLiteral("Имя файла"), kFileNamePrompt, QString(), QStringLiteral("VuduRituals"));
    e.click("btnNewMagic");
    // The magic list is handled the same way: its mark and the text behind it go, and the new kind
    // becomes the last line.
    QCOMPARE(e.bytes("MagicList.txt"),
             bytes1251(kMagicList + QStringList{QStringLiteral("Вуду#VuduRituals.txt")}));
    QCOMPARE(e.target()->itemText(e.target()->count() - 1), QStringLiteral("Ритуалы магии (Вуду)"));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::addFeatureCleansPrice()
{
    Editor e;
    e.open();
    e.choose(kFeature);
    e.type(e.name(), QStringLiteral("Сила воли"));
    e.typeDescription(QStringLiteral("Держится."));
    // The trailing slash and blank are dropped, leaving "1/2". The cleaned text is also put back
    // into the field, so what the user sees is what was saved.
    e.type(e.price(), QStringLiteral("1/2/ "));
    e.check("cbConcretika")->click();
    e.click("btnAdd");
    QCOMPARE(e.price()->text(), QStringLiteral("1/2"));
    QCOMPARE(e.bytes("Features.txt"),
             bytes1251(kFeatures + QStringList{QStringLiteral("#Сила воли*особенность^$1/2"),
                                               QStringLiteral("Держится.")}));

    e.type(e.name(), QStringLiteral("Хромота"));
    // Blanks and closing slashes go and "-3" remains; a minus is allowed. The description is not
    // typed again because the fields keep their content after an entry is added.
    e.type(e.price(), QStringLiteral(" -3 / //"));
    // A second click on the check box unticks it, so this header has no '^' before the '$'.
    e.check("cbConcretika")->click();
    e.click("btnAdd");
    QCOMPARE(e.price()->text(), QStringLiteral("-3"));
    QVERIFY(
        e.bytes("Features.txt")
            .endsWith(bytes1251({QStringLiteral("#Хромота*особенность$-3"), QStringLiteral("Держится.")})));
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Удача"), QStringLiteral("Дар"),
                                         QStringLiteral("Сила воли"), QStringLiteral("Хромота")}));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::addRitualAfterClear()
{
    Editor e;
    e.open();
    e.choose(kFire8);
    e.clickEntry(0);
    QCOMPARE(e.price()->text(), QStringLiteral("2"));
    e.click("btnClear");
    QVERIFY(e.name()->text().isEmpty());
    QVERIFY(e.description()->toPlainText().isEmpty());
    // Clearing sets the price to 1, not to the 2 a ritual target starts with. The entry added
    // below is therefore saved with $1, whereas one added right after choosing a ritual target
    // gets $2.
    QCOMPARE(e.price()->text(), QStringLiteral("1"));
    // btnAdd stays enabled with an empty name, so the check for empty fields in the command itself
    // is needed.
    QVERIFY(e.button("btnAdd")->isEnabled());
    e.type(e.name(), QStringLiteral("Пламя"));
    e.typeDescription(QStringLiteral("Горит."));
    e.click("btnAdd");
    QCOMPARE(e.bytes("FireRituals.txt"),
             bytes1251(kFire + QStringList{QStringLiteral("#Пламя*ритуал$1"), QStringLiteral("Горит.")}));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::multiLineDescription()
{
    Editor e;
    // The bytes are "Бег" in Windows-1251. The add has to end this line before it writes its own,
    // or the new header would run on from "$1" and be lost as an entry.
    writeBytes(e.app.attributes(QStringLiteral("Force.txt")),
               "#\xc1\xe5\xe3*x$1"); // no line end after the last line
    e.open();
    e.choose(kSkill);
    e.type(e.name(), QStringLiteral("Прыжок"));
    e.typeDescription(QStringLiteral("Первая строка.\n  вторая строка"));
    e.click("btnAdd");
    QCOMPARE(e.bytes("Force.txt"),
             bytes1251({QStringLiteral("#Бег*x$1"), QStringLiteral("#Прыжок*простой$1"),
                        QStringLiteral("Первая строка."), QStringLiteral("  вторая строка")}));
    // Both lines were saved, but clicking the entry brings back only the first one.
    e.clickEntry(1);
    QCOMPARE(e.description()->toPlainText(), QStringLiteral("Первая строка."));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::pasteOfNothingInsertsNothing()
{
    // Nothing copied yet, or the program that copied has closed: on X11 the clipboard then offers
    // data of no format at all.
    Editor e;
    e.open();
    e.choose(kSkill);
    e.typeDescription(QStringLiteral("Быстрый бег."));
    // The clipboard takes ownership of the object. The check below makes sure that it really
    // offers no format, without which the test would prove nothing.
    QApplication::clipboard()->setMimeData(new QMimeData);
    QVERIFY(QApplication::clipboard()->mimeData()->formats().isEmpty());
    e.description()->setFocus();
    // Typing left the cursor at the end with nothing selected, so a paste can only add text there
    // and anything inserted would show.
    QTest::keyClick(e.description(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.description()->toPlainText(), QStringLiteral("Быстрый бег."));

    // What was copied still comes in.
    QApplication::clipboard()->setText(QStringLiteral(" Долго."));
    QTest::keyClick(e.description(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.description()->toPlainText(), QStringLiteral("Быстрый бег. Долго."));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::enormousWordIsShownWhole()
{
    // A damaged catalogue's description of one enormous word is broken anywhere, not first at
    // word boundaries, whose layout time grows with the square of its length; other texts wrap
    // as before.
    Editor e;
    // U+0436 exists in Windows-1251, so the word survives being written to the catalogue and read
    // back, and its 5000 letters offer no place for a break.
    const QString word(5000, QChar(0x0436));
    writeLines1251(e.app.attributes(QStringLiteral("Force.txt")),
                   {QStringLiteral("#Слово*простой$1"), word, QStringLiteral("#Бег*простой$1"),
                    QStringLiteral("Марафон.")});
    e.open();
    e.choose(kSkill);
    const QTextOption::WrapMode ordinary = e.description()->wordWrapMode();
    QCOMPARE(ordinary, QTextOption::WrapAtWordBoundaryOrAnywhere);
    e.clickEntry(0);
    QCOMPARE(e.description()->toPlainText(), word);
    QCOMPARE(e.description()->wordWrapMode(), QTextOption::WrapAnywhere);
    // Going from the long word to a normal text has to restore the earlier mode. Otherwise every
    // later description would be broken in the middle of words.
    e.clickEntry(1);
    QCOMPARE(e.description()->toPlainText(), QStringLiteral("Марафон."));
    QCOMPARE(e.description()->wordWrapMode(), ordinary);
    // Pasted into the box, it is the same.
    e.description()->insertPlainText(word);
    // Here the text arrives by an edit and not by a click on an entry, so the mode must follow
    // changes to the box itself.
    QCOMPARE(e.description()->wordWrapMode(), QTextOption::WrapAnywhere);
    PROMPTS_OK(e);
}

void TestCatalogueEditor::validationMessages_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    // Faults are collected and shown in one message in a fixed order: empty fields, slash in the
    // name, price. The first starts with a capital and the others follow in lower case after
    // ";\n\r". For "А/Б" with price "1.5" that is slashFirst + priceNext.
    const QString slashFirst = QStringLiteral("В названии недопустимый символ '/'");
    const QString slashNext = QStringLiteral(";\n\rв названии недопустимый символ '/'");
    const QString priceNext = QStringLiteral(";\n\rнедопустимые символы в поле цены");
    QTest::newRow("skill without name") << kSkill << ""
                                        << "Описание."
                                        << "" << kNotAll;
    QTest::newRow("skill with blank name") << kSkill << " \t "
                                           << "Описание."
                                           << "" << kNotAll;
    // A description of only blanks and line breaks counts as not filled in.
    QTest::newRow("ritual with blank description") << kFire8 << "Пламя"
                                                   << "  \n "
                                                   << "" << kNotAll;
    QTest::newRow("feature name with slash") << kFeature << "Сила/воля"
                                             << "Описание."
                                             << "1" << slashFirst;
    QTest::newRow("feature bad price") << kFeature << "Сила"
                                       << "Описание."
                                       << "1/2a" << kBadPrice;
    QTest::newRow("feature several bad characters") << kFeature << "Сила"
                                                    << "Описание."
                                                    << "x+1,5" << kBadPrice;
    // Blanks and closing slashes are removed before the check, which leaves nothing of " / /", and
    // an empty price is refused.
    QTest::newRow("feature price only slashes") << kFeature << "Сила"
                                                << "Описание."
                                                << " / /" << kBadPrice;
    QTest::newRow("feature price emptied") << kFeature << "Сила"
                                           << "Описание."
                                           << "" << kBadPrice;
    QTest::newRow("slash and price") << kFeature << "А/Б"
                                     << "Описание."
                                     << "1.5" << slashFirst + priceNext;
    QTest::newRow("empty and price") << kFeature << "Сила"
                                     << ""
                                     << "abc" << kNotAll + priceNext;
    QTest::newRow("all three") << kFeature << "/"
                               << ""
                               << "$" << kNotAll + slashNext + priceNext;
}

void TestCatalogueEditor::validationMessages()
{
    QFETCH(int, target);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, price);
    QFETCH(QString, message);
    Editor e;
    e.open();
    e.choose(target);
    typeChars(e.name(), QStringLiteral("x")); // enables "Добавить" whatever the name becomes
    e.type(e.name(), name);
    e.typeDescription(description);
    // The price field is enabled only for features, so the other rows leave their price column
    // empty and it is not typed.
    if (target == kFeature)
        e.type(e.price(), price);
    // Taken right before the click and compared after it, so the test holds for whichever file the
    // target of the row uses.
    const QByteArray before = e.bytes(qPrintable(e.form->editor().targetFiles().at(target)));
    e.prompter.expectMessage(MsgType::Error, message, MsgButtons::Ok);
    e.click("btnAdd");
    QCOMPARE(e.bytes(qPrintable(e.form->editor().targetFiles().at(target))), before);
    PROMPTS_OK(e);
}

void TestCatalogueEditor::grammarRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    // These three characters separate the parts of a header line. A name containing one, such as
    // "Бег*2", would be split in the wrong place when read back.
    const QString markers = QStringLiteral("В названии недопустимы символы '*', '$' и '^'");
    // A saved description line starting with '#' would be read back as a new entry. Blanks before
    // the '#' do not help, and later lines are checked as well as the first.
    const QString hash = QStringLiteral("Строка описания не может начинаться с символа '#'");
    QTest::newRow("star") << "Бег*2"
                          << "Описание." << markers;
    QTest::newRow("dollar") << "Бег$"
                            << "Описание." << markers;
    QTest::newRow("caret") << "^Бег"
                           << "Описание." << markers;
    QTest::newRow("pasted line break")
        << "Удар\nсплеча"
        << "Описание." << QStringLiteral("Название не может содержать перевод строки");
    QTest::newRow("hash first line") << "Бег"
                                     << "#Бег*простой$1" << hash;
    QTest::newRow("indented hash later line") << "Бег"
                                              << "Бегает.\n  #Новый*простой$1" << hash;
    // Here the message column holds just the offending character. The test turns a message of
    // length 1 into the encoder's full text, so no real message in this table may be one character
    // long.
    QTest::newRow("name outside Windows-1251") << "Бег\u263a"
                                               << "Описание."
                                               << "\u263a";
    QTest::newRow("description outside Windows-1251") << "Бег"
                                                      << "Бегает \u4e00."
                                                      << "\u4e00";
}

void TestCatalogueEditor::grammarRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, message);
    if (message.size() == 1)
        message = encodeRefusal(message);
    Editor e;
    e.open();
    e.choose(kSkill);
    // A line break cannot be typed into the field, only pasted.
    if (name.contains(QLatin1Char('\n'))) {
        // insert() replaces the selected text, which is as close to a paste over the old content
        // as the test needs.
        e.name()->selectAll();
        e.name()->insert(name);
    } else {
        e.type(e.name(), name);
    }
    // Makes sure that the field really holds the text, line break included. Otherwise the refusal
    // below could be tested against a name the field had already altered.
    QCOMPARE(e.name()->text(), name);
    e.typeDescription(description);
    e.prompter.expectMessage(MsgType::Error, message, MsgButtons::Ok);
    e.click("btnAdd");
    QCOMPARE(e.bytes("Force.txt"), bytes1251(kForce));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::replaceMovesEntryToEnd()
{
    Editor e;
    // Three entries share the name "Бег", the second without any description. A replacement has to
    // remove all three and write one new entry.
    writeLines1251(e.app.attributes(QStringLiteral("Force.txt")),
                   {QStringLiteral("#Бег*простой$1"), QStringLiteral("Умение бегать."),
                    QStringLiteral("#Бег*сложный$2"), QStringLiteral("#Фехтование*сложный, специальный$2"),
                    QStringLiteral("Владение клинком."), QStringLiteral("вторая строка"),
                    QStringLiteral("#Бег*очень сложный$4"), QStringLiteral("Марафон.")});
    e.open();
    e.choose(kSkill);
    e.clickEntry(2); // Фехтование, so that the selection has to move
    e.type(e.name(), QStringLiteral("Бег"));
    e.typeDescription(QStringLiteral("Новый бег.\nещё"));
    // This changes the difficulty to simple and the price to 1, but the tick for "специальный"
    // taken over from "Фехтование" stays. That is why the saved header reads "простой,
    // специальный$1".
    e.difficulty(0)->click();
    e.prompter.expectMessage(MsgType::Warning, QStringLiteral("Такое уже имеется. Заменить?"),
                             MsgButtons::YesNo, MsgAnswer::Yes);
    e.click("btnAdd");
    // "Фехтование" keeps both its lines untouched, and the new "Бег" stands at the end instead of
    // in the place of an old one.
    QCOMPARE(
        e.bytes("Force.txt"),
        bytes1251({QStringLiteral("#Фехтование*сложный, специальный$2"), QStringLiteral("Владение клинком."),
                   QStringLiteral("вторая строка"), QStringLiteral("#Бег*простой, специальный$1"),
                   QStringLiteral("Новый бег."), QStringLiteral("ещё")}));
    // The current row moves from 2 to 0, which is "Фехтование", not the entry just written.
    QCOMPARE(e.list()->currentRow(), 0);
    PROMPTS_OK(e);
}

void TestCatalogueEditor::replaceAnsweredNoChangesNothing()
{
    Editor e;
    e.open();
    e.choose(kFeature);
    e.clickEntry(0);
    // The name is unchanged, so adding meets the existing "Удача" and has to ask. After No the
    // typed description stays in the box and the user can go on editing it.
    e.typeDescription(QStringLiteral("Другое."));
    e.prompter.expectMessage(MsgType::Warning, QStringLiteral("Такое уже имеется. Заменить?"),
                             MsgButtons::YesNo, MsgAnswer::No);
    e.click("btnAdd");
    QCOMPARE(e.bytes("Features.txt"), bytes1251(kFeatures));
    QCOMPARE(e.description()->toPlainText(), QStringLiteral("Другое."));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::deleteNextToLastKeepsLastEntry()
{
    Editor e;
    // Covers the edges of an entry: a line before the first '#', an empty line inside the first
    // entry, two description lines in the second, and a last entry that is only a header.
    const QByteArray content =
        bytes1251({QStringLiteral("заголовок"), QStringLiteral("#Первый*ритуал$1"), QStringLiteral("Первый."),
                   QStringLiteral(""), QStringLiteral("#Второй*ритуал$2"), QStringLiteral("Второй."),
                   QStringLiteral("дальше"), QStringLiteral("#Третий*ритуал$3")});
    writeBytes(e.app.attributes(QStringLiteral("FireRituals.txt")), content);
    e.open();
    e.choose(kFire8);
    QCOMPARE(e.listItems(),
             QStringList({QStringLiteral("Первый"), QStringLiteral("Второй"), QStringLiteral("Третий")}));
    e.clickEntry(1);
    e.prompter.expectMessage(MsgType::Confirm,
                             QStringLiteral("Вы действительно хотите удалить ритуал 'Второй'?"),
                             MsgButtons::YesNo, MsgAnswer::Yes);
    e.click("btnDel");
    // Lines are removed from "#Второй" up to the next '#', three in all. The heading, the empty
    // line before it and the last entry have to stay as they were.
    QCOMPARE(e.bytes("FireRituals.txt"),
             bytes1251({QStringLiteral("заголовок"), QStringLiteral("#Первый*ритуал$1"),
                        QStringLiteral("Первый."), QStringLiteral(""), QStringLiteral("#Третий*ритуал$3")}));
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Первый"), QStringLiteral("Третий")}));
    QVERIFY(e.name()->text().isEmpty());
    QCOMPARE(e.price()->text(), QStringLiteral("1"));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::deleteAskedNoOrInvalidChangesNothing()
{
    Editor e;
    e.open();
    e.choose(kSkill);
    e.clickEntry(1);
    // The question names the kind of entry by the target: "навык" for a skill and "ритуал" for a
    // ritual, followed by the name.
    e.prompter.expectMessage(MsgType::Confirm,
                             QStringLiteral("Вы действительно хотите удалить навык 'Фехтование'?"),
                             MsgButtons::YesNo, MsgAnswer::No);
    e.click("btnDel");
    QCOMPARE(e.bytes("Force.txt"), bytes1251(kForce));
    QCOMPARE(e.name()->text(), QStringLiteral("Фехтование"));

    e.typeDescription(QStringLiteral(""));
    // Deleting runs the same field checks as adding, before it asks. Only the error is scripted,
    // so a confirmation appearing here as well would fail the test. The bad price below is treated
    // alike.
    e.prompter.expectMessage(MsgType::Error, kNotAll, MsgButtons::Ok);
    e.click("btnDel");
    QCOMPARE(e.bytes("Force.txt"), bytes1251(kForce));

    e.choose(kFeature);
    e.clickEntry(1);
    e.type(e.price(), QStringLiteral("один"));
    e.prompter.expectMessage(MsgType::Error, kBadPrice, MsgButtons::Ok);
    e.click("btnDel");
    QCOMPARE(e.bytes("Features.txt"), bytes1251(kFeatures));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::deleteUsesSelectedItemNotNameField()
{
    Editor e;
    e.open();
    e.choose(kSkill);
    e.clickEntry(2);
    // The name field now says "Фехтование" while row 2, "Бег", is still selected. The question and
    // the deletion must go by the selected row.
    e.type(e.name(), QStringLiteral("Фехтование"));
    e.prompter.expectMessage(MsgType::Confirm, QStringLiteral("Вы действительно хотите удалить навык 'Бег'?"),
                             MsgButtons::YesNo, MsgAnswer::Yes);
    e.click("btnDel");
    // Both entries named "Бег" are gone, not just the selected one, because the deletion also
    // works by name.
    QCOMPARE(e.bytes("Force.txt"),
             bytes1251({QStringLiteral("#Фехтование*сложный, специальный$2"),
                        QStringLiteral("Владение клинком."), QStringLiteral("вторая строка")}));
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Фехтование")}));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::newMagicKindBecomesTarget()
{
    Editor e;
    e.open();
    // Sets up a loaded target, a list and filled fields, so that the checks further down can tell
    // whether adding a kind disturbs them.
    e.choose(kFeature);
    e.clickEntry(0);
    e.prompter
        .expectQuery(QStringLiteral("Новый тип магии"), QStringLiteral("Введите название типа магии"),
                     QString(), QStringLiteral(" Вуду"))
        .expectQuery(QStringLiteral("Имя файла"), kFileNamePrompt, QString(), QStringLiteral("VuduRituals"));
    e.click("btnNewMagic");
    PROMPTS_OK(e);
    // The leading blank of " Вуду" is written to the list as typed, but the target box shows the
    // name without it, as it would after reading the file back.
    QCOMPARE(e.bytes("MagicList.txt"),
             bytes1251(kMagicList + QStringList{QStringLiteral(" Вуду#VuduRituals.txt")}));
    QVERIFY(QFile::exists(e.app.attributes(QStringLiteral("VuduRituals.txt"))));
    // The ritual file is created empty together with the list line, so the new target can be
    // chosen at once without a "not found" message.
    QCOMPARE(e.bytes("VuduRituals.txt"), QByteArray());
    QCOMPARE(e.form->magicKindCount(), 3);
    QCOMPARE(e.target()->count(), 11);
    QCOMPARE(e.target()->itemText(10), QStringLiteral("Ритуалы магии (Вуду)"));
    // What the window showed stays: the loaded target, its list and the fields.
    QCOMPARE(e.target()->currentIndex(), kFeature);
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Удача"), QStringLiteral("Дар")}));
    QCOMPARE(e.name()->text(), QStringLiteral("Удача"));

    // Index 10 is the third magic kind. Adding an entry to it shows that the new target is fully
    // usable, with the usual ritual price of 2.
    e.choose(10);
    QCOMPARE(e.list()->count(), 0);
    e.type(e.name(), QStringLiteral("Кукла"));
    e.typeDescription(QStringLiteral("Колет."));
    e.click("btnAdd");
    QCOMPARE(e.bytes("VuduRituals.txt"),
             bytes1251({QStringLiteral("#Кукла*ритуал$2"), QStringLiteral("Колет.")}));
    QCOMPARE(e.listItems(), QStringList({QStringLiteral("Кукла")}));
    PROMPTS_OK(e);
}

void TestCatalogueEditor::newMagicKindAcceptedFileNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "EurRituals"
                           << "EurRituals.txt";
    QTest::newRow("with extension") << "EurRituals.txt"
                                    << "EurRituals.txt";
    // The name is cut after the first "Rituals" and ".txt" is added, so "Eur2RitualsOld" becomes
    // "Eur2Rituals.txt". A typed extension is dropped the same way, whatever it is.
    QTest::newRow("text after Rituals") << "Eur2RitualsOld"
                                        << "Eur2Rituals.txt";
    QTest::newRow("first Rituals counts") << "ARitualsRituals.bak"
                                          << "ARituals.txt";
}

void TestCatalogueEditor::newMagicKindAcceptedFileNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, file);
    Editor e;
    e.open();
    // The kind name "огонь" differs from the listed "Огонь" only in its first letter's case and is
    // accepted, so kind names are compared with case.
    e.prompter
        .expectQuery(QStringLiteral("Новый тип магии"), QStringLiteral("Введите название типа магии"),
                     QString(), QStringLiteral("огонь"))
        .expectQuery(QStringLiteral("Имя файла"), kFileNamePrompt, QString(), typed);
    e.click("btnNewMagic");
    QCOMPARE(e.bytes("MagicList.txt"), bytes1251(kMagicList + QStringList{QStringLiteral("огонь#") + file}));
    QVERIFY(QFile::exists(e.app.attributes(file)));
    QCOMPARE(e.target()->itemText(10), QStringLiteral("Ритуалы магии (огонь)"));
    QCOMPARE(e.target()->currentIndex(), -1);
    PROMPTS_OK(e);
}

void TestCatalogueEditor::fileNameRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: asked again without a message
    const QString chars = QStringLiteral("Используйте в названии цифры и английские буквы");
    const QString wrong = QStringLiteral("Некорректное название файла");
    const QString taken = QStringLiteral("Придумайте другое название файла");
    QTest::newRow("hyphen") << "Vudu-Rituals" << chars;
    QTest::newRow("blank") << "Vudu Rituals" << chars;
    QTest::newRow("cyrillic") << "ВудуRituals" << chars;
    // "Rituals" must be written with its capital; the lower-case spelling is refused like a name
    // without the word.
    QTest::newRow("small letters") << "vudurituals" << wrong;
    QTest::newRow("no Rituals") << "Vudu.txt" << wrong;
    QTest::newRow("listed") << "FireRituals" << taken;
    // A name also counts as taken when it is the end of a listed one: "ireRituals.txt" is the tail
    // of "FireRituals.txt". For the same reason the bare "Rituals" is refused.
    QTest::newRow("tail of a listed one") << "ireRituals.txt" << taken;
    QTest::newRow("only Rituals, a tail too") << "Rituals" << taken;
    // This file is on disk but not in the magic list. Accepting it would put an existing catalogue
    // at risk, so files in the directory count as taken too, without regard to case as the next
    // row shows.
    QTest::newRow("unlisted file present") << "OldRituals" << taken;
    QTest::newRow("present in other capitals") << "OLDRituals" << taken;
    QTest::newRow("only an extension") << ".txt"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCatalogueEditor::fileNameRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Editor e;
    writeLines1251(e.app.attributes(QStringLiteral("OldRituals.txt")),
                   {QStringLiteral("#Старое*ритуал$1"), QStringLiteral("Старое.")});
    const QByteArray old = e.bytes("OldRituals.txt");
    e.open();
    e.prompter
        .expectQuery(QStringLiteral("Новый тип магии"), QStringLiteral("Введите название типа магии"),
                     QString(), QStringLiteral("Вуду"))
        .expectQuery(QStringLiteral("Имя файла"), kFileNamePrompt, QString(), typed);
    if (!message.isEmpty())
        e.prompter.expectMessage(MsgType::Error, message, MsgButtons::Ok);
    // After a refusal the file name is asked for again, but not the kind name. The nullopt answer
    // stands for Cancel, which ends the loop and leaves everything as it was.
    e.prompter.expectQuery(QStringLiteral("Имя файла"), kFileNamePrompt, QString(), std::nullopt);
    e.click("btnNewMagic");
    PROMPTS_OK(e);
    QCOMPARE(e.bytes("MagicList.txt"), bytes1251(kMagicList));
    QCOMPARE(e.bytes("OldRituals.txt"), old);
    // The five files of the fixture and OldRituals.txt: no refused name has left a file behind.
    QCOMPARE(QDir(e.app.attributes()).entryList(QDir::Files).size(), 6);
    QCOMPARE(e.form->magicKindCount(), 2);
    QCOMPARE(e.target()->count(), 10);
}

void TestCatalogueEditor::kindNameRefusals_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // empty: ends quietly
    const QString marks = QStringLiteral("Название типа магии не может содержать символы '#' и ','");
    QTest::newRow("cancel") << true << ""
                            << "";
    QTest::newRow("listed") << false << "Огонь"
                            << "Такой тип магии уже существует";
    // Kind names lose their outer blanks when the list is read, so this one would come back as a
    // second "Огонь". The comparison therefore has to ignore them.
    QTest::newRow("listed, read back without the blanks") << false << " \tОгонь"
                                                          << "Такой тип магии уже существует";
    // '#' separates the kind from its file in a list line, so "Ву#ду" would be read back as kind
    // "Ву" with a wrong file name.
    QTest::newRow("hash") << false << "Ву#ду" << marks;
    QTest::newRow("comma") << false << "Ву,ду" << marks;
    QTest::newRow("pasted line break") << false << "Ветер\nБуря"
                                       << "Название типа магии не может содержать перевод строки";
    QTest::newRow("outside Windows-1251") << false << "Вуду\u263a"
                                          << "";
}

void TestCatalogueEditor::kindNameRefusals()
{
    QFETCH(bool, cancel);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // The row leaves its message empty, and the encoder's text is filled in here. Without this the
    // row would look like one that ends quietly.
    if (kind.contains(QChar(0x263a)))
        message = encodeRefusal(QStringLiteral("\u263a"));
    Editor e;
    e.open();
    // Only the first question is scripted. A refused or cancelled kind name has to end the
    // command, so being asked for a file name here would fail the test.
    e.prompter.expectQuery(QStringLiteral("Новый тип магии"), QStringLiteral("Введите название типа магии"),
                           QString(), cancel ? std::nullopt : std::optional<QString>(kind));
    if (!message.isEmpty())
        e.prompter.expectMessage(MsgType::Error, message, MsgButtons::Ok);
    e.click("btnNewMagic");
    PROMPTS_OK(e);
    QCOMPARE(e.bytes("MagicList.txt"), bytes1251(kMagicList));
    QCOMPARE(e.form->magicKindCount(), 2);
}

void TestCatalogueEditor::failedWriteKeepsFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("add") << "add";
    QTest::newRow("replace") << "replace";
    QTest::newRow("delete") << "delete";
    QTest::newRow("new magic kind") << "magic";
}

void TestCatalogueEditor::failedWriteKeepsFiles()
{
    QFETCH(QString, command);
    Editor e;
    e.open();
    e.choose(kSkill);
    // Loads "Фехтование", which serves the four commands: "add" changes only the name, "replace"
    // adds it unchanged and so meets itself, "delete" removes it, and "magic" does not use it.
    e.clickEntry(1);
    if (command == QStringLiteral("add"))
        e.type(e.name(), QStringLiteral("Плавание"));
    if (command == QStringLiteral("replace"))
        e.prompter.expectMessage(MsgType::Warning, QStringLiteral("Такое уже имеется. Заменить?"),
                                 MsgButtons::YesNo, MsgAnswer::Yes);
    if (command == QStringLiteral("delete"))
        e.prompter.expectMessage(MsgType::Confirm,
                                 QStringLiteral("Вы действительно хотите удалить навык 'Фехтование'?"),
                                 MsgButtons::YesNo, MsgAnswer::Yes);
    if (command == QStringLiteral("magic"))
        e.prompter
            .expectQuery(QStringLiteral("Новый тип магии"), QStringLiteral("Введите название типа магии"),
                         QString(), QStringLiteral("Вуду"))
            .expectQuery(QStringLiteral("Имя файла"), kFileNamePrompt, QString(),
                         QStringLiteral("VuduRituals"));
    // Scripted last because the write starts only after the questions are answered. The error
    // names the file that could not be saved: the magic list for a new kind, Force.txt for the
    // others.
    e.prompter.expectMessage(
        MsgType::Error,
        fullDiskText(e.app.attributes(command == QStringLiteral("magic") ? QStringLiteral("MagicList.txt")
                                                                         : QStringLiteral("Force.txt"))),
        MsgButtons::Ok);
    // Set right before the click, so that only the command's own writing is limited. It is lifted
    // again directly after the click.
    e.writes.failAfter(20);
    e.click(command == QStringLiteral("delete")  ? "btnDel"
            : command == QStringLiteral("magic") ? "btnNewMagic"
                                                 : "btnAdd");
    e.writes.unlimited();
    PROMPTS_OK(e);
    QCOMPARE(e.bytes("Force.txt"), bytes1251(kForce));
    QCOMPARE(e.bytes("MagicList.txt"), bytes1251(kMagicList));
    // The write that fails is the one to the magic list, so for a new kind no ritual file may
    // remain. It would be unlisted, and its name would then be refused as taken.
    QVERIFY(!QFile::exists(e.app.attributes(QStringLiteral("VuduRituals.txt"))));
    // Still the five files of the fixture, so a failed save leaves no partly written extra file in
    // the directory either.
    QCOMPARE(QDir(e.app.attributes()).entryList(QDir::Files).size(), 5);
    QCOMPARE(e.form->magicKindCount(), 2);
}

// Supplies main() with the application object that the widgets need. The include after it brings
// in the meta-object code, which is required because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(TestCatalogueEditor)
#include "tst_catalogueeditor.moc"
