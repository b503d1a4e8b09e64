// Instruction encoding: each op becomes its instruction words, data bytes
// and relocations, including the page selections sizing planned.  In
// object mode fields go to the TEXT record through add_reloc; in listing
// mode they go to the listing line's field list.
#include "encode.h"
#include "alert.h"
#include "chip.h"
#include "driver.h"
#include "emitcore.h"
#include "expr.h"
#include "objwriter.h"
#include "ops.h"
#include "reloc.h"
#include "sizing.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include <cstring>

// ---- opcode tables ----

enum { T_DASH = -1 };

// Maps an op's subop index to its instruction word on the current core, or to T_DASH where the
// core has no such word. The 12-bit cores and the 14-bit ones use different words for the same
// index, so subops stay independent of the core.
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
  // The indexes below have a word on the enhanced mid-range cores only.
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

// T_DASH becomes 0 here, so the negative marker never spreads its sign bits into a word.
static uint32_t tword(uint32_t value) {
  int32_t w = enc_tableword(value);
  return w < 0 ? 0 : (uint32_t)w;
}

static bool mid_range(void) {
  return isAnyKOR14();
}

void emit_pagesel(asm_value *addr, int mode) {
  // The field writers read em_mode, so it is set here for callers that do not come through emobj.
  em_mode = mode;
  if (isEnhancedKOR14()) {
    // One word carries address bits 8 to 14: address 0x1234 gives 0x12 and the word 0x3192.
    asm_value s = em_vop_n(OPC_SHR, addr, 8);
    asm_value f = em_vop_n(OPC_AND, &s, 0x7F);
    em_field(0x3180, &f, 7);
    return;
  }
  // Each word handles one page bit, and entry 0 is a filler so that the index equals the bit's
  // number. The field adds 0x400 (mid-range) or 0x100 (baseline) when that address bit is set.
  static const uint32_t mid_words[6] = {0, 0x118A, 0x120A, 0x128A, 0x130A, 0x138A};
  static const uint32_t base_words[4] = {0, 0x4A3, 0x4C3, 0x4E3};
  uint32_t bits = chip_pagebits();
  bool mid = isKOR14();
  uint32_t top = mid ? 5 : 3;
  // The limit keeps the index inside the table of the core in use.
  if (bits > top) bits = top;
  // The highest page bit goes first, and a chip without page bits gets no words. On mid-range,
  // address 0x1800 with two page bits gives 0x160A for i = 2 (address bit 12), then 0x158A for i =
  // 1 (address bit 11).
  for (uint32_t i = bits; i >= 1; i--) {
    asm_value s = em_vop_n(OPC_SHR, addr, i);
    asm_value f = em_vop_n(OPC_AND, &s, mid ? 0x400 : 0x100);
    em_field(mid ? mid_words[i] : base_words[i], &f, mid ? 11 : 9);
  }
}

// Bank selection for a data address (banksel, bankisel).
static void emit_banksel(asm_value *addr, bool indirect) {
  uint32_t banks = chip_banks();
  if (indirect) {
    // On this core an indirect access is banked by the same words as a direct one.
    if (isKOR12()) {
      emit_banksel(addr, false);
    } else if (isKOR14() && banks > 2) {
      // Address bit 8 moves up to bit 10: address 0x120 gives 0x480, masked to 0x400, and the word
      // 0x1783.
      asm_value s = em_vop_n(OPC_SHL, addr, 2);
      asm_value f = em_vop_n(OPC_AND, &s, 0x400);
      em_field(0x1383, &f, 11);
    } else {
      // This also catches a mid-range chip with two banks or fewer; no word is written.
      alert_numOnce(2085);
    }
    return;
  }
  if (isKOR12E() || isKOR12IE()) {
    // Address bits 5 to 7 form the bank number: 0x65 gives bank 3 and the word 0x013.
    asm_value s = em_vop_n(OPC_SHR, addr, 5);
    asm_value f = em_vop_n(OPC_AND, &s, 7);
    em_field(0x010, &f, 3);
    return;
  }
  if (isEnhancedKOR14()) {
    // The bank number starts at address bit 7, and the mask keeps as many bits as the chip's bank
    // field has: 0x2A0 gives bank 5.
    uint32_t b = chip_bankselbits();
    asm_value s = em_vop_n(OPC_SHR, addr, 7);
    asm_value f = em_vop_n(OPC_AND, &s, (int64_t)((UINT64_C(1) << b) - 1));
    em_field(isKOR14E() ? 0x0020 : 0x0140, &f, b);
    return;
  }
  bool mid = isKOR14();
  uint32_t shifts[3] = {1, 2, 3};
  uint32_t words_mid[3] = {0x1383, 0x1303, 0x1283};
  uint32_t words_base[3] = {0x4E4, 0x4C4, 0x4A4};
  // Picks how many bank bits need a word: three for 5 to 8 banks, two for 3 or 4, one for 2, and
  // none for any other count. Mid-range with 4 banks and address 0x1A0 starts at entry 1 and
  // writes 0x1703 for address bit 8, then 0x1683 for bit 7.
  uint32_t first = banks >= 5 && banks <= 8 ? 0 : banks == 3 || banks == 4 ? 1 : banks == 2 ? 2 : 3;
  for (uint32_t i = first; i < 3; i++) {
    asm_value s = em_vop_n(OPC_SHL, addr, shifts[i]);
    asm_value f = em_vop_n(OPC_AND, &s, mid ? 0x400 : 0x100);
    em_field(mid ? words_mid[i] : words_base[i], &f, mid ? 11 : 9);
  }
}

