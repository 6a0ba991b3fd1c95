// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "report/sheetreportdata.h"
#include "report/ui/sheetpainter.h"
#include "report/ui/sheetpdf.h"
#include "report/ui/sheetpreview.h"
#include "report/ui/sheettemplate.h"
#include "sheet/sheetsession.h"
#include "support/pdftools.h"
#include "support/scriptedprompter.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QtMath>

// Checks the printed character sheet in three layers: the values a report takes from a sheet, the
// pages laid out and drawn from them, and the preview dialog. Sheets are built by small helpers
// and turned into TSheetReportData by makeReportData; the data is then asked directly, given to a
// TSheetPainter on a PDF writer or an image, or written to a file. Layout is checked on the
// painter's bands, drawing on pixels, and PDF contents through external tools, which come after
// the checks that can do without them. The tests share only the folder m_dir, where they use
// different file names.
Q_DECLARE_METATYPE(TGenerationMode)
Q_DECLARE_METATYPE(TSex)
Q_DECLARE_METATYPE(TCategory)

namespace {

// Entries named name1 … nameN with units "1" … "N"; an empty list leaves the table empty.
void fillTable(TSheetTable &table, const QStringList &names)
{
    // A cleared table still prints one row of its own, as recordCounts shows with the same count
    // for 0 and for 1 entry. Rows is therefore emptied again before the named rows go in, or that
    // row would stand in front of them.
    table.clear();
    if (names.isEmpty())
        return;
    table.Rows.clear();
    // "777" fills the field that must not be printed; pdfShowsTheWholeSheet searches the page for
    // it. The units run from "1" up, so a row can be told by its units.
    for (int i = 0; i < names.size(); ++i)
        table.Rows.append(TSheetRow{QStringLiteral("777"), names[i], QString::number(i + 1)});
}

// Two digits at least: numbered("Навык", 60) gives "Навык 01" to "Навык 60". The padding keeps
// "Навык 01" from also matching a later entry in a text search.
QStringList numbered(const QString &stem, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("%1 %2").arg(stem).arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

TCharacterSheet namedSheet()
{
    TCharacterSheet sheet;
    sheet.Identity.PlayerName = QStringLiteral("Иван Петров");
    sheet.Identity.CharacterName = QStringLiteral("Гром");
    sheet.Identity.Rank = QStringLiteral("Рыцарь");
    sheet.Identity.Day = QStringLiteral("7");
    sheet.Identity.Month = QStringLiteral("марта");
    sheet.Identity.Year = QStringLiteral("1985");
    sheet.Identity.Sex = TSex::Male;
    for (int i = 0; i < kAttributeCount; ++i)
        sheet.Attributes[size_t(i)] = QString::number(i + 12); // n2 … n8: "12" … "18"
    // Points and PointsShown differ on purpose, so that the priz variable shows which of the two
    // it reads.
    sheet.Points = 12;
    sheet.PointsShown = QStringLiteral("37");
    return sheet;
}

// Force with three entries, Endurance with one, Dexterity empty.
TCharacterSheet unevenGroupSheet()
{
    TCharacterSheet sheet = namedSheet();
    fillTable(sheet.table(TCategory::Force),
              {QStringLiteral("Бег"), QStringLiteral("Плавание"), QStringLiteral("Фехтование (шпага)")});
    fillTable(sheet.table(TCategory::Endurance), {QStringLiteral("Стойкость")});
    return sheet;
}

bool renderPdf(const TSheetReportData &data, const QString &path)
{
    // The page layout has to be set before painting begins, since Qt applies a later change only
    // from the next page on.
    QPdfWriter writer(path);
    setSheetPageLayout(writer);
    return printSheet(data, writer);
}

// The first word's box (xMin, yMin, xMax, yMax in points from the page's top left) as
// pdftotext -bbox gives it.
QRectF wordBox(const QString &bboxHtml, const QString &word)
{
    // The word is escaped, so brackets or dots in it are taken literally. pdftotext boxes single
    // words, so a name with blanks has no match; a word that is not found gives a null rectangle,
    // which callers test for.
    const QRegularExpression re(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">%1</word>")
            .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = re.match(bboxHtml);
    if (!m.hasMatch())
        return QRectF();
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// An inch is 25.4 mm or 72 points, so the 20 mm margin is about 56.7 points.
qreal mmToPt(qreal mm)
{
    return mm * 72 / 25.4;
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT
private slots:
    // --- what is printed ---
    void recordCounts_data();
    void recordCounts();
    void unevenGroupPrintsFourRows_data();
    void unevenGroupPrintsFourRows();
    void tableVariablesReadTheirTables_data();
    void tableVariablesReadTheirTables();
    void identityAndFooterValues_data();
    void identityAndFooterValues();
    void sexText_data();
    void sexText();
    void generationType_data();
    void generationType();
    void reportDataComesFromTheSession();
    void expandFillsTemplateTexts_data();
    void expandFillsTemplateTexts();

    // --- the drawing ---
    void pdfShowsTheWholeSheet();
    void emptySheetPrintsTwoRowsPerGroup();
    void rowsContinueOnTheNextPage();
    void headingKeepsItsFirstRow();
    void longNameWrapsAndRowGrows_data();
    void longNameWrapsAndRowGrows();
    void boxesStandAtTheirPlaces();
    void titleTextStaysInItsBox();
    void identityLinesThatFitArePrintedWhole_data();
    void identityLinesThatFitArePrintedWhole();
    void enormousNamesAreCutNotLost();
    void framesAndFill();
    void sheetFontIsArialOrItsMetricTwin();
    void sheetKeepsItsRegularAndBoldFaces();
    void printerWritesPdfFile();
    void unwritableFileIsReportedNotCrashed();
    void savedPdfHoldsThePrintedPages();
    void savedPdfReplacesAFileWhole();
    void savedPdfFailureLeavesNothing_data();
    void savedPdfFailureLeavesNothing();

    // --- the preview ---
    void previewToolBarOffersZoomPageSetupAndPrint();
    void previewOpensModalMaximisedAt100();
    void previewIsUsedByTheKeyboard();

private:
    QTemporaryDir m_dir;
};

// --- what is printed ---

void TestReport::recordCounts_data()
{
    // Nine tables form three groups of three. A group prints as many rows as its longest table
    // has, an empty table counting as one, and one blank row more: {7, 0, 0} in any order gives 8,
    // and {0, 0, 0} gives 2.
    QTest::addColumn<QVector<int>>("entries"); // per table, Force … Rituals
    QTest::addColumn<QVector<int>>("counts");  // per group

    QTest::newRow("all tables empty") << QVector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0} << QVector<int>{2, 2, 2};
    QTest::newRow("force 3, endurance 1, dexterity 0")
        << QVector<int>{3, 1, 0, 0, 0, 0, 0, 0, 0} << QVector<int>{4, 2, 2};
    QTest::newRow("one entry is as long as an empty table")
        << QVector<int>{1, 1, 1, 1, 0, 0, 0, 0, 1} << QVector<int>{2, 2, 2};
    QTest::newRow("the longest table of each group counts")
        << QVector<int>{0, 0, 7, 2, 5, 3, 1, 4, 9} << QVector<int>{8, 6, 10};
}

void TestReport::recordCounts()
{
    QFETCH(QVector<int>, entries);
    QFETCH(QVector<int>, counts);
    TCharacterSheet sheet;
    // Fills the tables by index, in the order in which the entries column lists them.
    for (int i = 0; i < kCategoryCount; ++i)
        fillTable(sheet.Tables[size_t(i)], numbered(QStringLiteral("Запись"), entries[i]));
    const TSheetReportData data = makeReportData(sheet, gmStandart, 100);
    for (int group = 0; group < kReportGroupCount; ++group)
        QCOMPARE(data.recordCount(group), counts[group]);
}

void TestReport::unevenGroupPrintsFourRows_data()
{
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QStringList>("values"); // f, f1, en, en1, d, d1

    const QString b = QStringLiteral(" ");
    // Two kinds of empty value are told apart: Dexterity's own empty row gives an empty string,
    // while a record past the end of a table gives a single blank.
    QTest::newRow("0: entries and Dexterity's empty row")
        << 0 << QStringList{QStringLiteral("Бег"), QStringLiteral("1"), QStringLiteral("Стойкость"),
                            QStringLiteral("1"),   QString(),           QString()};
    QTest::newRow("1: Endurance and Dexterity blank")
        << 1 << QStringList{QStringLiteral("Плавание"), QStringLiteral("2"), b, b, b, b};
    QTest::newRow("2: refined entry as the table holds it")
        << 2 << QStringList{QStringLiteral("Фехтование (шпага)"), QStringLiteral("3"), b, b, b, b};
    QTest::newRow("3: blank everywhere") << 3 << QStringList{b, b, b, b, b, b};
}

void TestReport::unevenGroupPrintsFourRows()
{
    QFETCH(int, recNo);
    QFETCH(QStringList, values);
    const TSheetReportData data = makeReportData(unevenGroupSheet(), gmStandart, 100);
    // Four records for Force's three entries, so record 3 is the closing row, blank in all
    // columns.
    QCOMPARE(data.recordCount(0), 4);
    const QStringList names{QStringLiteral("f"),   QStringLiteral("f1"), QStringLiteral("en"),
                            QStringLiteral("en1"), QStringLiteral("d"),  QStringLiteral("d1")};
    QStringList got;
    for (const QString &name : names)
        got << data.frxReportGetValue(name, recNo);
    QCOMPARE(got, values);
}

void TestReport::tableVariablesReadTheirTables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TCategory>("table");
    QTest::addColumn<bool>("units");

    // A name ending in 1 reads the units of the table that the name without it reads. Features and
    // Rituals have a name variable but no units here.
    QTest::newRow("f") << "f" << TCategory::Force << false;
    QTest::newRow("f1") << "f1" << TCategory::Force << true;
    QTest::newRow("en") << "en" << TCategory::Endurance << false;
    QTest::newRow("en1") << "en1" << TCategory::Endurance << true;
    QTest::newRow("d") << "d" << TCategory::Dexterity << false;
    QTest::newRow("d1") << "d1" << TCategory::Dexterity << true;
    QTest::newRow("t") << "t" << TCategory::Thinking << false;
    QTest::newRow("t1") << "t1" << TCategory::Thinking << true;
    QTest::newRow("ed") << "ed" << TCategory::Education << false;
    QTest::newRow("ed1") << "ed1" << TCategory::Education << true;
    QTest::newRow("r") << "r" << TCategory::Reliance << false;
    QTest::newRow("r1") << "r1" << TCategory::Reliance << true;
    QTest::newRow("g") << "g" << TCategory::GoodLuck << false;
    QTest::newRow("g1") << "g1" << TCategory::GoodLuck << true;
    QTest::newRow("ft") << "ft" << TCategory::Features << false;
    QTest::newRow("rt") << "rt" << TCategory::Rituals << false;
}

void TestReport::tableVariablesReadTheirTables()
{
    QFETCH(QString, name);
    QFETCH(TCategory, table);
    QFETCH(bool, units);
    // Every table holds two rows that name their own table, so a variable bound to the wrong
    // table or column shows it.
    TCharacterSheet sheet;
    // With i the table's index, its first row carries the units u<i> and its second v<i>; the
    // names are the category's own and the same with a 2 behind it.
    for (int i = 0; i < kCategoryCount; ++i) {
        const TCategory c = categoryAt(i);
        sheet.table(c).Rows = {
            TSheetRow{QStringLiteral("9"), categoryName(c), QStringLiteral("u%1").arg(i)},
            TSheetRow{QStringLiteral("9"), categoryName(c) + QLatin1Char('2'), QStringLiteral("v%1").arg(i)}};
    }
    const TSheetReportData data = makeReportData(sheet, gmStandart, 100);
    const int i = categoryIndex(table);
    QCOMPARE(data.frxReportGetValue(name, 0), units ? QStringLiteral("u%1").arg(i) : categoryName(table));
    QCOMPARE(data.frxReportGetValue(name, 1),
             units ? QStringLiteral("v%1").arg(i) : categoryName(table) + QLatin1Char('2'));
    // Record 2 lies past the two rows and must give the blank, not a null string.
    QCOMPARE(data.frxReportGetValue(name, 2), QStringLiteral(" "));
}

void TestReport::identityAndFooterValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("player") << "player"
                            << "Иван Петров";
    QTest::newRow("pers") << "pers"
                          << "Гром";
    QTest::newRow("rang") << "rang"
                          << "Рыцарь";
    QTest::newRow("day with г. and no blank before it") << "day"
                                                        << "7 марта 1985г.";
    // The attribute variables start at n2: the number minus 2 is the index in Attributes, and
    // namedSheet() stores index + 12 there. So n5 reads index 3 and gives "15".
    QTest::newRow("n2 Force") << "n2"
                              << "12";
    QTest::newRow("n5 Thinking") << "n5"
                                 << "15";
    QTest::newRow("n8 GoodLuck") << "n8"
                                 << "18";
    QTest::newRow("priz is what LPriz shows, not Points") << "priz"
                                                          << "37";
    // This row and those below it are names the report does not know; they must give a null
    // string.
    QTest::newRow("names are case-sensitive") << "Player" << QString();
    QTest::newRow("no n1") << "n1" << QString();
    QTest::newRow("no n9") << "n9" << QString();
    QTest::newRow("no price column") << "f2" << QString();
    QTest::newRow("empty name") << "" << QString();
}

