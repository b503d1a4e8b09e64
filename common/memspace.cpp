// Memory spaces, classes and address ranges (see memspace.h).
#include "memspace.h"

#include <cassert>
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "alert.h"
#include "dbtrace.h"
#include "strcache.h"
#include "vector.h"

// ---------------------------------------------------------------- ranges

static discrete_range *range_new(uint32_t lo, uint32_t hi, discrete_range *next) {
  auto *r = static_cast<discrete_range *>(xmalloc(sizeof(discrete_range)));
  r->lo = lo;
  r->hi = hi;
  r->next = next;
  return r;
}

static uint32_t range_size(const discrete_range *r) {
  return r->hi + 1 - r->lo;
}

// Ranges that only touch stay separate nodes: 0..0xFF and 0x100..0x1FF remain two, while
// overlapping ones are united. class_linker_spec relies on such separate nodes to write equal
// pages as one repeat count.
void add_discrete_range(discrete_range **list, uint32_t lo, uint32_t hi) {
  merge_discrete_range(list, lo, hi, 0);
}

// Inserts lo..hi keeping the list sorted and disjoint.  Every range that
// overlaps the new one is united with it.  With join, a range that ends
// just below lo is united too, and a range that starts just above hi is
// united only when nothing before it was: once the new range has joined an
// earlier node, a touching successor stays a node of its own, which keeps
// the list sorted and disjoint without a second pass.
void merge_discrete_range(discrete_range **list, uint32_t lo, uint32_t hi, int join) {
  assert(list != nullptr);
  assert(lo <= hi);
  // A range inside an existing one changes nothing, even where that range
  // touches a neighbour.
  for (discrete_range *r = *list; r && r->lo <= lo; r = r->next)
    if (r->hi >= hi) return;
  // Stops at the first node that overlaps lo..hi, touches it from below (with join) or lies above
  // it. The sum hi + 1 cannot wrap here, because it is only reached when that hi is below lo.
  discrete_range **pp = list;
  while (*pp && (*pp)->hi < lo && !(join && (*pp)->hi + 1 == lo))
    pp = &(*pp)->next;
  discrete_range *n = *pp;
  if (!n || n->lo > hi) {
    // Nothing below touched the new range, so the successor can grow downwards instead of a node
    // being added: with join, 0x100..0x1FF put before 0x200..0x2FF gives 0x100..0x2FF.
    if (join && n && hi != UINT32_MAX && n->lo == hi + 1) {
      n->lo = lo;
      return;
    }
    *pp = range_new(lo, hi, n);
    return;
  }
  if (n->lo <= lo && n->hi >= hi) return;
  if (lo < n->lo) n->lo = lo;
  if (hi > n->hi) n->hi = hi;
  // The widened node may now reach over its successors, which are absorbed one by one. With
  // 0..0xF, 0x20..0x2F and 0x40..0x4F, adding 8..0x45 first gives 0..0x45, then swallows the other
  // two and ends as 0..0x4F.
  while (n->next && n->next->lo <= n->hi) {
    discrete_range *gone = n->next;
    if (gone->hi > n->hi) n->hi = gone->hi;
    n->next = gone->next;
    free(gone);
  }
}

// Cuts lo..hi at every multiple of page; page 0 adds it whole.
void add_paged_range(discrete_range **list, uint32_t lo, uint32_t hi, uint32_t page, int join) {
  // A range with hi one below lo is empty and adds nothing. The first test keeps 0..0xFFFFFFFF
  // from being taken for empty, since its hi + 1 wraps to 0.
  if (hi != UINT32_MAX && hi + 1 == lo) return;
  if (page == 0) {
    merge_discrete_range(list, lo, hi, join);
    return;
  }
  if (!join) {
    // Highest piece first: each insertion then stops at the pieces already
    // in place, so cutting a large range stays linear.  Without joining the
    // order makes no difference to the result.
    uint32_t b = hi;
    for (;;) {
      // For 0x180..0x3FF and page 0x100 the pieces are 0x300..0x3FF, 0x200..0x2FF and
      // 0x180..0x1FF; the lowest is clipped to lo. Leaving the loop at s == lo comes before the
      // subtraction, so a lo of 0 never wraps.
      uint32_t start = b / page * page;
      uint32_t s = start > lo ? start : lo;
      merge_discrete_range(list, s, b, 0);
      if (s == lo) break;
      b = s - 1;
    }
    return;
  }
  // With joining the pieces go in lowest first, so that each one touches the end of the one before
  // and is united with it.
  uint32_t a = lo;
  for (;;) {
    // The page end is worked out in 64 bits because the last page may reach past the 32-bit space;
    // it is then clipped to hi.
    uint64_t end = (static_cast<uint64_t>(a) / page + 1) * page - 1;
    uint32_t e = end < hi ? static_cast<uint32_t>(end) : hi;
    merge_discrete_range(list, a, e, join);
    if (e == hi) break;
    a = e + 1;
  }
}

int range_contains(const discrete_range *list, uint32_t addr) {
  for (; list; list = list->next)
    if (addr >= list->lo && addr <= list->hi) return 1;
  return 0;
}

// Appends lo..hi at *tail and advances the tail.
static void range_append(discrete_range ***tail, uint32_t lo, uint32_t hi) {
  **tail = range_new(lo, hi, nullptr);
  *tail = &(**tail)->next;
}

