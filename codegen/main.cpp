// qvgen: reads the whole program's p-code and writes one assembly file.
#include "run.h"

int main(int argc, char **argv) {
  cg_signalsFirst();
  return cg_run(argc, argv, nullptr);
}
