// The named pointer classes, by the flags of the pointer's record.
#include "ptrkind18.h"
#include "optim/ptrflags.h"
#include "ptrgraph.h"

// Works out what a pointer may reach, how many bytes it takes and which kind id it has, from its
// record's flags and the run's settings. ptrkind18_is reads the flags as they stand, whereas
// ptrkind18_pointSize and ptrkind18_pointerKindId first rebuild them from the targets in
// classifyRecord and then apply the size and kind rules. Settings travel in a ptrkind18_env
// snapshot; its farCodePointer can be raised during sizing and is written back by keepEvidence.
// ptrkind18_checkSpaceQual reads the marks the target walk leaves, so the record must have been
// classified before it.
bool ptrkind18_mayTargetRam(const ptr_target *p) {
  return p && (ptr_anyBank(p) || ptr_hasAnyFlags(p, PF_COMMON, PF_ANYBANK, 0u));
}

namespace {

bool has(const ptr_target *p, uint32_t id) {
  return ptr_hasFlag(p, id);
}
bool noFlags(const ptr_target *p) {
  return !p->p_flags || ptrset_queryEmpty(p->p_flags);
}

// Program memory only, nothing a table read of a byte or word cannot
// reach.
bool codeOnly(const ptr_target *p) {
  return has(p, PF_CODEM) && !ptrkind18_mayTargetRam(p) &&
         !ptr_hasAnyFlags(p, PF_INSTRINVAR, PF_STACKVAR, PF_SECCONST, PF_WARNED, PF_FAR, 0u);
}

} // namespace

bool ptrkind18_is(const ptr_target *p, uint32_t size, ptrkind18_class c) {
  // Stands before the null return because this class accepts a missing record; the !p test also
  // has to come first, since noFlags reads through p.
  if (c == PK18_MIXED_TRI && size == 3 && (!p || noFlags(p) || ptr_isOnlyFlag(p, PF_NULL)))
    return true;
  if (!p) return false;
  // The null pointer: NULL is its one flag (a record not yet classified,
  // with no flag at all, is no null pointer).
  if (c == PK18_NULL) return ptr_isOnlyFlag(p, PF_NULL);
  // Indexed by the class value, so it must follow the order of ptrkind18_class. Entry 0 belongs to
  // PK18_NULL, which has returned by now.
  static const uint8_t sizes[] = {0, 1, 1, 2, 2, 2, 3, 3};
  if (size != sizes[c]) return false;
  const bool ram = ptrkind18_mayTargetRam(p);
  switch (c) {
  case PK18_BANK0_BYTE:
    return has(p, PF_BANK0) && !ptr_flagsWithin(p, PF_NULL, PF_BANK0, 0u);
  case PK18_CODE_BYTE:
  case PK18_CODE_WORD:
    return codeOnly(p);
  case PK18_DATA_WORD:
    // Only the absence of flags is asked for, so a record with no flags passes as a data word.
    return !ptr_hasAnyFlags(p, PF_CODEM, PF_FAR, 0u);
  case PK18_MIXED_WORD:
    return has(p, PF_CODEM) && ram;
  case PK18_CODE_TRI:
    return !ram && ptr_hasAnyFlags(p, PF_CODEM, PF_ABSCONST, PF_SECCONST, 0u);
  case PK18_MIXED_TRI:
    return ram && ptr_hasAnyFlags(p, PF_CODEM, PF_FAR, PF_ABSCONST, PF_SECCONST, 0u);
  case PK18_NULL:
    break;
  }
  return false;
}

// ---- pointer sizes and kinds ---------------------------------------------------
#include "alert.h"
#include "chipinfo.h"
#include "chipopt18.h"
#include "code.h"
#include "compat18.h"
#include "options.h"
#include "psect.h"
#include "psect18.h"
#include "space.h"
#include "storage.h"
#include "sym.h"
#include "tblptr18.h"
#include "types.h"
#include <algorithm>

