// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "catalogue/catalogue.h"
#include "catalogue/entrygrammar.h"
#include "catalogue/magickinds.h"
#include "common/apperror.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QTest>

#include <functional>

// One way of reading a catalogue.
using CatalogueRead = std::function<void(const QString &path)>;
// Checks the functions that read entry catalogues and the magic list, from single lines up to
// whole files. An entry is a line of the form "#name*tags$price", and the line after it may hold
// its description. Qt Test fills a table from each "_data" slot and runs the slot of the same name
// once per row, where QFETCH picks the columns by name and type. Line tests work on strings alone,
// while file tests write into their own TempAppDir and read the result back. Failures are expected
// either as an AppError or as a message scripted in the prompter. Types used as table columns need
// the metatype declarations here.
Q_DECLARE_METATYPE(TEntryKind)
Q_DECLARE_METATYPE(CatalogueRead)

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots through the meta-object and pairs a table with its test by the
    // "_data" suffix, so both must be renamed together.
    void parseEntryLine_data();
    void parseEntryLine();
    void parseDescription_data();
    void parseDescription();
    void classify_data();
    void classify();

    void listKeepsFileOrderAndDuplicates();
    void findFirstAndLast();
    void descriptionRules_data();
    void descriptionRules();
    void lastEntryBackToBackWins();
    void unknownNameGivesNothing();
    void missingCatalogueIsFileNotFound_data();
    void missingCatalogueIsFileNotFound();

    void magicKinds_data();
    void magicKinds();
    void missingMagicListIsReported();
    void ritualsFileOf_data();
    void ritualsFileOf();
    void ritualsFileThatLeavesAttributesIsRefused_data();
    void ritualsFileThatLeavesAttributesIsRefused();

private:
    // Stands outside the slots section, so Qt Test does not run it as a test.
    void writeMagicList(const TempAppDir &app, const QStringList &lines);
};

void TestCatalogue::parseEntryLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("price");

    QTest::newRow("skill") << "#Фехтование*сложный, специальный$2"
                           << "Фехтование"
                           << "сложный, специальный"
                           << "2";
    // The name is all that lies between # and *, blanks included. Tags and price lose the blanks
    // at both ends, so " 1 " becomes "1".
    QTest::newRow("name kept untrimmed, tags and price trimmed") << "# Бег \t*  простой \t$ 1 "
                                                                 << " Бег \t"
                                                                 << "простой"
                                                                 << "1";
    // Here the tag part is "особенность^", and the ^ directly before $ is not part of the tags
    // returned.
    QTest::newRow("concrete feature drops the mark before $") << "#Удача*особенность^$3"
                                                              << "Удача"
                                                              << "особенность"
                                                              << "3";
    // The shortened word in the expected tags is no typing slip: with ^ as the last character of
    // the line, "1/2/3^" gives "1/2/3" and "особенность" gives "особенност".
    QTest::newRow("mark after the price: price and tags each lose a character")
        << "#Сила воли*особенность$1/2/3^"
        << "Сила воли"
        << "особенност"
        << "1/2/3";
    QTest::newRow("negative price") << "#Хромота*особенность$-4"
                                    << "Хромота"
                                    << "особенность"
                                    << "-4";
    QTest::newRow("star right after #") << "#*простой$1"
                                        << ""
                                        << "простой"
                                        << "1";
    // Without a star there is no name, and the tags run from the very start of the line up to $,
    // so the # stays in them.
    QTest::newRow("no star: tags start at #") << "#Бег простой$1"
                                              << ""
                                              << "#Бег простой"
                                              << "1";
    // Without $ the price falls back to the entire line, # and name included, and only the
    // trailing blank is trimmed. The tags stay empty although a star is present.
    QTest::newRow("no dollar: no tags, whole line as price") << "#Бег*простой "
                                                             << "Бег"
                                                             << ""
                                                             << "#Бег*простой";
    QTest::newRow("no dollar, final mark dropped from the price") << "#Бег*простой^"
                                                                  << "Бег"
                                                                  << ""
                                                                  << "#Бег*простой";
    // The name ends at the first * and the tags at the first $. Later markers are plain text: the
    // second * stays in the tags and the second $ in the price.
    QTest::newRow("first markers count") << "#А*б*в$1$2"
                                         << "А"
                                         << "б*в"
                                         << "1$2";
    // Each field looks for its own marker. The name runs to the star and so takes in "$1", the
    // price starts after the $ and takes in "*б", and no tags remain because the $ comes first.
    QTest::newRow("dollar before star") << "#А$1*б"
                                        << "А$1"
                                        << ""
                                        << "1*б";
    // Trimming removes the codes 0x01, 0x02 and 0x1f just like a space, but 0x7f stays in the
    // price. The space after \x02 also ends the hex escape, which would otherwise swallow the
    // digit 5.
    QTest::newRow("control codes trimmed as blanks") << QStringLiteral("#А*\x01тег\x1f$\x02 5\x7f") << "А"
                                                     << "тег"
                                                     << "5\x7f";
    QTest::newRow("not an entry line") << "Бег*простой$1"
                                       << ""
                                       << ""
                                       << "";
    // The line parsers want # as the very first character. Reading from a file is more lenient:
    // descriptionRules and listKeepsFileOrderAndDuplicates expect indented entries to be found.
    QTest::newRow("indented entry line is not one") << " #Бег*простой$1"
                                                    << ""
                                                    << ""
                                                    << "";
    QTest::newRow("empty line") << ""
                                << ""
                                << ""
                                << "";
    // No $ follows, so the rule of the whole line as price applies and gives "#".
    QTest::newRow("bare #") << "#"
                            << ""
                            << ""
                            << "#";
    const QString longName(600, QChar(u'ж'));
    QTest::newRow("no length limit") << QStringLiteral("#") + longName + QStringLiteral("*простой$1")
                                     << longName << QStringLiteral("простой") << "1";
}

