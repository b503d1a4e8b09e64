// Function entry and exit code.
#include "func.h"
#include "alert.h"
#include "bitset.h"
#include "cg.h"
#include "cgen.h"
#include "chipinfo.h"
#include "code.h"
#include "intr.h"
#include "match.h"
#include "metadata.h"
#include "optim/optim.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "space.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "hooks18.h"
#include "intr18.h"
#include "misc18.h"
#include "y18intr.h"
#endif
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

writer_bank_hooks writer_bank;
int32_t func_saveBank = -3;
bool func_saveBtemp1;
int32_t func_incstack;

namespace {
uint32_t saveCounter;
int stackcall = -1;
bool resetbitsSeen, eeReadSeen, eeReadDefined, eeWriteSeen, eeWriteDefined, setjmpSeen,
    setjmpDefined;

// ---- default bank selection: "banksel" from a remembered bank ----
int32_t curBank = -3;
void defReset(void) {
  curBank = -3;
}
void defSelect(int32_t bank) {
  if (bank < 0 || !writer_chip || writer_chip->banks <= 1 || bank == curBank) return;
  asm_printf("\tbanksel\t(%u)\n", (unsigned)bank * (isBaselineCore() ? 0x20u : 0x80u));
  curBank = bank;
}
void defForget(uint64_t) {
  curBank = -3;
}
void defSet(uint64_t, uint64_t) {}
bool defKnown(uint64_t) {
  return false;
}
uint64_t defValue(uint64_t) {
  return 0;
}
void defEntry(cg_symbol *, uint64_t, uint64_t) {}

const char *label(const cg_symbol *fn) {
  return symGetName(fn);
}

bool isUsed(const cg_symbol *fn, uint32_t reg) {
  return fn->s_regs && bitset_contains(fn->s_regs, reg);
}

uint32_t bankBase(int32_t bank) {
  return bank < 1 ? 0 : (uint32_t)bank * (isBaselineCore() ? 0x20u : 0x80u);
}

cg_symbol *saveArea(cg_symbol *fn) {
  cg_symbol *b = paramBlockSym(fn);
  return b ? b : paramAreaSym(fn);
}

int32_t bankOfSym(const cg_symbol *s) {
  return s && s->s_space ? s->s_space->v_bank : -3;
}

// The operand text of a register in the context save. The pointer
// register itself is saved (not the byte it points at through indf, which
// would leave the interrupted code's pointer changed and, restored, write
// over whatever the interrupt function left it pointing at).
const char *regOperand(uint32_t r) {
  if (r == REG_FSR0) return hasEnhancedCore() ? "fsr0l" : "fsr";
  if (r == REG_WREG) return "wreg";
  return reg_regName(r);
}

// The byte W is saved in on KOR14: the common byte below btemp, which
// nothing but the start-up code (before interrupts are enabled) uses;
// btemp+0 is a scratch byte of code selection, so W saved there could be
// overwritten by the interrupted code's or the interrupt function's own
// compares. Without that byte (a common space of btemp's size only) every
// bank gave up its byte at btemp-1's offset, and W goes to the selected
// bank's one (the exit restores W after status, so in the same bank). A
// chip with neither cannot save W safely: 1505.
const char *savedWPlace(void) {
  if (!btemp.byteBelow && !btemp.bankedBelow && btemp.haveCommon && !btemp.noWSaveReported) {
    btemp.noWSaveReported = true;
    alert_num(1505);
  }
  return btemp.haveCommon ? "btemp-1" : "btemp+0";
}

// The save-area byte k of the context save: the function's temporary area
// holds its statements' temporaries (tempsize bytes) and then the saved
// context, which the frame layout reserves (func_contextSaveBytes).
uint32_t saveOffset(const cg_symbol *fn, uint32_t k) {
  return fn->s_tempsize + k;
}

void saveReg(cg_symbol *fn, uint32_t r) {
  if (r == REG_WREG) {
    asm_printf("\tglobal saved_w\n\tsaved_w\tset\t%s\n\tmovwf\tsaved_w\n", savedWPlace());
    btemp.used = true;
    return;
  }
  uint32_t k = saveCounter++;
  if (r == REG_STATUS) {
    asm_printf("\tswapf\t%s,w\n", "status");
  } else if (r >= REG_BTEMP12 && r <= 54) {
    asm_printf("\tmovf\t%s,w\n", regOperand(r));
  } else {
    if (r >= REG_BTEMP0 && r < REG_BTEMP12 && writer_chip && !chip_hasCommonRAM(writer_chip))
      writer_bank.select(0);
    asm_printf("\tmovf\t%s,w\n", regOperand(r));
  }
  cg_symbol *area = saveArea(fn);
  writer_bank.select(func_saveBank);
  uint32_t off = saveOffset(fn, k);
  if (func_saveBank < 1)
    asm_printf("\tmovwf\t(%s+%d)\n", symGetName(area), (int)off);
  else
    asm_printf("\tmovwf\t(%s+%d)^0%Xh\n", symGetName(area), (int)off, bankBase(func_saveBank));
}

void restoreReg(cg_symbol *fn, uint32_t r) {
  if (r == REG_WREG) {
    asm_printf("\tswapf\tsaved_w,f\n\tswapf\tsaved_w,w\n");
    return;
  }
  uint32_t k = --saveCounter;
  cg_symbol *area = saveArea(fn);
  writer_bank.select(func_saveBank);
  const char *op = r == REG_STATUS ? "swapf" : "movf";
  uint32_t off = saveOffset(fn, k);
  if (func_saveBank >= 1)
    asm_printf("\t%s\t(%s+%d)^0%Xh,w\n", op, symGetName(area), (int)off, bankBase(func_saveBank));
  else
    asm_printf("\t%s\t(%s+%d),w\n", op, symGetName(area), (int)off);
  if (r >= REG_BTEMP0 && r < REG_BTEMP12 && writer_chip && !chip_hasCommonRAM(writer_chip))
    writer_bank.select(0);
  asm_printf("\tmovwf\t%s\n", r == REG_STATUS ? "status" : regOperand(r));
}

bool softStack(void) {
  return cg_opt.stackModel & (STACK_HYBRID | STACK_REENTRANT);
}

// The registers an interrupt function's entry saves, in saving order; its
// exit restores the same list backwards. On KOR14 W comes first (saved in
// saved_w, no save-area byte), then status, fsr0 when used, pclath, btemp+0
// when used (code selection's scratch byte) and btemp+1 when used or
// flagged; KOR12IE saves btemp+1 when used or flagged; the enhanced cores
// save in hardware, and with a software stack btemp+0, btemp+1 and the
// ___BTEMP registers they use.
struct ContextRegs {
  uint32_t n = 0;
  uint32_t reg[48];
  void add(uint32_t r) { reg[n++] = r; }
};

ContextRegs contextRegs(const cg_symbol *fn) {
  ContextRegs c;
  if (!int_isISR(fn)) return c;
  uint32_t arch = coreArch();
  bool btemp1 = isUsed(fn, REG_BTEMP0 + 1) || func_saveBtemp1;
  if (arch & ARCH_KOR14) {
    c.add(REG_WREG);
    c.add(REG_STATUS);
    // Code selection records the pointer register by its byte (fsr0l) as
    // well as by the pair.
    if (isUsed(fn, REG_FSR0) || isUsed(fn, REG_FSR0L)) c.add(REG_FSR0);
    c.add(REG_PCLATH);
    if (isUsed(fn, REG_BTEMP0)) c.add(REG_BTEMP0);
    if (btemp1) c.add(REG_BTEMP0 + 1);
  } else if (arch & ARCH_KOR12IE) {
    if (btemp1) c.add(REG_BTEMP0 + 1);
  } else if (hasEnhancedCore() && softStack()) {
    if (isUsed(fn, REG_BTEMP0)) c.add(REG_BTEMP0);
    if (btemp1) c.add(REG_BTEMP0 + 1);
    for (uint32_t r = 13; r <= 54; r++)
      if (isUsed(fn, r)) c.add(r);
  }
  return c;
}

// What the current interrupt function's entry saved, for its exit.
ContextRegs savedContext;

void forgetTracked(void) {
  writer_bank.forget(TRACK_ALL_BUT_LEVELS);
}

bool minqcg(const cg_symbol *fn) {
  return cg_opt.minqcg || (typeQuals(fn->s_type) & Q_MINQCG);
}

void switchToText(cg_symbol *fn) {
  usePsect(fn, psect_row(PSK_TEXT), 0);
  syncPsect(false);
}

// Trampolines to the per-level copies of an address-taken function.
void writeTrampolines(cg_symbol *fn) {
  uint32_t levels = fn->s_ointlevel;
  if (asm_muted() || !intFlagsSupported() || !(fn->s_track & T_ADDR) || !(levels & (levels - 1)) ||
      !fn->s_dupgroup || !vec_size(fn->s_dupgroup) ||
      int_lowestLevel(levels) != int_lowestLevel(int_getLevelMask()))
    return;
  int prev = -1;
  for (int b = (int)int_highestLevel(levels); b >= 0; b--) {
    if (!(levels & (1u << b))) continue;
    if (prev >= 0) {
      const char *l = cache_sprintf("%s$intlevel%u", fn->s_basename, (unsigned)b);
      const char *d = cache_sprintf("%s%s", int_levelPrefix(1u << prev), fn->s_basename);
      asm_printf("global %s\n\tgoto %s\n\tljmp %s\n%s:\n", l, l, d, l);
    }
    if ((uint32_t)b == int_lowestLevel(levels)) break;
    asm_printf(";Skip over the trampoline to the duplicate function for level %u\n", (unsigned)b);
    asm_printf("\t%s\n", emitIntFlagBitOp(0, (uint32_t)b - 1));
    prev = b;
  }
}

void writeCallstack(cg_symbol *fn) {
  uint32_t depth = writer_chip ? writer_chip->stackdepth : 8;
  // An unknown depth (recursion below) exceeds every stack.
  if (func_isMain(fn) && !asm_muted() && fn->s_stackdepth > depth)
    alert_num(1393, depthString(fn->s_stackdepth, true));
  int use = 0;
  if (fn->s_entrydepth == UINT32_MAX || fn->s_stackdepth == UINT32_MAX) {
    asm_printf(";; hardware stack exceeded\n");
  } else {
    int64_t free = (int64_t)depth - fn->s_entrydepth - fn->s_stackdepth;
    if (free < 0) {
      asm_printf(";; hardware stack exceeded\n");
    } else if (free == 0) {
      if (func_usesStringTable(fn)) {
        asm_printf(";; using string table level\n");
        use = 1;
      }
    } else {
      use = (int)free;
    }
  }
  asm_printf("\tcallstack %d\n", use);
}

void addMetadataSymbol(cg_symbol *fn);

void emitFunctionEntry(cg_symbol *fn) {
  const char *base = fn->s_basename ? fn->s_basename : "";
  if ((!strcmp(base, "___memcpyee") || !strcmp(base, "___eecpymem")) && fn->s_dupgroup &&
      vec_size(fn->s_dupgroup) > 1)
    alert_num(1401);
  // A function called without the hardware stack (--runtime=stackcall,
  // when its calls would overflow it) returns through jump tables that no
  // writer makes yet: it is refused rather than left to fail at assembly.
  if (func_isNonStackCall(fn)) alert_numOnce(712);
  saveCounter = 0;
  if (func_isMain(fn)) writer_bank.funcEntry(fn, 0xB00, 0);
  asm_printf("; Regs used in %s: %s\n", label(fn), reg_setName(fn->s_regs));
  bool isr = int_isISR(fn);
  uint32_t arch = coreArch();
#ifdef QV_KOR18
  // The software-stack frames of reentrant functions are not written by
  // this build: such a function is refused.  The 18-series interrupt
  // entry (vectors, context saving) is the target's.
  if (func_isReentrant(fn)) alert_numOnce(712);
  if (isr) {
    y18intr_entry(fn);
    return;
  }
#endif
  if (isr) {
    psect_desc *entry = psect_row(arch & ARCH_KOR12IE ? PSK_INTENTRY_ENTRY : PSK_INTENTRY_CODE);
    usePsect(fn, entry, 0);
    syncPsect(false);
    if (arch & (ARCH_KOR12IE | ARCH_KOR14))
      asm_printf("global interrupt_function\ninterrupt_function:\n");
    if (arch & ARCH_KOR12IE) asm_printf("\tpagesel\t$\n");
    if (hasEnhancedCore()) asm_printf("\tpagesel\t$\n");
    savedContext = contextRegs(fn);
    for (uint32_t i = 0; i < savedContext.n; i++)
      saveReg(fn, savedContext.reg[i]);
    if (hasEnhancedCore() && softStack())
      asm_printf("\tglobal ___int_sp\n\tmovlw low(___int_sp)\n\tmovwf fsr1l\n\tmovlw "
                 "high(___int_sp)\n\tmovwf fsr1h\n");
    if (arch & ARCH_KOR14) {
      asm_printf("\tljmp\t%s\n", label(fn));
      switchToText(fn);
    }
  } else if (func_isNonStackCall(fn) && !(fn->s_track & T_ADDR)) {
    cg_symbol *area = paramAreaSym(fn);
    int32_t bank = bankOfSym(area);
    writer_bank.select(bank);
    if (bank == -1)
      asm_printf("movwf\t(%s+%d)\n", symGetName(area), (int)fn->s_parsize);
    else
      asm_printf("movwf\t(%s+%d)^0%Xh\n", symGetName(area), (int)fn->s_parsize, bankBase(bank));
  }
  if (isBaselineCore() && !isr && (fn->s_track & TR_CALLED) && !(fn->s_track & T_ADDR) &&
      !func_isNonStackCall(fn) && !func_isMain(fn)) {
    usePsect(fn, psect_row(PSK_JMPTAB), 0);
    syncPsect(false);
    asm_printf("\tglobal\tentry_%s\nentry_%s:\n\tljmp\t%s\n\n", label(fn), label(fn), label(fn));
    switchToText(fn);
  }
  if (func_isNonStackCall(fn) && (fn->s_track & T_ADDR)) alert_num(1397, symCName(fn));
  fn->s_savesize = saveCounter;
  if (!(isr && hasEnhancedCore())) switchToText(fn);
  if (cg_opt.optK && func_isReentrant(fn) && !func_isMain(fn))
    asm_printf(";check for stack under/overflow\n\tglobal ___stacklo, ___stackhi\n\tpushw\n"
               ";underflow\n\tmovlw high(___stacklo)\n\tsubwf fsr1h,w\n\tmovlw "
               "low(___stacklo)\n\tskipnz\n\tsubwf fsr1l,w\n\tbtfss 3,0\n\ttrap\n;overflow\n"
               "\tmovlw high(___stackhi)\n\tsubwf fsr1h,w\n\tmovlw low(___stackhi)\n\tskipnz\n"
               "\tsubwf fsr1l,w\n\tbtfsc 3,0\n\ttrap\n\tpopw\n");
}
} // namespace