ptrkind18_env ptrkind18_envNow(void) {
  // Pointers into the const data are as wide as where it fits asks: it is
  // measured (once) before the first pointer of the completed graph is
  // sized, not only when the program is written.
  if (pointGraphCompleted && !tblptr18_constNoted()) psect18_measure();
  ptrkind18_env e{};
  e.legacy = compat18_legacyMode();
  e.cpSize = chipopt18.cpSize;
  e.fullPointers = chipopt18.fullPointers;
  e.globopt = cg_opt.optLevel;
  e.minqcg = cg_opt.minqcg != 0;
  // Without a chip both values are 0, and outside the legacy modes code pointers then come out as
  // two bytes.
  e.romTop = writer_chip ? writer_chip->romtop : 0;
  e.accessBank = writer_chip ? chip_getAccessRAMBank(writer_chip) : 0;
  e.graphComplete = pointGraphCompleted;
  e.constSize = tblptr18_constSize();
  e.constLowest = tblptr18_constLowest();
  e.constMedium = constFitsMedium();
  e.act = e.minqcg ? 3 : activeTblptrBytes();
  e.farCodePointer = tblptr18_farCodePointer();
  return e;
}

uint32_t ptrkind18_accessFlag(const ptrkind18_env &e) {
  // Relies on the bank flag ids being consecutive. With access bank 0 the result is PF_BANK0
  // itself, so the two flags cannot be told apart then.
  return PF_BANK0 + e.accessBank;
}

uint32_t ptrkind18_codePtrSize(const ptrkind18_env &e) {
  if (e.legacy) return e.cpSize;
  // Two bytes reach 0xFFFF: a romTop of 0xFFFF gives 2, one of 0x1FFFF gives 3.
  return e.romTop >= 0x10000 ? 3 : 2;
}

uint32_t ptrkind18_funcPtrSize(ptrkind18_env &e, const ptrkind18_var &s) {
  if (!e.legacy) return e.romTop > 0xffff ? 3 : 2;
  if (s.known && s.far) {
    e.farCodePointer = true;
    return 3;
  }
  if (s.known && s.near) return 2;
  // A record with no pointer variable cannot say near or far, so it gets 3 once a far pointer has
  // been sized. The answer thus depends on what was sized earlier; a known pointer without either
  // qualifier keeps cpSize.
  if (!s.known && e.farCodePointer) return 3;
  return e.cpSize;
}

uint32_t ptrkind18_dataPtrSize(const ptrkind18_env &e) {
  if (e.legacy) return e.cpSize;
  return e.graphComplete ? 2 : 3;
}

