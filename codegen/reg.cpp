// The register model: table, classes, shared sets, choice functions and
// the names written for registers and sets.
#include "reg.h"
#include "alert.h"
#include "debug.h"
#include "hash.h"
#include "options.h"
#include "psect.h"
#include <cstdio>
#include <cstring>
#ifdef QV_KOR18
#include "regtab18.h"
#endif

namespace {

// Row n sits at regTable[n - 1]. Registers without components (ncomps 0) are the simple ones that
// own a mask bit; the others are defined through comps, whose entries may be composites
// themselves.
struct RegRow {
  uint32_t num;
  const char *name;
  uint32_t kind;
  uint32_t comps[56];
  uint32_t ncomps;
};

// Lets a table macro take the length of its variadic list at compile time, so a row carries no
// hand-written count. An empty list gives 0.
template <class... T> constexpr uint32_t countArgs(T...) {
  return sizeof...(T);
}

#ifdef QV_KOR18
// The 18-series rows carry a rule name beside the text and the allocator's
// weight in the place of the kind.
#define QV_REG(n, text, rname, weight, ...)                                                        \
  {n, text, weight, {__VA_ARGS__}, countArgs(__VA_ARGS__)},
const RegRow regTable[] = {
#include "tables/registers_18.def"
};
#else
#define QV_REG(n, name, kind, ...) {n, name, kind, {__VA_ARGS__}, countArgs(__VA_ARGS__)},
const RegRow regTable[] = {
#include "tables/registers.def"
};
#endif
#undef QV_REG
constexpr uint32_t kRegRows = sizeof regTable / sizeof regTable[0];
// Lookups index by n - 1 and never read num, so the order of the rows matters as much as their
// number, which is what the assertion checks.
static_assert(kRegRows == REG_LAST, "registers.def numbers 1..87 in order");

// The members are alternatives in order of preference: registers, other classes or memory
// temporaries.
struct ClassRow {
  uint32_t num;
  uint32_t members[16];
  uint32_t nmembers;
};
#define QV_CLASS(n, alias, ...) {n, {__VA_ARGS__}, countArgs(__VA_ARGS__)},
const ClassRow classTable[] = {
#ifdef QV_KOR18
#include "tables/classes_18.def"
#else
#include "tables/classes.def"
#endif
};
#undef QV_CLASS
constexpr uint32_t kClasses = MAXREG - CLBASE;
static_assert(sizeof classTable / sizeof classTable[0] == kClasses, "classes.def numbers 89..99");

ClassRow classes[kClasses]; // the run's lists, trimmed by initRegSets
bool classesLoaded;
// Filled on demand by makeMask; 0 means not computed yet. Entry 0 stays 0.
uint64_t masks[REG_LAST + 1];
bool masksMade;
// Sets by number, null until first asked for. A class entry depends on the class's current member
// list, so changing the registers in a list must clear the entry.
const BitSet *setCache[BITSET_M];
HashTable *maskSets;
HashTable *interned;
uint8_t hasTemp[MAXREG]; // 0 unknown, 1 no, 2 yes
const BitSet *freeSet;

void loadClasses() {
  if (classesLoaded) return;
  classesLoaded = true;
  memcpy(classes, classTable, sizeof classes);
}

// A composite is the union of its components' masks, found by recursion, so components must not
// form a cycle. A simple register n gets bit n - 1: register 3 gives 0x4.
uint64_t makeMask(uint32_t n) {
  if (masks[n] || !n) return masks[n];
  const RegRow &r = regTable[n - 1];
  uint64_t m = 0;
  if (r.ncomps) {
    for (uint32_t i = 0; i < r.ncomps; i++)
      m |= makeMask(r.comps[i]);
  } else if (n <= REG_LASTBIT) {
    m = 1ull << (n - 1);
  } else if (n == REG_CSTACK) {
    m = 1ull << 56;
  }
  return masks[n] = m;
}

void makeMasks() {
  if (masksMade) return;
  masksMade = true;
  for (uint32_t n = 1; n <= REG_LAST; n++)
    makeMask(n);
}

// Returns the run's own row, which callers may trim. A number outside the classes is mapped to the
// first class so that the index stays within the array.
ClassRow &classOf(uint32_t cls) {
  DB_ASSERT(cls >= CLBASE && cls < MAXREG);
  loadClasses();
  return classes[(cls >= CLBASE && cls < MAXREG ? cls : CLBASE) - CLBASE];
}

uint32_t hashSet(const void *s) {
  return bitset_hash((const BitSet *)s);
}
int cmpSet(const void *a, const void *b) {
  return bitset_queryEqual((const BitSet *)a, (const BitSet *)b) ? 0 : 1;
}
// The key is the mask itself carried in the pointer, never an address to read. The bits above 31
// count only where pointers are 64 bits wide; folding them in lets them affect the hash.
uint32_t hashMask(const void *k) {
  uint64_t m = (uint64_t)(uintptr_t)k;
  return (uint32_t)(m ^ (m >> 32));
}
int cmpMask(const void *a, const void *b) {
  return a == b ? 0 : 1;
}

// Only the lower bound is tested, so absolute addresses above 65535 count as temporaries too: like
// them, they occupy no register.
bool isTemp(uint32_t n) {
  return n >= TEMPREG;
}
bool isClass(uint32_t n) {
  return n >= CLBASE && n < MAXREG;
}
// Kind for ranking: a temporary ranks after every register.
uint32_t rankKind(uint32_t n) {
  // Dropping bit 0x80 ranks a pseudo register by the rest of its kind. The result is at most 0x7f,
  // so 0x100 sorts behind it.
  return n && n <= REG_LAST ? regTable[n - 1].kind & 0x7f : 0x100;
}
// Overlap is enough: a composite counts as destroyed once one of its components is.
bool destroyed(uint32_t n) {
  return n <= REG_LAST && bitset_queryIntersect(reg_fnClobbered, reg_setOf(n));
}

char nameBuf[512];

} // namespace

