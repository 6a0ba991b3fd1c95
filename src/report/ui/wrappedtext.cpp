// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "wrappedtext.h"

#include "common/ui/wrapmode.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

// Breaks a text into lines once, at construction, and keeps the layouts, so measuring and drawing
// share the same line breaks. The constructor moves y down from 0 and notes the top of each line
// in m_lineTops. heightOfLinesWithin reads those tops, and draw paints the stored layouts at an
// offset. Another width or font needs a new object.
WrappedText::WrappedText(const QString &text, const QFont &font, const QPaintDevice &device, qreal width,
                         Qt::Alignment alignment, qreal lineGap, qreal maxHeight)
{
    const QFontMetricsF metrics(font, &device);
    m_lineHeight = metrics.height();
    m_ascent = metrics.ascent();
    QTextOption option(alignment);

    qreal y = 0;
    // An empty text gives one empty paragraph, so it still has the height of one line.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // Lines below what can be shown are never laid out: a damaged file's names run to
        // thousands of lines.
        if (y >= maxHeight)
            break;
        // The gap goes before a line, never after the last: three lines of 12 with a gap of 2 make
        // 40.
        if (!m_lineTops.empty())
            y += lineGap;
        if (paragraph.isEmpty()) {
            // An empty line still takes its place, as in the title's labels.
            m_lineTops.push_back(y);
            y += m_lineHeight;
            continue;
        }
        auto layout = std::make_unique<QTextLayout>(paragraph, font, &device);
        option.setWrapMode(wrapModeFor(paragraph));
        layout->setTextOption(option);
        layout->beginLayout();
        bool first = true;
        for (QTextLine line = layout->createLine(); line.isValid() && y < maxHeight;
             line = layout->createLine()) {
            if (!first)
                y += lineGap;
            first = false;
            line.setLineWidth(width);
            // y runs on across paragraphs, so draw can give every layout the same topLeft.
            line.setPosition(QPointF(0, y));
            m_lineTops.push_back(y);
            y += m_lineHeight;
        }
        layout->endLayout();
        m_paragraphs.push_back(std::move(layout));
    }
    m_height = y;
}

qreal WrappedText::heightOfLinesWithin(qreal limit) const
{
    qreal bottom = 0;
    for (const qreal top : m_lineTops) {
        // With ascent 9, line height 12 and tops 0, 14 and 28, a limit of 24 admits the baselines
        // 9 and 23 but not 37; the result is 26, slightly beyond the limit.
        if (top + m_ascent > limit)
            break;
        bottom = top + m_lineHeight;
    }
    return bottom;
}

void WrappedText::draw(QPainter &painter, const QPointF &topLeft) const
{
    for (const auto &layout : m_paragraphs)
        layout->draw(&painter, topLeft);
}
