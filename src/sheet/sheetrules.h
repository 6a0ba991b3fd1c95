// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>

// The fixed names and tests that the sheet rules share.
namespace sheetrules {

const QString kImmunity = QStringLiteral("Эфирный Иммунитет");
const QString kPsychicFeature = QStringLiteral("Экстрасенс");
const QString kMagic = QStringLiteral("Магия");

bool isPsychicSkill(const QString &name);

// Catalogue classes, judged by the file name alone.
bool isFeaturesCatalogue(const QString &path);
bool isRitualsCatalogue(const QString &path);
bool isAttributeCatalogue(const QString &path);

// The plain substring test of the rules: an empty text is contained nowhere.
bool containsText(const QString &haystack, const QString &needle);

// The comma-separated list without its first element equal to item.
QString withoutListItem(const QString &list, const QString &item);

} // namespace sheetrules
