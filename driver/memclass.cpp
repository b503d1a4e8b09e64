// The shared part of the chip memory model (see chipmem.h).
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "chipinfo.h"
#include "chipmem.h"
#include "debug.h"
#include "driver.h"
#include "memspace.h"
#include "strcache.h"
#include "vector.h"

// Keeps a table of memory classes and an ordered list of chip regions, and turns address ranges
// into ranges of those classes. memclass_begin creates both lists, so it must run before classes
// and regions are entered. memclass_add and memclass_remove cut a range into pieces by region, and
// each class that takes a piece's region kind receives it, in RANGE_ALL or RANGE_USED. The calls
// queued in range_calls go through the same path. memclass_finish comes last and drops the classes
// that got no range, then the listed spaces left without classes.
uint32_t chip_vector_layout;

namespace {

struct Region {
  int kind;
  uint32_t space; // 0 program, 1 data
  // Both ends are inclusive. For RG_PROGRAM they are not used: splitRange puts other bounds in
  // their place.
  uint32_t lo, hi;
};

struct ClassEntry {
  mem_class *c;
  // Handed to class_add_range along with each range the class receives.
  uint32_t split;
  int kinds[3]; // region kinds the class takes memory from; 0 ends
};

struct Piece {
  int kind;
  uint32_t lo, hi;
};

Vector *g_classes; // of ClassEntry *
Vector *g_regions; // of Region *, in matching order
bool g_begun, g_finished;
uint32_t g_progLo, g_progHi, g_savedLo, g_savedHi;
bool g_progDefined;
// The last 'c' value handled by memclass_codeOffsets, 0 when there was none.
uint64_t g_codeOffset;

ClassEntry *entryAt(uint32_t i) {
  return static_cast<ClassEntry *>(vec_elementAt(g_classes, i));
}
Region *regionAt(uint32_t i) {
  return static_cast<Region *>(vec_elementAt(g_regions, i));
}
RangeCall *callAt(uint32_t i) {
  return static_cast<RangeCall *>(vec_elementAt(range_calls, i));
}

ClassEntry *findEntry(const char *name) {
  for (uint32_t i = 0; g_classes && i < vec_size(g_classes); i++)
    if (!strcmp(entryAt(i)->c->name, name)) return entryAt(i);
  return nullptr;
}

bool takes(const ClassEntry *e, int kind) {
  for (int k : e->kinds) {
    if (!k) break;
    // RG_ANYGPR stands for every kind numbered RG_GPR or higher, so the number given to a new kind
    // decides whether such classes take it.
    if (k == kind || (k == RG_ANYGPR && kind >= RG_GPR)) return true;
  }
  return false;
}

// The parts of lo..hi in each region of the space, in matching order; each
// region takes its overlap with what is still unmatched.
Vector *splitRange(uint32_t space, uint32_t lo, uint32_t hi) {
  Vector *out = vec_newDefault();
  discrete_range *left = nullptr;
  add_discrete_range(&left, lo, hi);
  bool matched = false;
  // Registration order decides who gets an overlap. With 0x70..0x7F registered before 0x20..0x7F,
  // the range 0x60..0x7F yields 0x70..0x7F for the first region and 0x60..0x6F for the second.
  for (uint32_t i = 0; i < vec_size(g_regions) && left; i++) {
    Region *r = regionAt(i);
    if (r->space != space) continue;
    discrete_range one = {r->lo, r->hi, nullptr};
    // Without defined program bounds this region covers the whole request, so it takes whatever
    // the regions before it left over.
    if (r->kind == RG_PROGRAM)
      one = g_progDefined ? discrete_range{g_progLo, g_progHi, nullptr}
                          : discrete_range{lo, hi, nullptr};
    discrete_range *part = range_list_intersect(left, &one);
    for (discrete_range *p = part; p; p = p->next) {
      Piece *pc = static_cast<Piece *>(xmalloc(sizeof(Piece)));
      *pc = Piece{r->kind, p->lo, p->hi};
      vec_add(out, pc);
      matched = true;
    }
    free_range_list(part);
    discrete_range *rest = range_list_subtract(left, &one);
    free_range_list(left);
    left = rest;
  }
  // The alert is raised only when no region matched at all; a leftover beside a matched part is
  // dropped silently.
  if (!matched && left) alert_num(space == 0 ? 1411 : 1054);
  free_range_list(left);
  return out;
}

// Consumes the pieces and their vector. One piece may go to several classes, since the search does
// not stop at the first class that takes its kind.
void applyPieces(Vector *pieces, int list) {
  for (uint32_t i = 0; i < vec_size(pieces); i++) {
    Piece *p = static_cast<Piece *>(vec_elementAt(pieces, i));
    for (uint32_t j = 0; j < vec_size(g_classes); j++) {
      ClassEntry *e = entryAt(j);
      if (takes(e, p->kind)) class_add_range(e->c, list, p->lo, p->hi, e->split);
    }
    free(p);
  }
  vec_destroy(pieces);
}

} // namespace

