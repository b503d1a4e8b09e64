// Interrupt functions of the 18-series build.
#include "y18intr.h"
#include "alert.h"
#include "bitset.h"
#include "cfgdata.h"
#include "cg.h"
#include "chipinfo.h"
#include "chipopt18.h"
#include "code.h"
#include "data.h"
#include "dbtrace.h"
#include "errata18.h"
#include "func.h"
#include "intr.h"
#include "intspec.h"
#include "mode18.h"
#include "optim/optim.h"
#include "options.h"
#include "psect.h"
#include "reader.h"
#include "reg.h"
#include "regtab18.h"
#include "space.h"
#include "startup18.h"
#include "strcache.h"
#include "sym.h"
#include "tail18.h"
#include "types.h"
#include "vector.h"
#include "y18check.h"
#include <map>
#include <set>
#include <string>

extern uint32_t cg18_mode;

namespace {

// The context registers in saving order: {register, second register of
// the same text (the other fsr1 pair), name}.  The first 17 rows serve
// the compiled stack; with a software stack the 32 btemp bytes follow.
struct ctx_row {
  uint32_t reg, alt;
  const char *name;
};
const ctx_row kContext[] = {
    {58, 0, "status"},  {1, 0, "wreg"},    {10, 0, "bsr"},   {14, 0, "pclath"},  {15, 0, "pclatu"},
    {2, 0, "fsr0l"},    {3, 0, "fsr0h"},   {4, 6, "fsr1l"},  {5, 7, "fsr1h"},    {8, 0, "fsr2l"},
    {9, 0, "fsr2h"},    {54, 0, "prodl"},  {55, 0, "prodh"}, {50, 0, "tblptrl"}, {51, 0, "tblptrh"},
    {52, 0, "tblptru"}, {53, 0, "tablat"},
};
constexpr uint32_t kCompiledRows = sizeof kContext / sizeof kContext[0];
constexpr uint32_t kBtempRows = 32;
// The registers a chip with the vector table saves in hardware: status,
// wreg, bsr, pc, fsr0, fsr1 (both pairs), fsr2, prodl, prodh.
const uint32_t kHardwareSaved[] = {58, 1, 10, 66, 2, 3, 4, 5, 6, 7, 8, 9, 54, 55};

// A vector table: its base, the functions of its request vectors (while
// the table is in use) or of its two priority slots (otherwise).
struct ivt_rec {
  uint32_t base = 0;
  const char *name = nullptr; // "ivt0x%X"
  cg_symbol *dflt = nullptr;
  std::map<uint32_t, cg_symbol *> req;
  cg_symbol *high = nullptr, *low = nullptr;
};

struct intr_state {
  uint64_t saveMask = 0; // machine registers of the function's save set
  int32_t countdown = 0; // the exit's slot count
  int ivtCached = -1;
  bool intStatDeclared = false;
  std::map<std::string, psect_desc> descs; // by psect name
  std::map<uint32_t, ivt_rec> tables;      // by base address
  bool assigned = false;
};
intr_state st;

bool softStack(void) {
  return cg_opt.stackModel & (STACK_HYBRID | STACK_REENTRANT);
}
bool trial(void) {
  return asm_muted() || cg_opt.featureScan;
}
uint64_t errata(void) {
  return chipopt18.errata;
}
bool hasIvt(void) {
  return writer_chip && chip_supportsIVT(writer_chip);
}
bool lowQual(const cg_symbol *fn) {
  return fn && fn->s_type && (typeQuals(fn->s_type) & Q_LOW_PRIORITY);
}
const cg_symbol *highISR(void) {
  return y18check_interruptFunction(false);
}
const cg_symbol *lowISR(void) {
  return y18check_interruptFunction(true);
}
bool isHigh(const cg_symbol *fn) {
  return hasIvt() ? !lowQual(fn) : fn == highISR();
}
// The mask of the current level: 4 high priority, 2 low, 1 the main line.
uint32_t curLevelMask(const cg_symbol *fn) {
  if (!int_isISR(fn)) return 1;
  return isHigh(fn) ? 4 : 2;
}
const char *frameName(cg_symbol *fn) {
  cg_symbol *b = paramBlockSym(fn);
  return b ? symGetName(b) : symGetName(fn);
}

// The interrupt psects are function psects (their directive names the
// function) of a kind the psect selection takes as given, so a body
// psect asked for stays chosen.
constexpr uint16_t kIntText = PSK_MAINTEXT;
psect_desc *desc(const char *name, const char *flags, uint16_t kind = kIntText) {
  auto it = st.descs.find(name);
  if (it == st.descs.end())
    it = st.descs.emplace(name, psect_desc{cache_string(name), flags, kind, 1}).first;
  return &it->second;
}
constexpr const char *kCodeFlags = "class=CODE,space=0,delta=1,reloc=2";
// A vector psect, or the body psect of a function with a section of its
// own (named after the section).
psect_desc *vectorPsect(bool low) {
  return desc(low ? "intcodelo" : "intcode", kCodeFlags);
}
psect_desc *bodyPsect(const cg_symbol *fn, bool low) {
  if (fn->s_section) return desc(fn->s_section, kCodeFlags);
  return desc(low ? "intcodelo_body" : "intcode_body", kCodeFlags);
}
void enter(cg_symbol *fn, psect_desc *d) {
  usePsect(fn, d, 0);
  if (!trial()) syncPsect(false);
}

// What a function's code uses: the registers its code selection names,
// with the table pointer and TABLAT where it reads an object of program
// memory by name (the table-read rules name only W), and the same of
// every function it calls.
struct use_scan {
  std::set<const cg_symbol *> seen;
  uint64_t mask = 0;

