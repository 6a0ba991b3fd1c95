// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The windows as a screen reader sees them, read in-process through Qt's accessibility
// interfaces, and the window used by the keyboard alone.
#include "app/inputdialog.h"
#include "app/qtprompter.h"
#include "app/taboutbox.h"
#include "app/tmainform.h"
#include "catalogue/catalogueeditor.h"
#include "catalogue/ui/tfileform.h"
#include "common/ui/announcer.h"
#include "sheet/sheetsession.h"
#include "sheet/sheetstate.h"
#include "sheet/ui/categorylabel.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "sheet/ui/tfeaturesform.h"
#include "sheet/ui/tmagicform.h"
#include "storage/storagesession.h"
#include "support/fixtures.h"
#include "support/listening.h"
#include "support/scriptedprompter.h"
#include "support/windowfixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

using Role = QAccessible::Role;

QAccessibleInterface *accessibleOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// The label a screen reader reads with the control (its labelled-by relation), empty if none.
QString labelOf(QAccessibleInterface *iface)
{
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// Every control that takes input or takes the focus must be named, whatever the table lists.
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const bool input = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                           qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QListWidget *>(w) ||
                           qobject_cast<SpinButton *>(w) || (w->focusPolicy() & Qt::TabFocus);
        // Inner parts speak through their owners.
        if (!input || w->window() != window || !w->isVisibleTo(window) ||
            w->objectName().startsWith(QLatin1String("qt_")) ||
            qobject_cast<QComboBox *>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        if (accessibleOf(w)->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    }
    return unnamed;
}

// The names of what took the focus, as the screen reader's bridge is told of them.
QStringList g_focused;

void recordFocus(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus && event->accessibleInterface())
        g_focused << event->accessibleInterface()->text(QAccessible::Name);
}

void addRow(const QString &objectName, const QString &name, Role role, const QString &label = {})
{
    QTest::newRow(qPrintable(objectName)) << objectName.toLatin1() << name << role << label;
}

void addColumns()
{
    QTest::addColumn<QByteArray>("objectName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("label");
}

void checkControl(QWidget *window)
{
    QFETCH(QByteArray, objectName);
    QFETCH(QString, name);
    QFETCH(Role, role);
    QFETCH(QString, label);
    auto *w = window->findChild<QWidget *>(QString::fromLatin1(objectName));
    QVERIFY2(w, objectName.constData());
    QAccessibleInterface *iface = accessibleOf(w);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), role);
    QCOMPARE(labelOf(iface), label);
}

} // namespace

class TestAccessibility : public QObject, protected MainWindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answerBoxIsToldThenItsSelection_data();
    void answerBoxIsToldThenItsSelection();
    void answerBoxIsReadWhole_data();
    void answerBoxIsReadWhole();

    void mainWindowControls_data();
    void mainWindowControls();
    void everyMainWindowControlIsNamed();
    void aComboBoxWithTextKeepsItsLabel();
    void tabIntoAFilledBoxSelectsNothing();
    void spinButtonArrows();
    void queryRuleIsReadWithTheEdit();
    void menuBarItems();
    void disabledMenuItemsAreReached();
    void balanceNameFollowsThePoints();
    void categoryLabelPress_data();
    void categoryLabelPress();
    void spinButtonActionsStepAsClicks();
    void spinButtonsCarryTheirValue();
    void disabledSpinButtonActionDoesNothing();
    void balanceIsAnnouncedWhereTheFocusCannotTellIt();
    void undoAndRedoAreTold();
    void disabledStorageShortcutSaysWhy_data();
    void disabledStorageShortcutSaysWhy();
    void gridKeyOpensItsCategory_data();
    void gridKeyOpensItsCategory();
    void gridKeyForRitualsAsksTheKind();
    void gridStillReportsItsKeys();
    void dialogControls_data();
    void dialogControls();
    void magicKindsReadAsTheyStand();
    void keyboardOnlyCharacter();
    void entriesBrowsedByKeysAreHeard();
    void focusShowsOnEveryTabStop();
    void yearBoxReadsAsANumber();
    void editorTargetListSaysWhoseItIs();
    void editorTargetIsReadAsAValue();
    void textWrittenThroughTheInterfaceIsTheUsers();

private:
    void show();
    QStringList listed() const { return get<QListWidget>("ListBox1")->count() ? items() : QStringList(); }
    QStringList items() const;
    // Presses Tab on the focused control until the named one has the focus.
    bool tabTo(const char *name);
};

void TestAccessibility::init()
{
    openWindow(writeSampleCatalogues);
}

void TestAccessibility::cleanup()
{
    closeWindow();
}

void TestAccessibility::show()
{
    QVERIFY(showWindow());
}

QStringList TestAccessibility::items() const
{
    QStringList texts;
    auto *list = get<QListWidget>("ListBox1");
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

bool TestAccessibility::tabTo(const char *name)
{
    for (int i = 0; i < 60; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->objectName() == QLatin1String(name))
            return true;
        QTest::keyClick(focus ? focus : m_form.get(), Qt::Key_Tab);
    }
    qWarning("Tab never reached %s", name);
    return false;
}

