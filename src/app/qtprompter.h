// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/prompter.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The prompter of the running program: Qt message boxes and the program's own dialogs, each
// modal and owned by the main window (or by the dialog that is open above it).
class QtPrompter : public IPrompter
{
public:
    explicit QtPrompter(QWidget *owner);

    // Run before every box and dialog, so that the window behind it shows the state the
    // command has reached (a row already removed, a balance already changed).
    void setBeforeShow(std::function<void()> show);

    MsgAnswer message(MsgType type, const QString &text, MsgButtons buttons) override;
    QString inputBox(const QString &title, const QString &prompt, const QString &defaultText) override;
    bool inputQuery(const QString &title, const QString &prompt, QString &text) override;
    bool inputQueryWithRule(const QString &title, const QString &prompt, const QString &rule,
                            QString &text) override;
    bool chooseMagicKind(const QString &kinds, QString &chosen) override;
    RefineResult refine(const QString &priceText, bool needsConcrete) override;
    void setBusy(bool busy) override;
    QString saveFileName(const QString &title, const QString &proposed, const QString &filter) override;

    static QString title(MsgType type);
    // The messages break lines with LF CR; a label wants LF alone.
    static QString displayText(const QString &text);

private:
    QWidget *owner() const;
    void beforeShow() const;

    QPointer<QWidget> m_owner;
    std::function<void()> m_beforeShow;
};