// Builds a new list, which the caller frees, and leaves a and b as they are. Both must be sorted
// and disjoint. For a = 0..0xFF and b = 0x10..0x1F, 0x80..0xFF, lo moves from 0 to 0x20 to 0x100
// and the result is 0..0xF, 0x20..0x7F.
discrete_range *range_list_subtract(const discrete_range *a, const discrete_range *b) {
  discrete_range *out = nullptr, **tail = &out;
  const discrete_range *bp = b;
  for (; a; a = a->next) {
    // Holds the first address not yet dealt with. It needs 64 bits: after a range of b that ends
    // at 0xFFFFFFFF it becomes 0x100000000, which ends the loop, where 32 bits would wrap to 0 and
    // start again.
    uint64_t lo = a->lo;
    // Skip the ranges of b that end before this range starts; b is sorted,
    // so they cannot matter for the later ranges of a either.
    while (bp && bp->hi < a->lo)
      bp = bp->next;
    // Walks with a cursor of its own and leaves bp in place, because one range of b can reach over
    // several ranges of a.
    for (const discrete_range *q = bp; q && q->lo <= a->hi && lo <= a->hi; q = q->next) {
      if (q->lo > lo) range_append(&tail, static_cast<uint32_t>(lo), q->lo - 1);
      if (static_cast<uint64_t>(q->hi) + 1 > lo) lo = static_cast<uint64_t>(q->hi) + 1;
    }
    if (lo <= a->hi) range_append(&tail, static_cast<uint32_t>(lo), a->hi);
  }
  return out;
}

// Compares each range of a with each of b and collects the common parts in a new list, which the
// caller frees. Parts that only touch stay apart, so page cuts in either list survive.
discrete_range *range_list_intersect(const discrete_range *a, const discrete_range *b) {
  discrete_range *out = nullptr;
  for (; a; a = a->next)
    for (const discrete_range *q = b; q; q = q->next) {
      uint32_t lo = a->lo > q->lo ? a->lo : q->lo;
      uint32_t hi = a->hi < q->hi ? a->hi : q->hi;
      if (lo <= hi) add_discrete_range(&out, lo, hi);
    }
  return out;
}

discrete_range *range_list_copy(const discrete_range *list) {
  discrete_range *out = nullptr, **tail = &out;
  for (; list; list = list->next)
    range_append(&tail, list->lo, list->hi);
  return out;
}

// Frees the list it measures, so a caller can pass the result of range_list_subtract straight in.
uint32_t range_list_size_free(discrete_range *list) {
  uint32_t total = 0;
  for (discrete_range *r = list; r; r = r->next)
    total += range_size(r);
  free_range_list(list);
  return total;
}

void free_range_list(discrete_range *list) {
  while (list) {
    discrete_range *next = list->next;
    free(list);
    list = next;
  }
}

// ---------------------------------------------------------------- classes

mem_space *add_memory_space(mem_space **list, const mem_space *tmpl) {
  // A space of the same name, compared with case, is returned unchanged and the rest of tmpl is
  // ignored. A template without a name matches nothing and always adds a space.
  assert(list != nullptr && tmpl != nullptr);
  mem_space **pp = list;
  for (; *pp; pp = &(*pp)->next)
    if (tmpl->name && (*pp)->name && strcmp((*pp)->name, tmpl->name) == 0) return *pp;
  auto *s = static_cast<mem_space *>(xmalloc(sizeof(mem_space)));
  *s = *tmpl;
  // The structure copy also brought over the template's links. They are cleared so that the new
  // space starts without classes and ends the list.
  s->classes = nullptr;
  s->next = nullptr;
  *pp = s;
  return s;
}

// A class that already has this name is returned as it stands: unit, load offset, overrun and
// flags of the call only count when the class is new. New classes go to the end of the chain.
mem_class *add_class(mem_space *space, const char *name, uint32_t unit, uint32_t load_offset,
                     uint32_t overrun, uint64_t flags) {
  assert(space != nullptr && name != nullptr);
  mem_class **pp = &space->classes;
  for (; *pp; pp = &(*pp)->next)
    if (strcmp((*pp)->name, name) == 0) return *pp;
  auto *c = static_cast<mem_class *>(xmalloc(sizeof(mem_class)));
  c->name = cache_string(name);
  c->unit = unit;
  c->load_offset = load_offset;
  c->overrun = overrun;
  c->flags = flags;
  c->space = space;
  *pp = c;
  return c;
}

// Gives the address of the list head, so that callers can also insert before the first node. An
// unknown kind gives null, and the callers then add nothing.
static discrete_range **class_list(mem_class *c, int kind) {
  switch (kind) {
  case RANGE_ALL:
    return &c->ranges;
  case RANGE_USED:
    return &c->used;
  case RANGE_RESERVED:
    return &c->reserved;
  }
  DB_ASSERT(kind >= RANGE_ALL && kind <= RANGE_RESERVED);
  return nullptr;
}

// Page 0 joins the range with touching neighbours; any other page cuts it at the page bounds and
// keeps the pieces apart.
void class_add_range(mem_class *c, int kind, uint32_t lo, uint32_t hi, uint32_t page) {
  discrete_range **l = class_list(c, kind);
  if (l) add_paged_range(l, lo, hi, page, page == 0);
}

