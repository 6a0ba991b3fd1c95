// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The small input window behind the input box and the input query: a prompt, one line of
// text, OK and Cancel.
// Our own rather than QInputDialog: that one takes its buttons from a button box, translated
// and in the desktop's order, and ties its prompt to the edit as a buddy, so that a "&" in a
// prompt would turn into an access key; the input box shows "OK" then "Cancel" and its prompt
// as written, everywhere.
class InputDialog : public QDialog
{
    Q_OBJECT
public:
    InputDialog(const QString &title, const QString &prompt, const QString &text, QWidget *parent = nullptr);

    QString text() const;
    QLineEdit *edit() const { return m_edit; }

private:
    QLabel *m_prompt;
    QLineEdit *m_edit;
};
