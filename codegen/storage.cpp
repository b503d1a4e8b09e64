// Object storage and the program tail.
#include "storage.h"
#include "alert.h"
#include "cg.h"
#include "chipinfo.h"
#include "code.h"
#include "dbtrace.h"
#include "func.h"
#include "intr.h"
#include "memspace.h"
#include "optim/ptrflags.h"
#include "options.h"
#ifndef QV_KOR18
#include "pred.h"
#endif
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "seqw.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "hooks18.h"
#include "psect18.h"
#endif
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

uint32_t storage_fpLevels;

namespace {
struct space_counts {
  uint32_t bss, data; // units (bits in a bit space)
};
std::unordered_map<const varspace *, space_counts> counts;
std::vector<Vector *> fpGroups;

bool isBitObj(const cg_symbol *s) {
  return typeIsBit(s->s_type);
}
uint32_t objSize(const cg_symbol *s) {
  return isBitObj(s) ? 1 : typeSize(s->s_type);
}
bool isEeprom(const varspace *v) {
  return v && v->v_space == 3;
}
bool isBigram(const varspace *v) {
  return v && (v->v_flags & 0x10);
}
// The psects of BIGRAM objects, which are placed by address: the lowest
// address of each bss and data psect name, for the tail's "__p" equates.
struct bigram_psect {
  std::string name;
  uint64_t addr;
};
std::vector<bigram_psect> bigramBss, bigramData;
void noteBigram(std::vector<bigram_psect> &list, const psect_desc *d, uint64_t addr) {
  const char *n = d->name;
  const char *m = psect_hook.nameMap ? psect_hook.nameMap(n) : nullptr;
  std::string name = m ? m : n;
  for (bigram_psect &e : list)
    if (e.name == name) {
      if (addr < e.addr) e.addr = addr;
      return;
    }
  list.push_back({name, addr});
}

Vector *globSpaces, *globWithBigram;

// Linear placement: done once; the banked spaces it used stay candidates
// of the global spaces.
bool linearDone;
std::vector<varspace *> linearSpaces;
std::unordered_map<const void *, uint32_t> structMarks;

// The pseudo-targets of the run.
struct pseudo_set {
  cg_symbol *null, *deflt, *rom, *ram, *ram1;
  std::vector<cg_symbol *> addrs;
  std::unordered_map<const cg_symbol *, pseudo_target> kinds;
};
pseudo_set pseudo;

uint32_t toBytes(const varspace *v, uint32_t units) {
  return v && v->v_unit == 1 ? (units + 7) / 8 : units;
}

void check1391(const cg_symbol *s) {
  if (isBaselineCore() && symInitList(s) == IL_CONST && objSize(s) > 255)
    alert_num(1391, (int)objSize(s), 255);
}

psect_desc *chooseDesc(cg_symbol *s) {
  varspace *v = s->s_space;
  uint8_t il = symInitList(s);
  if (s->s_flags & SF_ABSADDR) {
    if (il == IL_CONST) return useSmallStringTable() ? psect_stringsRow() : psect_stringPsect();
    if (il == IL_DATA) return psect_forSpace(v, PSK_DATA);
    if (!(s->s_flags & SF_PLACEDBYCG)) return nullptr;
  } else if (il == IL_CONST) {
    return psect_forSpace(v, PSK_IDATA);
  }
  if (s->s_storage == ST_AUTO) return psect_forSpace(v, PSK_CSTACK);
  switch (il) {
  case IL_DATA:
    return psect_forSpace(v, PSK_DATA);
  case IL_BSS:
    return psect_forSpace(v, PSK_BSS);
  case IL_NV:
    return psect_forSpace(v, PSK_NV);
  default:
    return psect_forSpace(v, PSK_BSS);
  }
}

uint32_t sigBits(uint64_t v) {
  uint32_t n = 0;
  while (v) {
    n++;
    v >>= 1;
  }
  return n;
}

bool groupBefore(Vector *a, Vector *b) {
  if (vec_size(a) != vec_size(b)) return vec_size(a) > vec_size(b);
  auto *fa = (cg_symbol *)vec_elementAt(a, 0), *fb = (cg_symbol *)vec_elementAt(b, 0);
  return fa->s_serial > fb->s_serial;
}

void writeFpTables(void) {
  const char *line = "\tfile \"\"\n\tline\t#\n";
  // Every level whose code calls through a pointer (E92) needs its table,
  // as does every level an address-taken function was noted for.
  uint32_t mask = storage_fpLevels | seqw_fptableLevels();
  if (!fpGroups.empty()) mask |= 1;
  std::stable_sort(fpGroups.begin(), fpGroups.end(), groupBefore);
  bool stackModel = cg_opt.stackModel & (STACK_HYBRID | STACK_REENTRANT);
  std::vector<std::vector<cg_symbol *>> tables(16);
  for (uint32_t l = 0; l < 16; l++) {
    if (!(mask & (1u << l)) || fpGroups.empty()) continue;
    for (Vector *g : fpGroups) {
      cg_symbol *pick = nullptr;
      for (uint32_t i = 0; i < vec_size(g) && !pick; i++) {
        auto *m = (cg_symbol *)vec_elementAt(g, i);
        uint32_t lv = m->s_intlevel ? m->s_intlevel : 1;
        if (stackModel || (lv & (1u << l))) pick = m;
      }
      tables[l].push_back(pick);
    }
    asm_printf("\tglobal\t%sfptotal\n%sfptotal equ %u\n", int_levelPrefix(1u << l),
               int_levelPrefix(1u << l), (unsigned)tables[l].size());
  }
  // A pointer's value is its entry's offset from the main-line table's base,
  // whatever level calls through it, so every table has the main-line
  // layout. A function reached through pointers only at interrupt level
  // has no main-line entry: the main-line slot still carries its label (and
  // traps like a null call, as main line never calls it), and the other
  // tables leave the label out.
  std::vector<cg_symbol *> slotOnly(fpGroups.size());
  for (uint32_t l = 1; l < 16; l++)
    for (size_t i = 0; i < tables[l].size(); i++)
      if (tables[l][i] && i < tables[0].size() && !tables[0][i] && !slotOnly[i])
        slotOnly[i] = tables[l][i];
  for (uint32_t l = 0; l < 16; l++)
    while (!tables[l].empty() && !tables[l].back() && (l || !slotOnly[tables[l].size() - 1]))
      tables[l].pop_back();
  asm_printf("%s", line);
  usePsect(nullptr, psect_row(PSK_FUNCTAB), 0);
  writePsectDirective(false);
  auto emptyTable = [](const char *p) {
    asm_printf("\tglobal\t%sfpbase\n%sfpbase\tequ\t0\nglobal\t%sfptable\n%sfptable:\n\tgoto "
               "%sfptable\t;no entries\n",
               p, p, p, p, p);
  };
  for (uint32_t l = 0; l < 16; l++) {
    if (!(mask & (1u << l))) continue;
    const char *p = int_levelPrefix(1u << l);
    if (fpGroups.empty()) continue;
    if (tables[l].empty()) {
      emptyTable(p);
      continue;
    }
    asm_printf("\tglobal\t%sfptable,__%sfptable\n__%sfptable:\n%sfptable:\n", p, p, p, p);
    if (hasEnhancedCore()) {
      asm_printf("\tmovlp high(%sfptable)\n", p);
    } else if (isMidrangeCore()) {
      asm_printf("\tmovwf (btemp+1)&07Fh\n\tmovlw high(%sfptable)\n\tmovwf pclath\n\tmovf "
                 "(btemp+1)&07Fh,w\n",
                 p);
      btemp.used = true;
    }
    asm_printf("\taddwf pc\n");
    asm_printf("\tglobal\t%sfpbase\n%sfpbase:\n", p, p);
    asm_printf("\tgoto %sfpbase\t; Call via a null pointer and you will get stuck here.\n", p);
    for (uint32_t i = 0; i < tables[l].size(); i++) {
      cg_symbol *f = tables[l][i];
      asm_printf("%s", line);
      if (!f && l == 0 && slotOnly[i]) {
        asm_printf("fp_%s:\n\tljmp\tfpbase\t; not called through a pointer at main line\n",
                   symGetName(slotOnly[i]));
        continue;
      }
      if (!f) {
        asm_printf("fp_%su%u:\n\tljmp\tfp_%su%u\t; unused\n", p, i, p, i);
        continue;
      }
      const char *n = symGetName(f);
      if (l == 0 || slotOnly[i] != f) asm_printf("fp_%s:\n", n);
      bool isMain = (f->s_flags & SF_MAINFUNC) || !strcmp(n, "_main");
      if ((f->s_track & TR_CALLED) && !(f->s_track & 0x8000000) && !isMain)
        asm_printf("entry_%s:\n\tglobal\tentry_%s\n", n, n);
      asm_printf("\tljmp\t%s\n", n);
    }
    asm_printf("\tglobal __end_of__%sfptable\n\t__end_of__%sfptable:\n", p, p);
    asm_printf("\tglobal __size_of__%sfptable\n\t__size_of__%sfptable\tequ\t__end_of__%sfptable-__%"
               "sfptable\n",
               p, p, p, p);
  }
  // A call through a pointer that can only be null still needs a table.
  if (fpGroups.empty() && (storage_fpLevels || seqw_fptableLevels()))
    emptyTable(int_levelPrefix(int_getLevelMask()));
  fpGroups.clear();
}
} // namespace

