// The 18-series optimiser: liveness, the peephole walk, the jump walk and
// the program-level run (optim18.h).
#include "optim18.h"
#include "chip.h"
#include "chipinfo.h"
#include "driver.h"
#include "expr.h"
#include "grammar.tab.h"
#include "hash.h"
#include "inline18.h"
#include "insn18.h"
#include "loopguard.h"
#include "ops.h"
#include "ops18.h"
#include "pa18.h"
#include "sfr18.h"
#include "size18.h"
#include "strcache.h"
#include "symbols.h"
#include "target.h"
#include "vector.h"
#include <cstring>
#include <initializer_list>

bool optim18_short_branches;

enum : uint16_t {
  OPC_RETURN = 0x0012,
  OPC_RETLW = 0x0C00,
  OPC_GOTO = 0xEF00,
  OPC_CLRF = 0x6A00,
  OPC_SETF = 0x6800,
  OPC_CLRW = 0x6AF3,
  OPC_DAW = 0x0007,
  OPC_BTFSC = 0xB000,
  OPC_BTFSS = 0xA000,
  OPC_DECF = 0x0400,
  OPC_INCF = 0x2800,
};

// ---- operand classes ----

// The core-register tests on an operand's value with its equates folded
// (an equate defined after its use still names its register).  Labels
// keep their names in the op itself: code moves while the walk runs.
static asm_value folded(const asm_value *v) {
  asm_value r;
  copyexpr(&r, v);
  resolve_operand(&r);
  return r;
}
#define FOLDED_TEST(name, test)                                                                    \
  static bool name(const asm_value *v) {                                                           \
    asm_value r = folded(v);                                                                       \
    return test(&r);                                                                               \
  }
FOLDED_TEST(f_wreg, is_wreg)
FOLDED_TEST(f_status, is_status)
FOLDED_TEST(f_bsr, is_bsr)
FOLDED_TEST(f_plusw, is_plusw)
FOLDED_TEST(f_known_sfr, is_known_sfr)
FOLDED_TEST(is_pclatch_f, is_pclatch)
static bool f_indirect(const asm_value *v, bool indexed) {
  asm_value r = folded(v);
  return is_indirect(&r, indexed);
}

// ---- op shapes ----

static bool is_end(const asm_op *op) {
  return !op || op->op_kind == 0;
}
static bool is_deleted(const asm_op *op) {
  return (op->op_flags & OP_DELETED) != 0;
}
static bool is_label(const asm_op *op) {
  return op->op_kind == TK_IDENT || op->op_kind == TK_NUMBER;
}
// Ops no rule touches: ";#" lines, ASMOPT-off regions, computed-jump
// entries.
static bool is_protected(const asm_op *op) {
  return (op->op_flags & (OP_ASIS | OP_VOLSFR | OP_SWITCH)) != 0;
}
static bool is_volatile(const asm_op *op) {
  return (op->op_flags & OP_VOLATILE) != 0;
}
static bool is_insn(const asm_op *op) {
  return op->op_kind >= TK_ADDF_OP && op->op_kind <= TK_PUSHL_OP;
}

// The next op that is not deleted (the end sentinel included).
static asm_op *next_live(asm_op *op) {
  asm_op *n = op->op_next;
  while (!is_end(n) && is_deleted(n))
    n = n->op_next;
  return n;
}
// The next op that is neither deleted nor a label.
static asm_op *next_insn(asm_op *op) {
  asm_op *n = next_live(op);
  while (!is_end(n) && is_label(n))
    n = next_live(n);
  return n;
}
// The op before, labels and deleted ops passed over; null at the start.
static asm_op *prev_insn(asm_op *op) {
  asm_op *p = op->op_prev;
  while (p && p->op_kind && (is_deleted(p) || is_label(p)))
    p = p->op_prev;
  return p && p->op_kind ? p : nullptr;
}
// Control does not go on to the next op (unless the op is skipped).
static bool is_transfer_kind(const asm_op *op) {
  switch (op->op_kind) {
  case TK_RET_OP:
  case TK_RETLW_OP:
  case TK_GOTO_OP:
  case TK_BRA_OP:
    return true;
  default:
    return false;
  }
}
// The first op at a label (labels passed over), or the end.
static asm_op *at_label(asm_op *label) {
  return is_label(label) ? next_insn(label) : label;
}
static bool follows_skip(asm_op *op) {
  asm_op *p = prev_insn(op);
  return p && op_is_skip(p);
}

static bool has_file_operand(const asm_op *op) {
  return op18_has_file(op->op_kind);
}
static bool has_dest(const asm_op *op) {
  return op18_has_dest(op->op_kind);
}

static const asm_value *file_value(const asm_op *op) {
  return &op->op_opnd1.opnd_value;
}
static bool indirect(const asm_op *op, const asm_operand *o) {
  return f_indirect(&o->opnd_value, op->op_indexed);
}
static bool any_indirect(const asm_op *op) {
  if (op->op_indexed) return true;
  return (op->op_opnd1.opnd_mode == OM_FILE && indirect(op, &op->op_opnd1)) ||
         (op->op_opnd2.opnd_mode == OM_FILE && indirect(op, &op->op_opnd2));
}
static bool banked(const asm_op *op) {
  return has_file_operand(op) && !op->op_indexed && op->op_access == OA_BANKED;
}
static bool abs_value(const asm_value *v, int64_t *n) {
  if (v->v_rtype != VK_ABS) return false;
  *n = v->v_offs;
  return true;
}
static bool is_abs(const asm_value *v, int64_t n) {
  int64_t k;
  return abs_value(v, &k) && k == n;
}
static bool on_status_bit(const asm_op *op, int64_t bit) {
  return f_status(file_value(op)) && is_abs(&op->op_opnd2.opnd_value, bit);
}

// STATUS bits of the instruction table (written, read) of an op's group
// and opcode, the operand bits without a row cleared; looked up once per
// pair (a direct-mapped cache of the pairs met).
struct status_bits {
  uint32_t key; // group << 16 | opcode, 0 when empty
  uint8_t written, read;
};
enum { STATUS_CACHE = 1024 };
static status_bits status_cache[STATUS_CACHE];

static status_bits status_of(const asm_op *op) {
  status_bits none = {0, 0, 0};
  if (!is_insn(op) || op->op_kind == TK_BANKSEL) return none;
  if (op->op_kind == TK_NOARG_OP && op->op_subop == 0) return none;
  uint16_t code = op->op_subop;
  if (op->op_kind == TK_CALL_OP) code &= (uint16_t)~0x100;
  uint32_t key = op->op_kind << 16 | code;
  status_bits &slot = status_cache[(key * 2654435761u) >> 22];
  if (slot.key == key) return slot;
  asm_op copy = *op;
  copy.op_subop = code;
  slot.key = key;
  slot.written = (uint8_t)ops_status_written(&copy);
  slot.read = (uint8_t)ops_status_read(&copy);
  return slot;
}
static uint32_t flags_written(const asm_op *op) {
  return status_of(op).written;
}
static uint32_t flags_read(const asm_op *op) {
  return status_of(op).read;
}

// The label op a jump names, in any psect, or null.
static asm_op *target_label(const asm_op *op) {
  const asm_value *v = &op->op_opnd1.opnd_value;
  if (v->v_rtype != VK_SYM || !v->v_base || v->v_offs) return nullptr;
  asm_op *l = v->v_base->s_defop;
  return l && !is_deleted(l) ? l : nullptr;
}

// ---- operand comparison ----

static bool same_value(const asm_value *a, const asm_value *b) {
  if (a->v_rtype != b->v_rtype || a->v_offs != b->v_offs) return false;
  if (a->v_rtype == VK_ABS) return true;
  return expr_same(a, b);
}

bool same_location(const asm_op *a, const asm_operand *x, const asm_op *b, const asm_operand *y) {
  if (x->opnd_mode != y->opnd_mode) return false;
  if (x->opnd_mode == OM_NONE) return true;
  if (x->opnd_mode == OM_FILE && a->op_access != b->op_access) return false;
  if (a->op_indexed != b->op_indexed) return false;
  return same_value(&x->opnd_value, &y->opnd_value);
}

static bool ops_equal(const asm_op *a, const asm_op *b) {
  if (!is_insn(a) || !is_insn(b)) return false;
  if (a->op_kind != b->op_kind || a->op_subop != b->op_subop || a->op_dest != b->op_dest)
    return false;
  return same_location(a, &a->op_opnd1, b, &b->op_opnd1) &&
         same_location(a, &a->op_opnd2, b, &b->op_opnd2);
}

// ---- liveness ----

// What one straight-line op reads and writes of the resources; skip sets
// whether it is a skip.
struct effect {
  uint32_t reads, writes;
};

static bool w_register(const asm_op *op, const asm_operand *o) {
  if (o->opnd_mode != OM_FILE || op->op_indexed) return false;
  return f_wreg(&o->opnd_value) || f_plusw(&o->opnd_value);
}