void TestAccessibility::mainWindowControls_data()
{
    addColumns();
    // A combo box on Linux reads its text as its name; these start empty, so the name is the label.
    addRow(QStringLiteral("ENameMen"), QStringLiteral("Имя играющего"), Role::ComboBox,
           QStringLiteral("Имя играющего"));
    addRow(QStringLiteral("ENamePers"), QStringLiteral("Имя персонажа"), Role::ComboBox,
           QStringLiteral("Имя персонажа"));
    addRow(QStringLiteral("CBRank"), QStringLiteral("Звание"), Role::ComboBox, QStringLiteral("Звание"));
    // The date boxes are named for their parts; the label beside them would be read instead.
    addRow(QStringLiteral("CBDay"), QStringLiteral("Дата рождения: день"), Role::ComboBox);
    addRow(QStringLiteral("CBMonth"), QStringLiteral("Дата рождения: месяц"), Role::ComboBox);
    addRow(QStringLiteral("SEYear"), QStringLiteral("Дата рождения: год"), Role::SpinBox);
    addRow(QStringLiteral("RBM"), QStringLiteral("Пол: мужской"), Role::RadioButton);
    addRow(QStringLiteral("RBW"), QStringLiteral("Пол: женский"), Role::RadioButton);
    addRow(QStringLiteral("LPriz"), QStringLiteral("Плюшки: 100"), Role::StaticText);
    const std::pair<const char *, const char *> categories[] = {
        {"Force", "Сила"},        {"Endurance", "Выносливость"}, {"Dexterity", "Ловкость"},
        {"Thinking", "Мышление"}, {"Education", "Образование"},  {"Reliance", "Уверенность"},
        {"GoodLuck", "Везение"},  {"Features", "Особенности"},   {"Rituals", "Ритуалы"}};
    int table = 2;
    for (const auto &[label, caption] : categories) {
        const QString c = QString::fromUtf8(caption);
        addRow(QLatin1String(label), c, Role::Button);
        if (table <= 8) {
            addRow(QStringLiteral("Edit%1").arg(table), c + QStringLiteral(": значение"), Role::EditableText);
            addRow(QStringLiteral("SpinButton%1").arg(table), c + QStringLiteral(": больше или меньше"),
                   Role::SpinBox);
        }
        ++table;
    }
    addRow(QStringLiteral("ListBox1"), QStringLiteral("В наличии"), Role::List);
    addRow(QStringLiteral("mDescription"), QStringLiteral("Описание"), Role::EditableText,
           QStringLiteral("Описание"));
    addRow(QStringLiteral("Label2"), QStringLiteral("Цена за единицу"), Role::StaticText);
    addRow(QStringLiteral("edUnits"), QStringLiteral("Количество единиц"), Role::EditableText,
           QStringLiteral("Количество единиц"));
    addRow(QStringLiteral("sbUnits"), QStringLiteral("Количество единиц: больше или меньше"), Role::SpinBox);
    addRow(QStringLiteral("btnOK"), QStringLiteral("ОК"), Role::Button);
    addRow(QStringLiteral("ToolBar1"), QStringLiteral("Панель инструментов"), Role::ToolBar);
    addRow(QStringLiteral("tbacNewChar"), QStringLiteral("Очистить форму"), Role::Button);
    addRow(QStringLiteral("tbacSaveChar"), QStringLiteral("Сохранить"), Role::Button);
    addRow(QStringLiteral("tbacLoadChar"), QStringLiteral("Загрузить"), Role::Button);
    addRow(QStringLiteral("tbacDeleteChar"), QStringLiteral("Удалить"), Role::Button);
    addRow(QStringLiteral("tbacPrint"), QStringLiteral("Печать"), Role::Button);
    addRow(QStringLiteral("GBPers"), QStringLiteral("Персонаж"), Role::Grouping);
    addRow(QStringLiteral("GBAtrib"), QStringLiteral("Лист персонажа"), Role::Grouping);
    addRow(QStringLiteral("GroupBox2"), QStringLiteral("Каталог"), Role::Grouping);
}

void TestAccessibility::mainWindowControls()
{
    checkControl(m_form.get());
}

void TestAccessibility::everyMainWindowControlIsNamed()
{
    const QStringList unnamed = unnamedControls(m_form.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestAccessibility::aComboBoxWithTextKeepsItsLabel()
{
    // With text in it the box keeps its name and reads the text as its value; its text field has
    // no name to be read a second time, its list says whose it is.
    show();
    auto *rank = get<QComboBox>("CBRank");
    rank->setFocus();
    QTest::keyClicks(rank, QStringLiteral("kapitan"));
    QAccessibleInterface *iface = accessibleOf(rank);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("kapitan"));
    QCOMPARE(labelOf(iface), QStringLiteral("Звание"));
    QCOMPARE(accessibleOf(rank->view())->text(QAccessible::Name), QStringLiteral("Звание: список"));
    const std::pair<const char *, QString> boxes[] = {{"ENameMen", QStringLiteral("Имя играющего")},
                                                      {"ENamePers", QStringLiteral("Имя персонажа")},
                                                      {"CBRank", QStringLiteral("Звание")},
                                                      {"CBDay", QStringLiteral("Дата рождения: день")},
                                                      {"CBMonth", QStringLiteral("Дата рождения: месяц")}};
    get<QComboBox>("CBDay")->setEditText(QStringLiteral("7"));
    for (const auto &[objectName, name] : boxes) {
        auto *box = get<QComboBox>(objectName);
        QAccessibleInterface *boxFace = accessibleOf(box);
        QCOMPARE(boxFace->text(QAccessible::Name), name);
        QCOMPARE(boxFace->text(QAccessible::Description), QString());
        QVERIFY(boxFace->state().editable);
        QVERIFY(!boxFace->valueInterface());
        QCOMPARE(boxFace->childCount(), 2);
        QCOMPARE(boxFace->child(1)->object(), box->lineEdit());
        QCOMPARE(boxFace->indexOfChild(boxFace->child(0)), 0);
        QCOMPARE(accessibleOf(box->lineEdit())->text(QAccessible::Name), QString());
    }
    QCOMPARE(accessibleOf(get<QComboBox>("CBDay"))->text(QAccessible::Value), QStringLiteral("7"));
}

void TestAccessibility::tabIntoAFilledBoxSelectsNothing()
{
    // A selection made on the way in would be read before the box: its text, then its label.
    show();
    get<QComboBox>("ENameMen")->setFocus();
    QTest::keyClicks(get<QComboBox>("ENameMen"), QStringLiteral("Petr"));
    QVERIFY(tabTo("ENamePers"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    auto *player = get<QComboBox>("ENameMen");
    QCOMPARE(QApplication::focusWidget(), player);
    QVERIFY(!player->lineEdit()->hasSelectedText());
    QCOMPARE(player->lineEdit()->cursorPosition(), 4);
    QTest::keyClicks(player, QStringLiteral("a"));
    QCOMPARE(m_form->session().Sheet.Identity.PlayerName, QStringLiteral("Petra"));
}

void TestAccessibility::spinButtonArrows()
{
    const std::pair<const char *, QString> pairs[] = {{"SpinButton2", QStringLiteral("Сила")},
                                                      {"SpinButton8", QStringLiteral("Везение")},
                                                      {"sbUnits", QStringLiteral("Количество единиц")}};
    for (const auto &[name, subject] : pairs) {
        // The units' pair starts disabled: no actions to offer until an entry is chosen.
        auto *spin = get<SpinButton>(name);
        QAccessibleInterface *iface = accessibleOf(spin);
        QCOMPARE(iface->childCount(), 2);
        QCOMPARE(iface->child(0)->text(QAccessible::Name), subject + QStringLiteral(": больше"));
        QCOMPARE(iface->child(1)->text(QAccessible::Name), subject + QStringLiteral(": меньше"));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(iface->child(i)->role(), Role::Button);
            QCOMPARE(iface->child(i)->actionInterface()->actionNames().contains(
                         QAccessibleActionInterface::pressAction()),
                     spin->isEnabled());
        }
        const QStringList actions = iface->actionInterface()->actionNames();
        QCOMPARE(actions.contains(QAccessibleActionInterface::increaseAction()), spin->isEnabled());
        QCOMPARE(actions.contains(QAccessibleActionInterface::decreaseAction()), spin->isEnabled());
    }
}

void TestAccessibility::menuBarItems()
{
    QAccessibleInterface *bar = accessibleOf(m_form->menuBar());
    QStringList names;
    for (int i = 0; i < bar->childCount(); ++i)
        names << bar->child(i)->text(QAccessible::Name);
    QCOMPARE(names,
             QStringList({QStringLiteral("Персонаж"), QStringLiteral("Правка"), QStringLiteral("Настройка"),
                          QStringLiteral("Помощь"), QStringLiteral("Выход")}));

    auto *menu = m_form->menuBar()->findChild<QMenu *>(QStringLiteral("mmChar"));
    QAccessibleInterface *items = accessibleOf(menu);
    names.clear();
    for (int i = 0; i < items->childCount(); ++i)
        if (items->child(i)->role() != Role::Separator)
            names << items->child(i)->text(QAccessible::Name);
    QCOMPARE(names,
             QStringList({QStringLiteral("Переименовать"), QStringLiteral("Очистить форму"),
                          QStringLiteral("Сохранить"), QStringLiteral("Загрузить"),
                          QStringLiteral("Восстановить несохранённого персонажа"), QStringLiteral("Удалить"),
                          QStringLiteral("Печать"), QStringLiteral("Сохранить в PDF…")}));
    // A menu item says it is one, whether it can be chosen or not.
    for (int i = 0; i < items->childCount(); ++i)
        if (items->child(i)->role() != Role::Separator)
            QCOMPARE(items->child(i)->role(), Role::MenuItem);
}

void TestAccessibility::disabledMenuItemsAreReached()
{
    // The arrows stop on the storage commands while they are disabled, which are read as such,
    // and choosing one does nothing.
    show();
    auto *menu = get<QMenu>("mmChar");
    auto *rename = m_form->findChild<QAction *>(QStringLiteral("mReName"));
    QVERIFY(!rename->isEnabled());
    QSignalSpy triggered(rename, &QAction::triggered);
    menu->popup(m_form->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), rename);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("acSaveChar"));
    QAccessibleInterface *item = accessibleOf(menu)->child(menu->actions().indexOf(menu->activeAction()));
    QVERIFY(item);
    QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Сохранить"));
    QVERIFY(item->state().disabled);
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->activeAction(), rename);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(triggered.count(), 0);
    menu->close();

    // So do undo and redo with nothing to take back.
    auto *edit = get<QMenu>("mmEdit");
    edit->popup(m_form->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QTest::keyClick(edit, Qt::Key_Down);
    QVERIFY(edit->activeAction());
    QCOMPARE(edit->activeAction()->objectName(), QStringLiteral("acUndo"));
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->activeAction()->objectName(), QStringLiteral("acRedo"));
    QVERIFY(!edit->activeAction()->isEnabled());
    edit->close();
    QVERIFY(promptsDone());
}

