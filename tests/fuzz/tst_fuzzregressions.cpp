// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// Inputs that the fuzz targets of fuzz/ once failed on, run through the same checks.

#include "../../fuzz/checks/cataloguechecks.h"
#include "../../fuzz/checks/characterchecks.h"
#include "../../fuzz/checks/listchecks.h"
#include "../../fuzz/checks/recoverychecks.h"
#include "../../fuzz/checks/removechecks.h"

#include "common/textfile.h"
#include "storage/characterfile.h"
#include "storage/playersindex.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using Check = std::function<void(const QString &, const QByteArray &)>;

Check checkNamed(const QString &target)
{
    if (target == QLatin1String("catalogue"))
        return fuzzcheck::checkCatalogue;
    if (target == QLatin1String("characterfile"))
        return fuzzcheck::checkCharacterFile;
    if (target == QLatin1String("magiclist"))
        return fuzzcheck::checkMagicList;
    if (target == QLatin1String("playersindex"))
        return fuzzcheck::checkPlayersIndex;
    if (target == QLatin1String("recoveryfile"))
        return fuzzcheck::checkRecoveryFile;
    if (target == QLatin1String("removecharacter"))
        return fuzzcheck::checkRemoveCharacter;
    return {};
}

// "#<name>$$1.1.1990$м$0#1$100" in Windows-1251.
QByteArray header(const QByteArray &name)
{
    return "#" + name + "$$1.1.1990$\xEC$0#1$100\r\n";
}

} // namespace

class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void propertiesHold_data();
    void propertiesHold();
    void recordAppendedAfterEndMarkIsRead();
};

void TestFuzzRegressions::propertiesHold_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("input");

    // A line read directly after an entry went past the end-of-file mark, so the entry search
    // found an entry that the list never showed.
    QTest::newRow("entry after the end mark") << "catalogue" << QByteArray("#A*$1\r\n\x1a\r\n#A*$2\r\n");
    // A player appended after the end-of-file mark was never read back.
    QTest::newRow("index that is only an end mark") << "playersindex" << QByteArray("\x1a");
    QTest::newRow("index ended by an end mark") << "playersindex" << QByteArray("A#a.txt\r\n\x1a");
    // A header behind blanks inside a record without its Rituals line was copied as part of
    // that record, so removing its character left it in the file.
    QTest::newRow("header behind a control character")
        << "removecharacter" << header("A") + "1$1$\r\n\r\n\x14" + header("B") + "9$\xF0$\r\n";
    QTest::newRow("indented header in a record")
        << "removecharacter" << header("A") + "1$1$\r\n " + header("B") + "2$5$\r\n9$\xF0$\r\n";
    // A header straight after a header was loaded as a table line of the first record, with the
    // lines after it, which removing the second record took away.
    QTest::newRow("header straight after a header")
        << "removecharacter" << header("A") + header("B") + "1$3$\r\n";
}

void TestFuzzRegressions::propertiesHold()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, input);
    const Check check = checkNamed(target);
    QVERIFY(check);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    try {
        check(fuzzcheck::prepareAppDir(dir.path()), input);
    } catch (const fuzzcheck::Failure &f) {
        QFAIL(f.what());
    } catch (const AppError &e) {
        QFAIL(qPrintable(QStringLiteral("unexpected refusal: ") + e.text()));
    }
}

// Old editors end a file with an end-of-file mark; a character saved into such a file must be
// found again, not hidden behind the mark.
void TestFuzzRegressions::recordAppendedAfterEndMarkIsRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = fuzzcheck::prepareAppDir(dir.path()) + QStringLiteral("Characters/P.txt");
    fuzzcheck::writeFile(path, header("A") + "9$\xF0$\r\n\x1a");
    TCharacterSheet sheet;
    sheet.Identity.CharacterName = QStringLiteral("Б");
    WriteCharacter(false, path, ComposeRecord(sheet, gmStandart, 100));
    QCOMPARE(ReadRecordNames(path), (QStringList{QStringLiteral("A"), QStringLiteral("Б")}));
}

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
