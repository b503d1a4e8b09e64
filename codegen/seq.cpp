// Special code sequences of the templates: the dispatcher and the small
// sequences of the baseline and mid-range cores.
#include "seq.h"
#include "alert.h"
#include "bank.h"
#include "cg.h"
#include "cgen.h"
#include "chipinfo.h"
#include "code.h"
#include "debug.h"
#include "func.h"
#include "intr.h"
#include "kor1x.h"
#include "match.h"
#include "optim/optim.h"
#include "options.h"
#include "psect.h"
#include "reader.h"
#include "reg.h"
#include "seqw.h"
#include "space.h"
#include "stream.h"
#include "sym.h"
#include "types.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#ifdef QV_KOR18
#include "hooks18.h"
#endif

int32_t seq_incstackPeak;

namespace {

bool isRamTemp(uint32_t r) {
  return (r >= 11 && r <= 54) || (r >= 58 && r <= 77) || r >= TEMPREG;
}

// A call node, or the call on the right of ":=".
cg_node *callOf(cg_node *t) {
  if (t && t->t_op == OP_INITASSIGN && t->t_right && t->t_right->t_op == CALL) return t->t_right;
  return t;
}
// The called function of a call; for a return, the current function
// (whose parameter area also holds its returned value).
cg_symbol *calledFunc(const cg_node *t) {
  if (t && t->t_op == OP_RETURN) return cg_curFunction;
  return callAreaFunc(t);
}

// The text form of a sequence's output: formatted, then expanded on t.
void expandOn(cg_node *t, const char *text) {
  expandTemplate(t, text, 0);
}

uint32_t nothing(cg_node *, uint32_t z, uint32_t) {
  return z;
}

uint32_t selectParamBank(cg_node *t, uint32_t z, uint32_t k) { // 5
  cg_node *c = callOf(t);
  cg_symbol *f = calledFunc(c);
  cg_symbol *a = f ? paramAreaSym(f) : nullptr;
  if (a && a->s_space && !(a->s_track & TR_STACK)) {
    if (c && c->t_op == OP_RETURN)
      selectBank(nullptr, k, a->s_space->v_bank);
    else
      selectBank(c, k, BANK_REQ_OPERAND);
  }
  return z;
}

uint32_t paramAreaName(cg_node *t, uint32_t z, uint32_t) { // 6
  cg_symbol *f = calledFunc(callOf(t));
  cg_symbol *a = f ? paramAreaSym(f) : nullptr;
  if (a) asm_printf("%s", symGetName(a));
  return z;
}

uint32_t paramAreaBankSuffix(cg_node *t, uint32_t z, uint32_t) { // 7
  if (asm_muted()) return z;
  cg_symbol *f = calledFunc(callOf(t));
  cg_symbol *a = f ? paramAreaSym(f) : nullptr;
  if (a && a->s_space && a->s_space->v_bank >= 1 && writer_chip)
    asm_printf("^0%Xh", chip_bankToAddr(writer_chip, (uint32_t)a->s_space->v_bank));
  return z;
}

// Label facts: the select-register state recorded at a label, by (label
// number, level).
std::map<std::pair<int64_t, uint32_t>, cg_node *> labelFacts;
uint32_t factsLevel() {
  const cg_symbol *f = cg_curFunction;
  if (f && (f->s_track & TR_STACK)) return 1;
  return int_getLevelMask();
}
uint32_t factsPut(cg_node *t, uint32_t z, uint32_t) { // 8
  seq_noteLabelFacts(t);
  return z;
}
uint32_t factsGet(cg_node *t, uint32_t z, uint32_t k) { // 9
  if (asm_muted() || !t) return z;
  int32_t b0 = currentBank();
  uint64_t known, values;
  if (!seq_labelFacts(t, &known, &values)) return z;
  uint64_t sk = bankKnown, sv = bankValues;
  bankKnown = known;
  bankValues = values;
  int32_t b1 = currentBank();
  bankKnown = sk;
  bankValues = sv;
  if (b1 != BANK_UNKNOWN && b1 != b0) selectBank(t, k, b1);
  return z;
}

uint32_t symName(cg_node *t, uint32_t z, uint32_t) { // 11
  if (t && t->t_sym) asm_printf("%s", symGetName(t->t_sym));
  return z;
}

uint32_t commentWord(cg_node *t, uint32_t z, uint32_t) { // 12
  if (t && t->t_type && (t->t_type->t_quals & Q_VOLATILE)) tmpl_setComment("volatile");
  return z;
}

uint32_t trackCallPtr(cg_node *t, uint32_t z, uint32_t) { // 13
  bankTrackCallPtr(t);
  return z;
}
uint32_t trackCall(cg_node *t, uint32_t z, uint32_t) { // 14
  bankTrackCall(t);
  return z;
}

uint32_t bitWidth(cg_node *t, uint32_t z, uint32_t) { // 15
  while (t && t->t_op != BITFIELD)
    t = t->t_left;
  if (t && t->t_member) asm_printf("%d", (int)t->t_member->s_bitwidth);
  return z;
}

uint32_t btemp1Save(cg_node *, uint32_t z, uint32_t) { // 17
  if (int_getLevelMask() > 1) func_saveBtemp1 = !isEnhancedKOR14(writer_chip);
  return z;
}

uint32_t levelPrefix(cg_node *, uint32_t z, uint32_t) { // 18
  if (!asm_muted()) asm_printf("%s", int_levelPrefix(int_getLevelMask()));
  return z;
}

// E20..E27: skips on byte k of the constant.
uint32_t byteSkip(cg_node *t, uint32_t z, int k, bool carry) {
  uint32_t b = t ? (uint32_t)(((uint64_t)t->t_val >> (8 * k)) & 0xff) : 0;
  if (b == 0xff)
    expandOn(t, carry ? "skipc" : "skipnc");
  else {
    char buf[48];
    snprintf(buf, sizeof buf, "%s\nmovlw %u", carry ? "skipnc" : "skipc", b + 1);
    expandOn(t, buf);
  }
  return z;
}
template <int K> uint32_t skipC(cg_node *t, uint32_t z, uint32_t) {
  return byteSkip(t, z, K, true);
}
template <int K> uint32_t skipNC(cg_node *t, uint32_t z, uint32_t) {
  return byteSkip(t, z, K, false);
}

template <int N> uint32_t literalWord(cg_node *t, uint32_t z, uint32_t k) { // 32..38
  bool lit = isLiteralOperand(t, k);
  static const char *const words[][2] = {{"wf", "lw"}, {"f", "lw"},       {",w", ""}, {",f", ""},
                                         {"", ""},     {"incf", "movlw"}, {"", "+1"}};
  asm_printf("%s", words[N - 32][lit]);
  return z;
}

uint32_t absAddr(cg_node *t, uint32_t z, uint32_t) { // 36
  if (t && t->t_sym) asm_printf("0x%lX", (unsigned long)t->t_sym->s_absaddr);
  return z;
}

uint32_t selectOperand(cg_node *t, uint32_t z, uint32_t k) { // 40
  selectBank(t, k, BANK_REQ_OPERAND);
  return z;
}

uint32_t resetBank(cg_node *, uint32_t z, uint32_t) { // 42
  bank_reset();
  return z;
}

uint32_t selectIfSaveCommon(cg_node *t, uint32_t z, uint32_t k) { // 44
  if (func_saveBank == BANK_COMMON) selectBank(t, k, BANK_REQ_OPERAND);
  return z;
}

} // namespace

