// The pointer-target flags of the 18-series build: 14 named flags, then
// one flag per data bank ("BANK<n>", id 15 + n) for the 2^(BSR bits)
// banks of the chip.  The shared flag module builds its master list from
// these rows.
#pragma once
#include <cstdint>

struct chipinfo_t;

enum : uint32_t {
  PF18_ANYBANK = 1,
  PF18_CODEM = 2,
  PF18_EEPROM = 3,
  PF18_WARNED = 4,
  PF18_NULL = 5,
  PF18_ABSCONST = 6,
  PF18_SECCONST = 7,
  PF18_STACKVAR = 8,
  PF18_INSTRINVAR = 9,
  PF18_FUNC = 10,
  PF18_FAR = 11,
  PF18_ACCESS = 12,
  PF18_ROMTARGET = 13,
  PF18_RAMTARGET = 14,
  PF18_BANK0 = 15,
};

struct flags18_row {
  uint32_t id;
  const char *name;
};
extern const flags18_row flags18_named[];
extern const uint32_t flags18_namedCount;

// The number of data banks of a chip: 2 to the power of its BSR bits
// (0 when the chip has none).
uint32_t flags18_bankCount(const chipinfo_t *chip);
// The flag id of bank n.
constexpr uint32_t flags18_bankId(uint32_t bank) {
  return PF18_BANK0 + bank;
}
