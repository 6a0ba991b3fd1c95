// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/prompter.h"

#include <cstdio>

// The prompter of a run without a window: every message goes to a stream as a line of its
// own, and whatever would ask the user is answered with a refusal (No, Cancel).
class ConsolePrompter : public IPrompter
{
public:
    explicit ConsolePrompter(std::FILE *out) : m_out(out) {}

    MsgAnswer message(MsgType type, const QString &text, MsgButtons buttons) override;
    QString inputBox(const QString &title, const QString &prompt, const QString &defaultText) override;
    bool inputQuery(const QString &title, const QString &prompt, QString &text) override;
    bool chooseMagicKind(const QString &kinds, QString &chosen) override;
    RefineResult refine(const QString &priceText, bool needsConcrete) override;
    void setBusy(bool) override {}

    // Writes text and a line end, the message boxes' LF CR breaks as line ends.
    void writeLine(const QString &text);

private:
    std::FILE *m_out;
};
