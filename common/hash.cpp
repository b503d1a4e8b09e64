// HashTable: chained hash table with a fixed bucket count.
#include "hash.h"

#include <cstdlib>
#include <cstring>

#include "adt.h"
#include "dbtrace.h"

// Master-list entry of one table.
struct HashDebug {
  // Once the table is destroyed this is just an address to print in the report; it is not
  // followed.
  HashTable *table;
  uint32_t flags; // HASH_ALIVE, HASH_VOIDCMP, HASH_VOIDHASH
  // The pointer is kept, not a copy. The macros pass __FILE__, a literal that lives as long as the
  // program.
  const char *file;
  int line;
  uint32_t size;
  uint32_t maxUsage; // highest entry count
  uint32_t maxUtil;  // highest number of non-empty buckets
  uint32_t curUtil;  // non-empty buckets now
  uint32_t clashes;  // total
};

enum { HASH_ALIVE = 1, HASH_VOIDCMP = 2, HASH_VOIDHASH = 4 };

// A table without a debug record counts as alive, since nothing tracks its state.
#define is_alive(h) ((h)->debug == NULL || ((h)->debug->flags & HASH_ALIVE))

// Entries that left a table, shared by all tables; never given back.
static HashEntry *g_freeEntries;
// Created when the first recorded table is made; null until then.
static Vector *g_master;
// Read when a table is created, so switching it later does not affect tables that exist already.
static int g_recording;

// Keeps the low 32 bits of the address. Where pointers are wider, two keys may share a hash;
// hash_voidCmp then tells them apart by the full pointer.
static uint32_t hash_voidHash(const void *key) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
}

// Tells equality only: the 1 carries no order.
static int hash_voidCmp(const void *key, const void *stored) {
  return key == stored ? 0 : 1;
}

// A recycled entry still holds its old key and value, so the caller must set both. Its next is
// cleared because callers put it at the end of a chain.
static HashEntry *hash_newEntry(void) {
  HashEntry *e = g_freeEntries;
  if (!e) return static_cast<HashEntry *>(xmalloc(sizeof(HashEntry)));
  g_freeEntries = e->next;
  e->next = nullptr;
  return e;
}

// Overwrites e->next, so the caller must have unlinked the entry or saved its successor first.
static void hash_freeEntry(HashEntry *e) {
  e->next = g_freeEntries;
  g_freeEntries = e;
}

// The table treats a null bucket as empty, so this depends on xmalloc returning zeroed memory.
static HashEntry **hash_newBuckets(uint32_t size) {
  return static_cast<HashEntry **>(xmalloc(adt_arrayBytes(size, sizeof(HashEntry *))));
}

// Null functions fall back to pointer identity. count and debug are not set for an unrecorded
// table, so zeroed memory from xmalloc is needed here too.
HashTable *hash_new_func(uint32_t size, HashFunc hash, HashCompare compare, const char *file,
                         int line) {
  ADT_ASSERT(size != 0);
  HashTable *h = static_cast<HashTable *>(xmalloc(sizeof(HashTable)));
  h->size = size;
  h->hash = hash ? hash : hash_voidHash;
  h->compare = compare ? compare : hash_voidCmp;
  h->buckets = hash_newBuckets(size);
  if (g_recording) {
    HashDebug *d = static_cast<HashDebug *>(xmalloc(sizeof(HashDebug)));
    d->table = h;
    d->flags = HASH_ALIVE | (compare ? 0 : HASH_VOIDCMP) | (hash ? 0 : HASH_VOIDHASH);
    d->file = file;
    d->line = line;
    d->size = size;
    h->debug = d;
    if (!g_master) g_master = vec_newDefault();
    vec_add(g_master, d);
  }
  return h;
}

// Moves every entry to the free list; the buckets stay, emptied.
static void hash_releaseEntries(HashTable *h) {
  for (uint32_t b = 0; b < h->size; b++) {
    HashEntry *e = h->buckets[b];
    while (e) {
      // hash_freeEntry reuses the next field for the free list, so the successor is saved first.
      HashEntry *next = e->next;
      hash_freeEntry(e);
      e = next;
    }
    h->buckets[b] = nullptr;
  }
  h->count = 0;
}

// Copies src's chains into dest's (empty) buckets, entry by entry.
static void hash_copyChains(HashTable *dest, const HashTable *src) {
  // Bucket b goes to bucket b without rehashing, so both tables must have the same size. Adding
  // through the tail pointer keeps each chain in its order, and a walk of the copy visits entries
  // as a walk of src does.
  for (uint32_t b = 0; b < src->size; b++) {
    HashEntry **tail = &dest->buckets[b];
    for (HashEntry *e = src->buckets[b]; e; e = e->next) {
      HashEntry *c = hash_newEntry();
      c->key = e->key;
      c->value = e->value;
      *tail = c;
      tail = &c->next;
    }
  }
  dest->count = src->count;
}

