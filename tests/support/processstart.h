// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>

class QProcess;

// Starts the program in the process and waits until it runs. Wine, busy with the many processes
// a test started and killed before, now and then fails to create one («Внутренняя ошибка»,
// ERROR_INTERNAL_ERROR) and creates it when asked again; a start that fails so is no behaviour of
// the program under test, so it is asked again a few times and each retry is told. Any other
// failure, or the last attempt's, is returned as its reason; empty when the program runs.
QString startProcess(QProcess &process, const QString &program, const QStringList &args, int waitMs = 10000);