uint32_t func_contextSaveBytes(const cg_symbol *fn) {
#ifdef QV_KOR18
  return y18intr_saveBytes(fn);
#endif
  ContextRegs c = contextRegs(fn);
  uint32_t n = 0;
  for (uint32_t i = 0; i < c.n; i++)
    n += c.reg[i] != REG_WREG;
  return n;
}

void writer_bankDefaults(void) {
  writer_bank = {defReset, defSelect, defForget, defSet, defKnown, defValue, defEntry};
}

void func_reset(void) {
  if (!writer_bank.reset) writer_bankDefaults();
  saveCounter = 0;
  savedContext = ContextRegs();
  stackcall = -1;
  func_saveBank = -3;
  func_saveBtemp1 = false;
  func_incstack = 0;
  curBank = -3;
  resetbitsSeen = eeReadSeen = eeReadDefined = eeWriteSeen = eeWriteDefined = setjmpSeen =
      setjmpDefined = false;
}

bool func_isMain(const cg_symbol *fn) {
  return fn &&
         ((fn->s_flags & SF_MAINFUNC) || (fn->s_basename && !strcmp(fn->s_basename, "_main")));
}
bool func_isReentrant(const cg_symbol *fn) {
  return fn && (fn->s_track & TR_STACK);
}
bool func_isNonStackCall(const cg_symbol *fn) {
  return fn && (fn->s_track & TR_NONSTACKCALL);
}
bool func_usesStringTable(const cg_symbol *fn) {
  return fn && (fn->s_track & TR_STRINGTABLE);
}
bool func_returnsInMemory(const cg_symbol *fn) {
  return fn && (fn->s_flags & 0x20);
}

