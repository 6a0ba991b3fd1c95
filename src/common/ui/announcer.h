// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QTimer>
#include <QWidget>

// Tells a listening screen reader a short text without moving the focus: a notification that
// is never drawn and shows itself to assistive tools only. Orca speaks a notification as it is
// shown, after what the focus already said, and keeps it among its notification messages.
// Qt before 6.8 has no event that asks a screen reader to speak a text; Qt 6.8 adds
// QAccessibleAnnouncementEvent, which takes this class's place once the program needs Qt 6.8.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);

    // The text last told; it stays the notification's name until the next one.
    QString text() const { return m_text; }
    // A window that is shown but not active (a message box or a dialog has just closed) is
    // told a while after it is active again: its focus is spoken first, and would cut the text off.
    void announce(const QString &text);
    // After a command that changed much of the window (a whole sheet loaded or cleared): told a
    // while later, once the screen reader has taken in the changes. Orca drops what waits in a
    // flooded queue of events, a notification among them.
    void announceSettled(const QString &text);
    // How long "a while" is.
    static constexpr int kSettleMs = 400;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tellWhenActive();
    void tell();

    QString m_text;
    QTimer *m_settle;
    bool m_waiting = false;
};
