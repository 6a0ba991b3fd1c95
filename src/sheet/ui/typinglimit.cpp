#include "typinglimit.h"

#include <QLineEdit>

TypingLimitValidator::TypingLimitValidator(int limit, QLineEdit *edit)
    : QValidator(edit), m_limit(limit), m_last(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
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
