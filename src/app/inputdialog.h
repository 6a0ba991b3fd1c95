// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The small input window behind the input box and the input query: a prompt, one line of
// text, OK and Cancel.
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
