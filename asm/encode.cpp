// Instruction encoding: each op becomes its instruction words, data bytes
// and relocations, including the page selections sizing planned.  In
// object mode fields go to the TEXT record through add_reloc; in listing
// mode they go to the listing line's field list.
#include "encode.h"
#include "alert.h"
#include "chip.h"
#include "driver.h"
#include "expr.h"
#include "objwriter.h"
#include "ops.h"
#include "reloc.h"
#include "sizing.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include <cstring>

emit_listing_hooks emit_listing;

static int em_mode;

// One field: word plus the operand masked to width bits (0: the word alone).
static void emit(uint32_t word, asm_value *v, uint32_t width) {
  if (em_mode == EM_LISTING) {
    if (emit_listing.field) emit_listing.field(word, v, (uint8_t)width);
    return;
  }
  add_reloc(word, width ? v : nullptr, (uint8_t)width);
}

static void emit_word(uint32_t word) {
  emit(word, nullptr, 0);
}

static void emit_abs(uint32_t word, int64_t n, uint32_t width) {
  asm_value v;
  expr_abs(&v, n);
  emit(word, &v, width);
}

// l op r as a new value (folded when both are constants).
static asm_value vop(int code, const asm_value *l, const asm_value *r) {
  asm_value res = *l;
  binaryop(code, &res, r);
  return res;
}

static asm_value vop_n(int code, const asm_value *l, int64_t n) {
  asm_value r;
  expr_abs(&r, n);
  return vop(code, l, &r);
}

// ---- opcode tables ----

enum { T_DASH = -1 };

int32_t enc_tableword(uint32_t value) {
  bool b12 = isAnyKOR12(), ie = isKOR12IE(), e12 = isKOR12E(), enh = isEnhancedKOR14(),
       ex = enh && !isKOR14E();
  switch (value) {
  case 0:
    return b12 ? 0x040 : 0x0103;
  case 1:
    return b12 ? 0x004 : 0x0064;
  case 2:
    return 0;
  case 3:
    return 0x002;
  case 4:
    return b12 ? 0x003 : 0x0063;
  case 5:
    return b12 ? (ie ? 0x01F : 0x000) : 0x0009;
  case 6:
    return b12 ? (ie ? 0x01E : e12 ? 0x800 : 0x000) : 0x0008;
  case 7:
    return b12 ? T_DASH : 0x3E00;
  case 8:
    return b12 ? T_DASH : 0x3C00;
  case 9:
    return b12 ? 0xE00 : 0x3900;
  case 10:
    return b12 ? 0xD00 : 0x3800;
  case 11:
    return b12 ? 0xC00 : 0x3000;
  case 12:
    return b12 ? 0xF00 : 0x3A00;
  case 13:
    return b12 ? 0x800 : 0x3400;
  case 15:
    return b12 ? (e12 || ie ? 0x010 : T_DASH) : enh ? (ex ? 0x0140 : 0x0020) : T_DASH;
  case 24:
    return enh ? 0x000B : T_DASH;
  case 25:
    return enh ? 0x000A : T_DASH;
  case 26:
    return enh ? 0x0001 : T_DASH;
  default:
    break;
  }
  if (!enh) return T_DASH;
  switch (value) {
  case 17:
    return 0x3D00;
  case 18:
    return 0x3700;
  case 19:
    return 0x3500;
  case 20:
    return 0x3600;
  case 21:
    return 0x3B00;
  case 22:
    return 0x3180;
  case 23:
    return 0x3200;
  case 27:
    return 0x3100;
  case 28:
    return 0x0010;
  case 29:
    return 0x0018;
  default:
    return T_DASH;
  }
}

static uint32_t tword(uint32_t value) {
  int32_t w = enc_tableword(value);
  return w < 0 ? 0 : (uint32_t)w;
}

// ---- operands ----

