// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

// poppler-utils on a PDF file (tools/setup.sh installs them).

// Why the tools cannot be run here, or empty: Windows has no poppler-utils. On Debian a missing
// tool is a fault of the set-up, and the checks that need it fail.
QString pdfToolsMissing();
// Ends the test function as skipped where the tools cannot be run; the checks before it stand.
#define SKIP_WITHOUT_PDF_TOOLS()                                                                             \
    do {                                                                                                     \
        if (!pdfToolsMissing().isEmpty())                                                                    \
            QSKIP(qPrintable(pdfToolsMissing()));                                                            \
    } while (false)

// The tool's standard output; empty when it is missing or fails.
QString runTool(const QString &program, const QStringList &args);
// pdftotext -layout of the whole file, or of one page counted from 1.
QString pdfText(const QString &pdf, int page = 0);
// The page count pdfinfo reads, -1 when it cannot.
int pdfPages(const QString &pdf);
// One field of pdfinfo ("Title", "Creator"), empty when absent.
QString pdfInfoField(const QString &pdf, const QString &field);

// One word of a page as pdftotext -bbox finds it, its box in points from the page's top left.
struct PdfWord
{
    QString text;
    QRectF box;
};
// The words of one page counted from 1, in the order pdftotext reads them.
QVector<PdfWord> pdfWords(const QString &pdf, int page = 1);