void TestAccessibility::balanceNameFollowsThePoints()
{
    QTest::mouseClick(get<SpinButton>("SpinButton2")->upButton(), Qt::LeftButton);
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("95"));
    QCOMPARE(accessibleOf(get<QLabel>("LPriz"))->text(QAccessible::Name), QStringLiteral("Плюшки: 95"));
}

void TestAccessibility::categoryLabelPress_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("Force") << QByteArray("Force")
                           << QStringList({QStringLiteral("Бег"), QStringLiteral("Плавание")});
    QTest::newRow("Features") << QByteArray("Features") << QStringList({QStringLiteral("Экстрасенс")});
}

void TestAccessibility::categoryLabelPress()
{
    QFETCH(QByteArray, label);
    QFETCH(QStringList, entries);
    QAccessibleInterface *iface = accessibleOf(get<CategoryLabel>(label.constData()));
    QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList({QAccessibleActionInterface::pressAction()}));
    QVERIFY(listed().isEmpty());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(listed(), entries);
    QCOMPARE(m_form->session().CurrentCatalogue,
             m_dir->attributes(QString::fromLatin1(label) + QStringLiteral(".txt")));
    QVERIFY(promptsDone());
}

void TestAccessibility::spinButtonActionsStepAsClicks()
{
    QAccessibleActionInterface *force = accessibleOf(get<SpinButton>("SpinButton2"))->actionInterface();
    force->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(get<QLineEdit>("Edit2")->text(), QStringLiteral("2"));
    QCOMPARE(m_form->session().Sheet.Points, 95);
    force->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(get<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
    QCOMPARE(m_form->session().Sheet.Points, 100);

    // The arrow's own press is an animated click: it lands a moment later, once.
    QAccessibleInterface *up = accessibleOf(get<SpinButton>("SpinButton3")->upButton());
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(get<QLineEdit>("Edit3")->text(), QStringLiteral("2"));
    QTest::qWait(500);
    QCOMPARE(get<QLineEdit>("Edit3")->text(), QStringLiteral("2"));

    // The units, once an entry is chosen.
    get<CategoryLabel>("Force")->click();
    m_form->session().ListBox1Click(1);
    m_form->refresh();
    QAccessibleActionInterface *units = accessibleOf(get<SpinButton>("sbUnits"))->actionInterface();
    units->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("1"));
    QCOMPARE(m_form->session().Sheet.Points, 93);
    QVERIFY(promptsDone());
}

namespace {
QList<QPair<QObject *, QVariant>> g_valueChanges;
void recordValueChange(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::ValueChanged)
        g_valueChanges.append({event->object(), static_cast<QAccessibleValueChangeEvent *>(event)->value()});
}
} // namespace

