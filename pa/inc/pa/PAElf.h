// ELF layer: ElfFile reads 32-bit objects (alone or as archive members);
// ElfWriter changes one object in place through libelf.
#pragma once
#include <gelf.h>
#include <libelf.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "pa/Relocation.h"

namespace pa {

class ElfFile;

struct ElfObject {
  ElfFile *owner = nullptr;
  Elf *elf = nullptr;
  uint32_t memberOffset = 0;
  uint32_t memberSize = 0;
  const char *name = nullptr; // none: the walk has ended
};

// `object` is a pointer and not a copy, so the ElfObject behind it must stay in place, unchanged,
// as long as the section is used. `scn` and `shdr` are libelf's own memory and end with the Elf
// descriptor.
struct ElfSection {
  uint32_t index = 0;
  const ElfObject *object = nullptr;
  Elf_Scn *scn = nullptr;
  Elf32_Shdr *shdr = nullptr;
};

// Holds a file descriptor and libelf handles as plain values, which is why copying is deleted: two
// copies would share the same handles.
class ElfFile {
public:
  ElfFile(const char *path, uint32_t fileNumber);
  ~ElfFile();
  ElfFile(const ElfFile &) = delete;
  ElfFile &operator=(const ElfFile &) = delete;

  void NextObject();
  uint32_t currentObjectOffset() const;
  uint32_t currentObjectSize() const;
  static bool is32BitElf(Elf *elf);

  const char *path;
  uint32_t fileNumber;
  int fd = -1;
  Elf *top = nullptr;
  Elf *member = nullptr;
  ElfObject object;
  uint64_t walkEnd = 8; // end of the last archive member seen (after "!<arch>\n")

private:
  void TakeMember();
  void FillObject(Elf *m);
};

uint32_t NumSections(const ElfObject &obj);
ElfSection GetSection(const ElfObject &obj, uint32_t index);
const char *GetSectionNameInternal(Elf *elf, uint32_t nameOffset);
// A borrowed view without ownership: `buf` is valid no longer than the memory it points into, and
// the default is null with size 0.
struct DataView {
  const uint8_t *buf = nullptr;
  uint32_t size = 0;
};
DataView GetData(const ElfSection &sec);
const char *GetSymbolName(const ElfObject &obj, const GElf_Sym &sym, const Elf32_Shdr &symtab);
// Entry count of a table section; refuses entry size 0 and sizes that are
// not a multiple of it.
uint32_t TableEntryCount(const Elf32_Shdr &shdr, const char *function);

struct RelocEntry {
  uint32_t sectionType = 0, targetSection = 0, entryIndex = 0, offset = 0;
  uint64_t info = 0;
  uint32_t addend = 0, relocSection = 0, symbolTable = 0;
};

class RelocIterator {
public:
  explicit RelocIterator(const ElfObject &obj);
  bool GetCurrentRelocation();
  void Advance();
  Elf *elf;
  uint32_t sectionIndex = 0;
  Elf32_Shdr *shdr = nullptr;
  Elf_Data *data = nullptr;
  uint32_t count = 0;
  uint64_t entryIndex = 0;
  RelocEntry entry;

private:
  void GetNextRelocationSection();
  bool targetsRelevantSection(uint32_t target);
};

class SymbolIterator {
public:
  explicit SymbolIterator(const ElfObject &obj);
  // The comparison is strict: with count 3, nextIndex 3 is not yet the end and 4 is. A null `data`
  // ends the walk whatever the two numbers hold.
  bool AtEnd() const { return data == nullptr || nextIndex > count; }
  void Advance();
  Elf_Data *data = nullptr;
  uint64_t count = 0;
  uint64_t nextIndex = 0;
  GElf_Sym symbol{};
  Elf_Scn *scn = nullptr;
  uint32_t symbolIndex = 0;
  uint32_t symbolTable = 0;
  Elf32_Shdr *shdr = nullptr;

private:
  void Read();
};

class ElfWriter {
public:
  explicit ElfWriter(const char *path);
  ~ElfWriter();
  ElfWriter(const ElfWriter &) = delete;
  ElfWriter &operator=(const ElfWriter &) = delete;

  void Save();
  Elf32_Shdr *FindFirstSection(const std::function<bool(const Elf32_Shdr &)> &pred,
                               uint32_t &index);
  uint32_t CreateSection(const char *name, uint32_t type, uint32_t flags, uint32_t size,
                         uint32_t entsize, uint32_t align, uint32_t info, uint32_t link, void *data,
                         Elf_Type dtype);
  uint32_t CreateSection(const char *name, uint32_t type, uint32_t flags, uint32_t size,
                         uint32_t align, void *data);
  void InitData(uint32_t index, void *buf, uint32_t size, uint32_t align, Elf_Type dtype);
  uint32_t AppendData(uint32_t index, void *buf, uint32_t size);
  uint32_t CreateSymbol(const char *name, uint32_t section, uint32_t size, uint8_t info,
                        uint8_t other);
  // An identity as built by SymbolRecord::identity(): `sec` is the section index of the symbol
  // table and `off` is the entry number, not a byte offset.
  void UpdateSymbol(const Address &identity, const std::function<void(GElf_Sym &)> &change);
  void CreateRelocInternal(uint32_t type, const Address &place, uint32_t symbol);
  // In ELF an SHT_RELA entry has its own addend field, while SHT_REL has none and the addend sits
  // in the bytes being relocated. `place` means target section and byte offset, unlike the
  // identities of the setters below, whose `off` is an entry number.
  void CreateRelocInternal(uint32_t type, const Address &place, uint32_t symbol, uint32_t addend);
  void SetRelocOffset(const Address &identity, uint32_t offset);
  void SetRelocType(const Address &identity, uint32_t type);
  void SetRelocAddend(const Address &identity, uint32_t addend);
  void ReplaceData(uint32_t section, uint32_t offset, uint32_t oldLen,
                   const std::vector<uint8_t> &repl);

  // Predicates for FindFirstSection.
  static bool IsSymtab(const Elf32_Shdr &h) { return h.sh_type == SHT_SYMTAB; }

  int fd = -1;
  const char *path;
  Elf *elf = nullptr;
  // libelf's Elf_Data refers to its buffer by pointer, so a buffer attached to it must stay alive
  // and unmoved until the object is written. A list keeps its elements in place while it grows; a
  // vector of strings would move the characters of short names on reallocation.
  std::list<std::unique_ptr<uint8_t[]>> symbolRecords;
  std::list<std::unique_ptr<uint8_t[]>> relocRecords;
  std::list<std::string> relocSectionNames;

private:
  void NewRelocSection(bool rela, const Address &place, void *record);
};

} // namespace pa
