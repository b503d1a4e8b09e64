// The run-time start-up code.
#include "startup.h"
#include "cg.h"
#include "chipinfo.h"
#include "code.h"
#include "func.h"
#include "options.h"
#include "psect.h"
#include "space.h"
#include "storage.h"
#include "types.h"
#include <algorithm>
#include <cstring>
#ifdef QV_KOR18
#include "hooks18.h"
#endif

// Writes the assembler text that runs before main: it zeroes the bss objects of each space, copies
// initial values from program memory into the data objects, then jumps to _main. For a list of
// spaces, the clear and copy emitters first estimate the inline cost of each space, write a shared
// loop routine if that pays, and then emit a call or inline instructions space by space. The
// emitters share the label counters, the bank tracker writer_bank and startup_largeCount.
// startup_reset must run first, and emitInitStart and emitInitEnd bracket the rest. A build with
// QV_KOR18 prints the text of its hooks instead.
bool startup_largeCount;

namespace {
// These number the clear_ram, init_ram and init_fetch labels, so that routines written by separate
// calls do not define the same label twice.
uint32_t clearCounter, copyCounter;
// copyFirstCall makes emitCopyIdata set the tracked bank state once per run; enhancedInitWritten
// keeps the unnumbered init_ram routine from being written twice.
bool copyFirstCall, enhancedInitWritten;

enum core_kind { BASE, MID, ENH };
// The enhanced test comes first, and a core that is neither enhanced nor baseline counts as
// mid-range.
core_kind core(void) {
  return hasEnhancedCore() ? ENH : isBaselineCore() ? BASE : MID;
}

// Page-select cost: significant bits of (program memory size - 1) >> 11.
uint32_t pageBits(void) {
  // Without a chip or a size the result is 0. A chip of 8192 words gives 8191 >> 11 = 3, so 2
  // bits; one of 2048 words gives 0, as it has a single page.
  uint64_t v = writer_chip && writer_chip->romsize ? (writer_chip->romsize - 1) >> 11 : 0;
  uint32_t n = 0;
  for (; v; v >>= 1)
    n++;
  return n;
}

// Only the start of the name is compared, so the pieces of a cut common space, such as COMMONl,
// still count as common and need no bank selection.
bool banked(const varspace *v) {
  return strncmp(v->v_name, "COMMON", 6) != 0 && strncmp(v->v_name, "BITCOMMON", 9) != 0;
}
// The label of a bit space's psect counts bits; dividing it by 8 gives the byte address that clrf
// and FSR need.
const char *suffix(const varspace *v) {
  return v->v_unit == 1 ? "/8" : "";
}
const char *bssName(varspace *v) {
  return psect_forSpace(v, PSK_BSS)->name;
}
const char *dataName(varspace *v) {
  return psect_forSpace(v, PSK_DATA)->name;
}
const char *idataName(varspace *v) {
  return psect_forSpace(v, PSK_IDATA)->name;
}
// The baseline core has its own class and ignores merge.
const char *cinitLine(bool merge) {
  if (core() == BASE) return "psect cinit,class=ENTRY,delta=2\n";
  return merge ? "psect cinit,class=CODE,delta=2,merge=1\n" : "psect cinit,class=CODE,delta=2\n";
}

// Goes through the tracker writer_bank, which also has to know the bank for later selections.
// Without a chip nothing is selected.
void selectBankOf(uint32_t addr) {
  if (!writer_chip) return;
  writer_bank.select((int32_t)chip_addrToBank(writer_chip, addr));
}

// A section's psect is placed by the linker, so its objects' bank is
// selected through the psect's own label; other banked spaces select the
// bank of the address.
void selectSpaceBank(varspace *v, uint32_t addr, const char *psect) {
  if (v->v_flags & 0x20) {
    asm_printf("\tbanksel\t__p%s\n", psect);
    // The linker decides which bank banksel picks, so the tracked state is dropped; keeping it
    // could suppress a selection that is needed later.
    writer_bank.forget(TRACK_ALL_BUT_LEVELS);
  } else if (banked(v)) {
    selectBankOf(addr);
  }
}

// The estimate pass: whether the shared routine is needed.
template <class Cost>
bool routineNeeded(Vector *spaces, Cost cost, int64_t t, int64_t limit, int64_t sumLimit,
                   bool reachOnly) {
  // sum gathers what the spaces cost beyond t, the cost up to which a space stays inline. With t =
  // 7, limit = 15 and sumLimit = 9, one space of cost 12 has an excess of 5 and stays inline, two
  // of them reach 10 and get the routine, and a single space of cost 16 gets it at once.
  int64_t sum = 0;
  for (uint32_t i = 0; i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    int64_t c = cost(v);
    // A negative cost marks a space with nothing to clear or copy.
    if (c < 0) continue;
    if (c > limit) return true;
    if (c > t) sum += c - t;
  }
  // reachOnly lets a sum equal to the limit suffice; otherwise the sum must exceed it.
  return reachOnly ? sum >= sumLimit : sum > sumLimit;
}

// The IRP bit of the mid-range indirect accesses.
void setIrp(uint32_t addr) {
  if (!writer_chip || writer_chip->banks <= 1) return;
  // FSR holds eight address bits and IRP supplies the ninth, so address 120h needs IRP set while
  // 0A0h needs it clear.
  bool high = addr >= 256;
  // Nothing is written when the tracker already knows that IRP has the wanted value.
  if (writer_bank.known(0x800) && ((writer_bank.value(0x800) != 0) == high)) return;
  // Muted output returns before the tracker is updated, so the tracker never records an
  // instruction that was not printed.
  if (asm_muted()) return;
  asm_printf("\tb%cf\tstatus, 7\t;select IRP bank%d\n", high ? 's' : 'c', high ? 2 : 0);
  writer_bank.set(0x800, high ? 0x800 : 0);
}

// The IRP bit for the space's psect: a section's address is known only
// to the linker, so bit 8 of its label decides.
void setSpaceIrp(varspace *v, uint32_t addr, const char *psect) {
  if (!(v->v_flags & 0x20)) return setIrp(addr);
  // With at most two banks every address lies below 256 and IRP need not change.
  if (!writer_chip || writer_chip->banks <= 2 || asm_muted()) return;
  asm_printf("\tbcf\tstatus, 7\n\tmovlw\thigh(__p%s)\n\tandlw\t1\n\tskipz\n\tbsf\tstatus, 7\n",
             psect);
  // The value of IRP now depends on the linked address, so a later setIrp must write the bit
  // again.
  writer_bank.forget(0x800);
}

// Writes the loop that writeClearCall calls; both must agree on the core, on startup_largeCount
// and on n. The baseline and mid-range loop keeps the end address in W: XOR with FSR gives zero at
// the end, and a second XOR restores W. The baseline test masks to five bits, so only the low five
// bits of W survive, which is all the next test uses. The loops test after clearing, so an empty
// range must not be passed.
void writeClearRoutine(uint32_t n) {
  switch (core()) {
  case BASE:
  case MID:
    asm_printf(core() == BASE ? "psect clrtext,class=ENTRY,delta=2\n"
                              : "psect clrtext,class=CODE,delta=2\n");
    asm_printf("global clear_ram%u\n;\tCalled with FSR containing the base address, and\n;\tW with "
               "the last address+1\nclear_ram%u:\n\tclrwdt\t\t\t;clear the watchdog before getting "
               "into this loop\nclrloop%u:\n\tclrf\tindf\t\t;clear RAM location pointed to by "
               "FSR\n\tincf\tfsr,f\t\t;increment pointer\n\txorwf\tfsr,w\t\t;XOR with final "
               "address\n%s\tbtfsc\tstatus,2\t;have we reached the end yet?\n\tretlw\t0\t\t;all "
               "done for this memory range, return\n\txorwf\tfsr,w\t\t;XOR again to restore "
               "value\n\tgoto\tclrloop%u\t\t;do the next byte\n\n",
               n, n, n, core() == BASE ? "\tandlw\t1Fh\t\t;Test low bits only\n" : "", n);
    break;
  case ENH:
    // The large form counts in the pair btemp, btemp+1: the borrow of the low byte goes into the
    // high byte, and the OR of both is zero at the end. The small form keeps a one-byte count in
    // W, which clrf and addfsr leave alone.
    if (startup_largeCount)
      asm_printf("psect clrtext,class=CODE,delta=2\nglobal clear_ram%u\n;\tCalled with FSR0 "
                 "containing the base address, and\n;\tbtemp/btemp+1 has the size to "
                 "clear\nclear_ram%u:\n\tclrwdt\t\t\t;clear the watchdog before getting into this "
                 "loop\nclrloop%u:\n\tclrf\tindf0\t\t;clear RAM location pointed to by "
                 "FSR\n\taddfsr\t0,1\n\tmovlw\t1\n\tsubwf\tbtemp,f\n\tmovlw\t0\n\tsubwfb "
                 "btemp+1,f\n\tmovf btemp+1,w\n\tiorwf btemp,w\n\tskipz\n\tgoto clrloop%u\t;have "
                 "we reached the end yet?\n\tretlw\t0\t\t;all done for this memory range, "
                 "return\n",
                 n, n, n, n);
    else
      asm_printf("psect clrtext,class=CODE,delta=2\nglobal clear_ram%u\n;\tCalled with FSR0 "
                 "containing the base address, and\n;\tWREG with the size to "
                 "clear\nclear_ram%u:\n\tclrwdt\t\t\t;clear the watchdog before getting into this "
                 "loop\nclrloop%u:\n\tclrf\tindf0\t\t;clear RAM location pointed to by "
                 "FSR\n\taddfsr\t0,1\n\tdecfsz wreg\t\t;Have we reached the end of clearing "
                 "yet?\n\tgoto clrloop%u\t;have we reached the end yet?\n\tretlw\t0\t\t;all done "
                 "for this memory range, return\n",
                 n, n, n, n);
    break;
  }
}

// Loads the registers that the loop of writeClearRoutine expects. For 20 bytes on a mid-range
// core, FSR gets the low byte of the psect's address and W the low byte of that address plus 14h,
// the first address not cleared.
void writeClearCall(varspace *v, uint32_t size, uint32_t n) {
  const char *p = bssName(v), *s = suffix(v);
  switch (core()) {
  case BASE:
    asm_printf("\tmovlw\t__p%s%s\n\tmovwf\tfsr\n\tmovlw\t((__p%s%s)+0%Xh)&0xFF\n\tfcall\tclear_"
               "ram%u\n",
               p, s, p, s, size, n);
    // On the baseline core FSR also holds the bank bits, so loading it moves the selected bank
    // behind the tracker's back.
    writer_bank.forget(0x700);
    break;
  case MID:
    // The routine writes through INDF and never touches IRP, so the caller has to set it for the
    // space.
    setSpaceIrp(v, v->v_base, p);
    asm_printf("\tmovlw\tlow(__p%s%s)\n\tmovwf\tfsr\n\tmovlw\tlow((__p%s%s)+0%Xh)\n\tfcall\tclear_"
               "ram%u\n",
               p, s, p, s, size, n);
    break;
  case ENH:
    if (startup_largeCount) {
      asm_printf(
          "\tmovlw\tlow(__p%s%s)\n\tmovwf\tfsr0l\n\tmovlw\thigh(__p%s%s)\n\tmovwf\tfsr0h\n"
          "\tmovlw\tlow(0%Xh)\n\tmovwf\tbtemp\n\tmovlw\thigh(0%Xh)\n\tmovwf\tbtemp+1\n\tfcall"
          "\tclear_ram%u\n",
          p, s, p, s, size, size, n);
      // The 16-bit count occupies btemp, so its use is recorded; the short form needs only W.
      btemp.used = true;
    } else {
      asm_printf("\tmovlw\tlow(__p%s%s)\n\tmovwf\tfsr0l\n\tmovlw\thigh(__p%s%s)\n\tmovwf\tfsr0h\n"
                 "\tmovlw\t0%Xh\n\tfcall\tclear_ram%u\n",
                 p, s, p, s, size, n);
    }
    break;
  }
}

// Writes the copy loop. On baseline and mid-range cores each idata word is called as a subroutine
// that returns its byte in W: init_fetch jumps to the word by writing pc, and the word's return
// goes straight back to init_ram. The end is tested after each store, so at least one byte is
// always copied. The enhanced loop reads through FSR0 and writes through FSR1 instead.
void writeCopyRoutine(uint32_t n) {
  switch (core()) {
  case BASE:
    asm_printf("global btemp\npsect inittext,class=ENTRY,delta=2\n");
    // Bits 1 to 3 of the high address byte are moved to bits 5 to 7 of status, the page bits,
    // before the low byte is written to pc. The old page bits are cleared first because iorwf can
    // only set bits.
    asm_printf("global init_fetch%u,btemp\ninit_fetch%u:\n\tmovlw 01Fh\n\tandwf "
               "status,f\n\tswapf ((btemp+1)&01Fh),w\n\tandlw 0E0h\n\tiorwf status,f\n\tmovf "
               "btemp+2,w\n\tmovwf pc\n",
               n, n);
    asm_printf("global init_ram%u\n;Called with:\n;\thigh address of idata address in btemp+1 "
               "\n;\tlow address of idata address in btemp+2 \n;\tlow address of data in "
               "FSR\n;\thigh address + 1 of data in btemp\ninit_ram%u:\n\tfcall "
               "init_fetch%u\n\tmovwf indf\n\tincf fsr,f\n\tmovf fsr,w\n\txorwf "
               "btemp,w\n\tbtfsc status,2\n\tretlw 0\n\tincf btemp+2,f\n\tbtfsc "
               "status,2\n\tincf btemp+1,f\n\tgoto init_ram%u\n",
               n, n, n, n);
    break;
  case MID:
    asm_printf("global btemp\npsect inittext,class=CODE,delta=2\n");
    // pclath must be loaded before pc is written, since that write takes the upper address bits
    // from it.
    asm_printf("global init_fetch%u,btemp\n;\tCalled with low address in FSR and high address in "
               "W\ninit_fetch%u:\n\tmovf btemp,w\n\tmovwf pclath\n\tmovf btemp+1,w\n\tmovwf pc\n",
               n, n);
    asm_printf("global init_ram%u\n;Called with:\n;\thigh address of idata address in btemp "
               "\n;\tlow address of idata address in btemp+1 \n;\tlow address of data in "
               "FSR\n;\thigh address + 1 of data in btemp-1\ninit_ram%u:\n\tfcall "
               "init_fetch%u\n\tmovwf indf\n\tincf fsr,f\n\tmovf fsr,w\n\txorwf "
               "btemp-1,w\n\tbtfsc status,2\n\tretlw 0\n\tincf btemp+1,f\n\tbtfsc "
               "status,2\n\tincf btemp,f\n\tgoto init_ram%u\n",
               n, n, n, n);
    break;
  case ENH:
    // One routine per run: a second list of spaces calls the same one.
    if (enhancedInitWritten) return;
    enhancedInitWritten = true;
    asm_printf("psect inittext,class=CODE,delta=2\n");
    // init_ram receives the low byte of the count in W and stores it in btemp itself. In the large
    // form the caller has already put the high byte in btemp+1.
    if (startup_largeCount)
      asm_printf("global init_ram,btemp\ninit_ram:\n\tmovwf btemp\ninitloop:\n\tmoviw "
                 "fsr0++\n\tmovwi fsr1++\n\tmovlw 1\nsubwf btemp,f\nmovlw 0\nsubwfb "
                 "btemp+1,f\n\tmovf btemp+1,w\n\tiorwf btemp,w\n\tskipz\n\tgoto "
                 "initloop\n\tretlw 0\n");
    else
      asm_printf("global init_ram,btemp\ninit_ram:\n\tmovwf btemp\ninitloop:\n\tmoviw "
                 "fsr0++\n\tmovwi fsr1++\n\tdecfsz btemp\n\tgoto initloop\n\tretlw 0\n");
    btemp.used = true;
    break;
  }
}

// Copies without a loop: each byte takes one call into idata and one store. The store carries only
// the address bits kept by mask, so the caller must have selected the bank of the whole range.
void writeFetchBytes(varspace *v, uint32_t size, const char *mask) {
  const char *ip = idataName(v), *dp = dataName(v);
  for (uint32_t i = 0; i < size; i++)
    asm_printf("\tfcall\t__p%s+%d\t\t;fetch initializer\n\tmovwf\t__p%s+%d&%s\n", ip, (int)i, dp,
               (int)i, mask);
}
} // namespace

