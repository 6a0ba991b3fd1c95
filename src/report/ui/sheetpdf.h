// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "report/sheetreportdata.h"

#include <QString>

class QPrinter;

// The document's title: the character's name and the player's.
QString sheetDocumentTitle(const TSheetReportData &data);
// The program that made the document.
QString sheetDocumentCreator();

// The title and creator on a printer, for a PDF printed from the preview.
void labelSheetDocument(QPrinter &printer, const TSheetReportData &data);

// Writes the printed sheet's pages into a PDF file at path, through a temporary file beside it
// that replaces the file only when it is whole. On failure nothing is left at path that was
// not there before, and error says why, in Russian.
bool writeSheetPdf(const TSheetReportData &data, const QString &path, QString &error);
