// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QFont>
#include <QString>
#include <QVector>

// The sheet template: band heights, box positions and column layout in millimetres from the
// left edge of the printable area and the top of the band.
namespace SheetTemplate {

constexpr qreal kTitleHeight = 36;
constexpr qreal kHeadingHeight = 5;
constexpr qreal kRowHeight = 5;
constexpr qreal kFooterHeight = 47.3;
constexpr qreal kPrintableWidth = 185.9;

// Inner margins, the gap between lines and frame lines are measured in template pixels.
constexpr qreal kTemplateDpi = 96;
constexpr qreal kPaddingX = 2;
constexpr qreal kPaddingTop = 1;
constexpr qreal kLineGap = 2;
constexpr qreal kFrameWidth = 1;

struct SheetColumn
{
    qreal x;
    qreal width;
    QString heading; // a caption or an attribute variable
    QString row;     // the table variable
};

// The columns of group 0 … 2.
const QVector<SheetColumn> &columns(int group);

QFont font(qreal pointSize, bool bold);

} // namespace SheetTemplate
