// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "panelring.h"

#include <QApplication>

namespace {

// Null is a valid answer here: it covers a panel added without a first control and a last control
// deleted since, which its QPointer turns to null. Visibility is asked relative to the window, so
// a control counts even while the window itself is not shown.
bool canTakeFocus(const QWidget *w)
{
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && (w->focusPolicy() & Qt::TabFocus);
}

} // namespace

PanelRing::PanelRing(QWidget *window) : QObject(window), m_window(window)
{
    // When the focus leaves the program or its window, panelOf gives -1 and each panel's last
    // control stays remembered.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        const int panel = panelOf(now);
        if (panel >= 0)
            m_panels[panel].last = now;
    });
}

void PanelRing::addPanel(const QList<QWidget *> &members, QWidget *first)
{
    m_panels.append({members, first, {}});
}

int PanelRing::panelOf(const QWidget *widget) const
{
    if (!widget || widget->window() != m_window)
        return -1;
    for (int i = 0; i < m_panels.size(); ++i)
        for (const QWidget *m : m_panels.at(i).members)
            if (m == widget || m->isAncestorOf(widget))
                return i;
    return -1;
}

QWidget *PanelRing::entryOf(const Panel &panel) const
{
    if (canTakeFocus(panel.last))
        return panel.last;
    if (canTakeFocus(panel.first))
        return panel.first;
    // The first control of the panel in the window's Tab order that can take the focus.
    for (QWidget *w = m_window->nextInFocusChain(); w && w != m_window; w = w->nextInFocusChain()) {
        for (const QWidget *m : panel.members)
            if ((m == w || m->isAncestorOf(w)) && canTakeFocus(w))
                return w;
    }
    return nullptr;
}

bool PanelRing::move(int step)
{
    const int count = int(m_panels.size());
    if (count == 0)
        return false;
    int panel = panelOf(QApplication::focusWidget());
    // Outside every panel the start is chosen so that the first step lands on an end: of three
    // panels, step 1 gives (-1 + 1 + 3) % 3 = 0 and step -1 gives (0 - 1 + 3) % 3 = 2.
    if (panel < 0)
        panel = step > 0 ? -1 : 0;
    // From inside a panel, the last of the count tries is that panel itself.
    for (int i = 0; i < count; ++i) {
        panel = (panel + step + count) % count;
        if (QWidget *w = entryOf(m_panels.at(panel))) {
            w->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
