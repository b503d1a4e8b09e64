// The writer's special code sequences (see seqw.h).
#include "seqw.h"
#include "alert.h"
#include "bank.h"
#include "cg.h"
#include "cgen.h"
#include "chipinfo.h"
#include "code.h"
#include "debug.h"
#include "func.h"
#include "intr.h"
#include "match.h"
#include "optim/optim.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "psect.h"
#include "reader.h"
#include "reg.h"
#include "stream.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "compat18.h"
#include "intr18.h"
#endif
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Tracked select-register bit forgotten after string-table reads.
constexpr uint64_t TRACK_IRP = 0x800;

// State shared by the copy sequences. E112 to E114 record the three nodes, E121 and E122 switch
// skipping on and off, and E115 advances the counter that numbers the mcp labels. The loop writers
// only read it. The node pointers are borrowed and stay set until overwritten or reset, so a loop
// uses whatever was recorded last.
struct copy_state {
  cg_node *src = nullptr, *dst = nullptr, *count = nullptr;
  bool skip = false;
  uint32_t counter = 0;
};
copy_state copy;
// Set even while the stream is muted, unlike fptLevels and the copy counter, which change only for
// code that is really written.
bool readsViaData, usesStrings;
uint32_t fptLevels;

// Template text expanded on t; a line begun here gets its leading tab as
// the lines of a template do, unless it is a label.
void ex(cg_node *t, const char *text, uint32_t index) {
  // Only the first line of the text decides whether it counts as a label; later lines in the same
  // string play no part in the tab choice.
  const char *eol = strchr(text, '\n');
  bool label = eol && eol > text && eol[-1] == ':';
  if (asm_lineEmpty()) {
    asm_tabPending(!label);
    // The tab stands for a leading blank, so the next blank is the
    // operand separator.
    if (*text == ' ') text++;
  }
  expandTemplate(t, text, index);
}

// A format filled, then expanded as template text on t.
void expandf(cg_node *t, const char *fmt, ...) QV_PRINTF(2, 3);
// Holds at most 255 characters after formatting; longer text is cut off silently. Template escapes
// pass through the format unchanged as long as they contain no percent sign.
void expandf(cg_node *t, const char *fmt, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  ex(t, buf, 0);
}

// Gives 0 for a null node or one without a type, so callers can test the size instead of the
// pointers.
uint32_t sizeOf(const cg_node *t) {
  return t && t->t_type ? typeSize(t->t_type) : 0;
}
bool isPtr(const cg_node *t) {
  return t && t->t_type && (t->t_type->t_flags & TF_PTR);
}
bool isVolatile(const cg_node *t) {
  return t && t->t_type && (t->t_type->t_quals & Q_VOLATILE);
}

// One-byte code and data pointers, by their target records.
bool isCode8(const cg_node *t) {
  // A pointer with targets in both code and data memory satisfies neither this test nor isData8,
  // so the widening code must keep a branch for "neither".
  if (sizeOf(t) != 1 || !isPtr(t) || !t->t_point) return false;
  return ptr_hasFlag(t->t_point, PF_CODEM) && !ptr_anyBank(t->t_point) &&
         !ptr_hasFlag(t->t_point, PF_COMMON);
}
bool isData8(const cg_node *t) {
  if (sizeOf(t) != 1 || !isPtr(t) || !t->t_point) return false;
  return !ptr_hasFlag(t->t_point, PF_CODEM) &&
         (ptr_anyBank(t->t_point) || ptr_hasFlag(t->t_point, PF_COMMON));
}
bool hasNull(const cg_node *t) {
  return t && t->t_point && ptr_hasFlag(t->t_point, PF_NULL);
}

// A failed node expectation: reported, and the sequence stops (error 712).
bool expect(bool ok, const char *what) {
  // Callers return at once on false, with zero unchanged, so a malformed node costs one reported
  // error and no further code from that sequence.
  if (ok) return true;
  DB_ASSERT(!what);
  alert_numOnce(712);
  return false;
}

