// Interrupt levels.
#include "intr.h"
#include "alert.h"
#include "cg.h"
#include "chipinfo.h"
#include "code.h"
#include "intspec.h"
#include "options.h"
#include "psect.h"
#include "space.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "intr18.h"
#include "y18intr.h"
#endif
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {
// Tracks which interrupt level code belongs to and brings interrupt functions into one agreed
// form. Levels travel as masks in which bit 0 is main-line code and bit n is level n.
// int_registerISR turns the current mask into a level number and files the function in levelTable,
// which the level queries later search. setupInterruptFunc reconciles a function's qualifiers with
// its intspec. The remaining functions parse interrupt options and write parts of the assembly
// output. int_reset returns the shared state to its starting values.
uint32_t curLevel = 1, levelsInUse;
// The functions registered per level number; the table owns the vectors
// (int_reset and the end of the run free them).
struct level_table {
  // Indexed by level number; a slot stays null until a function is registered there.
  std::vector<Vector *> v;
  void clear() {
    for (Vector *l : v)
      if (l) vec_destroy(l);
    v.clear();
  }
  ~level_table() { clear(); }
};
level_table levelTable;
// An alias of the table's vector, so it must be defined after levelTable.
std::vector<Vector *> &levelFuncs = levelTable.v;
int undefHandling = UNDEFINTS_UNKNOWN;
int64_t ivtBase = IVTBASE_UNKNOWN;
constexpr uint64_t Q_INTERRUPT = Q_INTERRUPT_BIT, Q_FIQ = Q_FIQ_BIT, Q_LOWPRI = Q_LOW_PRIORITY;
} // namespace

void int_reset(void) {
  curLevel = 1;
  levelsInUse = 0;
  levelTable.clear();
  undefHandling = UNDEFINTS_UNKNOWN;
  ivtBase = IVTBASE_UNKNOWN;
}

bool int_isISR(const cg_symbol *fn) {
  if (!fn || !fn->s_type || !typeIsFtn(fn->s_type)) return false;
  if (typeQuals(fn->s_type) & (Q_INTERRUPT | Q_FIQ)) return true;
  if (fn->s_intspec) return true;
  return fn->s_attrs && hash_get(fn->s_attrs, cache_string("__interrupt"));
}
// Also true for null and for symbols that are not functions.
bool notISR(const cg_symbol *fn) {
  return !int_isISR(fn);
}
bool int_isMain(const cg_symbol *fn) {
  return fn && fn->s_basename && !strcmp(fn->s_basename, "_main");
}

uint32_t numIntLevels(void) {
#ifdef QV_KOR18
  return intr18_numIntLevels();
#endif
  return writer_chip && chip_hasInterrupts(writer_chip) ? 1 : 0;
}

uint32_t int_getLevelMask(void) {
  return curLevel;
}
void int_setLevelMask(uint32_t mask) {
  curLevel = mask;
}
uint32_t int_levelsInUse(void) {
  return levelsInUse;
}
// Bit 0 is masked out, so a non-zero levelsInUse means a real interrupt level is in use.
void int_addLevelMask(uint32_t mask) {
  levelsInUse |= mask & ~1u;
}
// Subtracting 1 and masking clears the lowest set bit, so anything left means a second one: 6
// leaves 4 (true), 4 leaves 0 (false). An empty mask is false too.
bool int_isMultiBit(uint32_t mask) {
  return ((mask - 1) & mask) != 0;
}

// An empty mask gives 0, the same answer as a mask with bit 0 set; callers that must tell them
// apart test the mask first.
uint32_t int_lowestLevel(uint32_t mask) {
  for (uint32_t i = 0; i < 32; i++)
    if (mask & (1u << i)) return i;
  return 0;
}
uint32_t int_highestLevel(uint32_t mask) {
  for (uint32_t i = 32; i-- > 0;)
    if (mask & (1u << i)) return i;
  return 0;
}
uint32_t int_maskToLevel(uint32_t mask) {
  return int_lowestLevel(mask);
}

// Mask 4 has bit 2 as its lowest and gives "i2"; masks 0 and 1 give an empty prefix.
const char *int_levelPrefix(uint32_t mask) {
  uint32_t l = int_lowestLevel(mask);
  return l == 0 ? "" : cache_sprintf("i%u", l);
}

