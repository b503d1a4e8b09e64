// The 18-series chip module of korc18.
#include "chip.h"
#include "chipinfo.h"
#include "debug.h"
#include "driver.h"
#include "memspace.h"
#include "vector.h"

const char *const chip_codegen_tool = "qvgen18";
const char *const chip_assembler_tool = "qvasm18";

// Debugger-reserved ranges of the selected chip: TULO2RAM, TULO2ROM,
// KELVORAM, KELVOROM.
static discrete_range *g_debugRanges[4];

void chip_option_defaults(void) {
  driver_option_defaults();
}
void chip_post_options(void) {}
void chip_number_hook(chipinfo_t *, int, uint64_t) {}

void chip_range_hook(chipinfo_t *, int index, uint32_t lo, uint32_t hi) {
  switch (index) {
  case RK_TULO2RAM:
    add_paged_range(&g_debugRanges[0], lo, hi, 0, 0);
    break;
  case RK_TULO2ROM:
    add_paged_range(&g_debugRanges[1], lo, hi, 0, 0);
    break;
  case RK_KELVORAM:
    add_paged_range(&g_debugRanges[2], lo, hi, 0, 0);
    break;
  case RK_KELVOROM:
    add_paged_range(&g_debugRanges[3], lo, hi, 0, 0);
    break;
  case RK_COMMON:
  case RK_VOLSFRS:
  case RK_EEPROM:
  case RK_GPRBANKS:
  case RK_SFRBANKS:
  case RK_EXTMEM:
  case RK_CFGMEM:
  case RK_USERIDMEM:
  case RK_DEVIDMEM:
  case RK_SFRCOMMON:
    break;
  default:
    DB_ASSERT(0);
  }
}

void chip_predefined_macros(const char *, arglist_t *, uint32_t) {}
void front_end_chip_args(arglist_t *) {}
void codegen_chip_args(arglist_t *) {}
void assembler_chip_args(arglist_t *) {}
Vector *chip_libraries(void) {
  return vec_newDefault();
}
const char *chip_intlib_name(void) {
  return runtime_library_name("kor18-intlib");
}
const char *chip_stdlib_name(void) {
  return runtime_library_name("kor18-stdlib");
}
Vector *chip_extra_libraries(void) {
  return vec_newDefault();
}
Vector *runtime_extra_sources(int) {
  return vec_newDefault();
}
const char *default_fill_word(void) {
  return "0xFFFF";
}
void chip_exit(void) {}
