// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "menureach.h"

#include "sharedstyle.h"

#include <QMenu>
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
    // Over the application's own style, so the menus look as before.
    menu->setStyle(sharedStyle<DisabledItemsReachedStyle>());
}
