// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

#include <QString>

class TSheetSession;

// The printed sheet's three groups, each the rows of three tables side by side; the data sets
// frxUDS1 … frxUDS3 of the sheet template.
constexpr int kReportGroupCount = 3;

// Everything the printed sheet shows, taken from the session when printing starts, so the
// preview stays the same while it is open. Answers the template's bracketed variables.
class TSheetReportData
{
public:
    TSheetReportData() = default;
    TSheetReportData(const TCharacterSheet &sheet, TGenerationMode mode, qint32 startPoints);

    // 1 + the largest row count of the group's tables: every group ends in a row of blanks.
    // group is 0 … 2.
    int recordCount(int group) const;

    // The value of one variable; recNo is the current record of the data set the variable
    // belongs to and is ignored by the others. Unknown names give a null text.
    QString frxReportGetValue(const QString &name, int recNo) const;

    // A template text with every [name] replaced by its value.
    QString expand(const QString &templateText, int recNo) const;

private:
    TCharacterSheet m_sheet;
    TGenerationMode m_mode = gmStandart;
    qint32 m_startPoints = 100;
};

TSheetReportData makeReportData(const TSheetSession &session);
TSheetReportData makeReportData(const TCharacterSheet &sheet, TGenerationMode mode, qint32 startPoints);
