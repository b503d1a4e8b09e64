// Edits of one pass (outlined functions and the calls replacing their
// occurrences) grouped per object, and the rewrite of the work objects.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pa/FixupTable.h"
#include "pa/Relocation.h"

namespace pa {

class ElfWriter;
struct ReplacementEdit;

// Linked both ways with ReplacementEdit through raw pointers, so neither side owns the other and
// an edit must keep its address once linked: a copy moved into another container would leave the
// links pointing at the old place.
struct InsertionEdit {
  uint32_t index = 0;
  uint32_t file = 0, member = 0, section = 0;
  uint32_t spare = 0;
  std::vector<uint8_t> body;
  std::vector<ReplacementEdit *> replacements;
};

struct ReplacementEdit {
  InsertionEdit *edit = nullptr;
  uint32_t address = 0;
  uint32_t origLen = 0;
  Address location;
  uint32_t shift = 0;
  std::vector<uint8_t> bytes;
  std::vector<Relocation *> relocations;
};

class OutlineWriter {
public:
  OutlineWriter(uint32_t callRelocType, bool relaRelocs, std::vector<std::string> objectPaths,
                uint32_t sectionType, uint32_t sectionFlags, uint32_t sectionAlign);
  void AddReplacementEdits(const std::vector<ReplacementEdit *> &edits);
  void AddInsertionEdits(const std::vector<InsertionEdit *> &edits);
  void AddFixups(const std::vector<Fixup> &fixups);
  std::map<InsertionEdit *, uint32_t> ApplyInsertionEdits(ElfWriter &writer, uint32_t file);
  std::vector<std::string> WriteObjects(bool stackUsage);
  void ApplyFixups(ElfWriter &writer, uint32_t file);

  uint32_t callRelocType;
  bool relaRelocs;
  // Each Fixup is held by value, but its `record` still points to a Relocation or SymbolRecord
  // owned elsewhere, so the model has to outlive the use of these entries.
  std::map<uint32_t, std::map<uint32_t, std::vector<Fixup>>> fixups;
  std::map<uint32_t, std::map<uint32_t, std::map<uint32_t, std::vector<ReplacementEdit *>>>>
      replacementEdits;
  std::map<uint32_t, std::map<uint32_t, std::vector<InsertionEdit *>>> insertionEdits;
  std::vector<std::string> objectPaths;
  uint32_t sectionType, sectionFlags, sectionAlign;
  // Keyed by the edit's address in memory, so the iteration order can differ from one run to the
  // next; look a name up by its edit instead of relying on the order.
  std::map<InsertionEdit *, std::string> functionNames;
};

// Name of outlined function `index` of run `run`: ".__pa__<run>_<index>", hex.
std::string OutlinedFunctionName(uint32_t run, uint32_t index);

} // namespace pa
