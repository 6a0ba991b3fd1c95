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

// The usage text is Russian, as the program is; the build asks for the English one (with
// MORVENTA_HELP_LANGUAGE=en) for the manual page of other languages.
enum class HelpLanguage { Russian, English };
QString usageText(HelpLanguage language = HelpLanguage::Russian);
HelpLanguage helpLanguageFromEnvironment();
// What the program says when its window finds no graphical session.
QString noDisplayText();
// "morventa 2.0 beta"
QString versionText();

// Exit status of a command line that could not be read.
constexpr int kUsageExitCode = 2;
// Exit status of a start that needs a window where there is no graphical session.
constexpr int kNoDisplayExitCode = 3;

} // namespace commandline
