// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// Makes Qt build the accessible interface of the sheet's spin buttons when an assistive tool asks
// for one. Each spin button calls it before anything it does can be heard of; the factory is
// installed once.
void installSheetAccessibility();
