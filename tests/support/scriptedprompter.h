// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/prompter.h"

#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

// A prompter that answers from a script. Every prompt must have been expected, in order, with
// its exact type, texts and buttons; anything else is recorded as a failure. Tests finish with
//     QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
// A test that walks through commands without knowing each prompt beforehand (a random walk, a
// write failing at any byte, a worker process) lets the prompts the script does not hold be
// answered instead: message boxes agreed to, queries from a list, the rest by improvisers.
class ScriptedPrompter : public IPrompter
{
public:
    // Answers to the prompts of one kind that the script does not hold; nullopt, or none set,
    // makes such a prompt a failure.
    struct Improvisers
    {
        std::function<std::optional<QString>(const QString &title, const QString &prompt,
                                             const QString &text)>
            inputBox, query;
        std::function<std::optional<QString>(const QString &kinds)> magicKind;
        std::function<std::optional<RefineResult>(const QString &priceText, bool needsConcrete)> refine;
    };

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

    // A message box the script does not hold next is answered Yes or OK, as a player clicking
    // through would, and only logged; with errorsFail an error box still is a failure.
    ScriptedPrompter &agreeToMessages(bool errorsFail = false);
    // A query the script does not hold next takes the first answer given here and not yet used.
    ScriptedPrompter &answerQueries(const QStringList &answers);
    int queryAnswersLeft() const { return int(m_queryAnswers.size()); }
    ScriptedPrompter &improvise(Improvisers improvisers);
    // Told each failure as it is recorded: a worker process stops at the first.
    ScriptedPrompter &onFailure(std::function<void(const QString &what)> told);

    // All expectations used and nothing unexpected asked.
    bool ok() const { return m_failures.isEmpty() && m_script.isEmpty(); }
    QString report() const;
    int failureCount() const { return int(m_failures.size()); }
    void reset();
    // Forgets the prompts shown; the script, the failures and the answers stay.
    void clearLog();
    // The texts of the message boxes shown since the log was cleared, of one type or of all.
    QStringList messages(std::optional<MsgType> type = std::nullopt) const;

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
    // The next step if it is of this kind; the prompt is logged either way.
    std::optional<Step> take(Kind kind, const QString &shown);
    void unexpected(const QString &shown);
    void fail(const QString &what);
    void check(bool good, const QString &what);

    QVector<Step> m_script;
    QStringList m_failures;
    QStringList m_log;
    QVector<std::pair<MsgType, QString>> m_messages;
    bool m_agree = false;
    bool m_errorsFail = false;
    QStringList m_queryAnswers;
    Improvisers m_improvisers;
    std::function<void(const QString &)> m_told;
    QStringList m_rules;
    int m_busyCalls = 0;
    int m_busyDepth = 0;
};

QString msgTypeName(MsgType t);