  void tree(const cg_node *t) {
    if (!t) return;
    const cg_symbol *s = t->t_op == ID ? t->t_sym : nullptr;
    if (s && s->s_type && typeIsFtn(typeNoQual(s->s_type)))
      function(s);
    else if (s && s->s_space && s->s_space->v_space == 0)
      mask |= reg_mask(REG18_TBLPTR) | reg_mask(REG18_TABLAT);
    tree(t->t_left);
    tree(t->t_right);
    for (uint32_t i = 0; t->t_args && i < vec_size(t->t_args); i++)
      tree((const cg_node *)vec_elementAt(t->t_args, i));
  }
  void trees(Vector *v) {
    for (uint32_t i = 0; v && i < vec_size(v); i++)
      tree((const cg_node *)vec_elementAt(v, i));
  }
  void function(const cg_symbol *fn) {
    if (!fn || !seen.insert(fn).second) return;
    for (uint32_t r = 1; fn->s_regs && r < REG18_TEMPREG; r++)
      if (bitset_contains(fn->s_regs, r)) mask |= reg_mask(r);
    const func_rec *f = fn->s_func;
    if (!f) return;
    for (uint32_t b = 0; f->f_blocks && b < vec_size(f->f_blocks); b++)
      trees(((const basic_block *)vec_elementAt(f->f_blocks, b))->b_stmts);
    trees(f->f_trees);
  }
};

// The machine registers fn and its callees use (the frame layout and the
// entry ask before and after code selection alike).
uint64_t usedMask(const cg_symbol *fn) {
  use_scan scan;
  scan.function(fn);
  return scan.mask;
}

// The profiled function's PRODH or PRODL joins the set it saves.
uint64_t profiledExtra(cg_symbol *fn, int32_t *offset) {
  if (hasIvt() || !funcCanProfile(fn, false)) return 0;
  if (fn == lowISR()) *offset = 1;
  uint32_t lm = curLevelMask(fn);
  if (lm == 4) return 0;
  return reg_mask(lm == 2 ? 55 : 54);
}

uint64_t saveSet(cg_symbol *fn, int32_t *offset) {
  *offset = 0;
  uint64_t m = usedMask(fn) | profiledExtra(fn, offset);
  if (m & reg_mask(REG18_TBLPTR)) m |= reg_mask(REG18_TABLAT);
  m |= reg_mask(10);
  if (hasIvt())
    for (uint32_t r : kHardwareSaved)
      m &= ~reg_mask(r);
  return m;
}

uint32_t rowCount(void) {
  return softStack() ? kCompiledRows + kBtempRows : kCompiledRows;
}
uint32_t rowReg(uint32_t i) {
  return i < kCompiledRows ? kContext[i].reg : REG18_BTEMP + (i - kCompiledRows);
}
const char *rowName(uint32_t i) {
  if (i < kCompiledRows) return kContext[i].name;
  uint32_t k = i - kCompiledRows;
  return k ? cache_sprintf("btemp+%u", k) : "btemp";
}

// Whether row i is saved for fn under the save set m.
bool keepRow(const cg_symbol *fn, uint64_t m, uint32_t i) {
  uint32_t r = rowReg(i);
  uint64_t rm =
      reg_mask(r) | (i < kCompiledRows && kContext[i].alt ? reg_mask(kContext[i].alt) : 0);
  bool used = (m & rm) != 0;
  bool prof = (cg_opt.runtimeFlags & RT_FLP) != 0;
  if (hasIvt()) return used;
  if (!softStack()) {
    if (r == 55 && prof && fn == lowISR()) return false;
  } else {
    if (r == 4 || r == 5) return true;
    if (r == 55) return used && (!prof || fn == highISR());
  }
  // The shadow registers keep W, BSR and STATUS of a function that returns
  // with "retfie f".
  if ((r == 1 || r == 10 || r == 58) && !lowQual(fn)) return false;
  return used;
}

void contextSave(cg_symbol *fn, int32_t *offset) {
  const char *block = frameName(fn);
  for (uint32_t i = 0; i < rowCount(); i++) {
    if (!keepRow(fn, st.saveMask, i)) continue;
    asm_printf("\tmovff\t%s+%d,%s+%d\n", rowName(i), 0, block, (int)(fn->s_tempsize + *offset));
    ++*offset;
  }
}

void stackSetUp(const char *s) {
  if (!softStack()) return;
  asm_printf("global %s\n", s);
  asm_printf("%s", startup18_fsrLoad("\t", 1, s, cg18_mode & MODE18_LFSROK).c_str());
}

const char *kPop = "\n\tpop\t; remove dummy address from shadow register refresh\n";

void fastOrGoto(const char *target, bool high) {
  if (high && (errata() & ERRATA_FASTINTS))
    asm_printf("\tcall\t%s,f\t;refresh shadow registers\n", target);
  else
    asm_printf("\tgoto\t%s\n", target);
}

// The vector's global directive and its jump to the function by its base
// name (the fast call when high is set and the shadow registers need the
// refresh).
void vectorJump(const cg_symbol *fn, bool high) {
  const char *base = fn->s_basename ? fn->s_basename : symGetName(fn);
  asm_printf("\tglobal\t%s\n", base);
  fastOrGoto(base, high);
}

} // namespace

