// Call-stack planning, profiling calls and template name tables.
#include "callstack.h"
#include "alert.h"
#include "cg.h"
#include "chipinfo.h"
#include "code.h"
#include "func.h"
#include "intr.h"
#include "options.h"
#include "psect.h"
#include "reader.h"
#include "types.h"
#include <climits>
#include <cstring>

namespace {
// Plans what a call of each function costs on the hardware stack, writes the profiling calls and
// supplies the short strings that templates insert. planCallStack consults the register rules
// through callstack_hook and leaves its results in the function's symbol and its group members.
// emitProfileCall draws label numbers from profA and profB, which callstack_reset restores
// together with the default hooks. The naming functions and bitByteOffset read the node they are
// given and change no state here.
uint32_t profA = 0, profB = 1;

bool defRetvInWreg(const cg_symbol *fn) {
  cg_type *rt = fn->s_type ? typeSub(fn->s_type) : nullptr;
  return rt && typeSize(rt) == 1 && !func_isReentrant(fn) && !func_isNonStackCall(fn);
}
bool defParamInWreg(const cg_symbol *p, uint32_t i) {
  return i == 0 && p && p->s_type && typeSize(p->s_type) == 1 &&
         !(p->s_owner && func_isReentrant(p->s_owner));
}

// Sums the parameters that arrive in W, which planCallStack takes off the frame. With the default
// hook the result is 0 or 1.
uint32_t paramsInW(cg_symbol *fn) {
  uint32_t w = 0;
  for (uint32_t i = 0; fn->s_paramlist && i < vec_size(fn->s_paramlist); i++) {
    auto *p = (cg_symbol *)vec_elementAt(fn->s_paramlist, i);
    if (callstack_hook.paramInWreg(p, i)) w += typeSize(p->s_type);
  }
  return w;
}
} // namespace

// Both pointers are called without a null test, so a replacement must fill both.
callstack_hooks callstack_hook = {defRetvInWreg, defParamInWreg};

void callstack_reset(void) {
  profA = 0;
  profB = 1;
  callstack_hook = {defRetvInWreg, defParamInWreg};
}

// The order matters: the nonstack mark is settled first, then the cost and save size that depend
// on it, and last the group members are updated. Main leaves early with both numbers zero.
void planCallStack(cg_symbol *fn) {
  uint32_t avail = writer_chip ? writer_chip->stackdepth : 8;
  // The test on avail keeps the unsigned count from wrapping below zero. Of 8 levels, 7 remain
  // here.
  if (int_getLevelMask() > 1 && !int_isISR(fn) && avail) avail--;
  fn->s_levelcost = 0;
  fn->s_parsavesize = 0;
  if (func_isMain(fn)) return;
  // A leaf's string-table read takes a level of its own; the calls below
  // any other function already hold one.  The depth counts from the levels
  // interrupt code above it holds (kept as its levels when called while
  // frames are sized), not from 0.
  if (func_usesStringTable(fn) && fn->s_stackdepth == fn->s_entrydepth) fn->s_levelcost = 1;
  // Equality counts as full: with 7 levels available, depth 7 sets the mark and depth 6 does not.
  if (avail <= fn->s_stackdepth && (cg_opt.runtimeFlags & RT_STACKCALL))
    fn->s_track |= TR_NONSTACKCALL;
  // One marked member is enough to mark this function, and this must happen before the cost is
  // chosen below.
  for (uint32_t i = 0; fn->s_groupset && i < vec_size(fn->s_groupset); i++)
    if (func_isNonStackCall((cg_symbol *)vec_elementAt(fn->s_groupset, i)))
      fn->s_track |= TR_NONSTACKCALL;
  if (func_isNonStackCall(fn))
    fn->s_parsavesize = 1;
  else
    fn->s_levelcost++;
  // The sum is signed and 64 bits wide because subtracting the W parameters may take it below
  // zero, which an unsigned sum would turn into a huge frame.
  if (!(fn->s_track & ((uint64_t)TR_NOLATERUSE | TR_STACK))) {
    int64_t frame = (int64_t)fn->s_autosize + fn->s_parsize + fn->s_tempsize + fn->s_parsavesize +
                    fn->s_savesize - paramsInW(fn);
    if (frame < 0) frame = 0;
    int64_t r = func_returnsInMemory(fn) && fn->s_sp ? typeSize(fn->s_sp->s_type) : 0;
    // Only the shortfall is added: a frame of 3 bytes and a result of 8 raise s_parsavesize by 5.
    // The save size chosen above is already part of frame.
    if (!callstack_hook.callRetvInWreg(fn) && r > frame) fn->s_parsavesize += (uint32_t)(r - frame);
  }
  // For members the mark is only added, never cleared, while the two numbers are overwritten.
  for (uint32_t i = 0; fn->s_groupset && i < vec_size(fn->s_groupset); i++) {
    auto *m = (cg_symbol *)vec_elementAt(fn->s_groupset, i);
    m->s_track |= fn->s_track & TR_NONSTACKCALL;
    m->s_parsavesize = fn->s_parsavesize;
    m->s_levelcost = fn->s_levelcost;
  }
}

