// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The document without a window: a command is one step, told by changed() and kept in this run's
// recovery file; the previous run's sheet comes back as one step.
#include "app/characterdocument.h"
#include "app/stepnames.h"
#include "common/apperror.h"
#include "sheet/sheetfixture.h"
#include "storage/recoveryfile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

namespace {

// These tests drive a CharacterDocument through start(), run(), runStored() and restorePrevious(),
// then compare three things: the session's sheet, the undo stack and the recovery file.
// keptBytes() composes the live session's sheet, mode and start points the way the recovery file
// does, so one byte comparison covers all three. Each test has its own TempAppDir, with the
// catalogues written before the document is constructed on it.
QByteArray keptBytes(const TSheetSession &s)
{
    return RecoveryFile::compose({s.Sheet, quint8(s.CurrentMode), s.Limits.StartPoints});
}

} // namespace

class TestCharacterDocument : public QObject
{
    Q_OBJECT
private slots:
    void commandIsOneKeptStep();
    void failedCommandKeepsWhatItChanged();
    void previousRunComesBackAsOneStep();
};

void TestCharacterDocument::commandIsOneKeptStep()
{
    TempAppDir dir;
    writeSheetCatalogues(dir);
    ScriptedPrompter prompter;
    CharacterDocument doc(dir.path(), prompter);
    doc.start();
    TSheetSession &s = doc.session();
    // The path is known before the file exists: start() alone writes nothing, so the later
    // existence check can only be met by the command.
    const QString own = doc.recovery().ownPath();
    QVERIFY(!QFile::exists(own));
    QSignalSpy changed(&doc, &CharacterDocument::changed);

    doc.run([&s] { s.SpinButtonUpClick(TCategory::Force); }, stepnames::attribute(TCategory::Force));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.history().stack().count(), 1);
    QCOMPARE(s.Sheet.attribute(TCategory::Force), QStringLiteral("2"));
    QVERIFY(QFile::exists(own));
    // The file is read and composed again, so both sides go through the same compose() and the
    // whole snapshot is compared, not just the attribute raised from 1 to 2.
    QCOMPARE(RecoveryFile::compose(RecoveryFile::read(own)), keptBytes(s));

    // Undone, the sheet is blank again and nothing is left unsaved.
    doc.runStored([&doc] { doc.history().undo(); });
    QCOMPARE(changed.count(), 2);
    QCOMPARE(s.Sheet.attribute(TCategory::Force), QStringLiteral("1"));
    QVERIFY(!QFile::exists(own));
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestCharacterDocument::failedCommandKeepsWhatItChanged()
{
    TempAppDir dir;
    writeSheetCatalogues(dir);
    ScriptedPrompter prompter;
    CharacterDocument doc(dir.path(), prompter);
    doc.start();
    TSheetSession &s = doc.session();
    QSignalSpy changed(&doc, &CharacterDocument::changed);

    // Queued before run(), because the error is caught and shown inside that call; the exception
    // does not reach the test.
    prompter.expectMessage(MsgType::Error, QStringLiteral("Сбой на полпути"), MsgButtons::Ok);
    doc.run(
        [&s] {
            // The change comes before the throw, so the command fails with the sheet already
            // altered; that half-done state must still become one undo step and reach the file.
            s.Sheet.Identity.Rank = QStringLiteral("майор");
            throw AppError(QStringLiteral("Сбой на полпути"));
        },
        stepnames::typed(QStringLiteral("Звание")));
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.history().stack().count(), 1);
    QCOMPARE(RecoveryFile::compose(RecoveryFile::read(doc.recovery().ownPath())), keptBytes(s));
}

void TestCharacterDocument::previousRunComesBackAsOneStep()
{
    TempAppDir dir;
    writeSheetCatalogues(dir);
    ScriptedPrompter prompter;
    QByteArray left;
    {
        // The inner scope ends the first run before the second document starts on the same folder.
        CharacterDocument last(dir.path(), prompter);
        last.start();
        TSheetSession &s = last.session();
        last.run(
            [&s] {
                s.Sheet.Identity.PlayerName = QStringLiteral("Маша");
                s.Sheet.Identity.CharacterName = QStringLiteral("Иван");
                s.SpinButtonUpClick(TCategory::Dexterity);
            },
            stepnames::attribute(TCategory::Dexterity));
        // Taken while the session is alive, since it goes with its document.
        left = keptBytes(s);
    }

    CharacterDocument doc(dir.path(), prompter);
    // The spy is attached before start(), which emits the signal; attached later, it would miss
    // it.
    QSignalSpy available(&doc, &CharacterDocument::restoreAvailable);
    doc.start();
    QVERIFY(doc.canRestore());
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.last().at(0).toBool(), true);
    // Starting only offers the old sheet: the name stays empty until restorePrevious().
    QCOMPARE(doc.session().Sheet.Identity.CharacterName, QString());

    QVERIFY(doc.restorePrevious());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
    QCOMPARE(keptBytes(doc.session()), left);
    QCOMPARE(doc.history().stack().count(), 1);
    QVERIFY(!doc.canRestore());
    QCOMPARE(available.last().at(0).toBool(), false);
    QVERIFY(!QFile::exists(doc.recovery().previousPath()));
    // The restored sheet now belongs to this run's file, so removing the previous one loses
    // nothing.
    QCOMPARE(RecoveryFile::compose(RecoveryFile::read(doc.recovery().ownPath())), left);
}

QTEST_GUILESS_MAIN(TestCharacterDocument)
#include "tst_characterdocument.moc"