namespace {

bool onlyNullOrNone(const ptr_target *p) {
  return !p->p_flags || ptrset_queryEmpty(p->p_flags) || ptr_isOnlyFlag(p, PF_NULL);
}
// Data memory only (FAR allowed when far is set).
bool ramOnly(const ptr_target *p, bool far) {
  if (ptr_hasAnyFlags(p, PF_CODEM, PF_EEPROM, PF_ABSCONST, PF_SECCONST, PF_FUNC, 0u)) return false;
  if (!far && ptr_hasFlag(p, PF_FAR)) return false;
  // At least one data flag is required, so an empty record is neither RAM-only here nor
  // program-only in romOnly. NULL counts as a data flag, which makes a null-only record RAM-only.
  return ptr_anyBank(p) || ptr_hasAnyFlags(p, PF_NULL, PF_ANYBANK, PF_STACKVAR, PF_COMMON, 0u);
}
// Program memory only.
bool romOnly(const ptr_target *p) {
  if (ptr_anyBank(p) || ptr_hasAnyFlags(p, PF_NULL, PF_ANYBANK, PF_STACKVAR, PF_COMMON, PF_FAR, 0u))
    return false;
  return ptr_hasAnyFlags(p, PF_CODEM, PF_ABSCONST, PF_SECCONST, PF_FUNC, 0u);
}

// The flags among the access-bank flag, ANYBANK, CODEM, FAR (and, for
// the kinds, STACKVAR) as bits.
enum : uint32_t { C_ACCESS = 1, C_ANYBANK = 2, C_CODEM = 4, C_FAR = 8, C_STACKVAR = 16 };
// Callers compare the result as a whole, so it shows just these flags. ABSCONST, SECCONST, NULL or
// a bank other than the access bank leave no bit and are tested separately where they matter.
uint32_t classBits(const ptrkind18_env &e, const ptr_target *p, bool stackvar) {
  uint32_t c = 0;
  if (ptr_hasFlag(p, ptrkind18_accessFlag(e))) c |= C_ACCESS;
  if (ptr_hasFlag(p, PF_ANYBANK)) c |= C_ANYBANK;
  if (ptr_hasFlag(p, PF_CODEM)) c |= C_CODEM;
  if (ptr_hasFlag(p, PF_FAR)) c |= C_FAR;
  if (stackvar && ptr_hasFlag(p, PF_STACKVAR)) c |= C_STACKVAR;
  return c;
}
bool placedConst(const ptr_target *p) {
  return ptr_hasAnyFlags(p, PF_ABSCONST, PF_SECCONST, 0u);
}
// The const data fits the small area (a one-byte offset from below 64 KB).
bool smallConst(const ptrkind18_env &e, uint32_t lowestLimit) {
  // A size of 0 means no const data was noted and does not count as small, so pointers stay wider.
  // 253 bytes still fit, 254 do not.
  return e.constSize > 0 && e.constSize <= 253 && e.constLowest <= lowestLimit;
}
// Const data at fixed places or beyond the medium area needs all three
// bytes.
uint32_t wideOrWord(const ptrkind18_env &e, const ptr_target *p, uint32_t word) {
  return placedConst(p) || !e.constMedium ? 3 : word;
}
bool aboveWord(const ptrkind18_env &e) {
  return e.romTop > 0xffff;
}

} // namespace

uint32_t ptrkind18_sizeOfFlags(ptrkind18_env &e, const ptr_target *p, const ptrkind18_var &s,
                               uint32_t c) {
  // The size asked for by function targets is a lower bound: c = 0 gives word 2 and narrow 1, c =
  // 3 gives 3 for both.
  const uint32_t word = std::max(c, 2u), narrow = c ? c : 1;
  // A __ram or __rom qualifier on the target settles the size before the flags are looked at.
  if (s.known && s.ram) return word;
  if (s.known && s.rom) return aboveWord(e) ? 3 : word;
  if (e.minqcg) {
    if (ptr_hasFlag(p, PF_FAR)) return 3;
    if (romOnly(p)) return aboveWord(e) ? 3 : word;
    // Null-only records must be kept out of this test, because ramOnly accepts NULL and would size
    // them as data. They fall through to the last return and get 3 above 64 KB.
    if (!onlyNullOrNone(p)) return ramOnly(p, false) ? word : 3;
    return aboveWord(e) ? 3 : word;
  }
  if (e.legacy) {
    if (ptr_hasFlag(p, PF_FAR)) return 3;
    if (ptr_hasFlag(p, PF_CODEM)) return std::max(c, e.cpSize);
    return word;
  }
  // When this is set, the two one-byte results below are ruled out.
  const bool full = e.fullPointers || e.globopt < 2;
  const bool inFrame = ptr_hasAnyFlags(p, PF_STACKVAR, PF_INSTRINVAR, 0u);
  switch (classBits(e, p, false)) {
  case C_FAR:
    return 3;
  case C_CODEM:
    // With 200 bytes of const data from 0x0800, level 2, no -Pptr and c = 0, the pointer takes one
    // byte. If its targets include a stack variable it takes two, and with const data at fixed
    // places the next line gives three.
    if (!full && smallConst(e, 0xffff) && !placedConst(p)) return inFrame ? word : narrow;
    return wideOrWord(e, p, word);
  case C_ACCESS:
    if (full) return word;
    // One byte is possible only in bank 0 and only if null is not among the values.
    return e.accessBank == 0 && !inFrame && !ptr_hasFlag(p, PF_NULL) ? narrow : word;
  case C_ANYBANK:
  case C_ANYBANK | C_ACCESS:
    return word;
  case 0:
    // None of the access, ANYBANK, CODEM or FAR flags is set here. A void pointer that has NULL
    // and some further flag, such as FUNC, is sized like a function pointer.
    if (ptr_hasFlag(p, PF_NULL) && !ptr_isOnlyFlag(p, PF_NULL) && s.known && s.toVoid) {
      uint32_t f = ptrkind18_funcPtrSize(e, s);
      return inFrame && f < 2 ? word : f;
    }
    return std::max(c, ptrkind18_codePtrSize(e));
  default:
    // Mixtures end here: CODEM with ANYBANK takes two bytes while the const data fits the medium
    // area and none is at a fixed place, otherwise three.
    return wideOrWord(e, p, word);
  }
}

