// 18-series instruction encoding: the words of every instruction in the
// form sizing chose, operand range checks and PC-relative fields.
#include "alert.h"
#include "chip.h"
#include "chipinfo.h"
#include "emitcore.h"
#include "encode.h"
#include "expr.h"
#include "grammar.tab.h"
#include "ops.h"
#include "reloc.h"
#include "sfr18.h"
#include "size18.h"
#include "symbols.h"
#include "target.h"

// The operand resolved for this op ("$" its own address).
static asm_value opnd(const asm_op *op, const asm_operand *o) {
  // Resolving is done on the copy v, so "$" is replaced there and not in the op's operand.
  asm_value v;
  copyexpr(&v, &o->opnd_value);
  size18_resolve(&v, op);
  return v;
}

// A 16-bit word: opcode plus the operand masked to width bits.
static void word(uint32_t code, asm_value *v, uint32_t width) {
  em_field_bytes(code, v, width, 2);
}
static void word0(uint32_t code) {
  em_field_bytes(code, nullptr, 0, 2);
}

static asm_value vn(int code, const asm_value *v, int64_t n) {
  return em_vop_n(code, v, n);
}

// The 0x100 bit of the architecture code selects the wider fields: six bank bits instead of four
// in movlb and banksel, and a low part of ten bits instead of eight in lfsr.
static bool big_chip(void) {
  return chip_archcode() & 0x100;
}

// Anything not marked OA_ACCESS gets the bit set, so an op without an access mark is encoded as
// banked.
static uint32_t access_bit(const asm_op *op) {
  return op->op_access == OA_ACCESS ? 0 : 0x100;
}

// The file operand: 2065 for an indexed literal outside 0 to 95.
static asm_value file_operand(const asm_op *op, const asm_operand *o) {
  asm_value f = opnd(op, o);
  if (op->op_indexed && f.v_rtype == VK_ABS && (f.v_offs < 0 || f.v_offs > 95)) alert_num(2065);
  return f;
}

static void check_unsigned(const asm_value *v, uint32_t bits) {
  em_check_width(v, bits, false);
}

// ---- PC-relative fields ----

// The displacement field of bits bits (counted in words) from the word at
// byte address here + 2: a known distance is checked (1223 when odd or
// out of reach); otherwise the linker checks it ("Branch").
static void relative(uint32_t code, const asm_op *op, const asm_value *target, uint32_t at,
                     uint32_t bits) {
  // With 8 bits the reach is -256 to 254 bytes, with 11 bits -2048 to 2046. The upper end is two
  // less than the power of two because distances are even.
  int64_t reach = (int64_t)1 << bits; // bytes either way
  int64_t d;
  if (size18_distance(op, target, at, &d)) {
    if ((d & 1) || d < -reach || d > reach - 2) alert_num(1223);
    // The byte distance is halved to words and cut to the field: -4 with 8 bits becomes -2, stored
    // as 0xFE.
    word0(code | (uint32_t)((d >> 1) & ((1 << bits) - 1)));
    return;
  }
  asm_value t;
  copyexpr(&t, target);
  size18_resolve(&t, op);
  asm_value here = em_listing_addr(op);
  // at is the address of the word that holds the field, which may be the second word of the op.
  // The base is then the op's address plus 4 instead of plus 2.
  asm_value next = vn(OPC_ADD, &here, (int64_t)(at - op->op_addr) + 2);
  asm_value off = em_vop(OPC_SUB, &t, &next);
  asm_value shifted = vn(OPC_SHR, &off, 1);
  asm_value field = vn(OPC_AND, &shifted, (1 << bits) - 1);
  if (em_mode == EM_OBJECT) {
    // Adding reach moves the valid distances to 0 up to 2*reach-2, and the mask keeps the bits
    // that no valid distance has, the odd bit among them. With 8 bits, 254 becomes 0x1FE and
    // leaves 0, while 256 becomes 0x200 and exceeds the limit of 0.
    asm_value biased = vn(OPC_ADD, &off, reach);
    asm_value check = vn(OPC_AND, &biased, ~(int64_t)(2 * reach - 2));
    asm_value limit;
    expr_abs(&limit, 0);
    putrangecheck(&check, &limit, "Branch", 2, &field, (uint8_t)bits);
  }
  word(code, &field, bits);
}