void TestCatalogue::parseEntryLine()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, tags);
    QFETCH(QString, price);
    // The three parsers each get the raw line and do not depend on one another's result, so a row
    // checks how all of them treat the same odd input.
    QCOMPARE(ParseEntryName(line), name);
    QCOMPARE(ParseEntryTags(line), tags);
    QCOMPARE(ParseEntryPrice(line), price);
}

void TestCatalogue::parseDescription_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("description");
    QTest::newRow("prose") << "Умение бегать."
                           << "Умение бегать.";
    // A description is handed back unchanged, blanks included. Only a line whose first character
    // is # yields an empty one, which is why the indented # below counts as prose.
    QTest::newRow("leading and trailing blanks kept") << "   Бег. "
                                                      << "   Бег. ";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("entry line") << "#Бег*простой$1"
                                << "";
    QTest::newRow("indented # is prose") << " #не запись"
                                         << " #не запись";
}

void TestCatalogue::parseDescription()
{
    QFETCH(QString, line);
    QFETCH(QString, description);
    QCOMPARE(ParseEntryDescription(line), description);
}

// For a line with the word "особенность", a ^ leads to the concrete kind, a / to the power kind,
// and both together to ekPowerConcrete. For skills those two signs have no effect, and the tag
// "разветвленный" alone makes them concrete.
void TestCatalogue::classify_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<TEntryKind>("kind");
    QTest::newRow("simple skill") << "#Бег*простой$1" << ekPlain;
    QTest::newRow("special skill") << "#Бег*простой, специальный$1" << ekPlain;
    QTest::newRow("branched skill") << "#Ремесло*сложный, разветвленный$2" << ekConcrete;
    QTest::newRow("special and branched") << "#Ремесло*сложный, специальный, разветвленный$2" << ekConcrete;
    // The tag is recognised in ", разветвленный" with the blank, as the rows above show, but not
    // directly after a comma.
    QTest::newRow("branched without the blank") << "#Ремесло*сложный,разветвленный$2" << ekPlain;
    QTest::newRow("skill price with / and ^") << "#Бег*простой$1/2^" << ekPlain;
    QTest::newRow("branched skill price with /") << "#Бег*простой, разветвленный$1/2" << ekConcrete;
    QTest::newRow("plain feature") << "#Удача*особенность$3" << ekPlain;
    QTest::newRow("concrete feature") << "#Фобия*особенность^$-2" << ekConcrete;
    QTest::newRow("power feature") << "#Сила воли*особенность$1/2/3" << ekPower;
    QTest::newRow("power concrete feature") << "#Дар*особенность^$1/2/3" << ekPowerConcrete;
    QTest::newRow("mark after price") << "#Дар*особенность$1/2^" << ekPowerConcrete;
    QTest::newRow("branched feature") << "#Дар*особенность, разветвленный$1" << ekConcrete;
    // For a feature with a / in the price, the branched tag does not add the concrete part: the
    // result is ekPower, whereas ^ in the same place would give ekPowerConcrete.
    QTest::newRow("branched power feature") << "#Дар*особенность, разветвленный$1/2" << ekPower;
    // The price is just 2 and the tag is a ritual, so both the keyword and the / that make this
    // ekPower come from the name.
    QTest::newRow("keyword in the name counts") << "#особенность/х*ритуал$2" << ekPower;
    // The keyword match is case-sensitive. Without it the line is not treated as a feature, so
    // neither ^ nor / counts and the kind stays ekPlain.
    QTest::newRow("capital letter does not count") << "#Дар*Особенность^$1/2" << ekPlain;
    QTest::newRow("ritual") << "#Огненный шар*ритуал$2" << ekPlain;
}

