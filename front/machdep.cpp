// OLM target facts.  See machdep.h.
#include "machdep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Copies a fixed table of names into a vector, sorts it and prints it, so a new name may be added
// anywhere in the table. Names that are equal once strspn has skipped their underscores are
// ordered by their full text, which makes the output independent of the table order.
void machdep_printBuiltins(void) {
  static const char *const names[] = {
      "__builtin_olm_nop",           "__builtin_olm_sei",
      "__builtin_olm_cli",           "__builtin_olm_sleep",
      "__builtin_olm_wdr",           "__builtin_olm_swap",
      "__builtin_olm_fmul",          "__builtin_olm_fmuls",
      "__builtin_olm_fmulsu",        "__builtin_olm_delay_cycles",
      "__builtin_olm_flash_segment", "__builtin_olm_insert_bits",
      "__builtin_olm_nops",          "__builtin_software_breakpoint"};
  std::vector<const char *> sorted(std::begin(names), std::end(names));
  auto bare = [](const char *s) { return s + strspn(s, "_"); };
  std::sort(sorted.begin(), sorted.end(), [&](const char *a, const char *b) {
    int c = strcmp(bare(a), bare(b));
    return c != 0 ? c < 0 : strcmp(a, b) < 0;
  });
  for (const char *n : sorted)
    printf("%s\n", n);
}