void emitFunctionProlog(cg_symbol *fn) {
  if (!writer_bank.reset) writer_bankDefaults();
  writer_bank.reset();
  if (minqcg(fn)) forgetTracked();
  writeTrampolines(fn);
  if (func_isReentrant(fn)) {
    forgetTracked();
    uint32_t retsize = retvMemSize(fn);
    asm_printf("; autosize = %d, savesize = %d, parsavesize = %d, tempsize = %d parsize = %d, "
               "argsize = %d vargsize = %d, retsize = %d argfudge = %d\n",
               (int)fn->s_autosize, (int)fn->s_savesize, (int)fn->s_parsavesize,
               (int)fn->s_tempsize, (int)fn->s_parsize, (int)fn->s_argsize, (int)fn->s_vargsize,
               (int)retsize, (int)fn->s_argfudge);
    emitStackAdjust((int)frameAreaSize(fn, false));
  } else if (cg_opt.optLevel < 2 && cg_opt.stackModel != STACK_REENTRANT) {
    forgetTracked();
  }
  asm_printf(";incstack = %d\n", (int)(int16_t)func_incstack);
  writeCallstack(fn);
  if ((fn->s_flags & SF_ABSADDR) && !int_isISR(fn)) {
    if (fn->s_refcount) addMetadataSymbol(fn);
    asm_printf("\tglobal %s_absaddr\n\t%s_absaddr equ 0x%lX\n", label(fn), label(fn),
               (unsigned long)fn->s_absaddr);
  }
  func_saveBank = bankOfSym(paramBlockSym(fn));
  if ((fn->s_track & T_ADDR) && !asm_muted()) noteAddrTakenFunc(fn);
#ifdef QV_KOR18
  // The program tail labels each function whose address is taken (fp_).
  if ((fn->s_track & T_ADDR) && !asm_muted()) noteAddressTaken(fn);
#endif
  if (int_isISR(fn)) {
    forgetTracked();
#ifdef QV_KOR18
    // (The chip's interrupt-status register in the access bank tells the
    // level itself.)
    bool flags = !y18intr_hasIntStatReg();
#else
    bool flags = true;
#endif
    if (flags && cg_opt.stackModel == STACK_COMPILED && int_levelsInUse() && intFlagsSupported() &&
        !asm_muted())
      emitIntFlagLevel(fn->s_intlevel, true);
  }
  func_incstack = 0;
  emitFunctionEntry(fn);
}