static effect effects(const asm_op *op) {
  effect e = {flags_read(op), flags_written(op)};
  bool dest_w = has_dest(op) && op->op_dest == (uint32_t)TK_W;
  if (banked(op)) e.reads |= RES_BSR;
  if (has_file_operand(op) && !op->op_indexed && f_status(file_value(op))) {
    if (op->op_kind == TK_BITF_OP && (op->op_subop == 0x9000 || op->op_subop == 0x8000) &&
        op->op_opnd2.opnd_value.v_rtype == VK_ABS) {
      e.writes |= (1u << (op->op_opnd2.opnd_value.v_offs & 7)) & RES_FLAGS;
    } else if (op->op_kind == TK_BTFSX_OP && op->op_opnd2.opnd_value.v_rtype == VK_ABS) {
      e.reads |= (1u << (op->op_opnd2.opnd_value.v_offs & 7)) & RES_FLAGS;
    } else {
      e.reads |= RES_FLAGS;
      e.writes &= ~RES_FLAGS;
    }
  }
  if (w_register(op, &op->op_opnd1) || w_register(op, &op->op_opnd2)) e.reads |= RES_W;
  for (const asm_operand *o : {&op->op_opnd1, &op->op_opnd2}) {
    if (o->opnd_mode != OM_FILE) continue;
    // An indirect access may reach any register; BSR and STATUS read as
    // such (a movff from STATUS).
    if (indirect(op, o)) e.reads |= RES_FLAGS | RES_W | RES_BSR;
    if (f_bsr(&o->opnd_value)) e.reads |= RES_BSR;
    if ((op->op_kind == TK_MOVFF_OP || op->op_kind == TK_MOVFFL_OP) && f_status(&o->opnd_value))
      e.reads |= RES_FLAGS;
  }
  switch (op->op_kind) {
  case TK_ADDF_OP:
  case TK_LOGF_OP:
  case TK_SUBWF_OP:
  case TK_MOVWF_OP:
  case TK_MULWF_OP:
  case TK_CPFS_OP:
  case TK_LITW_OP:
    e.reads |= RES_W;
    break;
  case TK_NOARG_OP:
    if (op->op_subop == OPC_DAW) e.reads |= RES_W;
    if (op->op_subop == OPC_CLRW) e.writes |= RES_W;
    break;
  case TK_MOVLB_OP:
  case TK_BANKSEL:
    e.writes |= RES_BSR;
    break;
  default:
    break;
  }
  if (dest_w || op->op_kind == TK_MOVLW_OP) e.writes |= RES_W;
  if (op->op_kind == TK_LITW_OP && op->op_subop != 0x0D00) e.writes |= RES_W;
  if ((op->op_kind == TK_MOVFF_OP || op->op_kind == TK_MOVFFL_OP) &&
      f_wreg(&op->op_opnd2.opnd_value))
    e.writes |= RES_W;
  if (op->op_kind == TK_CLRF_OP && op->op_subop != 0x6C00 && f_wreg(file_value(op)) &&
      !op->op_indexed)
    e.writes |= RES_W;
  return e;
}

// Two psects both ungrouped or in the same group.
static bool same_group(const asm_symbol *a, const asm_symbol *b) {
  if (!a || !b) return false;
  bool ga = (a->s_psect.p_optim & 0x100) != 0, gb = (b->s_psect.p_optim & 0x100) != 0;
  if (!ga && !gb) return true;
  return ga && gb && a->s_psect.p_group == b->s_psect.p_group;
}

static int branch_depth, call_depth;

// Ops a scan passes over without effect: directives, data, labels and the
// ops that touch no tracked resource.
static bool neutral(const asm_op *op) {
  switch (op->op_kind) {
  case TK_IDENT:
  case TK_NUMBER:
  case TK_DB:
  case TK_DS:
  case TK_ALIGN:
  case TK_ORG:
  case TK_EQU:
  case TK_SET:
  case TK_ELSE:
  case TK_ENDIF:
  case TK_ENDM:
  case TK_ELSIF:
  case TK_IF:
  case TK_INCLUDE:
  case TK_TITLE:
  case TK_MESSG:
    return true;
  default:
    return false;
  }
}

static int scan(uint32_t res, asm_op *op, asm_op *stop, asm_op *origin, bool skipped) {
  for (int n = 0; res; op = op->op_next) {
    if (is_end(op)) return 1;
    if (is_deleted(op)) continue;
    if (op == stop || op == origin) return 0;
    if (++n > 41) return 1;
    if (neutral(op)) continue;
    switch (op->op_kind) {
    case TK_RET_OP:
    case TK_RETLW_OP: {
      if (skipped) return 1;
      uint32_t live = RES_C | RES_DC | RES_OV | RES_BSR | RES_Z;
      if (op->op_remark && strncmp(op->op_remark, ";funcret", 8) == 0) live &= ~RES_Z;
      if (op->op_kind == TK_RET_OP) live |= RES_W;
      return (res & live) ? 1 : 0;
    }
    case TK_GOTO_OP:
    case TK_BRA_OP: {
      asm_op *t = target_label(op);
      const asm_value *v = &op->op_opnd1.opnd_value;
      if (v->v_rtype == VK_SYM && v->v_base && strcmp(v->v_base->s_name, "start") == 0) return 0;
      // A jump to an address: only W and BSR may be read there.
      if (v->v_rtype != VK_SYM) return (res & (RES_W | RES_BSR)) ? 1 : 0;
      if (!t) return 1;
      if (skipped) {
        if (branch_depth >= 3) return 1;
        branch_depth++;
        int r = scan(res, op->op_next, stop, origin, false);
        branch_depth--;
        if (r) return 1;
        origin = op;
      }
      op = t; // the loop goes on after the label
      skipped = false;
      continue;
    }
    case TK_BCOND_OP: {
      if (res & flags_read(op)) return 1;
      asm_op *t = target_label(op);
      if (!t || branch_depth >= 3) return 1;
      branch_depth++;
      int r = scan(res, op->op_next, stop, origin, false) || scan(res, t, stop, op, false);
      branch_depth--;
      return r;
    }
    case TK_CALL_OP:
    case TK_RCALL_OP: {
      // The callee's body runs first (a fast call's return restores W,
      // STATUS and BSR: what it does with them does not count).
      asm_op *t = target_label(op);
      bool fast = op->op_kind == TK_CALL_OP && (op->op_subop & 0x100);
      if ((res & RES_BSR) || !t || fast || !same_group(t->op_psect, op->op_psect) ||
          call_depth >= 3)
        return 1;
      call_depth++;
      int r = scan(res, t, stop, op, false);
      call_depth--;
      return r || skipped ? 1 : 0;
    }
    case TK_CALLW_OP:
    case TK_TRAP_OP:
    case TK_TRET_OP:
    case TK_ULNK_OP:
      return 1;
    default:
      break;
    }
    if (!is_insn(op)) return 1;
    effect e = effects(op);
    if (res & e.reads) return 1;
    if (!skipped) res &= ~e.writes;
    skipped = op_is_skip(op);
  }
  return 0;
}

int nxtuse(uint32_t resources, asm_op *start, asm_op *stop) {
  if (!start) return 1;
  branch_depth = call_depth = 0;
  // The first op may itself be skipped by the one before it.
  asm_op *before = is_end(start) ? nullptr : prev_insn(start);
  return scan(resources, start, stop, nullptr, before && op_is_skip(before));
}

// Dead after op: every resource of res.
static bool dead_after(uint32_t res, asm_op *op) {
  return nxtuse(res, op->op_next, op) == 0;
}

// ---- tracking of W and BSR (phase 1) ----

struct tracking {
  bool lit; // W holds lit_value
  asm_value lit_value;
  bool copy;      // W equals the register copy_operand names
  bool copy_full; // a full address (movff), else a file operand with access
  uint8_t copy_access;
  asm_operand copy_operand;
  bool bsr; // BSR holds bsr_value
  int64_t bsr_value;
  int carry; // the carry flag: 0, 1, or -1 unknown
};

static tracking tr;

static void forget_w(void) {
  tr.lit = tr.copy = false;
}
static void forget_all(void) {
  forget_w();
  tr.bsr = false;
  tr.carry = -1;
}

static bool w_is(int64_t k) {
  return tr.lit && is_abs(&tr.lit_value, k);
}

static void set_w_literal(const asm_value *v) {
  forget_w();
  tr.lit = true;
  tr.lit_value = *v;
}

// Records W as a copy of a plain RAM register (never an SFR, an indirect
// or a volatile operand: their contents change behind the walk's back).
static void set_w_copy(const asm_op *op, const asm_operand *o, bool full) {
  tr.copy = false;
  if (is_volatile(op) || op->op_indexed || f_known_sfr(&o->opnd_value) ||
      f_indirect(&o->opnd_value, false))
    return;
  tr.copy = true;
  tr.copy_full = full;
  tr.copy_access = op->op_access;
  tr.copy_operand = *o;
}

// W is a copy of the register operand o of op names (full: a movff
// operand).
static bool w_copy_of(const asm_op *op, const asm_operand *o, bool full) {
  if (!tr.copy || is_volatile(op) || any_indirect(op) || tr.copy_full != full) return false;
  if (!full && tr.copy_access != op->op_access) return false;
  return same_value(&tr.copy_operand.opnd_value, &o->opnd_value);
}

// Two file operands that cannot be the same register: both absolute, with
// different low bytes.
static bool distinct(const asm_value *a, const asm_value *b) {
  int64_t x, y;
  return abs_value(a, &x) && abs_value(b, &y) && ((x ^ y) & 0xFF) != 0;
}

// After op wrote the file register of operand o.
static void track_write(const asm_op *op, const asm_operand *o) {
  const asm_value *v = &o->opnd_value;
  if (op->op_indexed || f_indirect(v, false)) {
    forget_all();
    return;
  }
  if (tr.copy && !distinct(&tr.copy_operand.opnd_value, v)) tr.copy = false;
  if (f_wreg(v)) forget_w();
  if (f_bsr(v)) tr.bsr = false;
}

// The generic update after an op no rule took: what it writes is no
// longer known.
static void track_op(const asm_op *op, bool skipped) {
  effect e = effects(op);
  if (e.writes & RES_W) forget_w();
  if (e.writes & RES_BSR) tr.bsr = false;
  switch (op->op_kind) {
  case TK_ADDF_OP:
  case TK_LOGF_OP:
  case TK_INCF_OP:
  case TK_SKIPF_OP:
  case TK_MOVF_OP:
  case TK_ROTF_OP:
  case TK_SUBWF_OP:
  case TK_SWAPF_OP:
    if (op->op_dest == (uint32_t)TK_F) track_write(op, &op->op_opnd1);
    break;
  case TK_CLRF_OP:
  case TK_MOVWF_OP:
  case TK_BITF_OP:
    track_write(op, &op->op_opnd1);
    break;
  case TK_MOVFF_OP:
  case TK_MOVFFL_OP:
  case TK_MOVSF_OP:
    track_write(op, &op->op_opnd2);
    break;
  case TK_MOVSS_OP:
  case TK_CALL_OP:
  case TK_RCALL_OP:
  case TK_CALLW_OP:
  case TK_TRAP_OP:
  case TK_TRET_OP:
  case TK_ULNK_OP:
  case TK_PUSHL_OP:
    forget_all();
    break;
  case TK_NOARG_OP:
    if (op->op_subop == OPC_CLRW && !skipped) {
      asm_value zero;
      expr_abs(&zero, 0);
      set_w_literal(&zero);
    }
    break;
  default:
    break;
  }
  // Any other operand through a pointer may have written anything.
  if (any_indirect(op) && op->op_kind != TK_BTFSX_OP && op->op_kind != TK_CPFS_OP) forget_all();
}

