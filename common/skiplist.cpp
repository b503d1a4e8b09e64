// SkipList: ordered map by (32-bit key hash, compare).
#include "skiplist.h"

#include <cstdlib>
#include <cstring>

#include "adt.h"
#include "dbtrace.h"
#include "strcache.h"

// Master-list record of one list.
struct SkipDebug {
  // Only an identity once the list is destroyed: the record outlives the list, so this must not be
  // followed unless SKIP_ALIVE is set.
  SkipList *list;
  uint32_t flags; // SKIP_ALIVE, SKIP_VOIDCMP, SKIP_VOIDHASH
  const char *file;
  int line;
  // Highest entry count seen right after an insert.
  uint32_t maxUsage;
  // Inserts that landed next to a node with the same hash.
  uint32_t clashes;
  // Counts accepted inserts; refused duplicates are left out.
  uint32_t inserts;
  uint32_t maxChain;
  SkipKeyToString keyToString;
};

enum { SKIP_ALIVE = 1, SKIP_VOIDCMP = 2, SKIP_VOIDHASH = 4 };

// Reads through debug, so test that for null first: a list made while recording was off has no
// record.
#define isalive(h) ((h)->debug->flags & SKIP_ALIVE)

// Created with the first recorded list. Records are added and never taken out, so destroyed lists
// still show in the dump.
static Vector *g_master;
static int g_recording;

// Keeps the low 32 bits, so with 64-bit pointers 0x100000010 and 0x10 both hash to 0x10;
// skip_voidCmp then tells them apart.
static uint32_t skip_voidHash(const void *key) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
}

// Orders whole pointer values, so that distinct keys never compare equal.
static int skip_voidCmp(const void *key, const void *stored) {
  uintptr_t a = reinterpret_cast<uintptr_t>(key), b = reinterpret_cast<uintptr_t>(stored);
  return a < b ? -1 : a > b ? 1 : 0;
}

static const char *skip_voidToString(const void *key) {
  return key ? cache_sprintf("%p", key) : "NULL";
}

// Node levels come from one process-wide pseudo-random sequence (splitmix64)
// seeded with 0, so that runs (and the shapes of the lists) are
// reproducible.  The first value after seeding is discarded.
static uint64_t g_rngState;
static int g_rngSeeded;

