// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QAccessibleWidget>

class CategoryLabel;

// A category caption acts as a button: a screen reader sees one, named by the caption, whose
// press opens the category as a click does.
class AccessibleCategoryLabel : public QAccessibleWidget
{
public:
    explicit AccessibleCategoryLabel(CategoryLabel *label);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &actionName) const override;
    void doAction(const QString &actionName) override;

private:
    CategoryLabel *label() const;
};
