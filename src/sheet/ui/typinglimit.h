// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QValidator>

class QLineEdit;

// Limits what the user types into a field, not what the program puts there: typing or pasting
// cannot leave a text longer than the limit (a one-character field keeps one character), while a
// longer value set by the program ("100") stays whole and can still be shortened. QLineEdit's
// maxLength would cut the program's value too.
class TypingLimitValidator : public QValidator
{
    Q_OBJECT
public:
    TypingLimitValidator(int limit, QLineEdit *edit);

    State validate(QString &input, int &pos) const override;

private:
    friend void setTextByProgram(QLineEdit *edit, const QString &text);

    int m_limit;
    // The text before the change being judged; the edit already holds the new one.
    QString m_last;
};

// Installs the limit on an edit.
void limitTyping(QLineEdit *edit, int limit);
// Puts a text of any length into an edit, past its typing limit if it has one.
void setTextByProgram(QLineEdit *edit, const QString &text);
