// TallyTable: occurrence counts with a list of the most frequent keys.
#include "tally.h"

#include <cstdlib>

#include "adt.h"
#include "dbtrace.h"

// The tie-break of the table being sorted; qsort's compare has no user
// argument, so it is set just before each sort.
static VecCompare g_tieBreak;

// The arguments are the addresses of list slots, each holding an entry pointer, hence the double
// indirection. A higher count returns -1 and so sorts first; the tie-break is handed the same slot
// addresses, not the entries.
static int tally_compare(const void *a, const void *b) {
  const TallyEntry *x = *static_cast<TallyEntry *const *>(a);
  const TallyEntry *y = *static_cast<TallyEntry *const *>(b);
  if (x->count != y->count) return x->count > y->count ? -1 : 1;
  return g_tieBreak ? g_tieBreak(a, b) : 0;
}

TallyTable *tally_new(uint32_t size, uint32_t top_list_size, HashFunc hash, VecCompare tieBreak) {
  DB_ASSERT(size);
  // With a limit of zero, the first tally_add would find no room and go on to replace the last
  // entry of an empty list.
  DB_ASSERT(top_list_size);
  TallyTable *tab = static_cast<TallyTable *>(xmalloc(sizeof(TallyTable)));
  DB_ASSERT(tab != NULL);
  tab->table = hash_new(size, hash, nullptr);
  DB_ASSERT(tab->table);
  tab->top_list_size = top_list_size;
  tab->top = vec_newDefault();
  tab->tieBreak = tieBreak;
  return tab;
}

uint32_t tally_add(TallyTable *t, const void *key) {
  DB_ASSERT(t != NULL);
  TallyEntry *te = static_cast<TallyEntry *>(hash_get(t->table, key));
  if (te) {
    te->count++;
  } else {
    // inTop is not set here: xmalloc returns zeroed memory, so a new entry starts outside the top
    // list.
    te = static_cast<TallyEntry *>(xmalloc(sizeof(TallyEntry)));
    DB_ASSERT(te);
    te->key = const_cast<void *>(key);
    te->count = 1;
    hash_insert(t->table, key, te);
  }
  DB_ASSERT(te->count != 0);
  if (!te->inTop) {
    uint32_t n = vec_size(t->top);
    if (n < t->top_list_size) {
      vec_add(t->top, te);
    } else {
      TallyEntry *last = static_cast<TallyEntry *>(vec_top(t->top));
      // The list is sorted after every change, so its last entry has the lowest count. With a full
      // list of counts 5 and 3, a key reaching 3 stays out, and one reaching 4 takes the last
      // place.
      if (last->count >= te->count) return te->count;
      last->inTop = 0;
      vec_setAt(t->top, te, n - 1);
    }
    te->inTop = 1;
  }
  // An entry already in the list also needs the sort, since its count has just grown.
  g_tieBreak = t->tieBreak;
  vec_sort(t->top, tally_compare);
  return te->count;
}

void *tally_top(TallyTable *t) {
  DB_ASSERT(t != NULL);
  TallyEntry *te = static_cast<TallyEntry *>(vec_elementAt(t->top, 0));
  return te ? te->key : nullptr;
}

// This is the live list, not a copy: a later tally_add may reorder it or replace entries.
Vector *tally_topList(TallyTable *t) {
  return t ? t->top : nullptr;
}
uint32_t tally_topListSize(TallyTable *t) {
  return t ? t->top_list_size : 0;
}
HashTable *tally_hashTable(TallyTable *t) {
  return t ? t->table : nullptr;
}

static int tally_freeEntry(void *, void *, void *value) {
  free(value);
  return 0;
}

void tally_reset(TallyTable *t) {
  if (!t) return;
  hash_foreach(t->table, nullptr, tally_freeEntry);
  hash_removeAll(t->table);
  // The list points at the entries just freed, so it must be emptied along with the table.
  vec_removeAll(t->top);
}

void tally_destroy(TallyTable *t) {
  if (!t) return;
  hash_foreach(t->table, nullptr, tally_freeEntry);
  hash_destroy(t->table);
  vec_destroy(t->top);
  free(t);
}
