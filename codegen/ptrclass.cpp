// Pointer target classification.
#include "ptrclass.h"
#include "alert.h"
#include "cg.h"
#include "chipinfo.h"
#include "hash.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "space.h"
#include "storage.h"
#include "strcache.h"
#include "types.h"
#include <algorithm>
#include <cstring>

namespace {
// Works out whether a pointer takes one or two bytes from where its targets live. ptrClassify
// clears the pointer record's flags, walks its pointee set and passes data targets to
// classifyData, which collects banks and PF_ flags on the pointer's record and RAM or ROM marks on
// the target's own. Ranked tests then turn the totals into a width. The linear mark of a struct is
// kept outside the record, so one call can change what a later call answers for another pointer.
constexpr uint64_t Q_RAMPTR = Q_RAM, Q_ROMPTR = Q_ROM;

cg_type *bareOf(cg_type *t) {
  // The limit of 64 steps ends the walk even if the type chain loops back on itself.
  for (int guard = 0; t && guard < 64; guard++) {
    if (t->t_item == T_QUAL || t->t_item == T_ARRAY)
      t = t->t_sub;
    else
      break;
  }
  return t;
}
// Arrays are stripped too, so an array of pointers counts as a pointer.
bool isPtrType(const cg_symbol *s) {
  cg_type *t = s ? bareOf(s->s_type) : nullptr;
  return t && t->t_item == T_PTR;
}
bool isPseudo(const cg_symbol *s, pseudo_target k) {
  return pseudoTargetKind(s) == k;
}
// A member, or an object of struct type (under qualifiers and arrays).
bool structLike(const cg_symbol *s) {
  if (s->s_flags & SF_MEMBER) return true;
  cg_type *t = bareOf(s->s_type);
  return t && t->t_item == T_STRUCT;
}
bool linearMarked(const cg_symbol *s) {
  // Passing 0 reads the mark without adding to it; markLinear is the writing side.
  return structLike(s) && (structLinearMark(s, 0) & STRUCT_LINEAR);
}
void markLinear(const cg_symbol *s) {
  if (structLike(s)) structLinearMark(s, STRUCT_LINEAR);
}
bool bigram(const varspace *v) {
  return v && (v->v_flags & 0x10);
}
// The function an object belongs to, or null.
const cg_symbol *funcOf(const cg_symbol *s) {
  // Starts at the owner, so a function symbol does not answer itself, and passes through enclosing
  // structs on the way out.
  for (const cg_symbol *o = s->s_owner; o; o = o->s_owner)
    if (o->s_type && typeIsFtn(o->s_type)) return o;
  return nullptr;
}
bool hasInit(const cg_symbol *s) {
  // An empty initializer list counts as no initializer.
  return s->s_init || (s->s_initlist && vec_size(s->s_initlist));
}

void classifyData(ptr_target *rec, ptr_target *r, cg_symbol *S, cg_symbol *P, varspace *X) {
  if ((S->s_track & TR_VOLUSE) && P) P->s_track |= 0x200000;
  const cg_symbol *fn = funcOf(S);
  // Falls through afterwards: the target still adds its size and space below. PF_STACKVAR later
  // asks for two bytes.
  if (fn && (fn->s_track & TR_STACK)) {
    ptr_addXFlag(r, PF_RAMTARGET);
    if (X && S->s_storage >= ST_GLOBAL && X->v_bank >= 0)
      ptr_addBank(rec, (uint32_t)X->v_bank);
    else
      ptr_addFlag(rec, PF_STACKVAR);
  }
  uint32_t size = typeSize(S->s_type);
  if (size > rec->p_maxsize) rec->p_maxsize = size;
  if (isPseudo(S, PSEUDO_RAM) || isPseudo(S, PSEUDO_RAM1) || !X) {
    ptr_addAllBanks(rec);
    ptr_addXFlag(r, PF_RAMTARGET);
    return;
  }
  // Set for members only, because an address or section given to the whole struct applies to its
  // members too.
  const cg_symbol *owner = (S->s_flags & SF_MEMBER) ? S->s_owner : nullptr;
  if (X->v_space == 0) {
    ptr_addFlag(rec, PF_CODEM);
    ptr_addXFlag(r, PF_ROMTARGET);
    // Address and initializer must be on the same symbol, either the target or its owner.
    if (((S->s_flags & SF_ABSADDR) && hasInit(S)) ||
        (owner && (owner->s_flags & SF_ABSADDR) && hasInit(owner)))
      ptr_addFlag(rec, PF_ABSCONST);
    if (S->s_section || (owner && owner->s_section)) ptr_addFlag(rec, PF_SECCONST);
    return;
  }
  if (X->v_space == 3) {
    ptr_addFlag(rec, PF_EEPROM);
    ptr_addXFlags(r, PF_ROMTARGET, PF_RAMTARGET, 0);
    return;
  }
  if (X->v_space == -1) {
    ptr_addFlag(rec, PF_NULL);
    return;
  }
  if (bigram(X)) {
    ptr_addAllBanks(rec);
    ptr_addFlag(rec, PF_LINEAR);
    ptr_addXFlag(r, PF_RAMTARGET);
    markLinear(S);
    return;
  }
  if (S->s_flags & SF_UNDEFINED) {
    ptr_addAllBanks(rec);
    ptr_addXFlag(r, PF_RAMTARGET);
    return;
  }
  const varspace *top = X;
  // Climbs from a nested space to DATA or the outermost space, whose number selects the case
  // below. The bank is still read from X itself.
  while (top->v_parent && strcmp(top->v_name, "DATA") != 0)
    top = top->v_parent;
  switch (top->v_space) {
  case 1: {
    ptr_addXFlag(r, PF_RAMTARGET);
    bool abs = (S->s_flags & SF_ABSADDR) || (owner && (owner->s_flags & SF_ABSADDR));
    // Without a fixed address the space tells the bank: -1 is common memory, while a section makes
    // the target count for all banks.
    if (!abs) {
      if (X->v_bank == -1)
        ptr_addFlag(rec, PF_COMMON);
      else if (S->s_section || (owner && owner->s_section))
        ptr_addAllBanks(rec);
      else if (X->v_bank >= 0) {
        bool stackOwner = false;
        for (const cg_symbol *o = S->s_owner; o; o = o->s_owner)
          stackOwner |= (o->s_track & TR_STACK) != 0;
        // Leaves out non-member objects with a TR_STACK owner, which do not count as fixed in the
        // bank of their space.
        if (!S->s_owner || !stackOwner || (S->s_flags & SF_MEMBER))
          ptr_addBank(rec, (uint32_t)X->v_bank);
      }
    } else {
      // The bank comes from the address instead of the space. A member of an absolute struct uses
      // the struct's address.
      uint64_t addr = owner && (owner->s_flags & SF_ABSADDR) ? owner->s_absaddr : S->s_absaddr;
      // Baseline chips record no bank for an address above 255; the RAM mark set earlier stays.
      if ((coreArch() & ARCH_KOR12) && addr > 255) break;
      uint32_t b = writer_chip ? chip_addrToBank(writer_chip, (uint32_t)addr) : 0;
      if (writer_chip && b < writer_chip->banks) ptr_addBank(rec, b);
    }
    break;
  }
  case 0:
    ptr_addFlag(rec, PF_CODEM);
    ptr_addXFlag(r, PF_ROMTARGET);
    break;
  case 3:
    ptr_addFlag(rec, PF_EEPROM);
    ptr_addXFlags(r, PF_ROMTARGET, PF_RAMTARGET, 0);
    break;
  default:
    break;
  }
}
} // namespace

