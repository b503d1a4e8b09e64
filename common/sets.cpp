// Pointer sets, hybrid sets and number sets.
#include "sets.h"

#include "adt.h"
#include "freecache.h"

// Keeps sets of pointers, mixed sets of small numbers and pointers, and number sets, all resting
// on one pointer-set core. A PtrSet holds its members in a skip list made on the first add; a Set
// sends a value to its bit set or its PtrSet by size alone and combines what the two answer; a
// NumSet is a PtrSet of shifted numbers. PtrSet iteration runs over a snapshot pushed on the set's
// own stack, so loops over one set can nest, and a loop has to finish through the done call to pop
// its snapshot. Records come from shared caches, serial numbers from shared counters.
static FreeCache *g_ptrsetRecords;
static FreeCache *g_ptrsetIterators;
static FreeCache *g_setRecords;
static uint32_t g_ptrsetNextId;
static uint32_t g_setNextId;

// ---- PtrSet ----

PtrSet *ptrset_new(VecCompare compare) {
  // Both caches are made together, so ptrset_iterReset can take an iterator record without a check
  // of its own.
  if (!g_ptrsetRecords) {
    g_ptrsetRecords = freecache_new(sizeof(PtrSet), 8192);
    g_ptrsetIterators = freecache_new(sizeof(PtrSetIter), 8192);
  }
  PtrSet *s = static_cast<PtrSet *>(freecache_get(g_ptrsetRecords));
  // Only id and compare are set here. The other functions read table and iterator as null in a new
  // set, so the record has to come from the cache cleared.
  s->id = g_ptrsetNextId++;
  s->compare = compare;
  return s;
}

void ptrset_destroy(PtrSet *s) {
  if (!s) return;
  skiplist_destroy(s->table);
  // Iterations that never reached their done call still have snapshots on the stack. The link is
  // read before the record goes back to the cache.
  while (s->iterator) {
    PtrSetIter *it = s->iterator;
    s->iterator = it->next;
    vec_destroy(it->listing);
    freecache_add(g_ptrsetIterators, it);
  }
  freecache_add(g_ptrsetRecords, s);
}

// The members in set order: table order, sorted by the compare function
// when the set has one.
static Vector *ptrset_listing(PtrSet *s) {
  // The caller gets a vector of its own and destroys it, even when the set has no table.
  if (!s->table) return vec_newDefault();
  Vector *v = skiplist_values(s->table);
  if (s->compare) vec_sort(v, s->compare);
  return v;
}

// The clone shares the compare function but gets a new serial number and no iterations.
PtrSet *ptrset_clone(PtrSet *so) {
  ADT_ASSERT(so != NULL);
  PtrSet *s = ptrset_new(so->compare);
  if (so->table) s->table = skiplist_copy(so->table);
  return s;
}

void ptrset_copy(PtrSet *dest, PtrSet *src) {
  ADT_ASSERT(src != NULL);
  ADT_ASSERT(dest != NULL);
  ADT_ASSERT(dest->iterator == NULL);
  // Copying a set onto itself must stop here, since the next step destroys the table that would be
  // copied. The target keeps its own id and compare function.
  if (dest == src) return;
  skiplist_destroy(dest->table);
  dest->table = src->table ? skiplist_copy(src->table) : nullptr;
}

uintptr_t ptrset_add(PtrSet *sp, const void *e) {
  ADT_ASSERT(sp != NULL);
  if (!sp->table) sp->table = skiplist_new(nullptr, nullptr, nullptr);
  // The element is both key and value, which is why skiplist_values lists the members.
  if (skiplist_insert(sp->table, e, e)) return 1;
  return reinterpret_cast<uintptr_t>(e);
}

int ptrset_remove(PtrSet *sp, const void *e) {
  ADT_ASSERT(sp != NULL);
  if (!sp->table) return 0;
  return skiplist_remove(sp->table, e) != nullptr;
}

static int ptrset_has(PtrSet *s, const void *e) {
  return s->table && skiplist_haskey(s->table, e);
}

