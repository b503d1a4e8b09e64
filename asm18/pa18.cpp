// The 18-series answers of the procedural-abstraction engine (asm/pa.h)
// and the abstraction runs of qvasm18's "-O" (pa18.h).
#include "pa18.h"
#include "driver.h"
#include "emasm.h"
#include "emasm18.h"
#include "expr.h"
#include "grammar.tab.h"
#include "inline18.h"
#include "ops.h"
#include "ops18.h"
#include "optim18.h"
#include "pa.h"
#include "sfr18.h"
#include "size18.h"
#include "strcache.h"
#include "symbols.h"
#include "vector.h"
#include <cstring>

enum : uint16_t { OPC_GOTO = 0xEF00, OPC_CALL = 0xEC00, OPC_RETURN = 0x0012 };

static bool is_end(const asm_op *op) {
  return !op || !op->op_kind;
}

// The return stack and the program counter's latches: code reading or
// writing them depends on where it runs and how it was reached.
static bool stack_or_pc(const asm_operand *o) {
  if (o->opnd_mode == OM_NONE) return false;
  int id = sfr_id_of(&o->opnd_value);
  return (id >= SFR_TOSU && id <= SFR_TOSU + 2) || is_pclatch(&o->opnd_value);
}

static bool pa18_eligible(const asm_op *op) {
  if (!asm_opt.optimise || !op->op_callstack) return false;
  if (op->op_flags & (OP_ASIS | OP_VOLSFR | OP_SWITCH)) return false;
  if (!op->op_psect || !plain_code_psect(op->op_psect)) return false;
  if (stack_or_pc(&op->op_opnd1)) return false;
  if (op->op_kind == TK_MOVFF_OP && stack_or_pc(&op->op_opnd2)) return false;
  switch (op->op_kind) {
  case TK_CALL_OP:
  case TK_CALLW_OP:
  case TK_STACK_OP:
  case TK_RCALL_OP:
  case TK_NOARG_OP:
  case TK_TRAP_OP:
  case TK_DEBUG_OP:
  case TK_SETCNT_OP:
  case 0:
    return false;
  default:
    break;
  }
  const asm_op *n = op->op_next;
  while (!is_end(n) && (op_is_label(n) || n->op_kind == TK_NUMBER))
    n = n->op_next;
  return is_end(n) || !(n->op_kind == TK_NOARG_OP && n->op_subop == 2);
}

static const char *pa18_text(asm_op *op) {
  return emasm(op, EMASM_COMPARE);
}

static uint32_t pa18_overhead(void) {
  return 6; // a 4-byte call and the procedure's return
}

static bool pa18_branch(const asm_op *op) {
  switch (op->op_kind) {
  case TK_GOTO_OP:
  case TK_BRA_OP:
  case TK_BCOND_OP:
    return true;
  default:
    return op_is_skip(op);
  }
}

static bool pa18_call(const asm_op *op) {
  return op->op_kind == TK_CALL_OP || op->op_kind == TK_CALLW_OP;
}

static bool pa18_return(const asm_op *op) {
  return op->op_kind == TK_RET_OP || op->op_kind == TK_RETLW_OP;
}

// Same type and opcode: two gotos are the same (their targets are
// compared apart); bit tests on the same bit of the same location, count
// and compare skips on the same register; nothing else.
static bool pa18_same_branch(const asm_op *a, const asm_op *b) {
  if (a->op_kind != b->op_kind || a->op_subop != b->op_subop) return false;
  switch (a->op_kind) {
  case TK_GOTO_OP:
    return true;
  case TK_BTFSX_OP:
    return a == b || (same_location(a, &a->op_opnd1, b, &b->op_opnd1) &&
                      same_location(a, &a->op_opnd2, b, &b->op_opnd2));
  case TK_SKIPF_OP:
  case TK_CPFS_OP:
    return a == b || same_location(a, &a->op_opnd1, b, &b->op_opnd1);
  default:
    return false;
  }
}

