// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "datalocation.h"

#include "datapaths.h"
#include "prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

// The install rules put the catalogues at this place relative to the executable.
#ifndef MORVENTA_SHARE_FROM_BIN
#define MORVENTA_SHARE_FROM_BIN "../share/morventa"
#endif

namespace datalocation {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// What one start has created, so that a start that fails takes it all away again and leaves
// the user's folders as it found them.
class Seeding
{
public:
    // Creates dir and every missing folder above it.
    bool makePath(const QString &dir)
    {
        QStringList missing;
        for (QString p = QDir::cleanPath(dir); !QFileInfo::exists(p) && !QDir(p).isRoot();
             p = QFileInfo(p).path())
            missing.prepend(p);
        for (const QString &p : missing) {
            if (!QDir().mkdir(p))
                return false;
            m_dirs << p;
        }
        return QFileInfo(dir).isDir();
    }

    // Copies from to to unless to exists; QFile::copy never replaces a file.
    bool copyNew(const QString &from, const QString &to)
    {
        const QFileInfo target(to);
        if (target.exists() || target.isSymLink())
            return true;
        if (!QFile::copy(from, to))
            return false;
        m_files << to;
        // The installed file may be read-only; the user's copy is the user's to edit.
        return QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                             QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    }

    void undo()
    {
        for (auto f = m_files.crbegin(); f != m_files.crend(); ++f)
            QFile::remove(*f);
        for (auto d = m_dirs.crbegin(); d != m_dirs.crend(); ++d)
            QDir().rmdir(*d);
        m_files.clear();
        m_dirs.clear();
    }

private:
    QStringList m_dirs;
    QStringList m_files;
};

// Whether the program can keep its data in dir's Attributes: a file can be made there. Asked of
// the folder itself, as a folder's permission bits do not tell it on Windows (Program Files is
// closed to a user by its access list).
bool canWriteIn(const QString &dir)
{
    QTemporaryFile probe(dir + QStringLiteral("/.morventa-XXXXXX"));
    return probe.open();
}

// Makes userDir ready from the catalogues in shippedRoot/Attributes; returns what went wrong, or
// empty.
QString seed(const QString &shippedRoot, const QString &homeDir, const QString &userDir, Seeding &seeding)
{
    const QString shipped = datapaths::attributesDir(shippedRoot);
    if (!QFileInfo(shipped).isDir())
        return QStringLiteral("Не найдены каталоги правил программы: нет папки «%1».").arg(shown(shipped));
    if (homeDir.isEmpty() || !QFileInfo(homeDir).isDir() || userDir.isEmpty())
        return QStringLiteral("Не найдена домашняя папка пользователя: персонажей и каталоги негде хранить.");

    const QString attributes = datapaths::attributesDir(userDir);
    if (!seeding.makePath(attributes))
        return QStringLiteral("Не удалось создать папку «%1».").arg(shown(attributes));
    for (const QString &name : QDir(shipped).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!seeding.copyNew(shipped + name, attributes + name))
            return QStringLiteral("Не удалось скопировать каталог «%1» в папку «%2».")
                .arg(name, shown(attributes));
    }
    const QString characters = datapaths::charactersDir(userDir);
    if (!seeding.makePath(characters))
        return QStringLiteral("Не удалось создать папку «%1».").arg(shown(characters));
    for (const QString &dir : {attributes, characters}) {
        if (!QFileInfo(dir).isWritable())
            return QStringLiteral("Нет права записи в папку «%1».").arg(shown(dir));
    }
    return {};
}

} // namespace

QString shippedDir(const QString &exeDir)
{
    return QDir::cleanPath(exeDir + QStringLiteral("/" MORVENTA_SHARE_FROM_BIN));
}

QString prepareDataDir(const QString &exeDir, const QString &homeDir, const QString &userDir,
                       IPrompter &prompter)
{
    // A copy with its catalogues beside the executable keeps its data there when it may; one
    // that may not (unpacked where only an administrator writes) seeds the per-user folder
    // from them, as an installed copy does from its shared folder.
    const bool beside = QFileInfo(datapaths::attributesDir(exeDir)).isDir();
    if (beside && canWriteIn(datapaths::attributesDir(exeDir)))
        return exeDir;
    Seeding seeding;
    const QString failure = seed(beside ? exeDir : shippedDir(exeDir), homeDir, userDir, seeding);
    if (failure.isEmpty())
        return userDir;
    seeding.undo();
    prompter.error(failure + QStringLiteral("\n\rПрограмма будет закрыта."));
    return {};
}

} // namespace datalocation
