// 1. Start-up: the main window with the shipped catalogues and 1,000 players, from creation until
// the event loop is idle, against a bare main window of the same size with a menu bar and a tool
// bar. Time in this process (after one warm-up of each, so fonts and styles are loaded) and in a
// fresh process of each kind; peak memory from the fresh processes.
#include "app/tmainform.h"
#include "benchmarks.h"
#include "common/textfile.h"
#include "fixtures.h"
#include "harness.h"
#include "sheet/sheetsession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <memory>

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

// What the baseline must copy of the real window: its size and the shape of its bars.
struct TShape
{
    QSize size;
    QStringList menus; // per menu "title:actions"
    int toolActions = 0;

    QStringList toArgs() const
    {
        return {QString::number(size.width()), QString::number(size.height()), menus.join(QLatin1Char('|')),
                QString::number(toolActions)};
    }
    static TShape fromArgs(char **argv)
    {
        TShape s;
        s.size = QSize(QByteArray(argv[0]).toInt(), QByteArray(argv[1]).toInt());
        s.menus = QString::fromUtf8(argv[2]).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        s.toolActions = QByteArray(argv[3]).toInt();
        return s;
    }
};

TShape shapeOf(QMainWindow &w)
{
    TShape s;
    s.size = w.size();
    for (QAction *a : w.menuBar()->actions())
        if (a->menu())
            s.menus << a->text() + QLatin1Char(':') + QString::number(a->menu()->actions().size());
    for (QToolBar *t : w.findChildren<QToolBar *>())
        s.toolActions += int(t->actions().size());
    return s;
}

std::unique_ptr<QMainWindow> baselineWindow(const TShape &shape)
{
    auto w = std::make_unique<QMainWindow>();
    for (const QString &m : shape.menus) {
        const qsizetype colon = m.lastIndexOf(QLatin1Char(':'));
        QMenu *menu = w->menuBar()->addMenu(m.left(colon));
        for (int i = 0, n = m.mid(colon + 1).toInt(); i < n; ++i)
            menu->addAction(QStringLiteral("Пункт %1").arg(i));
    }
    QToolBar *bar = w->addToolBar(QStringLiteral("Команды"));
    for (int i = 0; i < shape.toolActions; ++i)
        bar->addAction(QStringLiteral("К%1").arg(i));
    w->setCentralWidget(new QWidget);
    w->resize(shape.size);
    return w;
}

QString prepareAppDir(const QString &dir)
{
    const QString appDir = fixtures::copyShippedData(dir);
    fixtures::writeFile(appDir + QStringLiteral("Attributes/AllPlayers.txt"),
                        textfile::encodeLines(fixtures::playersIndexLines(kPlayers)));
    return appDir;
}

struct TChildFigures
{
    double ms = 1e9;
    qint64 hwmKb = -1;
};

TChildFigures runChildren(const QStringList &args)
{
    TChildFigures best;
    for (int i = 0; i < kChildRuns; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--startup-child")} + args);
        bench::check(p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                     QStringLiteral("the start-up child failed: ") +
                         QString::fromLocal8Bit(p.readAllStandardError()));
        const QStringList out = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '));
        bench::check(out.size() == 4 && out[0] == QLatin1String("ms"),
                     QStringLiteral("the child said ") + out.join(' '));
        best.ms = qMin(best.ms, out[1].toDouble());
        const qint64 hwm = out[3].trimmed().toLongLong();
        best.hwmKb = best.hwmKb < 0 ? hwm : qMin(best.hwmKb, hwm);
    }
    return best;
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
    const auto project = [&] {
        window = std::make_unique<TMainForm>(appDir, &prompter);
        window->show();
        waitIdle();
    };
    project();
    const TShape shape = shapeOf(*window);
    bench::check(prompter.shown.isEmpty(),
                 QStringLiteral("start-up showed ") + prompter.shown.join(QStringLiteral(" | ")));
    bench::check(static_cast<TMainForm &>(*window).session().PlayersList.size() == kPlayers,
                 QStringLiteral("the players were not listed"));
    const auto baseline = [&] {
        window = baselineWindow(shape);
        window->show();
        waitIdle();
    };
    drop();
    baseline();
    drop();

    const double projectMs = bench::bestMs(kRuns, drop, project);
    const double baselineMs = bench::bestMs(kRuns, drop, baseline);
    drop();

    const TChildFigures projectChild = runChildren({QStringLiteral("project"), appDir});
    const TChildFigures baselineChild = runChildren(QStringList{QStringLiteral("baseline")} + shape.toArgs());

    bench::printHeading(QStringLiteral("1. Start-up: shipped catalogues, 1,000 players, window %1 x %2")
                            .arg(shape.size.width())
                            .arg(shape.size.height()));
    bench::print({QStringLiteral("create, show, idle (warm)"), projectMs, baselineMs, QStringLiteral("ms"),
                  bench::TGoal::Ratio, 1.5});
    bench::print({QStringLiteral("the same in a fresh process"), projectChild.ms, baselineChild.ms,
                  QStringLiteral("ms"), bench::TGoal::Ratio, 1.5});
    bench::TResult memory{QStringLiteral("peak memory of a fresh process"),
                          projectChild.hwmKb / 1024.0,
                          baselineChild.hwmKb / 1024.0,
                          QStringLiteral("MB"),
                          bench::TGoal::Excess,
                          20};
    bench::print(memory);
}

int startupChild(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    const QString kind = QString::fromLatin1(argv[2]);
    QApplication app(argc, argv);
    BenchPrompter prompter;
    std::unique_ptr<QMainWindow> window;
    if (kind == QLatin1String("project") && argc == 4) {
        window = std::make_unique<TMainForm>(QString::fromLocal8Bit(argv[3]), &prompter);
    } else if (kind == QLatin1String("baseline") && argc == 7) {
        window = baselineWindow(TShape::fromArgs(argv + 3));
    } else {
        std::fprintf(stderr,
                     "usage: --startup-child project <appDir> | baseline <w> <h> <menus> <actions>\n");
        return 2;
    }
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
