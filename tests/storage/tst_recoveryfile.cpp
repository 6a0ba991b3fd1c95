// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/apperror.h"
#include "storage/characterfile.h"
#include "storage/recoveryfile.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

// Exercises the recovery file that carries an unsaved character sheet from one program run to the
// next. keep() writes a sheet to ownPath(), adoptPreviousRun() turns that file into the previous
// run's, and readPrevious() reads it back or throws AppError. compose() gives the bytes expected
// on disk, so the tests compare whole files as well as sheets. Each test has a TempAppDir of its
// own, and several RecoveryFile objects opened one after another on the same directory stand for
// successive starts. The metatype declared here lets a KeptSheet be a column of a Qt Test data
// table.
Q_DECLARE_METATYPE(KeptSheet)

namespace {

// The tests append the file path straight after this text, so the trailing space is part of the
// expected message.
const QString kDamaged = QStringLiteral("Несохранённого персонажа восстановить нельзя: файл ");

KeptSheet sampleSheet()
{
    KeptSheet k;
    TIdentity &id = k.Sheet.Identity;
    id.PlayerName = QStringLiteral("Маша");
    id.CharacterName = QStringLiteral("Иван");
    id.Rank = QStringLiteral("ст. лейтенант");
    id.Day = QStringLiteral("5");
    id.Month = QStringLiteral("марта");
    id.Year = QStringLiteral("1990");
    id.Sex = TSex::Male;
    for (QString &a : k.Sheet.Attributes)
        a = QStringLiteral("2");
    k.Sheet.table(TCategory::Force).Rows = {
        {QStringLiteral("2"), QStringLiteral("Бег"), QStringLiteral("1")},
        {QStringLiteral("3"), QStringLiteral("Прыжки"), QStringLiteral("2")}};
    k.Sheet.table(TCategory::Features).Rows = {
        {QStringLiteral("10"), QStringLiteral("Экстрасенс"), QStringLiteral("")}};
    k.Sheet.table(TCategory::Education).Rows = {
        {QStringLiteral("4"), QStringLiteral("Магия (Огонь)"), QStringLiteral("1")}};
    k.Sheet.Points = 61;
    k.Sheet.PointsShown = QStringLiteral("61");
    // What a load rebuilds from the rows.
    k.Sheet.KnownMagicKinds = QStringLiteral("Огонь");
    k.Sheet.HasPsychicFeature = true;
    return k;
}

// Compares field by field instead of through compose(), so a value that the file format itself
// lost would still show up as a difference.
bool sameKept(const KeptSheet &a, const KeptSheet &b)
{
    const TIdentity &x = a.Sheet.Identity;
    const TIdentity &y = b.Sheet.Identity;
    bool same = x.PlayerName == y.PlayerName && x.CharacterName == y.CharacterName && x.Rank == y.Rank &&
                x.Day == y.Day && x.Month == y.Month && x.Year == y.Year && x.Sex == y.Sex &&
                a.Sheet.Attributes == b.Sheet.Attributes && a.Sheet.Points == b.Sheet.Points &&
                a.Sheet.PointsShown == b.Sheet.PointsShown &&
                a.Sheet.KnownMagicKinds == b.Sheet.KnownMagicKinds &&
                a.Sheet.HasPsychicFeature == b.Sheet.HasPsychicFeature && a.Mode == b.Mode &&
                a.StartPoints == b.StartPoints;
    // The flag is part of both loop conditions, so the first mismatch ends the comparison and is
    // not overwritten by a later table that matches.
    for (int i = 0; same && i < kCategoryCount; ++i) {
        const TSheetTable &s = a.Sheet.Tables[size_t(i)];
        const TSheetTable &t = b.Sheet.Tables[size_t(i)];
        // Row counts must be compared before the rows: the inner loop runs to the count of the
        // first table and indexes the second with the same number.
        same = s.rowCount() == t.rowCount();
        for (int r = 0; same && r < s.rowCount(); ++r)
            same = s.Rows[r].Price == t.Rows[r].Price && s.Rows[r].Name == t.Rows[r].Name &&
                   (!hasUnits(categoryAt(i)) || s.Rows[r].Units == t.Rows[r].Units);
    }
    return same;
}

// Builds just the two limits that depend on the kept sheet. The comparison relies on the order of
// the mode values: gmCountBonus and whatever follows it allow attributes down to 0, the modes
// before it only down to 1.
TModeLimits limitsOf(const KeptSheet &k)
{
    TModeLimits l;
    l.StartPoints = k.StartPoints;
    l.AttrMin = k.Mode >= gmCountBonus ? 0 : 1;
    return l;
}

} // namespace

