#include "alert.h"

#include <cstdio>
#include <cstdlib>

void *xmalloc(uint32_t count) {
  void *p = calloc(1, count ? count : 1);
  if (!p) {
    fputs("out of memory\n", stderr);
    exit(1);
  }
  return p;
}
