// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QListWidget>

// A list of catalogue entries: reports an entry when the user clicks it or moves to it with the keys, and
// never when the list moves its current item by itself (as on taking the focus).
class EntryList : public QListWidget
{
    Q_OBJECT
public:
    enum { kItemHeight = 13 };

    explicit EntryList(QWidget *parent = nullptr);

    QStringList itemTexts() const;
    // Replaces the items and the selection, reporting nothing.
    void setItemsAndSelection(const QStringList &items, int selected);

signals:
    void entryChosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