// A resolved private copy of an operand: the op's own tree is left alone.
static asm_value operand(const asm_operand *o) {
  asm_value v;
  copyexpr(&v, &o->opnd_value);
  resolve_operand(&v);
  return v;
}

// ---- the current op ----

static asm_symbol *cur_psect;

static uint32_t cur_delta(void) {
  uint32_t d = cur_psect ? cur_psect->s_psect.p_delta : 1;
  return d ? d : 1;
}

static bool abs_overlaid(const asm_symbol *p) {
  return p && (p->s_flags & S_ABS) && (p->s_flags & S_OVRLD);
}

// Start of the current psect as a value.
static asm_value psect_start(void) {
  asm_value v;
  if (!cur_psect || abs_overlaid(cur_psect))
    expr_abs(&v, 0);
  else
    expr_psectrel(&v, cur_psect, 0);
  return v;
}

// The op's listing address (words, relative to its psect).
static asm_value listing_addr(const asm_op *op) {
  asm_value v;
  int64_t a = op->op_addr / cur_delta();
  if (!cur_psect || abs_overlaid(cur_psect))
    expr_abs(&v, a);
  else
    expr_psectrel(&v, cur_psect, a);
  return v;
}

static bool mid_range(void) {
  return isAnyKOR14();
}

void emit_pagesel(asm_value *addr, int mode) {
  em_mode = mode;
  if (isEnhancedKOR14()) {
    asm_value s = vop_n(OPC_SHR, addr, 8);
    asm_value f = vop_n(OPC_AND, &s, 0x7F);
    emit(0x3180, &f, 7);
    return;
  }
  static const uint32_t mid_words[6] = {0, 0x118A, 0x120A, 0x128A, 0x130A, 0x138A};
  static const uint32_t base_words[4] = {0, 0x4A3, 0x4C3, 0x4E3};
  uint32_t bits = chip_pagebits();
  bool mid = isKOR14();
  uint32_t top = mid ? 5 : 3;
  if (bits > top) bits = top;
  for (uint32_t i = bits; i >= 1; i--) {
    asm_value s = vop_n(OPC_SHR, addr, i);
    asm_value f = vop_n(OPC_AND, &s, mid ? 0x400 : 0x100);
    emit(mid ? mid_words[i] : base_words[i], &f, mid ? 11 : 9);
  }
}

// Bank selection for a data address (banksel, bankisel).
static void emit_banksel(asm_value *addr, bool indirect) {
  uint32_t banks = chip_banks();
  if (indirect) {
    if (isKOR12()) {
      emit_banksel(addr, false);
    } else if (isKOR14() && banks > 2) {
      asm_value s = vop_n(OPC_SHL, addr, 2);
      asm_value f = vop_n(OPC_AND, &s, 0x400);
      emit(0x1383, &f, 11);
    } else {
      alert_numOnce(2085);
    }
    return;
  }
  if (isKOR12E() || isKOR12IE()) {
    asm_value s = vop_n(OPC_SHR, addr, 5);
    asm_value f = vop_n(OPC_AND, &s, 7);
    emit(0x010, &f, 3);
    return;
  }
  if (isEnhancedKOR14()) {
    uint32_t b = chip_bankselbits();
    asm_value s = vop_n(OPC_SHR, addr, 7);
    asm_value f = vop_n(OPC_AND, &s, (int64_t)((UINT64_C(1) << b) - 1));
    emit(isKOR14E() ? 0x0020 : 0x0140, &f, b);
    return;
  }
  bool mid = isKOR14();
  uint32_t shifts[3] = {1, 2, 3};
  uint32_t words_mid[3] = {0x1383, 0x1303, 0x1283};
  uint32_t words_base[3] = {0x4E4, 0x4C4, 0x4A4};
  uint32_t first = banks >= 5 && banks <= 8 ? 0 : banks == 3 || banks == 4 ? 1 : banks == 2 ? 2 : 3;
  for (uint32_t i = first; i < 3; i++) {
    asm_value s = vop_n(OPC_SHL, addr, shifts[i]);
    asm_value f = vop_n(OPC_AND, &s, mid ? 0x400 : 0x100);
    emit(mid ? words_mid[i] : words_base[i], &f, mid ? 11 : 9);
  }
}