// Set operations walk a listing of the other set's table and look each
// member up in the target's, so that both arguments may be the same set.
void ptrset_union(PtrSet *sd, PtrSet *ss) {
  ADT_ASSERT(ss != NULL);
  if (!ss->table) return;
  ADT_ASSERT(sd != NULL);
  Vector *v = skiplist_values(ss->table);
  for (uint32_t i = 0; i < vec_size(v); i++)
    ptrset_add(sd, vec_elementAt(v, i));
  vec_destroy(v);
}

void ptrset_intersect(PtrSet *sd, PtrSet *ss) {
  ADT_ASSERT(sd != NULL);
  if (!sd->table) return;
  ADT_ASSERT(ss != NULL);
  // Nothing can be common with a set that has no table, so the target loses its members at once.
  if (!ss->table) {
    ptrset_empty(sd);
    return;
  }
  Vector *v = skiplist_values(sd->table);
  for (uint32_t i = 0; i < vec_size(v); i++)
    if (!ptrset_has(ss, vec_elementAt(v, i))) skiplist_remove(sd->table, vec_elementAt(v, i));
  vec_destroy(v);
}

// Removes from sd what ss holds: {A, B} with {B, C} leaves {A}.
void ptrset_complement(PtrSet *sd, PtrSet *ss) {
  ADT_ASSERT(sd != NULL);
  ADT_ASSERT(ss != NULL);
  if (!ss->table || !sd->table) return;
  Vector *v = skiplist_values(ss->table);
  for (uint32_t i = 0; i < vec_size(v); i++)
    skiplist_remove(sd->table, vec_elementAt(v, i));
  vec_destroy(v);
}

// Symmetric difference: {A, B} with {B, C} leaves {A, C}. Given the same set twice it removes each
// listed member and ends empty. A target without a table takes the add branch, which makes one.
void ptrset_difference(PtrSet *sd, PtrSet *ss) {
  ADT_ASSERT(sd != NULL);
  ADT_ASSERT(ss != NULL);
  if (!ss->table) return;
  Vector *v = skiplist_values(ss->table);
  for (uint32_t i = 0; i < vec_size(v); i++) {
    void *e = vec_elementAt(v, i);
    if (ptrset_has(sd, e))
      skiplist_remove(sd->table, e);
    else
      ptrset_add(sd, e);
  }
  vec_destroy(v);
}

// Neither argument changes; the result is a new set for the caller to destroy, with the compare
// function of so.
PtrSet *ptrset_newUnion(PtrSet *so, PtrSet *ss) {
  PtrSet *s = ptrset_clone(so);
  ptrset_union(s, ss);
  return s;
}

PtrSet *ptrset_newIntersect(PtrSet *so, PtrSet *ss) {
  PtrSet *s = ptrset_clone(so);
  ptrset_intersect(s, ss);
  return s;
}

PtrSet *ptrset_newComplement(PtrSet *so, PtrSet *ss) {
  PtrSet *s = ptrset_clone(so);
  ptrset_complement(s, ss);
  return s;
}

// 1 when some member of a is (want = 1) or is not (want = 0) in b.
static int ptrset_anyIn(PtrSet *a, PtrSet *b, int want) {
  // Callers make sure that a has a table; b may lack one, as ptrset_has then gives 0. That
  // function yields exactly 0 or 1, so comparing with want works.
  Vector *v = skiplist_values(a->table);
  int found = 0;
  for (uint32_t i = 0; !found && i < vec_size(v); i++)
    found = ptrset_has(b, vec_elementAt(v, i)) == want;
  vec_destroy(v);
  return found;
}

int ptrset_queryComplement(PtrSet *s1, PtrSet *s2) {
  ADT_ASSERT(s1 != NULL);
  ADT_ASSERT(s2 != NULL);
  if (!s1->table || !s2->table) return 0;
  return ptrset_anyIn(s1, s2, 0);
}

int ptrset_queryIntersect(PtrSet *sp1, PtrSet *sp2) {
  ADT_ASSERT(sp1 != NULL);
  ADT_ASSERT(sp2 != NULL);
  if (ptrset_queryEmpty(sp1) || ptrset_queryEmpty(sp2)) return 0;
  return ptrset_anyIn(sp2, sp1, 1);
}

