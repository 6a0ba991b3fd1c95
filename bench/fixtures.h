// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/prompter.h"
#include "sheet/sheettypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Data a hundred times larger than a group ever makes, written into temporary directories.
namespace fixtures {

// A copy of the shipped data/ in dir; returns the application directory (ending in '/').
QString copyShippedData(const QString &dir);
// An application directory with empty Attributes/ and Characters/.
QString emptyAppDir(const QString &dir);

void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// n entries named stem0 … stem<n-1>, each with a description line of a usual length.
QStringList catalogueLines(int n, const QString &stem, const QString &tags, const QString &price);

// A character of usual size: a few skills per attribute, features and rituals.
TCharacterSheet characterSheet(const QString &name, int variant);

// A character of many rows, spread over the nine tables in turn.
TCharacterSheet sheetWithRows(int rows);

// The players index lines Игрок0#player0.txt …
QStringList playersIndexLines(int n);

} // namespace fixtures

// Answers OK and Yes to everything and queries from a list; remembers what it showed, since a
// message in the middle of a timed run would mean the run did something else than meant.
class BenchPrompter : public IPrompter
{
public:
    QStringList answers;
    QStringList shown;

    MsgAnswer message(MsgType type, const QString &text, MsgButtons buttons) override;
    QString inputBox(const QString &title, const QString &prompt, const QString &defaultText) override;
    bool inputQuery(const QString &title, const QString &prompt, QString &text) override;
    bool chooseMagicKind(const QString &kinds, QString &chosen) override;
    RefineResult refine(const QString &priceText, bool needsConcrete) override;
    void setBusy(bool) override {}

    QString chosenKind;
};