class TestRecoveryFile : public QObject
{
    Q_OBJECT
private slots:
    void readsBackWhatItKeeps_data();
    void readsBackWhatItKeeps();
    void damagedFileIsRefusedAndLeftAlone_data();
    void damagedFileIsRefusedAndLeftAlone();
    void nothingUnsavedLeavesNoFile();
    void theNewestUnsavedSheetIsOffered();
    void unstorableSheetKeepsTheLastOne();
    void sheetThatCannotBeSetAsideIsNeverWrittenOver();
    void anyTextIsKeptInUtf8();
    void earlierWindows1251FileRestores();
    void aFolderInThePreviousRunsPlaceIsNamed();
};

void TestRecoveryFile::readsBackWhatItKeeps_data()
{
    QTest::addColumn<KeptSheet>("kept");
    QTest::newRow("a whole character") << sampleSheet();
    KeptSheet k = sampleSheet();
    k.Sheet.Identity.Year = QStringLiteral("19");
    k.Sheet.Identity.Sex = TSex::None;
    k.Sheet.Identity.PlayerName = QStringLiteral(" игрок с # и $ ");
    QTest::newRow("half-typed year, no sex, markers in the player") << k;
    k = sampleSheet();
    k.Sheet.Identity.Year.clear();
    k.Sheet.Identity.CharacterName.clear();
    k.Sheet.Identity.Sex = TSex::Female;
    QTest::newRow("empty year and name") << k;
    k = sampleSheet();
    k.Mode = gmCountBonus;
    k.StartPoints = 0;
    k.Sheet.Points = -37;
    k.Sheet.PointsShown = QStringLiteral("-37");
    for (QString &a : k.Sheet.Attributes)
        a = QStringLiteral("100");
    QTest::newRow("counting mode") << k;
    k = sampleSheet();
    k.Mode = gmFree;
    k.StartPoints = 250;
    for (int r = 0; r < 200; ++r)
        k.Sheet.table(TCategory::Rituals)
            .Rows.append({QStringLiteral("1"), QStringLiteral("Ритуал %1").arg(r), QStringLiteral("")});
    k.Sheet.table(TCategory::Rituals).Rows.removeFirst();
    QTest::newRow("free mode, 200 rituals") << k;
    // The file is the program's own: it keeps what no player's file can hold.
    k = sampleSheet();
    k.Sheet.Identity.PlayerName = QStringLiteral("Х中");
    QTest::newRow("a pasted CJK letter in the player") << k;
    k = sampleSheet();
    k.Sheet.Identity.CharacterName = QStringLiteral("Ли Бо 李白");
    k.Sheet.Identity.Rank = QStringLiteral("майор 😀");
    k.Sheet.Identity.Month = QStringLiteral("мáрта");
    k.Sheet.table(TCategory::Force).Rows = {
        {QStringLiteral("2"), QStringLiteral("Бег €"), QStringLiteral("1½")}};
    k.Sheet.table(TCategory::Rituals).Rows = {
        {QStringLiteral("1"), QStringLiteral("Ритуал ☯"), QStringLiteral("")}};
    QTest::newRow("other scripts, a symbol beyond 16 bits, a combining accent") << k;
    k = sampleSheet();
    k.Sheet.Identity.PlayerName = QStringLiteral("\uFEFFигрок");
    QTest::newRow("a byte order mark typed in the player") << k;
}

void TestRecoveryFile::readsBackWhatItKeeps()
{
    QFETCH(KeptSheet, kept);
    TempAppDir app;
    RecoveryFile file(app.path());
    file.keep(kept, limitsOf(kept));
    // Read before adoptPreviousRun(), which leaves no file at ownPath(); the last comparison still
    // needs these bytes.
    const QByteArray bytes = readBytes(file.ownPath());
    QCOMPARE(bytes, RecoveryFile::compose(kept));
    // A player's file it is not: the players index cannot name it, nor the save command make it.
    QVERIFY(QFileInfo(file.ownPath()).fileName().startsWith(QLatin1Char('.')));
    // The same object plays the next start here: what was its own file becomes the one on offer.
    file.adoptPreviousRun();
    QVERIFY(!QFile::exists(file.ownPath()));
    QVERIFY(file.canRestore());
    const KeptSheet back = file.readPrevious();
    QVERIFY(sameKept(back, kept));
    // Composing the sheet again closes the circle from bytes to sheet to bytes.
    QCOMPARE(RecoveryFile::compose(back), bytes);
}

