/*
 * Gives each input to checkRemoveCharacter, which tries removals and replacements.
 */
#include "checks/removechecks.h"
#include "fuzztarget.h"

MORVENTA_FUZZ_TARGET(fuzzcheck::checkRemoveCharacter)
