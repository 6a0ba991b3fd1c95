// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "derivedcolours.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

DerivedColours::DerivedColours(QWidget *widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

void DerivedColours::derive(QWidget *widget, QPalette::ColorRole role, Rule rule)
{
    auto *self = widget->findChild<DerivedColours *>(QString(), Qt::FindDirectChildrenOnly);
    if (!self)
        self = new DerivedColours(widget);
    const auto same = std::find_if(self->m_rules.begin(), self->m_rules.end(),
                                   [role](const auto &r) { return r.first == role; });
    if (same != self->m_rules.end())
        same->second = std::move(rule);
    else
        self->m_rules.emplace_back(role, std::move(rule));
    self->apply(true);
}

bool DerivedColours::eventFilter(QObject *watched, QEvent *event)
{
    // A new application palette reaches each widget as a PaletteChange once Qt has resolved it
    // into the widget's palette. Whether a label then also takes its parent's new background
    // depends on the platform theme (qt6ct gives labels a palette of their own), so a parent's
    // change works out the colours inside it again too.
    if (event->type() == QEvent::PaletteChange && watched == parent())
        apply(false);
    return false;
}

void DerivedColours::apply(bool always, bool withInner) const
{
    auto *widget = static_cast<QWidget *>(parent());
    QPalette p = widget->palette();
    bool changed = always;
    for (const auto &[role, rule] : m_rules) {
        // One colour for all groups, worked out from the group the widget shows now, as a colour
        // given once with QPalette::setColor(role, colour) would be.
        const QColor colour = rule(*widget);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            changed = changed || p.color(group, role) != colour;
        p.setColor(role, colour);
    }
    // The first time the roles are set whatever they were, so that the widget keeps them when a
    // new application palette comes; later only what differs, so that the PaletteChange this
    // sends does not come back for ever.
    if (changed)
        widget->setPalette(p);
    if (!withInner)
        return;
    // Every one inside, however deep, once: the search goes through the whole tree already.
    for (const DerivedColours *inner : widget->findChildren<DerivedColours *>())
        if (inner != this)
            inner->apply(false, false);
}
