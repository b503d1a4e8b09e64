// cg18probe: prints what a helper of the 18-series writer writes, for the
// scripts that run it in the simulator (never staged).
//   cg18probe shift <r|l> <s|u> <n> <operand>   the in-place shift text
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "helpers18.h"

int main(int argc, char **argv) {
  if (argc == 6 && strcmp(argv[1], "shift") == 0) {
    bool right = argv[2][0] == 'r';
    bool isSigned = argv[3][0] == 's';
    fputs(helpers18_shiftText(right, isSigned, (uint32_t)strtoul(argv[4], nullptr, 10), argv[5])
              .c_str(),
          stdout);
    return 0;
  }
  fprintf(stderr, "usage: cg18probe shift <r|l> <s|u> <n> <operand>\n");
  return 2;
}