uint32_t ptrkind18_kindOfFlags(const ptrkind18_env &e, const ptr_target *p, const ptrkind18_var &s,
                               uint32_t n) {
  // For a pointer without a more specific kind, the size doubles as the id: two bytes give kind 2.
  const uint32_t generic = n;
  if (s.known && s.toVoid) return generic;
  if (s.known && s.ram) return 39;
  if (s.known && s.rom) return e.romTop < 0x10000 ? 25 : 33;
  if (e.minqcg) {
    if (onlyNullOrNone(p)) return generic;
    if (romOnly(p)) return ptr_hasFlag(p, PF_FAR) || e.romTop >= 0x10000 ? 33 : 25;
    // The program-only records have returned above, so a program-memory or FAR flag found here
    // means a mixed pointer.
    if (ptr_hasAnyFlags(p, PF_CODEM, PF_EEPROM, PF_ABSCONST, PF_SECCONST, PF_FUNC, PF_FAR, 0u))
      return 36;
    if (ptr_hasAnyFlags(p, PF_NULL, PF_ANYBANK, PF_STACKVAR, PF_COMMON, 0u)) return 39;
    return ptr_anyBank(p) ? 39 : 36;
  }
  const uint32_t c = classBits(e, p, true);
  // STACKVAR is one of the bits here, so an access-bank pointer that also reaches stack variables
  // fails this equality and gets 39 below.
  if (c == C_ACCESS) {
    if (e.fullPointers || ptr_hasFlag(p, PF_NULL) || e.globopt < 2) return 39;
    return e.accessBank == 0 ? 30 : 39;
  }
  if ((c & (C_ACCESS | C_ANYBANK | C_STACKVAR)) && !(c & (C_CODEM | C_FAR))) return 39;
  if (c != C_CODEM) {
    if (c == C_FAR) return 33;
    if (!c) return generic;
    // A mixed two-byte pointer is told apart by how many table-pointer bytes vary: 2 gives 35, 3
    // gives 34, another count the generic id.
    if (n == 2) return e.act == 2 ? 35 : e.act == 3 ? 34 : generic;
    return n == 3 ? 36 : generic;
  }
  // Comes first because const data at a fixed place may lie outside the small and medium areas.
  if (placedConst(p)) return 33;
  const uint32_t tableWord = e.act == 2 ? 25 : 32;
  // Kind 31 needs a level above 1 and no -Pptr, the same settings under which
  // ptrkind18_sizeOfFlags allows one byte.
  if (smallConst(e, 0xffff)) return e.globopt > 1 && !e.fullPointers ? 31 : tableWord;
  return e.constMedium ? tableWord : 33;
}

