// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QComboBox>

// The editor's target box: an item taken from its list counts at once, while the arrow keys and
// the wheel only move the selection, which counts when the box is left.
class TargetBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TargetBox(QWidget *parent = nullptr);

signals:
    void chosenFromList(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_stepping = false;
};