static asm_op *prev_insn(asm_op *op) {
  asm_op *p = op->op_prev;
  while (p && p->op_kind && (op_is_label(p) || p->op_kind == TK_NUMBER))
    p = p->op_prev;
  return p && p->op_kind ? p : nullptr;
}

// addfsr and indexed moviw/movwi; out-of-range offsets split with
// -QuellStack, otherwise 1339.
static void emit_fsr(asm_op *op) {
  bool indexed = op->op_kind != TK_ADDFSR;
  asm_value fsrv = operand(indexed ? &op->op_opnd2 : &op->op_opnd1);
  uint32_t fsr = (uint32_t)(fsrv.v_offs & 1);
  asm_value k = operand(indexed ? &op->op_opnd1 : &op->op_opnd2);
  uint32_t base =
      indexed ? (op->op_kind == TK_MOVIW ? 0x3F00u : 0x3F80u) | fsr << 6 : 0x3100u | fsr << 6;
  bool out = k.v_rtype == VK_ABS && (k.v_offs < -32 || k.v_offs > 31);
  if (!out) {
    emit(base, &k, 6);
    return;
  }
  if (!asm_opt.quellstack) {
    alert_numOnce(1339, 6u, "signed");
    emit(base, &k, 6);
    return;
  }
  int64_t n = fsr_split_steps(k.v_offs), r = fsr_split_remainder(k.v_offs);
  uint32_t an = (uint32_t)(n < 0 ? -n : n);
  uint32_t m = indexed ? 2 * an + 1 : an + 1;
  asm_op *before = prev_insn(op);
  if (before && op_is_skip(before)) {
    emit_word(0x3201);
    emit_word(0x3200 + m);
  }
  uint32_t step = 0x3100u | fsr << 6;
  int64_t fwd = k.v_offs < 0 ? 33 : 31, back = k.v_offs < 0 ? 31 : 33;
  for (uint32_t i = 0; i < an; i++)
    emit_abs(step, fwd, 6);
  emit_abs(base, r, 6);
  if (indexed)
    for (uint32_t i = 0; i < an; i++)
      emit_abs(step, back, 6);
}

// Checks that a constant operand fits bits (unsigned, or signed); 1339.
static void check_width(const asm_value *v, uint32_t bits, bool is_signed) {
  if (v->v_rtype != VK_ABS) return;
  int64_t x = v->v_offs;
  bool ok = is_signed ? x >= -(INT64_C(1) << (bits - 1)) && x < (INT64_C(1) << (bits - 1))
                      : x >= 0 && x < (INT64_C(1) << bits);
  if (!ok) alert_num(1339, bits, is_signed ? "signed" : "unsigned");
}

static void emit_goto_word(asm_value *k) {
  if (mid_range())
    emit(0x2800, k, 11);
  else
    emit(0xA00, k, 9);
}

static void emit_plain_goto(asm_op *op) {
  asm_value t = operand(&op->op_opnd1);
  if (chip_pagebits() != 0 && t.v_rtype != VK_ABS) {
    asm_value start = psect_start();
    asm_value page = vop_n(OPC_AND, &start, ~(int64_t)chip_pagemask());
    t = vop(OPC_SUB, &t, &page);
  }
  emit_goto_word(&t);
}

static void emit_far_jump(asm_op *op) {
  asm_value t = operand(&op->op_opnd1);
  if (op->op_flags & OP_PAGEBEFORE) emit_pagesel(&t, em_mode);
  asm_value k = vop_n(OPC_AND, &t, chip_pagemask());
  emit_goto_word(&k);
  if (op->op_flags & OP_PAGEAFTER) {
    asm_value start = psect_start();
    emit_pagesel(&start, em_mode);
  }
}

