// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// What the windows tell a screen reader through their notification, without moving the focus:
// every step of the arrows, every command that changes the whole sheet, and the numbers a
// purchase or a deletion leaves. Read in-process, as the screen reader's bridge is told.
#include "app/tmainform.h"
#include "catalogue/ui/entrylist.h"
#include "catalogue/ui/targetbox.h"
#include "catalogue/ui/tfileform.h"
#include "common/ui/announcer.h"
#include "common/ui/spokentext.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/categorylabel.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "storage/storagesession.h"
#include "support/fixtures.h"
#include "support/listening.h"
#include "support/scriptedprompter.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

namespace {

// The notifications shown to the bridge, by the names they had then.
QStringList g_told;

// Tests for null and not for empty: an event that yields no text is passed over, while a
// notification shown with an empty text would still be recorded and break the comparison in a
// test.
void recordNotification(QAccessibleEvent *event)
{
    if (const QString text = shownNotification(event); !text.isNull())
        g_told << text;
}

// The bridge on, as a screen reader connecting turns it on, until the guard goes.
auto listen()
{
    // Drops what an earlier test recorded. The caller must keep the returned guard in a variable,
    // since a discarded one would end the listening at once.
    g_told.clear();
    return listenWith(recordNotification);
}

// The order matters to everyAttributeStepIsTold, which takes the first of these for «Сила».
const char *const kAttributeSpins[] = {"SpinButton2", "SpinButton3", "SpinButton4", "SpinButton5",
                                       "SpinButton6", "SpinButton7", "SpinButton8"};

// The tests count on these entries: the spoken totals are those of Force and Features, two entries
// each, and the prices 4 and 2/4/6 give the balances expected after a purchase. Adding an entry or
// changing a price means changing the expected sentences as well. A catalogue entry is a line with
// name, kind and price, followed by its description.
void writeCatalogues(const TempAppDir &dir)
{
    writeLines1251(dir.attributes(QStringLiteral("AllPlayers.txt")), {QStringLiteral("Petr#Petr.txt")});
    writeLines1251(dir.characters(QStringLiteral("Petr.txt")), {});
    writeLines1251(dir.attributes(QStringLiteral("MagicList.txt")),
                   {QStringLiteral("Огонь#FireRituals.txt")});
    writeLines1251(dir.attributes(QStringLiteral("FireRituals.txt")),
                   {QStringLiteral("#Искра*простой$3"), QStringLiteral("Малый огонь."),
                    QStringLiteral("#Пламя*простой$5"), QStringLiteral("Большой огонь.")});
    writeLines1251(dir.attributes(QStringLiteral("Force.txt")),
                   {QStringLiteral("#Бег*простой$1"), QStringLiteral("Быстрый бег."),
                    QStringLiteral("#Плавание*простой$2"), QStringLiteral("Вода.")});
    writeLines1251(dir.attributes(QStringLiteral("Education.txt")),
                   {QStringLiteral("#Магия*сложный, разветвленный$6"), QStringLiteral("Владение магией.")});
    writeLines1251(dir.attributes(QStringLiteral("Features.txt")),
                   {QStringLiteral("#Экстрасенс*особенность$4"), QStringLiteral("Психические силы."),
                    QStringLiteral("#Удача*особенность$2/4/6"), QStringLiteral("Везение.")});
}

} // namespace

// The usual course of a test is to start listening, show the window, act on widgets found by
// object name and compare g_told with the full list of expected sentences, so that an extra
// sentence fails as well as a missing one. Message boxes and file dialogs are answered by
// m_prompter, which must be told of them before the action that raises them.
class TestSpeech : public QObject, protected MainWindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pluralOfEntries_data();
    void pluralOfEntries();
    void everyAttributeStepIsTold();
    void stepAtALimitSaysSo();
    void refusedStepLeavesItToItsMessage();
    void openedCategoryTellsItsCount();
    void storageCommandsAreTold();
    void restoreIsTold();
    void savedPdfTellsWhere();
    void nameThatEmptiesTheSheetSaysSo();
    void okTellsWhatThePurchaseLeaves_data();
    void okTellsWhatThePurchaseLeaves();
    void purchaseTellsTheRowBought();
    void deletedMagicTellsItsRituals();
    void editorTellsWhatItWrote();
    void inactiveWindowTellsOnceActiveAgain();