// ---- shift of a byte by a constant (E16) -------------------------------
uint32_t shiftByte(cg_node *t, uint32_t z, uint32_t) {
  // Shifts operand L in place. The count is reduced to 0..7 and the shortest form chosen: single
  // rotates up to 3, a nibble swap plus rotates for 4 to 6, and a trip through carry for 7. Only a
  // right shift of a signed operand fills with the sign.
  if (!expect(t && t->t_left && t->t_right, "shift")) return z;
  bool left = t->t_op == OP_ASHL;
  uint32_t k = (uint32_t)(t->t_right->t_val & 7);
  bool arith = !left && t->t_left->t_type && typeArith(t->t_left->t_type) == AR_SIGNED;
  const char *rot = left ? "rlf" : "rrf";
  // The mnemonic goes out raw and the operand through the template expander. The line is no longer
  // empty by then, so ex adds no second tab.
  auto rotOnce = [&](const char *r) {
    asm_printf("\t%s\t", r);
    ex(t, "L,f\n", 0);
  };
  // Clears the bits that a swap or rotate moved to the wrong end, including whatever carry
  // happened to bring in. For k = 5 the mask is 0xe0 going left and 0x07 going right.
  auto mask = [&] {
    asm_printf("\tmovlw\t%u\n\tandwf\t", left ? (0xffu << k) & 0xff : 0xffu >> k);
    ex(t, "L,f\n", 0);
  };
  // After the swap and rotates the old sign bit sits at bit 7-k. The mask drops the stray bits,
  // then the upper bits are set if that bit is 1. With k = 4, 0x90 swaps to 0x09, bit 3 is set,
  // and OR with 0xf0 gives 0xf9, that is -112 >> 4 = -7. W is loaded before btfsc because the skip
  // covers one instruction.
  auto signFill = [&] {
    uint32_t m = 0xffu >> k;
    asm_printf("\tmovlw\t%u\n\tandwf\t", m);
    ex(t, "L,f\n", 0);
    asm_printf("\tmovlw\t%u\n\tbtfsc\t", ~m & 0xff);
    ex(t, "L", 0);
    asm_printf(",%u\n\tiorwf\t", 7 - k);
    ex(t, "L,f\n", 0);
  };
  if (k == 0) return z;
  if (k <= 3) {
    for (uint32_t i = 0; i < k; i++) {
      if (arith) {
        // Rotating into W copies the sign bit to carry without changing L, and the rrf then shifts
        // it back in at the top. This is repeated for each step since every rotate replaces carry.
        ex(t, " rlf L,w\n", 0);
        rotOnce("rrf");
      } else {
        asm_printf("\tclrc\n");
        rotOnce(rot);
      }
    }
    return z;
  }
  if (k == 7) {
    if (arith) {
      // The first rlf leaves L alone and only puts the sign in carry; the second moves that sign
      // to bit 0, where signFill tests it for k = 7.
      asm_printf("\t%s\t", "rlf");
      ex(t, "L,w\n", 0);
      rotOnce("rlf");
      signFill();
    } else {
      // Rotating the opposite way drops the one surviving bit into carry, clrf leaves carry
      // untouched, and a second rotate brings the bit in at the far end. A left shift of 0x01 by 7
      // thus gives 0x80.
      const char *opp = left ? "rrf" : "rlf";
      rotOnce(opp);
      ex(t, "clrf L\n", 0);
      rotOnce(opp);
    }
    return z;
  }
  const char *r = arith ? "rrf" : rot;
  if (k == 4) {
    ex(t, "swapf L,f\n", 0);
  } else if (k == 5) {
    ex(t, " swapf L,f\n", 0);
    asm_printf("\t%s", r);
    ex(t, " L,f\n", 0);
  } else {
    // Two rotates after the swap bring the two wanted bits into place. Carry enters at positions
    // that the mask or signFill overwrites.
    ex(t, "swapf L,f\n", 0);
    rotOnce(r);
    rotOnce(r);
  }
  if (arith)
    signFill();
  else
    mask();
  return z;
}

// ---- comparisons with a constant (E19, E29) ----------------------------
struct cmp_setup {
  // x is the operand under test and k the constant. c is the template letter of x's side, L or R,
  // and goes into the formats below. cls says how x is reached and n is its size in bytes.
  cg_node *x, *k;
  char c;
  int cls;
  uint32_t n;
};
bool cmpSetup(cg_node *t, cmp_setup *s) {
  if (!expect(t && t->t_left && t->t_right, "compare")) return false;
  // A constant on the right wins. If neither side is constant, k becomes the left operand and the
  // last check rejects it.
  bool rightConst = t->t_right->t_op == CONST || t->t_right->t_op == FCONST;
  s->x = rightConst ? t->t_left : t->t_right;
  s->k = rightConst ? t->t_right : t->t_left;
  s->c = rightConst ? 'L' : 'R';
  s->cls = seqw_accessClass(s->x);
  s->n = sizeOf(s->x);
  return expect(s->k->t_op == CONST || s->k->t_op == FCONST, "cnp->t_op == CONST || FCONST");
}

uint64_t constBits(const cg_node *k, uint32_t n) {
  // A float is compared by its bit pattern in the constant's own size, falling back to the
  // operand's size when the constant has none.
  if (k->t_op == FCONST) return floatBits(sizeOf(k) ? sizeOf(k) : n, k->t_fval, true);
  return (uint64_t)k->t_val;
}
uint32_t byteAt(uint64_t v, uint32_t i) {
  // Bytes beyond the eighth read as 0, which also avoids an undefined shift by 64 or more.
  return i < 8 ? (uint32_t)((v >> (8 * i)) & 0xff) : 0;
}