// The two words of a long goto or call to target.
static void long_transfer(uint32_t code, asm_value *target) {
  // The byte address is halved to a word address whose low 8 bits go into the first word and next
  // 12 into the second. Target 0x1234 with code 0xEF00 gives 0xEF1A and 0xF009.
  asm_value lo = vn(OPC_SHR, target, 1);
  asm_value lo8 = vn(OPC_AND, &lo, 0xFF);
  word(code, &lo8, 8);
  asm_value hi = vn(OPC_SHR, target, 9);
  asm_value hi12 = vn(OPC_AND, &hi, 0xFFF);
  word(0xF000, &hi12, 12);
}

static void emit_bcond(asm_op *op) {
  asm_value t = opnd(op, &op->op_opnd1);
  uint32_t code = op->op_subop;
  // op_form is the size in bytes that sizing chose. Up to 2 it is the plain branch. The longer
  // forms invert the condition with bit 0x100 and branch over an unconditional jump, a bra for 4
  // and a goto otherwise.
  if (op->op_form <= 2) {
    relative(code, op, &op->op_opnd1.opnd_value, op->op_addr, 8);
    return;
  }
  if (op->op_form == 4) {
    // A displacement of 1 passes over the one-word bra: 0xE000 becomes 0xE101. The goto below
    // takes two words and so needs 2.
    word0((code ^ 0x100) | 1);
    // The bra is the op's second word, so its distance is counted from two bytes further on.
    relative(0xD000, op, &op->op_opnd1.opnd_value, op->op_addr + 2, 11);
    return;
  }
  word0((code ^ 0x100) | 2);
  long_transfer(0xEF00, &t);
}

static void emit_goto_call(asm_op *op, uint32_t shortcode) {
  // The two-byte form replaces the opcode by shortcode, bra for a goto and rcall for a call. The
  // long form keeps op_subop.
  if (op->op_form == 2) {
    relative(shortcode, op, &op->op_opnd1.opnd_value, op->op_addr, 11);
    return;
  }
  asm_value t = opnd(op, &op->op_opnd1);
  long_transfer(op->op_subop, &t);
}

static void emit_movff(asm_op *op) {
  asm_value s = opnd(op, &op->op_opnd1), d = opnd(op, &op->op_opnd2);
  // Two words hold 12-bit addresses. A movffl, or a movff that sizing made longer, takes the
  // three-word form below with 14-bit addresses.
  if (op->op_kind == TK_MOVFF_OP && op->op_form == 4) {
    word(0xC000, &s, 12);
    word(0xF000, &d, 12);
    return;
  }
  // The source is split into 4 and 10 bits, the destination into 2 and 12, and the middle word
  // holds a part of each. Source 0x2345 and destination 0x1678 give 0x0068, 0xFD15 and 0xF678.
  asm_value s_hi = vn(OPC_SHR, &s, 10);
  asm_value s_hi4 = vn(OPC_AND, &s_hi, 0xF);
  word(0x0060, &s_hi4, 4);
  asm_value s_lo = vn(OPC_AND, &s, 0x3FF);
  asm_value s_sh = vn(OPC_SHL, &s_lo, 2);
  asm_value d_hi = vn(OPC_SHR, &d, 12);
  asm_value d_hi2 = vn(OPC_AND, &d_hi, 3);
  asm_value mid = em_vop(OPC_OR, &s_sh, &d_hi2);
  word(0xF000, &mid, 12);
  asm_value d_lo = vn(OPC_AND, &d, 0xFFF);
  word(0xF000, &d_lo, 12);
}

static void emit_lfsr(asm_op *op) {
  asm_value k = opnd(op, &op->op_opnd2);
  bool big = big_chip();
  // The split point depends on the chip: 0x523 goes out as 5 and 0x23 with eight low bits, but as
  // 1 and 0x123 with ten. The FSR number is already in op_subop.
  asm_value hi = vn(OPC_SHR, &k, big ? 10 : 8);
  asm_value hi4 = vn(OPC_AND, &hi, 0xF);
  word(op->op_subop, &hi4, 4);
  asm_value lo = vn(OPC_AND, &k, big ? 0x3FF : 0xFF);
  word(0xF000, &lo, big ? 10 : 8);
}

