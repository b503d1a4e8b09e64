// The converter's type model (see types.h).
#include "types.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "adt.h"
#include "alert.h"
#include "dbtrace.h"
#include "hash.h"
#include "sdb.h"

// Builds types as growing arrays of elements, and hashes and compares them by structure, walking
// from the top element down to the base. The tables are keyed through that hash and comparison, so
// two separately built types of the same shape share one entry. Comparing structures records the
// tag records met in two lists shared by the whole file, which type_differs clears before each
// walk, so two comparisons must not overlap. The walks stop at a basic, enum or struct element, so
// element 0 has to be one of these.
qvcv_type *type_new(void) {
  auto *t = static_cast<qvcv_type *>(xmalloc(sizeof(qvcv_type)));
  t->ty_max = 3;
  t->ty_elems = static_cast<qvcv_type_elem *>(xmalloc(3 * sizeof(qvcv_type_elem)));
  return t;
}

// Grows by three elements when full, so a fourth element takes ty_max from 3 to 6. Growing frees
// the old array, which makes pointers got earlier from type_top invalid. The text is kept as a
// pointer, so it must outlive the type.
qvcv_type *type_append(qvcv_type *t, uint32_t kind, const char *text, uint64_t value) {
  if (t->ty_cnt == t->ty_max) {
    // The sum is done in 64 bits, so it cannot wrap before the byte count is worked out.
    auto *grown = static_cast<qvcv_type_elem *>(
        xmalloc(adt_arrayBytes(uint64_t(t->ty_max) + 3, sizeof(qvcv_type_elem))));
    memcpy(grown, t->ty_elems, t->ty_cnt * sizeof(qvcv_type_elem));
    free(t->ty_elems);
    t->ty_elems = grown;
    t->ty_max += 3;
  }
  t->ty_elems[t->ty_cnt++] = {kind, text, value};
  return t;
}

// The elements are new, but their texts and the tag records in te_value are shared with the source
// type.
qvcv_type *type_copy(const qvcv_type *t) {
  qvcv_type *c = type_new();
  for (uint32_t i = 0; i < t->ty_cnt; i++)
    c = type_append(c, t->ty_elems[i].te_kind, t->ty_elems[i].te_text, t->ty_elems[i].te_value);
  return c;
}

qvcv_type_elem *type_top(const qvcv_type *t) {
  DB_ASSERT(t != NULL);
  DB_ASSERT(t->ty_cnt != 0);
  if (!t || !t->ty_cnt) return nullptr;
  return &t->ty_elems[t->ty_cnt - 1];
}

// Size is cut to 8 bits: class 2 with size 16 gives 0x1000000002, while size 256 would be stored
// as 0.
uint64_t basic_value(uint32_t cls, uint32_t size) {
  return uint64_t(cls) | uint64_t(size & 0xFF) << 32;
}
uint32_t basic_class(const qvcv_type_elem *e) {
  return uint32_t(e->te_value);
}
// The mask drops the bit position held above the size.
uint32_t basic_size(const qvcv_type_elem *e) {
  return uint32_t(e->te_value >> 32) & 0xFF;
}
bool isBitType(const qvcv_type_elem *e) {
  return e && e->te_kind == TE_BASIC && basic_class(e) == BT_BIT && basic_size(e) == 0;
}
bool is_sized_bit_type(const qvcv_type_elem *e) {
  return e && e->te_kind == TE_BASIC && basic_class(e) == BT_BIT && basic_size(e) != 0;
}
// Looks at the top element alone, so a qualifier underneath a pointer is not reported.
bool type_has_qualifier(const qvcv_type *t, uint64_t mask) {
  if (!t || !t->ty_cnt) return false;
  const qvcv_type_elem *e = type_top(t);
  return e->te_kind == TE_QUAL && (e->te_value & mask);
}

// The element below e in its type: elements are stored base first.
static const qvcv_type_elem *below(const qvcv_type_elem *e) {
  return e - 1;
}

// Adds up the kinds from the top to the base. A pointer to an array of unsigned with size 2 gives
// 768 + 1536 + 2 + 2 = 2308. Array counts and prototypes are left out, which costs only collisions
// that the comparison settles.
uint32_t type_hash(const qvcv_type_elem *e) {
  uint32_t acc = 0;
  for (;;) {
    switch (e->te_kind) {
    case TE_BASIC:
      return acc + basic_class(e) + basic_size(e);
    case TE_FUNC:
    case TE_PTR:
    case TE_ARRAY:
      acc += e->te_kind * 256;
      break;
    case TE_QUAL:
      // 1792 is 7 * 256, the same weight by kind as in the other cases.
      acc += uint32_t(e->te_value) + 1792;
      break;
    case TE_ENUM:
    case TE_STRUCT:
      // The tag record must not enter the hash: two records can compare equal, and equal keys need
      // equal hashes.
      return e->te_kind * 256 + acc;
    default:
      alert_num(623);
      return acc;
    }
    e = below(e);
  }
}

