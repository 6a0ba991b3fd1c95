#pragma once

#include "sheet/sheettypes.h"

#include <QTableWidget>

// One sheet table: price, name and (for the attributes) units, with the price column kept out
// of sight. Key releases are reported for the row changes.
class SheetGrid : public QTableWidget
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

signals:
    // Delete as 46, Insert as 45, any other key as 0: the rules know only those two.
    void keyReleased(TCategory category, int row, int key);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    TCategory m_category;
};
