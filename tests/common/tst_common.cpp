// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/guard.h"
#include "common/linescanner.h"
#include "common/numbers.h"
#include "common/textfile.h"
#include "support/faildevice.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// Tests the shared helpers under the program: number parsing and checked arithmetic, the line
// scanner, Windows-1251 text files, child paths and the guard that turns exceptions into messages.
// Slots ending in _data supply rows to the test of the same name. Refusals are expected as
// AppError, and the tests that write to disk work in their own TempAppDir, often seeding a file
// first so that a refused write can be shown to leave its bytes alone. The tests share no state.
class TestCommon : public QObject
{
    Q_OBJECT
private slots:
    void strToInt_data();
    void strToInt();
    void checkedArithmetic();
    void scannerSkipsBlanksAndStopsAtEof();
    void scannerDirectReadKeepsLine();
    void encodeRoundTripsCyrillic();
    void everyByteReadsBackAsItWas_data();
    void everyByteReadsBackAsItWas();
    void conversionAgreesWithQtConverter();
    void encodeRefusesWhatCp1251CannotHold_data();
    void encodeRefusesWhatCp1251CannotHold();
    void lineThatWouldEndTheFileIsRefused_data();
    void lineThatWouldEndTheFileIsRefused();
    void appendAndCreateWriteCrLf();
    void missingFileIsFileNotFound();
    void failedRewriteKeepsOldFile();
    void childPathRefusesEscapes_data();
    void childPathRefusesEscapes();
    void guardShowsFailureText();
};

void TestCommon::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("good");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("leading blanks") << "  7" << true << 7;
    QTest::newRow("minus") << "-15" << true << -15;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // The literal is long long because 2147483648 does not fit an int before the minus is applied;
    // the value itself is the lowest int.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("too big") << "2147483648" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    // Blanks are accepted in front of a number but not behind it.
    QTest::newRow("trailing blank") << "5 " << false << 0;
    QTest::newRow("letter") << "1a" << false << 0;
    QTest::newRow("hex") << "$10" << false << 0;
}

