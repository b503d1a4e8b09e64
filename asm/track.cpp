// Resource tracking: register predicates and the forward scan nxtuse.
#include "track.h"
#include "alert.h"
#include "chip.h"
#include "expr.h"
#include "keywords.h"
#include "opquery.h"
#include "ops.h"
#include "symbols.h"
#include "tokens.h"
#include <cstring>

// ---- register and operand predicates ----

bool is_abs_value(const asm_operand *o, int64_t v) {
  // A relocatable value never matches, even if its offset equals v. The operand mode is not looked
  // at, so a literal 3 matches as well as register 3; callers that care must test the mode
  // themselves.
  return o->opnd_value.v_rtype == VK_ABS && o->opnd_value.v_offs == v;
}

// Both ends are inclusive, and as in is_abs_value the mode is not checked.
static bool abs_in(const asm_operand *o, int64_t lo, int64_t hi) {
  return o->opnd_value.v_rtype == VK_ABS && o->opnd_value.v_offs >= lo &&
         o->opnd_value.v_offs <= hi;
}

bool is_status(const asm_operand *o) {
  return o->opnd_mode == OM_FILE && is_abs_value(o, REG_STATUS);
}

bool is_core_sfr(const asm_operand *o) {
  if (o->opnd_mode != OM_FILE || o->opnd_value.v_rtype != VK_ABS) return false;
  int64_t v = o->opnd_value.v_offs;
  // On the enhanced core addresses 0 to 11 all count; on the others 1 and 5 to 9 do not.
  // leaves_alone relies on this set to decide whether a bank change matters to a skip.
  if (isEnhancedKOR14()) return v >= 0 && v < 12;
  return v == 0 || v == 2 || v == 3 || v == 4 || v == 10 || v == 11;
}

bool is_fsr(const asm_operand *o) {
  return isEnhancedKOR14() ? abs_in(o, 4, 7) : is_abs_value(o, 4);
}

int fsr_pair(const asm_operand *o) {
  // Addresses 4 and 5 form pair 0, 6 and 7 pair 1; -1 means the operand is no FSR.
  if (isEnhancedKOR14()) return abs_in(o, 4, 5) ? 0 : abs_in(o, 6, 7) ? 1 : -1;
  return (isKOR14() || isAnyKOR12()) && is_abs_value(o, 4) ? 0 : -1;
}

// One bit for each FSR address, so that results can be combined into a mask: 4, 5, 6 and 7 give 1,
// 2, 4 and 8 on the enhanced core, and 0 stands for no tracked register.
uint32_t fsr_bit(const asm_operand *o) {
  if (o->opnd_value.v_rtype != VK_ABS) return 0;
  switch (o->opnd_value.v_offs) {
  case 4:
    return isAnyKOR14() ? 1 : 0;
  case 5:
    return isEnhancedKOR14() ? 2 : 0;
  case 6:
    return isEnhancedKOR14() ? 4 : 0;
  case 7:
    return isEnhancedKOR14() ? 8 : 0;
  default:
    return 0;
  }
}

bool is_indf(const asm_operand *o) {
  return isEnhancedKOR14() ? abs_in(o, 0, 1) : is_abs_value(o, 0);
}

int indf_index(const asm_operand *o) {
  // Without the enhanced core the answer is 0 whatever the operand is, so ask is_indf first.
  if (!isEnhancedKOR14()) return 0;
  return is_abs_value(o, 0) ? 0 : is_abs_value(o, 1) ? 1 : -1;
}

bool is_wreg(const asm_operand *o) {
  // Only the enhanced core has W as a file register; elsewhere address 9 is treated like any other
  // register.
  return isEnhancedKOR14() && is_abs_value(o, REG_WREG);
}