void emitFunctionExit(cg_symbol *fn) {
#ifdef QV_KOR18
  // The 18-series interrupt exit (restore, retfie) is the target's.
  if (int_isISR(fn)) {
    y18intr_exit(fn);
    asm_printf("\tcallstack 0\n");
    psect_functionDone();
    return;
  }
#endif
  uint32_t arch = coreArch();
  if (int_isISR(fn)) {
    if (!hasEnhancedCore()) switchToText(fn);
    for (uint32_t i = savedContext.n; i-- > 0;)
      restoreReg(fn, savedContext.reg[i]);
    savedContext = ContextRegs();
    if (cg_opt.stackModel == STACK_COMPILED && int_levelsInUse() && intFlagsSupported() &&
        !asm_muted())
      emitIntFlagLevel(fn->s_intlevel, false);
    asm_printf("\tretfie\n");
  } else {
    switchToText(fn);
    if (func_isReentrant(fn)) {
      asm_printf("; %s: autosize = %d, savesize = %d, parsavesize = %d, tempsize = %d parsize = "
                 "%d, argsize = %d, vargsize = %d\n",
                 label(fn), (int)fn->s_autosize, (int)fn->s_savesize, (int)fn->s_parsavesize,
                 (int)fn->s_tempsize, (int)fn->s_parsize, (int)fn->s_argsize, (int)fn->s_vargsize);
      emitStackAdjust(-(int)frameAreaSize(fn, true));
      if (fn->s_vastart && retvMemSize(fn) == 0)
        asm_printf("\tpopw\n\tsubwf fsr1l,f\n\tmovlw 0\n\tsubwfb fsr1h,f\n");
    }
    if (func_isMain(fn)) {
#ifdef QV_KOR18
      // The 18-series goto reaches the whole program memory.
      asm_printf("\tglobal\tstart\n\tgoto\tstart\n");
#else
      asm_printf("\tglobal\tstart\n\tljmp\tstart\n");
#endif
    } else if (func_isNonStackCall(fn)) {
      cg_symbol *area = paramAreaSym(fn);
      int32_t bank = bankOfSym(area);
      writer_bank.select(bank);
      const char *p = (!(fn->s_track & T_ADDR) && !isBaselineCore())
                          ? cache_sprintf("jmp_tab_%s", label(fn))
                          : "jmp_tab";
      if (hasEnhancedCore())
        asm_printf("\tmovlp\thigh __p%s\n", p);
      else if (arch & ARCH_KOR14)
        asm_printf("\tmovlw\thigh __p%s\n\tmovwf pclath\n", p);
      else
        asm_printf("\tpagesel\t__p%s\n", p);
      if (bank >= 1)
        asm_printf("\tmovf\t(%s+%d)^0%Xh,w\n", symGetName(area), (int)fn->s_parsize,
                   bankBase(bank));
      else
        asm_printf("\tmovf\t(%s+%d),w\n", symGetName(area), (int)fn->s_parsize);
      asm_printf("\tmovwf\t%s\n", "pc");
    } else if (arch & (ARCH_KOR12 | ARCH_KOR12E)) {
      bitset_add(&fn->s_regs, REG_WREG);
      asm_printf("\tretlw 0\n");
    } else {
      asm_printf("\treturn\n");
#ifdef QV_KOR18
      // The 4000 and fetch errata: a NOP word after every return.
      y18intr_emitErrataNop();
#endif
    }
  }
  asm_printf("\tcallstack 0\n");
  psect_functionDone();
}

