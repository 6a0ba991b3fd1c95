// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "datapaths.h"

#include "apperror.h"

#include <QDir>
#include <QFileInfo>

const QString FileNameChars =
    QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

namespace datapaths {

// The folders end with a separator: the data files' own paths are joined to them as text.
QString attributesDir(const QString &appDir)
{
    return QDir(appDir).filePath(QStringLiteral("Attributes")) + QLatin1Char('/');
}

QString charactersDir(const QString &appDir)
{
    return QDir(appDir).filePath(QStringLiteral("Characters")) + QLatin1Char('/');
}

QString childPath(const QString &dir, const QString &name, const QString &source)
{
    const bool bad = name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
                     name.contains(QLatin1Char(':')) || name == QLatin1String(".") ||
                     name == QLatin1String("..") || QDir::isAbsolutePath(name);
    if (bad)
        throw AppError(QStringLiteral("Недопустимое имя файла «%1» в %2: файл должен лежать в той же папке.")
                           .arg(name, source));
    return QDir(dir).filePath(name);
}

QString fileNameOf(const QString &path)
{
    // A backslash parts the name too, as in the paths of data files written on Windows.
    return QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

bool isDeviceName(const QString &stem)
{
    const QString name = stem.toUpper();
    if (name == QLatin1String("CON") || name == QLatin1String("PRN") || name == QLatin1String("AUX") ||
        name == QLatin1String("NUL"))
        return true;
    return name.size() == 4 &&
           (name.startsWith(QLatin1String("COM")) || name.startsWith(QLatin1String("LPT"))) &&
           name[3] >= QLatin1Char('1') && name[3] <= QLatin1Char('9');
}

} // namespace datapaths
