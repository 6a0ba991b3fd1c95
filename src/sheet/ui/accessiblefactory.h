// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// Makes Qt build the accessible interfaces of the sheet's own controls (category captions and spin
// buttons) when an assistive tool asks for them. Each control calls it before
// anything it does can be heard of; the factory is installed once.
void installSheetAccessibility();