void emitFrameSlot(uint32_t slot) {
  cg_symbol *fn = psect_currentSym();
  if (fn && func_isReentrant(fn)) {
    asm_printf("%d", (int)slot - 100);
    return;
  }
  if (!fn) return;
  writer_bank.select(func_saveBank);
  cg_symbol *area = saveArea(fn);
  asm_printf("(%s+%ld)", symGetName(area), (long)slot - 100);
  if (func_saveBank >= 1) asm_printf("^0%Xh", bankBase(func_saveBank));
}

uint32_t retvMemSize(const cg_symbol *fn) {
  if (!func_returnsInMemory(fn) || !fn->s_sp) return 0;
  uint32_t n = typeSize(fn->s_sp->s_type);
  return n >= 5 ? n : 0;
}

uint32_t retvExtraBytes(const cg_node *call) {
  const cg_symbol *fn =
      call && call->t_left && call->t_left->t_op == ID ? call->t_left->t_sym : nullptr;
  if (!fn || !fn->s_vastart || !func_isReentrant(fn)) return 0;
  uint32_t ret = retvMemSize(fn), sum = 0;
  if (ret < 5) return 0;
  for (uint32_t i = 0; call->t_args && i < vec_size(call->t_args); i++) {
    const cg_node *a = (const cg_node *)vec_elementAt(call->t_args, i);
    sum += a && a->t_type ? typeSize(a->t_type) : 0;
  }
  return sum < ret ? ret - sum : 0;
}