void TestCommon::strToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, good);
    QFETCH(int, value);
    if (good) {
        QCOMPARE(StrToInt(text), value);
    } else {
        try {
            StrToInt(text);
            // QFAIL returns from the test, so a call that wrongly succeeds cannot slip through as
            // a pass.
            QFAIL("no error");
        } catch (const AppError &e) {
            // The message quotes the input untouched, blanks included: "5 " gives "'5 ' is not a
            // valid integer value".
            QCOMPARE(e.text(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
}

void TestCommon::checkedArithmetic()
{
    QCOMPARE(checkedAdd(2, 3), 5);
    QCOMPARE(checkedMul(-4, 5), -20);
    QVERIFY_THROWS_EXCEPTION(AppError, checkedAdd(2147483647, 1));
    // The lowest int is spelled as -2147483647 - 1 so that the expression itself does not
    // overflow.
    QVERIFY_THROWS_EXCEPTION(AppError, checkedSub(-2147483647 - 1, 1));
    // The product is 2^32, whose low 32 bits are all zero, so a check that looked only at the sign
    // of a wrapped result would miss it.
    QVERIFY_THROWS_EXCEPTION(AppError, checkedMul(65536, 65536));
    try {
        checkedMul(1 << 30, 4);
    } catch (const AppError &e) {
        QCOMPARE(e.text(), QStringLiteral("Integer overflow"));
    }
}

void TestCommon::scannerSkipsBlanksAndStopsAtEof()
{
    // The literal is split after \x1a because a hex escape takes every hex digit that follows, and
    // the 'a' of "after" would become part of it.
    LineScanner s(QStringLiteral("  first\r\n\r\n\t second line \r\n   \r\nthird\r\n\x1a"
                                 "after"));
    QString l;
    QVERIFY(s.next(l));
    QCOMPARE(l, QStringLiteral("first"));
    QVERIFY(s.next(l));
    // Leading blanks and tabs are stripped but trailing ones stay, and a line of blanks alone is
    // skipped.
    QCOMPARE(l, QStringLiteral("second line "));
    QVERIFY(s.next(l));
    QCOMPARE(l, QStringLiteral("third"));
    // Character 26 at the start of a line ends the input, so "after" is never returned.
    QVERIFY(!s.next(l));
}

// Mixes the two ways of reading on one scanner: next() tidies and skips, nextDirect() hands over
// the very next line as it stands. Both advance the same position.
void TestCommon::scannerDirectReadKeepsLine()
{
    LineScanner s(QStringLiteral("#entry\r\n  described\r\n#next\r\n\r\nlast"));
    QString l;
    QVERIFY(s.next(l));
    QVERIFY(s.nextDirect(l));
    QCOMPARE(l, QStringLiteral("  described"));
    QVERIFY(s.next(l));
    QVERIFY(s.nextDirect(l));
    // The blank line after "#next" comes back as an empty string; next() would have skipped it and
    // returned "last".
    QCOMPARE(l, QString());
    QVERIFY(s.next(l));
    QCOMPARE(l, QStringLiteral("last"));
    QVERIFY(!s.nextDirect(l));
}

void TestCommon::encodeRoundTripsCyrillic()
{
    const QString text = QStringLiteral("Иван ст. лейтенант ёЁ №");
    const QByteArray b = textfile::encode(text);
    // One byte per character, where UTF-8 would need at least two for each Cyrillic letter.
    QCOMPARE(b.size(), text.size());
    QCOMPARE(uchar(b.at(0)), uchar(0xC8));
    QCOMPARE(textfile::decode(b), text);
}

void TestCommon::everyByteReadsBackAsItWas_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("ascii") << 0x41 << 0x41;
    QTest::newRow("delete") << 0x7F << 0x7F;
    QTest::newRow("Ђ") << 0x80 << 0x0402;
    QTest::newRow("€") << 0x88 << 0x20AC;
    // Windows-1251 assigns no letter to this byte. It maps to the code point of the same number so
    // that a file holding it is written back unchanged.
    QTest::newRow("0x98, no letter") << 0x98 << 0x0098;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("Ё") << 0xA8 << 0x0401;
    QTest::newRow("ё") << 0xB8 << 0x0451;
    QTest::newRow("№") << 0xB9 << 0x2116;
    QTest::newRow("А") << 0xC0 << 0x0410;
    QTest::newRow("я") << 0xFF << 0x044F;
}

// The program's own table, with no converter of the platform's to compare against.
void TestCommon::everyByteReadsBackAsItWas()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QByteArray one(1, char(byte));
    QCOMPARE(textfile::decode(one), QString(QChar(unicode)));
    QCOMPARE(textfile::encode(QString(QChar(unicode))), one);

    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = textfile::decode(all);
    // 256 different characters mean no two bytes decode alike, without which encoding could not
    // restore each byte.
    QCOMPARE(QSet<QChar>(decoded.cbegin(), decoded.cend()).size(), 256);
    QCOMPARE(textfile::encode(decoded), all);
}

// Our tables must give exactly what Qt's own converter gives, byte for byte and back.
void TestCommon::conversionAgreesWithQtConverter()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QStringDecoder qtDecoder("windows-1251");
    if (!qtDecoder.isValid())
        QSKIP("this Qt has no Windows-1251 converter to compare with (it is built without ICU)");
    const QString decoded = qtDecoder(all);
    QVERIFY(!qtDecoder.hasError());
    QCOMPARE(textfile::decode(all), decoded);
    // Walks every single UTF-16 unit, leaving out surrogates, since half of a pair is not a
    // character on its own.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const auto u = char16_t(unit);
        if (QChar::isSurrogate(u))
            continue;
        const QString one(QChar{u});
        // A new encoder for each character, because an error stays recorded in the encoder and
        // would spoil the answers that follow.
        QStringEncoder qtEncoder("windows-1251");
        const QByteArray theirs = qtEncoder(one);
        // A converter may put in a substitute without reporting an error, so the bytes must also
        // decode to the same character.
        const bool representable = !qtEncoder.hasError() && QStringDecoder("windows-1251")(theirs) == one;
        // Compared both ways: canEncode() may neither refuse what Qt can hold nor accept what it
        // cannot.
        QCOMPARE(textfile::canEncode(one), representable);
        if (representable)
            QCOMPARE(textfile::encode(one), theirs);
    }
}

void TestCommon::encodeRefusesWhatCp1251CannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("chinese") << QStringLiteral("Имя中");
    // This character lies beyond U+FFFF, so the QString holds it as two surrogate units, a case
    // the single-unit loop above leaves out.
    QTest::newRow("emoji") << QString::fromUtf8("Имя\xF0\x9F\x98\x80");
}

void TestCommon::encodeRefusesWhatCp1251CannotHold()
{
    QFETCH(QString, text);
    QVERIFY(!textfile::canEncode(text));
    TempAppDir dir;
    const QString path = dir.attributes(QStringLiteral("x.txt"));
    // The file needs content beforehand, so that the last check can tell a refusal before writing
    // from one that came after part of the text was written.
    writeBytes(path, "old\r\n");
    QVERIFY_THROWS_EXCEPTION(AppError, textfile::append(path, {text}));
    QCOMPARE(readBytes(path), QByteArray("old\r\n"));
}

void TestCommon::lineThatWouldEndTheFileIsRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("refused");
    // The same character 26 at which the scanner stops.
    const QChar mark(26);
    QTest::newRow("mark first") << QString(mark) + QStringLiteral("Описание") << true;
    // Blanks in front do not help, since a reader that strips them meets the mark first. In the
    // last row letters come before it, so the line is accepted.
    QTest::newRow("mark after blanks") << QStringLiteral(" \t") + mark << true;
    QTest::newRow("mark alone") << QString(mark) << true;
    QTest::newRow("mark within the text") << QStringLiteral("Сила") + mark << false;
}