const BitSet *reg_fnClobbered;
// Only reg_choose adds to it here, and nothing in this module empties it.
BitSet *reg_conflicts;

const char *reg_regName(uint32_t n) {
  return n && n <= REG_LAST ? regTable[n - 1].name : "";
}

// For a class this joins the masks of its direct register members. Temporaries and nested classes
// have numbers above REG_LAST and add nothing.
uint64_t reg_mask(uint32_t n) {
  makeMasks();
  if (n && n <= REG_LAST) return masks[n];
  if (!isClass(n)) return 0;
  const ClassRow &c = classOf(n);
  uint64_t m = 0;
  for (uint32_t i = 0; i < c.nmembers; i++)
    if (c.members[i] <= REG_LAST) m |= masks[c.members[i]];
  return m;
}

uint32_t reg_kind(uint32_t n) {
  return n && n <= REG_LAST ? regTable[n - 1].kind : 0;
}
uint32_t reg_componentCount(uint32_t n) {
  return n && n <= REG_LAST ? regTable[n - 1].ncomps : 0;
}
uint32_t reg_component(uint32_t n, uint32_t i) {
  return i < reg_componentCount(n) ? regTable[n - 1].comps[i] : 0;
}

// Turns mask bits back into register numbers, simple registers only: 0x6 gives {2, 3}. Results are
// kept by mask, so equal masks share one set.
const BitSet *reg_maskSet(uint64_t mask) {
  if (!mask) return nullptr;
  makeMasks();
  if (!maskSets) maskSets = hash_new(61, hashMask, cmpMask);
  const void *key = (const void *)(uintptr_t)mask;
  if (const BitSet *s = (const BitSet *)hash_get(maskSets, key)) return s;
  BitSet *s = nullptr;
  for (uint32_t n = 1; n <= REG_LAST; n++)
    if (!regTable[n - 1].ncomps && (masks[n] & mask)) bitset_add(&s, n);
  hash_insert(maskSets, key, s);
  return s;
}

// A temporary has no mask bits, so its set is just its own number; registers and classes go
// through their mask.
const BitSet *reg_setOf(uint32_t n) {
  if (n >= BITSET_M) return nullptr; // beyond the set's range: holds no member
  if (setCache[n]) return setCache[n];
  if (n >= TEMPREG) {
    BitSet *s = nullptr;
    bitset_add(&s, n);
    return setCache[n] = s;
  }
  return setCache[n] = reg_maskSet(reg_mask(n));
}

