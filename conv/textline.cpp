// Whole text lines (see textline.h).
#include "textline.h"

#include <cstdint>
#include <cstdlib>

#include "linereader.h"

// Copies by length, not up to a null byte, frees getLineLen's buffer, and drops the newline first
// so that the carriage return comes last.
bool qvcv_readLine(FILE *in, std::string &line) {
  int64_t len = 0;
  char *p = getLineLen(in, &len, nullptr);
  if (!p) return false;
  line.assign(p, size_t(len));
  free(p);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}
