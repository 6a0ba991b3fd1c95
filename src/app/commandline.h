// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>

// The program's options, read before anything needs a display: one table gives both the
// parser and the usage text (which the build turns into the manual page).
namespace commandline {

enum class TAction { Window, Help, Version, Pdf, Error };

struct TCommand
{
    TAction Action = TAction::Window;
    QString PdfFile;
    QString Player;
    QString Character;
    QString Error; // for TAction::Error: what was wrong, in Russian
};

// args as the program got them, its own name first.
TCommand parse(const QStringList &args);

QString usageText();
// "morventa 2.0"
QString versionText();

// Exit status of a command line that could not be read.
constexpr int kUsageExitCode = 2;

} // namespace commandline
