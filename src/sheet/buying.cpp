// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetsession.h"

#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/numbers.h"
#include "common/prompter.h"
#include "refinement.h"
#include "sheetrules.h"

using namespace sheetrules;

// Checks both directions of the exclusion: buying the immunity looks for psychic skills and magic
// already on the sheet, and buying any of those looks for the immunity among the features. It
// changes nothing, so btnOKClick can ask it before any points move.
bool TSheetSession::exclusionConflict(const QString &name) const
{
    if (name == kImmunity) {
        for (const TSheetRow &r : Sheet.table(TCategory::Reliance).Rows)
            if (isPsychicSkill(r.Name))
                return true;
        // Searched as part of the name, because refineName stores magic with its kind in brackets
        // after it, so an exact comparison would miss the row.
        for (const TSheetRow &r : Sheet.table(TCategory::Education).Rows)
            if (containsText(r.Name, kMagic))
                return true;
    }
    if (name == kMagic || isPsychicSkill(name) || name == kPsychicFeature)
        return Sheet.table(TCategory::Features).containsName(kImmunity);
    return false;
}

// Features and rituals are paid on OK; skills were paid step by step with the units spin.
bool TSheetSession::chargeFeature(const QString &name, QString &refinement)
{
    // The chosen price replaces SelectedPrice, so the charge below and the price later written to
    // the row are the same amount.
    if (SelectedKind == ekPower || SelectedKind == ekPowerConcrete) {
        const RefineResult r = m_prompter.refine(SelectedPrice, SelectedKind == ekPowerConcrete);
        SelectedPrice = r.ChosenPrice;
        refinement = r.Refinement;
    }
    // balanceAfter takes a signed change: a purchase passes the price negated (5 becomes -5), a
    // refund passes a positive amount.
    const qint32 newBalance = balanceAfter(checkedSub(0, StrToInt(SelectedPrice)));
    // True means refused. Neither the points nor the table has been touched yet, so the caller
    // needs no rollback.
    if (CheckBalance(newBalance))
        return false;
    Sheet.Points = newBalance;
    if (name == kPsychicFeature)
        Sheet.HasPsychicFeature = true;
    return true;
}

// Names the new last row, or refuses with the reason already told.
bool TSheetSession::refineName(const QString &name, TSheetTable &table, QString &refinement)
{
    if (name != kMagic) {
        // A refinement already given with the price in chargeFeature is kept; only a concrete
        // entry still without one asks here.
        if (refinement.isEmpty() && SelectedKind == ekConcrete)
            refinement = m_prompter.inputBox(QStringLiteral("Уточнение"),
                                             QStringLiteral("Укажите конкретную область"), QString());
        if (refinement.isEmpty() && SelectedKind == ekConcrete) {
            m_prompter.error(QStringLiteral("Не предоставлена необходимая информация"));
            return false;
        }
    } else {
        QString kind;
        if (!m_prompter.chooseMagicKind(MagicKinds, kind))
            return false;
        QString &known = Sheet.KnownMagicKinds;
        if (containsText(known, kind)) {
            m_prompter.confirmOk(QStringLiteral("Ваш персонаж уже знаком с этим видом магии"));
            return false;
        }
        // The kinds form one comma-separated list: "A" and then "B" gives "A,B". It grows before
        // the duplicate check below, so a refusal there relies on rollbackPurchase to restore it.
        known = known.isEmpty() ? kind : known + QLatin1Char(',') + kind;
        refinement = kind;
    }
    if (!refinement.isEmpty())
        refinement = QStringLiteral(" (") + refinement + QStringLiteral(")");
    // Compared with the refinement included, since that is the name the row will carry.
    if (table.containsName(name + refinement)) {
        m_prompter.error(QStringLiteral("Ваш персонаж уже обладает этим навыком"));
        return false;
    }
    table.Rows.last().Name = name + refinement;
    return true;
}

