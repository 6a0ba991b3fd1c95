// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"
#include "sheethistory.h"

// The names the «Правка» menu gives the player's steps («Отменить: покупка «Бег»»).
namespace stepnames {

StepName fixed(const QString &text);
// «ввод «Звание»»: an edit of one of the identity boxes.
StepName typed(const QString &box);
StepName attribute(TCategory attribute);
// The entry chosen in the catalogue panel when OK was pressed.
StepName purchase();
// The row as it was before Delete or Insert.
StepName rowDeleted(TCategory table, int row);
StepName unitsChanged(TCategory table, int row);
// The character named in its box before the command (a load, a deletion).
StepName ofCharacter(const QString &what);
StepName renamed();

} // namespace stepnames
