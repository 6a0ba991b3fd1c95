// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <functional>

class IPrompter;

// Runs one command. A failure it does not handle ends the command and is shown in an error
// box; a silent abort ends it quietly. Nothing is ever thrown past this point, so no exception
// crosses the event loop. Returns true when the command ran to its end.
bool runGuarded(IPrompter &prompter, const std::function<void()> &command);
