// Vector: growable array of untyped pointers with a stack of iterators.
#include "vector.h"

#include <cstdlib>
#include <cstring>

#include "adt.h"
#include "freecache.h"
#include "osdep.h"

// Master-list entry of one vector.
struct VecDebug {
  // Serves as an address to print: the vector is freed while its entry stays, so it must not be
  // followed once VEC_ALIVE is cleared.
  Vector *vec;
  uint32_t flags; // VEC_ALIVE
  const char *file;
  int line;
  // Kept in step by vec_grow, so that the entry still knows the capacity after the vector is
  // freed.
  uint32_t capacity;
  uint32_t maxCount;
};

enum { VEC_ALIVE = 1 };

static FreeCache *g_iterators; // made by the first vector
static Vector *g_master;       // master list, or null
static int g_recording;

#define is_alive(p) ((p)->debug == NULL || ((p)->debug->flags & VEC_ALIVE))

// Only initCapacity is written here, while vec_grow, vec_destroy and the iterator functions read
// the other fields, so the code relies on xmalloc returning zeroed memory. The iterator cache is
// made here because both vec_new_func and vec_copy_func pass through.
static Vector *vec_make(uint32_t initCapacity) {
  if (!g_iterators) g_iterators = freecache_new(sizeof(VecIterator), 8192);
  Vector *p = static_cast<Vector *>(xmalloc(sizeof(Vector)));
  p->initCapacity = initCapacity;
  return p;
}

// Gives p a master-list entry that starts from its capacity and count.
static void vec_addEntry(Vector *p, const char *file, int line) {
  VecDebug *d = static_cast<VecDebug *>(xmalloc(sizeof(VecDebug)));
  d->vec = p;
  d->flags = VEC_ALIVE;
  d->file = file;
  d->line = line;
  d->capacity = p->capacity;
  d->maxCount = p->count;
  p->debug = d;
  vec_add(g_master, d);
}

// Callers run this after raising count, so maxCount holds the peak; removals do not lower it.
static void vec_noteCount(Vector *p) {
  if (!p->debug) return;
  ADT_ASSERT(is_alive(p));
  if (p->count > p->debug->maxCount) p->debug->maxCount = p->count;
}

Vector *vec_new_func(uint32_t initCapacity, const char *file, int line) {
  Vector *p = vec_make(initCapacity);
  if (g_recording && g_master) vec_addEntry(p, file, line);
  return p;
}

Vector *vec_newDefault_func(const char *file, int line) {
  return vec_new_func(10, file, line);
}

// Copies the array at its full capacity, but not what the elements point to, and leaves open
// iterators behind. A copy is listed when its source is, even if recording has been switched off
// since.
Vector *vec_copy_func(Vector *v, const char *file, int line) {
  if (!v) return nullptr;
  Vector *p = vec_make(v->initCapacity);
  if (v->data) {
    p->data = static_cast<void **>(xmalloc(adt_arrayBytes(v->capacity, sizeof(void *))));
    memcpy(p->data, v->data, v->count * sizeof(void *));
    p->capacity = v->capacity;
  }
  p->count = v->count;
  if (v->debug) {
    ADT_ASSERT(is_alive(v));
    if (g_master) vec_addEntry(p, file, line);
  }
  return p;
}

// Frees the array and any iterators still open, but not the elements. The master-list entry is
// kept and only marked dead, so vec_debugDump can still count it.
void vec_destroy(Vector *p) {
  if (!p) return;
  free(p->data);
  while (p->iterator) {
    VecIterator *it = p->iterator;
    p->iterator = it->next;
    freecache_add(g_iterators, it);
  }
  if (p->debug) {
    ADT_ASSERT(is_alive(p));
    p->debug->flags &= ~VEC_ALIVE;
  }
  free(p);
}

