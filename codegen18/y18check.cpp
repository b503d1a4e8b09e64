// The 18-series declaration checks.
#include "y18check.h"
#include "alert.h"
#include "chipinfo.h"
#include "compat18.h"
#include "intr.h"
#include "lex.h"
#include "psect.h"
#include "space.h"
#include "space18.h"
#include "sym.h"
#include "tblptr18.h"
#include "types.h"
#include "y18qual.h"
#include "y18sect.h"
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

cg_symbol *g_isr[2]; // [0] high priority, [1] low priority

// A message given at most once for its text and source position, without
// a line reference.
void onceNoLine(unsigned num, const char *arg, const char *arg2 = "") {
  static std::set<std::tuple<unsigned, std::string, std::string, std::string, uint32_t>> given;
  if (!given.emplace(num, arg, arg2, lex_curFile ? lex_curFile : "", lex_curLine).second) return;
  alert_numNoLine(num, arg, arg2);
}

bool has(const cg_symbol *sym, uint64_t bit) {
  return bit && (typeQuals(sym->s_type) & bit) == bit;
}

void drop(cg_symbol *sym, uint64_t bit) {
  uint64_t q = typeQuals(sym->s_type);
  sym->s_type = typeQualify(typeNoQual(sym->s_type), q & ~bit);
}

void add(cg_symbol *sym, uint64_t bit) {
  if (bit) sym->s_type = typeMergeQual(sym->s_type, bit);
}

// A qualifier the target ignores: its message (once) and the bit goes.
void ignoreQual(cg_symbol *sym, uint64_t bit, unsigned num, const char *name) {
  if (!has(sym, bit)) return;
  onceNoLine(num, name);
  drop(sym, bit);
}

void recordInterrupt(cg_symbol *fn) {
  if (!int_isISR(fn) || !writer_chip || chip_archIs(writer_chip, ARCH_KOR18V)) return;
  bool low = has(fn, y18qual_bit("low_priority"));
  cg_symbol *&slot = g_isr[low ? 1 : 0];
  if (slot && slot != fn) {
    // A second handler of one priority would silently replace the first.
    alert_num(1506, symCName(slot), symCName(fn), low ? 1 : 2);
    return;
  }
  slot = fn;
}

// The bytes of the rom objects of each absolute romdata section so far.
std::map<const y18_section *, uint32_t> g_romBytes;

// A rom object of an absolute romdata section lies at a fixed address in
// program memory: the table pointer must reach the section's last byte so
// far.
void noteAbsoluteRom(const cg_symbol *sym) {
  const y18_section *sec = y18sect_symSection(sym);
  if (!sec || !sec->absolute || sec->kind != 'r') return;
  uint32_t &bytes = g_romBytes[sec];
  bytes += typeSize(sym->s_type);
  if (bytes) tblptr18_noteAbsConst(sec->address + bytes - 1);
}

// An absolute object that no space of its own holds goes to DATA, with
// the warning for addresses in the temporaries.
void checkAbsolute(cg_symbol *sym) {
  bool bit = typeIsBit(sym->s_type);
  uint64_t a = bit ? sym->s_absaddr / 8 : sym->s_absaddr;
  varspace *old = sym->s_space, *abs = spaceAbs();
  if (old && old != abs && a >= old->v_base && a < (uint64_t)old->v_base + old->v_size) return;
  if (has(sym, y18qual_bit("far"))) return;
  sym->s_space = spaceByName("DATA");
  // An address above the RAM is one no data space holds: the shared
  // placement of absolute objects has given 1262 for it already (unless
  // it was declared in the installation's include directory), so it is
  // not given twice.
  if (old != abs) return;
  // An address in btemp has had 2084 from the shared placement already.
  if (btemp.size && a >= btemp.base && a < (uint64_t)btemp.base + btemp.size) return;
  const space18_temps &t = space18_accessTemps();
  if (a == 0 || (t.reserve && a >= t.base && a < (uint64_t)t.base + t.reserve))
    onceNoLine(2084, symGetName(sym));
}

} // namespace

void y18check_checkVarAttrs(cg_symbol *sym) {
  if (!sym || !sym->s_type) return;
  setupInterruptFunc(sym);
  bool function = typeIsFtn(typeNoQual(sym->s_type));
  bool localStatic = !function && sym->s_storage == ST_STATIC && sym->s_level >= 2;
  if (localStatic) {
    ignoreQual(sym, y18qual_bit("far"), 1324, "far");
    ignoreQual(sym, y18qual_bit("near"), 1324, "near");
  }
  // (An absolute local's 1457 and the near of a function-level static are
  // given by the shared completion just before, once; so is a reentrant
  // function's bit auto's 698, which the check below gives at the same
  // place, so it shows once.)
  uint64_t constBit = y18qual_bit("const"), rom = y18qual_bit("rom");
  bool legacy = compat18_legacyMode();
  ignoreQual(sym, y18qual_bit("overlay"), 1324, "overlay");
  ignoreQual(sym, y18qual_eepromOnly(), 2026, "eeprom");
  if (!function && sym->s_storage >= ST_GLOBAL && has(sym, constBit) && !(legacy && has(sym, rom)))
    sym->s_space = spaceByName("CODE");
  if (function) {
    recordInterrupt(sym);
    return;
  }
  if (const y18_section *sec = y18sect_symSection(sym); sec && sec->absolute)
    add(sym, y18qual_bit("volatile"));
  if (legacy && has(sym, rom)) {
    add(sym, constBit);
    if (sym->s_storage < ST_GLOBAL) {
      alert_typeText("E", "Only global or static variables may have the \"rom\" storage class");
    } else if (varspace *v = compat_symSectionSpace(sym)) {
      sym->s_space = v;
      noteAbsoluteRom(sym);
    } else {
      drop(sym, rom);
      sym->s_space = spaceByName("CODE");
    }
  }
  bool absolute = sym->s_flags & SF_ABSADDR;
  if (has(sym, constBit) && absolute) {
    tblptr18_noteAbsConst((uint32_t)sym->s_absaddr);
    return;
  }
  if (sym->s_storage == ST_AUTO) {
    // The shared completion places a bit auto of a compiled-stack
    // function in a bit space; this build has none for autos.
    if (typeIsBit(sym->s_type)) alert_numOnce(698);
    return;
  }
  if (absolute) checkAbsolute(sym);
}

cg_symbol *y18check_interruptFunction(bool lowPriority) {
  return g_isr[lowPriority ? 1 : 0];
}

void y18check_reset(void) {
  g_isr[0] = g_isr[1] = nullptr;
  g_romBytes.clear();
}