// Whether op writes STATUS as its file register (or may, through a
// pointer or an indexed operand).
static bool writes_status(const asm_op *op) {
  if (any_indirect(op)) return op->op_kind != TK_BTFSX_OP && op->op_kind != TK_CPFS_OP;
  switch (op->op_kind) {
  case TK_CLRF_OP:
  case TK_MOVWF_OP:
  case TK_BITF_OP:
    return f_status(file_value(op));
  case TK_MOVFF_OP:
  case TK_MOVFFL_OP:
  case TK_MOVSF_OP:
    return f_status(&op->op_opnd2.opnd_value);
  default:
    return has_dest(op) && has_file_operand(op) && op->op_dest == (uint32_t)TK_F &&
           f_status(file_value(op));
  }
}

enum : uint16_t { OPC_ADDWF = 0x2400, OPC_ADDWFC = 0x2000, OPC_ADDLW = 0x0F00 };

// The carry after op, from the carry c and whether W held 0 before it:
// bcf/bsf STATUS,0 set it; an add of W = 0 without carry in leaves it 0;
// any other write of C or of STATUS, or one under a skip, leaves it
// unknown; other ops keep it.
static int carry_after_op(const asm_op *op, int c, bool w_zero, bool skipped) {
  if (op->op_kind == TK_BITF_OP && !op->op_indexed && on_status_bit(op, 0)) {
    if (skipped || op->op_subop == 0x7000) return -1; // btg
    return op->op_subop == 0x8000 ? 1 : op->op_subop == 0x9000 ? 0 : -1;
  }
  bool status = writes_status(op);
  if (!status && !(flags_written(op) & RES_C)) return c;
  if (skipped || status) return -1;
  bool add = (op->op_kind == TK_ADDF_OP && op->op_subop == OPC_ADDWF) ||
             (op->op_kind == TK_LITW_OP && op->op_subop == OPC_ADDLW) ||
             (op->op_kind == TK_ADDF_OP && op->op_subop == OPC_ADDWFC && c == 0);
  return add && w_zero ? 0 : -1;
}

// ---- phase 1 ----

static bool changed;
static bool only_reference(const asm_op *b, const asm_op *label);
static bool value_used_sym(const asm_symbol *s);
static void count_jump(const asm_symbol *s);

static void drop(asm_op *op) {
  op_release(op);
  changed = true;
}

static bool may_change(const asm_op *op) {
  return !is_protected(op);
}

// An operand movff can name instead (its 12-bit field is the whole
// address): a symbol, or an absolute address of 0x100 and above.
static bool full_address(const asm_operand *o) {
  const asm_value *v = &o->opnd_value;
  if (v->v_rtype == VK_SYM && v->v_base) return true;
  int64_t a;
  return abs_value(v, &a) && a >= 0x100 && a <= 0xFFF;
}

// An absolute address the access form reaches as it is: an access-bank
// SFR, or (without the extended set, whose access form below 0x60 is
// indexed) the access RAM.
static bool in_access_bank(const asm_operand *o) {
  int64_t a;
  chipinfo_t *ci = chip_selected();
  if (!ci || !abs_value(&o->opnd_value, &a) || a < 0 || a > 0xFFF) return false;
  return chip_inAccessSFR(ci, (uint32_t)a) ||
         (!insn18_opt.xinst && chip_inAccessRAM(ci, (uint32_t)a));
}

// x copies W into another register (movwf x, or movff WREG,x) and may be
// rewritten with it: unprotected, not volatile, no indirect operand.
static bool stores_w(const asm_op *x) {
  if (is_end(x) || !may_change(x) || is_volatile(x) || any_indirect(x)) return false;
  if (x->op_kind == TK_MOVWF_OP) return !x->op_indexed && full_address(&x->op_opnd1);
  return x->op_kind == TK_MOVFF_OP && f_wreg(&x->op_opnd1.opnd_value) &&
         !f_wreg(&x->op_opnd2.opnd_value);
}

// The destination operand of a store of W (stores_w).
static const asm_operand *store_target(const asm_op *x) {
  return x->op_kind == TK_MOVWF_OP ? &x->op_opnd1 : &x->op_opnd2;
}

// op becomes movff src,dst (src taken from from, dst from to).
static void make_movff(asm_op *op, const asm_operand *src, const asm_operand *dst) {
  asm_operand s = *src, d = *dst;
  op->op_kind = TK_MOVFF_OP;
  op->op_subop = 0xC000;
  op->op_dest = 0;
  op->op_access = 0;
  op->op_indexed = 0;
  op->op_opnd1.opnd_mode = OM_FILE;
  copyexpr(&op->op_opnd1.opnd_value, &s.opnd_value);
  op->op_opnd2.opnd_mode = OM_FILE;
  copyexpr(&op->op_opnd2.opnd_value, &d.opnd_value);
  changed = true;
}

// Table reads: tblrd* before tblrd*+ or before setf TABLAT is not needed;
// tblrd*+ then tblrd* is one tblrd+*.
enum : uint16_t { TBLRD = 0x0008, TBLRD_POSTINC = 0x0009, TBLRD_PREINC = 0x000B };

static bool table_rules(asm_op *op, asm_op *x) {
  if (is_end(x) || !may_change(x)) return false;
  if (op->op_subop == TBLRD && x->op_kind == TK_TBL_OP && x->op_subop == TBLRD_POSTINC) {
    drop(op);
    return true;
  }
  if (op->op_subop == TBLRD && x->op_kind == TK_CLRF_OP && x->op_subop == OPC_SETF &&
      is_abs(file_value(x), 0xFF5) && !x->op_indexed) {
    drop(op);
    return true;
  }
  if (op->op_subop == TBLRD_POSTINC && x->op_kind == TK_TBL_OP && x->op_subop == TBLRD) {
    op->op_subop = TBLRD_PREINC;
    drop(x);
    return true;
  }
  return false;
}

// An op made by a rule in place of from, at its source position.
static asm_op *op_like(const asm_op *from, int kind, uint16_t code) {
  asm_op *n = op_new();
  n->op_kind = (uint32_t)kind;
  n->op_subop = code;
  n->op_file = from->op_file;
  n->op_line = from->op_line;
  n->op_cfile = from->op_cfile;
  n->op_cline = from->op_cline;
  n->op_srcline = from->op_srcline;
  n->op_msgfile = from->op_msgfile;
  n->op_msgline = from->op_msgline;
  n->op_flags = OP_REACHED;
  return n;
}

// Ops with destination F whose result W or the carry decides: andwf of
// 0FFh or 0, iorwf of 0, addwfc without carry in, addwf or subwf of 0
// (only the carry changes: bcf or bsf STATUS,0).  Returns the op the walk
// visits next when op went, else null (op rewritten or kept).
static asm_op *dest_f_rules(asm_op *op) {
  asm_op *next = next_live(op);
  uint16_t c = op->op_subop;
  uint32_t flags = flags_written(op);
  if (op->op_kind == TK_LOGF_OP && c == 0x1400 && w_is(0xFF) && dead_after(flags, op)) {
    drop(op);
    return next;
  }
  if (op->op_kind == TK_LOGF_OP && c == 0x1400 && w_is(0) && dead_after(flags, op)) {
    op->op_kind = TK_CLRF_OP;
    op->op_subop = OPC_CLRF;
    changed = true;
    return nullptr;
  }
  if (op->op_kind == TK_LOGF_OP && c == 0x1000 && w_is(0) && dead_after(flags, op)) {
    drop(op);
    return next;
  }
  if (op->op_kind == TK_ADDF_OP && c == OPC_ADDWFC && tr.carry == 0) {
    // f + W + 0; with W = 0 nothing but the flags (the carry stays 0).
    if (w_is(0) && dead_after(flags & ~RES_C, op)) {
      drop(op);
      return next;
    }
    op->op_subop = OPC_ADDWF;
    changed = true;
    return nullptr;
  }
  bool add = op->op_kind == TK_ADDF_OP && c == OPC_ADDWF;
  bool sub = op->op_kind == TK_SUBWF_OP && c == 0x5C00;
  int64_t status = sfr_address(SFR_STATUS);
  if ((add || sub) && w_is(0) && status && dead_after(flags & ~RES_C, op)) {
    asm_op *b = op_like(op, TK_BITF_OP, add ? 0x9000 : 0x8000);
    b->op_dest = TK_F;
    b->op_access = OA_ACCESS;
    b->op_opnd1.opnd_mode = OM_FILE;
    expr_abs(&b->op_opnd1.opnd_value, status);
    b->op_opnd2.opnd_mode = OM_BIT;
    expr_abs(&b->op_opnd2.opnd_value, 0);
    op_insert_after(op, b);
    drop(op);
    return b;
  }
  return nullptr;
}

// Two file operands that are certainly different registers: absolute
// addresses, or one symbol at different offsets.
static bool surely_distinct(const asm_op *a, const asm_operand *x, const asm_op *b,
                            const asm_operand *y) {
  if (a->op_indexed || b->op_indexed || indirect(a, x) || indirect(b, y)) return false;
  const asm_value *u = &x->opnd_value, *v = &y->opnd_value;
  int64_t p, q;
  if (abs_value(u, &p) && abs_value(v, &q)) return p != q;
  return u->v_rtype == VK_SYM && v->v_rtype == VK_SYM && u->v_base && u->v_base == v->v_base &&
         !u->v_left && !v->v_left && u->v_offs != v->v_offs;
}

static bool plain_op(const asm_op *op) {
  return !is_end(op) && is_insn(op) && may_change(op) && !is_volatile(op) && !any_indirect(op);
}

