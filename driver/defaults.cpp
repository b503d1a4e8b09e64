// Option defaults and run-time library names shared by the chip modules.
#include <cstdio>

#include "chip.h"
#include "driver.h"
#include "strcache.h"

void driver_option_defaults(void) {
  ozopt_setValue(options_row(OC_OUTPUT), OUT_ELF);
  cf.f_elfopts = 1;
  const uint64_t off = RT_NOSTARTUP | RT_CONFIG | RT_FLP | RT_C90LIB | 0x10000 | 0x20000 | 0x40000 |
                       0x100000 | 0x200000 | 0x400000 | 0x800000;
  ozopt_setValue(options_row(OC_RUNTIME), ~off);
  ozopt_setValue(options_row(OC_DEBUGGER), 1);
  ozopt_setValue(options_row(OC_STACK), STK_COMPILED);
  if (c99_preflag) {
    ozopt_setValue(options_row(OC_FLOAT), FL_32);
    ozopt_setValue(options_row(OC_DOUBLE), FL_32);
  } else {
    ozopt_setValue(options_row(OC_FLOAT), FL_24);
    ozopt_setValue(options_row(OC_DOUBLE), FL_24);
    ozopt_setValue(options_row(OC_STD), STD_C90);
  }
  ozopt_setValue(options_row(OC_PRAGMACONFIG), 2);
}

const char *runtime_library_name(const char *base) {
  return cache_sprintf("%s-qrx%s%s%s", base, cf.f_double == FL_32 ? "-d32" : "-d24",
                       cf.f_float == FL_32 ? "-f32" : "-f24",
                       (cf.f_opt & OPT_SPEED) ? "-sp" : "-sz");
}