static void emit_far_call(asm_op *op) {
  asm_value t = operand(&op->op_opnd1);
  if (op->op_flags & OP_PAGEBEFORE) emit_pagesel(&t, em_mode);
  if (mid_range()) {
    asm_value k = vop_n(OPC_AND, &t, chip_pagemask());
    emit(0x2000, &k, 11);
  } else {
    asm_value k = vop_n(OPC_AND, &t, chip_pagemask() >> 1);
    emit(0x900, &k, 8);
  }
  if (op->op_flags & OP_PAGEAFTER) {
    asm_value start = psect_start();
    emit_pagesel(&start, em_mode);
  }
}

static void emit_call(asm_op *op) {
  asm_value t = operand(&op->op_opnd1);
  uint32_t mask = mid_range() ? chip_pagemask() : chip_pagemask() >> 1;
  if (!asm_opt.no_trans && !(op->op_flags & OP_ASIS) && chip_pagebits() != 0 &&
      t.v_rtype != VK_ABS) {
    asm_value start = psect_start();
    asm_value page = vop_n(OPC_AND, &start, ~(int64_t)mask);
    t = vop(OPC_XOR, &t, &page);
  }
  if (mid_range())
    emit(0x2000, &t, 11);
  else
    emit(0x900, &t, 8);
}

static void emit_bra(asm_op *op) {
  asm_value t = operand(&op->op_opnd1);
  if (t.v_rtype == VK_ABS) {
    if (t.v_offs < -256 || t.v_offs > 255) alert_num(1175);
    emit_word(0x3200u | (uint32_t)(t.v_offs & 0x1FF));
    return;
  }
  asm_value here = listing_addr(op);
  asm_value next = vop_n(OPC_ADD, &here, 1);
  asm_value off = vop(OPC_SUB, &t, &next);
  asm_value field = vop_n(OPC_AND, &off, 0x1FF);
  if (em_mode == EM_OBJECT) {
    asm_value biased = vop_n(OPC_ADD, &off, 256);
    asm_value check = vop_n(OPC_AND, &biased, ~(int64_t)0x1FF);
    asm_value limit;
    expr_abs(&limit, 0);
    putrangecheck(&check, &limit, "Branch", 2, &field, 9);
  }
  emit(0x3200, &field, 9);
}

static bool is_far_goto(const asm_op *op) {
  if (op->op_flags & OP_ASIS) return false;
  if (asm_opt.no_gotobits || asm_opt.no_trans) return false;
  return op->op_flags & (OP_CJMP | OP_PAGEBEFORE | OP_PAGEAFTER);
}

static void emit_bitop(asm_op *op, uint32_t F) {
  asm_value f = operand(&op->op_opnd1);
  asm_value b = operand(&op->op_opnd2);
  uint32_t value = op->op_subop;
  if (b.v_rtype == VK_ABS) {
    if (b.v_offs < 0 || b.v_offs > 7) alert_num(842);
    emit(((value << 3) | (uint32_t)(b.v_offs & 7)) << F, &f, F);
    return;
  }
  asm_value low = vop_n(OPC_AND, &b, 7);
  asm_value sh = vop_n(OPC_SHL, &low, F);
  asm_value field = vop(OPC_ADD, &sh, &f);
  if (em_mode == EM_OBJECT) {
    asm_value limit;
    expr_abs(&limit, 7);
    putrangecheck(&b, &limit, "bit number", 2, &field, (uint8_t)(F + 3));
  }
  emit(value << (F + 3), &field, F + 3);
}

// Skip with a planned page selection for the jump it guards.
static void emit_skip_pagesel(asm_op *op) {
  if (!(op->op_flags & OP_PAGEBEFORE) || (op->op_flags & OP_ASIS) || asm_opt.no_trans ||
      !op->op_guarded)
    return;
  asm_value t = operand(&op->op_guarded->op_opnd1);
  emit_pagesel(&t, em_mode);
}

