// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// What every fuzz check shares. The checks are header-only so that the fuzz targets and the
// regression test (tests/fuzz) run exactly the same code over an input.

#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/prompter.h"
#include "sheet/sheettypes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>

namespace fuzzcheck {

// A broken property. Distinct from AppError, which is the program's own, legitimate way of
// refusing a damaged file.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &what) : std::runtime_error(what.toStdString()) {}
};

inline void require(bool good, const QString &what)
{
    if (!good)
        throw Failure(what);
}

// Answers every prompt harmlessly and counts them: with the data files present, no operation
// under test has anything to ask.
class QuietPrompter : public IPrompter
{
public:
    int prompts = 0;

    MsgAnswer message(MsgType, const QString &, MsgButtons buttons) override
    {
        ++prompts;
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
    QString inputBox(const QString &, const QString &, const QString &defaultText) override
    {
        ++prompts;
        return defaultText;
    }
    bool inputQuery(const QString &, const QString &, QString &) override
    {
        ++prompts;
        return false;
    }
    bool chooseMagicKind(const QString &, QString &) override
    {
        ++prompts;
        return false;
    }
    RefineResult refine(const QString &, bool) override
    {
        ++prompts;
        return {};
    }
    void setBusy(bool) override {}
};

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    require(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(),
            QStringLiteral("cannot write the fixture %1").arg(path));
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    require(f.open(QIODevice::ReadOnly), QStringLiteral("cannot read %1").arg(path));
    return f.readAll();
}

// An application directory with its two data folders, inside dir.
inline QString prepareAppDir(const QString &dir)
{
    QDir d(dir);
    d.mkpath(QStringLiteral("Attributes"));
    d.mkpath(QStringLiteral("Characters"));
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// The distinct values in first-seen order, at most limit of them: enough to reach every code
// path without making one input cost seconds.
inline QStringList distinctNames(const QStringList &names, int limit = 8)
{
    QStringList out;
    for (const QString &n : names) {
        if (!out.contains(n))
            out << n;
        if (out.size() >= limit)
            break;
    }
    return out;
}

// The raw lines of an input, cut at every CR and LF (so a CR LF pair leaves an empty piece).
inline QList<QByteArray> rawLines(const QByteArray &data, int limit = 32)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    while (from <= data.size() && out.size() < limit) {
        qsizetype end = from;
        while (end < data.size() && data[end] != '\r' && data[end] != '\n')
            ++end;
        out << data.mid(from, end - from);
        from = end + 1;
    }
    return out;
}

// The same for decoded text. A long input is checked line by line only as far as it pays.
inline QStringList textLines(const QString &text, int limit = 64)
{
    QStringList out;
    qsizetype from = 0;
    while (from <= text.size() && out.size() < limit) {
        qsizetype end = from;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        out << text.mid(from, end - from);
        from = end + 1;
    }
    return out;
}

// Whether the scanning readers see a header in this line: '#' after nothing but blanks.
inline bool takenAsHeader(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].unicode() <= 32)
        ++i;
    return i < line.size() && line[i] == QLatin1Char('#');
}

inline bool sameRows(const TSheetTable &a, const TSheetTable &b)
{
    if (a.rowCount() != b.rowCount())
        return false;
    for (int i = 0; i < a.rowCount(); ++i) {
        const TSheetRow &x = a.Rows[i];
        const TSheetRow &y = b.Rows[i];
        if (x.Price != y.Price || x.Name != y.Name || x.Units != y.Units)
            return false;
    }
    return true;
}

inline bool sameSheet(const TCharacterSheet &a, const TCharacterSheet &b)
{
    const TIdentity &x = a.Identity;
    const TIdentity &y = b.Identity;
    if (x.PlayerName != y.PlayerName || x.CharacterName != y.CharacterName || x.Rank != y.Rank ||
        x.Day != y.Day || x.Month != y.Month || x.Year != y.Year || x.Sex != y.Sex)
        return false;
    if (a.Attributes != b.Attributes || a.Points != b.Points || a.PointsShown != b.PointsShown ||
        a.KnownMagicKinds != b.KnownMagicKinds || a.HasPsychicFeature != b.HasPsychicFeature)
        return false;
    for (int i = 0; i < kCategoryCount; ++i) {
        if (!sameRows(a.Tables[size_t(i)], b.Tables[size_t(i)]))
            return false;
    }
    return true;
}

// A sheet that no load would produce by chance, to see whether a load touched it.
inline TCharacterSheet sentinelSheet()
{
    TCharacterSheet s;
    s.Identity.Rank = QStringLiteral("sentinel");
    s.Identity.Year = QStringLiteral("1777");
    s.Points = -12345;
    s.PointsShown = QStringLiteral("-12345");
    s.KnownMagicKinds = QStringLiteral("sentinel");
    s.HasPsychicFeature = true;
    for (QString &a : s.Attributes)
        a = QStringLiteral("9");
    s.Tables[0].Rows = {TSheetRow{QStringLiteral("1"), QStringLiteral("sentinel"), QStringLiteral("1")}};
    return s;
}

inline QString shown(const QString &s)
{
    QString out;
    for (QChar c : s) {
        if (c.unicode() < 32 || c.unicode() == 127)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace fuzzcheck
