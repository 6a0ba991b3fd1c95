// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// Getting around the main window by the keyboard as a screen reader follows it: where the focus
// is after each command, and the keys that type nothing.
#include "app/tmainform.h"
#include "common/ui/announcer.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/categorylabel.h"
#include "support/fixtures.h"
#include "support/listening.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QShortcut>
#include <QTest>

namespace {

void writeCatalogues(const TempAppDir &dir)
{
    writeLines1251(dir.attributes(QStringLiteral("AllPlayers.txt")), {QStringLiteral("Petr#Petr.txt")});
    writeLines1251(dir.attributes(QStringLiteral("MagicList.txt")),
                   {QStringLiteral("Огонь#FireRituals.txt")});
    writeLines1251(dir.attributes(QStringLiteral("Force.txt")),
                   {QStringLiteral("#Бег*простой$1"), QStringLiteral("Быстрый бег."),
                    QStringLiteral("#Плавание*сложный$2"), QStringLiteral("Вода."),
                    QStringLiteral("#Бег*сложный$9"), QStringLiteral("Снова.")});
}

QString focused()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// The Focus events the screen reader's bridge is told of, as "name" or "name/row".
QStringList g_focusEvents;

void recordFocus(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus)
        return;
    QString what = event->object() ? event->object()->objectName() : QString();
    if (event->child() >= 0)
        what += QStringLiteral("/%1").arg(event->child());
    g_focusEvents << what;
}

// What a screen reader holds as focused, as the desktop's bridge lets it know: it reads an
// object's state once, when it first meets the object, and afterwards learns only what the
// focus events tell (the object focused, and the one before it left).
class ReaderFocus
{
public:
    ReaderFocus() { s_current = this; }
    ~ReaderFocus() { s_current = nullptr; }

    // Meets every object of the window's tree.
    void look(QWidget *window) { meet(QAccessible::queryAccessibleInterface(window), 0); }

    // The objects the reader holds as focused that still exist, as "role 'name'".
    QList<QAccessibleInterface *> focused() const
    {
        QList<QAccessibleInterface *> found;
        for (auto it = m_focused.cbegin(); it != m_focused.cend(); ++it)
            if (it.value())
                if (QAccessibleInterface *iface = QAccessible::accessibleInterface(it.key()))
                    found << iface;
        return found;
    }

private:
    static void update(QAccessibleEvent *event)
    {
        if (!s_current || event->type() != QAccessible::Focus || !event->accessibleInterface())
            return;
        ReaderFocus &r = *s_current;
        const QAccessible::Id id = QAccessible::uniqueId(event->accessibleInterface());
        if (r.m_last)
            r.m_focused[r.m_last] = false;
        r.m_focused[id] = true;
        r.m_last = id;
    }

    void meet(QAccessibleInterface *iface, int depth)
    {
        if (!iface || depth > 40)
            return;
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        if (!m_focused.contains(id))
            m_focused.insert(id, iface->state().focused);
        for (int i = 0; i < iface->childCount(); ++i)
            meet(iface->child(i), depth + 1);
    }

    static ReaderFocus *s_current;
    // Turns the bridge on as a screen reader connecting does, and off again with the reader.
    decltype(listenWith(nullptr)) m_listening = listenWith(&ReaderFocus::update);
    QHash<QAccessible::Id, bool> m_focused;
    QAccessible::Id m_last = 0;
};

ReaderFocus *ReaderFocus::s_current = nullptr;

QString describe(const QList<QAccessibleInterface *> &ifaces)
{
    QStringList out;
    for (QAccessibleInterface *i : ifaces)
        out << QStringLiteral("%1 '%2' (%3)")
                   .arg(int(i->role()))
                   .arg(i->text(QAccessible::Name), i->object() ? i->object()->objectName() : QString());
    return out.join(QStringLiteral(", "));
}

} // namespace

class TestNavigation : public QObject, protected MainWindowFixture
{
    Q_OBJECT
private slots:
    void init() { openWindow(writeCatalogues); }
    void cleanup() { closeWindow(); }

    void oneNamedFocusAfterEveryCommand_data();
    void oneNamedFocusAfterEveryCommand();
    void aBoxEmptiedByACommandIsToldAgain();
    void altLettersTypeNothing_data();
    void altLettersTypeNothing();
    void panelKeysWalkThePanels();
    void panelKeysReturnToTheControlLeft();
    void pointsKeyTellsPointsAndMode();
    void panelAndPointsKeysAreFree();
    void listEntriesTellTheirCost();

private:
    QAction *action(const QString &name) const
    {
        auto *a = m_form->findChild<QAction *>(name);
        if (!a)
            qFatal("no action %s", qPrintable(name));
        return a;
    }
    // The focus as the reader holds it must be one control, the one with the keyboard focus,
    // named; with it, at most the part of it that it hands the focus to (an editable box's text
    // field, a table's current cell).
    bool oneNamedFocus(ReaderFocus &reader) const;
};

