// qv8-cc, the gcc-style compiler driver.
#include <cstdlib>

#include "alert.h"
#include "cmdline.h"
#include "debug.h"
#include "options.h"
#include "options_process.h"
#include "osdep.h"
#include "selftests/selftests.h"

// Sets up signals and the self-test hook, then leaves the run to cmdline_driver with
// options_process; cleanup calls db_zipFinish before it exits.
void cleanup(int status) {
  db_zipFinish();
  exit(status);
}

int main(int argc, char **argv) {
  osdep_installSignals();
  option_selfTest = selftests_option;
  return cmdline_driver(argc, argv, options_process, CMDLINE_CMDFILE_ALWAYS,
                        &option_state.verbosity);
}
