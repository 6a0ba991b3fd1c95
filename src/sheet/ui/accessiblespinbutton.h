// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QAccessibleWidget>

class SpinButton;

// What a screen reader sees of a spin button: a spin box with the value of its box, which it
// controls, whose increase and decrease actions step as the arrows do, with the two arrows as
// its pressable children. A value set from outside is reached step by step, each charged. Its
// text is the value and what the step left (the balance): a screen reader speaks that text when
// the value of the focused pair changes.
class AccessibleSpinButton : public QAccessibleWidget,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface
{
public:
    explicit AccessibleSpinButton(SpinButton *spin);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return 1; }

    // Read only, without a cursor or selections of its own.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &actionName) const override;
    QStringList keyBindingsForAction(const QString &actionName) const override;
    void doAction(const QString &actionName) override;

private:
    SpinButton *spinButton() const;
    QString spokenText() const;
};
