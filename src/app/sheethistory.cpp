// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheethistory.h"

#include "common/guard.h"
#include "sheet/sheetsession.h"
#include "stepvalue.h"
#include "storage/storagesession.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace {

bool differs(const UndoValue &a, const UndoValue &b)
{
    return sheetDiffers(a.Sheet, b.Sheet) || a.StorageEnabled != b.StorageEnabled;
}

// One step. It is pushed after its command ran, so its first redo has nothing to do. Its values
// share their rows with the step before it (like) and with each other.
class SheetStep : public QUndoCommand
{
public:
    SheetStep(SheetHistory &history, UndoValue before, UndoValue after, const SheetStep *like,
              const QString &text, int box)
        : QUndoCommand(text), m_history(history),
          m_before(std::move(before), like ? &like->m_after : nullptr), m_after(std::move(after), &m_before),
          m_box(box)
    {
    }

    int id() const override { return m_box; }

    void undo() override
    {
        m_typing = false;
        m_history.apply(m_before.value());
    }

    void redo() override
    {
        if (m_pushed) {
            m_typing = false;
            m_history.apply(m_after.value());
        }
        m_pushed = true;
    }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const SheetStep *>(other);
        if (!m_typing || next->m_box != m_box)
            return false;
        m_after = next->m_after;
        // Typed and then taken back: nothing is left to undo.
        setObsolete(!differs(m_before.value(), m_after.value()));
        return true;
    }

    void endTyping() { m_typing = false; }
    void keepStorageEnabled(bool enabled) { m_after.setStorageEnabled(enabled); }

private:
    SheetHistory &m_history;
    StepValue m_before;
    StepValue m_after;
    int m_box;
    bool m_pushed = false;
    bool m_typing = true;
};

// The step an undo would take back, if any.
SheetStep *topStep(const QUndoStack &stack)
{
    const int top = stack.index() - 1;
    return top >= 0 ? static_cast<SheetStep *>(const_cast<QUndoCommand *>(stack.command(top))) : nullptr;
}

} // namespace

SheetHistory::SheetHistory(TSheetSession &sheet, StorageSession &storage, IPrompter &prompter)
    : m_sheet(sheet), m_storage(storage), m_prompter(prompter), m_stack(std::make_unique<QUndoStack>())
{
}

SheetHistory::~SheetHistory() = default;

UndoValue SheetHistory::value() const
{
    return {m_sheet.state(), m_storage.StorageEnabled};
}

void SheetHistory::apply(const UndoValue &value)
{
    const QString player = m_sheet.Sheet.Identity.PlayerName;
    m_sheet.restore(value.Sheet);
    m_storage.StorageEnabled = value.StorageEnabled;
    // The player's file follows the name as the files stand now: an undo never brings back a file.
    if (m_sheet.Sheet.Identity.PlayerName != player)
        runGuarded(m_prompter, [this] { m_storage.followPlayerName(); });
}

void SheetHistory::run(const std::function<void()> &command, const StepName &name, int typingBox)
{
    if (!name) {
        endTyping();
        runGuarded(m_prompter, command);
        // Leaving a name box enables the storage commands without a step; a redo of the step
        // before must not take that back.
        if (SheetStep *top = topStep(*m_stack))
            top->keepStorageEnabled(m_storage.StorageEnabled);
        return;
    }
    UndoValue before = value();
    runGuarded(m_prompter, command);
    UndoValue after = value();
    if (!differs(before, after))
        return;
    const QString text = name(before.Sheet, after.Sheet);
    if (typingBox < 0)
        endTyping();
    m_stack->push(
        new SheetStep(*this, std::move(before), std::move(after), topStep(*m_stack), text, typingBox));
}

void SheetHistory::endTyping()
{
    if (SheetStep *top = topStep(*m_stack))
        top->endTyping();
}

void SheetHistory::undo()
{
    m_stack->undo();
}

void SheetHistory::redo()
{
    m_stack->redo();
}

void SheetHistory::clear()
{
    m_stack->clear();
}