bool TestNavigation::oneNamedFocus(ReaderFocus &reader) const
{
    // What the window does once the event that moved the focus is done.
    QCoreApplication::processEvents();
    reader.look(m_form.get());
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        qWarning("no focus");
        return false;
    }
    QAccessibleInterface *widget = QAccessible::queryAccessibleInterface(focus);
    QAccessibleInterface *part = widget->focusChild();
    QList<QAccessibleInterface *> others = reader.focused();
    others.removeAll(widget);
    if (part)
        others.removeAll(part);
    if (!others.isEmpty() || widget->text(QAccessible::Name).trimmed().isEmpty()) {
        qWarning("focus on %s; also held as focused: %s", qPrintable(describe({widget})),
                 qPrintable(describe(others)));
        return false;
    }
    return true;
}

void TestNavigation::oneNamedFocusAfterEveryCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("focus");
    // mRestore: the sheet typed is left unsaved by a window that closes; the next window
    // restores it.
    const QStringList commands =
        QStringLiteral("mRestore acNewChar acLoadChar acDeleteChar acSaveChar mReName "
                       "acUndo acStandart acWithBonus acFree acCountBonus")
            .split(QLatin1Char(' '));
    for (const QString &c : commands)
        for (const char *f : {"ENameMen", "CBRank", "CBMonth", "SGrid2", "mDescription"})
            QTest::newRow(qPrintable(c + QLatin1Char('/') + QLatin1String(f))) << c << QString::fromLatin1(f);
}

void TestNavigation::oneNamedFocusAfterEveryCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, focus);
    ReaderFocus reader;
    QVERIFY(showWindow());
    // Names typed into both boxes, as a player does, so the storage commands are enabled; each
    // box is seen focused while it is typed into.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Petr"));
    reader.look(m_form.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hero"));
    reader.look(m_form.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("major"));
    reader.look(m_form.get());
    if (command == QLatin1String("mRestore")) {
        m_form.reset();
        m_form = std::make_unique<TMainForm>(m_dir->path(), &m_prompter);
        QVERIFY(showWindow());
    }
    auto *target = get<QWidget>(qPrintable(focus));
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(oneNamedFocus(reader));
    QVERIFY(action(command)->isEnabled());

    action(command)->trigger();
    QVERIFY(oneNamedFocus(reader));
    // The answers to the command's questions are not what this test is about.
    m_prompter.reset();
}

void TestNavigation::aBoxEmptiedByACommandIsToldAgain()
{
    // The screen reader follows the caret of the box's text field when a command empties it,
    // and would read the field without the box's name: the box is told as focused again.
    ReaderFocus reader;
    QVERIFY(showWindow());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Petr"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hero"));
    QAccessible::installUpdateHandler(recordFocus);
    g_focusEvents.clear();
    action(QStringLiteral("acNewChar"))->trigger();
    QAccessible::installUpdateHandler(nullptr);
    QCOMPARE(get<QComboBox>("ENamePers")->currentText(), QString());
    QCOMPARE(g_focusEvents, QStringList{QStringLiteral("ENamePers")});
    // A command that leaves the focused box's text as it was tells nothing.
    QAccessible::installUpdateHandler(recordFocus);
    g_focusEvents.clear();
    action(QStringLiteral("acStandart"))->trigger();
    QAccessible::installUpdateHandler(nullptr);
    QVERIFY(g_focusEvents.isEmpty());
    m_prompter.reset();
}

void TestNavigation::altLettersTypeNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("typed");
    const int alt = int(Qt::AltModifier);
    for (const char *box : {"ENameMen", "ENamePers", "CBRank", "CBDay", "CBMonth", "SEYear"}) {
        const QString b = QString::fromLatin1(box);
        QTest::newRow(qPrintable(b + QStringLiteral(" Alt+о"))) << b << alt << QStringLiteral("о") << false;
        QTest::newRow(qPrintable(b + QStringLiteral(" Alt+Shift+Q")))
            << b << (alt | int(Qt::ShiftModifier)) << QStringLiteral("Q") << false;
    }
    // On Windows AltGr comes as Ctrl+Alt and types a key's third letter.
    QTest::newRow("AltGr") << QStringLiteral("ENameMen") << (alt | int(Qt::ControlModifier))
                           << QStringLiteral("@") << true;
    QTest::newRow("no Alt") << QStringLiteral("ENameMen") << 0 << QStringLiteral("о") << true;
}