void storage_reset(void) {
  counts.clear();
  fpGroups.clear();
  storage_fpLevels = 0;
  bigramBss.clear();
  bigramData.clear();
  globSpaces = globWithBigram = nullptr;
  linearDone = false;
  linearSpaces.clear();
  structMarks.clear();
  pseudo = pseudo_set{};
}

bool needsLinearAccess(const cg_symbol *sym) {
  constexpr uint64_t keptOutOfBigram = 0x400;
  if (!sym || !hasEnhancedCore() || (sym->s_flags & keptOutOfBigram)) return false;
  if (sym->s_type && (typeQuals(sym->s_type) & Q_EEPROM)) return false;
  uint32_t size = objSize(sym), largest = 0;
  Vector *all = spaceAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    const varspace *v = (const varspace *)vec_elementAt(all, i);
    if (v->v_space == 1 && v->v_unit == 8 && v->v_bank >= 0 && v->v_size > largest)
      largest = v->v_size;
  }
  if (size > largest) return true;
  const varspace *v = sym->s_space;
  if (!(sym->s_flags & SF_ABSADDR) || !v || (v->v_flags & 0x4)) return false;
  uint32_t addr = (uint32_t)(isBitObj(sym) ? sym->s_absaddr / 8 : sym->s_absaddr);
  if (addr < 0x2000) return false;
  uint32_t banked = chip_linearToBanked(writer_chip, addr);
  return (banked & 0x7f) + size - 1 > 111;
}