// The pair op1 (skip passes it) and op2 (jump taken) of
// "btfsX s,b; goto L1; op1; goto L2; L1: op2; L2:" that may run as
// "op1; btfsX s,b; op2": the later op overwrites all the earlier one wrote,
// and op1 leaves alone what the skip tests.  bra_form: the jump is a bra.
static bool merge_pair(const asm_op *skip, const asm_op *op1, const asm_op *op2, bool bra_form) {
  if (!plain_op(op1) || !plain_op(op2)) return false;
  const asm_value *s = file_value(skip);
  if (bra_form) {
    bool bits = op1->op_kind == TK_BITF_OP && op2->op_kind == TK_BITF_OP &&
                (op1->op_subop == 0x9000 || op1->op_subop == 0x8000) &&
                (op1->op_subop ^ op2->op_subop) == 0x1000 &&
                same_location(op1, &op1->op_opnd1, op2, &op2->op_opnd1) &&
                same_value(&op1->op_opnd2.opnd_value, &op2->op_opnd2.opnd_value);
    int64_t b1, b2;
    bool other_bit = abs_value(&skip->op_opnd2.opnd_value, &b1) &&
                     abs_value(&op1->op_opnd2.opnd_value, &b2) && b1 != b2;
    return bits && (other_bit || surely_distinct(skip, &skip->op_opnd1, op1, &op1->op_opnd1));
  }
  if (op1->op_kind == TK_MOVLW_OP && op2->op_kind == TK_MOVLW_OP) return !f_wreg(s) && !f_plusw(s);
  bool first = op1->op_kind == TK_MOVWF_OP ||
               (op1->op_kind == TK_SWAPF_OP && op1->op_dest == (uint32_t)TK_F);
  // (negf reads the register: it could not follow op1's write.)
  bool second =
      op2->op_kind == TK_MOVWF_OP || (op2->op_kind == TK_CLRF_OP && op2->op_subop != 0x6C00);
  if (first && second)
    return same_location(op1, &op1->op_opnd1, op2, &op2->op_opnd1) &&
           surely_distinct(skip, &skip->op_opnd1, op1, &op1->op_opnd1);
  if (op1->op_kind == TK_LFSR_OP && op2->op_kind == TK_LFSR_OP &&
      ((op1->op_subop ^ op2->op_subop) & 0x30) == 0) {
    int64_t a;
    const char *name = abs_value(s, &a) ? sfr_name_at(a) : nullptr;
    return !(name && strncmp(name, "fsr", 3) == 0);
  }
  return false;
}

// btfsX s,b; goto L1; op1; bra L2 (or goto L2); L1: op2; L2: -- with L1
// reached from the goto alone: op1; btfsX s,b; op2.
static bool merge_both_ways(asm_op *skip) {
  if (!may_change(skip) || any_indirect(skip) || is_volatile(skip)) return false;
  asm_op *jump = next_live(skip);
  if (is_end(jump) || jump->op_kind != TK_GOTO_OP || !may_change(jump)) return false;
  asm_op *l1 = target_label(jump);
  asm_op *op1 = next_live(jump);
  if (!l1 || l1->op_psect != skip->op_psect || is_end(op1)) return false;
  asm_op *j2 = next_live(op1);
  if (is_end(j2) || (j2->op_kind != TK_BRA_OP && j2->op_kind != TK_GOTO_OP) || !may_change(j2))
    return false;
  asm_op *l2 = target_label(j2);
  if (!l2 || next_live(j2) != l1 || l1->op_kind != TK_IDENT) return false;
  asm_op *op2 = next_live(l1);
  if (is_end(op2) || is_label(op2)) return false;
  asm_op *after = next_insn(op2);
  if (is_end(after) || at_label(l2) != after || !is_label(next_live(op2))) return false;
  if (!merge_pair(skip, op1, op2, j2->op_kind == TK_BRA_OP)) return false;
  if (!only_reference(jump, l1)) return false;
  drop(jump);
  op_unlink(op2);
  op_link(skip, op2);
  op_unlink(op1);
  op_link(skip->op_prev, op1);
  // The jump now lands on the labels after it.
  drop(j2);
  track_op(op1, false);
  return true;
}

// Whether Z and N already describe W at op: walking back over ops that
// write neither (plain stores, bank selects, bit ops, moves), the first
// other op computes W and sets Z and N from it, and is not under a skip.
static bool flags_follow_w(asm_op *op) {
  for (asm_op *p = op->op_prev; p && p->op_kind; p = p->op_prev) {
    if (is_deleted(p)) continue;
    if (!is_insn(p) || any_indirect(p) || writes_status(p)) return false;
    effect e = effects(p);
    bool writes = (e.writes & (RES_W | RES_Z | RES_N)) != 0;
    switch (p->op_kind) {
    case TK_MOVWF_OP:
    case TK_MOVLB_OP:
    case TK_BITF_OP:
    case TK_MOVFF_OP:
    case TK_TBL_OP:
      if (writes || (p->op_kind != TK_MOVFF_OP && f_wreg(file_value(p)))) return false;
      continue;
    case TK_MOVF_OP:
    case TK_LOGF_OP:
    case TK_ADDF_OP:
    case TK_SUBWF_OP:
    case TK_INCF_OP:
      return p->op_dest == (uint32_t)TK_W && !follows_skip(p);
    case TK_LITW_OP:
      return p->op_subop != 0x0D00 && !follows_skip(p); // not mullw
    default:
      return false;
    }
  }
  return false;
}

