// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

namespace {

// Its name is the text told. It is kept out of the focus chain and out of sight, so nothing
// but the showing event reaches a screen reader.
class AccessibleAnnouncer : public QAccessibleWidget
{
public:
    explicit AccessibleAnnouncer(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *announcerFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer"))
        if (auto *announcer = qobject_cast<Announcer *>(object))
            return new AccessibleAnnouncer(announcer);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    Q_UNUSED(installed)
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, &Announcer::tellWhenActive);
}

void Announcer::announce(const QString &text)
{
    m_settle->stop();
    m_text = text;
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    tellWhenActive();
}

void Announcer::announceSettled(const QString &text)
{
    m_text = text;
    if (QAccessible::isActive() && !text.isEmpty())
        m_settle->start();
}

void Announcer::tellWhenActive()
{
    if (!QAccessible::isActive())
        return;
    QWidget *w = window();
    if (w->isVisible() && !w->isActiveWindow()) {
        if (!m_waiting)
            w->installEventFilter(this);
        m_waiting = true;
        return;
    }
    tell();
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (m_waiting && watched == window() && event->type() == QEvent::WindowActivate) {
        m_waiting = false;
        watched->removeEventFilter(this);
        // The focus is handed back after the activation, and spoken: the text comes after it.
        m_settle->start();
    }
    return QWidget::eventFilter(watched, event);
}

void Announcer::tell()
{
    // A showing notification is what Orca speaks of an object that has not the focus; the
    // widget itself stays hidden, so the look and the focus chain never change.
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}
