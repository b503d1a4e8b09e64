// Page splitting.
#include "split.h"
#include "chip.h"
#include "dbtrace.h"
#include "driver.h"
#include "expr.h"
#include "opquery.h"
#include "ops.h"
#include "optimise.h"
#include "sizing.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "track.h"
#include "vector.h"
#include <cstring>

// Split psects made so far (names "%s_split_%u") and split symbols
// ("psplit$%u"), for the whole run.
static uint32_t split_counter, split_symbols;
static Vector *numbered; // psect numbers with a "pnum$" symbol

// Defines "pnum$name" as a constant once per number. The guard is the number, not the name, so a
// second call with a number already in the vector defines nothing. The vector holds the numbers
// themselves, cast to pointers, and owns no memory through them.
void psect_number_symbol(const char *name, uint32_t number) {
  if (!numbered) numbered = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(numbered); i++)
    if ((uintptr_t)vec_elementAt(numbered, i) == number) return;
  vec_add(numbered, (void *)(uintptr_t)number);
  sym_defconst(cache_sprintf("pnum$%s", name), number);
}

// The op lists are bounded by an op of kind 0, so walks through op_next or op_prev stop on that or
// on null.
static bool is_end(const asm_op *op) {
  return !op || !op->op_kind;
}
static bool is_anylabel(const asm_op *op) {
  return op_is_label(op) || op->op_kind == TK_NUMBER;
}

// True only when control can't run on into the next op. A transfer behind a skip doesn't count,
// because the skip may step over it; a return counts only with subop 6. When this is false for the
// cut op, cut() has to add an ljmp to the tail.
static bool unconditional_transfer(const asm_op *op) {
  switch (op->op_kind) {
  case TK_GOTO:
  case TK_LJMP:
  case TK_RETLW:
    return !skip_guarded(op);
  case TK_RETURN:
    return op->op_subop == 6 && !skip_guarded(op);
  default:
    return false;
  }
}

static bool is_far_call(const asm_op *op) {
  return op->op_kind == TK_LCALL || op->op_kind == TK_FCALL;
}

// The op a cut after op really follows: the transfer itself, or the call
// before the op that follows a call.
static asm_op *cut_op(asm_op *op) {
  switch (op->op_kind) {
  case TK_GOTO:
  case TK_RETURN:
  case TK_RETLW:
  case TK_LJMP:
    return op;
  default:
    // Call candidates are recorded as the op after the call, so step back to the call here. For
    // "fcall f" followed by "movwf x", the candidate movwf yields the fcall and the movwf starts
    // the tail.
    return op->op_prev && !is_end(op->op_prev) && is_far_call(op->op_prev) ? op->op_prev : op;
  }
}

// Moves *p past a run of decimal digits and tells whether there was at least one.
static bool has_digits(const char **p) {
  const char *s = *p;
  while (**p >= '0' && **p <= '9')
    (*p)++;
  return *p != s;
}

// Sorts a label by the exact shape of its name. "__ccov3_end_blk12" is a block end: the
// 6-character prefix, digits, the 8 characters of "_end_blk", then digits up to the end of the
// string. A missing number or trailing text, as in "__ccov3_end_blk12x", makes it CCOV_OTHER. A
// null label or name gives CCOV_NONAME.
int ccov_labelKind(const asm_symbol *label) {
  DB_ASSERT(label != nullptr && label->s_name != nullptr);
  if (!label || !label->s_name) return CCOV_NONAME;
  const char *n = label->s_name;
  if (cache_hasPrefix(n, "__end_of_")) return CCOV_END_OF;
  if (!cache_hasPrefix(n, "__ccov")) return CCOV_OTHER;
  const char *p = n + 6;
  if (!has_digits(&p)) return CCOV_OTHER;
  int kind = CCOV_OTHER;
  if (cache_hasPrefix(p, "_start_blk")) {
    p += 10;
    kind = CCOV_BLOCK_START;
  } else if (cache_hasPrefix(p, "_end_blk")) {
    p += 8;
    kind = CCOV_BLOCK_END;
  } else {
    return CCOV_OTHER;
  }
  return has_digits(&p) && !*p ? kind : CCOV_OTHER;
}

