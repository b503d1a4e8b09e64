// Pointer kinds: the identifiers of every pointer representation the code
// generator can choose, with their sizes in bytes, and the maps from a data
// bank to the kind of a one-byte pointer that reaches it.
//
// The table is static, read-only data: identifiers PTR_START..PTR_END,
// row id-1 describes identifier id.  Identifiers 1, 2 and 3 are also the
// three generic pointer classes (1, 2 and 3 bytes).
#pragma once
#include <cstdint>

enum : uint32_t { PTR_START = 1, PTR_END = 55 };

struct pointer_kind {
  uint32_t ptr_id;
  uint8_t size;
};

extern const pointer_kind qv8_pointers[PTR_END];

// Size of a kind (1..3); an identifier outside the table is a developer
// assertion and gives 0.
uint32_t ptr_getSize(uint32_t id);
// n for a pointer class 1, 2 or 3; anything else is a developer assertion
// and gives 0.
uint32_t ptr_checkClass(uint32_t n);
// One-byte pointer into a bank pair (mid-range and 18-series cores): 4 +
// bank/2 for banks 0..31, 40 + (bank-32)/2 for banks 32..63, else 0.
uint32_t ptr_bankPairId(uint32_t bank);
// One-byte pointer into a group of eight banks (baseline cores): 20 +
// bank/8 for banks 0..31, else 0.
uint32_t ptr_bankOctetId(uint32_t bank);
// The code writer's names for the two maps.
static inline uint32_t ptr_kindForBank(uint32_t bank) {
  return ptr_bankPairId(bank);
}
static inline uint32_t ptr_kindForBank12(uint32_t bank) {
  return ptr_bankOctetId(bank);
}