void emitBankSuffix(int32_t b, bool low) {
  uint32_t size = isAnyKOR12(writer_chip) ? 0x20 : 0x80;
  if (b >= 1) {
    uint32_t v = (uint32_t)b * size;
    asm_printf("^0%Xh", low ? v & 0xff : v);
  } else if (b <= -2) {
    asm_printf("&0%xh", size - 1);
  }
}

namespace {
uint32_t bankSuffixFull(cg_node *t, uint32_t z, uint32_t k) { // 45
  if (!asm_muted()) emitBankSuffix(bankOfOperand(t, k), false);
  return z;
}
uint32_t bankSuffixLow(cg_node *t, uint32_t z, uint32_t k) { // 56
  if (!asm_muted()) emitBankSuffix(bankOfOperand(t, k), true);
  return z;
}
uint32_t lowMask(cg_node *, uint32_t z, uint32_t) { // 46
  if (!asm_muted()) asm_printf("&0ffh");
  return z;
}

int32_t indirectBank;
uint32_t indirectOf(cg_node *t, uint32_t z, uint32_t k) { // 47
  if (!isKOR14(writer_chip)) return z;
  indirectBank = t && t->t_op == ID ? bankOfNode(t) : bankOfOperand(t, k);
  selectIndirectBank(indirectBank);
  return z;
}
uint32_t indirectOfNode(cg_node *t, uint32_t z, uint32_t) { // 50
  if (isAnyKOR12(writer_chip)) return z;
  indirectBank = bankOfOperandNode(t);
  if (isKOR14(writer_chip))
    selectIndirectBank(indirectBank);
  else if (isEnhancedKOR14(writer_chip))
    loadBankPair(indirectBank);
  return z;
}
uint32_t indirectStar(cg_node *t, uint32_t z, uint32_t k) { // 49
  if (t && t->t_op == ID && t->t_sym && (t->t_sym->s_track & TR_STACK)) return z;
  DB_ASSERT(t && t->t_op == STAR);
  return t ? indirectOfNode(t->t_left, z, k) : z;
}
uint32_t forgetIrp(cg_node *, uint32_t z, uint32_t) { // 51
  if (isKOR14(writer_chip)) bankTrackForget(TRK_IRP);
  return z;
}
uint32_t bankPairWord(cg_node *t, uint32_t z, uint32_t) { // 52
  if (isAnyKOR12(writer_chip)) return z;
  indirectBank = bankOfOperandNode(t);
  if (indirectBank >= 0)
    asm_printf("0x%X", (unsigned)(indirectBank >> 1));
  else
    asm_printf("0x00");
  return z;
}
uint32_t fsrHigh(cg_node *t, uint32_t z, uint32_t k) { // 53
  if (isEnhancedKOR14(writer_chip)) loadFsrHigh(t, k, indirectBank);
  return z;
}
uint32_t zeroWord(cg_node *, uint32_t z, uint32_t) { // 54
  if (isEnhancedKOR14(writer_chip)) asm_printf("0");
  return z;
}

constexpr uint64_t kAllButLevels = 0xfffffffffff00fffull;
uint32_t forgetLowLevel(cg_node *, uint32_t z, uint32_t) { // 55
  const cg_symbol *f = cg_curFunction;
  if (cg_opt.optLevel < 2 && (!f || !(f->s_track & TR_STACK))) bankTrackForget(kAllButLevels);
  return z;
}

bool singleBit(const cg_node *t, uint32_t *pos) {
  if (!t || t->t_op != CONST) return false;
  uint64_t v = (uint64_t)t->t_val;
  if (!v || (v & (v - 1))) return false;
  uint32_t p = 0;
  while (!(v & 1)) {
    v >>= 1;
    p++;
  }
  *pos = p;
  return true;
}
uint32_t bitByte(cg_node *t, uint32_t z, uint32_t) { // 58
  uint32_t p;
  if (singleBit(t, &p)) asm_printf("%u", p / 8);
  return z;
}
uint32_t bitInByte(cg_node *t, uint32_t z, uint32_t) { // 59
  uint32_t p;
  if (singleBit(t, &p)) asm_printf("%u", p % 8);
  return z;
}

uint32_t forgetAll(cg_node *, uint32_t z, uint32_t) { // 60
  bank_reset();
  bankTrackForget(kAllButLevels);
  return z;
}
uint32_t newline(cg_node *t, uint32_t z, uint32_t) { // 61
  expandOn(t, "\n");
  return z;
}
uint32_t forgetFsrBits(cg_node *, uint32_t z, uint32_t) { // 62
  if (isKOR12(writer_chip)) bankTrackForget(0xfffffffffff00700ull);
  return z;
}
uint32_t commonBankSel(cg_node *t, uint32_t z, uint32_t k) { // 63
  if (!isKOR12E(writer_chip) || !writer_chip) return z;
  uint32_t last = chip_getLastBank(writer_chip);
  if (writer_chip->banks <= last + 1) return z;
  uint64_t m = chip_getBankSelMask(writer_chip);
  if (!(bankTrackKnown(m) && bankTrackValue(m) <= last)) selectBank(t, k, BANK_REQ_COMMONBANK);
  return z;
}
uint32_t selectUnlessLiteral(cg_node *t, uint32_t z, uint32_t k) { // 66
  if (!isLiteralOperand(t, k)) selectBank(t, k, BANK_REQ_OPERAND);
  return z;
}
template <bool WDT> uint32_t delay(cg_node *t, uint32_t z, uint32_t) { // 70, 71
  cg_node *arg = nullptr;
  if (t && t->t_right) {
    cg_node *r = t->t_right;
    arg = r->t_args && vec_size(r->t_args) ? (cg_node *)vec_elementAt(r->t_args, 0) : r;
  }
  if (arg) genDelay(arg, 0, WDT);
  return z;
}

uint32_t storeWParam(cg_node *t, uint32_t z, uint32_t) { // 77
  DB_ASSERT(t && t->t_funptr);
  if (!t || !t->t_funptr) return z;
  cg_symbol *a = paramAreaSym(t->t_funptr);
  if (!a) return z;
  int32_t b = a->s_space ? a->s_space->v_bank : BANK_UNKNOWN;
  selectBank(nullptr, 0, b);
  if (b == BANK_COMMON)
    asm_printf("movwf\t(%s+%u)\n", symGetName(a), t->t_funptr->s_parsize);
  else
    asm_printf("movwf\t(%s+%u)^0%Xh\n", symGetName(a), t->t_funptr->s_parsize,
               writer_chip && b >= 0 ? chip_bankToAddr(writer_chip, (uint32_t)b) : 0);
  return z;
}

uint32_t pushCallSize(cg_node *t, uint32_t z, uint32_t) { // 69
  if (asm_muted() || !t || t->t_op != CALL) return z;
  cg_symbol *f = calledFunc(t);
  long v = f && retvMemSize(f) ? 0 : (long)(t->t_val < 0 ? -t->t_val : t->t_val);
  asm_printf("movlw %ld\n\tpushw\n", v);
  return z;
}

uint32_t jumpTablePsect(cg_node *t, uint32_t z, uint32_t) { // 78
  if (!t || !t->t_funptr) return z;
  usePsect(t->t_funptr, psect_row(PSK_JMPTAB), 0);
  if (!asm_muted() && !cg_opt.featureScan && *psect_lastName()) writePsectDirective(true);
  return z;
}
uint32_t textPsect(cg_node *, uint32_t z, uint32_t) { // 79
  if (cg_curFunction) usePsect(cg_curFunction, psect_row(PSK_TEXT), 0);
  return z;
}

// Software-stack accounting around calls of reentrant functions: incstack
// follows the bytes a call leaves on the stack (FSR1).
struct StackCall {
  cg_symbol *f;
  int32_t a, r;
  bool variadic;
};
StackCall stackCall(cg_node *t) {
  StackCall c{calledFunc(t), 0, 0, false};
  if (!t) return c;
  c.a = (int32_t)(t->t_val < 0 ? -t->t_val : t->t_val);
  if (c.f) {
    c.r = (int32_t)retvMemSize(c.f);
    c.variadic = c.f->s_vastart != 0;
  }
  return c;
}
void addfsr(int32_t n) {
#ifdef QV_KOR18
  adjustSoftStack(n);
#else
  asm_printf("\taddfsr fsr1,%d\n", (int)n);
#endif
}
void notePeak(void) {
  if (func_incstack > seq_incstackPeak) seq_incstackPeak = func_incstack;
}
uint32_t stackBefore(cg_node *t, uint32_t z, uint32_t) { // 81
  StackCall c = stackCall(t);
  if (c.f) {
    func_incstack += (int32_t)c.f->s_argfudge;
    notePeak();
  }
  return z;
}
uint32_t stackAfter(cg_node *t, uint32_t z, uint32_t) { // 82
  StackCall c = stackCall(t);
  if (!c.f) return z;
  if (!c.variadic)
    func_incstack -= (int32_t)c.f->s_argfudge;
  else if (c.a < c.r)
    func_incstack -= c.r - c.a;
  return z;
}
uint32_t stackDrop(cg_node *t, uint32_t z, uint32_t) { // 83
  StackCall c = stackCall(t);
  if (!c.f) return z;
  if (!c.variadic) {
    if (c.r && c.r < c.f->s_parmin) addfsr(c.r - c.f->s_parmin);
  } else if (c.r < c.a) {
    asm_printf(";remove extra space pushed: %d\n", (int)(c.r - c.a));
    addfsr(c.r - c.a);
  }
  return z;
}
uint32_t stackPushsp(cg_node *t, uint32_t z, uint32_t) { // 84
  if (t && t->t_op == OP_PUSHSP && t->t_val) {
    func_incstack += (int32_t)t->t_val;
    notePeak();
    addfsr((int32_t)t->t_val);
  }
  return z;
}
uint32_t stackUnused(cg_node *t, uint32_t z, uint32_t) { // 85
  if (!t || !t->t_type || typeSize(t->t_type) <= 4 || (t->t_flag & 0x200000)) return z;
  asm_printf(";remove unused return value\n");
  StackCall c = stackCall(t);
  int32_t r = c.r;
  if (c.f) {
    if (!c.variadic) {
      if (r && r < c.f->s_parmin) r = c.f->s_parmin;
      func_incstack -= (int32_t)c.f->s_argfudge;
    } else {
      int32_t d = r - c.a;
      if (d < 1)
        r = c.a;
      else
        func_incstack -= d;
    }
  }
  func_incstack += (int32_t)t->t_val;
  notePeak();
  if (r) addfsr(-r);
  return z;
}
uint32_t stackAddress(cg_node *t, uint32_t z, uint32_t k) { // 89
  while (t && (t->t_op == OP_PLUS || t->t_op == OP_ADDR))
    t = t->t_left;
  DB_ASSERT(t && t->t_op == CALL);
  if (!t || t->t_op != CALL) return z;
  func_incstack += (int32_t)t->t_val;
  notePeak();
  stackAfter(t, z, k);
  uint32_t size = t->t_type ? typeSize(t->t_type) : 0;
  if (size) addfsr(-(int32_t)size);
  return z;
}

uint32_t ffOrZero(cg_node *t, uint32_t z, uint32_t) { // 87
  asm_printf("%s", !t || t->t_val < 1 ? "0ffh" : "00h");
  return z;
}
uint32_t commonSelect(cg_node *, uint32_t z, uint32_t k) { // 90
  if (writer_chip && !isKOR12(writer_chip) && chip_hasCommonRAM(writer_chip))
    selectBank(nullptr, k, BANK_REQ_ZERO);
  return z;
}
uint32_t typeCode(cg_node *t, uint32_t z, uint32_t) { // 94
  if (asm_muted() || !t || !t->t_left || !t->t_left->t_type) return z;
  const cg_type *ty = t->t_left->t_type;
  uint32_t size = typeSize(ty), code = 0;
  uint8_t a = typeArith(ty);
  if (ty->t_flags & TF_PTR)
    code = 0x30 + size - 1;
  else if (a == AR_SIGNED)
    code = size - 1;
  else if (a == AR_UNSIGNED)
    code = 0x10 + size - 1;
  else if (a == AR_FLOAT)
    code = 0x08 + size - 1;
  asm_printf("0%Xh", code);
  return z;
}
uint32_t btempUsed(cg_node *, uint32_t z, uint32_t) { // 97
  btemp.used = true;
  return z;
}
uint32_t fakeOrName(cg_node *t, uint32_t z, uint32_t) { // 106
  cg_symbol *s = t ? t->t_sym : nullptr;
  if (!s) return z;
  if ((s->s_flags & SF_INTERNAL) && strcmp(symGetName(s), "Fake") == 0)
    asm_printf("0x%lX", (unsigned long)s->s_absaddr);
  else
    asm_printf("%s", symGetName(s));
  return z;
}
uint32_t btempRelease(cg_node *, uint32_t z, uint32_t, uint32_t k) {
  char name[24];
  snprintf(name, sizeof name, "___BTEMP%u", k);
  cg_symbol *s = symLookup(name);
  if (!s || !s->s_space) return z;
  selectBank(nullptr, 0, s->s_space->v_bank);
  uint32_t first = k < 20 ? 12 : k < 28 ? 20 : k < 36 ? 28 : 36;
  for (uint32_t i = first; i < first + 8; i++) {
    snprintf(name, sizeof name, "___BTEMP%u", i);
    if (cg_symbol *g = symLookup(name)) g->s_track &= ~(uint64_t)0x20 /* removed mark */;
  }
  return z;
}
template <uint32_t K> uint32_t btempGroup(cg_node *t, uint32_t z, uint32_t k) { // 212..219
  return btempRelease(t, z, k, K);
}
uint32_t forgetWide(cg_node *t, uint32_t z, uint32_t) { // 300
  if (t && t->t_type && typeSize(t->t_type) > 2) {
    bank_reset();
    bankTrackForget(kAllButLevels);
  }
  return z;
}
// An undefined symbol's "global" line. Muted output (a cover measured or
// tried, not written) writes nothing, like every sequence.
uint32_t globalUndefined(cg_node *t, uint32_t z, uint32_t) { // 301
  if (!asm_muted() && t && t->t_sym && (t->t_sym->s_flags & SF_UNDEFINED))
    asm_printf("\tglobal\t%s\n", symGetName(t->t_sym));
  return z;
}

// Structure copies, byte by byte in ascending order: each form reads a
// byte into W from its source and stores it into its destination.
// Directly addressed sides (objects, members, elements at constant
// addresses) select their banks per access; an indirect side's rule has
// loaded fsr and IRP (fsr is stepped between bytes: a structure lies
// within one bank); the string table's rule has loaded its pair, which
// the routine steps. A structure result lies at the start of a parameter
// area: a call's (the called function's) or, for a return, the current
// function's. The area starts the frame, so a source in the frame never
// lies below its destination.
const char *const fromLeft = "E40Lmovf (L{+i})E45L,w\n",
                  *const fromRight = "E40Rmovf (R{+i})E45R,w\n",
                  *const toLeft = "E40Lmovwf (L{+i})E45L\n", *const fromFsr = "movf indf,w\n",
                  *const toFsr = "movwf indf\n", *const fromTable = "fcall E43N\n",
                  *const fromCallL = "E5Lmovf (E6L+{i})E7L,w\n",
                  *const fromCallR = "E5Rmovf (E6R+{i})E7R,w\n",
                  *const toArea = "E5Nmovwf (E6N+{i})E7N\n", *const stepFsr = "incf fsr,f\n";
struct copy_form {
  int n;
  const char *read, *write, *between, *first;
};
const copy_form copyForms[] = {
    {127, fromRight, toLeft, nullptr, ""},     // object = object
    {129, fromFsr, toLeft, stepFsr, ""},       // object = *p
    {130, fromRight, toFsr, stepFsr, ""},      // *p = object
    {131, fromTable, toLeft, nullptr, "E86N"}, // object = program-memory structure
    {132, fromFsr, toArea, stepFsr, ""},       // return *p
    {133, fromCallR, toFsr, stepFsr, ""},      // *p = f()
    {134, fromTable, toArea, nullptr, "E86N"}, // return of a program-memory structure
};

// The copy on t (an assignment or a return) as one text: per byte the
// form's read and write lines, "{i}" replaced by the byte's number and
// "{+i}" by "+" and the number (nothing for byte 0).
void copyWithForm(cg_node *t, const copy_form &f) {
  const cg_node *src = t->t_op == OP_RETURN ? t->t_left : t->t_right;
  uint32_t n = src && src->t_type ? typeSize(src->t_type) : 0;
  std::string text = f.first;
  for (uint32_t i = 0; i < n; i++) {
    if (i && f.between) text += f.between;
    std::string l = std::string(f.read) + f.write;
    for (size_t p; (p = l.find("{+i}")) != std::string::npos;)
      l.replace(p, 4, i ? "+" + std::to_string(i) : "");
    for (size_t p; (p = l.find("{i}")) != std::string::npos;)
      l.replace(p, 3, std::to_string(i));
    text += l;
  }
  if (asm_lineEmpty()) asm_tabPending(true);
  expandOn(t, text.c_str());
}

template <int N> uint32_t structCopy(cg_node *t, uint32_t z, uint32_t) { // 127, 129..134
  if (!t || !t->t_left || (t->t_op != OP_RETURN && !t->t_right)) return z;
  for (const copy_form &f : copyForms)
    if (f.n == N) copyWithForm(t, f);
  return z;
}

// A copy between two structures behind RAM pointers (E139): fsr serves
// one side at a time, so each byte is read with fsr and IRP loaded from
// the source's address (the right operand's pointer, in memory), kept in
// btemp+0, and written with them loaded from the destination's. The
// bytes go from the last to the first, btemp+1 counting the offset down
// (a structure lies within one bank of at most 128 bytes: the low byte
// plus the offset never carries into IRP, and the count stays below
// 80h until it passes 0). The loop's head forgets the selected bank.
uint32_t indirectCopy(cg_node *t, uint32_t z, uint32_t) { // 139
  if (!t || !t->t_left || !t->t_right) return z;
  uint32_t n = t->t_right->t_type ? typeSize(t->t_right->t_type) : 0;
  if (!n) return z;
  auto load = [](const std::string &p) {
    return "E40" + p + "movf ~0/2" + p + ",w\naddwf btemp+1,w\nmovwf fsr\nbcf status,7\nE40" + p +
           "btfsc ~1/2" + p + ",0\nbsf status,7\n";
  };
  std::string text = "movlw " + std::to_string(n - 1) + "\nmovwf btemp+1\n\buNN0:E60N\n" +
                     load("J10N") + "movf indf,w\nmovwf btemp+0\n" + load("J00N") +
                     "movf btemp+0,w\nmovwf indf\ndecf btemp+1,f\nbtfss btemp+1,7\ngoto uNN0\nE51N";
  if (asm_lineEmpty()) asm_tabPending(true);
  expandOn(t, text.c_str());
  return z;
}

// A structure result on a return (of an object or of a call) or an
// assignment of a call's result to an object.
uint32_t areaCopy(cg_node *t, uint32_t z, uint32_t) { // 128
  if (!t || !t->t_left) return z;
  bool ret = t->t_op == OP_RETURN;
  const cg_node *src = ret ? t->t_left : t->t_right;
  if (!src) return z;
  bool call = src->t_op == CALL;
  copyWithForm(t, {128, ret ? (call ? fromCallL : fromLeft) : fromCallR, ret ? toArea : toLeft,
                   nullptr, ""});
  return z;
}

// Bit-fields: the byte that holds a field (the BITFIELD node's operand,
// written "(L)" with its bank) and the field's place in it. A field is
// read into W shifted down and masked (E135), given a constant bit by bit
// (E136), or given the value in W: masked, shifted up in btemp+0 and
// merged into the byte (E137).
struct bitfield_place {
  uint32_t pos, width, mask;
};
bitfield_place bitfieldOf(const cg_node *b) {
  uint32_t pos = b && b->t_member ? b->t_member->s_bitpos : 0;
  uint32_t w = b && b->t_member ? b->t_member->s_bitwidth : 8;
  if (w == 0 || w > 8) w = 8;
  if (pos + w > 8) pos = 8 - w;
  return {pos, w, (1u << w) - 1};
}
// The field's byte is the BITFIELD's operand ("(L)", selected), or for
// E138 the byte already in W, kept in btemp+0 while the field is taken.
uint32_t bitfieldTake(cg_node *t, uint32_t z, bool inW) {
  if (!t || !t->t_left) return z;
  bitfield_place f = bitfieldOf(t->t_op == BITFIELD ? t : t->t_left);
  const std::string byte = inW ? "btemp+0" : "(L)E45L", sel = inW ? "" : "E40L";
  std::string text = inW ? "movwf btemp+0\n" : "";
  if (f.width == 1) {
    text += "movlw 0\n" + sel + "btfsc " + byte + "," + std::to_string(f.pos) + "\nmovlw 1\n";
  } else {
    uint32_t shift = f.pos >= 4 ? f.pos - 4 : f.pos;
    if (f.pos >= 4)
      text += sel + "swapf " + byte + ",w\n";
    else if (!inW)
      text += sel + "movf " + byte + ",w\n";
    if (shift) {
      if (!inW || f.pos >= 4) text += "movwf btemp+0\n";
      for (uint32_t i = 1; i < shift; i++)
        text += "rrf btemp+0,f\n";
      text += "rrf btemp+0,w\n";
    }
    text += "andlw " + std::to_string(f.mask) + "\n";
  }
  if (asm_lineEmpty()) asm_tabPending(true);
  expandOn(t, text.c_str());
  return z;
}
uint32_t bitfieldRead(cg_node *t, uint32_t z, uint32_t) { // 135 (on the field or its conversion)
  return bitfieldTake(t, z, false);
}
uint32_t bitfieldReadW(cg_node *t, uint32_t z, uint32_t) { // 138 (the field's byte in W)
  return bitfieldTake(t, z, true);
}
uint32_t bitfieldSet(cg_node *t, uint32_t z, uint32_t) { // 136
  if (!t || !t->t_left || !t->t_right) return z;
  bitfield_place f = bitfieldOf(t->t_left);
  std::string text;
  for (uint32_t i = 0; i < f.width; i++)
    text += std::string("E40L") + ((t->t_right->t_val >> i) & 1 ? "bsf" : "bcf") + " (L)E45L," +
            std::to_string(f.pos + i) + "\n";
  if (asm_lineEmpty()) asm_tabPending(true);
  expandOn(t, text.c_str());
  return z;
}
uint32_t bitfieldStore(cg_node *t, uint32_t z, uint32_t) { // 137
  if (!t || !t->t_left) return z;
  bitfield_place f = bitfieldOf(t->t_left);
  std::string text = "andlw " + std::to_string(f.mask) + "\nmovwf btemp+0\n";
  uint32_t shift = f.pos;
  if (shift >= 4) {
    text += "swapf btemp+0,f\n";
    shift -= 4;
  }
  for (uint32_t i = 0; i < shift; i++)
    text += "movf btemp+0,w\naddwf btemp+0,f\n";
  text += "E40Lmovf (L)E45L,w\nandlw " + std::to_string(0xffu & ~(f.mask << f.pos)) +
          "\niorwf btemp+0,w\nmovwf (L)E45L\n";
  if (asm_lineEmpty()) asm_tabPending(true);
  expandOn(t, text.c_str());
  return z;
}

// The dispatch table, sorted by number.
const eseq_row table[] = {
    {1, nothing},           {3, nothing},           {4, nothing},
    {5, selectParamBank},   {6, paramAreaName},     {7, paramAreaBankSuffix},
    {8, factsPut},          {9, factsGet},          {11, symName},
    {12, commentWord},      {13, trackCallPtr},     {14, trackCall},
    {15, bitWidth},         {17, btemp1Save},       {18, levelPrefix},
    {20, skipC<0>},         {21, skipC<1>},         {22, skipC<2>},
    {23, skipC<3>},         {24, skipNC<0>},        {25, skipNC<1>},
    {26, skipNC<2>},        {27, skipNC<3>},        {32, literalWord<32>},
    {33, literalWord<33>},  {34, literalWord<34>},  {35, literalWord<35>},
    {36, absAddr},          {37, literalWord<37>},  {38, literalWord<38>},
    {40, selectOperand},    {42, resetBank},        {44, selectIfSaveCommon},
    {45, bankSuffixFull},   {46, lowMask},          {47, indirectOf},
    {49, indirectStar},     {50, indirectOfNode},   {51, forgetIrp},
    {52, bankPairWord},     {53, fsrHigh},          {54, zeroWord},
    {55, forgetLowLevel},   {56, bankSuffixLow},    {58, bitByte},
    {59, bitInByte},        {60, forgetAll},        {61, newline},
    {62, forgetFsrBits},    {63, commonBankSel},    {66, selectUnlessLiteral},
    {69, pushCallSize},     {70, delay<false>},     {71, delay<true>},
    {75, nothing},          {77, storeWParam},      {78, jumpTablePsect},
    {79, textPsect},        {81, stackBefore},      {82, stackAfter},
    {83, stackDrop},        {84, stackPushsp},      {85, stackUnused},
    {87, ffOrZero},         {89, stackAddress},     {90, commonSelect},
    {94, typeCode},         {97, btempUsed},        {106, fakeOrName},
    {126, nothing},         {127, structCopy<127>}, {128, areaCopy},
    {129, structCopy<129>}, {130, structCopy<130>}, {131, structCopy<131>},
    {132, structCopy<132>}, {133, structCopy<133>}, {134, structCopy<134>},
    {135, bitfieldRead},    {136, bitfieldSet},     {137, bitfieldStore},
    {138, bitfieldReadW},   {139, indirectCopy},    {212, btempGroup<12>},
    {213, btempGroup<13>},  {214, btempGroup<14>},  {215, btempGroup<15>},
    {216, btempGroup<16>},  {217, btempGroup<17>},  {218, btempGroup<18>},
    {219, btempGroup<19>},  {300, forgetWide},      {301, globalUndefined},
};

bool isLiteralTree(const cg_node *t) {
  while (t) {
    switch (t->t_op) {
    case OP_SIZEOFT:
    case OP_ADDR:
    case CONST:
    case FCONST:
      return true;
    case OP_PLUS:
    case OP_MINUS:
    case OP_SHR:
      if (!t->t_left || (t->t_left->t_nrules && isRamTemp(t->t_left->t_ret[0])) ||
          !isLiteralTree(t->t_left))
        return false;
      t = t->t_right;
      break;
    case CONV:
    case OP_PUSH:
      t = t->t_left;
      break;
    case OP_SEQ:
      t = t->t_right;
      break;
    case ASSIGN:
      t = t->t_nrules && (cgen_rule(t->t_rules[0]).r_flags & RF_LINHERIT) ? t->t_left : t->t_right;
      break;
    case ID:
      return t->t_val > 0;
    default:
      return false;
    }
  }
  return false;
}

} // namespace