uint32_t widenPtrSize(uint32_t size, cg_symbol *sym) {
  bool enhanced = hasEnhancedCore();
  const cg_symbol *f = cg_curFunction;
  bool minq = f && f->s_type && (typeQuals(f->s_type) & Q_MINQCG);
  if (!enhanced && !cg_opt.minqcg && !minq) return size;
  ptr_target *rec = sym ? sym->s_point : nullptr;
  uint32_t p;
  if (!rec)
    p = pointGraphCompleted ? 1 : 2;
  else if (pointIsFtnPtr(rec)) {
    ptr_addFlag(rec, PF_FUNC);
    p = enhanced ? 2 : 1;
  } else
    p = pointSize(rec);
  return size > p ? size : p;
}

uint32_t frameAreaSize(const cg_symbol *fn, bool withArgs) {
  uint32_t base = fn->s_autosize + fn->s_tempsize;
  uint32_t retsize = retvMemSize(fn);
  if (retsize >= 5) {
    if (fn->s_vastart) return base;
    uint32_t t = base + fn->s_argfudge;
    if (!withArgs) return t;
    return fn->s_parmin >= 0 && (uint32_t)fn->s_parmin <= retsize ? t + fn->s_parmin - retsize : t;
  }
  if (fn->s_vastart || !withArgs) return base;
  return base + fn->s_argsize;
}