// Sets are matched by content, so equal sets yield the same pointer. The table keeps a clone: the
// caller still owns s and may destroy it, but must not change the result, whose hash depends on
// its members.
const BitSet *reg_internSet(const BitSet *s) {
  if (!s) return nullptr;
  if (!interned) interned = hash_new(1013, hashSet, cmpSet);
  if (const BitSet *k = (const BitSet *)hash_get(interned, s)) return k;
  BitSet *copy = bitset_clone(s);
  hash_insert(interned, copy, copy);
  return copy;
}

// Looks at direct members only and remembers the answer in hasTemp until the list is trimmed or
// restored.
bool reg_classHasTemp(uint32_t n) {
  if (n < CLBASE) return false;
  if (n >= MAXREG) return true;
  if (!hasTemp[n]) {
    const ClassRow &c = classOf(n);
    hasTemp[n] = 1;
    for (uint32_t i = 0; i < c.nmembers; i++)
      if (isTemp(c.members[i])) hasTemp[n] = 2;
  }
  return hasTemp[n] == 2;
}

void reg_classDropTemps(uint32_t cls) {
  ClassRow &c = classOf(cls);
  for (uint32_t i = 0; i < c.nmembers; i++)
    if (isTemp(c.members[i])) {
      // The list is cut here, so whatever follows the first temporary goes with it.
      c.nmembers = i;
      break;
    }
  hasTemp[cls] = 0;
}

void reg_classRemove(uint32_t cls, uint32_t reg) {
  DB_ASSERT(reg < CLBASE && reg != REG_ALLREG);
  ClassRow &c = classOf(cls);
  for (uint32_t i = 0; i < c.nmembers; i++)
    if (!reg || c.members[i] == reg) {
      // Closes the gap without reordering, because the order decides between equal candidates.
      // With 4 members and i = 1, two entries move down.
      memmove(&c.members[i], &c.members[i + 1], (c.nmembers - i - 1) * sizeof c.members[0]);
      c.nmembers--;
      setCache[cls] = nullptr; // its mask changed
      return;
    }
}

uint32_t reg_classSize(uint32_t cls) {
  return classOf(cls).nmembers;
}
uint32_t reg_classMember(uint32_t cls, uint32_t i) {
  const ClassRow &c = classOf(cls);
  return i < c.nmembers ? c.members[i] : 0;
}

void initRegSets(uint32_t stackModel, bool kor12, const BitSet *unavailable) {
  classesLoaded = false;
  loadClasses();
  memset(hasTemp, 0, sizeof hasTemp);
  // Only class sets are dropped, before any trimming. Register and temporary sets come from
  // constant data and stay valid from run to run.
  for (uint32_t c = CLBASE; c < MAXREG; c++)
    setCache[c] = nullptr;
  BitSet *reserved = nullptr;
  bool stack = stackModel & (STACK_HYBRID | STACK_REENTRANT);
#ifdef QV_KOR18
  // The 18-series run sets: the reserved machine registers and the class
  // lists of the stack model.
  (void)kor12;
  (void)stack;
  regtab18_sets rs = regtab18_runSets(stackModel, false);
  for (uint32_t c = 0; c < MAXREG - CLBASE; c++) {
    // A list in the run sets ends at the first 0 or after 16 members.
    uint32_t k = 0;
    while (k < 16 && rs.members[c][k])
      classes[c].members[k] = rs.members[c][k], k++;
    classes[c].nmembers = k;
  }
  for (uint32_t n = 1; n <= REG_LASTBIT; n++)
    if (rs.reserved & (1ull << (n - 1))) bitset_add(&reserved, n);
#else
  if (stack) {
    bitset_add(&reserved, REG_FSR1L);
    bitset_add(&reserved, REG_FSR1H);
  } else {
    // Reserves 19..54, that is btemp+8 up to the last of the upper byte temporaries; btemp+0..7
    // (11..18) stay available here.
    for (uint32_t n = REG_BTEMP0 + 8; n < REG_BTEMP12 + 32; n++)
      bitset_add(&reserved, n);
  }
  if (stack || kor12)
    for (uint32_t c = 89; c <= 93; c++)
      reg_classDropTemps(c);
  if (!kor12) reg_classRemove(92, 73); // ltemp3
  // btemp holds only the bytes the common space gave it (the assembly
  // writer cuts it from the top of common memory): the byte temporaries
  // beyond its size would name other memory.
  if (btemp.haveCommon)
    for (uint32_t n = REG_BTEMP0 + btemp.size; n < REG_BTEMP0 + 12; n++)
      bitset_add(&reserved, n);
#endif
  // The set of allreg is shared, so the subtraction works on a clone. The interned copy outlives
  // it, which is why the work sets can be destroyed at the end.
  BitSet *free = bitset_clone(reg_setOf(REG_ALLREG));
  bitset_complement(&free, reserved);
  bitset_complement(&free, unavailable);
  freeSet = reg_internSet(free);
  bitset_destroy(free);
  bitset_destroy(reserved);
}

