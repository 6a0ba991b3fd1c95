// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

class BenchPrompter;

// The seven benchmarks, numbered as ./bench.sh prints them.
void benchStartup();       // 1
void benchBrowsing();      // 2
void benchCharacters();    // 3
void benchMagic();         // 4
void benchReport();        // 5
void benchAccessibility(); // 6
void benchUndo();          // 7

// Runs in a child process of its own for the start-up's peak memory: shows one window
// ("project", "plain" or "bare") until idle and prints its figures. Returns the exit code.
int startupChild(int argc, char **argv);
// Runs under screenreader-session.sh with the accessibility bridge on and prints the figures of
// benchmark 6 for its parent. Returns the exit code.
int screenreaderChild(int argc, char **argv);

// Clicks on entries of one enormous word and of one enormous line in the main window, on a
// catalogue written into appDir, and on the word in the catalogue editor (benchmark 2;
// benchmark 6 with the bridge on).
struct THugeClicks
{
    double wordMs = 0;
    double lineMs = 0;
    double editorWordMs = 0;
};
THugeClicks timeHugeDescriptions(const QString &appDir, BenchPrompter &prompter);
