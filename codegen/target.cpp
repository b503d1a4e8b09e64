// The target tables of this build.
#include "target.h"
#include "chipinfo.h"
#include <cstring>
#ifdef QV_KOR18
#include "misc18.h"
#endif

namespace {

// i s c l o ui us uc ul uo f d x ux nx unx a b v m um: the order in which
// the type-name symbols are made and in which typeForSizeArith searches.
// The 18-series build has the 3-byte integers tx and utx after d, so that
// they are the first 3-byte types of their classes.
#ifdef QV_KOR18
const basic_row basic_rows[] = {
    {"i", 2, 1},  {"s", 2, 1},   {"c", 1, 1},  {"l", 4, 1},  {"o", 8, 1},  {"ui", 2, 2},
    {"us", 2, 2}, {"uc", 1, 2},  {"ul", 4, 2}, {"uo", 8, 2}, {"f", 3, 3},  {"d", 3, 3},
    {"tx", 3, 1}, {"utx", 3, 2}, {"x", 2, 1},  {"ux", 2, 2}, {"nx", 1, 1}, {"unx", 1, 2},
    {"a", 1, 4},  {"b", 0, 4},   {"v", 1, 0},  {"m", 3, 1},  {"um", 3, 2},
};
#else
const basic_row basic_rows[] = {
    {"i", 2, 1},  {"s", 2, 1},   {"c", 1, 1},  {"l", 4, 1}, {"o", 8, 1}, {"ui", 2, 2}, {"us", 2, 2},
    {"uc", 1, 2}, {"ul", 4, 2},  {"uo", 8, 2}, {"f", 3, 3}, {"d", 3, 3}, {"x", 2, 1},  {"ux", 2, 2},
    {"nx", 1, 1}, {"unx", 1, 2}, {"a", 1, 4},  {"b", 0, 4}, {"v", 1, 0}, {"m", 3, 1},  {"um", 3, 2},
};
#endif

constexpr uint32_t ALL = 0xffffffffu;
#ifdef QV_KOR18
// The 18-series qualifiers: keyword, letter ('-': none), bit, architectures,
// modes (the --cmode word's bits).
// clang-format off
const qual_entry qual_rows[] = {
    {"__big_endian", '-', 0, ALL, 0x80},
    {"const", 'C', 0x200000, ALL, ALL},
    {"volatile", 'V', 0x2, ALL, ALL},
    {"near", 'N', 0x8, ALL, ALL},
    {"interrupt", 'I', 0x10, ALL, ALL},
    {"__irq", 'I', 0x10, ALL, 0x80},
    {"__fiq", 'K', 0x200, ALL, 0x80},
    {"persistent", 'S', 0x20, ALL, ALL},
    {"__no_init", 'S', 0x20, ALL, 0x80},
    {"inline", 'T', 0x100, ALL, ALL},
    {"__pack", 'Q', 0x2000000, ALL, 0x41},
    {"reentrant", 'R', 0x40, ALL, ALL},
    {"software", 'R', 0x40, ALL, ALL},
    {"nonreentrant", 'J', 0x400, ALL, ALL},
    {"compiled", 'J', 0x400, ALL, ALL},
    {"__discrete", 'U', 0x800, ALL, ALL},
    {"__minqcg", 'A', 0x1000, ALL, ALL},
    {"eeprom", 'E', 0, ALL, ALL},
    {"eeprom", 'E', 0x4000002, ALL, ALL},
    {"low_priority", 'L', 0x2000, ALL, ALL},
    {"high_priority", 'H', 0x4000, ALL, ALL},
    {"__invariant", '-', 0, ALL, ALL},
    {"__stable", '-', 0, ALL, ALL},
    {"restrict", '-', 0, ALL, 0x41},
    {"bank0", 'W', 0x8000, ALL, ALL},
    {"bank1", 'X', 0x10000, ALL, ALL},
    {"bank2", 'Y', 0x20000, ALL, ALL},
    {"bank3", 'Z', 0x40000, ALL, ALL},
    {"bdata", 'B', 0x100000, ALL, 0x1},
    {"far", 'F', 0x4, ALL, ALL},
    {"rom", 'P', 0x400000, ALL, 0x6},
    {"ram", 'M', 0x800000, ALL, 0x6},
    {"__rom", 'P', 0x400000, ALL, 0x41},
    {"__ram", 'M', 0x800000, ALL, 0x41},
    {"overlay", 'O', 0x1000000, ALL, 0x6},
};
// clang-format on
#else
const qual_entry qual_rows[] = {
    {"const", 'D', 0x400000, ALL, ALL},
    {"volatile", 'V', 0x2, ALL, ALL},
    {"far", 'F', 0x4, ALL, ALL},
    {"near", 'N', 0x8, ALL, ALL},
    {"interrupt", 'I', 0x10, ALL, ALL},
    {"__irq", 'I', 0x10, ALL, 0x80},
    {"__fiq", 'K', 0x200, ALL, 0x80},
    {"persistent", 'S', 0x20, ALL, ALL},
    {"__no_init", 'S', 0x20, ALL, 0x80},
    {"inline", 'T', 0x100, ALL, ALL},
    {"__pack", 'Q', 0x800000, ALL, 0x41},
    {"__big_endian", '-', 0, ALL, 0x80},
    {"nonreentrant", 'J', 0x400, ALL, ALL},
    {"compiled", 'J', 0x400, ALL, ALL},
    {"__discrete", 'U', 0x800, ALL, ALL},
    {"eeprom", 'E', 0, ALL, ALL},
    {"eeprom", 'E', 0x200002, ALL, ALL},
    {"low_priority", 'L', 0x2000, ALL, ALL},
    {"high_priority", 'H', 0x4000, ALL, ALL},
    {"__minqcg", 'A', 0x1000, ALL, ALL},
    {"__invariant", '-', 0, ALL, ALL},
    {"__stable", '-', 0, ALL, ALL},
    {"restrict", '-', 0, ALL, 0x41},
    {"control", 'W', 0x8000, 0x7, ALL},
    {"bank0", 'P', 0x10000, ALL, ALL},
    {"bank1", 'X', 0x20000, ALL, ALL},
    {"bank2", 'Y', 0x40000, ALL, ALL},
    {"bank3", 'Z', 0x80000, ALL, ALL},
    {"fastcall", 'T', 0x100000, 0x7, ALL},
    {"const", 'C', 0x400000, ALL, ALL},
    {"reentrant", 'R', 0x40, 0x30, ALL},
    {"reentrant", 'R', 0, 0xf, ALL},
    {"__rom", 'B', 0x1000000, ALL, 0x41},
    {"__ram", 'M', 0x2000000, ALL, 0x41},
};
#endif

#ifdef QV_KOR18
// 18-series: program memory is reached through a 3-byte table pointer;
// data pointers are 2 bytes wide.
uint32_t code_ptr_size(const chipinfo_t *) {
  return 3;
}
uint32_t data_ptr_size(const chipinfo_t *) {
  return 2;
}
#else
// The enhanced mid-range cores call through a 2-byte pointer, the others
// through a 1-byte jump-table index.
uint32_t code_ptr_size(const chipinfo_t *chip) {
  return chip && chip_archIs(chip, ARCH_KOR14E | ARCH_KOR14EX) ? 2 : 1;
}
uint32_t data_ptr_size(const chipinfo_t *) {
  return 2;
}
#endif

// A library input: the word's last "." starts ".lpp" or ".a" exactly.
bool is_library_word(const char *word) {
  const char *dot = strrchr(word, '.');
#ifdef QV_KOR18
  // and, in the legacy dialect, ".lib"
  if (isLegacyLibExt(dot)) return true;
#endif
  return dot && (strcmp(dot, ".lpp") == 0 || strcmp(dot, ".a") == 0);
}

const cg_target this_target = {
#ifdef QV_KOR18
    "qvgen18",
#else
    "qvgen",
#endif
    basic_rows,      sizeof basic_rows / sizeof basic_rows[0],
    qual_rows,       sizeof qual_rows / sizeof qual_rows[0],
    code_ptr_size,   data_ptr_size,
    is_library_word,
#ifdef QV_KOR18
    "QVGEN18",
#else
    "QVGEN",
#endif
};

} // namespace

const cg_target *const cg_tgt = &this_target;
