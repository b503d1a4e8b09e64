// Bank selection per core.
#include "bank.h"
#include "cg.h"
#include "chipinfo.h"
#include "code.h"
#include "func.h"
#include "match.h"
#include "optim/optim.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "psect.h"
#include "reader.h"
#include "reg.h"
#include "seq.h"
#include "space.h"
#include "sym.h"
#include "testopts.h"
#include "types.h"

namespace {

// Owners of the current selection besides symbols.
const cg_symbol commonOwnerObj{}, saveOwnerObj{};
const cg_symbol *const COMMON_OWNER = &commonOwnerObj;
const cg_symbol *const SAVE_OWNER = &saveOwnerObj;

int32_t curBank = BANK_UNKNOWN;
const cg_symbol *curOwner;
int32_t commonBank; // enhanced baseline: the last bank at or below the last common-RAM bank

const chipinfo_t *chip() {
  return writer_chip;
}
uint32_t banks() {
  return chip() ? chip()->banks : 1;
}
uint32_t bankSize() {
  return isAnyKOR12(chip()) ? 0x20 : 0x80;
}
bool level2() {
  return cg_opt.optLevel >= 2;
}

// The symbol's qualifier bank: bank0..bank3, near (-1), else unknown.
int32_t qualBank(const cg_symbol *s) {
  uint64_t q = s->s_type ? s->s_type->t_quals : 0;
  for (int32_t b = 0; b < 4; b++)
    if (q & ((uint64_t)Q_BANK0 << b)) return b;
  if (q & Q_NEAR) return BANK_COMMON;
  return BANK_UNKNOWN;
}

bool inCommonRange(uint32_t addr) {
  const chipinfo_t *c = chip();
  if (!c || !c->common) return false;
  for (uint32_t i = 0; i < vec_size(c->common); i++) {
    const chip_range *r = (const chip_range *)vec_elementAt(c->common, i);
    if (addr >= r->lo && addr <= r->hi) return true;
  }
  return false;
}

// An absolute identifier whose address needs no selection (level 2 and up).
bool unbankedId(const cg_node *n) {
  if (!level2() || !n || n->t_op != ID || !n->t_sym || !(n->t_sym->s_flags & SF_ABSADDR))
    return false;
  return bankUnbankedAddr((uint32_t)n->t_sym->s_absaddr);
}

// The bank-bit selectors: one bcf/bsf line per bank bit, left out when
// the tracking knows the bit has the wanted value (on KOR14 at level 1
// only when the whole bank is the one selected). Forced selection writes
// every bit between "asmopt push/off" and "asmopt pop".
struct BitSelector {
  const char *format; // b%cf line with the bit, its name number, value, word and bank
  uint32_t bitBase;   // first bit number in the register
  uint32_t nameBase;  // first number of the bits' names
  bool wholeBank;     // KOR14: below level 2 keep a bit only when b is the current bank
};
const BitSelector kor12Bits = {"\tb%cf\tfsr,%u\t;FSR%u=%d,%s select bank%d\n", 5, 5, false};
const BitSelector kor14Bits = {"\tb%cf\tstatus, %u\t;RP%u=%d,%s select bank%d\n", 5, 0, true};

void selectBits(const BitSelector &sel, const cg_node *n, int32_t b, bool force, uint32_t nbits) {
  if (b == BANK_COMMON || banks() <= 1 || unbankedId(n)) return;
  int32_t cur = (bankTrackKnown(TRK_RP0) && bankTrackValue(TRK_RP0) ? 1 : 0) +
                (bankTrackKnown(TRK_RP1) && bankTrackValue(TRK_RP1) ? 2 : 0);
  if (force) asm_printf("asmopt push\nasmopt off\n");
  for (uint32_t k = 0; k < nbits; k++) {
    uint64_t bit = TRK_RP0 << k;
    bool want = (b >> k) & 1;
    if (!force && bankTrackKnown(bit) && (bankTrackValue(bit) != 0) == want &&
        (!sel.wholeBank || level2() || b == cur))
      continue;
    asm_printf(sel.format, want ? 's' : 'c', sel.bitBase + k, sel.nameBase + k, want,
               force ? " force" : "", b);
    bankTrackSet(bit, want ? bit : 0);
  }
  if (force) asm_printf("asmopt pop\n");
}

// The movlb selectors of the enhanced cores.
void writeMovlb(int32_t b, bool force) {
  uint64_t mask = chip() ? chip_getBankSelMask(chip()) : 0xff;
  if (!force && bankTrackKnown(mask) && bankTrackValue(mask) == ((uint64_t)b & mask)) return;
  if (force) asm_printf("asmopt push\nasmopt off\n");
  asm_printf("\tmovlb %d\t;%s select bank%d\n", b, force ? " force" : "", b);
  if (force) asm_printf("asmopt pop\n");
  bankTrackSet(mask, (uint64_t)b & mask);
}

void selKor12E(int32_t b, bool force) {
  uint32_t last = chip() ? chip_getLastBank(chip()) : 0;
  if (b == BANK_REQ_COMMONBANK) {
    b = commonBank;
  } else if (b == BANK_COMMON) {
    if (banks() <= last + 1) return;
    b = commonBank;
  } else {
    if (banks() <= 1) return;
    if ((uint32_t)b <= last) commonBank = b;
  }
  writeMovlb(b, force);
}

void selKor14E(const cg_node *n, int32_t b, bool force) {
  if (b == BANK_COMMON || banks() <= 1 || unbankedId(n)) return;
  writeMovlb(b, force);
}

// The bank bits of the run's core.
uint64_t coreBankBits() {
  if (isEnhancedKOR12(chip()) || isEnhancedKOR14(chip()))
    return chip() ? chip_getBankSelMask(chip()) : 0xff;
  return TRK_RP0 | TRK_RP1 | TRK_FSR7;
}

void coreSelect(const cg_node *n, int32_t b, bool force) {
  if (isEnhancedKOR14(chip()))
    selKor14E(n, b, force);
  else if (isEnhancedKOR12(chip()))
    selKor12E(b, false);
  else if (isKOR12(chip()))
    selectBits(kor12Bits, n, b, false, banks() >= 5 ? 3 : banks() >= 3 ? 2 : 1);
  else
    selectBits(kor14Bits, n, b, false, banks() >= 3 ? 2 : 1);
}

bool trackingMode() {
  const cg_symbol *f = cg_curFunction;
  bool minq = f && f->s_type && (f->s_type->t_quals & Q_MINQCG);
  return minq && !testopts_get(TESTOPT_OLDBANKING).on;
}

void bankselPath(const cg_node *n) {
  const cg_symbol *s = n->t_sym;
  uint64_t serial = (uint64_t)s->s_serial << 20;
  if (bankTrackKnown(TRK_SERIAL) && bankTrackValue(TRK_SERIAL) == (serial & TRK_SERIAL)) return;
  bool bit = s->s_type && s->s_type->t_item == 0 && s->s_type->t_code &&
             s->s_type->t_code[0] == 'b' && !s->s_type->t_code[1];
  if (bit)
    asm_printf("\tbanksel\t(%s/8)&07fh\n", symGetName(s));
  else
    asm_printf("\tbanksel\t%s\n", symGetName(s));
  bankTrackForget(coreBankBits() & ~TRK_FSR7 | (isKOR12(chip()) ? TRK_FSR7 : 0));
  bankTrackSet(TRK_SERIAL, serial);
}

} // namespace

