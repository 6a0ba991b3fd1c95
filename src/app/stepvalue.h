// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheethistory.h"

#include <QVector>

#include <array>

// A value as an undo step keeps it. The rows of its tables are held in runs of a few rows, and a
// run is shared with the value it was kept like wherever their rows are the same: a step that
// changes one row of a long table keeps that row's run, not a copy of the table. What comes back
// is always the whole value.
class StepValue
{
public:
    // like: a value already kept that this one mostly equals (the step before, the other side).
    explicit StepValue(UndoValue value, const StepValue *like = nullptr);

    UndoValue value() const;
    void setStorageEnabled(bool enabled) { m_rest.StorageEnabled = enabled; }

private:
    using Run = QVector<TSheetRow>;
    using Runs = QVector<Run>;

    static Runs keepRows(const QVector<TSheetRow> &rows, const Runs *like);

    // The value with the rows of its tables moved out into m_tables.
    UndoValue m_rest;
    std::array<Runs, kCategoryCount> m_tables;
};