void TestReport::identityAndFooterValues()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    const TSheetReportData data = makeReportData(namedSheet(), gmStandart, 100);
    const QString got = data.frxReportGetValue(name, 0);
    QCOMPARE(got, value);
    // Needed beside the comparison above, because Qt treats a null and an empty string as equal.
    QCOMPARE(got.isNull(), value.isNull());
}

void TestReport::sexText_data()
{
    QTest::addColumn<TSex>("sex");
    QTest::addColumn<QString>("text");
    QTest::newRow("male") << TSex::Male << "мужской";
    QTest::newRow("female") << TSex::Female << "женский";
    // A sheet on which no sex was chosen prints the same text as a female one.
    QTest::newRow("none chosen") << TSex::None << "женский";
}

void TestReport::sexText()
{
    QFETCH(TSex, sex);
    QFETCH(QString, text);
    TCharacterSheet sheet = namedSheet();
    sheet.Identity.Sex = sex;
    QCOMPARE(makeReportData(sheet, gmStandart, 100).frxReportGetValue(QStringLiteral("sex"), 0), text);
}

void TestReport::generationType_data()
{
    QTest::addColumn<TGenerationMode>("mode");
    QTest::addColumn<int>("startPoints");
    QTest::addColumn<QString>("tgen");
    // The start points are part of the text in the standard, bonus and free modes, zero included;
    // the counting mode has a fixed text.
    QTest::newRow("standard") << gmStandart << 100 << "100 плюшек";
    QTest::newRow("with bonus, typed points") << gmWithBonus << 250 << "250 плюшек";
    QTest::newRow("count bonus ignores the points") << gmCountBonus << 100 << "Подсчет плюшек";
    QTest::newRow("free, typed points") << gmFree << 1000 << "1000 плюшек";
    QTest::newRow("free, zero") << gmFree << 0 << "0 плюшек";
}

