// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

class IPrompter;

// morventa --pdf FILE --player NAME --character NAME: the stored character's printed sheet
// into a PDF file, without a window. Every failure is told through the prompter; the result
// is the program's exit status, 0 when the file was written and 1 otherwise.
int runPdfCommand(const QString &dataDir, const QString &pdfFile, const QString &player,
                  const QString &character, IPrompter &prompter);
