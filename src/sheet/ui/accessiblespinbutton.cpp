// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "accessiblespinbutton.h"

#include "spinbutton.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QToolButton>

// Exposes a spin button to assistive tools through three views of one widget: its actions, its
// numeric value and a read-only text. All of them read the SpinButton afresh on each call and keep
// no copy. Changes go back through its steps or its arrow buttons, so the value is never written
// directly.
AccessibleSpinButton::AccessibleSpinButton(SpinButton *spin) : QAccessibleWidget(spin, QAccessible::SpinBox)
{
}

// The casts matter: with several base classes, each interface lies at its own address inside the
// object, and a void pointer to the wrong one would break the caller.
void *AccessibleSpinButton::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleSpinButton::text(QAccessible::Text t) const
{
    // A pair without a value box falls back to the base class's text.
    if (t == QAccessible::Value && spinButton()->valueBox())
        return spinButton()->valueBox()->text();
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleSpinButton::relations(QAccessible::Relation match) const
{
    auto out = QAccessibleWidget::relations(match);
    // match is a filter, so the box is added only when the caller asks for Controlled relations.
    if (QLineEdit *box = spinButton()->valueBox(); box && (match & QAccessible::Controlled))
        out.append({QAccessible::queryAccessibleInterface(box), QAccessible::Controlled});
    return out;
}

QString AccessibleSpinButton::spokenText() const
{
    const QString value = text(QAccessible::Value);
    const QString after = spinButton()->afterStep();
    // With the value "3" and "96" left after the step this gives "3, 96"; with nothing left to
    // tell, just "3".
    return after.isEmpty() ? value : value + QStringLiteral(", ") + after;
}

QString AccessibleSpinButton::text(int startOffset, int endOffset) const
{
    // endOffset is exclusive: for "3, 96", offsets 3 and 5 give "96".
    return spokenText().mid(startOffset, endOffset - startOffset);
}

int AccessibleSpinButton::characterCount() const
{
    return int(spokenText().size());
}

// The whole text is reported as one run without attributes, whatever offset is asked about.
QString AccessibleSpinButton::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QVariant AccessibleSpinButton::currentValue() const
{
    return spinButton()->value();
}

void AccessibleSpinButton::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    const int target = value.toInt(&ok);
    // Text that is no integer, or a pair that has no value now, leaves everything unchanged.
    if (!ok || !spinButton()->value().isValid())
        return;
    // Each step is charged and held to the limits as a click is; a refused step ends the walk.
    for (int now = spinButton()->value().toInt(); now != target;) {
        if (target > now)
            spinButton()->stepUp();
        else
            spinButton()->stepDown();
        // The value is read again because a step may be refused. Going from 3 to 6 with 5 as the
        // limit, the walk passes 4 and 5, then sees 5 unchanged and stops there; without this
        // check it would loop forever.
        const int after = spinButton()->value().toInt();
        if (after == now)
            break;
        now = after;
    }
}

SpinButton *AccessibleSpinButton::spinButton() const
{
    return static_cast<SpinButton *>(widget());
}

QStringList AccessibleSpinButton::actionNames() const
{
    // A disabled pair does not offer stepping, only what the base class lists.
    if (!widget()->isEnabled())
        return QAccessibleWidget::actionNames();
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

QString AccessibleSpinButton::localizedActionDescription(const QString &actionName) const
{
    if (actionName == increaseAction())
        return QStringLiteral("Больше");
    if (actionName == decreaseAction())
        return QStringLiteral("Меньше");
    return QAccessibleWidget::localizedActionDescription(actionName);
}

QStringList AccessibleSpinButton::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == increaseAction())
        return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
    if (actionName == decreaseAction())
        return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

// Goes through the arrow buttons, unlike setCurrentValue(), which calls the steps itself. Names
// other than the two step actions are left to the base class.
void AccessibleSpinButton::doAction(const QString &actionName)
{
    // A click on the arrow: a disabled pair does nothing, as with the mouse.
    if (actionName == increaseAction())
        spinButton()->upButton()->click();
    else if (actionName == decreaseAction())
        spinButton()->downButton()->click();
    else
        QAccessibleWidget::doAction(actionName);
}
