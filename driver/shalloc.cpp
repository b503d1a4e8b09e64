// Software stacks and heap (see shalloc.h).
#include "shalloc.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "alert.h"
#include "chipinfo.h"
#include "chipmem.h"
#include "cmf/cmf.h"
#include "debug.h"
#include "driver.h"
#include "keywords.h"
#include "memspace.h"
#include "metadata.h"
#include "strcache.h"
#include "vector.h"

namespace {

// Divides the largest free chunk of banked RAM among the software stacks of up to three interrupt
// levels and the heap. shalloc_allocate does the work once: stackArgs and heapArg turn the options
// into parts, unusedChunks finds the free memory, and the sizes are then settled in the shared
// record sh. The query functions call it first, so whichever runs first fixes the result for the
// rest of the run. That first call must therefore come after the pre-link, whose unused ranges it
// reads.
enum : uint64_t { RT_CLINK = 0x800 };

// While the options are read, size counts only for a SH_SPECIFIED part; an SH_AUTO_SIZE part gets
// its size in shalloc_allocate.
struct Part {
  int type;
  uint32_t size;
};

// autos counts the parts still of type SH_AUTO_SIZE and specsz sums the specified sizes, so a
// change of type must keep both in step. total covers the stacks without the heap, and lo and hi
// are both inclusive.
struct {
  bool done;
  uint32_t intlvlCnt;
  Part levels[3];
  uint32_t total;
  Part heap;
  uint32_t autos, specsz;
  uint32_t lo, hi;
} sh;

// A whole decimal number; false for anything else.
bool decimal(const char *t, uint32_t *v) {
  if (!*t) return false;
  for (const char *c = t; *c; c++)
    if (*c < '0' || *c > '9') return false;
  *v = static_cast<uint32_t>(strtoul(t, nullptr, 10));
  return true;
}

// The names are indexed by the SH_ value, so their order must match it.
const char *typeName(int type) {
  static const char *const names[] = {"SPECIFIED", "NOT_USED", "AUTO_SIZE"};
  return type >= 0 && type < 3 ? names[type] : "";
}

void stackArgs(void) {
  DB_ENTER("process_stack_args", "%s", "");
  sh.intlvlCnt = ci ? chip_getNumIntLevels(ci) : 1;
  // levels has room for three entries.
  if (sh.intlvlCnt > 3) sh.intlvlCnt = 3;
  DB_TRACEF("shallocs.intlvlCnt = %u", sh.intlvlCnt);
  DB_TRACEF("stack_args = \"%s\"", kwbuf_stack);
  bool reent = md_getGenAttr(driver_md, "any_reent___") != 0;
  // Stacks default to automatic size only with RT_CLINK set, and then only if the program has
  // reentrant code or the stack model is not the compiled one.
  bool autoSize = (cf.f_runtime & RT_CLINK) && (reent || cf.f_stack != STK_COMPILED);
  for (uint32_t i = 0; i < sh.intlvlCnt; i++) {
    sh.levels[i] = Part{autoSize ? SH_AUTO_SIZE : SH_NOT_USED, 0};
    if (autoSize) sh.autos++;
  }
  if (cf.f_stack != STK_COMPILED && kwbuf_stack[0]) {
    // One token per level, main first: "auto:0:100" leaves main at its default, turns level 1 off
    // and asks for 100 for level 2.
    Vector *tokens = cache_split(kwbuf_stack, ":");
    for (uint32_t i = 0; i < vec_size(tokens); i++) {
      const char *t = static_cast<const char *>(vec_elementAt(tokens, i));
      if (i >= sh.intlvlCnt) {
        alert_numNoLine(1456);
        break;
      }
      Part &p = sh.levels[i];
      uint32_t v;
      if (!strcasecmp(t, "auto")) continue;
      if (!decimal(t, &v)) {
        alert_numNoLine(1455, t, kwbuf_stack);
        continue;
      }
      // The level leaves the automatic group whichever branch follows, so the count drops here
      // once.
      if (p.type == SH_AUTO_SIZE) sh.autos--;
      if (!v) {
        p.type = SH_NOT_USED;
      } else if (level_in_use(i)) {
        p = Part{SH_SPECIFIED, v};
        sh.specsz += v;
      } else {
        p.type = SH_NOT_USED;
        alert_numNoLine(1453, level_name(i));
      }
    }
    vec_destroy(tokens);
  }
  // Levels that kept the automatic default without being in use must not take a share of the
  // memory.
  for (uint32_t i = 0; i < sh.intlvlCnt; i++)
    if (sh.levels[i].type == SH_AUTO_SIZE && !level_in_use(i)) {
      sh.levels[i].type = SH_NOT_USED;
      sh.autos--;
    }
  DB_TRACEF("shallocs.autos = %u", sh.autos);
  DB_TRACEF("shallocs.specsz = %u", sh.specsz);
  DB_EXIT("process_stack_args", "%s", "");
}

void heapArg(void) {
  DB_ENTER("process_heap_arg", "%s", "");
  DB_TRACEF("co.s_heap = \"%s\"", co.s_heap ? co.s_heap : "");
  sh.heap = Part{(cf.f_runtime & RT_CLINK) ? SH_AUTO_SIZE : SH_NOT_USED, 0};
  if (const char *h = co.s_heap) {
    uint32_t v;
    // An explicit heap request is refused, even "auto", unless the standard is C99 without the C90
    // library.
    if (cf.f_std != STD_C99 || (cf.f_runtime & RT_C90LIB)) {
      sh.heap.type = SH_NOT_USED;
      alert_numNoLine(1525);
    } else if (!strcasecmp(h, "auto")) {
    } else if (decimal(h, &v)) {
      if (v) {
        sh.heap = Part{SH_SPECIFIED, v};
        sh.specsz += v;
      } else {
        sh.heap.type = SH_NOT_USED;
      }
    } else {
      sh.heap.size = 0;
      alert_numNoLine(1524, h);
    }
  }
  // The heap joins the automatic parts only here, after the option is settled, and only if the
  // metadata says that the program uses one.
  if (sh.heap.type == SH_AUTO_SIZE) {
    if (md_getGenAttr(driver_md, "any_heap___"))
      sh.autos++;
    else
      sh.heap.type = SH_NOT_USED;
  }
  DB_TRACEF("shallocs.autos = %u", sh.autos);
  DB_TRACEF("shallocs.specsz = %u", sh.specsz);
  DB_EXIT("process_heap_arg", "%s", "");
}

// The free RAM of the BANK classes after the pre-link, less RAM's used ranges.
discrete_range *unusedChunks(void) {
  DB_ENTER("get_unused_chunks", "%s", "");
  discrete_range *chunks = nullptr;
  Vector *unused = cmf_get_unused();
  for (uint32_t i = 0; i < vec_size(unused); i++) {
    cmf_unused *u = static_cast<cmf_unused *>(vec_elementAt(unused, i));
    if (!u->cls || strncmp(u->cls, "BANK", 4)) continue;
    for (uint32_t j = 0; j < vec_size(u->ranges); j++) {
      cmf_range *r = static_cast<cmf_range *>(vec_elementAt(u->ranges, j));
      DB_TRACEF("class=%s lo=%lX hi=%lX", u->cls, static_cast<unsigned long>(r->lo),
                static_cast<unsigned long>(r->hi));
      // Ranges whose end lies below their start are left out.
      if (r->lo <= r->hi)
        add_paged_range(&chunks, static_cast<uint32_t>(r->lo), static_cast<uint32_t>(r->hi), 0, 1);
    }
  }
  mem_class *ram = chip_find_class("RAM");
  if (chunks && ram && ram->used) {
    discrete_range *rest = range_list_subtract(chunks, ram->used);
    free_range_list(chunks);
    chunks = rest;
  }
  if (chunks) {
    DB_TRACEF("Found chunks");
    for (discrete_range *r = chunks; r; r = r->next)
      DB_TRACEF("[%X-%X]", r->lo, r->hi);
  } else {
    DB_TRACEF("No chunks found");
  }
  DB_EXIT("get_unused_chunks", "%s", "");
  return chunks;
}

void dumpShallocs(void) {
  DB_ENTER("dump_shallocs", "%s", "");
  DB_TRACEF("shallocs.stacks.total = %u", sh.total);
  DB_TRACEF("shallocs.lo = 0x%X", sh.lo);
  DB_TRACEF("shallocs.hi = 0x%X", sh.hi);
  DB_TRACEF("shallocs.heap.type = %s", typeName(sh.heap.type));
  DB_TRACEF("shallocs.heap.size = %u", sh.heap.size);
  for (uint32_t i = 0; i < sh.intlvlCnt; i++) {
    DB_TRACEF("shallocs.stacks.intlvls[%u].type = %s", i, typeName(sh.levels[i].type));
    DB_TRACEF("shallocs.stacks.intlvls[%u].size = %u", i, sh.levels[i].size);
  }
  DB_EXIT("dump_shallocs", "%s", "");
}

void nothingReserved(void) {
  // Must be worked out before the reset below, since the alert is due only if some part was
  // wanted.
  bool any = sh.heap.type != SH_NOT_USED;
  for (uint32_t i = 0; i < sh.intlvlCnt; i++)
    any = any || sh.levels[i].type != SH_NOT_USED;
  sh.lo = sh.hi = 0;
  sh.autos = sh.specsz = 0;
  sh.heap = Part{SH_NOT_USED, 0};
  for (uint32_t i = 0; i < sh.intlvlCnt; i++)
    sh.levels[i] = Part{SH_NOT_USED, 0};
  if (any) alert_numNoLine(1528);
}

} // namespace

