// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "harness.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace bench {

namespace {
// Times code, stops the run when a premise fails, and prints and judges the figures. Two values
// are shared by the whole process: the smoke flag, which runs() reads at each call and which must
// therefore be set before the first timing, and the list of results. print() is what adds to that
// list, so a figure that is never printed cannot count towards the exit code. Neither value is
// locked; the functions are meant for one thread.
QVector<TResult> g_results;
bool g_smoke = false;
} // namespace

void setSmoke(bool on)
{
    g_smoke = on;
}

bool smoke()
{
    return g_smoke;
}

int runs(int n)
{
    return g_smoke ? qMin(n, 1) : n;
}

// n must be at least 1: with no run, best would keep its starting maximum and come out as an
// enormous time.
double bestMs(int n, const std::function<void()> &setup, const std::function<void()> &body)
{
    qint64 best = std::numeric_limits<qint64>::max();
    QElapsedTimer t;
    for (int i = 0, total = runs(n); i < total; ++i) {
        setup();
        // Restarted after setup, which keeps the set-up out of the measured time.
        t.start();
        body();
        best = qMin(best, t.nsecsElapsed());
    }
    return double(best) / 1e6;
}

// The kernel's high-water mark does not fall when memory is freed, so a figure for one window
// needs a process that showed nothing else.
qint64 peakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString status = QString::fromLatin1(f.readAll());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(status);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

void fail(const QString &why)
{
    // Exit code 2 sets a failed premise apart from the 1 that main returns for a missed goal.
    std::fprintf(stderr, "benchmark premise failed: %s\n", qPrintable(why));
    std::exit(2);
}

bool TResult::met() const
{
    switch (goal) {
    case TGoal::Ratio:
        // Both limits are inclusive and both must hold: 120 ms against 100 ms meets a ratio of
        // 1.25, but misses if absoluteLimit is 100.
        return ratio() <= limit && (absoluteLimit < 0 || project <= absoluteLimit);
    case TGoal::Absolute:
        return project <= limit;
    case TGoal::Excess:
        return project - baseline <= limit;
    case TGoal::None:
        return true;
    }
    return true;
}

void printHeading(const QString &title)
{
    std::printf("\n%s\n", qPrintable(title));
    std::printf("  %-34s %12s %12s %7s   %-22s\n", "", "project", "baseline", "ratio", "goal");
}

void print(const TResult &r)
{
    QString goal;
    const QString u = r.unit;
    switch (r.goal) {
    case TGoal::Ratio:
        goal = QStringLiteral("ratio <= %1").arg(r.limit);
        if (r.absoluteLimit >= 0)
            goal += QStringLiteral(", <= %1 %2").arg(r.absoluteLimit).arg(u);
        break;
    case TGoal::Absolute:
        goal = QStringLiteral("<= %1 %2").arg(r.limit).arg(u);
        break;
    case TGoal::Excess:
        goal = QStringLiteral("<= baseline + %1 %2").arg(r.limit).arg(u);
        break;
    case TGoal::None:
        goal = QStringLiteral("-");
        break;
    }
    const QString verdict = r.goal == TGoal::None ? QString()
                            : r.met()             ? QStringLiteral("met")
                                                  : QStringLiteral("MISSED");
    std::printf("  %-34s %9.2f %-2s %9.2f %-2s %7.2f   %-22s %s\n", qPrintable(r.what), r.project,
                qPrintable(u), r.baseline, qPrintable(u), r.ratio(), qPrintable(goal), qPrintable(verdict));
    // Piped output is buffered in blocks; flushing shows each row as soon as it is measured.
    std::fflush(stdout);
    g_results.append(r);
}

const QVector<TResult> &results()
{
    return g_results;
}

} // namespace bench
