// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetsession.h"

#include "common/numbers.h"
#include "common/prompter.h"

namespace {
// Every attribute unit costs the same in every mode.
constexpr qint32 kAttributeUnitPrice = 5;
} // namespace

// Pays for attribute points and skill units one step at a time. Each step stops silently at its
// limit, works out the balance it would leave, lets CheckBalance refuse it with a message, and
// only then writes the new value and Sheet.Points. In gmCountBonus the sign of the charge is
// turned round, so the balance grows with what is taken.
bool TSheetSession::CheckBalance(qint32 newBalance)
{
    const bool counting = CurrentMode == gmCountBonus;
    if (newBalance < 0) {
        m_prompter.confirmOk(counting
                                 ? QStringLiteral("Эдак Вы в минуса уйдете. Думаете доплатят? Сомнительно...")
                                 : QStringLiteral("А оплачивать кто будет?\n\rУ Вас-то плюшек не хватает."));
        return true;
    }
    // Zero only warns: with 5 points left, an attribute step up shows this and still goes through.
    if (newBalance == 0) {
        m_prompter.confirmOk(
            counting
                ? QStringLiteral("Все это будет стоить... 0 плюшек.\n\rХм... А Вы что-нибудь вообще выбрали?")
                : QStringLiteral("Это будет ваше последнее приобретение.\n\rВаши плюшки заканчиваются."));
        return false;
    }
    // SetMode starts gmCountBonus at 0, so without the mode test nearly every purchase there would
    // bring up this message.
    if (!counting && newBalance > Limits.StartPoints)
        m_prompter.confirmOk(QStringLiteral("У Вас получается больше ") +
                             QString::number(Limits.StartPoints) + QStringLiteral(" плюшек!") +
                             QStringLiteral("\n\r") + QStringLiteral("Таблеточек бы Вам от жадности..."));
    return false;
}

qint32 TSheetSession::charged(qint32 d) const
{
    // A step up passes -5: 60 points become 55, or 65 in gmCountBonus.
    return CurrentMode == gmCountBonus ? checkedSub(0, d) : d;
}

qint32 TSheetSession::balanceAfter(qint32 d) const
{
    return checkedAdd(Sheet.Points, charged(d));
}

void TSheetSession::showPoints()
{
    Sheet.PointsShown = QString::number(Sheet.Points);
}

// Features has index 7 and would fall outside the array of seven attribute texts.
TCategory TSheetSession::steppedAttribute(TCategory attribute)
{
    // Only the seven attributes have a field; anything else drives the last one.
    return hasUnits(attribute) ? attribute : TCategory::GoodLuck;
}

QString &TSheetSession::attributeField(TCategory attribute)
{
    return Sheet.attribute(steppedAttribute(attribute));
}

void TSheetSession::SpinButtonUpClick(TCategory attribute)
{
    if (stepAtLimit(attribute, true))
        return;
    QString &field = attributeField(attribute);
    // Both the value and the balance are worked out before anything is written, so an early exit
    // leaves them matching.
    const qint32 v = StrToInt(field);
    const qint32 newBalance = balanceAfter(-kAttributeUnitPrice);
    if (CheckBalance(newBalance))
        return;
    field = QString::number(v + 1);
    Sheet.Points = newBalance;
    showPoints();
}

void TSheetSession::SpinButtonDownClick(TCategory attribute)
{
    if (stepAtLimit(attribute, false))
        return;
    QString &field = attributeField(attribute);
    const qint32 v = StrToInt(field);
    const qint32 newBalance = balanceAfter(kAttributeUnitPrice);
    if (CheckBalance(newBalance))
        return;
    field = QString::number(v - 1);
    Sheet.Points = newBalance;
    showPoints();
}

bool TSheetSession::stepAtLimit(TCategory attribute, bool up) const
{
    const qint32 v = StrToInt(Sheet.attribute(steppedAttribute(attribute)));
    // Comparing with >= and <= lets a value beyond its range step back only: 7 with a maximum of 5
    // can go down, not up.
    return up ? v >= Limits.AttrMax : v <= Limits.AttrMin;
}

bool TSheetSession::unitsAtLimit(bool up) const
{
    const qint32 u = StrToInt(Panel.Units);
    return up ? u >= Limits.SkillMax : u <= 0;
}

// LPriz is left behind on purpose: the units become visible when the purchase ends.
void TSheetSession::sbUnitsUpClick()
{
    if (!Panel.SpinEnabled || unitsAtLimit(true))
        return;
    const qint32 u = StrToInt(Panel.Units);
    // The price is negated because balanceAfter takes a purchase as a negative change: price 10
    // turns 50 points into 40.
    const qint32 newBalance = balanceAfter(checkedSub(0, StrToInt(SelectedPrice)));
    if (CheckBalance(newBalance))
        return;
    Panel.Units = QString::number(u + 1);
    Sheet.Points = newBalance;
    PendingFocus = TFocus::OkButton;
}

void TSheetSession::sbUnitsDownClick()
{
    if (!Panel.SpinEnabled || unitsAtLimit(false))
        return;
    const qint32 u = StrToInt(Panel.Units);
    // Gives back what a step up took, as long as SelectedPrice is still the same.
    const qint32 newBalance = balanceAfter(StrToInt(SelectedPrice));
    if (CheckBalance(newBalance))
        return;
    Panel.Units = QString::number(u - 1);
    Sheet.Points = newBalance;
    PendingFocus = TFocus::OkButton;
}
