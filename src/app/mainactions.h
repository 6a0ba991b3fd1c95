// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

#include <QString>

#include <array>
#include <functional>
#include <utility>

class QAction;
class QMenuBar;
class QUndoStack;
class QWidget;

// The main window's commands: one QAction each, shared by menu item, tool button and shortcut,
// so that disabling a command greys all three. Each is named as the window's command is
// (acNewChar, mReName); the window says what it does.
class MainActions
{
public:
    // The actions belong to the window, and so do their shortcuts, whichever control has the focus.
    explicit MainActions(QWidget *window);

    void buildMenus(QMenuBar *bar);
    // The tool bar at the top of the client area, width pixels wide.
    void buildToolBar(QWidget *client, int width);
    // The history's items say what they take back, «Отменить: покупка «Бег»», as the stack moves.
    void followHistory(QUndoStack &stack);
    // The storage commands' shortcuts, while the commands are disabled, beep and have tell say
    // why, given the command's caption.
    void signUnavailableShortcuts(QWidget *window, const std::function<void(const QString &)> &tell);
    // The generation modes' items, and the current mode as a screen reader hears it.
    std::array<std::pair<QAction *, TGenerationMode>, 4> modes() const;
    QString spokenMode(TGenerationMode current) const;

    QAction *acNewChar = nullptr;
    QAction *acSaveChar = nullptr;
    QAction *acLoadChar = nullptr;
    QAction *acDeleteChar = nullptr;
    QAction *acPrint = nullptr;
    QAction *acSavePdf = nullptr;
    QAction *acUndo = nullptr;
    QAction *acRedo = nullptr;
    QAction *acStandart = nullptr;
    QAction *acWithBonus = nullptr;
    QAction *acCountBonus = nullptr;
    QAction *acFree = nullptr;
    QAction *mReName = nullptr;
    QAction *mRestore = nullptr;
    QAction *mEditSkill = nullptr;
    QAction *mAbout = nullptr;
    QAction *exitProgram = nullptr;
};