// Finds the op before this one, passing over labels and TK_NUMBER ops, which add no words. An op
// of kind 0 ends the list, so the result is null when nothing comes before.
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
  // The operands swap places: addfsr has the FSR first, the indexed moves have it second.
  asm_value fsrv = em_operand(indexed ? &op->op_opnd2 : &op->op_opnd1);
  uint32_t fsr = (uint32_t)(fsrv.v_offs & 1);
  asm_value k = em_operand(indexed ? &op->op_opnd1 : &op->op_opnd2);
  uint32_t base =
      indexed ? (op->op_kind == TK_MOVIW ? 0x3F00u : 0x3F80u) | fsr << 6 : 0x3100u | fsr << 6;
  // The field is six bits signed, -32 to 31. Only a constant can be tested here; a relocatable
  // offset goes into the field unsplit.
  bool out = k.v_rtype == VK_ABS && (k.v_offs < -32 || k.v_offs > 31);
  if (!out) {
    em_field(base, &k, 6);
    return;
  }
  if (!asm_opt.quellstack) {
    alert_numOnce(1339, 6u, "signed");
    em_field(base, &k, 6);
    return;
  }
  int64_t n = fsr_split_steps(k.v_offs), r = fsr_split_remainder(k.v_offs);
  uint32_t an = (uint32_t)(n < 0 ? -n : n);
  // Counts the words of the split form: the steps and the base word, plus for an indexed move the
  // same number of steps back.
  uint32_t m = indexed ? 2 * an + 1 : an + 1;
  asm_op *before = prev_insn(op);
  // A skip passes over one word only, which would land it inside the split sequence. Two relative
  // branches mend this: when the skip is not taken, 0x3201 hops over the second branch into the
  // sequence; when it is taken, the second branch jumps over all m words. Two addfsr steps give m
  // = 3 and the word 0x3203.
  if (before && op_is_skip(before)) {
    em_word(0x3201);
    em_word(0x3200 + m);
  }
  uint32_t step = 0x3100u | fsr << 6;
  // In six signed bits 33 reads as -31, so fwd moves the FSR towards the offset by 31 and back
  // undoes exactly one such step.
  int64_t fwd = k.v_offs < 0 ? 33 : 31, back = k.v_offs < 0 ? 31 : 33;
  for (uint32_t i = 0; i < an; i++)
    em_abs(step, fwd, 6);
  // The original instruction runs with what is left of the offset. An indexed move then steps back
  // so that the FSR ends as it began, while addfsr keeps the change.
  em_abs(base, r, 6);
  if (indexed)
    for (uint32_t i = 0; i < an; i++)
      em_abs(step, back, 6);
}

static void emit_goto_word(asm_value *k) {
  if (mid_range())
    em_field(0x2800, k, 11);
  else
    em_field(0xA00, k, 9);
}