const BitSet *reg_freeSet(void) {
  // Code selection may start before any caller set the model up: the
  // compiled-stack model of a mid-range core is the default.
  if (!freeSet) initRegSets(0, false, nullptr);
  return freeSet;
}

void reg_forgetFreeSet(void) {
  freeSet = nullptr;
}

// A temporary needs no register, so it is always covered. Otherwise the set must hold the number
// itself or all simple registers behind it; a register without mask bits counts only by its own
// number.
bool reg_setCovers(const BitSet *set, uint32_t n) {
  if (isTemp(n)) return true;
  return bitset_contains(set, n) || (reg_setOf(n) && bitset_containsAll(set, reg_setOf(n)));
}

// Descends to the simple registers, the form reg_maskSet also produces, so that the resulting sets
// compare equal with those of reg_setOf.
void reg_addExpanded(BitSet **set, uint32_t reg) {
  if (reg_componentCount(reg)) {
    for (uint32_t i = 0; i < reg_componentCount(reg); i++)
      reg_addExpanded(set, reg_component(reg, i));
  } else {
    bitset_add(set, reg);
  }
}

const BitSet *reg_parseList(const char *text) {
  BitSet *s = nullptr;
  bool added = false;
  const char *seps = ", \t\n]";
  const char *p = text;
  for (;;) {
    p += strspn(p, seps);
    if (!*p) break;
    size_t len = strcspn(p, seps);
    seps = ", \t]";
    // The name must match in length and in every byte, so a prefix is not enough. Pseudo registers
    // cannot be named in a list.
    uint32_t found = 0;
    for (uint32_t n = 1; n <= REG_LAST && !found; n++)
      if (regTable[n - 1].kind < REG_KIND_PSEUDO && strlen(regTable[n - 1].name) == len &&
          !memcmp(regTable[n - 1].name, p, len))
        found = n;
    if (found) {
      reg_addExpanded(&s, found);
      added = true;
    } else {
      char word[128];
      snprintf(word, sizeof word, "%.*s", (int)(len < 120 ? len : 120), p);
      alert_num(749, word);
    }
    p += len;
  }
  const BitSet *r = added ? reg_internSet(s) : nullptr;
  bitset_destroy(s);
  return r;
}

// Gives the lowest number with an equal set, or 0. reg_setName searches from the top instead, so
// the two can differ where registers share a set.
uint32_t reg_ofSet(const BitSet *set) {
  for (uint32_t n = 1; n <= REG_LAST; n++)
    if (bitset_queryEqual(reg_setOf(n), set)) return n;
  return 0;
}