void y18intr_emitErrataNop(void) {
  asm_printf("%s", tail18_errataNop(errata()).c_str());
}

// ---- chip answers ----
bool y18intr_hasIntStatReg(void) {
  return writer_chip && writer_chip->intstat &&
         chip_inAccessBank(writer_chip, writer_chip->intstat[0]);
}

const char *y18intr_intStatRegName(void) {
  if (!y18intr_hasIntStatReg()) return nullptr;
  const char *n = "INTSTAT_ADDR";
  if (!st.intStatDeclared && !asm_muted()) {
    st.intStatDeclared = true;
    asm_printf("global %s\n%s equ (0x%x & 0xff)\n", n, n, writer_chip->intstat[0]);
  }
  return n;
}

uint32_t y18intr_intStatBit(uint32_t mask) {
  if (!y18intr_hasIntStatReg()) return 0;
  if (mask == 4) return writer_chip->intstat[1];
  if (mask == 2) return writer_chip->intstat[2];
  DB_ASSERT(mask == 2 || mask == 4);
  return 0;
}

const char *y18intr_intStatBitInsn(int kind, uint32_t bit) {
  static const char *const ops[] = {"btfss", "btfsc", "bcf", "bsf"};
  const char *loc = y18intr_hasIntStatReg() ? y18intr_intStatRegName() : "int$flags";
  return cache_sprintf("%s %s,%u,c", ops[kind & 3], loc, bit);
}

bool y18intr_ivtInUse(void) {
  if (st.ivtCached >= 0) return st.ivtCached == 1;
  bool use = false;
  if (hasIvt() && writer_chip->ivtenable && writer_chip->ivtenable->name) {
    // Without the configuration data the setting is unknown: the table
    // is not taken as in use.
    cfg_setting *s = cfg_is_ready() ? cfg_find_setting(writer_chip->ivtenable->name) : nullptr;
    use = s && cfg_get_setting_value(s) == writer_chip->ivtenable->value;
  }
  st.ivtCached = use ? 1 : 0;
  return use;
}