void TestReport::generationType()
{
    QFETCH(TGenerationMode, mode);
    QFETCH(int, startPoints);
    QFETCH(QString, tgen);
    QCOMPARE(makeReportData(namedSheet(), mode, startPoints).frxReportGetValue(QStringLiteral("tgen"), 0),
             tgen);
}

void TestReport::reportDataComesFromTheSession()
{
    ScriptedPrompter prompter;
    TSheetSession session(m_dir.path(), prompter);
    // Sets the three things that the report must take from a session: the sheet, the mode and the
    // start points. 321 is used so that no default can pass for it.
    session.Sheet = unevenGroupSheet();
    session.CurrentMode = gmWithBonus;
    session.Limits.StartPoints = 321;
    const TSheetReportData data = makeReportData(session);

    // A snapshot: later changes to the session do not reach an open preview.
    session.Sheet.Identity.PlayerName = QStringLiteral("Другой");
    session.Limits.StartPoints = 5;

    QCOMPARE(data.frxReportGetValue(QStringLiteral("player"), 0), QStringLiteral("Иван Петров"));
    QCOMPARE(data.frxReportGetValue(QStringLiteral("tgen"), 0), QStringLiteral("321 плюшек"));
    QCOMPARE(data.recordCount(0), 4);
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestReport::expandFillsTemplateTexts_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("text");
    // The record number matters for table variables only: the title's variables give the same in
    // any record, while [f] in record 1 is the second entry of Force.
    QTest::newRow("title lines") << "[player]\n[pers]\n\n[rang]\n[day]\n[sex]" << 0
                                 << "Иван Петров\nГром\n\nРыцарь\n7 марта 1985г.\nмужской";
    QTest::newRow("row of a record") << "[f]|[f1]|[en]" << 1 << "Плавание|2| ";
    QTest::newRow("caption without variables") << "Сила" << 0 << "Сила";
    QTest::newRow("unknown variable prints nothing") << "<[xyz]>" << 0 << "<>";
    QTest::newRow("unclosed bracket stays") << "[player" << 0 << "[player";
}

void TestReport::expandFillsTemplateTexts()
{
    QFETCH(QString, templateText);
    QFETCH(int, recNo);
    QFETCH(QString, text);
    QCOMPARE(makeReportData(unevenGroupSheet(), gmStandart, 100).expand(templateText, recNo), text);
}

// --- the drawing ---

void TestReport::pdfShowsTheWholeSheet()
{
    TCharacterSheet sheet = unevenGroupSheet();
    // Puts one entry into further groups, so that names from all three groups are looked for on
    // the page.
    fillTable(sheet.table(TCategory::Education), {QStringLiteral("Грамота")});
    fillTable(sheet.table(TCategory::Features), {QStringLiteral("Экстрасенс")});
    fillTable(sheet.table(TCategory::Rituals), {QStringLiteral("Огненный шар")});
    const QString pdf = m_dir.filePath(QStringLiteral("whole.pdf"));
    QVERIFY(renderPdf(makeReportData(sheet, gmCountBonus, 100), pdf));

    SKIP_WITHOUT_PDF_TOOLS();
    QCOMPARE(pdfPages(pdf), 1);
    // US Letter: 8.5 by 11 inches at 72 points each.
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("612 x 792 pts (letter)")));
    const QString text = pdfText(pdf);
    QCOMPARE(text.count(QStringLiteral("Морвента")), 1);
    const QStringList expected{QStringLiteral("Имя играющего:"), QStringLiteral("Иван Петров"),
                               QStringLiteral("Имя персонажа:"), QStringLiteral("Гром"),
                               QStringLiteral("Звание:"),        QStringLiteral("Рыцарь"),
                               QStringLiteral("Дата рождения:"), QStringLiteral("7 марта 1985г."),
                               QStringLiteral("Пол:"),           QStringLiteral("мужской"),
                               QStringLiteral("Сила"),           QStringLiteral("Выносливость"),
                               QStringLiteral("Ловкость"),       QStringLiteral("Мышление"),
                               QStringLiteral("Образование"),    QStringLiteral("Уверенность"),
                               QStringLiteral("Везение"),        QStringLiteral("Особенности"),
                               QStringLiteral("Ритуалы"),        QStringLiteral("Бег"),
                               QStringLiteral("Плавание"),       QStringLiteral("Фехтование (шпага)"),
                               QStringLiteral("Стойкость"),      QStringLiteral("Грамота"),
                               QStringLiteral("Экстрасенс"),     QStringLiteral("Огненный шар"),
                               QStringLiteral("Плюшки:"),        QStringLiteral("Тип генерации:"),
                               QStringLiteral("Подсчет плюшек")};
    for (const QString &s : expected)
        QVERIFY2(text.contains(s), qPrintable(s));
    // Labels and values share their lines; the price column is never printed.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Плюшки:\\s+37"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Пол:\\s+мужской"))));
    QVERIFY(!text.contains(QStringLiteral("777")));
    // Each attribute value stands beside its caption.
    QVERIFY(text.contains(
        QRegularExpression(QStringLiteral("Сила\\s+12\\s+Выносливость\\s+13\\s+Ловкость\\s+14"))));
    // Features and Rituals have no attribute value, so their captions follow each other directly,
    // whereas Везение is followed by its 18.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Везение\\s+18\\s+Особенности\\s+Ритуалы"))));
}