private:
    bool show() { return showWindow(); }
    void chooseFeature(const QString &name);
    // Both names given, as typed and left; the storage commands are enabled.
    void nameCharacter();
};

void TestSpeech::init()
{
    // The function itself is handed over, for the fixture to fill the folder. It happens anew for
    // each test and data row, so none sees the sheet or catalogue changes of another.
    openWindow(writeCatalogues);
}

void TestSpeech::cleanup()
{
    closeWindow();
}

// Russian picks the form by the last digit: 1 and 21 take «запись», 3 and 102 take «записи», 0 and
// 5 take «записей». The numbers from 11 to 14 are the exception, so 11 and 14 take «записей» in
// spite of ending in 1 and 4.
void TestSpeech::pluralOfEntries_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("0 записей");
    QTest::newRow("1") << 1 << QStringLiteral("1 запись");
    QTest::newRow("3") << 3 << QStringLiteral("3 записи");
    QTest::newRow("5") << 5 << QStringLiteral("5 записей");
    QTest::newRow("11") << 11 << QStringLiteral("11 записей");
    QTest::newRow("14") << 14 << QStringLiteral("14 записей");
    QTest::newRow("21") << 21 << QStringLiteral("21 запись");
    QTest::newRow("102") << 102 << QStringLiteral("102 записи");
}

void TestSpeech::pluralOfEntries()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(spoken::entries(count), text);
}

void TestSpeech::everyAttributeStepIsTold()
{
    // Each of the seven raised from 1 to 2 in turn, by Up on its pair: each step is told with
    // its name, even though every pair goes to the same value.
    const auto off = listen();
    QVERIFY(show());
    QStringList expected;
    int points = 100;
    for (const char *name : kAttributeSpins) {
        auto *spin = get<SpinButton>(name);
        spin->setFocus(Qt::TabFocusReason);
        QTest::keyClick(spin, Qt::Key_Up);
        QVERIFY(spin->hasFocus());
        // A step from 1 to 2 costs 5 points, so the balances told run 95, 90, 85 and so on down to
        // 65 after the seventh.
        points -= 5;
        // The accessible name is cut at its first colon, which leaves the caption without what
        // follows it. The new value is then written in by hand, so the expected text does not
        // depend on the spin's own idea of it.
        const QString caption = spin->accessibleName().section(QLatin1Char(':'), 0, 0);
        expected << caption + QStringLiteral(": 2. Плюшки: ") + QString::number(points);
    }
    QCOMPARE(g_told, expected);
    QCOMPARE(expected.first(), QStringLiteral("Сила: 2. Плюшки: 95"));
    QCOMPARE(m_form->session().Sheet.Points, 65);
    // The arrows of a pair tell as its keys do.
    g_told.clear();
    // Going back from 2 to 1 returns the 5 points paid: 65 becomes 70.
    get<SpinButton>("SpinButton3")->downButton()->click();
    QCOMPARE(g_told, QStringList{QStringLiteral("Выносливость: 1. Плюшки: 70")});
    QVERIFY(promptsDone());
}

