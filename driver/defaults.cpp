// Option defaults and run-time library names shared by the chip modules.
#include <cstdio>
#include <initializer_list>

#include "arglist.h"
#include "chip.h"
#include "chipinfo.h"
#include "driver.h"
#include "metadata.h"
#include "strcache.h"

// Sets the driver's option defaults and later turns the settled sizes and chip names into library
// names and macro arguments. The defaults go in through the option rows, while the other functions
// read the outcome back from cf. driver_size_macros first lets driver_minimal_sizes adjust the
// float and double settings. That adjustment overwrites cf itself, so a library name built before
// it can differ from one built after.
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
  // With a 32-bit double, a 24-bit float and OPT_SPEED set, base "x" gives "x-qrx-d32-f24-sp".
  return cache_sprintf("%s-qrx%s%s%s", base, cf.f_double == FL_32 ? "-d32" : "-d24",
                       cf.f_float == FL_32 ? "-f32" : "-f24",
                       (cf.f_opt & OPT_SPEED) ? "-sp" : "-sz");
}

bool driver_float32(uint64_t v) {
  return (v & 0x2) || (v & 0x100);
}

// Outside C99, the metadata attribute or OPT_LOCAL forces a 24-bit float with a 32-bit double,
// whatever the options chose. Repeated calls give the same result.
void driver_minimal_sizes(void) {
  if (cf.f_std == STD_C99) return;
  if (md_getGenAttr(driver_md, "any_minqcg___") || (cf.f_opt & OPT_LOCAL)) {
    cf.f_float = FL_24;
    cf.f_double = FL_32;
  }
}

void driver_name_macros(arglist_t *l) {
  for (const char *n : {ci->c_name, ci->c_alias}) {
    // Either name may be null, and a null must not reach the "%s" formats below.
    if (!n) continue;
    arglist_addMacro(l, cache_sprintf("__%s", n), nullptr);
    arglist_addMacro(l, cache_sprintf("__%s__", n), nullptr);
    arglist_addMacro(l, cache_sprintf("_%s", n), nullptr);
  }
}

void driver_size_macros(arglist_t *l, uint32_t tool) {
  driver_minimal_sizes();
  bool f32 = driver_float32(cf.f_float), d32 = driver_float32(cf.f_double);
  if (tool == T_QVPRE) {
    arglist_add(l, "-SP3,3,3,3,3,3,3");
    // The last two numbers are the float and double sizes: a 24-bit float with a 32-bit double
    // gives "-S1,2,2,3,4,3,4".
    arglist_addf(l, "-S1,2,2,3,4,%d,%d", f32 ? 4 : 3, d32 ? 4 : 3);
  }
  // The size arguments above reach the preprocessor even when RT_CMACROS is off.
  if (!(cf.f_runtime & RT_CMACROS)) return;
  for (const char *m : {"__QV", "__QV8", "_HAS_INT24"})
    arglist_addMacro(l, m, nullptr);
  static const char *const sizes[] = {
      "__SIZEOF_CHAR__",   "__SIZEOF_SHORT__",   "__SIZEOF_INT__",        "__SIZEOF_SHORT_LONG__",
      "__SIZEOF__INT24__", "__SIZEOF___INT24__", "__SIZEOF_LONG__",       "__SIZEOF_LONG_LONG__",
      "__SIZEOF_FLOAT__",  "__SIZEOF_DOUBLE__",  "__SIZEOF_LONG_DOUBLE__"};
  bool c99 = cf.f_std == STD_C99;
  if (c99)
    for (const char *s : sizes)
      arglist_add(l, cache_concat("-U", s));
  const char *fl = f32 ? "4" : "3", *db = d32 ? "4" : "3";
  const char *const values[][2] = {
      {"__SIZEOF_CHAR__", "1"},      {"__SIZEOF_SHORT__", "2"},
      {"__SIZEOF_INT__", "2"},       {"__SIZEOF_SHORT_LONG__", "3"},
      {"__SIZEOF_INT24__", "3"},     {"__SIZEOF___INT24__", "3"},
      {"__SIZEOF_LONG__", "4"},      {"__SIZEOF_LONG_LONG__", c99 ? "8" : "4"},
      {"__SIZEOF_FLOAT__", fl},      {"__SIZEOF_DOUBLE__", db},
      {"__SIZEOF_LONG_DOUBLE__", db}};
  for (const auto &v : values)
    arglist_addMacro(l, v[0], v[1]);
}