static bool is_codecov(const asm_symbol *p) {
  return p && (p->s_psect.p_optim & 0x200);
}

// Brings ordinary labels behind the block-end label they precede: A, B, end becomes end, B, A. It
// has to run before sizing, which then gives the moved labels their values from their new places.
void ccov_rearrageLabels(asm_symbol *p) {
  DB_TRACEF("ccov_rearrageLabels(%s)", p->s_name);
  asm_op *run = nullptr;
  for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next) {
    if (!op_is_label(op)) {
      DB_TRACEF("<non-label>");
      run = nullptr;
      continue;
    }
    DB_TRACEF("%s", op->op_label && op->op_label->s_name ? op->op_label->s_name : "");
    switch (ccov_labelKind(op->op_label)) {
    case CCOV_OTHER:
      if (!run || op->op_prev != run) run = op;
      break;
    case CCOV_BLOCK_END:
      if (run) {
        DB_TRACEF("rearrage labels");
        // From the run start up to this label, each moves behind it in
        // list order (so they end up in reverse order).
        for (asm_op *m = run, *next; m != op; m = next) {
          // Read before the relinking, which changes m's op_next.
          next = m->op_next;
          op_unlink(m);
          op_link(op, m);
        }
      }
      run = op;
      break;
    default:
      run = nullptr;
      break;
    }
  }
  DB_TRACEF("ccov_rearrageLabels done");
}

static bool can_split(asm_op *op, asm_op **end);

bool ccov_canSplit(asm_op *op, asm_op **end) {
  bool ok = can_split(op, end);
  DB_TRACEF("ccov_canSplit: %s", ok ? "true" : "false");
  return ok;
}

// Decides whether the psect may end at the op that cut_op finds, and reports through end the last
// op that stays. Without coverage the answer is always yes. With coverage the cut must fall at a
// block end, and for "return, __ccov1_end_blk2, __end_of_f, __ccov1_start_blk3" the first psect
// ends at __end_of_f.
static bool can_split(asm_op *op, asm_op **end) {
  asm_op *x = cut_op(op);
  if (end) *end = nullptr;
  if (!is_codecov(x->op_psect)) {
    // The first psect ends at x, or at an end-of-function label among the
    // labels right after it.
    if (end) {
      *end = x;
      for (asm_op *l = x->op_next; !is_end(l) && op_is_label(l); l = l->op_next)
        if (ccov_labelKind(l->op_label) == CCOV_END_OF) {
          *end = l;
          break;
        }
    }
    return true;
  }
  asm_op *l = x->op_next;
  if (is_end(l) || !op_is_label(l)) return false;
  while (!is_end(l) && op_is_label(l) && ccov_labelKind(l->op_label) == CCOV_OTHER)
    l = l->op_next;
  if (is_end(l) || !op_is_label(l) || ccov_labelKind(l->op_label) != CCOV_BLOCK_END) return false;
  asm_op *e = l;
  for (asm_op *m = e->op_next; !is_end(m) && op_is_label(m); m = m->op_next) {
    int kind = ccov_labelKind(m->op_label);
    if (kind == CCOV_END_OF) {
      e = m;
      break;
    }
    // A second block end or a nameless label before the next block start leaves the boundary
    // unclear, so the cut is refused.
    if (kind == CCOV_BLOCK_END || kind == CCOV_NONAME) return false;
    if (kind == CCOV_BLOCK_START) break;
  }
  if (end) *end = e;
  return true;
}

// Makes an unlinked label op with a fresh symbol. The reference count of 1 stands for the single
// jump each caller then makes to it. The caller links the op and sets op_psect.
static asm_op *new_label(void) {
  asm_op *l = op_fresh(TK_IDENT);
  l->op_flags = OP_REACHED;
  asm_symbol *s = sym_newlabel();
  s->s_flags = 0;
  s->s_refcnt = 1;
  s->s_defop = l;
  l->op_label = s;
  return l;
}

// A far jump share_far_jumps may redirect or use as the shared one.
static bool shareable_jump(asm_op *j) {
  const asm_value *v = &j->op_opnd1.opnd_value;
  // The jump will be pointed at a bare label, so an operand with an offset would lose it.
  // Jump-table entries and marked ops have to keep their form.
  return !(j->op_flags & (OP_ASIS | OP_VOLSFR | OP_SWITCH)) && j->op_subop == 0 &&
         v->v_rtype == VK_SYM && !v->v_offs && !jump_is_local(j) && jump_target(j) &&
         op_is_label(jump_target(j));
}

