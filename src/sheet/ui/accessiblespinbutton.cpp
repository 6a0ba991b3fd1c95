// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "accessiblespinbutton.h"

#include "spinbutton.h"

#include <QKeySequence>
#include <QToolButton>

AccessibleSpinButton::AccessibleSpinButton(SpinButton *spin) : QAccessibleWidget(spin, QAccessible::SpinBox)
{
}

SpinButton *AccessibleSpinButton::spinButton() const
{
    return static_cast<SpinButton *>(widget());
}

QStringList AccessibleSpinButton::actionNames() const
{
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