void TestCatalogue::classify()
{
    QFETCH(QString, line);
    QFETCH(TEntryKind, kind);
    // Comparing as int lets a failing row print both kinds as numbers.
    QCOMPARE(int(ClassifyEntry(line)), int(kind));
}

void TestCatalogue::listKeepsFileOrderAndDuplicates()
{
    TempAppDir app;
    const QString path = app.attributes(QStringLiteral("Force.txt"));
    // Nine lines go in and three names come out. The indented "Плавание" is listed and the second
    // "Бег" is kept, while "#*простой$1" and "#без звезды$1" drop out because their names are
    // empty. The entry behind the byte 0x1a, the old DOS end-of-file mark, must not appear either.
    writeBytes(path, bytes1251({QStringLiteral("#Бег*простой$1"), QStringLiteral("Бегать."),
                                QStringLiteral("ещё строка описания"), QStringLiteral(""),
                                QStringLiteral("\t  #Плавание*сложный$2"), QStringLiteral("  Плавать."),
                                QStringLiteral("#*простой$1"), QStringLiteral("#без звезды$1"),
                                QStringLiteral("#Бег*сложный$2")}) +
                         "\x1a#Потом*простой$1\r\n");
    QCOMPARE(ListEntryNames(path),
             QStringList({QStringLiteral("Бег"), QStringLiteral("Плавание"), QStringLiteral("Бег")}));
}

void TestCatalogue::findFirstAndLast()
{
    TempAppDir app;
    const QString path = app.attributes(QStringLiteral("Force.txt"));
    writeLines1251(path, {QStringLiteral("#Бег*простой$1"), QStringLiteral("Первый бег."),
                          QStringLiteral("#Плавание*сложный$2"), QStringLiteral("Плавать."),
                          QStringLiteral("#Бег*очень сложный$4"), QStringLiteral("Второй бег.")});

    const auto first = FindEntry(path, QStringLiteral("Бег"), EntryMatch::First);
    // QVERIFY leaves the function on failure, so an empty result is not dereferenced below.
    QVERIFY(first);
    QCOMPARE(first->Name, QStringLiteral("Бег"));
    QCOMPARE(first->Tags, QStringLiteral("простой"));
    QCOMPARE(first->PriceText, QStringLiteral("1"));
    QCOMPARE(first->Description, QStringLiteral("Первый бег."));

    const auto last = FindEntry(path, QStringLiteral("Бег"), EntryMatch::Last);
    QVERIFY(last);
    QCOMPARE(last->Tags, QStringLiteral("очень сложный"));
    QCOMPARE(last->PriceText, QStringLiteral("4"));
    QCOMPARE(last->Description, QStringLiteral("Второй бег."));

    // No match mode is passed here. The name occurs once, so the expected description is the same
    // for the first and the last match.
    QCOMPARE(FindEntry(path, QStringLiteral("Плавание"))->Description, QStringLiteral("Плавать."));
}

