// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetgrid.h"

#include "accessiblefactory.h"
#include "sheet/sheetsession.h"
#include "sheetgridaccessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>

#include <utility>

SheetGrid::SheetGrid(TCategory category, const QList<int> &columnWidths, QWidget *parent)
    : QFrame(parent), m_category(category), m_widths(columnWidths), m_hidden(columnWidths.size(), false)
{
    setObjectName(QStringLiteral("SGrid%1").arg(tableNumber(category)));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    installSheetAccessibility();
    // The price stays out of sight, so the name column is always the first one shown.
    m_hidden[0] = true;
    showTable(TSheetTable{});
}

int SheetGrid::selectedRow() const
{
    return qBound(0, m_current, rowCount() - 1);
}

QString SheetGrid::cellText(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return m_cells.at(row).at(column);
}

int SheetGrid::columnWidth(int column) const
{
    return m_hidden.at(column) ? 0 : m_widths.at(column);
}

void SheetGrid::setColumnHidden(int column, bool hide)
{
    if (m_hidden.at(column) == hide)
        return;
    m_hidden[column] = hide;
    update();
    SheetGridAccessible::announceColumns(this);
}

void SheetGrid::showTable(const TSheetTable &table)
{
    QList<QStringList> cells;
    cells.reserve(table.rowCount());
    for (const TSheetRow &row : table.Rows)
        cells.append(QStringList{row.Price, row.Name, row.Units}.mid(0, columnCount()));
    if (cells == m_cells)
        return;
    // Cells leaving the table are told of while they can still be read.
    SheetGridAccessible::announceRowsLeaving(this, cells, table.isEmpty());
    const QList<QStringList> before = std::exchange(m_cells, std::move(cells));
    const bool wasEmpty = std::exchange(m_empty, table.isEmpty());
    const int current = m_current;
    // Rows dropped from the end take their highlight with them, and an emptied table shows none;
    // the current row stays where it was as far as the rows reach.
    if (m_current >= rowCount() || table.isEmpty())
        m_highlighted = false;
    m_current = qBound(0, m_current, rowCount() - 1);
    layoutScrollBar();
    update();
    SheetGridAccessible::announceRows(this, before, wasEmpty);
    // The row the keys act on, which a screen reader hears as the selected one, may now be
    // another entry at the same place, or none when the table was emptied.
    const bool moved =
        current != m_current || before.value(current) != m_cells.value(m_current) || wasEmpty != m_empty;
    if (moved)
        SheetGridAccessible::announceCurrentRow(this, true);
}

QRect SheetGrid::cellRect(int row, int column) const
{
    if (column < 0 || column >= columnCount() || columnWidth(column) == 0)
        return {};
    const QRect area = cellArea();
    int x = area.left();
    for (int c = 0; c < column; ++c)
        x += columnWidth(c);
    return {x, area.top() + (row - m_top) * kRowHeight, columnWidth(column) - 1, kRowHeight - 1};
}

void SheetGrid::setCurrentCell(int row, int)
{
    moveCurrent(row);
}

QRect SheetGrid::cellArea() const
{
    QRect area = contentsRect();
    if (m_bar && m_bar->isVisible())
        area.setRight(m_bar->geometry().left() - 1);
    return area;
}

int SheetGrid::fullRowsShown() const
{
    return qMax(1, contentsRect().height() / kRowHeight);
}

int SheetGrid::rowAt(const QPoint &pos) const
{
    const QRect area = cellArea();
    int right = area.left();
    for (int column = 0; column < columnCount(); ++column)
        right += columnWidth(column);
    if (!area.contains(pos) || pos.x() >= right)
        return -1;
    const int row = m_top + (pos.y() - area.top()) / kRowHeight;
    return row < rowCount() ? row : -1;
}

void SheetGrid::layoutScrollBar()
{
    const bool needed = rowCount() * kRowHeight > contentsRect().height();
    if (needed && !m_bar) {
        m_bar = new QScrollBar(Qt::Vertical, this);
        m_bar->setFocusPolicy(Qt::NoFocus);
        connect(m_bar, &QScrollBar::valueChanged, this, [this](int top) {
            m_top = top;
            update();
        });
    }
    const int last = qMax(0, rowCount() - fullRowsShown());
    if (m_bar) {
        const QRect inside = contentsRect();
        QStyleOptionSlider opt;
        opt.initFrom(m_bar);
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, &opt, m_bar);
        m_bar->setGeometry(inside.right() - extent + 1, inside.top(), extent, inside.height());
        m_bar->setRange(0, last);
        m_bar->setPageStep(fullRowsShown());
        m_bar->setVisible(needed);
    }
    m_top = qBound(0, m_top, last);
    if (m_bar)
        m_bar->setValue(m_top);
}

