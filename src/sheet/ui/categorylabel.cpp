// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "categorylabel.h"

#include "common/ui/formlook.h"

#include <QPainter>
#include <QStyle>

namespace {
// Shared by measuring and painting, so both treat an ampersand alike: a single one is dropped
// without an underline, and a doubled one shows as one.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic;
}

CategoryLabel::CategoryLabel(TCategory category, QWidget *parent) : QToolButton(parent), m_category(category)
{
    setText(categoryCaption(category));
    setObjectName(categoryName(category));
    setFocusPolicy(Qt::NoFocus);
    setFont(formlook::sansFont(13, true));
    formlook::setAccentText(this, QColor(0, 0, 0x80));
    setCursor(Qt::PointingHandCursor);
    setAccessibleDescription(QStringLiteral("Показывает записи категории в списке «В наличии»"));
}

// The size a caption's label takes: the width its text covers, one line high.
QSize CategoryLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // The 2000-pixel box is only room to measure in; the result is the text's own width, with no
    // button margins added.
    return {metrics.boundingRect(QRect(0, 0, 2000, 2000), kTextFlags, text()).width(), metrics.height()};
}

// QToolButton's own painting is not called, so an icon, menu arrow or checked state set on the
// label would not show.
void CategoryLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, rect(), kTextFlags, palette(), isEnabled(), text(), QPalette::WindowText);
}
