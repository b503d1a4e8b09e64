// mdtool new <file>: writes an empty program-metadata file, the form the
// driver hands the code generator before its first run.
// mdtool dump <file>: reads one and prints it (md_dump).  A test tool.
#include "metadata.h"
#include <cstdio>
#include <cstring>

namespace {
int run(Metadata *md, const char *verb, const char *path) {
  if (strcmp(verb, "new") == 0) {
    FILE *f = fopen(path, "wb");
    if (!f) return 1;
    bool ok = md_write(md, f);
    return fclose(f) == 0 && ok ? 0 : 1;
  }
  FILE *f = fopen(path, "rb");
  if (!f) return 1;
  bool ok = md_read(md, f);
  fclose(f);
  return ok && md_dump(md, stdout) ? 0 : 1;
}
} // namespace

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  Metadata *md = md_new();
  int status = run(md, argv[1], argv[2]);
  md_destroy(md);
  return status;
}