// Lets one far jump per target carry the page selection while the others jump to a label in front
// of it. With two-word selections, three unguarded far jumps take 9 words; shared, they take 3 + 1
// + 1 = 5 once the redirected ones count as local. It reads p_jumps and the page flags, so the
// psect must have been sized since its ops last changed.
void share_far_jumps(asm_symbol *p) {
  Vector *jumps = p->s_psect.p_jumps;
  if (!jumps || !vec_size(jumps)) return;
  // Target label op -> the jump that pays for it: first one after a label
  // and not behind a skip, then any not behind a skip, then any.
  Vector *targets = vec_newDefault(), *reps = vec_newDefault(), *work = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(jumps); i++) {
    asm_op *j = (asm_op *)vec_elementAt(jumps, i);
    if (j->op_psect == p && shareable_jump(j)) vec_add(work, j);
  }
  for (int pass = 0; pass < 3; pass++)
    for (uint32_t i = 0; i < vec_size(work); i++) {
      asm_op *j = (asm_op *)vec_elementAt(work, i);
      bool cjmp = j->op_flags & OP_CJMP;
      if ((pass == 0 && (cjmp || !op_is_label(j->op_prev))) || (pass == 1 && cjmp)) continue;
      asm_op *t = jump_target(j);
      if (vec_indexOf(targets, t) >= 0) continue;
      vec_add(targets, t);
      vec_add(reps, j);
    }
  for (uint32_t i = 0; i < vec_size(work); i++) {
    asm_op *j = (asm_op *)vec_elementAt(work, i);
    asm_op *t = jump_target(j);
    int k = vec_indexOf(targets, t);
    // A representative redirected to the new far jump below now targets that jump's label, which
    // is not in targets, so it is passed over when its own turn comes.
    if (k < 0) continue;
    asm_op *r = (asm_op *)vec_elementAt(reps, (uint32_t)k);
    if (r->op_flags & OP_CJMP) {
      // Behind a skip the selection comes before the skip: no place to
      // jump to.  One far jump at the end serves them all.
      bool leave =
          (j != r && !(j->op_flags & OP_CJMP)) || (j == r && !(r->op_flags & OP_PAGEAFTER));
      // A guarded jump that selects nothing afterwards gains nothing alone. The far jump at the
      // end is made only when a second guarded jump wants the same target, or when r pays for a
      // selection after itself.
      if (leave) continue;
      asm_op *far = new_jump(TK_LJMP, t);
      op_link(ps_end(p)->op_prev, far);
      far->op_psect = p;
      far->op_flags |= OP_REACHED;
      asm_op *l = op_labelbefore(far);
      // Sizing would set op_psect too, but it runs only at the end, and jump_is_local reads the
      // field before that.
      l->op_psect = p;
      retarget_jump(r, l);
      vec_setAt(reps, far, (uint32_t)k);
      r = far;
    }
    if (j != r) {
      asm_op *l = op_labelbefore(r);
      l->op_psect = p;
      retarget_jump(j, l);
    }
  }
  vec_destroy(targets);
  vec_destroy(reps);
  vec_destroy(work);
  if (!ps_empty(p)) resize_psect(p);
}

struct candidate {
  asm_op *op;
  uint32_t score;
};

