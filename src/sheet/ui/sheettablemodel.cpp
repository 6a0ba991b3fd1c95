// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheettablemodel.h"

// Keeps one sheet table and turns each new one into the row removals, insertions and changes that
// lead to it from the old. setTable compares the two tables and alters the stored rows between the
// signals Qt requires, while data() and the counts read those rows whenever a view asks. The
// spoken text is kept apart from the table and is added only to the accessible text of one row's
// name.
SheetTableModel::SheetTableModel(TCategory category, QObject *parent)
    : QAbstractTableModel(parent), m_category(category)
{
}

int SheetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int SheetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (hasUnits(m_category) ? 2 : 1);
}

QString SheetTableModel::cell(const TSheetRow &row, int column) const
{
    return column == kNameColumn ? row.Name : row.Units;
}

bool SheetTableModel::sameRow(const TSheetRow &a, const TSheetRow &b) const
{
    // The price counts though it is not shown, so a new price alone still reaches the stored
    // table.
    return a.Price == b.Price && a.Name == b.Name && a.Units == b.Units;
}

QVariant SheetTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::DisplayRole)
        return cell(m_table.Rows.at(index.row()), index.column());
    if (role == Qt::AccessibleTextRole && index.row() == m_spokenRow && index.column() == kNameColumn) {
        // The blank row left by the last row deleted says the table is empty before the balance.
        const QString name = m_table.isEmpty() ? kEmptyTable : m_table.Rows.at(index.row()).Name;
        return name.isEmpty() ? m_spokenAfter : name + QStringLiteral(", ") + m_spokenAfter;
    }
    // The blank row of an empty table is read as what it is, not as blank cells.
    if (role == Qt::AccessibleTextRole && index.column() == kNameColumn && m_table.isEmpty())
        return kEmptyTable;
    return {};
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == kUnitsColumn)
        return QStringLiteral("Количество единиц");
    switch (m_category) {
    case TCategory::Features:
        return QStringLiteral("Особенность");
    case TCategory::Rituals:
        return QStringLiteral("Ритуал");
    default:
        return QStringLiteral("Навык");
    }
}

Qt::ItemFlags SheetTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool SheetTableModel::setTable(const TSheetTable &table)
{
    const QVector<TSheetRow> &now = table.Rows;
    const QVector<TSheetRow> &was = m_table.Rows;
    // The blank row of an empty table is no entry: it neither stands for the last entry deleted
    // nor turns into the first one bought, so a screen reader never reads it as either.
    if (table.isEmpty() != m_table.isEmpty()) {
        beginRemoveRows({}, 0, m_table.rowCount() - 1);
        m_table.Rows.clear();
        endRemoveRows();
        beginInsertRows({}, 0, table.rowCount() - 1);
        m_table = table;
        endInsertRows();
        return true;
    }
    // The rows both ends keep, then the rows between them that come or go.
    int head = 0;
    while (head < now.size() && head < was.size() && sameRow(now.at(head), was.at(head)))
        ++head;
    // The tail stops where the head ended, so no row is counted twice: for A, A becoming A, head
    // is 1, tail 0 and one row goes.
    int tail = 0;
    while (tail < now.size() - head && tail < was.size() - head &&
           sameRow(now.at(now.size() - 1 - tail), was.at(was.size() - 1 - tail)))
        ++tail;
    const int gone = int(was.size()) - head - tail;
    const int come = int(now.size()) - head - tail;
    if (gone == 0 && come == 0)
        return false;
    // Rows are overwritten in place as far as both sides have them, and only the surplus comes or
    // goes. With head 1, gone 3 and come 1, rows 2 to 3 are removed and row 1 is changed.
    const int common = qMin(gone, come);
    if (gone > come) {
        beginRemoveRows({}, head + common, head + gone - 1);
        m_table.Rows.remove(head + common, gone - come);
        endRemoveRows();
    } else if (come > gone) {
        beginInsertRows({}, head + common, head + come - 1);
        // The blank rows are filled before endInsertRows, so a view does not read them blank.
        m_table.Rows.insert(head + common, come - gone, TSheetRow{});
        std::copy(now.begin() + head + common, now.begin() + head + come,
                  m_table.Rows.begin() + head + common);
        endInsertRows();
    }
    if (common > 0) {
        std::copy(now.begin() + head, now.begin() + head + common, m_table.Rows.begin() + head);
        // The surplus lay behind these rows, so their numbers still hold.
        emit dataChanged(index(head, 0), index(head + common - 1, columnCount() - 1));
    }
    return true;
}

void SheetTableModel::setSpokenAfter(int row, const QString &text)
{
    // Sends no signal; the text is heard when the row is next read.
    m_spokenRow = row;
    m_spokenAfter = text;
}
