// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// A text written into edit from outside the window, by an assistive tool through the box's
// accessible interface, is handed to edited as if the user had typed it. value gives what the
// window's state holds for the box, which the box shows and the user's edits go straight into.
void followOutsideWrites(QLineEdit *edit, const std::function<QString()> &value,
                         const std::function<void(const QString &)> &edited);
