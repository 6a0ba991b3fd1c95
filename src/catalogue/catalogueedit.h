// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Changes to a catalogue file's bytes. Lines are kept byte for byte (a damaged character never
// stops an edit) and every kept line is ended by CR LF, so that appended lines never run on.
namespace catalogueedit {

// The content without every entry of that name: its entry line and all lines up to the next
// entry line. An empty name removes nothing.
QByteArray withoutEntries(const QByteArray &content, const QString &name);

// The content with the lines added at its end, which is before an end-of-file mark.
QByteArray withLines(const QByteArray &content, const QStringList &lines);

} // namespace catalogueedit
