// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "magickinds.h"

#include "common/datapaths.h"
#include "common/linescanner.h"
#include "common/prompter.h"
#include "common/textfile.h"

namespace {

// Reads the list of magic kinds in layers: the lines are scanned out of the file, each is split at
// its first '#', and the two lookups at the end work on the split list. Nothing is kept between
// calls, so a line added to the file is seen by the next call. A missing file travels up as
// nullopt, and the functions that take a prompter turn it into a message.
const QString kListName = QStringLiteral("MagicList.txt");

void reportMissingList(IPrompter &prompter)
{
    prompter.error(QStringLiteral("Файл MagicList.txt не найден"));
}

} // namespace

MagicListLine SplitMagicListLine(const QString &line)
{
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    // Such a line loses its text but keeps its place: ReadMagicList() still appends one entry for
    // it.
    if (hash < 0)
        return {};
    // Later '#' characters stay in the file name: "A#B.txt#C" gives "A" and "B.txt#C".
    return {line.left(hash), line.mid(hash + 1)};
}

std::optional<QStringList> ReadMagicListLines(const QString &attributesDir)
{
    const QString path = datapaths::childPath(attributesDir, kListName, kListName);
    if (!textfile::exists(path))
        return std::nullopt;
    LineScanner scanner(textfile::readAll(path));
    QStringList lines;
    QString line;
    while (scanner.next(line))
        lines.append(line);
    return lines;
}

std::optional<QVector<MagicListLine>> ReadMagicList(const QString &attributesDir)
{
    const auto raw = ReadMagicListLines(attributesDir);
    if (!raw)
        return std::nullopt;
    QVector<MagicListLine> lines;
    lines.reserve(raw->size());
    for (const QString &line : *raw)
        lines.append(SplitMagicListLine(line));
    return lines;
}

QString LoadMagicKinds(const QString &attributesDir, IPrompter &prompter)
{
    const auto list = ReadMagicList(attributesDir);
    if (!list) {
        reportMissingList(prompter);
        return {};
    }
    QStringList names;
    names.reserve(list->size());
    // Empty names are joined too: the lines "A#a.txt", "B" and "C#c.txt" give "A,,C", so positions
    // in the text match the lines of the list.
    for (const MagicListLine &l : *list)
        names.append(l.KindName);
    return names.join(QLatin1Char(','));
}

QString RitualsFileOf(const QString &attributesDir, const QString &kind, IPrompter &prompter)
{
    const auto list = ReadMagicList(attributesDir);
    if (!list) {
        reportMissingList(prompter);
        return {};
    }
    for (const MagicListLine &l : *list) {
        if (l.KindName != kind)
            continue;
        // A line without '#' names no file at all; there is nothing to open.
        if (l.RitualsFileName.isEmpty())
            return {};
        return datapaths::childPath(attributesDir, l.RitualsFileName, kListName);
    }
    return {};
}