// Makes sure that slot k exists; growth doubles.  A vector made with
// initial capacity 0 starts its doubling from one slot.
static void vec_grow(Vector *p, uint32_t k) {
  uint32_t cap;
  if (p->data) {
    if (k < p->capacity) return;
    // From capacity 10, a request for slot 25 goes to 20 and then 40. The loop ends once the
    // capacity exceeds k, or at 0 when the 32-bit doubling wraps.
    cap = p->capacity * 2;
    while (cap != 0 && cap <= k)
      cap *= 2;
  } else {
    cap = p->initCapacity ? p->initCapacity : 1;
    while (cap != 0 && cap <= k)
      cap *= 2;
  }
  // When the doubling wrapped, slot k cannot exist: the store that asked
  // for it would land outside the array, so this is a failed allocation.
  uint64_t slots = cap > k ? cap : uint64_t(UINT32_MAX) + 1;
  void **data = static_cast<void **>(xmalloc(adt_arrayBytes(slots, sizeof(void *))));
  if (p->count) {
    ADT_ASSERT(p->data != NULL);
    memcpy(data, p->data, p->count * sizeof(void *));
  }
  free(p->data);
  p->data = data;
  p->capacity = cap;
  if (p->debug) {
    ADT_ASSERT(is_alive(p));
    p->debug->capacity = cap;
  }
}

uint32_t vec_add(Vector *p, const void *e) {
  ADT_ASSERT(p != NULL);
  vec_grow(p, p->count);
  p->data[p->count] = const_cast<void *>(e);
  uint32_t at = p->count++;
  vec_noteCount(p);
  return at;
}

// Elements are compared by address in a linear search, so filling a large vector this way takes
// quadratic time.
uint32_t vec_addNotPresent(Vector *p, const void *e) {
  ADT_ASSERT(p != NULL);
  int32_t at = vec_indexOf(p, e);
  if (at >= 0) return static_cast<uint32_t>(at);
  return vec_add(p, e);
}

uint32_t vec_addAll(Vector *p, Vector *n) {
  ADT_ASSERT(p != NULL);
  ADT_ASSERT(n != NULL);
  vec_iterReset(n);
  while (vec_iterDone(n, vec_iterHasNext(n)))
    vec_add(p, vec_iterNext(n));
  return n->count;
}

// The result is the size of n, even when some of its elements were already present and not added.
uint32_t vec_addAllNotPresent(Vector *p, Vector *n) {
  ADT_ASSERT(p != NULL);
  ADT_ASSERT(n != NULL);
  vec_iterReset(n);
  while (vec_iterDone(n, vec_iterHasNext(n)))
    vec_addNotPresent(p, vec_iterNext(n));
  return n->count;
}

// An index beyond the end is clamped, so it appends. Inserting at 1 in a, b, c shifts b and c up;
// an iterator at index 1 moves to 2 and still hands out b next.
void vec_insert(Vector *p, const void *e, uint32_t index) {
  ADT_ASSERT(p != NULL);
  if (index > p->count) index = p->count;
  vec_grow(p, p->count);
  memmove(p->data + index + 1, p->data + index, (p->count - index) * sizeof(void *));
  p->data[index] = const_cast<void *>(e);
  p->count++;
  // Each open iterator still hands out the element it would have next.
  for (VecIterator *it = p->iterator; it; it = it->next)
    if (it->index >= index) it->index++;
  vec_noteCount(p);
}

// For positions inside the count, moving 0 to 2 in a, b, c, d shifts b and c down and gives b, c,
// a, d; moving 2 to 0 shifts a and b up and gives c, a, b, d. Open iterators are not adjusted.
void vec_move(Vector *p, uint32_t from, uint32_t to) {
  ADT_ASSERT(p != NULL);
  if (from >= p->count) return;
  vec_grow(p, to > p->count ? to : p->count);
  void *e = p->data[from];
  if (to > from)
    memmove(p->data + from, p->data + from + 1, (to - from) * sizeof(void *));
  else if (to < from)
    memmove(p->data + to + 1, p->data + to, (from - to) * sizeof(void *));
  p->data[to] = e;
}

void vec_setAt(Vector *p, const void *e, uint32_t index) {
  ADT_ASSERT(p != NULL);
  vec_grow(p, index > p->count ? index : p->count);
  p->data[index] = const_cast<void *>(e);
  if (index >= p->count) p->count = index + 1;
  vec_noteCount(p);
}

