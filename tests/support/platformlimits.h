// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

// Where a test needs what one platform has and another has not, the reason it cannot run here,
// or empty when it can.

// Making a folder read-only (QFile::setPermissions) stops this process's writes into it: not
// for root, and not on Windows, which keeps a folder's read-only flag for other uses.
QString folderPermissionsDoNotHold();
