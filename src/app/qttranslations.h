// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

class QCoreApplication;
class QLocale;

// Qt's own texts (the print dialog, the print preview, the file dialog, the text boxes' menus)
// in the locale's language: from a translations folder beside the executable (the Windows
// copies), else from the translations Qt is installed with. The program's own texts are
// Russian already and are not translated. Returns whether a translation was found.
bool installQtTranslations(QCoreApplication &app, const QLocale &locale);
