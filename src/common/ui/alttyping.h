// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// A letter pressed with Alt is a menu key: where no menu answers it, a text box would take the
// letter as typed (Alt+О put "о" into a name box, and the name's change cleared the sheet). From
// the call on, no box of the application takes a key pressed with Alt as text. Ctrl+Alt is left
// alone: on Windows it is AltGr, which types the third letter of a key.
void keepAltFromTyping();
