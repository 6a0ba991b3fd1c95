// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "outsidewrites.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTimer>

void followOutsideWrites(QLineEdit *edit, const std::function<QString()> &value,
                         const std::function<void(const QString &)> &edited)
{
    // An assistive tool writes through the same setText the window shows its state with, so
    // the change alone does not tell who made it. A box whose text differs from its value once
    // the change has run its course was written from outside: the window's own writes show the
    // value, and the user's edits store it. Only a listening tool writes so.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, value, edited] {
        if (!QAccessible::isActive())
            return;
        QTimer::singleShot(0, edit, [edit, value, edited] {
            if (edit->text() != value())
                edited(edit->text());
        });
    });
}

void keepOutsideWritesOut(QLineEdit *edit, const std::function<QString()> &value)
{
    followOutsideWrites(edit, value, [edit, value](const QString &) {
        const QSignalBlocker blocker(edit);
        edit->setText(value());
    });
}