bool retvNeedsMemory(const cg_type *type, const cg_symbol *fn) {
#ifdef QV_KOR18
  return misc18_retvNeedsMemory(type, fn);
#endif
  uint32_t size = typeSize(type);
  if (hasEnhancedCore() && func_isReentrant(fn)) return size > 4;
  if ((cg_mode & COND_KOR12) && size) return true;
  if (func_isNonStackCall(fn) && size) return true;
  return size > 1;
}

bool isBtempSymbol(cg_symbol *sym) {
#ifdef QV_KOR18
  // The 18-series build has no ___BTEMP temporaries; the target tells the
  // candidates for removal.
  return optim18_removalCandidate(sym);
#endif
  const char *n = sym && sym->s_basename ? sym->s_basename : "";
  if (!strncmp(n, "___BTEMP", 8)) {
    int k = atoi(n + 8);
    if (k < 44) {
      cg_symbol *slot = symLookup(cache_sprintf("___BTEMP%d", k));
      if (!slot) return true;
      slot->s_track |= TR_NOLATERUSE;
      return false;
    }
  }
  return cg_opt.optLevel >= 2 && (cg_opt.condWord & (COND_SPEEDOPT | COND_SPACEOPT));
}

void noteRuntimeFunc(const cg_symbol *sym) {
  const char *n = sym->s_basename ? sym->s_basename : "";
  if (!strcmp(n, "___resetbits") || !strcmp(n, "___powerdown") || !strcmp(n, "___timeout"))
    resetbitsSeen = true;
  if (!sym->s_type || !typeIsFtn(sym->s_type)) return;
  bool defined = !(sym->s_flags & SF_UNDEFINED);
  struct {
    const char *name;
    bool *seen, *def;
  } rows[] = {{"_eeprom_read", &eeReadSeen, &eeReadDefined},
              {"_eeprom_write", &eeWriteSeen, &eeWriteDefined},
              {"_setjmp", &setjmpSeen, &setjmpDefined},
              {"_longjmp", &setjmpSeen, &setjmpDefined}};
  for (auto &r : rows)
    if (!strcmp(n, r.name)) {
      *r.seen = true;
      if (defined) *r.def = true;
    }
}

