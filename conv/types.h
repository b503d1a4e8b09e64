// The converter's type model: a type is a counted array of derivation
// elements, element 0 the base and the last one (the top) the outermost
// derivation; "pointer to array of 4 unsigned ints" is [basic ui, array 4,
// pointer].  Types are made by the symbolic-debug reader and only read by
// the writers; nothing is freed before the process ends.
#pragma once
#include <cstdint>

struct HashTable;

enum : uint32_t {
  TE_BASIC = 1,  // value: class (bits 0-31), size (32-39), bit position (40-47)
  TE_FUNC = 2,   // value: null or a prototype record
  TE_PTR = 3,    // value: pointer qualifier number
  TE_ENUM = 4,   // value: the enumeration's tag record (sdb_sym *)
  TE_STRUCT = 5, // value: the structure's tag record (sdb_sym *)
  TE_ARRAY = 6,  // value: element count
  TE_QUAL = 7,   // value: OR of qualifier masks
};

// Classes of basic types.
enum : uint32_t { BT_VOID = 0, BT_SIGNED = 1, BT_UNSIGNED = 2, BT_FLOAT = 3, BT_BIT = 4 };

struct qvcv_type_elem {
  uint32_t te_kind;
  const char *te_text;
  uint64_t te_value;
};

struct qvcv_type {
  uint32_t ty_cnt, ty_max;
  qvcv_type_elem *ty_elems;
};

qvcv_type *type_new(void);
// Appends an element (the type may be reallocated: use the result).
qvcv_type *type_append(qvcv_type *t, uint32_t kind, const char *text, uint64_t value);
qvcv_type *type_copy(const qvcv_type *t);
qvcv_type_elem *type_top(const qvcv_type *t);
uint64_t basic_value(uint32_t cls, uint32_t size);
uint32_t basic_class(const qvcv_type_elem *e);
uint32_t basic_size(const qvcv_type_elem *e);
bool isBitType(const qvcv_type_elem *e);
bool is_sized_bit_type(const qvcv_type_elem *e);
bool type_has_qualifier(const qvcv_type *t, uint64_t mask);

// Structural hash of the type whose top element is given (fatal 623 on a
// bad kind), and structural comparison (0 equal, 1 differs; fatal 624).
uint32_t type_hash(const qvcv_type_elem *top);
int type_differs(const qvcv_type *a, const qvcv_type *b);

// Tables from types (by structure) to u32 values owned by the table.
HashTable *type_table_new(void);
void type_table_destroy(HashTable *table);
void type_table_set(HashTable *table, const qvcv_type *t, uint32_t value);
uint32_t *type_table_get(HashTable *table, const qvcv_type *t);
