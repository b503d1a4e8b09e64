// cgdump <dump file> <qvgen arguments>: runs the reader with qvgen's
// command line, ends after reading and writes the program dump.  A test
// tool, never staged.
#include "run.h"
#include <cstdio>

int main(int argc, char **argv) {
  cg_signalsFirst();
  if (argc < 2) {
    fprintf(stderr, "usage: cgdump <dump file> <qvgen arguments>\n");
    return 2;
  }
  const char *dump = argv[1];
  argv[1] = argv[0];
  return cg_run(argc - 1, argv + 1, dump);
}
