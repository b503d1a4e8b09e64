// 18-series instruction statements: operand forms, tails, RAM-access
// resolution and the op each statement makes.
#include "insn18.h"
#include "alert.h"
#include "chip.h"
#include "chipinfo.h"
#include "gram.h"
#include "keywords.h"
#include "ops.h"
#include "symbols.h"
#include "tokens.h"

// Turns the parsed pieces of an instruction statement into one op. The mnemonic arrives as a
// packed group and opcode, the tail functions reduce what follows the operands to destination and
// access bits, and the statement actions create the op, store its operands and merge small fields
// into the opcode. A "c:" prefix travels apart from these values, in a file-wide flag that is set
// while the operand is read, used when RAM access is resolved and cleared when a statement starts.
insn18_options insn18_opt;

// "c:" written in the statement being read.
static bool access_seen;

int64_t gr18_mnem(int kind, int64_t code) {
  check_insn();
  access_seen = false;
  return G18M(kind, code);
}

// Clears the mark as gr18_mnem does, so a "c:" from an earlier literal or address statement, whose
// actions do not clear it, cannot reach the next one.
void gr18_check_x(void) {
  access_seen = false;
  if (!insn18_opt.xinst) check_insn();
}

// Passes the value through untouched; the mark takes effect only when resolve_access runs for the
// same statement.
asm_value *gr18_access(asm_value *v) {
  access_seen = true;
  return v;
}

static int mnem_kind(int64_t m) {
  return (int)(m >> 16);
}
static uint16_t mnem_code(int64_t m) {
  return (uint16_t)(m & 0xFFFF);
}

// ---- tails ----

static bool is_num(int64_t t) {
  return (t & G18T_NUM) != 0;
}
static int64_t num_of(int64_t t) {
  return t & 0xFFFF;
}

// An integer destination: 0 w, 1 f, else 876 and f.
static int64_t int_dest(int64_t t) {
  if (num_of(t) == 0) return G18T_W;
  if (num_of(t) != 1) alert_num(876);
  return G18T_F;
}

// An integer access: 0 access, 1 banked, else 876 and banked.
static int64_t int_access(int64_t t) {
  if (num_of(t) == 0) return G18T_C;
  if (num_of(t) != 1) alert_num(876);
  return G18T_B;
}

static bool is_dest(int64_t t) {
  return t == G18T_W || t == G18T_F;
}
static bool is_access(int64_t t) {
  return t == G18T_B || t == G18T_C;
}

// b is 0 when one item was written. Letters may come in either order, but integers are destination
// first: 0 and 1 give G18T_W | G18T_B, 0x50000. A letter mixed with an integer is message 876 and
// f. A lone access letter comes back without a destination bit, which gr18_fileop takes as f.
int64_t gr18_tail(int64_t a, int64_t b) {
  if (!b) {
    if (is_num(a)) return int_dest(a);
    return a;
  }
  if (is_num(a) && is_num(b)) return int_dest(a) | int_access(b);
  if (is_dest(a) && is_access(b)) return a | b;
  if (is_access(a) && is_dest(b)) return a | b;
  alert_num(876);
  return G18T_F;
}

int64_t gr18_access_tail(int64_t a) {
  if (is_num(a)) return int_access(a);
  if (is_access(a)) return a;
  alert_num(876);
  // Neither access bit is set, so resolve_access falls back on "c:" or the address.
  return 0;
}

int64_t gr18_dest_tail(int64_t a) {
  if (is_num(a)) return int_dest(a);
  if (is_dest(a)) return a;
  alert_num(876);
  return G18T_F;
}

int64_t gr18_fast_number(int64_t n) {
  if (n == 0 || n == 1) return n;
  alert_num(876);
  return 0;
}

// ---- ops ----

static asm_op *new_op(int kind, int64_t code) {
  asm_op *op = gr_make_op(kind);
  op->op_subop = (uint16_t)code;
  return op;
}

static void set_operand(asm_operand *o, int mode, asm_value *v) {
  o->opnd_mode = (uint32_t)mode;
  // Only file and literal operands are folded here; bit numbers and jump targets are stored as
  // they were read.
  if (mode == OM_FILE || mode == OM_LIT) simplify(v);
  o->opnd_value = *v;
}

static void need_xinst(void) {
  // Reports only: the callers go on and complete their op after the message.
  if (!insn18_opt.xinst) alert_num(2064);
}

