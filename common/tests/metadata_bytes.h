// The file form of a metadata object as a string, for the tests that
// need metadata files as fixtures.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "metadata.h"

inline std::string metadata_bytes(Metadata *md) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  md_write(md, f);
  fclose(f);
  std::string b(buf, len);
  free(buf);
  return b;
}