void TestAccessibility::spinButtonsCarryTheirValue()
{
    const auto off = listenWith(recordValueChange);
    show();
    auto *spin = get<SpinButton>("SpinButton2");
    auto *box = get<QLineEdit>("Edit2");
    QAccessibleInterface *iface = accessibleOf(spin);
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue(), QVariant(1));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("1"));
    // The pair controls its box.
    const auto controlled = iface->relations(QAccessible::Controlled);
    QCOMPARE(controlled.size(), 1);
    QCOMPARE(controlled.first().first, accessibleOf(box));

    // A step is told through the notification (balanceIsAnnouncedWhereTheFocusCannotTellIt),
    // not as the pair's value change, which Orca speaks only when it differs from the last value
    // spoken on any spin pair. The pair's text still says what the step left.
    g_valueChanges.clear();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    QVERIFY(g_valueChanges.isEmpty());
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("2, Плюшки: 95"));
    QVERIFY(box->hasFocus());

    // A value set from outside is reached step by step, each charged, and held to the limits.
    value->setCurrentValue(4);
    QCOMPARE(box->text(), QStringLiteral("4"));
    QCOMPARE(m_form->session().Sheet.Points, 85);
    value->setCurrentValue(99);
    QCOMPARE(box->text(), QString::number(m_form->session().Limits.AttrMax));
    value->setCurrentValue(1);
    QCOMPARE(m_form->session().Sheet.Points, 100);

    // The units' pair: its box's value, spoken with the balance once an entry is chosen.
    get<CategoryLabel>("Force")->click();
    m_form->session().ListBox1Click(1);
    m_form->refresh();
    QAccessibleInterface *units = accessibleOf(get<SpinButton>("sbUnits"));
    QCOMPARE(units->relations(QAccessible::Controlled).value(0).first,
             accessibleOf(get<QLineEdit>("edUnits")));
    g_valueChanges.clear();
    get<SpinButton>("sbUnits")->stepUp();
    QCOMPARE(units->valueInterface()->currentValue(), QVariant(1));
    QCOMPARE(g_valueChanges.size(), 1);
    QCOMPARE(units->textInterface()->text(0, units->textInterface()->characterCount()),
             QStringLiteral("1, Плюшки: 98"));
    // The step sends the focus to OK, which says what it would buy.
    QCOMPARE(accessibleOf(get<QPushButton>("btnOK"))->text(QAccessible::Name),
             QStringLiteral("ОК. Количество единиц: 1. Плюшки: 98"));
    QVERIFY(promptsDone());
}

namespace {
// The notifications shown to the bridge, by the names they had then.
QStringList g_announced;
void recordAnnouncement(QAccessibleEvent *event)
{
    if (const QString text = shownNotification(event); !text.isNull())
        g_announced << text;
}
} // namespace

void TestAccessibility::balanceIsAnnouncedWhereTheFocusCannotTellIt()
{
    const auto off = listenWith(recordAnnouncement);
    show();
    QAccessibleInterface *announcer = accessibleOf(m_form->announcer());
    QCOMPARE(announcer->role(), QAccessible::Notification);
    QVERIFY(!m_form->announcer()->isVisible());
    QCOMPARE(m_form->announcer()->focusPolicy(), Qt::NoFocus);

    // Up and Down in an attribute's box: the box keeps the focus; each step is told with the
    // attribute's name, its value and the balance. A step at the limit changes nothing and says
    // so, where no message box does.
    auto *box = get<QLineEdit>("Edit2");
    box->setFocus();
    g_announced.clear();
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->text(), QStringLiteral("2"));
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->text(), QStringLiteral("1"));
    QCOMPARE(g_announced,
             (QStringList{QStringLiteral("Сила: 2. Плюшки: 95"), QStringLiteral("Сила: 1. Плюшки: 100"),
                          QStringLiteral("Сила: 1, меньше нельзя")}));
    QVERIFY(box->hasFocus());

    // The units' box sends the focus to OK, whose name has the balance: nothing more is told.
    get<CategoryLabel>("Force")->click();
    auto *list = get<QListWidget>("ListBox1");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Плавание"));
    auto *units = get<QLineEdit>("edUnits");
    units->setFocus();
    g_announced.clear();
    QTest::keyClick(units, Qt::Key_Up);
    auto *ok = get<QPushButton>("btnOK");
    QVERIFY(ok->hasFocus());
    QVERIFY(g_announced.isEmpty());

    // The zero question cancelled leaves the entry chosen and OK focused: nothing is told.
    QTest::keyClick(units, Qt::Key_Down);
    QCOMPARE(units->text(), QStringLiteral("0"));
    m_prompter.expectMessage(MsgType::Confirm,
                             QStringLiteral("Вы действительно хотите добавить навык со значением 0?"),
                             MsgButtons::OkCancel, MsgAnswer::Cancel);
    g_announced.clear();
    QTest::keyClick(ok, Qt::Key_Return);
    QVERIFY(ok->isEnabled());
    QVERIFY(g_announced.isEmpty());
    QVERIFY(promptsDone());
    units->setFocus();
    QTest::keyClick(units, Qt::Key_Up);

    // The purchase disables OK, and the focus goes on to the list for the next entry; the row
    // bought and the balance it left are told once, after the list.
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(m_form->session().Sheet.Tables[size_t(TCategory::Force)].Rows.size(), size_t(1));
    QVERIFY(list->hasFocus());
    const QString bought = QStringLiteral("Куплено: «Плавание». Плюшки: 98");
    QCOMPARE(g_announced, QStringList{bought});
    QCOMPARE(announcer->text(QAccessible::Name), bought);
    QVERIFY(promptsDone());
}

void TestAccessibility::undoAndRedoAreTold()
{
    const auto off = listenWith(recordAnnouncement);
    show();
    auto *box = get<QLineEdit>("Edit2");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    const QString step = m_form->history().stack().undoText();
    QVERIFY(!step.isEmpty());
    g_announced.clear();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("2"));
    QCOMPARE(g_announced,
             (QStringList{QStringLiteral("Отменено: ") + step + QStringLiteral(". Плюшки: 100"),
                          QStringLiteral("Повторено: ") + step + QStringLiteral(". Плюшки: 95")}));
    QVERIFY(box->hasFocus());
    QVERIFY(promptsDone());
}

void TestAccessibility::disabledStorageShortcutSaysWhy_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << QKeySequence(Qt::CTRL | Qt::Key_S) << QStringLiteral("Сохранить");
    QTest::newRow("load") << QKeySequence(Qt::CTRL | Qt::Key_L) << QStringLiteral("Загрузить");
    QTest::newRow("delete") << QKeySequence(Qt::CTRL | Qt::Key_D) << QStringLiteral("Удалить");
    QTest::newRow("print") << QKeySequence(Qt::CTRL | Qt::Key_P) << QStringLiteral("Печать");
    QTest::newRow("pdf") << QKeySequence(Qt::CTRL | Qt::Key_E) << QStringLiteral("Сохранить в PDF");
}