Vector *getGlobSpaces(void) {
  Vector *all = spaceAll();
  if (!globSpaces) {
    globSpaces = vec_newDefault();
    for (uint32_t i = 0; i < vec_size(all); i++) {
      varspace *v = (varspace *)vec_elementAt(all, i);
      // The byte spaces of a chip data class take compiled-stack psects.
      if (v->v_space == 1 && v->v_unit == 8 && v->v_class && !(v->v_flags & 0x4) && !isBigram(v))
        vec_add(globSpaces, v);
    }
    for (uint32_t i = 0; i < vec_size(all); i++) {
      varspace *v = (varspace *)vec_elementAt(all, i);
      if (isEeprom(v) && v->v_unit == 8) vec_add(globSpaces, v);
    }
  }
  if (!hasEnhancedCore()) return globSpaces;
  if (linearDone) {
    for (varspace *v : linearSpaces)
      if (vec_indexOf(globSpaces, v) < 0) vec_add(globSpaces, v);
    return globSpaces;
  }
  if (!globWithBigram) {
    globWithBigram = vec_newDefault();
    for (uint32_t i = 0; i < vec_size(globSpaces); i++)
      vec_add(globWithBigram, vec_elementAt(globSpaces, i));
    for (uint32_t i = 0; i < vec_size(all); i++) {
      varspace *v = (varspace *)vec_elementAt(all, i);
      if (isBigram(v) && v->v_unit == 8) vec_add(globWithBigram, v);
    }
  }
  return globWithBigram;
}

void replaceGlobSpace(varspace *old, varspace *newer) {
  Vector *l = getGlobSpaces();
  if (vec_indexOf(l, old) >= 0 && vec_indexOf(l, newer) < 0) vec_add(l, newer);
}

void removeGlobSpace(varspace *v) {
  DB_ASSERT(globSpaces);
  for (Vector *l : {globSpaces, globWithBigram}) {
    int32_t i = l ? vec_indexOf(l, v) : -1;
    if (i >= 0) vec_removeAt(l, (uint32_t)i);
  }
}

uint32_t storage_bssSize(const varspace *v) {
  auto it = counts.find(v);
  return it == counts.end() ? 0 : toBytes(v, it->second.bss);
}
uint32_t storage_dataSize(const varspace *v) {
  auto it = counts.find(v);
  return it == counts.end() ? 0 : toBytes(v, it->second.data);
}
void storage_count(const varspace *v, bool initialised, uint32_t units) {
  (initialised ? counts[v].data : counts[v].bss) += units;
}

void storage_addFuncGroup(Vector *group) {
  if (std::find(fpGroups.begin(), fpGroups.end(), group) == fpGroups.end())
    fpGroups.push_back(group);
}

void emitVarLabel(cg_symbol *sym) {
  check1391(sym);
  sym->s_flags |= SF_EMITTED;
  asm_printf("%s:\n", symGetName(sym));
}

void emitRomVarLabel(cg_symbol *sym) {
  if (isEeprom(sym->s_space)) emitVarLabel(sym);
}

void emitSpace(uint32_t n) {
  if (!n) return;
  psect_desc *d = psect_current();
  uint32_t k = d ? d->id & PSK_KIND : 0;
  static const uint32_t rom[] = {7, 13, 14, 15, 17, 18, 19, 20, PSK_IDATA};
#ifdef QV_KOR18
  // The 18-series program memory holds data bytes: zero bytes fill it.
  if (std::find(std::begin(rom), std::end(rom), k) != std::end(rom) || psect18_isConstArea(d)) {
    for (uint32_t i = 0; i < n; i++)
      asm_printf("\tdb   %u\n", 0u);
    return;
  }
#endif
  if (std::find(std::begin(rom), std::end(rom), k) != std::end(rom)) {
    for (uint32_t i = 0; i < n; i++)
      asm_printf("\tretlw\t0\n");
  } else {
    asm_printf("\tds\t%u\n", n);
  }
}

