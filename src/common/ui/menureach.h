// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

class QMenu;

// Lets the arrow keys stop on the menu's disabled items too, as on Windows, so that a screen
// reader reads them as unavailable rather than passing them over in silence. They still do
// nothing when chosen.
void letDisabledItemsBeReached(QMenu *menu);