void TestAccessibility::disabledStorageShortcutSaysWhy()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, command);
    const auto off = listenWith(recordAnnouncement);
    show();
    const TCharacterSheet before = m_form->session().Sheet;
    auto *player = get<QComboBox>("ENameMen");
    player->setFocus();
    g_announced.clear();
    // No prompt is scripted: a command that ran would fail the test with its first question.
    QTest::keySequence(QApplication::focusWidget(), keys);
    QCOMPARE(g_announced, QStringList{QStringLiteral("Команда «") + command +
                                      QStringLiteral("» недоступна: впишите имя играющего и имя персонажа")});
    QVERIFY(player->hasFocus());
    QVERIFY(before == m_form->session().Sheet);
    QVERIFY(promptsDone());

    // Both names typed, the focus still in the character's box: the command waits for the box
    // to be left, and says so rather than ask for the names again.
    QTest::keyClicks(player, QStringLiteral("Petr"));
    // The fixture lists the player without a file of characters.
    m_prompter.expectMessage(MsgType::Error, QStringLiteral("Файл персонажей не найден"), MsgButtons::Ok);
    QTest::keyClick(player, Qt::Key_Tab);
    auto *character = get<QComboBox>("ENamePers");
    QVERIFY(character->hasFocus());
    QTest::keyClicks(character, QStringLiteral("Hero"));
    g_announced.clear();
    QTest::keySequence(QApplication::focusWidget(), keys);
    QCOMPARE(
        g_announced,
        QStringList{QStringLiteral("Команда «") + command +
                    QStringLiteral("» станет доступна, когда закончен ввод имени персонажа: нажмите Tab")});
    QVERIFY(character->hasFocus());
    QVERIFY(promptsDone());

    // With both names the command is enabled again and its shortcut is its own.
    m_form->storage().EnableStorageCommands(true);
    m_form->refresh();
    const auto signs = m_form->findChildren<QShortcut *>();
    const auto sign =
        std::find_if(signs.begin(), signs.end(), [&keys](QShortcut *s) { return s->key() == keys; });
    QVERIFY(sign != signs.end());
    QVERIFY(!(*sign)->isEnabled());
}

void TestAccessibility::disabledSpinButtonActionDoesNothing()
{
    // No entry chosen: the units spin button is disabled, and so is its action.
    auto *units = get<SpinButton>("sbUnits");
    QVERIFY(!units->isEnabled());
    accessibleOf(units)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("0"));
    QCOMPARE(m_form->session().Sheet.Points, 100);
    QVERIFY(promptsDone());
}

void TestAccessibility::gridKeyOpensItsCategory_data()
{
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("entries");
    const QStringList force = {QStringLiteral("Бег"), QStringLiteral("Плавание")};
    QTest::newRow("Return") << QByteArray("SGrid2") << int(Qt::Key_Return) << 0 << force;
    QTest::newRow("keypad Enter") << QByteArray("SGrid2") << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << force;
    QTest::newRow("Space") << QByteArray("SGrid9") << int(Qt::Key_Space) << 0
                           << QStringList({QStringLiteral("Экстрасенс")});
    QTest::newRow("Ctrl+Return is not it")
        << QByteArray("SGrid2") << int(Qt::Key_Return) << int(Qt::ControlModifier) << QStringList();
}

void TestAccessibility::gridKeyOpensItsCategory()
{
    QFETCH(QByteArray, grid);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, entries);
    show();
    auto *g = get<SheetGrid>(grid.constData());
    g->setFocus(Qt::TabFocusReason);
    QTest::keyClick(g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(listed(), entries);
    QCOMPARE(QApplication::focusWidget(), g);
    QVERIFY(promptsDone());
}

void TestAccessibility::gridKeyForRitualsAsksTheKind()
{
    // The same handler as the caption's click: without magic bought, the rituals are refused.
    show();
    m_prompter.expectMessage(MsgType::Confirm, QStringLiteral("Ваш персонаж не знаком с магией"),
                             MsgButtons::Ok);
    auto *g = get<SheetGrid>("SGrid10");
    g->setFocus(Qt::TabFocusReason);
    QTest::keyClick(g, Qt::Key_Return);
    QVERIFY(promptsDone());
    QVERIFY(listed().isEmpty());
}

void TestAccessibility::gridStillReportsItsKeys()
{
    // A key that opens the category asks for no row command, and held down it opens the
    // category once; the grid's own keys still reach its row commands.
    show();
    auto *g = get<SheetGrid>("SGrid2");
    g->setFocus(Qt::TabFocusReason);
    QSignalSpy asked(g, &SheetGrid::rowCommandRequested);
    QSignalSpy opened(get<CategoryLabel>("Force"), &CategoryLabel::clicked);
    QTest::keyPress(g, Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(g, &repeat);
    QTest::keyRelease(g, Qt::Key_Return);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(asked.count(), 0);
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(qvariant_cast<RowCommand>(asked.first().at(2)), RowCommand::DeleteRow);
    QVERIFY(promptsDone());
}

void TestAccessibility::dialogControls_data()
{
    QTest::addColumn<QString>("dialog");
    addColumns();
    const auto row = [](const char *dialog, const char *objectName, const QString &name, Role role,
                        const QString &label = {}) {
        QTest::newRow(
            qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(dialog), QLatin1String(objectName))))
            << QString::fromLatin1(dialog) << QByteArray(objectName) << name << role << label;
    };
    // Named with the target shown (none yet), so its label stands in the name.
    row("editor", "ComEdit", QStringLiteral("Выберите цель для изменений"), Role::ComboBox);
    row("editor", "lbList", QStringLiteral("В наличии"), Role::List);
    row("editor", "leName", QStringLiteral("Название"), Role::EditableText, QStringLiteral("Название"));
    row("editor", "MDef", QStringLiteral("Описание"), Role::EditableText, QStringLiteral("Описание"));
    row("editor", "rgDif", QStringLiteral("Сложность навыка"), Role::Grouping);
    // A group's title comes with each of its buttons.
    row("editor", "rgDif0", QStringLiteral("простой"), Role::RadioButton, QStringLiteral("Сложность навыка"));
    row("editor", "rgDif1", QStringLiteral("сложный"), Role::RadioButton, QStringLiteral("Сложность навыка"));
    row("editor", "rgDif2", QStringLiteral("очень сложный"), Role::RadioButton,
        QStringLiteral("Сложность навыка"));
    row("editor", "rgAdd", QStringLiteral("Дополнительно"), Role::Grouping);
    row("editor", "cbSpec", QStringLiteral("специальный"), Role::CheckBox, QStringLiteral("Дополнительно"));
    row("editor", "cbBanch", QStringLiteral("разветвленный"), Role::CheckBox,
        QStringLiteral("Дополнительно"));
    row("editor", "cbConcretika", QStringLiteral("требуется конкретизация"), Role::CheckBox);
    row("editor", "edPrice", QStringLiteral("Цена за единицу в плюшках."), Role::EditableText,
        QStringLiteral("Цена за единицу в плюшках."));
    row("editor", "btnNewMagic", QStringLiteral("Новый тип магии"), Role::Button);
    row("editor", "btnClear", QStringLiteral("Очистить"), Role::Button);
    row("editor", "btnAdd", QStringLiteral("Добавить"), Role::Button);
    row("editor", "btnDel", QStringLiteral("Удалить"), Role::Button);
    row("editor", "btnCancel", QStringLiteral("Закрыть"), Role::Button);
    row("magic", "RadioGroup1", QStringLiteral("Вид магии"), Role::Grouping);
    row("magic", "Button1", QStringLiteral("OK"), Role::Button);
    const QString power = QStringLiteral("Укажите \"мощность\" особенности (min - 1, max - 3)");
    row("refine", "edText", QStringLiteral("Конкретизируйте выбранную особенность"), Role::EditableText,
        QStringLiteral("Конкретизируйте выбранную особенность"));
    row("refine", "edPower", power, Role::EditableText, power);
    row("refine", "sbPower", QStringLiteral("Мощность: больше или меньше"), Role::SpinBox);
    row("refine", "btnOK", QStringLiteral("OK"), Role::Button);
    row("input", "edit", QStringLiteral("Новое имя персонажа"), Role::EditableText);
    row("input", "OK", QStringLiteral("OK"), Role::Button);
    row("input", "Cancel", QStringLiteral("Cancel"), Role::Button);
    row("about", "ProgramIcon", QStringLiteral("Значок программы"), Role::Graphic);
    row("about", "OKButton", QStringLiteral("OK"), Role::Button);
}

