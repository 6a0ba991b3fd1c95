// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "wrapmode.h"

#include <QPlainTextEdit>

namespace {

// Far more than the widest box holds on one line.
constexpr qsizetype kOverlongWord = 1000;

} // namespace

QTextOption::WrapMode wrapModeFor(const QString &text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kOverlongWord)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void fitWrapMode(QPlainTextEdit *box, const QString &text)
{
    const QTextOption::WrapMode mode = wrapModeFor(text);
    if (box->wordWrapMode() != mode)
        box->setWordWrapMode(mode);
}