void TestCatalogue::descriptionRules_data()
{
    // The content is raw bytes rather than a list of lines, so that a row can also decide how the
    // file ends.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("description");
    QTest::addColumn<TEntryKind>("kind");

    QTest::newRow("leading blanks kept")
        << bytes1251({QStringLiteral("#Дар*особенность^$1"), QStringLiteral("   С отступом.")})
        << "   С отступом." << ekConcrete;
    QTest::newRow("indented entry line found")
        << bytes1251({QStringLiteral("#Бег*простой$1"), QStringLiteral("Бег."),
                      QStringLiteral("   \t#Дар*особенность$1/2"), QStringLiteral("Дарование.")})
        << "Дарование." << ekPower;
    // An entry with nothing after it is still found, and its description is empty.
    QTest::newRow("last line of the file with CR LF")
        << bytes1251({QStringLiteral("#Бег*простой$1"), QStringLiteral("Бег."),
                      QStringLiteral("#Дар*особенность$1")})
        << "" << ekPlain;
    // The bytes c4 e0 f0 are "Дар" in Windows-1251. Writing them out by hand gives a file whose
    // last line has no line end.
    QTest::newRow("last line without line end") << QByteArray("#\xc4\xe0\xf0*x$1") << "" << ekPlain;
    // Only the line directly after the entry can be its description. A blank line there means an
    // empty one, and the search does not go on to the prose below.
    QTest::newRow("blank line after it") << bytes1251({QStringLiteral("#Дар*особенность$1"),
                                                       QStringLiteral(""), QStringLiteral("Не описание.")})
                                         << "" << ekPlain;
    QTest::newRow("entry line after it")
        << bytes1251({QStringLiteral("#Дар*особенность$1"), QStringLiteral("#Бег*простой$1"),
                      QStringLiteral("Бег.")})
        << "" << ekPlain;
    QTest::newRow("only the first line of a long description")
        << bytes1251({QStringLiteral("#Дар*особенность$1"), QStringLiteral("Строка один."),
                      QStringLiteral("Строка два.")})
        << "Строка один." << ekPlain;
}

void TestCatalogue::descriptionRules()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, description);
    QFETCH(TEntryKind, kind);
    TempAppDir app;
    const QString path = app.attributes(QStringLiteral("Features.txt"));
    writeBytes(path, content);
    // "Дар" occurs once in every row's content, so both search modes must return the same entry.
    for (EntryMatch which : {EntryMatch::First, EntryMatch::Last}) {
        const auto e = FindEntry(path, QStringLiteral("Дар"), which);
        QVERIFY(e);
        QCOMPARE(e->Description, description);
        QCOMPARE(e->Kind, kind);
    }
}

void TestCatalogue::lastEntryBackToBackWins()
{
    // The second line follows the first directly, with nothing between to serve as description.
    TempAppDir app;
    const QString path = app.attributes(QStringLiteral("Force.txt"));
    writeLines1251(path, {QStringLiteral("#Бег*простой$1"), QStringLiteral("#Бег*сложный$2"),
                          QStringLiteral("Второй.")});
    QCOMPARE(FindEntry(path, QStringLiteral("Бег"), EntryMatch::First)->Description, QString());
    // The line read as a possible description of the first entry must itself be checked as an
    // entry. If it were just consumed, the search would miss the second "Бег" and return price 1.
    const auto last = FindEntry(path, QStringLiteral("Бег"), EntryMatch::Last);
    QCOMPARE(last->PriceText, QStringLiteral("2"));
    QCOMPARE(last->Description, QStringLiteral("Второй."));
}

