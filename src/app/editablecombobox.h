// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QComboBox>

// An editable drop-down that reports what the identity pickers need: an edit, a choice, the
// list closing and the box being left. Texts set by the program report nothing.
class EditableComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit EditableComboBox(QWidget *parent = nullptr);

    // Replaces the list and the text, reporting nothing.
    void setItemsAndText(const QStringList &items, const QString &text);
    QStringList itemTexts() const;

    void showPopup() override;

signals:
    void textEditedByUser(const QString &text);
    void itemChosen(const QString &text);
    // Comes after the choice that closed the list, so both happen in the order the user saw.
    void closedUp();
    // The focus went to another control of the window (not to the list, not to another window).
    void left();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Whether the text is no longer the current item's, as after typing.
    bool textTyped() const;
    int itemOfText(Qt::MatchFlags match) const;
    void forgetTextFieldFocus();

    bool m_popupShown = false;
    // Set while an activation can only be the user's choice of an item.
    bool m_choosing = false;
};