void TestAccessibility::dialogControls()
{
    QFETCH(QString, dialog);
    std::unique_ptr<QDialog> window = makeDialog(dialog);
    checkControl(window.get());
    const QStringList unnamed = unnamedControls(window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestAccessibility::magicKindsReadAsTheyStand()
{
    // The buttons double a kind's "&" to show it; the name must not lose it.
    TMagicForm form(QStringLiteral("Огонь,Лёд&Снег"), m_form.get());
    QStringList names;
    for (QAbstractButton *b : form.findChildren<QAbstractButton *>())
        if (b->objectName() != QLatin1String("Button1"))
            names << accessibleOf(b)->text(QAccessible::Name);
    QCOMPARE(names, QStringList({QStringLiteral("Огонь"), QStringLiteral("Лёд&Снег")}));
}

void TestAccessibility::keyboardOnlyCharacter()
{
    // Player, character, one attribute point and one skill bought, with keys only: typed into
    // whatever has the focus, Tab to move on.
    show();
    const auto type = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    QVERIFY(tabTo("ENameMen"));
    type(QStringLiteral("Anna"));
    QVERIFY(tabTo("ENamePers"));
    type(QStringLiteral("Hero"));
    QVERIFY(tabTo("RBM"));
    press(Qt::Key_Space);

    QVERIFY(tabTo("SpinButton2"));
    press(Qt::Key_Up);

    QVERIFY(tabTo("SGrid2"));
    press(Qt::Key_Return);
    QCOMPARE(items(), QStringList({QStringLiteral("Бег"), QStringLiteral("Плавание")}));
    // Browsing stays in the list; Enter goes on to the units, and a step of the units sends the
    // focus to OK, so each further step starts from the units again.
    QVERIFY(tabTo("ListBox1"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ListBox1"));
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sbUnits"));
    press(Qt::Key_Up);
    QVERIFY(tabTo("sbUnits"));
    press(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnOK"));
    press(Qt::Key_Return);

    const TCharacterSheet &sheet = m_form->session().Sheet;
    QCOMPARE(sheet.Identity.PlayerName, QStringLiteral("Anna"));
    QCOMPARE(sheet.Identity.CharacterName, QStringLiteral("Hero"));
    QCOMPARE(sheet.Identity.Sex, TSex::Male);
    QCOMPARE(get<QLineEdit>("Edit2")->text(), QStringLiteral("2"));
    auto *force = get<SheetGrid>("SGrid2");
    QCOMPARE(force->cellText(0, 1), QStringLiteral("Плавание"));
    QCOMPARE(force->cellText(0, 2), QStringLiteral("2"));
    // 100 less 5 for the point and 2 × 2 for the skill.
    QCOMPARE(sheet.Points, 91);
    QCOMPARE(get<QLabel>("LPriz")->text(), QStringLiteral("91"));
    QVERIFY(m_form->findChild<QAction *>(QStringLiteral("acSaveChar"))->isEnabled());
    QVERIFY(promptsDone());
}

void TestAccessibility::entriesBrowsedByKeysAreHeard()
{
    QVERIFY(QGuiApplicationPrivate::platformIntegration()->accessibility());
    const auto off = listenWith(recordFocus);
    show();
    const TBrowsePanel &panel = m_form->session().Panel;
    auto *list = get<QListWidget>("ListBox1");
    QTest::mouseClick(get<QWidget>("Force"), Qt::LeftButton);
    list->setFocus(Qt::TabFocusReason);
    const auto focusedEntry = [list] {
        QAccessibleInterface *entry = accessibleOf(list)->focusChild();
        return entry && entry->state().selected ? entry->text(QAccessible::Name) : QString();
    };

    // Space on the first entry chooses it as a click does, the focus staying in the list.
    g_focused.clear();
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(panel.Selected, 0);
    QCOMPARE(get<QPlainTextEdit>("mDescription")->toPlainText(),
             QStringLiteral("простой\n(цена: 1)\n\nБыстрый бег."));
    QCOMPARE(get<QLineEdit>("edUnits")->text(), QStringLiteral("0"));
    QVERIFY(get<QWidget>("btnOK")->isEnabled());
    QVERIFY(get<QWidget>("sbUnits")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(focusedEntry(), QStringLiteral("Бег"));
    QCOMPARE(g_focused.value(g_focused.size() - 1), QStringLiteral("Бег"));

    g_focused.clear();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(panel.Selected, 1);
    QVERIFY(get<QPlainTextEdit>("mDescription")->toPlainText().endsWith(QStringLiteral("Вода.")));
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(focusedEntry(), QStringLiteral("Плавание"));
    QCOMPARE(g_focused, QStringList{QStringLiteral("Плавание")});

    // Enter goes on to what the purchase needs next: a skill's units, a feature's OK.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), get<QWidget>("sbUnits"));
    QTest::mouseClick(get<QWidget>("Features"), Qt::LeftButton);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), get<QWidget>("btnOK"));

    // The mouse keeps sending the focus to OK.
    QTest::mouseClick(get<QWidget>("Force"), Qt::LeftButton);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(panel.Selected, 1);
    QCOMPARE(QApplication::focusWidget(), get<QWidget>("btnOK"));
    QVERIFY(promptsDone());
}

void TestAccessibility::focusShowsOnEveryTabStop()
{
    // Each control the Tab key reaches must look different while it has the focus; the empty
    // entry list, with no entry to carry the mark, is among them.
    show();
    get<QWidget>("ENameMen")->setFocus();
    QStringList unmarked;
    int stops = 0;
    do {
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        const QImage focused = w->grab().toImage();
        QTest::keyClick(w, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w);
        if (w->grab().toImage() == focused)
            unmarked << w->objectName();
        ++stops;
    } while (QApplication::focusWidget()->objectName() != QLatin1String("ENameMen") && stops < 60);
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(", "))));
    QCOMPARE(stops, 32);
}

void TestAccessibility::yearBoxReadsAsANumber()
{
    QAccessibleValueInterface *value = accessibleOf(get<QWidget>("SEYear"))->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 1500);
    QCOMPARE(value->minimumValue().toInt(), 1500);
    QCOMPARE(value->maximumValue().toInt(), 5000);
    QCOMPARE(value->minimumStepSize().toInt(), 10);
    // A year set through the interface is the user's, brought into the range.
    value->setCurrentValue(1990);
    QCOMPARE(m_form->session().Sheet.Identity.Year, QStringLiteral("1990"));
    value->setCurrentValue(9999);
    QCOMPARE(get<QAbstractSpinBox>("SEYear")->text(), QStringLiteral("5000"));
    QCOMPARE(m_form->session().Sheet.Identity.Year, QStringLiteral("5000"));
    QVERIFY(promptsDone());
}