// Asks whether sp2 lies within sp1, not the reverse: ({A, B}, {A}) gives 1. The empty sp2 is
// tested first so that two empty sets also give 1.
int ptrset_querySubset(PtrSet *sp1, PtrSet *sp2) {
  ADT_ASSERT(sp1 != NULL);
  ADT_ASSERT(sp2 != NULL);
  if (ptrset_queryEmpty(sp2)) return 1;
  if (ptrset_queryEmpty(sp1)) return 0;
  return !ptrset_anyIn(sp2, sp1, 0);
}

int ptrset_queryEqual(PtrSet *s1, PtrSet *s2) {
  ADT_ASSERT(s1 != NULL);
  ADT_ASSERT(s2 != NULL);
  if (ptrset_queryEmpty(s1) && ptrset_queryEmpty(s2)) return 1;
  // Members are compared position by position, so both sets must list in the same order, which
  // calls for the same compare function.
  Vector *a = ptrset_listing(s1), *b = ptrset_listing(s2);
  int equal = vec_size(a) == vec_size(b);
  for (uint32_t i = 0; equal && i < vec_size(a); i++)
    equal = vec_elementAt(a, i) == vec_elementAt(b, i);
  vec_destroy(a);
  vec_destroy(b);
  return equal;
}

int ptrset_queryEmpty(PtrSet *s) {
  return !s || !s->table || skiplist_count(s->table) == 0;
}

uint32_t ptrset_size(PtrSet *sp) {
  ADT_ASSERT(sp != NULL);
  return sp->table ? skiplist_count(sp->table) : 0;
}

int ptrset_contains(PtrSet *sp, const void *e) {
  ADT_ASSERT(sp != NULL);
  // A null e gives 0 here, while ptrset_has, used by the set operations, looks it up like other
  // values.
  return e && ptrset_has(sp, e);
}

void *ptrset_anyMember(PtrSet *s) {
  // Takes the table's own first member; the compare function plays no part.
  return s && s->table ? skiplist_first(s->table) : nullptr;
}

Vector *ptrset_vector(PtrSet *sp) {
  ADT_ASSERT(sp != NULL);
  return ptrset_listing(sp);
}

uint32_t ptrset_hash(PtrSet *s) {
  if (ptrset_queryEmpty(s)) return 0;
  // A sum does not depend on order, so sets with the same members hash alike whatever their
  // compare functions. It wraps at 32 bits: members 0x1000 and 0x2000 give 0x3000.
  uint32_t h = 0;
  Vector *v = skiplist_values(s->table);
  for (uint32_t i = 0; i < vec_size(v); i++)
    h += static_cast<uint32_t>(reinterpret_cast<uintptr_t>(vec_elementAt(v, i)));
  vec_destroy(v);
  return h;
}

// Running iterations stay on the stack. With the table gone ptrset_iterHasNext gives 0, and the
// done call then pops them as usual.
void ptrset_empty(PtrSet *sp) {
  ADT_ASSERT(sp != NULL);
  skiplist_destroy(sp->table);
  sp->table = nullptr;
}

VecCompare ptrset_getCmpFunc(PtrSet *sp) {
  ADT_ASSERT(sp != NULL);
  return sp->compare;
}

uint32_t ptrset_id(PtrSet *sp) {
  ADT_ASSERT(sp != NULL);
  return sp->id;
}

void ptrset_iterReset(PtrSet *sp) {
  ADT_ASSERT(sp != NULL);
  if (!sp->table) return;
  PtrSetIter *it = static_cast<PtrSetIter *>(freecache_get(g_ptrsetIterators));
  // The listing is fixed at this moment: members added later are not visited, and members removed
  // later still are.
  it->listing = ptrset_listing(sp);
  vec_iterReset(it->listing);
  it->next = sp->iterator;
  sp->iterator = it;
}

void *ptrset_iterFirst(PtrSet *sp) {
  ptrset_iterReset(sp);
  return ptrset_iterNext(sp);
}

void *ptrset_iterNext(PtrSet *sp) {
  ADT_ASSERT(sp != NULL);
  return sp->iterator ? vec_iterNext(sp->iterator->listing) : nullptr;
}

