// The pointer-kind table and its bank maps.
#include "pointers.h"
#include "dbtrace.h"

namespace {
// One range of a bank map: identifiers first..last, base bank of first.
struct bank_range {
  uint32_t first, base, last;
};
struct bank_map {
  uint32_t cls;
  uint32_t step;
  bank_range ranges[3]; // ended by a range whose first identifier is 0
};
constexpr bank_map kPairMap = {1, 2, {{4, 0, 19}, {40, 32, 55}, {0, 0, 0}}};
constexpr bank_map kOctetMap = {3, 8, {{20, 0, 23}, {0, 0, 0}, {0, 0, 0}}};

uint32_t map_lookup(const bank_map &m, uint32_t bank) {
  for (const bank_range *r = m.ranges; r->first; r++) {
    uint32_t id = r->first + (bank - r->base) / m.step;
    if (id <= r->last) return id;
  }
  return 0;
}
} // namespace

// Identifier and size of every kind, in identifier order.
const pointer_kind qv8_pointers[PTR_END] = {
    {1, 1},  {2, 2},  {3, 3},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 1},  {9, 1},  {10, 1},
    {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1},
    {21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 2}, {26, 2}, {27, 1}, {28, 1}, {29, 1}, {30, 1},
    {31, 1}, {32, 2}, {33, 3}, {34, 2}, {35, 2}, {36, 3}, {37, 2}, {38, 3}, {39, 2}, {40, 1},
    {41, 1}, {42, 1}, {43, 1}, {44, 1}, {45, 1}, {46, 1}, {47, 1}, {48, 1}, {49, 1}, {50, 1},
    {51, 1}, {52, 1}, {53, 1}, {54, 1}, {55, 1},
};

uint32_t ptr_getSize(uint32_t id) {
  DB_ASSERT(id >= PTR_START);
  DB_ASSERT(id <= PTR_END);
  if (id < PTR_START || id > PTR_END) return 0;
  const pointer_kind *ptr = &qv8_pointers[id - PTR_START];
  DB_ASSERT(ptr->ptr_id == id);
  return ptr->size;
}

uint32_t ptr_checkClass(uint32_t n) {
  if (n >= 1 && n <= 3) return n;
  DB_ASSERT(n >= 1 && n <= 3);
  return 0;
}

uint32_t ptr_bankPairId(uint32_t bank) {
  return map_lookup(kPairMap, bank);
}

uint32_t ptr_bankOctetId(uint32_t bank) {
  return map_lookup(kOctetMap, bank);
}