static void emit_bitop(asm_op *op) {
  asm_value f = file_operand(op, &op->op_opnd1);
  asm_value b = opnd(op, &op->op_opnd2);
  uint32_t code = op->op_subop | (op->op_indexed ? 0 : access_bit(op));
  if (b.v_rtype == VK_ABS) {
    if (b.v_offs < 0 || b.v_offs > 7) alert_num(842);
    // The mask keeps a bad bit number, reported just above, from spilling into the opcode bits.
    // Bit 3 adds 0x600.
    word(code | (uint32_t)((b.v_offs & 7) << 9), &f, 8);
    return;
  }
  // A bit number not yet known must share one 12-bit field with the file address. Bit 8 of that
  // field stays zero, leaving the access bit to code.
  asm_value b7 = vn(OPC_AND, &b, 7);
  asm_value bsh = vn(OPC_SHL, &b7, 9);
  asm_value f8 = vn(OPC_AND, &f, 0xFF);
  asm_value field = em_vop(OPC_OR, &bsh, &f8);
  if (em_mode == EM_OBJECT) {
    asm_value limit;
    expr_abs(&limit, 7);
    // The check takes b before masking, since b7 could not exceed 7.
    putrangecheck(&b, &limit, "bit number", 2, &field, 12);
  }
  word(code, &field, 12);
}

static void emit_noarg(asm_op *op) {
  uint32_t code = op->op_subop;
  // 0xFFFF is a marker and not the opcode to write. Normally one bra to the next instruction,
  // 0xD000, stands for it, and with the erratum two 0xF000 words, which execute as NOPs.
  if (code == 0xFFFF) { // nop2
    if (size18_opt.errata & ERRATA_BRKNOP2) {
      word0(0xF000);
      word0(0xF000);
    } else {
      word0(0xD000);
    }
    return;
  }
  // The marker's low byte is replaced by the chip's own WREG address, as WREG at 0xFE8 gives
  // 0x6AE8. The access bit stays clear, so WREG has to lie in the access bank, or 849 is given.
  if (code == 0x6AF3) { // clrw: clrf WREG with access
    int64_t w = sfr_address(SFR_WREG);
    chipinfo_t *ci = chip_selected();
    if (!w || !ci || !chip_inAccessSFR(ci, (uint32_t)w)) alert_num(849);
    word0(0x6A00 | (uint32_t)(w & 0xFF));
    return;
  }
  word0(code);
}

