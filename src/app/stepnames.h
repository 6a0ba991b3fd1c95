// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"
#include "sheethistory.h"

// The names the «Правка» menu gives the player's steps («Отменить: покупка «Бег»»).
namespace stepnames {

TStepName fixed(const QString &text);
// «ввод «Звание»»: an edit of one of the identity boxes.
TStepName typed(const QString &box);
TStepName attribute(TCategory attribute);
// The entry chosen in the catalogue panel when OK was pressed.
TStepName purchase();
// The row as it was before Delete or Insert.
TStepName rowDeleted(TCategory table, int row);
TStepName unitsChanged(TCategory table, int row);
// The character named in its box before the command (a load, a deletion).
TStepName ofCharacter(const QString &what);
TStepName renamed();

} // namespace stepnames
