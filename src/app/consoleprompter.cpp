// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "consoleprompter.h"

#include "common/platform.h"
#include "qtprompter.h"

// Answers at once and reads no input: message() prints through writeLine() and then returns a
// refusal where the buttons offer one, while the other questions print nothing and hand back a
// default or a refusal.
void ConsolePrompter::writeLine(const QString &text)
{
    platform::print(m_out, QtPrompter::displayText(text) + QLatin1Char('\n'));
}

MsgAnswer ConsolePrompter::message(MsgType, const QString &text, MsgButtons buttons)
{
    writeLine(text);
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::OkCancel:
        return MsgAnswer::Cancel;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    }
    // Only a value outside the three cases gets here; it too counts as refused.
    return MsgAnswer::Cancel;
}

QString ConsolePrompter::inputBox(const QString &, const QString &, const QString &defaultText)
{
    return defaultText;
}

bool ConsolePrompter::inputQuery(const QString &, const QString &, QString &)
{
    // The caller's text stays as it was; false alone tells that nothing was entered.
    return false;
}

bool ConsolePrompter::chooseMagicKind(const QString &, QString &)
{
    return false;
}

RefineResult ConsolePrompter::refine(const QString &, bool)
{
    return {};
}
