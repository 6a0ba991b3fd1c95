// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The catalogues we ship, read through the same parsers the program uses.

#include "catalogue/catalogue.h"
#include "catalogue/entrygrammar.h"
#include "catalogue/magickinds.h"
#include "common/numbers.h"
#include "common/textfile.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>

namespace {

// Holds the shipped attribute files to the form the entry parsers and the rest of the program rely
// on. The helpers give the data directory, raw bytes and the rituals files named by MagicList.txt;
// the slots build on them. Catalogue rows pair a file with a role, and the test counts entries in
// the raw text, then looks each one up through the parser and applies the rules of that role.
// Further slots check fixed names, the magic list, the directory listing and the encoding. No slot
// leaves state behind for another, so their order does not matter.
QString dataDir()
{
    return QString::fromUtf8(MORVENTA_SOURCE_DIR "/data/Attributes/");
}

// Feeds both the skill rows and the expected directory listing, so a new skill file that is not
// added here makes noStrayFiles() fail.
const QStringList kAttributeFiles = {
    QStringLiteral("Force.txt"),    QStringLiteral("Endurance.txt"), QStringLiteral("Dexterity.txt"),
    QStringLiteral("Thinking.txt"), QStringLiteral("Education.txt"), QStringLiteral("Reliance.txt"),
    QStringLiteral("GoodLuck.txt"),
};

const QStringList kPsychicSkills = {
    QStringLiteral("Биоэнергетика"), QStringLiteral("Пирокинез"),    QStringLiteral("Телекинез"),
    QStringLiteral("Телепатия"),     QStringLiteral("Электрокинез"), QStringLiteral("Ясновидение"),
};

// A file that cannot be opened gives the same empty array as an empty one, which is why
// catalogue() checks that the path exists before reading.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Wraps the flag and out parameter in an optional, so a check such as QVERIFY2(price, ...) asks
// whether the text is a number, not whether the number is non-zero.
std::optional<qint32> toInt(const QString &text)
{
    qint32 v = 0;
    if (!tryStrToInt(text, v))
        return std::nullopt;
    return v;
}

// Rituals files in the order MagicList.txt names them; empty when the list is missing.
QStringList ritualsFiles()
{
    QStringList files;
    if (const auto list = ReadMagicList(dataDir()))
        for (const MagicListLine &l : *list)
            files.append(l.RitualsFileName);
    return files;
}

// A missing entry also returns ekPlain, so the kind means something only once found has been
// checked.
TEntryKind kindIn(const QString &file, const QString &name, bool &found)
{
    const auto e = FindEntry(dataDir() + file, name);
    found = e.has_value();
    return e ? e->Kind : ekPlain;
}

} // namespace

Q_DECLARE_METATYPE(TEntryKind)

class TestShippedData : public QObject
{
    Q_OBJECT
private slots:
    void catalogue_data();
    void catalogue();
    void fixedNamesHaveTheirKinds();
    void featuresCoverEveryKind();
    void magicList();
    void noStrayFiles();
    void playersIndexIsEmpty();
    void encoding_data();
    void encoding();
};

// The role column picks the branch of rules in catalogue(). If MagicList.txt cannot be read no
// ritual rows appear here, and magicList() is the test that reports it.
void TestShippedData::catalogue_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("role");
    for (const QString &f : kAttributeFiles)
        QTest::newRow(qPrintable(f)) << f << QStringLiteral("skill");
    QTest::newRow("Features.txt") << QStringLiteral("Features.txt") << QStringLiteral("feature");
    for (const QString &f : ritualsFiles())
        QTest::newRow(qPrintable(f)) << f << QStringLiteral("ritual");
}

