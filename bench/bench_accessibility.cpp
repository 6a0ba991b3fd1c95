// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// 6. With a screen reader listening: opening a category of 10,000 entries and browsing it with Down, filling
// a 10,000-name character list, the refresh after each event and clicks on entries of enormous descriptions,
// through the main window, with the accessibility bridge on. Opening and filling are set against reading the
// file's lines. The figures come from a child process run by screenreader-session.sh (a virtual X server, the
// desktop accessibility bus, the bridge forced on and a listener for the events a screen reader
// follows), since the bridge only exists on a real display.
#include "app/editablecombobox.h"
#include "app/tmainform.h"
#include "benchmarks.h"
#include "catalogue/ui/entrylist.h"
#include "common/textfile.h"
#include "fixtures.h"
#include "harness.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/categorylabel.h"
#include "storage/characterfile.h"
#include "storage/storagesession.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kEntries = 10000;
constexpr int kCharacters = 10000;
constexpr int kRuns = 7;
const QString kPlayer = QStringLiteral("Игрок");
const char *const kChildFlag = "--screenreader-child";

void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void waitIdle()
{
    for (int i = 0; i < 3; ++i)
        runEvents(0);
}

// What any program must do at least: read the file's lines.
double readLinesMs(const QString &path)
{
    return bench::bestMs(kRuns, [&] {
        QFile f(path);
        bench::check(f.open(QIODevice::ReadOnly), QStringLiteral("cannot read ") + path);
        QStringDecoder decoder("windows-1251");
        const QString text = decoder(f.readAll());
        bench::check(text.split(QStringLiteral("\r\n")).size() > kEntries, QStringLiteral("too few lines"));
    });
}

// A screen reader that meets a window reads its tree once; the interfaces it made stay cached
// and take part in every later change.
int readTree(QAccessibleInterface *iface, int depth = 0)
{
    if (!iface || depth > 12)
        return 0;
    int seen = 1;
    iface->text(QAccessible::Name);
    iface->role();
    for (int i = 0; i < iface->childCount(); ++i)
        seen += readTree(iface->child(i), depth + 1);
    return seen;
}

struct TWorld
{
    QTemporaryDir tmp;
    QString appDir;
    QString catalogue;
    QString players;

    TWorld()
    {
        appDir = fixtures::copyShippedData(tmp.path());
        catalogue = appDir + QStringLiteral("Attributes/Force.txt");
        fixtures::writeFile(catalogue, textfile::encodeLines(fixtures::catalogueLines(
                                           kEntries, QStringLiteral("Навык"), QStringLiteral("простой"),
                                           QStringLiteral("1"))));
        fixtures::writeFile(appDir + QStringLiteral("Attributes/AllPlayers.txt"),
                            textfile::encodeLines({kPlayer + QStringLiteral("#p.txt")}));
        players = appDir + QStringLiteral("Characters/p.txt");
        QStringList lines;
        for (int i = 0; i < kCharacters; ++i)
            lines += ComposeRecord(fixtures::characterSheet(QStringLiteral("Персонаж%1").arg(i), i),
                                   gmStandart, 100);
        fixtures::writeFile(players, textfile::encodeLines(lines));
    }
};

template <class T> T *childOf(QWidget &window, const QString &name)
{
    T *w = window.findChild<T *>(name);
    bench::check(w, QStringLiteral("the main window has no ") + name);
    return w;
}

void report(const QString &what, double project, double baseline, double goalMs)
{
    std::printf("R\t%s\t%.3f\t%.3f\t%.0f\n", qPrintable(what), project, baseline, goalMs);
    std::fflush(stdout);
}

struct TBrowseSteps
{
    double meanMs = 0;
    double ninthDecileMs = 0; // nine steps in ten take no longer
    double slowestMs = 0;
};

// Down from the first entry through the list, as a screen reader user browses: each step, with
// the events it sends, is timed to the end of the refresh and the events it queued.
TBrowseSteps timeBrowsing(TMainForm &window, EntryList &list)
{
    window.activateWindow();
    list.setFocus(Qt::TabFocusReason);
    runEvents(100);
    bench::check(list.hasFocus(), QStringLiteral("the entry list did not take the focus"));
    const int steps = bench::smoke() ? 2 : 60;
    QElapsedTimer t;
    TBrowseSteps result;
    double total = 0;
    QVector<double> times;
    for (int i = 0; i < steps; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        t.start();
        QCoreApplication::sendEvent(&list, &press);
        QCoreApplication::sendEvent(&list, &release);
        waitIdle();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        total += ms;
        times << ms;
    }
    std::sort(times.begin(), times.end());
    result.meanMs = total / steps;
    result.ninthDecileMs = times.at(steps * 9 / 10 - (steps >= 10 ? 1 : 0));
    result.slowestMs = times.last();
    bench::check(window.session().Panel.Selected == steps - 1,
                 QStringLiteral("Down did not select the entries in turn"));
    bench::check(list.hasFocus(), QStringLiteral("browsing took the focus from the list"));
    return result;
}

} // namespace

int screenreaderChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000)
        runEvents(20);
    bench::check(QAccessible::isActive(), QStringLiteral("the accessibility bridge did not come up"));

    TWorld world;
    BenchPrompter prompter;
    TMainForm window(world.appDir, &prompter);
    window.show();
    // The bridge learns asynchronously which events the listener wants.
    runEvents(1000);
    bench::check(readTree(QAccessible::queryAccessibleInterface(&window)) > 50,
                 QStringLiteral("the window's accessibility tree is nearly empty"));

    CategoryLabel *force = childOf<CategoryLabel>(window, QStringLiteral("Force"));
    CategoryLabel *features = childOf<CategoryLabel>(window, QStringLiteral("Features"));
    EntryList *list = childOf<EntryList>(window, QStringLiteral("ListBox1"));
    const double open = bench::bestMs(
        kRuns,
        [&] {
            features->click();
            waitIdle();
        },
        [&] {
            force->click();
            waitIdle();
        });
    bench::check(list->count() == kEntries, QStringLiteral("the list does not hold every entry"));

    const TBrowseSteps browse = timeBrowsing(window, *list);

    EditableComboBox *names = childOf<EditableComboBox>(window, QStringLiteral("ENamePers"));
    EditableComboBox *player = childOf<EditableComboBox>(window, QStringLiteral("ENameMen"));
    TSheetSession &s = window.session();
    const double fill = bench::bestMs(
        kRuns,
        [&] {
            window.storage().CharacterList.clear();
            s.Sheet.Identity.PlayerName = kPlayer;
            window.refresh();
            waitIdle();
        },
        [&] {
            emit player->left();
            waitIdle();
        });
    bench::check(names->count() == kCharacters,
                 QStringLiteral("the character list does not hold every name"));
    bench::check(prompter.shown.isEmpty(),
                 QStringLiteral("a message came up: ") + prompter.shown.join(QLatin1Char(' ')));
    // Every event the window handles ends in a refresh, which must not walk the full lists.
    force->click();
    waitIdle();
    const double refresh = bench::bestMs(kRuns, [&] { window.refresh(); });
    bench::check(list->count() == kEntries && names->count() == kCharacters,
                 QStringLiteral("the lists were not full for the refresh"));
    features->click();
    window.storage().CharacterList.clear();
    window.refresh();
    waitIdle();
    const double refreshSmall = bench::bestMs(kRuns, [&] { window.refresh(); });

    // A damaged catalogue's enormous descriptions, read out as the box shows them.
    const THugeClicks huge = timeHugeDescriptions(world.appDir, prompter);

    const double readCatalogue = readLinesMs(world.catalogue);
    report(QStringLiteral("open a category of 10,000 entries"), open, readCatalogue, 100);
    // Each step shows the entry, as a click does, and the screen reader hears the entry's name.
    // The slowest step is shown beside them, with no goal: on a machine busy with other work it
    // is the step the scheduler happened to delay.
    report(QStringLiteral("browse 10,000 entries by Down: mean"), browse.meanMs, readCatalogue, 16);
    report(QStringLiteral("by Down: 9 steps in 10 within"), browse.ninthDecileMs, readCatalogue, 16);
    report(QStringLiteral("by Down: the slowest step"), browse.slowestMs, readCatalogue, 0);
    report(QStringLiteral("fill a list of 10,000 characters"), fill, readLinesMs(world.players), 100);
    // Against the same refresh with short lists; within one frame.
    report(QStringLiteral("refresh with both lists full"), refresh, refreshSmall, 16);
    // Against reading the 10,000-entry catalogue's lines, as in benchmark 2.
    report(QStringLiteral("entry of a 100,000-letter word"), huge.wordMs, readCatalogue, 100);
    report(QStringLiteral("entry of a 100,000-character line"), huge.lineMs, readCatalogue, 100);
    report(QStringLiteral("the word in the catalogue editor"), huge.editorWordMs, readCatalogue, 100);
    return 0;
}

void benchAccessibility()
{
    const QString session = QStringLiteral(MORVENTA_SOURCE_DIR "/bench/screenreader-session.sh");
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(session, {QCoreApplication::applicationFilePath(), QString::fromLatin1(kChildFlag)});
    bench::check(p.waitForFinished(240000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 QStringLiteral("the screen reader session failed (tools/setup.sh installs what it needs)"));

    bench::printHeading(QStringLiteral("6. With a screen reader listening (accessibility bridge on)"));
    int rows = 0;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 5 || f[0] != QLatin1String("R"))
            continue;
        const double goal = f[4].toDouble();
        bench::print({f[1], f[2].toDouble(), f[3].toDouble(), QStringLiteral("ms"),
                      goal > 0 ? bench::TGoal::Absolute : bench::TGoal::None, goal});
        ++rows;
    }
    bench::check(rows == 9, QStringLiteral("the screen reader session did not print every figure"));
}
