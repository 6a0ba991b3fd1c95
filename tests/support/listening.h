// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// A screen reader's bridge as the tests see it: turned on in-process, every event handed to a
// handler. Only for tests that link Qt's GuiPrivate, where that switch lives.
#include <QAccessible>
#include <QScopeGuard>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Turns the bridge on as a screen reader connecting does, with handler seeing every event, and
// off again when the returned guard goes.
inline auto listenWith(QAccessible::UpdateHandler handler)
{
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    platform->setActive(true);
    QAccessible::installUpdateHandler(handler);
    return qScopeGuard([platform] {
        QAccessible::installUpdateHandler(nullptr);
        platform->setActive(false);
    });
}

// The text of a notification the event shows, as a screen reader reads it then; null for any
// other event.
inline QString shownNotification(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::ObjectShow && event->accessibleInterface() &&
        event->accessibleInterface()->role() == QAccessible::Notification)
        return event->accessibleInterface()->text(QAccessible::Name);
    return {};
}