bool is_bank_reg(const asm_operand *o) {
  if (o->opnd_mode != OM_FILE || o->opnd_value.v_rtype != VK_ABS) return false;
  // The register holding the bank bits differs by core; a core outside these three has none as far
  // as the callers can tell.
  if (isKOR12()) return is_abs_value(o, REG_FSR);
  if (isKOR14()) return is_abs_value(o, REG_STATUS);
  if (isEnhancedKOR14()) return is_abs_value(o, REG_BSR);
  return false;
}

bool same_operand(const asm_operand *a, const asm_operand *b) {
  if (a->opnd_mode != b->opnd_mode) return false;
  // Two absent operands are equal without comparing their value fields.
  if (a->opnd_mode == OM_NONE) return true;
  return expr_same(&a->opnd_value, &b->opnd_value);
}

// ---- instruction predicates ----

static bool dest_f(const asm_op *op) {
  return op->op_dest == (uint32_t)TK_F;
}
static bool dest_w(const asm_op *op) {
  return op->op_dest == (uint32_t)TK_W;
}

// Only for these kinds does op_dest say where the result goes. movwf, clrf and the bit ops write
// their operand without naming a destination, so callers test for them separately.
bool has_dest(const asm_op *op) {
  switch (op->op_kind) {
  case TK_ADDWF:
  case TK_SUBWF:
  case TK_LOGWF:
  case TK_INCF:
  case TK_MOVF:
  case TK_ROTF:
  case TK_SWAPF:
  case TK_SHIFTF:
  case TK_DECFSZ:
    return true;
  default:
    return false;
  }
}

bool changes_bank_bit(const asm_op *op, uint32_t n) {
  // movlb and writes of the whole bank register count as changing every bank bit; only the
  // single-bit case below depends on n.
  if (op->op_kind == TK_MOVLB) return true;
  if (has_dest(op) && dest_f(op) && is_bank_reg(&op->op_opnd1)) return true;
  if ((op->op_kind == TK_CLRF || op->op_kind == TK_MOVWF) && is_bank_reg(&op->op_opnd1))
    return true;
  // Bank bit n is bit n + 5 of the register, so bsf 3,5 on a K14P changes bank bit 0. Sets and
  // clears of a bit share the kind TK_BCF.
  return chip_pagebits() > n && op->op_kind == TK_BCF && op->op_opnd1.opnd_mode == OM_FILE &&
         is_abs_value(&op->op_opnd1, isKOR12() ? REG_FSR : REG_STATUS) &&
         op->op_opnd2.opnd_mode == OM_BIT && is_abs_value(&op->op_opnd2, n + 5);
}

bool changes_bank(const asm_op *op) {
  return changes_bank_bit(op, 0) || changes_bank_bit(op, 1) || changes_bank_bit(op, 2);
}

bool is_bank_bitop(const asm_op *op) {
  // The op kind is not checked, so the caller must already know that this is a bit op.
  if (isKOR12E() || isKOR12IE()) return false;
  const asm_value *f = &op->op_opnd1.opnd_value, *b = &op->op_opnd2.opnd_value;
  if (isEnhancedKOR14()) return f->v_rtype == VK_ABS && f->v_offs == REG_BSR;
  return f->v_rtype == VK_ABS && f->v_offs == REG_STATUS && b->v_rtype == VK_ABS && b->v_offs > 4;
}

bool writes_page_reg(const asm_op *op) {
  if (chip_pagebits() == 0) return false;
  if (op->op_kind == TK_MOVLP || op->op_kind == TK_PAGESEL) return true;
  // Bit ops are left out on purpose of the answer: bsf 10,3 alters one bit and is not a write of
  // the whole register.
  bool writes = (has_dest(op) && dest_f(op)) || op->op_kind == TK_MOVWF || op->op_kind == TK_CLRF;
  if (!writes || op->op_opnd1.opnd_mode != OM_FILE) return false;
  return is_abs_value(&op->op_opnd1, isAnyKOR12() ? REG_PCL : REG_PCLATH);
}