// A null src destroys dest and gives null; a null dest makes a new table; otherwise dest is
// refilled and returned. Keys and values are shared pointers, not duplicated.
HashTable *hash_copy_func(HashTable *dest, HashTable *src, const char *file, int line) {
  if (!src) {
    hash_destroy(dest);
    return nullptr;
  }
  if (!dest) {
    HashTable *h = static_cast<HashTable *>(xmalloc(sizeof(HashTable)));
    h->size = src->size;
    h->hash = src->hash;
    h->compare = src->compare;
    h->buckets = hash_newBuckets(src->size);
    hash_copyChains(h, src);
    if (src->debug) {
      // The copy's statistics are its own but it stays out of the report.
      HashDebug *d = static_cast<HashDebug *>(xmalloc(sizeof(HashDebug)));
      *d = *src->debug;
      // The counters carried over from src stay; the identity fields are replaced by those of the
      // copy and its caller.
      d->table = h;
      d->file = file;
      d->line = line;
      h->debug = d;
    }
    return h;
  }
  hash_releaseEntries(dest);
  // Tested only after the entries were released, because that walk needs the old size together
  // with the old buckets.
  if (dest->size != src->size) {
    free(dest->buckets);
    dest->size = src->size;
    dest->buckets = hash_newBuckets(src->size);
  }
  hash_copyChains(dest, src);
  return dest;
}

// A record in the master list outlives its table, marked as no longer alive, so that
// hash_debugDump can still report it.
void hash_destroy(HashTable *h) {
  if (!h) return;
  hash_releaseEntries(h);
  free(h->buckets);
  if (h->debug) {
    ADT_ASSERT(is_alive(h));
    h->debug->flags &= ~HASH_ALIVE;
    // An entry that is not in the master list belongs to this table alone.
    if (!g_master || vec_indexOf(g_master, h->debug) < 0) free(h->debug);
  }
  free(h);
}

// Only the current bucket use is reset; the maxima and the clash total describe the table's whole
// life.
void hash_removeAll(HashTable *h) {
  hash_releaseEntries(h);
  if (h->debug) h->debug->curUtil = 0;
}

static HashEntry *hash_find(HashTable *h, const void *key) {
  for (HashEntry *e = h->buckets[h->hash(key) % h->size]; e; e = e->next)
    if (h->compare(key, e->key) == 0) return e;
  return nullptr;
}

int hash_insert_func(HashTable *h, const void *key, const void *value, const char *file, int line) {
  // link points at the pointer to be changed, first the bucket and then each next field, so an
  // empty bucket and the end of a chain are handled alike.
  HashEntry **link = &h->buckets[h->hash(key) % h->size];
  // Counts the entries passed on the way to the end. With two keys already in the bucket it ends
  // at 2, and 0 means the bucket was empty.
  int clashes = 0;
  for (; *link; link = &(*link)->next, clashes++)
    if (h->compare(key, (*link)->key) == 0) return 0;
  HashEntry *e = hash_newEntry();
  e->key = const_cast<void *>(key);
  e->value = const_cast<void *>(value);
  *link = e;
  h->count++;
  if (HashDebug *d = h->debug) {
    ADT_ASSERT(is_alive(h));
    if (clashes == 0) {
      if (++d->curUtil > d->maxUtil) d->maxUtil = d->curUtil;
    } else {
      db_tracef(file, line, "HASH @ %s:%d (%u/%u) clashed %d times inserting (%p,%p)", d->file,
                d->line, h->count, h->size, clashes, key, value);
    }
    d->clashes += static_cast<uint32_t>(clashes);
    if (h->count > d->maxUsage) d->maxUsage = h->count;
  }
  return 1;
}

// Gives back the stored value, since the table does not own it. Null means the key was absent or
// its value was null.
void *hash_remove(HashTable *h, const void *key) {
  HashEntry **head = &h->buckets[h->hash(key) % h->size];
  for (HashEntry **link = head; *link; link = &(*link)->next) {
    HashEntry *e = *link;
    if (h->compare(key, e->key) != 0) continue;
    *link = e->next;
    void *value = e->value;
    hash_freeEntry(e);
    h->count--;
    if (h->debug) {
      ADT_ASSERT(is_alive(h));
      // The bucket counts as unused only when its last entry has gone.
      if (!*head) h->debug->curUtil--;
    }
    return value;
  }
  return nullptr;
}

int hash_replace(HashTable *h, const void *key, const void *value) {
  if (hash_get(h, key)) hash_remove(h, key);
  return hash_insert_func(h, key, value, __FILE__, __LINE__);
}

