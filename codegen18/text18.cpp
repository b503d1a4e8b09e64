// Formatted appends to builder texts.
#include "text18.h"
#include <cstdarg>
#include <cstdio>

void text18_add(std::string &s, const char *fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  s += buf;
}
