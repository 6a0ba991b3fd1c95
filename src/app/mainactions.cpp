// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "mainactions.h"

#include "common/ui/formlook.h"
#include "common/ui/menureach.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QUndoStack>

namespace {
// Makes the window's commands as QAction objects and hangs the same objects into the menus and the
// tool bar, so a state set on one action shows in both places. The constructor has to run first,
// since the other methods use the pointers it fills. followHistory then ties the undo and redo
// items to a stack, and signUnavailableShortcuts gives some commands a second shortcut that
// answers while the command is disabled. The mode table in modes() serves spokenMode as well.
const QString kUndo = QStringLiteral("Отменить");
const QString kRedo = QStringLiteral("Повторить");

// The owner becomes the Qt parent and deletes the action. The object name is more than a label:
// buildToolBar and signUnavailableShortcuts build the names of their own objects from it.
QAction *makeAction(QObject *owner, const char *name, const QString &caption, const QString &hint = {},
                    const QString &image = {}, const QKeySequence &shortcut = {})
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    // With no tool tip set, QAction falls back to its text without the access key mark, so
    // "&Выход" gives "Выход".
    if (!hint.isEmpty())
        a->setToolTip(hint);
    if (!image.isEmpty())
        a->setIcon(formlook::picture(image));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}
// The tool bar of the client area, not one of the main window's docks: it sits at a fixed place
// beside the boxes, so it neither moves nor floats, and its 22-pixel buttons sit edge to edge at
// the top of its 25 pixels. A new style would bring the style's margins back.
class ClientToolBar : public QToolBar
{
public:
    explicit ClientToolBar(QWidget *parent) : QToolBar(parent)
    {
        setMovable(false);
        setFloatable(false);
        setIconSize(QSize(16, 16));
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        setEdgeToEdge();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        // The base class goes first, because its handling of the event puts the style's margins
        // back; values set before it would be overwritten.
        QToolBar::changeEvent(event);
        if (event->type() == QEvent::StyleChange)
            setEdgeToEdge();
    }

private:
    void setEdgeToEdge()
    {
        // The bottom margin is the bar's 25 pixels less the buttons' 22.
        layout()->setContentsMargins(0, 0, 0, 3);
        layout()->setSpacing(0);
    }
};

// Each item says what it takes back: «Отменить: покупка «Бег»».
void showHistory(QAction *acUndo, QAction *acRedo, const QUndoStack &stack)
{
    // The second text is empty when there is nothing to take back or repeat. It then drops the
    // colon part and disables the item, so a command pushed on the stack needs a text of its own
    // to be offered.
    const std::pair<QAction *, std::pair<QString, QString>> items[] = {
        {acUndo, {kUndo, stack.canUndo() ? stack.undoText() : QString()}},
        {acRedo, {kRedo, stack.canRedo() ? stack.redoText() : QString()}}};
    for (const auto &[action, texts] : items) {
        QString text = texts.first;
        if (!texts.second.isEmpty())
            text += QStringLiteral(": ") + texts.second;
        // A name's own "&" is no access key.
        action->setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The tool tip shows the text as it stands, so it gets the single "&"; only the copy made
        // for the menu has it doubled. A command named "A & B" reads "Отменить: A && B" in setText
        // and "Отменить: A & B" here.
        action->setToolTip(text);
        action->setEnabled(!texts.second.isEmpty());
    }
}

} // namespace

