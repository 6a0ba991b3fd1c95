// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

// The data lives beside the executable: <appDir>/Attributes and <appDir>/Characters.
// Every model operation takes the application directory, so tests run in a temporary one.
namespace datapaths {

QString attributesDir(const QString &appDir); // ends with a separator
QString charactersDir(const QString &appDir); // ends with a separator

// dir + name, where name comes from a data file. A name that would leave dir (a separator,
// "..", an absolute path or a drive letter) throws AppError and is never opened.
QString childPath(const QString &dir, const QString &name, const QString &source);

// The name of a path without its directory.
QString fileNameOf(const QString &path);

// Whether Windows keeps stem (a file name before its first '.') for a device: CON, PRN, AUX, NUL,
// COM1 to COM9 or LPT1 to LPT9, in any letter case. No file of that name, whatever its
// extension, can be made there.
bool isDeviceName(const QString &stem);

} // namespace datapaths

// The 62 characters allowed in file names the user types.
extern const QString FileNameChars;