// Jumps without selecting a page. A relocatable target is made relative to the page where the
// current psect starts: with page mask 0x7FF, psect start 0x900 and target 0xA10, the page is
// 0x800 and the field 0x210. A constant target is used as given.
static void emit_plain_goto(asm_op *op) {
  asm_value t = em_operand(&op->op_opnd1);
  if (chip_pagebits() != 0 && t.v_rtype != VK_ABS) {
    asm_value start = em_psect_start();
    asm_value page = em_vop_n(OPC_AND, &start, ~(int64_t)chip_pagemask());
    t = em_vop(OPC_SUB, &t, &page);
  }
  emit_goto_word(&t);
}

static void emit_far_jump(asm_op *op) {
  asm_value t = em_operand(&op->op_opnd1);
  if (op->op_flags & OP_PAGEBEFORE) emit_pagesel(&t, em_mode);
  // The upper address bits travel in the page selection, so only the offset within the page goes
  // into the jump.
  asm_value k = em_vop_n(OPC_AND, &t, chip_pagemask());
  emit_goto_word(&k);
  // Selects the current psect's own page again for the code after the jump.
  if (op->op_flags & OP_PAGEAFTER) {
    asm_value start = em_psect_start();
    emit_pagesel(&start, em_mode);
  }
}

static void emit_far_call(asm_op *op) {
  asm_value t = em_operand(&op->op_opnd1);
  if (op->op_flags & OP_PAGEBEFORE) emit_pagesel(&t, em_mode);
  if (mid_range()) {
    asm_value k = em_vop_n(OPC_AND, &t, chip_pagemask());
    em_field(0x2000, &k, 11);
  } else {
    // The baseline call field is one bit narrower than the goto field, hence the halved mask.
    asm_value k = em_vop_n(OPC_AND, &t, chip_pagemask() >> 1);
    em_field(0x900, &k, 8);
  }
  if (op->op_flags & OP_PAGEAFTER) {
    asm_value start = em_psect_start();
    emit_pagesel(&start, em_mode);
  }
}

static void emit_call(asm_op *op) {
  asm_value t = em_operand(&op->op_opnd1);
  uint32_t mask = mid_range() ? chip_pagemask() : chip_pagemask() >> 1;
  // XOR clears the upper bits only if target and psect start agree in them: 0xA10 with page 0x800
  // leaves 0x210, but 0x1210 leaves 0x1A10, wider than the field. Constants, OP_ASIS calls and
  // no_trans skip this step.
  if (!asm_opt.no_trans && !(op->op_flags & OP_ASIS) && chip_pagebits() != 0 &&
      t.v_rtype != VK_ABS) {
    asm_value start = em_psect_start();
    asm_value page = em_vop_n(OPC_AND, &start, ~(int64_t)mask);
    t = em_vop(OPC_XOR, &t, &page);
  }
  if (mid_range())
    em_field(0x2000, &t, 11);
  else
    em_field(0x900, &t, 8);
}

static void emit_bra(asm_op *op) {
  asm_value t = em_operand(&op->op_opnd1);
  // A constant operand is the branch offset itself, not an address: -2 gives 0x1FE and the word
  // 0x33FE.
  if (t.v_rtype == VK_ABS) {
    if (t.v_offs < -256 || t.v_offs > 255) alert_num(1175);
    em_word(0x3200u | (uint32_t)(t.v_offs & 0x1FF));
    return;
  }
  // The offset counts from the word after the branch, so a target five words past this op gives 4.
  asm_value here = em_listing_addr(op);
  asm_value next = em_vop_n(OPC_ADD, &here, 1);
  asm_value off = em_vop(OPC_SUB, &t, &next);
  asm_value field = em_vop_n(OPC_AND, &off, 0x1FF);
  if (em_mode == EM_OBJECT) {
    // The distance is known only at link time, so the object carries a check. Adding 256 maps
    // -256..255 to 0..511, and clearing the low nine bits then leaves 0; an offset of 256 leaves
    // 0x200, above the limit.
    asm_value biased = em_vop_n(OPC_ADD, &off, 256);
    asm_value check = em_vop_n(OPC_AND, &biased, ~(int64_t)0x1FF);
    asm_value limit;
    expr_abs(&limit, 0);
    putrangecheck(&check, &limit, "Branch", 2, &field, 9);
  }
  em_field(0x3200, &field, 9);
}

static bool is_far_goto(const asm_op *op) {
  // OP_ASIS and the two options win over any page flags that are set on the op.
  if (op->op_flags & OP_ASIS) return false;
  if (asm_opt.no_gotobits || asm_opt.no_trans) return false;
  return op->op_flags & (OP_CJMP | OP_PAGEBEFORE | OP_PAGEAFTER);
}

