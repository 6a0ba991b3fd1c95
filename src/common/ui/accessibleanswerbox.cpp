// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "accessibleanswerbox.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Gives marked line edits an accessibility interface that reports their text as a single run. A
// dynamic property on the widget carries the mark, and a factory registered with Qt builds this
// interface for a line edit that has it. Nothing is cached: queries read the widget live, and
// edits and cursor moves go straight to it. Offsets are character positions in the edit's text,
// with the end offset exclusive.
const char *const kAnswerBox = "morventaAccessibleAnswerBox";

QAccessibleInterface *answerBoxFactory(const QString &, QObject *object)
{
    auto *edit = qobject_cast<QLineEdit *>(object);
    // Null for an unmarked object lets Qt go on to its other factories, so other widgets keep
    // their usual interface. An unset property reads as false.
    return edit && edit->property(kAnswerBox).toBool() ? new AccessibleAnswerBox(edit) : nullptr;
}

} // namespace

AccessibleAnswerBox::AccessibleAnswerBox(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

void AccessibleAnswerBox::useFor(QLineEdit *edit)
{
    // The static's initialiser runs on the first call only, so one factory serves every marked
    // box.
    static const bool installed = [] {
        QAccessible::installFactory(answerBoxFactory);
        return true;
    }();
    Q_UNUSED(installed)
    edit->setProperty(kAnswerBox, true);
    // An interface Qt already made for it would be kept; the next one asked for is this kind.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(edit);
        made && !dynamic_cast<AccessibleAnswerBox *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QLineEdit *AccessibleAnswerBox::edit() const
{
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    return static_cast<QLineEdit *>(widget());
}

QString AccessibleAnswerBox::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return edit()->text();
    return QAccessibleWidget::text(t);
}

void AccessibleAnswerBox::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    edit()->setText(text);
}

QAccessible::State AccessibleAnswerBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !edit()->isReadOnly();
    s.readOnly = edit()->isReadOnly();
    s.selectableText = true;
    return s;
}

void *AccessibleAnswerBox::interface_cast(QAccessible::InterfaceType t)
{
    // The caller gets a bare void pointer and casts it back to the interface asked for. With
    // several bases each sits at its own address, so the cast to that exact base must happen here.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleAnswerBox::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, index 0; for another index, or with nothing selected,
    // both offsets stay 0.
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int AccessibleAnswerBox::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void AccessibleAnswerBox::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleAnswerBox::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void AccessibleAnswerBox::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Qt's line edit takes a start and a length, not an end: offsets 1 and 3 select two characters
    // from position 1.
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleAnswerBox::cursorPosition() const
{
    return edit()->cursorPosition();
}

void AccessibleAnswerBox::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString AccessibleAnswerBox::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleAnswerBox::characterCount() const
{
    return int(edit()->text().size());
}

QRect AccessibleAnswerBox::characterRect(int offset) const
{
    // A short answer never scrolls: its characters stand from the start of the text area.
    QStyleOptionFrame option;
    option.initFrom(edit());
    QRect area = edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit());
    area = area.marginsRemoved(edit()->textMargins());
    const QString text = edit()->text();
    const QFontMetrics metrics = edit()->fontMetrics();
    const int left = metrics.horizontalAdvance(text.left(offset));
    // In "100", offset 1 starts after the width of "1" and is as wide as "0"; offset 3, past the
    // last character, gets a strip one pixel wide for the cursor.
    const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
    const QRect local(area.left() + left, area.top(), width, area.height());
    // Accessibility clients work in screen coordinates; offsetAtPoint converts the other way.
    return {edit()->mapToGlobal(local.topLeft()), local.size()};
}

int AccessibleAnswerBox::offsetAtPoint(const QPoint &point) const
{
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void AccessibleAnswerBox::scrollToSubstring(int, int) {}

// Whatever offset is asked about, the run covers the whole text: 0 to 3 for "100". The empty
// result means there are no attributes to report.
QString AccessibleAnswerBox::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleAnswerBox::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void AccessibleAnswerBox::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

// Deletion and insertion both end here, as a replacement with empty text and one of an empty
// range: inserting "5" at 1 turns "100" into "1500". Setting the whole text also drops the
// selection and moves the cursor to the end.
void AccessibleAnswerBox::replaceText(int startOffset, int endOffset, const QString &text)
{
    QString changed = edit()->text();
    changed.replace(startOffset, endOffset - startOffset, text);
    edit()->setText(changed);
}
