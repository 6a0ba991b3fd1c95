// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

#include <QAbstractTableModel>

// One sheet table as its view shows it: the name and, for the attributes, the units; the price
// stays in the table but out of the view. An empty table is its one blank row. New tables come
// in as the rows that changed, so a view keeps its current row and a screen reader hears only
// what moved.
class SheetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum { kNameColumn = 0, kUnitsColumn = 1 };
    // How a screen reader reads the blank row of an empty table.
    static inline const QString kEmptyTable = QStringLiteral("пусто");

    explicit SheetTableModel(TCategory category, QObject *parent = nullptr);

    TCategory category() const { return m_category; }
    const TSheetTable &table() const { return m_table; }
    // True when the rows changed.
    bool setTable(const TSheetTable &table);
    // What a screen reader hears after the name of one row (the balance after a change); a row
    // of -1 takes it away.
    void setSpokenAfter(int row, const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString cell(const TSheetRow &row, int column) const;
    bool sameRow(const TSheetRow &a, const TSheetRow &b) const;

    TCategory m_category;
    TSheetTable m_table;
    int m_spokenRow = -1;
    QString m_spokenAfter;
};