// Nothing is written when em_begin refuses the op, and em_end is then not called. Every kind
// handled below must leave through the end of the switch.
void emobj(asm_op *op, int mode) {
  if (!em_begin(op, mode)) return;
  uint32_t code = op->op_subop;
  uint32_t d = op->op_dest == (uint32_t)TK_F ? 0x200 : 0;
  switch (op->op_kind) {
  case TK_ADDF_OP:
  case TK_LOGF_OP:
  case TK_INCF_OP:
  case TK_SKIPF_OP:
  case TK_MOVF_OP:
  case TK_ROTF_OP:
  case TK_SUBWF_OP:
  case TK_SWAPF_OP: {
    asm_value f = file_operand(op, &op->op_opnd1);
    word(code | d | (op->op_indexed ? 0 : access_bit(op)), &f, 8);
    break;
  }
  case TK_MULWF_OP:
  case TK_CPFS_OP:
  case TK_MOVWF_OP:
  case TK_CLRF_OP: {
    asm_value f = file_operand(op, &op->op_opnd1);
    word(code | (op->op_indexed ? 0 : access_bit(op)), &f, 8);
    break;
  }
  case TK_BITF_OP:
  case TK_BTFSX_OP:
    emit_bitop(op);
    break;
  case TK_LITW_OP:
  case TK_MOVLW_OP:
  case TK_RETLW_OP: {
    asm_value k = opnd(op, &op->op_opnd1);
    word(code, &k, 8);
    break;
  }
  case TK_PUSHL_OP: {
    asm_value k = opnd(op, &op->op_opnd1);
    check_unsigned(&k, 8);
    word(code, &k, 8);
    break;
  }
  case TK_ULNK_OP: {
    asm_value k = opnd(op, &op->op_opnd1);
    check_unsigned(&k, 6);
    word(code, &k, 6);
    break;
  }
  case TK_FSRARITH_OP: {
    asm_value n = opnd(op, &op->op_opnd1), k = opnd(op, &op->op_opnd2);
    check_unsigned(&k, 6);
    uint32_t fsr = n.v_rtype == VK_ABS ? (uint32_t)(n.v_offs & 3) : 0;
    // The FSR number goes into bits 6 and 7, just above the six-bit literal: FSR 2 adds 0x80.
    word(code | fsr << 6, &k, 6);
    break;
  }
  case TK_SETCNT_OP: {
    asm_value k = opnd(op, &op->op_opnd1);
    word(code, &k, 6);
    break;
  }
  case TK_MOVLB_OP: {
    asm_value k = opnd(op, &op->op_opnd1);
    word(code, &k, big_chip() ? 6 : 4);
    break;
  }
  case TK_BANKSEL: {
    asm_value x = opnd(op, &op->op_opnd1);
    // banksel takes an address and keeps its bank, so 0x345 gives 0x0103, while movlb above takes
    // the bank number itself.
    asm_value b = vn(OPC_SHR, &x, 8);
    word(0x0100, &b, big_chip() ? 6 : 4);
    break;
  }
  case TK_LFSR_OP:
    emit_lfsr(op);
    break;
  case TK_MOVFF_OP:
  case TK_MOVFFL_OP:
    emit_movff(op);
    break;
  case TK_MOVSF_OP:
  case TK_MOVSFL_OP: {
    asm_value zs = opnd(op, &op->op_opnd1), fd = opnd(op, &op->op_opnd2);
    check_unsigned(&zs, 7);
    asm_value z7 = vn(OPC_AND, &zs, 0x7F);
    if (op->op_kind == TK_MOVSF_OP) {
      word(0xEB00, &z7, 7);
      word(0xF000, &fd, 12);
      break;
    }
    // The long form has three words. The middle one holds the 7-bit stack offset above the top two
    // bits of the destination: offset 5 and destination 0x1234 give 0xF015 and 0xF234.
    word0(0x0002);
    asm_value zsh = vn(OPC_SHL, &z7, 2);
    asm_value fhi = vn(OPC_SHR, &fd, 12);
    asm_value fhi2 = vn(OPC_AND, &fhi, 3);
    asm_value mid = em_vop(OPC_OR, &zsh, &fhi2);
    word(0xF000, &mid, 9);
    asm_value flo = vn(OPC_AND, &fd, 0xFFF);
    word(0xF000, &flo, 12);
    break;
  }
  case TK_MOVSS_OP: {
    asm_value zs = opnd(op, &op->op_opnd1), zd = opnd(op, &op->op_opnd2);
    check_unsigned(&zs, 7);
    check_unsigned(&zd, 7);
    asm_value s7 = vn(OPC_AND, &zs, 0x7F), d7 = vn(OPC_AND, &zd, 0x7F);
    word(0xEB80, &s7, 7);
    word(0xF000, &d7, 7);
    break;
  }
  case TK_BRA_OP:
  case TK_RCALL_OP:
    relative(code, op, &op->op_opnd1.opnd_value, op->op_addr, 11);
    break;
  case TK_BCOND_OP:
    emit_bcond(op);
    break;
  case TK_GOTO_OP:
    emit_goto_call(op, 0xD000);
    break;
  case TK_CALL_OP:
    emit_goto_call(op, 0xD800);
    break;
  case TK_NOARG_OP:
    emit_noarg(op);
    break;
  case TK_RET_OP:
  case TK_CALLW_OP:
  case TK_STACK_OP:
  case TK_TRAP_OP:
  case TK_TRET_OP:
  case TK_DEBUG_OP:
  case TK_TBL_OP:
    word0(code);
    break;
  default:
    // Whatever is no instruction is offered to the directive encoder first, and 812 reports a kind
    // that it refuses too.
    if (!em_directive(op)) alert_num(812, (unsigned)op->op_kind);
    break;
  }
  em_end(op);
}
