// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "selectonentry.h"

#include "accessibleanswerbox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

namespace {

class SelectOnEntry : public QObject
{
public:
    explicit SelectOnEntry(QLineEdit *edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || m_resending)
            return false;
        if (event->type() == QEvent::FocusOut)
            m_pending = false;
        // Keys typed at once after the box was entered come before the selection would: it is
        // made for them, and they replace the text all the same.
        if (event->type() == QEvent::KeyPress && std::exchange(m_pending, false))
            m_edit->selectAll();
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool first = !std::exchange(m_entered, true);
        switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason: {
            // The box takes the focus as if given by the program, so Qt selects nothing yet.
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            m_resending = true;
            QCoreApplication::sendEvent(m_edit, &plain);
            m_resending = false;
            selectLater();
            return true;
        }
        case Qt::OtherFocusReason:
            selectLater();
            return false;
        case Qt::ActiveWindowFocusReason:
            // Only as the window opens: coming back from another window keeps the caret.
            if (first)
                selectLater();
            return false;
        default:
            return false;
        }
    }

private:
    void selectLater()
    {
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(m_pending, false) && m_edit->hasFocus())
                m_edit->selectAll();
        });
    }

    QLineEdit *m_edit;
    bool m_entered = false;
    bool m_resending = false;
    bool m_pending = false; // entered, not selected yet
};

} // namespace

void selectOnEntry(QLineEdit *edit)
{
    edit->installEventFilter(new SelectOnEntry(edit));
    AccessibleAnswerBox::useFor(edit);
}