bool bankUnbankedAddr(uint32_t addr) {
  if (inCommonRange(addr)) return true;
  if (isEnhancedKOR14(chip())) return addr < 8192 && addr % 128 < 12;
  if (isAnyKOR12(chip())) return addr < 5;
  uint32_t m = addr % 128;
  return m == 0 || m == 2 || m == 3 || m == 4 || m == 10;
}

int32_t bankOfAddrSym(const cg_symbol *s) {
  const cg_symbol *b = s;
  uint64_t addr = s->s_absaddr;
  while (b->s_basis) {
    b = b->s_basis;
    addr = b->s_absaddr + s->s_basisoff;
  }
  if (s->s_type && s->s_type->t_code && s->s_type->t_code[0] == 'b' && !s->s_type->t_code[1])
    addr /= 8;
  return chip() ? (int32_t)chip_addrToBank(chip(), (uint32_t)addr) : 0;
}

namespace {
// An assignment or compound assignment whose value is read where it was
// stored lies in its destination's bank.
bool storesIntoLeft(const cg_node *n) {
  switch (n->t_op) {
  case ASSIGN:
  case OP_APLUS:
  case OP_AMINUS:
  case OP_AAND:
  case OP_AOR:
  case OP_AXOR:
    return true;
  default:
    return false;
  }
}
} // namespace