// Gives 0 unless the current symbol is a reentrant function. With 4 auto bytes, 2 temporary bytes
// and func_incstack at 3 the result is -9. The 16-bit cast lets a negative adjustment shrink the
// distance.
int32_t frameOffset(const cg_symbol *sym) {
  cg_symbol *fn = psect_currentSym();
  if (!fn || !func_isReentrant(fn)) return 0;
  (void)sym;
  return -(int32_t)(fn->s_autosize + fn->s_tempsize + (int16_t)func_incstack);
}

void emitProfileCall(cg_symbol *fn, bool entry) {
  // Profiling runs only where the function may be profiled (symbol flag
  // 0x20000000, set by the optimiser) on the enhanced core.
  if (!(fn->s_flags & 0x20000000) || !hasEnhancedCore()) return;
  // Done before the muted test, so a muted pass forgets the same tracked state as a writing one.
  if (entry) writer_bank.forget(TRACK_ALL_BUT_LEVELS);
  if (asm_muted()) return;
  bool mainLine = int_getLevelMask() == 1;
  asm_printf("asmopt push\nasmopt off\n");
  // Saves the interrupt enable bit and clears it. With labels 0 and 1, a set bit 7 goes to flp0,
  // which clears it and records 1; a clear bit skips that goto, records 0 and jumps to flp1.
  if (mainLine)
    asm_printf("btfsc\tintcon, 7\ngoto\tflp%u\nbcf\t___flp_GIE_temp, 0\ngoto\tflp%u\nflp%u:\n"
               "bcf\tintcon, 7\nbsf\t___flp_GIE_temp, 0\nflp%u:\n",
               profA, profB, profA, profB);
  const char *what = entry ? "entry" : "exit";
  asm_printf("global ___flp_send_%s\nfcall ___flp_send_%s\n", what, what);
  // Interrupts come back on only if the saved bit says they were on before the call.
  if (mainLine) asm_printf("btfsc\t___flp_GIE_temp, 0\nbsf\tintcon,7\n");
  asm_printf("asmopt pop\n");
  // Steps of two keep profA even and profB odd, so no label number repeats until a reset.
  profA += 2;
  profB += 2;
}

// Only k equal to 1 picks the first letter set; sizes without a case, such as 5, raise the alert.
const char *typeSizeName(uint32_t size, int k) {
  switch (size) {
  case 0:
    return "v";
  case 1:
    return k == 1 ? "c" : "b";
  case 2:
    return k == 1 ? "i" : "w";
  case 3:
    return k == 1 ? "m" : "t";
  case 4:
    return "l";
  case 8:
    return "o";
  default:
    alert_num(685);
    return "";
  }
}