void emitVariables(cg_symbol *sym) {
  if (!sym || typeIsFtn(sym->s_type)) return;
  varspace *v = sym->s_space;
  bool abs = sym->s_flags & SF_ABSADDR;
  psect_desc *d = chooseDesc(sym);
  if (d) {
    if (!isBigram(v)) {
      usePsect(sym, d, 0);
      syncPsect(false);
    } else {
      uint8_t list = symInitList(sym);
      if (list == IL_DATA) {
        noteBigram(bigramData, d, sym->s_absaddr);
        // Counted so that the start-up code copies the space's objects.
        storage_count(v, true, objSize(sym));
      } else if (list == IL_BSS && (sym->s_flags & SF_PLACEDBYCG)) {
        noteBigram(bigramBss, d, sym->s_absaddr);
        // The start-up code clears the space's bss bytes from its psect
        // address, the lowest such object's.
        storage_count(v, false, objSize(sym));
      }
      asm_printf("DABS 1,%lu,0,%s\t;%s\n", (unsigned long)sym->s_absaddr, symGetName(sym),
                 v->v_name);
      return;
    }
  }
  const char *name = symGetName(sym);
  uint8_t il = symInitList(sym);
  if (!abs) {
    if (v && il != IL_CONST && (il == IL_DATA || il == IL_BSS))
      storage_count(v, il == IL_DATA, objSize(sym));
#ifdef QV_KOR18
    // The far RAM lies in the program-memory space: its bytes are data.
    if (v && v->v_bank == -4 && !isBitObj(sym)) {
      emitVarLabel(sym);
      asm_printf("\trept %u\n\t\tdb\t0\n\tendm\n", objSize(sym));
      return;
    }
#endif
    if (!isEeprom(v)) {
      emitVarLabel(sym);
      if (isBitObj(sym))
        asm_printf("       ds      1\n\n");
      else
        asm_printf("       ds      %u\n\n", objSize(sym));
    } else if (il != IL_DATA) {
      emitVarLabel(sym);
      for (uint32_t i = 0; i < objSize(sym); i++)
        asm_printf("\tdb 0h\n");
      asm_printf("\n");
    }
    return;
  }
  bool sfr = v && (v->v_flags & 0x4);
  if (sfr && !sym->s_refcount) {
    sym->s_flags |= SF_EMITTED;
    return;
  }
#ifdef QV_KOR18
  // An absolute object in BIGRAM is reserved as in a bank: its name set to
  // the address alone would let the link place other objects over it.
  const bool reserve = v && v->v_space == 1;
#else
  const bool reserve = v && v->v_space == 1 && !isBigram(v);
#endif
  if (reserve) {
    if (isBitObj(sym)) {
      asm_printf("\tDABS\t%d,%u,0,%s\n", 1, (unsigned)sym->s_absaddr, name);
      asm_printf("\tDABS\t%d,%u,%u\t;%s\n\n", 1, (unsigned)(sym->s_absaddr / 8), 1u, name);
    } else {
      asm_printf("\tDABS\t%d,%u,%u,%s\n\n", 1, (unsigned)sym->s_absaddr, objSize(sym), name);
    }
  } else {
    asm_printf("%s\tset\t%u\n", name, (unsigned)sym->s_absaddr);
  }
  sym->s_flags |= SF_EMITTED;
}

void emitAbsSymbol(cg_symbol *sym) {
  const char *n = symGetName(sym);
  if (sym->s_storage == ST_GLOBAL || (sym->s_flags & SF_UNDEFINED)) asm_printf("\tglobal\t%s\n", n);
  // A function defined elsewhere (an assembly module, a library object)
  // places its own argument area: the calls here only name it.
  if ((sym->s_flags & SF_UNDEFINED) && sym->s_area)
    asm_printf("\tglobal\t%s\n", symGetName(sym->s_area));
  if ((sym->s_flags & 0x10080) == 0x10080)
    asm_printf("%s\tset\t0x%lX\n", n, (unsigned long)sym->s_absaddr);
  if ((sym->s_flags & SF_ABSADDR) && sym->s_space && sym->s_space->v_space == 0 &&
      (sym->s_init || sym->s_initlist))
    asm_printf("\tglobal\t%s_absaddr\n%s_absaddr\tset\t0x%lX\n", n, n,
               (unsigned long)sym->s_absaddr);
}

void emitStringData(const uint8_t *text, uint32_t length) {
  for (uint32_t i = 0; i < length; i++) {
    int c = (signed char)text[i];
    asm_printf("\tretlw\t%d", c);
    if (c >= 32 && c <= 126) asm_printf("\t;'%c'", c);
    asm_printf("\n");
  }
  if (!asm_muted() && !cg_opt.featureScan && psect_current()) writePsectDirective(true);
}

void emitFloatConst(uint32_t n, const char *text) {
  usePsect(nullptr, psect_stringsRow(), 0);
  if (!asm_muted() && !cg_opt.featureScan) writePsectDirective(false);
  asm_printf("e%u\n\tfcf\t%s\n", n, text);
}

bool notBtempSymbol(const cg_symbol *sym) {
  if (!sym || !sym->s_basename) return true;
  if (strncmp(sym->s_basename, "___BTEMP", 8) != 0) return true;
  int n = atoi(sym->s_basename + 8);
  if (n > 43) return true;
  return !(sym->s_track & TR_NOLATERUSE);
}

// These cores can neither push nor pop registers: a request names the set.
void pushRegs(const void *set, bool) {
  alert_num(687, reg_setName((const BitSet *)set));
}
void popRegs(const void *set, bool) {
  alert_num(687, reg_setName((const BitSet *)set));
}