// Adds the range uncut but, unlike class_add_range with page 0, leaves touching neighbours as
// nodes of their own.
void class_add_range_exact(mem_class *c, int kind, uint32_t lo, uint32_t hi) {
  discrete_range **l = class_list(c, kind);
  if (l) add_discrete_range(l, lo, hi);
}

void class_replicate_range(mem_class *c, int kind, uint32_t lo, uint32_t hi, uint32_t step) {
  assert(step != 0);
  discrete_range **l = class_list(c, kind);
  // Read once, before anything is added. For RANGE_ALL the copies can raise the top themselves,
  // and a limit read anew each time would move along with them.
  uint32_t top = class_top(c);
  if (!l || lo >= top) return;
  uint64_t a = lo, b = hi;
  add_paged_range(l, lo, hi, step, 0);
  for (;;) {
    // Only the start of a copy is held against the top, so the last copy may end above it. With
    // top 0x3FF, 0..0xF and step 0x100, copies start at 0, 0x100, 0x200 and 0x300. The 64-bit sums
    // let the loop notice the end of the address space.
    a += step;
    b += step;
    if (a >= top || b > UINT32_MAX) break;
    add_paged_range(l, static_cast<uint32_t>(a), static_cast<uint32_t>(b), step, 0);
  }
}

void space_add_range(mem_space *s, int kind, uint32_t lo, uint32_t hi, uint32_t page) {
  for (mem_class *c = s->classes; c; c = c->next)
    class_add_range(c, kind, lo, hi, page);
}

discrete_range *remap_class_range(mem_class *c, uint32_t old_lo, uint32_t new_lo, uint32_t new_hi) {
  for (discrete_range *r = c->ranges; r; r = r->next)
    if (r->lo == old_lo) {
      // A new_hi of 0 keeps the length: 0x100..0x1FF moved to 0x800 becomes 0x800..0x8FF. This
      // must come before lo is replaced, as it uses the old lo. The node keeps its place in the
      // list, so the new range has to fit between its neighbours.
      r->hi = new_hi ? new_hi : new_lo + (r->hi - r->lo);
      r->lo = new_lo;
      return r;
    }
  return nullptr;
}

void space_clear_reserved(mem_space *s) {
  for (mem_class *c = s->classes; c; c = c->next) {
    free_range_list(c->reserved);
    c->reserved = nullptr;
  }
}

// The classes of a space overlay the same addresses, so what one class has reserved becomes used
// in all of them. The reserved lists are freed only after the last class has been read.
void space_commit_reserved(mem_space *s) {
  for (mem_class *c = s->classes; c; c = c->next)
    for (discrete_range *r = c->reserved; r; r = r->next)
      for (mem_class *d = s->classes; d; d = d->next)
        merge_discrete_range(&d->used, r->lo, r->hi, 1);
  space_clear_reserved(s);
}

// Empties the three range lists and resets their heads, so the class can be filled again. Its
// psects stay.
void class_clear_ranges(mem_class *c) {
  free_range_list(c->ranges);
  free_range_list(c->used);
  free_range_list(c->reserved);
  c->ranges = c->used = c->reserved = nullptr;
}

void space_clear_ranges(mem_space *s) {
  for (mem_class *c = s->classes; c; c = c->next)
    class_clear_ranges(c);
  s->cleared = 1;
}

void space_free_classes(mem_space *s) {
  free_class_list(s->classes);
  s->classes = nullptr;
  s->cleared = 1;
}

// Only unlinks the class; it is not freed, its space pointer stays, and the caller has to dispose
// of it. A class that is not in the space is left alone.
void remove_class(mem_space *s, mem_class *c) {
  for (mem_class **pp = &s->classes; *pp; pp = &(*pp)->next)
    if (*pp == c) {
      *pp = c->next;
      c->next = nullptr;
      return;
    }
}

static void space_free(mem_space *s) {
  free_class_list(s->classes);
  free(s);
}

// Unlinks the space and frees it with its classes, so pointers to either are dead afterwards. A
// space that is not in the list is neither unlinked nor freed.
void remove_memory_space(mem_space **list, mem_space *s) {
  for (mem_space **pp = list; *pp; pp = &(*pp)->next)
    if (*pp == s) {
      *pp = s->next;
      space_free(s);
      return;
    }
}

// Puts new_s in the place of old_s, overwriting its next link, and frees old_s with its classes.
// If old_s is not in the list nothing happens, and new_s still belongs to the caller alone.
void replace_memory_space(mem_space **list, mem_space *old_s, mem_space *new_s) {
  for (mem_space **pp = list; *pp; pp = &(*pp)->next)
    if (*pp == old_s) {
      new_s->next = old_s->next;
      *pp = new_s;
      space_free(old_s);
      return;
    }
}

// Copies a class chain.  Every range list of a copy is its own, so that a
// copy and its original can be changed and freed independently; the psect
// chain is shared (free_class_list leaves psects alone).
static mem_class *class_chain_copy(const mem_class *chain, mem_space *owner) {
  mem_class *out = nullptr, **tail = &out;
  for (; chain; chain = chain->next) {
    auto *c = static_cast<mem_class *>(xmalloc(sizeof(mem_class)));
    *c = *chain;
    c->ranges = range_list_copy(chain->ranges);
    c->used = range_list_copy(chain->used);
    c->reserved = range_list_copy(chain->reserved);
    // Without an owner, as from class_list_copy, the copies go on pointing to the original space;
    // space_list_copy passes the new space so that its classes refer to the copy.
    if (owner) c->space = owner;
    c->next = nullptr;
    *tail = c;
    tail = &c->next;
  }
  return out;
}

