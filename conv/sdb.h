// The symbolic-debug (SDB) reader: every module's ".sdb" file as a tree of
// records hanging from one global block (module blocks, nested blocks,
// function bodies, variables with their locations, structures, unions,
// enumerations, typedefs and file-name records).  Every file is read once
// per run; records are never freed.
#pragma once
#include <cstdint>
#include <cstdio>

#include "vector.h"

struct qvcv_type;
struct qvcv_addr_range;

enum : uint32_t {
  SC_NULL = 0,
  SC_EXTERN = 1,
  SC_GLOBAL = 2,
  SC_STATIC = 3,
  SC_AUTO = 4,
  SC_PARAM = 5,
  SC_TYPEDEF = 6,
  SC_MODULE = 7,
  SC_LINE = 8,
  SC_BLOCK = 9,
  SC_FUNC = 10,
  SC_REG = 11,
  SC_STRUCT = 12,
  SC_ENUM = 13,
  SC_FILENAME = 14,
  SC_ASMODULE = 15, // a module without a symbolic-debug file
};

enum : uint32_t { LOC_REGISTER = 0, LOC_ABSOLUTE = 1, LOC_FRAME = 2, LOC_LABEL = 3 };

struct sdb_location {
  const char *file;
  uint32_t first_line, low, last_line, high;
  uint32_t kind, serial;
  const char *label;
  uint64_t value;
  uint32_t segment;
};

struct sdb_member {
  const char *name; // null for an unnamed member
  qvcv_type *type;
  uint64_t size, offset;
  uint32_t bit_width, bit_offset;
};

struct sdb_struct_part {
  uint32_t st_union;
  uint64_t st_size;
  const char *st_tag;
  uint32_t st_count;
  sdb_member *st_members;
};

struct sdb_enum_member {
  const char *name;
  int64_t value;
};

struct sdb_sym {
  const char *sdb_name;
  sdb_sym *sdb_next;  // hash chain of the parent block
  uint32_t sdb_flags; // bit 0: a faked block
  uint32_t sdb_lineno;
  uint32_t sdb_sclass;
  sdb_sym *sdb_parent;
  uint32_t sdb_index;
  // variables (classes 1, 3, 4, 5, 6, 11)
  struct {
    uint64_t va_size;
    const char *va_label;
    const char *va_cname;
    qvcv_type *va_type;
    uint64_t va_dim;
    Vector *va_locations; // sdb_location*
    uint64_t va_inline_base;
  } sdb_var;
  // blocks (classes 7, 9, 10, 15)
  struct {
    uint32_t bl_first_line, bl_last_line;
    const char *bl_file;
    uint32_t bl_max, bl_count;
    sdb_sym **bl_syms;
    sdb_sym *bl_hash[47], *bl_tail[47];
    struct HashTable *bl_names; // name -> first record of that name (lookups)
    uint32_t bl_nums[4];
    sdb_sym *bl_func;
    uint32_t bl_inline_base;
    qvcv_addr_range *bl_ranges; // code ranges (sdb_calc_ranges), in order
    uint32_t bl_range_count;
  } sdb_block;
  sdb_struct_part sdb_struct; // class 12
  struct {
    uint64_t en_size;
    const char *en_tag;
    uint16_t en_count;
    sdb_enum_member *en_members;
    uint32_t en_bytes; // representation: 1 or 2
    bool en_signed;
  } sdb_enum; // class 13
};

// The module block of the object's ".sdb" file (extension replaced).
sdb_sym *sdb_read(const char *file_name);
sdb_sym *sdb_global_block(void);
void sdb_make_global_block(void);
sdb_sym *sdb_find_global(const char *name);
void sdb_new_filename(sdb_sym *block, const char *name, uint32_t line);
bool sdb_is_function(const sdb_sym *var);
bool sdb_function_is_reentrant(const sdb_sym *var);
bool sdb_var_memory_location(const sdb_sym *var, sdb_location *out);
const sdb_location *sdb_function_location(const sdb_sym *func_block);
const sdb_struct_part *sdb_struct_of(const sdb_sym *tag);
uint64_t sdb_frameptr(void);
// Prints the global block to stderr (the driver's -v dump).
void sdb_dump(void);
void print_type(FILE *f, const qvcv_type *t);
// Code alignment of the chosen machine: 2 on the 18-series, else 1 (also
// when no machine could be chosen).
unsigned qvcv_code_alignment(void);
// Regroups the records of the module blocks by source file: every file
// named by a module-level file-name record gets a module block of its
// own (class 15 for assembly sources), which takes an old module's place
// in the global block.  Records before a module's first file-name record,
// and modules without one, stay where they are.  Run once, before the
// DWARF output.
void sdb_raise_all_files(void);
// The code ranges of every function body, nested block and module, and
// the address pieces of the locations of autos and parameters (from the
// CMF file's function ranges and the model's lines).  Run once, after
// sdb_raise_all_files.
void sdb_calc_ranges(void);
// Forgets every file read and the chosen machine (tests, fuzzing).
void sdb_reset(void);
