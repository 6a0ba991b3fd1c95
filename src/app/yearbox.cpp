// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "yearbox.h"

#include "common/numbers.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QWheelEvent>

YearBox::YearBox(QWidget *parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(UpDownArrows);
    setCorrectionMode(CorrectToPreviousValue);
    setKeyboardTracking(true);
    // A wheel passing over the box must neither take the focus nor change the year.
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->setText(QString::number(kMinimum));
    connect(lineEdit(), &QLineEdit::textEdited, this, &YearBox::yearEdited);
}

QString YearBox::yearText() const
{
    return lineEdit()->text();
}

void YearBox::setYearText(const QString &text)
{
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void YearBox::replaceByUser(const QString &text)
{
    if (lineEdit()->text() == text)
        return;
    lineEdit()->setText(text);
    emit yearEdited(text);
}

int YearBox::value() const
{
    qint32 year = 0;
    return tryStrToInt(yearText(), year) ? year : 0;
}

void YearBox::setValueByUser(int year)
{
    replaceByUser(QString::number(qBound<int>(kMinimum, year, kMaximum)));
}

QValidator::State YearBox::validate(QString &input, int &) const
{
    if (input.size() > kMaxLength)
        return QValidator::Invalid;
    // ASCII digits, the signs and the decimal separator may be typed, so a half-typed number
    // ("-", "1,") is never refused; a text that is no whole number is caught when the year is used.
    const QString separator = locale().decimalPoint();
    for (QChar ch : input) {
        const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        if (!digit && ch != QLatin1Char('+') && ch != QLatin1Char('-') && !separator.contains(ch))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

void YearBox::stepBy(int steps)
{
    // A text that is no number steps from the lowest year, so an arrow always gives a valid year.
    qint32 value = kMinimum;
    if (!tryStrToInt(yearText(), value))
        value = kMinimum;
    const qint64 next = qBound<qint64>(kMinimum, qint64(value) + qint64(steps) * kStep, kMaximum);
    replaceByUser(QString::number(next));
    selectAll();
}

QAbstractSpinBox::StepEnabled YearBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void YearBox::focusOutEvent(QFocusEvent *event)
{
    qint32 value = 0;
    if (tryStrToInt(yearText(), value) && (value < kMinimum || value > kMaximum))
        replaceByUser(QString::number(qBound<qint32>(kMinimum, value, kMaximum)));
    QAbstractSpinBox::focusOutEvent(event);
}

void YearBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}
