// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "categorylabel.h"

#include "accessiblefactory.h"
#include "common/ui/formlook.h"

#include <QMouseEvent>

CategoryLabel::CategoryLabel(TCategory category, QWidget *parent)
    : QLabel(categoryCaption(category), parent), m_category(category)
{
    // Before anything that an assistive tool may hear of, or it would see a plain label.
    installSheetAccessibility();
    setObjectName(categoryName(category));
    setFont(formlook::sansFont(13, true));
    formlook::setAccentText(this, QColor(0, 0, 0x80));
    setCursor(Qt::PointingHandCursor);
    setAccessibleDescription(QStringLiteral("Показывает записи категории в списке «В наличии»"));
}

void CategoryLabel::click()
{
    emit clicked(m_category);
}

void CategoryLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

// A click is a press and a release over the label, as with a button.
void CategoryLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        this->click();
}
