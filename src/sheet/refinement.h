// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>

// The rules of the refinement dialog: the power levels of a price text such as 2/4/6, the
// level chosen, and the text that goes in parentheses behind the entry name.
namespace refinement {

// The number of "/" plus one.
int LevelCount(const QString &priceText);
// The price of each level, in order.
QStringList Levels(const QString &priceText);
// lPower's caption completed with the highest level.
QString powerCaption(int levelCount);

enum class LevelCheck { Ok, NotNumber, OutOfRange };
// The typed level read as an integer and held to 1 .. levelCount.
LevelCheck checkLevel(const QString &powerText, int levelCount, int &level);
// One step of the level spin: the new text, or the old one at a limit. False when the text
// is not a number.
bool stepLevel(QString &powerText, int levelCount, int delta);

QString refinementText(bool needsConcrete, int levelCount, const QString &powerText, const QString &concrete);

} // namespace refinement