void TestAccessibility::editorTargetListSaysWhoseItIs()
{
    TFileForm editor(m_dir->path(), m_prompter, 1, m_form.get());
    auto *target = editor.findChild<QComboBox *>(QStringLiteral("ComEdit"));
    QVERIFY(target);
    QCOMPARE(accessibleOf(target->view())->text(QAccessible::Name),
             QStringLiteral("Выберите цель для изменений: список"));
}

void TestAccessibility::editorTargetIsReadAsAValue()
{
    // Each step of the arrows is a change of value, read out with the name, which holds the target
    // shown; the target counts as chosen when the box is left, as after a click in its list.
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QStringList changes;
    static QStringList *seen = nullptr;
    seen = &changes;
    QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        // Qt tells of one step twice over; the screen reader reads a value once.
        if (event->type() != QAccessible::ValueChanged || !event->accessibleInterface() ||
            event->object()->objectName() != QLatin1String("ComEdit"))
            return;
        const QString name = event->accessibleInterface()->text(QAccessible::Name);
        if (seen->isEmpty() || seen->constLast() != name)
            *seen << name;
    });
    const auto off = qScopeGuard([platform] {
        QAccessible::installUpdateHandler(nullptr);
        platform->setActive(false);
    });
    TFileForm editor(m_dir->path(), m_prompter, 1, m_form.get());
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *target = editor.findChild<QComboBox *>(QStringLiteral("ComEdit"));
    target->setFocus(Qt::TabFocusReason);
    QAccessibleInterface *iface = accessibleOf(target);
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 8);

    changes.clear();
    QTest::keyClick(target, Qt::Key_Down);
    QTest::keyClick(target, Qt::Key_Down);
    QCOMPARE(value->currentValue().toInt(), 1);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("атрибут 'Выносливость'"));
    QCOMPARE(iface->text(QAccessible::Name),
             QStringLiteral("Выберите цель для изменений: атрибут 'Выносливость'"));
    QTest::keyClick(target, Qt::Key_Up);
    QCOMPARE(changes, (QStringList{QStringLiteral("Выберите цель для изменений: атрибут 'Сила'"),
                                   QStringLiteral("Выберите цель для изменений: атрибут 'Выносливость'"),
                                   QStringLiteral("Выберите цель для изменений: атрибут 'Сила'")}));
    // Stepping chooses nothing yet; leaving does.
    QCOMPARE(editor.editor().lastTarget(), -1);
    QTest::keyClick(target, Qt::Key_Tab);
    QCOMPARE(editor.editor().lastTarget(), 0);
    QVERIFY(editor.findChild<QWidget *>(QStringLiteral("lbList"))->isEnabled());

    // A value set through the interface is a step too.
    value->setCurrentValue(7);
    QCOMPARE(target->currentText(), QStringLiteral("Особенности"));
    QVERIFY(promptsDone());
}