// Must run before each program's start-up code. It also clears startup_largeCount, so a caller
// that needs 16-bit counts sets it afterwards and keeps it unchanged for the run, as routines and
// calls are both shaped by it.
void startup_reset(void) {
  clearCounter = copyCounter = 0;
  copyFirstCall = true;
  enhancedInitWritten = false;
  startup_largeCount = false;
}

void emitInitStart(void) {
#ifdef QV_KOR18
  // The hook's text is printed through "%s", so a percent sign in it is not taken as a format.
  asm_printf("%s", startup18_hookStart().c_str());
  return;
#endif
  asm_printf("%s", core() == BASE ? "psect cinit,class=ENTRY,delta=2\n"
                                  : "psect cinit,class=CODE,delta=2\n");
  asm_printf("global start_initialization\nstart_initialization:\n\n");
  asm_printf("global __initialization\n__initialization:\n");
}

void emitClearBss(Vector *spaces) {
#ifdef QV_KOR18
  asm_printf("%s", startup18_hookClear(spaces).c_str());
  return;
#endif
  core_kind k = core();
  uint32_t p = pageBits();
  // A space whose cost is at most t is cleared inline even when the routine exists. With 2 page
  // bits on a mid-range core t is 7 and limit 15: spaces of 5 and 20 bytes cause the routine to be
  // written, the 20 bytes are cleared by a call and the 5 by five clrf instructions.
  int64_t t = k == ENH ? (startup_largeCount ? 10 : 7) : 2 * p + 3;
  int64_t sumLimit = k == ENH ? (startup_largeCount ? 12 : 6) : 9;
  int64_t limit = k == ENH ? t + sumLimit : 2 * p + 11;
  auto cost = [k](varspace *v) -> int64_t {
    uint32_t n = storage_bssSize(v);
    if (!n) return -1;
    // One clrf per byte, plus one for the bank selection of a banked space except on the mid-range
    // core.
    return (int64_t)n + (k != MID && banked(v) ? 1 : 0);
  };
  auto skipped = [k](varspace *v) {
    if (!storage_bssSize(v)) return true;
    if (k != BASE && v->v_space == 3) return true;
    // A linear space of the enhanced core is cleared without asking whether its bss psect was
    // declared.
    if (k == ENH && (v->v_flags & 0x10)) return false;
    return !psect_declared(bssName(v));
  };
  bool routine = routineNeeded(spaces, cost, t, limit, sumLimit, k != ENH);
  uint32_t n = clearCounter;
  if (routine) writeClearRoutine(n);
  for (uint32_t i = 0; i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    if (skipped(v)) continue;
    uint32_t size = storage_bssSize(v);
    int64_t c = cost(v);
    asm_printf("; Clear objects allocated to %s\n", v->v_name);
    if (k == ENH)
      asm_printf("psect cinit,class=CODE,delta=2,merge=1\n\tglobal __p%s\n", bssName(v));
    else
      asm_printf("%s", cinitLine(true));
    if (routine && c > t) {
      writeClearCall(v, size, n);
      continue;
    }
    // The clrf operands below hold only the address within a bank, so the bank must be selected
    // before them.
    selectSpaceBank(v, v->v_base, bssName(v));
    const char *mask = k == BASE ? "01Fh" : "07Fh";
    for (uint32_t b = 0; b < size; b++)
      asm_printf("\tclrf\t((__p%s%s)+%u)&%s\n", bssName(v), suffix(v), b, mask);
  }
  // Advances even when no routine was written; the numbers need only be distinct.
  clearCounter++;
}