// A mask that includes main-line code gets no prefix even if interrupt bits are set too, and
// neither does a function marked TR_STACK.
const char *int_curLevelPrefix(const cg_symbol *fn) {
  if (fn && (fn->s_track & TR_STACK)) return "";
  if (curLevel == 0 || (curLevel & 1)) return "";
  return int_levelPrefix(curLevel);
}

const char *levelName(uint32_t level) {
#ifdef QV_KOR18
  return intr18_levelName(level);
#endif
  if (level == 0) return "main";
  if (level == 1) return "interrupt";
  return cache_sprintf("interrupt-level %u", level);
}

// Starting from the initial mask 1 on a mid-range core, an interrupt function takes the default 2,
// which becomes both the current mask and a level in use, and is filed in slot 1. The changed
// curLevel stays in force after the call, so it also affects the next registration.
void int_registerISR(cg_symbol *fn) {
  bool isr = int_isISR(fn);
#ifdef QV_KOR18
  // The 18-series cores: a low-priority function at level 1, any other
  // interrupt function at level 2.
  uint32_t dflt = isr ? y18intr_levelMask(fn) : 2;
#else
  uint32_t dflt = 2; // level 1: no mid-range core has a second level
#endif
  uint32_t L = curLevel;
  if (isr) {
    if (L == 1) L = dflt;
    // An interrupt function cannot belong to main-line code: mask 3 becomes 2.
    L &= ~1u;
    levelsInUse |= L;
    curLevel = L;
  } else if (L == 1) {
    L = curLevel = dflt;
  }
  uint32_t n;
  // Reached with an empty mask, or by an ordinary function whose mask mixes main with other
  // levels. Slot 0 is not searched by int_getFuncLevel, which then answers 0.
  if (!L || (L & 1)) {
    alert_num(692, symCName(fn));
    n = 0;
  } else {
    // A mask with several levels is reported, yet the function is still filed, under the lowest. A
    // level above the chip's count is also stored after its message.
    n = int_lowestLevel(L);
    if (int_isMultiBit(curLevel)) alert_num(692, symCName(fn));
    if (n > numIntLevels()) alert_num(1179, symCName(fn), (int)numIntLevels());
  }
  if (levelFuncs.size() <= n) levelFuncs.resize(n + 1, nullptr);
  if (!levelFuncs[n]) levelFuncs[n] = vec_newDefault();
  Vector *v = levelFuncs[n];
#ifndef QV_KOR18
  // (The 18-series declaration check names a second handler of one
  // priority with 1506 already.)
  if (isr && !(writer_chip && chip_supportsIVT(writer_chip)))
    for (uint32_t i = 0; i < vec_size(v); i++) {
      const cg_symbol *o = (const cg_symbol *)vec_elementAt(v, i);
      // Runs before fn is added, and the test against fn keeps a repeated registration from being
      // reported as a clash with itself.
      if (o != fn && int_isISR(o)) alert_num(1506, symCName(fn), symCName(o), (int)n);
    }
#endif
  vec_add(v, fn);
}

Vector *int_getLevelFuncs(uint32_t level) {
  return level < levelFuncs.size() ? levelFuncs[level] : nullptr;
}

// Searches from the top down, so a function registered at several levels reports the highest; 0
// means none.
uint32_t int_getFuncLevel(const cg_symbol *fn) {
  for (uint32_t l = numIntLevels(); l >= 1; l--) {
    Vector *v = int_getLevelFuncs(l);
    if (v && vec_indexOf(v, fn) >= 0) return l;
  }
  return 0;
}

// The vector is built anew on each call, so changing it does not disturb the level table.
Vector *int_allLevelFuncs(void) {
  Vector *all = vec_newDefault();
  for (uint32_t l = 1; l <= numIntLevels(); l++)
    if (Vector *v = int_getLevelFuncs(l)) vec_addAll(all, v);
  return all;
}

