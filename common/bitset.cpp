// BitSet: sets of the numbers 0 to M - 1 in M/64 64-bit words.
#include "bitset.h"

#include <cstring>

#include "adt.h"
#include "freecache.h"
#include "strcache.h"

// Stores, changes, compares and walks small sets of numbers, one bit for each member. Set records
// and iterators come from two free lists that the first bitset_new creates together, so wherever a
// set exists both lists do too. Changing operations work on a handle, and those that may add
// members get the record through bitset_record, which fills in a null handle. Member searches and
// walks rest on bitset_nextFrom. Iterators form a stack inside the set, so walks can nest:
// bitset_iterFirst pushes one and bitset_iterDone pops it once told that no member is left.
static FreeCache *free_sets;
static FreeCache *free_iterators;
// Starts at 1 because bitset_id gives 0 for a null set. A record that comes back from the free
// list gets a new number too.
static uint32_t g_nextId = 1;

static inline int bitset_has(const BitSet *s) {
  if (!s) return 0;
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    if (s->words[w]) return 1;
  return 0;
}

// The record behind a handle, made when it holds none.
static BitSet *bitset_record(BitSet **sp) {
  if (!*sp) *sp = bitset_new();
  return *sp;
}

BitSet *bitset_new(void) {
  if (!free_sets) {
    free_sets = freecache_new(sizeof(BitSet), 8192);
    free_iterators = freecache_new(sizeof(BitSetIter), 8192);
  }
  // Neither the words nor the iterator stack is cleared here, so a new set is empty only because
  // freecache_get is relied on to return zeroed records.
  BitSet *s = static_cast<BitSet *>(freecache_get(free_sets));
  s->id = g_nextId++;
  return s;
}

void bitset_destroy(BitSet *s) {
  if (!s) return;
  ADT_ASSERT(free_sets != NULL);
  // Iterators left by walks that were broken off go back to their own list first; once the set is
  // recycled nothing would lead to them.
  while (s->iterator) {
    BitSetIter *it = s->iterator;
    s->iterator = it->next;
    freecache_add(free_iterators, it);
  }
  freecache_add(free_sets, s);
}

BitSet *bitset_clone(const BitSet *s) {
  // An empty set clones to null, so null is a valid result and not a failure.
  if (!bitset_has(s)) return nullptr;
  BitSet *c = bitset_new();
  memcpy(c->words, s->words, sizeof c->words);
  return c;
}

void bitset_copy(BitSet **dest, const BitSet *src) {
  ADT_ASSERT(dest != NULL);
  if (bitset_has(src)) {
    // The target's members are about to be replaced, so no walk may be open on it.
    if (*dest) ADT_ASSERT((*dest)->iterator == NULL);
    memcpy(bitset_record(dest)->words, src->words, sizeof src->words);
  } else if (*dest) {
    memset((*dest)->words, 0, sizeof(*dest)->words);
  }
}

void bitset_add(BitSet **sp, uint64_t mp) {
  ADT_ASSERT(sp != NULL);
  ADT_ASSERT(bitset_canContain(mp));
  bitset_record(sp)->words[mp / 64] |= uint64_t(1) << (mp % 64);
}

void bitset_addMask(BitSet **sp, uint64_t mask) {
  ADT_ASSERT(sp != NULL);
  if (mask) bitset_record(sp)->words[0] |= mask;
}

int bitset_remove(BitSet **sp, uint64_t n) {
  // This test must come first: n / 64 would otherwise index past the words. An impossible member
  // simply counts as absent.
  if (n >= BITSET_M) return 0;
  ADT_ASSERT(sp != NULL);
  if (!*sp) return 0;
  uint64_t bit = uint64_t(1) << (n % 64);
  uint64_t &w = (*sp)->words[n / 64];
  int was = (w & bit) != 0;
  w &= ~bit;
  return was;
}

