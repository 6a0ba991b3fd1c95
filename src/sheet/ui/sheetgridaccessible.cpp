// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetgridaccessible.h"

#include "sheetgrid.h"

#include <QScrollBar>

#include <algorithm>

namespace {

// The rows a screen reader is told of: none for an empty table, whose one blank row only keeps
// the grid's shape.
QList<QStringList> shownRows(const QList<QStringList> &cells, bool empty)
{
    return empty ? QList<QStringList>() : cells;
}

// Compares the two tails from the given rows on. The sizes are checked first because this form of
// std::equal reads as many rows of b as a has left, and would run past the end of a shorter b.
bool sameRows(const QList<QStringList> &a, int fromA, const QList<QStringList> &b, int fromB)
{
    if (a.size() - fromA != b.size() - fromB)
        return false;
    return std::equal(a.cbegin() + fromA, a.cend(), b.cbegin() + fromB);
}

// When one list is the start of the other, the result is the shorter length, so an added last row
// is found at the old row count.
int firstDifference(const QList<QStringList> &a, const QList<QStringList> &b)
{
    const auto n = qMin(a.size(), b.size());
    int i = 0;
    while (i < n && a.at(i) == b.at(i))
        ++i;
    return i;
}

// One row added, one removed or one changed is told as such; anything else as a new table.
QAccessibleTableModelChangeEvent::ModelChangeType changeOf(const QList<QStringList> &before,
                                                           const QList<QStringList> &after, int &row)
{
    // From A, B, C to A, C the first difference is row 1; the old rows from 2 on equal the new
    // ones from 1 on, so row 1 was removed. Of equal neighbours the last counts as the one that
    // came or went: A, A to A removes row 1.
    row = firstDifference(before, after);
    if (after.size() == before.size() + 1 && sameRows(before, row, after, row + 1))
        return QAccessibleTableModelChangeEvent::RowsInserted;
    if (after.size() + 1 == before.size() && sameRows(before, row + 1, after, row))
        return QAccessibleTableModelChangeEvent::RowsRemoved;
    // The test of row against the size keeps row + 1 from passing the end when both lists are
    // equal.
    if (after.size() == before.size() && row < after.size() && sameRows(before, row + 1, after, row + 1))
        return QAccessibleTableModelChangeEvent::DataChanged;
    return QAccessibleTableModelChangeEvent::ModelReset;
}

// The cells are kept by row and column, which stay right when columns are shown or hidden.
quint64 cellKey(int row, int column)
{
    // Row 2, column 1 gives 0x200000001. Going through quint32 keeps a negative column from
    // spreading its sign bits over the row half.
    return (quint64(quint32(row)) << 32) | quint32(column);
}

int rowOfKey(quint64 key)
{
    return int(key >> 32);
}

// Makes the interface if the grid has none yet. The cast holds only while Qt's factory answers a
// SheetGrid with a SheetGridAccessible.
SheetGridAccessible *tableOf(SheetGrid *grid)
{
    return static_cast<SheetGridAccessible *>(QAccessible::queryAccessibleInterface(grid));
}

} // namespace