namespace {
// The initial values of a linear space's objects, each copied by the
// enhanced routine from its place in the idata psect (the objects' values
// follow one another there in the space's order) to its linear address.
void copyLinearObjects(varspace *v, const char *ip) {
  asm_printf("\tglobal __p%s\npsect cinit,class=CODE,delta=2,merge=1\n", ip);
  // Follows the objects through idata: sizes 3 and 2 are read at offsets 0 and 3. The order of
  // v_initobjs must therefore match the order in which the values were written.
  uint32_t offset = 0;
  for (uint32_t i = 0; v->v_initobjs && i < vec_size(v->v_initobjs); i++) {
    const cg_symbol *s = (const cg_symbol *)vec_elementAt(v->v_initobjs, i);
    uint32_t size = typeSize(s->s_type), at = (uint32_t)s->s_absaddr;
    // Setting bit 7 of FSR0's high byte makes it address program memory. FSR1 gets the object's
    // own address, so s_absaddr must already be final here.
    asm_printf("\tmovlw low(__p%s+%u)\n\tmovwf fsr0l\n\tmovlw high(__p%s+%u)|80h\n\tmovwf "
               "fsr0h\n\tmovlw low(0%Xh)\n\tmovwf fsr1l\n\tmovlw high(0%Xh)\n\tmovwf fsr1h\n",
               ip, offset, ip, offset, at, at);
    if (startup_largeCount)
      asm_printf("\tmovlw high(0%Xh)\n\tmovwf btemp+1\n\tmovlw low(0%Xh)\n\tfcall init_ram\n", size,
                 size);
    else
      asm_printf("\tmovlw 0%Xh\n\tfcall init_ram\n", size);
    offset += size;
  }
}
} // namespace