static void emit_data(asm_op *op) {
  uint32_t width = op->op_subop ? op->op_subop : 1;
  for (asm_dbitem *d = op->op_data; d; d = d->next) {
    asm_value v;
    copyexpr(&v, &d->value);
    resolve_operand(&v);
    emit(0, &v, 8 * width);
  }
}

static void move_location(uint64_t to) {
  if (em_mode == EM_OBJECT) flushtext();
  cur_psect->s_psect.p_curr = to;
  if (em_mode == EM_OBJECT)
    newtext();
  else if (emit_listing.moved)
    emit_listing.moved();
}

void emobj(asm_op *op, int mode) {
  if (op->op_flags & OP_DELETED) return;
  em_mode = mode;
  cur_psect = op->op_psect;
  uint32_t F = chip_bankbits();
  uint32_t d = op->op_dest == (uint32_t)TK_F ? 1 : 0;
  uint32_t value = op->op_subop;
  switch (op->op_kind) {
  case TK_ADDWF:
  case TK_SUBWF: {
    asm_value f = operand(&op->op_opnd1);
    if (op->op_kind == TK_ADDWF && value == 16)
      emit(0x3D00u | d << F, &f, F);
    else if (op->op_kind == TK_SUBWF && value == 2)
      emit(0x3B00u | d << F, &f, F);
    else
      emit((value | d) << F, &f, F);
    break;
  }
  case TK_LOGWF:
  case TK_INCF:
  case TK_MOVF:
  case TK_ROTF:
  case TK_SWAPF:
  case TK_DECFSZ: {
    if (op->op_kind == TK_DECFSZ) emit_skip_pagesel(op);
    asm_value f = operand(&op->op_opnd1);
    emit((value | d) << F, &f, F);
    break;
  }
  case TK_SHIFTF: {
    asm_value f = operand(&op->op_opnd1);
    emit(tword(value) | d << F, &f, F);
    break;
  }
  case TK_CLRF:
  case TK_MOVWF:
  case TK_TRIS: {
    asm_value f = operand(&op->op_opnd1);
    emit(value << F, &f, F);
    break;
  }
  case TK_BCF:
    emit_bitop(op, F);
    break;
  case TK_BTFSC:
    emit_skip_pagesel(op);
    emit_bitop(op, F);
    break;
  case TK_MOVLP: {
    asm_value k = operand(&op->op_opnd1);
    emit(0x3180, &k, 7);
    break;
  }
  case TK_LITOP:
  case TK_MOVLW:
  case TK_RETLW: {
    asm_value k = operand(&op->op_opnd1);
    emit(tword(value), &k, 8);
    break;
  }
  case TK_MOVLB: {
    asm_value k = operand(&op->op_opnd1);
    emit(tword(value), &k, chip_bankselbits());
    break;
  }
  case TK_NOARG:
    if (value == 255) {
      if (isEnhancedKOR14() && !asm_opt.no_bra) {
        emit_word(0x3200);
      } else {
        asm_value here = listing_addr(op);
        asm_value next = vop_n(OPC_ADD, &here, 1);
        emit_goto_word(&next);
      }
      break;
    }
    emit_word(tword(value));
    break;
  case TK_RETURN:
  case TK_CALLW:
    emit_word(tword(value));
    break;
  case TK_BRW:
    if (asm_opt.no_bra) alert_num(1484);
    emit_word(tword(value));
    break;
  case TK_GOTO:
    if (value == 23 && isEnhancedKOR14() && !asm_opt.no_bra) {
      emit_bra(op);
    } else if (is_far_goto(op)) {
      emit_far_jump(op);
    } else {
      emit_plain_goto(op);
    }
    break;
  case TK_LJMP:
    if (op->op_flags & (OP_CJMP | OP_PAGEBEFORE | OP_PAGEAFTER))
      emit_far_jump(op);
    else
      emit_plain_goto(op);
    break;
  case TK_CALL:
    emit_call(op);
    break;
  case TK_LCALL:
  case TK_FCALL:
    emit_far_call(op);
    break;
  case TK_ADDFSR:
    emit_fsr(op);
    break;
  case TK_MOVIW:
  case TK_MOVWI:
    if (op->op_opnd1.opnd_mode == OM_FSRINC) {
      asm_value n = operand(&op->op_opnd2);
      asm_value mode_v = operand(&op->op_opnd1);
      emit(tword(value) | (uint32_t)(n.v_offs & 1) << 2, &mode_v, 2);
    } else if (op->op_opnd1.opnd_mode == OM_FILE || op->op_opnd1.opnd_mode == OM_LIT) {
      emit_fsr(op);
    } else {
      alert_num(809, (int)op->op_opnd1.opnd_mode);
    }
    break;
  case TK_MOVI_OP:
  case TK_MOVI_OFF: {
    asm_value a = operand(&op->op_opnd1), b = operand(&op->op_opnd2);
    bool off = op->op_kind == TK_MOVI_OFF;
    check_width(&a, 1, false);
    check_width(&b, off ? 6 : 3, off);
    uint32_t dd = op->op_dest == (uint32_t)TK_W ? 0 : 1;
    asm_value a1 = vop_n(OPC_AND, &a, 1);
    asm_value bb = off ? vop_n(OPC_AND, &b, 0x3F) : b;
    asm_value as = vop_n(OPC_SHL, &a1, off ? 6 : 2);
    asm_value sum = vop(OPC_OR, &as, &bb);
    asm_value field = vop_n(OPC_OR, &sum, (int64_t)dd << (off ? 7 : 3));
    emit(off ? 0x3F00 : 0x0010, &field, off ? 8 : 4);
    break;
  }
  case TK_SETCNT: {
    asm_value k = operand(&op->op_opnd1);
    if (isEnhancedKOR14() && !isKOR14E())
      emit(0x20, &k, 5);
    else
      emit(0x140, &k, 6);
    break;
  }
  case TK_TULO_IRQ: {
    asm_value k = operand(&op->op_opnd1);
    emit(2, &k, 1);
    break;
  }
  case TK_TRAP:
  case TK_TULO_RET:
  case TK_TULO_PUSH:
  case TK_TULO_POP:
    emit_word(value);
    break;
  case TK_BANKSEL:
  case TK_BANKISEL: {
    asm_value a = operand(&op->op_opnd1);
    emit_banksel(&a, op->op_kind == TK_BANKISEL);
    break;
  }
  case TK_PAGESEL:
    if ((op->op_flags & OP_PAGEAFTER) && !(op->op_flags & OP_NOPAGESEL)) {
      asm_value a = operand(&op->op_opnd1);
      emit_pagesel(&a, mode);
    }
    break;
  case TK_DB:
    emit_data(op);
    break;
  case TK_DS: {
    const asm_value *n = &op->op_opnd1.opnd_value;
    int64_t count = n->v_rtype == VK_ABS && n->v_offs > 0 ? n->v_offs : 0;
    move_location(cur_psect->s_psect.p_curr + (uint64_t)count * cur_delta());
    break;
  }
  case TK_ORG:
    move_location((uint64_t)op->op_value * cur_delta());
    break;
  case TK_ALIGN: {
    uint64_t n = op->op_value > 0 ? (uint64_t)op->op_value : 1;
    uint64_t rem = cur_psect->s_psect.p_curr % n;
    if (rem && em_mode == EM_OBJECT) {
      uint64_t pad = n - rem;
      // Addresses are 32-bit: padding past that is refused, not written
      // byte by byte into an object of gigabytes (sizing gave it no room).
      if (!align_fits(cur_psect->s_psect.p_curr, pad)) {
        alert_num(1169);
        break;
      }
      for (uint64_t i = 0; i < pad; i++) {
        // Byte by byte, so a word psect's padding keeps its byte count.
        ob_put8(&ob_text, 0);
        cur_psect->s_psect.p_curr++;
        cur_psect->s_psect.p_written = cur_psect->s_psect.p_curr;
        if (sizeof ob_text.b - ob_text.pos <= 1) starttext(false);
      }
    }
    break;
  }
  case TK_IF:
  case TK_ELSIF:
    if (em_mode == EM_OBJECT && op->op_opnd1.opnd_value.v_rtype != VK_ABS) {
      asm_value c = operand(&op->op_opnd1);
      if (c.v_rtype != VK_ABS) putcondexpr(&c);
    }
    break;
  case TK_MESSG:
    if (em_mode == EM_OBJECT) {
      static const unsigned nums[3] = {2066, 2067, 2080};
      alert_num(nums[value < 3 ? value : 0], op->op_text ? op->op_text : "");
    }
    break;
  case TK_EQU:
  case TK_SET:
  case TK_IDENT:
  case TK_NUMBER:
  case TK_ELSE:
  case TK_ENDIF:
  case TK_ENDM:
  case TK_INCLUDE:
  case TK_TITLE:
    break;
  default:
    alert_num(812, (unsigned)op->op_kind);
    break;
  }
  if (mode == EM_LISTING && emit_listing.address) {
    // The line shows the op's address, or the value an equ or set gives.
    asm_value a;
    if ((op->op_kind == TK_EQU || op->op_kind == TK_SET) && op->op_opnd1.opnd_value.v_base)
      copyexpr(&a, &op->op_opnd1.opnd_value.v_base->s_value);
    else
      a = listing_addr(op);
    resolve_operand(&a);
    emit_listing.address(&a);
  }
  if (mode == EM_OBJECT) {
    asm_op *next = op->op_next;
    if (next && next->op_kind && next->op_kind != TK_ORG && cur_psect &&
        cur_psect->s_psect.p_curr != next->op_addr)
      alert_numOnce(840);
  }
}

