// Function output: the information block of each function and its code,
// written between the writer's entry and exit code, and the end label and
// signature lines after it.
#include "output.h"
#include "alert.h"
#include "blocks.h"
#include "callreports.h"
#include "callstack.h"
#include "code.h"
#include "data.h"
#include "dataflow.h"
#include "dbtrace.h"
#include "func.h"
#include "intr.h"
#include "levels.h"
#include "neighbours.h"
#include "node.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "sdb.h"
#include "space.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <cstdarg>
#include <cstring>
#ifdef QV_KOR18
#include "y18intr.h"
#endif

namespace {
FILE *funcdat_file;
const char *funcdat_name;

bool reentrant(const cg_symbol *f) {
  return f->s_track & TR_STACK;
}
bool recursive(const cg_symbol *f) {
  return f->s_track & 0x80000000u;
}

// A parameter that arrives in W.
bool in_w(const cg_symbol *p) {
  return p->s_paroff < 0;
}

void funcdat_write(const char *text) {
  if (!funcdat_file) return;
  if (fputs(text, funcdat_file) < 0) alert_num(413, funcdat_name);
}

// Location text of a parameter or auto row: a parameter's arrival
// register, an auto without a home the register holding it (none: an
// empty name).
const char *location(const cg_symbol *fp, const cg_symbol *v, bool param) {
  if (param && v->s_reg) return cache_sprintf("   %-9.7s", reg_name(v->s_reg));
  if (!param && !(v->s_track & 0x1))
    return cache_sprintf("   %-9.7s", v->s_curreg ? reg_name(v->s_curreg) : "");
  if (!v->s_space) return reentrant(fp) ? " [STACK] " : param ? "(no storage) " : " (no storage) ";
  if (reentrant(fp)) return " [STACK] ";
  return cache_sprintf(" %3d[%-6.6s] ", (int)(int16_t)v->s_offset, v->s_space->v_name);
}

void info_row(const cg_symbol *fp, const cg_symbol *v, bool param) {
  const char *lex = v->s_lexname && v->s_lexname[0] ? v->s_lexname + 1 : "";
  funcInfoPrintf(";;  %-12.12s ", lex);
  funcInfoPrintf("%4u ", typeSize(v->s_type));
  funcInfoPrintf("%s", location(fp, v, param));
  funcInfoPrintf("%.24s", typeString(v->s_type));
  // A pointer's targets, four to a line.
  const cg_type *t = typeNoQual(v->s_type);
  while (t && t->t_item == T_ARRAY)
    t = typeNoQual(t->t_sub);
  if (t && t->t_item == T_PTR && v->s_point && v->s_point->p_pointees) {
    Vector *targets = reportTargets(v->s_point);
    for (uint32_t k = 0; k < vec_size(targets); k++) {
      ptr_target *r = (ptr_target *)vec_elementAt(targets, k);
      if (k % 4 == 0) funcInfoPrintf("\n;;\t\t -> ");
      funcInfoPrintf("%s(%u), ", pointTargetsString(r),
                     r->p_sym && r->p_sym->s_type ? typeSize(r->p_sym->s_type) : 0u);
    }
    vec_destroy(targets);
  }
  funcInfoPrintf("\n");
}

// The highest interrupt level whose function list holds fp; a function
// the lists do not hold (the mid-range cores list no interrupt function)
// is at the highest level it is reached from.  0: the main line only.
uint32_t info_level(const cg_symbol *fp) {
  uint32_t level = int_getFuncLevel(fp);
  uint32_t reached = optSym(fp)->reachedLevels & ~1u;
  if (!level && reached) level = 31 - (uint32_t)__builtin_clz(reached);
  return level;
}

const char *space_name(const varspace *v) {
  return v ? v->v_name : "None";
}
} // namespace

void output_setFuncdat(FILE *fp, const char *name) {
  funcdat_file = fp;
  funcdat_name = name;
}

void funcInfoPrintf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const char *text = cache_vsprintf(fmt, ap);
  va_end(ap);
  asm_printf("%s", text);
  funcdat_write(text);
}