void *ptrset_iterLook(PtrSet *sp) {
  ADT_ASSERT(sp != NULL);
  return sp->iterator ? vec_iterLook(sp->iterator->listing) : nullptr;
}

int ptrset_iterHasNext(PtrSet *sp) {
  ADT_ASSERT(sp != NULL);
  // A reset of a set without a table pushes nothing, so this test must come before the iterator is
  // used. If the table first appears after the reset, the assertion below fails.
  if (!sp->table) return 0;
  ADT_ASSERT(sp->table == NULL || sp->iterator != NULL);
  return vec_iterHasNext(sp->iterator->listing);
}

// Passes more through so that it can serve as the loop condition. Once more is 0 the top snapshot
// is popped and an enclosing loop over the same set resumes. A loop left early has to call this
// with 0, or its snapshot stays on top.
int ptrset_iterDone(PtrSet *sp, int more) {
  ADT_ASSERT(sp != NULL);
  if (!more && sp->iterator) {
    PtrSetIter *it = sp->iterator;
    sp->iterator = it->next;
    vec_destroy(it->listing);
    freecache_add(g_ptrsetIterators, it);
  }
  return more;
}

// ---- Set ----

static inline int set_isSmall(const void *v) {
  // The pointer's value alone decides, so a value always belongs to the same half. That lets the
  // operations below treat the halves separately and add their sizes. A pointer is never followed.
  return bitset_canContain(reinterpret_cast<uintptr_t>(v));
}

Set *set_new(VecCompare compare) {
  if (!g_setRecords) g_setRecords = freecache_new(sizeof(Set), 8192);
  Set *s = static_cast<Set *>(freecache_get(g_setRecords));
  s->bits = bitset_new();
  // The inner pointer set draws a number from the other counter, so the two series drift apart:
  // after one Set, a separate PtrSet gets id 1 while the next Set also gets id 1.
  s->ptrs = ptrset_new(compare);
  s->id = g_setNextId++;
  return s;
}

void set_destroy(Set *s) {
  if (!s) return;
  bitset_destroy(s->bits);
  ptrset_destroy(s->ptrs);
  freecache_add(g_setRecords, s);
}

Set *set_clone(Set *so) {
  ADT_ASSERT(so != NULL);
  Set *s = set_new(so->ptrs->compare);
  // Changing calls take the address of bits and may store another BitSet there, so do not hold on
  // to the old pointer across them.
  bitset_copy(&s->bits, so->bits);
  ptrset_copy(s->ptrs, so->ptrs);
  return s;
}

// The target keeps its id and compare function, and must have no pointer iteration running, as
// ptrset_copy asserts.
void set_copy(Set *dest, Set *src) {
  ADT_ASSERT(dest != NULL);
  ADT_ASSERT(src != NULL);
  bitset_copy(&dest->bits, src->bits);
  ptrset_copy(dest->ptrs, src->ptrs);
}

void set_add(Set *sp, const void *v) {
  ADT_ASSERT(sp != NULL);
  if (set_isSmall(v))
    bitset_add(&sp->bits, reinterpret_cast<uintptr_t>(v));
  else
    ptrset_add(sp->ptrs, v);
}

void set_remove(Set *sp, const void *v) {
  ADT_ASSERT(sp != NULL);
  if (set_isSmall(v))
    bitset_remove(&sp->bits, reinterpret_cast<uintptr_t>(v));
  else
    ptrset_remove(sp->ptrs, v);
}

int set_contains(Set *sp, const void *v) {
  ADT_ASSERT(sp != NULL);
  if (set_isSmall(v)) return bitset_contains(sp->bits, reinterpret_cast<uintptr_t>(v));
  return ptrset_contains(sp->ptrs, v);
}

void set_union(Set *sd, Set *ss) {
  ADT_ASSERT(sd != NULL);
  ADT_ASSERT(ss != NULL);
  bitset_union(&sd->bits, ss->bits);
  ptrset_union(sd->ptrs, ss->ptrs);
}

void set_intersect(Set *sd, Set *ss) {
  ADT_ASSERT(sd != NULL);
  ADT_ASSERT(ss != NULL);
  bitset_intersect(&sd->bits, ss->bits);
  ptrset_intersect(sd->ptrs, ss->ptrs);
}

