// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The panels of a window in a ring, as F6 and Shift+F6 walk them in desktop programs: the focus
// goes to the control last used in the next (or previous) panel, or to the panel's first control
// when that one cannot take the focus. A panel that has no control able to take it is passed by.
class PanelRing : public QObject
{
    Q_OBJECT
public:
    explicit PanelRing(QWidget *window);

    // members: the panel's controls or the boxes that hold them; first: where it is entered.
    void addPanel(const QList<QWidget *> &members, QWidget *first);
    // The panel after (step 1) or before (step -1) the one with the focus; false when no panel
    // could take the focus.
    bool move(int step);
    // The panel holding the widget, -1 for none.
    int panelOf(const QWidget *widget) const;

private:
    struct Panel
    {
        QList<QWidget *> members;
        QWidget *first = nullptr;
        QPointer<QWidget> last;
    };
    QWidget *entryOf(const Panel &panel) const;

    QWidget *m_window;
    QList<Panel> m_panels;
};
