// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "report/sheetreportdata.h"

#include <QFont>
#include <QRectF>
#include <QVector>

class QPaintDevice;
class QPagedPaintDevice;
class QPainter;

enum class BandKind { Title, Heading, Row, Footer };

// One band as it sits on its page, in device pixels from the top of the printable area.
struct PlacedBand
{
    BandKind Kind = BandKind::Row;
    int Group = -1; // 0 … 2 for headings and rows
    int RecNo = -1; // rows only
    qreal Top = 0;
    qreal Height = 0;
};

// Lays the character sheet out for one device (its resolution and its printable height) and
// paints it page by page. The bands follow each other without gaps; the title is on the first
// page only and no heading is repeated when rows run on to the next page.
class TSheetPainter
{
public:
    TSheetPainter(const TSheetReportData &data, const QPaintDevice &device);

    int pageCount() const { return int(m_pages.size()); }
    const QVector<PlacedBand> &page(int index) const { return m_pages[index]; }
    // The group's row heights in millimetres, in record order.
    QVector<qreal> rowHeightsMm(int group) const;
    qreal pxToMm(qreal px) const { return px / m_pxPerMmY; }

    void paintPage(QPainter &painter, int index) const;
    // Every page, asking the device for a new page between them.
    void paintAll(QPainter &painter, QPagedPaintDevice &device) const;

private:
    qreal mmX(qreal mm) const { return mm * m_pxPerMmX; }
    qreal mmY(qreal mm) const { return mm * m_pxPerMmY; }
    qreal rowHeight(int group, int recNo) const;
    void layOut();
    // Paints text inside a box with the template's inner margins, cut at clip.
    void drawText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                  Qt::Alignment alignment, const QRectF &clip) const;
    // The same for a box that does not grow: it shows the lines whose baseline lies inside it,
    // each whole, and cuts off the rest; clip bounds the descenders of its last line.
    void drawWholeLines(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                        Qt::Alignment alignment, const QRectF &clip) const;

    // Labels standing left of their values, one a line at the values' line pitch: each label is
    // drawn in its own line of the box, right-aligned, and set smaller where the face at hand is
    // wider than the sheet's, so that it never wraps onto the next value's line.
    void drawLabelLines(QPainter &painter, const QRectF &box, const QStringList &labels, const QFont &font,
                        const QFont &valueFont, const QRectF &clip) const;

    // The size, at most points, at which lines of the sheet's regular face fit a box of this
    // height whole: points itself in the sheet's face, less in a taller substitute.
    qreal fittingPointSize(qreal points, int lines, qreal boxHeight) const;

    void paintTitle(QPainter &painter, qreal top) const;
    void paintHeading(QPainter &painter, int group, qreal top) const;
    void paintRow(QPainter &painter, int group, int recNo, qreal top, qreal height) const;
    void paintFooter(QPainter &painter, qreal top) const;

    TSheetReportData m_data;
    const QPaintDevice &m_device;
    qreal m_pxPerMmX = 1;
    qreal m_pxPerMmY = 1;
    qreal m_pageHeight = 0;
    qreal m_paddingX = 0;
    qreal m_paddingTop = 0;
    qreal m_lineGap = 0;
    qreal m_frameWidth = 0;
    QVector<QVector<PlacedBand>> m_pages;
};

// The sheet's page: US Letter, portrait, margins 20 mm left and top, 10 mm right and bottom.
void setSheetPageLayout(QPagedPaintDevice &device);
// Paints the whole sheet on the device as it is set up; false when painting cannot start.
bool printSheet(const TSheetReportData &data, QPagedPaintDevice &device);
// Arial, or Liberation Sans (the same metrics) where Arial is not installed.
QString sheetFontFamily();
