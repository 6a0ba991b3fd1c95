// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QVector>

#include <functional>

// Hand-timed benchmarks: the best of a number of runs, each after an untimed set-up, so that a
// stray scheduler hiccup never decides a figure.
namespace bench {

// A smoke run goes once through every benchmark: its premises are checked and its figures
// printed, but from one run each, so no goal decides its exit code. CTest runs it, so that the
// benchmarks keep building and working between runs of ./bench.sh.
void setSmoke(bool on);
bool smoke();
// The number of runs to take: n, or one in a smoke run.
int runs(int n);

// The best wall time of body in milliseconds over runs(n) runs; setup runs before every run
// and is not timed.
double bestMs(int n, const std::function<void()> &setup, const std::function<void()> &body);
inline double bestMs(int n, const std::function<void()> &body)
{
    return bestMs(
        n, [] {}, body);
}

// Peak resident memory of this process so far (VmHWM), in kilobytes; -1 when unknown.
qint64 peakRssKb();

// A benchmark's premise did not hold (an operation found nothing, a file was not written):
// its figures would mean nothing, so the run stops.
[[noreturn]] void fail(const QString &why);
inline void check(bool ok, const QString &why)
{
    if (!ok)
        fail(why);
}

// Ratio: project / baseline; Absolute: the project's figure; Excess: project - baseline.
enum class TGoal { Ratio, Absolute, Excess, None };

struct TResult
{
    QString what;
    double project = 0;
    double baseline = 0;
    QString unit = QStringLiteral("ms");
    TGoal goal = TGoal::None;
    double limit = 0;          // the ratio or the absolute figure the goal allows
    double absoluteLimit = -1; // a second, absolute goal beside a ratio
    bool met() const;
    double ratio() const { return baseline > 0 ? project / baseline : 0; }
};

void printHeading(const QString &title);
void print(const TResult &r);
// Every result printed so far; the run's exit code says whether all goals were met.
const QVector<TResult> &results();

} // namespace bench
