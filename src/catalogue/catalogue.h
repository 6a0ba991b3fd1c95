// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "entrygrammar.h"

#include <QStringList>
#include <QVector>

#include <optional>

// Catalogue files are read afresh by every operation; a missing file throws "File not found"
// (the callers that have their own message test for it first).

// The names of the catalogue's entries in file order, duplicates included.
QStringList ListEntryNames(const QString &path);
// The same, over a catalogue's decoded text.
QStringList EntryNamesIn(const QString &text);
// For each name, what its entry costs as a screen reader tells it before a purchase: "простой,
// цена: 2" (the first entry of the name, as FindEntry finds it); empty for a name not there.
QStringList ListEntryCosts(const QString &path, const QStringList &names);

enum class EntryMatch { First, Last };
// The entry of that exact name: the first one (the main window) or the last one (the editor).
std::optional<TCatalogueEntry> FindEntry(const QString &path, const QString &name,
                                         EntryMatch which = EntryMatch::First);

// An entry as it stands in the file: its entry line and the line read directly after it (empty
// at the end of the file).
struct EntryLines
{
    QString EntryLine;
    QString DescriptionLine;
};
// Every entry of that exact name, in file order.
QVector<EntryLines> FindEntryLines(const QString &path, const QString &name);
