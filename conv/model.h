// The converter's program model: psects with their address ranges,
// segments, image data blocks, modules, symbols and line records.  Every
// reader adds to it and every writer reads it; nothing is freed before the
// process ends.  All addresses are byte addresses; a delta is the number
// of bytes per target address unit.
#pragma once
#include <cstdint>
#include <cstdio>

#include "vector.h"

struct HashTable;

// Flag mask bits of psects and segments (the memory-space letters w x s f).
enum : uint32_t {
  PDB_WRITE = 1,
  PDB_EXEC = 2,
  PDB_NOSPACE = 4, // holds no image bytes
  PDB_FLAG8 = 8,   // never offered to a segment
};

struct qvcv_psect;

struct qvcv_psect_range {
  uint64_t pr_low, pr_high, pr_load; // bytes; high inclusive
  const char *pr_object;             // contributing module, or null
  qvcv_psect *pr_psect;
};

struct qvcv_psect {
  uint32_t ps_flags;
  uint8_t ps_link_ranges; // ranges keyed by link (low) address, else by load
  uint64_t ps_init_addr;
  const char *ps_name;
  uint32_t ps_space;
  Vector *ps_ranges; // qvcv_psect_range*
  uint32_t ps_delta;
  uint32_t ps_reloc;
  qvcv_psect *ps_split_prev, *ps_split_next;
};

struct qvcv_seg_range {
  qvcv_psect *sr_psect;
  uint32_t sr_index;
};

struct qvcv_segment {
  uint32_t seg_number;
  uint64_t seg_link, seg_load, seg_size;
  uint32_t seg_flags;
  const char *seg_name;
  uint32_t seg_delta;
  uint32_t seg_space;
  Vector *seg_ranges; // qvcv_seg_range*
  uint8_t seg_fixed;
};

struct qvcv_data {
  uint64_t da_addr, da_len;
  uint8_t *da_bytes;
  uint32_t da_seg; // 1-based; 0 while unassigned
};

struct qvcv_symbol;
struct qvcv_line;

struct qvcv_module {
  const char *mod_name;
  qvcv_symbol **mod_symbols;
  uint32_t mod_symbol_count;
  qvcv_line **mod_lines;
  uint32_t mod_line_count;
  uint32_t mod_number;
};

enum : uint32_t { SYM_ABS = 1, SYM_LOCAL = 2, SYM_DABS = 0x10 };

struct qvcv_symbol {
  uint32_t sym_module;
  uint64_t sym_value, sym_load;
  qvcv_psect *sym_psect;
  uint32_t sym_segment;
  uint32_t sym_flags;
  const char *sym_name;
  uint32_t sym_space;
};

struct qvcv_line {
  uint32_t ln_module;
  uint64_t ln_low, ln_high;
  uint32_t ln_segment;
  uint32_t ln_kind;
  uint64_t ln_line;
  uint64_t ln_extra;
};

// The model's containers, made by qvcv_model_init.
struct qvcv_model_t {
  Vector *modules, *symbols, *segments, *data, *lines;
  HashTable *modules_by_name, *symbols_by_name, *symbols_by_addr, *psects_by_name;
};
extern qvcv_model_t qvcv_model;

// Makes the empty model (discarding any earlier one: tests call it again).
void qvcv_model_init(void);

// ---- psects ----
qvcv_psect *qvcv_add_psect(const char *name, uint32_t space, uint32_t delta);
// Unit addresses, multiplied by the psect's delta; top is one past the end.
qvcv_psect_range *qvcv_add_psect_range(qvcv_psect *ps, uint64_t low, uint64_t top, uint64_t load,
                                       const char *object);
qvcv_psect *find_psect(const char *name);
bool psect_has_user_flags(const char *name);
bool psect_flags_are_given(void);
// Single-range setters, byte addresses stored as given.
void psect_set_high(qvcv_psect *ps, uint64_t address);
void psect_set_low(qvcv_psect *ps, uint64_t address);
void psect_set_load(qvcv_psect *ps, uint64_t address);
qvcv_psect_range *find_psect_range(qvcv_psect *ps, uint64_t address, bool adjacent);
// Every psect, in order of creation.
Vector *qvcv_psects(void);

// ---- segments ----
void add_segment(const qvcv_segment *seg);
void add_seg_internal(bool gather, const qvcv_segment *seg);
qvcv_segment *find_segment(const char *name);
// The segment at 1-based position n, or null.
qvcv_segment *segment_at(uint32_t n);
uint32_t segment_count(void);
// 1-based position of the first segment numbered seg whose link range holds
// address x delta; else seg.
uint32_t segment_for_address(uint64_t address, uint32_t seg, uint32_t delta);
bool is_data_space(uint32_t space);
bool is_code_space(uint32_t space);
bool segment_is_code(const qvcv_segment *seg);
bool segment_is_eeprom(const qvcv_segment *seg);
bool segment_number_is_code(uint32_t n);
bool segment_number_is_data(uint32_t n);

// ---- data blocks ----
qvcv_data *add_data(uint64_t address, uint64_t length, const uint8_t *bytes, uint32_t seg);
void split_data(qvcv_data *block, int64_t n);
void map_data_list_to_segments(void);

// ---- modules, symbols, lines ----
uint32_t module_index(const char *file_name);
qvcv_module *find_module(const char *file_name);
qvcv_module *module_at(uint32_t n); // 1-based, or null
// The module of a source file named in a debug file: the name as given,
// then as a full path (the readers store relative names so), then its
// base name (a symbol file names sources without directories).
qvcv_module *find_source_module(const char *file_name);
qvcv_symbol *add_symbol(const qvcv_symbol *rec);
qvcv_symbol *find_symbol(const char *name);
qvcv_symbol *find_symbol_at(uint64_t value);
qvcv_symbol *find_module_symbol(const char *file_name, const char *name);
bool get_symbol_value(const char *name, uint64_t *value, uint32_t *segment);
qvcv_line *add_line(const qvcv_line *rec);

struct qvcv_addr_range {
  uint32_t low, high;
  qvcv_addr_range *next;
};
// 1 found, -1 the address of a later line, 0 none.
int find_line_address(const char *file_name, uint64_t line, uint64_t *out,
                      const qvcv_addr_range *ranges);
int find_line_address_exact(const char *file_name, uint64_t line, uint64_t *out,
                            const qvcv_addr_range *ranges);
const char *unique_name(HashTable *table, const char *name);

// ---- finishing (the driver, after reading) ----
void qvcv_finish_lines(void);
// Builds every module's arrays; false (fatal 606/607 follow in the driver)
// is reported through the returned code: 0 good, 606 or 607.
unsigned qvcv_build_module_arrays(void);

// ---- dump helper ----
void dump_bytes(FILE *f, uint64_t address, unsigned per_line, const uint8_t *bytes, uint64_t count,
                const char *format, bool ascii);
