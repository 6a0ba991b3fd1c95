// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "menureach.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>

namespace {

class DisabledItemsReachedStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void letDisabledItemsBeReached(QMenu *menu)
{
    // One style for every menu, over the application's own, so the menus look as before; the
    // application owns it, as it outlives every window.
    static QPointer<QStyle> style;
    if (!style) {
        style = new DisabledItemsReachedStyle;
        style->setParent(qApp);
    }
    menu->setStyle(style);
}