void emitCopyIdata(Vector *spaces) {
#ifdef QV_KOR18
  asm_printf("%s", startup18_hookCopy(spaces).c_str());
  return;
#endif
  core_kind k = core();
  if (copyFirstCall) {
    copyFirstCall = false;
    // The first call records the bank bits as zero without emitting an instruction, so the
    // generated program must really arrive here with them clear.
    writer_bank.forget(TRACK_ALL_BUT_LEVELS);
    uint32_t mask = 0x100 | 0x200 | (writer_chip ? chip_getBankSelMask(writer_chip) : 0);
    writer_bank.set(mask, 0);
  }
  uint32_t p = pageBits();
  // kb is the cost of one byte copied by fetch and store: 1 under the optimisation settings tested
  // here, otherwise 3 on the enhanced core and 2 * p + 1 elsewhere, as every call may need its
  // page bits set.
  int64_t kb = cg_opt.optLevel > 1 && (cg_opt.condWord & (COND_SPEEDOPT | COND_SPACEOPT)) ? 1
               : k == ENH                                                                 ? 3
                          : 2 * p + 1;
  int64_t t = k == ENH ? (startup_largeCount ? 10 : 7) : 2 * p + 8;
  int64_t sumLimit = k == ENH    ? (startup_largeCount ? 13 : 11)
                     : k == BASE ? 2 * p + 18
                                 : 2 * p + 14;
  // With 2 page bits and kb = 5, a mid-range core has t = 12 and limit = 30. One space of 6 bytes
  // costs 30 and stays inline; 7 bytes cost 35 and bring in the routine.
  int64_t limit = t + sumLimit;
  // A linear (BIGRAM) space of the enhanced core has no data psect: its
  // objects lie at linear addresses, which only FSR1 reaches, so they are
  // always copied through the routine, object by object.
  auto linear = [k](varspace *v) { return k == ENH && (v->v_flags & 0x10); };
  auto cost = [k, kb, linear, limit](varspace *v) -> int64_t {
    int64_t n = storage_dataSize(v);
    if (!n) return -1;
    // A cost above limit makes routineNeeded return true, so init_ram exists for copyLinearObjects
    // to call.
    if (linear(v)) return limit + 1;
    int64_t c = kb * n;
    // The alternative inline copy takes four instructions to load FSR0 and two per byte; the
    // cheaper of the two counts.
    if (k == ENH) c = std::min(c, 2 * n + 4);
    return c + (k != MID && banked(v) ? 1 : 0);
  };
  auto skipped = [k, linear](varspace *v) {
    if (!storage_dataSize(v)) return true;
    if (k != BASE && v->v_space == 3) return true;
    // A linear space needs only its idata psect, while the others need both the source and the
    // destination.
    if (linear(v)) return !psect_declared(idataName(v));
    return !psect_declared(idataName(v)) || !psect_declared(dataName(v));
  };
  bool routine = routineNeeded(spaces, cost, t, limit, sumLimit, false);
  uint32_t n = copyCounter;
  if (routine) writeCopyRoutine(n);
  for (uint32_t i = 0; i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    if (skipped(v)) continue;
    uint32_t size = storage_dataSize(v);
    // The initialised objects lie behind the cleared ones: with a base of 20h and 10h bytes of bss
    // they start at 30h.
    uint32_t dataAddr = v->v_base + storage_bssSize(v);
    int64_t c = cost(v);
    const char *ip = idataName(v), *dp = dataName(v);
    asm_printf("; Initialize objects allocated to %s\n", v->v_name);
    // On the mid-range core common memory is copied inline even when the routine has been written.
    bool call = routine && c > t && (k != MID || banked(v));
    if (linear(v)) {
      copyLinearObjects(v, ip);
      continue;
    }
    if (k == ENH) {
      asm_printf("\tglobal __p%s,__p%s\npsect cinit,class=CODE,delta=2,merge=1\n", ip, dp);
      if (call) {
        // FSR0 is the source, with bit 7 of its high byte selecting program memory; FSR1 is the
        // destination and W carries the count, or its low byte in the large form.
        asm_printf("\tmovlw low(__p%s)\n\tmovwf fsr0l\n\tmovlw high(__p%s)|80h\n\tmovwf fsr0h\n",
                   ip, ip);
        if (startup_largeCount)
          asm_printf("\tmovlw low(__p%s)\n\tmovwf fsr1l\n\tmovlw high(__p%s)\n\tmovwf "
                     "fsr1h\n\tmovlw high(0%Xh)\n\tmovwf btemp+1\n\tmovlw low(0%Xh)\n\tfcall "
                     "init_ram\n",
                     dp, dp, size, size);
        else
          asm_printf("\tmovlw low(__p%s)\n\tmovwf fsr1l\n\tmovlw high(__p%s)\n\tmovwf "
                     "fsr1h\n\tmovlw 0%Xh\n\tfcall init_ram\n",
                     dp, dp, size);
      } else if (kb * size <= 2 * (int64_t)size + 4) {
        // Chosen while fetching is no dearer than FSR0. With kb = 3, 4 bytes cost 12 either way
        // and are fetched; 5 bytes would cost 15 against 14 and take the branch below.
        selectSpaceBank(v, dataAddr, dp);
        writeFetchBytes(v, size, "07fh\t\t");
      } else {
        asm_printf("\tmovlw low(__p%s)\n\tmovwf fsr0l\n\tmovlw high(__p%s)|80h\n\tmovwf fsr0h\n",
                   ip, ip);
        // Only the source goes through FSR0; the stores are direct and need the bank of the data.
        selectSpaceBank(v, dataAddr, dp);
        for (uint32_t b = 0; b < size; b++)
          asm_printf("\tmoviw fsr0++\n\tmovwf (__p%s+%u)&07Fh\n", dp, b);
      }
      continue;
    }
    if (call && k == BASE) {
      asm_printf("psect cinit,class=ENTRY,delta=2\nglobal init_ram%u, __p%s\n", n, ip);
      asm_printf("\tmovlw 0%Xh\n\tmovwf btemp\n\tmovlw high(__p%s)\n\tmovwf btemp+1\n\tmovlw "
                 "low(__p%s)\n\tmovwf btemp+2\n\tmovlw __p%s\n\tmovwf fsr\n\tfcall init_ram%u\n",
                 size + v->v_base, ip, ip, dp, n);
      continue;
    }
    if (call) {
      asm_printf("psect cinit,class=CODE,delta=2,merge=1\nglobal init_ram%u, __p%s\n", n, ip);
      // As in writeClearCall, the routine stores through INDF and relies on IRP being set here,
      // from the address of the data rather than of the bss in front of it.
      setSpaceIrp(v, dataAddr, dp);
      // The three bytes match what init_ram reads: the low byte of the end address in btemp-1,
      // then the high and low bytes of the idata address in btemp and btemp+1.
      asm_printf("\tmovlw low(__p%s+%d)\n\tmovwf btemp-1\n\tmovlw high(__p%s)\n\tmovwf "
                 "btemp\n\tmovlw low(__p%s)\n\tmovwf btemp+1\n\tmovlw low(__p%s)\n\tmovwf "
                 "fsr\n\tfcall init_ram%u\n",
                 dp, (int)size, ip, ip, dp, n);
      continue;
    }
    asm_printf(k == BASE ? "\tglobal __p%s\npsect cinit,class=ENTRY,delta=2\n"
                         : "\tglobal __p%s\npsect cinit,class=CODE,delta=2,merge=1\n",
               ip);
    selectSpaceBank(v, dataAddr, dp);
    writeFetchBytes(v, size, k == BASE ? "01fh" : "07fh\t\t");
  }
  copyCounter++;
}