void TestReport::emptySheetPrintsTwoRowsPerGroup()
{
    QPdfWriter writer(m_dir.filePath(QStringLiteral("empty.pdf")));
    setSheetPageLayout(writer);
    // Constructing the painter lays out all pages for the device; nothing has to be painted to ask
    // for pages and row heights.
    const TSheetPainter sheet(makeReportData(TCharacterSheet{}, gmStandart, 100), writer);
    QCOMPARE(sheet.pageCount(), 1);
    for (int group = 0; group < kReportGroupCount; ++group) {
        const QVector<qreal> rows = sheet.rowHeightsMm(group);
        QCOMPARE(rows.size(), 2);
        // An unwrapped row is 5 mm high; the tolerance covers the conversion from device units.
        for (qreal h : rows)
            QVERIFY2(qAbs(h - 5.0) < 0.01, qPrintable(QString::number(h)));
    }
}

void TestReport::rowsContinueOnTheNextPage()
{
    TCharacterSheet sheet = namedSheet();
    // 60 entries and the blank row make 61 rows of 5 mm, or 305 mm, which is more than the 249.4
    // mm that a page can hold.
    fillTable(sheet.table(TCategory::Force), numbered(QStringLiteral("Навык"), 60));
    fillTable(sheet.table(TCategory::Rituals), {QStringLiteral("Огненный шар")});
    const TSheetReportData data = makeReportData(sheet, gmStandart, 100);
    const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY(renderPdf(data, pdf));

    SKIP_WITHOUT_PDF_TOOLS();
    QCOMPARE(pdfPages(pdf), 2);
    const QString all = pdfText(pdf);
    // The title and the group's heading are not repeated on the second page, where the rows simply
    // go on.
    QCOMPARE(all.count(QStringLiteral("Морвента")), 1);
    QCOMPARE(all.count(QStringLiteral("Сила")), 1);
    QCOMPARE(all.count(QStringLiteral("Имя играющего:")), 1);
    const QString first = pdfText(pdf, 1);
    const QString second = pdfText(pdf, 2);
    QVERIFY(first.contains(QStringLiteral("Навык 01")));
    QVERIFY(!first.contains(QStringLiteral("Навык 60")));
    QVERIFY(second.contains(QStringLiteral("Навык 60")));
    QVERIFY(!second.contains(QStringLiteral("Сила")));
    QVERIFY(second.contains(QStringLiteral("Огненный шар")));
    QVERIFY(second.contains(QStringLiteral("100 плюшек")));

    // Every band ends on its page; the title leads the first page only; no heading is left
    // alone at a page's foot.
    QPdfWriter writer(m_dir.filePath(QStringLiteral("layout.pdf")));
    // The same data on a writer with the same page setup, this time to look at the bands
    // themselves, which the extracted text cannot show.
    setSheetPageLayout(writer);
    const TSheetPainter layout(data, writer);
    QCOMPARE(layout.pageCount(), 2);
    QCOMPARE(layout.rowHeightsMm(0).size(), 61);
    int titles = 0;
    int headings = 0;
    for (int p = 0; p < layout.pageCount(); ++p) {
        const QVector<PlacedBand> &bands = layout.page(p);
        QVERIFY(!bands.isEmpty());
        QVERIFY(bands.last().Kind != BandKind::Heading);
        for (const PlacedBand &band : bands) {
            // The small allowance covers rounding in the sum of band heights.
            QVERIFY(band.Top + band.Height <= writer.height() + 0.01);
            // Adds 1 for each band of that kind, as a bool converts to 0 or 1.
            titles += band.Kind == BandKind::Title;
            headings += band.Kind == BandKind::Heading;
        }
    }
    QCOMPARE(titles, 1);
    QCOMPARE(layout.page(0).first().Kind, BandKind::Title);
    QCOMPARE(headings, 3);
    // The second page opens with a row, which continues the first group, not with a heading.
    QCOMPARE(layout.page(1).first().Kind, BandKind::Row);
}

void TestReport::headingKeepsItsFirstRow()
{
    // Some of these lengths bring a heading to the very foot of the first page.
    QPdfWriter writer(m_dir.filePath(QStringLiteral("keep.pdf")));
    setSheetPageLayout(writer);
    // With 39 entries the title (36 mm), the first heading and 40 rows end at 241 mm. The second
    // heading would still fit, to 246, but its first row would reach 251, past the 249.4 mm of the
    // page, so the heading has to move on with it. With 36 entries the same happens to the third
    // heading.
    for (int entries = 30; entries <= 50; ++entries) {
        TCharacterSheet sheet = namedSheet();
        fillTable(sheet.table(TCategory::Force), numbered(QStringLiteral("Навык"), entries));
        const TSheetPainter layout(makeReportData(sheet, gmStandart, 100), writer);
        for (int p = 0; p < layout.pageCount(); ++p) {
            const PlacedBand &last = layout.page(p).last();
            QVERIFY2(last.Kind != BandKind::Heading, qPrintable(QStringLiteral("%1 entries").arg(entries)));
        }
    }
}

void TestReport::longNameWrapsAndRowGrows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstWord");
    QTest::addColumn<QString>("lastWord");
    QTest::newRow("words") << "Владение двуручным мечом в тесном строю под обстрелом"
                           << "Владение"
                           << "обстрелом";
    // Sixty letters without a blank can wrap only inside the word. The empty search words tell the
    // test to stop after the layout checks.
    QTest::newRow("one word wider than the cell") << QString(60, QChar(0x0416)) << QString() << QString();
}

void TestReport::longNameWrapsAndRowGrows()
{
    QFETCH(QString, name);
    QFETCH(QString, firstWord);
    QFETCH(QString, lastWord);
    TCharacterSheet sheet = namedSheet();
    // The long name stands in the middle column with a short one below it, so the group has three
    // rows: the wrapped one, the short one and the blank one.
    fillTable(sheet.table(TCategory::Endurance), {name, QStringLiteral("Бег")});
    const TSheetReportData data = makeReportData(sheet, gmStandart, 100);

    QPdfWriter writer(m_dir.filePath(QStringLiteral("wrap.pdf")));
    setSheetPageLayout(writer);
    const TSheetPainter layout(data, writer);
    const QVector<qreal> rows = layout.rowHeightsMm(0);
    QCOMPARE(rows.size(), 3);
    // At least two lines of 10 pt text and the gap between them.
    QVERIFY2(rows[0] > 8.0, qPrintable(QString::number(rows[0])));
    // Only the row with the long name grows; the others keep their 5 mm.
    QVERIFY(qAbs(rows[1] - 5.0) < 0.01);
    QVERIFY(qAbs(rows[2] - 5.0) < 0.01);

    if (firstWord.isEmpty())
        return;
    const QString pdf = m_dir.filePath(QStringLiteral("wrapped.pdf"));
    QVERIFY(renderPdf(data, pdf));
    SKIP_WITHOUT_PDF_TOOLS();
    const QStringList lines = pdfText(pdf).split(QLatin1Char('\n'));
    // The index of the first line of extracted text that holds the word, or -1.
    const auto lineOf = [&](const QString &word) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(word))
                return i;
        return -1;
    };
    const int top = lineOf(firstWord);
    const int bottom = lineOf(lastWord);
    QVERIFY(top >= 0);
    // The name's last word must come on a later line than its first.
    QVERIFY2(bottom > top, "the name did not wrap");
    // The row below starts after the wrapped name.
    QVERIFY(lineOf(QStringLiteral("Бег")) > bottom);
}