const char *arithTypeName(const cg_node *node) {
  if (node->t_left && node->t_right && typeIsIntegral(node->t_type)) {
    cg_type *r = typeArithResult(node->t_left->t_type, node->t_right->t_type);
    // A shift takes its width from the arithmetic result of the operands but its arithmetic class
    // from the node's own type.
    if (node->t_op == OP_SHR || node->t_op == OP_ASHR)
      r = typeForSizeArith(typeSize(r), typeArith(node->t_type));
    return r && r->t_code ? r->t_code : "";
  }
  return typeSizeName(node->t_type ? typeSize(node->t_type) : 0, 1);
}

// k selects which piece of the template is wanted, so one operator can give a mnemonic, a prefix
// or its assembler sign. An empty string is a real answer, unlike null. With a node, op indexes
// dopetab and must be below OP_COUNT.
const char *opMnemonic(uint32_t op, const cg_node *node, int k) {
  bool uns = node && (dopetab[op] & ARITY) == BINARY && node->t_left &&
             typeArith(node->t_left->t_type) == AR_UNSIGNED;
  bool enh = hasEnhancedCore();
  switch (op) {
  case OP_NE:
    return k == 1 ? "n" : "";
  case OP_AND:
    return "andwf";
  case OP_PLUS:
    return k == 3 ? "addwfc" : k == 1 ? "n" : "incf";
  case OP_APLUS:
    if (k == 5) return "+";
    return k == 3 ? "addwfc" : k == 1 ? "n" : "incf";
  case OP_POSTINC:
    switch (k) {
    case 1:
      return "";
    case 2:
      return "-";
    case 3:
      return enh ? "addwfc" : "incf";
    case 4:
      return "addwf";
    case 5:
      return "n";
    default:
      return "decf";
    }
  case OP_MINUS:
    return k == 3 ? "subwfb" : k == 1 ? "" : "decf";
  case OP_POSTDEC:
    switch (k) {
    case 1:
      return "-";
    case 2:
      return "";
    case 3:
      return enh ? "subwfb" : "decf";
    case 4:
      return "subwf";
    case 5:
      return "";
    default:
      return "incf";
    }
  case OP_LT:
    return "";
  case OP_AMOD:
    return k == 5 ? "%" : nullptr;
  case OP_AAND:
    return k == 5 ? "&" : "andwf";
  case OP_AMUL:
    return k == 5 ? "*" : nullptr;
  case OP_AMINUS:
    return k == 5 ? "-" : k == 3 ? "subwfb" : k == 1 ? "" : "decf";
  case OP_ADIV:
    return k == 5 ? "/" : nullptr;
  case OP_ASHL:
    return k == 5 ? "<<" : nullptr;
  case OP_EQ:
    return k == 1 ? "" : "n";
  case OP_ASHR:
    if (k == 5) return ">>";
    if (k == 6) return uns ? "l" : "a";
    return uns ? "c" : "s";
  case OP_AXOR:
    return k == 5 ? "^" : "xorwf";
  case OP_AOR:
    return k == 5 ? "|" : "iorwf";
  case OP_GE:
    return "n";
  case OP_SHR:
    return uns ? "c" : "s";
  case OP_XOR:
    return "xorwf";
  case OP_OR:
    return "iorwf";
  default:
    return nullptr;
  }
}

// Finds the byte holding the one set bit of a constant, or else its one clear bit. For 16 bits,
// 0x0400 and 0xFBFF both give byte 1; a value with neither form gives 0.
uint32_t bitByteOffset(const cg_node *node) {
  // Bits count from 1 here, so that 0 can mean that the value is not a single bit.
  auto bitNumber = [](uint64_t v) -> uint32_t {
    if (!v || (v & (v - 1))) return 0;
    uint32_t b = 1;
    while (!(v & 1)) {
      v >>= 1;
      b++;
    }
    return b;
  };
  uint64_t v = (uint64_t)node->t_val;
  uint32_t size = node->t_type ? typeSize(node->t_type) : 8;
  // Shifting a 64-bit value by 64 is undefined, hence the separate case for 8 bytes.
  uint64_t mask = size >= 8 ? ~0ull : ((1ull << (8 * size)) - 1);
  uint32_t b = bitNumber(v & mask);
  if (!b) b = bitNumber(~v & mask);
  return b ? (b - 1) / 8 : 0;
}
