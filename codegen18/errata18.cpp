// The errata table and the record of the errata a program uses.
#include "errata18.h"
#include "chipinfo.h"
#include "hash.h"
#include "strcache.h"
#include <cstring>

// Maps errata names to mask bits and accumulates the bits of those a program names. Words enter
// through recordErrataUse, which keeps the latest name and looks it up in a hash map built from
// this table; a hit is ORed into the mask that errata18_used returns. The name and mask are
// file-wide and last until errata18_reset. errata18_forChip stands apart and filters only the mask
// it is given.
const errata18_row errata18_table[] = {
    {"ERRATA_4000", "4000", 0x1},          {"ERRATA_FASTINTS", "fastints", 0x2},
    {"ERRATA_LFSR", "lfsr", 0x4},          {"ERRATA_MINUS40", "minus40", 0x8},
    {"ERRATA_RESET", "reset", 0x10},       {"ERRATA_BSR15", "bsr15", 0x20},
    {"ERRATA_DAW", "daw", 0x40},           {"ERRATA_EEDATARD", "eedatard", 0x80},
    {"ERRATA_EEADR", "eeadr", 0x100},      {"ERRATA_EE_LVD", "ee_lvd", 0x200},
    {"ERRATA_FL_LVD", "fl_lvd", 0x400},    {"ERRATA_TBLWTINT", "tblwtint", 0x800},
    {"ERRATA_FW4000", "fw4000", 0x1000},   {"ERRATA_RESETRAM", "resetram", 0x2000},
    {"ERRATA_FETCH", "fetch", 0x4000},     {"ERRATA_BRKNOP2", "brknop2", 0x20000},
    {"ERRATA_NVMREG", "nvmreg", 0x40000},  {"ERRATA_BSR63", "bsr63", 0x80000},
    {"ERRATA_CLOCKSW", "clocksw", 0x8000}, {"ERRATA_BRANCH", "branch", 0x10000},
};
const uint32_t errata18_count = sizeof errata18_table / sizeof errata18_table[0];

namespace {
HashTable *errata_map; // key word -> row, made on first use
const char *current;   // the current errata name (interned)
uint64_t used;
} // namespace

const errata18_row *errata18_lookup(const char *name) {
  if (!name) return nullptr;
  // The map points into the static rows, so it is filled once and stays valid across
  // errata18_reset.
  if (!errata_map) {
    errata_map = hash_new(71, hash_strHash, hash_strCmp);
    for (uint32_t i = 0; i < errata18_count; i++)
      hash_insert(errata_map, errata18_table[i].key, &errata18_table[i]);
  }
  return (const errata18_row *)hash_get(errata_map, cache_toLower(name));
}

void recordErrataUse(const char *word) {
  if (word && strncmp(word, "errata=", 7) == 0) current = cache_string(word + 7);
  // Words without the prefix get here too, but only OR in the current row's bit again;
  // "errata=LFSR" finds "lfsr" and sets 0x4.
  if (const errata18_row *e = errata18_lookup(current)) used |= e->mask;
}

uint64_t errata18_used(void) {
  return used;
}

void errata18_reset(void) {
  current = nullptr;
  used = 0;
}

uint64_t errata18_forChip(uint64_t mask, const chipinfo_t *chip) {
  if (!chip || !chip_findSFR(const_cast<chipinfo_t *>(chip), "NVMCON")) mask &= ~ERRATA_NVMREG;
  return mask;
}
