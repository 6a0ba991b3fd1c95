// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/prompter.h"

#include <QStringList>
#include <QVector>

#include <optional>

// A prompter that answers from a script. Every prompt must have been expected, in order, with
// its exact type, texts and buttons; anything else is recorded as a failure. Tests finish with
//     QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
class ScriptedPrompter : public IPrompter
{
public:
    ScriptedPrompter &expectMessage(MsgType type, const QString &text, MsgButtons buttons,
                                    MsgAnswer answer = MsgAnswer::Ok);
    // answer nullopt: Cancel (the box returns its default).
    ScriptedPrompter &expectInputBox(const QString &title, const QString &prompt, const QString &defaultText,
                                     std::optional<QString> answer);
    // initial: the text the query must start with (nullopt: not checked); answer nullopt: Cancel.
    ScriptedPrompter &expectQuery(const QString &title, const QString &prompt, std::optional<QString> initial,
                                  std::optional<QString> answer);
    ScriptedPrompter &expectMagicKind(const QString &kinds, std::optional<QString> answer);
    ScriptedPrompter &expectRefine(const QString &priceText, bool needsConcrete, RefineResult answer);
    // proposed: the path the dialog must start at; answer nullopt: Cancel.
    ScriptedPrompter &expectSaveFile(const QString &title, const QString &proposed, const QString &filter,
                                     std::optional<QString> answer);

    // All expectations used and nothing unexpected asked.
    bool ok() const { return m_failures.isEmpty() && m_script.isEmpty(); }
    QString report() const;
    void reset();

    // Every prompt shown, as "kind|type|title|text", for tests that look at the whole log.
    const QStringList &log() const { return m_log; }
    int busyCalls() const { return m_busyCalls; }
    // The rule of every query that gave one, in order.
    const QStringList &rules() const { return m_rules; }
    bool busy() const { return m_busyDepth > 0; }

    MsgAnswer message(MsgType type, const QString &text, MsgButtons buttons) override;
    QString inputBox(const QString &title, const QString &prompt, const QString &defaultText) override;
    bool inputQuery(const QString &title, const QString &prompt, QString &text) override;
    bool inputQueryWithRule(const QString &title, const QString &prompt, const QString &rule,
                            QString &text) override;
    bool chooseMagicKind(const QString &kinds, QString &chosen) override;
    RefineResult refine(const QString &priceText, bool needsConcrete) override;
    void setBusy(bool busy) override;
    QString saveFileName(const QString &title, const QString &proposed, const QString &filter) override;

private:
    enum class Kind { Message, InputBox, Query, MagicKind, Refine, SaveFile };
    struct Step
    {
        Kind kind = Kind::Message;
        MsgType type = MsgType::Information;
        MsgButtons buttons = MsgButtons::Ok;
        MsgAnswer answer = MsgAnswer::Ok;
        QString title, text, extra;
        std::optional<QString> initial, reply;
        bool flag = false;
        RefineResult refine;
    };

    // A prompt with a title, a text and one more text (a default, a filter) that answers a text.
    ScriptedPrompter &expectTitled(Kind kind, const QString &title, const QString &text, const QString &extra,
                                   std::optional<QString> answer);
    // The next step if it is of this kind, recording a failure otherwise.
    std::optional<Step> take(Kind kind, const QString &shown);
    void check(bool good, const QString &what);

    QVector<Step> m_script;
    QStringList m_failures;
    QStringList m_log;
    QStringList m_rules;
    int m_busyCalls = 0;
    int m_busyDepth = 0;
};

QString msgTypeName(MsgType t);