void bitset_union(BitSet **sd, const BitSet *src) {
  if (!bitset_has(src)) return;
  ADT_ASSERT(sd != NULL);
  BitSet *d = bitset_record(sd);
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    d->words[w] |= src->words[w];
}

// A null src counts as empty and clears every word, but the record stays with its handle.
void bitset_intersect(BitSet **sd, const BitSet *src) {
  ADT_ASSERT(sd != NULL);
  if (!*sd) return;
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    (*sd)->words[w] &= src ? src->words[w] : 0;
}

void bitset_complement(BitSet **sd, const BitSet *src) {
  ADT_ASSERT(sd != NULL);
  if (!*sd || !src) return;
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    (*sd)->words[w] &= ~src->words[w];
}

// Exclusive or keeps the members found in just one of the two sets: {1,2} with {2,3} is 0110 ^
// 1100 = 1010, which is {1,3}.
void bitset_difference(BitSet **s1, const BitSet *src) {
  ADT_ASSERT(s1 != NULL);
  if (!bitset_has(src)) return;
  BitSet *d = bitset_record(s1);
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    d->words[w] ^= src->words[w];
}

BitSet *bitset_newUnion(const BitSet *a, const BitSet *b) {
  if (!bitset_has(a) && !bitset_has(b)) return nullptr;
  BitSet *s = bitset_new();
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    s->words[w] = (a ? a->words[w] : 0) | (b ? b->words[w] : 0);
  return s;
}

// Null comes back only for an empty a. Disjoint sets still give a record without bits, so test the
// result with bitset_queryEmpty and not against null.
BitSet *bitset_newIntersect(const BitSet *a, const BitSet *b) {
  if (!bitset_has(a)) return nullptr;
  BitSet *s = bitset_new();
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    s->words[w] = a->words[w] & (b ? b->words[w] : 0);
  return s;
}

BitSet *bitset_newComplement(const BitSet *a, const BitSet *b) {
  if (!bitset_has(a)) return nullptr;
  BitSet *s = bitset_new();
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    s->words[w] = a->words[w] & ~(b ? b->words[w] : 0);
  return s;
}

int bitset_queryComplement(const BitSet *a, const BitSet *b) {
  if (!bitset_has(a)) return 0;
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    if (a->words[w] & ~(b ? b->words[w] : 0)) return 1;
  return 0;
}

int bitset_queryIntersect(const BitSet *a, const BitSet *b) {
  if (!a || !b) return 0;
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    if (a->words[w] & b->words[w]) return 1;
  return 0;
}

int bitset_containsAll(const BitSet *a, const BitSet *b) {
  // The empty set is contained in any set, even a null one, so this goes before the test of a.
  if (!bitset_has(b)) return 1;
  if (!a) return 0;
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    if (b->words[w] & ~a->words[w]) return 0;
  return 1;
}

int bitset_queryEqual(const BitSet *a, const BitSet *b) {
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    if ((a ? a->words[w] : 0) != (b ? b->words[w] : 0)) return 0;
  return 1;
}

int bitset_queryEmpty(const BitSet *s) {
  return !bitset_has(s);
}

uint32_t bitset_size(const BitSet *s) {
  if (!s) return 0;
  uint32_t n = 0;
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    n += static_cast<uint32_t>(__builtin_popcountll(s->words[w]));
  return n;
}

int bitset_contains(const BitSet *s, uint64_t n) {
  if (!s || n >= BITSET_M) return 0;
  return (s->words[n / 64] >> (n % 64)) & 1;
}

int bitset_canContain(uint64_t n) {
  return n < BITSET_M;
}

// The lowest member at or above n, or M.
static uint64_t bitset_nextFrom(const BitSet *s, uint64_t n) {
  if (!s) return BITSET_M;
  for (uint64_t w = n / 64; w < BITSET_WORDS; w++) {
    uint64_t bits = s->words[w];
    // Only the word holding n needs its lower bits masked: n = 70 starts in word 1 and drops bits
    // 0 to 5. Later words are searched whole.
    if (w == n / 64) bits &= ~uint64_t(0) << (n % 64);
    if (bits) return w * 64 + static_cast<uint64_t>(__builtin_ctzll(bits));
  }
  return BITSET_M;
}