// The list links, op_psect and op_flags of dst are not assigned, so dst keeps its own place in its
// list.
void copy_op(asm_op *dst, const asm_op *src) {
  dst->op_kind = src->op_kind;
  dst->op_subop = src->op_subop;
  dst->op_dest = src->op_dest;
  copy_comments(dst, (asm_op *)src);
  // Only the pointer is copied, so both ops share one remark string, unlike the operand
  // expressions, which go through copyexpr.
  dst->op_remark = src->op_remark;
  dst->op_file = src->op_file;
  dst->op_line = src->op_line;
  dst->op_cfile = src->op_cfile;
  dst->op_cline = src->op_cline;
  dst->op_opnd1.opnd_mode = src->op_opnd1.opnd_mode;
  dst->op_opnd2.opnd_mode = src->op_opnd2.opnd_mode;
  copyexpr(&dst->op_opnd1.opnd_value, &src->op_opnd1.opnd_value);
  copyexpr(&dst->op_opnd2.opnd_value, &src->op_opnd2.opnd_value);
  dst->op_value = src->op_value;
  dst->op_text = src->op_text;
  asm_dbitem **tail = &dst->op_data;
  *tail = nullptr;
  for (const asm_dbitem *d = src->op_data; d; d = d->next) {
    asm_dbitem *c = (asm_dbitem *)xmalloc(sizeof(asm_dbitem));
    copyexpr(&c->value, &d->value);
    *tail = c;
    tail = &c->next;
  }
}

// ---- nxtuse ----

enum { SCAN_MAXOPS = 41, SCAN_MAXDEPTH = 3 };
// Shared by all recursive scans. nested raises it and restores it on return, so it is back at its
// old value when nxtuse ends.
static uint16_t scan_depth;

static bool scan(track_resource res, const asm_op *op, const asm_op *stop);

// A nested scan, one level deeper.
static bool nested(track_resource res, const asm_op *from, const asm_op *stop) {
  scan_depth++;
  bool used = scan(res, from, stop);
  scan_depth--;
  return used;
}

// Outcome of one op: go on, or answer.
enum step { GO_ON, USED, KILLED };

static bool status_bit(const asm_op *op, int64_t bit) {
  return is_status(&op->op_opnd1) && is_abs_value(&op->op_opnd2, bit);
}

// The label op a jump or call operand names, or null.
static const asm_op *target_label(const asm_op *op) {
  const asm_value *v = &op->op_opnd1.opnd_value;
  // An absolute target such as goto 0x10 names no symbol, so there is no op to follow.
  if (v->v_rtype != VK_SYM || !v->v_base) return nullptr;
  const asm_op *t = v->v_base->s_defop;
  // A symbol with no defining op, or one defined by something other than a label, also gives null,
  // and callers must treat that as an unknown target.
  return t && op_is_label(t) ? t : nullptr;
}

static bool in_own_psect(const asm_op *op) {
  asm_symbol *t = expr_psect(&op->op_opnd1.opnd_value);
  // An unknown psect counts as not being the op's own.
  return t && t == op->op_psect;
}

static step returns(track_resource res, const asm_op *op, bool cond, bool retlw) {
  // A guarded return may or may not run, so the scan gives up and answers used.
  if (cond) return USED;
  switch (res) {
  // Z and the page latch are not taken to carry a result back to the caller; C and the page
  // selection are assumed to be read there.
  case RES_Z:
  case RES_PCLATH:
    return KILLED;
  case RES_W:
    // retlw loads W itself. A plain return may be handing W back as a result, unless its remark is
    // exactly ";W free".
    if (retlw) return KILLED;
    return op->op_remark && strcmp(op->op_remark, ";W free") == 0 ? KILLED : USED;
  default:
    return USED;
  }
}

