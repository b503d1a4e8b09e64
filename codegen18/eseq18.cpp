// The 18-series extraspecials as the template expander runs them: the
// operand's bank and suffix, names, the bank tracker's resets and the
// comparison writers, read off the tree node and handed to the value-level
// builders of bank18, compare18 and extra18.
#include "alert.h"
#include "bank.h"
#include "bank18.h"
#include "cg.h"
#include "cgen.h"
#include "chipinfo.h"
#include "chipopt18.h"
#include "code.h"
#include "compare18.h"
#include "debug.h"
#include "extra18.h"
#include "func.h"
#include "helpers18.h"
#include "hooks18.h"
#include "intr.h"
#include "match.h"
#include "mode18.h"
#include "optim/optim.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "psect.h"
#include "psect18.h"
#include "ptrconv18.h"
#include "ptrgraph.h"
#include "ptrkind18.h"
#include "reader.h"
#include "reg.h"
#include "seq.h"
#include "seqw.h"
#include "space.h"
#include "stream.h"
#include "sym.h"
#include "tblptr18.h"
#include "types.h"
#include <cstring>

namespace {

bool trackerSet;

void ensureTracker() {
  if (trackerSet) return;
  trackerSet = true;
  bank18_tracker t;
  t.known = [](uint64_t m) { return bankTrackKnown(m); };
  t.value = [](uint64_t m) { return bankTrackValue(m); };
  t.set = [](uint64_t m, uint64_t v) { bankTrackSet(m, v); };
  t.forget = [](uint64_t m) { bankTrackForget(m); };
  bank18_init(writer_chip, t);
}

bool isSignedNode(const cg_node *t) {
  return t && t->t_type && typeArith(t->t_type) == AR_SIGNED;
}

uint32_t sizeOf(const cg_node *n) {
  return n && n->t_type ? typeSize(n->t_type) : 0;
}

// The object behind an operand (through conversions).
const cg_node *objectOf(const cg_node *t) {
  while (t && t->t_op == CONV && t->t_left)
    t = t->t_left;
  return t;
}

// True when the rule that covered operand slot of node n left its value in
// a register or a temporary (the walk of bankOfOperand): the operand is then
// no longer read at its object's address.
bool heldElsewhere(const cg_node *n, uint32_t slot) {
  uint32_t k = slot < 9 ? slot : 0;
  while (n && n->t_op == CONV && n->t_nrules && n->t_ret[k] < TEMPREG && n->t_left) {
    n = n->t_left;
    k = n->t_nrules ? n->t_nrules - 1 : 0;
  }
  if (!n || !n->t_nrules) return false;
  uint32_t reg = n->t_ret[k < n->t_nrules ? k : 0];
  return reg >= TEMPREG || (reg && n->t_op != BITFIELD && n->t_op != CALL);
}

// A chain rule that passes its operand on (no register of its own) reads
// the value where the rule before it on the same node left it: the slot of
// that rule when it left the value in a register or a temporary (a
// constant object read from program memory into a temporary, then used as
// a 2-byte value).
uint32_t heldSlot(const cg_node *t, uint32_t slot) {
  if (!t || t->t_op == CONV || slot >= 9 || slot >= t->t_nrules) return slot;
  uint32_t k = slot;
  while (k > 0 && t->t_ret[k] == 0)
    k--;
  return t->t_ret[k] ? k : slot;
}

// The bank of an absolute object's bytes (a bit's address counts bits).
int32_t absoluteBank(const cg_node *o) {
  ensureTracker();
  uint64_t a = o->t_sym->s_absaddr;
  if (o->t_type && typeIsBit(o->t_type)) return rangeBank((uint32_t)(a >> 3), 1);
  return rangeBank((uint32_t)a, sizeOf(o));
}
int32_t bank18Of(int32_t shared) {
  return shared == BANK_COMMON ? BANK18_ACCESS : shared < 0 ? BANK18_UNKNOWN : shared;
}

// The bank code of the operand slot of node t: an absolute object read at
// its address is in the bank (or banks) of its bytes.
int32_t operandBank(cg_node *t, uint32_t slot, const cg_symbol **sym) {
  *sym = nullptr;
  slot = heldSlot(t, slot);
  const cg_node *o = objectOf(t);
  if (o && o->t_op == ID && o->t_sym) {
    *sym = o->t_sym;
    if ((o->t_sym->s_flags & SF_ABSADDR) && !heldElsewhere(t, slot)) return absoluteBank(o);
  }
  return bank18Of(bankOfOperand(t, slot));
}

// E1 (and E34): selects the bank of operand slot; true when a selection
// was written or, under trial generation, recorded.
bool e1Select(cg_node *t, uint32_t slot) {
  if (extra18.hold) return false;
  ensureTracker();
  const cg_symbol *s;
  int32_t b = operandBank(t, slot, &s);
  bank18_select r = bankSelect(b, (uintptr_t)s, s ? symGetName(s) : nullptr,
                               s && (s->s_flags & SF_ABSADDR) ? (uint32_t)s->s_absaddr : 0,
                               sizeOf(objectOf(t)), s != nullptr, false, asm_muted());
  if (!r.text.empty()) asm_printf("%s", r.text.c_str());
  return r.selected;
}

void e2Suffix(cg_node *t, uint32_t slot) {
  if (asm_muted()) return;
  const cg_symbol *s;
  int32_t b = operandBank(t, slot, &s);
  uintptr_t key = BANK18_KEY_ACCESS_TEMP;
  if (s && (s->s_flags & SF_ABSADDR) && writer_chip &&
      chip_inAccessSFR(writer_chip, (uint32_t)s->s_absaddr))
    key = BANK18_KEY_ACCESS;
  asm_printf("%s", bank18_suffix(b, key, false).c_str());
}

void forgetBsr() {
  ensureTracker();
  bankTrackForget(BANK18_BSR_MASK);
  bank18_reset();
}

// E39: at a jump to a label whose bank facts were kept, the bank BSR held
// there is selected when it differs from the one known now.
void labelBank(cg_node *t) {
  uint64_t known, values;
  if (asm_muted() || !seq_labelFacts(t, &known, &values)) return;
  ensureTracker();
  int32_t there = (known & BANK18_BSR_MASK) == BANK18_BSR_MASK ? (int32_t)(values & BANK18_BSR_MASK)
                                                               : BANK18_UNKNOWN;
  if (there == BANK18_UNKNOWN || there == knownBsr()) return;
  bank18_select r = bankSelect(there, BANK18_KEY_NO_OPERAND, nullptr, 0, 1, false, false, false);
  if (!r.text.empty()) asm_printf("%s", r.text.c_str());
}

// E16, E26: the in-place shift of N ("=>>" or "=<<") by its constant.
void shiftInPlace(cg_node *t, const char *operand, uint32_t slot) {
  if (!t || !t->t_left || !t->t_right || t->t_right->t_op != CONST) return;
  std::string text = helpers18_shiftText(t->t_op == OP_ASHR, isSignedNode(t->t_left),
                                         (uint32_t)(t->t_right->t_val & 7), operand);
  if (!text.empty()) expandTemplate(t, text.c_str(), slot);
}

cg_symbol *calledFunc(const cg_node *t) {
  if (t && t->t_op == OP_RETURN) return cg_curFunction;
  return t && t->t_left && t->t_left->t_op == ID ? t->t_left->t_sym : nullptr;
}

bool isConstNode(const cg_node *t) {
  return t && (t->t_op == CONST || t->t_op == FCONST);
}

// The constant's n bytes.
uint64_t constBytes(const cg_node *k, uint32_t n) {
  uint64_t v = k ? (uint64_t)k->t_val : 0;
  return n >= 8 ? v : v & ((1ull << (8 * n)) - 1);
}

// The comparison writers of E21, E24, E49, E59 and E61: their text is
// expanded on the comparison node.
// How an operand's bytes are reached: the access class of the goal the
// comparison's own rule wants for it, else that of the operand's last rule
// (the raw message and 712 when neither has one).
int accessMode(const cg_node *t, bool right) {
  if (t->t_nrules) {
    const cgrules::RuleRecord &r = cgen_rule(t->t_rules[0]);
    if (int m = cgrules::accessClassOfGoal(right ? r.r_right : r.r_left)) return m;
  }
  return seqw_accessClass(right ? t->t_right : t->t_left);
}

void compare(cg_node *t, int n, uint32_t slot) {
  if (!t || !t->t_left || !t->t_right) return;
  cg_node *L = t->t_left, *R = t->t_right;
  std::string text;
  switch (n) {
  case 21: {
    bool rConst = isConstNode(R);
    cg_node *v = rConst ? L : R;
    int mode = accessMode(t, !rConst);
    if (!mode) return;
    cmp18_eq c{t->t_op == OP_NE,
               rConst ? 'L' : 'R',
               sizeOf(v),
               mode,
               constBytes(rConst ? R : L, sizeOf(v)),
               false};
    text = compareEqConst(c);
    break;
  }
  case 24: {
    int mode = accessMode(t, false);
    if (!mode) return;
    text = compareEqAddr(t->t_op == OP_NE, sizeOf(L), mode, 'L', 'R');
    break;
  }
  case 49: {
    int mode = accessMode(t, false);
    if (!mode) return;
    uint32_t size = sizeOf(L);
    bool lt = t->t_op == OP_LT;
    uint64_t k = constBytes(R, size);
    if (t->t_op == OP_GT || t->t_op == OP_LE) {
      // x > k is x >= k + 1 and x <= k is x < k + 1, except at the class's
      // largest value, where the answer is known.
      uint64_t all = size >= 8 ? ~0ull : (1ull << (8 * size)) - 1;
      uint64_t top = isSignedNode(L) ? all >> 1 : all;
      if (k == top) {
        text = t->t_op == OP_LE ? "goto E18NuNN1\n" : "goto E18NuNN0\n";
        break;
      }
      lt = t->t_op == OP_LE;
      k = (k + 1) & all;
    }
    cmp18_rel c{lt, size, mode, k, isSignedNode(L), false};
    text = compareRelConst(c);
    break;
  }
  case 59:
  case 61: {
    int lm = accessMode(t, false), rm = lm ? accessMode(t, true) : 0;
    if (!lm || !rm) return;
    if (n == 61)
      text = compareEqMem(t->t_op == OP_NE, sizeOf(L), lm, rm);
    else if (t->t_op == OP_GT || t->t_op == OP_LE) // R < L, R >= L
      text = compareRelMemSwapped(t->t_op == OP_GT, sizeOf(L), lm, rm, isSignedNode(L));
    else
      text = compareRelMem(t->t_op == OP_LT, sizeOf(L), lm, rm, isSignedNode(L));
    break;
  }
  }
  expandTemplate(t, text.c_str(), slot);
}
// The pointer kind of a conversion's source operand (through "->"
// conversions), from its type and its pointer-target record.
int sourceKind(const cg_node *src) {
  while (src && src->t_op == CONV && src->t_left)
    src = src->t_left;
  ptrconv18_source k{};
  if (!src || !src->t_type) return 0;
  k.size = sizeOf(src);
  k.pointer = typeIsPtr(src->t_type);
  uint8_t ar = typeArith(src->t_type);
  k.integer = !k.pointer && (ar == AR_SIGNED || ar == AR_UNSIGNED);
  const ptr_target *p = src->t_point;
  if (k.pointer) {
    cg_type *to = typeSub(src->t_type);
    k.function = to && typeIsFtn(to);
  }
  if (p) {
    k.hasRecord = true;
    k.onlyNull = ptr_isOnlyFlag(p, PF_NULL);
    k.bank0Only = ptrkind18_is(p, k.size, PK18_BANK0_BYTE);
    k.codem = ptr_hasFlag(p, PF_CODEM);
    k.far = ptr_hasFlag(p, PF_FAR);
    k.ramFlag = ptr_anyBank(p) || ptr_hasFlag(p, PF_COMMON) || ptr_hasFlag(p, PF_ANYBANK);
    k.instrInVar = ptr_hasFlag(p, PF_INSTRINVAR);
    k.stackVar = ptr_hasFlag(p, PF_STACKVAR);
    k.secConst = ptr_hasFlag(p, PF_SECCONST);
    k.warned = ptr_hasFlag(p, PF_WARNED);
    k.absConst = ptr_hasFlag(p, PF_ABSCONST);
    k.function = k.function || ptr_hasFlag(p, PF_FUNC);
  }
  return ptrconv18_kindCode(k);
}

// E100-E103: the conversion of an assignment or initialisation; a source
// of no known kind (or a form without a correct text) refuses the
// statement.
void pointerConversion(cg_node *t, int n, uint32_t slot) {
  const bool init = t && t->t_op == INITOP;
  // an initialisation holds its value on the left, its node is the
  // destination's type; an assignment's destination is its left operand
  if (!t || !t->t_left || (!init && !t->t_right)) return;
  DB_ASSERT(t->t_op == ASSIGN || init || n >= 102);
  const cg_node *src = init ? t->t_left : t->t_right;
  int code = sourceKind(src);
  uint32_t d = sizeOf(init ? t : t->t_left);
  if (init && code) {
    asm_printf("%s", ptrconv18_init(code, d).c_str());
    return;
  }
  while (src && src->t_op == CONV && src->t_left)
    src = src->t_left;
  const bool constant = n == 101 || n == 103;
  std::string text;
  if (!ptrconv18_assign(code, sizeOf(src), d, constant ? PTRCONV18_CONSTANT : PTRCONV18_MEMORY,
                        n >= 102, &text)) {
    alert_numOnce(712);
    return;
  }
  expandTemplate(t, text.c_str(), slot);
}

} // namespace