void TestRecoveryFile::damagedFileIsRefusedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail");
    const QByteArray good = RecoveryFile::compose(sampleSheet());
    const QString noStart = QStringLiteral("нет начальных строк или записи персонажа");
    const QString differs = QStringLiteral("записанное читается иначе, чем было записано");
    QTest::newRow("empty") << QByteArray() << noStart;
    QTest::newRow("no prologue") << good.mid(good.indexOf('#')) << noStart;
    QTest::newRow("cut in the header")
        << good.left(good.indexOf('#') + 12) << QStringLiteral("в заголовке не хватает разделителей");
    QTest::newRow("cut in the tables") << good.left(good.size() - 20) << differs;
    QTest::newRow("LF line ends") << QByteArray(good).replace("\r\n", "\n") << differs;
    QTest::newRow("a record twice") << good + "\r\n" + good.mid(good.indexOf('#'))
                                    << QStringLiteral("в файле должна быть ровно одна запись персонажа");
    QTest::newRow("a line added") << good + "1$2$\r\n" << differs;
    QByteArray mode = good;
    mode.replace("#1$100", "#7$100");
    QTest::newRow("unknown mode") << mode << QStringLiteral("неизвестный тип генерации 7");
    QByteArray points = good;
    points.replace("$61#", "$6x1#");
    QTest::newRow("points not a number") << points << QStringLiteral("'6x1' is not a valid integer value");
    QByteArray notUtf8 = good;
    notUtf8.replace("Бег", "\xC1\xE5\xE3");
    QTest::newRow("Windows-1251 behind the UTF-8 mark") << notUtf8 << differs;
    QTest::newRow("the mark twice") << QByteArray("\xEF\xBB\xBF") + good << noStart;
}

void TestRecoveryFile::damagedFileIsRefusedAndLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);
    TempAppDir app;
    RecoveryFile file(app.path());
    writeBytes(file.previousPath(), bytes);
    try {
        file.readPrevious();
        QFAIL("a damaged file was read");
    } catch (const AppError &e) {
        QVERIFY2(e.text().startsWith(kDamaged + QDir::toNativeSeparators(file.previousPath())),
                 qPrintable(e.text()));
        QVERIFY2(e.text().contains(detail), qPrintable(e.text()));
        QVERIFY(e.text().endsWith(QStringLiteral("Файл оставлен как есть.")));
    }
    QCOMPARE(readBytes(file.previousPath()), bytes);
    QVERIFY(file.canRestore());
}

void TestRecoveryFile::nothingUnsavedLeavesNoFile()
{
    TempAppDir app;
    RecoveryFile file(app.path());
    KeptSheet blank;
    for (QString &a : blank.Sheet.Attributes)
        a = QStringLiteral("1");
    blank.Sheet.Points = 100;
    blank.Sheet.PointsShown = QStringLiteral("100");
    QVERIFY(RecoveryFile::isBlank(blank.Sheet, limitsOf(blank)));
    file.keep(blank, limitsOf(blank));
    QVERIFY(!QFile::exists(file.ownPath()));

    // One letter makes it unsaved; taking it back makes it blank again.
    KeptSheet typed = blank;
    typed.Sheet.Identity.Rank = QStringLiteral("м");
    file.keep(typed, limitsOf(typed));
    QVERIFY(QFile::exists(file.ownPath()));
    file.keep(blank, limitsOf(blank));
    QVERIFY(!QFile::exists(file.ownPath()));

    // Saved: the player's file holds this very record; a change after it is unsaved again.
    const KeptSheet sheet = sampleSheet();
    const QString playerFile = app.characters(QStringLiteral("masha.txt"));
    file.keep(sheet, limitsOf(sheet));
    QVERIFY(QFile::exists(file.ownPath()));
    file.noteStored(sheet, playerFile); // no file yet: nothing is saved
    file.keep(sheet, limitsOf(sheet));
    QVERIFY(QFile::exists(file.ownPath()));
    KeptSheet other = sheet;
    other.Sheet.Identity.Rank = QStringLiteral("майор");
    WriteCharacter(true, playerFile, ComposeRecord(other.Sheet, other.Mode, other.StartPoints));
    file.noteStored(sheet, playerFile); // a record of that name, but another sheet
    file.keep(sheet, limitsOf(sheet));
    QVERIFY(QFile::exists(file.ownPath()));
    ReplaceCharacter(playerFile, sheet.Sheet.Identity.CharacterName,
                     ComposeRecord(sheet.Sheet, sheet.Mode, sheet.StartPoints));
    file.noteStored(sheet, playerFile);
    file.keep(sheet, limitsOf(sheet));
    QVERIFY(!QFile::exists(file.ownPath()));
    file.keep(other, limitsOf(other));
    QCOMPARE(readBytes(file.ownPath()), RecoveryFile::compose(other));
    // The file now holds the other sheet, as an undone change puts it back: saved.
    ReplaceCharacter(playerFile, sheet.Sheet.Identity.CharacterName,
                     ComposeRecord(other.Sheet, other.Mode, other.StartPoints));
    file.noteStored(other, playerFile);
    file.keep(other, limitsOf(other));
    QVERIFY(!QFile::exists(file.ownPath()));

    // Taken out of the file, the record counts no more: the same sheet is unsaved again.
    RemoveCharacter(playerFile, sheet.Sheet.Identity.CharacterName);
    file.noteStored(other, playerFile);
    file.keep(other, limitsOf(other));
    QCOMPARE(readBytes(file.ownPath()), RecoveryFile::compose(other));
}

