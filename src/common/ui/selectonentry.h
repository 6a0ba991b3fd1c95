// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

class QLineEdit;

// For a box the program fills with a short answer the player may replace (a level, a number of
// points or units): entered by the keyboard (Tab, Shift+Tab, an access key, the focus its window
// gives it as it opens, or the program's own setFocus), the box selects its whole text, so that
// what is typed replaces it. A click still puts the caret where it lands.
//
// The selection comes after the box has the focus: a screen reader then reads the box, then the
// selection, once. Qt's own selection on Tab comes before the focus is told, and is read first,
// then again with the box. Its text is read whole (AccessibleAnswerBox).
void selectOnEntry(QLineEdit *edit);
