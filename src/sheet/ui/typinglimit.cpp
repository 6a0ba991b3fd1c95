// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "typinglimit.h"

#include <QLineEdit>

TypingLimitValidator::TypingLimitValidator(int limit, QLineEdit *edit)
    : QValidator(edit), m_limit(limit), m_last(edit->text())
{
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) { m_last = text; });
}

namespace {
// Whether `after` is `before` with one run of characters taken out, as Backspace, Delete or
// cutting a selection leave it.
bool onlyRemoved(const QString &before, const QString &after)
{
    if (after.size() > before.size())
        return false;
    qsizetype head = 0;
    while (head < after.size() && after.at(head) == before.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < after.size() - head &&
           after.at(after.size() - 1 - tail) == before.at(before.size() - 1 - tail))
        ++tail;
    return head + tail == after.size();
}
} // namespace

QValidator::State TypingLimitValidator::validate(QString &input, int &) const
{
    // Whatever puts characters in may not leave more than the limit, even where it replaces a
    // longer text the program set; taking characters out is always allowed, so that text can
    // still be shortened.
    if (input.size() > m_limit && !onlyRemoved(m_last, input))
        return Invalid;
    return Acceptable;
}

void limitTyping(QLineEdit *edit, int limit)
{
    edit->setValidator(new TypingLimitValidator(limit, edit));
}

void setTextByProgram(QLineEdit *edit, const QString &text)
{
    auto *limit = qobject_cast<TypingLimitValidator *>(const_cast<QValidator *>(edit->validator()));
    if (!limit) {
        edit->setText(text);
        return;
    }
    // Judged against itself the text passes, so the edit keeps taking typed changes after it.
    limit->m_last = text;
    edit->setText(text);
}
