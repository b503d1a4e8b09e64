// The 18-series program tail written at the end of the assembly file,
// from the writer's state (kept apart from writer18.cpp: the 18-series
// string and space builders of tail18.h share their names with the shared
// storage module's writers).
#include "code.h"
#include "compat18.h"
#include "debug.h"
#include "func.h"
#include "hooks18.h"
#include "memspace.h"
#include "options.h"
#include "psect.h"
#include "psect18.h"
#include "regtab18.h"
#include "space.h"
#include "space18.h"
#include "sym.h"
#include "tail18.h"
#include "tblptr18.h"
#include "types.h"
#include "vector.h"
#include <initializer_list>
#include <string>
#include <vector>

namespace {
std::vector<cg_symbol *> addressTaken;

// The bank of the parameter areas: function frames, and the parameter
// areas in them, are placed in the access RAM only.
int32_t paramBank(void) {
  return -1;
}

// The program's code used the structure-return register: some function's
// used registers hold it.
bool structretUsed(void) {
  Vector *all = symAll();
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    const cg_symbol *f = (const cg_symbol *)vec_elementAt(all, i);
    if (f->s_type && typeIsFtn(f->s_type) && f->s_regs &&
        bitset_contains(f->s_regs, REG18_STRUCTRET))
      return true;
  }
  return false;
}
// The ranges of data memory that the absolute objects of the lists take
// (bit objects their byte; special function registers are none), touching
// ranges joined.
discrete_range *absoluteRanges(std::initializer_list<Vector *> lists) {
  discrete_range *list = nullptr;
  for (Vector *objects : lists)
    for (uint32_t i = 0; objects && i < vec_size(objects); i++) {
      const cg_symbol *s = (const cg_symbol *)vec_elementAt(objects, i);
      if (!(s->s_flags & SF_ABSADDR) || (s->s_flags & SF_UNDEFINED) || !s->s_type) continue;
      const varspace *v = s->s_space;
      if (!v || v->v_space != 1 || (v->v_flags & 0x4)) continue;
      bool bit = typeIsBit(s->s_type);
      uint64_t lo = bit ? s->s_absaddr / 8 : s->s_absaddr, size = bit ? 1 : typeSize(s->s_type);
      if (!size || lo + size - 1 > 0xFFFFFFFFu) continue;
      add_paged_range(&list, (uint32_t)lo, (uint32_t)(lo + size - 1), 0, 1);
    }
  return list;
}
} // namespace

void noteAddressTaken(cg_symbol *fn) {
  DB_ASSERT(fn != nullptr && (fn->s_track & T_ADDR));
  addressTaken.push_back(fn);
}

void tail18_writeProgramTail(void) {
  std::string s;
  psect18_closeConstArea();
  if (constFitsSmall()) s += "\tglobal\t__smallconst\n";
  if (constFitsMedium()) s += "\tglobal\t__mediumconst\n";
  s += tail18_activeTblptr(activeTblptrBytes(), cg_opt.minqcg != 0);
  // (no rule of the first stage returns a structure through it: no size)
  if (structretUsed()) s += tail18_structret(0);
  s += "\tpsect\tintsave_regs,class=BIGRAM,space=1,noexec\n";
  for (cg_symbol *fn : addressTaken) {
    asm_printf("%s\tfile \"\"\n\tline\t0\n", s.c_str());
    s.clear();
    usePsect(nullptr, psect_row(PSK_TEXT), 0);
    writePsectDirective(true);
    asm_printf("fp_%s:\n", symGetName(fn));
  }
  addressTaken.clear();
  int32_t bank = paramBank();
  s += tail18_paramPsect(bank);
  int kelvo;
  if (psect_debuggerValue(&kelvo)) s += tail18_debugger(kelvo);
  discrete_range *absbss = absoluteRanges({bssList(), persistList()}),
                 *data = absoluteRanges({dataList()});
  s += tail18_rangeSymbols(absbss, data);
  free_range_list(absbss);
  free_range_list(data);
  s += tail18_paramRange(bank);
  s += compat_tailEquates(); // the legacy dialect's in-line assembly names
  const space18_temps &t = space18_accessTemps();
  bool flags = intFlagsNeeded();
  if (!asm_muted() && ((btemp.used && btemp.size) || flags))
    s += tail18_temps(btemp.size, t.llPart, flags, flags ? intFlagsSymbol() : nullptr);
  if ((cg_opt.runtimeFlags & RT_FLP) && t.flp) s += tail18_flp(t.flp);
  s += "\tend\n";
  asm_printf("%s", s.c_str());
}
