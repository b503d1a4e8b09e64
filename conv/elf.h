// ELF output and dump: the program model as one 32-bit ELF executable
// (a section per segment with its bytes, the symbols, the DWARF sections
// and the CMF file's notes), and a readable dump of ELF files with their
// DWARF sections.  Target details come from the ELF output extension
// chosen from the -p processor words.
#pragma once
#include <cstdint>
#include <cstdio>

struct qvcv_symbol;
struct qvcv_segment;
struct dwarf_accessor_table;

struct elf_target {
  bool (*is_for)(uint8_t osabi);
  int (*flags)(uint8_t *header);
  int (*slot2)(void);
  uint32_t (*section_flags)(const qvcv_segment *seg, uint64_t written, uint32_t proposed);
  uint8_t (*symbol_other)(const qvcv_symbol *sym, uint8_t info);
  const dwarf_accessor_table *(*accessors)(void);
  int (*slot6)(void);
  int (*sp_register_index)(void);
  uint32_t dwarf_section_type;
};

// The OS ABI byte of the -p processor words (0 when none matches).
uint8_t elf_osabi(void);
// The extension for the processor (the default serves every byte).
const elf_target *elf_find_extension(void);

bool elf_identify(FILE *in);
bool elf_write(FILE *out, const char *name);
bool elf_dump(FILE *in);