mem_class *class_list_copy(const mem_class *chain) {
  return class_chain_copy(chain, nullptr);
}

mem_space *space_list_copy(const mem_space *chain) {
  mem_space *out = nullptr, **tail = &out;
  for (; chain; chain = chain->next) {
    auto *s = static_cast<mem_space *>(xmalloc(sizeof(mem_space)));
    *s = *chain;
    s->next = nullptr;
    s->classes = class_chain_copy(chain->classes, s);
    *tail = s;
    tail = &s->next;
  }
  return out;
}

void free_class_list(mem_class *chain) {
  while (chain) {
    mem_class *next = chain->next;
    class_clear_ranges(chain);
    free(chain);
    chain = next;
  }
}

void free_space_list(mem_space *chain) {
  while (chain) {
    mem_space *next = chain->next;
    space_free(chain);
    chain = next;
  }
}

// Narrows c to the addresses both classes have. With take_used, c also gets its own copy of the
// other's used list in place of its own; without it, the used list of c stays.
void class_intersect_ranges(mem_class *c, const mem_class *other, int take_used) {
  discrete_range *x = range_list_intersect(c->ranges, other->ranges);
  free_range_list(c->ranges);
  c->ranges = x;
  if (take_used) {
    free_range_list(c->used);
    c->used = range_list_copy(other->used);
  }
}

// Ignores case, unlike add_memory_space, so two spaces whose names differ only in case can exist,
// and the first in the list is found.
mem_space *find_memory_space(mem_space *list, const char *name) {
  for (; list; list = list->next)
    if (list->name && name && strcasecmp(list->name, name) == 0) return list;
  return nullptr;
}

mem_class *find_class(mem_space *s, const char *name) {
  if (!s || !name) return nullptr;
  for (mem_class *c = s->classes; c; c = c->next)
    if (strcmp(c->name, name) == 0) return c;
  return nullptr;
}

mem_class *find_class_any(mem_space *list, const char *name) {
  for (; list; list = list->next)
    if (mem_class *c = find_class(list, name)) return c;
  return nullptr;
}

void space_match_classes(mem_space *s, const char *prefix, Vector *out) {
  DB_ASSERT(out != nullptr);
  if (!out) return;
  // An empty prefix has length 0 and so matches every class. Matches are added to what out already
  // holds, which lets match_classes collect over several spaces.
  size_t n = strlen(prefix);
  for (mem_class *c = s->classes; c; c = c->next)
    if (strncmp(c->name, prefix, n) == 0) vec_add(out, c);
}

void match_classes(mem_space *list, const char *prefix, Vector *out) {
  for (; list; list = list->next)
    space_match_classes(list, prefix, out);
}

int class_contains_addr(uint32_t addr, const mem_class *c) {
  return range_contains(c->ranges, addr);
}

int space_contains_addr(uint32_t addr, const mem_space *s) {
  for (const mem_class *c = s->classes; c; c = c->next)
    if (class_contains_addr(addr, c)) return 1;
  return 0;
}

// The number UINT32_MAX stands for spaces of any number.
int spaces_contain_addr(uint32_t addr, const mem_space *list, uint32_t number) {
  for (; list; list = list->next)
    if ((number == UINT32_MAX || list->number == number) && space_contains_addr(addr, list))
      return 1;
  return 0;
}

// Tells whether r fits into one single free range; reserved addresses still count as free here. As
// touching pieces are separate nodes, 0x80..0x17F is not found in the free pages 0..0xFF and
// 0x100..0x1FF.
int class_contains_range(const discrete_range *r, const mem_class *c) {
  discrete_range *f = range_list_subtract(c->ranges, c->used);
  int found = 0;
  for (discrete_range *q = f; q; q = q->next)
    if (r->lo >= q->lo && r->hi <= q->hi) found = 1;
  free_range_list(f);
  return found;
}

// The highest address of the class, not one past it. A class without ranges gives 0.
uint32_t class_top(const mem_class *c) {
  uint32_t top = 0;
  for (const discrete_range *r = c->ranges; r; r = r->next)
    if (r->hi > top) top = r->hi;
  return top;
}

uint32_t class_free_top(const mem_class *c) {
  discrete_range *f = range_list_subtract(c->ranges, c->used);
  uint32_t top = 0;
  // The list is in ascending order, so the last node visited holds the top. With nothing free the
  // result stays 0.
  for (discrete_range *q = f; q; q = q->next)
    top = q->hi;
  free_range_list(f);
  return top;
}

uint32_t class_free_bottom(const mem_class *c) {
  discrete_range *f = range_list_subtract(c->ranges, c->used);
  // The first free range is the lowest; UINT32_MAX tells that nothing is free.
  uint32_t bottom = f ? f->lo : UINT32_MAX;
  free_range_list(f);
  return bottom;
}

uint32_t class_free_size(const mem_class *c) {
  return range_list_size_free(range_list_subtract(c->ranges, c->used));
}

// Adds up class by class, so an address that is free in two classes counts twice.
uint32_t space_free_size(const mem_space *s) {
  uint32_t total = 0;
  for (const mem_class *c = s->classes; c; c = c->next)
    total += class_free_size(c);
  return total;
}