void rangeTypeSize(cg_type *type, int64_t low, int64_t high) {
  if (low < 0) {
    type->t_arith = AR_SIGNED;
    if (low >= -128 && high < 128)
      type->t_size = 1;
    else if (low >= -32768 && high < 32768)
      type->t_size = 2;
    else {
      type->t_size = 2;
      alert_num(700, (long)low, (long)high);
    }
  } else {
    type->t_arith = AR_UNSIGNED;
    if (high < 256)
      type->t_size = 1;
    else if (high < 0x10000)
      type->t_size = 2;
    else {
      type->t_size = 2;
      alert_num(700, (long)low, (long)high);
    }
  }
}

bool mayRewrite(cg_node *node) {
  constexpr uint64_t EE = Q_EEPROM;
  constexpr uint32_t NOREWRITE = 0x10000000, ISWRITTEN = 0x20000000;
  auto ee = [](const cg_type *t) { return t && (typeQuals(t) & EE); };
  if ((node->t_op == OP_ADDR && node->t_left && node->t_left->t_op == ID && node->t_left->t_sym &&
       ee(node->t_left->t_sym->s_type)) ||
      (node->t_op == BITFIELD && ee(node->t_type))) {
    node->t_flag |= NOREWRITE;
    return false;
  }
#ifndef QV_KOR18
  // The address of an object in program memory stays as it is: the
  // mid-range rule that reads such an object by name rewrites it into a
  // read through this address.
  if (node->t_op == OP_ADDR && node->t_left && node->t_left->t_op == ID &&
      pred_eval(node->t_left, PRED_ISCODE)) {
    node->t_flag |= NOREWRITE;
    return false;
  }
#endif
  static const uint32_t stores[] = {OP_POSTINC, OP_POSTDEC, ASSIGN,    OP_AMOD, OP_AAND,
                                    OP_AMUL,    OP_APLUS,   OP_AMINUS, OP_ADIV, OP_ASHL,
                                    OP_ASHR,    OP_AXOR,    OP_AOR};
  if (std::find(std::begin(stores), std::end(stores), node->t_op) != std::end(stores)) {
    cg_node *l = node->t_left;
    DB_ASSERT(l);
    if (l && ((l->t_op == STAR && ee(l->t_type)) ||
              (l->t_op == ID && (ee(l->t_type) || (l->t_sym && ee(l->t_sym->s_type))))))
      l->t_flag |= ISWRITTEN;
  }
  return !(node->t_flag & NOREWRITE);
}

void emitProgramTail(void) {
#ifdef QV_KOR18
  // The 18-series tail: its own psects and symbols (parameter psect,
  // temporaries psect, table-pointer width).
  tail18_writeProgramTail();
  return;
#endif
  int kelvo;
  if (psect_debuggerValue(&kelvo)) asm_printf("global\t___IT\n___IT\tequ\t%d\n", kelvo);
  uint64_t rom = writer_chip ? writer_chip->romsize : 0;
  uint64_t shifted = rom ? (rom - 1) >> (isBaselineCore() ? 9 : 11) : 0;
  asm_printf("global\t___latbits\n___latbits\tequ\t%u\n", sigBits(shifted));
  if (!fpGroups.empty() || storage_fpLevels || seqw_fptableLevels()) writeFpTables();
  if (psect_hook.usesStringTable && psect_hook.usesStringTable() && !psect_stringTableStarted()) {
    psect_forceTwoByteStrings();
    usePsect(nullptr, psect_stringsRow(), 0);
    writePsectDirective(true);
  }
  if (!asm_muted()) {
    bool flags = intFlagsNeeded();
    if (btemp.used || flags) {
      if (flags && btemp.size == 0) btemp.size = 1;
      asm_printf("\tglobal\tbtemp\n\tbtemp set 0%0Xh\n\n\tDABS\t1,%u,%u\t;%s\n", btemp.base,
                 btemp.base, btemp.size, "btemp");
      if (flags) asm_printf("\tglobal\t%s\n\t%s\tset btemp\n", intFlagsSymbol(), intFlagsSymbol());
      uint32_t n = btemp.size;
      if (n >= 2)
        for (uint32_t i = 0; i < n / 2; i++)
          asm_printf("\tglobal\twtemp%u\n\twtemp%u set btemp+%u\n", i, i, 2 * i);
      if (n > 2)
        for (uint32_t i = 0; i < n / 3; i++)
          asm_printf("\tglobal\tttemp%u\n\tttemp%u set btemp+%u\n", i, i, 3 * i);
      if (n > 3)
        for (uint32_t i = 0; i < n / 4 && i < 3; i++)
          asm_printf("\tglobal\tltemp%u\n\tltemp%u set btemp+%u\n", i, i, 4 * i);
      if (n > 5) asm_printf("\tglobal\tltemp3\n\tltemp3 set btemp+2\n");
    }
  }
  if (cg_opt.runtimeFlags & RT_FLP) {
    static const char *const names[] = {"___DCByte", "___DCDelay", "___flp_WREG_temp",
                                        "___flp_GIE_temp"};
    for (uint32_t i = 0; i < 4; i++)
      asm_printf("\tDABS\t1,%u,1,%s\n", btemp.base - 1 - i, names[i]);
  }
  for (const std::vector<bigram_psect> *list : {&bigramBss, &bigramData})
    for (const bigram_psect &e : *list)
      asm_printf("global __p%s\n__p%s\tequ\t%lu\n", e.name.c_str(), e.name.c_str(),
                 (unsigned long)e.addr);
  asm_printf("\tend\n");
}

