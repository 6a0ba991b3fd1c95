// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "stepvalue.h"

#include <algorithm>
#include <type_traits>

namespace {

// Short enough that a changed row costs little, long enough that the runs' list stays short.
constexpr int kRunRows = 16;

// The value's fields besides the panel's list and the tables, by number: the texts, then the
// numbers, flags and choices. A field left out here would not come back with an undo; the
// history's tests change every one.
constexpr int kFirstAttribute = 6;
// Six identity texts, the attributes, then seven more texts. The count must match the cases of
// textField(), since changeTo() visits exactly the ids below it.
constexpr int kTexts = kFirstAttribute + kAttributeCount + 7;
// Cases 0 to 12 of withNumber() and its default. In a StepChange these ids are shifted up by
// kTexts, and the sum has to fit the quint8 that stores it.
constexpr int kNumbers = 14;

// A template so that one numbering serves both sides: a const value yields a const reference for
// comparing, a mutable one a reference that apply() can assign through.
template <typename Value> auto &textField(Value &v, int id)
{
    auto &c = v.Sheet.Sheet;
    if (id >= kFirstAttribute && id < kFirstAttribute + kAttributeCount)
        return c.Attributes[size_t(id - kFirstAttribute)];
    switch (id) {
    case 0:
        return c.Identity.PlayerName;
    case 1:
        return c.Identity.CharacterName;
    case 2:
        return c.Identity.Rank;
    case 3:
        return c.Identity.Day;
    case 4:
        return c.Identity.Month;
    case 5:
        return c.Identity.Year;
    case kFirstAttribute + kAttributeCount:
        return c.PointsShown;
    case kFirstAttribute + kAttributeCount + 1:
        return c.KnownMagicKinds;
    case kFirstAttribute + kAttributeCount + 2:
        return v.Sheet.WindowTitle;
    case kFirstAttribute + kAttributeCount + 3:
        return v.Sheet.CurrentCatalogue;
    case kFirstAttribute + kAttributeCount + 4:
        return v.Sheet.SelectedPrice;
    case kFirstAttribute + kAttributeCount + 5:
        return v.Sheet.Panel.Description;
    // The last id, kTexts - 1, ends here, and so would one out of range; callers must stay below
    // kTexts.
    default:
        return v.Sheet.Panel.Units;
    }
}

// Calls f with the number, flag or choice numbered id.
template <typename Value, typename F> void withNumber(Value &v, int id, F &&f)
{
    auto &s = v.Sheet;
    switch (id) {
    case 0:
        f(s.Sheet.Identity.Sex);
        break;
    case 1:
        f(s.Sheet.Points);
        break;
    case 2:
        f(s.Sheet.HasPsychicFeature);
        break;
    case 3:
        f(s.CurrentMode);
        break;
    case 4:
        f(s.Limits.StartPoints);
        break;
    case 5:
        f(s.Limits.AttrMin);
        break;
    case 6:
        f(s.Limits.AttrMax);
        break;
    case 7:
        f(s.Limits.SkillMax);
        break;
    case 8:
        f(s.SelectedKind);
        break;
    case 9:
        f(s.Panel.Selected);
        break;
    case 10:
        f(s.Panel.UnitsEnabled);
        break;
    case 11:
        f(s.Panel.SpinEnabled);
        break;
    case 12:
        f(s.Panel.OkEnabled);
        break;
    default:
        f(v.StorageEnabled);
        break;
    }
}

qint32 numberField(const UndoValue &v, int id)
{
    qint32 n = 0;
    withNumber(v, id, [&n](const auto &field) { n = qint32(field); });
    return n;
}

void setNumberField(UndoValue &v, int id, qint32 n)
{
    // The flag or choice was widened to qint32 for storing and is cast back to the field's own
    // type here; decltype gives a reference, which has to be stripped first.
    withNumber(v, id, [n](auto &field) { field = std::remove_reference_t<decltype(field)>(n); });
}

} // namespace

StepChange::StepChange() = default;
StepChange::~StepChange() = default;
StepChange::StepChange(StepChange &&) noexcept = default;
StepChange &StepChange::operator=(StepChange &&) noexcept = default;

StepValue::StepValue() : StepValue(UndoValue{}) {}

StepValue::StepValue(const UndoValue &value) : m_rest(value)
{
    // The rows move into runs and the tables in m_rest stay empty from then on, so rows have one
    // home. Whoever needs a full sheet must go through value().
    for (size_t i = 0; i < m_tables.size(); ++i) {
        QVector<TSheetRow> &rows = m_rest.Sheet.Sheet.Tables[i].Rows;
        keepRows(rows, {}, m_tables[i]);
        rows = QVector<TSheetRow>();
    }
}

UndoValue StepValue::value() const
{
    UndoValue v = m_rest;
    for (size_t i = 0; i < m_tables.size(); ++i) {
        QVector<TSheetRow> &rows = v.Sheet.Sheet.Tables[i].Rows;
        qsizetype count = 0;
        for (const StepRun &run : m_tables[i])
            count += run.size();
        rows.reserve(count);
        for (const StepRun &run : m_tables[i])
            rows += run;
    }
    return v;
}