static asm_op *transfer(uint32_t kind, uint16_t code, asm_op *label) {
  asm_op *j = op_fresh((int)kind);
  j->op_subop = code;
  j->op_opnd1.opnd_mode = OM_ADDR;
  expr_symref(&j->op_opnd1.opnd_value, label->op_label);
  j->op_flags = OP_REACHED;
  label->op_label->s_refcnt++;
  op_addref(j, label);
  return j;
}

static asm_op *pa18_new_call(asm_op *label, bool jump) {
  return jump ? transfer(TK_GOTO_OP, OPC_GOTO, label) : transfer(TK_CALL_OP, OPC_CALL, label);
}

static asm_op *pa18_new_return(void) {
  asm_op *r = op_fresh(TK_RET_OP);
  r->op_subop = OPC_RETURN;
  r->op_flags = OP_REACHED;
  return r;
}

static void pa18_make_jump(asm_op *call) {
  call->op_kind = TK_GOTO_OP;
  call->op_subop = OPC_GOTO;
}

static void pa18_resize(asm_symbol *p) {
  size_one_psect(p);
}

void pa_use_18(void) {
  emasm_use_18();
  pa_hooks = {pa18_eligible,   pa18_text,      pa18_overhead,    pa18_branch,
              pa18_call,       pa18_return,    pa18_same_branch, pa18_new_call,
              pa18_new_return, pa18_make_jump, pa18_resize,      optim18_leaves_alone};
}

// ---- the runs ----

// The psect every procedure goes into: "CODE", made global with class
// CODE and delta 1 when new.
static asm_symbol *output_psect(void) {
  asm_symbol *p = sym_add("CODE", S_PSECT);
  if (!p->s_psect.p_class) {
    p->s_flags |= S_GLOBAL;
    p->s_psect.p_class = sym_add("CODE", S_CLASS);
    p->s_psect.p_space = 0;
  }
  if (!p->s_psect.p_delta) p->s_psect.p_delta = 1;
  return p;
}

// One run over a group of code psects (those named "int..." stay out);
// the procedure psect joins the code psects.
static void abstract_group(Vector *psects) {
  asm_symbol *out = pa_start(output_psect());
  Vector *taken = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(psects); i++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(psects, i);
    if (cache_hasPrefix(p->s_name, "int") || !p->s_psect.p_node) continue;
    clear_refs(p->s_psect.p_node);
    pa_addpsect(p);
    vec_add(taken, p);
  }
  for (uint32_t i = 0; i < vec_size(taken); i++)
    build_refs(((asm_symbol *)vec_elementAt(taken, i))->s_psect.p_node);
  pa_abstract();
  vec_destroy(taken);
  if (vec_indexOf(code_psects, out) < 0) vec_add(code_psects, out);
}

static bool in_minqcg_group(const asm_symbol *p) {
  for (uint32_t i = 0; minqcg_groups && i < vec_size(minqcg_groups); i++)
    if (vec_indexOf(((psect_group *)vec_elementAt(minqcg_groups, i))->psects, (void *)p) >= 0)
      return true;
  return false;
}

void abstract_program18(void) {
  if (asm_opt.opt_debug || !asm_opt.opt_space || asm_opt.no_pa || !code_psects) return;
  if (size18_opt.errata & (ERRATA_4000 | ERRATA_RESET)) return;
  pa_use_18();
  Vector *ungrouped = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(code_psects); i++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(code_psects, i);
    if (!in_minqcg_group(p)) vec_add(ungrouped, p);
  }
  abstract_group(ungrouped);
  vec_destroy(ungrouped);
  for (uint32_t i = 0; minqcg_groups && i < vec_size(minqcg_groups); i++) {
    Vector *g = ((psect_group *)vec_elementAt(minqcg_groups, i))->psects;
    Vector *live = vec_newDefault();
    for (uint32_t k = 0; k < vec_size(g); k++)
      if (vec_indexOf(code_psects, vec_elementAt(g, k)) >= 0) vec_add(live, vec_elementAt(g, k));
    abstract_group(live);
    vec_destroy(live);
  }
}
