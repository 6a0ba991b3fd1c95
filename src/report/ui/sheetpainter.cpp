// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetpainter.h"

#include "common/ui/textfit.h"
#include "sheettemplate.h"
#include "wrappedtext.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <memory>

using namespace SheetTemplate;

// Turns the template's measures into device pixels, across and down separately since the two
// resolutions may differ. layOut comes last because it reads all of these values; the bands are
// then placed once, and painting only walks them.
TSheetPainter::TSheetPainter(const TSheetReportData &data, const QPaintDevice &device)
    : m_data(data), m_device(device)
{
    const qreal dpiX = device.logicalDpiX();
    const qreal dpiY = device.logicalDpiY();
    m_pxPerMmX = dpiX / 25.4;
    m_pxPerMmY = dpiY / 25.4;
    m_pageHeight = device.height();
    m_paddingX = kPaddingX * dpiX / kTemplateDpi;
    m_paddingTop = kPaddingTop * dpiY / kTemplateDpi;
    m_lineGap = kLineGap * dpiY / kTemplateDpi;
    m_frameWidth = kFrameWidth * dpiY / kTemplateDpi;
    layOut();
}

qreal TSheetPainter::rowHeight(int group, int recNo) const
{
    // The qualifier is needed: the variable's own name is already in scope in its initializer and
    // would hide the template's function.
    const QFont font = SheetTemplate::font(10, false);
    // The tallest cell decides, and the template's row height is the least. Each text is wrapped
    // at its column's width less the padding on both sides, so a narrow column with a long text
    // can stretch the whole row.
    qreal height = mmY(kRowHeight);
    for (const SheetColumn &c : columns(group)) {
        const WrappedText text(m_data.expand(c.row, recNo), font, m_device, mmX(c.width) - 2 * m_paddingX,
                               Qt::AlignLeft, m_lineGap, m_pageHeight);
        // The gap after the last line keeps the text off the bottom frame.
        height = std::max(height, m_paddingTop + text.height() + m_lineGap);
    }
    // A row taller than a page is cut at the page's foot rather than pushed on for ever.
    return std::min(height, m_pageHeight);
}

void TSheetPainter::layOut()
{
    // Starts with one empty page, so last() below has a page to append to from the first band on.
    m_pages = {QVector<PlacedBand>()};
    qreal y = 0;
    auto place = [&](BandKind kind, int group, int recNo, qreal height, qreal keepWith) {
        // keepWith only helps decide the break and is not added to y. On a page 1000 high with y
        // at 900, a heading of 60 whose first row takes 50 needs 1010, so both go to the next
        // page. Without the y > 0 check, a band too tall to fit with its companion would leave an
        // empty page before it.
        if (y > 0 && y + height + keepWith > m_pageHeight) {
            m_pages.append(QVector<PlacedBand>());
            y = 0;
        }
        m_pages.last().append(PlacedBand{kind, group, recNo, y, height});
        y += height;
    };

    // Title and footer belong to no group and no record, hence the -1 for both.
    place(BandKind::Title, -1, -1, mmY(kTitleHeight), 0);
    for (int group = 0; group < kReportGroupCount; ++group) {
        // A heading never stays behind alone at the foot of a page.
        place(BandKind::Heading, group, -1, mmY(kHeadingHeight), rowHeight(group, 0));
        const int records = m_data.recordCount(group);
        for (int rec = 0; rec < records; ++rec)
            place(BandKind::Row, group, rec, rowHeight(group, rec), 0);
    }
    place(BandKind::Footer, -1, -1, mmY(kFooterHeight), 0);
}

// The heights come in record order, because layOut appends the rows of a group in that order and
// the pages are walked from first to last.
QVector<qreal> TSheetPainter::rowHeightsMm(int group) const
{
    QVector<qreal> heights;
    for (const QVector<PlacedBand> &page : m_pages)
        for (const PlacedBand &band : page)
            if (band.Kind == BandKind::Row && band.Group == group)
                heights.append(pxToMm(band.Height));
    return heights;
}

namespace {

void drawClipped(QPainter &painter, const WrappedText &text, const QPointF &topLeft, const QRectF &clip)
{
    // Saving and restoring keeps the clip and the pen from leaking into the next cell. The
    // intersection can only narrow a clip the painter already has.
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setPen(Qt::black);
    text.draw(painter, topLeft);
    painter.restore();
}

} // namespace

void TSheetPainter::drawText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                             Qt::Alignment alignment, const QRectF &clip) const
{
    const QPointF topLeft = box.topLeft() + QPointF(m_paddingX, m_paddingTop);
    const WrappedText wrapped(text, font, m_device, box.width() - 2 * m_paddingX, alignment, m_lineGap,
                              clip.bottom() - topLeft.y());
    drawClipped(painter, wrapped, topLeft, clip);
}