// Level n is in use if bit n-1 of the vector layout or bit n of the interrupt mask is set; level 2
// tests layout value 2 and mask value 4. Main is always in use.
bool level_in_use(uint32_t level) {
  uint64_t ints = md_getGenAttr(driver_md, "any_interrupts___");
  switch (level) {
  case 0:
    return true;
  case 1:
    return (chip_vector_layout & 1) || (ints & 2);
  case 2:
    return (chip_vector_layout & 2) || (ints & 4);
  default:
    DB_ASSERT(0);
    return false;
  }
}

const char *level_name(uint32_t level) {
  static const char *const names[] = {"main", "low priority", "high priority"};
  if (level < 3) return names[level];
  DB_ASSERT(0);
  return "";
}

void shalloc_allocate(void) {
  if (sh.done) return;
  // Set before the work, because autos and specsz add up and a second run would count the parts
  // twice.
  sh.done = true;
  stackArgs();
  heapArg();
  discrete_range *chunks = unusedChunks();
  if (!chunks || !(cf.f_runtime & RT_CLINK)) {
    free_range_list(chunks);
    nothingReserved();
    dumpShallocs();
    return;
  }
  DB_ENTER("remove_largest_chunk", "%s", "");
  discrete_range *max = chunks;
  // The strict comparison keeps the first of several equally large chunks.
  for (discrete_range *r = chunks; r; r = r->next)
    if (r->hi - r->lo > max->hi - max->lo) max = r;
  // Both ends belong to the chunk, so 0x500 to 0x8FF gives 0x400, or 1024.
  uint32_t lo = max->lo, hi = max->hi, sz = hi + 1 - lo;
  DB_TRACEF("maxr->lo = 0x%X", lo);
  DB_TRACEF("maxr->hi = 0x%X", hi);
  DB_EXIT("remove_largest_chunk", "%s", "");
  free_range_list(chunks);
  DB_ENTER("check_spec_sizes", "%s", "");
  DB_TRACEF("sz = %u", sz);
  if (sz < sh.specsz) {
    alert_numNoLine(1526, static_cast<int>(sh.specsz), static_cast<int>(sz));
    // When the specified sizes do not fit, they are all given up and those parts share the whole
    // chunk as automatic ones.
    sh.specsz = 0;
    for (uint32_t i = 0; i < sh.intlvlCnt; i++)
      if (sh.levels[i].type == SH_SPECIFIED) sh.levels[i].type = SH_AUTO_SIZE, sh.autos++;
    if (sh.heap.type == SH_SPECIFIED) sh.heap.type = SH_AUTO_SIZE, sh.autos++;
  }
  uint32_t autosz = sz - sh.specsz;
  // Fewer than 10 per automatic part only raises an alert; the division still goes ahead.
  if (autosz < 10 * sh.autos) alert_numNoLine(1527, static_cast<int>(autosz));
  uint32_t rem = sh.autos ? autosz % sh.autos : 0;
  DB_TRACEF("autosz = %lu", static_cast<unsigned long>(autosz));
  DB_TRACEF("rem = %lu", static_cast<unsigned long>(rem));
  DB_EXIT("check_spec_sizes", "%s", "");
  sh.lo = lo;
  sh.hi = hi;
  bool first = true;
  sh.total = 0;
  for (uint32_t i = 0; i < sh.intlvlCnt; i++) {
    Part &p = sh.levels[i];
    if (p.type == SH_NOT_USED) p.size = 0;
    if (p.type == SH_AUTO_SIZE) {
      // The first automatic level takes the remainder. With 1024 for two levels and the heap, the
      // levels get 342 and 341, and the heap gets the 341 left over.
      p.size = autosz / sh.autos + (first ? rem : 0);
      first = false;
      if (!p.size) {
        p.type = SH_NOT_USED;
        alert_numNoLine(1530, cache_sprintf("the %s software stack", level_name(i)));
      }
    }
    sh.total += p.size;
  }
  if (sh.heap.type == SH_AUTO_SIZE) {
    // Takes what the stacks left, which is the heap's even share unless it is the only automatic
    // part.
    sh.heap.size = sz - sh.total;
    if (!sh.heap.size) {
      sh.heap.type = SH_NOT_USED;
      alert_numNoLine(1530, "the heap");
    }
  }
  dumpShallocs();
}