void set_complement(Set *sd, Set *ss) {
  ADT_ASSERT(sd != NULL);
  ADT_ASSERT(ss != NULL);
  bitset_complement(&sd->bits, ss->bits);
  ptrset_complement(sd->ptrs, ss->ptrs);
}

void set_difference(Set *s1, Set *s2) {
  ADT_ASSERT(s1 != NULL);
  ADT_ASSERT(s2 != NULL);
  bitset_difference(&s1->bits, s2->bits);
  ptrset_difference(s1->ptrs, s2->ptrs);
}

Set *set_newUnion(Set *so, Set *ss) {
  Set *s = set_clone(so);
  set_union(s, ss);
  return s;
}

Set *set_newIntersect(Set *so, Set *ss) {
  Set *s = set_clone(so);
  set_intersect(s, ss);
  return s;
}

Set *set_newComplement(Set *so, Set *ss) {
  Set *s = set_clone(so);
  set_complement(s, ss);
  return s;
}

int set_queryComplement(Set *s1, Set *s2) {
  ADT_ASSERT(s1 != NULL);
  ADT_ASSERT(s2 != NULL);
  return bitset_queryComplement(s1->bits, s2->bits) || ptrset_queryComplement(s1->ptrs, s2->ptrs);
}

int set_queryIntersect(Set *sp1, Set *sp2) {
  ADT_ASSERT(sp1 != NULL);
  ADT_ASSERT(sp2 != NULL);
  return bitset_queryIntersect(sp1->bits, sp2->bits) || ptrset_queryIntersect(sp1->ptrs, sp2->ptrs);
}

// As with ptrset_querySubset, sp2 is the set that must be contained; both halves have to agree.
int set_querySubset(Set *sp1, Set *sp2) {
  ADT_ASSERT(sp1 != NULL);
  ADT_ASSERT(sp2 != NULL);
  return bitset_containsAll(sp1->bits, sp2->bits) && ptrset_querySubset(sp1->ptrs, sp2->ptrs);
}

int set_queryEqual(Set *s1, Set *s2) {
  ADT_ASSERT(s1 != NULL);
  ADT_ASSERT(s2 != NULL);
  return bitset_queryEqual(s1->bits, s2->bits) && ptrset_queryEqual(s1->ptrs, s2->ptrs);
}

int set_queryEmpty(Set *s) {
  return !s || (bitset_queryEmpty(s->bits) && ptrset_queryEmpty(s->ptrs));
}

uint32_t set_size(Set *sp) {
  ADT_ASSERT(sp != NULL);
  return bitset_size(sp->bits) + ptrset_size(sp->ptrs);
}

uint32_t set_hash(Set *s) {
  ADT_ASSERT(s != NULL);
  return bitset_hash(s->bits) + ptrset_hash(s->ptrs);
}

// Small numbers come first, then the pointer half; the compare function orders only the latter.
// The caller owns the joined vector.
Vector *set_vector(Set *sp) {
  ADT_ASSERT(sp != NULL);
  Vector *v = bitset_vector(sp->bits);
  Vector *p = ptrset_vector(sp->ptrs);
  vec_addAll(v, p);
  vec_destroy(p);
  return v;
}

void set_empty(Set *sp) {
  ADT_ASSERT(sp != NULL);
  bitset_empty(&sp->bits);
  ptrset_empty(sp->ptrs);
}

void *set_anyMember(Set *sp) {
  ADT_ASSERT(sp != NULL);
  uint64_t n = bitset_anyMember(sp->bits);
  // A result of BITSET_M or more means the bit set had no member to give. A null result is
  // ambiguous, being either the number 0 or an empty set.
  if (n < BITSET_M) return reinterpret_cast<void *>(static_cast<uintptr_t>(n));
  return ptrset_anyMember(sp->ptrs);
}

void set_iterReset(Set *sp) {
  ADT_ASSERT(sp != NULL);
  bitset_iterReset(sp->bits);
  ptrset_iterReset(sp->ptrs);
}

void *set_iterFirst(Set *sp) {
  set_iterReset(sp);
  return set_iterNext(sp);
}

