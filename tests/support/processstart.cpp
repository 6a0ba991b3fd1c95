// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "processstart.h"

#include <QProcess>

#include <chrono>
#include <thread>

// Starts a program, trying again only when QProcess reports FailedToStart. Running out of waitMs
// is returned at once as a failure, since the process may still be coming up.
QString startProcess(QProcess &process, const QString &program, const QStringList &args, int waitMs)
{
    constexpr int kAttempts = 4;
    for (int attempt = 1;; ++attempt) {
        process.start(program, args);
        if (process.waitForStarted(waitMs))
            return {};
        if (process.error() != QProcess::FailedToStart || attempt == kAttempts)
            return QStringLiteral("%1 did not start (attempt %2): %3")
                .arg(program)
                .arg(attempt)
                .arg(process.errorString());
        qInfo("%s did not start (%s); starting it again", qPrintable(program),
              qPrintable(process.errorString()));
        // The pauses grow, 200, 400 and 600 ms, so the fourth and last attempt comes after 1.2 s
        // of waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    }
}