void TestNavigation::altLettersTypeNothing()
{
    QFETCH(QString, box);
    QFETCH(int, modifiers);
    QFETCH(QString, letter);
    QFETCH(bool, typed);
    QVERIFY(showWindow());
    // A character on the sheet, which a change of the player's name would clear.
    QTest::keyClicks(get<QWidget>("ENameMen"), QStringLiteral("Petr"));
    QTest::keyClicks(get<QWidget>("ENamePers"), QStringLiteral("Hero"));
    m_form->session().Sheet.Points = 42;
    auto *w = get<QWidget>(qPrintable(box));
    w->setFocus(Qt::TabFocusReason);
    QLineEdit *field = w->findChild<QLineEdit *>();
    QVERIFY(field);
    const QString before = field->text();

    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, letter,
                        Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->text() != before, typed);
    if (!typed) {
        QCOMPARE(m_form->session().Sheet.Identity.PlayerName, QStringLiteral("Petr"));
        QCOMPARE(m_form->session().Sheet.Points, 42);
    }
    m_prompter.reset();
}

void TestNavigation::panelKeysWalkThePanels()
{
    QVERIFY(showWindow());
    QCOMPARE(focused(), QStringLiteral("ENameMen"));
    // The units and OK are disabled until an entry is chosen: the last panel is entered at the
    // description.
    const QStringList forward{QStringLiteral("SGrid2"), QStringLiteral("ListBox1"),
                              QStringLiteral("mDescription"), QStringLiteral("ENameMen")};
    for (const QString &expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(focused(), expected);
    }
    const QStringList backward{QStringLiteral("mDescription"), QStringLiteral("ListBox1"),
                               QStringLiteral("SGrid2"), QStringLiteral("ENameMen")};
    for (const QString &expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(focused(), expected);
    }
    QVERIFY(promptsDone());
}

void TestNavigation::panelKeysReturnToTheControlLeft()
{
    QVERIFY(showWindow());
    get<QWidget>("CBMonth")->setFocus(Qt::TabFocusReason);
    get<QWidget>("Edit5")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("CBMonth"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(focused(), QStringLiteral("Edit5"));
    // An entry chosen: OK takes the focus, and is where its panel is entered again; once it is
    // disabled again, the panel is entered at its first control.
    get<CategoryLabel>("Force")->click();
    QTest::keyClick(get<QWidget>("ListBox1"), Qt::Key_Down);
    QTest::keyClick(get<QWidget>("ListBox1"), Qt::Key_Return);
    QCOMPARE(focused(), QStringLiteral("sbUnits"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("ListBox1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(focused(), QStringLiteral("sbUnits"));
    get<QWidget>("sbUnits")->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(focused(), QStringLiteral("mDescription"));
    QVERIFY(promptsDone());
}

void TestNavigation::pointsKeyTellsPointsAndMode()
{
    QVERIFY(showWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QCOMPARE(m_form->announcer()->text(), QStringLiteral("Плюшки: 100. Тип генерации: стандартная"));
    // From any control, and with what the rules hold now.
    get<QWidget>("SGrid2")->setFocus(Qt::TabFocusReason);
    m_form->session().Sheet.Points = 37;
    m_form->session().CurrentMode = gmFree;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QCOMPARE(m_form->announcer()->text(), QStringLiteral("Плюшки: 37. Тип генерации: свободная"));
    QCOMPARE(focused(), QStringLiteral("SGrid2"));
    QVERIFY(promptsDone());
}

void TestNavigation::panelAndPointsKeysAreFree()
{
    // Each of the new keys belongs to one shortcut of the window and to none of its commands.
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6), QKeySequence(Qt::Key_F12)}) {
        int owners = 0;
        for (const QShortcut *s : m_form->findChildren<QShortcut *>())
            owners += s->key() == key ? 1 : 0;
        for (const QAction *a : m_form->findChildren<QAction *>())
            owners += a->shortcuts().contains(key) ? 1 : 0;
        QCOMPARE(owners, 1);
    }
}

void TestNavigation::listEntriesTellTheirCost()
{
    const auto off = listenWith(recordFocus);
    QVERIFY(showWindow());
    get<CategoryLabel>("Force")->click();
    auto *list = get<QListWidget>("ListBox1");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
    QStringList told;
    for (int i = 0; i < iface->childCount(); ++i)
        told << iface->child(i)->text(QAccessible::Name) + QStringLiteral(": ") +
                    iface->child(i)->text(QAccessible::Description);
    // A name listed twice is bought as its first entry, and told so.
    QCOMPARE(told, QStringList({QStringLiteral("Бег: простой, цена: 1"),
                                QStringLiteral("Плавание: сложный, цена: 2"),
                                QStringLiteral("Бег: простой, цена: 1")}));

    // Entering the list after an entry was chosen tells that entry, after the list itself.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    get<QWidget>("ENameMen")->setFocus(Qt::TabFocusReason);
    g_focusEvents.clear();
    list->setFocus(Qt::BacktabFocusReason);
    QTRY_COMPARE(g_focusEvents, QStringList({QStringLiteral("ListBox1"), QStringLiteral("ListBox1/1")}));
    QVERIFY(promptsDone());
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