void code_pfDump(Metadata *md) {
  md_setGenAttr(md, "any_resetbits___", resetbitsSeen);
  md_setGenAttr(md, "any_eeprom_write___", eeWriteSeen && !eeWriteDefined);
  md_setGenAttr(md, "any_eeprom_read___", eeReadSeen && !eeReadDefined);
  if (stackcall >= 0) md_setGenAttr(md, "any_stackcall___", stackcall == 1);
  md_setGenAttr(md, "any_setjmp___", setjmpSeen && !setjmpDefined);
}

void setStackcall(const char *text) {
  if (!strcasecmp(text, "stackcall=on"))
    stackcall = 1;
  else if (!strcasecmp(text, "stackcall=off"))
    stackcall = 0;
}
int stackcallSetting(void) {
  return stackcall;
}

uint32_t noteAddrTakenFunc(cg_symbol *fn) {
  if (hasEnhancedCore()) return 1;
  if (!fn->s_dupgroup) {
    if (!fn->s_intlevel) fn->s_intlevel = 1;
    fn->s_dupgroup = vec_newDefault();
    vec_add(fn->s_dupgroup, fn);
  }
  if (vec_elementAt(fn->s_dupgroup, 0) == fn) storage_addFuncGroup(fn->s_dupgroup);
  if (cg_opt.asmRefCounts && hash_get(cg_opt.asmRefCounts, fn->s_basename)) {
    storage_fpLevels |= fn->s_intlevel;
    return fn->s_intlevel;
  }
  return 0;
}

// ---- interrupt flags ----
bool intFlagsSupported(void) {
#ifdef QV_KOR18
  return intr18_intFlagsSupported();
#endif
  return hasEnhancedCore();
}
const char *intFlagsSymbol(void) {
  return "int$flags";
}
const char *emitIntFlagBitOp(int op, uint32_t bit) {
#ifdef QV_KOR18
  // The flag byte (or the interrupt-status register) in the access bank.
  return y18intr_intStatBitInsn(op, bit & 7);
#endif
  static const char *const ops[] = {"btfss", "btfsc", "bcf", "bsf"};
  return cache_sprintf("%s %s,%u", ops[op & 3], intFlagsSymbol(), bit & 7);
}
namespace {
std::string intFlagLevelText(uint32_t mask, bool set) {
  uint32_t level = int_lowestLevel(mask);
  if (!level) return "";
  return cache_sprintf("\t%s ;%s compiler interrupt flag (level %u)\n",
                       emitIntFlagBitOp(set ? 3 : 2, level - 1), set ? "set" : "clear", level);
}
} // namespace
void emitIntFlagLevel(uint32_t mask, bool set) {
  asm_printf("%s", intFlagLevelText(mask, set).c_str());
}
std::string initIntFlagsText(void) {
  std::string s;
  for (uint32_t l = 1; l <= numIntLevels(); l++)
    if (cg_opt.stackModel == STACK_COMPILED && int_levelsInUse() && intFlagsSupported() &&
        !asm_muted())
      s += intFlagLevelText(1u << l, false);
  return s;
}
void emitInitIntFlags(void) {
  asm_printf("%s", initIntFlagsText().c_str());
}
bool intFlagsNeeded(void) {
  return cg_opt.stackModel == STACK_COMPILED && numIntLevels() && intFlagsSupported();
}

namespace {
Metadata *mdTarget;
void addMetadataSymbol(cg_symbol *fn) {
  if (!mdTarget) return;
  MdSymbol *s = md_sym_new(fn->s_serial, fn->s_lexname, symGetName(fn), 0, fn->s_absaddr, 2,
                           fn->s_filename, fn->s_line);
  if (!s || !md_addSymbol(mdTarget, s)) {
    alert_raw("Metadata error: %s", md_strerror(md_getError(mdTarget)));
    cleanup(1);
  }
}
} // namespace

void func_setMetadata(Metadata *md) {
  mdTarget = md;
}
