// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheethistory.h"

#include <QVector>

#include <array>
#include <memory>

// The rows of a table as the history keeps them: in runs of a few rows, each run shared by every
// value whose rows are the same there.
using StepRun = QVector<TSheetRow>;
using StepRuns = QVector<StepRun>;

// What tells two values of the history apart: each field that differs, with its value on either
// side. A step that changes one attribute keeps that attribute and the points, nothing more.
class StepChange
{
public:
    StepChange();
    ~StepChange();
    StepChange(StepChange &&) noexcept;
    StepChange &operator=(StepChange &&) noexcept;
    StepChange(const StepChange &) = delete;
    StepChange &operator=(const StepChange &) = delete;

    bool isEmpty() const { return m_fields.isEmpty() && !m_rare; }

private:
    friend class StepValue;

    // A text field (id below the number of texts) or a number, a flag or a choice.
    struct Field
    {
        QString textBefore;
        QString textAfter;
        qint32 before = 0;
        qint32 after = 0;
        quint8 id = 0;
    };
    struct Table
    {
        StepRuns before;
        StepRuns after;
        int index = 0;
    };
    // What few steps change: the catalogue panel's list and the tables' rows.
    struct Rare
    {
        bool items = false;
        QStringList itemsBefore;
        QStringList itemsAfter;
        QVector<Table> tables;
    };

    QVector<Field> m_fields;
    std::unique_ptr<Rare> m_rare;
};

// One whole value of the history, its tables' rows held in runs.
class StepValue
{
public:
    StepValue();
    explicit StepValue(const UndoValue &value);

    UndoValue value() const;
    bool storageEnabled() const { return m_rest.StorageEnabled; }
    void setStorageEnabled(bool enabled) { m_rest.StorageEnabled = enabled; }

    // What changes this value into next. The rows of next's changed tables are kept in runs
    // shared with this value's wherever they are the same.
    StepChange changeTo(const UndoValue &next) const;
    // Takes this value across a change: to its after side (forward) or back to its before side.
    void apply(const StepChange &change, bool forward);

private:
    // Into kept, the rows in runs, those of like taken wherever the rows are the same; false,
    // with kept untouched, when the rows are like's own.
    static bool keepRows(const QVector<TSheetRow> &rows, const StepRuns &like, StepRuns &kept);

    // The value with the rows of its tables moved out into m_tables.
    UndoValue m_rest;
    std::array<StepRuns, kCategoryCount> m_tables;
};
