// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "filefault.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace filefault {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// what: the infinitive the sentence names the attempt with, «записать».
AppError failure(const char *what, const QString &path, Fault fault)
{
    // The three texts go in through one arg() call, which fills all the places in a single pass: a
    // file named "a%3.txt" is shown as it is, while chained calls would put the cause inside its
    // name.
    return AppError(QStringLiteral("Не удалось %1 файл «%2»: %3.")
                        .arg(QString::fromUtf8(what), shown(path), reason(fault, path)));
}

} // namespace

// Other here means only that nothing of the wrong kind is in the way. A link whose target is gone
// counts as nothing, since exists() follows links.
Fault shapeOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return Fault::Other;
    return info.isDir() ? Fault::Folder : Fault::NotRegular;
}

// The first check that matches wins. Shape and folder go before the system's code because they are
// more exact: a refused write to a path that is a folder gives Folder, not NoAccess.
Fault faultOf(QFileDevice::FileError error, platform::SystemFault system, const QString &path)
{
    if (const Fault shape = shapeOf(path); shape != Fault::Other)
        return shape;
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return Fault::NoFolder;
    switch (system) {
    case platform::SystemFault::NoSpace:
        return Fault::NoSpace;
    case platform::SystemFault::NoAccess:
        return Fault::NoAccess;
    case platform::SystemFault::NameTooLong:
        return Fault::NameTooLong;
    case platform::SystemFault::ReadOnly:
        return Fault::ReadOnly;
    case platform::SystemFault::Unknown:
        // With no code from the system, the checks below infer the cause from Qt's error and the
        // disk.
        break;
    }
    // Qt tells a full disk apart from other write failures.
    if (error == QFileDevice::ResourceError)
        return Fault::NoSpace;
    // Only the last part of the path is measured. On Linux 130 Cyrillic letters make 260 bytes,
    // over the limit of 255; on Windows they count as 130.
    if (platform::nameTooLong(info.fileName()))
        return Fault::NameTooLong;
    // Asked before the rights, as a folder on a read-only disk can also look unwritable and would
    // give NoAccess.
    if (QStorageInfo(folder).isReadOnly())
        return Fault::ReadOnly;
    // The file's own right counts only if it exists, since a missing file is never writable.
    if (error == QFileDevice::PermissionsError || !QFileInfo(folder.absolutePath()).isWritable() ||
        (info.exists() && !info.isWritable()))
        return Fault::NoAccess;
    return Fault::Other;
}

Fault faultOf(const QFileDevice &file, const QString &path)
{
    // Read first, into a local: the file checks in the other overload may overwrite the system's
    // code.
    const platform::SystemFault system = platform::lastSystemFault();
    return faultOf(file.error(), system, path);
}

QString reason(Fault fault, const QString &path)
{
    switch (fault) {
    case Fault::NoSpace:
        return QStringLiteral("не хватает места на диске");
    case Fault::NoAccess:
        return QStringLiteral("нет прав на запись в эту папку или в этот файл");
    case Fault::NameTooLong:
        return QStringLiteral("имя файла слишком длинное для этого диска");
    case Fault::ReadOnly:
        return QStringLiteral("диск доступен только для чтения");
    case Fault::NoFolder:
        return QStringLiteral("папка «%1» не существует").arg(shown(QFileInfo(path).absolutePath()));
    case Fault::Folder:
        return QStringLiteral("это папка, а не файл");
    case Fault::NotRegular:
        return QStringLiteral("это не обычный файл, а канал или устройство");
    case Fault::Other:
        break;
    }
    return QStringLiteral("ошибка ввода-вывода");
}

AppError writeFailure(const QString &path, Fault fault)
{
    return failure("записать", path, fault);
}

AppError readFailure(const QString &path, Fault fault)
{
    return failure("прочитать", path, fault);
}

AppError removeFailure(const QString &path, Fault fault)
{
    return failure("удалить", path, fault);
}

AppError renameFailure(const QString &path, Fault fault)
{
    return failure("переименовать", path, fault);
}

} // namespace filefault