// Each inner block is one program run, and its RecoveryFile is destroyed before the next one opens
// the directory.
void TestRecoveryFile::theNewestUnsavedSheetIsOffered()
{
    TempAppDir app;
    KeptSheet first = sampleSheet();
    KeptSheet second = sampleSheet();
    second.Sheet.Identity.CharacterName = QStringLiteral("Пётр");
    {
        RecoveryFile run1(app.path());
        run1.adoptPreviousRun();
        QVERIFY(!run1.canRestore());
        run1.keep(first, limitsOf(first));
    }
    {
        // Changes made before restoring leave the first run's sheet where it can be restored.
        RecoveryFile run2(app.path());
        run2.adoptPreviousRun();
        run2.keep(second, limitsOf(second));
        QVERIFY(run2.canRestore());
        QVERIFY(sameKept(run2.readPrevious(), first));
    }
    {
        // The second run's own sheet is the newer one; a start without changes keeps it on offer.
        RecoveryFile run3(app.path());
        run3.adoptPreviousRun();
        QVERIFY(sameKept(run3.readPrevious(), second));
    }
    RecoveryFile run4(app.path());
    run4.adoptPreviousRun();
    QVERIFY(sameKept(run4.readPrevious(), second));
    // Keeping comes before dropping on purpose: dropPrevious() may remove only the earlier run's
    // sheet, never the one this run has just written.
    run4.keep(second, limitsOf(second));
    run4.dropPrevious();
    QVERIFY(!run4.canRestore());
    QCOMPARE(readBytes(run4.ownPath()), RecoveryFile::compose(second));
}

void TestRecoveryFile::unstorableSheetKeepsTheLastOne()
{
    TempAppDir app;
    RecoveryFile file(app.path());
    const KeptSheet sheet = sampleSheet();
    file.keep(sheet, limitsOf(sheet));
    KeptSheet bad = sheet;
    bad.Sheet.Identity.Rank = QStringLiteral("майор$");
    file.keep(bad, limitsOf(bad));
    QCOMPARE(readBytes(file.ownPath()), RecoveryFile::compose(sheet));
    // Text Windows-1251 cannot hold is no reason to stop keeping the sheet.
    bad.Sheet.Identity.Rank = QStringLiteral("майор 😀");
    file.keep(bad, limitsOf(bad));
    QCOMPARE(readBytes(file.ownPath()), RecoveryFile::compose(bad));
    // Half of a pair of UTF-16 units has no form in the file: the last sheet stays.
    KeptSheet half = sheet;
    half.Sheet.Identity.Rank = QStringLiteral("майор ") + QChar(0xD83D);
    file.keep(half, limitsOf(half));
    QCOMPARE(readBytes(file.ownPath()), RecoveryFile::compose(bad));
}

// The bytes: a byte order mark, then UTF-8 with CR LF, so that a file of an earlier version,
// which begins with the letter «и» in Windows-1251, is never taken for one of these.
void TestRecoveryFile::anyTextIsKeptInUtf8()
{
    TempAppDir app;
    RecoveryFile file(app.path());
    KeptSheet k = sampleSheet();
    k.Sheet.Identity.PlayerName = QStringLiteral("Х中");
    file.keep(k, limitsOf(k));
    const QByteArray bytes = readBytes(file.ownPath());
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.sliced(3).startsWith(QStringLiteral("игрок$Х中\r\nгод$1990\r\nпол$м\r\n#Иван$").toUtf8()));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(RecoveryFile::formatOf(bytes), RecoveryFile::Format::Utf8);
}

