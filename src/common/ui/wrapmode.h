// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QTextOption>

class QPlainTextEdit;

// How a box wraps a text: at word boundaries, as always, unless the text holds a run without a
// blank longer than any box's line. Such a run is broken anywhere in any case, and breaking it
// at word boundaries first costs the layout time that grows with the square of its length.
QTextOption::WrapMode wrapModeFor(const QString &text);

// Gives the box the wrap mode for text, the text it shows or is about to show; a box whose mode
// is already right is left as it is, with no new layout.
void fitWrapMode(QPlainTextEdit *box, const QString &text);