bool shalloc_hasStack(void) {
  shalloc_allocate();
  for (uint32_t i = 0; i < sh.intlvlCnt; i++)
    if (sh.levels[i].type != SH_NOT_USED) return true;
  return false;
}

bool shalloc_hasHeap(void) {
  shalloc_allocate();
  return sh.heap.type != SH_NOT_USED;
}

ShRange shalloc_region(void) {
  shalloc_allocate();
  return ShRange{sh.lo, sh.hi};
}

// where 0 places the part at the bottom of the region and 1 at the top. In 0x500 to 0x8FF a size
// of 0x100 gives 0x500 to 0x5FF or 0x800 to 0x8FF.
static ShRange partRange(uint32_t size, int where) {
  if (where == 0) return ShRange{sh.lo, sh.lo + size - 1};
  if (where == 1) return ShRange{sh.hi + 1 - size, sh.hi};
  DB_ASSERT(0);
  return ShRange{0, 0};
}

// Covers the stacks of all levels as one block.
ShRange shalloc_stackRange(int where) {
  shalloc_allocate();
  return partRange(sh.total, where);
}

ShRange shalloc_heapRange(int where) {
  shalloc_allocate();
  if (sh.heap.type == SH_NOT_USED) return ShRange{0, 0};
  return partRange(sh.heap.size, where);
}

uint32_t shalloc_levelSize(uint32_t level) {
  shalloc_allocate();
  if (level >= sh.intlvlCnt) {
    DB_ASSERT(level < sh.intlvlCnt);
    return 0;
  }
  return sh.levels[level].size;
}

uint32_t shalloc_heapSize(void) {
  shalloc_allocate();
  return sh.heap.size;
}

// Unlike shalloc_levelSize, accepts a level beyond the chip's count without an assertion and calls
// it not used.
int shalloc_levelKind(uint32_t level) {
  shalloc_allocate();
  return level < sh.intlvlCnt ? sh.levels[level].type : SH_NOT_USED;
}

int shalloc_heapKind(void) {
  shalloc_allocate();
  return sh.heap.type;
}

// Records the level's final size in the driver's metadata, if the level has an entry there.
void shalloc_levelDone(uint32_t level) {
  if (MdIntLevel *l = md_intLevelAt(driver_md, level))
    md_ilvl_setSwAlloc(l, shalloc_levelSize(level));
}