void SheetGrid::scrollTo(int row)
{
    int top = m_top;
    if (row < top)
        top = row;
    else if (row >= top + fullRowsShown())
        top = row - fullRowsShown() + 1;
    if (top != m_top && m_bar)
        m_bar->setValue(top);
}

void SheetGrid::moveCurrent(int row)
{
    if (rowCount() == 0)
        return;
    const int before = m_current;
    m_highlighted = true;
    m_current = qBound(0, row, rowCount() - 1);
    scrollTo(m_current);
    update();
    if (before != m_current)
        SheetGridAccessible::announceCurrentRow(this, true);
}

void SheetGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = cellArea();
    painter.setClipRect(area & event->rect());
    painter.fillRect(area, palette().brush(QPalette::Base));

    QStyleOptionViewItem base;
    base.initFrom(this);
    base.widget = this;
    base.font = font();
    base.fontMetrics = fontMetrics();
    base.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    base.features = QStyleOptionViewItem::HasDisplay;
    base.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    base.textElideMode = Qt::ElideRight;
    base.showDecorationSelected =
        style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    if (isEnabled())
        base.palette.setCurrentColorGroup(QPalette::Normal);

    // Each cell leaves its last column and row of pixels to the grid lines.
    int right = area.left();
    for (int row = m_top; row < rowCount(); ++row) {
        const int y = area.top() + (row - m_top) * kRowHeight;
        if (y > area.bottom())
            break;
        int x = area.left();
        for (int column = 0; column < columnCount(); ++column) {
            const int width = columnWidth(column);
            if (width == 0)
                continue;
            QStyleOptionViewItem opt = base;
            opt.rect = QRect(x, y, width - 1, kRowHeight - 1);
            opt.text = m_cells.at(row).at(column);
            if (isRowHighlighted(row))
                opt.state |= QStyle::State_Selected;
            if (row == m_current && column == 1 && hasFocus())
                opt.state |= QStyle::State_HasFocus;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &painter, this);
            style()->drawControl(QStyle::CE_ItemViewItem, &opt, &painter, this);
            x += width;
        }
        right = x;
    }
    if (rowCount() == 0)
        return;
    const int bottom = qMin(area.bottom(), area.top() + (rowCount() - m_top) * kRowHeight - 1);
    painter.setPen(QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &base, this))));
    for (int y = area.top() + kRowHeight - 1; y <= bottom; y += kRowHeight)
        painter.drawLine(area.left(), y, right - 1, y);
    for (int column = 0, x = area.left(); column < columnCount(); ++column) {
        if (columnWidth(column) == 0)
            continue;
        x += columnWidth(column);
        painter.drawLine(x - 1, area.top(), x - 1, bottom);
    }
}

void SheetGrid::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutScrollBar();
}

void SheetGrid::keyPressEvent(QKeyEvent *event)
{
    const int page = fullRowsShown();
    switch (event->key()) {
    case Qt::Key_Up:
        moveCurrent(m_current - 1);
        break;
    case Qt::Key_Down:
        moveCurrent(m_current + 1);
        break;
    case Qt::Key_PageUp:
        moveCurrent(m_current - page);
        break;
    case Qt::Key_PageDown:
        moveCurrent(m_current + page);
        break;
    case Qt::Key_Home:
        moveCurrent(0);
        break;
    case Qt::Key_End:
        moveCurrent(rowCount() - 1);
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

void SheetGrid::keyReleaseEvent(QKeyEvent *event)
{
    QFrame::keyReleaseEvent(event);
    // A held key releases once, as far as the rules are concerned.
    if (event->isAutoRepeat())
        return;
    int key = 0;
    if (event->key() == Qt::Key_Delete)
        key = TSheetSession::kKeyDelete;
    else if (event->key() == Qt::Key_Insert)
        key = TSheetSession::kKeyInsert;
    emit keyReleased(m_category, selectedRow(), key);
}

void SheetGrid::mousePressEvent(QMouseEvent *event)
{
    QFrame::mousePressEvent(event);
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    // A click beside the rows leaves the row the keys act on, and its highlight, as they are.
    const int row = rowAt(event->position().toPoint());
    if (row >= 0)
        moveCurrent(row);
}

void SheetGrid::wheelEvent(QWheelEvent *event)
{
    if (m_bar && m_bar->isVisible())
        QCoreApplication::sendEvent(m_bar, event);
    else
        event->ignore();
}

void SheetGrid::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
    // Qt tells of the grid taking the focus after this; the cell the keys act on comes next.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hasFocus())
                    SheetGridAccessible::announceCurrentRow(this, false);
            },
            Qt::QueuedConnection);
}

void SheetGrid::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}