void writeFuncInfo(cg_symbol *fp) {
  const char *name = symGetName(fp);
  opt_sym *o = optSym(fp);
  funcInfoPrintf("\n;; *************** function %s *****************\n", name);
  funcInfoPrintf(";; Defined at:\n;;\t\tline %u in file \"%s\"\n", fp->s_line,
                 fp->s_filename ? fp->s_filename : "");
  funcInfoPrintf(";; Parameters:    Size  Location     Type\n");
  if (!fp->s_paramlist || !vec_size(fp->s_paramlist)) funcInfoPrintf(";;\t\tNone\n");
  for (uint32_t i = 0; fp->s_paramlist && i < vec_size(fp->s_paramlist); i++)
    info_row(fp, (cg_symbol *)vec_elementAt(fp->s_paramlist, i), true);
  funcInfoPrintf(";; Auto vars:     Size  Location     Type\n");
  uint32_t rows = 0;
  Vector *autos = fp->s_locals ? vec_copy(fp->s_locals) : vec_newDefault();
  vec_sort(autos, cmpLocalsForInfo);
  for (uint32_t i = 0; i < vec_size(autos); i++) {
    cg_symbol *a = (cg_symbol *)vec_elementAt(autos, i);
    if (a->s_flags & SF_INTERNAL) continue;
    info_row(fp, a, false);
    rows++;
  }
  vec_destroy(autos);
  if (!rows) funcInfoPrintf(";;\t\tNone\n");
  funcInfoPrintf(";; Return value:  Size  Location     Type\n");
  cg_symbol *sp = funcSpSym(fp);
  cg_type *rt = typeNoQual(fp->s_type)->t_sub;
  uint32_t n = rt ? typeSize(rt) : 0;
  const char *tt = rt ? typeString(rt) : "void";
  (void)sp;
  if (n == 0 || (rt && typeNoQual(rt)->t_arith == AR_VOID && typeNoQual(rt)->t_item == T_BASIC))
    funcInfoPrintf(";;\t\tNone               void\n");
  else if (callstack_hook.callRetvInWreg(fp))
    funcInfoPrintf(";;                  %u    %-9.7s %.24s\n", n, reg_name(1), tt);
  else if (reentrant(fp))
    funcInfoPrintf(";;                  %u  [STACK] %.24s\n", n, tt);
  else
    funcInfoPrintf(";;                  %u  %3d[%-6.6s] %.24s\n", n, (int)(int16_t)fp->s_offset,
                   space_name(fp->s_space), tt);
  funcInfoPrintf(";; Registers used:\n");
  const char *regs = regListText(fp->s_regs);
  funcInfoPrintf(";;\t\t%s\n", regs ? regs : "None");
  if (bankTrackUsed) {
    funcInfoPrintf(";; Tracked objects:\n;;\t\tOn entry : ");
    asm_printf("%lX/%lX", (unsigned long)o->entryK, (unsigned long)o->entryV);
    uint64_t u = o->unchanged, k = o->exitK | (u & o->entryK);
    uint64_t ue = u & o->entryV;
    uint64_t v = ue ^ ((ue ^ o->exitV) & o->exitK & ~(u & o->entryK));
    funcInfoPrintf("\n;;\t\tOn exit  : ");
    asm_printf("%lX/%lX", (unsigned long)k, (unsigned long)v);
    funcInfoPrintf("\n;;\t\tUnchanged: ");
    asm_printf("%lX/%lX", (unsigned long)(u & bankUsed), 0ul);
    funcInfoPrintf("\n");
  }
  call_rec *c = symCalls(fp);
  if (c && c->c_usage) {
    funcInfoPrintf(";; Data sizes:   ");
    for (uint32_t i = 0; i < vec_size(c->c_usage); i++)
      funcInfoPrintf("%8.8s", ((usage_rec *)vec_elementAt(c->c_usage, i))->u_space->v_name);
    const char *heads[] = {
        "\n;;      Params:  ", "\n;;      Locals:  ", "\n;;      Temps:   ", "\n;;      Totals:  "};
    uint32_t total = 0;
    for (unsigned h = 0; h < 4; h++) {
      funcInfoPrintf("%s", heads[h]);
      for (uint32_t i = 0; i < vec_size(c->c_usage); i++) {
        usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
        uint32_t vals[] = {u->u_params, u->u_vars, u->u_temps,
                           u->u_params + u->u_vars + u->u_temps};
        funcInfoPrintf("%8u", vals[h]);
        if (h == 3) total += vals[h];
      }
    }
    funcInfoPrintf("\n;;Total ram usage: %8u bytes\n", total);
  }
  // Its own levels (the call-stack plan's), and the depth the estimate
  // found below it, the interrupts' levels carried in.
  if (fp->s_levelcost) funcInfoPrintf(";; Hardware stack levels used: %u\n", fp->s_levelcost);
  if (fp->s_stackdepth)
    funcInfoPrintf(";; Hardware stack levels required when called: %s\n",
                   depthString(fp->s_stackdepth, true));
  funcInfoPrintf(";; This function calls:\n");
  bool any = false;
  for (uint32_t i = 0; c && i < vec_size(c->c_node->arcs); i++) {
    DagArc *a = (DagArc *)vec_elementAt(c->c_node->arcs, i);
    cg_symbol *g = (cg_symbol *)a->target->data;
    call_rec *gc = symCalls(g);
    if (!(a->labels & ARC_CALL) || !gc || !(gc->c_flags & CF_FUNCTION) ||
        (g->s_flags & (SF_ABSADDR | SF_UNDEFINED)) == (SF_ABSADDR | SF_UNDEFINED) ||
        (g->s_track & (TR_NOLATERUSE | TR_BUILTIN)))
      continue;
    funcInfoPrintf(";;\t\t%s\n", symGetName(g));
    any = true;
  }
  if (!any) funcInfoPrintf(";;\t\tNothing\n");
  funcInfoPrintf(";; This function is called by:\n");
  uint32_t callers = 0;
  for (uint32_t i = 0; fp->s_usedby && i < vec_size(fp->s_usedby); i++) {
    cg_symbol *u = (cg_symbol *)vec_elementAt(fp->s_usedby, i);
    if (u == fp) continue;
    funcInfoPrintf(";;\t\t%s\n", symGetName(u));
    callers++;
  }
  if (callers) {
  } else if (fp == mainFunc) {
    funcInfoPrintf(";;\t\tStartup code after reset\n");
  } else if (uint32_t level = info_level(fp)) {
    funcInfoPrintf(";;\t\tInterrupt level %u\n", level);
  }
  if (reentrant(fp) || recursive(fp))
    funcInfoPrintf(";; This function uses a reentrant model%s\n",
                   recursive(fp) ? " (it is recursive)" : "");
  else
    funcInfoPrintf(";; This function uses a non-reentrant model\n");
  funcInfoPrintf(";;\n");
}