// The members are plain pointers to children of the window, and nothing resets them, so they must
// not be used once the window is destroyed.
MainActions::MainActions(QWidget *window)
{
    acNewChar =
        makeAction(window, "acNewChar", QStringLiteral("Очистить форму"), QStringLiteral("Новый персонаж"),
                   QStringLiteral(":/new.png"), QKeySequence(Qt::CTRL | Qt::Key_N));
    acSaveChar = makeAction(window, "acSaveChar", QStringLiteral("Сохранить"), QStringLiteral("Сохранить"),
                            QStringLiteral(":/save.png"), QKeySequence(Qt::CTRL | Qt::Key_S));
    acLoadChar = makeAction(window, "acLoadChar", QStringLiteral("Загрузить"), QStringLiteral("Загрузить"),
                            QStringLiteral(":/load.png"), QKeySequence(Qt::CTRL | Qt::Key_L));
    acDeleteChar = makeAction(window, "acDeleteChar", QStringLiteral("Удалить"), QStringLiteral("Удалить"),
                              QStringLiteral(":/delete.png"), QKeySequence(Qt::CTRL | Qt::Key_D));
    acPrint =
        makeAction(window, "acPrint", QStringLiteral("Печать"), QStringLiteral("Печать листа персонажа"),
                   QStringLiteral(":/print.png"), QKeySequence(Qt::CTRL | Qt::Key_P));
    acSavePdf =
        makeAction(window, "acSavePdf", QStringLiteral("Сохранить в PDF…"),
                   QStringLiteral("Сохранить лист персонажа в PDF"), {}, QKeySequence(Qt::CTRL | Qt::Key_E));
    // The captions of the four modes are also spoken: spokenMode reads them back from the actions,
    // so a new wording here changes both.
    acStandart = makeAction(window, "acStandart", QStringLiteral("стандартная"));
    acWithBonus = makeAction(window, "acWithBonus", QStringLiteral("с заданием плюшек"));
    acCountBonus = makeAction(window, "acCountBonus", QStringLiteral("подсчет плюшек"));
    acFree = makeAction(window, "acFree", QStringLiteral("свободная"));
    mReName = makeAction(window, "mReName", QStringLiteral("Переименовать"));
    mRestore = makeAction(window, "mRestore", QStringLiteral("Восстановить несохранённого персонажа"));
    // Starts disabled, and no method of this class enables it; that is left to the owner.
    mRestore->setEnabled(false);
    mEditSkill = makeAction(window, "mEditSkill", QStringLiteral("навыки, особенности, ритуалы"));
    mAbout = makeAction(window, "mAbout", QStringLiteral("О программе"));
    // The object name starts with a capital, unlike the member, and a lookup by name must spell it
    // so.
    exitProgram = makeAction(window, "ExitProgram", QStringLiteral("&Выход"));
    acUndo = makeAction(window, "acUndo", kUndo, {}, {}, QKeySequence(Qt::CTRL | Qt::Key_Z));
    acRedo = makeAction(window, "acRedo", kRedo);
    // makeAction takes one key sequence, so the two for redo are set here. The first is the
    // primary one, which the menu shows.
    acRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The shortcuts belong to the window, whichever control has the focus.
    window->addActions({acNewChar, acSaveChar, acLoadChar, acDeleteChar, acPrint, acSavePdf, acUndo, acRedo});
}

// Adding an existing action to a menu does not hand over its ownership, so the menus and the tool
// bar can share it.
void MainActions::buildMenus(QMenuBar *bar)
{
    bar->setObjectName(QStringLiteral("MainMenu"));

    QMenu *character = bar->addMenu(QStringLiteral("&Персонаж"));
    character->setObjectName(QStringLiteral("mmChar"));
    character->addAction(mReName);
    character->addSeparator();
    character->addActions({acNewChar, acSaveChar, acLoadChar, mRestore, acDeleteChar});
    character->addSeparator();
    character->addActions({acPrint, acSavePdf});

    QMenu *edit = bar->addMenu(QStringLiteral("П&равка"));
    edit->setObjectName(QStringLiteral("mmEdit"));
    edit->addActions({acUndo, acRedo});

    QMenu *settings = bar->addMenu(QStringLiteral("&Настройка"));
    settings->setObjectName(QStringLiteral("mmVip"));
    QMenu *modes = settings->addMenu(QStringLiteral("тип генерации"));
    modes->setObjectName(QStringLiteral("mTypeGen"));
    modes->addActions({acStandart, acWithBonus, acCountBonus, acFree});
    settings->addAction(mEditSkill);

    QMenu *help = bar->addMenu(QStringLiteral("По&мощь"));
    help->setObjectName(QStringLiteral("mmHelp"));
    help->addAction(mAbout);

    // Sits on the bar itself, so one click runs it without a menu opening.
    bar->addAction(exitProgram);
    // A submenu is a QMenu of its own, so modes is listed beside settings. A menu added above has
    // to join this list too.
    for (QMenu *menu : {character, edit, settings, modes, help})
        letDisabledItemsBeReached(menu);
}

