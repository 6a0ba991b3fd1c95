#pragma once

#include <QString>

// The five benchmarks, numbered as ./bench.sh prints them.
void benchStartup();    // 1
void benchBrowsing();   // 2
void benchCharacters(); // 3
void benchMagic();      // 4
void benchReport();     // 5

// Runs in a child process of its own for the start-up's peak memory: shows one window
// ("project", "plain" or "bare") until idle and prints its figures. Returns the exit code.
int startupChild(int argc, char **argv);
