// mdempty <file>: writes an empty program-metadata file, the form the
// driver hands the code generator before its first run.  A test tool.
#include "metadata.h"
#include <cstdio>

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  Metadata *md = md_new();
  FILE *f = fopen(argv[1], "wb");
  if (!f || !md_write(md, f)) return 1;
  return fclose(f) == 0 ? 0 : 1;
}
