// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"
#include "sheet/sheettypes.h"
#include "storage/storagetext.h"

#include <QStringList>

#include <functional>

// A player's character file: ten-line records, one header and nine table lines each. The writes
// go through device (textfile::DeviceFactory), straight into the file when it is empty.

QString RecordName(const QString &headerLine);
// The row text of a table line; features and rituals always store one unit.
QString SerialiseTable(const TSheetTable &table, bool withUnits);

// The ten lines of a record. A value that holds its own field's end character, or text outside
// range, throws AppError naming the field; nothing is written then.
QStringList ComposeRecord(const TCharacterSheet &sheet, quint8 mode, qint32 startPoints,
                          storagetext::TextRange range = storagetext::TextRange::Windows1251);

// create: a new file (the directory is made when missing); otherwise appends to an existing file.
void WriteCharacter(bool create, const QString &path, const QStringList &record,
                    const textfile::DeviceFactory &device = {});

bool FindCharacterRecord(const QString &path, const QString &name);

// The names of the records in file order, duplicates included.
QStringList ReadRecordNames(const QString &path);

// Loads every record of that name in turn, the last one winning. For each, setModeWithPoints
// gets the stored mode and start points and must reset the sheet; then identity, balance and
// tables are read into the sheet, and the magic kinds and the psychic flag are rebuilt.
// Returns whether a record was found; when none is, the sheet is untouched.
bool ReadCharacter(const QString &path, const QString &name, TCharacterSheet &sheet,
                   const std::function<void(quint8 mode, qint32 startPoints)> &setModeWithPoints);
// The same over a file's text, decoded already; path names the file in a damage message.
bool ReadCharacterText(const QString &text, const QString &path, const QString &name, TCharacterSheet &sheet,
                       const std::function<void(quint8 mode, qint32 startPoints)> &setModeWithPoints);

// One table line into its table and attribute value.
void ReadTableLine(const QString &line, TCharacterSheet &sheet);

// Removes every record of that name, in one atomic rewrite.
void RemoveCharacter(const QString &path, const QString &name, const textfile::DeviceFactory &device = {});

// Removes every record of oldName and appends record, in one atomic rewrite: a failure leaves
// the file exactly as it was.
void ReplaceCharacter(const QString &path, const QString &oldName, const QStringList &record,
                      const textfile::DeviceFactory &device = {});