// This value is the before side and next the after side. Only differences are recorded, so the
// change makes sense only when applied to the value on its matching side; apply() does not check
// that.
StepChange StepValue::changeTo(const UndoValue &next) const
{
    StepChange change;
    for (int id = 0; id < kTexts; ++id) {
        const QString &a = textField(m_rest, id);
        const QString &b = textField(next, id);
        if (a != b)
            change.m_fields.append({a, b, 0, 0, quint8(id)});
    }
    for (int id = 0; id < kNumbers; ++id) {
        const qint32 a = numberField(m_rest, id);
        const qint32 b = numberField(next, id);
        if (a != b)
            change.m_fields.append({{}, {}, a, b, quint8(kTexts + id)});
    }
    // A long history keeps many of these, so spare capacity is given back.
    change.m_fields.squeeze();
    // The list and table parts are allocated at first need; a step that only edits a text carries
    // just a null pointer for them.
    const auto rare = [&change]() -> StepChange::Rare & {
        if (!change.m_rare)
            change.m_rare = std::make_unique<StepChange::Rare>();
        return *change.m_rare;
    };
    const QStringList &items = m_rest.Sheet.Panel.Items;
    if (items != next.Sheet.Panel.Items) {
        StepChange::Rare &r = rare();
        r.items = true;
        r.itemsBefore = items;
        r.itemsAfter = next.Sheet.Panel.Items;
    }
    // Both run lists are stored whole, but runs outside the edited stretch are taken over from the
    // old list, not built again from the rows.
    for (size_t i = 0; i < m_tables.size(); ++i) {
        StepRuns kept;
        if (keepRows(next.Sheet.Sheet.Tables[i].Rows, m_tables[i], kept))
            rare().tables.append({m_tables[i], kept, int(i)});
    }
    return change;
}

void StepValue::apply(const StepChange &change, bool forward)
{
    // Values are written outright, not added, so each field ends exactly at its recorded side.
    for (const StepChange::Field &f : change.m_fields) {
        if (f.id < kTexts)
            textField(m_rest, f.id) = forward ? f.textAfter : f.textBefore;
        else
            setNumberField(m_rest, f.id - kTexts, forward ? f.after : f.before);
    }
    if (!change.m_rare)
        return;
    if (change.m_rare->items)
        m_rest.Sheet.Panel.Items = forward ? change.m_rare->itemsAfter : change.m_rare->itemsBefore;
    for (const StepChange::Table &t : change.m_rare->tables)
        m_tables[size_t(t.index)] = forward ? t.after : t.before;
}

// The runs of `like` that the rows begin with and end with are taken as they are; the rows
// between them make new runs.
bool StepValue::keepRows(const QVector<TSheetRow> &rows, const StepRuns &like, StepRuns &kept)
{
    // Does no bounds check: both loops make sure the run fits inside the rows before they call it.
    const auto sameAt = [&rows](const StepRun &run, qsizetype at) {
        return std::equal(run.cbegin(), run.cend(), rows.cbegin() + at);
    };
    qsizetype head = 0; // runs of `like` taken from the front
    qsizetype from = 0; // the rows they hold
    while (head < like.size() && from + like.at(head).size() <= rows.size() && sameAt(like.at(head), from))
        from += like.at(head++).size();
    // Every run matched and no row is left over, so the table is unchanged. kept is not touched,
    // and the caller records nothing.
    if (head == like.size() && from == rows.size())
        return false;
    qsizetype tail = 0; // runs taken from the back
    qsizetype to = rows.size();
    // Runs already taken from the front are excluded here, and the row check below stops the two
    // ends from overlapping. When one of two identical runs is deleted, the front claims the
    // remaining rows and the back takes none.
    while (tail < like.size() - head) {
        const StepRun &run = like.at(like.size() - 1 - tail);
        if (to - run.size() < from || !sameAt(run, to - run.size()))
            break;
        to -= run.size();
        ++tail;
    }

    const qsizetype middle = to - from;
    // Rounds up: 17 rows need two runs, 0 rows none. Forty rows stored as runs of 13, 13 and 14
    // with row 20 changed keep the first and last run, leaving 13 rows in the middle for one new
    // run.
    const qsizetype fresh = (middle + kRunRows - 1) / kRunRows;
    // Clearing comes before like is read again, so kept and like must be different lists.
    kept.clear();
    kept.reserve(head + fresh + tail);
    for (qsizetype k = 0; k < head; ++k)
        kept.append(like.at(k));
    // Even runs, so that a row put in does not leave a run of one behind.
    for (qsizetype k = 0; k < fresh; ++k) {
        // Multiplying before dividing spreads the remainder: 17 rows in two runs are cut at 8,
        // giving 8 and 9. Each run ends where the next begins, so no row is lost or doubled.
        const qsizetype begin = from + middle * k / fresh;
        kept.append(rows.mid(begin, from + middle * (k + 1) / fresh - begin));
    }
    for (qsizetype k = like.size() - tail; k < like.size(); ++k)
        kept.append(like.at(k));
    return true;
}
