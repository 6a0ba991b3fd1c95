// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheethistory.h"

#include "common/guard.h"
#include "sheet/sheetsession.h"
#include "storage/storagesession.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace {

bool differs(const TUndoValue &a, const TUndoValue &b)
{
    return sheetDiffers(a.Sheet, b.Sheet) || a.StorageEnabled != b.StorageEnabled;
}

// One step. It is pushed after its command ran, so its first redo has nothing to do.
class SheetStep : public QUndoCommand
{
public:
    SheetStep(SheetHistory &history, TUndoValue before, TUndoValue after, const QString &text, int box)
        : QUndoCommand(text), m_history(history), m_before(std::move(before)), m_after(std::move(after)),
          m_box(box)
    {
    }

    int id() const override { return m_box; }

    void undo() override
    {
        m_typing = false;
        m_history.apply(m_before);
    }

    void redo() override
    {
        if (m_pushed) {
            m_typing = false;
            m_history.apply(m_after);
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
        setObsolete(!differs(m_before, m_after));
        return true;
    }

    void endTyping() { m_typing = false; }
    void keepStorageEnabled(bool enabled) { m_after.StorageEnabled = enabled; }

private:
    SheetHistory &m_history;
    TUndoValue m_before;
    TUndoValue m_after;
    int m_box;
    bool m_pushed = false;
    bool m_typing = true;
};

} // namespace

SheetHistory::SheetHistory(TSheetSession &sheet, TStorageSession &storage, IPrompter &prompter)
    : m_sheet(sheet), m_storage(storage), m_prompter(prompter), m_stack(std::make_unique<QUndoStack>())
{
}

SheetHistory::~SheetHistory() = default;

TUndoValue SheetHistory::value() const
{
    return {m_sheet.state(), m_storage.StorageEnabled};
}

void SheetHistory::apply(const TUndoValue &value)
{
    const QString player = m_sheet.Sheet.Identity.PlayerName;
    m_sheet.restore(value.Sheet);
    m_storage.StorageEnabled = value.StorageEnabled;
    // The player's file follows the name as the files stand now: an undo never brings back a file.
    if (m_sheet.Sheet.Identity.PlayerName != player)
        runGuarded(m_prompter, [this] { m_storage.followPlayerName(); });
}

void SheetHistory::run(const std::function<void()> &command, const TStepName &name, int typingBox)
{
    if (!name) {
        endTyping();
        runGuarded(m_prompter, command);
        // Leaving a name box enables the storage commands without a step; a redo of the step
        // before must not take that back.
        const int top = m_stack->index() - 1;
        if (top >= 0)
            static_cast<SheetStep *>(const_cast<QUndoCommand *>(m_stack->command(top)))
                ->keepStorageEnabled(m_storage.StorageEnabled);
        return;
    }
    TUndoValue before = value();
    runGuarded(m_prompter, command);
    TUndoValue after = value();
    if (!differs(before, after))
        return;
    const QString text = name(before.Sheet, after.Sheet);
    if (typingBox < 0)
        endTyping();
    m_stack->push(new SheetStep(*this, std::move(before), std::move(after), text, typingBox));
}

void SheetHistory::endTyping()
{
    const int top = m_stack->index() - 1;
    if (top >= 0)
        static_cast<SheetStep *>(const_cast<QUndoCommand *>(m_stack->command(top)))->endTyping();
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
