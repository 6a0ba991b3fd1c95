// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// 5. The printed sheet of a character with 200 rows: its data, its layout and the drawing of
// every page into a PDF.
#include "benchmarks.h"
#include "fixtures.h"
#include "harness.h"
#include "report/sheetreportdata.h"
#include "report/ui/sheetpainter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 200;
constexpr int kRuns = 7;

} // namespace

void benchReport()
{
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("sheet.pdf"));
    const TCharacterSheet sheet = fixtures::sheetWithRows(kRows);

    int pages = 0;
    {
        QPdfWriter writer(tmp.filePath(QStringLiteral("layout.pdf")));
        setSheetPageLayout(writer);
        pages = TSheetPainter(makeReportData(sheet, gmStandart, 100), writer).pageCount();
    }
    const double project = bench::bestMs(kRuns, [&] {
        const TSheetReportData data = makeReportData(sheet, gmStandart, 100);
        QPdfWriter writer(pdf);
        setSheetPageLayout(writer);
        bench::check(printSheet(data, writer), QStringLiteral("the sheet could not be printed"));
    });
    bench::check(QFile(pdf).size() > 1000, QStringLiteral("no PDF was written"));

    // The same pages with the same row texts in the same font, drawn at fixed places.
    QStringList texts;
    for (const TSheetTable &t : sheet.Tables)
        for (const TSheetRow &r : t.Rows)
            texts << r.Price << r.Name << r.Units;
    const double baseline = bench::bestMs(kRuns, [&] {
        QPdfWriter writer(pdf);
        setSheetPageLayout(writer);
        QPainter painter(&writer);
        painter.setFont(QFont(sheetFontFamily(), 9));
        const int perPage = int(texts.size() + pages - 1) / pages;
        for (int i = 0; i < texts.size(); ++i) {
            if (i > 0 && i % perPage == 0)
                writer.newPage();
            painter.drawText(QPointF(100 + (i % 3) * 1500, 200 + (i % perPage) * 60), texts.at(i));
        }
    });

    bench::printHeading(
        QStringLiteral("5. Printed sheet of a character with 200 rows (%1 pages)").arg(pages));
    bench::print({QStringLiteral("data + layout + PDF"), project, baseline, QStringLiteral("ms"),
                  bench::TGoal::Absolute, 300});

    // A damaged file's names: a rank of 100,000 letters and a feature of 50,000, no blank in either.
    TCharacterSheet huge = fixtures::characterSheet(QStringLiteral("Печатный"), 3);
    huge.Identity.Rank = QString(100000, QChar(0x0440));
    huge.table(TCategory::Features).Rows = {{QStringLiteral("1"), QString(50000, QChar(0x043E)), QString()}};
    const double hugePdf = bench::bestMs(3, [&] {
        QPdfWriter writer(pdf);
        setSheetPageLayout(writer);
        bench::check(printSheet(makeReportData(huge, gmStandart, 100), writer),
                     QStringLiteral("the sheet could not be printed"));
    });
    // What the preview does before it opens: every page drawn for the printer's resolution.
    QPrinter printer(QPrinter::HighResolution);
    setSheetPageLayout(printer);
    QPrintPreviewWidget preview(&printer);
    const TSheetReportData hugeData = makeReportData(huge, gmStandart, 100);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                     [&hugeData](QPrinter *target) { printSheet(hugeData, *target); });
    const double hugePreview = bench::bestMs(3, [&] { preview.updatePreview(); });
    bench::check(preview.pageCount() >= 1, QStringLiteral("the preview has no page"));
    bench::print({QStringLiteral("huge rank and feature name: PDF"), hugePdf, baseline, QStringLiteral("ms"),
                  bench::TGoal::Absolute, 1000});
    bench::print({QStringLiteral("the same in the preview"), hugePreview, baseline, QStringLiteral("ms"),
                  bench::TGoal::Absolute, 1000});
}