void MainActions::buildToolBar(QWidget *client, int width)
{
    auto *toolBar = new ClientToolBar(client);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setGeometry(0, 0, width, 25);
    const auto addButton = [toolBar](QAction *action) {
        toolBar->addAction(action);
        // The button exists only once the action has been added, so it is fetched afterwards. Its
        // name is made from the action's: acNewChar gives "tbacNewChar".
        QWidget *b = toolBar->widgetForAction(action);
        b->setObjectName(QStringLiteral("tb") + action->objectName());
        // With no spacing, the four buttons take 4 × 23 = 92 pixels, the separator the next 8, and
        // the print button starts at 100.
        b->setFixedSize(23, 22);
    };
    for (QAction *action : {acNewChar, acSaveChar, acLoadChar, acDeleteChar})
        addButton(action);
    // The style's own separator is narrower and drawn differently; this one is 8 pixels wide.
    auto *separator = new QFrame(toolBar);
    separator->setObjectName(QStringLiteral("ToolButtonSeparator"));
    separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    separator->setFixedSize(8, 22);
    // The bar keeps the order of adding, so this stands between the storage buttons and printing.
    toolBar->addWidget(separator);
    addButton(acPrint);
    // Laid out now, not at the first show: the buttons have their places as soon as the window does.
    toolBar->layout()->activate();
}

void MainActions::followHistory(QUndoStack &stack)
{
    // The actions outlive the stack, which says it is cleared as it goes.
    const auto show = [undo = acUndo, redo = acRedo, &stack] { showHistory(undo, redo, stack); };
    // Both connections have acUndo as their context, so Qt drops them when it is destroyed. The
    // slot ignores the signals' arguments and reads the stack afresh.
    QObject::connect(&stack, &QUndoStack::indexChanged, acUndo, show);
    QObject::connect(&stack, &QUndoStack::cleanChanged, acUndo, show);
    // The signals tell only of later changes, so the present state is shown at once; an empty
    // stack leaves both items disabled.
    show();
}

// Gives each listed action a twin QShortcut on the same key, enabled just when the action is not.
// Were both enabled, Qt would find the key ambiguous and trigger neither. Key and caption are read
// once, here, so a later change to either is not followed.
void MainActions::signUnavailableShortcuts(QWidget *window, const std::function<void(const QString &)> &tell)
{
    // A disabled command's shortcut does nothing to the sheet or the files; a key that is
    // silently swallowed would leave a blind player guessing, so it beeps and says why.
    for (QAction *action : {acSaveChar, acLoadChar, acDeleteChar, acPrint, acSavePdf}) {
        auto *sign = new QShortcut(action->shortcut(), window);
        sign->setObjectName(QStringLiteral("unavailable") + action->objectName());
        sign->setEnabled(!action->isEnabled());
        QString caption = action->text();
        // Drops the ellipsis from the caption, so "Сохранить в PDF…" is told as "Сохранить в PDF".
        caption.remove(QChar(0x2026));
        // QAction reports a change of any property through this one signal, so the enabled state
        // is simply copied again each time.
        QObject::connect(action, &QAction::changed, sign,
                         [sign, action] { sign->setEnabled(!action->isEnabled()); });
        // The lambda holds its own copies of tell and caption, as it runs long after this method
        // returns. Whatever tell refers to must live as long as the shortcuts do.
        QObject::connect(sign, &QShortcut::activated, window, [tell, caption] {
            QApplication::beep();
            tell(caption);
        });
    }
}

// The one place that pairs an action with its mode, in the order of the menu. The count is part of
// the return type, so a fifth mode needs it raised in the header too.
std::array<std::pair<QAction *, TGenerationMode>, 4> MainActions::modes() const
{
    return {{{acStandart, gmStandart},
             {acWithBonus, gmWithBonus},
             {acCountBonus, gmCountBonus},
             {acFree, gmFree}}};
}

// Looks the mode up in modes(): gmFree gives "Тип генерации: свободная". A mode that is not in the
// table gives an empty string.
QString MainActions::spokenMode(TGenerationMode current) const
{
    for (const auto &[action, mode] : modes())
        if (mode == current)
            return QStringLiteral("Тип генерации: ") + action->text();
    return {};
}