// The rules on one op; returns the op to visit next.
static asm_op *peephole(asm_op *op, bool skipped) {
  asm_op *next = next_live(op);
  bool free = may_change(op);
  switch (op->op_kind) {
  case TK_MOVLW_OP: {
    if (skipped) break;
    if (free && !is_volatile(op) && tr.lit && same_value(&tr.lit_value, file_value(op))) {
      drop(op);
      return next;
    }
    // movlw 1; addwf f,d: the add is incf f,d (the same result and flags).
    if (is_abs(file_value(op), 1) && !is_end(next) && next->op_kind == TK_ADDF_OP &&
        next->op_subop == OPC_ADDWF && may_change(next) && !is_volatile(next)) {
      next->op_kind = TK_INCF_OP;
      next->op_subop = OPC_INCF;
      changed = true;
    }
    if (free && !is_volatile(op) && dead_after(RES_W, op)) {
      drop(op);
      return next;
    }
    set_w_literal(file_value(op));
    return next;
  }
  case TK_RET_OP: {
    int64_t k;
    if (free && op->op_subop == OPC_RETURN && tr.lit && abs_value(&tr.lit_value, &k)) {
      op->op_kind = TK_RETLW_OP;
      op->op_subop = OPC_RETLW;
      op->op_opnd1.opnd_mode = OM_LIT;
      expr_abs(&op->op_opnd1.opnd_value, k);
      changed = true;
    }
    break;
  }
  case TK_CALL_OP: {
    // A call directly followed by a return is a jump (neither fast).
    asm_op *ret = next;
    asm_op *callee = target_label(op);
    if (!skipped && free && callee && !(op->op_subop & 0x100) && !is_end(ret) &&
        ret->op_kind == TK_RET_OP && ret->op_subop == OPC_RETURN && may_change(ret) &&
        same_group(callee->op_psect, op->op_psect)) {
      op->op_kind = TK_GOTO_OP;
      op->op_subop = OPC_GOTO;
      next = next_live(ret);
      drop(ret);
      forget_all();
      return next;
    }
    break;
  }
  case TK_MOVLB_OP: {
    if (skipped) {
      tr.bsr = false;
      return next;
    }
    int64_t k = 0;
    bool known = abs_value(file_value(op), &k);
    if (free && known && tr.bsr && tr.bsr_value == k) {
      drop(op);
      return next;
    }
    if (free && dead_after(RES_BSR, op)) {
      drop(op);
      return next;
    }
    tr.bsr = known;
    tr.bsr_value = k;
    return next;
  }
  case TK_MOVWF_OP: {
    if (skipped) break;
    if (free && w_copy_of(op, &op->op_opnd1, false)) {
      drop(op);
      return next;
    }
    asm_op *before = op->op_prev;
    bool into_w = before &&
                  (before->op_kind == TK_LOGF_OP || before->op_kind == TK_INCF_OP ||
                   before->op_kind == TK_ADDF_OP) &&
                  before->op_dest == (uint32_t)TK_W;
    if (free && into_w && may_change(before) && !is_volatile(op) && !is_volatile(before) &&
        !any_indirect(op) && !follows_skip(before) &&
        same_location(before, &before->op_opnd1, op, &op->op_opnd1) && dead_after(RES_W, op)) {
      before->op_dest = TK_F;
      drop(op);
      forget_w();
      return next;
    }
    if (free && !is_volatile(op) && !any_indirect(op)) {
      if (w_is(0) && dead_after(RES_Z, op)) {
        op->op_kind = TK_CLRF_OP;
        op->op_subop = OPC_CLRF;
        changed = true;
      } else if (w_is(0xFF)) {
        op->op_kind = TK_CLRF_OP;
        op->op_subop = OPC_SETF;
        changed = true;
      }
    }
    track_write(op, &op->op_opnd1);
    if (op->op_kind == TK_MOVWF_OP) set_w_copy(op, &op->op_opnd1, false);
    return next;
  }
  case TK_MOVF_OP: {
    if (op->op_dest != (uint32_t)TK_W) break;
    if (skipped) {
      forget_w();
      return next;
    }
    asm_op *x = next;
    // movf f,W; movff WREG,d: movff f,d when W, N and Z are not read after.
    if (free && !is_volatile(op) && !any_indirect(op) && !op->op_indexed &&
        full_address(&op->op_opnd1) && stores_w(x) && x->op_kind == TK_MOVFF_OP &&
        dead_after(RES_W | RES_Z | RES_N, x)) {
      make_movff(x, &op->op_opnd1, &x->op_opnd2);
      drop(op);
      forget_w();
      return x;
    }
    // movf f,W; andwf/iorwf/xorwf g,W with W a copy of g: the logic op
    // takes f.
    if (free && !is_volatile(op) && !any_indirect(op) && !is_end(x) && x->op_kind == TK_LOGF_OP &&
        x->op_dest == (uint32_t)TK_W && may_change(x) && !is_volatile(x) && !any_indirect(x) &&
        w_copy_of(x, &x->op_opnd1, false)) {
      copyexpr(&x->op_opnd1.opnd_value, &op->op_opnd1.opnd_value);
      x->op_access = op->op_access;
      x->op_indexed = op->op_indexed;
      drop(op);
      forget_w();
      return x;
    }
    if (free && !is_end(x) && x->op_kind == TK_LITW_OP && x->op_subop == 0x0A00 && may_change(x) &&
        is_abs(file_value(x), 0xFF)) {
      op->op_kind = TK_INCF_OP;
      op->op_subop = 0x1C00; // comf
      next = next_live(x);
      drop(x);
      forget_w();
      return next;
    }
    forget_w();
    set_w_copy(op, &op->op_opnd1, false);
    return next;
  }
  case TK_MOVFF_OP: {
    if (skipped) break;
    if (free && !is_volatile(op) && !any_indirect(op) &&
        same_value(&op->op_opnd1.opnd_value, &op->op_opnd2.opnd_value)) {
      drop(op);
      return next;
    }
    if (f_wreg(&op->op_opnd2.opnd_value)) {
      if (free && w_copy_of(op, &op->op_opnd1, true)) {
        drop(op);
        return next;
      }
      // movff s,WREG from the access bank: movf s,W,c when the flags
      // movf sets are not read.
      if (free && !is_volatile(op) && !any_indirect(op) && in_access_bank(&op->op_opnd1) &&
          dead_after(RES_Z | RES_N, op)) {
        op->op_kind = TK_MOVF_OP;
        op->op_subop = 0x5000;
        op->op_dest = TK_W;
        op->op_access = OA_ACCESS;
        op->op_opnd2.opnd_mode = OM_NONE;
        changed = true;
        forget_w();
        set_w_copy(op, &op->op_opnd1, false);
        return next;
      }
      // movff s,WREG; movwf x (or movff WREG,x): movff s,x when W is not
      // read after.
      if (free && !is_volatile(op) && !any_indirect(op) && stores_w(next) &&
          dead_after(RES_W, next)) {
        make_movff(next, &op->op_opnd1, store_target(next));
        drop(op);
        forget_w();
        return next;
      }
      forget_w();
      set_w_copy(op, &op->op_opnd1, true);
      return next;
    }
    break;
  }
  case TK_LITW_OP: {
    int64_t k;
    if (skipped || !free || is_volatile(op) || !abs_value(file_value(op), &k)) break;
    uint16_t c = op->op_subop;
    // iorlw k or andlw k again (labels between): the first does nothing.
    asm_op *again = next_insn(op);
    if ((c == 0x0900 || c == 0x0B00) && !is_end(again) && ops_equal(op, again)) {
      drop(op);
      return next;
    }
    // Literal ops that leave W as it is: gone when their flags are dead,
    // or (Z and N) already describe W.
    bool same_w = k == 0 && (c == 0x0A00 || c == 0x0900 || c == 0x0F00);
    uint32_t others = flags_written(op) & ~(uint32_t)(RES_Z | RES_N);
    if (same_w && dead_after(others, op) && (flags_follow_w(op) || dead_after(RES_Z | RES_N, op))) {
      drop(op);
      return next;
    }
    if (c == 0x0B00 && k == 0) { // andlw 0
      if (w_is(0) && dead_after(RES_Z | RES_N, op)) {
        drop(op);
        return next;
      }
      set_w_literal(file_value(op));
      return next;
    }
    break;
  }
  case TK_INCF_OP: {
    // decf/incf f followed by a test of Z: one count skip, when no flag it
    // writes is read afterwards.
    asm_op *test = next;
    bool step = op->op_subop == OPC_DECF || op->op_subop == OPC_INCF;
    if (step && !skipped && free && !is_end(test) && test->op_kind == TK_BTFSX_OP &&
        may_change(test) && on_status_bit(test, 2) && !test->op_indexed &&
        dead_after(RES_FLAGS, test)) {
      bool ss = test->op_subop == OPC_BTFSS;
      op->op_kind = TK_SKIPF_OP;
      op->op_subop = op->op_subop == OPC_DECF ? (ss ? 0x2C00 : 0x4C00) : (ss ? 0x3C00 : 0x4800);
      next = next_live(test);
      drop(test);
      track_op(op, skipped);
      return next;
    }
    break;
  }
  case TK_TBL_OP:
    if (!skipped && free) {
      asm_op *before = op->op_prev;
      if (table_rules(op, next)) return next_live(before);
    }
    break;
  case TK_BTFSX_OP: {
    if (!skipped && merge_both_ways(op)) return next_live(op);
    // btfsc/btfss STATUS,Z or C followed by goto L: a conditional branch.
    asm_op *jump = next;
    if (optim18_short_branches && !skipped && free && !op->op_indexed && !is_end(jump) &&
        jump->op_kind == TK_GOTO_OP && may_change(jump) && target_label(jump) &&
        (on_status_bit(op, 2) || on_status_bit(op, 0))) {
      bool sc = op->op_subop == OPC_BTFSC, z = on_status_bit(op, 2);
      jump->op_kind = TK_BCOND_OP;
      jump->op_subop = z ? (sc ? 0xE000 : 0xE100) : (sc ? 0xE200 : 0xE300);
      drop(op);
      return jump;
    }
    break;
  }
  default:
    break;
  }
  if (!skipped && free && !is_volatile(op) && !any_indirect(op) && has_dest(op) &&
      (op->op_kind == TK_ADDF_OP || op->op_kind == TK_LOGF_OP || op->op_kind == TK_SUBWF_OP)) {
    if (op->op_dest == (uint32_t)TK_F) {
      if (asm_op *after = dest_f_rules(op)) return after;
    } else if (op->op_kind == TK_LOGF_OP && op->op_subop == 0x1400 && w_is(0) &&
               dead_after(RES_Z | RES_N, op)) {
      drop(op); // andwf f,W of W = 0 leaves W 0
      return next;
    } else if (op->op_kind == TK_LOGF_OP && (op->op_subop == 0x1000 || op->op_subop == 0x1800) &&
               w_is(0) && !dead_after(RES_W | RES_Z | RES_N, op)) {
      // iorwf/xorwf f,W of W = 0 is movf f,W (W then a copy of f); when
      // nothing reads what it writes it goes below instead.
      op->op_kind = TK_MOVF_OP;
      op->op_subop = 0x5000;
      changed = true;
      forget_w();
      set_w_copy(op, &op->op_opnd1, false);
      return next;
    }
  }
  // Arithmetic into W whose result and flags nobody reads.
  if (!skipped && free && !is_volatile(op) && !any_indirect(op) && tr.lit) {
    uint16_t c = op->op_subop;
    bool to_f = op->op_dest == (uint32_t)TK_F;
    if (to_f && c == 0x1800 && w_is(0xFF)) { // xorwf f,F: comf f,F
      op->op_kind = TK_INCF_OP;
      op->op_subop = 0x1C00;
      changed = true;
    } else if (to_f && (c == 0x2400 || c == 0x5C00) && (w_is(1) || w_is(0xFF))) {
      // addwf/subwf f,F of 1 or 0FFh: incf or decf f,F
      bool up = (c == 0x2400) == w_is(1);
      op->op_kind = TK_INCF_OP;
      op->op_subop = up ? 0x2800 : 0x0400;
      changed = true;
    } else if (!to_f && c == 0x1400 && w_is(0xFF)) { // andwf f,W: movf f,W
      op->op_kind = TK_MOVF_OP;
      op->op_subop = 0x5000;
      changed = true;
    }
  }
  bool arith = op->op_kind == TK_ADDF_OP || op->op_kind == TK_LOGF_OP ||
               op->op_kind == TK_INCF_OP || op->op_kind == TK_SUBWF_OP;
  if (arith && op->op_dest == (uint32_t)TK_W && free && !skipped && !is_volatile(op) &&
      !any_indirect(op)) {
    asm_op *before = prev_insn(op);
    if (!(before && op_is_skip(before)) && dead_after(RES_W | flags_written(op), op)) {
      drop(op);
      return next;
    }
  }
  track_op(op, skipped);
  return next;
}

static bool phase1(asm_symbol *p) {
  memset(&tr, 0, sizeof tr);
  tr.carry = -1;
  bool skipped = false;
  for (asm_op *op = ps_first(p); !is_end(op);) {
    if (is_deleted(op)) {
      op = op->op_next;
      continue;
    }
    if (is_label(op)) {
      forget_all();
      op = next_live(op);
      continue;
    }
    if (neutral(op)) {
      op = next_live(op);
      continue;
    }
    int carry = tr.carry;
    bool w_zero = w_is(0);
    asm_op *next = peephole(op, skipped);
    // A released op has no serial number.
    bool live = op->op_serial && !is_deleted(op);
    if (live) tr.carry = carry_after_op(op, tr.carry == -1 ? -1 : carry, w_zero, skipped);
    // Nothing falls into the op after an unconditional transfer.
    if (live && !skipped && is_transfer_kind(op)) tr.carry = -1;
    skipped = live && op_is_skip(op);
    op = next;
  }
  return changed;
}

// ---- phase 2 ----

static bool is_transfer(const asm_op *op) {
  return op->op_kind == TK_RET_OP || op->op_kind == TK_RETLW_OP || op->op_kind == TK_GOTO_OP;
}

static bool global_target(const asm_op *jump) {
  const asm_value *v = &jump->op_opnd1.opnd_value;
  return v->v_rtype == VK_SYM && v->v_base && (v->v_base->s_flags & S_GLOBAL);
}

// Code after an unconditional transfer up to the next label (or anything
// that is not an instruction) is never reached.
static bool drop_unreachable(asm_op *cur) {
  if (!is_transfer(cur) || follows_skip(cur)) return false;
  bool any = false;
  for (asm_op *op = next_live(cur), *n; !is_end(op); op = n) {
    n = next_live(op);
    if (is_label(op) || !is_insn(op) || (op->op_flags & OP_SWITCH)) break;
    if (is_protected(op)) continue;
    drop(op);
    any = true;
  }
  return any;
}

static void invert_skip(asm_op *skip) {
  skip->op_subop ^= 0x1000;
  changed = true;
}

// btfsX; R; Y; R with two equal transfers R: the opposite test skips Y.
static bool skip_over_same_transfer(asm_op *cur) {
  asm_op *n1 = next_live(cur);
  if (is_end(n1) || !is_transfer(n1) || is_protected(n1) || follows_skip(cur)) return false;
  asm_op *n2 = next_insn(n1);
  if (is_end(n2) || !is_insn(n2) || is_protected(n2) || n2->op_kind == TK_BCOND_OP) return false;
  asm_op *n3 = next_insn(n2);
  if (is_end(n3) || !ops_equal(n3, n1)) return false;
  drop(n1);
  invert_skip(cur);
  return true;
}

