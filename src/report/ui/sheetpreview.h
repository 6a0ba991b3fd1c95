// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "report/sheetreportdata.h"

class QPrintPreviewDialog;
class QWidget;

// The print preview of the sheet: modal, maximised, at 100 %, offering printing and zooming.
void showSheetPreview(QWidget *parent, const TSheetReportData &data);

// Leaves on the dialog's tool bar only the zoom controls, page setup and print, named in Russian
// and reached by Tab after the page view, which is named after the page shown; Ctrl+P prints;
// the zoom is set to 100 %. Separate so that tests can look at a dialog that is not running.
void trimSheetPreview(QPrintPreviewDialog &dialog);
