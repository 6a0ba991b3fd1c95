// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "report/sheetreportdata.h"

class QPrintPreviewDialog;
class QWidget;

// The print preview of the sheet: modal, maximised, at 100 %, offering printing and zooming.
void showSheetPreview(QWidget *parent, const TSheetReportData &data);

// Leaves on the dialog's tool bar only the zoom controls and the print button, and sets the
// zoom to 100 %. Separate so that tests can look at a dialog that is not running.
void trimSheetPreview(QPrintPreviewDialog &dialog);
