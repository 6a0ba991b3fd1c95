// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "accessiblecategorylabel.h"

#include "categorylabel.h"

// Presents a category caption to assistive tools as a button. Its press action ends in
// CategoryLabel::click(), so it emits the same clicked signal as the mouse does.
AccessibleCategoryLabel::AccessibleCategoryLabel(CategoryLabel *label)
    : QAccessibleWidget(label, QAccessible::Button)
{
}

CategoryLabel *AccessibleCategoryLabel::label() const
{
    return static_cast<CategoryLabel *>(widget());
}

QString AccessibleCategoryLabel::text(QAccessible::Text t) const
{
    // An accessible name set on the label wins over its caption.
    if (t == QAccessible::Name && label()->accessibleName().isEmpty())
        return label()->text();
    return QAccessibleWidget::text(t);
}

QStringList AccessibleCategoryLabel::actionNames() const
{
    // Replaces the base list, so no focus action is offered; doAction() likewise ignores any other
    // name.
    return {pressAction()};
}

QString AccessibleCategoryLabel::localizedActionDescription(const QString &actionName) const
{
    if (actionName == pressAction())
        return QStringLiteral("Открыть категорию");
    return QAccessibleWidget::localizedActionDescription(actionName);
}

void AccessibleCategoryLabel::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        label()->click();
}
