// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>

// What is wrong with a shown check box or radio button whose whole placed area should take the
// click and be what a screen reader reports; empty when nothing is. The button ends checked.
inline QString buttonAreaFault(QAbstractButton *button, const QSize &placed)
{
    if (button->size() != placed)
        return QStringLiteral("placed %1x%2").arg(button->width()).arg(button->height());
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button);
    const QRect reported = a ? a->rect() : QRect();
    if (reported != QRect(button->mapToGlobal(QPoint(0, 0)), placed))
        return QStringLiteral("reported %1x%2").arg(reported.width()).arg(reported.height());
    button->setChecked(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(placed.width() - 2, placed.height() / 2));
    if (!button->isChecked())
        return QStringLiteral("a click at the right end does nothing");
    return {};
}