uint32_t equalConst(cg_node *t, uint32_t z, uint32_t) { // 19
  cmp_setup s;
  if (!cmpSetup(t, &s)) return z;
  uint64_t v = constBits(s.k, s.n);
  bool zero = v == 0;
  // uNN1 is the label for a true comparison and uNN0 for a false one. With sk chosen this way the
  // shared tail jumps to uNN1 on Z set for equality and on Z clear for inequality. `other` is the
  // label for a mismatch found early.
  const char *sk = t->t_op == OP_NE ? "s" : "c";
  int other = t->t_op == OP_NE ? 1 : 0;
  // The sign bit of a floating zero is ignored under either library, so
  // -0.0 == 0.0 holds as it does in IEEE and in the tree optimiser's folding.
  bool floatZero = zero && s.x->t_type && typeArith(s.x->t_type) == AR_FLOAT;
  char c = s.c;
  // ORs the two bytes so Z is set only when both are 0. The post-increment leaves the pointer
  // register one further on.
  if (s.cls == 3 && s.n == 2 && zero) {
    expandf(t, "\tmoviw G%c++\n", c);
    expandf(t, "\tiorwf ~G%c,w\n", c);
    expandf(t, "\tbtfs%s status,2\n", sk);
    ex(t, "\tgoto uNN1\ngoto uNN0\n", 0);
    return z;
  }
  // Non-zero constant bytes come first, then zero bytes. Once e is true, W is 0 exactly when the
  // bytes tested so far match, so later steps can extend the result without a scratch byte. For
  // 0x0100 in two bytes this is decf of the high byte into W, then iorwf of the low byte.
  if (s.cls == 1) {
    bool e = false;
    std::vector<bool> done(s.n, false);
    for (uint32_t i = 0; i < s.n; i++) {
      uint32_t b = byteAt(v, i);
      if (b == 1 || b == 0xff) {
        // decf and incf overwrite Z and W, so an earlier mismatch has to leave through the jump
        // first. They cost no literal: byte - 1 is 0 for 1, and byte + 1 wraps to 0 for 0xff.
        if (i > 0 && e) expandf(t, "\tskipz\ngoto uNN%d\n", other);
        expandf(t, "\t%s (~%u/%u%c),w\n", b == 1 ? "decf" : "incf", i, s.n, c);
        e = done[i] = true;
      } else if (b) {
        expandf(t, "\tmovlw %d\n", (int)(int8_t)b);
        // movlw keeps Z, so skipnz still sees the previous result. After a mismatch the xorwf is
        // skipped and W holds the non-zero constant byte, which keeps the mismatch alive for the
        // ORs below.
        if (i > 0 && e) ex(t, "\tskipnz\n", 0);
        expandf(t, "\txorwf (~%u/%u%c),w\n", i, s.n, c);
        e = done[i] = true;
      } else if (i == s.n - 1 && floatZero) {
        // Clears the sign bit of the top byte before it joins the result, so a top byte of 0x80
        // counts as 0.
        if (e) expandf(t, "\tskipz\ngoto uNN%d\n", other);
        expandf(t, "\tmovlw 07fh\nandwf (~%u/%u%c),w\n", i, s.n, c);
        e = done[i] = true;
      }
    }
    // A byte that must be 0 can simply be ORed into W. The first one is loaded instead when
    // nothing precedes it.
    for (uint32_t i = 0; i < s.n; i++) {
      if (done[i]) continue;
      expandf(t, "%s (~%u/%u%c),w\n", e ? "iorwf" : "movf", i, s.n, c);
      e = true;
    }
  } else if (s.cls != 0) {
    // Bytes reached through a pointer are loaded one at a time, XORed with the constant and
    // gathered in the scratch byte X. The last OR sets Z for the whole value; with a single byte,
    // Z comes straight from the load or XOR and no scratch is needed.
    for (uint32_t i = 0; i < s.n; i++) {
      uint32_t b = byteAt(v, i);
      if (s.cls == 2)
        expandf(t, "moviw [%c+%u]G%c\n", c, i, c);
      else
        expandf(t, "moviw G%c++\n", c);
      if (b == 0 && i == s.n - 1 && floatZero) ex(t, "\tandlw 07fh\n", 0);
      if (b) expandf(t, "xorlw %d\n", (int)(int8_t)b);
      if (s.n != 1) expandf(t, "%s X%c\n", i == 0 ? "movwf" : "iorwf", c);
    }
  }
  expandf(t, "\tbtfs%s status,2\n", sk);
  ex(t, "\tgoto uNN1\ngoto uNN0\n", 0);
  return z;
}

