// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QStringList>

// The faces the windows and the sheet are laid out for, shipped with the program where the
// system has none of them (Windows: a fonts folder beside the executable).
namespace shippedfonts {

// The folder the program's own fonts are looked for in: fonts beside the executable.
QString folder();

// Makes every font file (.ttf, .otf) in dir available to the program; a file that is no font
// is passed over. Returns the families made available, each once; none when dir is missing.
QStringList load(const QString &dir);

// Loads the program's own fonts from dir; where they came with it, the program's default face is
// the one Debian gives a program without a desktop's choice, DejaVu Sans at 9 points, so that the
// menus and Qt's own dialogs look as there too.
void useShipped(const QString &dir = folder());

} // namespace shippedfonts
