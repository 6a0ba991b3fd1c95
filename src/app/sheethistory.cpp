// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheethistory.h"

#include "common/guard.h"
#include "sheet/sheetsession.h"
#include "stepvalue.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace {

bool differs(const UndoValue &a, const UndoValue &b)
{
    return sheetDiffers(a.Sheet, b.Sheet) || a.StorageEnabled != b.StorageEnabled;
}

// Enough for every name a player gives steps in a while; past it the set starts again.
constexpr int kNamesKept = 256;

} // namespace

// One step: what its command changed, and what changed between the step before it and its start
// (a catalogue browsed, units paid for). The history's value is this step's after side while the
// step is the one an undo takes back. It is pushed after its command ran, so its first redo has
// nothing to do.
class SheetHistory::Step : public QUndoCommand
{
public:
    Step(SheetHistory &history, StepChange gap, StepChange change, const QString &text, int box)
        : QUndoCommand(text), m_history(history),
          m_gap(gap.isEmpty() ? nullptr : std::make_unique<StepChange>(std::move(gap))),
          m_change(std::move(change)), m_box(box)
    {
    }

    int id() const override { return m_box; }

    void undo() override
    {
        m_typing = false;
        StepValue &at = *m_history.m_at;
        at.apply(m_change, false);
        const UndoValue before = at.value();
        applyGap(at, false);
        m_history.apply(before);
    }

    void redo() override
    {
        if (m_pushed) {
            m_typing = false;
            StepValue &at = *m_history.m_at;
            applyGap(at, true);
            at.apply(m_change, true);
            m_history.apply(at.value());
        }
        m_pushed = true;
    }

    // The letters typed next go into this step: it then runs from its own before to their after.
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const Step *>(other);
        if (!m_typing || next->m_box != m_box)
            return false;
        StepValue before = *m_history.m_at;
        before.apply(m_change, false);
        StepValue after = *m_history.m_at;
        next->applyGap(after, true);
        after.apply(next->m_change, true);
        const UndoValue afterValue = after.value();
        m_change = before.changeTo(afterValue);
        // Typed and then taken back: nothing is left to undo, and the step goes.
        const bool nothingLeft = !differs(before.value(), afterValue);
        setObsolete(nothingLeft);
        if (nothingLeft)
            applyGap(before, false);
        else
            before.apply(m_change, true);
        *m_history.m_at = std::move(before);
        m_history.m_merged = true;
        return true;
    }

    void endTyping() { m_typing = false; }

    // A command that is no step switched the storage commands: a redo of this step must not
    // take that back.
    void keepStorageEnabled(StepValue &at, bool enabled)
    {
        if (at.storageEnabled() == enabled)
            return;
        StepValue before = at;
        before.apply(m_change, false);
        at.setStorageEnabled(enabled);
        m_change = before.changeTo(at.value());
    }

private:
    void applyGap(StepValue &at, bool forward) const
    {
        if (m_gap)
            at.apply(*m_gap, forward);
    }

    SheetHistory &m_history;
    // Mostly nothing: only what is no step (browsing) comes between two steps.
    std::unique_ptr<StepChange> m_gap;
    StepChange m_change;
    int m_box;
    bool m_pushed = false;
    bool m_typing = true;
};

SheetHistory::SheetHistory(TSheetSession &sheet, bool &storageEnabled, IPrompter &prompter)
    : m_sheet(sheet), m_storageEnabled(storageEnabled), m_prompter(prompter),
      m_stack(std::make_unique<QUndoStack>()), m_at(std::make_unique<StepValue>())
{
    m_stack->setUndoLimit(kLimit);
}

SheetHistory::~SheetHistory() = default;

// The step an undo would take back, if any.
SheetHistory::Step *SheetHistory::topStep() const
{
    const int top = m_stack->index() - 1;
    return top >= 0 ? static_cast<Step *>(const_cast<QUndoCommand *>(m_stack->command(top))) : nullptr;
}

QString SheetHistory::keptName(const QString &name)
{
    const auto kept = m_names.constFind(name);
    if (kept != m_names.cend())
        return *kept;
    if (m_names.size() >= kNamesKept)
        m_names.clear();
    m_names.insert(name);
    return name;
}

UndoValue SheetHistory::value() const
{
    return {m_sheet.state(), m_storageEnabled};
}

void SheetHistory::apply(const UndoValue &value)
{
    const QString player = m_sheet.Sheet.Identity.PlayerName;
    m_sheet.restore(value.Sheet);
    m_storageEnabled = value.StorageEnabled;
    if (m_sheet.Sheet.Identity.PlayerName != player && m_playerNameRestored)
        runGuarded(m_prompter, m_playerNameRestored);
}

void SheetHistory::setPlayerNameRestored(std::function<void()> follow)
{
    m_playerNameRestored = std::move(follow);
}

void SheetHistory::run(const std::function<void()> &command, const StepName &name, int typingBox)
{
    if (!name) {
        endTyping();
        runGuarded(m_prompter, command);
        // Leaving a name box enables the storage commands without a step; a redo of the step
        // before must not take that back.
        if (Step *top = topStep())
            top->keepStorageEnabled(*m_at, m_storageEnabled);
        return;
    }
    const UndoValue before = value();
    runGuarded(m_prompter, command);
    const UndoValue after = value();
    if (!differs(before, after))
        return;
    const QString text = keptName(name(before.Sheet, after.Sheet));
    if (typingBox < 0)
        endTyping();
    if (m_stack->count() == 0)
        *m_at = StepValue(before);
    StepChange gap = m_at->changeTo(before);
    StepValue start = *m_at;
    start.apply(gap, true);
    StepChange change = start.changeTo(after);
    StepValue end = start;
    end.apply(change, true);
    m_merged = false;
    m_stack->push(new Step(*this, std::move(gap), std::move(change), text, typingBox));
    if (!m_merged)
        *m_at = std::move(end);
}

void SheetHistory::endTyping()
{
    if (Step *top = topStep())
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
    m_names.clear();
}