void TestReport::boxesStandAtTheirPlaces()
{
    const QString pdf = m_dir.filePath(QStringLiteral("places.pdf"));
    QVERIFY(renderPdf(makeReportData(unevenGroupSheet(), gmStandart, 100), pdf));
    SKIP_WITHOUT_PDF_TOOLS();
    // The last argument "-" makes pdftotext write to its standard output, which runTool returns.
    const QString html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(!html.isEmpty());

    // Text starts 2 template pixels (1.5 pt) inside the left edge of its box.
    const qreal inner = 1.5;
    // The left page margin, to which the cell positions below are added.
    const qreal left = mmToPt(20);
    // Positions in mm from the left margin. The columns start at 0, 62 and 124, and their value
    // cells 52 further on, at 52, 114 and 176. The "37" belongs to the closing band, where values
    // begin at 30.
    const struct
    {
        const char *word;
        qreal x;
    } cells[] = {{"Сила", 0},          {"12", 52},     {"Выносливость", 62}, {"13", 114},
                 {"Ловкость", 124},    {"14", 176},    {"Мышление", 0},      {"Образование", 62},
                 {"Уверенность", 124}, {"Везение", 0}, {"Особенности", 62},  {"Ритуалы", 124},
                 {"Стойкость", 62},    {"37", 30}};
    for (const auto &cell : cells) {
        const QRectF box = wordBox(html, QString::fromUtf8(cell.word));
        QVERIFY2(!box.isNull(), cell.word);
        // For "13" this expects about 56.7 + 323.1 + 1.5 = 381.3 points, give or take half a
        // point.
        QVERIFY2(qAbs(box.left() - (left + mmToPt(cell.x) + inner)) < 0.5,
                 qPrintable(QStringLiteral("%1 at %2 pt").arg(QString::fromUtf8(cell.word)).arg(box.left())));
    }

    // The title is centred on the printable width and stands at the top margin.
    const QRectF title = wordBox(html, QStringLiteral("Морвента"));
    // 185.9 mm is the printable width, a Letter page's 215.9 mm less 30 mm for the margins.
    QVERIFY(qAbs(title.center().x() - (left + mmToPt(185.9 / 2))) < 1.0);
    QVERIFY(title.top() >= mmToPt(20) && title.top() < mmToPt(22));
    // Bold labels are right-aligned against their values' column.
    const QRectF label = wordBox(html, QStringLiteral("играющего:"));
    // The labels' box ends at 30 mm, and its text stops the same 1.5 points short of the right
    // edge.
    QVERIFY(qAbs(label.right() - (left + mmToPt(30) - inner)) < 1.0);
    // Rows follow the heading, and headings the title band, without gaps.
    const QRectF force = wordBox(html, QStringLiteral("Сила"));
    // The heading follows the 36 mm title band, which begins at the top margin of 20 mm.
    QVERIFY(qAbs(force.top() - mmToPt(20 + 36)) < 1.5);
    const QRectF run = wordBox(html, QStringLiteral("Бег"));
    QVERIFY(qAbs(run.top() - force.top() - mmToPt(5)) < 0.5);
}

namespace {

// The printable area at 200 dpi, white.
QImage printableArea()
{
    // 185.9 mm are 1464 pixels, but the grid's last line stands at 186 mm, pixel 1465. The 4 extra
    // columns leave room for it; without them the line would fall outside the image.
    QImage image(qRound(185.9 / 25.4 * 200) + 4, qRound(249.4 / 25.4 * 200), QImage::Format_RGB32);
    // The resolution is stored in the image because the layout converts millimetres and font sizes
    // by the device's own; 200 dpi must match px200().
    image.setDotsPerMeterX(qRound(200 / 0.0254));
    image.setDotsPerMeterY(qRound(200 / 0.0254));
    image.fill(Qt::white);
    return image;
}

// Turns a place on the sheet into a pixel of printableArea(): 32 mm is 251.97, so pixel 252.
int px200(qreal mm)
{
    return qRound(mm / 25.4 * 200);
}

} // namespace

