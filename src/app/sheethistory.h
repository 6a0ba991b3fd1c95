// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheetstate.h"

#include <QString>

#include <functional>
#include <memory>

class IPrompter;
class QUndoStack;
class TSheetSession;
class StorageSession;

// A step's name in the «Правка» menu, told from the sheet before and after it.
using StepName = std::function<QString(const SheetState &before, const SheetState &after)>;

// What an undo puts back: the sheet, and whether its names let the storage commands run.
struct UndoValue
{
    SheetState Sheet;
    bool StorageEnabled = false;
};

// The player's changes to the sheet as undoable steps. Each step keeps the whole value before
// and after it (the rows shared with the steps beside it); the files are never part of it, so an
// undo touches no file.
class SheetHistory
{
public:
    SheetHistory(TSheetSession &sheet, StorageSession &storage, IPrompter &prompter);
    ~SheetHistory();
    SheetHistory(const SheetHistory &) = delete;
    SheetHistory &operator=(const SheetHistory &) = delete;

    QUndoStack &stack() { return *m_stack; }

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
    TSheetSession &m_sheet;
    StorageSession &m_storage;
    IPrompter &m_prompter;
    std::unique_ptr<QUndoStack> m_stack;
};
