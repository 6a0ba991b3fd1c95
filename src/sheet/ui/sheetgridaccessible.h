// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

class SheetGrid;

// A sheet grid as a screen reader sees it: a table of the columns the user sees (the price stays
// out of sight here too), one row per bought entry and none for an empty table, its category as
// its name. Made by Qt's factory only when an assistive tool asks for it.
class SheetGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit SheetGridAccessible(SheetGrid *grid);
    ~SheetGridAccessible() override;

    // What the grid tells a listening screen reader. Both do nothing while none listens.
    static void announceRows(SheetGrid *grid, const QList<QStringList> &before, bool wasEmpty);
    // Called before the grid takes its new rows: the cells about to go are told of as destroyed.
    static void announceRowsLeaving(SheetGrid *grid, const QList<QStringList> &after, bool willBeEmpty);
    static void announceColumns(SheetGrid *grid);
    // The selected row (the one the keys act on), when it changed, and the cell with the focus,
    // if the grid has it.
    static void announceCurrentRow(SheetGrid *grid, bool selectionChanged);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    // The grid always keeps a row for the keys; only another row can take its place.
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    SheetGrid *grid() const;
    // The grid's column behind a column of the table.
    int gridColumn(int column) const;

private:
    // The cells made so far, by row and column; dropped where rows moved, so that an id always
    // stands for the same cell.
    void dropCellsFrom(int row);

    mutable QHash<quint64, QAccessible::Id> m_cells;
};

// One cell of a sheet grid, by row and table column; it reads the grid afresh on every call.
class SheetGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    SheetGridCell(SheetGridAccessible *table, int row, int column);

    void *interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    const SheetGridAccessible *owner() const;
    // In the grid's coordinates.
    QRect gridRect() const;

    QPointer<SheetGrid> m_grid;
    int m_row;
    int m_column;
};