// The lowest kind wins; among equals a register the function has already destroyed beats one it
// has not, and otherwise the earlier member stays. With covered members of kinds 2, 0, 0 the
// second replaces the first, and the third replaces the second only if it alone is destroyed.
// Nested classes are skipped; 0 means no member fits.
uint32_t reg_pickInClass(const BitSet *set, uint32_t cls) {
  const ClassRow &c = classOf(cls);
  uint32_t best = 0;
  for (uint32_t i = 0; i < c.nmembers; i++) {
    uint32_t m = c.members[i];
    if (isTemp(m)) {
      // A temporary is the fallback: it ends the search when no register was found before it, and
      // is ignored otherwise.
      if (!best) return m;
      continue;
    }
    if (isClass(m) || !reg_setCovers(set, m)) continue;
    if (!best || rankKind(m) < rankKind(best) ||
        (rankKind(m) == rankKind(best) && destroyed(m) && !destroyed(best)))
      best = m;
  }
  return best;
}

uint32_t reg_selectInClass(const BitSet *set, uint32_t n) {
  if (isTemp(n)) return n;
  if (isClass(n)) return reg_pickInClass(set, n);
  return reg_setCovers(set, n) ? n : 0;
}

// Chooses a register for n from set. Members must lie within want when that is not empty, and
// prefer only steers the choice. Unranked, the first preferred candidate wins, else the first
// candidate; ranked, the lowest kind wins and preference decides between equal kinds.
uint32_t reg_choose(const BitSet *set, const BitSet *prefer, const BitSet *want, uint32_t n,
                    bool ranked) {
  if (isTemp(n)) return n;
  if (!isClass(n)) {
    if (reg_setCovers(set, n)) return n;
    bitset_union(&reg_conflicts, reg_setOf(n));
    return 0;
  }
  bool wanted = !bitset_queryEmpty(want);
  // With nothing to steer the choice, the plain class pick decides, and a miss records the whole
  // class as a conflict.
  if (!ranked && bitset_queryEmpty(prefer) && !wanted) {
    uint32_t r = reg_pickInClass(set, n);
    if (!r) bitset_union(&reg_conflicts, reg_setOf(n));
    return r;
  }
  // Past the shortcut above, this is the only conflict recorded: the wanted registers, when none
  // of them is in the set.
  if (wanted && !bitset_queryIntersect(set, want)) bitset_union(&reg_conflicts, want);
  const ClassRow &c = classOf(n);
  uint32_t best = 0;
  for (uint32_t i = 0; i < c.nmembers; i++) {
    uint32_t m = c.members[i], cand = 0;
    if (isTemp(m))
      cand = m;
    else if (isClass(m))
      cand = reg_pickInClass(set, m);
    else if (reg_setCovers(set, m))
      cand = m;
    if (!cand) continue;
    // Every simple register of the candidate must be wanted, not just one. Temporaries are exempt,
    // so they remain as fallback.
    if (wanted && !isTemp(cand) && !bitset_containsAll(want, reg_setOf(cand))) continue;
    bool preferred = !isTemp(cand) && bitset_queryIntersect(prefer, reg_setOf(cand));
    if (preferred && !ranked) return cand;
    // In ranked mode a preferred candidate also replaces one of equal kind, so the last preferred
    // one of the lowest kind is returned.
    if (!best || (ranked && rankKind(cand) < rankKind(best)) ||
        (ranked && preferred && rankKind(cand) <= rankKind(best)))
      best = cand;
  }
  return best;
}

// Takes the first fitting member in list order, without ranking, and descends into nested classes
// with the same want. Unlike in reg_choose, sharing one register with want is enough.
uint32_t reg_chooseWanted(const BitSet *set, uint32_t n, const BitSet *want) {
  if (isTemp(n)) return n;
  if (bitset_queryEmpty(want)) return reg_selectInClass(set, n);
  if (!isClass(n)) return reg_setCovers(set, n) && reg_setMeets(want, n) ? n : 0;
  const ClassRow &c = classOf(n);
  for (uint32_t i = 0; i < c.nmembers; i++) {
    uint32_t m = c.members[i];
    if (isTemp(m)) return m;
    uint32_t r = isClass(m) ? reg_chooseWanted(set, m, want)
                            : (reg_setCovers(set, m) && reg_setMeets(want, m) ? m : 0);
    if (r) return r;
  }
  return 0;
}