void int_setUndefHandling(const char *text) {
  // The index found is stored as the setting, so the order must match the UNDEFINTS_ constants. An
  // unknown word leaves the setting as it was.
  static const char *const names[] = {"unknown", "ignore", "reset", "swbp", "selfjmp"};
  for (int i = 0; i < 5; i++)
    if (!strcasecmp(text, names[i])) {
      undefHandling = i;
      return;
    }
  alert_num(1236, "undefints", text);
}
int int_getUndefHandling(void) {
  return undefHandling;
}

void int_setIvtBase(const char *text) {
  if (!strcmp(text, "none")) {
    ivtBase = IVTBASE_NONE;
    return;
  }
  if (!strcmp(text, "default")) {
    ivtBase = IVTBASE_DEFAULT;
    return;
  }
  const char *p = text;
  // The number is read as hexadecimal with or without the prefix, so "100" means 256. A bare "0x"
  // leaves no digits and is rejected.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  bool ok = *p != 0;
  for (const char *q = p; *q; q++)
    if (!isxdigit((unsigned char)*q)) ok = false;
  // Fifteen hex digits are 60 bits, so an accepted value cannot overflow the signed 64-bit base.
  if (!ok || strlen(p) > 15) {
    alert_num(1236, "ivtinit", text);
    return;
  }
  ivtBase = (int64_t)strtoll(p, nullptr, 16);
}
int64_t int_getIvtBase(void) {
  return ivtBase;
}

// ---- interrupt functions and the end of the program ----
namespace {
constexpr uint64_t Q_HIGHPRI = Q_HIGH_PRIORITY, Q_REENT = Q_REENTRANT, Q_MINQ = Q_MINQCG;

// Strips every qualifier and puts back all but the given bits, so unrelated qualifiers survive.
void dropQual(cg_symbol *fn, uint64_t bits) {
  uint64_t q = typeQuals(fn->s_type);
  fn->s_type = typeQualify(typeNoQual(fn->s_type), q & ~bits);
}
} // namespace

void setupInterruptFunc(cg_symbol *fn) {
  if (!fn || !fn->s_type || !typeIsFtn(fn->s_type)) return;
  uint64_t q = typeQuals(fn->s_type);
  // Done before the undefined test, so even a declaration without a body switches the option on.
  if (q & Q_MINQ) cg_opt.minqcg |= 1;
  if (fn->s_flags & SF_UNDEFINED) return;
  // Folding this qualifier into Q_INTERRUPT leaves later code a single one to test.
  if (q & Q_FIQ) {
    dropQual(fn, Q_FIQ);
    fn->s_type = typeMergeQual(fn->s_type, Q_INTERRUPT);
  }
  // The qualifier and TR_STACK must go together: int_curLevelPrefix reads the flag, not the type.
  auto dropReentrant = [fn]() {
    if (!(typeQuals(fn->s_type) & Q_REENT)) return;
    alert_num(1469, "reentrant/software", symCName(fn));
    dropQual(fn, Q_REENT);
    fn->s_track &= ~(uint64_t)TR_STACK;
  };
  if (int_isMain(fn)) {
    dropReentrant();
    return;
  }
  // A priority can sit in the qualifiers or in the intspec, and both must be cleared: the merge
  // near the end of setupInterruptFunc would otherwise copy it from the intspec back into the
  // type.
  auto dropPriorities = [fn]() {
    if (typeQuals(fn->s_type) & Q_LOWPRI) {
      alert_num(1324, "low_priority");
      dropQual(fn, Q_LOWPRI);
    }
    if (fn->s_intspec && fn->s_intspec->isp_loPriority) {
      alert_num(1421, "low_priority", "__interrupt");
      fn->s_intspec->isp_loPriority = 0;
    }
    if (typeQuals(fn->s_type) & Q_HIGHPRI) {
      alert_num(1324, "high_priority");
      dropQual(fn, Q_HIGHPRI);
    }
    if (fn->s_intspec && fn->s_intspec->isp_hiPriority) {
      alert_num(1421, "high_priority", "__interrupt");
      fn->s_intspec->isp_hiPriority = 0;
    }
  };
  if (!int_isISR(fn)) {
    dropPriorities();
    return;
  }
#ifndef QV_KOR18
  // (The 18-series cores have both priorities: an interrupt function keeps
  // its low_priority or high_priority.)
  dropPriorities();
#endif
  // On a chip without interrupts the function is demoted; the intspec has to go as well, because
  // int_isISR accepts a function on that alone.
  if (numIntLevels() == 0) {
    alert_num(1505);
    dropQual(fn, Q_INTERRUPT | Q_LOWPRI | Q_HIGHPRI);
    isp_free(fn->s_intspec);
    fn->s_intspec = nullptr;
    return;
  }
  // The specification: the chip's vector address is the default base.
  intspec *sp = fn->s_intspec;
  if (!sp) {
    sp = fn->s_intspec = isp_new();
    sp->isp_loPriority = (typeQuals(fn->s_type) & Q_LOWPRI) != 0;
    sp->isp_hiPriority = (typeQuals(fn->s_type) & Q_HIGHPRI) != 0;
  } else if (typeQuals(fn->s_type) & Q_LOWPRI) {
    sp->isp_loPriority = 1;
  }
  // The default applies only when the specification names no address of its own.
  if (numset_queryEmpty(sp->isp_baseAddrs))
    numset_add(sp->isp_baseAddrs, writer_chip ? chip_getIntVector(writer_chip) : 4);
  // Makes the type agree with the specification, so a function recognised only by its attribute or
  // intspec carries Q_INTERRUPT from here on.
  fn->s_type = typeMergeQual(fn->s_type, Q_INTERRUPT | (sp->isp_loPriority ? Q_LOWPRI : 0) |
                                             (sp->isp_hiPriority ? Q_HIGHPRI : 0));
  dropReentrant();
}

