// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <exception>

// The one failure type. Its text is what the error box shows; the fixed texts follow the
// platform's wording that users of the program know ("File not found", "Integer overflow").
class AppError : public std::exception
{
public:
    explicit AppError(QString text);

    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    static AppError notInteger(const QString &s);
    static AppError fileNotFound();
    static AppError ioError(int code);
    static AppError overflow();

private:
    QString m_text;
    QByteArray m_utf8;
};

// A command that stops on purpose and has nothing more to say.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "silent abort"; }
};