// A new psect of the old one's settings, named from its base name; null
// when the psect numbers no longer fit the split symbol.
static asm_symbol *split_psect(asm_symbol *p) {
  // Cutting the name at "_split_" keeps it from growing: splitting "text_split_3" again gives
  // "text_split_N" with the next free counter value, not a nested name.
  const char *name = p->s_name;
  if (const char *cut = strstr(name, "_split_")) name = cache_strn(name, (size_t)(cut - name));
  const char *full;
  do {
    full = cache_sprintf("%s_split_%u", name, ++split_counter);
  } while (name_in_use(full));
  asm_symbol *q = sym_add(full, S_PSECT);
  q->s_flags = p->s_flags;
  asm_psect &a = p->s_psect, &b = q->s_psect;
  b.p_class = a.p_class;
  b.p_with = a.p_with;
  b.p_size = a.p_size;
  b.p_space = a.p_space;
  b.p_delta = a.p_delta;
  b.p_pad = a.p_pad;
  b.p_merge = a.p_merge;
  b.p_optim = a.p_optim;
  b.p_split = a.p_split;
  b.p_inline = a.p_inline;
  // Both numbers plus one name the pair in 16 bits each.
  bool fits = (uint32_t)a.p_number + 1 <= 0xFFFF && (uint32_t)b.p_number + 1 <= 0xFFFF;
  DB_ASSERT(fits);
  if (!fits) return nullptr;
  psect_number_symbol(p->s_name, (uint32_t)a.p_number + 1);
  psect_number_symbol(q->s_name, (uint32_t)b.p_number + 1);
  // The old psect's number goes in the high half and the new one's in the low half, each plus one.
  // Numbers 4 and 9 give 5 * 65536 + 10 = 327690.
  uint32_t value = ((uint32_t)a.p_number + 1) * 65536u + (uint32_t)b.p_number + 1;
  sym_defconst(cache_sprintf("psplit$%u", ++split_symbols), value);
  return q;
}

// Cuts p after the winner w: everything after the first psect's end op
// moves to a new psect, joined by an ljmp when p would fall into it.
static bool cut(asm_symbol *p, asm_op *w) {
  asm_op *x = cut_op(w), *end = x;
  bool allowed = ccov_canSplit(w, &end) && end;
  DB_ASSERT(allowed);
  if (!allowed) return false;
  DB_TRACEF("splitat -> %s", end != x && op_is_label(end) && end->op_label ? end->op_label->s_name
                                                                           : "<not a label>");
  asm_symbol *q = split_psect(p);
  if (!q) return false;
  Vector *moving = vec_newDefault();
  // Labels up to the end op that close what the first psect holds (block
  // ends, end-of-function labels) stay with it; other labels there begin
  // the tail.
  bool before_end = end != x;
  // The ops are gathered first and moved afterwards, because relinking would break this walk. For
  // "return, L, block end, __end_of_f, M" with the end at __end_of_f, L and M move while the two
  // closing labels stay.
  for (asm_op *op = x->op_next; op != ps_end(p); op = op->op_next) {
    bool closing = before_end && op_is_label(op) && (ccov_labelKind(op->op_label) & 6);
    if (op == end) before_end = false;
    if (op != end && !closing) vec_add(moving, op);
  }
  for (uint32_t i = 0; i < vec_size(moving); i++) {
    asm_op *op = (asm_op *)vec_elementAt(moving, i);
    op_unlink(op);
    op_link(ps_end(q)->op_prev, op);
    op->op_psect = q;
    // p is sized before q, so a moved label must name q already; otherwise the jumps left in p
    // would take it for local and get no page selection. Labels with absolute values keep them.
    if (op_is_label(op) && op->op_label && op->op_label->s_value.v_rtype == VK_PSECT) {
      op->op_label->s_value.v_base = q;
      op->op_label->s_labpsect = q;
    }
  }
  vec_destroy(moving);
  if (!unconditional_transfer(x)) {
    asm_op *l = new_label();
    op_link(&q->s_psect.p_node->pn_head, l);
    l->op_psect = q;
    // Given by hand for the same reason: sizing p needs the target's psect before q's own pass has
    // set it.
    expr_psectrel(&l->op_label->s_value, q, 0);
    asm_op *j = new_jump(TK_LJMP, l);
    // Directly after x, so the jump comes before any closing labels that remain in p.
    op_link(x, j);
    j->op_psect = p;
  }
  resize_psect(p);
  resize_psect(q);
  // Sharing depends on the jump lists and page flags that the two resizes have just rebuilt, so it
  // can't come earlier.
  if (!p->s_psect.p_ccovlabels) share_far_jumps(p);
  if (!q->s_psect.p_ccovlabels) share_far_jumps(q);
  DB_TRACEF("split %s: TRUE", p->s_name);
  return true;
}

