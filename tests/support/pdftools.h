// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>

// poppler-utils on a PDF file (tools/setup.sh installs them).

// The tool's standard output; empty when it is missing or fails.
QString runTool(const QString &program, const QStringList &args);
// pdftotext -layout of the whole file, or of one page counted from 1.
QString pdfText(const QString &pdf, int page = 0);
// The page count pdfinfo reads, -1 when it cannot.
int pdfPages(const QString &pdf);
// One field of pdfinfo ("Title", "Creator"), empty when absent.
QString pdfInfoField(const QString &pdf, const QString &field);