void TestCatalogue::unknownNameGivesNothing()
{
    TempAppDir app;
    const QString path = app.attributes(QStringLiteral("Force.txt"));
    writeLines1251(path, {QStringLiteral("#Бег*простой$1"), QStringLiteral("Бег."),
                          QStringLiteral("#*простой$1"), QStringLiteral("Бег")});
    // Names match exactly: "бег" differs in case and "Бег " by a trailing blank. The empty name
    // finds nothing either, even though the file holds "#*простой$1", whose name is empty.
    QVERIFY(!FindEntry(path, QStringLiteral("бег")));
    QVERIFY(!FindEntry(path, QStringLiteral("Бег "), EntryMatch::Last));
    QVERIFY(!FindEntry(path, QString()));
    // An empty catalogue is valid and gives an empty list, unlike a missing one, which raises an
    // error.
    writeLines1251(path, {});
    QVERIFY(ListEntryNames(path).isEmpty());
}

void TestCatalogue::missingCatalogueIsFileNotFound_data()
{
    QTest::addColumn<CatalogueRead>("read");
    // The rows hold callables, so one test body covers both readers. Their results are dropped
    // because only the exception matters.
    QTest::newRow("names listed") << CatalogueRead([](const QString &path) { ListEntryNames(path); });
    QTest::newRow("entry found") << CatalogueRead(
        [](const QString &path) { FindEntry(path, QStringLiteral("Бег")); });
}

void TestCatalogue::missingCatalogueIsFileNotFound()
{
    QFETCH(CatalogueRead, read);
    TempAppDir app;
    const QString path = app.attributes(QStringLiteral("Nope.txt"));
    // Nope.txt is not created, so the read has to throw. QFAIL is reached only if it returns
    // normally.
    try {
        read(path);
        QFAIL("no error");
    } catch (const AppError &e) {
        QCOMPARE(e.text(), QStringLiteral("File not found"));
    }
}

// Writes the list under the fixed name MagicList.txt. The functions under test receive just the
// directory, so the file has to be there under that name.
void TestCatalogue::writeMagicList(const TempAppDir &app, const QStringList &lines)
{
    writeLines1251(app.attributes(QStringLiteral("MagicList.txt")), lines);
}

void TestCatalogue::magicKinds_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("kinds");
    QTest::newRow("two kinds") << QStringList{QStringLiteral("Огонь#Fire.txt"),
                                              QStringLiteral("Вода#Water.txt")}
                               << "Огонь,Вода";
    // An empty list file gives an empty string and no message, in contrast to the missing file in
    // missingMagicListIsReported.
    QTest::newRow("empty file") << QStringList{} << "";
    // Blank lines add no item and leading blanks are stripped, but a blank before # belongs to the
    // name, hence the trailing space in "Вода ".
    QTest::newRow("blank lines and indents skipped")
        << QStringList{QStringLiteral(""), QStringLiteral("  Огонь#Fire.txt"), QStringLiteral("\t"),
                       QStringLiteral("Вода #Water.txt")}
        << "Огонь,Вода ";
    // A non-blank line without # still takes a place in the result as an empty item. Three lines
    // therefore give two commas, and the rows below show the same at the start and at the end.
    QTest::newRow("line without # in the middle")
        << QStringList{QStringLiteral("Огонь#F.txt"), QStringLiteral("мусор"), QStringLiteral("Вода#W.txt")}
        << "Огонь,,Вода";
    QTest::newRow("line without # first")
        << QStringList{QStringLiteral("мусор"), QStringLiteral("Вода#W.txt")} << ",Вода";
    QTest::newRow("line without # last")
        << QStringList{QStringLiteral("Вода#W.txt"), QStringLiteral("мусор")} << "Вода,";
    // The kind ends at the first #, so the second one does not become part of it.
    QTest::newRow("first # splits") << QStringList{QStringLiteral("Огонь#F#2.txt")} << "Огонь";
    QTest::newRow("long list") << QStringList{QString(300, QChar(u'о')) + QStringLiteral("#F.txt"),
                                              QStringLiteral("Вода#W.txt")}
                               << QString(300, QChar(u'о')) + QStringLiteral(",Вода");
}