void memclass_begin(uint32_t progLo, uint32_t progHi, bool progDefined) {
  DB_ASSERT(!g_begun);
  g_begun = true;
  g_classes = vec_newDefault();
  g_regions = vec_newDefault();
  g_progLo = progLo;
  g_progHi = progHi;
  g_progDefined = progDefined;
}

mem_space *memclass_space(const char *name, uint32_t number, const char *desc, uint32_t unit,
                          bool data) {
  mem_space *s = find_memory_space(driver_spaces, name);
  if (!s) {
    mem_space t = {};
    t.name = cache_string(name);
    s = add_memory_space(&driver_spaces, &t);
  }
  // Number, description and unit are written for a space that already existed too, so the latest
  // call decides them.
  s->number = number;
  s->name2 = cache_string(desc);
  s->unit = unit;
  if (data) s->attr2 |= 0x100;
  return s;
}

void memclass_addClass(mem_space *s, const char *name, uint64_t flags, uint32_t split,
                       std::initializer_list<int> kinds) {
  // The class starts without ranges and gets them later through its kinds. Kinds beyond the third
  // are ignored, and unused places stay 0 to end the list.
  ClassEntry *e = static_cast<ClassEntry *>(xmalloc(sizeof(ClassEntry)));
  *e = ClassEntry{add_class(s, cache_string(name), UNIT_BYTE, 0, 0, flags), split, {0, 0, 0}};
  int i = 0;
  for (int k : kinds)
    if (i < 3) e->kinds[i++] = k;
  vec_add(g_classes, e);
}

void memclass_addRegion(int kind, uint32_t space, uint32_t lo, uint32_t hi) {
  Region *r = static_cast<Region *>(xmalloc(sizeof(Region)));
  *r = Region{kind, space, lo, hi};
  vec_add(g_regions, r);
}

void memclass_add(uint32_t space, uint32_t lo, uint32_t hi) {
  applyPieces(splitRange(space, lo, hi), RANGE_ALL);
}

void memclass_remove(uint32_t space, uint32_t lo, uint32_t hi) {
  if (space != 0) {
    applyPieces(splitRange(space, lo, hi), RANGE_USED);
    return;
  }
  // In program space the RG_CONFIG, RG_IDLOC and RG_DEVID regions are cut out first, so removing a
  // wide range leaves them alone. With a one-word region at 0x2007, removing 0..0x2FFF becomes
  // 0..0x2006 and 0x2008..0x2FFF.
  discrete_range *left = nullptr;
  add_discrete_range(&left, lo, hi);
  for (uint32_t i = 0; i < vec_size(g_regions); i++) {
    Region *r = regionAt(i);
    if (r->space != 0 || (r->kind != RG_CONFIG && r->kind != RG_IDLOC && r->kind != RG_DEVID))
      continue;
    discrete_range one = {r->lo, r->hi, nullptr};
    discrete_range *rest = range_list_subtract(left, &one);
    free_range_list(left);
    left = rest;
  }
  for (discrete_range *p = left; p; p = p->next)
    applyPieces(splitRange(0, p->lo, p->hi), RANGE_USED);
  free_range_list(left);
}

void memclass_codeOffsets(void) {
  for (uint32_t i = 0; i < vec_size(range_calls); i++) {
    if (callAt(i)->op != 'c') continue;
    uint64_t v = callAt(i)->lo;
    g_savedLo = g_progLo;
    g_savedHi = g_progHi;
    // The removal must come before g_progLo moves, because splitRange clips program pieces to the
    // current bounds. From g_progLo 0, an offset of 0x800 removes 0..0x7FF and program memory then
    // starts at 0x800.
    if (v != 0 && v > g_progLo)
      memclass_remove(0, g_progLo, static_cast<uint32_t>(v - 1));
    else
      alert_num(1472, "duplicate or conflicting option");
    g_codeOffset = v;
    // An offset past the end is held at g_progHi; the two bounds are then equal and
    // memclass_defaultProgram adds no program range.
    g_progLo = static_cast<uint32_t>(v < g_progHi ? v : g_progHi);
  }
}

void memclass_replayRanges(void) {
  for (uint32_t i = 0; i < vec_size(range_calls); i++) {
    RangeCall *c = callAt(i);
    uint32_t lo = static_cast<uint32_t>(c->lo), hi = static_cast<uint32_t>(c->hi);
    // An added range is skipped when its space does not exist; removals have no such test.
    if (c->op == '+' && (c->space == 0 ? program_space : data_space))
      memclass_add(c->space, lo, hi);
    if (c->op == '-') memclass_remove(c->space, lo, hi);
  }
}

