#define PA_SRC "inc/pa/FixupTable"
#include "pa/FixupTable.h"

#include "pa/PAException.h"

namespace pa {

void FixupTable::Add(uint32_t kind, uint32_t lo, uint32_t hi, void *record, const Address &key,
                     uint8_t apply) {
  Fixup f;
  f.kind = kind;
  f.lo = lo;
  f.hi = hi;
  f.record = record;
  f.recordKey = key;
  f.apply = apply;
  table.emplace(hi, f);
}

FixupTable::FixupTable(const ProgramModel &model, const std::set<Relocation *> &outlined) {
  for (const auto &[addr, s] : model.symbolsByAddress) {
    if (!(s->value || s->size) || !s->placed) continue;
    Add(FixSymbolValue, s->vma, s->vma + s->value, s, s->identity(), 1);
    if (s->hasSize)
      Add(FixSymbolSize, s->vma + s->value, s->vma + s->value + s->size, s, s->identity(), 1);
  }
  for (const auto &[place, r] : model.relocsByPlace) {
    bool inOutlined = outlined.count(r) != 0;
    if (!inOutlined && r->placed)
      Add(FixRelocOffset, r->vma, r->vma + r->place.off, r, r->identity, 1);
    if (r->symbol && r->symbol->placed)
      // Only bytes removed between the symbol and the target move the
      // addend: those before the symbol already move the symbol itself
      // (a section symbol has value 0, so its range starts at the section).
      Add(FixRelocAddend, r->symbol->vma + r->symbol->value,
          r->symbol->vma + r->symbol->value + r->addend(), r, r->identity, inOutlined ? 0 : 1);
  }
}

void FixupTable::AdjustEntries(uint32_t start, uint32_t removed) {
  for (auto it = table.upper_bound(start); it != table.end(); ++it) {
    Fixup &f = it->second;
    if (start < f.lo) continue;
    if (uint64_t(start) + removed > f.hi)
      PA_RAISE("Outlined VMA range spans fixup", "AdjustEntries");
    f.delta += removed;
  }
}

} // namespace pa
