// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// 7. Undo and redo on a sheet of 200 rows: one step each way in the main window, shown; the
// memory that 1,000 kept steps hold; and a long run of 100,000 attribute steps, of which the
// history keeps the last 10,000.
#include "app/characterdocument.h"
#include "app/sheethistory.h"
#include "app/stepnames.h"
#include "app/tmainform.h"
#include "benchmarks.h"
#include "common/textfile.h"
#include "fixtures.h"
#include "harness.h"
#include "sheet/sheetsession.h"
#include "storage/characterfile.h"
#include "storage/storagesession.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUndoStack>

#include <malloc.h>

namespace {

constexpr int kRows = 200;
constexpr int kSteps = 1000;
constexpr int kRuns = 30;
constexpr int kLongRun = 100000;

// 200 rows: spread over the nine tables as a player's sheet has them, or all in one.
TCharacterSheet sheetOfRows(bool oneTable)
{
    // The 200 rows fall to nine tables in turn, so each holds 22 and the first two get a 23rd (9 x
    // 22 + 2).
    TCharacterSheet s = fixtures::sheetWithRows(kRows);
    if (oneTable) {
        for (int i = 1; i < kCategoryCount; ++i) {
            s.Tables[0].Rows += s.Tables[size_t(i)].Rows;
            s.Tables[size_t(i)].clear();
        }
    }
    s.Points = 1000;
    s.PointsShown = QStringLiteral("1000");
    return s;
}

// Counts only the bytes malloc has handed out and not got back, so temporaries freed during the
// steps do not add to the difference of two readings.
qint64 heapBytes()
{
    return qint64(mallinfo2().uordblks);
}

// The heap that kSteps steps of changed units hold, each in the next row of the sheet.
qint64 keptStepsBytes(const QString &appDir, BenchPrompter &prompter, bool oneTable)
{
    CharacterDocument document(appDir, prompter);
    TSheetSession &s = document.session();
    document.storage().FormCreate();
    s.Sheet = sheetOfRows(oneTable);
    SheetHistory &history = document.history();
    const StepName name = stepnames::fixed(QStringLiteral("изменение"));
    const qint64 before = heapBytes();
    for (int k = 0; k < kSteps; ++k) {
        TSheetTable &t = s.Sheet.Tables[size_t(oneTable ? 0 : k % kCategoryCount)];
        const int row = (k / (oneTable ? 1 : kCategoryCount)) % t.rowCount();
        history.run([&] { t.Rows[row].Units = QString::number(k + 3); }, name);
    }
    const qint64 kept = heapBytes() - before;
    bench::check(history.stack().count() == kSteps,
                 QStringLiteral("%1 steps kept").arg(history.stack().count()));
    return kept;
}

struct LongRun
{
    double heapMb = 0;
    double stepUs = 0; // the mean step
    double undoUs = 0; // the mean undo, taking back every step kept
    int kept = 0;
};

// A player clicking the attributes' spin buttons kLongRun times on a sheet of 200 rows: the heap
// the steps hold and the time they take, each step named as the window names it.
LongRun attributeSteps(const QString &appDir, BenchPrompter &prompter)
{
    CharacterDocument document(appDir, prompter);
    TSheetSession &s = document.session();
    document.storage().FormCreate();
    s.Sheet = sheetOfRows(false);
    // Within the start's 100 points all the way: no message comes up.
    s.Sheet.Points = 50;
    s.Sheet.PointsShown = QStringLiteral("50");
    SheetHistory &history = document.history();
    const qint64 before = heapBytes();
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < kLongRun; ++k) {
        // Each attribute in turn one up, then each one down again: the points stay in range.
        const TCategory c = categoryAt(k % kAttributeCount);
        const bool up = (k / kAttributeCount) % 2 == 0;
        history.run([&] { up ? s.SpinButtonUpClick(c) : s.SpinButtonDownClick(c); }, stepnames::attribute(c));
    }
    LongRun r;
    r.stepUs = double(timer.nsecsElapsed()) / 1e3 / kLongRun;
    r.heapMb = double(heapBytes() - before) / (1024.0 * 1024.0);
    r.kept = history.stack().count();
    bench::check(r.kept == SheetHistory::kLimit, QStringLiteral("%1 steps kept").arg(r.kept));
    bench::check(prompter.shown.isEmpty(), QStringLiteral("a message came up: ") + prompter.shown.value(0));
    bench::check(r.kept > 0 && history.stack().undoText().startsWith(QStringLiteral("изменение")),
                 QStringLiteral("the attribute steps were not kept: ") + history.stack().undoText());
    timer.restart();
    while (history.stack().canUndo())
        history.undo();
    r.undoUs = double(timer.nsecsElapsed()) / 1e3 / r.kept;
    return r;
}

} // namespace

