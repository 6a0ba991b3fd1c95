// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "playersindex.h"

#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/linescanner.h"
#include "common/prompter.h"
#include "common/textfile.h"
#include "storagetext.h"

namespace {

const QChar kMark = QLatin1Char('#');
const QString kIndexName = QStringLiteral("AllPlayers.txt");

PlayersIndexLine splitLine(const QString &line)
{
    const qsizetype hash = line.indexOf(kMark);
    if (hash < 0)
        return {};
    return {line.left(hash), line.mid(hash + 1)};
}

} // namespace

QString playersIndexPath(const QString &appDir)
{
    return datapaths::attributesDir(appDir) + kIndexName;
}

std::optional<QVector<PlayersIndexLine>> ReadPlayersIndex(const QString &appDir)
{
    const QString path = playersIndexPath(appDir);
    if (!textfile::exists(path))
        return std::nullopt;
    LineScanner scanner(textfile::readAll(path));
    QVector<PlayersIndexLine> lines;
    QString line;
    while (scanner.next(line))
        lines << splitLine(line);
    return lines;
}

std::optional<QStringList> ReadPlayerNames(const QString &appDir)
{
    const auto index = ReadPlayersIndex(appDir);
    if (!index)
        return std::nullopt;
    QStringList names;
    for (const PlayersIndexLine &l : *index)
        names << l.PlayerName;
    return names;
}

QString FindPlayerFile(const QString &appDir, const QString &player, IPrompter &prompter)
{
    const auto index = ReadPlayersIndex(appDir);
    if (!index) {
        prompter.error(QStringLiteral("Файл AllPlayers.txt не найден"));
        return {};
    }
    // A refused file name is passed over like a missing one: the player then counts as new, and
    // the line a save appends for them must be found again. The refusal is told only when no
    // later line of the player names a usable file.
    std::optional<AppError> refusal;
    for (const PlayersIndexLine &l : *index) {
        // A line without '#' names no file; it only lists an empty player name.
        if (l.PlayerName != player || l.FileName.isEmpty())
            continue;
        try {
            datapaths::childPath(datapaths::charactersDir(appDir), l.FileName, kIndexName);
        } catch (const AppError &e) {
            if (!refusal)
                refusal = e;
            continue;
        }
        return QStringLiteral("Characters/") + l.FileName;
    }
    if (refusal)
        throw *refusal;
    return {};
}

bool PlayersIndexMentions(const QString &appDir, const QString &text)
{
    const QString path = playersIndexPath(appDir);
    if (!textfile::exists(path))
        return false;
    LineScanner scanner(textfile::readAll(path));
    QString line;
    while (scanner.next(line)) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void checkIndexPlayerName(const QString &player)
{
    const QString field = QStringLiteral("Имя играющего");
    storagetext::checkStorable(player, field, QString(kMark));
    // The index is read by the scanning rule, which would drop leading blanks of the name.
    if (!player.isEmpty() && player[0].unicode() <= 32)
        throw AppError(QStringLiteral("%1 не может начинаться с пробела").arg(field));
}

void AppendPlayer(const QString &appDir, const QString &player, const QString &file,
                  const textfile::DeviceFactory &device)
{
    checkIndexPlayerName(player);
    datapaths::childPath(datapaths::charactersDir(appDir), file, kIndexName);
    storagetext::appendWhole(playersIndexPath(appDir), {player + kMark + file}, device);
}
