// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QApplication>
#include <QPointer>
#include <QStyle>

// One style of a kind for the whole program, over the application's own (a QProxyStyle made
// without a base); the application owns it, as it outlives every window.
template <class Style> QStyle *sharedStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new Style;
        style->setParent(qApp);
    }
    return style.data();
}