uint32_t orderConst(cg_node *t, uint32_t z, uint32_t) { // 29
  cmp_setup s;
  if (!cmpSetup(t, &s)) return z;
  if (!expect(s.k->t_op == CONST, "cnp->t_op == CONST")) return z;
  int64_t v = s.k->t_val;
  bool lt = t->t_op == OP_LT;
  // With a constant of 0 or more, a negative operand settles the result; with a negative constant,
  // a non-negative operand does. btfsc or btfss skips the jump when the signs agree, and from
  // there an unsigned comparison of the bytes is correct.
  char p = v >= 0 ? 'c' : 's', c = s.c;
  uint32_t n = s.n;
  if (n == 0) return z;
  if (s.x->t_type && typeArith(s.x->t_type) == AR_SIGNED) {
    if (s.cls == 1)
      expandf(t, "btfs%c ~%u/%u%c,7\n", p, n - 1, n, c);
    else if (s.cls == 2)
      expandf(t, "moviw [%c+%u]G%c\nbtfs%c wreg,7\n", c, n - 1, c, p);
    else if (s.cls != 0)
      expandf(t, "moviw [%u]G%c\nbtfs%c wreg,7\n", n - 1, c, p);
    expandf(t, "\tgoto uNN%d\n", (v >= 0) == lt ? 1 : 0);
  }
  // No unsigned or non-negative value is below 0, so the result is already known: false for OP_LT,
  // true otherwise.
  if (v == 0) {
    expandf(t, "\tgoto uNN%d\n", lt ? 0 : 1);
    return z;
  }
  uint64_t u = (uint64_t)v;
  // While the constant's high bytes are 0, a non-zero operand byte means the operand is larger,
  // and the code jumps out. For 5 against a two-byte operand, the high byte is tested here and
  // only byte 0 is left to subtract.
  int m = (int)n - 1;
  for (; m >= 0 && byteAt(u, (uint32_t)m) == 0; m--) {
    if (s.cls == 2)
      expandf(t, "\tmoviw [%c+%d]G%c\n", c, m, c);
    else if (s.cls == 1)
      expandf(t, "\tmovf ~%d/%u%c,w\n", m, n, c);
    else if (s.cls != 0)
      expandf(t, "\tmoviw [%d]G%c\n", m, c);
    ex(t, "\tbtfss status,2\n", 0);
    expandf(t, "\tgoto uNN%d\n", lt ? 0 : 1);
  }
  if (!isEnhancedKOR14(writer_chip)) {
    // Compares from the top byte down and leaves at the first difference. subwf computes operand
    // minus constant, so carry is set when the operand byte is not smaller; if all bytes are
    // equal, carry ends up set too. uNN3 joins both paths with that carry intact.
    for (int j = m; j >= 0; j--) {
      expandf(t, "\tmovlw %u\n", byteAt(u, (uint32_t)j));
      expandf(t, "\tsubwf ~%d/%u%c,w\n", j, n, c);
      ex(t, "\tskipz\n", 0);
      ex(t, "\tgoto uNN3\n", 0);
    }
    ex(t, "uNN3:\n", 0);
  } else {
    // One subtraction runs from the low byte up, chained by borrow. Low bytes where the constant
    // is 0 cannot borrow and are left out: for 0x1200 only the high byte is subtracted. A volatile
    // operand has those bytes read all the same.
    bool w = false, vol = isVolatile(s.x);
    for (int i = 0; i <= m; i++) {
      uint32_t b = byteAt(u, (uint32_t)i);
      if (!(vol || w || b)) {
        w = false;
        continue;
      }
      // The first subtraction ignores carry; later ones use subwfb to take in the borrow. The
      // movlw and the load and store of the scratch byte between them leave carry alone.
      char sub = w ? 'b' : ' ';
      if (s.cls == 2) {
        expandf(t, "\tmoviw [%c+%d]G%c\nmovwf X%c\n", c, i, c, c);
        expandf(t, "\tmovlw %u\n", b);
        expandf(t, "\tsubwf%c X%c,w\n", sub, c);
      } else if (s.cls == 1) {
        expandf(t, "\tmovlw %u\n", b);
        expandf(t, "\tsubwf%c ~%d/%u%c,w\n", sub, i, n, c);
      } else if (s.cls != 0) {
        expandf(t, "\tmoviw [%d]G%c\nmovwf X%c\n", i, c, c);
        expandf(t, "\tmovlw %u\n", b);
        expandf(t, "\tsubwf%c X%c,w\n", sub, c);
      }
      w = true;
    }
  }
  // Carry clear means a borrow, hence operand below constant. OP_LT goes to uNN1 in that case, the
  // opposite test goes to uNN1 with carry set.
  expandf(t, "\tbtfs%c status,0\n", lt ? 's' : 'c');
  ex(t, "\tgoto uNN1\ngoto uNN0\n", 0);
  return z;
}

// ---- pointers and initialisers ------------------------------------------
uint32_t ptrHighByte(cg_node *t, uint32_t z, uint32_t) { // 57
  if (!expect(isPtr(t) && sizeOf(t) == 1, "nodeSize(tp) == 1")) return z;
  if (isData8(t)) {
    // W holds the low byte. If it is 0, skipz jumps over the movlw and W stays 0, so a null
    // pointer gets a zero high byte instead of the bank byte.
    if (hasNull(t)) ex(t, "andlw 0xff\nskipz\n", 0);
    ex(t, "movlw E52N\n", 0);
    return z;
  }
  if (!expect(isCode8(t), "is_code_8_ptr(tp)")) return z;
  ex(t, "movlw 0x80\n", 0);
  return z;
}

uint32_t initBytes(cg_node *t, uint32_t z, uint32_t) { // 72
  uint32_t s = sizeOf(t);
  if (s == 0) return z;
  // Other sizes write only the closing newline. Bytes go out low part first.
  if (s <= 4 || s == 8) {
    for (uint32_t i = 0; i < s; i++) {
      // Parts written as whole lines need no separator.
      if (i && !asm_lineEmpty()) ex(t, "\n\t", 0);
      emitInitByte(t, i);
    }
  }
  ex(t, "\n", 0);
  return z;
}

// ---- strings, psects, stack accounting ----------------------------------
uint32_t levelOneName(cg_node *t, uint32_t z, uint32_t) { // 41
  // Without duplicated functions the copy for level mask 1 is the symbol.
  if (t && t->t_op == ID && t->t_sym) asm_printf("%s", symGetName(t->t_sym));
  return z;
}

uint32_t stringTab(cg_node *t, uint32_t z, uint32_t) { // 43
  asm_printf("stringtab");
  // Recorded regardless of muting, so a muted expansion is enough to make seqw_readsStringsViaData
  // return true.
  readsViaData = true;
  if (isAnyKOR12(writer_chip) && t && t->t_point &&
      (ptr_hasAnyFlags(t->t_point, PF_COMMON, PF_ANYBANK, 0) || ptr_anyBank(t->t_point)))
    asm_printf("\n\taddwf\tbtemp,w");
  bankTrackForget(TRACK_IRP);
  return z;
}

uint32_t indirectByTargets(cg_node *t, uint32_t z, uint32_t) { // 48
  if (!isKOR14(writer_chip) || !t || !t->t_point) return z;
  // Bank 2 wins when the targets include both banks; if they include neither, the select state is
  // left as it is.
  if (ptr_hasBank(t->t_point, 2))
    selectIndirectBank(2);
  else if (ptr_hasBank(t->t_point, 0))
    selectIndirectBank(0);
  return z;
}

