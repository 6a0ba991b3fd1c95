// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "editablecombobox.h"

#include "common/ui/accessiblecombobox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

EditableComboBox::EditableComboBox(QWidget *parent) : QComboBox(parent)
{
    AccessibleComboBox::useFor(this);
    // A wheel passing over the box must not take the focus (and then choose an item).
    setFocusPolicy(Qt::StrongFocus);
    setEditable(true);
    setInsertPolicy(NoInsert);
    // Completion would put texts into the box that the user did not type.
    setCompleter(nullptr);
    setMaxVisibleItems(8);
    connect(lineEdit(), &QLineEdit::textEdited, this, &EditableComboBox::textEditedByUser);
    // Qt also reports an item as activated when the typed text matches it and the box is left or
    // Return is pressed; only the list, the arrow keys and the wheel are a choice of the user's.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_choosing)
            emit itemChosen(itemText(index));
    });
}

QStringList EditableComboBox::itemTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void EditableComboBox::setItemsAndText(const QStringList &items, const QString &text)
{
    const QSignalBlocker blocker(this);
    const QString before = currentText();
    if (itemTexts() != items) {
        clear();
        addItems(items);
        setCurrentIndex(-1);
    }
    if (currentText() != text)
        setEditText(text);
    // The text field's caret moved under the screen reader, which then follows the field, read
    // without the box's name; the box is told as focused again, so it is named where it stands.
    if (hasFocus() && currentText() != before && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void EditableComboBox::forgetTextFieldFocus()
{
    // The text field has the focus with the box (the box is its focus proxy), but the screen
    // reader's bridge is told of the box's focus only, so the screen reader would hold the field
    // as focused once left, and follow its caret there when the program changes its text. The
    // field's interface is made anew, which the screen reader has never seen focused.
    // (Qt 6.4 passes no change of the focused state on to the bridge.)
    if (!QAccessible::isActive() || !lineEdit())
        return;
    // After the focus has moved on and been told: the screen reader hears the control it went to
    // first, and the field's events already sent still find their object.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() || !QAccessible::isActive())
                return;
            if (QAccessibleInterface *field = QAccessible::queryAccessibleInterface(lineEdit()))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(field));
        },
        Qt::QueuedConnection);
}

bool EditableComboBox::textTyped() const
{
    return itemText(currentIndex()) != currentText();
}

int EditableComboBox::itemOfText(Qt::MatchFlags match) const
{
    return findText(currentText(), match | Qt::MatchCaseSensitive);
}

void EditableComboBox::showPopup()
{
    // An empty list does not open.
    if (count() <= 0)
        return;
    // The list opens on the item shown; after typing, on the item the text names or else on the
    // first one it begins; on none for a cleared text or one that names nothing, so that Return
    // takes nothing and Down the first item, as on the closed box.
    int item = currentIndex();
    if (textTyped()) {
        item = -1;
        if (!currentText().isEmpty()) {
            item = itemOfText(Qt::MatchExactly);
            if (item < 0)
                item = itemOfText(Qt::MatchStartsWith);
        }
    }
    // Opening the list takes the focus from the text, which Qt may report as an activation, and
    // moves the focus into the list, which is no leaving of the box.
    m_choosing = false;
    m_popupShown = true;
    QComboBox::showPopup();
    QWidget *popup = view()->window();
    m_choosing = true;
    // However the list closes (a choice, Escape, a click outside, another window taking over),
    // its closing is seen here.
    popup->removeEventFilter(this);
    popup->installEventFilter(this);
    // The highlighted item is the one Return takes and the one the arrows start from.
    if (item < 0) {
        view()->selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(item, modelColumn(), rootModelIndex());
    view()->setCurrentIndex(index);
    view()->scrollTo(index);
}

bool EditableComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched == view()->window() && m_popupShown) {
        m_popupShown = false;
        // The item that closed the list is reported after the list has closed; the choosing
        // ends after that report, and the closing is reported last.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_choosing = false;
                emit closedUp();
            },
            Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
}

void EditableComboBox::keyPressEvent(QKeyEvent *event)
{
    // Only the keys that step through the items choose one; Return and the typed keys reach the
    // text, where Qt may report a matching item as activated.
    const int key = event->key();
    const bool stepping =
        (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) &&
        !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    if (!stepping) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // After typing, the steps start from the item the text names, or from before the first
    // item when the text was cleared; a text naming no item keeps the item it replaced.
    if (textTyped()) {
        const int item = currentText().isEmpty() ? -1 : itemOfText(Qt::MatchExactly);
        if (item >= 0 || currentText().isEmpty()) {
            const QSignalBlocker blocker(this);
            setCurrentIndex(item);
        }
    }
    const bool before = m_choosing;
    m_choosing = true;
    QComboBox::keyPressEvent(event);
    m_choosing = before;
}

void EditableComboBox::focusInEvent(QFocusEvent *event)
{
    // Tabbing in, the text field would select its whole text, and a screen reader would read
    // that selection before the box itself: the value, then the label, then the value again.
    // The cursor goes to the end of the text instead.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QComboBox::focusInEvent(&plain);
        lineEdit()->end(false);
        return;
    }
    QComboBox::focusInEvent(event);
}

void EditableComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // While the list is open its view takes the focus more than once, with a reason of its own.
    // Nor is the menu bar, reached with Alt, another control of the window, nor a dialog, after
    // which the focus comes back here.
    const Qt::FocusReason reason = event->reason();
    if (!m_popupShown && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::MenuBarFocusReason) {
        forgetTextFieldFocus();
        emit left();
    }
}

void EditableComboBox::wheelEvent(QWheelEvent *event)
{
    // A wheel passing over the box must not choose a player and clear the sheet.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    const bool before = m_choosing;
    m_choosing = true;
    QComboBox::wheelEvent(event);
    m_choosing = before;
}