const eseq_row *eseq_table(uint32_t *count) {
  *count = sizeof table / sizeof table[0];
  return table;
}

cg_symbol *callAreaFunc(const cg_node *call) {
  if (!call || !call->t_left) return nullptr;
  if (call->t_left->t_op == ID) return call->t_left->t_sym;
  if (call->t_left->t_op != STAR) return nullptr;
  // The targets of one pointer share their parameter area's location.
  for (cg_symbol *f : callTargets(call, cg_curFunction))
    if (!(f->s_flags & SF_INTERNAL)) return f;
  return nullptr;
}

bool isLiteralOperand(const cg_node *t, uint32_t k) {
  if (!t) return false;
  if (t->t_nrules && isRamTemp(t->t_ret[k < t->t_nrules ? k : t->t_nrules - 1])) return false;
  return isLiteralTree(t);
}

void seq_noteLabelFacts(cg_node *t) {
  if (asm_muted() || !t) return;
  t->t_facts[0] = bankKnown;
  t->t_facts[1] = bankValues;
  if (cg_curFunction) labelFacts[{t->t_val, factsLevel()}] = t;
}

bool seq_labelFacts(const cg_node *t, uint64_t *known, uint64_t *values) {
  if (!t || !cg_curFunction) return false;
  auto it = labelFacts.find({t->t_val, factsLevel()});
  if (it == labelFacts.end()) return false;
  *known = it->second->t_facts[0];
  *values = it->second->t_facts[1];
  return true;
}

uint32_t doExtraSpecial(cg_node *node, int n, uint32_t zero, uint32_t ruleIndex) {
#ifdef QV_KOR18
  // The 18-series rules number their sequences by the target's own table;
  // the few whose action is the shared one of the same number run it.
  if (eseq18_run(node, n, &zero, ruleIndex)) return zero;
  if (!eseq18_sharedAction(n)) {
    alert_num(679, n);
    return zero;
  }
#endif
  const eseq_row *end = table + sizeof table / sizeof table[0];
  const eseq_row *r =
      std::lower_bound(table, end, n, [](const eseq_row &a, int v) { return a.n < v; });
  if (r == end || r->n != n) {
    if (const eseq_row *w = eseqw_find(n)) return w->fn(node, zero, ruleIndex);
    alert_num(679, n);
    return zero;
  }
  return r->fn(node, zero, ruleIndex);
}