// From the low end, the word holds F bits of file address, three bits of bit number, then the
// subop. With F = 7, subop 4, bit 3 and file 0x20, that is 0x23 << 7 plus 0x20, or 0x11A0.
static void emit_bitop(asm_op *op, uint32_t F) {
  asm_value f = em_operand(&op->op_opnd1);
  asm_value b = em_operand(&op->op_opnd2);
  uint32_t value = op->op_subop;
  if (b.v_rtype == VK_ABS) {
    if (b.v_offs < 0 || b.v_offs > 7) alert_num(842);
    em_field(((value << 3) | (uint32_t)(b.v_offs & 7)) << F, &f, F);
    return;
  }
  // A bit number that is still relocatable is folded into the operand together with the file
  // address, and its limit of 7 is checked through the object.
  asm_value low = em_vop_n(OPC_AND, &b, 7);
  asm_value sh = em_vop_n(OPC_SHL, &low, F);
  asm_value field = em_vop(OPC_ADD, &sh, &f);
  if (em_mode == EM_OBJECT) {
    asm_value limit;
    expr_abs(&limit, 7);
    putrangecheck(&b, &limit, "bit number", 2, &field, (uint8_t)(F + 3));
  }
  em_field(value << (F + 3), &field, F + 3);
}

// Skip with a planned page selection for the jump it guards.
static void emit_skip_pagesel(asm_op *op) {
  if (!(op->op_flags & OP_PAGEBEFORE) || (op->op_flags & OP_ASIS) || asm_opt.no_trans ||
      !op->op_guarded)
    return;
  // The selection has to stand before the skip: placed between skip and jump, it would be the one
  // word skipped, and the jump would always run.
  asm_value t = em_operand(&op->op_guarded->op_opnd1);
  emit_pagesel(&t, em_mode);
}