uint64_t bitset_anyMember(const BitSet *s) {
  return bitset_nextFrom(s, 0);
}

// Equal sets hash alike, and null hashes like an empty record. The result keeps 32 bits, so
// different sets can collide: with M = 64, {40} hashes to 0.
uint32_t bitset_hash(const BitSet *s) {
  if (!s) return 0;
#if QV_BITSET_M == 64
  return static_cast<uint32_t>(s->words[0]);
#else
  return static_cast<uint32_t>((s->words[1] << 1) ^ s->words[0]);
#endif
}

// Members are stored as numbers in pointer form, in ascending order. Member 0 becomes a null
// element, so walk the result by its size and not up to a null.
Vector *bitset_vector(const BitSet *s) {
  Vector *v = vec_newDefault();
  for (uint64_t n = bitset_nextFrom(s, 0); n < BITSET_M; n = bitset_nextFrom(s, n + 1))
    vec_add(v, reinterpret_cast<void *>(static_cast<uintptr_t>(n)));
  return v;
}

void bitset_empty(BitSet **sp) {
  ADT_ASSERT(sp != NULL);
  if (*sp) memset((*sp)->words, 0, sizeof(*sp)->words);
}

uint32_t bitset_id(const BitSet *s) {
  return s ? s->id : 0;
}

const char *bitset_toString(const BitSet *s) {
  const char *text = cache_sprintf("%p:", static_cast<const void *>(s));
  if (!s) return cache_concat(text, " empty NULL set");
  for (uint32_t w = 0; w < BITSET_WORDS; w++)
    text = cache_concat(text, cache_sprintf(" [%08lX]", static_cast<unsigned long>(s->words[w])));
  return text;
}

// Pushes an iterator without fetching a member. The position is not set here; starting at 0 again
// relies on a zeroed record.
void bitset_iterReset(BitSet *s) {
  if (!s) return;
  BitSetIter *it = static_cast<BitSetIter *>(freecache_get(free_iterators));
  it->next = s->iterator;
  s->iterator = it;
}

uint64_t bitset_iterFirst(BitSet *s) {
  if (!s) return BITSET_M;
  bitset_iterReset(s);
  return bitset_iterNext(s);
}

uint64_t bitset_iterNext(BitSet *sp) {
  if (!sp) return BITSET_M;
  ADT_ASSERT(sp->iterator != NULL);
  uint64_t n = bitset_nextFrom(sp, sp->iterator->position);
  // The walk remembers a number and rereads the words each time, so the member just returned may
  // be removed before the next step.
  sp->iterator->position = n < BITSET_M ? n + 1 : uint64_t(BITSET_M);
  return n;
}

uint64_t bitset_iterLook(BitSet *sp) {
  if (!sp) return BITSET_M;
  ADT_ASSERT(sp->iterator != NULL);
  return bitset_nextFrom(sp, sp->iterator->position);
}

int bitset_iterHasNext(BitSet *sp) {
  if (!sp) return 0;
  ADT_ASSERT(sp->iterator != NULL);
  if (bitset_nextFrom(sp, sp->iterator->position) < BITSET_M) return 1;
  // Parking at M makes the end final: a member added later is not found by this iterator.
  sp->iterator->position = BITSET_M;
  return 0;
}

// Fits a loop condition: given n < BITSET_M, it pops the iterator in the same step that ends the
// loop. A loop left early must call it with 0, or the iterator stays on the stack until
// bitset_destroy.
int bitset_iterDone(BitSet *sp, int more) {
  if (!more && sp) {
    ADT_ASSERT(sp->iterator != NULL);
    ADT_ASSERT(free_iterators != NULL);
    BitSetIter *it = sp->iterator;
    sp->iterator = it->next;
    freecache_add(free_iterators, it);
  }
  return more;
}
