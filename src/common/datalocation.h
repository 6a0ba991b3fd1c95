// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

class IPrompter;

// Where a start of the program keeps its data. A build or a portable copy has Attributes beside
// its executable and uses that folder while it can be written. An installed copy finds its
// shipped catalogues at <exeDir>/<share>/Attributes (../share/morventa on Debian, share on
// Windows), and keeps the user's data in a per-user folder seeded from them; so does a copy
// whose Attributes beside the executable cannot be written, seeded from those.
namespace datalocation {

// The shipped catalogues' folder of an installed copy (holding Attributes/), cleaned.
QString shippedDir(const QString &exeDir);

// The data folder for this start: exeDir (with a trailing separator) when Attributes lies there
// and a file can be made in it. Otherwise userDir, made ready from the shipped catalogues (those
// beside the executable, where they lie, else the shared ones): the folder with Attributes and
// Characters is created where missing, and every shipped catalogue the user has no file of that
// name for is copied in; a file the user has is never replaced. homeDir is the user's home
// folder; empty or missing, there is no per-user folder.
// When the folder cannot be made ready, the prompter shows why, whatever this call created is
// removed again, and the result is empty: the program must not start.
QString prepareDataDir(const QString &exeDir, const QString &homeDir, const QString &userDir,
                       IPrompter &prompter);

} // namespace datalocation
