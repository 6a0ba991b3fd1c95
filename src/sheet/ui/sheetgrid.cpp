#include "sheetgrid.h"

#include "sheet/sheetsession.h"

#include <QHeaderView>
#include <QKeyEvent>

SheetGrid::SheetGrid(TCategory category, const QList<int> &columnWidths, QWidget *parent)
    : QTableWidget(1, int(columnWidths.size()), parent), m_category(category)
{
    setObjectName(QStringLiteral("SGrid%1").arg(tableNumber(category)));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < columnWidths.size(); ++c)
        setColumnWidth(c, columnWidths.at(c));
    // The price stays out of sight, so the name column is always the first one shown.
    setColumnHidden(0, true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    showTable(TSheetTable{});
}

int SheetGrid::selectedRow() const
{
    return qBound(0, currentRow(), rowCount() - 1);
}

QString SheetGrid::cellText(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void SheetGrid::showTable(const TSheetTable &table)
{
    const QSignalBlocker blocker(this);
    const int keep = currentRow();
    setRowCount(table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r) {
        const TSheetRow &row = table.Rows.at(r);
        const QString cells[3] = {row.Price, row.Name, row.Units};
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem *it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                setItem(r, c, it);
            }
            if (it->text() != cells[c])
                it->setText(cells[c]);
        }
    }
    const int row = qBound(0, keep, rowCount() - 1);
    // Only the current row is set: a highlight appears where the user selects.
    if (row != currentRow())
        selectionModel()->setCurrentIndex(model()->index(row, 1), QItemSelectionModel::NoUpdate);
}

void SheetGrid::keyReleaseEvent(QKeyEvent *event)
{
    QTableWidget::keyReleaseEvent(event);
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