void TestSpeech::stepAtALimitSaysSo()
{
    const auto off = listen();
    QVERIFY(show());
    auto *box = get<QLineEdit>("Edit4");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    // The value starts at 1, so four of the five presses are steps, up to 5, for 20 points in all,
    // and the fifth meets the limit. With the refused Down before them that makes six sentences:
    // index 0 is the lower limit, index 4 the last step taken, index 5 the upper limit.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->text(), QStringLiteral("5"));
    QCOMPARE(g_told.first(), QStringLiteral("Ловкость: 1, меньше нельзя"));
    QCOMPARE(g_told.at(4), QStringLiteral("Ловкость: 5. Плюшки: 80"));
    QCOMPARE(g_told.last(), QStringLiteral("Ловкость: 5, больше нельзя"));
    QCOMPARE(g_told.size(), 6);

    // The units: a step taken sends the focus to OK, which tells it; at a limit the focus stays
    // and the limit is told.
    get<CategoryLabel>("Force")->click();
    // Picks the first entry of the open category through the session and not through the list
    // widget, so refresh is needed to bring the widgets in line before the units are used.
    m_form->session().ListBox1Click(0);
    m_form->refresh();
    auto *units = get<QLineEdit>("edUnits");
    units->setFocus();
    g_told.clear();
    QTest::keyClick(units, Qt::Key_Down);
    QCOMPARE(g_told, QStringList{QStringLiteral("Количество единиц: 0, меньше нельзя")});
    QVERIFY(units->hasFocus());
    g_told.clear();
    // The focus is put back on each pass because a step taken moves it to OK. From 0, five steps
    // reach 5 without a notification, and only the sixth, at the limit, adds one.
    for (int i = 0; i < 6; ++i) {
        get<SpinButton>("sbUnits")->setFocus();
        get<SpinButton>("sbUnits")->stepUp();
    }
    QCOMPARE(units->text(), QStringLiteral("5"));
    QCOMPARE(g_told, QStringList{QStringLiteral("Количество единиц: 5, больше нельзя")});
    QVERIFY(promptsDone());
}

void TestSpeech::refusedStepLeavesItToItsMessage()
{
    // A step the balance refuses is told by its message box alone.
    const auto off = listen();
    QVERIFY(show());
    // Less than the 5 points a step costs. The sheet is changed behind the widgets' back, hence
    // the refresh before the step.
    m_form->session().Sheet.Points = 3;
    m_form->refresh();
    m_prompter.expectMessage(MsgType::Confirm,
                             QStringLiteral("А оплачивать кто будет?\n\rУ Вас-то плюшек не хватает."),
                             MsgButtons::Ok);
    get<SpinButton>("SpinButton2")->stepUp();
    QVERIFY(promptsDone());
    QVERIFY(g_told.isEmpty());
}

void TestSpeech::openedCategoryTellsItsCount()
{
    const auto off = listen();
    QVERIFY(show());
    auto *grid = get<SheetGrid>("SGrid2");
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), grid);
    // Told once the list is filled and the screen reader has taken it in.
    QVERIFY(g_told.isEmpty());
    // Polls, since the sentence comes after a delay. The check just above, made with no event loop
    // in between, shows that it is not told at once.
    QTRY_COMPARE(g_told, QStringList{QStringLiteral("Открыта категория «Сила»: в наличии 2 записи")});
    g_told.clear();
    // A category opened while the last is still to be told: only the one that stands is told.
    get<CategoryLabel>("Force")->click();
    get<CategoryLabel>("Features")->click();
    QTRY_COMPARE(g_told, QStringList{QStringLiteral("Открыта категория «Особенности»: в наличии 2 записи")});
    // Twice the settling time is enough for a second, late sentence to arrive, so the count of one
    // shows that the first category was dropped and not merely put off.
    QTest::qWait(Announcer::kSettleMs * 2);
    QCOMPARE(g_told.size(), 1);
    // Refused, the rituals open nothing and tell nothing but their message.
    g_told.clear();
    // The sample character knows no kind of magic, which is why the rituals are refused here.
    m_prompter.expectMessage(MsgType::Confirm, QStringLiteral("Ваш персонаж не знаком с магией"),
                             MsgButtons::Ok);
    get<CategoryLabel>("Rituals")->click();
    QVERIFY(promptsDone());
    QTest::qWait(Announcer::kSettleMs * 2);
    QVERIFY(g_told.isEmpty());
}