uint32_t stringTableUser(cg_node *, uint32_t z, uint32_t) { // 86
  DB_ASSERT(!isEnhancedKOR14(writer_chip));
  if (cg_curFunction) cg_curFunction->s_track |= TR_STRINGTABLE;
  if (int_getLevelMask() > 1) func_saveBtemp1 = true;
  usesStrings = true;
  return z;
}

uint32_t fptLevelPrefix(cg_node *, uint32_t z, uint32_t) { // 92
  uint32_t mask = int_getLevelMask();
  // Returning before the mask is recorded keeps muted expansions from requesting a table for this
  // level.
  if (asm_muted()) return z;
  // Every level that calls through a pointer needs its table, even when
  // the pointer can only be null and no function's address is taken.
  fptLevels |= mask;
  // The prefix is left out when functions are not duplicated and the mask is no higher than 1.
  if (!(cg_opt.duplicates || mask > 1)) return z;
  asm_printf("%s", int_levelPrefix(mask));
  return z;
}

uint32_t addrTakenPrefix(cg_node *t, uint32_t z, uint32_t) { // 95
  if (!expect(t && t->t_sym, "tp->t_sym != NULL")) return z;
  asm_printf("%s", int_curLevelPrefix(t->t_sym));
  if (!asm_muted()) noteAddrTakenFunc(t->t_sym);
  return z;
}

// ---- byte copies through the file-select registers (E98..E105) ----------
struct fsr_copy {
  // One row per byte-copy sequence. `down` copies the highest byte first, and `twice` says that
  // the line takes the offset in two places; it must agree with the number of %d in the line.
  int n;
  const char *head; // with the size, or null
  const char *line; // with the byte offset (once or twice)
  bool down, twice;
};
// Indexed by N - 98, so the rows must stay consecutive and in order. E98 reads with a
// pre-decrement, so the first byte fetched is the last one of the object and has to be stored at
// the highest offset: 2, 1, 0 for three bytes.
const fsr_copy fsrCopies[] = {
    {98, ";copy %d bytes from retv on stack\n", "\tmoviw --fsr1\nmovwi [L+%d]GL\n", true, false},
    {99, ";copy %d bytes\n", "\tmoviw [R+%d]GR\nmovwi [L+%d]GL\n", true, true},
    {100, nullptr, "\tmoviw [L+%d]GL\npushwI+1N\n", false, false},
    {101, nullptr, "\tmovf R+%d,w\nmovwi [%d]GL\n", false, true},
    {102, nullptr, "\tmoviw [R+%d]GR\nmovwi [%d]GL\n", false, true},
    {103, nullptr, "\tmoviw [%d]GR\nmovwi [%d+L]GL\n", false, true},
    {104, nullptr, "\tmoviw [%d]GR\nmovwf L+%d\n", false, true},
    {105, nullptr, "\tmovf R+%d,w\nmovwf L+%d\n", false, true},
};
template <int N> uint32_t fsrCopy(cg_node *t, uint32_t z, uint32_t) {
  const fsr_copy &c = fsrCopies[N - 98];
  int s = (int)sizeOf(t);
  char buf[160];
  // A comment line: the template language would end at its ';'.
  if (c.head) asm_printf(c.head, s);
  for (int j = 0; j < s; j++) {
    int i = c.down ? s - 1 - j : j;
    if (c.twice)
      snprintf(buf, sizeof buf, c.line, i, i);
    else
      snprintf(buf, sizeof buf, c.line, i);
    ex(t, buf, 0);
  }
  return z;
}

// ---- copy loops ---------------------------------------------------------
template <int KIND> uint32_t copyLoop(cg_node *t, uint32_t z, uint32_t) { // 110, 111
  // Writes nothing when skipping is on or when E112 to E114 have not recorded all three nodes.
  if (copy.skip || !copy.src || !copy.dst || !copy.count) return z;
  ex(t, "uNNm0:\n", 0);
  ex(copy.src, "\tmoviw GR++\n", 0);
  ex(copy.dst, "\tmovwi GR++\n", 0);
  // KIND 1 counts in one byte. decfsz tests after decrementing, so a count of 0 would run 256
  // passes.
  if (KIND == 1) {
    ex(copy.count, "\tdecfsz GR,f\n", 0);
    ex(t, "\tgoto uNNm0\n", 0);
  } else {
    // A two-byte count is lowered with borrow, and its halves are ORed to test for 0. movlw does
    // not touch carry, so the borrow from the low half survives to the subwfb.
    ex(copy.count, "\tmovlw 1\nsubwf G0R,f\nmovlw 0\nsubwfb G1R,f\n", 0);
    ex(copy.count, "\tmovf G1R,w\niorwf G0R,w\nbtfss status,2\n", 0);
    ex(t, "goto uNNm0", 0);
  }
  return z;
}
template <int WHICH> uint32_t copyRecord(cg_node *t, uint32_t z, uint32_t) { // 112..114
  (WHICH == 0 ? copy.src : WHICH == 1 ? copy.dst : copy.count) = t;
  return z;
}
uint32_t copyCount(cg_node *, uint32_t z, uint32_t) { // 115
  // Muted expansions do not use up a number, so label numbers follow the written code alone.
  if (!asm_muted()) copy.counter++;
  return z;
}
uint32_t copyLabel(cg_node *, uint32_t z, uint32_t) { // 116
  // The plain form without a level prefix matches the names emitFsr1CopyLoop writes.
  const cg_symbol *f = cg_curFunction;
  if (f && (f->s_track & TR_STACK))
    asm_printf("mcp%u", copy.counter);
  else
    asm_printf("%smcp%u", int_curLevelPrefix(f), copy.counter);
  return z;
}
template <int KIND> uint32_t fsr1Loop(cg_node *t, uint32_t z, uint32_t) { // 117, 118
  emitFsr1CopyLoop(t, copy.src, copy.dst, copy.count, KIND);
  return z;
}
uint32_t saveAreaBank(cg_node *, uint32_t z, uint32_t k) { // 119
  selectBank(nullptr, k, BANK_REQ_SAVEAREA);
  return z;
}
uint32_t ptrAssign(cg_node *t, uint32_t z, uint32_t) { // 120
  if (!expect(t && (t->t_op == ASSIGN || t->t_op == INITOP), "ASSIGN || INITOP")) return z;
  int dclass = 0, sclass = 0;
  // The destination class comes from the goal of the node's first rule, the source class from the
  // source node's own last rule. The call with a null node serves to raise the unknown-template
  // errors; the result is not needed, and class 0 then writes no store.
  if (t->t_nrules) {
    uint32_t goal = cgen_rule(t->t_rules[0]).r_left;
    dclass = cgrules::accessClassOfGoal(goal);
    if (!dclass) seqw_accessClass(nullptr);
  }
  cg_node *src = t->t_op == ASSIGN ? t->t_right : t->t_left;
  sclass = seqw_accessClass(src);
  emitPtrAssign(t, dclass, sclass);
  return z;
}
template <bool ON> uint32_t skipCopy(cg_node *, uint32_t z, uint32_t) { // 121, 122
  copy.skip = ON;
  return z;
}

