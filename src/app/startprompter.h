// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/prompter.h"

#include <QString>
#include <QVector>

// The main window's prompter. While the window is being built, a message that only informs (its
// one button is OK) is held, to be shown once the window is up: no box stands over a window half
// built or not on the screen yet. Everything else goes straight to the prompter it wraps.
class StartPrompter : public IPrompter
{
public:
    explicit StartPrompter(IPrompter &shown) : m_shown(shown) {}

    // The window is built: from here every prompt goes on at once.
    void stopHolding() { m_holding = false; }
    bool hasHeld() const { return !m_held.isEmpty(); }
    // The window is up: what was held is shown, in its order.
    void showHeld();

    MsgAnswer message(MsgType type, const QString &text, MsgButtons buttons) override;
    QString inputBox(const QString &title, const QString &prompt, const QString &defaultText) override;
    bool inputQuery(const QString &title, const QString &prompt, QString &text) override;
    bool chooseMagicKind(const QString &kinds, QString &chosen) override;
    RefineResult refine(const QString &priceText, bool needsConcrete) override;
    void setBusy(bool busy) override;
    QString saveFileName(const QString &title, const QString &proposed, const QString &filter) override;

private:
    struct Held
    {
        MsgType type;
        QString text;
    };
    IPrompter &m_shown;
    bool m_holding = true;
    QVector<Held> m_held;
};
