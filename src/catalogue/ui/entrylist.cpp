#include "entrylist.h"

#include <QKeyEvent>

EntryList::EntryList(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::clicked, this,
            [this](const QModelIndex &index) { emit entryChosen(index.row()); });
}

QStringList EntryList::itemTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << item(i)->text();
    return texts;
}

void EntryList::setItemsAndSelection(const QStringList &items, int selected)
{
    const QSignalBlocker blocker(this);
    if (itemTexts() != items) {
        clear();
        for (const QString &name : items)
            (new QListWidgetItem(name, this))->setSizeHint(QSize(0, kItemHeight));
    }
    if (currentRow() != selected)
        setCurrentRow(selected);
    if (selected < 0)
        clearSelection();
}

void EntryList::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // Taking the focus, the view makes its first row current without selecting it; the first
    // Down would then pick the second entry, and the first one could not be picked by keys.
    if (selectedItems().isEmpty() && currentRow() >= 0) {
        const QSignalBlocker blocker(this);
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void EntryList::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit entryChosen(currentRow());
}