void entryRegMoves(cg_symbol *f) {
  // A referenced parameter that arrives in W is stored to its home right
  // after the prologue; the code reads it from there.  One whose incoming
  // value no path needs (its first block's record says so) gets no store
  // and no move: it is no longer in W, holds no register and W stays free.
  func_rec *fr = f->s_func;
  basic_block *first = fr && fr->f_blocks && vec_size(fr->f_blocks)
                           ? (basic_block *)vec_elementAt(fr->f_blocks, 0)
                           : nullptr;
  for (uint32_t i = 0; f->s_paramlist && i < vec_size(f->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(f->s_paramlist, i);
    if (!in_w(p) || !p->s_refcount || !p->s_space) continue;
    var_rec *r = first ? blockVar(first, p) : nullptr;
    if (r && (r->v_flags & V_DEADIN)) {
      p->s_track &= ~(uint64_t)TR_KNOWN;
      p->s_curreg = 0;
      continue;
    }
    cg_node *t = regStored(p, REG_WREG);
    nb_genStatement(t);
    treeFree(t);
  }
}

namespace {
cg_node *label_statement(uint64_t label, const char *comment) {
  cg_node *t = buildtree(LABEL, nodeConst((int64_t)label), nullptr);
  t->t_comment = comment;
  return t;
}

void gen_and_free(cg_node *t) {
  nb_genStatement(t);
  treeFree(t);
}

// Each label a branch or switch names becomes the label of the block that
// stands for it now.
void retarget(func_rec *f, cg_node *c) {
  if (c && c->t_op == CONST) {
    if (basic_block *b = blockOfLabel(f, (uint64_t)c->t_val)) c->t_val = (int64_t)b->b_label;
  }
}
} // namespace

void debug_function(cg_symbol *f) {
  if (!sdb_enabled()) return;
  sdb_curFunc = f;
  sdb_global(f);
  sdb_printf("{\n");
  Vector *autos = f->s_locals ? vec_copy(f->s_locals) : vec_newDefault();
  vec_sort(autos, cmpLocalsForInfo);
  for (uint32_t i = 0; i < vec_size(autos); i++)
    sdb_symbol((cg_symbol *)vec_elementAt(autos, i), 0);
  vec_destroy(autos);
  for (uint32_t i = 0; f->s_paramlist && i < vec_size(f->s_paramlist); i++)
    sdb_symbol((cg_symbol *)vec_elementAt(f->s_paramlist, i), 0);
  for (uint32_t i = 0; f->s_statics && i < vec_size(f->s_statics); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(f->s_statics, i);
    if (s->s_refcount || ((s->s_track & 0x10) && s->s_level > 1)) sdb_global(s);
  }
}

void blocksRetarget(func_rec *f) {
  for (uint32_t i = 0; f->f_blocks && i < vec_size(f->f_blocks); i++) {
    basic_block *b = (basic_block *)vec_elementAt(f->f_blocks, i);
    cg_node *t = b->b_stmts && vec_size(b->b_stmts) ? (cg_node *)vec_top(b->b_stmts) : nullptr;
    if (!t) continue;
    if (t->t_op == CBRANCH) {
      DB_ASSERT(t->t_right && t->t_right->t_op == CONST);
      retarget(f, t->t_right);
    } else if (t->t_op == OP_SWITCH) {
      cg_node *r = t->t_right;
      for (; r && r->t_op == COMMA; r = r->t_right)
        if (r->t_left) retarget(f, r->t_left->t_right);
      retarget(f, r);
    }
  }
}

namespace {
// A block's words at its end and its exit state from its entry state.
void exit_state(basic_block *bp) {
  bp->b_exitK = bp->b_endC | (bp->b_endU & bp->b_entryK);
  bp->b_exitV = (bp->b_endT & bp->b_endC) | (bp->b_entryV & ~bp->b_endC);
}
void block_end_state(basic_block *bp) {
  bp->b_endC = bankKnown & bankChanged;
  bp->b_endT = bankValues;
  bp->b_endU = ~bankChanged;
  exit_state(bp);
}

// The tracked state a function's code starts from: its entry state, or
// nothing known when assembly names it.
void start_tracking(cg_symbol *fn) {
  opt_sym *o = optSym(fn);
  bool asm_named = isAsmName(symGetName(fn));
  bankKnown = asm_named ? 0 : o->entryK;
  bankValues = asm_named ? 0 : o->entryV;
  bankChanged = 0;
}
} // namespace

void emitBlocks(cg_symbol *fn) {
  func_rec *f = fn->s_func;
  uint32_t n = vec_size(f->f_blocks);
  bool cov = cg_opt.codecovRam, first_cov = true;
  const char *name = symGetName(fn);
  for (uint32_t i = 0; i < n; i++) {
    basic_block *bp = (basic_block *)vec_elementAt(f->f_blocks, i);
    basic_block *cp = i + 1 < n ? (basic_block *)vec_elementAt(f->f_blocks, i + 1) : nullptr;
    nb_bankReset();
    // A later block starts from the state settled for its start; only
    // what the code reaching it carries as well is kept.
    if (i > 0) {
      bankKnown &= bp->b_entryK & ~(bankValues ^ bp->b_entryV);
    } else {
      bp->b_entryK = bankKnown;
      bp->b_entryV = bankValues;
    }
    bankChanged = 0;
    bool falls = bp->b_next && bp->b_next == cp;
    bool stmts = bp->b_stmts && vec_size(bp->b_stmts);
    bool exit_block = !cp && !vec_size(bp->b_succ);
    // The coverage entry label: the function's own label for its first
    // covered block.
    if (cov && (stmts || !falls) && bp->b_startlabel) {
      const char *l = bp->b_startlabel;
      if (first_cov)
        asm_printf("global %s\n%s equ %s\n", l, l, name);
      else
        asm_printf("global %s\n%s:\n", l, l);
      first_cov = false;
    }
    if (bp->b_label) gen_and_free(label_statement(bp->b_label, bp->b_comment));
    // Block variable records hold no register: no variable the block
    // names is taken to be in one when its code starts.
    for (uint32_t k = 0; bp->b_vars && k < vec_size(bp->b_vars); k++)
      ((var_rec *)vec_elementAt(bp->b_vars, k))->v_sym->s_track &= ~(uint64_t)TR_KNOWN;
    for (uint32_t k = 0; bp->b_stmts && k < vec_size(bp->b_stmts); k++) {
      if (!asm_muted()) sdb_statement((cg_node *)vec_elementAt(bp->b_stmts, k));
      nb_genStatement((cg_node *)vec_elementAt(bp->b_stmts, k));
    }
    if (bp->b_next && !falls) {
      cg_node *j = buildtree(OP_JUMP, nodeConst((int64_t)bp->b_next->b_label), nullptr);
      j->t_comment = bp->b_jumpcomment;
      j->t_line = bp->b_lastline;
      j->t_file = bp->b_file;
      gen_and_free(j);
      bp->b_flags |= B_JUMPED;
    } else if (falls && !cp->b_comment) {
      cp->b_comment = bp->b_jumpcomment;
    }
    if (cov && (stmts || !falls) && !exit_block && bp->b_endlabel)
      asm_printf("global %s\n%s:\n", bp->b_endlabel, bp->b_endlabel);
    if (!cp) {
      emitFunctionExit(fn);
      asm_printf("GLOBAL\t__end_of%s\n\t__end_of%s:\n", name, name);
      if (cov && exit_block && bp->b_endlabel)
        asm_printf("global %s\n%s equ __end_of%s\n", bp->b_endlabel, bp->b_endlabel, name);
    }
    block_end_state(bp);
  }
}

void outputFunction(cg_symbol *f) {
  opt_sym *o = optSym(f);
  call_rec *c = symCalls(f);
  // A reentrant function, and one that runs at its declared levels
  // without copies, is written once.
  if ((reentrant(f) || funcSharedLevels(f)) && o->writtenLevels) return;
  // One whose code serves other levels, and which still needs its copy for
  // this level, is not written here where its record declares it: the
  // code written would be that of another level.
  if (f->s_func && funcNeedsLevelCopy(f, intlevel) && (funcFlagMask(f, intlevel) & intlevel))
    return;
  // One named from assembly has no level copies: it is written at the
  // level that met it last. A function defined elsewhere has no code
  // here and is declared at every level that calls it.
  if (o->curLevel != intlevel && isAsmName(symGetName(f)) && !(f->s_flags & SF_UNDEFINED)) return;
  // Written at an interrupt level: for each bit of the level mask above
  // the main line's bit that its current level holds one bit lower (a
  // level copy's current level is the main line), the link's symbol of
  // that level, numbered from 1, is declared.
  if (!reentrant(f) && !int_isISR(f)) {
    uint32_t above = (uint32_t)intlevel >> 1;
    for (int b = 15; b >= 0; b--)
      if ((above >> b) & (o->curLevel >> b) & 1u) asm_printf("\tglobal\tintlevel%d\n", b + 1);
  }
  if ((o->writtenLevels & intlevel) || (f->s_track & TR_BUILTIN) || !c ||
      !(c->c_flags & CF_FUNCTION))
    return;
  o->writtenLevels |= intlevel;
  if ((f->s_flags & (SF_ABSADDR | SF_INTERNAL)) == (SF_ABSADDR | SF_INTERNAL)) return;
  emitAbsSymbol(f);
  // The partners of its indirect call sites are written first.
  Vector *partners = funcPartners(f);
  for (uint32_t i = 0; partners && i < vec_size(partners); i++) {
    cg_symbol *g = (cg_symbol *)vec_elementAt(partners, i);
    if (g != f && !(g->s_track & TR_NOLATERUSE)) outputFunction(g);
  }
  // Calls reach it by its call name when that is not its own name.
  if (f->s_callname && strcmp(f->s_callname, symGetName(f)) != 0) {
    ensureParamInfo(f);
    asm_printf("\tglobal\t%s\n", f->s_callname);
  }
  if (!f->s_func) return;
  f->s_track &= ~(uint64_t)TR_NOLATERUSE;
  debug_function(f);
  nb_startFunction(f);
  writeFuncInfo(f);
  usePsect(f, psect_row(PSK_TEXT), 0);
  syncPsect(false);
  func_rec *fr = f->s_func;
  Vector *trees = fr->f_trees;
  cg_node *entry = trees && vec_size(trees) ? (cg_node *)vec_elementAt(trees, 0) : nullptr;
#ifdef QV_KOR18
  // A high-priority interrupt body split from its vector under RAM code
  // coverage: the function's opening line record is written whatever
  // line the record before it named.
  if (y18intr_ccovSplitIsrBody(f)) lineRecordSetLine(0);
#endif
  if (entry && entry->t_op == LABEL) nb_genStatement(entry);
  start_tracking(f);
  if (fr->f_blocks && vec_size(fr->f_blocks)) {
    blocksRetarget(fr);
    emitFunctionProlog(f);
    entryRegMoves(f);
    emitBlocks(f);
  } else {
    emitFunctionProlog(f);
    entryRegMoves(f);
    for (uint32_t i = entry && entry->t_op == LABEL ? 1 : 0; trees && i < vec_size(trees); i++) {
      sdb_statement((cg_node *)vec_elementAt(trees, i));
      nb_genStatement((cg_node *)vec_elementAt(trees, i));
    }
    emitFunctionExit(f);
    asm_printf("GLOBAL\t__end_of%s\n\t__end_of%s:\n", symGetName(f), symGetName(f));
  }
  const char *name = symGetName(f);
  sdb_functionEnd(f, optSym(f)->autosize);
  asm_printf("\tsignat\t%s,%u\n", name, funcSignat(f) & 0xffffu);
}

void blockEmit(func_rec *fr) {
  cg_symbol *fn = fr->f_sym;
  if (!fr->f_blocks || !vec_size(fr->f_blocks)) return;
  bool was = asm_muted();
  asm_setMuted(true);
  nb_startFunction(fn);
  start_tracking(fn);
  blocksRetarget(fr);
  emitFunctionProlog(fn);
  entryRegMoves(fn);
  opt_sym *o = optSym(fn);
  o->afterK = bankKnown;
  o->afterV = bankValues;
  emitBlocks(fn);
  asm_setMuted(was);
}

namespace {
constexpr uint32_t kSettlePasses = 5;
}

void blockEmitSettle(func_rec *fr) {
  cg_symbol *fn = fr->f_sym;
  opt_sym *o = optSym(fn);
  uint32_t n = fr->f_blocks ? vec_size(fr->f_blocks) : 0;
  if (!n) return;
  for (uint32_t pass = 0; pass < kSettlePasses; pass++) {
    bool changed = false;
    for (uint32_t i = 0; i < n; i++) {
      basic_block *bp = (basic_block *)vec_elementAt(fr->f_blocks, i);
      uint64_t k = o->afterK, v = o->afterV;
      if (i > 0) {
        basic_block *prev = (basic_block *)vec_elementAt(fr->f_blocks, i - 1);
        bool first = true;
        k = 0;
        v = 0;
        Vector *preds = bp->b_pred;
        for (uint32_t p = 0; preds && p < vec_size(preds); p++) {
          basic_block *pb = (basic_block *)vec_elementAt(preds, p);
          if (pb == bp) continue;
          if (first) {
            k = pb->b_exitK;
            v = pb->b_exitV;
            first = false;
          } else {
            k &= pb->b_exitK & ~(pb->b_exitV ^ v);
          }
        }
        if (first) {
          k = prev->b_exitK;
          v = prev->b_exitV;
        }
      }
      bp->b_entryK = k;
      bp->b_entryV = v;
      uint64_t ek = bp->b_exitK, ev = bp->b_exitV;
      exit_state(bp);
      if (bp->b_exitK != ek || ((bp->b_exitV ^ ev) & bp->b_exitK)) {
        changed = true;
        bankTrackChanged = true;
      }
    }
    if (pass > 0 && !changed) break;
    blockEmit(fr);
  }
  uint64_t unchanged = o->entryK & o->afterK & ~(o->entryV ^ o->afterV);
  for (uint32_t i = 0; i < n; i++)
    unchanged &= ((basic_block *)vec_elementAt(fr->f_blocks, i))->b_endU;
  basic_block *last = (basic_block *)vec_elementAt(fr->f_blocks, n - 1);
  o->unchanged = unchanged;
  o->exitK = last->b_exitK;
  o->exitV = last->b_exitV;
  // Unoptimised with the compiled stack, nothing is assumed after a call.
  if (cg_opt.optLevel <= 1 && !(fn->s_track & TR_STACK) && !(cg_opt.stackModel & STACK_REENTRANT))
    o->unchanged = o->exitK = o->exitV = 0;
}

void funcBlockEmit(cg_symbol *fn) {
  if (fn->s_func) blockEmit(fn->s_func);
}

void funcBlockEmitSettle(cg_symbol *fn) {
  if (fn->s_func && fn->s_func->f_blocks && vec_size(fn->s_func->f_blocks) && bankTrackUsed)
    blockEmitSettle(fn->s_func);
}