// A line that would read as the end of the file is never written, so nothing after it is lost;
// the mark within a line's text reads back as it was.
void TestCommon::lineThatWouldEndTheFileIsRefused()
{
    QFETCH(QString, line);
    QFETCH(bool, refused);
    TempAppDir dir;
    const QString path = dir.attributes(QStringLiteral("x.txt"));
    writeBytes(path, "old\r\n");
    if (refused) {
        // One bad line refuses the whole append: the harmless "next" must not be written either.
        QVERIFY_THROWS_EXCEPTION(AppError, textfile::append(path, {line, QStringLiteral("next")}));
        QCOMPARE(readBytes(path), QByteArray("old\r\n"));
    } else {
        textfile::append(path, {line, QStringLiteral("next")});
        const QByteArray bytes = readBytes(path);
        // The readable length equals the full size, so the mark inside the text cuts nothing off.
        QCOMPARE(textfile::readableLength(bytes), bytes.size());
        QCOMPARE(textfile::decode(bytes), QStringLiteral("old\r\n") + line + QStringLiteral("\r\nnext\r\n"));
    }
}

void TestCommon::appendAndCreateWriteCrLf()
{
    TempAppDir dir;
    const QString path = dir.characters(QStringLiteral("a.txt"));
    textfile::create(path, {QStringLiteral("один")});
    textfile::append(path, {QStringLiteral("два"), QString()});
    QCOMPARE(readBytes(path), bytes1251({QStringLiteral("один"), QStringLiteral("два"), QString()}));
    // The last five bytes are the final letter of "два", the CR LF of its line, and the CR LF of
    // the empty line, which is written rather than dropped.
    QCOMPARE(readBytes(path).right(5), QByteArray("\xE0\r\n\r\n"));
}

void TestCommon::missingFileIsFileNotFound()
{
    TempAppDir dir;
    try {
        textfile::readAll(dir.attributes(QStringLiteral("none.txt")));
        QFAIL("no error");
    } catch (const AppError &e) {
        QCOMPARE(e.text(), QStringLiteral("File not found"));
    }
    QVERIFY_THROWS_EXCEPTION(
        AppError, textfile::append(dir.attributes(QStringLiteral("none.txt")), {QStringLiteral("x")}));
    // The refused append must not have created the file; making new files is the job of create().
    QVERIFY(!textfile::exists(dir.attributes(QStringLiteral("none.txt"))));
}

void TestCommon::failedRewriteKeepsOldFile()
{
    TempAppDir dir;
    const QString path = dir.characters(QStringLiteral("p.txt"));
    writeBytes(path, "original content\r\n");
    WriteBudget budget;
    budget.failAfter(5);
    // The devices from the budget make the write fail partway, which must surface as an AppError
    // and not as a damaged file.
    QVERIFY_THROWS_EXCEPTION(AppError, textfile::rewrite(path, QByteArray(1000, 'x'), budget.devices()));
    QCOMPARE(readBytes(path), QByteArray("original content\r\n"));
    // The old file must be the only one listed, so the failed attempt leaves no partial file
    // beside it.
    QCOMPARE(QDir(dir.characters()).entryList(QDir::Files), QStringList{QStringLiteral("p.txt")});
    // The same path can still be rewritten once the devices no longer fail.
    textfile::rewrite(path, "new\r\n");
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));
}

void TestCommon::childPathRefusesEscapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("good");
    QTest::newRow("plain") << "FireRituals.txt" << true;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("slash") << "../x.txt" << false;
    // Refused on every platform, even where a backslash is an ordinary character in file names.
    QTest::newRow("backslash") << "..\\x.txt" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    // There is no slash here, but on Windows a drive prefix leads out of the given directory.
    QTest::newRow("drive") << "C:x.txt" << false;
    QTest::newRow("empty") << "" << false;
}

// A good name is simply appended, so the directory passed in already ends with a slash.
void TestCommon::childPathRefusesEscapes()
{
    QFETCH(QString, name);
    QFETCH(bool, good);
    if (good)
        QCOMPARE(datapaths::childPath(QStringLiteral("/d/"), name, QStringLiteral("MagicList.txt")),
                 QStringLiteral("/d/") + name);
    else
        QVERIFY_THROWS_EXCEPTION(
            AppError, datapaths::childPath(QStringLiteral("/d/"), name, QStringLiteral("MagicList.txt")));
}

void TestCommon::guardShowsFailureText()
{
    ScriptedPrompter p;
    // Only one message is scripted for two failing calls: SilentAbort also makes runGuarded()
    // return false, but has no message of its own to show.
    p.expectMessage(MsgType::Error, QStringLiteral("'x' is not a valid integer value"), MsgButtons::Ok);
    QVERIFY(!runGuarded(p, [] { StrToInt(QStringLiteral("x")); }));
    QVERIFY(!runGuarded(p, [] { throw SilentAbort(); }));
    QVERIFY(runGuarded(p, [] {}));
    QVERIFY2(p.ok(), qPrintable(p.report()));
}

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
