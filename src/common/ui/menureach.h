// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

class QMenu;

// Lets the arrow keys stop on the menu's disabled items too, as on Windows, so that a screen
// reader reads them as unavailable rather than passing them over in silence. They still do
// nothing when chosen. QMenu skips disabled items unless the style answers yes to
// SH_Menu_AllowActiveAndDisabled, which only the Windows styles do; Qt 6.4 has no other switch
// for it and no Qt 6 release we know of adds one, so this stays while the Fusion style is used.
void letDisabledItemsBeReached(QMenu *menu);