SheetGridAccessible::SheetGridAccessible(SheetGrid *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

SheetGridAccessible::~SheetGridAccessible()
{
    // Registering gave the cells to Qt's cache, not to this object, so they must be deleted there
    // by id or they would outlive their table.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

// Tells of every cell of rows first to last (inclusive) as created, destroyed or renamed. The
// desktop bridge passes these on where it drops a table's change of rows.
static void announceCells(SheetGridAccessible *table, int first, int last, QAccessible::Event type)
{
    // A last row of -1, as from an empty list, runs no pass. cellAt makes a cell that nobody asked
    // for before, so even a cell about to go has an interface to be named by.
    for (int row = first; row <= last; ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (QAccessibleInterface *cell = table->cellAt(row, column)) {
                QAccessibleEvent event(cell, type);
                QAccessible::updateAccessibility(&event);
            }
}

void SheetGridAccessible::announceRowsLeaving(SheetGrid *grid, const QList<QStringList> &after,
                                              bool willBeEmpty)
{
    // Works only while the grid still holds its old rows, because cellAt refuses a row beyond the
    // current count. An inserted or changed row takes no cell away, so neither is told of here.
    if (!QAccessible::isActive())
        return;
    const QList<QStringList> old = shownRows(grid->cells(), grid->showsEmptyTable());
    const QList<QStringList> now = shownRows(after, willBeEmpty);
    if (old == now)
        return;
    int row = 0;
    const auto type = changeOf(old, now, row);
    if (type == QAccessibleTableModelChangeEvent::RowsRemoved)
        announceCells(tableOf(grid), row, row, QAccessible::ObjectDestroyed);
    else if (type == QAccessibleTableModelChangeEvent::ModelReset)
        announceCells(tableOf(grid), 0, int(old.size()) - 1, QAccessible::ObjectDestroyed);
}

void SheetGridAccessible::announceRows(SheetGrid *grid, const QList<QStringList> &before, bool wasEmpty)
{
    if (!QAccessible::isActive())
        return;
    const QList<QStringList> old = shownRows(before, wasEmpty);
    const QList<QStringList> now = shownRows(grid->cells(), grid->showsEmptyTable());
    if (old == now)
        return;
    // Must run once the grid holds the new rows. Given the same two lists, changeOf finds the same
    // kind of change here as in announceRowsLeaving, so the two halves match.
    int row = 0;
    const auto type = changeOf(old, now, row);
    SheetGridAccessible *table = tableOf(grid);
    QAccessibleTableModelChangeEvent event(grid, type);
    // A reset concerns the whole table and carries no range; the other kinds always concern one
    // row over all shown columns.
    if (type != QAccessibleTableModelChangeEvent::ModelReset) {
        event.setFirstRow(row);
        event.setLastRow(row);
        event.setFirstColumn(0);
        event.setLastColumn(table->columnCount() - 1);
    }
    // Qt passes this event to modelChange, which drops the cells that no longer fit. The cells
    // told of below must be fetched after it, or they would be the old ones.
    QAccessible::updateAccessibility(&event);
    if (type == QAccessibleTableModelChangeEvent::RowsInserted)
        announceCells(table, row, row, QAccessible::ObjectCreated);
    else if (type == QAccessibleTableModelChangeEvent::DataChanged)
        announceCells(table, row, row, QAccessible::NameChanged);
    else if (type == QAccessibleTableModelChangeEvent::ModelReset)
        announceCells(table, 0, int(now.size()) - 1, QAccessible::ObjectCreated);
}

void SheetGridAccessible::announceColumns(SheetGrid *grid)
{
    if (!QAccessible::isActive())
        return;
    // With grid column 0 hidden, table column 0 is grid column 1; once it is shown, the same
    // number means another column. The reset makes modelChange drop every cell.
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void SheetGridAccessible::announceCurrentRow(SheetGrid *grid, bool selectionChanged)
{
    if (!QAccessible::isActive())
        return;
    SheetGridAccessible *table = tableOf(grid);
    // Null when the grid lacks the focus or has no rows; then only the selection is told of. The
    // focus goes out last, after the selection it belongs to.
    QAccessibleInterface *cell = table->focusChild();
    if (selectionChanged) {
        if (table->selectedRowCount() > 0) {
            QAccessibleEvent selected(table->cellAt(table->selectedRows().first(), 0),
                                      QAccessible::Selection);
            QAccessible::updateAccessibility(&selected);
        } else {
            // With no rows there is no cell to name, so the table itself reports that its
            // selection changed.
            QAccessibleEvent cleared(table, QAccessible::SelectionWithin);
            QAccessible::updateAccessibility(&cleared);
        }
    }
    if (cell) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

SheetGrid *SheetGridAccessible::grid() const
{
    return static_cast<SheetGrid *>(widget());
}

void *SheetGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The table interface is a second base class with its own address inside the object, so the
    // cast must come before the pointer turns into void.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SheetGridAccessible::text(QAccessible::Text t) const
{
    // A name set on the widget itself wins over the category's caption.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return categoryCaption(grid()->category());
    return QAccessibleWidget::text(t);
}

int SheetGridAccessible::gridColumn(int column) const
{
    // Counts down over the shown columns. With grid column 0 hidden, table column 1 skips 0,
    // passes 1 and returns 2. A negative or too large column ends in -1.
    for (int c = 0; c < grid()->columnCount(); ++c) {
        if (grid()->isColumnHidden(c))
            continue;
        if (column-- == 0)
            return c;
    }
    return -1;
}

int SheetGridAccessible::columnCount() const
{
    int shown = 0;
    for (int c = 0; c < grid()->columnCount(); ++c)
        shown += grid()->isColumnHidden(c) ? 0 : 1;
    return shown;
}

int SheetGridAccessible::rowCount() const
{
    return grid()->showsEmptyTable() ? 0 : grid()->rowCount();
}

QString SheetGridAccessible::columnDescription(int column) const
{
    // Chosen by grid column, so hiding one does not shift the descriptions; the -1 of an unknown
    // column gets an empty text.
    switch (gridColumn(column)) {
    case 0:
        return QStringLiteral("Цена за единицу");
    case 1:
        switch (grid()->category()) {
        case TCategory::Features:
            return QStringLiteral("Особенность");
        case TCategory::Rituals:
            return QStringLiteral("Ритуал");
        default:
            return QStringLiteral("Навык");
        }
    case 2:
        return QStringLiteral("Количество единиц");
    default:
        return {};
    }
}

int SheetGridAccessible::childCount() const
{
    const QScrollBar *bar = grid()->scrollBar();
    // The scroll bar is the last child, after all cells, and counts only while it is visible.
    return rowCount() * columnCount() + (bar && bar->isVisible() ? 1 : 0);
}

QAccessibleInterface *SheetGridAccessible::child(int index) const
{
    // Cells are numbered row by row: with two columns, index 5 is row 2, column 1. The division is
    // reached only when there are cells, so the column count is not zero there.
    const int cells = rowCount() * columnCount();
    if (index >= 0 && index < cells)
        return cellAt(index / columnCount(), index % columnCount());
    if (index == cells && childCount() > cells)
        return QAccessible::queryAccessibleInterface(grid()->scrollBar());
    return nullptr;
}

int SheetGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // The reverse of child(). A cell of another table or one past the current rows or columns gets
    // -1, not the number of some other child.
    if (const auto *cell = dynamic_cast<const SheetGridCell *>(child)) {
        if (cell->isValid() && cell->table() == this)
            return cell->rowIndex() * columnCount() + cell->columnIndex();
        return -1;
    }
    // Without the test for an object, an interface that has none would match a grid without a
    // scroll bar.
    if (child->object() && child->object() == grid()->scrollBar() &&
        childCount() > rowCount() * columnCount())
        return rowCount() * columnCount();
    return -1;
}

QAccessibleInterface *SheetGridAccessible::childAt(int x, int y) const
{
    // cellRect is in the grid's coordinates, the point in the screen's. A point on no cell is left
    // to the base class.
    const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (grid()->cellRect(row, gridColumn(column)).contains(at))
                return cellAt(row, column);
    return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface *SheetGridAccessible::focusChild() const
{
    if (!grid()->hasFocus() || rowCount() == 0)
        return nullptr;
    // The focus frame sits on the name, as the grid draws it.
    for (int column = 0; column < columnCount(); ++column)
        if (gridColumn(column) == 1)
            return cellAt(grid()->selectedRow(), column);
    // Reached when the name column is hidden: the first shown column then stands for the row.
    return cellAt(grid()->selectedRow(), 0);
}

QAccessibleInterface *SheetGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const quint64 key = cellKey(row, column);
    QAccessible::Id id = m_cells.value(key);
    // Each place gets one cell, made on first use and then reused. SheetGridCell::state() relies
    // on this when it compares pointers to find the focused cell.
    if (!id) {
        id = QAccessible::registerAccessibleInterface(
            new SheetGridCell(const_cast<SheetGridAccessible *>(this), row, column));
        m_cells.insert(key, id);
    }
    return QAccessible::accessibleInterface(id);
}

int SheetGridAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

// The selected row is the one Delete and Insert act on, which a grid with rows always has,
// highlighted or not.
QList<int> SheetGridAccessible::selectedRows() const
{
    return rowCount() > 0 ? QList<int>{grid()->selectedRow()} : QList<int>{};
}

bool SheetGridAccessible::isRowSelected(int row) const
{
    // An empty table counts no rows here, so its blank row is not reported as selected even if the
    // grid holds it so.
    return row >= 0 && row < rowCount() && row == grid()->selectedRow();
}

int SheetGridAccessible::selectedCellCount() const
{
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface *> SheetGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    for (int row : selectedRows())
        for (int column = 0; column < columnCount(); ++column)
            cells << cellAt(row, column);
    return cells;
}

bool SheetGridAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    grid()->setCurrentCell(row, 1);
    return true;
}

void SheetGridAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // A row inserted at 2 leaves the cells of rows 0 and 1 with their ids; those from 2 on now
    // stand for other entries and are dropped.
    switch (event->modelChangeType()) {
    case QAccessibleTableModelChangeEvent::RowsInserted:
    case QAccessibleTableModelChangeEvent::RowsRemoved:
        dropCellsFrom(event->firstRow());
        break;
    case QAccessibleTableModelChangeEvent::DataChanged:
        // The cells read their text afresh.
        break;
    default:
        dropCellsFrom(0);
    }
}

void SheetGridAccessible::dropCellsFrom(int row)
{
    // erase gives the next entry, so the iterator moves on by itself only when nothing is erased.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (rowOfKey(it.key()) >= row) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_cells.erase(it);
        } else {
            ++it;
        }
    }
}

