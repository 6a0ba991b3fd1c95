// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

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
    void announce(const QString &text);

private:
    QString m_text;
};