// Must stay sorted by number without duplicates, because eseqw_find does a binary search. The
// template argument of an fsrCopy row has to equal its number, since it selects the row in
// fsrCopies.
const eseq_row rows[] = {
    {16, shiftByte},       {19, equalConst},        {29, orderConst},      {41, levelOneName},
    {43, stringTab},       {48, indirectByTargets}, {57, ptrHighByte},     {72, initBytes},
    {86, stringTableUser}, {92, fptLevelPrefix},    {95, addrTakenPrefix}, {98, fsrCopy<98>},
    {99, fsrCopy<99>},     {100, fsrCopy<100>},     {101, fsrCopy<101>},   {102, fsrCopy<102>},
    {103, fsrCopy<103>},   {104, fsrCopy<104>},     {105, fsrCopy<105>},   {110, copyLoop<1>},
    {111, copyLoop<2>},    {112, copyRecord<0>},    {113, copyRecord<1>},  {114, copyRecord<2>},
    {115, copyCount},      {116, copyLabel},        {117, fsr1Loop<1>},    {118, fsr1Loop<2>},
    {119, saveAreaBank},   {120, ptrAssign},        {121, skipCopy<true>}, {122, skipCopy<false>},
};

} // namespace

const eseq_row *eseqw_table(uint32_t *count) {
  *count = sizeof rows / sizeof rows[0];
  return rows;
}

const eseq_row *eseqw_find(int n) {
  const eseq_row *end = rows + sizeof rows / sizeof rows[0];
  const eseq_row *r =
      std::lower_bound(rows, end, n, [](const eseq_row &a, int v) { return a.n < v; });
  return r != end && r->n == n ? r : nullptr;
}

int seqw_accessClass(const cg_node *x) {
  int cls = 0;
  // The last rule applied to the node describes how its operand is reached. Without rules, or with
  // a goal of no known class, the result is 0 after two alerts.
  if (x && x->t_nrules)
    cls = cgrules::accessClassOfGoal(cgen_rule(x->t_rules[x->t_nrules - 1]).r_op);
  if (cls) return cls;
  alert_raw("Use of comparison extraspecials with unknown templates");
  // Such code must not leave with a good status.
  alert_numOnce(712);
  return 0;
}

void emitInitByte(cg_node *t, uint32_t part) {
  uint32_t s = sizeOf(t);
  const psect_desc *cur = psect_current();
  // In an EEPROM initialiser section the bytes are stored as plain data with db, elsewhere as
  // retlw instructions.
  if (cur && (cur->id & PSK_KIND) == PSK_IDATA && (cur->id & PSK_EEPROM)) {
    expandf(t, "db\t~%u/%uL", part, s);
    return;
  }
  if (t->t_op == CONST) {
    // A multi-byte constant gives each part its own byte.
    int64_t v = s > 1 ? (int64_t)byteAt((uint64_t)t->t_val, part) : t->t_val;
    asm_printf("\tretlw\t%ld\n", (long)v);
    return;
  }
  // The tree has to be matched before its operand can be expanded as L. Unlike the constant case,
  // the text below leaves the line open, and the caller ends or separates it.
  if (matchTree(t, kFirstGoal, reg_maskSet(0)) != 0) alert_num(712);
  if (s == 1)
    ex(t, "retlw\tL", 0);
  else
    expandf(t, "retlw\t~%u/%uL", part, s);
}

