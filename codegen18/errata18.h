// The errata table of the 18-series build: one row per erratum whose
// workaround generated code may carry, {macro name, key word, mask}; the
// mask is the bit the compiler driver uses for the same erratum in the
// mask it passes as -Perrata=.  The reader records each erratum a program
// names in its target-setting pragma ("z" words), and the writer puts the
// mask of those into the metadata ("any_errata___").
#pragma once
#include <cstdint>

struct chipinfo_t;

struct errata18_row {
  const char *macro; // "ERRATA_4000" ...
  const char *key;   // lower case: "4000" ...
  uint64_t mask;
};
extern const errata18_row errata18_table[];
extern const uint32_t errata18_count;

enum : uint64_t {
  ERRATA_4000 = 0x1,
  ERRATA_FASTINTS = 0x2,
  ERRATA_LFSR = 0x4,
  ERRATA_RESET = 0x10,
  ERRATA_BSR15 = 0x20,
  ERRATA_FETCH = 0x4000,
  ERRATA_BRKNOP2 = 0x20000,
  ERRATA_NVMREG = 0x40000,
  ERRATA_BSR63 = 0x80000,
};

// The row of a key word, compared lower-cased; nullptr when none.
const errata18_row *errata18_lookup(const char *name);

// One word of the target-setting pragma: "errata=<name>" makes <name> the
// current errata name; then the current name, when it names a row, adds
// that row's mask to the used mask.  Other words, and unknown names,
// change nothing.
void recordErrataUse(const char *word);
uint64_t errata18_used(void);
// The errata of mask whose workaround the chip can carry: the NVMREG
// block sets NVMCON, so a chip whose database has no NVMCON (or no chip)
// drops that bit and its start-up writes no block.  The other bits are
// kept.
uint64_t errata18_forChip(uint64_t mask, const chipinfo_t *chip);
// A new run: no current name, nothing used.
void errata18_reset(void);