void TestReport::titleTextStaysInItsBox()
{
    TCharacterSheet long_ = unevenGroupSheet();
    // Long enough to wrap over more lines than the values' box can hold.
    long_.Identity.PlayerName = QStringLiteral("Константин Константинопольский-Задунайский ").repeated(6);
    QImage image = printableArea();
    const TSheetPainter sheet(makeReportData(long_, gmStandart, 100), image);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        sheet.paintPage(painter, 0);
    }
    // The values' box ends 32 mm down the 36 mm title band: nothing is drawn below it.
    for (int y = px200(32) + 2; y < px200(36) - 1; ++y)
        for (int x = px200(32); x < px200(185); ++x)
            QVERIFY2(qGray(image.pixel(x, y)) == 255, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TestReport::identityLinesThatFitArePrintedWhole_data()
{
    QTest::addColumn<TSex>("sex");
    QTest::addColumn<bool>("descends"); // whether the sex line has letters below its baseline
    // «у» in «мужской» reaches below the baseline, while no letter of «женский» does. The second
    // row proves that the ink found in the first is the tail and not part of another line.
    QTest::newRow("мужской") << TSex::Male << true;
    QTest::newRow("женский") << TSex::Female << false;
}

// The sixth line of the 26 mm identity box is the last one: its baseline lies inside the box and
// the tail of «у» below it, which must be printed too; nothing further down is.
void TestReport::identityLinesThatFitArePrintedWhole()
{
    QFETCH(TSex, sex);
    QFETCH(bool, descends);
    TCharacterSheet sheet = namedSheet();
    sheet.Identity.Sex = sex;
    QImage image = printableArea();
    const TSheetPainter layout(makeReportData(sheet, gmStandart, 100), image);
    {
        QPainter painter(&image);
        layout.paintPage(painter, 0);
    }
    // Measured for the image, so that the descent is in its pixels and not in those of the screen.
    const QFontMetricsF metrics(SheetTemplate::font(10, false), &image);
    // Whether a row of pixels in the range has something dark across the values' column. The limit
    // of 128 passes over the pale edges of smoothed letters.
    const auto inkInRows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = px200(32); x < px200(185); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // The box starts 6 mm down the title band and is 26 mm high.
    const int boxBottom = px200(32);
    QCOMPARE(inkInRows(boxBottom + 1, boxBottom + qCeil(metrics.descent())), descends);
    // From below the descent to just above the heading's frame at 36 mm the page must be blank.
    QVERIFY(!inkInRows(boxBottom + qCeil(metrics.descent()) + 1, px200(36) - 1));
}

// A damaged file's names without a blank: the rank's start stands in its line of the title, and
// the feature's row fills one page and is cut there.
void TestReport::enormousNamesAreCutNotLost()
{
    TCharacterSheet sheet = namedSheet();
    sheet.Identity.Rank = QString(100000, QChar(0x0440));
    fillTable(sheet.table(TCategory::Features), {QString(50000, QChar(0x043E))});
    QImage image = printableArea();
    const TSheetPainter layout(makeReportData(sheet, gmStandart, 100), image);
    // Group 2 is the last one, which holds the Features table.
    const QVector<qreal> rows = layout.rowHeightsMm(2);
    QVERIFY(!rows.isEmpty());
    const qreal tallest = *std::max_element(rows.begin(), rows.end());
    // The name would need far more than a page, so its row is limited to the full printable
    // height.
    QVERIFY2(qAbs(tallest - layout.pxToMm(image.height())) < 0.1, qPrintable(QString::number(tallest)));
    {
        QPainter painter(&image);
        layout.paintPage(painter, 0);
    }
    // The rank's line, the fourth of the values' box: ink from its first letter on.
    const QFontMetricsF metrics(SheetTemplate::font(10, false), &image);
    // The distance between two lines: the font's height and a gap of 2 template pixels, which at
    // 96 to the inch are about 4.2 pixels of this image.
    const qreal pitch = metrics.height() + 2 * 200.0 / 96;
    // Starts at the box's top edge, 6 mm down, adds an inset of one template pixel and three full
    // lines, and then the ascent. The rank is on the fourth line because an empty line stands
    // between the character's name and it.
    const int baseline = qRound(px200(6) + 200.0 / 96 + 3 * pitch + metrics.ascent());
    int inked = 0;
    // Looks 2 pixels above the baseline over the first 8 mm, where the stems of the repeated
    // letter cross.
    for (int x = px200(32); x < px200(40); ++x)
        inked += qGray(image.pixel(x, baseline - 2)) < 128;
    QVERIFY(inked > 0);
}

void TestReport::framesAndFill()
{
    QImage image = printableArea();
    const TSheetPainter sheet(makeReportData(unevenGroupSheet(), gmStandart, 100), image);
    {
        QPainter painter(&image);
        sheet.paintPage(painter, 0);
    }
    const auto px = px200;
    const auto gray = [&](int x, int y) { return qGray(image.pixel(x, y)); };
    // The limit at 0 keeps the look-around inside the image for the lines at its left edge.
    const auto darkAround = [&](int x, int y) { // a line drawn within a pixel of (x, y)
        for (int d = -1; d <= 1; ++d)
            if (gray(qMax(0, x + d), y) < 100 || gray(x, qMax(0, y + d)) < 100)
                return true;
        return false;
    };

    // On the first page band 0 is the title, band 1 the first group's heading and band 2 that
    // group's first row.
    const QVector<PlacedBand> &bands = sheet.page(0);
    QCOMPARE(bands[1].Kind, BandKind::Heading);
    const int headTop = qRound(bands[1].Top);
    const int headBottom = qRound(bands[1].Top + bands[1].Height);
    const int rowMid = qRound(bands[2].Top + bands[2].Height / 2);
    const int rowBottom = qRound(bands[2].Top + bands[2].Height);

    // Heading cells are grey inside and closed on all sides.
    QVERIFY(qAbs(gray(px(40), headTop + px(4)) - 240) < 8);
    QVERIFY(darkAround(px(40), headTop));
    QVERIFY(darkAround(px(40), headBottom));
    // The edges of three columns, each with a 52 mm name cell and a 10 mm units cell: 0, 52, 62
    // and so on up to 186.
    for (qreal x : {0.0, 52.0, 62.0, 114.0, 124.0, 176.0, 186.0})
        QVERIFY2(darkAround(px(x), headTop + px(2.5)), qPrintable(QString::number(x)));

    // Row cells continue the grid: left of the first, right of every one, and the bottom.
    QCOMPARE(gray(px(40), rowMid), 255);
    for (qreal x : {0.0, 52.0, 62.0, 114.0, 124.0, 176.0, 186.0})
        QVERIFY2(darkAround(px(x), rowMid), qPrintable(QString::number(x)));
    QVERIFY(darkAround(px(40), rowBottom));
    // No line runs through the middle of a cell.
    QCOMPARE(gray(px(30), rowMid), 255);
    QCOMPARE(gray(px(100), rowMid), 255);

    // The picture sits in the closing band; without the asset its place stays white.
    const PlacedBand &footer = bands.last();
    QCOMPARE(footer.Kind, BandKind::Footer);
    // Counts dark pixels in the picture's place, kept 1 mm inside the band's top so that no line
    // from above is counted.
    int dark = 0;
    for (int y = qRound(footer.Top) + px(1); y < qRound(footer.Top) + px(47); ++y)
        for (int x = px(142); x < px(183); ++x)
            dark += gray(x, y) < 128;
    if (QFile::exists(QStringLiteral(":/circles@2x.png")))
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
    else
        QCOMPARE(dark, 0);
}

void TestReport::sheetFontIsArialOrItsMetricTwin()
{
    const QString pdf = m_dir.filePath(QStringLiteral("fonts.pdf"));
    QVERIFY(renderPdf(makeReportData(namedSheet(), gmStandart, 100), pdf));
    SKIP_WITHOUT_PDF_TOOLS();
    const QString fonts = runTool(QStringLiteral("pdffonts"), {pdf});
    // The regular face must be followed by a blank after its name, so "LiberationSans-Bold" does
    // not pass for it. Liberation Sans has the letter widths of Arial, so lines break at the same
    // places with either font.
    const QRegularExpression regular(QStringLiteral("(Arial|LiberationSans)(MT)?\\s"));
    const QRegularExpression bold(QStringLiteral("(Arial|LiberationSans)[-,]?Bold"));
    QVERIFY2(fonts.contains(regular), qPrintable(fonts));
    QVERIFY2(fonts.contains(bold), qPrintable(fonts));
}

// The title is bold, the values regular: the PDF embeds both faces. Written on Windows through
// GDI, Qt's PDF writer once took the bold title's face for every text of the sheet.
void TestReport::sheetKeepsItsRegularAndBoldFaces()
{
    const QString pdf = m_dir.filePath(QStringLiteral("faces.pdf"));
    QVERIFY(renderPdf(makeReportData(namedSheet(), gmStandart, 100), pdf));
    // Reads the file's bytes itself, so this check also runs where the PDF tools are absent.
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Latin-1 gives one character for each byte, so the compressed parts of the file cannot upset
    // the search.
    const QString bytes = QString::fromLatin1(f.readAll());
    // Each embedded face is described once: /FontName /XXXXXX+Name.
    QSet<QString> faces;
    // An embedded subset's name begins with six capital letters and a plus sign. They are left out
    // of the match, because they could differ between two subsets of one face.
    const QRegularExpression name(QStringLiteral("/FontName\\s*/[A-Z]{6}\\+([^\\s/<>\\[\\]]+)"));
    for (auto it = name.globalMatch(bytes); it.hasNext();)
        faces.insert(it.next().captured(1));
    QCOMPARE(faces.size(), 2);
}

void TestReport::printerWritesPdfFile()
{
    // What the print dialog's PDF printer does: the same painting on a QPrinter.
    const QString pdf = m_dir.filePath(QStringLiteral("printer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    setSheetPageLayout(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TCharacterSheet sheet = namedSheet();
    fillTable(sheet.table(TCategory::Force), numbered(QStringLiteral("Навык"), 60));
    QVERIFY(printSheet(makeReportData(sheet, gmStandart, 100), printer));
    QVERIFY(QFileInfo(pdf).size() > 0);
    SKIP_WITHOUT_PDF_TOOLS();
    // The same 60 entries fill two pages here as they do on a QPdfWriter in
    // rowsContinueOnTheNextPage.
    QCOMPARE(pdfPages(pdf), 2);
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("(letter)")));
    QVERIFY(pdfText(pdf, 2).contains(QStringLiteral("Навык 60")));
}

void TestReport::unwritableFileIsReportedNotCrashed()
{
    QPdfWriter writer(m_dir.filePath(QStringLiteral("no/such/dir/sheet.pdf")));
    setSheetPageLayout(writer);
    // Qt's own warning about the file is expected. Qt Test fails the test if no such message
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    QVERIFY(!printSheet(makeReportData(namedSheet(), gmStandart, 100), writer));
}

namespace {

// Many rows in every group, some of them wrapping, so that the sheet runs over several pages.
TCharacterSheet longSheet()
{
    TCharacterSheet sheet = namedSheet();
    fillTable(sheet.table(TCategory::Force), numbered(QStringLiteral("Навык"), 70));
    fillTable(sheet.table(TCategory::Education),
              numbered(QStringLiteral("Знание предмета с длинным названием"), 40));
    fillTable(sheet.table(TCategory::Features), numbered(QStringLiteral("Особенность"), 50));
    fillTable(sheet.table(TCategory::Rituals), numbered(QStringLiteral("Ритуал"), 30));
    return sheet;
}

// Hidden entries are listed too, so a temporary file left behind by saving shows up.
QStringList entriesOf(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

void TestReport::savedPdfHoldsThePrintedPages()
{
    const TSheetReportData data = makeReportData(longSheet(), gmCountBonus, 0);
    // The print dialog's PDF printer, as the preview sets it up.
    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    setSheetPageLayout(printer);
    // Gives the printer the document title and the creator that are compared at the end of the
    // test.
    labelSheetDocument(printer, data);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    QVERIFY(printSheet(data, printer));

    const QString saved = m_dir.filePath(QStringLiteral("saved.pdf"));
    QString error;
    QVERIFY2(writeSheetPdf(data, saved, error), qPrintable(error));
    QVERIFY(error.isEmpty());

    SKIP_WITHOUT_PDF_TOOLS();
    const int pages = pdfPages(printed);
    // Makes sure that the sheet really runs over several pages, so that the comparison covers page
    // breaks.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QCOMPARE(pdfPages(saved), pages);
    // Compared by the text of each page and not by bytes, since two PDF writers need not produce
    // equal files.
    for (int page = 1; page <= pages; ++page)
        QCOMPARE(pdfText(saved, page), pdfText(printed, page));
    QVERIFY(pdfText(saved, pages).contains(QStringLiteral("Подсчет плюшек")));
    for (const QString &pdf : {saved, printed}) {
        QCOMPARE(pdfInfoField(pdf, QStringLiteral("Title")), QStringLiteral("Гром — Иван Петров"));
        QCOMPARE(pdfInfoField(pdf, QStringLiteral("Creator")),
                 QStringLiteral("Морвента. Генерация персонажа 2.0 beta"));
    }
}

void TestReport::savedPdfReplacesAFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Гром.pdf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old content is a long run of one letter. If any longer piece of it survived behind the
    // new data, the search for 100 of them in a row would find it.
    old.write(QByteArray(200000, 'x'));
    old.close();
    QString error;
    QVERIFY2(writeSheetPdf(makeReportData(namedSheet(), gmStandart, 100), path, error), qPrintable(error));
    // The folder holds just the target, so nothing used while writing was left beside it.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("Гром.pdf")});
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(!bytes.contains(QByteArray(100, 'x')));
    SKIP_WITHOUT_PDF_TOOLS();
    QCOMPARE(pdfPages(path), 1);
}

void TestReport::savedPdfFailureLeavesNothing_data()
{
    QTest::addColumn<QString>("target"); // relative to the test's folder
    QTest::addColumn<QString>("reason");
    // The %1 stands for the test's folder, whose name is not known until the test itself runs.
    QTest::newRow("missing folder") << "missing/Гром.pdf"
                                    << QDir::toNativeSeparators(
                                           QStringLiteral("папка «%1/missing» не существует"));
    QTest::newRow("a folder of that name") << "Гром.pdf"
                                           << "это папка, а не файл";
    // No old file to replace: the name itself is what the disk refuses.
    QTest::newRow("a name too long") << QString(300, QLatin1Char('x')) + QStringLiteral(".pdf")
                                     << "имя файла слишком длинное для этого диска";
}

void TestReport::savedPdfFailureLeavesNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Made for each row: in one it is the target that cannot be written, and in the others a
    // bystander that has to remain.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Гром.pdf")));
    const QString path = dir.filePath(target);
    QString error;
    QVERIFY(!writeSheetPdf(makeReportData(namedSheet(), gmStandart, 100), path, error));
    const QString folder = QDir::toNativeSeparators(dir.path());
    // Both values are filled in by one call, so a percent sign in the path is not taken for a
    // place marker. The reason is passed through arg() only if it has a marker, because Qt warns
    // when there is none.
    QCOMPARE(error, QStringLiteral("Не удалось сохранить лист персонажа в файл «%1»: %2.")
                        .arg(QDir::toNativeSeparators(path),
                             reason.contains(QLatin1Char('%')) ? reason.arg(folder) : reason));
    // Whatever the reason for the failure, the folder made above is still the sole entry, still a
    // folder and still empty.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("Гром.pdf")});
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Гром.pdf"))).isDir());
    QVERIFY(entriesOf(dir.filePath(QStringLiteral("Гром.pdf"))).isEmpty());
}

// --- the preview ---

void TestReport::previewToolBarOffersZoomPageSetupAndPrint()
{
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer);
    trimSheetPreview(dialog);
    QToolBar *bar = dialog.findChild<QToolBar *>();
    QVERIFY(bar);
    QStringList shown;
    // Starting with true makes a separator at the front fail like two in a row. The check after
    // the loop then rejects one at the end, and a bar that shows nothing.
    bool lastWasSeparator = true; // no separator leads the bar
    for (QAction *action : bar->actions()) {
        // Actions hidden by trimSheetPreview are still in the bar's list, so they are passed over.
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            QVERIFY2(!lastWasSeparator, "separators side by side or leading");
            lastWasSeparator = true;
            continue;
        }
        lastWasSeparator = false;
        // The zoom box is a widget and its action has no caption to compare, so a marker stands
        // for it in the list.
        shown << (qobject_cast<QComboBox *>(bar->widgetForAction(action)) ? QStringLiteral("<zoom box>")
                                                                          : action->text());
    }
    QVERIFY(!lastWasSeparator);
    QCOMPARE(shown, (QStringList{QStringLiteral("По ширине"), QStringLiteral("Страница целиком"),
                                 QStringLiteral("<zoom box>"), QStringLiteral("Уменьшить"),
                                 QStringLiteral("Увеличить"), QStringLiteral("Параметры страницы"),
                                 QStringLiteral("Печать")}));
}

