// The pass model: addresses, symbol and relocation records read from the
// work objects, and the maps that index them.
#pragma once
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pa {

// A place in the work files: work file number (from 1), archive-member
// offset (0 for a plain object), section index and byte offset.
struct Address {
  uint32_t file = 0, obj = 0, sec = 0, off = 0;
  auto operator<=>(const Address &) const = default;
};
std::string AddressToString(const Address &a);

struct SymbolRecord {
  uint32_t file = 0, obj = 0, symtab = 0, index = 0;
  const std::string *name = nullptr;
  uint32_t size = 0, section = 0, value = 0;
  bool kindFlag = false, isFunction = false;
  uint32_t vma = 0;
  bool noOutline = false, placed = false, hasSize = true, outlinedFunction = false;
  Address identity() const { return {file, obj, symtab, index}; }
};

struct Relocation {
  virtual ~Relocation() = default;
  virtual bool hasAddend() const { return false; }
  virtual uint32_t addend() const { return 0; }
  uint8_t type = 0;
  Address identity; // file, obj, relocation section, entry index
  Address place;    // file, obj, target section, r_offset
  SymbolRecord *symbol = nullptr;
  Address symbolKey;
  uint32_t vma = 0;
  bool placed = false;
};

struct RelaRelocation : Relocation {
  bool hasAddend() const override { return true; }
  uint32_t addend() const override { return rAddend; }
  uint32_t rAddend = 0;
};

struct ProgramModel {
  std::multimap<Address, SymbolRecord *> symbolsByAddress;
  std::map<Address, SymbolRecord *> functionsByAddress;
  std::map<Address, SymbolRecord *> symbolsByIndex;
  std::multimap<Address, Relocation *> relocsByPlace;
  std::multimap<Address, Relocation *> relocsByTarget;
  std::set<std::string> symbolNames;
  std::vector<std::unique_ptr<SymbolRecord>> symbols;
  std::vector<std::unique_ptr<Relocation>> relocations;

  // Relocations whose place lies in [from, to] (both included), key order.
  std::vector<Relocation *> RelocsIn(const Address &from, const Address &to) const;
  // Relocations whose place lies in the `len` bytes from `a` (an
  // instruction or a run of them).
  std::vector<Relocation *> RelocsOfInsn(const Address &a, uint32_t len) const {
    Address to = a;
    to.off += len - 1;
    return RelocsIn(a, to);
  }
};

} // namespace pa
