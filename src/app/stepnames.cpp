// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "stepnames.h"

namespace stepnames {

namespace {

// An empty name still gets its quotes: «покупка» with no name gives "покупка «»".
QString quoted(const QString &what, const QString &name)
{
    return what + QStringLiteral(" «") + name + QStringLiteral("»");
}

QString rowName(const SheetState &s, TCategory table, int row)
{
    const QVector<TSheetRow> &rows = s.Sheet.table(table).Rows;
    // A row outside the table, -1 or one equal to the row count, gives an empty name; at() needs a
    // valid index.
    return row >= 0 && row < rows.size() ? rows.at(row).Name : QString();
}

} // namespace

StepName fixed(const QString &text)
{
    // The text is captured by value because the returned function outlives this call.
    return [text](const SheetState &, const SheetState &) { return text; };
}

StepName typed(const QString &box)
{
    return fixed(quoted(QStringLiteral("ввод"), box));
}

StepName attribute(TCategory attribute)
{
    return fixed(quoted(QStringLiteral("изменение"), categoryCaption(attribute)));
}

StepName purchase()
{
    return [](const SheetState &before, const SheetState &) {
        // Read from the sheet before the command, so a selection the purchase changes can't alter
        // the name.
        return quoted(QStringLiteral("покупка"), before.Panel.Items.value(before.Panel.Selected));
    };
}

StepName rowDeleted(TCategory table, int row)
{
    return [table, row](const SheetState &before, const SheetState &) {
        // Once row 2 is gone, index 2 in the later sheet means the next row or none, so only the
        // earlier sheet can name it.
        return quoted(QStringLiteral("удаление"), rowName(before, table, row));
    };
}

StepName unitsChanged(TCategory table, int row)
{
    return [table, row](const SheetState &before, const SheetState &) {
        return quoted(QStringLiteral("изменение"), rowName(before, table, row));
    };
}

StepName ofCharacter(const QString &what)
{
    return [what](const SheetState &before, const SheetState &) {
        return quoted(what, before.Sheet.Identity.CharacterName);
    };
}

StepName renamed()
{
    return [](const SheetState &, const SheetState &after) {
        // Unlike ofCharacter(), this takes the later sheet, so the step carries the new name.
        return quoted(QStringLiteral("переименование"), after.Sheet.Identity.CharacterName);
    };
}

} // namespace stepnames
