// qvmerge: the stand-alone hex utility.
#include <cstdlib>

#include "alert.h"
#include "cmdline.h"
#include "debug.h"
#include "frontend.h"
#include "install.h"
#include "osdep.h"

// Runs the hex front end on the collected arguments and exits with its status, going through
// cleanup so that db_zipFinish runs before exit.
const char *alert_appName(void) {
  return "qvmerge";
}

void cleanup(int status) {
  db_zipFinish();
  exit(status);
}

int main(int argc, char **argv) {
  osdep_installSignals();
  Vector *args = cmdline_args(argc, argv);
  cleanup(qvmerge_frontEnd(args, argc > 0 && argv[0] ? argv[0] : "qvmerge"));
}
