// The 18-series const areas: their measure, the descriptor a const object
// or string data takes, and the lines after their first directive.
#include "psect18.h"
#include "cg.h"
#include "chipinfo.h"
#include "code.h"
#include "memspace.h"
#include "options.h"
#include "psect.h"
#include "reader.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "tblptr18.h"
#include "types.h"
#include "vector.h"
#include <cstring>

namespace {
constexpr const char *kAbsConstFlags = "class=CODE,space=0,ovrld,reloc=2,noexec";
constexpr const char *kAbsConstOddFlags = "class=CODE,space=0,ovrld,noexec";
psect_desc areas[] = {
    {"strings", "class=CODE,reloc=2,noexec", PSK18_STRINGS, 1},
    {"smallconst", "class=SMALLCONST,space=0,reloc=2,noexec", PSK18_SMALLCONST, 1},
    {"mediumconst", "class=MEDIUMCONST,space=0,reloc=2,noexec", PSK18_MEDIUMCONST, 1},
    {"const", "class=CONST,space=0,reloc=2,noexec", PSK18_CONST, 1},
    {"absconst", kAbsConstFlags, PSK18_ABSCONST, 1},
    {"secconst", "class=CODE,space=0,reloc=2,noexec", PSK18_SECCONST, 1},
};

// A const object the linker places in a const area.
bool inConstArea(const cg_symbol *s) {
  return s && !(s->s_flags & (SF_ABSADDR | SF_UNDEFINED)) && !s->s_section;
}

// Const data outside the const areas and not at a fixed address (in a
// section of its own, or a space of its own): its reads by name load the
// table pointer's upper bytes too.
void noteConstElsewhere(void) {
  const varspace *code = spaceByName("CODE");
  Vector *all = symAll();
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    const cg_symbol *s = (const cg_symbol *)vec_elementAt(all, i);
    if (!s->s_type || typeIsFtn(s->s_type) || !s->s_space || s->s_space->v_space != 0) continue;
    if (s->s_flags & (SF_ABSADDR | SF_UNDEFINED)) continue;
    if (!s->s_section && s->s_space == code) continue;
    if (writer_chip && writer_chip->romtop > 0xFFFF)
      tblptr18_noteThreeBytes();
    else
      tblptr18_noteTwoBytes();
    return;
  }
}

void measure(void) {
  if (tblptr18_constNoted()) return;
  noteConstElsewhere();
  uint64_t size = 0;
  Vector *consts = constList();
  for (uint32_t i = 0; consts && i < vec_size(consts); i++) {
    const cg_symbol *s = (const cg_symbol *)vec_elementAt(consts, i);
    if (inConstArea(s)) size += typeSize(s->s_type);
  }
  for (uint32_t i = 0; rd.strings && i < vec_size(rd.strings); i++)
    size += ((const cg_strlit *)vec_elementAt(rd.strings, i))->length;
  uint32_t lowest = 0xFFFFFFFFu;
  for (const char *name : {"CONST", "SMALLCONST", "MEDIUMCONST"}) {
    const mem_class *c = find_class_any(cg_opt.spaces, name);
    if (!c) continue;
    uint32_t a = class_free_bottom(c);
    if (a < lowest) lowest = a;
  }
  tblptr18_noteConstData(size > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)size, lowest);
}

// The area by size; otherwise the plain const (or strings) area.
psect_desc *bySize(bool strings) {
  measure();
  if (constFitsSmall()) return &areas[1];
  if (constFitsMedium()) return &areas[2];
  return &areas[strings ? 0 : 3];
}
} // namespace

void psect18_measure(void) {
  measure();
}

unsigned constAreaSize18(void) {
  measure();
  return tblptr18_constSize();
}

unsigned constLowest18(void) {
  measure();
  return tblptr18_constLowest();
}

psect_desc *psect18_forConst(cg_symbol *sym, psect_desc *desc) {
  if (!desc || desc != psect_stringsRow()) return nullptr;
  if (!sym) return bySize(true);
  bool init = sym->s_init || (sym->s_initlist && vec_size(sym->s_initlist));
  if (!sym->s_space || sym->s_space->v_space != 0 || !init || (sym->s_flags & SF_UNDEFINED))
    return nullptr;
  if (sym->s_flags & SF_ABSADDR) {
    // At its address, in a psect of its own, which the link places at the
    // object's <name>_absaddr: an object at an odd address cannot lie in a
    // psect aligned on 2 bytes (the link refuses it with 455), so its
    // psect has no alignment.
    areas[4].name = cache_sprintf("%s_text", symGetName(sym));
    areas[4].flags = (sym->s_absaddr & 1) ? kAbsConstOddFlags : kAbsConstFlags;
    return &areas[4];
  }
  if (sym->s_section) {
    areas[5].name = sym->s_section;
    return &areas[5];
  }
  return bySize(false);
}

bool psect18_isConstArea(const psect_desc *d) {
  for (const psect_desc &a : areas)
    if (d == &a) return true;
  return false;
}

std::string psect18_afterDirective(const psect_desc *d, const char *name) {
  if (!d) return "";
  switch (d->id) {
  case PSK18_STRINGS:
    return strcmp(name, d->name) == 0 ? "\tglobal    __stringtab\n__stringtab:\n\tdb\t0\n" : "";
  case PSK18_SMALLCONST:
  case PSK18_MEDIUMCONST:
    return "\tdb\t0\n";
  default:
    return "";
  }
}

void psect18_closeConstArea(void) {
  measure();
  if (!constFitsSmall() && !constFitsMedium()) return;
  usePsect(nullptr, bySize(false), 0);
  if (!asm_muted()) writePsectDirective(false);
  asm_printf("\tdb 0\t; dummy byte at the end\n");
}