static step calls(track_resource res, const asm_op *op) {
  bool fcall = op->op_kind == TK_FCALL;
  if (res == RES_PCLATH && !fcall) return USED; // call and lcall load it
  // If the two psects are not compatible the callee is not examined, and the resource may be read.
  if (!psect_compat(op->op_psect, expr_psect(&op->op_opnd1.opnd_value))) return USED;
  // An fcall that leaves the psect ends the life of the old page latch or selection; one that
  // stays inside may depend on it.
  if (res == RES_PCLATH || (res == RES_PAGESEL && fcall)) return in_own_psect(op) ? USED : KILLED;
  const asm_op *callee = target_label(op);
  if (!callee || scan_depth > SCAN_MAXDEPTH) return USED;
  // Both the callee and the code after the call must overwrite the resource before reading it. For
  // W, a callee that is just a return already answers used, so a movlw after the call does not
  // help. Neither scan knows about the caller's stop.
  if (nested(res, callee, nullptr)) return USED;
  return nested(res, op->op_next, nullptr) ? USED : KILLED;
}

static bool scan(track_resource res, const asm_op *op, const asm_op *stop) {
  if (!op) return true;
  bool cond = false; // the op before may have skipped this one
  // count is the number of ops examined on this path, including deleted ones, labels and followed
  // jumps.
  for (int count = 1;; count++) {
    // Kind 0 marks the end of the list; what follows is unknown, so the resource may be read.
    if (!op->op_kind) return true;
    step s = GO_ON;
    bool keep = false; // the conditional flag survives this op
    const asm_operand *f = &op->op_opnd1;
    uint32_t sub = op->op_subop;
    // A deleted op has no effect, and a skip before it now guards the next live op, so the flag is
    // kept.
    if (op->op_flags & OP_DELETED) {
      keep = true;
    } else {
      switch (op->op_kind) {
      case TK_SUBWF:
      case TK_ADDWF:
      case TK_LOGWF:
        // An arithmetic op on PCL is a computed jump, which takes its upper bits from PCLATH. For
        // C, sub-ops 4 and 14 count as a plain overwrite, addwf 0x21,f among them; the other
        // sub-ops of these two kinds count as reading it.
        if (res == RES_PCLATH && is_abs_value(f, REG_PCL))
          s = USED;
        else if (res == RES_C && op->op_kind != TK_LOGWF)
          s = (sub == 4 || sub == 14) ? KILLED : USED;
        else if (res == RES_W)
          s = USED;
        else if (res == RES_Z)
          s = KILLED;
        break;
      case TK_BCF:
        // Setting or clearing STATUS bit 0 or 2 replaces the flag without reading it.
        if ((res == RES_C && status_bit(op, 0)) || (res == RES_Z && status_bit(op, 2))) s = KILLED;
        break;
      case TK_DB:
      case TK_ADDFSR:
      case TK_DS:
      case TK_ORG:
      case TK_ALIGN:
        break;
      case TK_MOVF:
        if (res == RES_Z || (res == RES_W && dest_w(op)))
          s = KILLED;
        else if (res == RES_W && is_wreg(f))
          s = USED;
        break;
      case TK_SWAPF:
      case TK_ROTF:
      case TK_SHIFTF: {
        bool rotate = op->op_kind == TK_ROTF;
        // A rotate shifts the old carry in; a plain shift does not read it.
        if (res == RES_C && rotate) s = USED;
        if (res == RES_W) {
          // When the carry that a rotate or shift leaves behind may still be read, the op counts
          // as a use of W before its destination is considered. swapf leaves no carry, so it skips
          // the nested scan.
          if (is_wreg(f) || (op->op_kind != TK_SWAPF && nested(RES_C, op->op_next, stop)))
            s = USED;
          else if (dest_w(op))
            s = KILLED;
        }
        break;
      }
      case TK_BTFSC:
        if ((res == RES_C && status_bit(op, 0)) || (res == RES_Z && status_bit(op, 2)) ||
            (res == RES_W && is_wreg(f)))
          s = USED;
        break;
      case TK_DECFSZ:
        if (res == RES_W) {
          if (dest_w(op) && !cond)
            s = KILLED;
          else if (is_wreg(f))
            s = USED;
        }
        break;
      case TK_INCF:
        // For W, register 9 is asked about first: incrementing it reads W even if the result goes
        // back there.
        if (res == RES_Z)
          s = KILLED;
        else if (res == RES_W)
          s = is_wreg(f) ? USED : dest_w(op) ? KILLED : GO_ON;
        break;
      case TK_MOVLP:
      case TK_PAGESEL:
        if (res == RES_PCLATH || res == RES_PAGESEL) s = KILLED;
        // Keeping the guard is the cautious choice, as it can only stop a later overwrite from
        // settling the answer.
        keep = true;
        break;
      case TK_BRW:
      case TK_CALLW:
      case TK_MOVI_OP:
      case TK_MOVI_OFF:
      case TK_TULO_RET:
      case TK_TULO_PUSH:
      case TK_TULO_POP:
      case TK_TULO_IRQ:
        // These answer used whatever resource is asked about.
        s = USED;
        break;
      case TK_MOVIW:
        if (res == RES_W || res == RES_Z) s = KILLED;
        break;
      case TK_MOVWI:
      case TK_TRIS:
        if (res == RES_W) s = USED;
        break;
      case TK_ELSE:
      case TK_ENDIF:
      case TK_ENDM:
      case TK_ELSIF:
      case TK_EQU:
      case TK_IF:
      case TK_BANKSEL:
      case TK_BANKISEL:
      case TK_MOVLB:
      case TK_SET:
      case TK_TRAP:
      case TK_SETCNT:
      case TK_IDENT:
      case TK_NUMBER:
      case TK_TITLE:
      case TK_INCLUDE:
      case TK_MESSG:
        // The scan takes these to touch no tracked resource. The guard stays on, so a label or
        // directive between a skip and its instruction does not hide that the instruction is
        // conditional.
        keep = true;
        break;
      case TK_GOTO:
      case TK_LJMP: {
        // A jump within the psect may depend on the page state as it stands, so it answers used;
        // with any other target the answer is false.
        if (res == RES_PCLATH || res == RES_PAGESEL) return in_own_psect(op);
        const asm_op *t = target_label(op);
        // With the target unknown, everything but Z may be read there.
        if (!t) return res != RES_Z;
        if (scan_depth > SCAN_MAXDEPTH) break;
        if (!cond) {
          asm_symbol *sym = op->op_opnd1.opnd_value.v_base;
          // A jump to the label named "start" ends the scan with the resource unread.
          if (sym && strcmp(sym->s_name, "start") == 0) return false;
          op = t;
          if (op == stop) return false;
          // continue bypasses the limit check at the bottom of the loop, so it is repeated here;
          // without it a jump to itself would keep the scan going forever.
          if (count >= SCAN_MAXOPS) return true;
          continue;
        }
        // The jump may be skipped, so the code after it is scanned first; if that does not read
        // the resource, the scan goes on at the target. In btfsc, goto L, movwf 0x20 the movwf
        // reads W on the path that skips the jump.
        if (nested(res, op->op_next, stop)) return true;
        op = t;
        // Reaching the target means that the jump was taken, so its first op is no longer
        // conditional.
        cond = false;
        if (op == stop) return false;
        if (count >= SCAN_MAXOPS) return true;
        continue;
      }
      case TK_LITOP:
        // Sub-ops 7 and 8 overwrite the carry and the rest let it pass; all of them read W to form
        // their result.
        if (res == RES_C && (sub == 7 || sub == 8))
          s = KILLED;
        else if (res == RES_W)
          s = USED;
        else if (res == RES_Z)
          s = KILLED;
        break;
      case TK_RETURN:
        s = returns(res, op, cond, false);
        break;
      case TK_RETLW:
        s = returns(res, op, cond, true);
        break;
      case TK_CALL:
      case TK_LCALL:
      case TK_FCALL:
        s = calls(res, op);
        break;
      case TK_MOVLW:
        if (res == RES_W) s = KILLED;
        break;
      case TK_NOARG:
        if (res == RES_W && sub == 3)
          s = USED; // option
        else if (res == RES_W && sub == 0)
          s = KILLED; // clrw
        else if (res == RES_PCLATH && sub == 255 && !isEnhancedKOR14())
          s = USED;
        break;
      case TK_MOVWF:
        // A movwf to PCL jumps and uses PCLATH. A movwf to address 10 overwrites PCLATH except on
        // the baseline cores, where that address is not the latch and the scan goes on.
        if (res == RES_W)
          s = USED;
        else if (res == RES_PCLATH && is_abs_value(f, REG_PCL))
          s = USED;
        else if (res == RES_PCLATH && is_abs_value(f, REG_PCLATH) && !isAnyKOR12())
          s = KILLED;
        break;
      case TK_CLRF:
        // clrf sets Z whatever it clears, but the carry is overwritten only when the register is
        // STATUS.
        if (res == RES_Z || (res == RES_C && is_status(f))) s = KILLED;
        break;
      default:
        // An unknown kind is reported and passed over with the guard kept.
        alert_num(982, kw_opname(op));
        keep = true;
        break;
      }
    }
    if (s == USED) return true;
    // An overwrite that a skip may pass over settles nothing. In btfsc 3,0, movlw 1, movwf 0x20
    // the movwf may still read the old W; if a second movlw stands in its place, that one is
    // unguarded and the answer is false.
    if (s == KILLED && !cond) return false;
    if (!keep) cond = op->op_kind == TK_BTFSC || op->op_kind == TK_DECFSZ;
    op = op->op_next;
    // Tested before the limit, so arriving at stop answers false even after the 41st op.
    if (op == stop) return false;
    if (count >= SCAN_MAXOPS || !op) return true;
  }
}

