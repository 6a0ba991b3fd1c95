// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

#include <QFrame>
#include <QList>

class QScrollBar;

// One sheet table: price, name and (for the attributes) units, with the price column kept out
// of sight. It draws its cells itself, the way a table view of the style draws them, and makes
// its scroll bar only when the rows outgrow it: the main window holds nine of these, and a
// full item view for each would cost more than the rest of the window. Key releases are
// reported for the row changes. A screen reader reads it as a table (SheetGridAccessible).
class SheetGrid : public QFrame
{
    Q_OBJECT
public:
    enum { kRowHeight = 15 };

    SheetGrid(TCategory category, const QList<int> &columnWidths, QWidget *parent = nullptr);

    TCategory category() const { return m_category; }
    // The row the keys act on; a grid always has one.
    int selectedRow() const;
    void showTable(const TSheetTable &table);
    QString cellText(int row, int column) const;
    const QList<QStringList> &cells() const { return m_cells; }
    // The one blank row of an empty table.
    bool showsEmptyTable() const { return m_empty; }
    // Where a cell is drawn, in the grid's coordinates; empty for a hidden column.
    QRect cellRect(int row, int column) const;

    int rowCount() const { return int(m_cells.size()); }
    int columnCount() const { return int(m_widths.size()); }
    int rowHeight(int) const { return kRowHeight; }
    // A hidden column reads as 0 wide.
    int columnWidth(int column) const;
    bool isColumnHidden(int column) const { return m_hidden.at(column); }
    void setColumnHidden(int column, bool hide);
    int currentRow() const { return m_current; }
    // Makes the row current and highlights it, as a click on it does.
    void setCurrentCell(int row, int column);
    bool isRowHighlighted(int row) const { return m_highlighted && row == m_current; }
    // Null until the rows first outgrow the grid.
    QScrollBar *scrollBar() const { return m_bar; }
    int topRow() const { return m_top; }

signals:
    // Delete as 46, Insert as 45, any other key as 0: the rules know only those two.
    void keyReleased(TCategory category, int row, int key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRect cellArea() const;
    int fullRowsShown() const;
    int rowAt(const QPoint &pos) const;
    void layoutScrollBar();
    void moveCurrent(int row);
    void scrollTo(int row);

    TCategory m_category;
    QList<int> m_widths;
    QList<bool> m_hidden;
    QList<QStringList> m_cells;
    bool m_empty = true;
    int m_current = 0;
    bool m_highlighted = false;
    int m_top = 0;
    QScrollBar *m_bar = nullptr;
};