// ---- psect walk ----

static const char *em_lastfile;
static int64_t em_lastline;

void encode_reset(void) {
  em_lastfile = nullptr;
  em_lastline = -1;
}

static void line_record(asm_op *op) {
  if (!op->op_cline) return;
  const char *file = op->op_cfile ? op->op_cfile : "";
  if (!em_lastfile || strcmp(file, em_lastfile) != 0) {
    const char *shown = strip_instdir(file);
    putlinesym(5, shown, shown != file ? 1 : 0, "");
    em_lastfile = file;
    em_lastline = -1;
  }
  if (op->op_cline == em_lastline && !op->op_srcline) return;
  putlinesym(4, cache_sprintf("%ld", (long)op->op_cline),
             (uint32_t)(cur_psect->s_psect.p_curr / cur_delta()), cur_psect->s_name);
  em_lastline = op->op_cline;
}

void emit_psect(asm_symbol *p) {
  if (!p->s_psect.p_node) return;
  p->s_psect.p_curr = 0;
  obj_setpsect(p);
  starttext(false);
  cur_psect = p;
  em_mode = EM_OBJECT;
  for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next) {
    if (op->op_flags & OP_DELETED) continue;
    op_report_at(op, !asm_opt.ignore_lines);
    switch (op->op_kind) {
    case TK_ALIGN:
    case TK_TITLE:
    case TK_SET:
    case TK_ENDM:
    case TK_EQU:
    case TK_DS:
      emobj(op, EM_OBJECT);
      break;
    case TK_NUMBER:
      break;
    case TK_IDENT:
      if (op->op_dbgsrc == 1 && op->op_label &&
          !cache_hasPrefix(op->op_label->s_name, "__end_of") && !p->s_psect.p_noexec)
        line_record(op);
      break;
    default:
      if (!p->s_psect.p_noexec) line_record(op);
      emobj(op, EM_OBJECT);
      break;
    }
  }
  alert_use_cposition(nullptr, 0);
}
