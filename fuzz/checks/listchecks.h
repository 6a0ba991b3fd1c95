// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// The two index-like files of Attributes, each over an input as its whole content: the magic
// kinds list (ReadMagicList, LoadMagicKinds, RitualsFileOf) and the players index
// (ReadPlayersIndex, FindPlayerFile, AppendPlayer).

#include "checkcore.h"

#include "catalogue/magickinds.h"
#include "common/linescanner.h"
#include "common/textfile.h"
#include "storage/playersindex.h"

namespace fuzzcheck {

inline void checkSplit(const QString &line, const QString &before, const QString &after)
{
    if (line.contains(QLatin1Char('#')))
        require(before + QLatin1Char('#') + after == line && !before.contains(QLatin1Char('#')),
                QStringLiteral("line not split at its first '#': ") + shown(line));
    else
        require(before.isEmpty() && after.isEmpty(),
                QStringLiteral("fields from a line without '#': ") + shown(line));
}

// Whether the path guard refuses a file name taken from a data file.
inline bool refusedName(const QString &dir, const QString &name)
{
    try {
        datapaths::childPath(dir, name, QStringLiteral("fuzz"));
        return false;
    } catch (const AppError &) {
        return true;
    }
}

inline void checkMagicList(const QString &appDir, const QByteArray &data)
{
    const QString dir = datapaths::attributesDir(appDir);
    writeFile(dir + QStringLiteral("MagicList.txt"), data);
    QuietPrompter prompter;

    const auto lines = ReadMagicListLines(dir);
    const auto list = ReadMagicList(dir);
    require(lines && list && lines->size() == list->size(),
            QStringLiteral("the list and its lines disagree"));
    QStringList kinds;
    for (qsizetype i = 0; i < list->size(); ++i) {
        const MagicListLine &l = list->at(i);
        checkSplit(lines->at(i), l.KindName, l.RitualsFileName);
        kinds << l.KindName;
    }
    require(LoadMagicKinds(dir, prompter) == kinds.join(QLatin1Char(',')),
            QStringLiteral("MagicKinds differs"));

    for (const QString &kind : distinctNames(kinds)) {
        const MagicListLine &first = list->at(kinds.indexOf(kind));
        QString path;
        try {
            path = RitualsFileOf(dir, kind, prompter);
        } catch (const AppError &) {
            // Refused only for a file name that would leave the directory.
            require(refusedName(dir, first.RitualsFileName),
                    QStringLiteral("rituals file refused: ") + shown(first.RitualsFileName));
            continue;
        }
        require(path == (first.RitualsFileName.isEmpty() ? QString() : dir + first.RitualsFileName),
                QStringLiteral("rituals file of %1 is %2").arg(shown(kind), shown(path)));
    }
    const QString unlisted = QStringLiteral("\x01unlisted");
    if (!kinds.contains(unlisted))
        require(RitualsFileOf(dir, unlisted, prompter).isEmpty(),
                QStringLiteral("an unlisted kind has rituals"));
    require(prompter.prompts == 0, QStringLiteral("the magic list asked something"));
}

// What the lookup must give for a player: the first of its lines whose file the path guard lets
// through, passing over refused ones; a refusal only when a refused line is all there is.
struct TExpectedFile
{
    QString name;
    bool refused = false;
};

inline TExpectedFile expectedPlayerFile(const QVector<PlayersIndexLine> &index, const QString &player,
                                        const QString &dir)
{
    TExpectedFile out;
    for (const PlayersIndexLine &l : index) {
        if (l.PlayerName != player || l.FileName.isEmpty())
            continue;
        if (!refusedName(dir, l.FileName))
            return {l.FileName, false};
        out.refused = true;
    }
    return out;
}

inline bool sameIndex(const QVector<PlayersIndexLine> &a, const QVector<PlayersIndexLine> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].PlayerName != b[i].PlayerName || a[i].FileName != b[i].FileName)
            return false;
    }
    return true;
}

inline void checkPlayersIndex(const QString &appDir, const QByteArray &data)
{
    const QString path = playersIndexPath(appDir);
    writeFile(path, data);
    QuietPrompter prompter;

    const auto index = ReadPlayersIndex(appDir);
    const auto names = ReadPlayerNames(appDir);
    require(index && names && index->size() == names->size(),
            QStringLiteral("the index and its names disagree"));
    const auto lines = [&] {
        LineScanner scanner(textfile::decode(data));
        QStringList out;
        QString line;
        while (scanner.next(line))
            out << line;
        return out;
    }();
    require(lines.size() == index->size(), QStringLiteral("index lines lost or invented"));
    for (qsizetype i = 0; i < index->size(); ++i) {
        require(index->at(i).PlayerName == names->at(i), QStringLiteral("player names differ"));
        checkSplit(lines[i], index->at(i).PlayerName, index->at(i).FileName);
    }

    for (const QString &player : distinctNames(*names)) {
        const TExpectedFile expected = expectedPlayerFile(*index, player, datapaths::charactersDir(appDir));
        QString file;
        bool refused = false;
        try {
            file = FindPlayerFile(appDir, player, prompter);
        } catch (const AppError &) {
            refused = true;
        }
        require(refused == expected.refused,
                QStringLiteral("refusal for %1: %2")
                    .arg(shown(player), refused ? QStringLiteral("given") : QStringLiteral("missing")));
        require(file == (expected.name.isEmpty() ? QString() : QStringLiteral("Characters/") + expected.name),
                QStringLiteral("file of %1 is %2").arg(shown(player), shown(file)));
    }
    require(prompter.prompts == 0, QStringLiteral("the players index asked something"));

    // A new player, named by the input's first line when the index can hold that name, must
    // come back as the last line, with every older line as it was.
    QString player = lines.isEmpty() ? QString() : lines.first();
    try {
        checkIndexPlayerName(player);
    } catch (const AppError &) {
        player = QStringLiteral("Новый игрок");
    }
    try {
        AppendPlayer(appDir, player, QStringLiteral("New1.txt"));
    } catch (const AppError &) {
        require(readFile(path) == data, QStringLiteral("refused append changed the index"));
        return;
    }
    const auto grown = ReadPlayersIndex(appDir);
    QVector<PlayersIndexLine> expected = *index;
    expected.append({player, QStringLiteral("New1.txt")});
    require(grown && sameIndex(*grown, expected), QStringLiteral("appending %1 gave %2 lines for %3")
                                                      .arg(shown(player))
                                                      .arg(grown ? grown->size() : -1)
                                                      .arg(expected.size()));
}

} // namespace fuzzcheck
