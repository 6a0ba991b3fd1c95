// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "entrylist.h"

#include "common/ui/formlook.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

namespace {

// Every entry is one line high. Said once here rather than on each item, where it would be a
// change of every item in turn, each one announced to a screen reader.
class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {0, EntryList::kItemHeight};
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        formlook::limitDrawnText(option);
    }
};

} // namespace

EntryList::EntryList(QWidget *parent) : QListWidget(parent)
{
    formlook::keepFrameWhole(this);
    setItemDelegate(new EntryDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::clicked, this,
            [this](const QModelIndex &index) { emit entryClicked(index.row()); });
}

QStringList EntryList::itemTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << item(i)->text();
    return texts;
}

void EntryList::setItemsAndSelection(const QStringList &items, int selected, const QStringList &details)
{
    const QSignalBlocker blocker(this);
    // All items in one insertion: one change for the view to lay out and to announce.
    if (itemTexts() != items) {
        clear();
        addItems(items);
    }
    {
        // The details are never drawn: nothing for the view to repaint or announce.
        const QSignalBlocker quiet(model());
        for (int i = 0; i < count(); ++i)
            item(i)->setData(Qt::AccessibleDescriptionRole, details.value(i));
    }
    if (currentRow() != selected)
        setCurrentRow(selected);
    if (selected < 0)
        clearSelection();
}

bool EntryList::browseToCurrent()
{
    if (count() == 0 || !selectedItems().isEmpty())
        return false;
    const int row = qMax(0, currentRow());
    const bool wasCurrent = row == currentRow();
    setCurrentRow(row);
    // The row the view marked current on taking the focus was announced then, with nothing
    // selected; now that it is chosen, the screen reader hears it again.
    if (wasCurrent && hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
    emit entryBrowsed(row);
    return true;
}

void EntryList::keyPressEvent(QKeyEvent *event)
{
    // Taking the focus, the view marks its first row current without selecting it; the first
    // Up or Down, Space or Enter then picks that row rather than moving past it.
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (count() == 0) {
            event->ignore();
            return;
        }
        browseToCurrent();
        if (!event->isAutoRepeat())
            emit entryEntered(currentRow());
        // As an item view does: a dialog's default button still hears the key.
        event->ignore();
        return;
    }
    if (plain && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Space) && browseToCurrent())
        return;
    if (plain && key == Qt::Key_Space)
        return;
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit entryBrowsed(currentRow());
}

void EntryList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    // The view shows the focus on its current entry only; an empty list has none, so the focus
    // is shown where its first entry would stand.
    if (!hasFocus() || currentIndex().isValid())
        return;
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = QRect(0, 0, viewport()->width(), kItemHeight);
    option.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void EntryList::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    if (!currentIndex().isValid()) {
        viewport()->update();
        return;
    }
    // The screen reader hears the list and its size; the entry chosen in it is told next, as the
    // focus within the list (Qt 6.4 gives the screen reader no selection to ask for). Qt tells of
    // the list's focus after this handler, so the entry waits for that.
    if (!selectedItems().isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { tellCurrentEntry(); }, Qt::QueuedConnection);
}

void EntryList::tellCurrentEntry()
{
    if (!hasFocus() || !QAccessible::isActive() || selectedItems().isEmpty())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(currentRow());
    QAccessible::updateAccessibility(&focus);
}

void EntryList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    if (!currentIndex().isValid())
        viewport()->update();
}
