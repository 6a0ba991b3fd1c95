// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class IPrompter;

// One line of Attributes/AllPlayers.txt: player name '#' file name in Characters.
struct PlayersIndexLine
{
    QString PlayerName; // before the first '#'; empty for a line without one
    QString FileName;   // after it
};

QString playersIndexPath(const QString &appDir);

// The lines by the scanning rule; nullopt when the index is missing.
std::optional<QVector<PlayersIndexLine>> ReadPlayersIndex(const QString &appDir);

// The player names in file order, duplicates included; nullopt when the index is missing.
std::optional<QStringList> ReadPlayerNames(const QString &appDir);

// "Characters/" + the file of the first line of that exact player name whose file name stays in
// Characters, or empty. A missing index shows "Файл AllPlayers.txt не найден" and gives empty;
// when the player's only file names would leave Characters, the first refusal throws AppError.
QString FindPlayerFile(const QString &appDir, const QString &player, IPrompter &prompter);

// Whether any line of the index contains text (a plain substring test); false when it is missing.
bool PlayersIndexMentions(const QString &appDir, const QString &text);

// A player name the index cannot hold ('#', a line break, a leading blank, text Windows-1251
// cannot hold) throws AppError naming the field.
void checkIndexPlayerName(const QString &player);

// Appends the line player '#' file (file with its ".txt") in one atomic rewrite; a name the index
// cannot hold is refused first. The write goes through device, as textfile's do.
void AppendPlayer(const QString &appDir, const QString &player, const QString &file,
                  const textfile::DeviceFactory &device = {});