bool nxtuse(track_resource res, const asm_op *start, const asm_op *stop) {
  return scan(res, start, stop);
}

// ---- what a skip tests, and whether Z follows W ----

static bool tests_bit(const asm_op *s, int64_t bit) {
  return is_status(&s->op_opnd1) && is_abs_value(&s->op_opnd2, bit);
}

static bool operands_differ(const asm_op *s, const asm_op *a) {
  return !same_operand(&s->op_opnd1, &a->op_opnd1);
}

// An op that writes its file operand.
static bool writes_file(const asm_op *a) {
  // Bit ops count as writers too, since TK_BCF changes its operand in place.
  return (has_dest(a) && dest_f(a)) || a->op_kind == TK_CLRF || a->op_kind == TK_MOVWF ||
         a->op_kind == TK_BCF;
}

// The op changes, when it writes, only its own destination.
static bool write_rule(const asm_op *s, const asm_op *a, bool indf) {
  // The result is true when the tested value survives. Most kinds sent here can set Z, so a test
  // of Z is refused for all of them.
  if (tests_bit(s, 2)) return false;
  bool to_f = writes_file(a);
  // A skip on INDF reads whatever FSR points at, so writing FSR would make it test another
  // register.
  if (indf && is_fsr(&a->op_opnd1)) return !to_f;
  bool to_w = (has_dest(a) && dest_w(a)) || (a->op_kind == TK_NOARG && a->op_subop == 0);
  if (is_wreg(&s->op_opnd1)) return !to_w;
  if (!to_f) return true;
  // With a write to a file register, the skip is unaffected only if it tests a different operand.
  return operands_differ(s, a);
}

