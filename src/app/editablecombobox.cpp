#include "editablecombobox.h"

#include <QFocusEvent>
#include <QKeyEvent>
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
    // Opening the list takes the focus from the text, which Qt may report as an activation.
    m_choosing = false;
    QComboBox::showPopup();
    m_choosing = true;
}

void EditableComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (m_popupShown) {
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
}

void EditableComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool before = m_choosing;
    m_choosing = true;
    QComboBox::keyPressEvent(event);
    // A key that opened the list leaves the choosing to the list.
    m_choosing = before || m_popupShown;
}

void EditableComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // While the list is open its view takes the focus more than once, with a reason of its own.
    if (!m_popupShown && event->reason() != Qt::PopupFocusReason &&
        event->reason() != Qt::ActiveWindowFocusReason)
        emit left();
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
