// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "catalogue/entrygrammar.h"
#include "sheettypes.h"

#include <QStringList>

// What the catalogue panel of the main window shows.
struct TBrowsePanel
{
    QStringList Items;                   // ListBox1
    int Selected = -1;                   // selected item, -1 for none
    QString Description;                 // mDescription
    QString Units = QStringLiteral("0"); // edUnits
    bool UnitsEnabled = false;           // edUnits
    bool SpinEnabled = false;            // sbUnits
    bool OkEnabled = false;              // btnOK
};

// Everything a player changes on the sheet, as one value that can be kept and put back whole.
// The panel goes with it: units paid for and not yet bought are in the points.
struct SheetState
{
    TCharacterSheet Sheet;
    TGenerationMode CurrentMode = gmStandart;
    TModeLimits Limits;
    QString WindowTitle;
    QString CurrentCatalogue;
    QString SelectedPrice;
    TEntryKind SelectedKind = ekPlain;
    TBrowsePanel Panel;
};

bool operator==(const TSheetRow &a, const TSheetRow &b);
bool operator==(const TSheetTable &a, const TSheetTable &b);
bool operator==(const TIdentity &a, const TIdentity &b);
bool operator==(const TCharacterSheet &a, const TCharacterSheet &b);
bool operator==(const TModeLimits &a, const TModeLimits &b);
bool operator==(const TBrowsePanel &a, const TBrowsePanel &b);
bool operator==(const SheetState &a, const SheetState &b);

// Whether the sheet itself differs, the catalogue panel aside: what makes a change worth a step.
bool sheetDiffers(const SheetState &a, const SheetState &b);
