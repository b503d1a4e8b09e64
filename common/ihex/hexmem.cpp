// The paged memory image with per-byte flags and notes, the store and merge
// rules, deletion and search, and the hex_data object around it.
#include "ihex/hexmem.h"

#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "freecache.h"
#include "ihex/hexerr.h"
#include "sets.h"
#include "vector.h"

// One directory entry: the page number, the 512-byte page (256 values, then
// 256 flag bytes) and the page of 256 notes (null until a note is set).
struct hex_page {
  // The address shifted right by 8: byte 0x12345 is on page 0x123 at offset 0x45. The directory is
  // kept sorted by this number without duplicates, which the binary search needs.
  uint64_t pageno;
  // The value of offset o is data[o] and its flags are data[256 + o].
  uint8_t *data;
  void **notes;
};

enum { PAGE_BYTES = 256 };

// The three caches are shared by all images of the process; hex_memClear gives blocks back here
// instead of freeing them.
static FreeCache *pageCache;  // 512-byte pages
static FreeCache *noteCache;  // 256-pointer note pages
static FreeCache *entryCache; // directory entries

// Called from hex_memNew, so an image has to be made there before pageCreate can draw on the
// caches.
static void cachesInit(void) {
  if (!pageCache) {
    pageCache = freecache_new(2 * PAGE_BYTES, 1024);
    noteCache = freecache_new(PAGE_BYTES * sizeof(void *), 1024);
    entryCache = freecache_new(sizeof(hex_page), 1024);
  }
}

// Reads the vector's array directly without a bounds check; the index must be below pageCount.
static inline hex_page *pageAt(const hex_mem *m, uint32_t index) {
  return (hex_page *)m->pages->data[index];
}

// Index of the first directory entry whose page number is >= pageno (the
// entry count when there is none).  Sequential access hits the cached
// index or the one after it.
static inline uint32_t pageCount(const hex_mem *m) {
  return m->pages->count;
}