void assignVectors(void) {
#ifdef QV_KOR18
  // The 18-series chips with a vector table.
  y18intr_assignVectors();
#endif
  // No mid-range core has a vectored interrupt table.
}

// Vectors are assigned first, since the tables are written from that assignment, and the program
// tail comes last.
void outputProgram(void) {
  assignVectors();
#ifdef QV_KOR18
  y18intr_writeTables();
#endif
  emitProgramTail();
}

void emitIvtBase(void) {
#ifdef QV_KOR18
  y18intr_emitIvtBase();
#endif
  // Only a table made by assignVectors has a base to select, and the
  // mid-range cores get none: whatever --ivtinit chose selects nothing.
}

void noteAbsInitError(const cg_symbol *sym) {
  // The feature-scan pass stays silent.
  if (cg_opt.featureScan) return;
  if ((typeQuals(sym->s_type) & Q_EEPROM) || (sym->s_space && sym->s_space->v_space == 3))
    alert_num(2027, symCName(sym), "EEPROM");
  else
    alert_num(1349, symCName(sym));
}

const char *arithHelperSuffix(const cg_node *node) {
  switch (typeArith(node->t_type)) {
  case AR_SIGNED:
    return "a";
  case AR_UNSIGNED:
  case AR_LOGICAL:
    return "l";
  case AR_FLOAT:
    return "f";
  default:
    return "";
  }
}

// Each row writes one general macro and n numbered wrappers around it. Positions count bytes, so i
// * step steps by the item's size: word2 expands to getword(val,4), a shift by 32 bits masked with
// 0xffff.
void emitByteMacros(void) {
  static const struct {
    const char *get, *name, *mask;
    uint32_t n, step;
  } rows[] = {{"getbyte", "byte", "0xff", 8, 1},
              {"getword", "word", "0xffff", 4, 2},
              {"gettword", "tword", "0xffffff", 3, 3},
              {"getdword", "dword", "0xffffffff", 2, 4}};
  for (auto &r : rows) {
    asm_printf("%s\tmacro\tval,pos\n\t(((val) >> (8 * pos)) and %s)\nendm\n", r.get, r.mask);
    for (uint32_t i = 0; i < r.n; i++)
      asm_printf("%s%u\tmacro\tval\n\t(%s(val,%u))\nendm\n", r.name, i, r.get, i * r.step);
  }
}

// Gives 0 both without a chip and when the chip has no FSR1L, so a caller cannot tell those cases
// from an address of 0.
uint32_t framePtrAddress(void) {
  if (!writer_chip) return 0;
  sfr_rec *s = chip_findSFR(const_cast<chipinfo_t *>(writer_chip), "FSR1L");
  return s ? s->sfr_address : 0;
}
