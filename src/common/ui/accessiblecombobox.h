// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class QComboBox;

// A drop-down as a screen reader should hear it. A box that takes typing is named by its label,
// always, and its text is its value. Qt's own QAccessibleComboBox on Unix hands its value (the
// text it holds) out as its name, whatever name the box was given, so Orca read a filled box as
// its text, then its label, then its text again; Qt 6.4 does so, and no Qt 6 release up to 6.11
// has changed it, so this class stays until one does. A box that takes no typing is named
// by its label and the item shown, and reports that item as a number too: each step with the
// arrows is then a change of value that the screen reader reads out, with the name.
class AccessibleComboBox : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleComboBox(QComboBox *box);

    // Makes this box read as above, from the next interface asked for. A box of a class of our
    // own calls it from its constructor; a box made by Qt (the print preview's zoom) after.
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
