// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetgrid.h"

#include "common/ui/formlook.h"
#include "sheet/sheetsession.h"
#include "sheettablemodel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Cells drawn as the style draws a view's items, without the hover highlight: a highlighted row
// is the row the keys act on, so no other row may look highlighted under the pointer.
class SheetCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        opt.state &= ~QStyle::State_MouseOver;
        // An inactive window keeps the highlight of the row the keys act on.
        if (opt.state & QStyle::State_Enabled)
            opt.palette.setCurrentColorGroup(QPalette::Normal);
        QStyledItemDelegate::paint(painter, opt, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        formlook::limitDrawnText(option);
    }
};

// A row command of a grid. Its keys wait while a menu is open: Qt gives a key to the shortcuts
// of the focus widget behind the open popup (Qt 6.4), where the menu has the keys.
class RowAction : public QAction
{
public:
    using QAction::QAction;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut && QApplication::activePopupWidget())
            return true;
        return QAction::event(event);
    }
};

} // namespace

SheetGrid::SheetGrid(TCategory category, const QList<int> &columnWidths, QWidget *parent)
    : QTableView(parent), m_category(category), m_widths(columnWidths),
      m_model(new SheetTableModel(category, this))
{
    setObjectName(QStringLiteral("SGrid%1").arg(tableNumber(category)));
    formlook::keepFrameWhole(this);
    setAccessibleName(categoryCaption(category));
    setModel(m_model);
    setItemDelegate(new SheetCellDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Tab leaves the grid for the next control, so the keyboard walks the window's controls in
    // their tab order; the arrow keys move within the grid.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    setAutoScroll(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The price is the grid's first column; the view starts at the name.
    for (int c = 1; c < m_widths.size(); ++c)
        horizontalHeader()->resizeSection(c - 1, m_widths.at(c));
    horizontalHeader()->setStretchLastSection(false);
    m_keyColumn = SheetTableModel::kNameColumn;
    // A screen reader selecting a row moves the row the keys act on, as a click does.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (rows.size() == 1 && rows.first().row() != m_keyRow)
            setKeyCell(m_model->index(rows.first().row(), m_keyColumn), QItemSelectionModel::NoUpdate);
    });
    // The corner button goes with the headers; the view would hide it only at its first layout.
    if (auto *corner = findChild<QAbstractButton *>())
        corner->hide();
    if (hasUnits(m_category))
        m_changeAction =
            addRowAction("acChangeUnits", QStringLiteral("Изменить значение"),
                         {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_F2)}, RowCommand::ChangeValue);
    m_deleteAction = addRowAction("acDeleteRow", QStringLiteral("Удалить"), {QKeySequence(Qt::Key_Delete)},
                                  RowCommand::DeleteRow);
}

QAction *SheetGrid::addRowAction(const char *objectName, const QString &text, const QList<QKeySequence> &keys,
                                 RowCommand command)
{
    auto *action = new RowAction(text, this);
    action->setObjectName(QLatin1String(objectName));
    action->setShortcuts(keys);
    // Each grid's keys act on its own rows, and only while it has the focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    // A held key acts once.
    action->setAutoRepeat(false);
    // The row menu shows and reads its items by their names alone.
    action->setShortcutVisibleInContextMenu(false);
    addAction(action);
    connect(action, &QAction::triggered, this,
            [this, command] { emit rowCommandRequested(m_category, selectedRow(), command); });
    return action;
}

int SheetGrid::rowCount() const
{
    return m_model->rowCount();
}

int SheetGrid::selectedRow() const
{
    return qBound(0, m_keyRow, rowCount() - 1);
}

QModelIndex SheetGrid::keyCell() const
{
    return m_model->index(selectedRow(), qBound(0, m_keyColumn, m_model->columnCount() - 1));
}

