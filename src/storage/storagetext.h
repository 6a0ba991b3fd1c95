// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"

#include <QString>
#include <QStringList>

// Checks shared by the character files and the players index, whose fields are never quoted.
namespace storagetext {

// What a stored text may hold besides its field's markers: a player's file and the index take
// what Windows-1251 holds; the program's own recovery file takes any text.
enum class TextRange { Windows1251, Any };

// A value that holds one of forbidden (its field's end markers), a line break, or (in the range
// Windows1251) a character Windows-1251 cannot hold throws AppError naming the field, e.g.
// "Имя персонажа".
void checkStorable(const QString &value, const QString &field, const QString &forbidden,
                   TextRange range = TextRange::Windows1251);

// Appends lines (each ended by CR LF) to an existing file in one atomic rewrite, so a failure
// half-way leaves the file as it was. A last line without its line end is closed first.
void appendWhole(const QString &path, const QStringList &lines, const textfile::DeviceFactory &device = {});
// The same over a file's bytes: what the file holds after the append.
QByteArray withLinesAppended(QByteArray content, const QStringList &lines);

} // namespace storagetext
