// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "startprompter.h"

// Holds back one-button messages while m_holding is true and passes everything else straight to
// the wrapped prompter. A held message is answered Ok at once, the one answer it could get, so its
// caller runs on before the player has read it; showHeld() later shows them in order of arrival.
void StartPrompter::showHeld()
{
    // A box runs events while it shows; each message is taken off before, so none shows twice.
    while (!m_held.isEmpty()) {
        const Held next = m_held.takeFirst();
        m_shown.message(next.type, next.text, MsgButtons::Ok);
    }
}

MsgAnswer StartPrompter::message(MsgType type, const QString &text, MsgButtons buttons)
{
    // Once holding has stopped, a new message is shown directly, even ahead of held ones that
    // showHeld() has not reached yet.
    if (m_holding && buttons == MsgButtons::Ok) {
        m_held.append({type, text});
        return MsgAnswer::Ok;
    }
    return m_shown.message(type, text, buttons);
}

QString StartPrompter::inputBox(const QString &title, const QString &prompt, const QString &defaultText)
{
    return m_shown.inputBox(title, prompt, defaultText);
}

bool StartPrompter::inputQuery(const QString &title, const QString &prompt, QString &text)
{
    return m_shown.inputQuery(title, prompt, text);
}

bool StartPrompter::chooseMagicKind(const QString &kinds, QString &chosen)
{
    return m_shown.chooseMagicKind(kinds, chosen);
}

RefineResult StartPrompter::refine(const QString &priceText, bool needsConcrete)
{
    return m_shown.refine(priceText, needsConcrete);
}

void StartPrompter::setBusy(bool busy)
{
    m_shown.setBusy(busy);
}

QString StartPrompter::saveFileName(const QString &title, const QString &proposed, const QString &filter)
{
    return m_shown.saveFileName(title, proposed, filter);
}
