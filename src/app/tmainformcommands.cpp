// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// What the main window's commands do, each run through the document.
#include "catalogue/ui/entrylist.h"
#include "characterdocument.h"
#include "common/ui/announcer.h"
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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QUndoStack>

void TMainForm::buildCommands()
{
    m_actions = std::make_unique<MainActions>(this);
    connect(m_document.get(), &CharacterDocument::restoreAvailable, m_actions->mRestore,
            &QAction::setEnabled);
    // The commands that change the whole sheet say what they did: the focus stays where it was.
    connect(m_actions->acNewChar, &QAction::triggered, this, [this] {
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
    connect(m_actions->acSaveChar, &QAction::triggered, this,
            [this] { m_document->runStored([this] { storage().acSaveCharExecute(); }); });
    connect(m_actions->acLoadChar, &QAction::triggered, this, [this] {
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
    connect(m_actions->acDeleteChar, &QAction::triggered, this, [this] {
        const TIdentity id = session().Sheet.Identity;
        bool deleted = false;
        m_document->runStored([this, &deleted] { deleted = storage().acDeleteCharExecute(); },
                              stepnames::ofCharacter(QStringLiteral("удаление персонажа")));
        if (deleted)
            m_announcer->announceSettled(
                spoken::deleted(id.CharacterName, id.PlayerName, session().Sheet.Points));
    });
    connect(m_actions->mReName, &QAction::triggered, this,
            [this] { m_document->runStored([this] { storage().mReNameClick(); }, stepnames::renamed()); });
    connect(m_actions->mRestore, &QAction::triggered, this, [this] { mRestoreClick(); });
    // Undone or redone, a step is told by name with the balance it leaves: the focus stays
    // where it was, and the control there may not show what changed.
    for (const bool undo : {true, false}) {
        connect(undo ? m_actions->acUndo : m_actions->acRedo, &QAction::triggered, this, [this, undo] {
            const QUndoStack &stack = history().stack();
            const QString step = undo ? stack.undoText() : stack.redoText();
            // An undone delete or save puts back a sheet the file no longer holds, or holds now.
            m_document->runStored([this, undo] { undo ? history().undo() : history().redo(); });
            m_announcer->announce((undo ? QStringLiteral("Отменено: ") : QStringLiteral("Повторено: ")) +
                                  step + QStringLiteral(". ") + spokenBalance());
        });
    }
    connect(m_actions->acPrint, &QAction::triggered, this, [this] { acPrintExecute(); });
    connect(m_actions->acSavePdf, &QAction::triggered, this, [this] { acSavePdfExecute(); });
    for (const auto &[action, mode] : m_actions->modes()) {
        const TGenerationMode m = mode;
        const StepName step =
            stepnames::fixed(QStringLiteral("тип генерации «") + action->text() + QStringLiteral("»"));
        connect(action, &QAction::triggered, this,
                [this, m, step] { m_document->run([this, m] { session().ModeCommand(m); }, step); });
    }
    connect(m_actions->mEditSkill, &QAction::triggered, this, [this] { mEditSkillClick(); });
    connect(m_actions->mAbout, &QAction::triggered, this, [this] { mAboutClick(); });
    connect(m_actions->exitProgram, &QAction::triggered, this, &QWidget::close);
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
    connect(points, &QShortcut::activated, this, [this] {
        m_announcer->announce(spokenBalance() + QStringLiteral(". ") +
                              m_actions->spokenMode(session().CurrentMode));
    });
}
