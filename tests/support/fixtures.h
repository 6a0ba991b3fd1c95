// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Writes lines as Windows-1251 with CR LF (the lines are given in UTF-8 source text).
void writeLines1251(const QString &path, const QStringList &lines);
// Raw bytes, for byte-for-byte comparisons and damaged files.
void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
// The lines as Windows-1251 bytes ended by CR LF.
QByteArray bytes1251(const QStringList &lines);

// The text of the AppError that f throws, or "(no error)".
QString errorOf(const std::function<void()> &f);

// A temporary application directory with Attributes/ and Characters/.
class TempAppDir
{
public:
    TempAppDir();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString attributes(const QString &file = {}) const
    {
        return path() + QStringLiteral("Attributes/") + file;
    }
    QString characters(const QString &file = {}) const
    {
        return path() + QStringLiteral("Characters/") + file;
    }

private:
    QTemporaryDir m_dir;
};

// A small set of catalogues for the windows' tests: one player, one magic kind, two Force skills
// and one feature.
void writeSampleCatalogues(const TempAppDir &dir);

// Writes into dir a fontconfig file that shows only the fonts in fontDir, with the system's rules
// for a family that is not there (as on a desktop without the faces the layouts are measured
// for); returns its path, for FONTCONFIG_FILE.
QString writeOnlyFontsConfig(const QTemporaryDir &dir, const QString &fontDir);
