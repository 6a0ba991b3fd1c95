// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"

#include <QIODevice>

// Passes what is written on to a file until a budget of bytes is spent, then fails, as a disk
// that fills up: the write that crosses the budget passes the bytes that still fit and fails.
class FailDevice : public QIODevice
{
public:
    // budget: the bytes still allowed, shared with other devices; negative for no limit.
    FailDevice(QIODevice &file, qint64 &budget);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    QIODevice &m_file;
    qint64 &m_budget;
};

// What the program says when a write to file fails on a full disk, or past a file-size limit.
QString fullDiskText(const QString &file);

// One budget for every write the code under test makes: a command that writes two files fails
// in the second when the first took the budget's share. Outlives what its devices() are given to.
class WriteBudget
{
public:
    void failAfter(qint64 bytes) { m_left = bytes; }
    void unlimited() { m_left = -1; }
    // The factory to hand the writing code.
    textfile::DeviceFactory devices();

private:
    qint64 m_left = -1;
};
