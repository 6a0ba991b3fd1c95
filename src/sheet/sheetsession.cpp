// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetsession.h"

#include "catalogue/magickinds.h"
#include "common/datapaths.h"
#include "common/numbers.h"
#include "common/prompter.h"

namespace {

// Sets the generation mode, its limits and the fresh sheet that follows from them, and hands the
// sheet state out and back as one value. A change made by the player runs from ModeCommand through
// SetMode to ResetSheet, while SetModeWithPoints reaches ResetSheet without asking anything.
// ResetSheet builds the title, points and attributes from CurrentMode and Limits, so both must be
// in place before it runs.
const QString kTitleStem = QStringLiteral("Морвента. Генерация персонажа. ");

QString modeConfirmation(TGenerationMode mode)
{
    switch (mode) {
    case gmStandart:
        return QStringLiteral("Стандартный вариант генерации подразумевает, что:\n"
                              "- значение любого атрибута находится между 1 и 5,\n"
                              "- значение любого навыка не превышает 5,\n"
                              "- количество начальных плюшек равно 100.\n"
                              "Устраивает?");
    case gmWithBonus:
        return QStringLiteral("Генерация с заданием плюшек подразумевает, что:\n"
                              "- значение любого атрибута находится между 1 и 5,\n"
                              "- значение любого навыка не превышает 5,\n"
                              "- количество начальных плюшек Вы задаете самостоятельно.\n"
                              "Устраивает?");
    case gmCountBonus:
        return QStringLiteral("Подсчет необходимого количества плюшек - это генерация наоборот.\n"
                              "Данный вид генерации подразумевает, что:\n"
                              "- значение любого атрибута находится между 0 и 100,\n"
                              "- значение любого навыка не превышает 100,\n"
                              "- количество начальных плюшек равно 0, затем они накапливаются,\n"
                              "- в конце генерации Вы увидете сколько плюшек необходимо для создания\n"
                              "  Вашего персонажа.\n"
                              "Устраивает?");
    case gmFree:
        return QStringLiteral("Свободный вариант генерации подразумевает, что:\n"
                              "- значение любого атрибута находится между 0 и 100,\n"
                              "- значение любого навыка не превышает 100,\n"
                              "- количество начальных плюшек Вы задаете самостоятельно.\n"
                              "Устраивает?");
    }
    // Reached only by a value outside the four modes, which the enum's quint8 base can hold.
    return {};
}

// Modes 1 and 2 keep attributes and skills small; 3 and 4 open them up to 100.
void setRanges(quint8 mode, TModeLimits &limits)
{
    // A mode outside 1 to 4 leaves the ranges as they came in, and StartPoints is never touched
    // here.
    if (mode == gmStandart || mode == gmWithBonus) {
        limits.AttrMin = 1;
        limits.AttrMax = 5;
        limits.SkillMax = 5;
    } else if (mode == gmCountBonus || mode == gmFree) {
        limits.AttrMin = 0;
        limits.AttrMax = 100;
        limits.SkillMax = 100;
    }
}

} // namespace

// The base's defaults are already set here, so the first reset gives 100 points and attributes of
// 1. The prompter is held by reference and must outlive the session.
TSheetSession::TSheetSession(QString appDir, IPrompter &prompter)
    : m_appDir(std::move(appDir)), m_prompter(prompter)
{
    // A consistent empty sheet even before the window runs FormCreate.
    ResetSheet();
}

QString TSheetSession::attributesDir() const
{
    return datapaths::attributesDir(m_appDir);
}

SheetState TSheetSession::state() const
{
    // Copies the base part alone: MagicKinds, PendingFocus and the BeforeModeApplies callback stay
    // out of the kept value.
    return static_cast<const SheetState &>(*this);
}

void TSheetSession::restore(const SheetState &state)
{
    // Assigns through the base, since the reference member leaves the session itself without an
    // assignment operator.
    SheetState::operator=(state);
    // A focus request belongs to the command that made it and is not part of SheetState, so it
    // would otherwise survive the restore.
    PendingFocus = TFocus::None;
}

void TSheetSession::FormCreate()
{
    // SetMode does not set CurrentMode, and ResetSheet picks the title by it, so it has to come
    // first.
    CurrentMode = gmStandart;
    // The standard mode has fixed points, so start-up opens no input box.
    SetMode(gmStandart);
    MagicKinds = LoadMagicKinds(attributesDir(), m_prompter);
    CurrentCatalogue.clear();
    Panel.SpinEnabled = false;
    Panel.OkEnabled = false;
}

void TSheetSession::ResetSheet()
{
    if (CurrentMode == gmCountBonus)
        WindowTitle = kTitleStem + QStringLiteral("Подсчет плюшек.");
    else
        WindowTitle = kTitleStem + QString::number(Limits.StartPoints) + QStringLiteral(" плюшек.");
    Sheet.Points = Limits.StartPoints;
    showPoints();
    // Attributes start at the mode's minimum: "1" in gmStandart and gmWithBonus, "0" in
    // gmCountBonus and gmFree.
    Sheet.Attributes.fill(QString::number(Limits.AttrMin));
    for (TSheetTable &t : Sheet.Tables)
        t.clear();
    clearPanel();
    Panel.UnitsEnabled = false;
    Sheet.KnownMagicKinds.clear();
    Sheet.HasPsychicFeature = false;
}

void TSheetSession::askModeLimits(TGenerationMode mode, TModeLimits &limits)
{
    setRanges(mode, limits);
    if (mode == gmStandart)
        limits.StartPoints = 100;
    else if (mode == gmCountBonus)
        limits.StartPoints = 0;
    else
        limits.StartPoints = StrToInt(m_prompter.inputBox(
            QStringLiteral("Плюшки"),
            QStringLiteral("Введите необходимое количество плюшек.\n\rНе переусердствуйте!"),
            QStringLiteral("100")));
}

void TSheetSession::SetMode(TGenerationMode mode)
{
    // The limits are worked out first so that a points text that is no number changes nothing.
    TModeLimits limits = Limits;
    askModeLimits(mode, limits);
    // The old Limits and sheet still stand while this runs, though ModeCommand has already
    // switched CurrentMode. The test matters because calling an empty std::function throws.
    if (BeforeModeApplies)
        BeforeModeApplies();
    Limits = limits;
    ResetSheet();
}

void TSheetSession::SetModeWithPoints(quint8 mode, qint32 points)
{
    // The points come from the caller, so there is no prompt, and BeforeModeApplies is not run.
    Limits.StartPoints = points;
    CurrentMode = TGenerationMode(mode);
    setRanges(mode, Limits);
    ResetSheet();
}

void TSheetSession::ModeCommand(TGenerationMode mode)
{
    if (m_prompter.message(MsgType::Confirm, modeConfirmation(mode), MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    const TGenerationMode previous = CurrentMode;
    // Set ahead of SetMode because ResetSheet reads it.
    CurrentMode = mode;
    try {
        SetMode(mode);
    } catch (...) {
        // The points prompt can fail on text that is no number. The old mode then returns to match
        // the untouched Limits, and the exception goes on to the caller.
        CurrentMode = previous;
        throw;
    }
}

void TSheetSession::ClearIdentity()
{
    // The player's and character's names are kept; the year goes back to the same default that
    // TIdentity starts with.
    TIdentity &id = Sheet.Identity;
    id.Rank.clear();
    id.Day.clear();
    id.Month.clear();
    id.Year = QStringLiteral("1500");
    id.Sex = TSex::None;
}