static uint64_t skip_rngNext(void) {
  uint64_t z = (g_rngState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

static uint64_t skip_random(void) {
  if (!g_rngSeeded) {
    g_rngSeeded = 1;
    g_rngState = 0;
    (void)skip_rngNext();
  }
  return skip_rngNext();
}

// The node and its forward slots are one allocation, with the slots right behind the struct, so a
// single free releases both. With 8-byte pointers, level 3 takes 32 + 24 = 56 bytes.
static SkipNode *skip_newNode(uint32_t level) {
  SkipNode *n = static_cast<SkipNode *>(
      xmalloc(static_cast<uint32_t>(sizeof(SkipNode) + level * sizeof(SkipNode *))));
  n->level = level;
  n->forward = reinterpret_cast<SkipNode **>(n + 1);
  return n;
}

SkipList *skiplist_new_func(HashFunc hash, HashCompare compare, SkipKeyToString keyToString,
                            const char *file, int line) {
  SkipList *h = static_cast<SkipList *>(xmalloc(sizeof(SkipList)));
  h->head = skip_newNode(SKIPLIST_MAX_LEVEL);
  // The head has room for all 16 slots, but its level field holds the number of levels now in use,
  // which is where searches start.
  h->head->level = 1;
  h->hash = hash ? hash : skip_voidHash;
  h->compare = compare ? compare : skip_voidCmp;
  h->keyToString = keyToString ? keyToString : skip_voidToString;
  // Recording is decided when the list is made; switching it later changes nothing for an existing
  // list.
  if (g_recording) {
    SkipDebug *d = static_cast<SkipDebug *>(xmalloc(sizeof(SkipDebug)));
    d->list = h;
    d->flags = SKIP_ALIVE | (compare ? 0 : SKIP_VOIDCMP) | (hash ? 0 : SKIP_VOIDHASH);
    d->file = file;
    d->line = line;
    d->keyToString = h->keyToString;
    h->debug = d;
    if (!g_master) g_master = vec_newDefault();
    vec_add(g_master, d);
  }
  return h;
}

// Level 0 links every node, so walking it alone reaches each one once. Keys and values are left to
// their owner.
static void skip_freeNodes(SkipList *h) {
  SkipNode *n = h->head->forward[0];
  while (n) {
    // The link must be read before the node that holds it is freed.
    SkipNode *next = n->forward[0];
    free(n);
    n = next;
  }
  // Clears all 16 slots, not just level 0, since the higher ones also point at freed nodes.
  memset(h->head->forward, 0, SKIPLIST_MAX_LEVEL * sizeof(SkipNode *));
}

void skiplist_destroy(SkipList *h) {
  if (!h) return;
  if (h->debug) {
    ADT_ASSERT(isalive(h));
    // The record stays in the master list, marked as no longer alive, so that a later dump can
    // still report the list.
    h->debug->flags &= ~SKIP_ALIVE;
  }
  skip_freeNodes(h);
  free(h->head);
  free(h);
}

void skiplist_removeAll(SkipList *h) {
  if (!h->count) return;
  skip_freeNodes(h);
  h->count = 0;
  h->head->level = 1;
}

// True when node n holds the searched key (hash hk).
static inline int skip_isKey(SkipList *h, SkipNode *n, const void *key, uint32_t hk) {
  // The hash test comes first, so compare runs only for nodes whose hash already matches.
  return n && n->hash == hk && h->compare(key, n->key) == 0;
}

// Full search: fills the predecessor array on every level and returns the
// level-0 predecessor.  *chain counts the level-0 compares with equal-hash
// nodes (the statistic of the master list).
static SkipNode *skip_search(SkipList *h, const void *key, uint32_t hk, uint32_t *chain) {
  memset(h->update, 0, sizeof h->update);
  SkipNode *x = h->head;
  // Each level continues from where the one above stopped, so the higher, sparser levels skip most
  // of the nodes.
  for (int i = static_cast<int>(h->head->level) - 1; i >= 0; i--) {
    for (SkipNode *nx; (nx = x->forward[i]);) {
      if (nx->hash > hk) break;
      if (nx->hash == hk) {
        if (i == 0 && chain) ++*chain;
        // Stops before an equal key as well as before a greater one. The predecessor therefore
        // stands in front of the key's own node, which removal needs for unlinking it.
        if (h->compare(key, nx->key) <= 0) break;
      }
      x = nx;
    }
    h->update[i] = x;
  }
  return x;
}

// Plain lookup: returns the key's node as soon as any level meets it.
static SkipNode *skip_find(SkipList *h, const void *key) {
  uint32_t hk = h->hash(key);
  SkipNode *x = h->head;
  for (int i = static_cast<int>(h->head->level) - 1; i >= 0; i--) {
    for (SkipNode *nx; (nx = x->forward[i]);) {
      if (nx->hash > hk) break;
      if (nx->hash == hk) {
        int c = h->compare(key, nx->key);
        if (c == 0) return nx;
        if (c < 0) break;
      }
      x = nx;
    }
  }
  return nullptr;
}

// Each further level is reached with a chance of 1 in 4. The result is at most one above the
// list's level and never above 16: a list at level 1 can get 1 or 2, and one at level 16 has cap
// 15 and can still get 16.
static uint32_t skip_drawLevel(uint32_t listLevel) {
  uint32_t cap = listLevel < SKIPLIST_MAX_LEVEL - 1 ? listLevel : SKIPLIST_MAX_LEVEL - 1;
  uint32_t level = 1;
  for (;;) {
    if (skip_random() & 3) break;
    if (level > cap) break;
    level++;
  }
  return level;
}

// Checks each level for hashes that never decrease; the order among equal hashes is not tested. It
// walks the whole list after each recorded insert, so recording makes inserts much slower.
static void skip_checkOrder(SkipList *h, const char *file, int line) {
  for (int i = static_cast<int>(h->head->level) - 1; i >= 0; i--) {
    for (SkipNode *n = h->head->forward[i]; n && n->forward[i]; n = n->forward[i]) {
      if (n->hash <= n->forward[i]->hash) continue;
      adt_line("SKIPLIST Node out-of-order: @ %s:%d", file, line);
      print_node(n, h->keyToString);
      adt_line("List AFTER:");
      print_list(h);
      ADT_ASSERT(0);
    }
  }
}

int skiplist_insert_func(SkipList *h, const void *key, const void *value, const char *file,
                         int line) {
  SkipDebug *d = h->debug;
  ADT_ASSERT(h->debug == NULL || isalive(h));
  uint32_t hk = h->hash(key);
  uint32_t chain = 0;
  SkipNode *pred = skip_search(h, key, hk, &chain);
  // The search stops just before the key's place, so the node that follows is the key itself or
  // the one to insert in front of.
  SkipNode *found = pred->forward[0];
  int present = skip_isKey(h, found, key, hk);
  if (d) {
    for (SkipNode *n = pred->forward[0]; n && n->hash == hk; n = n->forward[0])
      chain++;
    if (!present) chain++;
    if (chain > d->maxChain) d->maxChain = chain;
  }
  // Leaves before a level is drawn, so a refused duplicate keeps its old value and does not
  // advance the random sequence.
  if (present) return 0;

  uint32_t level = skip_drawLevel(h->head->level);
  // The level can rise by one at most, so a single slot needs setting up. The search did not visit
  // that level and left its update entry null, so the head is filled in as predecessor.
  if (level > h->head->level) {
    h->head->level = level;
    h->head->forward[level - 1] = nullptr;
    h->update[level - 1] = h->head;
  }
  SkipNode *n = skip_newNode(level);
  n->key = const_cast<void *>(key);
  n->value = const_cast<void *>(value);
  n->hash = hk;
  for (int i = static_cast<int>(level) - 1; i >= 0; i--) {
    SkipNode *op = h->update[i];
    ADT_ASSERT(op);
    // The new node takes over the predecessor's link before the predecessor is pointed at it; the
    // other order would lose the rest of the level.
    n->forward[i] = op->forward[i];
    op->forward[i] = n;
  }
  uint32_t before = h->count++;
  if (d) {
    SkipNode *succ = n->forward[0];
    // Equal hashes stand side by side, so checking both neighbours is enough. The head is excluded
    // because its hash belongs to no key.
    if ((pred != h->head && pred->hash == hk) || (succ && succ->hash == hk)) {
      d->clashes++;
      db_tracef(file, line, "SKIPLIST @ %s:%d (#%u) clashed %d times inserting (%p,%p)", d->file,
                d->line, before, 1, key, value);
    }
    d->inserts++;
    if (h->count > d->maxUsage) d->maxUsage = h->count;
    skip_checkOrder(h, file, line);
  }
  return 1;
}

// Copies the structure only: both lists then refer to the same keys and values. Nodes get newly
// drawn levels, and keys print through the default pointer text because no converter is passed on.
SkipList *skiplist_copy(SkipList *h) {
  SkipList *c = skiplist_new_func(h->hash, h->compare, nullptr, __FILE__, __LINE__);
  for (SkipNode *n = h->head->forward[0]; n; n = n->forward[0])
    skiplist_insert_func(c, n->key, n->value, __FILE__, __LINE__);
  return c;
}

void *skiplist_remove(SkipList *h, const void *key) {
  uint32_t hk = h->hash(key);
  SkipNode *pred = skip_search(h, key, hk, nullptr);
  SkipNode *n = pred->forward[0];
  if (!skip_isKey(h, n, key, hk)) return nullptr;
  // The update entries from the search are the predecessors on each level the node occupies. The
  // list's level is not lowered afterwards; an emptied top level just has a null link that
  // searches drop through.
  for (int i = static_cast<int>(n->level) - 1; i >= 0; i--) {
    SkipNode *op = h->update[i];
    ADT_ASSERT(op);
    op->forward[i] = n->forward[i];
  }
  h->count--;
  // Saved before the node is freed. The caller gets the value back but not the key pointer.
  void *value = n->value;
  free(n);
  return value;
}

// Null means either an absent key or a stored null value; skiplist_haskey tells the two apart.
void *skiplist_get(SkipList *h, const void *key) {
  SkipNode *n = skip_find(h, key);
  return n ? n->value : nullptr;
}

int skiplist_haskey(SkipList *h, const void *key) {
  return h && skip_find(h, key) != nullptr;
}

// Gives the key's own value or that of the last entry before it in list order. With hashes 10, 20
// and 30, a key hashing to 25 yields the entry at 20, and one hashing to 5 yields null. The search
// rewrites the update array, so this is not a read-only call.
void *skiplist_getFloor(SkipList *h, const void *key) {
  uint32_t hk = h->hash(key);
  SkipNode *pred = skip_search(h, key, hk, nullptr);
  if (skip_isKey(h, pred->forward[0], key, hk)) return pred->forward[0]->value;
  return pred == h->head ? nullptr : pred->value;
}

// Gives the entry strictly after the key, which need not be present. With hashes 10, 20 and 30,
// both 20 and 25 lead to 30, while a present key that is last yields null.
void *skiplist_getNext(SkipList *h, const void *key) {
  uint32_t hk = h->hash(key);
  SkipNode *n = skip_search(h, key, hk, nullptr)->forward[0];
  if (skip_isKey(h, n, key, hk)) n = n->forward[0];
  return n ? n->value : nullptr;
}

void *skiplist_first(SkipList *h) {
  SkipNode *n = h->head->forward[0];
  return n ? n->value : nullptr;
}

uint32_t skiplist_count(SkipList *h) {
  return h->count;
}

// The values (or the keys) in list order.
static Vector *skip_collect(SkipList *h, int keys) {
  Vector *v = vec_newDefault();
  for (SkipNode *n = h->head->forward[0]; n; n = n->forward[0])
    vec_add(v, keys ? n->key : n->value);
  return v;
}

Vector *skiplist_values(SkipList *h) {
  return skip_collect(h, 0);
}

Vector *skiplist_keys(SkipList *h) {
  return skip_collect(h, 1);
}

int skiplist_foreach(SkipList *h, void *user, HashCallback cb) {
  // The link is read after the callback returns, so the callback must not remove the entry it is
  // being shown.
  for (SkipNode *n = h->head->forward[0]; n; n = n->forward[0])
    cb(user, n->key, n->value);
  return 0;
}

void skiplist_debugEnable(int on) {
  g_recording = on != 0;
}

void print_node(SkipNode *n, SkipKeyToString key_tostring) {
  ADT_ASSERT(key_tostring != NULL);
  adt_line("KEY: %s", key_tostring(n->key));
  adt_line("    number: %u", n->hash);
  adt_line("    hash:   %X", n->hash);
  adt_line("    order:  %u", n->level);
  for (int i = static_cast<int>(n->level) - 1; i >= 0; i--) {
    SkipNode *f = n->forward[i];
    adt_line("        %u) %s", static_cast<unsigned>(i), f ? key_tostring(f->key) : "Nil");
  }
}

// Starts at the head itself, so the first node printed is the sentinel, its order being the list's
// level, and the converter is called on its key too.
void print_list(SkipList *h) {
  SkipKeyToString kts = h->debug ? h->debug->keyToString : h->keyToString;
  adt_line("HEAD(%4d)", static_cast<int>(h->count));
  for (SkipNode *n = h->head; n; n = n->forward[0])
    print_node(n, kts);
}

// Receives pointers to the vector's elements, hence the double indirection. Sorts the most clashes
// first, then the most inserts, then the highest usage; the record address settles ties, so only a
// record compared with itself gives 0.
static int skip_debugCompare(const void *a, const void *b) {
  const SkipDebug *x = *static_cast<SkipDebug *const *>(a);
  const SkipDebug *y = *static_cast<SkipDebug *const *>(b);
  if (x->clashes != y->clashes) return x->clashes > y->clashes ? -1 : 1;
  if (x->inserts != y->inserts) return x->inserts > y->inserts ? -1 : 1;
  if (x->maxUsage != y->maxUsage) return x->maxUsage > y->maxUsage ? -1 : 1;
  if (x != y) return x > y ? -1 : 1;
  return 0;
}

static char skip_yn(uint32_t flags, uint32_t bit) {
  return (flags & bit) ? 'Y' : 'n';
}

void skiplist_debugDump(void) {
  adt_line("# Skiplist Master List:");
  if (!vec_size(g_master)) {
    adt_line("# None.");
    return;
  }
  // Sorts the master list in place, so the order in which lists were created is lost after a dump.
  vec_sort(g_master, skip_debugCompare);
  adt_line("# ptr    file:line    max_usage    clashes/inserts    max_chain    voidcmp    voidhash"
           "    alive");
  vec_iterReset(g_master);
  while (vec_iterDone(g_master, vec_iterHasNext(g_master))) {
    SkipDebug *d = static_cast<SkipDebug *>(vec_iterNext(g_master));
    adt_line("# %p    %s:%d    %u    %u/%u    %u    %c    %c    %c", static_cast<void *>(d->list),
             d->file, d->line, d->maxUsage, d->clashes, d->inserts, d->maxChain,
             skip_yn(d->flags, SKIP_VOIDCMP), skip_yn(d->flags, SKIP_VOIDHASH),
             skip_yn(d->flags, SKIP_ALIVE));
  }
}
