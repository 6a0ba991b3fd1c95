// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "stepnames.h"

namespace stepnames {

namespace {

QString quoted(const QString &what, const QString &name)
{
    return what + QStringLiteral(" «") + name + QStringLiteral("»");
}

QString rowName(const TSheetState &s, TCategory table, int row)
{
    const QVector<TSheetRow> &rows = s.Sheet.table(table).Rows;
    return row >= 0 && row < rows.size() ? rows.at(row).Name : QString();
}

} // namespace

TStepName fixed(const QString &text)
{
    return [text](const TSheetState &, const TSheetState &) { return text; };
}

TStepName typed(const QString &box)
{
    return fixed(quoted(QStringLiteral("ввод"), box));
}

TStepName attribute(TCategory attribute)
{
    return fixed(quoted(QStringLiteral("изменение"), categoryCaption(attribute)));
}

TStepName purchase()
{
    return [](const TSheetState &before, const TSheetState &) {
        return quoted(QStringLiteral("покупка"), before.Panel.Items.value(before.Panel.Selected));
    };
}

TStepName rowDeleted(TCategory table, int row)
{
    return [table, row](const TSheetState &before, const TSheetState &) {
        return quoted(QStringLiteral("удаление"), rowName(before, table, row));
    };
}

TStepName unitsChanged(TCategory table, int row)
{
    return [table, row](const TSheetState &before, const TSheetState &) {
        return quoted(QStringLiteral("изменение"), rowName(before, table, row));
    };
}

TStepName ofCharacter(const QString &what)
{
    return [what](const TSheetState &before, const TSheetState &) {
        return quoted(what, before.Sheet.Identity.CharacterName);
    };
}

TStepName renamed()
{
    return [](const TSheetState &, const TSheetState &after) {
        return quoted(QStringLiteral("переименование"), after.Sheet.Identity.CharacterName);
    };
}

} // namespace stepnames