int32_t bankOfNode(const cg_node *n, const cg_symbol **owner) {
  const cg_symbol *o = nullptr;
  int32_t b = BANK_UNKNOWN;
  while (n && (n->t_op == BITFIELD || n->t_op == OP_ADDR || n->t_op == STAR || n->t_op == OP_PLUS ||
               n->t_op == MEMBER || storesIntoLeft(n)))
    n = n->t_left;
  if (n && n->t_op == CALL) {
    cg_symbol *f = callAreaFunc(n);
    cg_symbol *a = f ? paramAreaSym(f) : nullptr;
    o = a;
    b = a && a->s_space ? a->s_space->v_bank : BANK_UNKNOWN;
  } else if (n && n->t_op == ID && n->t_sym) {
    const cg_symbol *s = n->t_sym;
    o = s;
    // A tracked value lives in a register, unless the symbol was also
    // given a memory home (a parameter that arrives in W and is stored on
    // entry): then its accesses go to that memory and need its bank.
    if ((s->s_track & TR_KNOWN) == TR_KNOWN && !s->s_space) {
      b = BANK_COMMON;
    } else if (s->s_flags & SF_ABSADDR) {
      uint64_t addr = s->s_absaddr;
      if (addr == 11 || (level2() && bankUnbankedAddr((uint32_t)addr))) {
        b = BANK_COMMON;
        o = COMMON_OWNER;
      } else {
        b = bankOfAddrSym(s);
      }
    } else {
      b = qualBank(s);
      if (s->s_space) b = s->s_space->v_bank;
    }
  }
  if (owner) *owner = o;
  return b;
}

int32_t bankOfOperandNode(const cg_node *n) {
  while (n && (n->t_op == OP_PLUS || n->t_op == BITFIELD))
    n = n->t_left;
  if (!n) return BANK_UNKNOWN;
  if (n->t_op == CONST) return (int32_t)(n->t_val / 128);
  if (n->t_op == OP_ADDR) return bankOfNode(n);
  // A pointer whose targets are known: the bank pair they lie in (its
  // lower bank) when there is one, common memory, or bank 0 for null.
  if (const ptr_target *p = n->t_point) {
    if (ptr_hasFlag(p, PF_COMMON)) return BANK_COMMON;
    int32_t pair = -1;
    uint32_t pairs = 0;
    for (uint32_t b = 0; b < banks(); b += 2)
      if (ptr_hasBank(p, b) || ptr_hasBank(p, b + 1)) {
        if (pair < 0) pair = (int32_t)b;
        pairs++;
      }
    if (pairs == 1) return pair;
    if (!pairs && ptr_hasFlag(p, PF_NULL)) return 0;
  }
  if (n->t_op == ID && n->t_sym) {
    const cg_symbol *s = n->t_sym;
    if (s->s_storage == 1 || s->s_storage == 2) return func_saveBank;
    bool aggregate = s->s_type && (s->s_type->t_item != 0 || s->s_type->t_members);
    if (aggregate && !(s->s_flags & SF_ABSADDR) && s->s_space) {
      int32_t b = s->s_space->v_bank;
      if (b >= (int32_t)banks()) return BANK_UNKNOWN;
      return b;
    }
  }
  return BANK_UNKNOWN;
}

int32_t bankOfOperand(const cg_node *n, uint32_t operand) {
  uint32_t k = operand < 9 ? operand : 0;
  while (n && n->t_op == CONV && n->t_nrules && n->t_ret[k] < TEMPREG && n->t_left) {
    n = n->t_left;
    k = n->t_nrules ? n->t_nrules - 1 : 0;
  }
  if (!n) return BANK_UNKNOWN;
  uint32_t reg = n->t_nrules ? n->t_ret[k < n->t_nrules ? k : 0] : 0;
  if (reg >= TEMPREG) return func_saveBank;
  if (reg && n->t_op != BITFIELD && n->t_op != CALL) return BANK_COMMON;
  return bankOfNode(n);
}

