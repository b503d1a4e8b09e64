// HashTable: chained hash table from untyped keys to untyped values.  The
// bucket count is fixed at creation; the table never resizes and refuses a
// key it already holds.  It owns neither keys nor values.
//
// Without functions a table keys on the pointer value itself.  String keys
// pair hash_strHash with hash_strCmp, or hash_strCaseHash with
// hash_strCaseCmp.
#pragma once
#include <cstdint>

#include "vector.h"

typedef uint32_t (*HashFunc)(const void *key);
// (searched key, stored key): 0 when equal.  The skip list reads the sign
// as the order.
typedef int (*HashCompare)(const void *key, const void *stored);
// Walk callback over (user value, key, value).
typedef int (*HashCallback)(void *user, void *key, void *value);

struct HashEntry {
  void *value;
  void *key;
  HashEntry *next;
};

struct HashDebug;

struct HashTable {
  uint32_t size;  // bucket count
  uint32_t count; // entries
  HashFunc hash;
  HashCompare compare;
  HashEntry **buckets;
  HashDebug *debug; // master-list entry, or null
};

HashTable *hash_new_func(uint32_t size, HashFunc hash, HashCompare compare, const char *file,
                         int line);
HashTable *hash_copy_func(HashTable *dest, HashTable *src, const char *file, int line);
int hash_insert_func(HashTable *h, const void *key, const void *value, const char *file, int line);
#define hash_new(size, hf, cf) hash_new_func((size), (hf), (cf), __FILE__, __LINE__)
#define hash_copy(dest, src) hash_copy_func((dest), (src), __FILE__, __LINE__)
#define hash_insert(h, k, v) hash_insert_func((h), (k), (v), __FILE__, __LINE__)

void hash_destroy(HashTable *h);
void hash_removeAll(HashTable *h);
void *hash_remove(HashTable *h, const void *key);
int hash_replace(HashTable *h, const void *key, const void *value);
void *hash_get(HashTable *h, const void *key);
int hash_haskey(HashTable *h, const void *key);
uint32_t hash_count(HashTable *h);
int hash_foreach(HashTable *h, void *user, HashCallback cb);
Vector *hash_values(HashTable *h);
Vector *hash_keys(HashTable *h);

// djb2 over the bytes read as signed chars: 5381, then h = h * 33 + c.
uint32_t hash_strHash(const void *s);
uint32_t hash_strCaseHash(const void *s);
int hash_strCmp(const void *a, const void *b);
int hash_strCaseCmp(const void *a, const void *b);

void hash_debugEnable(int on);
void hash_debugDump(void);
