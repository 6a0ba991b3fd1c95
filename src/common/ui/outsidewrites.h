// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// A text written into edit from outside the window, by an assistive tool through the box's
// accessible interface, is handed to edited as if the user had typed it. Qt's QAccessibleLineEdit
// writes such a text with QLineEdit::setText, which emits textChanged but not textEdited, so the
// window cannot tell it from its own writes; Qt 6.4 does so and no Qt 6 release we know of
// marks the write otherwise, so this stays until one does. value gives what the
// window's state holds for the box, which the box shows and the user's edits go straight into.
void followOutsideWrites(QLineEdit *edit, const std::function<QString()> &value,
                         const std::function<void(const QString &)> &edited);
// A box the user cannot type into takes no text from an assistive tool either: its arrows are
// the way to change it, charged. The box shows value again.
void keepOutsideWritesOut(QLineEdit *edit, const std::function<QString()> &value);