void selectBank(cg_node *node, uint32_t operand, int32_t request) {
  bool tracking = trackingMode();
  int32_t b = request;
  const cg_symbol *owner = nullptr;
  cg_node *n = node;
  if (request == BANK_REQ_ZERO) {
    b = 0;
  } else if (request == BANK_REQ_SAVEAREA) {
    b = func_saveBank;
    owner = SAVE_OWNER;
  } else if (request == BANK_REQ_OPERAND) {
    if (!n) {
      if (tracking) bank_reset();
      return;
    }
    uint32_t k = operand < 9 ? operand : 0;
    uint32_t reg = n->t_nrules ? n->t_ret[k < n->t_nrules ? k : n->t_nrules - 1] : 0;
    if (reg >= TEMPREG) {
      b = func_saveBank;
      owner = SAVE_OWNER;
    } else {
      // Through conversions the operand is the converted node as its last
      // rule left it; otherwise the node at the rule the template names (a
      // chain rule after it may have loaded the object into W).
      bool converted = false;
      while (n->t_op == CONV && n->t_left) {
        n = n->t_left;
        converted = true;
      }
      if (converted) reg = n->t_nrules ? n->t_ret[n->t_nrules - 1] : 0;
      if (!reg || n->t_op == BITFIELD || n->t_op == CALL || n->t_op == ID) {
        b = bankOfNode(n, &owner);
        if (b == BANK_COMMON && !owner) owner = COMMON_OWNER;
      } else {
        b = BANK_COMMON;
        owner = COMMON_OWNER;
      }
    }
  }
  bool force = false;
  if (tracking) {
    if (request == BANK_REQ_ZERO) {
      // unforced, selection unchanged
    } else if (request == BANK_REQ_COMMONBANK) {
      bank_reset();
      force = true;
    } else if ((curOwner && curOwner == owner && curBank != BANK_UNKNOWN && curBank == b) ||
               owner == COMMON_OWNER) {
      // unchanged
    } else {
      curBank = b;
      curOwner = owner;
      if (b == BANK_COMMON) b = 0;
      force = true;
    }
  }
  if (b == BANK_UNKNOWN && n && n->t_op == ID && n->t_sym) {
    bankselPath(n);
    return;
  }
  if (b < BANK_COMMON && b != BANK_REQ_COMMONBANK) return;
  if (b == BANK_REQ_COMMONBANK && !isEnhancedKOR12(chip())) b = BANK_UNKNOWN;
  if (b == BANK_UNKNOWN) return;
  bankTrackForget(TRK_SERIAL);
  if (isEnhancedKOR14(chip()))
    selKor14E(n, b, force);
  else
    coreSelect(n, b, false);
}

void bank_reset(void) {
  curBank = BANK_UNKNOWN;
  curOwner = nullptr;
}

int32_t currentBank(void) {
  if (isEnhancedKOR12(chip()) || isEnhancedKOR14(chip())) {
    uint64_t m = coreBankBits();
    return bankTrackKnown(m) ? (int32_t)bankTrackValue(m) : BANK_UNKNOWN;
  }
  if (!bankTrackKnown(TRK_RP0 | TRK_RP1)) return BANK_UNKNOWN;
  return (bankTrackValue(TRK_RP0) ? 1 : 0) + (bankTrackValue(TRK_RP1) ? 2 : 0);
}

void selectIndirectBank(int32_t b) {
  if (banks() <= 1 || b == BANK_COMMON || b == BANK_UNKNOWN) return;
  bool want = (b >> 1) & 1;
  if (bankTrackKnown(TRK_IRP) && (bankTrackValue(TRK_IRP) != 0) == want) return;
  asm_printf("\tb%cf\tstatus, 7\t;select IRP bank%d\n", want ? 's' : 'c', b);
  bankTrackSet(TRK_IRP, want ? TRK_IRP : 0);
}

void loadFsrHigh(const cg_node *n, uint32_t operand, int32_t b) {
  uint32_t k = operand < 9 ? operand : 0;
  bool fsr0 = n && n->t_nrules && n->t_ret[k < n->t_nrules ? k : 0] == REG_FSR0;
  if (b > 1 && banks() > 1)
    asm_printf("\tmovwf %s\t\n", fsr0 ? "fsr0h" : "fsr1h");
  else
    asm_printf("\tclrf %s\t\n", fsr0 ? "fsr0h" : "fsr1h");
}

void loadBankPair(int32_t b) {
  if (b == BANK_COMMON || banks() <= 1 || b / 2 == 0 || asm_muted()) return;
  asm_printf("\tmovlw %d\t; select bank%d/%d\n", b / 2, b, b + 1);
}

namespace {
void hookReset() {
  bank_reset();
}
void hookSelect(int32_t b) {
  selectBank(nullptr, 0, b);
}
void hookForget(uint64_t m) {
  bankTrackForget(m);
}
void hookSet(uint64_t m, uint64_t v) {
  bankTrackSet(m, v);
}
} // namespace

void bank_installWriterHooks(void) {
  writer_bank.reset = hookReset;
  writer_bank.select = hookSelect;
  writer_bank.forget = hookForget;
  writer_bank.set = hookSet;
  writer_bank.known = bankTrackKnown;
  writer_bank.value = bankTrackValue;
  writer_bank.funcEntry = bankTrackFuncEntry;
}
