// The baseline and mid-range chip module of korc.  Only the tool names,
// the option defaults and the run-time library names are in place; the
// chip arguments and memory steps are empty.
#include "chip.h"
#include "driver.h"
#include "vector.h"

const char *const chip_codegen_tool = "qvgen";
const char *const chip_assembler_tool = "qvasm";

void chip_option_defaults(void) {
  driver_option_defaults();
}
void chip_post_options(void) {}
void chip_number_hook(chipinfo_t *, int, uint64_t) {}
void chip_range_hook(chipinfo_t *, int, uint32_t, uint32_t) {}
void chip_predefined_macros(const char *, arglist_t *, uint32_t) {}
void front_end_chip_args(arglist_t *) {}
void codegen_chip_args(arglist_t *) {}
void assembler_chip_args(arglist_t *) {}
Vector *chip_libraries(void) {
  return vec_newDefault();
}
const char *chip_intlib_name(void) {
  return runtime_library_name("kor-intlib");
}
const char *chip_stdlib_name(void) {
  return runtime_library_name("kor-stdlib");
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

// ---------------------------------------------------------------- memory
#include "chipmem.h"
void chip_summary_classes(void) {}
void chip_linker_placement(arglist_t *, int) {}
void chip_hide_unused_memory(void) {}