// Ranges minus used minus reserved: what allocation may take.
static discrete_range *class_alloc_free(const mem_class *c) {
  // Subtracting makes new lists, so the one in between has to be freed here; the caller frees the
  // result.
  discrete_range *f = range_list_subtract(c->ranges, c->used);
  discrete_range *g = range_list_subtract(f, c->reserved);
  free_range_list(f);
  return g;
}

discrete_range *class_smallest_free(const mem_class *c) {
  discrete_range *f = class_alloc_free(c);
  discrete_range *best = nullptr;
  for (discrete_range *q = f; q; q = q->next)
    if (!best || range_size(q) < range_size(best)) best = q;
  // The winner is copied because the whole working list is freed next. The caller owns the copy;
  // null means nothing is free. Among equal sizes the lowest range wins.
  discrete_range *out = best ? range_new(best->lo, best->hi, nullptr) : nullptr;
  free_range_list(f);
  return out;
}

discrete_range *class_largest_free(const mem_class *c) {
  // The result lives in this one node: the next call overwrites it, and it must not be freed,
  // unlike that of class_smallest_free. With nothing free it reads 0..UINT32_MAX, whose range_size
  // is 0.
  static discrete_range shared;
  discrete_range *f = class_alloc_free(c);
  discrete_range *best = nullptr;
  for (discrete_range *q = f; q; q = q->next)
    if (!best || range_size(q) > range_size(best)) best = q;
  shared.lo = best ? best->lo : 0;
  shared.hi = best ? best->hi : UINT32_MAX;
  shared.next = nullptr;
  free_range_list(f);
  return &shared;
}

discrete_range *class_alloc(mem_space *s, mem_class *c, uint32_t size, int mode) {
  return class_alloc_top(s, c, size, mode, 0);
}

// Takes the first free range of exactly size addresses, else the first
// larger one, and marks the block used or reserved in every class of the
// space (the classes of one space overlay the same addresses).
discrete_range *class_alloc_top(mem_space *s, mem_class *c, uint32_t size, int mode, int from_top) {
  if (mode < ALLOC_USE || mode > ALLOC_PROBE) alert_num(1314);
  if (size == 0) return nullptr;
  discrete_range *f = class_alloc_free(c);
  discrete_range *pick = nullptr;
  // An exact fit is tried first so that larger ranges stay whole. With 0..0xFF and 0x200..0x20F
  // free, a size of 0x10 takes the second range, while 0x20 is cut from the first.
  for (discrete_range *q = f; q && !pick; q = q->next)
    if (range_size(q) == size) pick = q;
  for (discrete_range *q = f; q && !pick; q = q->next)
    if (range_size(q) > size) pick = q;
  // A range of the whole 32-bit space has size 0 in 32 bits; it is larger.
  for (discrete_range *q = f; q && !pick; q = q->next)
    if (q->lo == 0 && q->hi == UINT32_MAX) pick = q;
  if (!pick) {
    free_range_list(f);
    return nullptr;
  }
  discrete_range *out;
  // A probe hands back the whole free range it found, which may be larger than size, and marks
  // nothing.
  if (mode == ALLOC_PROBE) {
    out = range_new(pick->lo, pick->hi, nullptr);
  } else {
    uint32_t lo = pick->lo;
    // From the top, 0x20 addresses out of 0..0xFF give 0xFF - 0x20 + 1 = 0xE0, so the block is
    // 0xE0..0xFF; from the bottom it would be 0..0x1F.
    if (from_top && range_size(pick) != size) lo = pick->hi - size + 1;
    out = range_new(lo, lo + size - 1, nullptr);
    // Without a space the block is returned but marked nowhere, so the next call can hand out the
    // same addresses. Marking joins neighbouring blocks into one node.
    if (s)
      for (mem_class *d = s->classes; d; d = d->next)
        merge_discrete_range(mode == ALLOC_USE ? &d->used : &d->reserved, out->lo, out->hi, 1);
  }
  free_range_list(f);
  return out;
}

double percent_of(uint64_t a, uint64_t b) {
  if (b == 0) return 0;
  return static_cast<double>(a) / static_cast<double>(b) * 100.0;
}

// Going to a larger unit rounds up, so that a partly filled unit counts whole: 9 bits are (9 + 7)
// / 8 = 2 bytes, and 3 bytes are 2 words of 16 bits. UNIT_NONE on either side leaves the value as
// it is.
uint64_t convert_units(uint64_t v, uint32_t from, uint32_t to) {
  if (from == to || from == UNIT_NONE || to == UNIT_NONE) return v;
  if (from == UNIT_BIT && to == UNIT_BYTE) return (v + 7) / 8;
  if (from == UNIT_BIT && to == UNIT_WORD) return (v + 15) / 16;
  if (from == UNIT_BYTE && to == UNIT_BIT) return v * 8;
  if (from == UNIT_BYTE && to == UNIT_WORD) return (v + 1) / 2;
  if (from == UNIT_WORD && to == UNIT_BIT) return v * 16;
  if (from == UNIT_WORD && to == UNIT_BYTE) return v * 2;
  DB_ASSERT(from <= UNIT_WORD && to <= UNIT_WORD);
  return v;
}

// The position of a letter is its flag bit: w is 1, x is 2, s is 4 and f is 8. Writing and parsing
// both depend on this order.
static const char space_letters[] = "wxsf";

