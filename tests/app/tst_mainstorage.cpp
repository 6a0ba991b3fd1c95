// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/editablecombobox.h"
#include "app/tmainform.h"
#include "app/yearbox.h"
#include "common/textfile.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "storage/recoveryfile.h"
#include "support/boxanswerer.h"
#include "support/faildevice.h"
#include "support/fixtures.h"
#include "support/platformlimits.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

class TestMainStorage;
// A storage command as the user runs it, with the prompts it brings.
using StorageStep = std::function<void(TestMainStorage &)>;
Q_DECLARE_METATYPE(StorageStep)

namespace {

// Both places that script a successful save use this text, saveAsNewPlayer and
// playerBehindARefusedIndexLine, so a change in the program's wording has to be made here once.
const QString kSaved = QStringLiteral("Данные о персонаже успешно сохранены.");

// The shipped catalogues, with their empty players index, in a directory of the test's own.
void copyShippedAttributes(const TempAppDir &app)
{
    // The macro is a string literal set by the build and is joined to the path at compile time.
    // The catalogues are read from the source tree, while the tests write to their copy in the
    // temporary directory.
    const QDir source(QStringLiteral(MORVENTA_SOURCE_DIR "/data/Attributes"));
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), app.attributes(name));
}

// Finds a control by type and object name at any depth. A missing one ends the whole run through
// qFatal instead of failing one test, which is why callers use the result without a null check.
template <class T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// Every value the window shows of the character, one per line.
QStringList shownCharacter(TMainForm &w)
{
    // The order of the entries matters, as saveRestartLoadAndDelete picks them by position: 0 is
    // the title, 1 to 5 the combo boxes, 6 the year, 7 the sex, 8 the points, 9 to 15 the edits,
    // 16 to 24 the grids. A new entry belongs at the end.
    QStringList out{w.windowTitle()};
    for (const char *name : {"ENameMen", "ENamePers", "CBRank", "CBDay", "CBMonth"})
        out << QString::fromLatin1(name) + QLatin1Char('=') +
                   child<QComboBox>(&w, QLatin1String(name))->currentText();
    out << QStringLiteral("SEYear=") + child<YearBox>(&w, QStringLiteral("SEYear"))->yearText();
    // The booleans print as 1 or 0, so a sheet with no sex chosen reads "RBM=0 RBW=0".
    out << QStringLiteral("RBM=%1 RBW=%2")
               .arg(child<QRadioButton>(&w, QStringLiteral("RBM"))->isChecked())
               .arg(child<QRadioButton>(&w, QStringLiteral("RBW"))->isChecked());
    out << QStringLiteral("LPriz=") + child<QLabel>(&w, QStringLiteral("LPriz"))->text();
    for (int t = 2; t <= 8; ++t)
        out << QStringLiteral("Edit%1=").arg(t) +
                   child<QLineEdit>(&w, QStringLiteral("Edit%1").arg(t))->text();
    for (int t = 2; t <= 10; ++t) {
        auto *grid = child<SheetGrid>(&w, QStringLiteral("SGrid%1").arg(t));
        // Cells are joined by bars inside brackets, so a row holding 3 and x reads " [3|x]" and a
        // grid without rows leaves just "SGrid2:". An added, lost or moved row therefore changes
        // the text.
        QString rows = QStringLiteral("SGrid%1:").arg(t);
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->gridColumnCount(); ++c)
                cells << grid->cellText(r, c);
            rows += QStringLiteral(" [") + cells.join(QLatin1Char('|')) + QLatin1Char(']');
        }
        out << rows;
    }
    return out;
}

} // namespace

class TestMainStorage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveRestartLoadAndDelete();
    void eachStorageCommandReadsThePlayerFileOnce_data();
    void eachStorageCommandReadsThePlayerFileOnce();
    void playerBehindARefusedIndexLine();
    void unsavedSheetComesBackAfterExit();
    void restoreIsOneUndoableStep();
    void damagedRecoveryFileIsReported();
    void failedKeepIsToldOnce();
    void startWithTheLastSheetStuck_data();
    void startWithTheLastSheetStuck();
    void pastedTextBeyondWindows1251IsKept();

public:
    ScriptedPrompter &prompter() { return *m_prompter; }
    QString playerFile() const { return m_app->characters(QStringLiteral("masha.txt")); }
    QAction *action(const char *name) const;
    void pressShortcut(Qt::Key key);

