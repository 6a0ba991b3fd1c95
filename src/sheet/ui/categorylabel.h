// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

#include <QLabel>

// A category caption on the sheet; a click opens the category's catalogue.
class CategoryLabel : public QLabel
{
    Q_OBJECT
public:
    CategoryLabel(TCategory category, QWidget *parent = nullptr);

    TCategory category() const { return m_category; }
    // Opens the category as a click does: for the keyboard and for assistive tools.
    void click();

signals:
    void clicked(TCategory category);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TCategory m_category;
    bool m_pressed = false;
};
