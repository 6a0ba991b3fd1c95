/*
 * Makes checkCharacterFile the check that runs on each fuzz input.
 */
#include "checks/characterchecks.h"
#include "fuzztarget.h"

MORVENTA_FUZZ_TARGET(fuzzcheck::checkCharacterFile)
