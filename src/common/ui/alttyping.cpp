// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "alttyping.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A filter on the whole application swallows a key press with Alt, but without Ctrl, that carries
// a printable character and is bound for a text, combo or spin box.
class AltTypingFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // The empty test must come before at(0). Alt+Down carries no text and Alt+Enter a control
        // character, so both still reach the box.
        if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier) || key->text().isEmpty() ||
            !key->text().at(0).isPrint())
            return false;
        // True ends the delivery, so the box never sees the press.
        return qobject_cast<QLineEdit *>(watched) || qobject_cast<QComboBox *>(watched) ||
               qobject_cast<QAbstractSpinBox *>(watched) || qobject_cast<QPlainTextEdit *>(watched) ||
               qobject_cast<QTextEdit *>(watched);
    }
};

} // namespace

void keepAltFromTyping()
{
    static QObject *const filter = [] {
        auto *f = new AltTypingFilter(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    Q_UNUSED(filter)
}