// ---- linear objects of the enhanced core ----
namespace {
bool isStructLike(const cg_symbol *s) {
  if (s->s_flags & SF_MEMBER) return true;
  const cg_type *t = s->s_type;
  for (int guard = 0; t && guard < 64 && (t->t_item == T_QUAL || t->t_item == T_ARRAY); guard++)
    t = t->t_sub;
  return t && t->t_item == T_STRUCT;
}

// The key of a symbol's struct type: a member's struct, or the symbol's
// own type under qualifiers and arrays; a tag's canonical symbol when the
// type has one, so identical definitions from several files share a word.
const void *structKey(const cg_symbol *s) {
  const cg_type *t = (s->s_flags & SF_MEMBER) && s->s_struct ? s->s_struct : s->s_type;
  for (int guard = 0; t && guard < 64 && (t->t_item == T_QUAL || t->t_item == T_ARRAY); guard++)
    t = t->t_sub;
  if (!t || t->t_item != T_STRUCT) return nullptr;
  if (const cg_symbol *tag = t->t_tag) {
    while (tag->s_canon && tag->s_canon != tag)
      tag = tag->s_canon;
    return tag;
  }
  return t;
}

bool hasInitValues(const cg_symbol *s) {
  return s->s_init || (s->s_initlist && vec_size(s->s_initlist));
}

// Data spaces of banked memory that linear memory overlays, highest bank
// first.
std::vector<varspace *> linearCandidates(void) {
  std::vector<varspace *> c;
  Vector *all = spaceAll();
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    varspace *v = (varspace *)vec_elementAt(all, i);
    if (v->v_space == 1 && v->v_unit == 8 && v->v_bank >= 0 && !(v->v_flags & 0x4) &&
        !isBigram(v) && v->v_size)
      c.push_back(v);
  }
  std::stable_sort(c.begin(), c.end(), [](const varspace *a, const varspace *b) {
    if (a->v_bank != b->v_bank) return a->v_bank > b->v_bank;
    if ((a->v_flags & 0x8) && (b->v_flags & 0x8) && a->v_base != b->v_base)
      return a->v_base > b->v_base;
    if (a->v_rank != b->v_rank) return a->v_rank > b->v_rank;
    return a->v_serial > b->v_serial;
  });
  return c;
}

uint32_t freeBytes(const varspace *v) {
  uint32_t used = varspaceUsed(v);
  return v->v_size > used ? v->v_size - used : 0;
}
// Linear address of a space's first and last banked byte.
uint32_t linearLo(const varspace *v) {
  return chip_bankedToLinear(writer_chip, v->v_base);
}
uint32_t linearHi(const varspace *v) {
  return chip_bankedToLinear(writer_chip, v->v_base + v->v_size - 1);
}

mem_class *bigramClass(void) {
  Vector *all = spaceAll();
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    varspace *v = (varspace *)vec_elementAt(all, i);
    if (isBigram(v) && v->v_class) return v->v_class;
  }
  return nullptr;
}

// True when the class holds [lo, hi] and nothing of it is reserved yet;
// then the range is reserved.
bool reserveLinear(mem_class *c, uint32_t lo, uint32_t hi) {
  if (!c) return false;
  discrete_range r = {lo, hi, nullptr};
  if (!class_contains_range(&r, c)) return false;
  for (const discrete_range *q = c->reserved; q; q = q->next)
    if (q->lo <= hi && lo <= q->hi) return false;
  class_add_range_exact(c, RANGE_RESERVED, lo, hi);
  return true;
}

// One piece of a run: the space and the banked bytes the object takes
// there, from its first taken address.
struct run_piece {
  varspace *v;
  uint32_t from, bytes;
};

// A run for an object of size bytes: spaces of consecutive banks, each
// next one a bank lower and adjoining the one above in linear memory. A
// non-absolute object fills the run from the top of its highest space
// down (the highest spaces wholly, the lowest one's top part); an absolute
// one starts at the space holding its last byte and takes the bytes up to
// that address there first.
bool findRun(const std::vector<varspace *> &cands, const cg_symbol *s, uint32_t size,
             std::vector<run_piece> &run) {
  bool abs = s->s_flags & SF_ABSADDR;
  uint32_t lastBanked = 0;
  if (abs) lastBanked = chip_linearToBanked(writer_chip, (uint32_t)s->s_absaddr + size - 1);
  for (size_t first = 0; first < cands.size(); first++) {
    varspace *top = cands[first];
    run.clear();
    uint32_t left = size;
    if (abs) {
      if (lastBanked < top->v_base || lastBanked >= top->v_base + top->v_size) continue;
      uint32_t n = lastBanked - top->v_base + 1;
      if (varspaceUsed(top)) continue;
      if (n > left) n = left;
      run.push_back({top, lastBanked + 1 - n, n});
      left -= n;
    } else {
      if (freeBytes(top) != top->v_size) continue;
      uint32_t n = top->v_size < left ? top->v_size : left;
      run.push_back({top, top->v_base + top->v_size - n, n});
      left -= n;
    }
    const varspace *prev = top;
    for (size_t k = first + 1; left && k < cands.size(); k++) {
      varspace *v = cands[k];
      if (v->v_bank == prev->v_bank) continue;
      if (v->v_bank != prev->v_bank - 1 || linearHi(v) + 1 != linearLo(prev)) break;
      uint32_t f = freeBytes(v);
      // A space in the middle of the run is taken whole.
      if (f < left && f != v->v_size) break;
      uint32_t n = f < left ? f : left;
      run.push_back({v, v->v_base + v->v_size - n, n});
      left -= n;
      prev = v;
    }
    if (!left) return true;
  }
  run.clear();
  return false;
}

