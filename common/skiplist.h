// SkipList: ordered map from untyped keys to untyped values, kept in
// ascending order of a 32-bit key hash and, among equal hashes, of a compare
// function.  Refuses a key it already holds; owns neither keys nor values.
//
// Default functions: the hash is the low 32 bits of the key pointer, and the
// compare orders whole pointer values, so two distinct pointers are never
// the same key.
#pragma once
#include <cstdint>

#include "hash.h"
#include "vector.h"

enum { SKIPLIST_MAX_LEVEL = 16 };

typedef const char *(*SkipKeyToString)(const void *key);

struct SkipNode {
  void *value;
  void *key;
  uint32_t hash;      // computed once, at insert
  uint32_t level;     // 1 to 16
  SkipNode **forward; // level slots, allocated with the node
};

struct SkipDebug;

struct SkipList {
  SkipNode *head;                       // no key; 16 forward slots
  SkipNode *update[SKIPLIST_MAX_LEVEL]; // predecessors of the last search
  uint32_t count;
  HashFunc hash;
  HashCompare compare;
  SkipKeyToString keyToString;
  SkipDebug *debug; // master-list record, or null
};

SkipList *skiplist_new_func(HashFunc hash, HashCompare compare, SkipKeyToString keyToString,
                            const char *file, int line);
int skiplist_insert_func(SkipList *h, const void *key, const void *value, const char *file,
                         int line);
#define skiplist_new(hf, cf, ts) skiplist_new_func((hf), (cf), (ts), __FILE__, __LINE__)
#define skiplist_insert(h, k, v) skiplist_insert_func((h), (k), (v), __FILE__, __LINE__)

SkipList *skiplist_copy(SkipList *h);
void skiplist_destroy(SkipList *h);
void skiplist_removeAll(SkipList *h);
void *skiplist_remove(SkipList *h, const void *key);
void *skiplist_get(SkipList *h, const void *key);
int skiplist_haskey(SkipList *h, const void *key);
void *skiplist_getFloor(SkipList *h, const void *key);
void *skiplist_getNext(SkipList *h, const void *key);
void *skiplist_first(SkipList *h);
uint32_t skiplist_count(SkipList *h);
Vector *skiplist_values(SkipList *h);
Vector *skiplist_keys(SkipList *h);
// Visits every entry in order; callback results are ignored.  Returns 0.
int skiplist_foreach(SkipList *h, void *user, HashCallback cb);

void skiplist_debugEnable(int on);
void skiplist_debugDump(void);
void print_node(SkipNode *n, SkipKeyToString keyToString);
void print_list(SkipList *h);
