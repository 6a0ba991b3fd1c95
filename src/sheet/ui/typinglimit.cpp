#include "typinglimit.h"

#include <QLineEdit>

TypingLimitValidator::TypingLimitValidator(int limit, QLineEdit *edit)
    : QValidator(edit), m_limit(limit), m_last(edit->text())
{
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) { m_last = text; });
}

QValidator::State TypingLimitValidator::validate(QString &input, int &) const
{
    if (input.size() > m_limit && input.size() > m_last.size())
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
