// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every data file is 8-bit Windows-1251 text with CR LF line ends.
namespace textfile {

QString decode(const QByteArray &bytes);

// Text that Windows-1251 cannot hold is refused (AppError naming the first such character);
// nothing is ever silently replaced.
QByteArray encode(const QString &text);
bool canEncode(const QString &text);
// The lines joined and each ended by CR LF, encoded.
QByteArray encodeLines(const QStringList &lines);

bool exists(const QString &path);

// How much of a text the scanning rule reads: all of it, or up to an end-of-file mark (code 26)
// that stands where a line begins, after nothing but blanks.
qsizetype readableLength(const QString &text);
// The same over the file's bytes: the code page has one byte a character, so positions agree.
qsizetype readableLength(const QByteArray &bytes);

// Whole file, decoded. A missing file throws "File not found", other failures "I/O error %d".
QString readAll(const QString &path);
// The same, as the bytes stand.
QByteArray readBytes(const QString &path);

// Appends lines (each ended by CR LF) to an existing file.
void append(const QString &path, const QStringList &lines);
// Creates a new file (or empties an existing one) holding lines.
void create(const QString &path, const QStringList &lines);
// Replaces the file's whole content atomically: a temporary is written and renamed over the
// original, so the original stays whole if anything fails.
void rewrite(const QString &path, const QByteArray &content);

// Test seam: after this many more bytes, every write fails (negative: no limit).
void setWriteBudgetForTests(qint64 bytes);

} // namespace textfile

// Walks a text line by line by the scanning rule: before each line every character with a code
// up to 32 is skipped, and the text ends when nothing else remains or code 26 is met. A direct
// read takes the very next line as it stands, without skipping.
class LineScanner
{
public:
    explicit LineScanner(QString text);

    // The next line by the scanning rule; false at the end.
    bool next(QString &line);
    // The very next line, unchanged; false when nothing at all is left.
    bool nextDirect(QString &line);
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Where the line last returned begins in the text.
    qsizetype lineStart() const { return m_lineStart; }

private:
    void takeLine(QString &line);

    QString m_text;
    qsizetype m_pos = 0;
    qsizetype m_lineStart = 0;
};