bool linearBefore(const cg_symbol *a, const cg_symbol *b) {
  bool la = needsLinearAccess(a), lb = needsLinearAccess(b);
  if (la != lb) return la;
  if (la) {
    bool ia = hasInitValues(a), ib = hasInitValues(b);
    if (ia != ib) return ia;
    uint32_t sa = objSize(a), sb = objSize(b);
    if (sa != sb) return sa > sb;
  }
  bool aa = a->s_flags & SF_ABSADDR, ab = b->s_flags & SF_ABSADDR;
  if (aa != ab) return aa;
  if (aa && a->s_absaddr != b->s_absaddr) return a->s_absaddr < b->s_absaddr;
  return false;
}

varspace *bigramSpaceHolding(uint32_t lo, uint32_t hi) {
  Vector *all = spaceAll();
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    varspace *v = (varspace *)vec_elementAt(all, i);
    if (isBigram(v) && v->v_unit == 8 && lo >= v->v_base && hi < v->v_base + v->v_size) return v;
  }
  return nullptr;
}

void placeLinear(const std::vector<varspace *> &cands, mem_class *big, cg_symbol *s) {
  constexpr uint64_t linearAbs = SF_DYNABSADDR;
  if (s->s_flags & linearAbs) s->s_flags |= SF_ABSADDR;
  if (isStructLike(s)) structLinearMark(s, STRUCT_LINEAR);
  uint32_t size = objSize(s);
  bool abs = s->s_flags & SF_ABSADDR;
  std::vector<run_piece> run;
  bool placed = false;
  std::vector<varspace *> rest = cands;
  uint32_t lo = 0, hi = 0;
  while (!placed && findRun(rest, s, size, run)) {
    const run_piece &low = run.back();
    lo = abs ? (uint32_t)s->s_absaddr : chip_bankedToLinear(writer_chip, low.from);
    hi = lo + size - 1;
    if (reserveLinear(big, lo, hi)) {
      placed = true;
      break;
    }
    // That run's top space cannot serve; look further down.
    rest.erase(std::find(rest.begin(), rest.end(), run.front().v));
    if (abs) break;
  }
  if (!placed) {
    symErrPos(s);
    alert_num(1250, (long)size, size == 1 ? "" : "s", symGetName(s));
    return;
  }
  for (size_t i = 0; i < run.size(); i++) {
    run_piece &p = run[i];
    varspace *v = p.v;
    if (std::find(linearSpaces.begin(), linearSpaces.end(), v) == linearSpaces.end())
      linearSpaces.push_back(v);
    bool whole = p.from == v->v_base && p.bytes == v->v_size;
    if (abs && i == 0 && !whole) {
      // The object's top bank: the bytes up to its last byte go.
      asm_printf("DABS 1,%u,%u\t;%s\n", v->v_base, p.bytes, v->v_name);
      v->v_base += p.bytes;
      v->v_size -= p.bytes;
    } else if (whole) {
      asm_printf("DABS 1,%u,%u\t;%s\n", v->v_base, v->v_size, v->v_name);
      v->v_size = 0;
    } else {
      asm_printf("DABS 1,%u,%u\t;%s\n", p.from, p.bytes, v->v_name);
      v->v_size -= p.bytes;
    }
  }
  if (!abs) {
    s->s_absaddr = lo;
    s->s_flags |= (uint64_t)SF_ABSADDR | (uint64_t)SF_PLACEDBYCG;
  }
  varspace *b = bigramSpaceHolding(lo, hi);
  if (b)
    s->s_space = b;
  else
    alert_num(1262, symGetName(s), "data");
}
} // namespace

uint32_t structLinearMark(const cg_symbol *sym, uint32_t bits) {
  const void *k = sym ? structKey(sym) : nullptr;
  if (!k) return 0;
  if (!bits) {
    auto it = structMarks.find(k);
    return it == structMarks.end() ? 0 : it->second;
  }
  return structMarks[k] |= bits;
}

bool linearPlacementDone(void) {
  return linearDone;
}

