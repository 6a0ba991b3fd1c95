#include "wrappedtext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

TWrappedText::TWrappedText(const QString &text, const QFont &font, const QPaintDevice &device, qreal width,
                           Qt::Alignment alignment, qreal lineGap)
{
    const qreal lineHeight = QFontMetricsF(font, &device).height();
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    qreal y = 0;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        if (m_lineCount > 0)
            y += lineGap;
        if (paragraph.isEmpty()) {
            // An empty line still takes its place, as in the title's labels.
            ++m_lineCount;
            y += lineHeight;
            continue;
        }
        auto layout = std::make_unique<QTextLayout>(paragraph, font, &device);
        layout->setTextOption(option);
        layout->beginLayout();
        bool first = true;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            if (!first)
                y += lineGap;
            first = false;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += lineHeight;
            ++m_lineCount;
        }
        layout->endLayout();
        m_paragraphs.push_back(std::move(layout));
    }
    m_height = y;
}

void TWrappedText::draw(QPainter &painter, const QPointF &topLeft) const
{
    for (const auto &layout : m_paragraphs)
        layout->draw(&painter, topLeft);
}