void y18intr_emitIvtBaseSetup(const char *sym) {
  if (!sym || !writer_chip || !writer_chip->ivtbase) return;
  asm_printf(";\n; Setup IVTBASE\n;\n");
  static psect_desc cinit = {"cinit", "class=CODE,delta=1,reloc=2", PSK_NONE, 1};
  usePsect(nullptr, &cinit, 0);
  if (!trial()) syncPsect(false);
  static const char letters[] = "LHU";
  asm_printf("global  IVTBASE%c, IVTBASE%c, IVTBASE%c\n", letters[0], letters[1], letters[2]);
  for (int k = 0; k < 3; k++)
    asm_printf("IVTBASE%c equ 0x%X\n", letters[k], writer_chip->ivtbase[k]);
  int32_t bank = -1;
  for (int k = 0; k < 3; k++) {
    uint32_t a = writer_chip->ivtbase[k];
    const char *suffix = ",c";
    if (!chip_inAccessBank(writer_chip, a)) {
      suffix = "";
      if ((int32_t)(a / 256) != bank) {
        bank = (int32_t)(a / 256);
        asm_printf("\tmovlb\t%u\n", (unsigned)bank);
      }
    }
    asm_printf("\tmovlw\t(%s >> %u) & 0xff\n", sym, 8u * k);
    asm_printf("\tmovwf\t(IVTBASE%c & 0xff)%s\n", letters[k], suffix);
  }
}

void y18intr_emitVectorJump(const cg_symbol *fn) {
  DB_ASSERT(fn != nullptr);
  if (!fn) return;
  vectorJump(fn, fn->s_intspec ? fn->s_intspec->isp_hiPriority != 0 : !lowQual(fn));
}

uint32_t y18intr_levelMask(const cg_symbol *fn) {
  return curLevelMask(fn);
}

bool y18intr_ccovSplitIsrBody(const cg_symbol *fn) {
  DB_ASSERT(fn != nullptr);
  if (!fn || !cg_opt.codecovRam || fn->s_section || !int_isISR(fn) || fn != highISR()) return false;
  return lowISR() || (errata() & ERRATA_FASTINTS);
}