SheetGridCell::SheetGridCell(SheetGridAccessible *table, int row, int column)
    : m_grid(table->grid()), m_row(row), m_column(column)
{
}

const SheetGridAccessible *SheetGridCell::owner() const
{
    // Null once the grid is gone, so callers check isValid() first.
    return static_cast<const SheetGridAccessible *>(table());
}

QRect SheetGridCell::gridRect() const
{
    return m_grid->cellRect(m_row, owner()->gridColumn(m_column));
}

void *SheetGridCell::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

QAccessibleInterface *SheetGridCell::table() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QAccessibleInterface *SheetGridCell::parent() const
{
    return table();
}

bool SheetGridCell::isValid() const
{
    // The grid is tested first because owner() is null without it. Lower bounds need no test, as
    // cellAt makes no cell with a negative row or column.
    return m_grid && m_row < owner()->rowCount() && m_column < owner()->columnCount();
}

QWindow *SheetGridCell::window() const
{
    return m_grid ? table()->window() : nullptr;
}

QString SheetGridCell::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name:
        return m_grid->cellText(m_row, owner()->gridColumn(m_column));
    case QAccessible::Description:
        return owner()->columnDescription(m_column);
    default:
        return {};
    }
}

QRect SheetGridCell::rect() const
{
    if (!isValid())
        return {};
    const QRect r = gridRect();
    return {m_grid->mapToGlobal(r.topLeft()), r.size()};
}

bool SheetGridCell::isSelected() const
{
    return isValid() && owner()->isRowSelected(m_row);
}

QAccessible::State SheetGridCell::state() const
{
    QAccessible::State s;
    // The rest reads the grid, so a cell that lost its place reports only that it is invalid.
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = isSelected();
    s.focused = table()->focusChild() == this;
    // Rows scrolled out of the grid are there, but not on the screen.
    if (!m_grid->contentsRect().intersects(gridRect()))
        s.offscreen = true;
    if (!m_grid->isVisible())
        s.invisible = true;
    return s;
}
