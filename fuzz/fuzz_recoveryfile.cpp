// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "checks/recoverychecks.h"
#include "fuzztarget.h"

MORVENTA_FUZZ_TARGET(fuzzcheck::checkRecoveryFile)