void TestReport::previewOpensModalMaximisedAt100()
{
    TCharacterSheet sheet = namedSheet();
    fillTable(sheet.table(TCategory::Force), numbered(QStringLiteral("Навык"), 60));

    bool found = false;
    bool modal = false;
    bool maximised = false;
    qreal zoom = 0;
    int pages = 0;
    QString docName;
    QString creator;
    // showSheetPreview does not return while the dialog is open. The timer is started first and
    // fires inside the dialog's own event loop, where the lambda notes the state and then closes
    // it.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Never leave a dialog running: close whatever preview there is.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QPrintPreviewDialog *>(w))
                    d->reject();
            return;
        }
        // Results are copied to local variables, because the dialog cannot be asked once
        // showSheetPreview has returned.
        found = true;
        modal = dialog->isModal();
        maximised = dialog->windowState().testFlag(Qt::WindowMaximized);
        if (auto *view = dialog->findChild<QPrintPreviewWidget *>()) {
            zoom = view->zoomFactor();
            pages = view->pageCount();
        }
        docName = dialog->printer()->docName();
        creator = dialog->printer()->creator();
        // Ends the dialog's loop, which lets showSheetPreview return and the checks below run.
        dialog->reject();
    });
    showSheetPreview(nullptr, makeReportData(sheet, gmStandart, 100));

    // Stays false if the timer met no preview as the active modal window, which the other results
    // could not explain.
    QVERIFY(found);
    QVERIFY(modal);
    QVERIFY(maximised);
    QCOMPARE(zoom, 1.0);
    QCOMPARE(pages, 2);
    // A PDF printed from here is labelled as a saved one.
    QCOMPARE(docName, QStringLiteral("Гром — Иван Петров"));
    QCOMPARE(creator, QStringLiteral("Морвента. Генерация персонажа 2.0 beta"));
}