void emobj(asm_op *op, int mode) {
  if (!em_begin(op, mode)) return;
  uint32_t F = chip_bankbits();
  uint32_t d = op->op_dest == (uint32_t)TK_F ? 1 : 0;
  uint32_t value = op->op_subop;
  switch (op->op_kind) {
  case TK_ADDWF:
  case TK_SUBWF: {
    asm_value f = em_operand(&op->op_opnd1);
    // Subops 16 and 2 act as markers here and select fixed words; other subops are opcode bits
    // themselves.
    if (op->op_kind == TK_ADDWF && value == 16)
      em_field(0x3D00u | d << F, &f, F);
    else if (op->op_kind == TK_SUBWF && value == 2)
      em_field(0x3B00u | d << F, &f, F);
    else
      em_field((value | d) << F, &f, F);
    break;
  }
  case TK_LOGWF:
  case TK_INCF:
  case TK_MOVF:
  case TK_ROTF:
  case TK_SWAPF:
  case TK_DECFSZ: {
    if (op->op_kind == TK_DECFSZ) emit_skip_pagesel(op);
    asm_value f = em_operand(&op->op_opnd1);
    // The destination takes the lowest opcode bit, just above the file field: subop 8 to F with F
    // = 7 starts from 9 << 7, or 0x480.
    em_field((value | d) << F, &f, F);
    break;
  }
  case TK_SHIFTF: {
    asm_value f = em_operand(&op->op_opnd1);
    // The table gives a complete word here, so only the destination bit is shifted into place.
    em_field(tword(value) | d << F, &f, F);
    break;
  }
  case TK_CLRF:
  case TK_MOVWF:
  case TK_TRIS: {
    asm_value f = em_operand(&op->op_opnd1);
    em_field(value << F, &f, F);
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
    asm_value k = em_operand(&op->op_opnd1);
    em_field(0x3180, &k, 7);
    break;
  }
  case TK_LITOP:
  case TK_MOVLW:
  case TK_RETLW: {
    asm_value k = em_operand(&op->op_opnd1);
    em_field(tword(value), &k, 8);
    break;
  }
  case TK_MOVLB: {
    asm_value k = em_operand(&op->op_opnd1);
    em_field(tword(value), &k, chip_bankselbits());
    break;
  }
  case TK_NOARG:
    // Subop 255 is a jump to the next instruction: a relative branch with offset 0 where branches
    // are allowed, otherwise a goto to the following address.
    if (value == 255) {
      if (isEnhancedKOR14() && !asm_opt.no_bra) {
        em_word(0x3200);
      } else {
        asm_value here = em_listing_addr(op);
        asm_value next = em_vop_n(OPC_ADD, &here, 1);
        emit_goto_word(&next);
      }
      break;
    }
    em_word(tword(value));
    break;
  case TK_RETURN:
  case TK_CALLW:
    em_word(tword(value));
    break;
  case TK_BRW:
    if (asm_opt.no_bra) alert_num(1484);
    em_word(tword(value));
    break;
  case TK_GOTO:
    // Subop 23 asks for a relative branch. Where the core or no_bra rules that out, the op is
    // encoded as a goto instead.
    if (value == 23 && isEnhancedKOR14() && !asm_opt.no_bra) {
      emit_bra(op);
    } else if (is_far_goto(op)) {
      emit_far_jump(op);
    } else {
      emit_plain_goto(op);
    }
    break;
  case TK_LJMP:
    // Unlike TK_GOTO, the page flags alone decide here; OP_ASIS, no_gotobits and no_trans are not
    // consulted.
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
      asm_value n = em_operand(&op->op_opnd2);
      asm_value mode_v = em_operand(&op->op_opnd1);
      // Bits 0 and 1 take the step code and bit 2 the FSR number, so code 2 on FSR 1 adds 6 to the
      // table word.
      em_field(tword(value) | (uint32_t)(n.v_offs & 1) << 2, &mode_v, 2);
    } else if (op->op_opnd1.opnd_mode == OM_FILE || op->op_opnd1.opnd_mode == OM_LIT) {
      emit_fsr(op);
    } else {
      alert_num(809, (int)op->op_opnd1.opnd_mode);
    }
    break;
  case TK_MOVI_OP:
  case TK_MOVI_OFF: {
    asm_value a = em_operand(&op->op_opnd1), b = em_operand(&op->op_opnd2);
    bool off = op->op_kind == TK_MOVI_OFF;
    em_check_width(&a, 1, false);
    em_check_width(&b, off ? 6 : 3, off);
    // Only W clears this bit, whereas d above is set only for F.
    uint32_t dd = op->op_dest == (uint32_t)TK_W ? 0 : 1;
    asm_value a1 = em_vop_n(OPC_AND, &a, 1);
    // A negative offset has to be cut to six bits before the OR, or its sign bits would overrun
    // the FSR and destination bits: -3 becomes 0x3D.
    asm_value bb = off ? em_vop_n(OPC_AND, &b, 0x3F) : b;
    asm_value as = em_vop_n(OPC_SHL, &a1, off ? 6 : 2);
    asm_value sum = em_vop(OPC_OR, &as, &bb);
    asm_value field = em_vop_n(OPC_OR, &sum, (int64_t)dd << (off ? 7 : 3));
    em_field(off ? 0x3F00 : 0x0010, &field, off ? 8 : 4);
    break;
  }
  case TK_SETCNT: {
    asm_value k = em_operand(&op->op_opnd1);
    if (isEnhancedKOR14() && !isKOR14E())
      em_field(0x20, &k, 5);
    else
      em_field(0x140, &k, 6);
    break;
  }
  case TK_TULO_IRQ: {
    asm_value k = em_operand(&op->op_opnd1);
    em_field(2, &k, 1);
    break;
  }
  case TK_TRAP:
  case TK_TULO_RET:
  case TK_TULO_PUSH:
  case TK_TULO_POP:
    em_word(value);
    break;
  case TK_BANKSEL:
  case TK_BANKISEL: {
    asm_value a = em_operand(&op->op_opnd1);
    emit_banksel(&a, op->op_kind == TK_BANKISEL);
    break;
  }
  case TK_PAGESEL:
    // Words are written only if OP_PAGEAFTER is set and OP_NOPAGESEL is not; otherwise the op
    // takes no space.
    if ((op->op_flags & OP_PAGEAFTER) && !(op->op_flags & OP_NOPAGESEL)) {
      asm_value a = em_operand(&op->op_opnd1);
      emit_pagesel(&a, mode);
    }
    break;
  default:
    // Kinds that are not instructions go to the shared directives, and 812 reports one that those
    // do not know either.
    if (!em_directive(op)) alert_num(812, (unsigned)op->op_kind);
    break;
  }
  // This follows the last word, since in object mode it compares the location reached with the
  // next op's address.
  em_end(op);
}
