#include "editablecombobox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QWheelEvent>

EditableComboBox::EditableComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    // Completion would put texts into the box that the user did not type.
    setCompleter(nullptr);
    setMaxVisibleItems(8);
    connect(lineEdit(), &QLineEdit::textEdited, this, &EditableComboBox::textEditedByUser);
    connect(this, &QComboBox::activated, this, [this](int index) { emit itemChosen(itemText(index)); });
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
    if (itemTexts() != items) {
        clear();
        addItems(items);
        setCurrentIndex(-1);
    }
    if (currentText() != text)
        setEditText(text);
}

void EditableComboBox::showPopup()
{
    m_popupShown = true;
    QComboBox::showPopup();
}

void EditableComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (m_popupShown) {
        m_popupShown = false;
        QMetaObject::invokeMethod(this, &EditableComboBox::closedUp, Qt::QueuedConnection);
    }
}

void EditableComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit left();
}

void EditableComboBox::wheelEvent(QWheelEvent *event)
{
    // A wheel passing over the box must not choose a player and clear the sheet.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
