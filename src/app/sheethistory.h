// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheetstate.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class IPrompter;
class QUndoStack;
class StepValue;
class TSheetSession;

// A step's name in the «Правка» menu, told from the sheet before and after it.
using StepName = std::function<QString(const SheetState &before, const SheetState &after)>;

// What an undo puts back: the sheet, and whether its names let the storage commands run.
struct UndoValue
{
    SheetState Sheet;
    bool StorageEnabled = false;
};

// The player's changes to the sheet as undoable steps. The history holds one whole value, the
// one at its current place; each step keeps only what it changed and what changed between it and
// the step before, so a step costs about what it changes. The files are never part of it, so an
// undo touches no file: what follows a player's name put back is the hook's. Past kLimit steps the
// oldest are forgotten.
class SheetHistory
{
public:
    static constexpr int kLimit = 10000;

    // storageEnabled: whether the names let the storage commands run, kept with every step.
    SheetHistory(TSheetSession &sheet, bool &storageEnabled, IPrompter &prompter);
    ~SheetHistory();
    SheetHistory(const SheetHistory &) = delete;
    SheetHistory &operator=(const SheetHistory &) = delete;

    QUndoStack &stack() { return *m_stack; }
    // Run, through the guard, when an undo or a redo put back another player's name.
    void setPlayerNameRestored(std::function<void()> follow);

    // Runs a command through the guard. With a name it is a step: kept when it changed the sheet.
    // Letters typed into one box (typingBox >= 0) stay one step until endTyping().
    // Without a name the command is no step (browsing, units paid before the purchase, a save).
    void run(const std::function<void()> &command, const StepName &name = {}, int typingBox = -1);
    void endTyping();
    void undo();
    void redo();
    // Forgets every step (the window's start).
    void clear();

    UndoValue value() const;
    void apply(const UndoValue &value);

private:
    class Step;

    Step *topStep() const;
    // The step's name, kept once however many steps bear it.
    QString keptName(const QString &name);

    TSheetSession &m_sheet;
    bool &m_storageEnabled;
    IPrompter &m_prompter;
    std::function<void()> m_playerNameRestored;
    std::unique_ptr<QUndoStack> m_stack;
    // The value at the stack's index: after the step below it, or before the first step.
    std::unique_ptr<StepValue> m_at;
    // Set when the step just pushed went into the one below it.
    bool m_merged = false;
    QSet<QString> m_names;
};