void TestCatalogue::magicKinds()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, kinds);
    TempAppDir app;
    writeMagicList(app, lines);
    ScriptedPrompter prompter;
    QCOMPARE(LoadMagicKinds(app.attributes(), prompter), kinds);
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestCatalogue::missingMagicListIsReported()
{
    TempAppDir app;
    // ReadMagicList takes no prompter and reports the missing file only through its empty result.
    // The two callers below show the message themselves, which is why the same message is scripted
    // twice, once for each call.
    QVERIFY(!ReadMagicList(app.attributes()));
    ScriptedPrompter prompter;
    prompter.expectMessage(MsgType::Error, QStringLiteral("Файл MagicList.txt не найден"), MsgButtons::Ok)
        .expectMessage(MsgType::Error, QStringLiteral("Файл MagicList.txt не найден"), MsgButtons::Ok);
    // After the message both functions return an empty string instead of throwing.
    QCOMPARE(LoadMagicKinds(app.attributes(), prompter), QString());
    QCOMPARE(RitualsFileOf(app.attributes(), QStringLiteral("Огонь"), prompter), QString());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestCatalogue::ritualsFileOf_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("first kind") << "Огонь"
                                << "Fire.txt";
    QTest::newRow("second kind") << "Вода"
                                 << "Water.txt";
    // "Земля" stands in the list twice, with Earth1.txt and then Earth2.txt, and the earlier line
    // decides.
    QTest::newRow("first line of a name wins") << "Земля"
                                               << "Earth1.txt";
    // The blank after "Air.txt" is part of the file name and must survive into the path.
    QTest::newRow("file name kept untrimmed") << "Воздух"
                                              << "Air.txt ";
    QTest::newRow("other capitals") << "огонь"
                                    << "";
    QTest::newRow("not listed") << "Тьма"
                                << "";
    QTest::newRow("blank around the name matters") << "Огонь "
                                                   << "";
    // The line "мусор" counts as an empty kind in LoadMagicKinds, yet asking for the empty kind
    // must not yield a file.
    QTest::newRow("line without # names no file") << ""
                                                  << "";
}

void TestCatalogue::ritualsFileOf()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    TempAppDir app;
    writeMagicList(app, {QStringLiteral("Огонь#Fire.txt"), QStringLiteral("Вода#Water.txt"),
                         QStringLiteral("мусор"), QStringLiteral("Земля#Earth1.txt"),
                         QStringLiteral("Земля#Earth2.txt"), QStringLiteral("Воздух#Air.txt ")});
    ScriptedPrompter prompter;
    // RitualsFileOf returns a full path inside the attributes directory, not the bare name from
    // the list. An empty column stands for a kind without a file, where an empty string is
    // expected and no message is scripted.
    const QString expected = file.isEmpty() ? QString() : app.attributes(file);
    QCOMPARE(RitualsFileOf(app.attributes(), kind, prompter), expected);
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

// A file name in the list must stay inside the attributes directory. The rows cover parent steps
// with either slash, an absolute path and a drive prefix, and they apply on every platform the
// test runs on.
void TestCatalogue::ritualsFileThatLeavesAttributesIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("parent") << "..";
    QTest::newRow("up and over") << "../Characters/Вася.txt";
    QTest::newRow("backslash") << "..\\AllPlayers.txt";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("drive") << "C:evil.txt";
}

void TestCatalogue::ritualsFileThatLeavesAttributesIsRefused()
{
    QFETCH(QString, file);
    TempAppDir app;
    writeMagicList(app, {QStringLiteral("Огонь#") + file});
    ScriptedPrompter prompter;
    // Unlike a missing list, a refused name is raised as an AppError and not shown through the
    // prompter.
    try {
        RitualsFileOf(app.attributes(), QStringLiteral("Огонь"), prompter);
        QFAIL("no error");
    } catch (const AppError &e) {
        // The message has to quote the refused name and the list it came from, so that the user
        // can find the line. Checking with contains leaves the rest of the wording free.
        QVERIFY2(e.text().contains(file), qPrintable(e.text()));
        QVERIFY2(e.text().contains(QStringLiteral("MagicList.txt")), qPrintable(e.text()));
    }
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
