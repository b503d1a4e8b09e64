// The DWARF output driver and the DWARF part of the ELF dump: the
// options' effect (version, address size, ranges and location lists),
// the sections produced and their order, the section table of the dump
// and the names of DWARF constants shared by the dumpers.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

struct dwarf_sec_info {
  const char *name;
  uint64_t size;
  uint64_t offset; // in the dumped file
  uint8_t *bytes;
};

// Appends the finished sections (abbrev, info, line, ranges, loc,
// pubnames, aranges; empty ones included) to the list; nothing without
// symbolic-debug input.  Fatal 632 for an address size it cannot use.
int dwarf_write(std::vector<dwarf_sec_info> &out);
// 3 when ranges or location lists are used, else 2.
unsigned dwarf_version(void);
bool dwarf_version_supported(unsigned version);
// The address size the options give (1, 2, 4 or 8), or fatal 632.
uint8_t dwarf_address_size(void);

// ---- the dump ----
struct elf_dump_section {
  uint32_t name; // offset in the section-name table
  uint32_t type;
  uint64_t offset, size;
};
// Finds the DWARF sections among the file's section headers and prints
// them; false when a dump reported a problem.
bool dwarf_find_secs(FILE *in, uint64_t file_size, const std::vector<elf_dump_section> &secs,
                     const uint8_t *names, uint64_t names_size);

// ---- names of DWARF constants ----
enum dwarf_name_table {
  DW_NAMES_TAG,
  DW_NAMES_AT,
  DW_NAMES_FORM,
  DW_NAMES_OP,
  DW_NAMES_LNS,
  DW_NAMES_LNE,
  DW_NAMES_CFA,
  DW_NAMES_MACINFO,
};
// "DW_<prefix>_<name>" (or the name alone), or "?? 0x%08lX" with
// " (user-defined)" inside the table's user range; one static buffer.
const char *dwarf_name_of(dwarf_name_table table, uint64_t value, bool with_prefix);
const char *dwarf_name_of_padded(dwarf_name_table table, uint64_t value, bool with_prefix,
                                 unsigned width);

// ---- the section dumps (each false after a warning or header error) ----
// Where the dumps' error texts go (standard error; the fuzz harness
// silences them).
extern FILE *dwarf_dump_err;
bool dwarf_str_dump(const uint8_t *start, uint64_t size);
// The address size of the last unit read (0 when none); *ok false after
// a warning.
unsigned dwarf_info_dump(const uint8_t *info, uint64_t info_size, const uint8_t *abbrev,
                         uint64_t abbrev_size, const uint8_t *str, uint64_t str_size, bool *ok);
bool dwarf_line_dump(const uint8_t *start, uint64_t size);
bool dwarf_frame_dump(const uint8_t *start, uint64_t size, unsigned address_size);
bool dwarf_pubnames_dump(const uint8_t *start, uint64_t size);
bool dwarf_aranges_dump(const uint8_t *start, uint64_t size);
bool dwarf_macinfo_dump(const uint8_t *start, uint64_t size);
bool dwarf_loc_dump(const uint8_t *start, uint64_t size, unsigned address_size);
bool dwarf_ranges_dump(const uint8_t *start, uint64_t size, unsigned address_size);