// Closes the gap, so the rest keeps its order. Removing index 1 while an iterator stands at 2 sets
// the iterator back to 1, where the follower now sits.
int vec_removeAt(Vector *p, uint32_t index) {
  ADT_ASSERT(p != NULL);
  if (index >= p->count) return 0;
  ADT_ASSERT(p->data != NULL);
  memmove(p->data + index, p->data + index + 1, (p->count - index - 1) * sizeof(void *));
  p->count--;
  p->data[p->count] = nullptr;
  // The loop that handed out the removed element goes on with its follower.
  for (VecIterator *it = p->iterator; it; it = it->next)
    if (it->index > index) it->index--;
  return 1;
}

int vec_remove(Vector *p, const void *e) {
  ADT_ASSERT(p != NULL);
  int32_t at = vec_indexOf(p, e);
  return at < 0 ? 0 : vec_removeAt(p, static_cast<uint32_t>(at));
}

// Keeps the array and its capacity for reuse; open iterators keep their index.
void vec_removeAll(Vector *p) {
  ADT_ASSERT(p != NULL);
  p->count = 0;
}

void *vec_pop(Vector *p) {
  ADT_ASSERT(p != NULL);
  if (!p->count) return nullptr;
  return p->data[--p->count];
}

void *vec_top(Vector *p) {
  ADT_ASSERT(p != NULL);
  return p->count ? p->data[p->count - 1] : nullptr;
}

void *vec_elementAt(Vector *p, uint32_t index) {
  ADT_ASSERT(p != NULL);
  return index < p->count ? p->data[index] : nullptr;
}

int32_t vec_indexOf(Vector *p, const void *e) {
  ADT_ASSERT(p != NULL);
  for (uint32_t i = 0; i < p->count; i++)
    if (p->data[i] == e) return static_cast<int32_t>(i);
  return -1;
}

uint32_t vec_size(const Vector *p) {
  return p ? p->count : 0;
}

void vec_sort(Vector *p, VecCompare compare) {
  ADT_ASSERT(p != NULL);
  if (!p->count) return;
  osdep_qsort(p->data, p->count, sizeof(void *), compare);
}

// Pushes a new iterator instead of rewinding the current one, so nested loops over one vector do
// not disturb each other. Each push needs a matching vec_iterDone call with 0.
void vec_iterReset(Vector *p) {
  if (!p) return;
  VecIterator *it = static_cast<VecIterator *>(freecache_get(g_iterators));
  it->next = p->iterator;
  p->iterator = it;
}

// Leaves its iterator on the stack: the caller goes on with vec_iterNext and pops it through
// vec_iterDone.
void *vec_iterFirst(Vector *p) {
  if (!p) return nullptr;
  vec_iterReset(p);
  return vec_iterNext(p);
}

void *vec_iterNext(Vector *p) {
  if (!p) return nullptr;
  ADT_ASSERT(p->iterator != NULL);
  // A stored null element also comes back as null, so loops test vec_iterHasNext and not this
  // result.
  if (p->iterator->index >= p->count) return nullptr;
  return p->data[p->iterator->index++];
}

void *vec_iterLook(Vector *p) {
  if (!p) return nullptr;
  ADT_ASSERT(p->iterator != NULL);
  return p->iterator->index < p->count ? p->data[p->iterator->index] : nullptr;
}

int vec_iterHasNext(Vector *p) {
  if (!p) return 0;
  ADT_ASSERT(p->iterator != NULL);
  return p->iterator->index < p->count;
}

// Passes more through so that it can wrap a loop condition: nonzero leaves the iterator in place,
// 0 pops it and ends the loop. For a null vector nothing was pushed, and vec_iterHasNext has given
// 0.
int vec_iterDone(Vector *p, int more) {
  if (!p) {
    ADT_ASSERT(more == 0);
    return more;
  }
  if (!more) {
    ADT_ASSERT(p->iterator != NULL);
    VecIterator *it = p->iterator;
    p->iterator = it->next;
    freecache_add(g_iterators, it);
  }
  return more;
}