static bool chip_check(bool (*test)(const chipinfo_t *, uint32_t), uint32_t addr) {
  chipinfo_t *ci = chip_selected();
  if (!ci) {
    alert_num(814);
    return false;
  }
  return test(ci, addr);
}
static bool in_access_sfr(const chipinfo_t *ci, uint32_t a) {
  return chip_inAccessSFR(ci, a) != 0;
}
static bool in_access_bank(const chipinfo_t *ci, uint32_t a) {
  return chip_inAccessBank(ci, a) != 0;
}

// The RAM access of a file-register operand: the tail's letter, "c:", or
// by the operand's address; with -no_trans the implied ones are reported.
static uint8_t resolve_access(const asm_value *v, int64_t tail) {
  bool given_b = tail & G18T_B, given_c = tail & G18T_C;
  // The letter b contradicts "c:"; after the message the letter wins.
  if (given_b && access_seen) {
    alert_num(1224);
    return OA_BANKED;
  }
  if (given_b) return OA_BANKED;
  if (given_c || access_seen) return OA_ACCESS;
  bool no_trans = insn18_opt.no_trans;
  // A relocatable operand has no final address to test, so it counts as banked.
  if (v->v_rtype != VK_ABS) {
    if (no_trans) alert_num(1522, "banked memory");
    return OA_BANKED;
  }
  uint32_t a = (uint32_t)v->v_offs;
  if (chip_check(in_access_sfr, a)) {
    if (no_trans) alert_num(1522, "access-bank");
    return OA_ACCESS;
  }
  // Without -no_trans only special function registers get implied access; RAM inside the access
  // bank stays banked.
  if (!no_trans) return OA_BANKED;
  // With the extended instruction set, an access operand at a low address is taken as an offset
  // from FSR2, so access must not be implied for it.
  if (chip_check(in_access_bank, a) && !insn18_opt.xinst) {
    alert_num(1522, "access-bank");
    return OA_ACCESS;
  }
  alert_num(1522, "banked memory");
  return OA_BANKED;
}

void gr18_op0(int64_t mnem) {
  int kind = mnem_kind(mnem);
  uint16_t code = mnem_code(mnem);
  // The table's nop is 0xF000; -no_trans replaces it with the plain 0x0000 encoding.
  if (kind == TK_NOARG_OP && code == 0xF000 && insn18_opt.no_trans) code = 0;
  new_op(kind, code);
}

void gr18_tblmod(int64_t code) {
  new_op(TK_TBL_OP, code);
}

void gr18_tbl(int64_t code, int64_t modifier) {
  // The modifier fills the low bits: tblrd's 0x0008 with 1 gives 0x0009, the opcode listed for
  // tblrdpostinc.
  new_op(TK_TBL_OP, code | modifier);
}

void gr18_ret(int64_t code, int64_t fast) {
  new_op(TK_RET_OP, code | (fast ? 1 : 0));
}

void gr18_fileop(int64_t mnem, asm_value *reg, int64_t tail) {
  asm_op *op = new_op(mnem_kind(mnem), mnem_code(mnem));
  set_operand(&op->op_opnd1, OM_FILE, reg);
  op->op_dest = (tail & G18T_W) ? (uint32_t)TK_W : (uint32_t)TK_F;
  // Must follow set_operand, because it tests the folded copy held in the op, not the value as
  // written.
  op->op_access = resolve_access(&op->op_opnd1.opnd_value, tail);
  access_seen = false;
}

void gr18_fileop_indexed(int64_t mnem, asm_value *k, int64_t dest) {
  asm_op *op = new_op(mnem_kind(mnem), mnem_code(mnem));
  need_xinst();
  set_operand(&op->op_opnd1, OM_FILE, k);
  op->op_indexed = true;
  op->op_dest = dest == G18T_W ? (uint32_t)TK_W : (uint32_t)TK_F;
  // The indexed form is encoded with the access bit clear, so the address is not consulted.
  op->op_access = OA_ACCESS;
}

void gr18_bitop(int64_t mnem, asm_value *reg, asm_value *bit, int64_t tail) {
  asm_op *op = new_op(mnem_kind(mnem), mnem_code(mnem));
  set_operand(&op->op_opnd1, OM_FILE, reg);
  set_operand(&op->op_opnd2, OM_BIT, bit);
  op->op_dest = TK_F;
  op->op_access = resolve_access(&op->op_opnd1.opnd_value, tail);
  access_seen = false;
}

void gr18_bitop_indexed(int64_t mnem, asm_value *k, asm_value *bit) {
  asm_op *op = new_op(mnem_kind(mnem), mnem_code(mnem));
  need_xinst();
  set_operand(&op->op_opnd1, OM_FILE, k);
  set_operand(&op->op_opnd2, OM_BIT, bit);
  op->op_indexed = true;
  op->op_dest = TK_F;
  op->op_access = OA_ACCESS;
}

