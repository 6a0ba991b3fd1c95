// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QFont>
#include <QIcon>

class QAbstractButton;
class QWidget;

// The look every window of the program shares: the classic 8-point sans face at 11 pixels,
// the button-face background. Fonts are sized in pixels because the layouts are in pixels.
namespace formlook {

QFont sansFont(int pixelSize = 11, bool bold = false);
QFont serifFont(int pixelSize, bool bold = false);
// Sets the default font and the button-face background on a top-level form.
void applyFormLook(QWidget *form);
// Makes the whole placed area of a check box or radio button take the click and be what a screen
// reader reports, as the fixed layouts expect; the styles limit both to the mark and its text.
void clickAcrossWidth(QAbstractButton *button);
// The icon of a picture among the program's resources (":/name.png"), with its rendering at twice
// the size (":/name@2x.png") for screens of twice the density, whatever screen the program
// started on. Read once per process: a window made again (or a second window) reuses it.
QIcon picture(const QString &resource);

} // namespace formlook
