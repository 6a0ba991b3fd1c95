// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "support/scriptedprompter.h"

#include <QTest>

// The tests' prompter: the unscripted answers that walks and workers rely on must still fail
// where they are meant to, or those tests would pass over an error box unseen.
class TestScriptedPrompter : public QObject
{
    Q_OBJECT
private slots:
    void unscriptedMessageFails();
    void agreedMessagesAreLoggedByType();
    void errorBoxStillFailsWhenAsked();
    void queriesTakeTheGivenAnswersInTurn();
    void improvisersAnswerOrFail();
    void clearingTheLogKeepsTheFailures();
};

// With nothing scripted, the prompter still returns an answer, here No to a yes/no question, so
// the caller can go on. The failure is counted, and the report quotes the message text.
void TestScriptedPrompter::unscriptedMessageFails()
{
    ScriptedPrompter p;
    QCOMPARE(p.message(MsgType::Confirm, QStringLiteral("Удалить?"), MsgButtons::YesNo), MsgAnswer::No);
    QVERIFY(!p.ok());
    QCOMPARE(p.failureCount(), 1);
    QVERIFY2(p.report().contains(QStringLiteral("Удалить?")), qPrintable(p.report()));
}

void TestScriptedPrompter::agreedMessagesAreLoggedByType()
{
    ScriptedPrompter p;
    // From here on unscripted messages get the accepting answer, Yes or Ok by their buttons, and
    // even an error box is no failure.
    p.agreeToMessages();
    QCOMPARE(p.message(MsgType::Confirm, QStringLiteral("Удалить?"), MsgButtons::YesNo), MsgAnswer::Yes);
    QCOMPARE(p.message(MsgType::Information, QStringLiteral("Готово"), MsgButtons::Ok), MsgAnswer::Ok);
    QCOMPARE(p.message(MsgType::Error, QStringLiteral("I/O error 5"), MsgButtons::Ok), MsgAnswer::Ok);
    QVERIFY2(p.ok(), qPrintable(p.report()));
    QCOMPARE(p.messages(), (QStringList{QStringLiteral("Удалить?"), QStringLiteral("Готово"),
                                        QStringLiteral("I/O error 5")}));
    // The filter by type lets a test that agreed to everything still find the error boxes
    // afterwards.
    QCOMPARE(p.messages(MsgType::Error), QStringList{QStringLiteral("I/O error 5")});
    // A scripted message still goes first and is checked.
    p.expectMessage(MsgType::Warning, QStringLiteral("Осторожно"), MsgButtons::OkCancel, MsgAnswer::Cancel);
    // Cancel is the scripted answer, so the script is consulted before the general agreement.
    QCOMPARE(p.message(MsgType::Warning, QStringLiteral("Осторожно"), MsgButtons::OkCancel),
             MsgAnswer::Cancel);
    QVERIFY2(p.ok(), qPrintable(p.report()));
}

void TestScriptedPrompter::errorBoxStillFailsWhenAsked()
{
    ScriptedPrompter p;
    QStringList told;
    // The argument true leaves error boxes out of the agreement. The callback runs at the moment
    // of a failure, which the checks on told before and after the error show.
    p.agreeToMessages(true).onFailure([&told](const QString &what) { told << what; });
    QCOMPARE(p.message(MsgType::Information, QStringLiteral("Готово"), MsgButtons::Ok), MsgAnswer::Ok);
    QVERIFY(told.isEmpty());
    // The answer is not looked at; what matters is that the error reaches the callback once and is
    // counted once.
    p.message(MsgType::Error, QStringLiteral("File not found"), MsgButtons::Ok);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("File not found")), qPrintable(told.first()));
    QCOMPARE(p.failureCount(), 1);
}

