// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "catalogue.h"

#include "common/apperror.h"
#include "common/linescanner.h"
#include "common/textfile.h"

#include <QHash>

QStringList ListEntryNames(const QString &path)
{
    return EntryNamesIn(textfile::readAll(path));
}

QStringList EntryNamesIn(const QString &text)
{
    LineScanner scanner(text);
    QStringList names;
    QString line;
    while (scanner.next(line)) {
        const QString name = ParseEntryName(line);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QStringList ListEntryCosts(const QString &path, const QStringList &names)
{
    LineScanner scanner(textfile::readAll(path));
    QHash<QString, QString> firstOfName;
    QString line;
    while (scanner.next(line)) {
        const QString name = ParseEntryName(line);
        if (name.isEmpty() || firstOfName.contains(name))
            continue;
        const QString tags = ParseEntryTags(line);
        const QString price = QStringLiteral("цена: ") + ParseEntryPrice(line);
        firstOfName.insert(name, tags.isEmpty() ? price : tags + QStringLiteral(", ") + price);
    }
    QStringList costs;
    for (const QString &name : names)
        costs.append(firstOfName.value(name));
    return costs;
}

QVector<EntryLines> FindEntryLines(const QString &path, const QString &name)
{
    LineScanner scanner(textfile::readAll(path));
    QVector<EntryLines> found;
    // Every line that is not an entry has an empty name; none of them is an entry of that name.
    if (name.isEmpty())
        return found;
    QString line;
    bool haveLine = scanner.next(line);
    while (haveLine) {
        if (ParseEntryName(line) != name) {
            haveLine = scanner.next(line);
            continue;
        }
        QString following;
        const bool haveFollowing = scanner.nextDirect(following);
        found.append({line, haveFollowing ? following : QString()});
        // An entry line straight after the match is the next entry, not a description: look at
        // it too, so that a later entry of the name is not missed.
        if (haveFollowing && following.startsWith(QLatin1Char('#'))) {
            line = following;
            continue;
        }
        haveLine = scanner.next(line);
    }
    return found;
}

std::optional<TCatalogueEntry> FindEntry(const QString &path, const QString &name, EntryMatch which)
{
    const QVector<EntryLines> found = FindEntryLines(path, name);
    if (found.isEmpty())
        return std::nullopt;
    const EntryLines &lines = which == EntryMatch::First ? found.first() : found.last();
    TCatalogueEntry e;
    e.Name = ParseEntryName(lines.EntryLine);
    e.Tags = ParseEntryTags(lines.EntryLine);
    e.PriceText = ParseEntryPrice(lines.EntryLine);
    e.Description = ParseEntryDescription(lines.DescriptionLine);
    e.Kind = ClassifyEntry(lines.EntryLine);
    return e;
}
