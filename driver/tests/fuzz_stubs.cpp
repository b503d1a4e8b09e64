// The driver services the readers reach, for the libFuzzer build of the
// readers alone: no passes run, names are plain, and a fatal message ends
// the input instead of the program.
#include <csetjmp>
#include <cstdlib>

#include "arglist.h"
#include "driver.h"
#include "strcache.h"

DriverFlags cf;
DriverStrings co;
mem_space *driver_spaces;
std::jmp_buf fuzz_exit;
// Word classes as the 18-series build counts them (byte addresses).
extern const unsigned chip_word_units;
const unsigned chip_word_units = 2;

void cleanup(int) {
  std::longjmp(fuzz_exit, 1);
}
arglist_t *arglist_new(uint32_t) {
  return nullptr;
}
void arglist_add(arglist_t *, const char *) {}
void arglist_addf(arglist_t *, const char *, ...) {}
int run_pass(arglist_t *) {
  return 1;
}
void stage_begin(const char *) {}
const char *output_name(const char *ext) {
  return cache_concat("fuzz.", ext);
}