namespace {
// Appends a register or temporary number's name to buf at *len.
void appendName(char *buf, size_t cap, size_t *len, uint64_t n) {
  int w;
  // The test for addresses has to come before the one for sized temporaries, since addresses also
  // exceed TEMPREG. With TEMPREG 100, 102 gives "TEMPREG2", 0x10000 gives "U10000" and the unused
  // 88 gives "58".
  if (n && n <= REG_LAST)
    w = snprintf(buf + *len, cap - *len, "%s", regTable[n - 1].name);
  else if (n == TEMPREG)
    w = snprintf(buf + *len, cap - *len, "TEMPREG");
  else if (n > 65535)
    w = snprintf(buf + *len, cap - *len, "U%lX", (unsigned long)n);
  else if (n > TEMPREG)
    w = snprintf(buf + *len, cap - *len, "TEMPREG%lu", (unsigned long)(n - TEMPREG));
  else
    w = snprintf(buf + *len, cap - *len, "%lX", (unsigned long)n);
  // snprintf returns the length it wanted, not what fitted. Clamping to cap - 1 keeps len on the
  // terminator: cap 200, len 195 and a 10-character name give 199.
  if (w > 0) *len = *len + (size_t)w < cap ? *len + (size_t)w : cap - 1;
}
} // namespace

const char *reg_name(uint64_t n) {
  size_t len = 0;
  nameBuf[0] = 0;
  // isClass sees only the low 32 bits; the second test keeps a larger value such as 0x100000059
  // from being taken for class 89.
  if (isClass((uint32_t)n) && n < MAXREG) {
    const ClassRow &c = classOf((uint32_t)n);
    nameBuf[len++] = '(';
    // A member that is itself a class is not expanded but printed as its hex number, 92 as "5C".
    for (uint32_t i = 0; i < c.nmembers; i++) {
      if (i) nameBuf[len++] = '|';
      // a temporary of the node's size is just "TEMPREG"
      appendName(nameBuf, sizeof nameBuf - 2, &len, c.members[i]);
    }
    nameBuf[len++] = ')';
    nameBuf[len] = 0;
    return nameBuf;
  }
  appendName(nameBuf, sizeof nameBuf, &len, n);
  return nameBuf;
}

const char *reg_setName(const BitSet *set) {
  static char buf[400];
  if (bitset_queryEmpty(set)) return "[]";
  for (uint32_t n = REG_LAST; n >= 1; n--)
    if (bitset_queryEqual(reg_setOf(n), set)) {
      snprintf(buf, sizeof buf, "[%s]", regTable[n - 1].name);
      return buf;
    }
  // Leaves room in the 400 bytes for "+more...", the closing bracket and the terminator: 378 + 8 +
  // 2 = 388.
  const size_t limit = 378;
  size_t len = 0;
  buf[len++] = '[';
  bool first = true;
  for (uint64_t m = 0; m < BITSET_M; m++) {
    if (!bitset_contains(set, m)) continue;
    // Consecutive numbers are joined into one range: {2, 3, 5} is written as the names of 2 and 3
    // with '-' between them, then '+' and the name of 5.
    uint64_t last = m;
    while (last + 1 < BITSET_M && bitset_contains(set, last + 1))
      last++;
    char part[200];
    size_t plen = 0;
    if (!first) part[plen++] = '+';
    appendName(part, sizeof part, &plen, m);
    if (last > m) {
      part[plen++] = '-';
      appendName(part, sizeof part, &plen, last);
    }
    if (len + plen > limit) {
      strcpy(buf + len, "+more...");
      len += 8;
      break;
    }
    memcpy(buf + len, part, plen);
    len += plen;
    first = false;
    // Resumes behind the range; the loop's increment steps past its last member.
    m = last;
  }
  buf[len++] = ']';
  buf[len] = 0;
  return buf;
}

bool reg_setsIntersect(const BitSet *a, const BitSet *b) {
  return bitset_queryIntersect(a, b);
}
// One shared register suffices here, whereas reg_setCovers asks for all of them.
bool reg_setMeets(const BitSet *set, uint32_t n) {
  return bitset_queryIntersect(set, reg_setOf(n));
}
bool reg_setIsEmpty(const BitSet *set) {
  return bitset_queryEmpty(set);
}