bool leaves_alone(const asm_op *s, const asm_op *a) {
  bool carry = tests_bit(s, 0), zero = tests_bit(s, 2);
  bool indf = is_indf(&s->op_opnd1);
  // After a bank change the same address may name another register. The core registers are exempt
  // because they appear in every bank.
  if (!is_core_sfr(&s->op_opnd1) && changes_bank(a)) return false;
  // A write through INDF may reach the register tested.
  if (writes_file(a) && a->op_opnd1.opnd_mode == OM_FILE && is_indf(&a->op_opnd1)) return false;
  switch (a->op_kind) {
  case TK_SUBWF:
  case TK_ADDWF:
  case TK_ROTF:
  case TK_SHIFTF:
    // These kinds produce a carry, so a skip on the carry can never be told to survive them.
    return !carry && write_rule(s, a, indf);
  case TK_NOARG:
    // clrwdt and sleep write STATUS bits of their own.
    if (a->op_subop != 0 && a->op_subop != 2 && is_status(&s->op_opnd1)) return false;
    return write_rule(s, a, indf);
  case TK_MOVF:
  case TK_SWAPF:
  case TK_LOGWF:
  case TK_INCF:
  case TK_CLRF:
  case TK_TRAP:
  case TK_SETCNT:
    return write_rule(s, a, indf);
  case TK_BCF:
    // Both ops name STATUS, so the bit numbers decide: a skip on 3,0 is not disturbed by bsf 3,5.
    // If either number is not absolute, the register comparison below answers false.
    if (is_status(&s->op_opnd1) && is_status(&a->op_opnd1) &&
        s->op_opnd2.opnd_value.v_rtype == VK_ABS && a->op_opnd2.opnd_value.v_rtype == VK_ABS)
      return s->op_opnd2.opnd_value.v_offs != a->op_opnd2.opnd_value.v_offs;
    [[fallthrough]];
  case TK_DECFSZ:
  case TK_MOVWF:
    if (indf) return !is_fsr(&a->op_opnd1);
    return operands_differ(s, a);
  case TK_MOVLP:
  case TK_MOVLB:
    return is_core_sfr(&s->op_opnd1);
  case TK_LITOP:
    return !carry && !zero;
  case TK_MOVLW:
    // movlw sets no flags, so it matters only to a test of W itself.
    return !is_wreg(&s->op_opnd1);
  case TK_MOVIW:
  case TK_ADDFSR:
    // moviw loads W and sets Z. Both kinds can also move an FSR, which rules out tests of an FSR
    // or through INDF.
    if (a->op_kind == TK_MOVIW && (is_wreg(&s->op_opnd1) || zero)) return false;
    return !indf && !is_fsr(&s->op_opnd1);
  default:
    // Transfers, calls, indirect stores and whatever else: may change it.
    return false;
  }
}