namespace {

cg_type *bareOf(cg_type *t) {
  // An array of pointers is treated as its element. The bound of 64 steps ends the loop on a
  // cyclic type chain.
  for (int guard = 0; t && guard < 64 && (t->t_item == T_QUAL || t->t_item == T_ARRAY); guard++)
    t = t->t_sub;
  return t;
}
// The pointer variable a record belongs to, as the sizes read it.
ptrkind18_var varOf(const cg_symbol *sym) {
  ptrkind18_var v{};
  cg_type *t = sym ? bareOf(sym->s_type) : nullptr;
  // With no symbol or a type that is no pointer, known stays false, and the qualifier rules are
  // then skipped.
  if (!t || t->t_item != T_PTR) return v;
  v.known = true;
  uint64_t q = typeQuals(t->t_sub);
  v.ram = q & Q_RAM, v.rom = q & Q_ROM, v.far = q & Q_FAR, v.near = q & Q_NEAR;
  cg_type *base = typeNoQual(t->t_sub);
  v.toVoid = base && base->t_item == T_BASIC && base->t_size == 0 && !typeIsFtn(base);
  return v;
}
const cg_symbol *funcOf(const cg_symbol *s) {
  // Starts at the owner, so a function symbol is not reported as its own function.
  for (const cg_symbol *o = s->s_owner; o; o = o->s_owner)
    if (o->s_type && typeIsFtn(o->s_type)) return o;
  return nullptr;
}
constexpr uint64_t SF_FAR_OBJECT = 1ull << 16; // an object that may be anywhere

// The flags one data or program-memory object T adds to the record.
void addObject(const ptrkind18_env &e, ptr_target *rec, ptr_target *t, cg_symbol *pointer) {
  cg_symbol *T = t->p_sym;
  const cg_symbol *fn = funcOf(T);
  // Globals and statics are left out because they do not live in the function's stack frame. There
  // is no return here: the flags for the object's space are added as well.
  if (fn && (fn->s_track & TR_STACK) && T->s_storage != ST_GLOBAL && T->s_storage != ST_STATIC) {
    ptr_addFlag(rec, PF_STACKVAR);
    ptr_addXFlag(t, PF_RAMTARGET);
  }
  if ((T->s_track & TR_VOLUSE) && pointer) pointer->s_track |= 0x200000;
  const varspace *v = T->s_space;
  // A member carries no placement of its own when the aggregate is placed, so the owner's address
  // and section are checked too.
  const cg_symbol *owner = (T->s_flags & SF_MEMBER) ? T->s_owner : nullptr;
  if (v && v->v_space == 0) {
    ptr_addFlag(rec, PF_CODEM);
    ptr_addXFlag(t, PF_ROMTARGET);
    if ((T->s_flags & SF_ABSADDR) || (owner && (owner->s_flags & SF_ABSADDR)))
      ptr_addFlag(rec, PF_ABSCONST);
    if (T->s_section || (owner && owner->s_section)) ptr_addFlag(rec, PF_SECCONST);
    if (T->s_flags & SF_FAR_OBJECT) ptr_addFlag(rec, PF_FAR);
    return;
  }
  const uint64_t q = T->s_type ? typeQuals(T->s_type) : 0;
  if (v && v->v_space == -1) {
    ptr_addFlag(rec, PF_NULL);
    ptr_addXFlag(t, PF_NULL);
  } else if ((q & Q_CONST) && T->s_storage != ST_PARAM && T->s_storage != ST_AUTO &&
             !(T->s_flags & SF_CACHED)) {
    // Reached when the space is not program memory: a const object that is no parameter, auto or
    // cached object still counts as a program-memory target.
    ptr_addXFlag(t, PF_ROMTARGET);
    ptr_addFlag(rec, PF_CODEM);
    if (T->s_flags & SF_FAR_OBJECT) ptr_addFlag(rec, PF_FAR);
  } else if (q & Q_FAR) {
    // No target mark is set here; ptrkind18_checkSpaceQual recognises such targets by their Q_FAR
    // qualifier.
    ptr_addFlag(rec, PF_FAR);
  } else if (T->s_flags & SF_FAR_OBJECT) {
    // The same object flag that means FAR in program memory means ANYBANK in data memory.
    ptr_addXFlag(t, PF_RAMTARGET);
    ptr_addFlag(rec, PF_ANYBANK);
  } else if (v && (v->v_bank == -1 || v->v_bank == 0)) {
    ptr_addFlag(rec, v->v_bank == -1 ? ptrkind18_accessFlag(e) : PF_BANK0);
    ptr_addXFlag(t, PF_RAMTARGET);
  } else {
    // An object in another bank, or with no space assigned, is widened to ANYBANK instead of
    // getting its own bank flag.
    ptr_addFlag(rec, PF_ANYBANK);
    ptr_addXFlag(t, PF_RAMTARGET);
  }
  // An object placed at address 0 of data memory has the null pointer's
  // value: once per object (at its declaration), outside trial generation.
  if ((T->s_flags & SF_ABSADDR) && T->s_absaddr == 0 && v && v->v_space == 1 && !asm_muted() &&
      !pseudoTargetKind(T)) {
    symErrPos(T);
    alert_numOnce(1413, symCName(T));
  }
}

// Steps of the sizing that recompute the record's flags from its targets;
// the size its function targets ask for goes to *c.
void walkTargets(ptrkind18_env &e, ptr_target *rec, const ptrkind18_var &s, uint32_t *c) {
  // The vector is this function's to release, so the loop must run on to vec_destroy; skipped
  // targets use continue, not return.
  Vector *targets = rec->p_pointees ? ptrset_vector(rec->p_pointees) : nullptr;
  for (uint32_t i = 0; targets && i < vec_size(targets); i++) {
    ptr_target *t = (ptr_target *)vec_elementAt(targets, i);
    cg_symbol *T = t->p_sym;
    if (!T) continue;
    pseudo_target k = pseudoTargetKind(T);
    if (k == PSEUDO_NULL) {
      ptr_addFlag(rec, PF_NULL);
      if (s.toVoid) *c = ptrkind18_funcPtrSize(e, s);
    } else if (k == PSEUDO_DEFAULT) {
      // This target counts as being in both memories. CODEM with ANYBANK makes the pointer mixed,
      // and ABSCONST makes wideOrWord return three bytes.
      ptr_addFlag(rec, PF_CODEM), ptr_addFlag(rec, PF_ANYBANK), ptr_addFlag(rec, PF_ABSCONST);
      ptr_addXFlags(t, PF_ROMTARGET, PF_RAMTARGET, 0u);
    } else if (T->s_type && typeIsFtn(T->s_type)) {
      cg_type *pt = rec->p_sym ? bareOf(rec->p_sym->s_type) : nullptr;
      // A function target that fails both conditions adds neither a flag nor a size.
      if ((pt && pt->t_item == T_PTR && pt->t_arith == 0) ||
          (cg_opt.stackModel & (STACK_HYBRID | STACK_REENTRANT))) {
        *c = ptrkind18_funcPtrSize(e, s);
        ptr_addFlag(rec, PF_FUNC);
      }
    } else {
      addObject(e, rec, t, rec->p_sym);
    }
  }
  if (targets) vec_destroy(targets);
}

// The flags of a record (not null) recomputed from its targets; *c gets
// the size its function targets ask for.  False for a function pointer,
// whose size is the code pointers'.
bool classifyRecord(ptrkind18_env &e, ptr_target *rec, ptrkind18_var *var, uint32_t *c) {
  if (!rec->p_flags) rec->p_flags = ptrflags_newSet();
  // Results of an earlier walk must go first, or an old ANYBANK would keep the pointer wide after
  // its targets changed. Flags not listed here, such as STACKVAR, ABSCONST, SECCONST and FUNC,
  // stay in the set from call to call.
  for (uint32_t id : {ptrkind18_accessFlag(e), (uint32_t)PF_ANYBANK, (uint32_t)PF_CODEM,
                      (uint32_t)PF_FAR, (uint32_t)PF_WARNED, (uint32_t)PF_NULL})
    if (const ptr_flag *f = ptrflags_get(id)) ptrset_remove(rec->p_flags, f);
  *var = varOf(rec->p_sym);
  *c = var->known && var->toVoid ? ptrkind18_funcPtrSize(e, *var) : 0;
  // A function pointer skips the walk, so its targets get no RAM or ROM marks.
  if (pointIsFtnPtr(rec)) {
    ptr_addFlag(rec, PF_FUNC);
    return false;
  }
  walkTargets(e, rec, *var, c);
  return true;
}

// The size of a record under e; e collects the far-code-pointer evidence.
uint32_t sizeRecord(ptrkind18_env &e, ptr_target *rec, ptrkind18_var *var) {
  *var = {};
  if (!rec) return ptrkind18_dataPtrSize(e);
  uint32_t c = 0;
  if (!classifyRecord(e, rec, var, &c)) return ptrkind18_funcPtrSize(e, *var);
  return ptrkind18_sizeOfFlags(e, rec, *var, c);
}

void keepEvidence(const ptrkind18_env &e) {
  // The noted state is only ever raised, and later snapshots pick it up through ptrkind18_envNow.
  if (e.farCodePointer && !tblptr18_farCodePointer()) tblptr18_noteFarCodePointer();
}

} // namespace