void emitAbsData(void) {
  if (!hasEnhancedCore() || cg_opt.featureScan || linearDone) return;
  linearDone = true;
  std::vector<cg_symbol *> objs;
  Vector *list = rd.allocList;
  for (uint32_t i = 0; list && i < vec_size(list); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(list, i);
    if (s->s_storage < ST_GLOBAL || typeIsFtn(s->s_type)) continue;
    if (needsLinearAccess(s) || (s->s_flags & SF_DYNABSADDR)) objs.push_back(s);
  }
  if (objs.empty()) return;
  std::stable_sort(objs.begin(), objs.end(), linearBefore);
  std::vector<varspace *> cands = linearCandidates();
  mem_class *big = bigramClass();
  for (size_t i = objs.size(); i-- > 0;)
    placeLinear(cands, big, objs[i]);
  bigramBss.clear();
  bigramData.clear();
}

// ---- pseudo-targets ----
namespace {
cg_symbol *makePseudo(const char *name, uint64_t quals, uint32_t count, uint64_t address,
                      const char *space, pseudo_target kind) {
  // A pseudo-target stands for addresses, not for a declared object: it
  // skips the declaration checks of absolute objects and, on the 18-series
  // cores, their placement as well (the NULL target at 0 is no object in
  // the access RAM, where the compiler's temporaries start); its space is
  // the one named here.
  cg_symbol *s = symNew();
  s->s_basename = s->s_lexname = s->s_callname = cache_string(name);
  s->s_class = C_VAR;
  cg_type *uc = typeForSizeArith(1, AR_UNSIGNED);
  s->s_type = typeArrayOf(quals ? typeQualify(uc, quals) : uc, count);
  s->s_flags |= SF_ABSADDR | 0x100000; // (0x100000: no parameters to lay out)
  s->s_absaddr = address;
#ifndef QV_KOR18
  s->s_storage = ST_GLOBAL; // completed as a global, kept as a static
  symComplete(s);
#endif
  s->s_storage = ST_STATIC;
  s->s_space = space ? spaceByName(space) : nullptr;
  pseudo.kinds[s] = kind;
  return s;
}

uint32_t ramBankSize(void) {
  return isBaselineCore() ? 32 : 128;
}
uint32_t ramSize(void) {
  return ramBankSize() * (writer_chip ? writer_chip->banks : 1);
}
uint32_t oneByteReach(void) {
  return isBaselineCore() ? 64 : 256;
}

cg_symbol *ramSym(bool oneByte) {
  cg_symbol *&slot = oneByte ? pseudo.ram1 : pseudo.ram;
  if (!slot)
    slot = makePseudo("RAM", 0, oneByte ? oneByteReach() : ramSize(), 0, nullptr,
                      oneByte ? PSEUDO_RAM1 : PSEUDO_RAM);
  return slot;
}
} // namespace

cg_symbol *nullSym(void) {
  if (!pseudo.null) pseudo.null = makePseudo("NULL", 0, 0, 0, "NULL", PSEUDO_NULL);
  return pseudo.null;
}

pseudo_target pseudoTargetKind(const cg_symbol *sym) {
  auto it = sym ? pseudo.kinds.find(sym) : pseudo.kinds.end();
  return it == pseudo.kinds.end() ? PSEUDO_NONE : it->second;
}

cg_symbol *addrTargetSym(cg_type *pointerType, cg_type *valueType, uint64_t value,
                         bool isConstant) {
  constexpr uint64_t qRom = Q_ROM, qRam = Q_RAM;
  if (isConstant && value == 0) return nullSym();
  cg_type *target = pointerType ? typeSub(typeNoQual(pointerType)) : nullptr;
  uint64_t q = target ? typeQuals(target) : 0;
  if ((q & (Q_CONST | qRom)) && !(q & qRam)) {
    if (!pseudo.rom) {
      uint32_t words = writer_chip ? (uint32_t)writer_chip->romsize : 0;
      pseudo.rom = makePseudo("ROM", Q_CONST, words, 0, "CODE", PSEUDO_ROM);
      ptr_addFlag(symTarget(pseudo.rom), PF_CODEM);
    }
    return pseudo.rom;
  }
  uint32_t width = valueType ? typeSize(valueType) : 2;
  bool oneByte = width == 1 && (ramSize() & 0xE0);
  if (!isConstant) return ramSym(oneByte);
  DB_ASSERT(width <= 8);
  uint64_t ones = width >= 8 ? ~0ull : (1ull << (8 * width)) - 1;
  if (value == ones) {
    if (!pseudo.deflt) {
      pseudo.deflt = makePseudo("DEFAULT", 0, 0, 0, "NULL", PSEUDO_DEFAULT);
      ptr_target *r = symTarget(pseudo.deflt);
      ptr_addAllBanks(r);
      ptr_addFlag(r, PF_CODEM);
    }
    return pseudo.deflt;
  }
  uint32_t count = oneByte ? oneByteReach() : ramSize();
  for (cg_symbol *s : pseudo.addrs)
    if (s->s_absaddr == value && s->s_type && s->s_type->t_dim == count) return s;
  cg_symbol *s = makePseudo("RAM", 0, count, value, nullptr, PSEUDO_RAMADDR);
  pseudo.addrs.push_back(s);
  return s;
}