bool z_follows_w(const asm_op *op) {
  // Walks backwards; running into the start of the list leaves the origin of W unknown and answers
  // false.
  for (const asm_op *p = op->op_prev; p && p->op_kind; p = p->op_prev) {
    switch (p->op_kind) {
    case TK_IDENT:
    case TK_NUMBER:
    case TK_MOVLP:
    case TK_ADDFSR:
    case TK_MOVWI:
    case TK_MOVLB:
    case TK_MOVWF:
    case TK_TRAP:
    case TK_SETCNT:
      continue;
    case TK_SWAPF:
    case TK_ROTF:
    case TK_DECFSZ:
    case TK_SHIFTF:
      // A result stored in a file register other than 9 leaves W alone, so the search goes on; one
      // that lands in W ends it with false.
      if (dest_f(p) && !is_wreg(&p->op_opnd1)) continue;
      return false;
    case TK_NOARG:
      if (p->op_subop != 0) continue;
      // clrw leaves W at 0 with Z set to match, but a guarded one may not have run.
      return !skip_guarded(p);
    case TK_SUBWF:
    case TK_LOGWF:
    case TK_INCF:
    case TK_ADDWF:
      // With destination f these set Z from a result that is not in W, so Z would say nothing
      // about W.
      return dest_w(p) && !skip_guarded(p);
    case TK_LITOP:
    case TK_MOVIW:
      return !skip_guarded(p);
    default:
      // Everything else ends the search with a no, for example movlw, which changes W and leaves Z
      // as it was.
      return false;
    }
  }
  return false;
}