// What an earlier version left: Windows-1251, no mark. It is offered and restored as it was,
// and what this run keeps of it is in this version's format.
void TestRecoveryFile::earlierWindows1251FileRestores()
{
    TempAppDir app;
    const KeptSheet k = sampleSheet();
    const QStringList lines =
        QStringList{QStringLiteral("игрок$Маша"), QStringLiteral("год$1990"), QStringLiteral("пол$м")} +
        ComposeRecord(k.Sheet, k.Mode, k.StartPoints);
    RecoveryFile file(app.path());
    writeLines1251(file.ownPath(), lines);
    QCOMPARE(RecoveryFile::formatOf(readBytes(file.ownPath())), RecoveryFile::Format::Windows1251);
    file.adoptPreviousRun();
    QVERIFY(file.canRestore());
    const KeptSheet back = file.readPrevious();
    QVERIFY(sameKept(back, k));
    QCOMPARE(readBytes(file.previousPath()), bytes1251(lines));
    QCOMPARE(RecoveryFile::compose(back, RecoveryFile::Format::Windows1251), bytes1251(lines));
    file.keep(back, limitsOf(back));
    file.dropPrevious();
    QCOMPARE(RecoveryFile::formatOf(readBytes(file.ownPath())), RecoveryFile::Format::Utf8);
    QVERIFY(sameKept(RecoveryFile::read(file.ownPath()), k));
}

// The last run's sheet cannot be set aside: the message names the file and why, and the sheet
// stays where it was.
void TestRecoveryFile::aFolderInThePreviousRunsPlaceIsNamed()
{
    TempAppDir app;
    RecoveryFile file(app.path());
    const KeptSheet k = sampleSheet();
    file.keep(k, limitsOf(k));
    const QByteArray bytes = readBytes(file.ownPath());
    QVERIFY(QDir().mkdir(file.previousPath()));
    writeBytes(file.previousPath() + QStringLiteral("/inside.txt"), "kept");
    try {
        file.adoptPreviousRun();
        QFAIL("a folder was taken for the previous run's file");
    } catch (const AppError &e) {
        QCOMPARE(e.text(), QStringLiteral("Не удалось удалить файл «%1»: это папка, а не файл.")
                               .arg(QDir::toNativeSeparators(file.previousPath())));
    }
    QCOMPARE(readBytes(file.ownPath()), bytes);
    QCOMPARE(readBytes(file.previousPath() + QStringLiteral("/inside.txt")), QByteArray("kept"));
}

// A folder where the last run's sheet is set aside: the sheet is offered from where it lies, and
// nothing of this run goes over it until it is restored, or the folder is gone.
void TestRecoveryFile::sheetThatCannotBeSetAsideIsNeverWrittenOver()
{
    TempAppDir app;
    const KeptSheet last = sampleSheet();
    KeptSheet next = last;
    next.Sheet.Identity.Rank = QStringLiteral("майор");
    {
        RecoveryFile run1(app.path());
        run1.keep(last, limitsOf(last));
    }
    RecoveryFile file(app.path());
    QVERIFY(QDir().mkdir(file.previousPath()));
    QVERIFY_THROWS_EXCEPTION(AppError, file.adoptPreviousRun());
    QVERIFY(file.canRestore());
    QVERIFY(sameKept(file.readPrevious(), last));
    QVERIFY_THROWS_EXCEPTION(AppError, file.keep(next, limitsOf(next)));
    QCOMPARE(readBytes(file.ownPath()), RecoveryFile::compose(last));
    // Restored, the last sheet is this run's own, and changes to it are kept in its place.
    file.keep(last, limitsOf(last));
    file.dropPrevious();
    QVERIFY(!file.canRestore());
    QVERIFY(QFileInfo(file.previousPath()).isDir());
    file.keep(next, limitsOf(next));
    QCOMPARE(readBytes(file.ownPath()), RecoveryFile::compose(next));

    // Not restored, it is set aside as soon as the way is free.
    RecoveryFile later(app.path());
    QVERIFY_THROWS_EXCEPTION(AppError, later.adoptPreviousRun());
    QVERIFY(QDir().rmdir(later.previousPath()));
    later.keep(last, limitsOf(last));
    QVERIFY(later.canRestore());
    QVERIFY(sameKept(later.readPrevious(), next));
    QCOMPARE(readBytes(later.ownPath()), RecoveryFile::compose(last));
    // A folder left as the previous run's file is nothing to restore.
    RecoveryFile third(app.path());
    QVERIFY(QFile::remove(third.previousPath()));
    QVERIFY(QDir().mkdir(third.previousPath()));
    QVERIFY(!third.canRestore());
}

// No window is opened, so the main made here needs only a QCoreApplication. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRecoveryFile)
#include "tst_recoveryfile.moc"