void TestSpeech::nameCharacter()
{
    // The identity is written straight into the sheet, so the two exit handlers have to be called
    // by hand, as if the name boxes had been left. They come after the fields are filled, and
    // refresh comes last to show the result in the widgets.
    TIdentity &id = m_form->session().Sheet.Identity;
    id.PlayerName = QStringLiteral("Petr");
    id.CharacterName = QStringLiteral("Громов");
    id.Day = QStringLiteral("7");
    id.Month = QStringLiteral("января");
    id.Year = QStringLiteral("1500");
    id.Sex = TSex::Male;
    m_form->storage().ENameMenExit();
    m_form->storage().ENamePersExit();
    m_form->refresh();
}

void TestSpeech::storageCommandsAreTold()
{
    const auto off = listen();
    QVERIFY(show());
    nameCharacter();
    // Two steps bring the balance from 100 to 90. That number marks the saved sheet: the new form
    // shows 100, so reading 90 after the load proves that the stored character came back.
    get<SpinButton>("SpinButton2")->stepUp();
    get<SpinButton>("SpinButton2")->stepUp();
    m_prompter.expectMessage(MsgType::Information, QStringLiteral("Данные о персонаже успешно сохранены."),
                             MsgButtons::Ok);
    // The focus is placed on a box that the commands do not concern, so that the later checks can
    // show that clearing the form and deleting the character leave it where it was.
    auto *focus = get<QWidget>("ENameMen");
    focus->setFocus();
    g_told.clear();
    m_form->findChild<QAction *>(QStringLiteral("acSaveChar"))->trigger();
    QVERIFY(promptsDone());
    // The save's own message told it.
    QVERIFY(g_told.isEmpty());

    m_form->findChild<QAction *>(QStringLiteral("acNewChar"))->trigger();
    QTRY_COMPARE(g_told, QStringList{QStringLiteral("Форма очищена. Плюшки: 100")});
    QCOMPARE(QApplication::focusWidget(), focus);

    // The new form has no names any more, and loading looks the character up by player and
    // character name, so both are given again.
    nameCharacter();
    g_told.clear();
    m_form->findChild<QAction *>(QStringLiteral("acLoadChar"))->trigger();
    QCOMPARE(m_form->session().Sheet.Points, 90);
    QTRY_COMPARE(g_told, QStringList{QStringLiteral("Загружен персонаж «Громов» игрока «Petr». Плюшки: 90")});

    // A name not stored loads nothing, which no message box says.
    g_told.clear();
    m_form->session().Sheet.Identity.CharacterName = QStringLiteral("Нет такого");
    // A copy of the whole sheet, taken after the name was changed, so the comparison below covers
    // all that operator== looks at and not only the balance.
    const TCharacterSheet before = m_form->session().Sheet;
    m_form->findChild<QAction *>(QStringLiteral("acLoadChar"))->trigger();
    QCOMPARE(g_told,
             QStringList{QStringLiteral("Не найден персонаж «Нет такого» игрока «Petr»: лист не изменился")});
    QVERIFY(before == m_form->session().Sheet);
    m_form->session().Sheet.Identity.CharacterName = QStringLiteral("Громов");

    // Not confirmed, nothing is deleted and nothing told.
    g_told.clear();
    // Declined first and confirmed second: the refusal must leave the character stored, or the
    // second command would have nothing to delete.
    m_prompter.expectMessage(
        MsgType::Confirm, QStringLiteral("Вы действительно хотите удалить персонажа Громов\n\rигрока Petr?"),
        MsgButtons::YesNo, MsgAnswer::No);
    m_form->findChild<QAction *>(QStringLiteral("acDeleteChar"))->trigger();
    QTest::qWait(Announcer::kSettleMs * 2);
    QVERIFY(g_told.isEmpty());
    m_prompter.expectMessage(
        MsgType::Confirm, QStringLiteral("Вы действительно хотите удалить персонажа Громов\n\rигрока Petr?"),
        MsgButtons::YesNo, MsgAnswer::Yes);
    m_form->findChild<QAction *>(QStringLiteral("acDeleteChar"))->trigger();
    QVERIFY(promptsDone());
    QTRY_COMPARE(g_told, QStringList{QStringLiteral(
                             "Удалён персонаж «Громов» игрока «Petr». Форма очищена. Плюшки: 100")});
    QCOMPARE(QApplication::focusWidget(), focus);
}

