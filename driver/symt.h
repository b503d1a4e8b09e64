// The linker's symbol file read back: global symbols with value, load
// adjustment, class and space; the psects named by their bound symbols
// "__L", "__H" and "__B"; the segments; and the functions ("__end_of"
// symbols) with their sizes.  One file is loaded at a time.
//
// Ownership: names are interned; the module owns every record.  The
// vectors returned by symt_get_segments and symtab_getFunctionList belong
// to the module and live until the next symt_init or symt_free.
// Lines are read whole, of any length.  Problems are printed as raw lines
// and never stop the reading.
#pragma once
#include <cstdint>

struct Vector;

struct symt_psect {
  const char *name;
  uint64_t low, base, size;
  const char *cls; // null when the first bound symbol had none
  uint32_t bounds; // 0 none seen, 1 low seen first, 2 high seen first
  uint32_t space;
};

struct symt_symbol {
  const char *name;
  uint64_t value;
  uint64_t loadadj; // two's complement of a negative adjustment
  const char *cls;  // null when the line had none
  uint32_t space;
  symt_psect *psect; // assigned after reading
};

struct symt_segment {
  const char *name, *cls;
  uint64_t low, size, fileaddr;
  uint32_t space;
};

struct symt_function {
  const char *name, *cls;
  const char *module; // "" until the module report fills it
  uint64_t start, size, loadadj;
};

typedef int (*symt_filter)(const char *name);

void symt_init(void);
int symt_read(const char *file); // 1 when read, 0 when it cannot be opened
void symt_free(void);

uint64_t symt_lookup(const char *name); // 0 when unknown
// 0: reset, none.  1: the next symbol name that passes the filter.
const char *symt_iterate(int command);
void symt_set_filter(symt_filter f);
void symt_set_psect_filter(const char *psect);
// 0: reset.  1: the next psect, in a record the module refills each step.
symt_psect *symt_psect_iterate(int command);
Vector *symtab_getFunctionList(void); // of symt_function *
bool symt_has_vector(uint64_t address);
bool symt_has_any_vector_in(uint64_t lo, uint64_t hi);
bool symt_in_psect(uint64_t address, const char *psect); // low <= a < low + size
int symt_psect_compare(const char *symbol, const char *psect);

uint32_t symt_count(void);
bool symt_has(const char *name);
uint64_t symt_adjustment(const char *name);
const char *symt_class(const char *name);
const char *symt_symbol_psect(const char *name);
bool symt_has_psect(const char *psect);
uint32_t symt_psect_count(void);
uint64_t symt_psect_low(const char *psect);
uint64_t symt_psect_base(const char *psect);
uint64_t symt_psect_size(const char *psect);
const char *symt_psect_class(const char *psect);
Vector *symt_get_segments(void); // of symt_segment *
uint32_t symt_function_count(void);
uint64_t symt_functions_size(void);
int symt_iter_state(void); // 0 fresh, 1 running, 2 done
int symt_psect_iter_state(void);
symt_filter symt_get_filter(void);
const char *symt_get_psect_filter(void);
