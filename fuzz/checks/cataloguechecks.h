// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// The entry-line parsers over every line of an input, and the catalogue scanner over the input
// as a whole catalogue file.

#include "checkcore.h"

#include "catalogue/catalogue.h"
#include "catalogue/entrygrammar.h"
#include "common/linescanner.h"
#include "common/textfile.h"

namespace fuzzcheck {

// Checks the catalogue parsers and lookups against properties that must hold for arbitrary input;
// a broken one throws Failure through require. checkCatalogue is the entry point: it runs
// checkEntryLine over the first decoded lines, writes the raw bytes to a file and queries that
// file by the names it lists. firstEntryByScan gives the expected first match by a separate walk,
// but with the same line parsers, so that comparison tests the finding and checkEntryLine the
// parsing. isTrimmed looks at both ends only: blanks are codes up to 32, inner ones are allowed
// and an empty string passes.
inline bool isTrimmed(const QString &s)
{
    return s.isEmpty() || (s.front().unicode() > 32 && s.back().unicode() > 32);
}

inline void checkEntryLine(const QString &line)
{
    // Every parser runs on every line, entry or not, since the checks below also cover what they
    // return for foreign lines.
    const QString name = ParseEntryName(line);
    const QString tags = ParseEntryTags(line);
    const QString price = ParseEntryPrice(line);
    const TEntryKind kind = ClassifyEntry(line);
    const QString what = shown(line);

    if (!line.startsWith(QLatin1Char('#')))
        require(name.isEmpty() && tags.isEmpty() && price.isEmpty(),
                QStringLiteral("a field of non-entry line ") + what);
    // Together with the next check this pins a nonempty name to the text between the leading '#'
    // and the first '*'. For "#abc*" the name is "abc", and the character at 3 + 1 must be '*'.
    require(!name.contains(QLatin1Char('*')) && (name.isEmpty() || line.startsWith(QLatin1Char('#') + name)),
            QStringLiteral("name not cut from the line's start: ") + what);
    if (!name.isEmpty())
        require(line.mid(name.size() + 1, 1) == QStringLiteral("*"),
                QStringLiteral("name not ended by '*': ") + what);

    require(isTrimmed(tags) && isTrimmed(price), QStringLiteral("tags or price untrimmed: ") + what);
    require(TrimBlanks(tags) == tags && TrimBlanks(TrimBlanks(line)) == TrimBlanks(line),
            QStringLiteral("TrimBlanks not idempotent: ") + what);
    const qsizetype dollar = line.indexOf(QLatin1Char('$'));
    // Tags stand before the first '$', the price after it.
    require(!tags.contains(QLatin1Char('$')), QStringLiteral("tags run past '$': ") + what);
    // An empty price passes here, as every string contains the empty one.
    if (dollar >= 0)
        require(line.mid(dollar + 1).contains(price), QStringLiteral("price not after '$': ") + what);
    else
        require(tags.isEmpty(), QStringLiteral("tags without '$': ") + what);

    require(kind >= ekPlain && kind <= ekPowerConcrete, QStringLiteral("kind out of range: ") + what);
    // Without the feature word only the branching phrase may decide the kind. Lines with the word
    // get no more than the range check above.
    if (!line.contains(QStringLiteral("особенность")))
        require(kind == (line.contains(QStringLiteral(", разветвленный")) ? ekConcrete : ekPlain),
                QStringLiteral("'/' or '^' counted outside a feature: ") + what);

    const QString description = ParseEntryDescription(line);
    // An entry line has no description of its own; any other line must come back whole, blanks
    // included.
    require(description == (line.startsWith(QLatin1Char('#')) ? QString() : line),
            QStringLiteral("description changed: ") + what);
}

// The first entry of that name as a plain walk of the scanning rule finds it.
inline std::optional<TCatalogueEntry> firstEntryByScan(const QString &text, const QString &name)
{
    LineScanner scanner(text);
    QString line;
    while (scanner.next(line)) {
        // The name asked for must not be empty, or the first line that is no entry would match.
        if (ParseEntryName(line) != name)
            continue;
        // The description is the line after the match. At the end of the text there is none, and
        // an empty string is parsed instead; if another entry follows, its '#' makes the
        // description empty.
        QString following;
        if (!scanner.nextDirect(following))
            following.clear();
        return TCatalogueEntry{ParseEntryName(line), ParseEntryTags(line), ParseEntryPrice(line),
                               ParseEntryDescription(following), ClassifyEntry(line)};
    }
    return std::nullopt;
}

inline bool sameEntry(const TCatalogueEntry &a, const TCatalogueEntry &b)
{
    // PriceText is compared as text, so two spellings of one number count as different.
    return a.Name == b.Name && a.Tags == b.Tags && a.PriceText == b.PriceText &&
           a.Description == b.Description && a.Kind == b.Kind;
}

inline void checkCatalogue(const QString &appDir, const QByteArray &data)
{
    const QString text = textfile::decode(data);
    for (const QString &line : textLines(text))
        checkEntryLine(line);

    const QString path = datapaths::attributesDir(appDir) + QStringLiteral("Fuzz.txt");
    // The file gets the undecoded bytes, so the lookups do their own decoding; text serves only
    // the line checks and the scan. The attributes folder must already exist, as prepareAppDir
    // leaves it.
    writeFile(path, data);
    const QStringList names = ListEntryNames(path);
    for (const QString &n : names)
        require(!n.isEmpty() && !n.contains(QLatin1Char('*')), QStringLiteral("listed name ") + shown(n));

    // Lookups run for at most 8 distinct names to bound the cost of one input, while the loop
    // above checks all listed names.
    for (const QString &n : distinctNames(names)) {
        const auto first = FindEntry(path, n, EntryMatch::First);
        const auto last = FindEntry(path, n, EntryMatch::Last);
        // Both results are dereferenced below, so this check has to come first.
        require(first && last, QStringLiteral("listed entry not found: ") + shown(n));
        require(first->Name == n && last->Name == n,
                QStringLiteral("found entry of another name: ") + shown(n));
        const auto expected = firstEntryByScan(text, n);
        require(expected && sameEntry(*first, *expected),
                QStringLiteral("first entry differs from the scan: ") + shown(n));
        const QVector<EntryLines> all = FindEntryLines(path, n);
        // A name listed 3 times may give 1 to 3 entry lines; none or 4 would fail.
        require(!all.isEmpty() && all.size() <= names.count(n),
                QStringLiteral("%1 entry lines for %2 listed of ").arg(all.size()).arg(names.count(n)) +
                    shown(n));
        for (const EntryLines &e : all)
            require(ParseEntryName(e.EntryLine) == n,
                    QStringLiteral("entry line of another name: ") + shown(e.EntryLine));
    }

    // Neither the empty name (every non-entry line has it) nor an unlisted one is ever found.
    const QString unlisted = QStringLiteral("\x01unlisted");
    require(!FindEntry(path, QString()) && FindEntryLines(path, QString()).isEmpty(),
            QStringLiteral("an entry of the empty name was found"));
    // The input itself may contain this odd name, so the check applies only when the list lacks
    // it.
    if (!names.contains(unlisted))
        require(!FindEntry(path, unlisted, EntryMatch::Last), QStringLiteral("an unlisted entry was found"));
}

} // namespace fuzzcheck
