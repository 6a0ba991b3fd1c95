// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The commands of the main window: one QAction each, shared by menu item, tool button and
// shortcut, so that disabling a command greys all three.
#include "catalogue/ui/entrylist.h"
#include "characterdocument.h"
#include "common/ui/announcer.h"
#include "common/ui/formlook.h"
#include "common/ui/menureach.h"
#include "common/ui/panelring.h"
#include "common/ui/spokentext.h"
#include "editablecombobox.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "stepnames.h"
#include "storage/storagesession.h"
#include "tmainform.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QUndoStack>

namespace {
const QString kUndo = QStringLiteral("Отменить");
const QString kRedo = QStringLiteral("Повторить");

QAction *makeAction(QObject *owner, const char *name, const QString &caption, const QString &hint = {},
                    const QString &image = {}, const QKeySequence &shortcut = {})
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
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
        QToolBar::changeEvent(event);
        if (event->type() == QEvent::StyleChange)
            setEdgeToEdge();
    }

private:
    void setEdgeToEdge()
    {
        layout()->setContentsMargins(0, 0, 0, 3);
        layout()->setSpacing(0);
    }
};

} // namespace

void TMainForm::buildCommands()
{
    m_acNewChar =
        makeAction(this, "acNewChar", QStringLiteral("Очистить форму"), QStringLiteral("Новый персонаж"),
                   QStringLiteral(":/new.png"), QKeySequence(Qt::CTRL | Qt::Key_N));
    m_acSaveChar = makeAction(this, "acSaveChar", QStringLiteral("Сохранить"), QStringLiteral("Сохранить"),
                              QStringLiteral(":/save.png"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_acLoadChar = makeAction(this, "acLoadChar", QStringLiteral("Загрузить"), QStringLiteral("Загрузить"),
                              QStringLiteral(":/load.png"), QKeySequence(Qt::CTRL | Qt::Key_L));
    m_acDeleteChar = makeAction(this, "acDeleteChar", QStringLiteral("Удалить"), QStringLiteral("Удалить"),
                                QStringLiteral(":/delete.png"), QKeySequence(Qt::CTRL | Qt::Key_D));
    m_acPrint =
        makeAction(this, "acPrint", QStringLiteral("Печать"), QStringLiteral("Печать листа персонажа"),
                   QStringLiteral(":/print.png"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m_acSavePdf =
        makeAction(this, "acSavePdf", QStringLiteral("Сохранить в PDF…"),
                   QStringLiteral("Сохранить лист персонажа в PDF"), {}, QKeySequence(Qt::CTRL | Qt::Key_E));
    m_acStandart = makeAction(this, "acStandart", QStringLiteral("стандартная"));
    m_acWithBonus = makeAction(this, "acWithBonus", QStringLiteral("с заданием плюшек"));
    m_acCountBonus = makeAction(this, "acCountBonus", QStringLiteral("подсчет плюшек"));
    m_acFree = makeAction(this, "acFree", QStringLiteral("свободная"));
    m_mReName = makeAction(this, "mReName", QStringLiteral("Переименовать"));
    m_mRestore = makeAction(this, "mRestore", QStringLiteral("Восстановить несохранённого персонажа"));
    m_mRestore->setEnabled(false);
    connect(m_document.get(), &CharacterDocument::restoreAvailable, m_mRestore, &QAction::setEnabled);
    m_mEditSkill = makeAction(this, "mEditSkill", QStringLiteral("навыки, особенности, ритуалы"));
    m_mAbout = makeAction(this, "mAbout", QStringLiteral("О программе"));
    m_exitProgram = makeAction(this, "ExitProgram", QStringLiteral("&Выход"));
    m_acUndo = makeAction(this, "acUndo", kUndo, {}, {}, QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_acRedo = makeAction(this, "acRedo", kRedo);
    m_acRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The shortcuts belong to the window, whichever control has the focus.
    addActions({m_acNewChar, m_acSaveChar, m_acLoadChar, m_acDeleteChar, m_acPrint, m_acSavePdf, m_acUndo,
                m_acRedo});

    // The commands that change the whole sheet say what they did: the focus stays where it was.
    connect(m_acNewChar, &QAction::triggered, this, [this] {
        bool done = false;
        m_document->run(
            [this, &done] {
                storage().acNewChar();
                done = true;
            },
            stepnames::fixed(QStringLiteral("очистка формы")));
        if (done)
            m_announcer->announceSettled(spoken::cleared(session().Sheet.Points));
    });
    // A save writes a file and leaves the sheet as it is: nothing to undo.
    connect(m_acSaveChar, &QAction::triggered, this,
            [this] { m_document->runStored([this] { storage().acSaveCharExecute(); }); });
    connect(m_acLoadChar, &QAction::triggered, this, [this] {
        bool loaded = false;
        bool read = false;
        m_document->replaceSheet(stepnames::ofCharacter(QStringLiteral("загрузка")), [this, &loaded, &read] {
            loaded = storage().acLoadCharExecute();
            read = !storage().CurrentPlayerFile.isEmpty();
        });
        // A name the player's file does not hold loads nothing, and no message says so.
        const TIdentity &id = session().Sheet.Identity;
        if (loaded)
            m_announcer->announceSettled(
                spoken::loaded(id.CharacterName, id.PlayerName, session().Sheet.Points));
        else if (read)
            m_announcer->announce(spoken::notFound(id.CharacterName, id.PlayerName));
    });
    connect(m_acDeleteChar, &QAction::triggered, this, [this] {
        const TIdentity id = session().Sheet.Identity;
        bool deleted = false;
        m_document->runStored([this, &deleted] { deleted = storage().acDeleteCharExecute(); },
                              stepnames::ofCharacter(QStringLiteral("удаление персонажа")));
        if (deleted)
            m_announcer->announceSettled(
                spoken::deleted(id.CharacterName, id.PlayerName, session().Sheet.Points));
    });
    connect(m_mReName, &QAction::triggered, this,
            [this] { m_document->runStored([this] { storage().mReNameClick(); }, stepnames::renamed()); });
    connect(m_mRestore, &QAction::triggered, this, [this] { mRestoreClick(); });
    // Undone or redone, a step is told by name with the balance it leaves: the focus stays
    // where it was, and the control there may not show what changed.
    for (const bool undo : {true, false}) {
        connect(undo ? m_acUndo : m_acRedo, &QAction::triggered, this, [this, undo] {
            const QUndoStack &stack = history().stack();
            const QString step = undo ? stack.undoText() : stack.redoText();
            // An undone delete or save puts back a sheet the file no longer holds, or holds now.
            m_document->runStored([this, undo] { undo ? history().undo() : history().redo(); });
            m_announcer->announce((undo ? QStringLiteral("Отменено: ") : QStringLiteral("Повторено: ")) +
                                  step + QStringLiteral(". ") + spokenBalance());
        });
    }
    connect(m_acPrint, &QAction::triggered, this, [this] { acPrintExecute(); });
    connect(m_acSavePdf, &QAction::triggered, this, [this] { acSavePdfExecute(); });
    const std::pair<QAction *, TGenerationMode> modes[] = {{m_acStandart, gmStandart},
                                                           {m_acWithBonus, gmWithBonus},
                                                           {m_acCountBonus, gmCountBonus},
                                                           {m_acFree, gmFree}};
    for (const auto &[action, mode] : modes) {
        const TGenerationMode m = mode;
        const StepName step =
            stepnames::fixed(QStringLiteral("тип генерации «") + action->text() + QStringLiteral("»"));
        connect(action, &QAction::triggered, this,
                [this, m, step] { m_document->run([this, m] { session().ModeCommand(m); }, step); });
    }
    connect(m_mEditSkill, &QAction::triggered, this, [this] { mEditSkillClick(); });
    connect(m_mAbout, &QAction::triggered, this, [this] { mAboutClick(); });
    connect(m_exitProgram, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    QMenu *character = bar->addMenu(QStringLiteral("&Персонаж"));
    character->setObjectName(QStringLiteral("mmChar"));
    character->addAction(m_mReName);
    character->addSeparator();
    character->addActions({m_acNewChar, m_acSaveChar, m_acLoadChar, m_mRestore, m_acDeleteChar});
    character->addSeparator();
    character->addActions({m_acPrint, m_acSavePdf});

    QMenu *edit = bar->addMenu(QStringLiteral("П&равка"));
    edit->setObjectName(QStringLiteral("mmEdit"));
    edit->addActions({m_acUndo, m_acRedo});

    QMenu *settings = bar->addMenu(QStringLiteral("&Настройка"));
    settings->setObjectName(QStringLiteral("mmVip"));
    QMenu *modes = settings->addMenu(QStringLiteral("тип генерации"));
    modes->setObjectName(QStringLiteral("mTypeGen"));
    modes->addActions({m_acStandart, m_acWithBonus, m_acCountBonus, m_acFree});
    settings->addAction(m_mEditSkill);

    QMenu *help = bar->addMenu(QStringLiteral("По&мощь"));
    help->setObjectName(QStringLiteral("mmHelp"));
    help->addAction(m_mAbout);

    bar->addAction(m_exitProgram);
    for (QMenu *menu : {character, edit, settings, modes, help})
        letDisabledItemsBeReached(menu);
}

void TMainForm::buildToolBar()
{
    auto *toolBar = new ClientToolBar(m_client);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setGeometry(0, 0, kClientWidth, 25);
    const auto addButton = [toolBar](QAction *action) {
        toolBar->addAction(action);
        QWidget *b = toolBar->widgetForAction(action);
        b->setObjectName(QStringLiteral("tb") + action->objectName());
        b->setFixedSize(23, 22);
    };
    for (QAction *action : {m_acNewChar, m_acSaveChar, m_acLoadChar, m_acDeleteChar})
        addButton(action);
    // The style's own separator is narrower and drawn differently; this one is 8 pixels wide.
    auto *separator = new QFrame(toolBar);
    separator->setObjectName(QStringLiteral("ToolButtonSeparator"));
    separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    separator->setFixedSize(8, 22);
    toolBar->addWidget(separator);
    addButton(m_acPrint);
    // Laid out now, not at the first show: the buttons have their places as soon as the window does.
    toolBar->layout()->activate();
}

void TMainForm::connectHistory()
{
    QUndoStack &stack = history().stack();
    connect(&stack, &QUndoStack::indexChanged, this, [this] { showHistory(); });
    connect(&stack, &QUndoStack::cleanChanged, this, [this] { showHistory(); });
    // One edit of a box ends when the focus leaves it.
    connect(qApp, &QApplication::focusChanged, this, [this] { history().endTyping(); });
    showHistory();
}

void TMainForm::showHistory()
{
    // Each item says what it takes back: «Отменить: покупка «Бег»».
    const QUndoStack &stack = history().stack();
    const std::pair<QAction *, std::pair<QString, QString>> items[] = {
        {m_acUndo, {kUndo, stack.canUndo() ? stack.undoText() : QString()}},
        {m_acRedo, {kRedo, stack.canRedo() ? stack.redoText() : QString()}}};
    for (const auto &[action, texts] : items) {
        QString text = texts.first;
        if (!texts.second.isEmpty())
            text += QStringLiteral(": ") + texts.second;
        // A name's own "&" is no access key.
        action->setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setToolTip(text);
        action->setEnabled(!texts.second.isEmpty());
    }
}

void TMainForm::signUnavailableShortcuts()
{
    // A disabled command's shortcut does nothing to the sheet or the files; a key that is
    // silently swallowed would leave a blind player guessing, so it beeps and says why.
    for (QAction *action : {m_acSaveChar, m_acLoadChar, m_acDeleteChar, m_acPrint, m_acSavePdf}) {
        auto *sign = new QShortcut(action->shortcut(), this);
        sign->setObjectName(QStringLiteral("unavailable") + action->objectName());
        sign->setEnabled(!action->isEnabled());
        QString caption = action->text();
        caption.remove(QChar(0x2026));
        const QString why = QStringLiteral("Команда «") + caption +
                            QStringLiteral("» недоступна: впишите имя играющего и имя персонажа");
        connect(action, &QAction::changed, sign, [sign, action] { sign->setEnabled(!action->isEnabled()); });
        connect(sign, &QShortcut::activated, this, [this, why] {
            QApplication::beep();
            m_announcer->announce(why);
        });
    }
}

void TMainForm::buildPanelKeys()
{
    // The panels as they stand from left to right: the identity, the sheet, the list of entries,
    // then the entry's description with its units and OK.
    m_panels = new PanelRing(this);
    m_panels->addPanel({m_client->findChild<QWidget *>(QStringLiteral("GBPers"))}, m_ENameMen);
    m_panels->addPanel({m_client->findChild<QWidget *>(QStringLiteral("GBAtrib"))}, m_grids[0]);
    m_panels->addPanel({m_ListBox1}, m_ListBox1);
    m_panels->addPanel(QList<QWidget *>{m_mDescription, m_edUnits, m_sbUnits, m_btnOK}, m_mDescription);
    const std::pair<const char *, std::pair<QKeySequence, int>> moves[] = {
        {"panelNext", {QKeySequence(Qt::Key_F6), 1}},
        {"panelPrevious", {QKeySequence(Qt::SHIFT | Qt::Key_F6), -1}}};
    for (const auto &[name, key] : moves) {
        auto *shortcut = new QShortcut(key.first, this);
        shortcut->setObjectName(QLatin1String(name));
        const int step = key.second;
        connect(shortcut, &QShortcut::activated, this, [this, step] { m_panels->move(step); });
    }
    // Neither the program nor Orca's desktop or laptop layout uses F12 (Orca's own keys go with
    // Insert or Caps Lock, or are on the keypad).
    auto *points = new QShortcut(QKeySequence(Qt::Key_F12), this);
    points->setObjectName(QStringLiteral("tellPoints"));
    connect(points, &QShortcut::activated, this,
            [this] { m_announcer->announce(spokenBalance() + QStringLiteral(". ") + spokenMode()); });
}

QString TMainForm::spokenMode() const
{
    const std::pair<TGenerationMode, QAction *> modes[] = {{gmStandart, m_acStandart},
                                                           {gmWithBonus, m_acWithBonus},
                                                           {gmCountBonus, m_acCountBonus},
                                                           {gmFree, m_acFree}};
    for (const auto &[mode, action] : modes)
        if (mode == session().CurrentMode)
            return QStringLiteral("Тип генерации: ") + action->text();
    return {};
}
