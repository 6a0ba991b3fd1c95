// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/linescanner.h"
#include "common/textfile.h"
#include "sheet/sheettypes.h"
#include "storage/storagetext.h"

#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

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

// The file's bytes as they stand; none when there is no file at path (or no path) or it cannot
// be read.
std::optional<QByteArray> ReadPlayerFileIfAny(const QString &path);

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

// The same over a file's bytes as one read took them (textfile::readBytes), so that a command
// reads the player's file once, decides on it and hands on what it wrote.
bool HoldsCharacterRecord(const QByteArray &bytes, const QString &name);
QStringList RecordNamesIn(const QByteArray &bytes);
bool ReadCharacterBytes(const QByteArray &bytes, const QString &path, const QString &name,
                        TCharacterSheet &sheet,
                        const std::function<void(quint8 mode, qint32 startPoints)> &setModeWithPoints);

// Every record of one name taken out of a file's bytes, in one pass over them: whether there was
// any, the names of the records that stay (when asked for), and the bytes without them.
class CharacterRemoval
{
public:
    enum class Names { Skipped, Kept };
    // bytes: taken over, so that take() can make the result within them.
    CharacterRemoval(QByteArray bytes, const QString &name, Names names = Names::Skipped);

    bool found() const { return m_found; }
    // In file order, duplicates included: what ReadRecordNames gives of the result.
    const QStringList &keptNames() const { return m_keptNames; }
    // The bytes without those records, then record.
    QByteArray result(const QStringList &record = {}) const;
    // The same, made within the bytes the removal was given when no one else holds them; the
    // removal is spent then.
    QByteArray take(const QStringList &record = {});
    // The bytes it was given, unchanged; the removal is spent then.
    QByteArray releaseBytes() { return std::exchange(m_bytes, {}); }

private:
    QByteArray m_bytes;
    QVector<LineSpan> m_kept; // runs of kept lines, each run's lines joined by CR LF
    QStringList m_keptNames;
    bool m_found = false;
};