void *set_iterNext(Set *sp) {
  ADT_ASSERT(sp != NULL);
  // The bit set is drained before the pointer half starts. Member 0 comes out as null, so loops
  // must end on set_iterHasNext and not on a null result.
  if (bitset_iterHasNext(sp->bits))
    return reinterpret_cast<void *>(static_cast<uintptr_t>(bitset_iterNext(sp->bits)));
  return ptrset_iterNext(sp->ptrs);
}

void *set_iterLook(Set *sp) {
  ADT_ASSERT(sp != NULL);
  if (bitset_iterHasNext(sp->bits))
    return reinterpret_cast<void *>(static_cast<uintptr_t>(bitset_iterLook(sp->bits)));
  return ptrset_iterLook(sp->ptrs);
}

int set_iterHasNext(Set *sp) {
  ADT_ASSERT(sp != NULL);
  return bitset_iterHasNext(sp->bits) || ptrset_iterHasNext(sp->ptrs);
}

int set_iterDone(Set *sp, int more) {
  ADT_ASSERT(sp != NULL);
  // Both halves get the combined answer, so the bit set's iteration stays in place while pointers
  // are still being visited, and both end together.
  bitset_iterDone(sp->bits, more);
  ptrset_iterDone(sp->ptrs, more);
  return more;
}

uint32_t set_id(Set *sp) {
  ADT_ASSERT(sp != NULL);
  return sp->id;
}

// ---- NumSet: the number n is held as the pointer value n + 1 ----

static inline void *numset_key(uint64_t n) {
  // The shift keeps 0 apart from the null pointer, which is never reported as a member: 0 is held
  // as 1, and 41 as 42.
  return reinterpret_cast<void *>(static_cast<uintptr_t>(n + 1));
}

NumSet *numset_new(void) {
  // Without a compare function, numbers list in table order.
  return ptrset_new(nullptr);
}
void numset_destroy(NumSet *s) {
  ptrset_destroy(s);
}
void numset_empty(NumSet *s) {
  ptrset_empty(s);
}
int numset_queryEmpty(NumSet *s) {
  return ptrset_queryEmpty(s);
}
uint32_t numset_size(NumSet *s) {
  return ptrset_size(s);
}
int numset_queryEqual(NumSet *s1, NumSet *s2) {
  return ptrset_queryEqual(s1, s2);
}
int numset_queryIntersect(NumSet *sp1, NumSet *sp2) {
  return ptrset_queryIntersect(sp1, sp2);
}
int numset_querySubset(NumSet *sp1, NumSet *sp2) {
  return ptrset_querySubset(sp1, sp2);
}
void numset_union(NumSet *sd, NumSet *ss) {
  ptrset_union(sd, ss);
}
NumSet *numset_clone(NumSet *so) {
  return ptrset_clone(so);
}
void numset_iterReset(NumSet *s) {
  ptrset_iterReset(s);
}
int numset_iterHasNext(NumSet *s) {
  return ptrset_iterHasNext(s);
}
int numset_iterDone(NumSet *s, int more) {
  return ptrset_iterDone(s, more);
}

int numset_canContain(uint64_t n) {
  // The largest value would wrap to a null key when 1 is added; it also serves as the "none"
  // result.
  return n != UINT64_MAX;
}

void numset_add(NumSet *s, uint64_t n) {
  ADT_ASSERT(numset_canContain(n));
  ptrset_add(s, numset_key(n));
}

int numset_contains(NumSet *s, uint64_t n) {
  if (!numset_canContain(n)) return 0;
  return ptrset_contains(s, numset_key(n));
}

uint64_t numset_anyMember(NumSet *s) {
  // Undoes the shift: key 8 gives 7. An empty set's null becomes 0 - 1, which wraps to UINT64_MAX.
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(ptrset_anyMember(s))) - 1;
}

uint64_t numset_iterNext(NumSet *s) {
  // Needs a reset beforehand, since the has-next call asserts an iterator once the set has a
  // table.
  if (!ptrset_iterHasNext(s)) return UINT64_MAX;
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(ptrset_iterNext(s))) - 1;
}