// ---- the vector tables ----
namespace {
ivt_rec &tableAt(uint32_t base) {
  ivt_rec &t = st.tables[base];
  if (!t.name) {
    t.base = base;
    t.name = cache_sprintf("ivt0x%X", base);
  }
  return t;
}

const char *srcName(uint32_t irq) {
  const char *n = writer_chip ? chip_getIntSrcName(writer_chip, irq) : nullptr;
  return n ? n : "";
}

// The table's entries while it is in use: the default function, and one
// function per request number.
void assignRequests(ivt_rec &t, cg_symbol *fn, intspec *sp) {
  if (sp->isp_default) {
    if (t.dflt)
      alert_num(2014, t.base, symCName(t.dflt));
    else
      t.dflt = fn;
  }
  if (!sp->isp_default && numset_queryEmpty(sp->isp_irqs)) alert_num(2016, symCName(fn));
  for (numset_iterReset(sp->isp_irqs); numset_iterHasNext(sp->isp_irqs);) {
    uint32_t irq = (uint32_t)numset_iterNext(sp->isp_irqs);
    auto it = t.req.find(irq);
    if (it != t.req.end())
      alert_num(2015, t.base, symCName(it->second), irq, srcName(irq));
    else
      t.req[irq] = fn;
  }
}

// The table's priority slots otherwise (requests named are dropped).
void assignSlot(ivt_rec &t, cg_symbol *fn, intspec *sp) {
  if (sp->isp_default || !numset_queryEmpty(sp->isp_irqs)) {
    alert_num(2017);
    sp->isp_default = 0;
    numset_empty(sp->isp_irqs);
  }
  bool low = lowQual(fn);
  cg_symbol *&slot = low ? t.low : t.high;
  if (slot)
    alert_num(2018, t.base, symCName(fn), symCName(slot), low ? 1 : 2);
  else
    slot = fn;
}

// The instruction at an unassigned vector (the --undefints= choice).
const char *undefInsn(void) {
  switch (int_getUndefHandling()) {
  case UNDEFINTS_IGNORE:
    return "";
  case UNDEFINTS_RESET:
    return writer_chip && chip_supportsRESET(writer_chip) ? "reset" : "goto $";
  case UNDEFINTS_SWBP:
    return writer_chip && chip_supportsTRAP(writer_chip) ? "trap" : "goto $";
  default:
    return "goto $";
  }
}
const char *undefWhat(void) {
  switch (int_getUndefHandling()) {
  case UNDEFINTS_RESET:
    return "reset";
  case UNDEFINTS_SWBP:
    return "software breakpoint";
  default:
    return "self-jump";
  }
}

void writeTable(const ivt_rec &t) {
  asm_printf(";\n; Interrupt Vector Table @ 0x%X\n;\n", t.base);
  enter(nullptr, desc(t.name, "class=CODE,space=0,reloc=2,delta=1,noexec,optim=", PSK_NONE));
  bool ignore = int_getUndefHandling() == UNDEFINTS_IGNORE;
  const char *undef = cache_sprintf("%s_undefint", t.name);
  if (y18intr_ivtInUse()) {
    if (!ignore) asm_printf("global\t%s\n", undef);
    asm_printf("global\t%s_base\n%s_base:\n", t.name, t.name);
    uint32_t kind = chip_getVectorKind(writer_chip, 0) == 3 ? 1 : 2;
    uint32_t top = chip_getMaxIntSrc(writer_chip);
    for (uint32_t r = 0; r <= top; r++) {
      bool has = chip_hasIntSrc(writer_chip, r);
      if (has)
        asm_printf("; Vector %u : %s\n", r, srcName(r));
      else
        asm_printf("; Vector %u : Undefined\n", r);
      auto it = t.req.find(r);
      cg_symbol *fn = it != t.req.end() ? it->second : t.dflt;
      if (fn) {
        asm_printf("\tdw %s >> %u\n", fn->s_basename, kind);
      } else if (ignore) {
        asm_printf("\tds %u\n", kind);
      } else {
        if (has) alert_num(2020, r, srcName(r), t.base, undefWhat());
        asm_printf("\tdw %s >> %u\n", undef, kind);
      }
    }
    if (!ignore) asm_printf("%s:\n\t%s\n", undef, undefInsn());
    return;
  }
  // Without the table the chip takes the two vectors: the high-priority
  // one at the base, the low-priority one 0x10 bytes above it.
  asm_printf("global\t%s_base\n%s_base:\n", t.name, t.name);
  y18intr_emitErrataNop();
  if (t.high)
    y18intr_emitVectorJump(t.high);
  else if (!ignore) {
    alert_num(2019, "", t.base, undefWhat());
    asm_printf("\t%s\n", undefInsn());
  }
  if (!t.low) return;
  asm_printf("\torg\t0x10\n");
  y18intr_emitErrataNop();
  y18intr_emitVectorJump(t.low);
}
} // namespace

void y18intr_registerSources(void) {
  isp_reset();
  const intsrc_tab *t = writer_chip ? writer_chip->intsrcs : nullptr;
  for (uint32_t i = 0; t && t->inorder && i < vec_size(t->inorder); i++) {
    const intsrc_rec *r = (const intsrc_rec *)vec_elementAt(t->inorder, i);
    isp_addINTSRC(r->number, r->name);
  }
  if (writer_chip && writer_chip->ivtbase) isp_setDefaultVector(chip_getIVTBase(writer_chip));
}

void y18intr_assignVectors(void) {
  if (st.assigned || !hasIvt() || cg_opt.featureScan || !definedFuncs) return;
  st.assigned = true;
  bool inUse = y18intr_ivtInUse();
  // The levels from the highest down: the high priority first.
  for (uint32_t mask : {4u, 2u})
    for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
      cg_symbol *fn = (cg_symbol *)vec_elementAt(definedFuncs, i);
      if (!int_isISR(fn) || curLevelMask(fn) != mask || (fn->s_flags & SF_UNDEFINED) ||
          (cg_opt.asmRefCounts && hash_get(cg_opt.asmRefCounts, fn->s_basename)))
        continue;
      intspec *sp = fn->s_intspec;
      if (!sp || !sp->isp_baseAddrs) continue;
      for (numset_iterReset(sp->isp_baseAddrs); numset_iterHasNext(sp->isp_baseAddrs);) {
        ivt_rec &t = tableAt((uint32_t)numset_iterNext(sp->isp_baseAddrs));
        if (inUse)
          assignRequests(t, fn, sp);
        else
          assignSlot(t, fn, sp);
      }
    }
}