// lastIndex is only a hint: it is checked against the directory before use, so a stale value costs
// a binary search but never gives a wrong answer. With pages 4, 5 and 9 and the hint on 5, a
// search for 7 sees 5 < 7 and 9 >= 7 and returns index 2 at once.
static inline uint32_t pageLowerBound(hex_mem *m, uint64_t pageno) {
  uint32_t n = pageCount(m);
  uint32_t i = m->lastIndex;
  if (i < n) {
    uint64_t pn = pageAt(m, i)->pageno;
    if (pn == pageno) return i;
    if (pn < pageno && (i + 1 == n || pageAt(m, i + 1)->pageno >= pageno)) return i + 1;
  }
  uint32_t lo = 0, hi = n;
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (pageAt(m, mid)->pageno < pageno)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Moves the hint only on a hit. A missing page gives null and no error record, so callers decide
// what absence means.
static hex_page *pageLookup(hex_mem *m, uint64_t pageno) {
  uint32_t i = pageLowerBound(m, pageno);
  if (i < pageCount(m)) {
    hex_page *p = pageAt(m, i);
    if (p->pageno == pageno) {
      m->lastIndex = i;
      return p;
    }
  }
  return nullptr;
}

// Inserting at the lower bound keeps the directory sorted. Callers read the flags of a new page
// straight away, so this relies on the cache handing out zeroed blocks, recycled ones included.
static hex_page *pageCreate(hex_mem *m, uint64_t pageno) {
  if (hex_page *found = pageLookup(m, pageno)) return found;
  uint32_t i = pageLowerBound(m, pageno);
  hex_page *p = (hex_page *)freecache_get(entryCache);
  p->pageno = pageno;
  p->data = (uint8_t *)freecache_get(pageCache);
  vec_insert(m->pages, p, i);
  m->lastIndex = i;
  return p;
}

// Allocates the note page on first use, so code that only reads notes tests p->notes itself
// instead of calling this.
static void **pageNotes(hex_page *p) {
  if (!p->notes) p->notes = (void **)freecache_get(noteCache);
  return p->notes;
}

// Widens the bounds for a newly defined byte.
static inline void boundsAdd(hex_mem *m, uint64_t a) {
  // With a count of 0 the stored bounds mean nothing, so the address replaces both instead of
  // being compared with them.
  if (m->hex_byteCount == 0) {
    m->hex_loAddr = m->hex_hiAddr = a;
  } else {
    if (a < m->hex_loAddr) m->hex_loAddr = a;
    if (a > m->hex_hiAddr) m->hex_hiAddr = a;
  }
}

uint64_t hex_maxAddress(void) {
  // One below the largest 64-bit value, so adding 1 to it does not wrap to 0.
  return 0xFFFFFFFFFFFFFFFEull;
}

hex_mem *hex_memNew(void) {
  cachesInit();
  // Only pages is set here; the count, the bounds and the hint rely on xmalloc returning zeroed
  // memory.
  hex_mem *m = (hex_mem *)xmalloc(sizeof *m);
  m->pages = vec_new_func(64, __FILE__, __LINE__);
  return m;
}

// Returns the blocks of each entry before the entry itself, then empties the directory. The image
// stays usable, but page pointers got from hex_pageData are no longer valid. The notes themselves
// are the caller's and are not freed.
void hex_memClear(hex_mem *m) {
  HEX_REQUIRE(m);
  for (uint32_t i = 0, n = pageCount(m); i < n; i++) {
    hex_page *p = pageAt(m, i);
    freecache_add(pageCache, p->data);
    if (p->notes) freecache_add(noteCache, p->notes);
    freecache_add(entryCache, p);
  }
  vec_removeAll(m->pages);
  m->hex_byteCount = m->hex_loAddr = m->hex_hiAddr = 0;
  m->lastIndex = 0;
}

void hex_memFree(hex_mem *m) {
  if (!m) return;
  hex_memClear(m);
  vec_destroy(m->pages);
  free(m);
}

uint64_t hex_countBytes(const hex_mem *m) {
  HEX_REQUIRE(m, 0);
  return m->hex_byteCount;
}

// An address bound of the image; an empty image has none.
static uint64_t boundOf(const hex_mem *m, uint64_t bound) {
  if (m->hex_byteCount == 0) {
    hex_setError(HEX_ENODATA);
    return 0;
  }
  return bound;
}

uint64_t hex_getLoAddr(const hex_mem *m) {
  HEX_REQUIRE(m, 0);
  return boundOf(m, m->hex_loAddr);
}

uint64_t hex_getHiAddr(const hex_mem *m) {
  HEX_REQUIRE(m, 0);
  return boundOf(m, m->hex_hiAddr);
}

// Gives the live 512-byte page, not a copy, so a caller can test flags at offset 256 + o itself.
// Adding pages later moves directory entries but not this block. A null image or an absent page
// gives null without an error record.
const uint8_t *hex_pageData(hex_mem *m, uint64_t address) {
  if (!m) return nullptr;
  hex_page *p = pageLookup(m, address >> 8);
  return p ? p->data : nullptr;
}

bool hex_hasByte(hex_mem *m, uint64_t address) {
  HEX_REQUIRE(m, false);
  hex_page *p = pageLookup(m, address >> 8);
  return p && (p->data[PAGE_BYTES + (address & 0xFF)] & HEXF_DEFINED);
}

bool hex_hasAnyByte(hex_mem *m, uint64_t address, uint32_t count) {
  HEX_REQUIRE(m, false);
  if (count == 0) return false;
  uint64_t last = address + count - 1;
  // A range running past the top of the address space is cut off there: address 0xFFFFFFFFFFFFFFF0
  // with count 0x20 wraps to 0x0F and is searched up to the last address instead.
  if (last < address) last = ~(uint64_t)0;
  bool found;
  hex_findByte(m, address, last, &found);
  return found;
}

// An undefined byte also returns 0, so only the ENODATA record or a prior hex_hasByte tells it
// from a stored 0.
uint8_t hex_getByte(hex_mem *m, uint64_t address) {
  HEX_REQUIRE(m, 0);
  hex_page *p = pageLookup(m, address >> 8);
  unsigned o = address & 0xFF;
  if (!p || !(p->data[PAGE_BYTES + o] & HEXF_DEFINED)) {
    hex_setError(HEX_ENODATA);
    return 0;
  }
  return p->data[o];
}

// Undefined bytes come out as 0 and add one ENODATA record each. The buffer is a new allocation
// that passes to the caller.
uint8_t *hex_getBytes(hex_mem *m, uint64_t address, uint32_t count) {
  HEX_REQUIRE(m, nullptr);
  uint8_t *buf = (uint8_t *)xmalloc(count ? count : 1);
  for (uint32_t i = 0; i < count; i++)
    buf[i] = hex_getByte(m, address + i);
  return buf;
}

// The central store rule. A preserved address refuses any store, even of an equal value. An
// unforced store over a defined byte succeeds only if the value is the same, and then changes
// nothing. A forced store replaces the value and marks the byte FORCED. Notes are left alone, so
// the caller sets them afterwards.
bool hex_setByte(hex_mem *m, uint64_t a, uint8_t v, bool forced) {
  HEX_REQUIRE(m, false);
  hex_page *p = pageCreate(m, a >> 8);
  unsigned o = a & 0xFF;
  uint8_t *fl = p->data + PAGE_BYTES + o;
  if (*fl & HEXF_PRESERVED) {
    hex_setError(HEX_EPRESERVED, a);
    return false;
  }
  if (*fl & HEXF_DEFINED) {
    if (!forced) {
      if (p->data[o] != v) {
        hex_setError(HEX_ECLASH, a);
        return false;
      }
      return true;
    }
    // Overwriting a byte that was itself forced is recorded but still done. The note is that of
    // the previous writer, as the new one is not set yet.
    if (*fl & HEXF_FORCED) hex_setError(HEX_ECLOBBERED, a, p->notes ? p->notes[o] : nullptr);
    p->data[o] = v;
    *fl |= HEXF_DEFINED | HEXF_FORCED;
    return true;
  }
  p->data[o] = v;
  *fl |= HEXF_DEFINED | (forced ? HEXF_FORCED : 0);
  // Must come before the count grows: for a first byte at 0x500 the count is still 0 and both
  // bounds become 0x500, whereas with a count of 1 the low bound would stay at 0.
  boundsAdd(m, a);
  m->hex_byteCount++;
  return true;
}

bool hex_putByte(hex_mem *m, uint64_t a, uint8_t v) {
  return hex_setByte(m, a, v, false);
}
bool hex_forceByte(hex_mem *m, uint64_t a, uint8_t v) {
  return hex_setByte(m, a, v, true);
}

// Forces only where a byte already exists, so a byte stored at a free address does not get the
// FORCED flag even with canClobber. Without canClobber an equal value is accepted early, also on a
// preserved byte, because hex_setByte is not reached.
bool hex_storeOver(hex_mem *m, uint64_t a, uint8_t v, bool canClobber) {
  HEX_REQUIRE(m, false);
  if (hex_hasByte(m, a)) {
    if (!canClobber) {
      if (hex_getByte(m, a) == v) return true;
      hex_setError(HEX_ECLASH, a);
      return false;
    }
    return hex_setByte(m, a, v, true);
  }
  return hex_setByte(m, a, v, false);
}

// Goes on after a refused byte and returns how many stores succeeded, so a result below count
// means some were refused. Equal bytes already present count as stored when not preserved.
uint32_t hex_setBytes(hex_mem *m, uint64_t address, const uint8_t *buf, uint32_t count,
                      bool forced) {
  HEX_REQUIRE(m, 0);
  uint32_t stored = 0;
  for (uint32_t i = 0; i < count; i++)
    stored += hex_setByte(m, address + i, buf[i], forced);
  return stored;
}

uint32_t hex_putBytes(hex_mem *m, uint64_t a, const uint8_t *buf, uint32_t n) {
  return hex_setBytes(m, a, buf, n, false);
}
uint32_t hex_forceBytes(hex_mem *m, uint64_t a, const uint8_t *buf, uint32_t n) {
  return hex_setBytes(m, a, buf, n, true);
}

// Changes the value in place and leaves flags, count and bounds as they are: 0xF7 with mask 0x7F
// becomes 0x77. An undefined byte is not created but gives ENODATA.
bool hex_andByte(hex_mem *m, uint64_t address, uint8_t mask) {
  HEX_REQUIRE(m, false);
  hex_page *p = pageLookup(m, address >> 8);
  unsigned o = address & 0xFF;
  if (!p || !(p->data[PAGE_BYTES + o] & HEXF_DEFINED)) {
    hex_setError(HEX_ENODATA);
    return false;
  }
  p->data[o] &= mask;
  return true;
}

bool hex_isPreserved(hex_mem *m, uint64_t address) {
  HEX_REQUIRE(m, false);
  hex_page *p = pageLookup(m, address >> 8);
  return p && (p->data[PAGE_BYTES + (address & 0xFF)] & HEXF_PRESERVED);
}

bool hex_anyPreserved(hex_mem *m, uint64_t address, uint32_t count) {
  HEX_REQUIRE(m, false);
  if (count == 0) {
    hex_setError(HEX_EARG);
    return false;
  }
  for (uint32_t i = 0; i < count; i++)
    if (hex_isPreserved(m, address + i)) return true;
  return false;
}

// Range check shared by the low..high operations: true to go on; *empty
// is set for the empty range low = high + 1.
static bool rangeCheck(uint64_t low, uint64_t high, bool *empty) {
  *empty = false;
  // Low 0x100 with high 0xFF is an empty range and succeeds without work; low 0x101 with high 0xFF
  // is an error. The second test is needed because high + 1 wraps to 0 at the top, where low 0
  // means the whole address space.
  if (low == high + 1 && high != ~(uint64_t)0) {
    *empty = true;
    return true;
  }
  if (low > high) {
    hex_setError(HEX_EARG);
    return false;
  }
  return true;
}

// Works on undefined addresses too, creating their pages, so that later stores there are refused.
// The cost grows with the length of the range, unlike hex_preserveDefined, which visits existing
// pages only.
bool hex_markPreserved(hex_mem *m, uint64_t low, uint64_t high, bool on) {
  HEX_REQUIRE(m, false);
  bool empty;
  if (!rangeCheck(low, high, &empty)) return false;
  if (empty) return true;
  // Ends by equality after the work is done; a test of a <= high would never fail when high is the
  // largest 64-bit value.
  for (uint64_t a = low;; a++) {
    hex_page *p = pageCreate(m, a >> 8);
    uint8_t *fl = p->data + PAGE_BYTES + (a & 0xFF);
    *fl = on ? (*fl | HEXF_PRESERVED) : (*fl & ~HEXF_PRESERVED);
    if (a == high) break;
  }
  return true;
}

bool hex_preserveDefined(hex_mem *m, uint64_t low, uint64_t high, bool on) {
  HEX_REQUIRE(m, false);
  bool empty;
  if (!rangeCheck(low, high, &empty)) return false;
  if (empty) return true;
  // Starts at the first existing page at or above low and creates none, so gaps in a sparse image
  // cost nothing.
  for (uint32_t i = pageLowerBound(m, low >> 8), n = pageCount(m); i < n; i++) {
    hex_page *p = pageAt(m, i);
    if (p->pageno > high >> 8) break;
    for (unsigned o = 0; o < PAGE_BYTES; o++) {
      uint64_t a = (p->pageno << 8) | o;
      if (a < low || a > high) continue;
      uint8_t *fl = p->data + PAGE_BYTES + o;
      if (*fl & HEXF_DEFINED) *fl = on ? (*fl | HEXF_PRESERVED) : (*fl & ~HEXF_PRESERVED);
    }
  }
  return true;
}

bool hex_preserveRange(hex_mem *m, uint64_t low, uint64_t high) {
  return hex_preserveDefined(m, low, high, true);
}

// Stores the pointer as given for each address, defined or not, creating pages and note pages as
// needed. The same pointer may be shared by many addresses, and this code never frees it.
bool hex_setNoteRange(hex_mem *m, uint64_t low, uint64_t high, void *note) {
  HEX_REQUIRE(m, false);
  bool empty;
  if (!rangeCheck(low, high, &empty)) return false;
  if (empty) return true;
  hex_page *p = nullptr;
  for (uint64_t a = low;; a++) {
    if (!p || p->pageno != a >> 8) p = pageCreate(m, a >> 8);
    pageNotes(p)[a & 0xFF] = note;
    if (a == high) break;
  }
  return true;
}

void *hex_getNote(hex_mem *m, uint64_t address) {
  HEX_REQUIRE(m, nullptr);
  hex_page *p = pageLookup(m, address >> 8);
  return p && p->notes ? p->notes[address & 0xFF] : nullptr;
}

// Returns the last address of the run that starts at low and carries the same note pointer, at
// most high. Notes are compared by pointer, not content, and addresses without a note form runs of
// null. If 0x10 to 0x1F share a note, low 0x10 and high 0xFF give 0x1F.
uint64_t hex_findNoteRange(hex_mem *m, uint64_t low, uint64_t high) {
  HEX_REQUIRE(m, 0);
  if (low > high) {
    hex_setError(HEX_EARG);
    return 0;
  }
  void *n0 = hex_getNote(m, low);
  uint64_t a = low;
  uint32_t i = pageLowerBound(m, low >> 8);
  uint32_t count = pageCount(m);
  for (;;) {
    hex_page *p = i < count ? pageAt(m, i) : nullptr;
    uint64_t pn = a >> 8;
    if (!p || p->pageno != pn || !p->notes) {
      // No notes for the page holding a: a run of NULL notes goes on to the
      // next page that has notes; any other run ends before a.
      if (n0) return a - 1;
      while (p && !p->notes)
        p = ++i < count ? pageAt(m, i) : nullptr;
      if (!p || p->pageno > high >> 8) return high;
      // The skipped gap has only null notes, so the run continues at the first address of the page
      // found. The comparison below then decides whether it ends just before that page.
      if (p->pageno > pn) a = p->pageno << 8;
      continue;
    }
    for (unsigned o = a & 0xFF;; o++) {
      // The note at low equals n0 by definition, so a has moved past low whenever this returns and
      // a - 1 is still inside the range.
      if (p->notes[o] != n0) return a - 1;
      if (a == high) return high;
      a++;
      if (o == PAGE_BYTES - 1) break;
    }
    i++;
  }
}

// Both ends are inclusive. Finding nothing is no error; *found has to be checked, since 0 is also
// a possible address.
uint64_t hex_findByte(hex_mem *m, uint64_t low, uint64_t high, bool *found) {
  *found = false;
  HEX_REQUIRE(m, 0);
  if (low > high) {
    hex_setError(HEX_EARG);
    return 0;
  }
  for (uint32_t i = pageLowerBound(m, low >> 8), n = pageCount(m); i < n; i++) {
    hex_page *p = pageAt(m, i);
    if (p->pageno > high >> 8) break;
    // Only the first and last pages are clipped: for 0x1F0 to 0x210, page 1 is scanned from offset
    // 0xF0 to 0xFF and page 2 from 0x00 to 0x10.
    unsigned o = p->pageno == low >> 8 ? (unsigned)(low & 0xFF) : 0;
    unsigned e = p->pageno == high >> 8 ? (unsigned)(high & 0xFF) : PAGE_BYTES - 1;
    const uint8_t *fl = p->data + PAGE_BYTES;
    for (; o <= e; o++)
      if (fl[o] & HEXF_DEFINED) {
        // Leaves the hint on this page so that the caller's next access near the result avoids a
        // search.
        m->lastIndex = i;
        *found = true;
        return (p->pageno << 8) | o;
      }
  }
  return 0;
}

uint64_t hex_findLastByte(hex_mem *m, uint64_t low, uint64_t high, bool *found) {
  *found = false;
  HEX_REQUIRE(m, 0);
  if (low > high) {
    hex_setError(HEX_EARG);
    return 0;
  }
  uint32_t i = pageLowerBound(m, high >> 8);
  uint32_t n = pageCount(m);
  // The lower bound may lie above the page of high, or past the end; the candidate is then the
  // entry before it, and with index 0 there is none.
  if (i == n || pageAt(m, i)->pageno > high >> 8) {
    if (i == 0) return 0;
    i--;
  }
  for (;; i--) {
    hex_page *p = pageAt(m, i);
    if (p->pageno < low >> 8) break;
    // Signed on purpose of the loop below: when s is 0 the offset has to reach -1 to end it.
    int o = p->pageno == high >> 8 ? (int)(high & 0xFF) : PAGE_BYTES - 1;
    int s = p->pageno == low >> 8 ? (int)(low & 0xFF) : 0;
    const uint8_t *fl = p->data + PAGE_BYTES;
    for (; o >= s; o--)
      if (fl[o] & HEXF_DEFINED) {
        *found = true;
        return (p->pageno << 8) | (unsigned)o;
      }
    // The index is unsigned, so the loop has to stop before decrementing 0.
    if (i == 0) break;
  }
  return 0;
}

// Merges page by page and does not stop at a refused byte: each refusal is recorded, the remaining
// bytes are still copied, and the result is false.
bool copyRows(hex_mem *dst, hex_mem *src, bool forced) {
  HEX_REQUIRE(dst, false);
  HEX_REQUIRE(src, false);
  if (src->hex_byteCount == 0) return true;
  const uint8_t forceFlag = forced ? HEXF_FORCED : 0;
  bool ok = true;
  for (uint32_t i = 0, n = vec_size(src->pages); i < n; i++) {
    hex_page *s = pageAt(src, i);
    const uint8_t *sfl = s->data + PAGE_BYTES;
    hex_page *d = pageLookup(dst, s->pageno);
    if (!d) {
      // Whole page copied in one block, values, flags and notes as they stand.
      unsigned defined = 0, first = PAGE_BYTES, last = 0;
      for (unsigned o = 0; o < PAGE_BYTES; o++)
        if (sfl[o] & HEXF_DEFINED) {
          defined++;
          if (first == PAGE_BYTES) first = o;
          last = o;
        }
      d = pageCreate(dst, s->pageno);
      memcpy(d->data, s->data, 2 * PAGE_BYTES);
      if (s->notes) memcpy(pageNotes(d), s->notes, PAGE_BYTES * sizeof(void *));
      if (defined) {
        boundsAdd(dst, (s->pageno << 8) | first);
        boundsAdd(dst, (s->pageno << 8) | last);
        dst->hex_byteCount += defined;
      }
      continue;
    }
    uint8_t *dfl = d->data + PAGE_BYTES;
    for (unsigned o = 0; o < PAGE_BYTES; o++) {
      if (!(sfl[o] & HEXF_DEFINED)) continue;
      uint64_t a = (s->pageno << 8) | o;
      // Tested before the preserved rule, so merging a byte with the same value and flags is no
      // error even if it is preserved. The target keeps its own note unless the merge is forced.
      if (d->data[o] == s->data[o] && dfl[o] == sfl[o]) {
        dfl[o] = sfl[o] | forceFlag;
        if (forced && s->notes) pageNotes(d)[o] = s->notes[o];
        continue;
      }
      if (dfl[o] & HEXF_PRESERVED) {
        hex_setError(HEX_EPRESERVED, a);
        ok = false;
        continue;
      }
      if ((dfl[o] & HEXF_DEFINED) && !forced) {
        if (d->data[o] != s->data[o]) {
          hex_setError(HEX_ECLASH, a);
          ok = false;
        }
        continue;
      }
      if (dfl[o] & HEXF_DEFINED) {
        if (dfl[o] & HEXF_FORCED) hex_setError(HEX_ECLOBBERED, a, d->notes ? d->notes[o] : nullptr);
      } else {
        boundsAdd(dst, a);
        dst->hex_byteCount++;
      }
      d->data[o] = s->data[o];
      // The source's flags replace the target's, so a PRESERVED mark in the source carries over.
      dfl[o] = sfl[o] | forceFlag;
      if (s->notes) pageNotes(d)[o] = s->notes[o];
    }
  }
  return ok;
}

bool hex_deleteBytes(hex_mem *m, uint64_t address, uint64_t count) {
  HEX_REQUIRE(m, false);
  uint64_t last = address + count - 1;
  // A count of 0 and a range that wraps past the top are both errors; unlike in hex_hasAnyByte,
  // the range is not cut off.
  if (count == 0 || last < address) {
    hex_setError(HEX_EARG);
    return false;
  }
  uint64_t before = m->hex_byteCount;
  for (uint32_t i = pageLowerBound(m, address >> 8), n = pageCount(m); i < n; i++) {
    hex_page *p = pageAt(m, i);
    if (p->pageno > last >> 8) break;
    unsigned o = p->pageno == address >> 8 ? (unsigned)(address & 0xFF) : 0;
    unsigned e = p->pageno == last >> 8 ? (unsigned)(last & 0xFF) : PAGE_BYTES - 1;
    uint8_t *fl = p->data + PAGE_BYTES;
    for (; o <= e; o++) {
      if (!(fl[o] & HEXF_DEFINED)) continue;
      uint64_t a = (p->pageno << 8) | o;
      if (fl[o] & HEXF_PRESERVED) {
        hex_setError(HEX_EPRESERVED, a);
        return false;
      }
      // Deleting a forced byte is recorded with its note, but the deletion goes ahead.
      if (fl[o] & HEXF_FORCED) hex_setError(HEX_ECLOBBERED, a, p->notes ? p->notes[o] : nullptr);
      fl[o] &= ~HEXF_DEFINED;
      p->data[o] = 0;
      m->hex_byteCount--;
    }
  }
  // If nothing was removed, the bounds still hold and need no search.
  if (m->hex_byteCount == before) return true;
  if (m->hex_byteCount == 0) {
    m->hex_loAddr = m->hex_hiAddr = 0;
    return true;
  }
  bool found;
  // Bytes remain, so a deleted low bound has a successor above last. With bytes at 0x10 to 0x1F,
  // deleting 4 from 0x10 makes last 0x13, and the search from 0x14 finds the new bound.
  if (m->hex_loAddr >= address && m->hex_loAddr <= last)
    m->hex_loAddr = hex_findByte(m, last + 1, m->hex_hiAddr, &found);
  if (m->hex_hiAddr >= address && m->hex_hiAddr <= last)
    m->hex_hiAddr = hex_findLastByte(m, m->hex_loAddr, address - 1, &found);
  return true;
}

// Returns null both for no match and for bad arguments; only the latter leave an error record.
// Each of the n codes is compared under the mask of the same index, so the mask list needs at
// least n entries.
Vector *hex_find(hex_mem *m, const findspec *fs) {
  HEX_REQUIRE(m, nullptr);
  HEX_REQUIRE(fs, nullptr);
  uint32_t n = findspec_countSearchCodes(fs);
  if (n == 0) {
    hex_setError(HEX_ENOCODE);
    return nullptr;
  }
  if (m->hex_byteCount == 0) return nullptr;
  uint64_t align = fs->alignment ? fs->alignment : 1;
  uint64_t start = fs->hasStart && fs->start > m->hex_loAddr ? fs->start : m->hex_loAddr;
  // Inclusive last address searched: the end itself is never searched.
  uint64_t last = m->hex_hiAddr;
  if (fs->hasEnd) {
    if (fs->end == 0) return nullptr;
    if (fs->end - 1 < last) last = fs->end - 1;
  }
  // Keeps the subtraction below from wrapping when the pattern is longer than the space up to
  // last.
  if (last < (uint64_t)n - 1) return nullptr;
  // The last address where the whole pattern still fits: with last 0x1F and 4 codes it is 0x1C.
  uint64_t lastCand = last - (n - 1);
  const uint8_t *codes = fs->codes->bytes;
  const uint8_t *masks = fs->masks->bytes;
  Vector *matches = nullptr;
  uint64_t prev = 0;
  bool havePrev = false;
  uint64_t c = start;
  // Candidates are the multiples of the alignment from the start on.
  if (c % align) {
    // Rounds up to the alignment: 0x13 with alignment 4 becomes 0x14. A result below c means the
    // sum wrapped, so no candidate is left.
    uint64_t up = c + (align - c % align);
    if (up < c) return nullptr;
    c = up;
  }
  while (c <= lastCand) {
    if (!hex_hasByte(m, c)) {
      bool found;
      // Jumps over a gap to the next defined byte, then realigns, instead of trying each candidate
      // in it. The realigned address may be undefined again, which the next pass handles.
      uint64_t next = hex_findByte(m, c, lastCand, &found);
      if (!found) break;
      if (next % align) {
        uint64_t up = next + (align - next % align);
        if (up < next) break;
        next = up;
      }
      c = next;
      continue;
    }
    bool match = true;
    for (uint32_t i = 0; i < n && match; i++) {
      uint64_t a = c + i;
      if (!hex_hasByte(m, a)) {
        match = false;
        break;
      }
      hex_page *p = pageLookup(m, a >> 8);
      if (((p->data[a & 0xFF] ^ codes[i]) & masks[i]) != 0) match = false;
    }
    // Without overlap a match must start at or after the end of the previous accepted one: after a
    // 4-byte match at 0x10, 0x12 is passed over and 0x14 is allowed.
    if (match && !(!fs->allowOverlap && havePrev && prev + n > c)) {
      hex_match *hm = (hex_match *)xmalloc(sizeof *hm);
      hm->address = c;
      hm->bytes = cb_new();
      // Takes the bytes from the image, not the pattern, as they can differ in bits that the masks
      // ignore.
      for (uint32_t i = 0; i < n; i++)
        cb_append(hm->bytes, pageLookup(m, (c + i) >> 8)->data[(c + i) & 0xFF]);
      if (!matches) matches = vec_new_func(8, __FILE__, __LINE__);
      vec_add(matches, hm);
      prev = c;
      havePrev = true;
    }
    if (c + align < c) break;
    c += align;
  }
  return matches;
}

// Accepts null because hex_find returns null when nothing matched. Frees the matches and their
// bytes, so pointers from hex_getMatch end here.
void hex_freeMatches(Vector *matches) {
  if (!matches) return;
  for (uint32_t i = 0, n = vec_size(matches); i < n; i++) {
    hex_match *hm = (hex_match *)vec_elementAt(matches, i);
    cb_free(hm->bytes);
    free(hm);
  }
  vec_destroy(matches);
}

uint32_t hex_countMatches(Vector *matches) {
  return vec_size(matches);
}

hex_match *hex_getMatch(Vector *matches, uint32_t index) {
  return matches && index < vec_size(matches) ? (hex_match *)vec_elementAt(matches, index)
                                              : nullptr;
}

// ------------------------------------------------------------- object level

hex_data *hex_new(void) {
  // Start addresses and their presence flags are not set here and rely on zeroed memory from
  // xmalloc.
  hex_data *d = (hex_data *)xmalloc(sizeof *d);
  d->mem = hex_memNew();
  d->breaks = numset_new();
  d->maxRecordLength = 16;
  return d;
}

void hex_free(hex_data *d) {
  if (!d) return;
  hex_memFree(d->mem);
  numset_destroy(d->breaks);
  free(d);
}

// The image still belongs to d and is freed by hex_free.
hex_mem *hexdata_getMem(hex_data *d) {
  HEX_REQUIRE(d, nullptr);
  return d->mem;
}

bool hex_setMaxRecordLength(hex_data *d, uint32_t length) {
  HEX_REQUIRE(d, false);
  if (length == 0 || length > 255) { // the count of a record is one byte
    hex_setError(HEX_EARG);
    return false;
  }
  d->maxRecordLength = length;
  return true;
}

uint32_t hex_getMaxRecordLength(const hex_data *d) {
  HEX_REQUIRE(d, 0);
  return d->maxRecordLength;
}

bool hex_addBreak(hex_data *d, uint64_t address) {
  HEX_REQUIRE(d, false);
  if (!numset_canContain(address)) {
    hex_setError(HEX_EARG);
    return false;
  }
  numset_add(d->breaks, address);
  return true;
}

uint32_t hex_countBreaks(const hex_data *d) {
  HEX_REQUIRE(d, 0);
  return numset_size(d->breaks);
}

// Values above 0xFFFF give EARG and false, but their low 16 bits are stored and the address counts
// as set.
bool hex_setStartSegment(hex_data *d, uint64_t cs, uint64_t ip) {
  HEX_REQUIRE(d, false);
  bool ok = true;
  if (cs > 0xFFFF || ip > 0xFFFF) {
    hex_setError(HEX_EARG);
    ok = false;
  }
  d->CS = cs & 0xFFFF;
  d->IP = ip & 0xFFFF;
  d->hasCS = d->hasIP = 1;
  return ok;
}

bool hex_hasStartSegment(const hex_data *d) {
  return d && d->hasCS && d->hasIP;
}

uint64_t hex_getStartSegment(const hex_data *d) {
  // Packs both halves into one number: CS 0x1234 and IP 0x0010 give 0x12340010. The result 0 can
  // also be a real address, so ask hex_hasStartSegment first.
  return hex_hasStartSegment(d) ? (d->CS << 16) | d->IP : 0;
}

void hex_clearStartSegment(hex_data *d) {
  HEX_REQUIRE(d);
  d->CS = d->IP = 0;
  d->hasCS = d->hasIP = 0;
}

bool hex_setStartLinear(hex_data *d, uint64_t eip) {
  HEX_REQUIRE(d, false);
  // Keeps the low 32 bits and records nothing about the rest.
  d->EIP = eip & 0xFFFFFFFFu;
  d->hasEIP = 1;
  return true;
}

bool hex_hasStartLinear(const hex_data *d) {
  return d && d->hasEIP;
}

uint64_t hex_getStartLinear(const hex_data *d) {
  return hex_hasStartLinear(d) ? d->EIP : 0;
}

void hex_clearStartLinear(hex_data *d) {
  HEX_REQUIRE(d);
  d->EIP = 0;
  d->hasEIP = 0;
}

// Merges start addresses first, then the bytes. A conflicting start address keeps the target's
// value and makes the result false, but the bytes are merged all the same. A forced merge takes
// the source's start addresses without comparing.
bool hexdata_merge(hex_data *dst, hex_data *src, bool forced) {
  HEX_REQUIRE(dst, false);
  HEX_REQUIRE(src, false);
  bool conflict = false;
  if (hex_hasStartSegment(src)) {
    if (hex_hasStartSegment(dst) && !forced) {
      if (dst->IP != src->IP) {
        // hex_setError reads an unsigned argument for this code, so one must be passed; here it is
        // 0.
        hex_setError(HEX_EIPCONFLICT, 0u);
        conflict = true;
      }
      if (dst->CS != src->CS) {
        hex_setError(HEX_ECSCONFLICT, 0u);
        conflict = true;
      }
    }
    if (!conflict) hex_setStartSegment(dst, src->CS, src->IP);
  }
  if (hex_hasStartLinear(src)) {
    if (hex_hasStartLinear(dst) && !forced && dst->EIP != src->EIP) {
      hex_setError(HEX_EEIPCONFLICT);
      copyRows(dst->mem, src->mem, forced);
      return false;
    }
    // A segment conflict also holds back the source's linear start address.
    if (!conflict) hex_setStartLinear(dst, src->EIP);
  }
  bool rows = copyRows(dst->mem, src->mem, forced);
  return rows && !conflict;
}

bool hexdata_putByte(hex_data *d, uint64_t a, uint8_t v) {
  HEX_REQUIRE(d, false);
  return hex_putByte(d->mem, a, v);
}

bool hexdata_forceByte(hex_data *d, uint64_t a, uint8_t v) {
  HEX_REQUIRE(d, false);
  return hex_forceByte(d->mem, a, v);
}

bool hexdata_setNoteRange(hex_data *d, uint64_t low, uint64_t high, void *note) {
  HEX_REQUIRE(d, false);
  return hex_setNoteRange(d->mem, low, high, note);
}

void *hexdata_getNote(hex_data *d, uint64_t a) {
  HEX_REQUIRE(d, nullptr);
  return hex_getNote(d->mem, a);
}

bool hexdata_deleteBytes(hex_data *d, uint64_t a, uint64_t count) {
  HEX_REQUIRE(d, false);
  return hex_deleteBytes(d->mem, a, count);
}

// The list belongs to the caller, who releases it with hex_freeMatches.
Vector *hexdata_find(hex_data *d, const findspec *fs) {
  HEX_REQUIRE(d, nullptr);
  return hex_find(d->mem, fs);
}
