// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// A scroll area's viewport takes the area as its focus proxy, so Qt's interface for it says it
// has the focus whenever the area has: a screen reader would find two focused objects, the box
// and a nameless pane inside it. From the call on, a viewport's interface says it has the focus
// never; the area itself still does.
void keepViewportsOutOfFocus();
