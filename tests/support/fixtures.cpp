// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "fixtures.h"

#include "common/apperror.h"
#include "common/textfile.h"

#include <QDir>
#include <QFile>

// Builds the files that tests run on and reads files back as raw bytes. Line-based files go
// through one chain: the lines are encoded, then writeBytes puts them on disk; the fontconfig file
// goes to writeBytes directly as UTF-8. The TempAppDir must exist before the sample catalogues are
// written, because writeBytes creates a file but not its folder. A fixture that cannot be opened
// for writing ends the process through qFatal, while a failed open for reading gives empty bytes.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture %s", qPrintable(path));
    f.write(bytes);
}

QString errorOf(const std::function<void()> &f)
{
    try {
        // Only an AppError is turned into text; an exception of another type passes on to the
        // caller.
        f();
    } catch (const AppError &e) {
        return e.text();
    }
    return QStringLiteral("(no error)");
}

QByteArray bytes1251(const QStringList &lines)
{
    return textfile::encodeLines(lines);
}

void writeLines1251(const QString &path, const QStringList &lines)
{
    writeBytes(path, bytes1251(lines));
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // An empty result stands both for an empty file and for one that could not be opened.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

TempAppDir::TempAppDir()
{
    QDir d(m_dir.path());
    // These names must match attributes() and characters(), which only join strings and create
    // nothing.
    d.mkpath(QStringLiteral("Attributes"));
    d.mkpath(QStringLiteral("Characters"));
}

void writeSampleCatalogues(const TempAppDir &dir)
{
    writeLines1251(dir.attributes(QStringLiteral("AllPlayers.txt")), {QStringLiteral("Petr#Petr.txt")});
    writeLines1251(dir.attributes(QStringLiteral("MagicList.txt")),
                   {QStringLiteral("Огонь#FireRituals.txt")});
    writeLines1251(dir.attributes(QStringLiteral("Force.txt")),
                   {QStringLiteral("#Бег*простой$1"), QStringLiteral("Быстрый бег."),
                    QStringLiteral("#Плавание*простой$2"), QStringLiteral("Вода.")});
    writeLines1251(dir.attributes(QStringLiteral("Features.txt")),
                   {QStringLiteral("#Экстрасенс*особенность$4"), QStringLiteral("Психические силы.")});
}

QString writeOnlyFontsConfig(const QTemporaryDir &dir, const QString &fontDir)
{
    // The file and its cache folder live in dir, so dir must outlast the programs that use them.
    const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
    writeBytes(conf, QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%1</dir>\n"
                                    "<cachedir>%2</cachedir>\n"
                                    "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                    "</fontconfig>\n")
                         .arg(fontDir, dir.filePath(QStringLiteral("cache")))
                         .toUtf8());
    return conf;
}