void vec_debugEnable(int on) {
  // Recording is off while the master list is made, so the list gets no entry of its own.
  // Switching recording off keeps an existing list, which vec_debugDump can still print.
  g_recording = 0;
  if (on) {
    g_master = vec_new_func(10, __FILE__, __LINE__);
    g_recording = 1;
  }
}

// Report order: capacity, larger first; highest count, smaller first; file;
// line; entry address, higher first.
static int vec_debugCompare(const void *a, const void *b) {
  const VecDebug *x = *static_cast<VecDebug *const *>(a);
  const VecDebug *y = *static_cast<VecDebug *const *>(b);
  if (x->capacity != y->capacity) return x->capacity > y->capacity ? -1 : 1;
  if (x->maxCount != y->maxCount) return x->maxCount < y->maxCount ? -1 : 1;
  int c = strcmp(x->file, y->file);
  if (c) return c;
  if (x->line != y->line) return x->line < y->line ? -1 : 1;
  if (x != y) return x > y ? -1 : 1;
  return 0;
}

// One row of the summary by creation site.
struct VecSummary {
  const char *file;
  int line;
  uint64_t living, livingCapacity, dead, deadCapacity;
  VecSummary *next;
};

void vec_debugDump(void) {
  if (!g_master) return;
  // Sorting moves only the pointers in the list; the entries stay where they are, so the debug
  // pointers of the vectors remain valid.
  if (g_master->count) vec_sort(g_master, vec_debugCompare);
  adt_line("# Living Vector Master List:");
  adt_line("# ptr    file:line    max_count/capacity    alive");
  // The total row doubles as the end marker of the row list: the search stops there, new rows go
  // in front of it, and it is therefore printed last. It lives on the stack, hence the check
  // before each row is freed.
  VecSummary total = {"Total Summary", 0, 0, 0, 0, 0, nullptr};
  VecSummary *rows = &total;
  vec_iterReset(g_master);
  while (vec_iterDone(g_master, vec_iterHasNext(g_master))) {
    VecDebug *d = static_cast<VecDebug *>(vec_iterNext(g_master));
    VecSummary *row = rows;
    while (row != &total && !(row->file == d->file && row->line == d->line))
      row = row->next;
    if (row == &total) {
      row = static_cast<VecSummary *>(xmalloc(sizeof(VecSummary)));
      row->file = d->file;
      row->line = d->line;
      row->next = rows;
      rows = row;
    }
    if (d->flags & VEC_ALIVE) {
      row->living++;
      row->livingCapacity += d->capacity;
      total.living++;
      total.livingCapacity += d->capacity;
      adt_line("# %p    %s:%d    %u/%u    %c", static_cast<void *>(d->vec), d->file, d->line,
               d->maxCount, d->capacity, 'Y');
    } else {
      row->dead++;
      row->deadCapacity += d->capacity;
      total.dead++;
      total.deadCapacity += d->capacity;
    }
  }
  adt_line("# Vector Master List Summary:");
  adt_line("#                                                                  Living          "
           "    Dead                Total");
  adt_line("#                                file:line                         vectors/capacity "
           "   vectors/capacity    vectors/capacity");
  for (VecSummary *row = rows; row;) {
    VecSummary *next = row->next;
    // A site with living vectors of 10 and 40 slots and a dead one of 10 prints 2/50, 1/10 and
    // 3/60.
    adt_line("# %35s:%-5d                        %ju/%ju    %ju/%ju    %ju/%ju", row->file,
             row->line, static_cast<uintmax_t>(row->living),
             static_cast<uintmax_t>(row->livingCapacity), static_cast<uintmax_t>(row->dead),
             static_cast<uintmax_t>(row->deadCapacity),
             static_cast<uintmax_t>(row->living + row->dead),
             static_cast<uintmax_t>(row->livingCapacity + row->deadCapacity));
    if (row != &total) free(row);
    row = next;
  }
}