bool memberOfAbsolute(const cg_symbol *sym) {
  return sym && (sym->s_flags & SF_MEMBER) && sym->s_owner && (sym->s_owner->s_flags & SF_ABSADDR);
}

// A null record answers 2. The flags are rebuilt on each call, and the tests after the loop depend
// on their order, the first match deciding.
uint32_t ptrClassify(ptr_target *rec) {
  if (!rec) return 2;
  uint32_t codeSize = hasEnhancedCore() ? 2 : 1, h = 0;
  ptr_clearFlags(rec);
  if (!rec->p_flags) rec->p_flags = ptrflags_newSet();
  cg_symbol *P = rec->p_sym;
  bool everywhere = false;
  if (P) {
    cg_type *pt = bareOf(P->s_type);
    if (pt && pt->t_item == T_PTR) {
      cg_type *base = typeNoQual(pt->t_sub);
      // A pointer to a sizeless basic type starts with the code pointer width as its minimum: 2 on
      // enhanced cores, even if its targets all lie in one bank.
      if (base && base->t_item == T_BASIC && base->t_size == 0 && !typeIsFtn(base)) h = codeSize;
    }
    if (linearMarked(P)) ptr_addFlag(rec, PF_LINEAR);
    if (cg_opt.asmRefCounts && P->s_basename && hash_get(cg_opt.asmRefCounts, P->s_basename)) {
      ptr_addAllBanks(rec);
      ptr_addFlag(rec, PF_CODEM);
      // Skips the pointee walk: code plus all banks already leads to two bytes.
      everywhere = true;
    } else if (bigram(P->s_space)) {
      ptr_addAllBanks(rec);
    }
  }
  // The vector is a temporary owned here, so the loop must not return before vec_destroy.
  Vector *targets = !everywhere && rec->p_pointees ? ptrset_vector(rec->p_pointees) : nullptr;
  for (uint32_t i = 0; targets && i < vec_size(targets); i++) {
    ptr_target *r = (ptr_target *)vec_elementAt(targets, i);
    cg_symbol *S = r->p_sym;
    if (!S) continue;
    varspace *X = S->s_space;
    if (bigram(X)) {
      ptr_addFlag(rec, PF_LINEAR);
      markLinear(S);
    }
    if (linearMarked(S)) ptr_addFlag(rec, PF_LINEAR);
    if (isPseudo(S, PSEUDO_NULL)) {
      ptr_addFlag(rec, PF_NULL);
      continue;
    }
    if (isPseudo(S, PSEUDO_DEFAULT)) {
      ptr_addAllBanks(rec);
      ptr_addFlag(rec, PF_CODEM);
      ptr_addXFlags(r, PF_ROMTARGET, PF_RAMTARGET, 0);
      continue;
    }
    cg_type *bare = typeNoQual(S->s_type);
    if (bare && bare->t_item == T_FTN) {
      cg_type *pt = P ? bareOf(P->s_type) : nullptr;
      // Otherwise a function target adds nothing to the record.
      if ((pt && pt->t_item == T_PTR && pt->t_arith == 0) ||
          (cg_opt.stackModel & (STACK_HYBRID | STACK_REENTRANT))) {
        if (hasEnhancedCore())
          h = codeSize;
        else if (h != 2)
          h = 1;
        ptr_addFlag(rec, PF_FUNC);
      }
      continue;
    }
    classifyData(rec, r, S, P, X);
  }
  if (targets) vec_destroy(targets);
  // ptr_flagsWithin answers whether a flag outside the listed ones is held.
  if (pointGraphCompleted && ptr_hasFlag(rec, PF_EEPROM) &&
      ptr_flagsWithin(rec, PF_EEPROM, PF_NULL, PF_WARNED, 0))
    alert_num(1402);
  // With no flag beyond PF_NULL held, the record is marked as null.
  if (!ptr_flagsWithin(rec, PF_NULL, 0)) ptr_setFlag(rec, PF_NULL);
  auto hOr1 = [h]() { return h ? h : 1u; };
  if (ptr_hasFlag(rec, PF_EEPROM)) return hOr1();
  if (ptr_hasFlag(rec, PF_LINEAR)) {
    // Passes the result on to the struct holding the pointer, so linearMarked finds it for the
    // other members.
    if (P) markLinear(P);
    return 2;
  }
  if (ptr_hasFlag(rec, PF_FUNC)) return codeSize;
  if (P && isPtrType(P)) {
    cg_type *sub = bareOf(P->s_type)->t_sub;
    if (typeQuals(sub) & (Q_RAMPTR | Q_ROMPTR)) return 2;
  }
  if (cg_opt.minqcg || (P && (P->s_flags & SF_UNDEFINED)) || ptr_hasFlag(rec, PF_STACKVAR))
    return 2;
  if (!ptr_hasFlag(rec, PF_CODEM)) {
    if (isBaselineCore()) return 1;
    // A 256-byte object needs two bytes even within a single bank.
    if (rec->p_maxsize >= 256) return 2;
    uint32_t n = ptr_bankCount(rec);
    if (ptr_hasFlag(rec, PF_COMMON)) {
      if (n == 1 && ptr_hasBank(rec, 0)) return hOr1();
      // Common memory counts as one more bank unless bank 0 is the only other one. Common alone
      // gives n = 1 and one byte; common with bank 2 gives n = 2 and two bytes.
      n++;
    }
    if (n == 1) return hOr1();
    // No bank known: two bytes until the pointer graph is complete, then one unless h asks for
    // more.
    if (n == 0) return std::max(h, pointGraphCompleted ? 1u : 2u);
    return 2;
  }
  // Code targets fit the small form only if no RAM, section or absolute constant is mixed in and
  // the string table is small.
  if (!ptr_anyBank(rec) && !ptr_hasAnyFlags(rec, PF_COMMON, PF_ANYBANK, PF_SECCONST, 0) &&
      useSmallStringTable() && !ptr_hasFlag(rec, PF_ABSCONST))
    return hOr1();
  return 2;
}
