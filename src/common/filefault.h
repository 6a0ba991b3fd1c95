// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/apperror.h"
#include "common/platform.h"

#include <QFileDevice>
#include <QString>

// Why a file could not be written, removed or renamed (or, for what is not a file at all, read),
// and the one way every writer tells the user so: the file's name and the cause, in Russian.
namespace filefault {

enum class Fault {
    NoSpace,     // the disk is full, or the file passed the size limit set for the program
    NoAccess,    // no right to write there
    NameTooLong, // the file system takes no name that long
    ReadOnly,    // the disk or its file system is mounted read-only
    NoFolder,    // the folder the file goes into is not there
    Folder,      // a folder stands where the file should be
    NotRegular,  // a pipe, a device or a socket stands there
    Other,
};

// The cause of a failed operation on path. The system's own reason comes first where it gave
// one; then what Qt reports; then what stands at path and around it.
Fault faultOf(QFileDevice::FileError error, platform::SystemFault system, const QString &path);
// The same for a device that has just failed: the system's reason is read now, so nothing may
// touch the file system between the failure and this call.
Fault faultOf(const QFileDevice &file, const QString &path);
// Folder or NotRegular when something other than a regular file stands at path; Other when
// path holds a regular file or nothing.
Fault shapeOf(const QString &path);

// "не хватает места на диске"; for NoFolder it names the folder of path.
QString reason(Fault fault, const QString &path);
// «Не удалось записать файл «path»: reason.»
AppError writeFailure(const QString &path, Fault fault);
// «Не удалось прочитать файл «path»: reason.»
AppError readFailure(const QString &path, Fault fault);
// «Не удалось удалить файл «path»: reason.»
AppError removeFailure(const QString &path, Fault fault);
// «Не удалось переименовать файл «path»: reason.»
AppError renameFailure(const QString &path, Fault fault);

} // namespace filefault
