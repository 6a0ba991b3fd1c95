// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "scriptedprompter.h"

// Stands in for the user: the expect calls append steps to m_script, and each prompt the program
// raises takes the front step through take() if the kind fits. The step is then compared with what
// was shown; a difference is recorded, yet the scripted answer is still given, so the program can
// go on. A prompt without a fitting step may get a standing answer, from agreement, the query list
// or an improviser; otherwise it is recorded as unexpected and gets a default or declining reply.
// Failures are gathered in fail(), which report() later joins with the unused steps.
QString msgTypeName(MsgType t)
{
    switch (t) {
    case MsgType::Warning:
        return QStringLiteral("Warning");
    case MsgType::Error:
        return QStringLiteral("Error");
    case MsgType::Information:
        return QStringLiteral("Information");
    case MsgType::Confirm:
        return QStringLiteral("Confirm");
    }
    return {};
}

static QString buttonsName(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok:
        return QStringLiteral("OK");
    case MsgButtons::OkCancel:
        return QStringLiteral("OK+Cancel");
    case MsgButtons::YesNo:
        return QStringLiteral("Yes+No");
    }
    return {};
}

// Line breaks show as the letters \r and \n, which keeps a prompt on one line and makes differing
// line endings visible.
static QString visible(QString s)
{
    return s.replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

ScriptedPrompter &ScriptedPrompter::expectMessage(MsgType type, const QString &text, MsgButtons buttons,
                                                  MsgAnswer answer)
{
    Step s;
    s.kind = Kind::Message;
    s.type = type;
    s.text = text;
    s.buttons = buttons;
    s.answer = answer;
    m_script.append(s);
    return *this;
}

// The third text shares one field, extra: the default of an input box, the filter of a save
// dialog. The path a save dialog proposes is kept in text.
ScriptedPrompter &ScriptedPrompter::expectTitled(Kind kind, const QString &title, const QString &text,
                                                 const QString &extra, std::optional<QString> answer)
{
    Step s;
    s.kind = kind;
    s.title = title;
    s.text = text;
    s.extra = extra;
    s.reply = std::move(answer);
    m_script.append(s);
    return *this;
}

ScriptedPrompter &ScriptedPrompter::expectInputBox(const QString &title, const QString &prompt,
                                                   const QString &defaultText, std::optional<QString> answer)
{
    return expectTitled(Kind::InputBox, title, prompt, defaultText, std::move(answer));
}

// The starting text goes into initial, not extra, because it may be left unchecked and a plain
// string could not say so.
ScriptedPrompter &ScriptedPrompter::expectQuery(const QString &title, const QString &prompt,
                                                std::optional<QString> initial, std::optional<QString> answer)
{
    Step s;
    s.kind = Kind::Query;
    s.title = title;
    s.text = prompt;
    s.initial = std::move(initial);
    s.reply = std::move(answer);
    m_script.append(s);
    return *this;
}

ScriptedPrompter &ScriptedPrompter::expectMagicKind(const QString &kinds, std::optional<QString> answer)
{
    Step s;
    s.kind = Kind::MagicKind;
    s.text = kinds;
    s.reply = std::move(answer);
    m_script.append(s);
    return *this;
}

ScriptedPrompter &ScriptedPrompter::expectRefine(const QString &priceText, bool needsConcrete,
                                                 RefineResult answer)
{
    Step s;
    s.kind = Kind::Refine;
    s.text = priceText;
    s.flag = needsConcrete;
    s.refine = std::move(answer);
    m_script.append(s);
    return *this;
}

ScriptedPrompter &ScriptedPrompter::expectSaveFile(const QString &title, const QString &proposed,
                                                   const QString &filter, std::optional<QString> answer)
{
    return expectTitled(Kind::SaveFile, title, proposed, filter, std::move(answer));
}

ScriptedPrompter &ScriptedPrompter::agreeToMessages(bool errorsFail)
{
    m_agree = true;
    m_errorsFail = errorsFail;
    return *this;
}

ScriptedPrompter &ScriptedPrompter::answerQueries(const QStringList &answers)
{
    // Lists add up over several calls and are used from the front.
    m_queryAnswers += answers;
    return *this;
}

ScriptedPrompter &ScriptedPrompter::improvise(Improvisers improvisers)
{
    // The whole set is replaced, so an improviser given in an earlier call is gone unless it is
    // passed again.
    m_improvisers = std::move(improvisers);
    return *this;
}

ScriptedPrompter &ScriptedPrompter::onFailure(std::function<void(const QString &)> told)
{
    m_told = std::move(told);
    return *this;
}

// Gives the failures first, then the steps left in the script; the result is empty when ok()
// holds. A leftover message box has no title and so reads "|text".
QString ScriptedPrompter::report() const
{
    QStringList out = m_failures;
    for (const Step &s : m_script)
        out << QStringLiteral("expected but never shown: %1")
                   .arg(visible(s.title + QLatin1Char('|') + s.text));
    return out.join(QLatin1Char('\n'));
}

// The standing answers, the failure handler and the busy counts stay, so they carry over to the
// next script.
void ScriptedPrompter::reset()
{
    m_script.clear();
    m_failures.clear();
    clearLog();
}

void ScriptedPrompter::clearLog()
{
    m_log.clear();
    m_rules.clear();
    m_messages.clear();
}

QStringList ScriptedPrompter::messages(std::optional<MsgType> type) const
{
    QStringList out;
    for (const auto &[shownType, text] : m_messages)
        if (!type || *type == shownType)
            out << text;
    return out;
}

void ScriptedPrompter::fail(const QString &what)
{
    m_failures << what;
    // The failure is stored before the handler is told, so report() already holds it if the
    // handler ends the process.
    if (m_told)
        m_told(what);
}

void ScriptedPrompter::check(bool good, const QString &what)
{
    if (!good)
        fail(what);
}

void ScriptedPrompter::unexpected(const QString &shown)
{
    fail(QStringLiteral("unexpected prompt: %1").arg(visible(shown)));
}

// Compares the kind only; the texts are left to the caller. When the kind differs the step stays
// in front: with a query next in the script, a message box that is agreed to in between leaves
// that query waiting.
std::optional<ScriptedPrompter::Step> ScriptedPrompter::take(Kind kind, const QString &shown)
{
    m_log << shown;
    if (m_script.isEmpty() || m_script.first().kind != kind)
        return std::nullopt;
    return m_script.takeFirst();
}

MsgAnswer ScriptedPrompter::message(MsgType type, const QString &text, MsgButtons buttons)
{
    const QString shown =
        QStringLiteral("message|%1|%2|%3").arg(msgTypeName(type), text, buttonsName(buttons));
    // Kept apart from the log, with its type, so that messages() can filter without taking log
    // lines to pieces.
    m_messages.append({type, text});
    const auto s = take(Kind::Message, shown);
    if (!s) {
        // With errorsFail an unscripted error box falls through to the failure below, even though
        // other boxes are agreed to.
        if (m_agree && !(m_errorsFail && type == MsgType::Error))
            return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
        unexpected(shown);
        // The program gets the refusing answer where the buttons offer one: No, or Cancel; a box
        // with OK alone can only give OK.
        return buttons == MsgButtons::YesNo      ? MsgAnswer::No
               : buttons == MsgButtons::OkCancel ? MsgAnswer::Cancel
                                                 : MsgAnswer::Ok;
    }
    check(s->type == type && s->text == text && s->buttons == buttons,
          QStringLiteral("message differs:\n  shown    %1\n  expected %2|%3|%4")
              .arg(visible(shown), msgTypeName(s->type), visible(s->text), buttonsName(s->buttons)));
    return s->answer;
}

QString ScriptedPrompter::inputBox(const QString &title, const QString &prompt, const QString &defaultText)
{
    const QString shown = QStringLiteral("inputbox|%1|%2|%3").arg(title, prompt, defaultText);
    const auto s = take(Kind::InputBox, shown);
    if (!s) {
        // An improviser may itself decline with nullopt, and the prompt is then a failure just as
        // if none were set.
        if (m_improvisers.inputBox)
            if (const auto answer = m_improvisers.inputBox(title, prompt, defaultText))
                return *answer;
        unexpected(shown);
        return defaultText;
    }
    check(s->title == title && s->text == prompt && s->extra == defaultText,
          QStringLiteral("input box differs:\n  shown    %1\n  expected %2|%3|%4")
              .arg(visible(shown), s->title, visible(s->text), s->extra));
    // Cancel gives the default back, so the program sees the same result as when the default is
    // accepted unchanged.
    return s->reply.value_or(defaultText);
}

bool ScriptedPrompter::inputQuery(const QString &title, const QString &prompt, QString &text)
{
    const QString shown = QStringLiteral("query|%1|%2|%3").arg(title, prompt, text);
    const auto s = take(Kind::Query, shown);
    if (!s) {
        std::optional<QString> answer;
        // Listed answers go before the improviser, which is asked only once the list is used up.
        if (!m_queryAnswers.isEmpty())
            answer = m_queryAnswers.takeFirst();
        else if (m_improvisers.query)
            answer = m_improvisers.query(title, prompt, text);
        if (answer) {
            text = *answer;
            return true;
        }
        unexpected(shown);
        return false;
    }
    // This must come before text is overwritten, as text still holds the starting value here. An
    // initial that was not given accepts any value and is printed as "*".
    check(s->title == title && s->text == prompt && (!s->initial || *s->initial == text),
          QStringLiteral("query differs:\n  shown    %1\n  expected %2|%3|%4")
              .arg(visible(shown), s->title, visible(s->text), s->initial.value_or(QStringLiteral("*"))));
    // On Cancel text keeps the value it came with.
    if (!s->reply)
        return false;
    text = *s->reply;
    return true;
}

bool ScriptedPrompter::inputQueryWithRule(const QString &title, const QString &prompt, const QString &rule,
                                          QString &text)
{
    // The rule is only recorded for rules(), not compared with the script; the query itself is
    // then handled like one without a rule.
    m_rules << rule;
    return inputQuery(title, prompt, text);
}

bool ScriptedPrompter::chooseMagicKind(const QString &kinds, QString &chosen)
{
    const QString shown = QStringLiteral("magickind|%1").arg(kinds);
    const auto s = take(Kind::MagicKind, shown);
    if (!s) {
        if (m_improvisers.magicKind)
            if (const auto answer = m_improvisers.magicKind(kinds)) {
                // chosen is written only when there is an answer; on Cancel or a failure it stays
                // as the caller set it.
                chosen = *answer;
                return true;
            }
        unexpected(shown);
        return false;
    }
    check(s->text == kinds, QStringLiteral("kinds offered %1, expected %2").arg(kinds, s->text));
    if (!s->reply)
        return false;
    chosen = *s->reply;
    return true;
}

RefineResult ScriptedPrompter::refine(const QString &priceText, bool needsConcrete)
{
    // The flag is logged as a number: "2/4/6" with needsConcrete set gives "refine|2/4/6|1".
    const QString shown = QStringLiteral("refine|%1|%2").arg(priceText).arg(needsConcrete);
    const auto s = take(Kind::Refine, shown);
    if (!s) {
        if (m_improvisers.refine)
            if (const auto answer = m_improvisers.refine(priceText, needsConcrete))
                return *answer;
        unexpected(shown);
        return {};
    }
    check(s->text == priceText && s->flag == needsConcrete,
          QStringLiteral("refine differs: shown %1, expected %2|%3").arg(shown, s->text).arg(s->flag));
    return s->refine;
}

QString ScriptedPrompter::saveFileName(const QString &title, const QString &proposed, const QString &filter)
{
    const QString shown = QStringLiteral("savefile|%1|%2|%3").arg(title, proposed, filter);
    const auto s = take(Kind::SaveFile, shown);
    // Save dialogs have no standing answer, so each one must be in the script.
    if (!s) {
        unexpected(shown);
        return {};
    }
    check(s->title == title && s->text == proposed && s->extra == filter,
          QStringLiteral("file dialog differs:\n  shown    %1\n  expected %2|%3|%4")
              .arg(visible(shown), s->title, s->text, s->extra));
    // Cancel is an empty name, the same value an unexpected dialog returns.
    return s->reply.value_or(QString());
}

// Calls may nest, so each true needs its false: after two starts and one end the depth is 1 and
// busy() still holds. busyCalls() counts the starts only, here 2.
void ScriptedPrompter::setBusy(bool busy)
{
    if (busy) {
        ++m_busyCalls;
        ++m_busyDepth;
    } else {
        --m_busyDepth;
    }
}