// No cut point: a goto to the next op, placed where the first psect would
// be long enough and the rest still worth a psect.
static bool insert_jump(asm_symbol *p, uint64_t start, uint32_t P) {
  asm_op *first = nullptr, *last = nullptr;
  for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next)
    if (!is_anylabel(op)) {
      if (!first) first = op;
      last = op;
    }
  if (!first) return false;
  uint64_t top = p->s_psect.p_top;
  uint32_t jump = far_jump_cost();
  for (asm_op *x = first; x && x != last; x = x->op_next) {
    if (is_anylabel(x)) continue;
    uint64_t a = x->op_addr;
    bool near = a <= start + P || top <= a + P;
    // The place must lie within P of the start or of the top, and at least 7/8 of P in. With P
    // 4096 and top 9000, that admits addresses 3584 to 4096 and 4904 upwards.
    if (!near || a < start + 7 * (uint64_t)P / 8) continue;
    // Both sides must be larger than the far jump that a cut here would add.
    if (jump >= a - start || jump >= last->op_addr - a) continue;
    asm_op *before = x->op_prev;
    asm_op *prior = before;
    while (!is_end(prior) && is_anylabel(prior))
      prior = prior->op_prev;
    // After a skip, the new goto would become the op that is skipped, in place of x.
    if (!is_end(prior) && (is_transfer(prior) || prior->op_kind == TK_BRW || op_is_skip(prior) ||
                           (prior->op_kind == TK_RETURN)))
      continue;
    if (is_call(x) || (!is_end(prior) && is_call(prior))) continue;
    if (!is_end(prior) && (x->op_flags & OP_ASIS) && (prior->op_flags & OP_ASIS)) continue;
    bool run_kind = x->op_kind == TK_DB || x->op_kind == TK_TRAP || x->op_kind == TK_SETCNT ||
                    x->op_kind == TK_TULO_IRQ || x->op_kind == TK_NOARG;
    if (!is_end(prior) && prior->op_kind == x->op_kind && run_kind) continue;
    asm_op *l = !is_end(before) && op_is_label(before) ? before : nullptr;
    if (!l) {
      l = new_label();
      op_link(before, l);
      l->op_psect = p;
    }
    // The order becomes goto, label, x, so the program runs as before. The goto enters p_jumps in
    // the resize below, and page_split's next walk can offer it as a cut point.
    asm_op *g = new_jump(TK_GOTO, l);
    op_link(l->op_prev, g);
    g->op_psect = p;
    resize_psect(p);
    return true;
  }
  return false;
}

