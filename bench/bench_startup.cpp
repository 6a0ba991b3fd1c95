// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// 1. Start-up: the main window with the shipped catalogues and 1,000 players, from creation until
// the event loop is idle, against the same widget tree built from standard Qt controls without
// the program's data, rules or refresh (plaintree.h), and, for information, against a bare main
// window of the same size with the same menus and a tool bar of its commands. Time in this
// process (after one warm-up of each, so fonts and styles are loaded) and in a fresh process of
// each kind; peak memory from the fresh processes.
#include "app/tmainform.h"
#include "benchmarks.h"
#include "common/textfile.h"
#include "fixtures.h"
#include "harness.h"
#include "plaintree.h"
#include "sheet/sheetsession.h"
#include "storage/storagesession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kPlayers = 1000;
constexpr int kRuns = 7;
constexpr int kChildRuns = 9;

// A zero timer fires once every pending event has been handled; three in a row let the
// layout and the first paint that they post run as well.
void waitIdle()
{
    for (int i = 0; i < 3; ++i) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

QString prepareAppDir(const QString &dir)
{
    const QString appDir = fixtures::copyShippedData(dir);
    fixtures::writeFile(appDir + QStringLiteral("Attributes/AllPlayers.txt"),
                        textfile::encodeLines(fixtures::playersIndexLines(kPlayers)));
    return appDir;
}

struct TFigures
{
    double ms = 1e9;
    qint64 hwmKb = -1;

    void take(double runMs, qint64 runKb)
    {
        ms = qMin(ms, runMs);
        hwmKb = hwmKb < 0 ? runKb : qMin(hwmKb, runKb);
    }
};

// The kinds take turns, run by run, so that a slow spell of the machine falls on each alike.
std::vector<TFigures> bestInTurns(int runs, const std::vector<std::function<void(TFigures &)>> &kinds)
{
    std::vector<TFigures> best(kinds.size());
    for (int i = 0, total = bench::runs(runs); i < total; ++i)
        for (size_t k = 0; k < kinds.size(); ++k)
            kinds[k](best[k]);
    return best;
}

// One start-up in a process of its own.
void runChild(const QStringList &args, TFigures &best)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--startup-child")} + args);
    bench::check(p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 QStringLiteral("the start-up child failed: ") +
                     QString::fromLocal8Bit(p.readAllStandardError()));
    const QStringList out = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '));
    bench::check(out.size() == 4 && out[0] == QLatin1String("ms"),
                 QStringLiteral("the child said ") + out.join(QLatin1Char(' ')));
    best.take(out[1].toDouble(), out[3].trimmed().toLongLong());
}

} // namespace

void benchStartup()
{
    QTemporaryDir tmp;
    const QString appDir = prepareAppDir(tmp.path());
    BenchPrompter prompter;

    std::unique_ptr<QMainWindow> window;
    const auto drop = [&] {
        window.reset();
        waitIdle();
    };
    const auto showing = [&](std::function<std::unique_ptr<QMainWindow>()> make) {
        return [&window, make] {
            window = make();
            window->show();
            waitIdle();
        };
    };
    const auto project = showing([&] { return std::make_unique<TMainForm>(appDir, &prompter); });
    project();
    bench::check(prompter.shown.isEmpty(),
                 QStringLiteral("start-up showed ") + prompter.shown.join(QStringLiteral(" | ")));
    bench::check(static_cast<TMainForm &>(*window).storage().PlayersList.size() == kPlayers,
                 QStringLiteral("the players were not listed"));
    const QVariantMap description = plaintree::describe(*window);
    const QSize size = window->size();
    const auto plain = showing([&] { return plaintree::build(description); });
    const auto bare = showing([&] { return plaintree::buildBare(description); });
    drop();
    plain();
    bench::check(window->size() == size && plaintree::sameControls(description, plaintree::describe(*window)),
                 QStringLiteral("the plain window differs from the one it was taken from"));
    drop();
    bare();
    drop();

    const auto timed = [&](const std::function<void()> &body) {
        return [&drop, body](TFigures &best) { best.take(bench::bestMs(1, drop, body), -1); };
    };
    const std::vector<TFigures> warm = bestInTurns(kRuns, {timed(project), timed(plain), timed(bare)});
    drop();

    const QString descriptionFile = tmp.filePath(QStringLiteral("plain-window"));
    bench::check(plaintree::save(description, descriptionFile),
                 QStringLiteral("cannot write ") + descriptionFile);
    const auto child = [](const QStringList &args) {
        return [args](TFigures &best) { runChild(args, best); };
    };
    const std::vector<TFigures> fresh =
        bestInTurns(kChildRuns, {child({QStringLiteral("project"), appDir}),
                                 child({QStringLiteral("plain"), descriptionFile}),
                                 child({QStringLiteral("bare"), descriptionFile})});

    bench::printHeading(QStringLiteral("1. Start-up: shipped catalogues, 1,000 players, window %1 x %2 of %3 "
                                       "widgets; baseline: the same widgets, plain")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(plaintree::controlCount(description)));
    const QString ms = QStringLiteral("ms");
    const QString mb = QStringLiteral("MB");
    const TFigures &projectRun = fresh[0], &plainRun = fresh[1], &bareRun = fresh[2];
    bench::print(
        {QStringLiteral("create, show, idle (warm)"), warm[0].ms, warm[1].ms, ms, bench::TGoal::Ratio, 1.25});
    bench::print({QStringLiteral("the same in a fresh process"), projectRun.ms, plainRun.ms, ms,
                  bench::TGoal::Ratio, 1.25, 100});
    bench::print({QStringLiteral("peak memory of a fresh process"), projectRun.hwmKb / 1024.0,
                  plainRun.hwmKb / 1024.0, mb, bench::TGoal::Excess, 20});
    // For information: the figures beside a window without a client area.
    bench::print({QStringLiteral("warm, against a bare window"), warm[0].ms, warm[2].ms, ms});
    bench::print({QStringLiteral("fresh, against a bare window"), projectRun.ms, bareRun.ms, ms});
    bench::print({QStringLiteral("memory, against a bare window"), projectRun.hwmKb / 1024.0,
                  bareRun.hwmKb / 1024.0, mb});
}

int startupChild(int argc, char **argv)
{
    const QString kind = QString::fromLatin1(argv[2]);
    const bool plain = kind == QLatin1String("plain") || kind == QLatin1String("bare");
    if (argc != 4 || (!plain && kind != QLatin1String("project"))) {
        std::fprintf(stderr, "usage: --startup-child project <appDir> | plain <file> | bare <file>\n");
        return 2;
    }
    // The description is the benchmark's input, not part of a start-up.
    const QVariantMap description = plain ? plaintree::load(QString::fromLocal8Bit(argv[3])) : QVariantMap();
    if (plain && description.isEmpty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[3]);
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    BenchPrompter prompter;
    std::unique_ptr<QMainWindow> window;
    if (kind == QLatin1String("project"))
        window = std::make_unique<TMainForm>(QString::fromLocal8Bit(argv[3]), &prompter);
    else if (kind == QLatin1String("plain"))
        window = plaintree::build(description);
    else
        window = plaintree::buildBare(description);
    window->show();
    waitIdle();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!prompter.shown.isEmpty()) {
        std::fprintf(stderr, "start-up showed %s\n", qPrintable(prompter.shown.join(QStringLiteral(" | "))));
        return 3;
    }
    std::printf("ms %.3f hwm %lld\n", ms, static_cast<long long>(bench::peakRssKb()));
    return 0;
}