void y18intr_writeTables(void) {
  y18intr_assignVectors();
  for (const auto &t : st.tables)
    writeTable(t.second);
}

void y18intr_emitIvtBase(void) {
  y18intr_assignVectors();
  if (st.tables.empty()) return;
  int64_t choice = int_getIvtBase();
  if (choice == IVTBASE_NONE) return;
  const ivt_rec *t = &st.tables.begin()->second;
  if (choice >= 0) {
    auto it = st.tables.find((uint32_t)choice);
    if (it == st.tables.end()) {
      alert_num(2024, (unsigned)choice);
      return;
    }
    t = &it->second;
  } else if (st.tables.size() > 1) {
    alert_num(2023, t->base);
  }
  y18intr_emitIvtBaseSetup(cache_sprintf("%s_base", t->name));
}

// ---- entry and exit ----
psect_desc *y18intr_textPsect(const cg_symbol *fn) {
  if (!int_isISR(fn)) return nullptr;
  if (hasIvt()) {
    // The vector table holds word addresses divided by four.
    if (y18intr_ivtInUse())
      return desc(cache_sprintf("text%u", psect_textCounter()),
                  "class=CODE,space=0,delta=1,reloc=4");
    return nullptr;
  }
  bool low = fn != highISR();
  return fn->s_section ? bodyPsect(fn, low) : vectorPsect(low);
}

void y18intr_entry(cg_symbol *fn) {
  int32_t offset;
  st.saveMask = saveSet(fn, &offset);
  bool high = isHigh(fn);
  if (hasIvt()) {
    if ((errata() & ERRATA_FASTINTS) && high && !y18intr_ivtInUse()) asm_printf("%s", kPop);
    saveProfileTemp(fn, true);
    y18intr_emitProfileCall(fn, true);
    contextSave(fn, &offset);
    stackSetUp(high ? "___inthi_sp" : "___intlo_sp");
  } else if (!fn->s_section) {
    if (fn != highISR()) {
      saveProfileTemp(fn, true);
      y18intr_emitProfileCall(fn, true);
      contextSave(fn, &offset);
      stackSetUp("___intlo_sp");
    } else {
      if (lowISR() || (errata() & ERRATA_FASTINTS)) {
        // The vector keeps only the jump to the split-off body.
        asm_printf("\tglobal\t%s\n", "int_func");
        fastOrGoto("int_func", true);
        enter(fn, bodyPsect(fn, false));
        // Under RAM code coverage the body's psect starts with the line
        // record again.
        if (cg_opt.codecovRam) {
          symErrPos(fn);
          lineRecordRepeat();
        }
        asm_printf("%s:\n", "int_func");
        y18intr_emitErrataNop();
        if (errata() & ERRATA_FASTINTS) asm_printf("%s", kPop);
      }
      y18intr_emitProfileCall(fn, true);
      contextSave(fn, &offset);
      stackSetUp("___inthi_sp");
    }
  } else {
    bool hi = fn == highISR();
    if (hi && (errata() & ERRATA_FASTINTS)) asm_printf("%s", kPop);
    saveProfileTemp(fn, true);
    y18intr_emitProfileCall(fn, true);
    contextSave(fn, &offset);
    stackSetUp(hi ? "___inthi_sp" : "___intlo_sp");
    enter(fn, vectorPsect(!hi));
    y18intr_emitErrataNop();
    // The function recorded as the high-priority one is reached by the
    // fast call whose return address its entry pops.
    vectorJump(fn, hi);
    enter(fn, bodyPsect(fn, !hi));
  }
  fn->s_savesize = (uint32_t)offset;
  st.countdown = offset;
}

