// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "boxanswerer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

// A message box's exec() blocks its caller but keeps the event loop running, so a timer polling
// for the active modal widget can still answer it.
BoxAnswerer::BoxAnswerer(std::function<QWidget *()> window) : m_window(std::move(window))
{
    m_poll.setInterval(10);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const QWidget *w = m_window();
        // Recorded before the click, since that closes the box.
        boxes << (w && w->isVisible() ? QString() : QStringLiteral("before the window: ")) + box->text();
        box->defaultButton()->click();
    });
    m_poll.start();
}