void SheetGrid::setKeyCell(const QModelIndex &index, QItemSelectionModel::SelectionFlags flags)
{
    m_keyRow = index.row();
    m_keyColumn = index.column();
    if (hasFocus()) {
        selectionModel()->setCurrentIndex(index, flags);
        return;
    }
    if (flags != QItemSelectionModel::NoUpdate)
        selectionModel()->select(index, flags);
    if (currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

bool SheetGrid::showsEmptyTable() const
{
    return m_model->table().isEmpty();
}

QString SheetGrid::cellText(int row, int column) const
{
    const TSheetTable &t = m_model->table();
    if (row < 0 || row >= t.rowCount() || column < 0 || column >= gridColumnCount())
        return {};
    const TSheetRow &r = t.Rows.at(row);
    return column == 0 ? r.Price : column == 1 ? r.Name : r.Units;
}

bool SheetGrid::isRowHighlighted(int row) const
{
    return selectionModel()->isRowSelected(row, {});
}

QScrollBar *SheetGrid::scrollBar() const
{
    return m_outgrown ? verticalScrollBar() : nullptr;
}

int SheetGrid::topRow() const
{
    return verticalScrollBar()->value();
}

bool SheetGrid::showTable(const TSheetTable &table)
{
    const int current = selectedRow();
    const bool highlighted = isRowHighlighted(current);
    const int rowsBefore = rowCount();
    if (!m_model->setTable(table))
        return false;
    if (rowCount() != rowsBefore) {
        // The rows, the scroll range and the bar's showing change together, not after the
        // event loop: setting the policy lays the bar out at once.
        updateGeometries();
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    if (rowCount() * kRowHeight > contentsRect().height())
        m_outgrown = true;
    // Rows dropped from the end take their highlight with them, and an emptied table shows none;
    // the current row stays where it was as far as the rows reach, on the cell it was on.
    const int row = qBound(0, current, rowCount() - 1);
    const QModelIndex index = m_model->index(row, qMax(0, m_keyColumn));
    if (highlighted && current < rowCount() && !table.isEmpty()) {
        setKeyCell(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clearSelection();
        setKeyCell(index, QItemSelectionModel::NoUpdate);
    }
    return true;
}

void SheetGrid::setCurrentCell(int row, int)
{
    moveCurrent(row);
}

void SheetGrid::moveCurrent(int row)
{
    m_model->setSpokenAfter(-1, {});
    const QModelIndex index = m_model->index(qBound(0, row, rowCount() - 1), qMax(0, m_keyColumn));
    setKeyCell(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void SheetGrid::keyPressEvent(QKeyEvent *event)
{
    const int page = qMax(1, contentsRect().height() / kRowHeight);
    const int row = selectedRow();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        moveCurrent(row - 1);
        return;
    case Qt::Key_Down:
        moveCurrent(row + 1);
        return;
    case Qt::Key_PageUp:
        moveCurrent(row - page);
        return;
    case Qt::Key_PageDown:
        moveCurrent(row + page);
        return;
    case Qt::Key_Home:
        moveCurrent(0);
        return;
    case Qt::Key_End:
        moveCurrent(rowCount() - 1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Between the row's cells, so a screen reader reads each under its header; the
        // highlighted row stays.
        const int column =
            qBound(0, m_keyColumn + (event->key() == Qt::Key_Right ? 1 : -1), m_model->columnCount() - 1);
        setKeyCell(m_model->index(row, column), QItemSelectionModel::NoUpdate);
        return;
    }
    case Qt::Key_Menu:
        showRowMenuByKey();
        return;
    case Qt::Key_F10:
        if (event->modifiers() & Qt::ShiftModifier) {
            showRowMenuByKey();
            return;
        }
        break;
    case Qt::Key_F2:
        if (plain)
            return;
        break;
    default:
        break;
    }
    // Letters and the rest go on to the window: no search by the first letter, no editing.
    event->ignore();
}

void SheetGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    // A click beside the rows leaves the row the keys act on, and its highlight, as they are.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        moveCurrent(index.row());
}

void SheetGrid::mouseMoveEvent(QMouseEvent *)
{
    // No rubber band and no drag: the row changes with a click only.
}

void SheetGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

QMenu *SheetGrid::rowMenu()
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("rowMenu"));
    m_menu->setAccessibleName(QStringLiteral("Строка"));
    if (m_changeAction)
        m_menu->addAction(m_changeAction);
    m_menu->addAction(m_deleteAction);
    return m_menu;
}

void SheetGrid::tellAfterChange(const QString &text)
{
    // A change made through a dialog ends before the focus comes back: the focus coming back
    // then reads the cell as it is now.
    if (!QAccessible::isActive() || window()->focusWidget() != this)
        return;
    m_model->setSpokenAfter(selectedRow(), text);
    tellCurrentCell();
}

void SheetGrid::focusInEvent(QFocusEvent *event)
{
    // The cell the keys act on becomes the current one; the cell is told of after the table.
    m_quietCurrent = true;
    selectionModel()->setCurrentIndex(keyCell(), QItemSelectionModel::NoUpdate);
    m_quietCurrent = false;
    QTableView::focusInEvent(event);
    // Qt tells of the table taking the focus after this, which leaves a screen reader on the
    // table; the cell the keys act on is told of next.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(
            this, [this] { tellCurrentCell(); }, Qt::QueuedConnection);
}

void SheetGrid::tellCurrentCell()
{
    if (!hasFocus())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface *cell = table ? table->focusChild() : nullptr) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void SheetGrid::focusOutEvent(QFocusEvent *event)
{
    // A dialog of the change taking the focus leaves the text for its return.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_model->setSpokenAfter(-1, {});
    QTableView::focusOutEvent(event);
    // A screen reader would read the current cell as focused still.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void SheetGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The table view tells a screen reader of every new current cell as focused, even in a grid
    // without the focus; the item view's part (repainting) stays.
    if (hasFocus() && !m_quietCurrent)
        QTableView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
}

QPoint SheetGrid::menuPosition() const
{
    return viewport()->mapToGlobal(visualRect(keyCell()).center());
}

void SheetGrid::showRowMenu(const QPoint &globalPos)
{
    // An emptied table has no row to change; a menu already open stays where it is.
    if (showsEmptyTable() || (m_menu && m_menu->isVisible()))
        return;
    rowMenu()->popup(globalPos);
}

void SheetGrid::showRowMenuByKey()
{
    showRowMenu(menuPosition());
    // Opened from the keyboard, the menu starts on its first item, which a screen reader reads.
    if (m_menu && m_menu->isVisible() && !m_menu->actions().isEmpty())
        m_menu->setActiveAction(m_menu->actions().constFirst());
}

void SheetGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click on a row has made it current; beside the rows there is no menu.
    if (event->reason() == QContextMenuEvent::Mouse &&
        !indexAt(viewport()->mapFromGlobal(event->globalPos())).isValid())
        return;
    if (event->reason() == QContextMenuEvent::Mouse)
        showRowMenu(event->globalPos());
    else
        showRowMenuByKey();
}

bool SheetGrid::viewportEvent(QEvent *event)
{
    // The cells show no tool tips or hover changes; the rest is the view's.
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::HoverMove ||
        event->type() == QEvent::HoverEnter)
        return false;
    return QTableView::viewportEvent(event);
}
