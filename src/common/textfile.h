// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Every data file is 8-bit Windows-1251 text with CR LF line ends.
namespace textfile {

QString decode(const QByteArray &bytes);

// Text that Windows-1251 cannot hold is refused (AppError naming the first such character);
// nothing is ever silently replaced.
QByteArray encode(const QString &text);
bool canEncode(const QString &text);
// The lines joined and each ended by CR LF, encoded.
QByteArray encodeLines(const QStringList &lines);

// Whether anything stands at path. What is not a regular file (a folder, a pipe, a device) is
// refused by the functions below, which name it: a reader never waits on a pipe nor reads a
// device without end.
bool exists(const QString &path);

// Makes the device that a write reaches its opened file through; what it passes on lands in
// the file. Empty, as the program has it: the file itself. Tests hand one that fails part-way,
// as a full disk does; a rewrite still commits whole or leaves the original as it was.
using DeviceFactory = std::function<std::unique_ptr<QIODevice>(QIODevice &file)>;

// How much of a text the scanning rule reads: all of it, or up to an end-of-file mark (code 26)
// that stands where a line begins, after nothing but blanks.
qsizetype readableLength(const QString &text);
// The same over the file's bytes: the code page has one byte a character, so positions agree.
qsizetype readableLength(const QByteArray &bytes);

// Whole file, decoded. A missing file throws "File not found", other failures "I/O error %d";
// a folder, a pipe or a device there throws the Russian text that says so.
QString readAll(const QString &path);
// The same, as the bytes stand.
QByteArray readBytes(const QString &path);

// Called with the path of every file the two readers above open; empty, as the program has it:
// nothing. Tests count the reads of a file through it, so that a command reads each file once.
using ReadObserver = std::function<void(const QString &path)>;
void setReadObserver(ReadObserver observer);

// The writes throw AppError naming the file and the cause in Russian (filefault::writeFailure).

// Appends lines (each ended by CR LF) to an existing file.
void append(const QString &path, const QStringList &lines, const DeviceFactory &device = {});
// Creates a new file (or empties an existing one) holding lines.
void create(const QString &path, const QStringList &lines, const DeviceFactory &device = {});
// Replaces the file's whole content atomically: a temporary is written and renamed over the
// original, so the original stays whole if anything fails.
void rewrite(const QString &path, const QByteArray &content, const DeviceFactory &device = {});

} // namespace textfile
