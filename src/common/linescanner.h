// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>

// Where a line lies in the text it was scanned from; to is one past its last character.
struct LineSpan
{
    qsizetype from = 0;
    qsizetype to = 0;
};

// Where the line at pos ends: at its first CR or LF, or at n.
inline qsizetype lineEndFrom(const ushort *d, qsizetype pos, qsizetype n)
{
    while (pos < n && d[pos] != '\r' && d[pos] != '\n')
        ++pos;
    return pos;
}

// The same over bytes, eight at a time while none of them is a CR or an LF: a player's file of
// thousands of records is scanned once per command, so this is where its time goes.
inline qsizetype lineEndFrom(const quint8 *d, qsizetype pos, qsizetype n)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    while (pos + 8 <= n) {
        quint64 word;
        std::memcpy(&word, d + pos, sizeof word);
        // A byte of the word equals c exactly when that byte of word ^ (ones * c) is zero.
        const quint64 cr = word ^ (ones * '\r');
        const quint64 lf = word ^ (ones * '\n');
        if ((((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs)
            break;
        pos += 8;
    }
    while (pos < n && d[pos] != '\r' && d[pos] != '\n')
        ++pos;
    return pos;
}

// The scanning rule: before each line every character with a code up to 32 is skipped, and the
// text ends when nothing else remains or code 26 is met. A direct read takes the very next line
// as it stands, without skipping. It walks units of one character each: the decoded text, or the
// file's bytes, whose positions are the text's since the code page has one byte a character; a
// scan of the bytes then decodes and copies nothing. The units must outlive the scanner.
template <typename Unit> class LineSpanScanner
{
public:
    // n: the readable length (textfile::readableLength), so a direct read never passes the mark.
    LineSpanScanner(const Unit *units, qsizetype n) : m_d(units), m_n(n) {}

    // The next line by the scanning rule; false at the end.
    bool next(LineSpan &line)
    {
        while (m_pos < m_n && m_d[m_pos] <= 32) {
            if (m_d[m_pos] == 26) {
                m_pos = m_n;
                return false;
            }
            ++m_pos;
        }
        if (m_pos >= m_n)
            return false;
        take(line);
        return true;
    }
    // The very next line, unchanged; false when nothing at all is left.
    bool nextDirect(LineSpan &line)
    {
        if (m_pos >= m_n)
            return false;
        take(line);
        return true;
    }
    bool atEnd() const { return m_pos >= m_n; }
    const Unit *units() const { return m_d; }

private:
    void take(LineSpan &line)
    {
        const qsizetype end = lineEndFrom(m_d, m_pos, m_n);
        line = {m_pos, end};
        m_pos = end;
        if (m_pos < m_n && m_d[m_pos] == '\r')
            ++m_pos;
        if (m_pos < m_n && m_d[m_pos] == '\n')
            ++m_pos;
    }

    const Unit *m_d;
    qsizetype m_n;
    qsizetype m_pos = 0;
};

// The scanning rule over a file's bytes, up to its end mark; bytes must outlive the scanner.
class ByteLineScanner : public LineSpanScanner<quint8>
{
public:
    explicit ByteLineScanner(const QByteArray &bytes);
};

// The scanning rule over a decoded text, each line handed out as a string of its own.
class LineScanner
{
public:
    explicit LineScanner(QString text);
    LineScanner(const LineScanner &) = delete;
    LineScanner &operator=(const LineScanner &) = delete;

    // The next line by the scanning rule; false at the end.
    bool next(QString &line);
    // The very next line, unchanged; false when nothing at all is left.
    bool nextDirect(QString &line);
    bool atEnd() const { return m_spans.atEnd(); }
    // Where the line last returned begins in the text.
    qsizetype lineStart() const { return m_lineStart; }

private:
    bool takeLine(const LineSpan &span, QString &line);

    QString m_text; // cut at the end mark; m_spans walks its units
    LineSpanScanner<ushort> m_spans;
    qsizetype m_lineStart = 0;
};