// Null stands for a missing key and for a stored null alike; hash_haskey tells the two apart.
void *hash_get(HashTable *h, const void *key) {
  HashEntry *e = hash_find(h, key);
  return e ? e->value : nullptr;
}

int hash_haskey(HashTable *h, const void *key) {
  return hash_find(h, key) != nullptr;
}

uint32_t hash_count(HashTable *h) {
  return h->count;
}

// Stops at the first non-zero callback result and returns it. The next link is read after the
// callback, so the callback must not remove the entry it was given.
int hash_foreach(HashTable *h, void *user, HashCallback cb) {
  for (uint32_t b = 0; b < h->size; b++)
    for (HashEntry *e = h->buckets[b]; e; e = e->next)
      if (int r = cb(user, e->key, e->value)) return r;
  return 0;
}

// The values (or the keys) in table order.
static Vector *hash_collect(HashTable *h, int keys) {
  Vector *v = vec_newDefault();
  for (uint32_t b = 0; b < h->size; b++)
    for (HashEntry *e = h->buckets[b]; e; e = e->next)
      vec_add(v, keys ? e->key : e->value);
  return v;
}

Vector *hash_values(HashTable *h) {
  return hash_collect(h, 0);
}

Vector *hash_keys(HashTable *h) {
  return hash_collect(h, 1);
}

// The byte is taken as a signed char on every host, so the values (and the
// orders that files list their entries in) are the same everywhere.
uint32_t hash_strHash(const void *s) {
  // The sum wraps modulo 2^32. For "a" it is 5381 * 33 + 97 = 177670; a byte of 0xE9 counts as -23
  // and so lowers the sum.
  uint32_t h = 5381;
  for (const char *p = static_cast<const char *>(s); *p; p++)
    h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  return h;
}

// Maps ASCII letters only and ignores the locale, so hashes do not vary with it.
static inline char hash_lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Equals hash_strHash of the lower-cased text, so keys that hash_strCaseCmp calls equal land in
// the same bucket.
uint32_t hash_strCaseHash(const void *s) {
  uint32_t h = 5381;
  for (const char *p = static_cast<const char *>(s); *p; p++)
    h = h * 33 +
        static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(hash_lower(*p))));
  return h;
}

int hash_strCmp(const void *a, const void *b) {
  return strcmp(static_cast<const char *>(a), static_cast<const char *>(b));
}

int hash_strCaseCmp(const void *a, const void *b) {
  const unsigned char *x = static_cast<const unsigned char *>(a);
  const unsigned char *y = static_cast<const unsigned char *>(b);
  for (;; x++, y++) {
    int cx = static_cast<unsigned char>(hash_lower(static_cast<char>(*x)));
    int cy = static_cast<unsigned char>(hash_lower(static_cast<char>(*y)));
    // When the characters match and are zero, both strings have ended and the result is 0.
    if (cx != cy || !cx) return cx - cy;
  }
}

void hash_debugEnable(int on) {
  g_recording = on != 0;
}

// The arguments point at vector slots, hence the double indirection. Most clashes come first; ties
// fall back to the address so that distinct records do not compare equal.
static int hash_debugCompare(const void *a, const void *b) {
  const HashDebug *x = *static_cast<HashDebug *const *>(a);
  const HashDebug *y = *static_cast<HashDebug *const *>(b);
  if (x->clashes != y->clashes) return x->clashes > y->clashes ? -1 : 1;
  if (x != y) return x > y ? -1 : 1;
  return 0;
}

static char hash_yn(uint32_t flags, uint32_t bit) {
  return (flags & bit) ? 'Y' : 'n';
}

// Sorts the master list itself, not a copy. Destroyed tables are listed too, with 'n' in the last
// column.
void hash_debugDump(void) {
  if (vec_size(g_master)) vec_sort(g_master, hash_debugCompare);
  adt_line("# Hash Table Master List:");
  adt_line("# ptr    file:line    max_util/capacity    max_usage/capacity    clashes    voidcmp    "
           "voidhash    alive");
  if (!vec_size(g_master)) {
    adt_line("# No hash tables were used");
    return;
  }
  vec_iterReset(g_master);
  while (vec_iterDone(g_master, vec_iterHasNext(g_master))) {
    HashDebug *d = static_cast<HashDebug *>(vec_iterNext(g_master));
    adt_line("# %p    %s:%d    %u/%u    %u/%u    %u    %c    %c    %c",
             static_cast<void *>(d->table), d->file, d->line, d->maxUtil, d->size, d->maxUsage,
             d->size, d->clashes, hash_yn(d->flags, HASH_VOIDCMP), hash_yn(d->flags, HASH_VOIDHASH),
             hash_yn(d->flags, HASH_ALIVE));
  }
}
