// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// 4. Removing "Магия" from the sheet takes its 256 rituals with it, each looked up in a rituals
// catalogue of 10,000 entries.
#include "benchmarks.h"
#include "common/textfile.h"
#include "fixtures.h"
#include "harness.h"
#include "sheet/sheetsession.h"

#include <QTemporaryDir>

// Times deleting the magic row from a sheet that holds 256 rituals, and checks that they go with
// it and that the points come back. The kind's name ties the data together: it stands beside its
// catalogue in MagicList.txt, in the feature's brackets and in KnownMagicKinds. The baseline,
// readLinesBaseline, is defined in bench_browsing.cpp.
QStringList readLinesBaseline(const QString &path);

namespace {
constexpr int kEntries = 10000;
constexpr int kRitualRows = 256;
constexpr int kRuns = 15;
const QString kKind = QStringLiteral("Огненная");
} // namespace

void benchMagic()
{
    QTemporaryDir tmp;
    const QString appDir = fixtures::emptyAppDir(tmp.path());
    const QString rituals = appDir + QStringLiteral("Attributes/FireRituals.txt");
    fixtures::writeFile(appDir + QStringLiteral("Attributes/MagicList.txt"),
                        textfile::encodeLines({kKind + QStringLiteral("#FireRituals.txt")}));
    fixtures::writeFile(
        rituals, textfile::encodeLines(fixtures::catalogueLines(
                     kEntries, QStringLiteral("Ритуал"), QStringLiteral("ритуал"), QStringLiteral("2"))));

    // The rituals bought are the catalogue's last ones, the farthest for any search.
    TCharacterSheet sheet;
    // The magic must stay at row 0, which the delete command names. The second feature is there to
    // show that only that row goes.
    sheet.table(TCategory::Features).Rows = {
        {QStringLiteral("10"), QStringLiteral("Магия (") + kKind + QLatin1Char(')'), {}},
        {QStringLiteral("3"), QStringLiteral("Удача"), {}}};
    sheet.table(TCategory::Rituals).Rows.clear();
    // Runs from 9,744 to 9,999. The names must match the generated catalogue's for the lookups to
    // succeed.
    for (int i = kEntries - kRitualRows; i < kEntries; ++i)
        sheet.table(TCategory::Rituals)
            .Rows.append({QStringLiteral("2"), QStringLiteral("Ритуал%1").arg(i), {}});
    sheet.KnownMagicKinds = kKind;
    sheet.Points = 0;
    sheet.PointsShown = QStringLiteral("0");

    BenchPrompter prompter;
    TSheetSession s(appDir, prompter);
    const double project = bench::bestMs(
        kRuns, [&] { s.Sheet = sheet; },
        [&] { s.rowCommand(TCategory::Features, 0, RowCommand::DeleteRow); });
    bench::check(s.Sheet.table(TCategory::Rituals).isEmpty() &&
                     s.Sheet.table(TCategory::Features).rowCount() == 1,
                 QStringLiteral("the magic and its rituals were not removed"));
    // The sheet starts at 0 points, so this is the refund alone: 10 for the magic and 2 for each
    // of 256 rituals, 522 in all.
    bench::check(s.Sheet.Points == 10 + 2 * kRitualRows,
                 QStringLiteral("the refund is %1").arg(s.Sheet.Points));
    bench::check(prompter.shown.isEmpty(),
                 QStringLiteral("a message came up: ") + prompter.shown.join(QLatin1Char(' ')));

    const double baseline = bench::bestMs(kRuns, [&] { readLinesBaseline(rituals); });
    bench::printHeading(
        QStringLiteral("4. Removing \"Магия\" with 256 rituals, catalogue of 10,000 rituals"));
    bench::print({QStringLiteral("SGridKeyUp Delete on the magic row"), project, baseline,
                  QStringLiteral("ms"), bench::TGoal::Absolute, 50});
}
