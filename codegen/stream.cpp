// Template expansion into the assembly output stream.
#include "stream.h"
#include "alert.h"
#include "bank.h"
#include "callstack.h"
#include "cg.h"
#include "cgen.h"
#include "chipinfo.h"
#include "code.h"
#include "func.h"
#include "intr.h"
#include "kor1x.h"
#include "match.h"
#include "optim/optim.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "seq.h"
#include "seqw.h"
#include "strcache.h"
#include "switch.h"
#include "sym.h"
#include "types.h"
#include <cstring>
#include <string>
#ifdef QV_KOR18
#include "hooks18.h"
#endif

namespace {

// The pointer is kept, not a copy, so the text must stay valid until the line ends and
// tmpl_flushComment writes it. Setting a second comment before then replaces the first.
const char *pendingComment;
const char *tempArea = "??";
bool tempAreaPinned; // a caller named the area: functions keep it
// tempNext is the byte offset of the next free temporary. tempHigh is brought up to date only when
// tempNext is reset or replaced, so the true peak is the larger of the two.
uint32_t tempNext, tempHigh;

// The stack-offset counter of letter I and its high-water mark.
int32_t stackOffset, stackHigh;

// The macro capture of "Z+", replayed by "Z-".
struct Capture {
  // The capture lives outside the Expander, so text taken by "Z+" in one template can be replayed
  // by a later one until the next "Z+" overwrites it. The node and rule index are kept with it
  // because the replay must resolve its escapes where the text was captured.
  std::string text;
  cg_node *node = nullptr;
  uint32_t index = 0;
} capture;

// A node's label number as templates and rewrite texts write it: with
// the interrupt level's suffix when more than one level is in use.
std::string labelText(cg_node *t) {
  // tmpl_labelOf gives the node a label on first use, so writing a reference before the definition
  // still yields the same number. Label 12 becomes "12_1" at level 1 when several levels are in
  // use.
  std::string s = std::to_string((unsigned long)tmpl_labelOf(t));
  if (int_isMultiBit(int_levelsInUse()))
    s += "_" + std::to_string(int_maskToLevel(int_getLevelMask()));
  return s;
}

// The size of what a node points to (1 when it is no pointer).
uint32_t targetSize(const cg_node *t) {
  return t && t->t_type && typeIsPtr(t->t_type) && t->t_type->t_sub ? typeSize(t->t_type->t_sub)
                                                                    : 1;
}

// The assembler name of an operator: only in-line text has one.
const char *opAsmName(const cg_node *t) {
  return t && t->t_op == OP_ASM && t->t_text ? t->t_text : "";
}

uint32_t sizeOf(const cg_node *n) {
  return n && n->t_type ? typeSize(n->t_type) : 1;
}

// A node without rules also gives 0, so the result is no proof that a rule exists; callers check
// t_nrules before they index the rule arrays.
uint32_t lastIndex(const cg_node *n) {
  return n && n->t_nrules ? n->t_nrules - 1 : 0;
}

// A parsed escape.
struct Escape {
  char letter = 0;
  long num = 0;
  // Tells "no number given" from an explicit 0; several letters treat a bare sign quite
  // differently from a signed number.
  bool hasNum = false;
  bool bang = false;
  int sign = 0;
  uint32_t angles = 0;
  char cmp = 0; // '=' or '!' with cmpNum
  long cmpNum = 0;
  std::string comps; // component digits of G, X, Y
  cg_node *node = nullptr;
  uint32_t index = 0;
};

bool isSelector(char c) {
  return c == 'N' || c == 'L' || c == 'R' || c == 'U' || c == 'H' || c == '~' || c == 'J';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Register writer: a machine register's name or a memory temporary's slot.
void writeReg(uint32_t reg, uint32_t byteOff) {
  // Numbers from TEMPREG up are no machine registers: the distance from TEMPREG is a byte offset
  // in the temporary area.
  if (reg >= TEMPREG) {
    if (tmpl_frameSlotWriter)
      tmpl_frameSlotWriter(reg + byteOff);
    else {
      // In the function's temporary area, which lies in the save-area bank.
      asm_printf("(%s%+d)", tempArea, (int)(reg - TEMPREG + byteOff));
      emitBankSuffix(func_saveBank, false);
    }
    return;
  }
  // Register 0 stands for "none" and writes nothing.
  if (!reg) return;
  const char *name = reg_name(reg);
#ifndef QV_KOR18
  // The cores without FSR pairs name their one pointer register "fsr".
  if (reg == REG_FSR0L && !hasEnhancedCore()) name = "fsr";
#endif
  asm_printf("%s", name);
  if (byteOff) asm_printf("+%u", byteOff);
}

// Expands one template. The part selection (zero, base) is state that one escape sets and a later
// one uses: a fraction narrows it, location strings inherit it because they expand on the same
// object, and the writers of names, values and registers clear it with reset() so that it does not
// leak into the next operand.
struct Expander {
  // Part number zero out of base equal parts. With base 0 there is no division into parts, and
  // zero is itself a byte offset.
  uint32_t zero = 0, base = 0;
  bool tabWritten = false;
  bool skipLine = false;
  uint32_t repeats = 0;

  // Scales the part number to bytes: part 1 of 2 in a 4-byte object is 1 * 4 / 2 = byte 2.
  uint32_t byteOffset(const cg_node *t) const {
    if (!base) return zero;
    return zero * sizeOf(t) / base;
  }
  uint32_t partWidth(const cg_node *t) const {
    if (!base) return sizeOf(t);
    uint32_t w = sizeOf(t) / base;
    // An object with fewer bytes than parts would give width 0, and so an empty mask; a part is at
    // least one byte wide.
    return w ? w : 1;
  }
  void reset() { zero = base = 0; }

  // Resolves the selector at p for the node and rule being expanded.
  const char *select(const char *p, cg_node *node, uint32_t index, Escape &e) {
    char c = *p;
    // Without a selector the escape refers to the current node and rule, and no character is
    // consumed.
    if (!isSelector(c)) {
      e.node = node;
      e.index = index;
      return p;
    }
    p++;
    switch (c) {
    case 'L':
      // The rules of a node form a chain: for a rule after the first, the left operand is the
      // result of the rule before it on the same node. Only rule 0 looks at the left child, at
      // that child's last rule.
      if (index > 0) {
        e.node = node;
        e.index = index - 1;
      } else {
        e.node = node ? node->t_left : nullptr;
        e.index = lastIndex(e.node);
      }
      break;
    case 'R':
      e.node = node ? node->t_right : nullptr;
      e.index = lastIndex(e.node);
      break;
    // A path of digits, 0 for left and 1 for right. A 0 steps back through the current node's own
    // rules before it descends, as L does, so "J10" means the left child of the right child only
    // when that right child has a single rule.
    case 'J': {
      cg_node *t = node;
      uint32_t k = index;
      while (*p == '0' || *p == '1') {
        if (*p == '0') {
          if (k > 0)
            k--;
          else {
            t = t ? t->t_left : nullptr;
            k = lastIndex(t);
          }
        } else {
          t = t ? t->t_right : nullptr;
          k = lastIndex(t);
        }
        p++;
      }
      // The N or "~" that may close the path is consumed here, otherwise it would be taken as
      // template text.
      if (*p == 'N' || *p == '~') p++;
      e.node = t;
      e.index = k;
      break;
    }
    default:
      e.node = node;
      e.index = index;
      break;
    }
    return p;
  }

  // Collects modifiers in any order until a character fits none of them. The order of the tests
  // matters: a sign before a digit belongs to the number, and "!" before a digit is a comparison
  // rather than the plain "!" flag.
  const char *parseModifiers(const char *p, Escape &e) {
    for (;;) {
      if ((*p == '+' || *p == '-') && (isDigit(p[1]) || p[1] == '!')) {
        int sg = *p == '+' ? 1 : -1;
        p++;
        if (*p == '!') {
          e.bang = true;
          e.sign = sg;
          p++;
          continue;
        }
        long v = 0;
        while (isDigit(*p))
          v = v * 10 + (*p++ - '0');
        e.num = sg * v;
        e.hasNum = true;
        e.sign = sg;
        continue;
      }
      if (*p == '+' || *p == '-') {
        e.sign = *p == '+' ? 1 : -1;
        p++;
        continue;
      }
      if (*p == '<' || *p == '>') {
        while (*p == '<' || *p == '>') {
          e.angles++;
          p++;
        }
        continue;
      }
      if ((*p == '=' || *p == '!') && isDigit(p[1])) {
        e.cmp = *p++;
        long v = 0;
        while (isDigit(*p))
          v = v * 10 + (*p++ - '0');
        e.cmpNum = v;
        continue;
      }
      if (isDigit(*p)) {
        long a = 0;
        while (isDigit(*p))
          a = a * 10 + (*p++ - '0');
        if (*p == '/' && isDigit(p[1])) {
          p++;
          long b = 0;
          while (isDigit(*p))
            b = b * 10 + (*p++ - '0');
          // A denominator of 0 is dropped and leaves the selection as it was.
          if (b > 0) {
            // Fractions nest: the new one divides the part already selected. With part 1 of 2
            // selected, "1/2" gives zero = 1 * 2 + 1 = 3 and base = 4, the top quarter.
            zero = zero * (uint32_t)b + (uint32_t)a;
            base = base ? base * (uint32_t)b : (uint32_t)b;
          }
          continue;
        }
        e.num = a;
        e.hasNum = true;
        continue;
      }
      if (*p == '!') {
        e.bang = true;
        p++;
        continue;
      }
      return p;
    }
  }

  // The location of rule index of node, expanded in place.
  void location(cg_node *node, uint32_t index) {
    // A missing node or one without rules writes nothing and keeps the selection.
    if (!node || !node->t_nrules) return;
    // An index past the end falls back to the node's last rule.
    uint32_t rn = node->t_rules[index < node->t_nrules ? index : node->t_nrules - 1];
    const cgrules::RuleRecord &r = cgen_rule(rn);
    if (!r.r_nloc) return;
    const char *loc = r.r_loc[0];
    // A rule may give its result as several location strings, low part first. With 2 strings and
    // part 3 of 4, string 3 * 2 / 4 = 1 is taken, and the rest becomes part 3 % 2 = 1 of 2 within
    // it. If the selection has fewer parts than there are strings, the first string is used with
    // the selection unchanged.
    if (r.r_nloc >= 2 && base && r.r_nloc <= base) {
      uint32_t part = zero * r.r_nloc / base;
      loc = r.r_loc[part < r.r_nloc ? part : r.r_nloc - 1];
      uint32_t sub = base / r.r_nloc;
      zero = zero % sub;
      base = sub > 1 ? sub : 0;
      // When one part covers a whole string nothing is left to select inside it, so the selection
      // becomes "whole".
      if (!base) zero = 0;
    }
    // Expanding on the same object hands the remaining selection to the escapes inside the
    // location string.
    expand(node, loc, index, true);
  }

  void writeSymbolic(cg_node *t) {
    if (!t) return;
    switch (t->t_op) {
    case REG:
      writeReg((uint32_t)t->t_val, 0);
      break;
    case CONST:
      asm_printf("%ld", (long)t->t_val);
      break;
    case FCONST:
      asm_printf("%#.17g", t->t_fval);
      break;
    case OP_ASM:
      tmpl_writeInline(t);
      break;
    case OP_LITERAL:
      if (t->t_text) asm_printf("%s", t->t_text);
      break;
    case CALL:
    case CALLARGS:
      if (t->t_left && t->t_left->t_sym) asm_printf("%s", symGetName(t->t_left->t_sym));
      break;
    case ID:
      if (t->t_sym) asm_printf("%s", symGetName(t->t_sym));
      break;
    default:
      break;
    }
    // The offset is worked out before reset() clears the selection, and is written for named
    // objects only: part 1 of 2 of a 4-byte object gives "name+2".
    int off = (int)byteOffset(t);
    if (t->t_op == ID && off > 0) asm_printf("+%d", off);
    reset();
  }

  void writeValue(cg_node *t) {
    if (!t) return;
    // A call's value is written whole; a selection is dropped, not applied.
    if (t->t_op == CALL) {
      asm_printf("%ld", (long)t->t_val);
      reset();
      return;
    }
    uint32_t size = sizeOf(t);
    uint32_t off = byteOffset(t), width = partWidth(t);
    int64_t v = t->t_val;
    // Floats wider than 4 bytes are left to the assembler as a shift-and-mask expression, since
    // floatBits yields at most a 4-byte pattern. A width of 8 needs the mask -1, because shifting
    // by 64 is undefined.
    if (t->t_op == FCONST && size > 4) {
      asm_printf("(%.17e >> %d) & %ld", t->t_fval, (int)(8 * off),
                 (long)(width >= 8 ? -1 : (long)((1ull << (8 * width)) - 1)));
      reset();
      return;
    }
    if (t->t_op == FCONST && size <= 4) {
      uint64_t bits = floatBits(size, t->t_fval, true) >> (8 * off);
      if (width < 8) bits &= (1ull << (8 * width)) - 1;
      asm_printf("0x%lx", (unsigned long)bits);
      reset();
      return;
    }
    // Sign-extends from the object's own size: the 1-byte value 0xFF is shifted up 56 bits and
    // back down and becomes -1.
    if (size < 8 && t->t_type && typeArith(t->t_type) == AR_SIGNED) {
      int sh = 64 - 8 * (int)size;
      v = (int64_t)((uint64_t)v << sh) >> sh;
    }
    uint64_t u = (uint64_t)v >> (8 * off);
    if (width < 8) u &= (1ull << (8 * width)) - 1;
    // The whole value keeps its sign, while a part is an unsigned bit pattern. For a 2-byte -1 the
    // whole prints -1, and part 0 of 2 prints 0FFh.
    int64_t out = (off == 0 && width >= size) ? v : (int64_t)u;
    // The leading 0 keeps a constant such as 0FFh from being read as a name. Zero and negative
    // values are written in decimal.
    if (out > 0 && !cg_opt.decimalConsts)
      asm_printf("0%lXh", (unsigned long)out);
    else
      asm_printf("%ld", (long)out);
    reset();
  }

  // Returns an opening operator whose parenthesis the template text has to close. Part 1 of 2
  // gives "high(", part 2 of 4 gives "low highword(".
  const char *selectOp() const {
    static const char *const four[] = {"low(", "high(", "low highword(", "high highword("};
    if (!base) return "low(";
    uint32_t part = zero;
    if (base <= 2) return part ? "high(" : "low(";
    return four[part & 3];
  }

  // One escape at p; returns the position after it.
  const char *escape(const char *p, cg_node *node, uint32_t index) {
    Escape e;
    e.letter = *p++;
    // Capital letters start escapes, and a doubled "DD" or "HH" is the way to write a plain d or
    // h. This test must come before the letters' normal meaning.
    if ((e.letter == 'D' || e.letter == 'H') && *p == e.letter) {
      asm_putc(e.letter == 'D' ? 'd' : 'h');
      return p + 1;
    }
    // As escape letters these are selectors themselves, so parsing steps back one character and
    // the operand's location is written at once.
    if (e.letter == 'L' || e.letter == 'R' || e.letter == 'J') {
      p = select(p - 1, node, index, e);
      location(e.node, e.index);
      return p;
    }
    if (e.letter == 'U' && !isSelector(*p) && *p != '+' && *p != '-') {
      location(node, index);
      return p;
    }
    // The component digits have to be taken before parseModifiers runs, which would otherwise read
    // them as a number.
    if (e.letter == 'G' || e.letter == 'X' || e.letter == 'Y')
      while (isDigit(*p))
        e.comps += *p++;
    bool typeSizeZ = e.letter == 'Z' && *p == 'S';
    if (typeSizeZ) p++;
    p = parseModifiers(p, e);
    if (e.letter == 'I' && !isSelector(*p)) {
      alert_num(705, *p ? *p : '0');
      return *p ? p + 1 : p;
    }
    p = select(p, node, index, e);
    cg_node *t = e.node;
    uint32_t k = e.index;
    switch (e.letter) {
    case '~':
      location(t, k);
      break;
    case 'S':
      writeSymbolic(t);
      break;
    case 'V':
      // "V+" and "V-" without a number write nothing; they drive the repetition of the line.
      if (e.sign && !e.hasNum) {
        writeRepeat(t, e.sign);
        break;
      }
      writeValue(t);
      break;
    case 'N':
      if (t) asm_printf("%s", labelText(t).c_str());
      break;
    case 'G':
    case 'X':
    case 'Y': {
      if (!t || !t->t_nrules) break;
      uint32_t kk = k < t->t_nrules ? k : t->t_nrules - 1;
      uint32_t reg = e.letter == 'G'   ? t->t_ret[kk]
                     : e.letter == 'X' ? t->t_xreg[kk]
                                       : t->t_yreg[kk];
      // A register leaf with no result register recorded still has its register number in t_val.
      if (e.letter == 'G' && t->t_op == REG && (e.comps.empty()))
        reg = reg ? reg : (uint32_t)t->t_val;
      uint32_t part = 0, off = 0;
      // An explicit component digit wins over the current selection, and just the first digit
      // counts.
      if (!e.comps.empty())
        part = (uint32_t)(e.comps[0] - '0');
      else if (base >= 2)
        part = byteOffset(t);
      // A register made of components is replaced by the chosen component. Others, memory
      // temporaries among them, keep their number, and the part is added as an offset.
      if (reg < TEMPREG && reg_componentCount(reg) > part && (part || reg_componentCount(reg)))
        reg = reg_componentCount(reg) ? reg_component(reg, part) : reg;
      else
        off = part;
      writeReg(reg, off);
      reset();
      break;
    }
    case 'E': {
      // A sequence at the start of a line may write whole lines of its own:
      // they keep their form, and the template's line starts after them.
      bool lineStart = asm_lineEmpty();
      if (lineStart) asm_tabPending(false);
      // The sequence receives the current zero and returns the one to continue with; a result of 0
      // also ends the division into parts below.
      zero = doExtraSpecial(t, (int)e.num, zero, k);
      if (lineStart && asm_lineEmpty()) asm_tabPending(true);
      if (!zero) base = 0;
      break;
    }
    case 'Z':
      if (e.cmp == '=') {
        // "Z=0" keeps the rest of the line only if zero is 0 at this point. Skipping ends at the
        // newline, and what the line has already written stays.
        if ((long)zero != e.cmpNum) skipLine = true;
      } else if (e.sign > 0 && !e.hasNum) {
        // The rest of the line is captured, not written.
        const char *q = p;
        while (*q && *q != '\n' && *q != ';')
          q++;
        capture.text.assign(p, q);
        capture.node = t;
        capture.index = k;
        // Returning the position of the newline or ";" lets the main loop handle that character as
        // usual.
        return q;
      } else if (e.sign < 0 && !e.hasNum) {
        // "Z-" replays the captured text with a cleared selection, "Z-!" with the current one.
        if (!e.bang) reset();
        std::string text = capture.text; // a replay may capture again
        expand(capture.node, text.c_str(), capture.index, true);
      } else if (typeSizeZ) {
        // Here an untyped node counts as 0 bytes, unlike plain Z, where sizeOf makes it 1.
        asm_printf("%u", t && t->t_type ? typeSize(t->t_type) : 0);
      } else {
        asm_printf("%u", sizeOf(t));
      }
      break;
    case 'D': {
      uint32_t v = t ? byteOffset(t) : zero;
      asm_printf("%u", v);
      // "D!" leaves the selection in place so that a later escape on the line can use it too.
      if (!e.bang) reset();
      break;
    }
    case 'H':
      asm_printf("%s", selectOp());
      reset();
      break;
    case 'B': {
      // Something that points to nothing typed counts as a 1-byte target. "B-" uses this size as
      // the repeat count of the line.
      uint32_t target = t && t->t_type && t->t_type->t_sub ? typeSize(t->t_type->t_sub) : 1;
      if (e.sign < 0 && !e.hasNum)
        startRepeat(target, -1);
      else
        asm_printf("%u", target);
      break;
    }
    case 'T': {
      if (t && t->t_op == BITFIELD) {
        asm_printf("%d", (int)t->t_val);
        break;
      }
      int64_t v = t ? t->t_val : 0;
      uint32_t sz = sizeOf(t);
      uint64_t mask = sz >= 8 ? ~0ull : (1ull << (8 * sz)) - 1;
      uint64_t u = (uint64_t)v & mask;
      // The bit number works for set and clear masks alike: a value with more than one bit set is
      // complemented within its size. A 1-byte 0xF7 becomes 0x08, which gives bit 3.
      if (u & (u - 1)) u = ~u & mask;
      int bit = 0;
      while (u > 1) {
        u >>= 1;
        bit++;
      }
      asm_printf("%d", bit);
      break;
    }
    case 'O':
      if (t && t->t_op == OP_ASM && t->t_text) asm_printf("%s", t->t_text);
      break;
    case 'F': // a switch statement: the switch writer collects and writes it
      if (t) switchCollect(t);
      break;
    case 'A':
      if (t) asm_printf("%s", arithHelperSuffix(t));
      break;
    case 'P':
      asm_printf("%s", typeSizeName(targetSize(t), (int)e.num));
      break;
    case 'W':
      asm_printf("%s", typeSizeName(sizeOf(t), (int)e.num));
      break;
    case 'Q': {
      const char *m = t ? opMnemonic(t->t_op, t, (int)e.num) : nullptr;
      asm_printf("%s", m ? m : opAsmName(t));
      break;
    }
    case 'C':
      if (t) writeBitOrFrame(t);
      break;
    case 'I':
      stackLetter(t, e);
      break;
    default: // K M: modifiers and a selector, nothing written
      break;
    }
    return p;
  }

  // Letter C: a bit-field's offset; a frame object's frame offset and
  // name; otherwise the byte a single-bit constant selects joins the
  // selection.
  void writeBitOrFrame(cg_node *t) {
    if (t->t_op == BITFIELD) {
      asm_printf("%d", t->t_member ? (int)t->t_member->s_bitpos : 0);
      return;
    }
    const cg_symbol *s = t->t_op == ID ? t->t_sym : nullptr;
    // Parameters and automatic objects get their frame offset in front of the name, unless bit 4
    // of s_track is set.
    if (s && (s->s_storage == ST_PARAM || s->s_storage == ST_AUTO) && !(s->s_track & 4)) {
      asm_printf("(%d)+", (int)frameOffset(s));
      writeSymbolic(t);
      return;
    }
    zero += bitByteOffset(t);
    // Making base the size in bytes keeps zero readable as a byte number, since zero * size / size
    // is zero.
    if (!base) base = sizeOf(t);
  }

  // Letter I: the stack-offset counter.
  void stackLetter(cg_node *t, const Escape &e) {
    // A sign moves the counter, by the number or, without one, by the node's size, and writes
    // nothing. A sign together with angle brackets but no number falls through to the writing form
    // below.
    if (e.sign && (e.hasNum || !e.angles)) {
      int32_t n = e.hasNum ? (int32_t)(e.num < 0 ? -e.num : e.num) : (int32_t)sizeOf(t);
      stackOffset += e.sign > 0 ? n : -n;
      if (stackOffset > stackHigh) stackHigh = stackOffset;
      return;
    }
    if (e.angles) {
      cg_symbol *fn = cg_curFunction;
      // A function that is not reentrant addresses its arguments relative to its parameter block,
      // or its parameter area when it has no block. A reentrant one gets the bare number.
      cg_symbol *frame = fn && !func_isReentrant(fn) ? paramBlockSym(fn) : nullptr;
      if (fn && !frame && !func_isReentrant(fn)) frame = paramAreaSym(fn);
      if (frame) asm_printf("%s+", symGetName(frame));
      asm_printf("%d", (int)(stackOffset + (fn ? frameOffset(fn) : 0)));
      return;
    }
    asm_printf("%d", (int)stackOffset);
  }

  // Repeat counts: the first pass sets the counter to the value plus
  // `zero`; every pass steps it; the line is written again while it is
  // not 0, at most kMaxRepeats times (error 712 once per line beyond).
  static constexpr uint32_t kMaxRepeats = 4096;
  bool repeating = false;
  int64_t repeatCount = 0;
  uint32_t repeatPasses = 0;
  void writeRepeat(cg_node *t, int sign) {
    if (!t) return;
    if (t->t_op == CALL) { // the stack counter of the call's arguments: nothing here
      reset();
      return;
    }
    startRepeat(t->t_op == BITFIELD && t->t_member ? (int64_t)t->t_member->s_bitpos : t->t_val,
                sign);
    uint32_t size = sizeOf(t);
    // A 1-byte unsigned count wraps like the byte in the target: with "V+" and value 255 the
    // counter becomes 256, masked to 0, and the line is not repeated.
    if (t->t_type && typeArith(t->t_type) == AR_UNSIGNED && size < 2)
      repeatCount &= (int64_t)((1u << (8 * size)) - 1);
  }
  void startRepeat(int64_t value, int sign) {
    // The start value is taken on the first pass only; a replayed line meets the same escape again
    // and just steps the counter. With "V-" and value 3 the counter is 2, 1, 0 after the passes,
    // so the line is written three times.
    if (!repeating) {
      repeating = true;
      repeatCount = value + zero;
      repeatPasses = 0;
    }
    repeatCount += sign;
    reset();
  }
  // At the end of a line: true when the line is to be written again.
  bool replayLine() {
    if (!repeating) return false;
    if (repeatCount == 0) {
      repeating = false;
      return false;
    }
    // The limit also ends counters that step away from 0 and would never reach it.
    if (++repeatPasses >= kMaxRepeats) {
      alert_numOnce(712);
      repeating = false;
      return false;
    }
    return true;
  }

  // Expands text against (node, index) up to its end or a ";".
  uint32_t depth = 0; // location strings expand inside their template's line
  void expand(cg_node *node, const char *text, uint32_t index, bool isLoc) {
    depth++;
    // A guard object because the loop has several returns; a missed decrement would stop line
    // repetition for the rest of the template.
    struct Leave {
      uint32_t &d;
      ~Leave() { d--; }
    } leave{depth};
    const char *lineStart = text;
    for (const char *p = text; p;) {
      unsigned char c = (unsigned char)*p;
      // Tested before the end-of-text check so that a last line without a newline can repeat too.
      // At greater depth the text is a location or captured string, whose end is not the end of
      // the line.
      if ((c == '\n' || c == 0) && depth == 1 && replayLine()) {
        tmpl_flushComment();
        if (!asm_lineEmpty()) asm_putc('\n');
        tabWritten = false;
        asm_tabPending(true);
        p = lineStart;
        continue;
      }
      if (!c) break;
      // Skipped characters are not parsed, so their escapes have no effect on the selection or the
      // counters.
      if (skipLine && c != '\n') {
        p++;
        continue;
      }
      if (c > 126) {
        asm_putc(c);
        p++;
      } else if (c == '\n') {
        skipLine = false;
        // The pending comment has to go out before the newline to land on the instruction it
        // belongs to.
        tmpl_flushComment();
        if (!asm_lineEmpty()) asm_putc('\n');
        tabWritten = false;
        p++;
        // A newline at the very end leaves no tab pending, as no further line follows in this
        // text.
        if (!*p) return;
        // A backspace at the start of a line marks text for the first column, such as a label;
        // other lines are indented by a tab.
        if (*p == '\b') {
          asm_tabPending(false);
          p++;
        } else {
          asm_tabPending(true);
        }
        lineStart = p;
      } else if (c == '\r') {
        tmpl_flushComment();
        asm_putc('\r');
        tabWritten = false;
        p++;
        if (*p == '\b')
          p++;
        else if (*p)
          asm_putc('\t');
      } else if (c == ' ') {
        // The first space on a line becomes the tab between mnemonic and operands, later ones stay
        // spaces.
        asm_putc(tabWritten ? ' ' : '\t');
        tabWritten = true;
        p++;
      } else if (c == ';') {
        // A ";" ends the text. In a template, but not in a location string, ";;" also writes one
        // semicolon before ending.
        if (p[1] == ';' && !isLoc) asm_putc(';');
        return;
      } else if (c == '`') {
        // A backquote is how a template writes a semicolon, since a plain one would end it.
        asm_putc(';');
        p++;
      } else if ((c >= 'A' && c <= 'Z') || c == '~') {
        p = escape(p, node, index);
      } else {
        asm_putc(c);
        p++;
      }
    }
  }
};

Expander *cur; // the expansion in progress (special sequences expand inside it)

// Register scan of one location string.
void scanRegs(cg_node *node, uint32_t index, const char *loc, const BitSet **set, uint32_t *last) {
  auto add = [&](uint32_t r) {
    // Memory temporaries and "none" are no machine registers and stay out of the set.
    if (!r || r >= TEMPREG) return;
    BitSet *s = bitset_newUnion(*set, reg_setOf(r));
    *set = reg_internSet(s);
    // s is a scratch union; the interned set is what *set keeps, so s can be released here.
    bitset_destroy(s);
  };
  for (const char *p = loc; p && *p; p++) {
    char c = *p;
    // Finds registers in the unexpanded text by following the component digits and the L and R
    // selectors much as escape() does. A change to those rules there has to be made here too.
    if (c == 'G' || c == 'X' || c == 'Y') {
      const char *q = p + 1;
      uint32_t part = 0;
      bool comp = false;
      if (isDigit(*q)) {
        part = (uint32_t)(*q - '0');
        comp = true;
        while (isDigit(*q))
          q++;
      }
      cg_node *t = node;
      uint32_t k = index;
      if (*q == 'L') {
        if (index > 0)
          k = index - 1;
        else {
          t = node->t_left;
          k = lastIndex(t);
        }
      } else if (*q == 'R') {
        t = node->t_right;
        k = lastIndex(t);
      }
      if (!t || !t->t_nrules) continue;
      if (k >= t->t_nrules) k = t->t_nrules - 1;
      uint32_t r = c == 'G' ? t->t_ret[k] : c == 'X' ? t->t_xreg[k] : t->t_yreg[k];
      if (comp && r < TEMPREG && reg_componentCount(r) > part) r = reg_component(r, part);
      add(r);
      if (r && r < TEMPREG) *last = r;
    } else if (c == 'S' && (p[1] == 'N' || p[1] == 'L' || p[1] == 'R')) {
      cg_node *t = p[1] == 'N' ? node : p[1] == 'L' ? node->t_left : node->t_right;
      if (t && t->t_op == REG) {
        add((uint32_t)t->t_val);
        *last = (uint32_t)t->t_val;
      }
    }
  }
}

} // namespace

void expandTemplate(cg_node *node, const char *text, uint32_t index) {
  // A fresh Expander per call keeps selection, skipping and repeat counts of a nested expansion
  // apart from those of the template around it.
  Expander e;
  Expander *saved = cur;
  cur = &e;
  e.expand(node, text, index, false);
  cur = saved;
}

void expandTemplateLine(cg_node *node, const char *text, uint32_t index) {
  if (*text == '\b')
    text++;
  else
    asm_tabPending(true);
  expandTemplate(node, text, index);
  // The text may end without a newline, so the comment and the line are finished here.
  tmpl_flushComment();
  if (!asm_lineEmpty()) asm_newline();
  asm_tabPending(false);
}

void emitAfterTemplates(cg_node *node) {
  if (!node) return;
  // Runs from the last rule to the first; the post-decrement test also copes with a node without
  // rules, although k is unsigned.
  for (uint32_t k = node->t_nrules; k-- > 0;) {
    const cgrules::RuleRecord &r = cgen_rule(node->t_rules[k]);
    if (r.r_after && *r.r_after) expandTemplateLine(node, r.r_after, k);
  }
}

const BitSet *regusedLast(cg_node *node, uint32_t index, uint32_t *last) {
  *last = 0;
  // The index is not compared with t_nrules, so the caller must pass a rule the node has. A null
  // result also means that the rule's locations name no register.
  if (!node || index >= 10) return nullptr;
  const cgrules::RuleRecord &r = cgen_rule(node->t_rules[index]);
  const BitSet *set = nullptr;
  for (uint32_t i = 0; i < r.r_nloc; i++)
    scanRegs(node, index, r.r_loc[i], &set, last);
  return set;
}

const BitSet *regused(cg_node *node, uint32_t index) {
  uint32_t last;
  return regusedLast(node, index, &last);
}

namespace {
// The p-code type word of a node's type (letter W with digit 9): integer
// types by size and class; enums, pointers and structs of at most 4 bytes
// by their size as unsigned integers.
std::string pcodeTypeWord(const cg_node *t) {
  if (!t || !t->t_type) return "";
  cg_type *ty = t->t_type;
  uint32_t size = typeSize(ty);
  uint8_t arith = typeArith(ty);
  bool plain = arith == AR_SIGNED || arith == AR_UNSIGNED || arith == AR_FLOAT;
  // Pointers and types that are neither integer nor float borrow the word of the unsigned integer
  // of their size, so a 2-byte pointer reads like a 2-byte unsigned. Above 4 bytes they keep their
  // own type string.
  if (typeIsPtr(ty) || !plain) {
    if (size > 4) return typeString(ty);
    arith = AR_UNSIGNED;
  }
  cg_type *b = typeForSizeArith(size, arith);
  return b && b->t_code ? b->t_code : typeString(ty);
}

// One escape of a rewrite text (letter, digit or -1, the node); false when
// the expansion stops with an empty text.
bool rewriteEscape(char letter, int digit, cg_node *t, std::string &out) {
  switch (letter) {
  case 'A':
    if (t) out += arithHelperSuffix(t);
    return true;
  case 'C':
    // Only a bit-field has a bit position; anything else reports error 712 and makes expandRewrite
    // return an empty text.
    if (digit == 9 || !t || t->t_op != BITFIELD) {
      alert_numOnce(712);
      return false;
    }
    out += std::to_string(t->t_member ? (int)t->t_member->s_bitpos : 0);
    return true;
  case 'N':
    if (t) out += labelText(t);
    return true;
  case 'O':
  case 'Q': {
    if (!t) return true;
    const char *m = letter == 'Q' ? opMnemonic(t->t_op, t, digit < 0 ? 0 : digit) : nullptr;
    if (m)
      out += m;
    else if (digit == 9)
      out += t->t_op < OP_COUNT ? opnames[t->t_op] : "";
    else
      out += opAsmName(t);
    return true;
  }
  case 'T':
    if (t) out += std::to_string(t->t_op == BITFIELD ? (long)t->t_val : 0L);
    return true;
  case 'W':
    if (!t) return true;
    if (digit == 9)
      out += pcodeTypeWord(t);
    else if (digit == 3)
      out += arithTypeName(t);
    else
      out += typeSizeName(t->t_type ? typeSize(t->t_type) : 0, digit < 0 ? 0 : digit);
    return true;
  case 'Z':
    out += std::to_string(sizeOf(t));
    return true;
  }
  return true;
}
} // namespace

const char *expandRewrite(cg_node *node, const char *text) {
  std::string out;
  out.reserve(256);
  // Set from a backquote to the next blank, tab or newline. Inside, the comma and capital rules
  // below are off, but escapes are still expanded because they are tested first.
  bool quoted = false;
  for (const char *p = text; p && *p; p++) {
    char c = *p;
    // An escape: a letter, an optional digit and the node it names.
    if (strchr("ACNOQTWZ", c)) {
      const char *q = p + 1;
      int digit = -1;
      if (isDigit(*q)) digit = *q++ - '0';
      // Without L, R or N after it, the letter is no escape and is copied like any other
      // character.
      if (*q == 'L' || *q == 'R' || *q == 'N') {
        cg_node *t = *q == 'L' ? node->t_left : *q == 'R' ? node->t_right : node;
        if (!rewriteEscape(c, digit, t, out)) return cache_string("");
        p = q;
        continue;
      }
    }
    if (quoted) {
      if (c == ' ' || c == '\t' || c == '\n') quoted = false;
      out += c;
      continue;
    }
    if (c == '`') {
      quoted = true;
      out += c;
      continue;
    }
    // A doubled comma stands for a semicolon: "a,,b" becomes "a;b".
    if (c == ',' && p[1] == ',') {
      out += ';';
      p++;
      continue;
    }
    // Writes a capital letter without it being taken for an escape: "$w" becomes "$W".
    if (strchr("$&*-:", c) && p[1] >= 'a' && p[1] <= 'z') {
      out += c;
      out += (char)(p[1] - 'a' + 'A');
      p++;
      continue;
    }
    out += c;
  }
  // The result must outlive the local string, hence the string cache.
  return cache_string(out.c_str());
}

uint64_t floatBits(uint32_t size, double value, bool keepNegZero) {
  float f = (float)value;
  uint32_t bits;
  memcpy(&bits, &f, 4);
  // -0.0 compares equal to 0, so this drops the sign bit unless the caller wants it kept.
  if (value == 0 && !keepNegZero) bits = 0;
  // The 3-byte format is the 4-byte pattern without its low byte, rounded by adding half a unit:
  // 0.1 is 0x3DCCCCCD, plus 0x80 and shifted gives 0x3DCCCD.
  if (size == 3) bits = (bits + 0x80) >> 8;
  return bits;
}

// Returns the value the target will really hold, by converting to the stored pattern and back.
// Sizes other than 3 and 4 pass through unchanged.
double floatValue(uint32_t size, double value) {
  if (size != 3 && size != 4) return value;
  uint32_t bits = (uint32_t)floatBits(size, value, true);
  if (size == 3) bits <<= 8;
  float f;
  memcpy(&f, &bits, 4);
  return f;
}

void tmpl_setComment(const char *text) {
  pendingComment = text;
}
void tmpl_flushComment(void) {
  if (!pendingComment) return;
  asm_printf("\t;%s", pendingComment);
  pendingComment = nullptr;
}

void tmpl_writeInline(cg_node *node) {
  if (node && node->t_text) asm_printf("%s", node->t_text);
}

uint32_t tmpl_tempSlot(cg_node *node, uint32_t reg) {
  // On entry the distance from TEMPREG is a size in bytes, with 0 meaning the node's own size; in
  // the result it is an offset. With 3 bytes in use, TEMPREG+2 returns TEMPREG+3 and leaves 5 in
  // use.
  uint32_t size = reg == TEMPREG ? sizeOf(node) : reg - TEMPREG;
  uint32_t slot = TEMPREG + tempNext;
  tempNext += size ? size : 1;
  return slot;
}
void tmpl_resetTemps(void) {
  // The peak has to be saved before the counter is cleared, or this use would be missing from
  // tmpl_tempHigh.
  if (tempNext > tempHigh) tempHigh = tempNext;
  tempNext = 0;
}
void tmpl_setTempArea(const char *name) {
  // A null name also lifts the pin, so the next tmpl_startFunction chooses the area again.
  tempArea = name ? name : "??";
  tempAreaPinned = name != nullptr;
}
void tmpl_startFunction(cg_symbol *fn) {
  tempNext = tempHigh = 0;
  if (!tempAreaPinned && fn) tempArea = symGetName(paramBlockSym(fn));
}
uint32_t tmpl_tempsUsed(void) {
  return tempNext;
}
void tmpl_setTempsUsed(uint32_t n) {
  // The new count may be lower than the old one, so the peak is recorded first.
  if (tempNext > tempHigh) tempHigh = tempNext;
  tempNext = n;
}
uint32_t tmpl_tempHigh(void) {
  return tempNext > tempHigh ? tempNext : tempHigh;
}
bool tmpl_tempAreaPinned(void) {
  return tempAreaPinned;
}

// Adds up the temporaries of the whole tree, children and call arguments included, counting every
// one separately as if none shared space.
uint32_t tmpl_tempBytes(const cg_node *t) {
  if (!t) return 0;
  uint32_t n = 0;
  for (uint32_t k = 0; k < t->t_nrules; k++) {
    uint32_t reg = t->t_xreg[k];
    if (reg < TEMPREG) continue;
    // The same size encoding as in tmpl_tempSlot; the two must agree or the total will not match
    // the slots handed out.
    uint32_t size = reg == TEMPREG ? sizeOf(t) : reg - TEMPREG;
    n += size ? size : 1;
  }
  n += tmpl_tempBytes(t->t_left) + tmpl_tempBytes(t->t_right);
  for (uint32_t i = 0; t->t_args && i < vec_size(t->t_args); i++)
    n += tmpl_tempBytes((const cg_node *)vec_elementAt(t->t_args, i));
  return n;
}

uint64_t tmpl_labelOf(cg_node *node) {
  // 0 means no label yet; once made, the number stays with the node.
  if (!node->t_label) node->t_label = labelFor(0, 0);
  return node->t_label;
}

// While null, writeReg addresses temporaries by name in the temporary area. A writer set here
// receives the slot number with TEMPREG still included.
void (*tmpl_frameSlotWriter)(uint32_t slot);

namespace {
// The delay writer's texts: one instruction or label a line; labels (a
// line ending in ":") start in the first column, instructions after a tab.
void delayExpand(cg_node *node, const char *text) {
  uint32_t k = node && node->t_nrules ? node->t_nrules - 1 : 0;
  std::string line;
  for (const char *p = text; *p; p++) {
    if (*p != '\n') {
      line += *p;
      continue;
    }
    if (line.empty() || line.back() != ':') asm_tabPending(true);
    expandTemplate(node, line.c_str(), k);
    asm_tabPending(false);
    asm_newline();
    line.clear();
  }
  // A last line without a newline is written but not ended, so whoever writes next continues on
  // it.
  if (!line.empty()) {
    asm_tabPending(true);
    expandTemplate(node, line.c_str(), k);
    asm_tabPending(false);
  }
}
bool delayEnhanced(void) {
  return isEnhancedKOR14(writer_chip) != 0;
}
uint32_t delayBanks(void) {
  const chipinfo_t *c = writer_chip;
  // Without chip data one bank is assumed.
  uint32_t banks = c ? c->banks : 1;
  kor1x_selector sel = isEnhancedKOR12(c) || isEnhancedKOR14(c) ? SEL_MOVLB
                       : isAnyKOR12(c)                          ? SEL_FSR
                                                                : SEL_RP;
  return delayBankBits(sel, banks);
}
void delayForget(void) {
  bank_reset();
  bankTrackForget(0xfffffffffff00fffull);
}
void delaySelect(cg_node *) {
  selectBank(nullptr, 0, func_saveBank);
}
// The switch writer's selector byte: part offset of base parts of the
// switch node's selector, its bank selected, into W.
void switchLoadByte(cg_node *node, uint32_t offset, uint32_t base) {
#ifdef QV_KOR18
  switch18_loadByte(node, offset, base);
  return;
#endif
  // For part 1 of 2 the text is "E40Lmovf ~1/2L,w": the special sequence comes first, then the
  // load of that half of the left operand. A single part needs no fraction.
  std::string t = base > 1
                      ? "E40Lmovf ~" + std::to_string(offset) + "/" + std::to_string(base) + "L,w"
                      : std::string("E40Lmovf L,w");
  expandTemplateLine(node, t.c_str(), 0);
}
} // namespace

namespace {
// Whether a template may read a RAM byte through the string-table routine:
// a pointer that reaches both program memory and RAM, or one whose reach
// is unknown, is read through it. The table's header is written with the
// program data, before any function is, so the answer comes from the
// completed pointer graph as well as from the reads written so far.
bool readsStringsViaData(void) {
  if (seqw_readsStringsViaData()) return true;
  PtrSet *all = pointGlobalSet();
  if (!all || ptrset_queryEmpty(all)) return false;
  Vector *recs = ptrset_vector(all);
  bool any = false;
  // The loop ends through its condition rather than a return, so the vector is released on every
  // path.
  for (uint32_t i = 0; !any && i < vec_size(recs); i++) {
    const ptr_target *r = (const ptr_target *)vec_elementAt(recs, i);
    const cg_symbol *s = r->p_sym;
    cg_type *t = s ? typeNoQual(s->s_type) : nullptr;
    bool ram = ptr_anyBank(r) || ptr_hasAnyFlags(r, PF_COMMON, PF_ANYBANK, 0);
    bool code = ptr_hasFlag(r, PF_CODEM);
    bool dataPtr = t && t->t_item == T_PTR && !typeIsFtn(t->t_sub);
    // Two cases count: a target set that reaches both program memory and RAM, and a data pointer
    // with none of the tested flags, whose reach is therefore unknown.
    any = (code && ram) ||
          (dataPtr && !code && !ram && !ptr_hasAnyFlags(r, PF_NULL, PF_FUNC, PF_EEPROM, 0));
  }
  vec_destroy(recs);
  return any;
}
} // namespace

void tmpl_installDelayHooks(void) {
  // The delay, switch and psect writers call back through these pointers, so they must be set
  // before any of those writers runs.
  kor1x_delay.expand = delayExpand;
  kor1x_delay.enhancedCore = delayEnhanced;
  kor1x_delay.bankBits = delayBanks;
  kor1x_delay.forgetAtAsm = delayForget;
  kor1x_delay.selectCounters = delaySelect;
  switch_hook.loadByte = switchLoadByte;
  psect_hook.readsStringsViaData = readsStringsViaData;
}
