// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QListWidget>

// A list of catalogue entries. It tells how an entry was reached: clicked with the mouse, or
// browsed to with the keys (the arrows, Home, End, the pages, Space on the current entry), and
// when Enter is pressed on an entry. It reports nothing when it moves its current item by itself
// (as on taking the focus).
class EntryList : public QListWidget
{
    Q_OBJECT
public:
    enum { kItemHeight = 13 };

    explicit EntryList(QWidget *parent = nullptr);

    QStringList itemTexts() const;
    // Replaces the items and the selection, reporting nothing. details: what a screen reader
    // tells of each item after its name (none where the list is shorter).
    void setItemsAndSelection(const QStringList &items, int selected, const QStringList &details = {});

signals:
    void entryClicked(int row);
    void entryBrowsed(int row);
    // Comes after entryBrowsed when Enter chose an entry not yet selected.
    void entryEntered(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Tells a screen reader of the entry chosen, as the focus within the list.
    void tellCurrentEntry();
    // Selects the current entry when nothing is selected; true when it did.
    bool browseToCurrent();
};