void gr18_movff(int kind, int64_t code, asm_value *src, asm_value *dst) {
  asm_op *op = new_op(kind, code);
  set_operand(&op->op_opnd1, OM_FILE, src);
  set_operand(&op->op_opnd2, OM_FILE, dst);
  // Both operands carry full addresses and need no access choice, so a "c:" is dropped here.
  access_seen = false;
}

void gr18_addr(int64_t mnem, asm_value *target) {
  asm_op *op = new_op(mnem_kind(mnem), mnem_code(mnem));
  set_operand(&op->op_opnd1, OM_ADDR, target);
}

void gr18_call(int64_t code, asm_value *target, int64_t fast) {
  // The fast option is bit 8 of the first word: 0xEC00 becomes 0xED00.
  asm_op *op = new_op(TK_CALL_OP, code | (fast ? 0x100 : 0));
  set_operand(&op->op_opnd1, OM_ADDR, target);
}

void gr18_lit(int64_t mnem, asm_value *k) {
  asm_op *op = new_op(mnem_kind(mnem), mnem_code(mnem));
  set_operand(&op->op_opnd1, OM_LIT, k);
}

// An FSR number operand: an absolute 0 to 2, else message num (and 0).
static int64_t fsr_number(asm_value *n, unsigned num) {
  // Folds the caller's value in place, so the operand stored afterwards is the folded one.
  simplify(n);
  if (n->v_rtype != VK_ABS || n->v_offs < 0 || n->v_offs > 2) {
    alert_num(num);
    return 0;
  }
  return n->v_offs;
}

void gr18_lfsr(int64_t code, asm_value *n, asm_value *k) {
  int64_t fsr = fsr_number(n, 1225);
  // The FSR number sits in bits 4 and 5: lfsr 2 gives 0xEE20.
  asm_op *op = new_op(TK_LFSR_OP, code | (fsr << 4));
  set_operand(&op->op_opnd1, OM_LIT, n);
  set_operand(&op->op_opnd2, OM_LIT, k);
}

void gr18_fsrarith(int64_t code, asm_value *n, asm_value *k) {
  // Checked only; the number reaches the op as operand 1 and the opcode is left alone.
  fsr_number(n, 1495);
  asm_op *op = new_op(TK_FSRARITH_OP, code);
  set_operand(&op->op_opnd1, OM_LIT, n);
  set_operand(&op->op_opnd2, OM_LIT, k);
}

void gr18_ulnk(int kind, int64_t code, asm_value *k) {
  asm_op *op = new_op(kind, code);
  need_xinst();
  set_operand(&op->op_opnd1, OM_LIT, k);
}

void gr18_movsf(int kind, int64_t code, asm_value *zs, asm_value *fd) {
  asm_op *op = new_op(kind, code);
  need_xinst();
  set_operand(&op->op_opnd1, OM_FILE, zs);
  set_operand(&op->op_opnd2, OM_FILE, fd);
  op->op_indexed = true;
}

void gr18_movss(int64_t code, asm_value *zs, asm_value *zd) {
  asm_op *op = new_op(TK_MOVSS_OP, code);
  need_xinst();
  set_operand(&op->op_opnd1, OM_FILE, zs);
  set_operand(&op->op_opnd2, OM_FILE, zd);
  op->op_indexed = true;
}

void gr18_banksel(asm_value *v) {
  asm_op *op = new_op(TK_BANKSEL, 0x0100);
  set_operand(&op->op_opnd1, OM_FILE, v);
}

void gr18_bankisel(void) {
  alert_num(2085);
}

// ---- psect flags ----

void gr18_limit(asm_value *v) {
  asm_symbol *p = gr_psect_being_read();
  if (!p) return;
  simplify(v);
  bool ok = v->v_rtype == VK_ABS && v->v_offs >= 0 && v->v_offs <= 0xFFFF;
  if (!ok) alert_num(1013);
  uint16_t n = (uint16_t)v->v_offs;
  if (!ok) return;
  // Zero means no limit set yet. A repeated equal limit is accepted, while a different one gives
  // message 1014 and the first stays.
  if (p->s_psect.p_limit && p->s_psect.p_limit != n)
    alert_num(1014);
  else
    p->s_psect.p_limit = n;
}

void gr18_lowdata(void) {
  if (asm_symbol *p = gr_psect_being_read()) p->s_psect.p_lowdata = 1;
}
