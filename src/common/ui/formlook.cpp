// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "formlook.h"

#include "common/ui/derivedcolours.h"
#include "common/ui/sharedstyle.h"
#include "common/ui/textfit.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace formlook {

namespace {
QFont pixelFont(const QStringList &families, int pixelSize, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The click rectangle is also the rectangle the accessibility bridge reports for the button.
class WholeAreaClickStyle : public QProxyStyle
{
public:
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if ((element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) && option)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};
// Frames drawn whole at a fractional scale (1.25, 1.5, 1.75). The styles draw a frame's lines
// centred on the box's edges, half inside it and half outside; at a whole scale the outer half
// falls on pixels inside the box anyway, at a fractional one it falls outside the box, where it is
// cut off, and the side is lost. Half a pixel inwards, the lines lie wholly inside the box.
class WholePixelFrameStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        if (element != PE_Frame || ratio == std::floor(ratio)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->translate(0.5, 0.5);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
    }
};
} // namespace

// "MS Sans Serif" and "Georgia" are rarely present; these faces have the same widths closely
// enough for the fixed layouts.
QFont sansFont(int pixelSize, bool bold)
{
    return pixelFont({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, pixelSize, bold);
}

QFont serifFont(int pixelSize, bool bold)
{
    return pixelFont({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}, pixelSize, bold);
}

void applyFormLook(QWidget *form)
{
    form->setFont(sansFont());
    DerivedColours::derive(form, QPalette::Window,
                           [](const QWidget &w) { return w.palette().color(QPalette::Button); });
    form->setAutoFillBackground(true);
}

namespace {
qreal channelLuminance(int value)
{
    const qreal c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

qreal relativeLuminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channelLuminance(rgb.red()) + 0.7152 * channelLuminance(rgb.green()) +
           0.0722 * channelLuminance(rgb.blue());
}
} // namespace

qreal contrastRatio(const QColor &a, const QColor &b)
{
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &accent, const QColor &background)
{
    if (contrastRatio(accent, background) >= kLeastTextContrast)
        return accent;
    // Towards white on a dark background, towards black on a light one; white or black at the
    // end always have the contrast wanted, except on a middle grey, where the better one stands.
    // A colour that must change aims a little higher, so that the tint of a group box behind the
    // text and the soft edges of thin strokes keep it above the least.
    constexpr qreal aim = kLeastTextContrast + 0.5;
    const QColor target = relativeLuminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    const QColor from = accent.toRgb();
    for (int step = 1; step <= 20; ++step) {
        const qreal t = step / 20.0;
        const QColor mixed(qRound(from.red() + (target.red() - from.red()) * t),
                           qRound(from.green() + (target.green() - from.green()) * t),
                           qRound(from.blue() + (target.blue() - from.blue()) * t));
        if (contrastRatio(mixed, background) >= aim)
            return mixed;
    }
    return target;
}

namespace {
// The colour a text is drawn on: the background of the nearest of the widget and its parents that
// paints one, for every accent of the program the form's button face. The widget's own window
// colour is not always that: a platform theme may give labels a palette of their own (qt6ct does),
// and Qt then keeps the scheme's window colour there.
QColor backgroundBehind(const QWidget &widget)
{
    for (const QWidget *w = &widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return widget.palette().color(QPalette::Window);
}
} // namespace

void setAccentText(QWidget *widget, const QColor &accent)
{
    DerivedColours::derive(widget, QPalette::WindowText,
                           [accent](const QWidget &w) { return readableOn(accent, backgroundBehind(w)); });
}

void setAccentText(QWidget *widget, QPalette::ColorRole accent)
{
    DerivedColours::derive(widget, QPalette::WindowText, [accent](const QWidget &w) {
        return readableOn(w.palette().color(accent), backgroundBehind(w));
    });
}

void keepFrameWhole(QFrame *box)
{
    box->setStyle(sharedStyle<WholePixelFrameStyle>());
}

void clickAcrossWidth(QAbstractButton *button)
{
    button->setStyle(sharedStyle<WholeAreaClickStyle>());
}

void fitLabels(const std::vector<std::pair<QLabel *, int>> &boxes)
{
    // In whole pixels, whatever unit the form's face was given in.
    const auto inPixels = [](const QFont &font) {
        QFont f = font;
        f.setPixelSize(QFontInfo(font).pixelSize());
        return f;
    };
    int size = std::numeric_limits<int>::max();
    for (const auto &[label, width] : boxes) {
        if (label->sizeHint().width() <= width)
            continue;
        // The label's own measure of its text: its size hint, margins and indent included.
        const auto widthOf = [label = label](const QFont &font) {
            label->setFont(font);
            return qreal(label->sizeHint().width());
        };
        size = std::min(size,
                        textfit::shrunkToWidth(inPixels(label->font()), width, kSmallestLabelPixels, widthOf)
                            .pixelSize());
    }
    if (size == std::numeric_limits<int>::max())
        return;
    for (const auto &[label, width] : boxes) {
        QFont font = inPixels(label->font());
        font.setPixelSize(std::min(size, font.pixelSize()));
        label->setFont(font);
        if (label->width() > width)
            label->resize(width, label->height());
    }
}

void fitLabel(QLabel *label, int width)
{
    fitLabels({{label, width}});
}

void fitBefore(const std::vector<std::pair<QLabel *, const QWidget *>> &rows)
{
    std::vector<std::pair<QLabel *, int>> boxes;
    boxes.reserve(rows.size());
    for (const auto &[label, control] : rows)
        boxes.emplace_back(label, control->x() - kLabelGap - label->x());
    fitLabels(boxes);
}

QIcon picture(const QString &resource)
{
    static QHash<QString, QIcon> read;
    auto it = read.find(resource);
    if (it == read.end()) {
        QIcon icon(resource);
        QString dense = resource;
        dense.insert(dense.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        icon.addFile(dense);
        it = read.insert(resource, icon);
    }
    return *it;
}

void limitDrawnText(QStyleOptionViewItem *option)
{
    QString &text = option->text;
    if (text.size() <= kDrawnCellChars)
        return;
    // Never between the two halves of a character outside the basic plane.
    text.truncate(text.at(kDrawnCellChars - 1).isHighSurrogate() ? kDrawnCellChars - 1 : kDrawnCellChars);
}

} // namespace formlook
