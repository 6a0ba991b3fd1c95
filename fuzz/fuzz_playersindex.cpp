/*
 * Runs checkPlayersIndex on each input; a broken property aborts the process.
 */
#include "checks/listchecks.h"
#include "fuzztarget.h"

MORVENTA_FUZZ_TARGET(fuzzcheck::checkPlayersIndex)
