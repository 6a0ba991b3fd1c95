// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetpainter.h"

#include "sheettemplate.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

using namespace SheetTemplate;

namespace {

const QColor kHeadingFill(240, 240, 240); // the system's button face

// The larger of the two renderings: the sheet is printed far finer than a screen shows it.
const QString kPicture = QStringLiteral(":/circles@2x.png");

} // namespace

qreal TSheetPainter::fittingPointSize(qreal points, int lines, qreal boxHeight) const
{
    // The last line's baseline must lie inside the box; the gaps between lines do not scale.
    const QFontMetricsF metrics(SheetTemplate::font(points, false), &m_device);
    const qreal room = boxHeight - m_paddingTop - (lines - 1) * m_lineGap;
    const qreal needed = (lines - 1) * metrics.height() + metrics.ascent();
    return needed <= room ? points : points * room / needed;
}

void TSheetPainter::paintTitle(QPainter &painter, qreal top) const
{
    const QRectF band(0, top, mmX(kPrintableWidth), mmY(kTitleHeight));
    drawText(painter, QRectF(0, top, mmX(kPrintableWidth), mmY(5)), QStringLiteral("Морвента"),
             SheetTemplate::font(12, true), Qt::AlignHCenter, band);
    // The title does not grow: long names are cut after the last whole line of their box, whose
    // descenders may reach below it, clear of the table below.
    const QStringList labelLines{
        QStringLiteral("Имя играющего:"), QStringLiteral("Имя персонажа:"), QString(),
        QStringLiteral("Звание:"),        QStringLiteral("Дата рождения:"), QStringLiteral("Пол:")};
    const qreal points = fittingPointSize(10, int(labelLines.size()), mmY(26));
    const QRectF labels(0, top + mmY(6), mmX(30), mmY(26));
    drawLabelLines(painter, labels, labelLines, SheetTemplate::font(points, true),
                   SheetTemplate::font(points, false), band);
    const QRectF values(mmX(32), top + mmY(6), mmX(154), mmY(26));
    drawWholeLines(painter, values,
                   m_data.expand(QStringLiteral("[player]\n[pers]\n\n[rang]\n[day]\n[sex]"), 0),
                   SheetTemplate::font(points, false), Qt::AlignLeft, band);
}

void TSheetPainter::paintHeading(QPainter &painter, int group, qreal top) const
{
    const QFont bold = SheetTemplate::font(10, true);
    painter.save();
    painter.setPen(QPen(Qt::black, m_frameWidth, Qt::SolidLine, Qt::SquareCap));
    for (const SheetColumn &c : columns(group)) {
        // Every heading cell is closed on all four sides.
        const QRectF cell(mmX(c.x), top, mmX(c.width), mmY(kHeadingHeight));
        painter.fillRect(cell, kHeadingFill);
        drawText(painter, cell, m_data.expand(c.heading, 0), bold, Qt::AlignLeft, cell);
        painter.drawLine(cell.topLeft(), cell.topRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        painter.drawLine(cell.topLeft(), cell.bottomLeft());
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
    painter.restore();
}

void TSheetPainter::paintRow(QPainter &painter, int group, int recNo, qreal top, qreal height) const
{
    const QFont regular = SheetTemplate::font(10, false);
    painter.save();
    painter.setPen(QPen(Qt::black, m_frameWidth, Qt::SolidLine, Qt::SquareCap));
    bool first = true;
    for (const SheetColumn &c : columns(group)) {
        // The heading above draws the top line; the first cell closes the left side.
        const QRectF cell(mmX(c.x), top, mmX(c.width), height);
        drawText(painter, cell, m_data.expand(c.row, recNo), regular, Qt::AlignLeft, cell);
        if (first)
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        first = false;
    }
    painter.restore();
}

void TSheetPainter::paintFooter(QPainter &painter, qreal top) const
{
    const QRectF band(0, top, mmX(kPrintableWidth), mmY(kFooterHeight));
    drawLabelLines(painter, QRectF(0, top + mmY(2), mmX(28), mmY(9)),
                   {QStringLiteral("Плюшки:"), QStringLiteral("Тип генерации:")},
                   SheetTemplate::font(10, true), SheetTemplate::font(10, false), band);
    drawText(painter, QRectF(mmX(30), top + mmY(2), mmX(90), mmY(9)),
             m_data.expand(QStringLiteral("[priz]\n[tgen]"), 0), SheetTemplate::font(10, false),
             Qt::AlignLeft, band);

    // The picture comes from the resources; a build without it leaves the place empty.
    if (!QFile::exists(kPicture))
        return;
    const QImage picture(kPicture);
    if (picture.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(mmX(142), top + mmY(1), mmX(41.0), mmY(46.3)), picture);
    painter.restore();
}