void TestReport::previewIsUsedByTheKeyboard()
{
    // Every control of the running preview is named and reached by Tab from the page view, which
    // has the focus and names the page shown; Ctrl+P prints from there.
    TCharacterSheet sheet = namedSheet();
    fillTable(sheet.table(TCategory::Force), numbered(QStringLiteral("Навык"), 60));
    QStringList stops;
    QStringList pageNames;
    bool printAsked = false;
    bool pageSetupEnabled = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        // Closes the preview on every way out of the lambda, the early return included; otherwise
        // showSheetPreview would keep the test waiting.
        const auto close = qScopeGuard([] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QPrintPreviewDialog *>(w))
                    d->reject();
        });
        auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
        // Tab and the focus checks need an active window with a focused widget. Without them the
        // lists stay empty and the comparisons below fail.
        if (!preview || !QTest::qWaitForWindowActive(dialog) || !QApplication::focusWidget())
            return;
        for (QAction *a : dialog->findChildren<QAction *>())
            if (a->text() == QStringLiteral("Параметры страницы"))
                pageSetupEnabled = a->isEnabled();
        QWidget *first = QApplication::focusWidget();
        QWidget *focus = first;
        // Follows Tab until the focus is back at the first widget. The limit of 12 ends the walk
        // if the focus never returns there; 8 stops are expected.
        for (int i = 0; i < 12 && focus; ++i) {
            stops << QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            if (focus == first)
                break;
        }
        // The page view's name is read before and after the change to page 2, so it must follow
        // the page shown.
        pageNames << QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name);
        preview->setCurrentPage(2);
        pageNames << QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name);
        // The print dialog that Ctrl+P opens is closed as soon as it shows.
        QTimer::singleShot(0, [&printAsked] {
            if (QWidget *asked = QApplication::activeModalWidget())
                if (!qobject_cast<QPrintPreviewDialog *>(asked)) {
                    printAsked = true;
                    asked->close();
                }
        });
        // The print dialog runs its own loop inside this call, so the timer that closes it had to
        // be set beforehand.
        QTest::keyClick(first, Qt::Key_P, Qt::ControlModifier);
    });
    showSheetPreview(nullptr, makeReportData(sheet, gmStandart, 100));

    QStringList expected{QStringLiteral("Лист персонажа, страница 1 из 2"),
                         QStringLiteral("По ширине"),
                         QStringLiteral("Страница целиком"),
                         QStringLiteral("Масштаб"),
                         QStringLiteral("Уменьшить"),
                         QStringLiteral("Увеличить"),
                         QStringLiteral("Параметры страницы"),
                         QStringLiteral("Печать")};
#ifdef Q_OS_WIN
    // Qt for Windows disables the page setup where no printer is installed (as under Wine), and a
    // disabled button is no stop.
    if (!pageSetupEnabled)
        expected.removeAll(QStringLiteral("Параметры страницы"));
#else
    QVERIFY(pageSetupEnabled);
#endif
    // The order counts: it is the order in which Tab reaches the controls, starting with the page
    // view.
    QCOMPARE(stops, expected);
    QCOMPARE(pageNames, (QStringList{QStringLiteral("Лист персонажа, страница 1 из 2"),
                                     QStringLiteral("Лист персонажа, страница 2 из 2")}));
    QVERIFY(printAsked);
}

// The preview tests open widgets, so a full QApplication is needed.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
