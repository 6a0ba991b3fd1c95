// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

#include <QList>
#include <QTableView>

class QMenu;
class QScrollBar;
class SheetTableModel;

// One sheet table: a table view over its model, without headers, in rows 15 pixels high and
// columns of fixed widths, since the window places every control at fixed pixels. Its columns are counted as the grid's: the price (kept out of sight), the
// name and, for the attributes, the units. Key releases are reported for the row changes; the
// row menu and F2 report theirs as the keys they stand for.
class SheetGrid : public QTableView
{
    Q_OBJECT
public:
    enum { kRowHeight = 15 };

    SheetGrid(TCategory category, const QList<int> &columnWidths, QWidget *parent = nullptr);

    TCategory category() const { return m_category; }
    SheetTableModel *tableModel() const { return m_model; }
    // The row the keys act on; a grid always has one.
    int selectedRow() const;
    // True when the rows changed.
    bool showTable(const TSheetTable &table);
    // By the grid's columns: 0 the price, 1 the name, 2 the units.
    QString cellText(int row, int column) const;
    bool showsEmptyTable() const;
    int rowCount() const;
    // The grid's columns, the hidden price among them.
    int gridColumnCount() const { return int(m_widths.size()); }
    // The fixed width of a grid column in pixels; the price's is kept though it never shows.
    int gridColumnWidth(int column) const { return m_widths.at(column); }
    // Makes the row current and highlights it, as a click on it does.
    void setCurrentCell(int row, int column);
    bool isRowHighlighted(int row) const;
    // Null until the rows first outgrow the grid.
    QScrollBar *scrollBar() const;
    int topRow() const;
    // Tells a listening screen reader of the focused cell again, its row's name followed by
    // what the change left ("Плюшки: 96"), as it is after a row change; the next move drops it.
    void tellAfterChange(const QString &text);
    // The menu of the current row: change its units (attributes only) and delete it.
    QMenu *rowMenu();

signals:
    // Every key released, as the row command it asks for: Delete deletes the row, Insert and F2
    // change its value, any other key is RowCommand::None. The row menu asks the same way.
    void keyReleased(TCategory category, int row, RowCommand command);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void moveCurrent(int row);
    // The cell the keys act on, kept apart from the view's current index: a screen reader reads
    // a table's current cell as focused, so only a grid with the focus has one.
    QModelIndex keyCell() const;
    void setKeyCell(const QModelIndex &index, QItemSelectionModel::SelectionFlags flags);
    QPoint menuPosition() const;
    void showRowMenu(const QPoint &globalPos);
    void showRowMenuByKey();
    void reportCommand(RowCommand command);
    void tellCurrentCell();

    TCategory m_category;
    QList<int> m_widths;
    SheetTableModel *m_model;
    QMenu *m_menu = nullptr;
    bool m_outgrown = false;
    int m_keyRow = 0;
    int m_keyColumn = 0;
    bool m_quietCurrent = false;
};
