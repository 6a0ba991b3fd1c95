// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// For a window with its own Qt prompter: every message box is answered with its default button
// as it shows, and its text recorded, marked "before the window: " when the window given was
// not on the screen yet (it may not exist yet either).
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(std::function<QWidget *()> window);

    QStringList boxes;

private:
    std::function<QWidget *()> m_window;
    QTimer m_poll;
};
