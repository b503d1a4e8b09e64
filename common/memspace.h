// The shared model of target memory: sorted lists of inclusive address
// ranges, memory classes that own such lists (all ranges, used ranges,
// reserved ranges) and a psect list, and memory spaces that group classes.
// The driver builds them from the chip record and its options and hands
// them to its passes as class specifications ("name=lo-hi,..."); every
// pass that reads such a specification links this module.
//
// A range list is a pointer to its first node; null is the empty list.
// Every list is sorted by lo, its ranges are disjoint, and both ends are
// inclusive.  Neighbouring ranges may touch and then stay separate nodes
// unless an operation joins them.
#pragma once
#include <cstdint>
#include <cstdio>

struct Vector;

struct discrete_range {
  uint32_t lo;
  uint32_t hi;
  discrete_range *next;
};

// Units of classes and psects.
enum { UNIT_NONE = 0, UNIT_BIT = 1, UNIT_BYTE = 2, UNIT_WORD = 3 };

// Kinds of the class range lists.
enum { RANGE_ALL = 0, RANGE_USED = 1, RANGE_RESERVED = 2 };

// Space flag bits and their letters.
enum { SPACE_W = 1, SPACE_X = 2, SPACE_S = 4, SPACE_F = 8 };

struct mem_space;

struct psect_entry {
  const char *name;  // interned
  uint32_t unit;     // index into the caller's table of unit names
  const char *group; // interned, or null
  uint32_t size;
  uint32_t addr;
  uint32_t load;
  psect_entry *next;
};

struct mem_class {
  const char *name; // interned
  uint32_t unit;
  psect_entry *psects;
  uint32_t load_offset; // load address of a range = its lo + this
  uint32_t overrun;
  discrete_range *ranges;
  discrete_range *used;
  discrete_range *reserved;
  mem_class *next;
  mem_space *space;
  uint64_t flags;
};

struct mem_space {
  const char *name;
  uint32_t number;
  const char *name2;
  mem_class *classes;
  uint32_t unit;
  mem_space *next;
  uint8_t cleared;
  uint32_t attr1;
  uint32_t attr2;
};

// One row of a unit-name table; the table ends with a null name.
struct unit_name {
  const char *name;
  uint32_t number;
};

// ---- range lists ----
void add_discrete_range(discrete_range **list, uint32_t lo, uint32_t hi);
void merge_discrete_range(discrete_range **list, uint32_t lo, uint32_t hi, int join);
void add_paged_range(discrete_range **list, uint32_t lo, uint32_t hi, uint32_t page, int join);
int range_contains(const discrete_range *list, uint32_t addr);
discrete_range *range_list_subtract(const discrete_range *a, const discrete_range *b);
discrete_range *range_list_intersect(const discrete_range *a, const discrete_range *b);
discrete_range *range_list_copy(const discrete_range *list);
uint32_t range_list_size_free(discrete_range *list);
void free_range_list(discrete_range *list);

// ---- classes and spaces ----
mem_space *add_memory_space(mem_space **list, const mem_space *tmpl);
mem_class *add_class(mem_space *space, const char *name, uint32_t unit, uint32_t load_offset,
                     uint32_t overrun, uint64_t flags);
void class_add_range(mem_class *c, int kind, uint32_t lo, uint32_t hi, uint32_t page);
void class_add_range_exact(mem_class *c, int kind, uint32_t lo, uint32_t hi);
void class_replicate_range(mem_class *c, int kind, uint32_t lo, uint32_t hi, uint32_t step);
void space_add_range(mem_space *s, int kind, uint32_t lo, uint32_t hi, uint32_t page);
discrete_range *remap_class_range(mem_class *c, uint32_t old_lo, uint32_t new_lo, uint32_t new_hi);
void space_clear_reserved(mem_space *s);
void space_commit_reserved(mem_space *s);
void class_clear_ranges(mem_class *c);
void space_clear_ranges(mem_space *s);
void space_free_classes(mem_space *s);
void remove_class(mem_space *s, mem_class *c);
void remove_memory_space(mem_space **list, mem_space *s);
void replace_memory_space(mem_space **list, mem_space *old_s, mem_space *new_s);
mem_class *class_list_copy(const mem_class *chain);
mem_space *space_list_copy(const mem_space *chain);
void free_class_list(mem_class *chain);
void free_space_list(mem_space *chain);
void class_intersect_ranges(mem_class *c, const mem_class *other, int take_used);
mem_space *find_memory_space(mem_space *list, const char *name);
mem_class *find_class(mem_space *s, const char *name);
mem_class *find_class_any(mem_space *list, const char *name);
void space_match_classes(mem_space *s, const char *prefix, Vector *out);
void match_classes(mem_space *list, const char *prefix, Vector *out);
int class_contains_addr(uint32_t addr, const mem_class *c);
int space_contains_addr(uint32_t addr, const mem_space *s);
int spaces_contain_addr(uint32_t addr, const mem_space *list, uint32_t number);
int class_contains_range(const discrete_range *r, const mem_class *c);
uint32_t class_top(const mem_class *c);
uint32_t class_free_top(const mem_class *c);
uint32_t class_free_bottom(const mem_class *c);
uint32_t class_free_size(const mem_class *c);
uint32_t space_free_size(const mem_space *s);
// The first smallest free range (ranges minus used minus reserved); the
// caller owns the node.  Null when nothing is free.
discrete_range *class_smallest_free(const mem_class *c);
// The first largest free range, in one node shared by all calls and
// overwritten by the next; 0..all bits when nothing is free.
discrete_range *class_largest_free(const mem_class *c);
// Allocation modes: 1 mark used, 2 mark reserved, 3 only look.
enum { ALLOC_USE = 1, ALLOC_RESERVE = 2, ALLOC_PROBE = 3 };
discrete_range *class_alloc(mem_space *s, mem_class *c, uint32_t size, int mode);
discrete_range *class_alloc_top(mem_space *s, mem_class *c, uint32_t size, int mode, int from_top);
double percent_of(uint64_t a, uint64_t b);
uint64_t convert_units(uint64_t value, uint32_t from, uint32_t to);
const char *space_flags_string(uint64_t flags);
uint64_t space_flags_parse(const char *text);
void emit_range_symbols(const discrete_range *list, const char *name);
// The text emit_range_symbols writes (interned).
const char *range_symbols_text(const discrete_range *list, const char *name);

// ---- psects of a class ----
psect_entry *add_psect(mem_class *c, const char *name, uint32_t unit, const char *group,
                       uint32_t addr, uint32_t load, uint32_t size);
void append_psect_list(psect_entry **list, psect_entry *chain);
psect_entry *find_psect(const mem_class *c, const char *name);
psect_entry *class_find_psect(const mem_class *c, const char *name);
uint32_t find_psect_prefix(const mem_class *c, const char *name);
const char *find_psect_group(const psect_entry *list, const char *name);
// Sort keys of sort_psects.
enum { PSECT_BY_ADDR = 1, PSECT_BY_LOAD = 2, PSECT_BY_SIZE = 3 };
void sort_psects(mem_class *c, int key);
uint64_t class_used_size(mem_class *c, const unit_name *units);

// ---- class specifications ----
// The free space of a class as a linker class option, "" when none.
const char *class_linker_spec(const mem_class *c, const char *prefix, const char *name);
// Reads one number ("0x" hexadecimal, or a radix suffix h, o, q, d) and
// advances *text; 0 on success, 1 on failure.
int getnum(const char **text, uint32_t *result);
void parse_class_spec(mem_class *c, const char *text);
void parse_space_class_spec(const char *text, mem_space **list);