void TestAccessibility::textWrittenThroughTheInterfaceIsTheUsers()
{
    // An assistive tool may fill a box through its accessible interface instead of typing: the
    // window then takes that text as typed. It does so only while such a tool listens.
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    const auto off = qScopeGuard([platform] { platform->setActive(false); });
    show();
    const TIdentity &id = m_form->session().Sheet.Identity;

    accessibleOf(get<QComboBox>("CBDay")->lineEdit())->setText(QAccessible::Value, QStringLiteral("7"));
    QTRY_COMPARE(id.Day, QStringLiteral("7"));
    accessibleOf(get<QComboBox>("ENameMen")->lineEdit())
        ->editableTextInterface()
        ->insertText(0, QStringLiteral("Petr"));
    QTRY_COMPARE(id.PlayerName, QStringLiteral("Petr"));
    // A box the user cannot type into takes no text from a tool either: it shows its value again.
    accessibleOf(get<QLineEdit>("Edit2"))->setText(QAccessible::Value, QStringLiteral("3"));
    QTRY_COMPARE(get<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
    QCOMPARE(m_form->session().Sheet.attribute(TCategory::Force), QStringLiteral("1"));
    accessibleOf(get<QWidget>("SEYear"))->editableTextInterface()->replaceText(0, 4, QStringLiteral("1990"));
    QTRY_COMPARE(id.Year, QStringLiteral("1990"));

    // The catalogue editor's name and price alike.
    {
        TFileForm editor(m_dir->path(), m_prompter, 1, m_form.get());
        editor.show();
        accessibleOf(editor.findChild<QLineEdit *>(QStringLiteral("leName")))
            ->setText(QAccessible::Value, QStringLiteral("Прыжок"));
        QTRY_COMPARE(editor.editor().view().name, QStringLiteral("Прыжок"));
        accessibleOf(editor.findChild<QLineEdit *>(QStringLiteral("edPrice")))
            ->setText(QAccessible::Value, QStringLiteral("3"));
        QTRY_COMPARE(editor.editor().view().price, QStringLiteral("3"));
    }

    // What the window writes itself is not taken for an edit: a new character clears the form.
    m_form->findChild<QAction *>(QStringLiteral("acNewChar"))->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(id.Day, QString());
    QCOMPARE(get<QComboBox>("CBDay")->currentText(), QString());
    QVERIFY(promptsDone());
}

// A dialog with an answer box: "input", the points prompt with 100; "levels", the refinement
// dialog of a feature priced 2/4/6; "levels and field", the same asking for the field too.
std::unique_ptr<QDialog> answerDialog(const QString &dialog, IPrompter &prompter)
{
    if (dialog == QLatin1String("input"))
        return std::make_unique<InputDialog>(QStringLiteral("Плюшки"), QStringLiteral("Сколько?"),
                                             QStringLiteral("100"));
    return std::make_unique<TFeaturesForm>(QStringLiteral("2/4/6"),
                                           dialog == QLatin1String("levels and field"), prompter);
}

// What the bridge is told of a text box: its focus, with what is selected as it comes, and its
// selection changing.
QStringList g_boxEvents;
void recordBoxEvents(QAccessibleEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(event->object());
    if (!edit)
        return;
    if (event->type() == QAccessible::Focus)
        g_boxEvents << QStringLiteral("focus %1 [%2]").arg(edit->objectName(), edit->selectedText());
    else if (event->type() == QAccessible::TextSelectionChanged)
        g_boxEvents << QStringLiteral("selection [%1]").arg(edit->selectedText());
}

void TestAccessibility::answerBoxIsToldThenItsSelection_data()
{
    QTest::addColumn<QString>("dialog");
    // Tab or Backtab pressed after the dialog opens, the last of them entering the box.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("selected");
    QTest::newRow("level box as the dialog opens") << "levels" << QStringList{} << "edPower"
                                                   << "1";
    QTest::newRow("level box tabbed into")
        << "levels and field" << QStringList{QStringLiteral("Tab")} << "edPower"
        << "1";
    QTest::newRow("level box back from OK")
        << "levels"
        << QStringList{QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Backtab"),
                       QStringLiteral("Backtab")}
        << "edPower"
        << "1";
    QTest::newRow("points as the box opens") << "input" << QStringList{} << "edit"
                                             << "100";
    QTest::newRow("points back from OK")
        << "input" << QStringList{QStringLiteral("Tab"), QStringLiteral("Backtab")} << "edit"
        << "100";
}

// A box that holds an answer for the player is read as the box, then its whole text as selected,
// once: the selection is there as the focus is told, or comes once after it, never before it.
void TestAccessibility::answerBoxIsToldThenItsSelection()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, keys);
    QFETCH(QString, box);
    QFETCH(QString, selected);
    ScriptedPrompter prompter;
    const std::unique_ptr<QDialog> window = answerDialog(dialog, prompter);
    auto *edit = window->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    const auto listening = listenWith(recordBoxEvents);
    g_boxEvents.clear();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    for (const QString &key : keys) {
        QTest::qWait(20);
        g_boxEvents.clear();
        const bool back = key == QLatin1String("Backtab");
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(QApplication::focusWidget(), edit);
    QTRY_COMPARE(edit->selectedText(), selected);
    QTest::qWait(20);
    const QString focusedSelected = QStringLiteral("focus %1 [%2]").arg(box, selected);
    const QStringList told = g_boxEvents.contains(focusedSelected)
                                 ? QStringList{focusedSelected}
                                 : QStringList{QStringLiteral("focus %1 []").arg(box),
                                               QStringLiteral("selection [%1]").arg(selected)};
    QCOMPARE(g_boxEvents, told);
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestAccessibility::answerBoxIsReadWhole_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("level box") << "levels"
                               << "Укажите \"мощность\" особенности (min - 1, max - 3)"
                               << "1";
    QTest::newRow("points box") << "input"
                                << "Сколько?"
                                << "100";
}

// A screen reader builds the line it reads from the runs of text attributes: the whole text is
// one run, so "100" is read as "100", not "10", and "1" not as nothing.
void TestAccessibility::answerBoxIsReadWhole()
{
    QFETCH(QString, dialog);
    QFETCH(QString, name);
    QFETCH(QString, text);
    ScriptedPrompter prompter;
    const std::unique_ptr<QDialog> window = answerDialog(dialog, prompter);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    QTRY_COMPARE(edit->selectedText(), text);
    QAccessibleInterface *iface = accessibleOf(edit);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), text);
    QVERIFY(iface->state().editable && iface->state().focused);
    QAccessibleTextInterface *textOf = iface->textInterface();
    QVERIFY(textOf);
    QCOMPARE(textOf->characterCount(), int(text.size()));
    QCOMPARE(textOf->text(0, int(text.size())), text);
    for (int offset = 0; offset <= text.size(); ++offset) {
        int start = -1, end = -1;
        textOf->attributes(offset, &start, &end);
        QCOMPARE(std::make_pair(start, end), std::make_pair(0, int(text.size())));
    }
    QCOMPARE(textOf->selectionCount(), 1);
    int start = -1, end = -1;
    textOf->selection(0, &start, &end);
    QCOMPARE(std::make_pair(start, end), std::make_pair(0, int(text.size())));
    QVERIFY(iface->editableTextInterface());
    iface->editableTextInterface()->replaceText(0, int(text.size()), QStringLiteral("2"));
    QCOMPARE(edit->text(), QStringLiteral("2"));
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

QTEST_MAIN(TestAccessibility)
// The new player's file-name query keeps its prompt; the rule for the name is the edit's
// description, which a screen reader reads after its name.
void TestAccessibility::queryRuleIsReadWithTheEdit()
{
    QtPrompter prompter(m_form.get());
    QString name, description;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<InputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QAccessibleInterface *edit = accessibleOf(dialog->edit());
        QCOMPARE(edit->role(), QAccessible::EditableText);
        name = edit->text(QAccessible::Name);
        description = edit->text(QAccessible::Description);
        dialog->reject();
    });
    QString text;
    QVERIFY(!prompter.inputQueryWithRule(QStringLiteral("Имя файла"),
                                         QStringLiteral("Введите имя Вашего файла"),
                                         QStringLiteral("Только английские буквы и цифры"), text));
    QCOMPARE(name, QStringLiteral("Введите имя Вашего файла"));
    QCOMPARE(description, QStringLiteral("Только английские буквы и цифры"));
}

#include "tst_accessibility.moc"