uint32_t ptrkind18_pointSize(ptr_target *rec) {
  ptrkind18_env e = ptrkind18_envNow();
  ptrkind18_var var;
  uint32_t n = sizeRecord(e, rec, &var);
  keepEvidence(e);
  return n;
}

void ptrkind18_classify(ptr_target *rec) {
  if (!rec) return;
  ptrkind18_env e = ptrkind18_envNow();
  ptrkind18_var var;
  uint32_t c = 0;
  // The size in c is dropped, but working it out can meet a far function pointer, so the evidence
  // is still kept.
  classifyRecord(e, rec, &var, &c);
  keepEvidence(e);
}

uint32_t ptrkind18_pointerKindId(ptr_target *rec) {
  ptrkind18_env e = ptrkind18_envNow();
  ptrkind18_var var;
  // Must run before ptrkind18_kindOfFlags, which reads the flags rebuilt here and the variable
  // filled in here.
  uint32_t n = sizeRecord(e, rec, &var);
  keepEvidence(e);
  if (!rec) return n;
  if (pointIsFtnPtr(rec)) return n == 3 ? 38 : 37;
  return ptrkind18_kindOfFlags(e, rec, var, n);
}

void ptrkind18_checkSpaceQual(ptr_target *rec) {
  ptrkind18_env e = ptrkind18_envNow();
  if (!rec || !e.graphComplete || e.legacy) return;
  ptrkind18_var s = varOf(rec->p_sym);
  if (!s.known || !(s.ram || s.rom)) return;
  // A record whose flags agree with the qualifier needs no look at its targets.
  if (s.ram ? ramOnly(rec, false) : romOnly(rec)) return;
  Vector *targets = rec->p_pointees ? ptrset_vector(rec->p_pointees) : nullptr;
  for (uint32_t i = 0; targets && i < vec_size(targets); i++) {
    ptr_target *t = (ptr_target *)vec_elementAt(targets, i);
    const cg_symbol *T = t->p_sym;
    if (!T) continue;
    bool far = T->s_type && (typeQuals(T->s_type) & Q_FAR);
    // Each offending target is reported separately. A PSEUDO_DEFAULT target has both marks and so
    // is reported for either qualifier.
    if (far || ptr_hasXFlag(t, s.ram ? PF_ROMTARGET : PF_RAMTARGET))
      alert_num(1513, symCName(T), symCName(rec->p_sym), s.ram ? "__ram" : "__rom");
  }
  if (targets) vec_destroy(targets);
}