void TestShippedData::catalogue()
{
    QFETCH(QString, file);
    QFETCH(QString, role);
    const QString path = dataDir() + file;
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));

    // Every line that starts with '#' is meant as an entry; one the parser cannot name would
    // silently vanish from the lists.
    const QString text = textfile::decode(fileBytes(path));
    int entryLines = 0;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        if (line.trimmed().startsWith(QLatin1Char('#')))
            ++entryLines;

    const QStringList names = ListEntryNames(path);
    QVERIFY(!names.isEmpty());
    QCOMPARE(names.size(), entryLines);
    // Entries are looked up by name below, so names must not repeat: three names with one repeated
    // would leave a set of two.
    const QSet<QString> unique(names.begin(), names.end());
    QCOMPARE(unique.size(), names.size());

    // Group 1 is the difficulty and group 3 the branched tag. For "сложный, разветвленный" they
    // give "сложный" and a non-empty text, so the entry must cost 2 and be ekConcrete.
    const QRegularExpression skillTags(
        QStringLiteral("^(простой|сложный|очень сложный)(, специальный)?(, разветвленный)?$"));
    // Inside the brackets these characters stand for themselves; the '^' does too, because it is
    // not the first one.
    const QRegularExpression forbidden(QStringLiteral("[*$^,;()]"));

    for (const QString &name : names) {
        const auto e = FindEntry(path, name);
        // A failed QVERIFY2 returns from the test, so the dereferences below never touch an empty
        // optional.
        QVERIFY2(e, qPrintable(name));
        QCOMPARE(e->Name, name);
        QVERIFY2(name.trimmed() == name && !name.contains(forbidden), qPrintable(name));
        QVERIFY2(!e->Description.trimmed().isEmpty(), qPrintable(name));

        if (role == QLatin1String("skill")) {
            const auto m = skillTags.match(e->Tags);
            QVERIFY2(m.hasMatch(), qPrintable(name + QLatin1String(": ") + e->Tags));
            const auto price = toInt(e->PriceText);
            QVERIFY2(price, qPrintable(name + QLatin1String(": ") + e->PriceText));
            const QString difficulty = m.captured(1);
            // The pattern admits only three difficulties, so the final 4 can only mean "очень
            // сложный".
            const int expected = difficulty == QStringLiteral("простой")   ? 1
                                 : difficulty == QStringLiteral("сложный") ? 2
                                                                           : 4;
            QCOMPARE(*price, expected);
            const bool branched = !m.captured(3).isEmpty();
            QCOMPARE(e->Kind, branched ? ekConcrete : ekPlain);
        } else if (role == QLatin1String("feature")) {
            QVERIFY2(!name.contains(QLatin1Char('/')), qPrintable(name));
            QCOMPARE(e->Tags, QStringLiteral("особенность"));
            // A price without a slash splits into one level, so "3" is not powered while "2/4" is.
            // An empty level, as in "2//4", fails the number check.
            const QStringList levels = e->PriceText.split(QLatin1Char('/'));
            for (const QString &level : levels)
                QVERIFY2(toInt(level), qPrintable(name + QLatin1String(": ") + e->PriceText));
            // What the entry line says must be what the purchase sees.
            const QString entryLine =
                QLatin1Char('#') + name + QStringLiteral("*особенность^$") + e->PriceText;
            const bool marked = text.contains(entryLine);
            const bool powered = levels.size() > 1;
            const TEntryKind expected =
                marked ? (powered ? ekPowerConcrete : ekConcrete) : (powered ? ekPower : ekPlain);
            // The '^' before the '$' in the raw line marks a concrete entry, and several price
            // levels make a powered one. With both, as in "^$2/4", the kind must be
            // ekPowerConcrete.
            QCOMPARE(e->Kind, expected);
        } else {
            QCOMPARE(e->Tags, QStringLiteral("ритуал"));
            const auto price = toInt(e->PriceText);
            QVERIFY2(price && *price > 0, qPrintable(name + QLatin1String(": ") + e->PriceText));
            QCOMPARE(e->Kind, ekPlain);
        }
    }
}

void TestShippedData::fixedNamesHaveTheirKinds()
{
    bool found = false;
    QCOMPARE(kindIn(QStringLiteral("Education.txt"), QStringLiteral("Магия"), found), ekConcrete);
    QVERIFY(found);
    // The immunity rule takes any Education row containing "Магия" for magic.
    int magicLike = 0;
    for (const QString &name : ListEntryNames(dataDir() + QStringLiteral("Education.txt")))
        if (name.contains(QStringLiteral("Магия")))
            ++magicLike;
    // The lookup above found "Магия" itself, so a count of one means no other Education name
    // contains that word.
    QCOMPARE(magicLike, 1);

    for (const QString &skill : kPsychicSkills) {
        const TEntryKind kind = kindIn(QStringLiteral("Reliance.txt"), skill, found);
        QVERIFY2(found, qPrintable(skill));
        QCOMPARE(kind, ekPlain);
    }
    for (const QString &feature : {QStringLiteral("Эфирный Иммунитет"), QStringLiteral("Экстрасенс")}) {
        // The kind is ignored here; only the presence of the feature matters.
        kindIn(QStringLiteral("Features.txt"), feature, found);
        QVERIFY2(found, qPrintable(feature));
    }
}