private:
    // Маша's Иван typed in and a Force skill bought, not saved.
    void fillCharacter();
    // A run that fills in Маша's Иван and ends with «Выход», leaving him unsaved; the sheet shown.
    QStringList exitUnsaved();
    // The rest of the identity typed in and a Force skill bought, the names being there.
    void fillIdentityAndBuy();
    // Ctrl+S for a player without a file, answering the file name.
    void saveAsNewPlayer(const QString &file);
    void startWindow();
    void typeInto(const char *name, const QString &text);
    void leaveTo(const char *name);
    // A new start on the same directory, then the player's one character, Иван, loaded by the
    // user's own steps; the new window is m_window.
    void restartAndLoad(const QString &player);

    std::unique_ptr<TempAppDir> m_app;
    // The window receives this as a plain pointer, so it has to stay alive until the window is
    // gone.
    std::unique_ptr<ScriptedPrompter> m_prompter;
    WriteBudget m_writes; // outlives every window that writes through it
    std::unique_ptr<TMainForm> m_window;
};

void TestMainStorage::init()
{
    // No window is opened here. A test can first put its own index or recovery file into the
    // directory and then call startWindow().
    m_app = std::make_unique<TempAppDir>();
    copyShippedAttributes(*m_app);
    m_prompter = std::make_unique<ScriptedPrompter>();
}

void TestMainStorage::cleanup()
{
    // A test that stopped halfway may have left writes failing, so the limit is lifted first. The
    // window goes next, because it still uses the prompter and the directory released after it.
    m_writes.unlimited();
    m_window.reset();
    m_prompter.reset();
    m_app.reset();
}