static bool is_return_op(const asm_op *op) {
  return !is_end(op) && (op->op_kind == TK_RET_OP || op->op_kind == TK_RETLW_OP);
}

// btfsc x,b; R; bcf x,b; R (btfss with bsf) with R a return: both ways
// return with the bit as the test found it, so the test goes.
static bool same_return_either_way(asm_op *cur) {
  asm_op *n1 = next_live(cur);
  if (!is_return_op(n1) || follows_skip(cur) || is_volatile(cur) || any_indirect(cur)) return false;
  asm_op *n2 = next_insn(n1);
  uint16_t want = cur->op_subop == OPC_BTFSC ? 0x9000 : 0x8000; // bcf, bsf
  if (is_end(n2) || n2->op_kind != TK_BITF_OP || n2->op_subop != want || is_protected(n2) ||
      is_volatile(n2) || any_indirect(n2) || cur->op_indexed != n2->op_indexed ||
      (cur->op_access && n2->op_access && cur->op_access != n2->op_access) ||
      !same_value(&cur->op_opnd1.opnd_value, &n2->op_opnd1.opnd_value) ||
      !same_value(&cur->op_opnd2.opnd_value, &n2->op_opnd2.opnd_value))
    return false;
  asm_op *n3 = next_insn(n2);
  if (is_end(n3) || !ops_equal(n3, n1)) return false;
  drop(cur);
  return true;
}

static bool skip_rules(asm_op *cur) {
  if (same_return_either_way(cur)) return true;
  if (skip_over_same_transfer(cur)) return true;
  asm_op *n1 = next_live(cur);
  if (is_end(n1) || n1->op_kind != TK_GOTO_OP || is_protected(n1) || global_target(n1))
    return false;
  asm_op *label = target_label(n1);
  if (!label || label->op_psect != cur->op_psect) return false;
  asm_op *n2 = next_insn(n1);
  asm_op *t = at_label(label);
  bool cur_skipped = follows_skip(cur);
  // A jump to the op after it: the test does nothing.
  if (t == n2 && !is_volatile(cur) && !any_indirect(cur)) {
    drop(cur);
    if (!cur_skipped) drop(n1);
    return true;
  }
  // btfsX; goto L; goto L: one jump either way.
  if (!is_end(n2) && ops_equal(n2, n1) && !is_protected(n2) && !is_volatile(cur) &&
      !any_indirect(cur)) {
    drop(cur);
    if (!cur_skipped) drop(n1);
    return true;
  }
  if (cur_skipped || is_end(n2)) return false;
  // btfsX; goto L; op; L: -- the opposite test skips the op itself.  Not
  // when the op is a conditional branch: under a skip it could not grow.
  if (t == next_insn(n2) && is_insn(n2) && n2->op_kind != TK_BCOND_OP && !is_protected(n2) &&
      next_live(n1) == n2) {
    drop(n1);
    invert_skip(cur);
    return true;
  }
  if (next_live(n1) != n2 || is_protected(n2)) return false;
  // btfsX; goto L; goto M; L: -- the opposite test skips goto M.
  if (n2->op_kind == TK_GOTO_OP && t == next_insn(n2)) {
    drop(n1);
    invert_skip(cur);
    return true;
  }
  // btfsX; goto L; btfsY; goto L: the first test falls into the one goto.
  asm_op *n3 = next_live(n2);
  if (n2->op_kind == TK_BTFSX_OP && !is_end(n3) && n3->op_kind == TK_GOTO_OP && !is_protected(n3) &&
      target_label(n3) == label) {
    drop(n1);
    invert_skip(cur);
    return true;
  }
  // btfsX; goto L; return: btfsY; return; goto L.
  if (is_return_op(n2)) {
    op_unlink(n2);
    op_link(cur, n2);
    invert_skip(cur);
    return true;
  }
  return false;
}

// Whether the gotos from label on end somewhere: false for a chain of
// gotos that runs into itself (following it would never settle).
static bool chain_ends(asm_op *label) {
  asm_op *seen[16];
  for (int n = 0; n < 16; n++) {
    asm_op *t = at_label(label);
    if (is_end(t) || t->op_kind != TK_GOTO_OP) return true;
    for (int i = 0; i < n; i++)
      if (seen[i] == t) return false;
    seen[n] = t;
    label = target_label(t);
    if (!label) return true;
  }
  return false;
}

// A jump takes another target (the operand to): the label reference
// lists and the new label's count follow.
static void retarget(asm_op *op, const asm_operand *to) {
  if (asm_op *old = jump_target(op)) op_dropref(op, old);
  op->op_opnd1 = *to;
  if (asm_op *t = jump_target(op)) {
    op_addref(op, t);
    if (t->op_label && t->op_label->s_refcnt < SYM_PINNED) t->op_label->s_refcnt++;
    count_jump(t->op_label);
  }
  changed = true;
}

static bool goto_rules(asm_op *cur) {
  bool skipped = follows_skip(cur);
  asm_op *n = next_insn(cur);
  // Two equal jumps in a row: the first goes.
  if (!skipped && !is_end(n) && ops_equal(n, cur)) {
    drop(cur);
    return true;
  }
  asm_op *label = target_label(cur);
  if (!label) return false;
  // The first label of a run of labels stands for all of them.
  asm_op *first = label;
  for (asm_op *p = label->op_prev; p && p->op_kind == TK_IDENT && p->op_label; p = p->op_prev)
    if (!is_deleted(p)) first = p;
  if (first != label && !(label->op_label->s_flags & S_GLOBAL)) {
    asm_operand to = cur->op_opnd1;
    to.opnd_value.v_base = first->op_label;
    retarget(cur, &to);
    return true;
  }
  // A jump to the labels directly after it.
  if (!skipped) {
    for (asm_op *l = next_live(cur); !is_end(l) && is_label(l); l = next_live(l))
      if (l == label) {
        drop(cur);
        return true;
      }
  }
  asm_op *t = at_label(label);
  if (is_end(t)) return false;
  // A jump to a return is that return.
  if ((t->op_kind == TK_RET_OP || t->op_kind == TK_RETLW_OP) &&
      !(size18_opt.errata & (ERRATA_4000 | ERRATA_FETCH))) {
    op_dropref(cur, label);
    cur->op_kind = t->op_kind;
    cur->op_subop = t->op_subop;
    cur->op_opnd1 = t->op_opnd1;
    cur->op_access = t->op_access;
    changed = true;
    return true;
  }
  // A jump to a jump goes to its target (in this psect).
  if (t->op_kind == TK_GOTO_OP && t != cur && t->op_psect == cur->op_psect && target_label(t) &&
      !same_value(&t->op_opnd1.opnd_value, &cur->op_opnd1.opnd_value) && chain_ends(label)) {
    retarget(cur, &t->op_opnd1);
    return true;
  }
  return false;
}

// Tail merging: the ops before a goto that equal the ops before its
// target, or before another goto to the same target, become a jump to the
// other copy.
static bool ends_flow(const asm_op *op) {
  return is_transfer(op) || op->op_kind == TK_BRA_OP;
}

// Walking back from op to the nearest label meets no transfer that does
// not directly follow a skip.
static bool fallen_into(asm_op *op) {
  for (asm_op *p = op->op_prev; p && p->op_kind; p = p->op_prev) {
    if (is_deleted(p)) continue;
    if (is_label(p)) return true;
    if (ends_flow(p) && !follows_skip(p)) return false;
  }
  return true;
}

static bool breaks_run(const asm_op *op) {
  if (op->op_kind == TK_CALL_OP || op->op_kind == TK_CALLW_OP || op->op_kind == TK_RCALL_OP)
    return true;
  bool writes = op->op_kind == TK_MOVWF_OP || (has_dest(op) && op->op_dest == (uint32_t)TK_F);
  return writes && is_pclatch_f(file_value(op));
}

// The op before op (deleted ops, and labels when over_labels, passed
// over), or null at the start.
static asm_op *prev_op(asm_op *op, bool over_labels) {
  asm_op *p = op->op_prev;
  while (p && p->op_kind && (is_deleted(p) || (over_labels && is_label(p))))
    p = p->op_prev;
  return p && p->op_kind ? p : nullptr;
}

// Equal ops walking back from cur and from x in pairs: r and s the first
// ops of the two runs, matched the number of pairs.
struct run_pair {
  asm_op *r, *s;
  int matched;
};

static run_pair compare_back(asm_op *cur, asm_op *x, bool labels_r, bool labels_s) {
  run_pair run = {cur, x, 0};
  for (;;) {
    asm_op *pr = prev_op(run.r, labels_r), *ps = prev_op(run.s, labels_s);
    if (!pr || !ps || ps == cur || pr == x || pr == ps) break;
    if (is_label(pr) || is_label(ps) || is_protected(pr) || is_protected(ps)) break;
    if (!ops_equal(pr, ps) || breaks_run(pr)) break;
    run.r = pr;
    run.s = ps;
    run.matched++;
  }
  return run;
}

// The run from r on becomes a jump to the label before s: the ops from r
// up to the next label, data op or the end go (protected ones stay).
static void merge_run(asm_op *r, asm_op *s) {
  asm_op *label = op_labelbefore(s);
  if (label->op_label->s_refcnt < SYM_PINNED) label->op_label->s_refcnt++;
  asm_op *j = op_like(r, TK_GOTO_OP, OPC_GOTO);
  j->op_opnd1.opnd_mode = OM_ADDR;
  expr_symref(&j->op_opnd1.opnd_value, label->op_label);
  op_insert_after(r->op_prev, j);
  op_addref(j, label);
  count_jump(label->op_label);
  for (asm_op *d = r, *n; !is_end(d) && !is_label(d) && is_insn(d); d = n) {
    n = next_live(d);
    if (!is_protected(d)) drop(d);
  }
  changed = true;
}

static bool merge_comment(const asm_op *r) {
  return r->op_remark && strncmp(r->op_remark, ";#", 2) == 0;
}