void TestSpeech::restoreIsTold()
{
    // A sheet left unsaved by the last run is offered by the next one.
    nameCharacter();
    get<SpinButton>("SpinButton2")->stepUp();
    // The old window is destroyed before the new one is built on the same folder. Assigning the
    // new one directly would construct it while the old one still lived, and the sheet to restore
    // is what the old window leaves behind.
    m_form.reset();
    m_form = std::make_unique<TMainForm>(m_dir->path(), &m_prompter);
    // Listening starts only here, so the step made in the first window is not in the record. The
    // balance expected, 95, is that one step of 5 off 100.
    const auto off = listen();
    QVERIFY(show());
    auto *restore = m_form->findChild<QAction *>(QStringLiteral("mRestore"));
    QVERIFY(restore->isEnabled());
    QWidget *focus = QApplication::focusWidget();
    restore->trigger();
    QTRY_COMPARE(g_told, QStringList{QStringLiteral(
                             "Восстановлен несохранённый персонаж «Громов» игрока «Petr». Плюшки: 95")});
    QCOMPARE(QApplication::focusWidget(), focus);
    QVERIFY(promptsDone());
}

void TestSpeech::savedPdfTellsWhere()
{
    const auto off = listen();
    QVERIFY(show());
    nameCharacter();
    const QString path = m_dir->path() + QStringLiteral("лист.pdf");
    // Works out the folder the dialog is expected to propose: the documents folder, or the home
    // folder where there is none, as on a bare test machine.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists())
        documents = QDir::homePath();
    m_prompter.expectSaveFile(QStringLiteral("Сохранить в PDF"), documents + QStringLiteral("/Громов.pdf"),
                              QStringLiteral("PDF (*.pdf)"), path);
    m_form->findChild<QAction *>(QStringLiteral("acSavePdf"))->trigger();
    QVERIFY(promptsDone());
    QVERIFY(QFile::exists(path));
    QCOMPARE(g_told,
             QStringList{QStringLiteral("Лист персонажа сохранён в PDF: ") + QDir::toNativeSeparators(path)});
    // Cancelled, nothing was saved and nothing is told.
    g_told.clear();
    // The second dialog is expected to start in the folder of the first save and no longer in the
    // documents folder. The empty optional stands for a cancelled dialog.
    m_prompter.expectSaveFile(QStringLiteral("Сохранить в PDF"), m_dir->path() + QStringLiteral("Громов.pdf"),
                              QStringLiteral("PDF (*.pdf)"), std::nullopt);
    m_form->findChild<QAction *>(QStringLiteral("acSavePdf"))->trigger();
    QVERIFY(promptsDone());
    QVERIFY(g_told.isEmpty());
}

void TestSpeech::nameThatEmptiesTheSheetSaysSo()
{
    const auto off = listen();
    QVERIFY(show());
    nameCharacter();
    get<SpinButton>("SpinButton2")->stepUp();
    g_told.clear();
    auto *box = get<QComboBox>("ENamePers");
    box->setFocus();
    // Moves the cursor behind «Громов», so the letters are added to the name and do not replace
    // it.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("ab"));
    // The first letter emptied the sheet and said so; the second found it empty already.
    const QStringList emptied{
        QStringLiteral("Имя сменилось, лист персонажа очищен. Ctrl+Z вернёт прежний лист")};
    QTRY_COMPARE(g_told, emptied);
    QTest::qWait(Announcer::kSettleMs * 2);
    QCOMPARE(g_told, emptied);
    // The step made above had raised the value to 2, so 1 shows that the sheet really was emptied.
    // The 2 after Ctrl+Z shows that the undo brings back the sheet and the old name, not just the
    // letters typed.
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("2"));
    QCOMPARE(m_form->session().Sheet.Identity.CharacterName, QStringLiteral("Громов"));

    // On an empty sheet a name typed empties nothing and tells nothing.
    g_told.clear();
    m_form->findChild<QAction *>(QStringLiteral("acNewChar"))->trigger();
    QTRY_COMPARE(g_told, QStringList{QStringLiteral("Форма очищена. Плюшки: 100")});
    g_told.clear();
    auto *player = get<QComboBox>("ENameMen");
    player->setFocus();
    QTest::keyClicks(player, QStringLiteral("Ivan"));
    QTest::qWait(Announcer::kSettleMs * 2);
    QVERIFY(g_told.isEmpty());
    QVERIFY(promptsDone());
}

