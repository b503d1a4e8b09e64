// Target tables and hooks of the code generator's shared modules.  The
// baseline/mid-range build (qvgen) and the 18-series build (qvgen18, the
// same modules compiled with QV_KOR18) differ only in what is reached
// through cg_target: the basic-type and qualifier tables, the pointer
// widths, the memory-space hooks and the reader's hook points.  No shared
// module tests the build or the core itself.
#pragma once
#include <cstdint>

struct chipinfo_t;

// One row of the basic-type table (the p-code's type codes).
struct basic_row {
  const char *code;
  uint32_t size;
  uint8_t arith;
};

// One row of the qualifier table.
struct qual_entry {
  const char *name;
  char letter; // '-' when the row has no type-string letter
  uint64_t bit;
  uint32_t arch;    // architectures the row is shown for
  uint32_t dialect; // compatibility-mode bits the row applies to
};

struct cg_target {
  const char *name; // "qvgen" or "qvgen18"
  const basic_row *basics;
  unsigned nbasics;
  const qual_entry *quals;
  unsigned nquals;
  // Size of a code pointer on the selected chip.
  uint32_t (*codePtrSize)(const chipinfo_t *chip);
  // Size of a data pointer before the pointer graph is complete.
  uint32_t (*dataPtrSize)(const chipinfo_t *chip);
  // True when a command-line input word names a library.
  bool (*isLibraryWord)(const char *word);
  // The prompt word of the command reader.
  const char *prompt;
};

extern const cg_target *const cg_tgt;
