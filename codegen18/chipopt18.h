// The target entries of the 18-series -P option and the settings they
// make: "cp=" the code-pointer size, "sec=" a legacy section's linker
// class, "KELVO=" the debugger resource, "errata=" the errata mask,
// "ramsize=" and "romsize=" the chip record's memory sizes, "ptr" full
// pointers.  All settings are made before any p-code is read and hold for
// the run.
#pragma once
#include <cstdint>

struct chipinfo_t;
struct Vector;

struct chipopt18_section {
  const char *name; // interned
  const char *cls;  // interned
};

struct chipopt18_settings {
  uint32_t cpSize;  // 2 or 3 (another number is kept as given)
  int32_t debugger; // the debugger resource number ("___IT")
  bool debuggerGiven;
  uint64_t errata;   // one bit per erratum (errata18.h)
  bool fullPointers; // pointers keep their full size
  Vector *sections;  // chipopt18_section *, in the order given
};
extern chipopt18_settings chipopt18;
void chipopt18_reset(void);

// One -P argument (the text after "-P"): the pieces between commas become
// entries of the list, in order, except that a "sec=" piece takes the
// piece after it as its class (one entry "sec=<name>,<class>") and a piece
// starting "KOR" names the chip (*chip, interned; a second name is the
// fatal "chip (%s) redefined by %s").  Empty pieces are skipped.
void chipopt18_splitArg(const char *arg, Vector *entries, const char **chip);

// Applies the entries in order; the first prefix that matches decides.
// A value that is not wholly a number in its form (decimal for cp= and
// KELVO=; decimal, 0x hexadecimal or leading-zero octal for the others) or
// does not fit, a "sec=" entry without a class, and an entry of no form
// give error 680 and change nothing.  ramsize= and romsize= replace the
// chip record's sizes (chip may be null: then they are ignored).  With a
// chip, the table-pointer state then starts afresh (tblptr18_reset) over
// its sizes, the dialect and the code-pointer size.
void applyChipOptions(chipinfo_t *chip, const char *const *entries, uint32_t n);
