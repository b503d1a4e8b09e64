// qvconv: the debug-format converter.
#include "conv.h"
#include "osdep.h"

int main(int argc, char **argv) {
  osdep_installSignals();
  return qvcv_main(argc, argv);
}