// The gotos to cur's target (other than cur) in cur's psect, from the
// target's reference list.
template <typename F> static bool each_equal_goto(asm_op *cur, asm_op *label, F f) {
  if (!label->op_refs) return false;
  for (uint32_t i = 0; i < vec_size(label->op_refs); i++) {
    asm_op *x = (asm_op *)vec_elementAt(label->op_refs, i);
    if (x == cur || !x->op_serial || is_deleted(x) || x->op_psect != cur->op_psect ||
        x->op_kind != TK_GOTO_OP || is_protected(x) || !ops_equal(x, cur))
      continue;
    if (f(x)) return true;
  }
  return false;
}

static bool is_return_kind(const asm_op *op) {
  return op->op_kind == TK_RET_OP ||
         (op->op_kind == TK_RETLW_OP && op->op_opnd1.opnd_value.v_rtype != VK_SYM);
}

static bool tail_merge(asm_op *cur) {
  asm_op *label = target_label(cur);
  if (follows_skip(cur) || !label || label->op_psect != cur->op_psect) return false;
  bool ccov = codecov_in_use();
  // With the target: the run before cur equals the code falling into it.
  if (!ccov) {
    run_pair run = compare_back(cur, label, false, true);
    if (run.matched && !follows_skip(run.r) && !merge_comment(run.r)) {
      merge_run(run.r, run.s);
      return true;
    }
  }
  // With another goto to the same target, labels passed over.
  if (!ccov && each_equal_goto(cur, label, [&](asm_op *x) {
        run_pair run = compare_back(cur, x, true, true);
        if (!run.matched || run.s->op_kind == TK_GOTO_OP || merge_comment(run.r) ||
            is_return_kind(run.s))
          return false;
        asm_op *before = run.r->op_prev;
        if (before && before->op_kind == TK_GOTO_OP) {
          asm_op *t = target_label(before);
          if (!t || t == run.s->op_prev) return false;
        } else if (follows_skip(run.r)) {
          return false;
        }
        merge_run(run.r, run.s);
        return true;
      }))
    return true;
  // With another goto, both runs reached only by falling into them.
  return each_equal_goto(cur, label, [&](asm_op *x) {
    run_pair run = compare_back(cur, x, false, false);
    if (!run.matched || follows_skip(run.r) || !fallen_into(run.r) || !fallen_into(run.s) ||
        merge_comment(run.r))
      return false;
    merge_run(run.r, run.s);
    return true;
  });
}

static bool name_starts(const asm_op *label, const char *prefix) {
  return label && label->op_kind == TK_IDENT && label->op_label && label->op_label->s_name &&
         strncmp(label->op_label->s_name, prefix, strlen(prefix)) == 0;
}

// A relative jump or call whose target lies outside [first, last] (a bra,
// an rcall, or a conditional branch under a skip, which cannot grow): it
// might not reach once the block moves.
static bool leaves_block(asm_op *first, asm_op *last) {
  for (asm_op *op = first;; op = op->op_next) {
    bool fixed = op->op_kind == TK_BRA_OP || op->op_kind == TK_RCALL_OP ||
                 (op->op_kind == TK_BCOND_OP && follows_skip(op));
    if (!is_deleted(op) && fixed) {
      asm_op *t = target_label(op);
      bool inside = false;
      for (asm_op *q = first; t && !inside; q = q->op_next) {
        inside = q == t;
        if (q == last) break;
      }
      if (!inside) return true;
    }
    if (op == last) return false;
  }
}

// goto L, where L's code follows a transfer and holds the interrupt
// function (a label "int_fun..." first or second after the transfer): the
// code up to the transfer before the next label "save..." (or to the end
// of the psect) takes the goto's place.
static bool move_interrupt_block(asm_op *cur) {
  asm_op *label = target_label(cur);
  if (!label || label->op_psect != cur->op_psect || follows_skip(cur)) return false;
  asm_op *p = prev_insn(label);
  if (!p || !is_transfer(p) || follows_skip(p)) return false;
  asm_op *first = next_live(p);
  asm_op *second = is_end(first) ? first : next_live(first);
  if (!name_starts(first, "int_fun") && !name_starts(second, "int_fun")) return false;
  asm_op *last = nullptr;
  for (asm_op *op = first; !is_end(op); op = next_live(op)) {
    if (op == cur || is_protected(op)) return false;
    asm_op *n = next_live(op);
    if (is_end(n) || (name_starts(n, "save") && is_transfer(op) && !follows_skip(op))) {
      last = op;
      break;
    }
  }
  // The block must end in a transfer: nothing may fall out of it.
  if (!last || !is_transfer(last) || follows_skip(last) || leaves_block(first, last)) return false;
  asm_op *before = first->op_prev, *after = last->op_next;
  before->op_next = after;
  after->op_prev = before;
  asm_op *at = cur->op_prev;
  last->op_next = at->op_next;
  at->op_next->op_prev = last;
  at->op_next = first;
  first->op_prev = at;
  drop(cur);
  return true;
}

// Reachability: from the psect's first op and every label something may
// name from elsewhere, forward; a goto to a label goes on there, a call
// marks its callee too.
static void mark_reached(asm_op *from) {
  Vector *work = vec_newDefault();
  vec_add(work, from);
  while (vec_size(work)) {
    for (asm_op *op = (asm_op *)vec_pop(work); !is_end(op) && !(op->op_flags & OP_REACHED);) {
      op->op_flags |= OP_REACHED;
      asm_op *t = is_insn(op) ? target_label(op) : nullptr;
      if (op->op_kind == TK_GOTO_OP) {
        if (!t) break;
        op = t;
        continue;
      }
      if (op->op_kind == TK_CALL_OP && t) vec_add(work, t);
      op = op->op_next;
    }
  }
  vec_destroy(work);
}

static void mark_psect(asm_symbol *p) {
  for (asm_op *op = ps_first(p); !is_end(op); op = op->op_next)
    op->op_flags &= ~(uint32_t)OP_REACHED;
  mark_reached(ps_first(p));
  for (asm_op *op = ps_first(p); !is_end(op); op = op->op_next) {
    if (op->op_kind != TK_IDENT || !op->op_label || (op->op_flags & OP_REACHED)) continue;
    const asm_symbol *s = op->op_label;
    if ((s->s_flags & S_GLOBAL) || s->s_refcnt != 1 || value_used_sym(s)) mark_reached(op);
  }
}

// Ops at the head of the psect that nothing reaches go (an org starts a
// new reachable stretch; a protected op stays and ends the clean-up).
static void head_cleanup(asm_symbol *p) {
  for (asm_op *op = ps_first(p); !is_end(op) && !(op->op_flags & OP_REACHED);) {
    if (is_deleted(op)) {
      op = op->op_next;
      continue;
    }
    if (op->op_kind == TK_ORG) {
      mark_reached(op);
      continue;
    }
    if (is_protected(op)) break;
    asm_op *n = op->op_next;
    drop(op);
    op = n;
  }
}

// A conditional branch to a goto takes the goto's target when that lies
// within a conditional branch's reach.
static bool shorten_branch(asm_op *cur) {
  asm_op *label = target_label(cur);
  if (!label || label->op_psect != cur->op_psect) return false;
  asm_op *t = at_label(label);
  if (is_end(t) || t->op_kind != TK_GOTO_OP || is_protected(t)) return false;
  asm_op *m = target_label(t);
  if (!m || m->op_psect != cur->op_psect ||
      same_value(&t->op_opnd1.opnd_value, &cur->op_opnd1.opnd_value) || !chain_ends(label))
    return false;
  size_one_psect(cur->op_psect);
  if ((uint32_t)(254 - (int64_t)cur->op_addr + (int64_t)m->op_addr) >= 511) return false;
  retarget(cur, &t->op_opnd1);
  return true;
}

// Every op a jump walk visits counts against one guard for the whole run
// (walks end early once it is spent).
static loopguard *visit_guard;

static bool phase2(asm_symbol *p) {
  head_cleanup(p);
  for (asm_op *op = ps_first(p); !is_end(op);) {
    if (is_deleted(op) || is_protected(op) || !is_insn(op)) {
      op = op->op_next;
      continue;
    }
    if (visit_guard && !loopguard_increment(visit_guard)) break;
    // The rules delete cur and ops after it (and a merged tail before it).
    asm_op *cur = op, *before = op->op_prev;
    bool done = drop_unreachable(cur);
    if (!done && cur->op_kind == TK_BTFSX_OP) done = skip_rules(cur);
    if (!done && cur->op_kind == TK_BCOND_OP) done = shorten_branch(cur);
    if (!done && cur->op_kind == TK_GOTO_OP) done = goto_rules(cur);
    if (!done && cur->op_kind == TK_GOTO_OP) done = move_interrupt_block(cur);
    if (!done && cur->op_kind == TK_GOTO_OP) done = tail_merge(cur);
    // (A merged tail may take the op before cur along: start again then.)
    bool before_kept = before->op_kind == 0 || before->op_serial;
    op = cur->op_serial ? cur->op_next : before_kept ? before->op_next : ps_first(p);
  }
  return changed;
}

// ---- hoisting ----

// Labels named as values, and how many jumps name each label (collected
// by the program run).
static HashTable *value_syms, *jump_counts;

static void count_jump(const asm_symbol *s) {
  if (!jump_counts || !s || !s->s_name) return;
  uintptr_t n = (uintptr_t)hash_get(jump_counts, s->s_name);
  hash_replace(jump_counts, s->s_name, (void *)(n + 1));
}

static bool hoist_barrier(const asm_op *op) {
  if (!is_insn(op) || is_label(op) || is_protected(op) || is_volatile(op) || any_indirect(op))
    return true;
  switch (op->op_kind) {
  case TK_CALLW_OP:
  case TK_STACK_OP:
  case TK_BCOND_OP:
  case TK_GOTO_OP:
  case TK_RET_OP:
  case TK_CALL_OP:
  case TK_RETLW_OP:
  case TK_MOVLB_OP:
    return true;
  default:
    break;
  }
  if (op_is_skip(op)) return true;
  if (has_file_operand(op) && op->op_kind != TK_BITF_OP && is_pclatch_f(file_value(op)))
    return true;
  return false;
}