const char *space_flags_string(uint64_t flags) {
  // Every combination of the four letters, indexed by the flag bits.
  static char table[16][5];
  DB_ASSERT(flags < 16);
  // Each combination has its own row, so results for different flags can be used side by side, and
  // a repeated call writes the same text again. Flags 5 give "ws".
  unsigned f = static_cast<unsigned>(flags & 0xF);
  char *p = table[f];
  int n = 0;
  for (int bit = 0; bit < 4; bit++)
    if (f & (1u << bit)) p[n++] = space_letters[bit];
  p[n] = 0;
  return p;
}

uint64_t space_flags_parse(const char *text) {
  uint64_t flags = 0;
  // Letters that are not in the set are passed over, and a null text gives 0. The loop ends before
  // the terminator reaches strchr, which would find it as a match.
  for (; text && *text; text++)
    if (const char *l = strchr(space_letters, *text)) flags |= 1u << (l - space_letters);
  return flags;
}

// Defines two symbols per range, numbered from 0. The __H symbol is one past the last address:
// 256..511 gives __L = 256 and __H = 512. The text is interned, so the caller does not free it.
const char *range_symbols_text(const discrete_range *list, const char *name) {
  std::string text;
  for (unsigned n = 0; list; list = list->next, n++)
    text +=
        cache_sprintf("\tGLOBAL\t__L%s%u\n__L%s%u\tEQU\t%u\n\tGLOBAL\t__H%s%u\n__H%s%u\tEQU\t%u\n",
                      name, n, name, n, list->lo, name, n, name, n, list->hi + 1);
  return cache_string(text.c_str());
}

void emit_range_symbols(const discrete_range *list, const char *name) {
  fputs(range_symbols_text(list, name), stdout);
}

// ---------------------------------------------------------------- psects

// The name less a trailing number (digits not preceded by "_"), interned.
static const char *psect_stem(const char *name) {
  // "text12" gives "text", while "text_12" and names without a trailing number come back whole.
  size_t n = strlen(name), k = n;
  while (k > 0 && isdigit(static_cast<unsigned char>(name[k - 1])))
    k--;
  if (k == n || (k > 0 && name[k - 1] == '_')) return name;
  return cache_strn(name, k);
}

// Takes the group of the first psect whose name begins with the stem, so "text3" finds the group
// of "text1". The match is by prefix only.
const char *find_psect_group(const psect_entry *list, const char *name) {
  const char *stem = psect_stem(name);
  size_t n = strlen(stem);
  for (; list; list = list->next)
    if (strncmp(list->name, stem, n) == 0) return list->group;
  return nullptr;
}

static void psect_fill(psect_entry *p, const char *name, uint32_t unit, const char *group,
                       uint32_t addr, uint32_t load, uint32_t size) {
  p->name = cache_string(name);
  // The first unit given stays, whereas a later group replaces the earlier one. Addresses are
  // taken only along with a size, so a mention without size does not wipe out a known placement.
  if (p->unit == 0) p->unit = unit;
  if (group) p->group = cache_string(group);
  if (size) {
    p->addr = addr;
    p->load = load;
    p->size = size;
  }
}

psect_entry *add_psect(mem_class *c, const char *name, uint32_t unit, const char *group,
                       uint32_t addr, uint32_t load, uint32_t size) {
  psect_entry **at = &c->psects; // where a new psect goes
  for (psect_entry *q = c->psects; q; q = q->next) {
    if (strcmp(q->name, name) == 0) {
      // If either side has no size, both describe the same psect and are merged. Two sized pieces
      // of one name stay separate entries, the new one right behind the first of that name.
      if (q->size == 0 || size == 0) {
        psect_fill(q, name, unit, group, addr, load, size);
        return q;
      }
      at = &q->next;
      break;
    }
    at = &q->next;
  }
  auto *p = static_cast<psect_entry *>(xmalloc(sizeof(psect_entry)));
  // A psect given without a group inherits one from a relative by name. The search runs before the
  // new entry is linked, so it cannot find itself.
  if (!group && c->psects) p->group = find_psect_group(c->psects, name);
  p->next = *at;
  *at = p;
  psect_fill(p, name, unit, group, addr, load, size);
  return p;
}

// Links the chain itself to the end without copying it, so its entries now belong to this list.
void append_psect_list(psect_entry **list, psect_entry *chain) {
  while (*list)
    list = &(*list)->next;
  *list = chain;
}

psect_entry *find_psect(const mem_class *c, const char *name) {
  for (psect_entry *p = c->psects; p; p = p->next)
    if (strcmp(p->name, name) == 0) return p;
  return nullptr;
}

psect_entry *class_find_psect(const mem_class *c, const char *name) {
  DB_ASSERT(c != nullptr);
  DB_ASSERT(name != nullptr);
  if (!c || !name) return nullptr;
  return find_psect(c, name);
}

// Here the listed name is the prefix: a psect "text" answers for "text1". The first such entry
// gives its unit, and 0 is returned when none fits.
uint32_t find_psect_prefix(const mem_class *c, const char *name) {
  for (psect_entry *p = c->psects; p; p = p->next)
    if (strncmp(name, p->name, strlen(p->name)) == 0) return p->unit;
  return 0;
}

static uint32_t psect_key(const psect_entry *p, int key) {
  return key == PSECT_BY_ADDR ? p->addr : key == PSECT_BY_LOAD ? p->load : p->size;
}

