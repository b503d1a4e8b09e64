// The baseline/mid-range answers of the procedural-abstraction engine
// (pa.h): which ops may move, the texts compared, the branches, calls and
// returns it makes, and what a call costs.
#include "chip.h"
#include "emasm.h"
#include "emasm_mid.h"
#include "opquery.h"
#include "ops.h"
#include "optimise.h"
#include "pa.h"
#include "sizing.h"
#include "symbols.h"
#include "tokens.h"
#include "track.h"

// Supplies the target side of the engine: pa_use_midrange puts the static functions here into
// pa_hooks, and the engine reaches them through that table. They keep no state of their own, so
// installing them is the one step needed before a run.
static bool is_end(const asm_op *op) {
  return !op || !op->op_kind;
}

static bool mid_eligible(const asm_op *op) {
  if (!op->op_callstack || (op->op_flags & (OP_ASIS | OP_VOLSFR))) return false;
  asm_symbol *p = op->op_psect;
  // Bit 0x1 of p_optim bars the psect's ops unless 0x10 is set as well: 0x01 is refused, 0x11
  // passes.
  if (!p || (p->s_flags & S_NOTE) || ((p->s_psect.p_optim & 0x1) && !(p->s_psect.p_optim & 0x10)))
    return false;
  const asm_value *v = &op->op_opnd1.opnd_value;
  // An op whose first operand names a procedure, such as PL3, stays put. The tests run left to
  // right, so a shorter name stops them at its terminator.
  if (v->v_rtype == VK_SYM && v->v_base && v->v_base->s_name[0] == 'P' &&
      v->v_base->s_name[1] == 'L' && v->v_base->s_name[2] >= '0' && v->v_base->s_name[2] <= '9')
    return false;
  if (chip_pagebits() && writes_page_reg(op)) return false;
  switch (op->op_kind) {
  case TK_NOARG:
  case TK_FCALL:
  case TK_CALL:
  case TK_CALLW:
  case TK_TRAP:
  case TK_SETCNT:
  case 0:
    return false;
  default:
    break;
  }
  // Labels and number markers are stepped over to find the op that really follows; a TK_NOARG of
  // subop 2 there keeps this op in place too.
  const asm_op *n = op->op_next;
  while (!is_end(n) && (op_is_label(n) || n->op_kind == TK_NUMBER))
    n = n->op_next;
  return is_end(n) || !(n->op_kind == TK_NOARG && n->op_subop == 2);
}

static const char *mid_text(asm_op *op) {
  return emasm(op, EMASM_COMPARE);
}

static bool mid_branch(const asm_op *op) {
  return op->op_kind == TK_GOTO || op->op_kind == TK_LJMP || op_is_skip(op);
}

static bool mid_return(const asm_op *op) {
  return op->op_kind == TK_RETURN || op->op_kind == TK_RETLW;
}

// Equal branches: the same kind and subop; two jumps are then equal, two
// bit tests or two count skips when their operands are.
static bool mid_same_branch(const asm_op *a, const asm_op *b) {
  if (a->op_kind != b->op_kind || a->op_subop != b->op_subop) return false;
  if (a->op_kind == TK_GOTO || a->op_kind == TK_LJMP) return true;
  if (a->op_kind == TK_BTFSC)
    return a == b ||
           (same_operand(&a->op_opnd1, &b->op_opnd1) && same_operand(&a->op_opnd2, &b->op_opnd2));
  if (a->op_kind == TK_DECFSZ) return a == b || same_operand(&a->op_opnd1, &b->op_opnd1);
  // Skips of any other kind never match, not even an op with itself.
  return false;
}

static asm_op *mid_call(asm_op *label, bool jump) {
  asm_op *c = new_jump(jump ? TK_LJMP : TK_FCALL, label);
  if (!jump) c->op_subop = 2304;
  return c;
}

static asm_op *mid_new_return(void) {
  asm_op *ret = op_fresh(TK_RETURN);
  ret->op_subop = 6;
  return ret;
}

// Changes the op in place, so the operand holding the call's target carries over untouched.
static void mid_make_jump(asm_op *call) {
  call->op_kind = TK_LJMP;
  call->op_subop = 0;
  call->op_flags &= ~(uint32_t)(OP_PAGEBEFORE | OP_PAGEAFTER | OP_CJMP);
}

void pa_use_midrange(void) {
  emasm_use_midrange();
  pa_hooks = {mid_eligible,   mid_text,      far_call_cost,   mid_branch,
              is_call,        mid_return,    mid_same_branch, mid_call,
              mid_new_return, mid_make_jump, resize_psect,    optimise_leaves_alone};
}