void emitInitEnd(void) {
#ifdef QV_KOR18
  asm_printf("%s", startup18_hookEnd().c_str());
  return;
#endif
  asm_printf("%s", core() == BASE ? "psect cinit,class=ENTRY,delta=2,merge=1\n"
                                  : "psect cinit,class=CODE,delta=2,merge=1\n");
  asm_printf("global end_of_initialization,__end_of__initialization\n\n");
  asm_printf(";End of C runtime variable initialization code\n\nend_of_initialization:\n__end_of__"
             "initialization:\n");
  // Each branch returns to bank 0 in its core's way, so main starts from a known bank: clearing
  // FSR or status also clears the bank bits they hold. Where emitInitIntFlags runs, movlb follows
  // it so that bank 0 is the final state.
  uint32_t arch = coreArch();
  if (arch & ARCH_KOR12)
    asm_printf("clrf fsr\n");
  else if (arch & (ARCH_KOR12E | ARCH_KOR12IE))
    asm_printf("movlb 0\n");
  else if (arch & ARCH_KOR14)
    asm_printf("clrf status\n");
  else if (arch & (ARCH_KOR14E | ARCH_KOR14EX)) {
    emitInitIntFlags();
    asm_printf("movlb 0\n");
  }
  // This has to follow the copying, which uses FSR1 as its destination pointer and would destroy
  // the stack pointer.
  if (hasEnhancedCore() && (cg_opt.stackModel & (STACK_HYBRID | STACK_REENTRANT)))
    asm_printf("\n;Initialize the stack pointer (FSR1)\n\tglobal ___sp\n\tmovlw "
               "low(___sp)\n\tmovwf fsr1l\n\tmovlw high(___sp)\n\tmovwf fsr1h\n");
  asm_printf("ljmp _main\t;jump to C main() function\n");
}
