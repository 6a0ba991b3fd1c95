// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

#include <QToolButton>

// A category caption on the sheet: a flat button whose click (clicked()) opens the category's
// catalogue, and which a screen reader sees as a button named by the caption, with its press.
// It looks as a caption does, the caption's text in the window text colour with no panel, not
// even under the mouse, and takes no focus: the keyboard opens a category from its table.
class CategoryLabel : public QToolButton
{
    Q_OBJECT
public:
    CategoryLabel(TCategory category, QWidget *parent = nullptr);

    TCategory category() const { return m_category; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TCategory m_category;
};
