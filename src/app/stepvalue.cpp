// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "stepvalue.h"

#include <algorithm>

namespace {

// Short enough that a changed row costs little, long enough that the runs' list stays short.
constexpr int kRunRows = 16;

} // namespace

StepValue::StepValue(UndoValue value, const StepValue *like) : m_rest(std::move(value))
{
    for (size_t i = 0; i < m_tables.size(); ++i) {
        QVector<TSheetRow> &rows = m_rest.Sheet.Sheet.Tables[i].Rows;
        m_tables[i] = keepRows(rows, like ? &like->m_tables[i] : nullptr);
        rows = QVector<TSheetRow>();
    }
}

UndoValue StepValue::value() const
{
    UndoValue v = m_rest;
    for (size_t i = 0; i < m_tables.size(); ++i) {
        QVector<TSheetRow> &rows = v.Sheet.Sheet.Tables[i].Rows;
        qsizetype count = 0;
        for (const Run &run : m_tables[i])
            count += run.size();
        rows.reserve(count);
        for (const Run &run : m_tables[i])
            rows += run;
    }
    return v;
}

// The runs of `like` that the rows begin with and end with are taken as they are; the rows
// between them make new runs.
StepValue::Runs StepValue::keepRows(const QVector<TSheetRow> &rows, const Runs *like)
{
    const Runs none;
    const Runs &old = like ? *like : none;
    const auto sameAt = [&rows](const Run &run, qsizetype at) {
        return std::equal(run.cbegin(), run.cend(), rows.cbegin() + at);
    };
    qsizetype head = 0; // runs of `old` taken from the front
    qsizetype from = 0; // the rows they hold
    while (head < old.size() && from + old.at(head).size() <= rows.size() && sameAt(old.at(head), from))
        from += old.at(head++).size();
    if (head == old.size() && from == rows.size())
        return old;
    qsizetype tail = 0; // runs taken from the back
    qsizetype to = rows.size();
    while (tail < old.size() - head) {
        const Run &run = old.at(old.size() - 1 - tail);
        if (to - run.size() < from || !sameAt(run, to - run.size()))
            break;
        to -= run.size();
        ++tail;
    }

    const qsizetype middle = to - from;
    const qsizetype fresh = (middle + kRunRows - 1) / kRunRows;
    Runs runs;
    runs.reserve(head + fresh + tail);
    for (qsizetype k = 0; k < head; ++k)
        runs.append(old.at(k));
    // Even runs, so that a row put in does not leave a run of one behind.
    for (qsizetype k = 0; k < fresh; ++k) {
        const qsizetype begin = from + middle * k / fresh;
        runs.append(rows.mid(begin, from + middle * (k + 1) / fresh - begin));
    }
    for (qsizetype k = old.size() - tail; k < old.size(); ++k)
        runs.append(old.at(k));
    return runs;
}
