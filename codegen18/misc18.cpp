// The small target hooks of the 18-series build.
#include "misc18.h"
#include "alert.h"
#include "cg.h"
#include "compat18.h"
#include "func.h"
#include "options.h"
#include "space.h"
#include "tblptr18.h"
#include "types.h"
#include <cstring>

namespace {
constexpr uint64_t Q_FAR18 = 0x4, Q_NEAR18 = 0x8, Q_MINQCG18 = 0x1000;
constexpr int ADDRQUAL_IGNORE = 1;

// Only the first six characters count, so a longer name such as "BIGRAM2" matches too; a null name
// does not.
bool bigram(const char *name) {
  return name && strncmp(name, "BIGRAM", 6) == 0;
}

// The largest banked space that is no SFR space nor a legacy section space.
uint32_t largestBankedSize(void) {
  uint32_t best = 0;
  Vector *all = spaceAll();
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    const varspace *v = (const varspace *)vec_elementAt(all, i);
    // Spaces with a negative bank are passed over along with those flagged 0x4, so the special
    // bank codes tested below never set the maximum.
    if (v->v_bank < 0 || (v->v_flags & 0x4)) continue;
    if (v->v_class && compat_isSectionClass(v->v_name)) continue;
    if (v->v_size > best) best = v->v_size;
  }
  return best;
}

bool minqcgAll(void) {
  return (cg_opt.minqcg & 2) != 0;
}
} // namespace

bool isClassBIGRAM(const char *a, const char *b) {
  if (bigram(a)) return false;
  return !bigram(b);
}

bool misc18_varFitsSpace(const varspace *space, const cg_symbol *sym) {
  if (!space || !sym) return false;
  uint64_t q = typeQuals(sym->s_type);
  // In this mode near has no say: only a __minqcg variable is refused, and only in bank -1.
  if (cg_opt.addrqualMode == ADDRQUAL_IGNORE) return !(q & Q_MINQCG18) || space->v_bank != -1;
  if (q & Q_NEAR18) {
    // A near variable without __minqcg that meets another bank is not refused here; it falls
    // through to the last test, which accepts it.
    if (space->v_bank == -1 || (q & Q_MINQCG18)) return true;
  } else if (q & Q_MINQCG18) {
    return space->v_bank != -1;
  }
  return !minqcgAll() || space->v_bank != -1;
}

bool misc18_spaceAcceptsVar(const varspace *space, cg_symbol *sym) {
  if (!space || !sym) return false;
  uint64_t q = typeQuals(sym->s_type);
  // Near lifts the refusal of bank -1 on the next line, unless the addrqual mode ignores
  // qualifiers.
  bool nearOk = cg_opt.addrqualMode != ADDRQUAL_IGNORE && (q & Q_NEAR18);
  if (space->v_bank == -1 && ((q & Q_MINQCG18) || minqcgAll()) && !nearOk) return false;
  if (sym->s_flags & SF_ABSADDR) {
    // A bit's address counts bits, so bit address 1000 is compared as byte 125. Only the first
    // byte is checked against the space.
    uint64_t a = typeIsBit(sym->s_type) ? sym->s_absaddr / 8 : sym->s_absaddr;
    if (a < space->v_base || a >= (uint64_t)space->v_base + space->v_size) return false;
  } else if ((space->v_flags & 0x4) && !(sym->s_flags & SF_DYNABSADDR)) {
    return false;
  }
  // This may replace the symbol's type, so it must run before the far test below, which reads the
  // qualifiers afresh instead of using q.
  if (typeIsFtn(typeNoQual(sym->s_type))) misc18_farFunction(sym);
  // A symbol with a section space of its own is settled here; the EEPROM, size and far rules below
  // are not applied to it.
  if (varspace *own = compat_symSectionSpace(sym)) return own == space;
  if (space->v_space == 3) return false;
  // If the largest banked space holds 256 bytes, an object of 255 is refused here and one of 256
  // goes on to the far test.
  if (space->v_bank == -2 && typeSize(sym->s_type) < largestBankedSize()) return false;
  bool farSpace = space->v_bank == -4;
  bool farVar = (typeQuals(sym->s_type) & Q_FAR18) != 0;
  if (!farSpace) return !farVar;
  // The question itself has a side effect: the mark is set as soon as a far space is found to fit.
  if (farVar) tblptr18_noteFarObject();
  return farVar;
}

void misc18_farFunction(cg_symbol *fn) {
  if (!fn || !fn->s_type || !typeIsFtn(typeNoQual(fn->s_type))) return;
  uint64_t q = typeQuals(fn->s_type);
  if (!(q & Q_FAR18)) return;
  alert_numOnce(1324, "far");
  fn->s_type = typeQualify(typeNoQual(fn->s_type), q & ~Q_FAR18);
}

bool misc18_retvNeedsMemory(const cg_type *type, const cg_symbol *fn) {
  uint32_t size = typeSize(type);
  return func_isReentrant(fn) ? size > 4 : size > 1;
}

bool isLegacyLibExt(const char *ext) {
  return ext && strcmp(ext, ".lib") == 0 && compat18_legacyMode();
}

bool optim18_removalCandidate(const cg_symbol *sym) {
  bool g2 = cg_opt.optLevel > 1;
  if (g2 && (cg_opt.condWord & COND_SPEEDOPT)) return true;
  if (cg_opt.stackModel & STACK_REENTRANT) return true;
  const cg_symbol *fn = sym ? sym->s_owner : nullptr;
  // The owner may be an inner scope, so the walk goes outwards until it meets a function; without
  // one, fn ends null and the reentrancy test is skipped.
  while (fn && !typeIsFtn(fn->s_type))
    fn = fn->s_owner;
  if (fn && func_isReentrant(fn)) return true;
  return g2 && (cg_opt.condWord & COND_SPACEOPT);
}