void TestSpeech::chooseFeature(const QString &name)
{
    // The category must be opened first, since the index is looked up in the panel's items, which
    // the click fills. A name that is not among them would give -1.
    get<CategoryLabel>("Features")->click();
    m_form->session().ListBox1Click(int(m_form->session().Panel.Items.indexOf(name)));
    m_form->refresh();
}

// The amounts follow from the starting balance of the mode: 100 less 4 is 96, and 100 less 2, 4 or
// 6 is 98, 96 or 94. When points are counted the start is 0 and the price is added, which gives 4.
void TestSpeech::okTellsWhatThePurchaseLeaves_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("ok");
    QTest::newRow("one price") << int(gmStandart) << QStringLiteral("Экстрасенс")
                               << QStringLiteral("ОК. Цена: 4. После покупки плюшки: 96");
    QTest::newRow("levels") << int(gmStandart) << QStringLiteral("Удача")
                            << QStringLiteral(
                                   "ОК. Цена по уровням: 2, 4 или 6. После покупки плюшки: 98, 96 или 94");
    // Counting the points, a purchase adds its price.
    QTest::newRow("counting") << int(gmCountBonus) << QStringLiteral("Экстрасенс")
                              << QStringLiteral("ОК. Цена: 4. После покупки плюшки: 4");
}

void TestSpeech::okTellsWhatThePurchaseLeaves()
{
    QFETCH(int, mode);
    QFETCH(QString, feature);
    QFETCH(QString, ok);
    // The mode is set before the feature is chosen, so that the button's sentence is worked out
    // with the right balance and direction.
    m_form->session().SetModeWithPoints(quint8(mode), mode == gmCountBonus ? 0 : 100);
    chooseFeature(feature);
    auto *button = get<QPushButton>("btnOK");
    // The name is read from the accessible interface directly, so this test needs neither the
    // listening nor a visible window. The role is checked too, because the longer name must not
    // turn the button into something else for a screen reader.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(iface->text(QAccessible::Name), ok);
    QCOMPARE(iface->role(), QAccessible::Button);
    QVERIFY(promptsDone());
}

void TestSpeech::purchaseTellsTheRowBought()
{
    const auto off = listen();
    QVERIFY(show());
    chooseFeature(QStringLiteral("Удача"));
    g_told.clear();
    // The price has levels, so OK asks which one to take. The scripted answer is 4, and 100 less 4
    // leaves the 96 expected below.
    m_prompter.expectRefine(QStringLiteral("2/4/6"), false, RefineResult{QStringLiteral("4"), QString()});
    get<QPushButton>("btnOK")->click();
    QVERIFY(promptsDone());
    QCOMPARE(m_form->session().Sheet.Points, 96);
    QCOMPARE(g_told, QStringList{QStringLiteral("Куплено: «Удача». Плюшки: 96")});
    // Refused after the charge, the purchase is rolled back: only the balance is told.
    chooseFeature(QStringLiteral("Удача"));
    g_told.clear();
    // The same feature and level again: the 4 points are taken and, once the duplicate is refused,
    // given back, so the balance must still be 96 and not 92.
    m_prompter.expectRefine(QStringLiteral("2/4/6"), false, RefineResult{QStringLiteral("4"), QString()})
        .expectMessage(MsgType::Error,
                       QStringLiteral("Ваш персонаж уже обладает этим навыком (особенностью, ритуалом)"),
                       MsgButtons::Ok);
    get<QPushButton>("btnOK")->click();
    QVERIFY(promptsDone());
    QCOMPARE(m_form->session().Sheet.Points, 96);
    QCOMPARE(g_told, QStringList{QStringLiteral("Плюшки: 96")});
}