// Ops that may move over the branch: they write no register the branch or
// the ops around read differently on the two ways.
static bool hoistable(const asm_op *x, const asm_op *b) {
  switch (x->op_kind) {
  case TK_SUBWF_OP:
  case TK_ROTF_OP:
  case TK_INCF_OP:
  case TK_ADDF_OP:
  case TK_TRAP_OP:
  case TK_DEBUG_OP:
  case TK_SETCNT_OP:
    break;
  default:
    return false;
  }
  if (flags_written(x) & flags_read(b)) return false;
  if (has_file_operand(x) && x->op_dest == (uint32_t)TK_F &&
      (f_status(file_value(x)) || f_bsr(file_value(x))))
    return false;
  const asm_op *after = next_live((asm_op *)x);
  if (is_end(after)) return false;
  switch (after->op_kind) {
  case TK_SUBWF_OP:
  case TK_BITF_OP:
  case TK_MOVF_OP:
  case TK_SWAPF_OP:
  case TK_ROTF_OP:
  case TK_SKIPF_OP:
  case TK_CPFS_OP:
  case TK_LOGF_OP:
  case TK_INCF_OP:
  case TK_ADDF_OP:
  case TK_MOVFF_OP:
  case TK_MOVWF_OP:
  case TK_CLRF_OP:
  case TK_LITW_OP:
  case TK_MOVLW_OP:
  case TK_CALLW_OP:
  case TK_GOTO_OP:
  case TK_RET_OP:
  case TK_CALL_OP:
  case TK_RETLW_OP:
  case TK_NOARG_OP:
  case TK_TRAP_OP:
  case TK_DEBUG_OP:
  case TK_SETCNT_OP:
    break;
  default:
    return false;
  }
  if (has_dest(after) && after->op_dest == (uint32_t)TK_F && f_bsr(file_value(after))) return false;
  const asm_operand *fo = after->op_kind == TK_MOVFF_OP ? &after->op_opnd2 : &after->op_opnd1;
  return !(fo->opnd_mode == OM_FILE && indirect(after, fo));
}

// Whether b is the only op of the program naming the label's symbol: no
// value names it and it is the target of one jump (the counts of
// collect_values, raised for every jump made or retargeted since).
static bool only_reference(const asm_op *b, const asm_op *label) {
  const asm_symbol *s = label->op_label;
  if (!s || !s->s_name || (s->s_flags & S_GLOBAL) || value_used_sym(s) || !jump_counts)
    return false;
  return jump_target((asm_op *)b) == label && (uintptr_t)hash_get(jump_counts, s->s_name) == 1;
}

// Ops both ways of a conditional branch begin with move in front of it:
// bc L; x; goto M; L: x; ... becomes x; bc L; goto M; L: ...
static void hoist_common_code(asm_symbol *p) {
  for (asm_op *b = ps_first(p); !is_end(b); b = b->op_next) {
    if (is_deleted(b) || b->op_kind != TK_BCOND_OP || is_protected(b) || follows_skip(b)) continue;
    asm_op *label = target_label(b);
    if (!label || label->op_psect != p) continue;
    asm_op *t = at_label(label);
    asm_op *u = next_live(b);
    while (!is_end(u) && !hoist_barrier(u))
      u = next_live(u);
    if (is_end(u) || u == next_live(b) || (u->op_kind != TK_GOTO_OP && u->op_kind != TK_BRA_OP) ||
        next_insn(u) != t)
      continue;
    // Every label of the run before t is reached only from b.
    bool alone = true;
    for (asm_op *l = t->op_prev; l && l->op_kind && (is_label(l) || is_deleted(l)); l = l->op_prev)
      if (!is_deleted(l) && (l->op_kind != TK_IDENT || !only_reference(b, l))) alone = false;
    if (!alone) continue;
    asm_op *x = next_live(b), *y = t;
    int matched = 0;
    bool ok = true;
    while (!is_end(x) && !is_end(y) && ops_equal(x, y)) {
      if (hoist_barrier(x) || hoist_barrier(y) || !hoistable(x, b)) {
        ok = false;
        break;
      }
      matched++;
      x = next_live(x);
      y = next_live(y);
    }
    if (!ok || !matched) continue;
    // b goes in front of x; the matched ops at the label go.
    op_unlink(b);
    op_insert_after(x->op_prev, b);
    for (asm_op *d = t, *n; d != y; d = n) {
      n = next_live(d);
      drop(d);
    }
  }
}

// ---- the loop over one psect ----

// A psect with "$" at a non-zero offset in an operand, whose code would
// move under relative jumps.
bool optim18_leaves_alone(asm_symbol *p) {
  for (asm_op *op = ps_first(p); !is_end(op); op = op->op_next)
    for (const asm_operand *o : {&op->op_opnd1, &op->op_opnd2})
      if (o->opnd_mode != OM_NONE && o->opnd_value.v_rtype == VK_DOLLAR && o->opnd_value.v_offs)
        return true;
  return false;
}

bool optimise_psect(asm_symbol *p) {
  if (!p || !p->s_psect.p_node || ps_empty(p) || optim18_leaves_alone(p)) return false;
  size18_mark_fixed_forms(p);
  // The set directives after the first op go directly after it, in their
  // order (a symbol set twice keeps its last value in the text).
  asm_op *at = ps_first(p);
  for (asm_op *op = at->op_next, *n; !is_end(op); op = n) {
    n = op->op_next;
    if (op->op_kind != TK_SET || is_deleted(op)) continue;
    if (op->op_prev != at) {
      op_unlink(op);
      op_link(at, op);
    }
    at = op;
  }
  mark_psect(p);
  uint32_t optim = p->s_psect.p_optim;
  bool peep = !(optim & 0x1) || (optim & 0x40);
  bool jump = !(optim & 0x1) || (optim & 0x20);
  bool any = false;
  loopguard *passes = loopguard_new(10);
  loopguard *walks = loopguard_new(50000);
  for (;;) {
    bool pass = false;
    for (int phase = 0; phase < 2; phase++) {
      if ((phase == 0 && !peep) || (phase == 1 && !jump)) continue;
      loopguard_reset(walks);
      for (;;) {
        changed = false;
        bool c = phase == 0 ? phase1(p) : phase2(p);
        if (!c) break;
        pass = any = true;
        if (!loopguard_increment(walks)) break;
      }
    }
    if (!pass || !loopguard_increment(passes)) break;
  }
  if (jump && value_syms) {
    changed = false;
    hoist_common_code(p);
    any |= changed;
  }
  loopguard_free(walks);
  loopguard_free(passes);
  return any;
}

// ---- the program ----

// (value_syms: the labels named as values, operands other than jump
// targets, data, equates; they stay when nothing jumps to them.)

static void note_values(const asm_value *v, int depth) {
  if (!v || depth > 200) return;
  if ((v->v_rtype & ~VK_SEG) == VK_SYM && v->v_base && v->v_base->s_name)
    hash_replace(value_syms, v->v_base->s_name, v->v_base);
  note_values(v->v_left, depth + 1);
  note_values(v->v_right, depth + 1);
}

static bool jump_like(const asm_op *op) {
  switch (op->op_kind) {
  case TK_GOTO_OP:
  case TK_CALL_OP:
  case TK_BRA_OP:
  case TK_RCALL_OP:
  case TK_BCOND_OP:
    return true;
  default:
    return false;
  }
}

static void note_symbol(asm_symbol *s, void *) {
  if (s->s_flags & (S_EQU | S_SET)) note_values(&s->s_value, 0);
}

static void collect_values(void) {
  if (!value_syms) value_syms = hash_new(1021, hash_strHash, hash_strCmp);
  if (!jump_counts) jump_counts = hash_new(1021, hash_strHash, hash_strCmp);
  hash_removeAll(value_syms);
  hash_removeAll(jump_counts);
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    for (asm_op *op = ps_first(p); !is_end(op); op = op->op_next) {
      if (is_deleted(op)) continue;
      bool plain_target = jump_like(op) && op->op_opnd1.opnd_value.v_rtype == VK_SYM;
      if (plain_target)
        count_jump(op->op_opnd1.opnd_value.v_base);
      else
        note_values(&op->op_opnd1.opnd_value, 0);
      note_values(&op->op_opnd2.opnd_value, 0);
      for (asm_dbitem *d = op->op_data; d; d = d->next)
        note_values(&d->value, 0);
    }
  }
  sym_each(note_symbol, nullptr);
}

static bool value_used_sym(const asm_symbol *s) {
  return value_syms && s->s_name && hash_haskey(value_syms, s->s_name);
}

// Labels named as values, and the labels the assembler made itself
// (pinned), stay.
static bool value_used(const asm_symbol *s) {
  return s->s_refcnt >= SYM_PINNED || value_used_sym(s);
}

static asm_symbol *code_psect(uint32_t i) {
  return (asm_symbol *)vec_elementAt(code_psects, i);
}

void optimise_program18(void) {
  if (!code_psects) return;
  optim18_short_branches = false;
  visit_guard = loopguard_new(500000000);
  if (!asm_opt.opt_debug && !asm_opt.no_inline) {
    for (uint32_t i = 0; i < vec_size(code_psects); i++)
      inline_psect_calls(code_psect(i));
    inline_finish();
  }
  collect_values();
  uint32_t n = vec_size(code_psects);
  rebuild_all_refs();
  for (uint32_t i = 0; i < n; i++)
    optimise_psect(code_psect(i));
  // Until a whole pass changes nothing (at most 100 passes).
  for (int pass = 0; pass < 100; pass++) {
    bool any = false;
    rebuild_all_refs();
    for (uint32_t i = 0; i < n; i++) {
      asm_symbol *p = code_psect(i);
      if (p->s_psect.p_node && !optim18_leaves_alone(p) &&
          remove_unused_labels(p->s_psect.p_node, value_used))
        any = true;
    }
    optim18_short_branches = true;
    for (uint32_t i = 0; i < n; i++)
      if (optimise_psect(code_psect(i))) any = true;
    if (!any) break;
  }
  abstract_program18();
  collect_values();
  rebuild_all_refs();
  for (uint32_t i = 0; i < vec_size(code_psects); i++)
    optimise_psect(code_psect(i));
  loopguard_free(visit_guard);
  visit_guard = nullptr;
}
