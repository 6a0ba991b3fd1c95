// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QPlainTextEdit>

// A text box that takes a paste of nothing as nothing. Qt 6.4's text control reads the first
// format of what is pasted without asking whether there is one, so Ctrl+V (or the middle button)
// over an empty clipboard, with nothing copied yet or the program that copied closed since, brings
// the program down. Remove once the Qt in use checks it itself.
class PlainTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