void TestScriptedPrompter::queriesTakeTheGivenAnswersInTurn()
{
    ScriptedPrompter p;
    // The second call adds to the queue instead of replacing it, hence two answers left.
    p.answerQueries({QStringLiteral("Огонь")}).answerQueries({QStringLiteral("FireRituals")});
    QCOMPARE(p.queryAnswersLeft(), 2);
    // Starts with a value of its own, to show that an answer replaces the text the caller passed
    // in.
    QString text = QStringLiteral("старое");
    QVERIFY(p.inputQuery(QStringLiteral("Новая магия"), QStringLiteral("Название"), text));
    QCOMPARE(text, QStringLiteral("Огонь"));
    QVERIFY(p.inputQuery(QStringLiteral("Новая магия"), QStringLiteral("Файл"), text));
    QCOMPARE(text, QStringLiteral("FireRituals"));
    QCOMPARE(p.queryAnswersLeft(), 0);
    QVERIFY2(p.ok(), qPrintable(p.report()));
    // The queue is empty by now: the query returns false, leaves text at its last value and counts
    // as a failure.
    QVERIFY(!p.inputQuery(QStringLiteral("Новая магия"), QStringLiteral("Ещё"), text));
    QCOMPARE(text, QStringLiteral("FireRituals"));
    QCOMPARE(p.failureCount(), 1);
}

void TestScriptedPrompter::improvisersAnswerOrFail()
{
    ScriptedPrompter p;
    ScriptedPrompter::Improvisers answers;
    // Builds on the default it is given, so "50" comes back as "50!" and proves that the default
    // reached the improviser.
    answers.inputBox = [](const QString &, const QString &, const QString &d) -> std::optional<QString> {
        return d + QStringLiteral("!");
    };
    // Picks the last of a comma-separated list, so "Вода,Огонь" gives "Огонь". For an empty list
    // it returns nullopt, which the end of the test uses to provoke a failure.
    answers.magicKind = [](const QString &kinds) -> std::optional<QString> {
        if (kinds.isEmpty())
            return std::nullopt;
        return kinds.split(QLatin1Char(',')).last();
    };
    answers.refine = [](const QString &price, bool) -> std::optional<RefineResult> {
        return RefineResult{price, QStringLiteral("уточнение")};
    };
    // The set is moved into the prompter; answers is not to be used after this line.
    p.improvise(std::move(answers));
    QCOMPARE(p.inputBox(QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("50")),
             QStringLiteral("50!"));
    QString chosen;
    QVERIFY(p.chooseMagicKind(QStringLiteral("Вода,Огонь"), chosen));
    QCOMPARE(chosen, QStringLiteral("Огонь"));
    QCOMPARE(p.refine(QStringLiteral("2"), true).Refinement, QStringLiteral("уточнение"));
    QVERIFY2(p.ok(), qPrintable(p.report()));
    // nullopt from an improviser, or none set, is a prompt nobody expected.
    QVERIFY(!p.chooseMagicKind(QString(), chosen));
    QString text;
    // No improviser was set for this kind of prompt, so it is the second failure, after the
    // nullopt above.
    QVERIFY(!p.inputQuery(QStringLiteral("t"), QStringLiteral("p"), text));
    QCOMPARE(p.failureCount(), 2);
}

void TestScriptedPrompter::clearingTheLogKeepsTheFailures()
{
    ScriptedPrompter p;
    // Nothing was scripted or agreed, so this one message yields both a log entry and a failure.
    p.message(MsgType::Information, QStringLiteral("Готово"), MsgButtons::Ok);
    QCOMPARE(p.log().size(), 1);
    p.clearLog();
    QVERIFY(p.log().isEmpty());
    QVERIFY(p.messages().isEmpty());
    // Clearing empties the log and the message list but not the count, so a test that clears
    // between steps cannot lose an earlier failure.
    QCOMPARE(p.failureCount(), 1);
    QVERIFY(!p.ok());
}

// Runs without a GUI application object, so the test needs no display.
QTEST_GUILESS_MAIN(TestScriptedPrompter)
#include "tst_scriptedprompter.moc"
