// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "textfit.h"

#include <algorithm>
#include <cmath>

namespace textfit {

QFont shrunkToWidth(const QFont &font, qreal width, qreal smallest, const WidthOf &widthOf)
{
    QFont fitted = font;
    const bool pixels = font.pixelSize() > 0;
    // Shaping and hinting make the width not quite proportional to the size: a step or two more
    // take the rest, a pixel at a time at the least.
    for (int step = 0; step < 6; ++step) {
        const qreal natural = widthOf(fitted);
        const qreal size = pixels ? fitted.pixelSize() : fitted.pointSizeF();
        if (natural <= width || size <= smallest)
            break;
        const qreal next = std::max(smallest, size * width / natural * 0.995);
        if (pixels)
            fitted.setPixelSize(
                std::max(int(std::ceil(smallest)), std::min(fitted.pixelSize() - 1, int(next))));
        else
            fitted.setPointSizeF(next);
    }
    return fitted;
}

} // namespace textfit
