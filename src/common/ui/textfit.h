// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QFont>

#include <functional>

// A fixed label set smaller where its face is wider than the one its box was measured for (a
// substitute font on a system without the layout's own): the printed sheet's labels and the
// windows' labels alike.
namespace textfit {

// How wide the text is in the given font, as the caller lays it out.
using WidthOf = std::function<qreal(const QFont &)>;

// The font at the largest size, down to smallest, at which the text is no wider than width; the
// font itself when it fits already. The size is in the font's own unit: pixels for a font sized in
// pixels, points otherwise, and a font in pixels keeps a whole number of them. Where even the
// smallest is too wide, the caller cuts the text at its box's edge.
QFont shrunkToWidth(const QFont &font, qreal width, qreal smallest, const WidthOf &widthOf);

} // namespace textfit