// Makes sure each of the four outcomes of the feature branch in catalogue() is met by real data.
// Set equality also fails on a kind outside the four.
void TestShippedData::featuresCoverEveryKind()
{
    const QString path = dataDir() + QStringLiteral("Features.txt");
    QSet<int> kinds;
    for (const QString &name : ListEntryNames(path))
        if (const auto e = FindEntry(path, name))
            kinds.insert(e->Kind);
    QCOMPARE(kinds, (QSet<int>{ekPlain, ekConcrete, ekPower, ekPowerConcrete}));
}

void TestShippedData::magicList()
{
    const auto list = ReadMagicList(dataDir());
    QVERIFY(list);
    QVERIFY(list->size() >= 3);

    const QRegularExpression fileName(QStringLiteral("^[A-Za-z0-9]+Rituals\\.txt$"));
    QStringList kinds;
    ScriptedPrompter prompter;
    for (const MagicListLine &l : *list) {
        QVERIFY(!l.KindName.isEmpty());
        QVERIFY2(!l.KindName.contains(QLatin1Char(',')), qPrintable(l.KindName));
        QVERIFY2(fileName.match(l.RitualsFileName).hasMatch(), qPrintable(l.RitualsFileName));
        // Looking the kind up by name must lead back to the file on its own line.
        QCOMPARE(RitualsFileOf(dataDir(), l.KindName, prompter), dataDir() + l.RitualsFileName);
        // QFileInfo reports size 0 for a missing file, so this refuses both missing and empty
        // ones.
        QVERIFY2(QFileInfo(dataDir() + l.RitualsFileName).size() > 0, qPrintable(l.RitualsFileName));
        // The pairwise check below skips an element only against itself, by address, so the same
        // kind on two lines fails as well.
        kinds.append(l.KindName);
    }
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));

    // Known kinds are matched as substrings, so no kind may hide inside another.
    for (const QString &a : kinds)
        for (const QString &b : kinds)
            if (&a != &b)
                QVERIFY2(!a.contains(b), qPrintable(a + QLatin1String(" / ") + b));
}

// Sorted lists are compared whole, so an extra file, a missing one or a rituals file listed twice
// all fail. Hidden files count too, while subdirectories are not looked at.
void TestShippedData::noStrayFiles()
{
    QStringList expected = kAttributeFiles;
    expected << QStringLiteral("Features.txt") << QStringLiteral("MagicList.txt")
             << QStringLiteral("AllPlayers.txt") << ritualsFiles();
    QStringList actual = QDir(dataDir()).entryList(QDir::Files | QDir::Hidden);
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
}

void TestShippedData::playersIndexIsEmpty()
{
    const QFileInfo index(dataDir() + QStringLiteral("AllPlayers.txt"));
    // The size of a missing file is also 0, so existence has to be checked separately.
    QVERIFY(index.exists());
    QCOMPARE(index.size(), qint64(0));
}

// Rows come from the directory itself, so MagicList.txt and AllPlayers.txt are covered along with
// the entry files.
void TestShippedData::encoding_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &f : QDir(dataDir()).entryList(QDir::Files))
        QTest::newRow(qPrintable(f)) << f;
}

void TestShippedData::encoding()
{
    QFETCH(QString, file);
    const QByteArray bytes = fileBytes(dataDir() + file);
    // AllPlayers.txt has to be empty, and an empty file could not meet the final line-ending
    // check.
    if (bytes.isEmpty())
        return;

    // Read and written back as the program does (its table agrees with Qt's, see tst_common).
    QCOMPARE(textfile::encode(textfile::decode(bytes)), bytes);

    // A draft left in UTF-8 would also decode as Windows-1251, only into gibberish.
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; })) {
        // Plain ASCII is valid UTF-8, hence the test for a high byte first. The decoder works
        // lazily: turning its result into a QString is what runs it, and hasError() tells nothing
        // before that.
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8(bytes));
        QVERIFY2(utf8.hasError(), "the file reads as UTF-8");
    }

    // Equal counts in both checks mean no lone LF and no lone CR. For example, "a\r\nb\n" has two
    // LFs but one pair, and fails.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    QVERIFY(bytes.endsWith("\r\n"));
}

QTEST_GUILESS_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