void TestSpeech::deletedMagicTellsItsRituals()
{
    const auto off = listen();
    QVERIFY(show());
    TSheetSession &s = m_form->session();
    // Sets up by hand a character who knows one kind of magic and has two rituals. The kind in
    // KnownMagicKinds, the name in brackets in the Education row and the rituals of the sample
    // catalogue belong together, so a change to one needs the others changed too.
    s.Sheet.KnownMagicKinds = QStringLiteral("Огонь");
    s.Sheet.table(TCategory::Education).Rows = {
        {QStringLiteral("6"), QStringLiteral("Магия (Огонь)"), QStringLiteral("1")}};
    s.Sheet.table(TCategory::Rituals).Rows = {
        {QStringLiteral("3"), QStringLiteral("Искра"), QStringLiteral("")},
        {QStringLiteral("5"), QStringLiteral("Пламя"), QStringLiteral("")}};
    s.Sheet.Points = 80;
    m_form->refresh();
    auto *grid = get<SheetGrid>("SGrid6");
    grid->setFocus(Qt::TabFocusReason);
    g_told.clear();
    QTest::keyClick(grid, Qt::Key_Delete);
    // The 10 points given back are those the sentence must name, from 80 to 90. The balance is
    // checked at once, while the sentence is waited for.
    QCOMPARE(s.Sheet.Points, 90);
    QTRY_COMPARE(
        g_told, QStringList{QStringLiteral("Вместе со строкой «Магия (Огонь)» удалены ритуалы: Искра, Пламя. "
                                           "Возвращено плюшек: 10")});
    QCOMPARE(QApplication::focusWidget(), grid);
    // The table in focus tells the balance after its row, not the rituals' table.
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(grid)->focusChild();
    QVERIFY(cell);
    QVERIFY2(cell->text(QAccessible::Name).contains(QStringLiteral("Плюшки: 90")),
             qPrintable(cell->text(QAccessible::Name)));
    QVERIFY(promptsDone());
}

