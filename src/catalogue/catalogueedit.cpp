// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "catalogueedit.h"

#include "common/textfile.h"
#include "entrygrammar.h"

namespace {

// Calls f(line) for every line, without its line end (CR, LF or CR LF).
template <typename F> void forEachLine(const QByteArray &content, F f)
{
    qsizetype pos = 0;
    const qsizetype size = content.size();
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && content[end] != '\r' && content[end] != '\n')
            ++end;
        f(QByteArrayView(content).sliced(pos, end - pos));
        pos = end;
        if (pos < size && content[pos] == '\r')
            ++pos;
        if (pos < size && content[pos] == '\n')
            ++pos;
    }
}

// The scanning readers skip blanks before a line, so an indented '#' line is an entry to them.
bool entryName(QByteArrayView line, QString &name)
{
    qsizetype i = 0;
    while (i < line.size() && quint8(line[i]) <= 32)
        ++i;
    if (i >= line.size() || line[i] != '#')
        return false;
    name = ParseEntryName(textfile::decode(line.sliced(i).toByteArray()));
    return true;
}

} // namespace

namespace catalogueedit {

QByteArray withoutEntries(const QByteArray &content, const QString &name)
{
    QByteArray out;
    out.reserve(content.size() + 2);
    bool dropping = false;
    forEachLine(content, [&](QByteArrayView line) {
        QString lineName;
        if (entryName(line, lineName))
            dropping = !name.isEmpty() && lineName == name;
        if (!dropping) {
            out += line;
            out += "\r\n";
        }
    });
    return out;
}

QByteArray withLines(const QByteArray &content, const QStringList &lines)
{
    // Lines added behind an end-of-file mark would never be read: the mark and what follows go.
    const QByteArray readable = content.left(textfile::readableLength(content));
    return withoutEntries(readable, QString()) + textfile::encodeLines(lines);
}

} // namespace catalogueedit
