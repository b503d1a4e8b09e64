// Distances inside sections that shrink when outlined code is removed:
// relocation offsets and addends, symbol values and sizes.
#pragma once
#include <cstdint>
#include <map>
#include <set>

#include "pa/Relocation.h"

namespace pa {

enum FixupKind : uint32_t {
  FixRelocOffset = 0,
  FixRelocAddend = 1,
  FixSymbolValue = 2,
  FixSymbolSize = 3
};

struct Fixup {
  uint32_t kind = 0, lo = 0, hi = 0, delta = 0;
  void *record = nullptr; // Relocation (kinds 0, 1) or SymbolRecord (kinds 2, 3)
  Address recordKey;
  uint8_t apply = 1;
};

class FixupTable {
public:
  FixupTable(const ProgramModel &model, const std::set<Relocation *> &outlined);
  // Bytes [start, start + removed) leave the program.
  void AdjustEntries(uint32_t start, uint32_t removed);
  std::multimap<uint32_t, Fixup> table; // keyed by hi

private:
  void Add(uint32_t kind, uint32_t lo, uint32_t hi, void *record, const Address &key,
           uint8_t apply);
};

} // namespace pa