void emitFsr1CopyLoop(cg_node *t, cg_node *S, cg_node *D, cg_node *C, int kind) {
  if (copy.skip || !t || !S || !D || !C) return;
  uint32_t k = copy.counter;
  // Swaps fsr1 with the destination's pointer register, low then high half, through the scratch
  // byte XN. During the loop the destination register keeps the old fsr1, so no other storage is
  // needed.
  ex(t, "movf fsr1l,w\nmovwf XN\n", 0);
  ex(D, "\tmovf G0L,w\nmovwf fsr1l\n", 0);
  ex(t, "\tmovf XN,w\n", 0);
  ex(D, "\tmovwf G0L\n", 0);
  ex(t, "\tmovf fsr1h,w\nmovwf XN\n", 0);
  ex(D, "\tmovf G1L,w\nmovwf fsr1h\n", 0);
  ex(t, "\tmovf XN,w\n", 0);
  ex(D, "\tmovwf G1L\n", 0);
  // The text that follows brings its own tab and contains a label, so no pending tab may be added.
  asm_tabPending(false);
  asm_printf("\tgoto mcp%u\nmcp%ub:\n", k, k);
  ex(t, "uNNm0:\n", 0);
  ex(S, "\tmoviw XN++\n", 0);
  ex(t, "\tmovwi fsr1++\n", 0);
  if (kind == 1) {
    ex(C, "\tdecfsz XN,f\n", 0);
    ex(t, "\tgoto uNNm0\n", 0);
  } else {
    ex(C, "\tmovlw 1\nsubwf G0L,f\nmovlw 0\nsubwfb G1L,f\n", 0);
    ex(C, "\tmovf G1L,w\niorwf G0L,w\nbtfss status,2\n", 0);
    ex(t, "goto uNNm0\n", 0);
  }
  // Puts the old fsr1 back from the destination's register. That register is not given its own
  // former value again.
  ex(D, "\tmovf G0L,w\nmovwf fsr1l\nmovf G1L,w\nmovwf fsr1h\n", 0);
}

namespace {

cg_node *passConv(cg_node *n) {
  // Looks through conversions to the pointer underneath, whose target record and form decide the
  // high byte. A CONV without an operand is returned as it is.
  while (n && n->t_op == CONV && n->t_left)
    n = n->t_left;
  return n;
}

void lowLoad(cg_node *t, int sclass, uint32_t s) {
  // Class 2 uses an offset from a pointer register, class 1 addresses memory directly, and other
  // non-zero classes go through the register itself. Class 0 writes nothing. The store helper and
  // the high-byte pair make the same choice.
  bool enh = isEnhancedKOR14(writer_chip);
  if (sclass == 2)
    ex(t, "\tmoviw [R]GR\n", 0);
  else if (sclass == 1)
    expandf(t, "\tmovf ~0/%uR,w\n", s ? s - 1 : 0);
  else if (sclass)
    ex(t, enh ? "\tmoviw [0]GR\n" : "\tmovf R,w\n", 0);
}
void lowStore(cg_node *t, int dclass, uint32_t m) {
  bool enh = isEnhancedKOR14(writer_chip);
  if (dclass == 2)
    ex(t, "\tmovwi [L]GL\n", 0);
  else if (dclass == 1)
    expandf(t, "\tmovwf ~0/%uL\n", m ? m - 1 : 0);
  else if (dclass)
    ex(t, enh ? "\tmovwi [0]GL\n" : "\tmovwf L\n", 0);
}
void highLoad(cg_node *t, int sclass) {
  // Without offset addressing the pointer register is stepped up for the access and back down, so
  // it ends where it started. The decf changes Z but not W, so the loaded byte survives.
  bool enh = isEnhancedKOR14(writer_chip);
  if (sclass == 2)
    ex(t, "moviw [R+1]GR\n", 0);
  else if (sclass == 1)
    ex(t, "movf ~1/2R,w\n", 0);
  else if (sclass)
    ex(t, enh ? "moviw [1]GR\n" : "incf GR,f\nmovf R,w\ndecf GR,f\n", 0);
}
void highStore(cg_node *t, int dclass) {
  bool enh = isEnhancedKOR14(writer_chip);
  if (dclass == 2)
    ex(t, "movwi [L+1]GL\n", 0);
  else if (dclass == 1)
    ex(t, "movwf ~1/2L\n", 0);
  else if (dclass)
    ex(t, enh ? "movwi [1]GL\n" : "incf GL,f\nmovwf L\ndecf GL,f", 0);
}

// The constant high byte an initial value of a widened one-byte pointer
// takes: 0x80 for a code pointer unless it is null, the bank byte for a
// data pointer, else 0.
void initHighByte(cg_node *t, cg_node *S) {
  if (isCode8(S)) {
    // Only a literal 0 is treated as null here; initial data has no run-time test.
    bool null = S->t_op == CONST && S->t_val == 0;
    asm_printf("\tretlw\t%d\n", null ? 0 : 0x80);
  } else if (isData8(S)) {
    ex(t, "\tretlw\tE52R\n", 0);
  } else {
    asm_printf("\tretlw\t0\n");
  }
}

} // namespace