void TestSpeech::editorTellsWhatItWrote()
{
    const auto off = listen();
    TFileForm form(m_dir->path(), m_prompter, 1, m_form.get());
    form.show();
    // A window that is not active holds its sentences back, so the editor must be active before
    // anything it tells is checked.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QAccessible::queryAccessibleInterface(form.announcer())->role(), QAccessible::Notification);
    // The signal is sent by hand, in place of a user picking the first target from the box, and
    // the fields filled in next are for that target.
    emit form.findChild<TargetBox *>(QStringLiteral("ComEdit"))->chosenFromList(0);
    auto *name = form.findChild<QLineEdit *>(QStringLiteral("leName"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Jumps"));
    form.findChild<QPlainTextEdit *>(QStringLiteral("MDef"))->setPlainText(QStringLiteral("Высоко."));
    auto *add = form.findChild<QPushButton *>(QStringLiteral("btnAdd"));
    add->setFocus();
    g_told.clear();
    add->click();
    // The chosen list holds two entries from the sample catalogue, so the new one makes three.
    QCOMPARE(g_told, QStringList{QStringLiteral("Добавлено в каталог: «Jumps». В списке 3 записи")});
    QVERIFY(add->hasFocus());

    g_told.clear();
    m_prompter.expectMessage(MsgType::Warning, QStringLiteral("Такое уже имеется. Заменить?"),
                             MsgButtons::YesNo, MsgAnswer::Yes);
    // The fields still hold «Jumps», so the same button now meets a duplicate and asks. Replacing
    // leaves the number of entries as it was, and the sentence gives no count.
    add->click();
    QVERIFY(promptsDone());
    QCOMPARE(g_told, QStringList{QStringLiteral("Заменено в каталоге: «Jumps»")});

    // A deletion is told too: the button keeps the focus and says nothing of it.
    auto *list = form.findChild<EntryList *>(QStringLiteral("lbList"));
    const QList<QListWidgetItem *> jumps = list->findItems(QStringLiteral("Jumps"), Qt::MatchExactly);
    // Exactly one match also proves that the replacement did not leave a second entry of the same
    // name.
    QCOMPARE(jumps.size(), 1);
    list->setCurrentItem(jumps.constFirst());
    // Making an item current is not a click, so the click signal is sent as well, as a user's
    // choice in the list would do.
    emit list->entryClicked(list->row(jumps.constFirst()));
    auto *del = form.findChild<QPushButton *>(QStringLiteral("btnDel"));
    del->setFocus();
    g_told.clear();
    m_prompter.expectMessage(MsgType::Confirm,
                             QStringLiteral("Вы действительно хотите удалить навык 'Jumps'?"),
                             MsgButtons::YesNo, MsgAnswer::Yes);
    del->click();
    QVERIFY(promptsDone());
    QCOMPARE(list->count(), 2);
    QCOMPARE(g_told, QStringList{QStringLiteral("Удалено из каталога: «Jumps». В списке 2 записи")});
    QVERIFY(del->hasFocus());
    // Declined, nothing is deleted and nothing told.
    list->setCurrentRow(0);
    emit list->entryClicked(0);
    g_told.clear();
    // The question is built from the first item's own text, so the test does not depend on how the
    // list is sorted.
    m_prompter.expectMessage(
        MsgType::Confirm,
        QStringLiteral("Вы действительно хотите удалить навык '%1'?").arg(list->item(0)->text()),
        MsgButtons::YesNo, MsgAnswer::No);
    del->click();
    QVERIFY(promptsDone());
    QCOMPARE(list->count(), 2);
    QVERIFY(g_told.isEmpty());

    // «Очистить» empties the fields under a focus that stays on it, and says so.
    auto *clear = form.findChild<QPushButton *>(QStringLiteral("btnClear"));
    clear->setFocus();
    // Without a filled field the check after the click would pass even if nothing had been
    // cleared.
    QVERIFY(!name->text().isEmpty());
    clear->click();
    QCOMPARE(name->text(), QString());
    QCOMPARE(g_told, QStringList{QStringLiteral("Поля описания очищены")});
    QVERIFY(clear->hasFocus());

    g_told.clear();
    // Two questions follow each other, first the name of the kind and then its file, and the
    // answers are scripted in that order.
    m_prompter
        .expectQuery(QStringLiteral("Новый тип магии"), QStringLiteral("Введите название типа магии"),
                     QString(), QStringLiteral("Лёд"))
        .expectQuery(QStringLiteral("Имя файла"),
                     QStringLiteral("Введите имя файла ритуалов этого типа магии.\n\rПримечание: имя файла "
                                    "обязательно должно заканчиваться на -Rituals.\n\rПример: EurRituals, "
                                    "VuduRituals."),
                     QString(), QStringLiteral("IceRituals"));
    form.findChild<QPushButton *>(QStringLiteral("btnNewMagic"))->click();
    QVERIFY(promptsDone());
    QCOMPARE(g_told, QStringList{QStringLiteral("Добавлен тип магии «Лёд»")});
}

void TestSpeech::inactiveWindowTellsOnceActiveAgain()
{
    // A text told while another window is active (a dialog closing, say) would be spoken before
    // the window's own focus and cut off by it: it waits until the window is active again.
    const auto off = listen();
    QVERIFY(show());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    m_form->announcer()->announce(QStringLiteral("Сказано"));
    // Waits longer than the usual delay, so the silence can only come from the window being
    // inactive and not from a sentence still on its way.
    QTest::qWait(Announcer::kSettleMs * 2);
    QVERIFY(g_told.isEmpty());
    other.hide();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_COMPARE(g_told, QStringList{QStringLiteral("Сказано")});
    // Waits once more, so that a sentence told a second time after the window came back would be
    // counted.
    QTest::qWait(Announcer::kSettleMs * 2);
    QCOMPARE(g_told.size(), 1);
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
