// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "datapaths.h"

#include "apperror.h"

#include <QDir>

const QString FileNameChars =
    QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

namespace datapaths {

static QString withSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString attributesDir(const QString &appDir) { return withSlash(appDir) + QStringLiteral("Attributes/"); }

QString charactersDir(const QString &appDir) { return withSlash(appDir) + QStringLiteral("Characters/"); }

QString childPath(const QString &dir, const QString &name, const QString &source)
{
    const bool bad = name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
                     || name.contains(QLatin1Char(':')) || name == QLatin1String(".")
                     || name == QLatin1String("..") || QDir::isAbsolutePath(name);
    if (bad)
        throw AppError(QStringLiteral("Недопустимое имя файла «%1» в %2: файл должен лежать в той же папке.")
                           .arg(name, source));
    return withSlash(dir) + name;
}

QString fileNameOf(const QString &path)
{
    const qsizetype i = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(i + 1);
}

} // namespace datapaths
