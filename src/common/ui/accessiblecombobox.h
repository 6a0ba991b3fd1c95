// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class QComboBox;
struct QMetaObject;

// A drop-down as a screen reader should hear it. A box that takes typing is named by its label,
// always (Qt on Linux names it by the text it holds, so a filled box was read as its text, then
// its label, then its text again), and its text is its value. A box that takes no typing is named
// by its label and the item shown, and reports that item as a number too: each step with the
// arrows is then a change of value that the screen reader reads out, with the name.
class AccessibleComboBox : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleComboBox(QComboBox *box);

    // Makes the boxes of this class (a QComboBox) read as above, from the next one asked for.
    static void useFor(const QMetaObject &boxClass);
    // The same for one box of a class made elsewhere.
    static void useFor(QComboBox *box);

    QComboBox *box() const;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;
};
