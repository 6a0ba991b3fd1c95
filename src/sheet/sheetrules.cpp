// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetrules.h"

#include "common/datapaths.h"

namespace sheetrules {

// Names must match exactly, case included. The list is built on the first call and kept.
bool isPsychicSkill(const QString &name)
{
    static const QStringList skills = {
        QStringLiteral("Биоэнергетика"), QStringLiteral("Пирокинез"),    QStringLiteral("Телекинез"),
        QStringLiteral("Телепатия"),     QStringLiteral("Электрокинез"), QStringLiteral("Ясновидение"),
    };
    return skills.contains(name);
}

bool isFeaturesCatalogue(const QString &path)
{
    return datapaths::fileNameOf(path) == QLatin1String("Features.txt");
}

// Unlike the features test this accepts a longer file name, so one with a prefix before
// "Rituals.txt" counts too.
bool isRitualsCatalogue(const QString &path)
{
    return datapaths::fileNameOf(path).contains(QLatin1String("Rituals.txt"));
}

// The remainder: a file name that fits neither test above lands here.
bool isAttributeCatalogue(const QString &path)
{
    return !isFeaturesCatalogue(path) && !isRitualsCatalogue(path);
}

// QString::contains is true for an empty needle, hence the first test.
bool containsText(const QString &haystack, const QString &needle)
{
    return !needle.isEmpty() && haystack.contains(needle);
}

// Whole elements are compared, so an item never matches part of a longer one. "A,B,A" without "A"
// gives "B,A".
QString withoutListItem(const QString &list, const QString &item)
{
    QStringList items = list.split(QLatin1Char(','));
    const qsizetype i = items.indexOf(item);
    if (i < 0)
        return list;
    items.removeAt(i);
    return items.join(QLatin1Char(','));
}

} // namespace sheetrules