// A stable insertion sort: psect lists are short and often nearly sorted.
void sort_psects(mem_class *c, int key) {
  assert(c != nullptr);
  // An unknown key leaves the order alone; without this test psect_key would take it for the size.
  if (key < PSECT_BY_ADDR || key > PSECT_BY_SIZE) return;
  psect_entry *sorted = nullptr;
  psect_entry *p = c->psects;
  while (p) {
    psect_entry *next = p->next;
    psect_entry **pp = &sorted;
    // Going past equal keys as well puts a psect behind those that came earlier, which makes the
    // sort stable.
    while (*pp && psect_key(*pp, key) <= psect_key(p, key))
      pp = &(*pp)->next;
    p->next = *pp;
    *pp = p;
    p = next;
  }
  c->psects = sorted;
}

uint64_t class_used_size(mem_class *c, const unit_name *units) {
  assert(units != nullptr);
  uint32_t n = 0;
  // The limit keeps every unit index inside the totals array below.
  while (units[n].name && n < 255)
    n++;
  uint64_t totals[256] = {};
  // The overlap test needs ascending addresses. The sort changes the order of the class's own
  // psect list for good.
  sort_psects(c, PSECT_BY_ADDR);
  const psect_entry *prev = nullptr;
  for (const psect_entry *p = c->psects; p; p = p->next) {
    DB_ASSERT(p->unit < n);
    if (p->unit >= n) continue;
    uint64_t size = p->size;
    if (prev) {
      uint64_t prev_end = static_cast<uint64_t>(prev->addr) + prev->size;
      // The part already covered by the previous psect is taken off. After 0x100 bytes at 0, a
      // psect of 0x100 at 0x80 overlaps by 0x80 and adds only 0x80. One that lies wholly inside
      // adds nothing.
      if (prev_end > p->addr) {
        uint64_t overlap = prev_end - p->addr;
        size = overlap >= size ? 0 : size - overlap;
      }
    }
    totals[p->unit] += size;
    // A psect of size 0 does not become prev, since it would hide the end of the sized one before
    // it.
    if (p->size) prev = p;
  }
  uint64_t sum = 0;
  for (uint32_t i = 0; i < n; i++)
    sum += totals[i];
  return sum;
}

// ---------------------------------------------------------------- specs

// Appends formatted text to a heap string.
static char *spec_append(char *text, const char *fmt, ...) QV_PRINTF(2, 3);
// The result takes the place of text, so callers must assign it back and not go on using the old
// pointer.
static char *spec_append(char *text, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char *piece = xvsprintf(fmt, ap);
  va_end(ap);
  text = xstrcat_free(text, piece);
  free(piece);
  return text;
}

// Writes the free ranges in the form of a class spec, or an empty string when nothing is free.
// Each number gets a leading 0, so that one like FFh still begins with a digit.
const char *class_linker_spec(const mem_class *c, const char *prefix, const char *name) {
  discrete_range *f = range_list_subtract(c->ranges, c->used);
  if (!f) return cache_string("");
  char *text = xsprintf("%s%s=0%Xh-", prefix ? prefix : "", name, f->lo);
  for (discrete_range *r = f; r;) {
    if (r != f) text = spec_append(text, ",0%Xh-", r->lo);
    discrete_range *next = r->next;
    if (c->overrun) {
      text = spec_append(text, "0%Xh-0%Xh", r->lo + c->overrun - 1, r->hi);
    } else {
      int count = 1;
      uint32_t size = range_size(r);
      const discrete_range *last = r;
      // Collects equally long free ranges that follow each other without a gap. The pages 0..0xFF,
      // 0x100..0x1FF and 0x200..0x2FF come out as "00h-0FFhx3".
      while (next && range_size(next) == size && next->lo == last->hi + 1) {
        count++;
        last = next;
        next = next->next;
      }
      if (count > 1) {
        if (c->load_offset)
          text = spec_append(text, "0%Xh/0%Xhx%d", r->lo + size - 1, r->lo + c->load_offset, count);
        else
          text = spec_append(text, "0%Xhx%d", r->lo + size - 1, count);
        r = next;
        // The load address was already written in front of the count, so the code below that
        // appends it must be skipped.
        continue;
      }
      text = spec_append(text, "0%Xh", r->hi);
    }
    if (c->load_offset) text = spec_append(text, "/0%Xh", r->lo + c->load_offset);
    r = next;
  }
  free_range_list(f);
  const char *out = cache_string(text);
  free(text);
  return out;
}

// Only right for hex digits; callers check with isxdigit first.
static int hexval(int ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  return tolower(ch) - 'a' + 10;
}