namespace {

// The structures under comparison, on either side.
std::vector<const sdb_sym *> leftSeen, rightSeen;

bool seen(const sdb_sym *s) {
  for (const sdb_sym *x : leftSeen)
    if (x == s) return true;
  for (const sdb_sym *x : rightSeen)
    if (x == s) return true;
  return false;
}

// Declared ahead because elemsEqual and structsEqual call each other.
bool structsEqual(const sdb_sym *a, const sdb_sym *b);

// Walks two types from their tops down; explicit loop, recursion only
// into structures (bounded by the structures under comparison).
bool elemsEqual(const qvcv_type_elem *a, const qvcv_type_elem *b) {
  for (;;) {
    if (a->te_kind != b->te_kind) return false;
    switch (a->te_kind) {
    case TE_BASIC:
      // The mask keeps class and size, 40 bits, so basic types that differ only in bit position
      // are equal.
      return (a->te_value & 0xFFFFFFFFFFull) == (b->te_value & 0xFFFFFFFFFFull);
    case TE_FUNC:
      if (a->te_value != b->te_value &&
          !structsEqual(reinterpret_cast<const sdb_sym *>(a->te_value),
                        reinterpret_cast<const sdb_sym *>(b->te_value)))
        return false;
      break;
    // The pointer qualifier number is not compared.
    case TE_PTR:
      break;
    // Enumerations are equal only when they share one tag record, whereas structures may match by
    // content.
    case TE_ENUM:
      return a->te_value == b->te_value;
    case TE_STRUCT:
      return a->te_value == b->te_value ||
             structsEqual(reinterpret_cast<const sdb_sym *>(a->te_value),
                          reinterpret_cast<const sdb_sym *>(b->te_value));
    case TE_ARRAY:
    case TE_QUAL:
      if (a->te_value != b->te_value) return false;
      break;
    default:
      alert_num(624);
      return false;
    }
    a = below(a);
    b = below(b);
  }
}

bool structsEqual(const sdb_sym *a, const sdb_sym *b) {
  if (a == b) return true;
  if (!a || !b) return false;
  const sdb_struct_part *x = sdb_struct_of(a), *y = sdb_struct_of(b);
  if (!x || !y) return false;
  if (a->sdb_sclass != b->sdb_sclass || x->st_union != y->st_union || x->st_count != y->st_count)
    return false;
  if ((x->st_tag == nullptr) != (y->st_tag == nullptr) ||
      (x->st_tag && strcmp(x->st_tag, y->st_tag) != 0))
    return false;
  // This ends the recursion on structures that refer to themselves. Records stay listed until
  // type_differs clears them, so one met again counts as different unless both sides are the same
  // record.
  if (seen(a) || seen(b)) return false;
  leftSeen.push_back(a);
  rightSeen.push_back(b);
  for (uint32_t i = 0; i < x->st_count; i++) {
    const sdb_member &m = x->st_members[i], &n = y->st_members[i];
    if ((m.name == nullptr) != (n.name == nullptr) || (m.name && strcmp(m.name, n.name)))
      return false;
    if (m.size != n.size || m.offset != n.offset || m.bit_width != n.bit_width ||
        m.bit_offset != n.bit_offset)
      return false;
    if (!m.type || !n.type) {
      if (m.type != n.type) return false;
      continue;
    }
    const qvcv_type_elem *ta = type_top(m.type), *tb = type_top(n.type);
    // This has to come before the test for seen records, which would refuse a record shared by
    // both sides once it is listed.
    if (ta->te_kind == TE_STRUCT && tb->te_kind == TE_STRUCT && ta->te_value == tb->te_value)
      continue;
    if ((ta->te_kind == TE_STRUCT && seen(reinterpret_cast<const sdb_sym *>(ta->te_value))) ||
        (tb->te_kind == TE_STRUCT && seen(reinterpret_cast<const sdb_sym *>(tb->te_value))))
      return false;
    if (!elemsEqual(ta, tb)) return false;
  }
  return true;
}

uint32_t tableHash(const void *k) {
  return type_hash(type_top(static_cast<const qvcv_type *>(k)));
}

int tableCompare(const void *a, const void *b) {
  return type_differs(static_cast<const qvcv_type *>(a), static_cast<const qvcv_type *>(b));
}

} // namespace

int type_differs(const qvcv_type *a, const qvcv_type *b) {
  // Records left from the previous comparison would make structsEqual refuse structures it has not
  // yet met in this one.
  leftSeen.clear();
  rightSeen.clear();
  if (a == b) return 0;
  if (!a || !b) return 1;
  return elemsEqual(type_top(a), type_top(b)) ? 0 : 1;
}

HashTable *type_table_new(void) {
  return hash_new(123, tableHash, tableCompare);
}

// Frees the values, which the table owns; the key types are left alone.
void type_table_destroy(HashTable *table) {
  Vector *values = hash_values(table);
  for (uint32_t i = 0; i < vec_size(values); i++)
    free(vec_elementAt(values, i));
  vec_destroy(values);
  hash_removeAll(table);
  hash_destroy(table);
}

void type_table_set(HashTable *table, const qvcv_type *t, uint32_t value) {
  auto *v = static_cast<uint32_t *>(xmalloc(sizeof(uint32_t)));
  *v = value;
  // The old value is freed and its key removed before the insert, so an equal type keeps a single
  // entry, now keyed by t. A pointer from an earlier type_table_get for that type is invalid
  // afterwards.
  if (void *old = hash_get(table, t)) {
    free(old);
    hash_remove(table, t);
  }
  hash_insert(table, t, v);
}

uint32_t *type_table_get(HashTable *table, const qvcv_type *t) {
  return static_cast<uint32_t *>(hash_get(table, t));
}