int32_t eseq18_objectBank(const cg_node *t) {
  const cg_node *o = objectOf(t);
  if (!o) return BANK18_UNKNOWN;
  const cg_symbol *s = o->t_op == ID ? o->t_sym : nullptr;
  if (s && s->s_type && typeIsFtn(s->s_type) && (typeQuals(s->s_type) & Q_INTERRUPT_BIT))
    return BANK18_ISR;
  if (s && (s->s_flags & SF_ABSADDR)) return absoluteBank(o);
  return bank18Of(bankOfNode(o));
}

bool eseq18_sharedAction(int n) {
  switch (n) {
  case 15: // the bit-field width
  case 69: // the call-size push
  case 81: // the software-stack accounting around calls
  case 82:
  case 83:
  case 84:
  case 85:
  case 89:
    return true;
  default:
    return false;
  }
}

bool eseq18_run(cg_node *t, int n, uint32_t *zero, uint32_t slot) {
  (void)zero;
  if (n < 0 || n > 126 || !extra18_hasAction((uint32_t)n) || eseq18_sharedAction(n)) return false;
  switch (n) {
  case 1:
    e1Select(t, slot);
    break;
  case 2:
    e2Suffix(t, slot);
    break;
  case 3: {
    // the frame's bank (frames live in the access RAM: nothing to select)
    if (extra18.hold || func_saveBank < 0) break;
    ensureTracker();
    bank18_select r =
        bankSelect(func_saveBank, BANK18_KEY_CSTACK, nullptr, 0, 1, false, false, asm_muted());
    if (!r.text.empty()) asm_printf("%s", r.text.c_str());
    break;
  }
  case 4:
    if (asm_muted()) break;
    if (func_saveBank >= 0)
      asm_printf("&0ffh");
    else
      asm_printf("^0%xh,c", writer_chip ? chip_getAccessRAMBank(writer_chip) * 256 : 0);
    break;
  case 5:
    extra18.hold = true;
    break;
  case 6:
    extra18.hold = false;
    break;
  case 7:
    extra18_noteWidth(sizeOf(t));
    break;
  case 8:
    extra18_noteStackOffset(func_incstack);
    break;
  case 9:
    asm_printf(",c");
    break;
  case 11:
  case 91:
    if (t && t->t_sym) asm_printf("%s", symGetName(t->t_sym));
    break;
  case 12:
    if (t && t->t_op == ID && t->t_sym && (t->t_sym->s_flags & SF_ABSADDR) &&
        isVolatileSfrAddr((uint32_t)t->t_sym->s_absaddr))
      tmpl_setComment("volsfr");
    else if (t && t->t_type && (typeQuals(t->t_type) & Q_VOLATILE))
      tmpl_setComment("volatile");
    break;
  case 14:
    if (cg_curFunction) asm_printf("?%s+%u", symGetName(cg_curFunction), cg_curFunction->s_argsize);
    break;
  case 16:
    shiftInPlace(t, "(L)E2L", slot);
    break;
  case 26:
    shiftInPlace(t, "indf~GL", slot);
    break;
  case 23:
    if (!asm_muted() && t && t->t_left && t->t_left->t_type) {
      const cg_type *ty = t->t_left->t_type;
      uint8_t ar = typeArith(ty);
      asm_printf("%s", extra18_typeCode(typeSize(ty), ar == AR_FLOAT, ar == AR_UNSIGNED,
                                        typeIsPtr(ty), typeIsBit(ty) || isBoolType(ty))
                           .c_str());
    }
    break;
  case 28:
    if (!asm_muted()) asm_printf("&0ffh,b");
    break;
  case 30:
    if (t && t->t_left && t->t_left->t_op == ID && t->t_left->t_sym &&
        (t->t_left->t_sym->s_flags & (SF_ABSADDR | SF_DYNABSADDR)) &&
        !(t->t_type && typeIsFtn(t->t_type)))
      asm_printf("\tORG %llu", (unsigned long long)t->t_left->t_sym->s_absaddr);
    break;
  case 31:
    ensureTracker();
    if (knownBsr() >= 0) asm_printf("; BSR set to: %ld\n", (long)knownBsr());
    break;
  case 34:
    if (e1Select(t, slot)) forgetBsr();
    break;
  case 38:
    seq_noteLabelFacts(t);
    break;
  case 39:
    labelBank(t);
    break;
  case 50:
    extra18.wBusy = true;
    break;
  case 51:
    asm_printf("%s", extra18_wregFree());
    break;
  case 52:
    if (t) asm_printf("%llu", (unsigned long long)t->t_val);
    break;
  case 53:
    if (t) asm_printf("%u", extra18_log2ceil((uint64_t)t->t_val));
    break;
  case 63:
    if (t && t->t_left && t->t_left->t_op == BITFIELD && t->t_left->t_member && t->t_right &&
        t->t_right->t_op == CONST)
      expandTemplate(
          t,
          extra18_bitfieldConst(t->t_left->t_member->s_bitwidth, (uint64_t)t->t_right->t_val)
              .c_str(),
          slot);
    break;
  case 66:
    if (t && t->t_sym) asm_printf("0%llXh", (unsigned long long)t->t_sym->s_absaddr);
    break;
  case 70:
  case 71:
    // No in-line delay of the 18-series cores is written yet: refused
    // rather than a pause of the wrong length.
    alert_numOnce(712);
    break;
  case 72:
    if (t) extra18_bitsStart((uint64_t)t->t_val, 0);
    break;
  case 73: {
    int32_t b = extra18_bitsNext();
    if (b >= 0) asm_printf("%d", (int)b);
    break;
  }
  case 74:
    extra18_bitsStart(0, 0);
    asm_printf("\t;indir");
    break;
  case 80:
    asm_printf("\t;indir");
    break;
  case 98:
    asm_printf("%s", extra18_emiPair(cg18_mode & MODE18_EMI_WORD, chipopt18.errata).c_str());
    break;
  case 100:
  case 101:
  case 102:
  case 103:
    pointerConversion(t, n, slot);
    break;
  case 110: {
    if (!t) break;
    uint32_t k = slot < 9 && slot < t->t_nrules ? slot : 0;
    bool ok;
    std::string text = extra18_loadConst((uint64_t)t->t_val, sizeOf(t),
                                         t->t_nrules && t->t_ret[k] >= TEMPREG, &ok);
    if (ok) expandTemplate(t, text.c_str(), slot);
    break;
  }
  case 111:
    if (t && (t->t_op == OP_ROTL || t->t_op == OP_ROTR))
      expandTemplate(t, extra18_rotateOnStack(t->t_op == OP_ROTL, sizeOf(t->t_left)).c_str(), slot);
    break;
  case 116: {
    if (asm_muted() || !t) break;
    if (cg_curFunction && cg_curFunction->s_type && (typeQuals(cg_curFunction->s_type) & Q_MINQCG))
      break;
    const cg_symbol *s;
    if (operandBank(t, slot, &s) == BANK18_ACCESS) asm_printf("c:");
    break;
  }
  case 117:
    alert_numOnce(1387);
    break;
  case 118:
    if (t && t->t_sym && (t->t_sym->s_flags & SF_UNDEFINED))
      asm_printf("\tglobal\t%s\n", symGetName(t->t_sym));
    break;
  case 13: {
    // the comment line goes straight out, the movlb through the expander
    std::string text = bank18_multiBankSelect(asm_muted());
    size_t nl = text.find('\n');
    if (nl != std::string::npos) {
      asm_printf("%s", text.substr(0, nl + 1).c_str());
      expandTemplate(t, text.substr(nl + 1).c_str(), slot);
    }
    break;
  }
  case 17: {
    cg_symbol *a = cg_curFunction ? paramAreaSym(cg_curFunction) : nullptr;
    if (a) asm_printf("%s", symGetName(a));
    break;
  }
  case 18:
    asm_printf("%s", int_levelPrefix(int_getLevelMask()));
    break;
  case 21:
  case 24:
  case 49:
  case 59:
  case 61:
    compare(t, n, slot);
    break;
  case 10:
    tblptr18_noteProgramRead();
    break;
  case 22:
    if (!asm_muted())
      asm_printf("%s", extra18_constBase(constAreaSize18(), constLowest18(),
                                         writer_chip ? writer_chip->ramsize : 0));
    break;
  case 40:
    asm_printf("global __smallconst\n");
    break;
  case 41:
    asm_printf("global __mediumconst\n");
    break;
  case 45:
    tblptr18_noteTwoBytes();
    break;
  case 46:
    tblptr18_noteThreeBytes();
    break;
  case 99:
    // the errata NOP after a table read (4000, fetch)
    if (chipopt18.errata & 0x4001) asm_printf("\tdw\t0FFFFh; errata NOP\n");
    break;
  case 112:
  case 113:
  case 114:
  case 115:
    asm_printf("%s", extra18_tblptrText((uint32_t)n, cg_opt.minqcg != 0, activeTblptrBytes(),
                                        writer_chip ? writer_chip->romtop : 0)
                         .c_str());
    break;
  case 33:
    forgetBsr();
    break;
  case 42:
    bank18_reset();
    break;
  case 62:
  case 126:
    break;
  case 64: {
    if (extra18.hold) break;
    cg_symbol *f = calledFunc(t);
    cg_symbol *a = f ? paramAreaSym(f) : nullptr;
    if (a && a->s_space && !(f->s_type && (typeQuals(f->s_type) & Q_REENTRANT))) {
      ensureTracker();
      int32_t b = a->s_space->v_bank == BANK_COMMON ? BANK18_ACCESS : a->s_space->v_bank;
      bank18_select r = bankSelect(b < 0 && b != BANK18_ACCESS ? BANK18_UNKNOWN : b, (uintptr_t)a,
                                   symGetName(a), 0, 1, true, false, asm_muted());
      if (!r.text.empty()) asm_printf("%s", r.text.c_str());
    }
    break;
  }
  case 65: {
    cg_symbol *f = calledFunc(t);
    cg_symbol *a = f ? paramAreaSym(f) : nullptr;
    if (!a) break;
    // A call through a pointer that can only hold an absolute address: its
    // parameters lie at that address, and one of 0 is no function at all.
    const uint64_t bothAbs = SF_ABSADDR | SF_DYNABSADDR;
    if ((f->s_flags & bothAbs) == bothAbs && pointGraphCompleted && !asm_muted() &&
        strcmp(symGetName(a), "?Fake") == 0) {
      if (f->s_absaddr)
        asm_printf("?0x%llX", (unsigned long long)f->s_absaddr);
      else
        alert_numOnce(1410);
      break;
    }
    asm_printf("%s", symGetName(a));
    break;
  }
  default:
    return false;
  }
  return true;
}