// Works directly on the sheet and may stop halfway, with points charged or a blank row added. The
// caller must hold a snapshot and roll back on Refused or on an exception.
TSheetSession::PurchaseEnd TSheetSession::buyGuarded(const QString &name, TCategory category)
{
    QString refinement;
    const bool attribute = isAttributeCatalogue(CurrentCatalogue);
    if (!attribute && !chargeFeature(name, refinement))
        return PurchaseEnd::BalanceRefused;
    TSheetTable &table = Sheet.table(category);
    // A first row without a price marks an empty table, and that row is reused. The table must
    // therefore hold at least one row.
    if (!table.Rows.first().Price.isEmpty())
        table.Rows.append(TSheetRow{});
    table.Rows.last() = TSheetRow{};
    if (table.containsName(name)) {
        m_prompter.error(QStringLiteral("Ваш персонаж уже обладает этим навыком (особенностью, ритуалом)"));
        return PurchaseEnd::Refused;
    }
    if (SelectedKind != ekPlain) {
        if (!refineName(name, table, refinement))
            return PurchaseEnd::Refused;
    } else {
        if (datapaths::fileNameOf(CurrentCatalogue) == QLatin1String("Reliance.txt") &&
            isPsychicSkill(name) && !Sheet.HasPsychicFeature)
            m_prompter.information(QStringLiteral("Учтите, без особенности \"Экстрасенс\" ваш персонаж\n\r"
                                                  "НЕ СМОЖЕТ использовать этот навык в игре"));
        table.Rows.last().Name = name;
    }
    if (attribute)
        table.Rows.last().Units = Panel.Units;
    // Going through a number normalises the text and throws on anything that is not an integer,
    // which btnOKClick answers with a rollback. For a skill this is the price of one unit, not the
    // total.
    table.Rows.last().Price = QString::number(StrToInt(SelectedPrice));
    showPoints();
    return PurchaseEnd::Bought;
}

// The snapshot was taken after the spin steps had charged the units, so restoring it alone would
// not return them: 3 units at 5 give back 15 more. Panel.Units and SelectedPrice must still be
// intact here, hence endPurchase comes afterwards.
void TSheetSession::rollbackPurchase(const PurchaseSnapshot &before, TCategory category)
{
    Sheet.table(category) = before.Table;
    Sheet.Points = before.Points;
    Sheet.KnownMagicKinds = before.KnownMagicKinds;
    Sheet.HasPsychicFeature = before.HasPsychicFeature;
    // The units paid with the spin steps go back too; a feature's price is in the snapshot.
    qint32 units = 0;
    qint32 price = 0;
    if (isAttributeCatalogue(CurrentCatalogue) && tryStrToInt(Panel.Units, units) && units != 0 &&
        tryStrToInt(SelectedPrice, price))
        Sheet.Points = balanceAfter(checkedMul(units, price));
    showPoints();
    Panel.SpinEnabled = false;
}

// Deselects the entry but keeps the catalogue's list. With no selection and zero units,
// refundPendingUnits cannot pay back units that were just bought.
void TSheetSession::endPurchase()
{
    Panel.Selected = -1;
    Panel.Description.clear();
    Panel.Units = QStringLiteral("0");
    Panel.OkEnabled = false;
    Panel.SpinEnabled = false;
}

void TSheetSession::btnOKClick()
{
    if (!Panel.OkEnabled || Panel.Selected < 0 || Panel.Selected >= Panel.Items.size())
        return;
    const QString name = Panel.Items.at(Panel.Selected);
    // Leaving here or at the question below keeps the selection and the units already charged, so
    // the user can still change them.
    if (exclusionConflict(name)) {
        m_prompter.warning(QStringLiteral("Персонаж, обладающий Эфирным Иммунитетом,\n\r"
                                          "не может быть магом или экстрасенсом"));
        return;
    }
    if (Panel.Units == QLatin1String("0") &&
        m_prompter.message(MsgType::Confirm,
                           QStringLiteral("Вы действительно хотите добавить навык со значением 0?"),
                           MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    const TCategory category = TableOfCatalogue(CurrentCatalogue);
    // Must precede buyGuarded, which is the first step to change any of these four.
    const PurchaseSnapshot before{Sheet.table(category), Sheet.Points, Sheet.KnownMagicKinds,
                                  Sheet.HasPsychicFeature};
    PurchaseEnd end = PurchaseEnd::Refused;
    try {
        end = buyGuarded(name, category);
    } catch (...) {
        rollbackPurchase(before, category);
        endPurchase();
        throw;
    }
    // A balance refused before anything was written leaves the entry selected for another try.
    if (end == PurchaseEnd::BalanceRefused)
        return;
    if (end == PurchaseEnd::Refused)
        rollbackPurchase(before, category);
    endPurchase();
}

// Previews the price and resulting balance of each way to buy the selected feature or ritual,
// without changing the sheet. Skills give an empty list, as their units are charged while
// spinning. CheckBalance is not asked, so OK may still refuse a listed price.
QList<TSheetSession::PurchaseOutcome> TSheetSession::purchaseOutcomes() const
{
    QList<PurchaseOutcome> out;
    if (!Panel.OkEnabled || isAttributeCatalogue(CurrentCatalogue))
        return out;
    const bool levels = SelectedKind == ekPower || SelectedKind == ekPowerConcrete;
    for (const QString &text : levels ? refinement::Levels(SelectedPrice) : QStringList{SelectedPrice}) {
        qint32 price = 0;
        if (!tryStrToInt(text, price))
            continue;
        // A price whose balance would overflow is left out: OK refuses it with its message.
        try {
            out.append({price, balanceAfter(checkedSub(0, price))});
        } catch (const AppError &) {
        }
    }
    return out;
}
