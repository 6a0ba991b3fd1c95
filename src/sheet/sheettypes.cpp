// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheettypes.h"

namespace {
// Maps each category to its Latin name and Russian caption through one table indexed by
// categoryIndex(), and back from the name by a linear search. Also removes and looks up table
// rows, keeping a one-row table at one row.
struct CategoryInfo
{
    const char *name;
    const char *caption;
};
// Entries must stay in TCategory order, as the enum value is the index: Dexterity is 2 and picks
// the third pair.
const CategoryInfo kCategories[kCategoryCount] = {
    {"Force", "Сила"},        {"Endurance", "Выносливость"}, {"Dexterity", "Ловкость"},
    {"Thinking", "Мышление"}, {"Education", "Образование"},  {"Reliance", "Уверенность"},
    {"GoodLuck", "Везение"},  {"Features", "Особенности"},   {"Rituals", "Ритуалы"},
};
} // namespace

QString categoryName(TCategory c)
{
    return QString::fromLatin1(kCategories[categoryIndex(c)].name);
}

QString categoryCaption(TCategory c)
{
    return QString::fromUtf8(kCategories[categoryIndex(c)].caption);
}

// The match is case-sensitive; c is written only when true is returned.
bool categoryFromName(const QString &name, TCategory &c)
{
    for (int i = 0; i < kCategoryCount; ++i) {
        if (name == QLatin1String(kCategories[i].name)) {
            c = categoryAt(i);
            return true;
        }
    }
    return false;
}

void TSheetTable::removeRow(int row)
{
    // With a single row the index is ignored and the cells are blanked, because isEmpty() reads
    // Rows.first().
    if (Rows.size() == 1)
        Rows.first() = TSheetRow{};
    else
        Rows.removeAt(row);
}

bool TSheetTable::containsName(const QString &name) const
{
    for (const TSheetRow &r : Rows)
        if (r.Name == name)
            return true;
    return false;
}