void TestMainStorage::startWindow()
{
    // Without this reset the new window would be built before the assignment destroyed the old
    // one, and for a moment two windows would work on the same directory.
    m_window.reset();
    m_window = std::make_unique<TMainForm>(m_app->path(), m_prompter.get(), nullptr, m_writes.devices());
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // Focus changes and shortcuts need an active window, so the helpers below rely on this wait
    // having succeeded.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestMainStorage::typeInto(const char *name, const QString &text)
{
    QWidget *w = child<QWidget>(m_window.get(), QLatin1String(name));
    w->setFocus(Qt::TabFocusReason);
    // Selecting the old text makes the first letter replace it: typing 6 into a day box that holds
    // 5 gives 6, not 56. The focus stays in the box afterwards, and a test that needs it left
    // calls leaveTo().
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    // Letter by letter as typed; Cyrillic letters come as text without a key code of their own.
    for (const QChar c : text) {
        // Key codes for plain letters are those of the capitals, so 'a' becomes 65, which is
        // Qt::Key_A, and '5' stays 53, Qt::Key_5.
        const Qt::Key key = c.unicode() < 128 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

// The focus moves on, as a click into the next box would move it.
void TestMainStorage::leaveTo(const char *name)
{
    child<QWidget>(m_window.get(), QLatin1String(name))->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

void TestMainStorage::pressShortcut(Qt::Key key)
{
    // The key goes to the widget that has the focus, as from a real keyboard, so some control must
    // be focused before this is called.
    QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

void TestMainStorage::restartAndLoad(const QString &player)
{
    startWindow();
    const QStringList fresh = shownCharacter(*m_window);
    typeInto("ENameMen", player);
    leaveTo("ENamePers");
    QCOMPARE(child<EditableComboBox>(m_window.get(), QStringLiteral("ENamePers"))->itemTexts(),
             QStringList{QStringLiteral("Иван")});
    typeInto("ENamePers", QStringLiteral("Иван"));
    leaveTo("CBRank");
    pressShortcut(Qt::Key_L);
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    QVERIFY(shownCharacter(*m_window) != fresh);
}

QStringList TestMainStorage::exitUnsaved()
{
    startWindow();
    fillCharacter();
    if (QTest::currentTestFailed())
        return {};
    const QStringList shown = shownCharacter(*m_window);
    action("ExitProgram")->trigger();
    return shown;
}

void TestMainStorage::fillCharacter()
{
    TMainForm &w = *m_window;
    typeInto("ENameMen", QStringLiteral("Маша"));
    leaveTo("ENamePers");
    typeInto("ENamePers", QStringLiteral("Иван"));
    leaveTo("CBRank");
    QVERIFY(w.findChild<QAction *>(QStringLiteral("acSaveChar"))->isEnabled());
    fillIdentityAndBuy();
}

void TestMainStorage::fillIdentityAndBuy()
{
    TMainForm &w = *m_window;
    typeInto("CBRank", QStringLiteral("ст. лейтенант"));
    typeInto("CBDay", QStringLiteral("5"));
    typeInto("CBMonth", QStringLiteral("марта"));
    typeInto("SEYear", QStringLiteral("1990"));
    QTest::mouseClick(child<QRadioButton>(&w, QStringLiteral("RBM")), Qt::LeftButton);

    // Force 3 and the first Force skill bought with one unit.
    QToolButton *forceUp = child<SpinButton>(&w, QStringLiteral("SpinButton2"))->upButton();
    QTest::mouseClick(forceUp, Qt::LeftButton);
    QTest::mouseClick(forceUp, Qt::LeftButton);
    QTest::mouseClick(child<QWidget>(&w, QStringLiteral("Force")), Qt::LeftButton);
    auto *list = child<QListWidget>(&w, QStringLiteral("ListBox1"));
    QVERIFY(list->count() > 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(child<SpinButton>(&w, QStringLiteral("sbUnits"))->upButton(), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("btnOK")), Qt::LeftButton);
    auto *force = child<SheetGrid>(&w, QStringLiteral("SGrid2"));
    QVERIFY(!force->cellText(0, 1).isEmpty());
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
}

void TestMainStorage::saveAsNewPlayer(const QString &file)
{
    // The script is filled before Ctrl+S because both prompts come up while the key press is being
    // handled: first the file name, offered empty, then the message of success.
    m_prompter
        ->expectQuery(QStringLiteral("Имя файла"), QStringLiteral("Введите имя Вашего файла"), QString(),
                      file)
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    pressShortcut(Qt::Key_S);
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
}

QAction *TestMainStorage::action(const char *name) const
{
    auto *a = m_window->findChild<QAction *>(QLatin1String(name));
    if (!a)
        qFatal("no command %s", name);
    return a;
}

void TestMainStorage::saveRestartLoadAndDelete()
{
    startWindow();
    TMainForm &w = *m_window;
    fillCharacter();
    if (QTest::currentTestFailed())
        return;
    auto *force = child<SheetGrid>(&w, QStringLiteral("SGrid2"));

    saveAsNewPlayer(QStringLiteral("masha"));

    const QString points = child<QLabel>(&w, QStringLiteral("LPriz"))->text();
    const QStringList expected{
        QStringLiteral("#Иван$ст. лейтенант$5.марта.1990$м$%1#1$100").arg(points),
        QStringLiteral("1$3$%1,%2,1;").arg(force->cellText(0, 0), force->cellText(0, 1)),
        QStringLiteral("2$1$"),
        QStringLiteral("3$1$"),
        QStringLiteral("4$1$"),
        QStringLiteral("5$1$"),
        QStringLiteral("6$1$"),
        QStringLiteral("7$1$"),
        QStringLiteral("8$о$"),
        QStringLiteral("9$р$")};
    QCOMPARE(readBytes(m_app->characters(QStringLiteral("masha.txt"))), bytes1251(expected));
    QCOMPARE(readBytes(m_app->attributes(QStringLiteral("AllPlayers.txt"))),
             bytes1251({QStringLiteral("Маша#masha.txt")}));
    QCOMPARE(child<EditableComboBox>(&w, QStringLiteral("ENameMen"))->itemTexts(),
             QStringList{QStringLiteral("Маша")});
    const QStringList saved = shownCharacter(w);

    // A new start on the same directory finds the player and loads the same character.
    restartAndLoad(QStringLiteral("Маша"));
    if (QTest::currentTestFailed())
        return;
    TMainForm &again = *m_window;
    QCOMPARE(shownCharacter(again), saved);

    // Deleting empties the whole form and leaves the player an empty file.
    m_prompter->expectMessage(
        MsgType::Confirm, QStringLiteral("Вы действительно хотите удалить персонажа Иван\n\rигрока Маша?"),
        MsgButtons::YesNo, MsgAnswer::Yes);
    pressShortcut(Qt::Key_D);
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    QCOMPARE(readBytes(m_app->characters(QStringLiteral("masha.txt"))), QByteArray());
    const QStringList cleared = shownCharacter(again);
    QCOMPARE(cleared.mid(1, 6), (QStringList{QStringLiteral("ENameMen="), QStringLiteral("ENamePers="),
                                             QStringLiteral("CBRank="), QStringLiteral("CBDay="),
                                             QStringLiteral("CBMonth="), QStringLiteral("SEYear=1500")}));
    QCOMPARE(cleared.at(7), QStringLiteral("RBM=0 RBW=0"));
    QCOMPARE(cleared.at(8), QStringLiteral("LPriz=100"));
    QVERIFY(!again.findChild<QAction *>(QStringLiteral("acSaveChar"))->isEnabled());
}

void TestMainStorage::eachStorageCommandReadsThePlayerFileOnce_data()
{
    QTest::addColumn<StorageStep>("before");
    QTest::addColumn<StorageStep>("command");
    QTest::addColumn<bool>("keptAfter");
    const StorageStep nothing = [](TestMainStorage &) {};
    const QString replace = QStringLiteral("У игрока Маша уже существует персонаж  с именем Иван. Заменить?");
    const QString question = QStringLiteral("Вы действительно хотите удалить персонажа Иван\n\rигрока Маша?");
    const StorageStep remove = [question](TestMainStorage &t) {
        t.prompter().expectMessage(MsgType::Confirm, question, MsgButtons::YesNo, MsgAnswer::Yes);
        t.pressShortcut(Qt::Key_D);
    };
    const StorageStep storedAsAnother = [](TestMainStorage &t) {
        QByteArray bytes = readBytes(t.playerFile());
        bytes.replace(textfile::encode(QStringLiteral("#Иван$")), textfile::encode(QStringLiteral("#Олег$")));
        writeBytes(t.playerFile(), bytes);
    };
    QTest::newRow("save as new") << storedAsAnother << StorageStep([](TestMainStorage &t) {
        t.prompter().expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
        t.pressShortcut(Qt::Key_S);
    }) << false;
    QTest::newRow("save, replacing") << nothing << StorageStep([replace](TestMainStorage &t) {
        t.prompter()
            .expectMessage(MsgType::Warning, replace, MsgButtons::YesNo, MsgAnswer::Yes)
            .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
        t.pressShortcut(Qt::Key_S);
    }) << false;
    QTest::newRow("rename") << nothing << StorageStep([](TestMainStorage &t) {
        t.prompter()
            .expectQuery(QStringLiteral("Новое имя персонажа"), QStringLiteral("Введите имя персонажа"),
                         QStringLiteral("Иван"), QStringLiteral("Пётр"))
            .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
        t.action("mReName")->trigger();
    }) << false;
    QTest::newRow("delete") << nothing << remove << false;
    QTest::newRow("load") << nothing << StorageStep([](TestMainStorage &t) { t.pressShortcut(Qt::Key_L); })
                          << false;
    // The sheet comes back, and the file holds it no more: it is kept as unsaved.
    QTest::newRow("undo of a delete")
        << remove << StorageStep([](TestMainStorage &t) { t.action("acUndo")->trigger(); }) << true;
}

// The command reads the player's file once and hands on what it read or wrote: to the list of
// characters and to the recovery file, which judges the sheet against it.
void TestMainStorage::eachStorageCommandReadsThePlayerFileOnce()
{
    QFETCH(StorageStep, before);
    QFETCH(StorageStep, command);
    QFETCH(bool, keptAfter);
    startWindow();
    fillCharacter();
    if (QTest::currentTestFailed())
        return;
    saveAsNewPlayer(QStringLiteral("masha"));
    // A change the file does not hold: the sheet is kept as unsaved.
    typeInto("CBRank", QStringLiteral("майор"));
    leaveTo("CBDay");
    const QString kept = RecoveryFile(m_app->path()).ownPath();
    QVERIFY(QFile::exists(kept));
    before(*this);

    int reads = 0;
    textfile::setReadObserver([&](const QString &path) { reads += path == playerFile(); });
    command(*this);
    textfile::setReadObserver({});
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    QCOMPARE(reads, 1);
    QCOMPARE(QFile::exists(kept), keptAfter);
}

// The index names a file outside Characters for Evil: the user is told once, saves Evil as a new
// player, and after a restart the same steps find the character.
void TestMainStorage::playerBehindARefusedIndexLine()
{
    const QString refused = QStringLiteral("Evil#../../outside_player.txt");
    writeLines1251(m_app->attributes(QStringLiteral("AllPlayers.txt")), {refused});
    startWindow();
    TMainForm &w = *m_window;
    typeInto("ENameMen", QStringLiteral("Evil"));
    // The expectation is set after the name is typed and before the box is left, because leaving
    // is the moment when the index line is looked up and refused.
    m_prompter->expectMessage(MsgType::Error,
                              QStringLiteral("Недопустимое имя файла «../../outside_player.txt» в "
                                             "AllPlayers.txt: файл должен лежать в той же папке."),
                              MsgButtons::Ok);
    leaveTo("ENamePers");
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    typeInto("ENamePers", QStringLiteral("Иван"));
    leaveTo("CBRank");
    typeInto("CBRank", QStringLiteral("лейтенант"));
    typeInto("CBDay", QStringLiteral("5"));
    typeInto("CBMonth", QStringLiteral("марта"));
    typeInto("SEYear", QStringLiteral("1990"));
    QTest::mouseClick(child<QRadioButton>(&w, QStringLiteral("RBM")), Qt::LeftButton);
    m_prompter
        ->expectQuery(QStringLiteral("Имя файла"), QStringLiteral("Введите имя Вашего файла"), QString(),
                      QStringLiteral("evilnew"))
        .expectMessage(MsgType::Information, kSaved, MsgButtons::Ok);
    pressShortcut(Qt::Key_S);
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    // The refused line is kept as it was and the new one follows it, so the index now has two
    // lines for Evil. The restart below scripts no message and has to reach the second one.
    QCOMPARE(readBytes(m_app->attributes(QStringLiteral("AllPlayers.txt"))),
             bytes1251({refused, QStringLiteral("Evil#evilnew.txt")}));
    const QStringList saved = shownCharacter(w);

    restartAndLoad(QStringLiteral("Evil"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shownCharacter(*m_window), saved);
}

// Closed with «Выход» and started again: nothing is asked and the sheet is empty, but the menu
// offers the unsaved character, and a change made first does not lose it.
void TestMainStorage::unsavedSheetComesBackAfterExit()
{
    startWindow();
    const QStringList fresh = shownCharacter(*m_window);
    QVERIFY(!action("mRestore")->isEnabled());
    fillCharacter();
    if (QTest::currentTestFailed())
        return;
    const QStringList unsaved = shownCharacter(*m_window);
    action("ExitProgram")->trigger();
    QVERIFY(!m_window->isVisible());

    startWindow();
    QCOMPARE(shownCharacter(*m_window), fresh);
    QVERIFY(action("mRestore")->isEnabled());
    typeInto("CBRank", QStringLiteral("майор"));
    action("mRestore")->trigger();
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    QCOMPARE(shownCharacter(*m_window), unsaved);
    QVERIFY(!action("mRestore")->isEnabled());
    QVERIFY(action("acSaveChar")->isEnabled());
    QVERIFY(!QFile::exists(m_app->characters(QStringLiteral(".unsaved-previous.txt"))));

    // Saved, it holds nothing unsaved: nothing is kept and the next start offers nothing.
    saveAsNewPlayer(QStringLiteral("masha"));
    QCOMPARE(QDir(m_app->characters()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("masha.txt")});
    startWindow();
    QVERIFY(!action("mRestore")->isEnabled());
}

// Restoring puts a whole sheet in place as loading does: one step, undone to the sheet the player
// had just before, the recovery files left to the program.
void TestMainStorage::restoreIsOneUndoableStep()
{
    const QStringList unsaved = exitUnsaved();
    if (QTest::currentTestFailed())
        return;

    startWindow();
    typeInto("CBRank", QStringLiteral("майор"));
    const QStringList typed = shownCharacter(*m_window);
    action("mRestore")->trigger();
    QCOMPARE(shownCharacter(*m_window), unsaved);
    QCOMPARE(action("acUndo")->text(), QStringLiteral("Отменить: восстановление несохранённого персонажа"));
    action("acUndo")->trigger();
    QCOMPARE(shownCharacter(*m_window), typed);
    action("acRedo")->trigger();
    QCOMPARE(shownCharacter(*m_window), unsaved);
    QVERIFY(action("acSaveChar")->isEnabled());
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
}

void TestMainStorage::damagedRecoveryFileIsReported()
{
    // The header breaks off after the name and one numbered line follows. It is written before the
    // window opens, so the start finds it as if a previous run had left it.
    const QByteArray damaged("#Иван$\r\n1$3$");
    writeBytes(m_app->characters(QStringLiteral(".unsaved.txt")), damaged);
    startWindow();
    const QStringList fresh = shownCharacter(*m_window);
    QVERIFY(action("mRestore")->isEnabled());
    // The file was put down as .unsaved.txt, yet the message names this path. By the time of the
    // restore the same bytes are expected here.
    const QString kept = m_app->characters(QStringLiteral(".unsaved-previous.txt"));
    m_prompter->expectMessage(MsgType::Error,
                              QStringLiteral("Несохранённого персонажа восстановить нельзя: файл ") +
                                  QDir::toNativeSeparators(kept) +
                                  QStringLiteral(" повреждён или не читается (нет начальных строк или записи "
                                                 "персонажа).\n\rФайл оставлен как есть."),
                              MsgButtons::Ok);
    action("mRestore")->trigger();
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    QCOMPARE(shownCharacter(*m_window), fresh);
    QCOMPARE(readBytes(kept), damaged);
    // The file has not been used up, so the command stays available after the failure.
    QVERIFY(action("mRestore")->isEnabled());
}

// A disk that refuses the recovery file is told once, not at every change, and again only after a
// write has worked in between.
void TestMainStorage::failedKeepIsToldOnce()
{
    startWindow();
    const QString own = m_app->characters(QStringLiteral(".unsaved.txt"));
    const QString refused = QStringLiteral("Несохранённый персонаж не записан в файл восстановления: %1\n\r"
                                           "Пока запись не удастся, при сбое или закрытии программы он "
                                           "будет потерян.")
                                .arg(fullDiskText(own));
    m_writes.failAfter(0);
    m_prompter->expectMessage(MsgType::Error, refused, MsgButtons::Ok);
    typeInto("CBRank", QStringLiteral("майор"));
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    QVERIFY(!QFile::exists(own));
    m_writes.unlimited();
    typeInto("CBDay", QStringLiteral("5"));
    QVERIFY(readBytes(own).contains(QStringLiteral("$майор$5.").toUtf8()));
    m_writes.failAfter(0);
    m_prompter->expectMessage(MsgType::Error, refused, MsgButtons::Ok);
    typeInto("CBDay", QStringLiteral("6"));
    m_writes.unlimited();
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    QVERIFY(readBytes(own).contains(QStringLiteral("$майор$5.").toUtf8()));
}

// A letter no player's file can hold, pasted into the player's box: every change after it is
// still kept, a new start restores the sheet as it was, and only the save refuses the name.
void TestMainStorage::pastedTextBeyondWindows1251IsKept()
{
    startWindow();
    TMainForm &w = *m_window;
    QApplication::clipboard()->setText(QStringLiteral("Х中"));
    auto *player = child<EditableComboBox>(&w, QStringLiteral("ENameMen"));
    player->setFocus(Qt::TabFocusReason);
    QTest::keyClick(player, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(player->currentText(), QStringLiteral("Х中"));
    leaveTo("ENamePers");
    typeInto("ENamePers", QStringLiteral("Иван"));
    leaveTo("CBRank");
    fillIdentityAndBuy();
    if (QTest::currentTestFailed())
        return;
    const QStringList typed = shownCharacter(w);

    const QString own = m_app->characters(QStringLiteral(".unsaved.txt"));
    const QByteArray kept = readBytes(own);
    QVERIFY(kept.contains(QStringLiteral("игрок$Х中\r\n").toUtf8()));
    QVERIFY(kept.contains(child<SheetGrid>(&w, QStringLiteral("SGrid2"))->cellText(0, 1).toUtf8()));

    m_prompter->expectMessage(MsgType::Error,
                              QStringLiteral("Имя играющего содержит символ «中», которого нет в кодировке "
                                             "Windows-1251: такой текст нельзя сохранить."),
                              MsgButtons::Ok);
    pressShortcut(Qt::Key_S);
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    QCOMPARE(QDir(m_app->characters()).entryList(QDir::Files), QStringList());

    // As after a kill: the window goes without a word, and the next start finds the file.
    m_window.reset();
    startWindow();
    QVERIFY(action("mRestore")->isEnabled());
    action("mRestore")->trigger();
    QVERIFY2(m_prompter->ok(), qPrintable(m_prompter->report()));
    QCOMPARE(shownCharacter(*m_window), typed);
}

void TestMainStorage::startWithTheLastSheetStuck_data()
{
    // What stands in the way at the next start, in the characters folder.
    QTest::addColumn<QString>("blocker");
    // How the box told at the start begins; empty where nothing is wrong.
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("restorable");
    const QString stuck = QStringLiteral("Несохранённого персонажа прошлого запуска не удалось отложить: ");
    QTest::newRow("a folder where it is set aside")
        << "previous folder" << stuck + QStringLiteral("Не удалось удалить файл ") << true;
    QTest::newRow("a folder in place of the file")
        << "own folder" << stuck + QStringLiteral("Не удалось переименовать файл «") << false;
    QTest::newRow("a read-only folder")
        << "read-only" << stuck + QStringLiteral("Не удалось переименовать файл ") << true;
    QTest::newRow("a folder left where the last sheet was set aside") << "previous folder, no sheet"
                                                                      << "" << false;
}

// The unsaved sheet of the last run cannot be set aside: the window still comes up whole, and
// only then is the fault told, once; the last sheet is offered when its file can be read, and
// the program works on.
void TestMainStorage::startWithTheLastSheetStuck()
{
    QFETCH(QString, blocker);
    QFETCH(QString, told);
    QFETCH(bool, restorable);
    if (blocker == QLatin1String("read-only") && !folderPermissionsDoNotHold().isEmpty())
        QSKIP(qPrintable(folderPermissionsDoNotHold()));
    const QStringList unsaved = exitUnsaved();
    if (QTest::currentTestFailed())
        return;
    m_window.reset();
    const QString characters = m_app->characters();
    const QString own = m_app->characters(QStringLiteral(".unsaved.txt"));
    const QString previous = m_app->characters(QStringLiteral(".unsaved-previous.txt"));
    QVERIFY(QFile::exists(own));
    if (blocker.startsWith(QLatin1String("own folder")) || blocker.endsWith(QLatin1String("no sheet")))
        QVERIFY(QFile::remove(own));
    if (blocker == QLatin1String("own folder"))
        QVERIFY(QDir().mkdir(own));
    if (blocker.startsWith(QLatin1String("previous folder")))
        QVERIFY(QDir().mkdir(previous));
    const auto writable = qScopeGuard([characters] {
        QFile::setPermissions(characters, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (blocker == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(characters, QFile::ReadOwner | QFile::ExeOwner));

    // The window's own prompter, as the program runs it: its boxes are answered as they come.
    auto answering = std::make_unique<BoxAnswerer>([this] { return m_window.get(); });
    QStringList &boxes = answering->boxes;
    m_window = std::make_unique<TMainForm>(m_app->path(), nullptr, nullptr, m_writes.devices());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    if (told.isEmpty()) {
        QTest::qWait(100);
        QCOMPARE(boxes, QStringList());
    } else {
        QTRY_COMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(told), qPrintable(boxes.first()));
        QCOMPARE(boxes.first().endsWith(QStringLiteral("Восстановить его можно из меню «Персонаж».")),
                 restorable);
    }
    QCOMPARE(action("mRestore")->isEnabled(), restorable);
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    // The program works on: a change is made, and kept wherever the recovery file can be written.
    boxes.clear();
    if (restorable) {
        action("mRestore")->trigger();
        QCOMPARE(shownCharacter(*m_window), unsaved);
        QVERIFY(!action("mRestore")->isEnabled());
    }
    typeInto("CBRank", QStringLiteral("майор"));
    QCoreApplication::processEvents();
    const bool canWrite = blocker != QLatin1String("read-only") && blocker != QLatin1String("own folder");
    if (canWrite) {
        QCOMPARE(boxes, QStringList());
        const TSheetSession &s = m_window->session();
        QCOMPARE(RecoveryFile::compose(RecoveryFile::read(own)),
                 RecoveryFile::compose({s.Sheet, quint8(s.CurrentMode), s.Limits.StartPoints}));
    } else {
        QTRY_COMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(
                     QStringLiteral("Несохранённый персонаж не записан в файл восстановления: ")),
                 qPrintable(boxes.first()));
    }
    answering.reset();
    // Whatever this run could not keep, the last run's sheet is still there to be restored.
    if (restorable && !canWrite)
        QVERIFY(QFile::exists(own));
}

QTEST_MAIN(TestMainStorage)
#include "tst_mainstorage.moc"
