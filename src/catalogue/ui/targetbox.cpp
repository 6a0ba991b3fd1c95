// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "targetbox.h"

#include "common/ui/accessiblecombobox.h"

#include <QWheelEvent>

TargetBox::TargetBox(QWidget *parent) : QComboBox(parent)
{
    AccessibleComboBox::useFor(this);
    // A wheel passing over the box must not take the focus.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_stepping)
            emit chosenFromList(index);
    });
}

void TargetBox::keyPressEvent(QKeyEvent *event)
{
    m_stepping = true;
    QComboBox::keyPressEvent(event);
    m_stepping = false;
}

void TargetBox::wheelEvent(QWheelEvent *event)
{
    // A wheel passing over the box must not show a target other than the one loaded.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    m_stepping = true;
    QComboBox::wheelEvent(event);
    m_stepping = false;
}
