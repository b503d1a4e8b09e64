// mdtool new <file>: writes an empty program-metadata file, the form the
// driver hands the code generator before its first run.
// mdtool dump <file>: reads one and prints it (md_dump).  A test tool.
#include "metadata.h"
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  Metadata *md = md_new();
  if (strcmp(argv[1], "new") == 0) {
    FILE *f = fopen(argv[2], "wb");
    if (!f || !md_write(md, f)) return 1;
    return fclose(f) == 0 ? 0 : 1;
  }
  FILE *f = fopen(argv[2], "rb");
  if (!f || !md_read(md, f)) return 1;
  fclose(f);
  return md_dump(md, stdout) ? 0 : 1;
}
