// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class IPrompter;

// One line of MagicList.txt: KindName '#' RitualsFileName.
struct MagicListLine
{
    QString KindName;        // before the first '#', unchanged
    QString RitualsFileName; // after it, unchanged
};

// Splits one line; a line without '#' gives an empty kind and no file.
MagicListLine SplitMagicListLine(const QString &line);

// The lines of <attributesDir>MagicList.txt by the scanning rule; nullopt when it is missing.
std::optional<QVector<MagicListLine>> ReadMagicList(const QString &attributesDir);

// The lines of MagicList.txt as they stand, by the scanning rule; nullopt when it is missing.
std::optional<QStringList> ReadMagicListLines(const QString &attributesDir);

// The kind names joined by commas. A missing list shows "Файл MagicList.txt не найден" and
// gives an empty text.
QString LoadMagicKinds(const QString &attributesDir, IPrompter &prompter);

// Full path of a kind's rituals catalogue (exact name match, first line wins), or empty when the
// kind is not listed. A missing list shows its message and gives empty; a file name that would
// leave the directory throws AppError.
QString RitualsFileOf(const QString &attributesDir, const QString &kind, IPrompter &prompter);