bool memclass_cleared(uint32_t space) {
  for (uint32_t i = 0; i < vec_size(range_calls); i++)
    if (callAt(i)->op == 'x' && callAt(i)->space == space) return true;
  return false;
}

void memclass_storage(mem_space *config, mem_space *idloc, mem_space *eedata) {
  // The classes are made even if the chip lacks the memory. They then have no region to draw from,
  // and memclass_finish drops them if they are still without ranges.
  memclass_addClass(config, "CONFIG", 0, 0, {RG_CONFIG});
  memclass_addClass(idloc, "IDLOC", 0, 0, {RG_IDLOC});
  memclass_addClass(eedata, "EEDATA", 0, 0, {RG_EEPROM});
  if (chip_hasCONFIG(ci))
    memclass_addRegion(RG_CONFIG, 0, ci->config.range.lo, ci->config.range.hi);
  if (chip_hasIDLOC(ci)) memclass_addRegion(RG_IDLOC, 0, ci->idloc.range.lo, ci->idloc.range.hi);
  if (chip_hasEEPROM(ci)) memclass_addRegion(RG_EEPROM, 0, ci->eeprom.lo, ci->eeprom.hi);
}

void memclass_defaultProgram(mem_space *config, mem_space *idloc, mem_space *eedata) {
  if (!program_space) return;
  bool cleared = memclass_cleared(0);
  if (!cleared && g_progLo != g_progHi) memclass_add(0, g_progLo, g_progHi);
  // Clearing the program space does not by itself suppress these areas: they are still added
  // unless their own space already has free memory. Ranges given by the user must therefore be
  // entered before this call.
  if (chip_hasCONFIG(ci) && (!cleared || !config || !space_free_size(config)))
    memclass_add(0, ci->config.range.lo, ci->config.range.hi);
  if (chip_hasIDLOC(ci) && (!cleared || !idloc || !space_free_size(idloc)))
    memclass_add(0, ci->idloc.range.lo, ci->idloc.range.hi);
  if (chip_hasEEPROM(ci) && !(cleared && eedata && space_free_size(eedata)))
    memclass_add(0, ci->eeprom.lo, ci->eeprom.hi);
}

void memclass_use(const char *cls, uint32_t lo, uint32_t hi, int list) {
  // Gives the range straight to the class without consulting the regions; an unknown class name is
  // ignored.
  if (ClassEntry *e = findEntry(cls)) class_add_range(e->c, list, lo, hi, e->split);
}

void memclass_drop(mem_space *s, mem_class *c) {
  for (uint32_t i = 0; i < vec_size(g_classes); i++)
    if (entryAt(i)->c == c) {
      // The table entry goes together with the class, since findEntry reads the name through the
      // class pointer of each entry.
      free(entryAt(i));
      vec_removeAt(g_classes, i);
      break;
    }
  remove_class(s, c);
}

void memclass_finish(std::initializer_list<mem_space **> spaces) {
  DB_ASSERT(!g_finished);
  g_finished = true;
  for (mem_space *s = driver_spaces; s; s = s->next)
    for (mem_class *c = s->classes; c;) {
      // Fetched before the drop, which takes c out of the list.
      mem_class *next = c->next;
      if (!c->ranges) memclass_drop(s, c);
      c = next;
    }
  // The caller's pointer is cleared along with the space, so it can be tested for null afterwards.
  for (mem_space **p : spaces)
    if (*p && !(*p)->classes) {
      remove_memory_space(&driver_spaces, *p);
      *p = nullptr;
    }
}

bool memclass_finished(void) {
  return g_finished;
}

uint32_t memclass_split(const mem_class *c) {
  for (uint32_t i = 0; g_classes && i < vec_size(g_classes); i++)
    if (entryAt(i)->c == c) return entryAt(i)->split;
  return 0;
}

mem_class *chip_find_class(const char *name) {
  ClassEntry *e = findEntry(name);
  return e ? e->c : nullptr;
}

uint64_t chip_code_offset(void) {
  return g_codeOffset;
}

int reserve_absolute_psect(const char *, const char *cls, uint32_t addr, uint32_t size) {
  mem_class *c = cls ? find_class_any(driver_spaces, cls) : nullptr;
  if (!c) return 0;
  // The end is inclusive: address 0x100 with size 0x10 reserves 0x100..0x10F. Size 0 reserves
  // nothing but still returns 1, as the class was found.
  if (size) space_add_range(c->space, RANGE_USED, addr, addr + size - 1, 0);
  return 1;
}
