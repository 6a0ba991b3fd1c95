// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The benchmarks of ./bench.sh. With no argument every benchmark runs; otherwise the numbers
// given (1 … 7). The exit code is 1 when a goal was missed. --smoke: one run of each, goals
// not judged (see harness.h).
#include "benchmarks.h"
#include "harness.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

// Runs the chosen benchmarks one after another in this process and turns the results they printed
// into an exit code. The same executable also serves as the child that benchmarks start, picked
// out by its first argument before anything else happens. Goals are judged only at the end, from
// the list that bench::print filled, so a missed goal does not keep later benchmarks from running,
// whereas a failed premise ends the process at once.
int main(int argc, char **argv)
{
    // Children branch off before the QApplication below: a process may hold only one, and
    // startupChild makes its own inside the time it measures.
    if (argc > 2 && std::strcmp(argv[1], "--startup-child") == 0)
        return startupChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--screenreader-child") == 0)
        return screenreaderChild(argc, argv);

    QApplication app(argc, argv);
    QStringList chosen = app.arguments().mid(1);
    // removeAll gives the number removed, so one call both detects the flag and strips it. With
    // "--smoke" alone, chosen is then empty and the full set runs.
    bench::setSmoke(chosen.removeAll(QStringLiteral("--smoke")) > 0);
    if (chosen.isEmpty())
        chosen = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                  QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("1")};
    std::printf("%s; every ratio is project / baseline from this same run.\n",
                bench::smoke() ? "Smoke run: one run each, goals not judged" : "Best of several runs each");
    // Numbers run in the order given, and a repeated one runs again. An unknown one is noticed
    // only at its turn, after those before it have run.
    for (const QString &b : chosen) {
        if (b == QLatin1String("1"))
            benchStartup();
        else if (b == QLatin1String("2"))
            benchBrowsing();
        else if (b == QLatin1String("3"))
            benchCharacters();
        else if (b == QLatin1String("4"))
            benchMagic();
        else if (b == QLatin1String("5"))
            benchReport();
        else if (b == QLatin1String("6"))
            benchAccessibility();
        else if (b == QLatin1String("7"))
            benchUndo();
        else
            bench::fail(QStringLiteral("no benchmark ") + b);
    }
    QStringList missed;
    for (const bench::TResult &r : bench::results())
        if (!r.met())
            missed << r.what;
    if (bench::smoke())
        std::printf("\nSmoke run done; its goals are not judged.\n");
    else
        std::printf("\n%s\n", missed.isEmpty() ? "Every goal met."
                                               : qPrintable(QStringLiteral("Goals missed: ") +
                                                            missed.join(QStringLiteral("; "))));
    // The condition is (nothing missed or smoke), so a smoke run that gets here returns 0 even
    // with names in missed.
    return missed.isEmpty() || bench::smoke() ? 0 : 1;
}