void emitPtrAssign(cg_node *t, int dclass, int sclass) {
  if (!expect(t && isPtr(t), "IS_PTR(tp->t_type)")) return;
  // An initialiser has no separate destination node: t itself gives the type and its left operand
  // the value.
  bool assign = t->t_op == ASSIGN;
  cg_node *dst = assign ? t->t_left : t;
  cg_node *src = assign ? t->t_right : t->t_left;
  if (!expect(dst && src, "operands")) return;
  uint32_t m = sizeOf(dst), s = sizeOf(src);
  cg_node *S = passConv(src);
  if (!assign) {
    if (m == 0) return;
    if (m > 2) {
      alert_numOnce(712);
      return;
    }
    // One byte is written for a narrow pointer and two for a wide one. A one-byte source widened
    // to two has its low byte written as it is and the high byte from initHighByte.
    if (m == 1) {
      expandf(t, "\tretlw\t~0/%uL\n", s ? s : 1);
    } else if (s == 2) {
      ex(t, "\tretlw\t~0/2L\n", 0);
      ex(t, "\tretlw\t~1/2L\n", 0);
    } else {
      ex(t, "\tretlw\t~0/1L\n", 0);
      initHighByte(t, S);
    }
    return;
  }
  if (!expect(m == sizeOf(t->t_left), "nodeSize(tp) == nodeSize(tp->t_left)")) return;
  // The low byte is copied first in each case. The load sets Z for a null test, and the store
  // leaves Z alone; the widening code below relies on that, so nothing that changes Z may come
  // between.
  lowLoad(t, sclass, s);
  lowStore(t, dclass, m);
  if (m != 2) return;
  if (s == 2) {
    highLoad(t, sclass);
    highStore(t, dclass);
    return;
  }
  if (s != 1) return;
  // From here a one-byte source fills a two-byte destination, so the high byte depends on what the
  // pointer can target.
  bool code8 = isCode8(S), data8 = isData8(S), null = hasNull(S);
  bool enh = isEnhancedKOR14(writer_chip);
  switch (dclass) {
  case 2:
    if (code8) {
      // Uses Z from the low load: W is 0 for a null pointer and 0x80 for any other value. movlw
      // does not disturb Z.
      expandf(t, "\tmovlw 0h\nbtfss status,2\nmovlw 080h\nmovwi [L+%d]GL\n", 1);
    } else if (data8) {
      // The low byte is loaded again to test it. If it is 0, skipz passes over the movlw that
      // starts the next text and the 0 in W is stored as the high byte; otherwise the bank byte
      // is. That movlw must therefore stay the first instruction there.
      if (null) {
        lowLoad(t, sclass, s);
        ex(t, "\tandlw 0xff\nskipz\n", 0);
      }
      expandf(t, "\tmovlw E52R\nmovwi [L+%d]GL\n", 1);
    } else {
      expandf(t, "\tmovlw 0\nmovwi [L+%d]GL\n", 1);
    }
    break;
  case 1:
    if (code8) {
      // Follows the left operands of additions to the base. An address-of base is not null, so the
      // run-time test is dropped and 0x80 is stored directly.
      cg_node *a = S;
      while (a && a->t_op == OP_PLUS && a->t_left)
        a = a->t_left;
      expandf(t, "\t%smovlw 080h\nmovwf ~1/2L\n",
              a && a->t_op == OP_ADDR ? "" : "movlw 0\nbtfss status,2\n");
    } else if (data8) {
      if (null) {
        lowLoad(t, sclass, s);
        ex(t, "\tandlw 0xff\n\tskipz\n", 0);
      }
      ex(t, "\tmovlw E52R\nmovwf ~1/2L\n", 0);
    } else {
      ex(t, "\tclrf ~1/2L\n", 0);
    }
    break;
  case 3:
  case 4:
    if (code8) {
      // W is settled before the pointer register is stepped, because incf changes Z.
      ex(t, "\tmovlw 0h\nbtfss status,2\nmovlw 080h\n", 0);
      if (enh)
        expandf(t, "\tmovwi [%d]GL\n", 1);
      else
        ex(t, "\tincf GL,f\nmovwf L\ndecf GL,f", 0);
    } else {
      if (data8 && null) {
        lowLoad(t, sclass, s);
        ex(t, "\tandlw 0xff\nskipz\n", 0);
      }
      // A pointer that is neither code nor data by the tests above gets a high byte of 0.
      const char *v = data8 ? "E52R" : "0";
      if (enh)
        expandf(t, "\tmovlw %s\nmovwi [%d]GL\n", v, 1);
      else
        expandf(t, "\tmovlw %s\nincf GL,f\nmovwf L\ndecf GL,f", v);
    }
    break;
  default:
    break;
  }
}

bool seqw_readsStringsViaData(void) {
  return readsViaData;
}
bool seqw_usesStringTable(void) {
  return usesStrings;
}
uint32_t seqw_fptableLevels(void) {
  return fptLevels;
}
uint32_t seqw_copyLoopCount(void) {
  return copy.counter;
}
void seqw_reset(void) {
  // Clears the recorded nodes and the skip switch too, and restarts the mcp numbers at 0, so a
  // reset in the middle of one output would repeat labels.
  copy = copy_state{};
  readsViaData = usesStrings = false;
  fptLevels = 0;
}

bool ivtInUse(void) {
  // False here goes with the three writers below, which assert when called; a caller has to check
  // this first.
  return false;
}
void emitIvtTable(const char *) {
  DB_ASSERT(!"no vector table on this core");
}
void emitIvtBaseSetup(const char *) {
  DB_ASSERT(!"no vector table on this core");
}
void emitVectorJump(void) {
  DB_ASSERT(!"no vector table on this core");
}
uint32_t undefVectorFlags(void) {
#ifdef QV_KOR18
  return intr18_undefVectorFlags();
#endif
  return 0;
}

void emitDebugSourceC(void) {
  // The previous mute state is saved and put back, so the directive is written even when the
  // caller had muted the stream.
  bool m = asm_muted();
  asm_setMuted(false);
  asm_printf("\tdebug_source C");
  asm_newline();
#ifdef QV_KOR18
  // The legacy dialect declares its in-line assembly's references here.
  std::string decls = compat_forwardDecls();
  if (!decls.empty()) asm_printf("%s", decls.c_str());
#endif
  asm_setMuted(m);
}