void y18intr_exit(cg_symbol *fn) {
  int32_t offset;
  uint64_t m = st.saveMask;
  saveSet(fn, &offset);
  // The body's psect: the split or sectioned body, else where it started.
  psect_desc *d = y18intr_textPsect(fn);
  if (!hasIvt()) {
    bool hi = fn == highISR();
    if (hi && (lowISR() || (errata() & ERRATA_FASTINTS) || fn->s_section))
      d = bodyPsect(fn, false);
    else if (!hi && fn->s_section)
      d = bodyPsect(fn, true);
  }
  if (d) enter(fn, d);
  const char *block = frameName(fn);
  for (uint32_t i = rowCount(); i-- > 0;) {
    if (!keepRow(fn, m, i)) continue;
    --st.countdown;
    asm_printf("\tmovff\t%s+%d,%s+%d\n", block, (int)(fn->s_tempsize + st.countdown), rowName(i),
               0);
    offset++;
  }
  if (asm_muted())
    fn->s_savesize = (uint32_t)offset;
  else if (!softStack())
    DB_ASSERT(fn->s_savesize == (uint32_t)offset);
  y18intr_emitProfileCall(fn, false);
  saveProfileTemp(fn, false);
  if (cg_opt.stackModel == STACK_COMPILED && int_levelsInUse() && intFlagsSupported() &&
      !y18intr_hasIntStatReg() && !asm_muted())
    emitIntFlagLevel(fn->s_intlevel, false);
  asm_printf(!hasIvt() && lowQual(fn) ? "\tretfie\n" : "\tretfie f\n");
  y18intr_emitErrataNop();
}

uint32_t y18intr_saveBytes(const cg_symbol *fn) {
  if (!int_isISR(fn)) return 0;
  cg_symbol *f = const_cast<cg_symbol *>(fn);
  int32_t offset;
  uint64_t m = saveSet(f, &offset);
  for (uint32_t i = 0; i < rowCount(); i++)
    offset += keepRow(fn, m, i);
  return (uint32_t)offset;
}

void adjustSoftStack(int32_t n) {
  if (n < -128 || n > 127) {
    cg_symbol *fn = psect_currentSym();
    alert_num(1465, fn ? symGetName(fn) : "", (long long)(n < 0 ? -(int64_t)n : n),
              n < 0 ? 128 : 127);
    return;
  }
  if (n == 0) return;
  if (n >= -4 && n <= 4) {
    for (int32_t i = 0; i < (n < 0 ? -n : n); i++)
      asm_printf("movf post%s1,f\n", n > 0 ? "inc" : "dec");
    return;
  }
  asm_printf("movlw low(%d)\naddwf fsr1l,f\nmovlw high(%d)\naddwfc fsr1h,f\n", (int)n, (int)n);
}

void y18intr_emitProfileCall(cg_symbol *fn, bool entry) {
  if (!funcCanProfile(fn, entry) || asm_muted()) return;
  uint32_t lm = curLevelMask(fn);
  asm_printf("asmopt push\n");
  asm_printf("asmopt off\n");
  const char *t = lm == 2 ? "prodh" : "prodl";
  if (lm != 4) {
    asm_printf("movff\tintcon, %s\n", t);
    asm_printf("bcf\tintcon & 0xff, 7, c\n");
    if (lm != 2) asm_printf("bcf\tintcon & 0xff, 6, c\n");
  }
  const char *what = entry ? "entry" : "exit";
  asm_printf("global ___flp_send_%s\ncall ___flp_send_%s\n", what, what);
  if (lm != 4) asm_printf("movff\t%s, intcon\n", t);
  asm_printf("asmopt pop\n");
}

void saveProfileTemp(cg_symbol *fn, bool toFrame) {
  if (hasIvt() || fn != lowISR() || !funcCanProfile(fn, false) || asm_muted()) return;
  // PRODH takes the slot the context save leaves free for it: the first
  // one after the temporaries, so it never meets a saved register.
  const char *slot = cache_sprintf("%s+%u", frameName(fn), fn->s_tempsize);
  if (toFrame)
    asm_printf("movff\t%s,%s\n", "prodh", slot);
  else
    asm_printf("movff\t%s,%s\n", slot, "prodh");
}

void y18intr_reset(void) {
  st = intr_state();
}
