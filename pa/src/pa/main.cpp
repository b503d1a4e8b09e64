// Process entry of olm-fold.
#include "osdep.h"

namespace pa {
int run(int argc, char **argv);
}

int main(int argc, char **argv) {
  // Before anything is created: a fatal signal removes the work files.
  osdep_installSignals();
  return pa::run(argc, argv);
}