// Tries to split p; true when it was cut or got a jump to cut at.
static bool split_one(asm_symbol *p) {
  uint32_t P = page_limit();
  uint64_t start = 0, top = p->s_psect.p_top;
  if (top - start < P) {
    DB_TRACEF("split %s: SC_SIZE_OK", p->s_name);
    return false;
  }
  // Bytes of one far jump: the jump word plus one page selection. On a plain core with 2 page bits
  // and a delta of 2, that is 3 * 2 = 6.
  uint32_t C = (isEnhancedKOR14() ? 1 + (chip_pagebits() ? 1 : 0) : chip_pagebits() + 1) *
               p->s_psect.p_delta;
  auto near = [&](uint64_t a) { return a <= start + P || top <= a + P; };
  auto margins = [&](uint64_t a, uint32_t m) { return start + m <= a && a + m <= top; };
  auto after_cjmp = [](const asm_op *op) {
    return op->op_prev && !is_end(op->op_prev) && (op->op_prev->op_flags & OP_CJMP);
  };
  Vector *cands = vec_newDefault(), *inrange = vec_newDefault();
  Vector *returns = p->s_psect.p_returns, *jumps = p->s_psect.p_jumps, *calls = p->s_psect.p_calls;
  for (uint32_t i = 0; returns && i < vec_size(returns); i++) {
    asm_op *r = (asm_op *)vec_elementAt(returns, i);
    if (r->op_psect != p || (r->op_flags & OP_CJMP) || after_cjmp(r)) continue;
    if (near(r->op_addr) && margins(r->op_addr, P / 16) && ccov_canSplit(r, nullptr))
      vec_add(cands, r);
  }
  for (uint32_t i = 0; jumps && i < vec_size(jumps) && vec_size(cands) < 11; i++) {
    asm_op *j = (asm_op *)vec_elementAt(jumps, i);
    asm_op *t = jump_target(j);
    if (j->op_psect != p || !t || t->op_psect != p || !near(j->op_addr) ||
        !margins(j->op_addr, P / 8))
      continue;
    // Guarded jumps are noted too: they can't be cut points, but a cut between one and its target
    // still costs a selection.
    vec_add(inrange, j);
    if (!(j->op_flags & OP_CJMP) && !after_cjmp(j) && ccov_canSplit(j, nullptr)) vec_add(cands, j);
  }
  // Calls are a last resort, since control returns behind them and the cut needs an extra ljmp.
  // The emptiness test is repeated each round, so the first suitable call ends the search.
  for (uint32_t i = 0; !vec_size(cands) && calls && i < vec_size(calls) && vec_size(cands) < 11;
       i++) {
    asm_op *c = (asm_op *)vec_elementAt(calls, i);
    asm_op *n = c->op_next;
    if (c->op_psect != p || is_end(n) || op_is_skip(n) || (c->op_flags & OP_CJMP)) continue;
    if (margins(n->op_addr, P / 16) && ccov_canSplit(n, nullptr)) vec_add(cands, n);
  }
  asm_op *winner = nullptr;
  uint32_t best = 0;
  for (uint32_t k = 0; k < vec_size(cands); k++) {
    asm_op *c = (asm_op *)vec_elementAt(cands, k);
    uint64_t ka = c->op_addr, before = 0, after = is_far_call(c) ? 2 * C : 0;
    Vector *counted = vec_newDefault();
    for (uint32_t i = 0; i < vec_size(inrange); i++) {
      asm_op *j = (asm_op *)vec_elementAt(inrange, i);
      asm_op *t = jump_target(j);
      // Each target is charged once per cut, matching share_far_jumps, which lets later jumps to
      // it share one selection.
      if (vec_indexOf(counted, t) >= 0) continue;
      bool crosses = (t->op_addr < ka && ka < j->op_addr) || (j->op_addr < ka && ka < t->op_addr);
      if (!crosses) continue;
      vec_add(counted, t);
      uint32_t cost = (j->op_flags & OP_CJMP) ? 2 * C : C;
      if (ka <= j->op_addr)
        after += cost;
      else
        before += cost;
    }
    vec_destroy(counted);
    uint64_t score = before + after;
    // Scales the cost up the shorter the page-sized side is, favouring cuts that fill a page. With
    // P 4096, a cost of 12 stays 12 at address 4096 and becomes 24 at 2048. A cost of 0 stays 0
    // anywhere, so such cuts are separated only by the lower op_serial.
    if (ka <= P)
      score = score * P / (ka ? ka : 1);
    else if (top - ka <= P)
      score = score * P / (top - ka ? top - ka : 1);
    if (!winner || score < best || (score == best && c->op_serial < winner->op_serial)) {
      winner = c;
      best = (uint32_t)score;
    }
  }
  vec_destroy(cands);
  vec_destroy(inrange);
  if (winner) {
    DB_TRACEF("split %s: SC_FOUND_NODE", p->s_name);
    return cut(p, winner);
  }
  DB_TRACEF("split %s: SC_NO_NODE", p->s_name);
  // A covered psect can be cut only ahead of a block-end label, which an inserted goto would not
  // bring with it.
  if (p->s_psect.p_optim & 0x200) return false;
  DB_TRACEF("insertSplitNode");
  return insert_jump(p, start, P);
}

void page_split(void) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    if (is_codecov(p)) ccov_rearrageLabels(p);
  }
  // Comes before the early return because the sizes are needed even when nothing is split, and the
  // loop below reads p_top.
  size_all_psects();
  if (asm_opt.no_split || chip_pagebits() == 0) return;
  uint32_t splits = 0;
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    if (ps_empty(p) || p->s_psect.p_top <= page_limit() || !split_eligible(p)) continue;
    // Psects whose operands hold "$" are left whole.
    if (optimise_leaves_alone(p)) continue;
    if (!split_one(p)) continue;
    // Either half may still be too long, and an inserted goto still has to be cut at, so the walk
    // starts over: i wraps to 0 on the increment. After 1023 restarts it only runs on to the end
    // of the list, which bounds the work.
    if (++splits <= 1023) i = (uint32_t)-1;
  }
}
