// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QAccessibleWidget>

class SpinButton;

// What a screen reader sees of a spin button: a spin box whose increase and decrease actions
// step as the arrows do, with the two arrows as its pressable children.
class AccessibleSpinButton : public QAccessibleWidget
{
public:
    explicit AccessibleSpinButton(SpinButton *spin);

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &actionName) const override;
    QStringList keyBindingsForAction(const QString &actionName) const override;
    void doAction(const QString &actionName) override;

private:
    SpinButton *spinButton() const;
};
