// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QAbstractSpinBox>

// SEYear: a year typed or stepped by tens with the arrows. Any text of at most four digits
// and signs may stand in it; leaving the box brings a number back into the range, while an
// empty text or one that is not a number stays as typed.
class YearBox : public QAbstractSpinBox
{
    Q_OBJECT
    // What a screen reader reads as the box's value and range; a value set through it is the
    // user's, brought into the range.
    Q_PROPERTY(int value READ value WRITE setValueByUser)
    Q_PROPERTY(int minimum READ minimum CONSTANT)
    Q_PROPERTY(int maximum READ maximum CONSTANT)
    Q_PROPERTY(int stepSize READ stepSize CONSTANT)
public:
    enum { kMinimum = 1500, kMaximum = 5000, kStep = 10, kMaxLength = 4 };

    explicit YearBox(QWidget *parent = nullptr);

    QString yearText() const;
    // The field the year is typed into.
    QLineEdit *textField() const { return lineEdit(); }
    // Sets the text without reporting it as an edit.
    void setYearText(const QString &text);

    // The year shown, or 0 while the text is no whole number.
    int value() const;
    void setValueByUser(int year);
    int minimum() const { return kMinimum; }
    int maximum() const { return kMaximum; }
    int stepSize() const { return kStep; }

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

signals:
    // The user changed the text: by typing, by stepping or by leaving the box.
    void yearEdited(const QString &text);

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void replaceByUser(const QString &text);
};