void TSheetPainter::drawWholeLines(QPainter &painter, const QRectF &box, const QString &text,
                                   const QFont &font, Qt::Alignment alignment, const QRectF &clip) const
{
    const QPointF topLeft = box.topLeft() + QPointF(m_paddingX, m_paddingTop);
    const WrappedText wrapped(text, font, m_device, box.width() - 2 * m_paddingX, alignment, m_lineGap,
                              clip.bottom() - topLeft.y());
    // heightOfLinesWithin counts from the top of the text, not of the box, so the padding is added
    // back for the clip: with the box at 100, a padding of 5 and 40 shown, the clip is 105 + 40 -
    // 100 = 45 high and ends at 145, just under the last whole line.
    const qreal shown = wrapped.heightOfLinesWithin(box.bottom() - topLeft.y());
    drawClipped(painter, wrapped, topLeft,
                clip & QRectF(box.left(), box.top(), box.width(), topLeft.y() + shown - box.top()));
}

namespace {

// The smallest a label is set to fit its box; below it the label is cut at the box's edge.
constexpr qreal kSmallestLabelPoints = 6;

// One line of text laid out without wrapping, right-aligned in width.
std::unique_ptr<QTextLayout> singleLine(const QString &text, const QFont &font, const QPaintDevice &device,
                                        qreal width)
{
    // The layout is given the device so that it measures in that device's resolution; with the
    // screen's, the widths would not match the box.
    auto layout = std::make_unique<QTextLayout>(text, font, &device);
    QTextOption option(Qt::AlignRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // Without wrapping, the width does not break the text; it only gives the right alignment its
    // edge. It has to be set between beginLayout and endLayout.
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

} // namespace

void TSheetPainter::drawLabelLines(QPainter &painter, const QRectF &box, const QStringList &labels,
                                   const QFont &font, const QFont &valueFont, const QRectF &clip) const
{
    const QFontMetricsF values(valueFont, &m_device);
    // The pitch comes from the value font, not the label's, so the labels stay level with the
    // value lines beside them even when one of them is shrunk.
    const qreal pitch = values.height() + m_lineGap;
    const qreal width = box.width() - 2 * m_paddingX;
    qreal top = box.top() + m_paddingTop;
    for (const QString &label : labels) {
        // As with the values: a line is shown only when its baseline lies inside the box.
        if (top + values.ascent() > box.bottom())
            break;
        // Each label is fitted on its own, so one long label does not make the others smaller. The
        // natural width is measured anew for each size tried.
        const QFont fitted = textfit::shrunkToWidth(font, width, kSmallestLabelPoints, [&](const QFont &f) {
            return singleLine(label, f, m_device, width)->lineAt(0).naturalTextWidth();
        });
        const auto layout = singleLine(label, fitted, m_device, width);
        // The label's baseline is its value's.
        const QPointF at(box.left() + m_paddingX,
                         top + values.ascent() - QFontMetricsF(fitted, &m_device).ascent());
        painter.save();
        // One line's strip of the box: a label still too wide at the smallest size is cut here
        // instead of running into the next column.
        painter.setClipRect(clip & QRectF(box.left(), top, box.width(), pitch), Qt::IntersectClip);
        painter.setPen(Qt::black);
        layout->draw(&painter, at);
        painter.restore();
        top += pitch;
    }
}

// The index must be from 0 to pageCount() - 1; it is not checked here. Only rows are handed their
// height, since the other bands have a fixed one.
void TSheetPainter::paintPage(QPainter &painter, int index) const
{
    painter.save();
    for (const PlacedBand &band : m_pages[index]) {
        switch (band.Kind) {
        case BandKind::Title:
            paintTitle(painter, band.Top);
            break;
        case BandKind::Heading:
            paintHeading(painter, band.Group, band.Top);
            break;
        case BandKind::Row:
            paintRow(painter, band.Group, band.RecNo, band.Top, band.Height);
            break;
        case BandKind::Footer:
            paintFooter(painter, band.Top);
            break;
        }
    }
    painter.restore();
}

void TSheetPainter::paintAll(QPainter &painter, QPagedPaintDevice &device) const
{
    for (int i = 0; i < pageCount(); ++i) {
        // A painter begun on a paged device is already on its first page, so three pages take two
        // calls of newPage; one more would print a blank sheet.
        if (i > 0)
            device.newPage();
        paintPage(painter, i);
    }
}

void setSheetPageLayout(QPagedPaintDevice &device)
{
    // The margins run left, top, right, bottom, which leaves 185.9 by 249.4 mm of a Letter page.
    // Set this before a TSheetPainter is made for the device, as the page height is read once, in
    // its constructor.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 10, 10), QPageLayout::Millimeter));
}

bool printSheet(const TSheetReportData &data, QPagedPaintDevice &device)
{
    // The page layout is used as the device has it. Measuring needs no active painter, so the
    // bands are placed before begin, which fails when the device cannot be opened, for instance a
    // file that cannot be written.
    const TSheetPainter sheet(data, device);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    sheet.paintAll(painter, device);
    return painter.end();
}