void benchUndo()
{
    QTemporaryDir tmp;
    const QString appDir = fixtures::emptyAppDir(tmp.path());
    for (const char *file : {"AllPlayers.txt", "MagicList.txt"})
        fixtures::writeFile(appDir + QStringLiteral("Attributes/") + QLatin1String(file), {});
    BenchPrompter prompter;

    TMainForm window(appDir, &prompter);
    window.show();
    QApplication::processEvents();
    window.session().Sheet = sheetOfRows(false);
    window.refresh();
    window.history().clear();
    window.history().run([&] { window.session().rowCommand(TCategory::Force, 3, RowCommand::DeleteRow); },
                         stepnames::rowDeleted(TCategory::Force, 3));
    window.refresh();
    const TCharacterSheet afterStep = window.session().Sheet;
    bench::check(window.history().stack().count() == 1 && afterStep.table(TCategory::Force).rowCount() == 22,
                 QStringLiteral("the row was not deleted as a step"));
    auto *undo = window.findChild<QAction *>(QStringLiteral("acUndo"));
    auto *redo = window.findChild<QAction *>(QStringLiteral("acRedo"));
    const double undoMs = bench::bestMs(
        kRuns, [&] { redo->trigger(); }, [&] { undo->trigger(); });
    bench::check(window.session().Sheet.table(TCategory::Force).rowCount() == 23,
                 QStringLiteral("the undo did not bring the row back"));
    const double redoMs = bench::bestMs(
        kRuns, [&] { undo->trigger(); }, [&] { redo->trigger(); });
    bench::check(window.session().Sheet.table(TCategory::Force).rowCount() == 22,
                 QStringLiteral("the redo did not delete the row again"));
    // What showing any change costs: the window shows and paints the sheet once.
    const double refreshMs = bench::bestMs(kRuns, [&] {
        window.refresh();
        window.repaint();
    });
    bench::check(prompter.shown.isEmpty(),
                 QStringLiteral("a message came up: ") + prompter.shown.join(QLatin1Char(' ')));

    const double spreadMb = double(keptStepsBytes(appDir, prompter, false)) / (1024.0 * 1024.0);
    const double oneTableMb = double(keptStepsBytes(appDir, prompter, true)) / (1024.0 * 1024.0);
    // A step kept as the record a save writes, for comparison.
    const double recordsMb = double(kSteps) *
                             double(textfile::encodeLines(ComposeRecord(afterStep, gmStandart, 100)).size()) /
                             (1024.0 * 1024.0);

    const LongRun longRun = attributeSteps(appDir, prompter);

    bench::printHeading(
        QStringLiteral("7. Undo and redo, sheet of 200 rows (baseline: the window shown once; "
                       "1,000 saved records)"));
    bench::print({QStringLiteral("undo of a Delete, shown"), undoMs, refreshMs, QStringLiteral("ms"),
                  bench::TGoal::Absolute, 16});
    bench::print({QStringLiteral("redo of a Delete, shown"), redoMs, refreshMs, QStringLiteral("ms"),
                  bench::TGoal::Absolute, 16});
    bench::print({QStringLiteral("1,000 steps kept, rows in 9 tables"), spreadMb, recordsMb,
                  QStringLiteral("MB"), bench::TGoal::Absolute, 10});
    bench::print({QStringLiteral("1,000 steps kept, rows in 1 table"), oneTableMb, recordsMb,
                  QStringLiteral("MB"), bench::TGoal::Absolute, 10});
    bench::print({QStringLiteral("100,000 attribute steps: heap held"), longRun.heapMb, recordsMb,
                  QStringLiteral("MB"), bench::TGoal::Absolute, 50});
    // 100,000 steps kept whole within 50 MB: what one step may cost.
    bench::print({QStringLiteral("heap of one kept attribute step"),
                  longRun.heapMb * 1024 * 1024 / longRun.kept, recordsMb * 1024 * 1024 / kSteps,
                  QStringLiteral("B"), bench::TGoal::Absolute, double(50 * 1024 * 1024 / kLongRun)});
    bench::print({QStringLiteral("100,000 attribute steps: each"), longRun.stepUs, refreshMs * 1000,
                  QStringLiteral("µs"), bench::TGoal::Absolute, 1000});
    bench::print({QStringLiteral("undo of each of the 10,000 kept"), longRun.undoUs, refreshMs * 1000,
                  QStringLiteral("µs"), bench::TGoal::Absolute, 1000});
}
