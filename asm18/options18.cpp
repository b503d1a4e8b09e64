// The options of qvasm18 that differ from the shared option reader's
// (asm/target.h): --errata=, --xinst, -F, -T, -mcpu=, -N words, -X, and a
// bare option naming the chip.
#include "alert.h"
#include "driver.h"
#include "insn18.h"
#include "strcache.h"
#include "target.h"
#include <cstdlib>
#include <cstring>
#include <strings.h>

bool tgt_long_option(const char *a) {
  if (prefix_nocase(a, "errata=")) {
    insn18_opt.errata = (uint32_t)strtoul(a + 7, nullptr, 10);
  } else if (strcasecmp(a, "xinst") == 0) {
    insn18_opt.xinst = true;
  } else {
    return false;
  }
  return true;
}

// The letters qvasm18 has; any other single-dash option names the chip
// while none is named.
static bool known_letter(int c) {
  return strchr("AaBCcEeFfHhIiLlNnOoRrTtVvWwXxm-", c) != nullptr;
}

bool tgt_option(const char *arg) {
  const char *rest = arg + 2;
  switch (arg[1]) {
  case 'F':
  case 'f':
    asm_opt.page_length = asm_page_number(rest);
    if (asm_opt.page_length < 0 || (asm_opt.page_length >= 1 && asm_opt.page_length <= 14))
      alert_num(835);
    return true;
  case 'T':
  case 't':
    asm_opt.page_width = asm_page_number(rest);
    if (asm_opt.page_width < 60) alert_num(834);
    return true;
  case 'm':
    if (strncmp(arg, "-mcpu=", 6) == 0) asm_opt.chip = cache_toLower(arg + 6);
    return true;
  case 'N':
  case 'n':
    if (prefix_nocase(arg, "-no_inline"))
      asm_opt.no_inline = true;
    else if (prefix_nocase(arg, "-no_pa"))
      asm_opt.no_pa = true;
    else if (prefix_nocase(arg, "-no_trans"))
      asm_opt.no_trans = true;
    return true;
  case 'X':
  case 'x':
    return true;
  default:
    if (known_letter(arg[1])) return false;
    if (!asm_opt.chip) asm_opt.chip = cache_toLower(arg + 1);
    return true;
  }
}
