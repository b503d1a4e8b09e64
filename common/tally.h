// TallyTable: counts occurrences of keys (compared by identity, so callers
// pass interned keys) and keeps a short list of the most frequent ones.
#pragma once
#include <cstdint>

#include "hash.h"
#include "vector.h"

struct TallyEntry {
  void *key; // first field: a compare of key slots serves entries too
  uint32_t count;
  int inTop; // set while the entry is in the top list
};

struct TallyTable {
  HashTable *table;       // key -> entry
  uint32_t top_list_size; // the most entries the top list holds
  Vector *top;            // entries, most frequent first
  VecCompare tieBreak;    // orders entries of equal count; may be null
};

TallyTable *tally_new(uint32_t size, uint32_t top_list_size, HashFunc hash, VecCompare tieBreak);
uint32_t tally_add(TallyTable *t, const void *key);
void *tally_top(TallyTable *t);
Vector *tally_topList(TallyTable *t);
uint32_t tally_topListSize(TallyTable *t);
HashTable *tally_hashTable(TallyTable *t);
void tally_reset(TallyTable *t);
void tally_destroy(TallyTable *t);
