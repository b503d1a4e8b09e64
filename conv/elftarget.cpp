// The ELF output extensions, asked in order: 18-series, baseline and
// mid-range, default.
#include <cstring>

#include "dbtrace.h"
#include "dwarfbuf.h"
#include "elf.h"
#include "encode.h"
#include "model.h"

namespace {

// The 18-series is asked first and either bit of 0x82 is enough, so a byte such as 0x42, which
// also passes the test for the baseline and mid-range parts, still goes to the 18-series.
bool isKor18(uint8_t osabi) {
  return (osabi & 0x82) != 0;
}
bool isKor(uint8_t osabi) {
  return (osabi & 0x60) != 0;
}
bool isDefault(uint8_t) {
  DB_TRACEF("%s: DEFAULT elf", "is_for_default");
  return true;
}

// Offset 36 is where a 32-bit ELF header keeps e_flags; get32 reads it in the byte order of the
// big_endian setting, which must match the one the header was built with.
uint32_t headerFlags(const uint8_t *h) {
  return get32(h + 36);
}
void setHeaderFlags(uint8_t *h, uint32_t f) {
  put32(h + 36, f);
}

int flagsKor18(uint8_t *h) {
  uint32_t f = headerFlags(h) | 5;
  qvcv_symbol *x = find_symbol("isa$xinst");
  // Bit 0x10 follows the symbol alone: a missing symbol or a zero value clears it, even if the
  // header already had it set.
  f = x && x->sym_value ? f | 0x10 : f & ~0x10u;
  setHeaderFlags(h, f);
  return 1;
}
int flagsKor(uint8_t *h) {
  setHeaderFlags(h, headerFlags(h) | 5);
  return 1;
}
int flagsDefault(uint8_t *) {
  return 1;
}
int one(void) {
  return 1;
}
int zero(void) {
  return 0;
}
uint32_t sectionFlags(const qvcv_segment *, uint64_t, uint32_t proposed) {
  return proposed;
}
uint8_t symbolOther(const qvcv_symbol *, uint8_t) {
  return 0;
}
int spKor18(void) {
  DB_ASSERT(!"There is no SP register index for KOR18");
  return 0;
}
int spKor(void) {
  DB_ASSERT(!"There is no SP register index for KOR");
  return 0;
}
int spDefault(void) {
  DB_ASSERT(!"There is no default SP register index");
  return 0;
}

// DWARF sections are program data (type 1): note sections must hold
// note records, which these do not.
const elf_target targets[] = {
    {isKor18, flagsKor18, one, sectionFlags, symbolOther, dwarf_default_accessors, zero, spKor18,
     1},
    {isKor, flagsKor, one, sectionFlags, symbolOther, dwarf_default_accessors, zero, spKor, 1},
    {isDefault, flagsDefault, one, sectionFlags, symbolOther, dwarf_default_accessors, zero,
     spDefault, 1},
};

} // namespace

// The default entry accepts every byte, so it must stay last in the table; the null return is
// reached only if that entry goes.
const elf_target *elf_find_extension(void) {
  uint8_t osabi = elf_osabi();
  for (const elf_target &t : targets)
    if (t.is_for(osabi)) return &t;
  return nullptr;
}