// Returns 0 on success and 1 on failure, when *text and *result are left as they were. The digits
// are scanned as hex first, because the radix is known only from what follows: "10h" is 16, "17o"
// is 15 and "10" is 10.
int getnum(const char **text, uint32_t *result) {
  const char *p = *text;
  int hex0x = 0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    hex0x = 1;
    p += 2;
  }
  if (!isxdigit(static_cast<unsigned char>(*p))) return 1;
  const char *start = p;
  while (isxdigit(static_cast<unsigned char>(*p)))
    p++;
  const char *end = p;
  unsigned radix = 10;
  if (*p == 'h' || *p == 'H') {
    radix = 16;
    p++;
  } else if (*p == 'o' || *p == 'O' || *p == 'q' || *p == 'Q') {
    radix = 8;
    p++;
  } else if (hex0x) {
    // Tested before the decimal suffix, so the last d of "0x1D" counts as a digit and gives 29,
    // while "12d" gives 12.
    radix = 16;
  } else if (end[-1] == 'd' || end[-1] == 'D') {
    end--; // the decimal suffix
    if (end == start) return 1;
  }
  uint32_t v = 0;
  for (const char *q = start; q < end; q++) {
    unsigned d = static_cast<unsigned>(hexval(*q));
    // Catches digits too large for the radix found, such as "1A" without an h.
    if (d >= radix) return 1;
    v = v * radix + d;
  }
  *result = v;
  *text = p;
  return 0;
}

static const uint32_t max_repeat_count = 0x10000;

// Reads name=lo-hi, then optionally -overrun and a repeat count, with further ranges after commas
// and /load at the very end. The name itself is not looked at. Ranges are added to those the class
// already has; "CODE=0-0FFhx3" adds three separate pages of 0x100.
void parse_class_spec(mem_class *c, const char *text) {
  const char *p = strchr(text, '=');
  // The lines after each of these tests go on as if it had passed, here with p, so alert_num must
  // not return.
  if (!p) alert_num(442);
  p++;
  for (;;) {
    uint32_t lo, hi, overrun = 0, count = 1;
    if (!*p) alert_num(442);
    if (getnum(&p, &lo)) alert_num(443, text);
    if (*p != '-') alert_num(444);
    p++;
    // A range that runs backwards is as bad as an unreadable high end.
    if (getnum(&p, &hi) || hi < lo) alert_num(445, text);
    if (*p == '-') {
      p++;
      if (getnum(&p, &overrun)) alert_num(446, text);
    }
    if (*p == 'x' || *p == 'X' || *p == '*') {
      p++;
      // Each copy is a node of its own: a count beyond any memory's page
      // or bank count would only exhaust memory.
      if (getnum(&p, &count) || count > max_repeat_count) alert_num(448, text);
    }
    // Needs 64 bits, as the range 0..0xFFFFFFFF has 0x100000000 addresses.
    uint64_t size = static_cast<uint64_t>(hi) - lo + 1;
    // Copies past the 32-bit space do not exist.
    uint64_t copies = count;
    // With 0xFFFFFE00..0xFFFFFEFF and count 4, 0x100 addresses remain above hi, so 0x100 / 0x100 +
    // 1 = 2 copies are kept. A count of 0 adds nothing and must skip this test, where copies - 1
    // would wrap.
    if (copies && hi + (copies - 1) * size > UINT32_MAX) copies = (UINT32_MAX - hi) / size + 1;
    // Highest copy first: each insertion then stops at the copies already
    // in place instead of walking past all of them.
    for (uint64_t i = copies; i-- > 0;)
      add_discrete_range(&c->ranges, static_cast<uint32_t>(lo + i * size),
                         static_cast<uint32_t>(hi + i * size));
    // Set anew for each range, so the last range of the spec decides, and one without an overrun
    // puts it back to 0.
    c->overrun = overrun;
    if (*p == ',') {
      p++;
      continue;
    }
    if (*p == '/') {
      p++;
      uint32_t load;
      if (getnum(&p, &load)) alert_num(447, text);
      c->load_offset = load;
      if (*p) alert_num(449, p);
      return;
    }
    if (!*p) return;
    alert_num(449, p);
  }
}

// number:space:flags@name=ranges
void parse_space_class_spec(const char *text, mem_space **list) {
  // "1:ram:3@DATA=0-0FFh" puts class DATA with flags 3 into space "ram" with number 1. The flags
  // are plain hex digits without prefix or suffix; a missing number reads as 0.
  const char *p = text;
  uint32_t number = 0;
  while (isdigit(static_cast<unsigned char>(*p)))
    number = number * 10 + static_cast<uint32_t>(*p++ - '0');
  if (*p != ':') alert_num(449, text);
  const char *sname = ++p;
  const char *colon = strchr(sname, ':');
  if (!colon) alert_num(449, text);
  const char *at = strchr(colon + 1, '@');
  if (!at) alert_num(449, text);
  uint64_t flags = 0;
  for (const char *q = colon + 1; q < at; q++) {
    if (!isxdigit(static_cast<unsigned char>(*q))) alert_num(449, text);
    flags = flags * 16 + static_cast<uint64_t>(hexval(*q));
  }
  const char *cname = at + 1;
  const char *eq = strchr(cname, '=');
  if (!eq || eq == cname) alert_num(449, text);
  mem_space tmpl = {};
  tmpl.name = cache_strn(sname, static_cast<size_t>(colon - sname));
  tmpl.name2 = tmpl.name;
  tmpl.number = number;
  tmpl.unit = UNIT_BYTE;
  // If the space or the class exists already, its number or flags stay as first given, and only
  // the ranges, overrun and load offset of this spec take effect.
  mem_space *s = add_memory_space(list, &tmpl);
  const char *name = cache_strn(cname, static_cast<size_t>(eq - cname));
  mem_class *c = add_class(s, name, UNIT_BYTE, 0, 0, flags);
  // Passes the text from the class name on, because parse_class_spec looks for the "=" itself.
  parse_class_spec(c, cname);
}
