// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>

// The program's options, read before anything needs a display: one table gives both the
// parser and the usage text (which the build turns into the manual page).
namespace commandline {

enum class StartAction { Window, Help, Version, Pdf, Error };

struct StartCommand
{
    StartAction action = StartAction::Window;
    QString pdfFile;
    QString player;
    QString character;
    QString error; // for StartAction::Error: what was wrong, in Russian
};

// args as the program got them, its own name first.
StartCommand parse(const QStringList &args);

QString usageText();
// "morventa 2.0"
QString versionText();

// Exit status of a command line that could not be read.
constexpr int kUsageExitCode = 2;

} // namespace commandline
