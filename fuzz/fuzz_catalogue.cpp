/*
 * Feeds each libFuzzer input to checkCatalogue inside the shared runCheck frame.
 */
#include "checks/cataloguechecks.h"
#include "fuzztarget.h"

MORVENTA_FUZZ_TARGET(fuzzcheck::checkCatalogue)
