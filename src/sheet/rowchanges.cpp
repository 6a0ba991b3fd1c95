// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetsession.h"

#include "catalogue/catalogue.h"
#include "catalogue/magickinds.h"
#include "common/numbers.h"
#include "common/prompter.h"
#include "sheetrules.h"

#include <QSet>

#include <algorithm>

using namespace sheetrules;

namespace {

// Each ritual that goes with its magic kind returns this much, whatever it cost.
constexpr qint32 kRitualRefund = 2;

// "Магия (Огонь)" gives the base "Магия" and the kind "Огонь"; a name without "(" is all base.
void splitRefined(const QString &name, QString &base, QString &kind)
{
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open < 0) {
        base = name;
        kind.clear();
        return;
    }
    // Two characters are taken off for the brackets, the last one being counted as the closing
    // bracket without a test. "Магия (Огонь)" has 13 characters and "(" at 6, so 5 are taken from
    // position 7. The clamp covers a name that ends in "(".
    kind = name.mid(open + 1, std::max<qsizetype>(0, name.size() - open - 2));
    // One less than the position of "(" also drops the blank before it. For a name that starts
    // with "(" the clamp gives an empty base, where left(-1) would return the whole name.
    base = name.left(std::max<qsizetype>(0, open - 1));
}

} // namespace

void TSheetSession::rowCommand(TCategory table, int row, RowCommand command)
{
    const TSheetTable &t = Sheet.table(table);
    // deleteRow and changeUnits index the rows without a test of their own and rely on this one.
    if (t.isEmpty() || row < 0 || row >= t.rowCount())
        return;
    if (command == RowCommand::DeleteRow)
        deleteRow(table, row);
    else if (command == RowCommand::ChangeValue && hasUnits(table))
        changeUnits(table, row);
}

// Pays back units times price, so 3 units at 4 return 12; a row of a table without units counts as
// one. CheckBalance is not asked, so the resulting balance never stops a deletion.
void TSheetSession::deleteRow(TCategory table, int row)
{
    TSheetTable &t = Sheet.table(table);
    // A copy, because the name is still needed after the row has left the table.
    const TSheetRow removed = t.Rows.at(row);
    const qint32 units = hasUnits(table) ? StrToInt(removed.Units) : 1;
    // The conversions and the checked arithmetic come before the first change, so a failure in
    // them leaves the sheet as it was.
    const qint32 newBalance = balanceAfter(checkedMul(units, StrToInt(removed.Price)));
    Sheet.Points = newBalance;
    showPoints();
    t.removeRow(row);
    if (removed.Name == kPsychicFeature) {
        m_prompter.information(
            QStringLiteral("Учтите, без особенности \"Экстрасенс\" ваш персонаж\n\r"
                           "НЕ СМОЖЕТ использовать навыки биоэнергетики, телепатии, ясновидения,\n\r"
                           "пиро-, теле- и электрокинеза в игре"));
        Sheet.HasPsychicFeature = false;
    }
    QString base, kind;
    splitRefined(removed.Name, base, kind);
    if (base == kMagic)
        forgetMagicKind(kind);
}

void TSheetSession::forgetMagicKind(const QString &kind)
{
    // A rituals list on show may hold rituals that can no longer be bought.
    if (isRitualsCatalogue(CurrentCatalogue)) {
        Panel.Items.clear();
        Panel.Selected = -1;
        Panel.Description.clear();
        Panel.Units = QStringLiteral("0");
        Panel.OkEnabled = false;
    }
    Sheet.KnownMagicKinds = withoutListItem(Sheet.KnownMagicKinds, kind);
    removeRitualsOf(kind);
}

// Takes out the rows whose names are listed in the kind's rituals file, in two passes: count, then
// remove. Two matches return 4 points, or lower the total by 4 in gmCountBonus. An empty path ends
// it with nothing changed.
void TSheetSession::removeRitualsOf(const QString &kind)
{
    const QString path = RitualsFileOf(attributesDir(), kind, m_prompter);
    if (path.isEmpty())
        return;
    const QStringList listed = ListEntryNames(path);
    const QSet<QString> names(listed.cbegin(), listed.cend());
    TSheetTable &rituals = Sheet.table(TCategory::Rituals);
    qint32 found = 0;
    for (const TSheetRow &r : rituals.Rows) {
        // The first empty name ends the filled rows. The removal loop stops at the same place, so
        // the rows refunded are exactly the rows removed.
        if (r.Name.isEmpty())
            break;
        if (names.contains(r.Name))
            ++found;
    }
    // Worked out before any row goes, so an overflow leaves the rituals as they were.
    const qint32 newBalance = balanceAfter(checkedMul(found, kRitualRefund));
    // After a removal the next row has moved up to index i, so i advances only past a row that
    // stays.
    int i = 0;
    while (i < rituals.rowCount() && !rituals.Rows.at(i).Name.isEmpty()) {
        if (names.contains(rituals.Rows.at(i).Name))
            rituals.removeRow(i);
        else
            ++i;
    }
    Sheet.Points = newBalance;
    showPoints();
}

// Nothing is written until the answer has passed as a number, within the range and against the
// balance; a cancelled dialog ends it silently.
void TSheetSession::changeUnits(TCategory table, int row)
{
    QString answer = Sheet.table(table).Rows.at(row).Units;
    if (!m_prompter.inputQuery(QStringLiteral("Новое значение"),
                               QStringLiteral("Введите новое значение навыка"), answer))
        return;
    qint32 n = 0;
    if (!tryStrToInt(answer, n)) {
        m_prompter.information(QStringLiteral("Странная какая-то система счисления"));
        return;
    }
    if (n <= 0 || n > Limits.SkillMax) {
        m_prompter.information(QStringLiteral("Скромнее нужно быть!"));
        return;
    }
    TSheetRow &r = Sheet.table(table).Rows[row];
    // Only the difference is charged. From 2 to 5 units at price 3 the delta is 9 and -9 goes to
    // balanceAfter; from 5 back to 2 the same 9 is returned.
    const qint32 delta = checkedMul(checkedSub(n, StrToInt(r.Units)), StrToInt(r.Price));
    const qint32 newBalance = balanceAfter(checkedSub(0, delta));
    if (CheckBalance(newBalance))
        return;
    r.Units = answer;
    Sheet.Points = newBalance;
    showPoints();
}
