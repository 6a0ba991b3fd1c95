// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <limits>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

// A text box's text broken into lines: each '\n' starts a new line, words wrap inside the
// width, and lines stand a fixed gap apart. Measured with the device's own font metrics, so
// the height is the height the text takes when painted there. Lines are laid out only down to
// maxHeight; a text that runs further is at least that high.
class WrappedText
{
public:
    WrappedText(const QString &text, const QFont &font, const QPaintDevice &device, qreal width,
                Qt::Alignment alignment, qreal lineGap,
                qreal maxHeight = std::numeric_limits<qreal>::infinity());

    int lineCount() const { return int(m_lineTops.size()); }
    qreal height() const { return m_height; }
    // The height down to the foot of the last line, descenders included, whose baseline lies
    // within limit: a box of that height shows whole lines only. 0 when no line fits.
    qreal heightOfLinesWithin(qreal limit) const;
    void draw(QPainter &painter, const QPointF &topLeft) const;

private:
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    qreal m_height = 0;
    qreal m_lineHeight = 0;
    qreal m_ascent = 0;
    std::vector<qreal> m_lineTops;
};
