// Procedural abstraction.
//
// Sequences are runs of movable ops (no labels, no branches or skips, no
// calls); a run may end in a return.  A sequence is keyed by the CRC of its
// op texts; the key with the greatest saving is abstracted first, over all
// its non-overlapping occurrences, until no key saves anything.
#include "pa.h"
#include "alert.h"
#include "chip.h"
#include "driver.h"
#include "emasm.h"
#include "emasm_mid.h"
#include "expr.h"
#include "hash.h"
#include "opquery.h"
#include "ops.h"
#include "sizing.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "track.h"
#include "vector.h"
#include <cstdlib>
#include <cstring>

pa_target pa_hooks;

uint32_t pa_crc32(uint32_t crc, const void *data, size_t n) {
  static uint32_t table[256];
  if (!table[1]) {
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t c = i;
      for (int k = 0; k < 8; k++)
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
  }
  const uint8_t *p = (const uint8_t *)data;
  for (size_t i = 0; i < n; i++)
    crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

enum { PA_DONE = 0x2, PA_MAXOPS = 20 };

static Vector *group;
static asm_symbol *proc_psect;
static uint32_t nodes_counter, proc_labels;

static bool is_end(const asm_op *op) {
  return !op || !op->op_kind;
}

asm_symbol *pa_start(void) {
  group = vec_newDefault();
  const char *name;
  do {
    name = cache_sprintf("pa_nodes%u", nodes_counter++);
  } while (sym_find(name));
  proc_psect = sym_add(name, S_PSECT);
  proc_psect->s_flags |= S_GLOBAL;
  proc_psect->s_psect.p_class = sym_add("CODE", S_CLASS);
  proc_psect->s_psect.p_space = 0;
  proc_psect->s_psect.p_delta = 2;
  return proc_psect;
}

void pa_addpsect(asm_symbol *p) {
  if (vec_indexOf(group, p) < 0) vec_add(group, p);
}

// ---- the mid-range hooks ----

static bool mid_eligible(const asm_op *op) {
  if (!op->op_callstack || (op->op_flags & (OP_ASIS | OP_VOLSFR))) return false;
  asm_symbol *p = op->op_psect;
  if (!p || (p->s_flags & S_NOTE) || ((p->s_psect.p_optim & 0x1) && !(p->s_psect.p_optim & 0x10)))
    return false;
  const asm_value *v = &op->op_opnd1.opnd_value;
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
  const asm_op *n = op->op_next;
  while (!is_end(n) && (op_is_label(n) || n->op_kind == TK_NUMBER))
    n = n->op_next;
  return is_end(n) || !(n->op_kind == TK_NOARG && n->op_subop == 2);
}

static const char *mid_text(asm_op *op) {
  return emasm(op, EMASM_COMPARE);
}

void pa_use_midrange(void) {
  emasm_use_midrange();
  pa_hooks.eligible = mid_eligible;
  pa_hooks.op_text = mid_text;
  pa_hooks.min_length = far_call_cost;
}

// ---- sequences ----

static bool movable(const asm_op *op) {
  if (is_end(op) || (op->op_paflags & PA_DONE) || op_is_label(op) || op->op_kind == TK_NUMBER)
    return false;
  switch (op->op_kind) {
  case TK_GOTO:
  case TK_LJMP:
  case TK_BTFSC:
  case TK_DECFSZ:
  case TK_BRW:
  case TK_LCALL:
  case TK_DB:
  case TK_DS:
  case TK_ORG:
  case TK_ALIGN:
    return false;
  default:
    break;
  }
  if (is_directive(op)) return false;
  if (op->op_flags & (OP_SWITCH | OP_VOLATILE)) return false;
  return op->op_kind == TK_RETURN || op->op_kind == TK_RETLW || pa_hooks.eligible(op);
}

static bool ends_sequence(const asm_op *op) {
  return op->op_kind == TK_RETURN || op->op_kind == TK_RETLW;
}

// The number of ops from s that may form a sequence (a return ends it;
// the sequence may not start where a skip lands).
static uint32_t run_length(asm_op *s) {
  if (skip_guarded(s)) return 0;
  uint32_t n = 0;
  for (asm_op *op = s; n < PA_MAXOPS && movable(op); op = op->op_next) {
    n++;
    if (ends_sequence(op)) break;
  }
  return n;
}

static uint32_t op_size(const asm_op *op) {
  const asm_op *n = op->op_next;
  return !is_end(n) && n->op_addr > op->op_addr ? n->op_addr - op->op_addr : 0;
}

struct sequence {
  uint32_t key;  // CRC of the texts of its ops
  uint32_t n;    // ops
  uint32_t size; // bytes
  asm_op *start;
};

static int by_key(const void *x, const void *y) {
  const sequence *a = (const sequence *)x, *b = (const sequence *)y;
  if (a->key != b->key) return a->key < b->key ? -1 : 1;
  if (a->n != b->n) return a->n < b->n ? -1 : 1;
  return a->start->op_serial < b->start->op_serial   ? -1
         : a->start->op_serial > b->start->op_serial ? 1
                                                     : 0;
}

static bool same_texts(asm_op *a, asm_op *b, uint32_t n) {
  for (uint32_t i = 0; i < n; i++, a = a->op_next, b = b->op_next)
    if (a == b || a->op_patext != b->op_patext) return false;
  return true;
}

static bool overlaps(asm_op *a, asm_op *b, uint32_t n) {
  asm_op *x = a;
  for (uint32_t i = 0; i < n && !is_end(x); i++, x = x->op_next)
    if (x == b) return true;
  x = b;
  for (uint32_t i = 0; i < n && !is_end(x); i++, x = x->op_next)
    if (x == a) return true;
  return false;
}

// A new label op for a procedure, entered in the symbol table.
static asm_op *proc_label(const char *name, asm_symbol *psect) {
  asm_op *l = op_fresh(TK_IDENT);
  l->op_flags = OP_REACHED;
  l->op_paflags = PA_DONE;
  asm_symbol *s = sym_add(name, 0);
  s->s_flags = (s->s_flags & ~(uint64_t)S_UNDEF) | S_GLOBAL | S_GLOBALSEEN;
  s->s_refcnt = SYM_PINNED;
  s->s_defop = l;
  s->s_labpsect = psect;
  l->op_label = s;
  return l;
}

static asm_op *call_of(asm_op *l, bool jump, const asm_op *at) {
  asm_op *c = new_jump(jump ? TK_LJMP : TK_FCALL, l);
  if (!jump) c->op_subop = 2304;
  c->op_remark = ";call to abstracted procedure";
  c->op_cfile = at->op_cfile;
  c->op_cline = at->op_cline;
  c->op_callstack = at->op_callstack;
  c->op_paflags = PA_DONE;
  c->op_flags = OP_REACHED;
  return c;
}

// Abstracts the sequence of n ops at each start of members (in order, no
// two overlapping).
static void abstract(Vector *members, uint32_t n) {
  asm_op *r = (asm_op *)vec_elementAt(members, 0);
  // The psect most of the other members lie in holds the procedure.
  asm_symbol *best = nullptr;
  uint32_t best_count = 0;
  for (uint32_t i = 1; i < vec_size(members); i++) {
    asm_symbol *p = ((asm_op *)vec_elementAt(members, i))->op_psect;
    uint32_t count = 0;
    for (uint32_t k = 1; k < vec_size(members); k++)
      if (((asm_op *)vec_elementAt(members, k))->op_psect == p) count++;
    if (count > best_count) {
      best = p;
      best_count = count;
    }
  }
  proc_psect = best ? best : r->op_psect;
  asm_op *last = r;
  for (uint32_t i = 1; i < n; i++)
    last = last->op_next;
  bool returns = ends_sequence(last);
  const char *name;
  do {
    name = cache_sprintf("PL%u", ++proc_labels);
  } while (sym_find(name));
  asm_op *l = proc_label(name, proc_psect);
  asm_op *end = proc_label(cache_sprintf("__end_of%s", name), proc_psect);
  op_link(ps_end(proc_psect)->op_prev, l);
  l->op_psect = proc_psect;
  op_link(l, end);
  end->op_psect = proc_psect;
  for (uint32_t m = 0; m < vec_size(members); m++) {
    asm_op *s = (asm_op *)vec_elementAt(members, m);
    asm_op *c = call_of(l, returns, s);
    copy_comments(c, s);
    op_link(s->op_prev, c);
    c->op_psect = s->op_psect;
    asm_op *op = s;
    for (uint32_t i = 0; i < n; i++) {
      asm_op *next = op->op_next;
      append_comments(op, c);
      drop_comments(op);
      op->op_paflags |= PA_DONE;
      if (m == 0) {
        // The representative's ops become the procedure's body.
        op_unlink(op);
        op->op_cfile = nullptr;
        op->op_cline = 0;
        op_link(end->op_prev, op);
        op->op_psect = proc_psect;
      } else {
        op_release(op);
      }
      op = next;
    }
  }
  if (!returns) {
    asm_op *ret = op_fresh(TK_RETURN);
    ret->op_subop = 6;
    ret->op_paflags = PA_DONE;
    ret->op_flags = OP_REACHED;
    op_link(end->op_prev, ret);
    ret->op_psect = proc_psect;
  }
}

// The most saving repeated sequence: its occurrences into *members and
// its length, or 0.
static uint32_t best_sequence(Vector *members) {
  uint32_t t = pa_hooks.min_length();
  Vector *seqs = vec_newDefault();
  for (uint32_t g = 0; g < vec_size(group); g++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(group, g);
    for (asm_op *s = ps_first(p); s != ps_end(p); s = s->op_next) {
      uint32_t len = run_length(s), size = 0, key = 0xFFFFFFFFu;
      asm_op *op = s;
      for (uint32_t n = 1; n <= len; n++, op = op->op_next) {
        size += op_size(op);
        key = pa_crc32(key, op->op_patext, strlen(op->op_patext));
        if (size < t) continue;
        sequence *q = (sequence *)xmalloc(sizeof(sequence));
        *q = {key, n, size, s};
        vec_add(seqs, q);
      }
    }
  }
  uint32_t count = vec_size(seqs);
  sequence *all = (sequence *)xmalloc(sizeof(sequence) * (count ? count : 1));
  for (uint32_t i = 0; i < count; i++) {
    all[i] = *(sequence *)vec_elementAt(seqs, i);
    free(vec_elementAt(seqs, i));
  }
  vec_destroy(seqs);
  qsort(all, count, sizeof(sequence), by_key);
  uint64_t best_saving = 0;
  uint32_t best_n = 0;
  Vector *chosen = vec_newDefault(), *cur = vec_newDefault();
  for (uint32_t i = 0; i < count;) {
    uint32_t j = i;
    while (j < count && all[j].key == all[i].key && all[j].n == all[i].n)
      j++;
    vec_removeAll(cur);
    for (uint32_t k = i; k < j; k++) {
      bool fits = same_texts(all[i].start, all[k].start, all[i].n) || k == i;
      for (uint32_t m = 0; fits && m < vec_size(cur); m++)
        if (overlaps((asm_op *)vec_elementAt(cur, m), all[k].start, all[i].n)) fits = false;
      if (fits) vec_add(cur, all[k].start);
    }
    uint64_t saving = vec_size(cur) > 1 ? (uint64_t)(all[i].size + 1 - t) * (vec_size(cur) - 1) : 0;
    if (saving > best_saving) {
      best_saving = saving;
      best_n = all[i].n;
      vec_removeAll(chosen);
      vec_addAll(chosen, cur);
    }
    i = j;
  }
  free(all);
  vec_addAll(members, chosen);
  vec_destroy(chosen);
  vec_destroy(cur);
  return best_saving ? best_n : 0;
}

Vector *pa_abstract(void) {
  if (asm_opt.opt_space && vec_size(group) && pa_hooks.eligible) {
    uint32_t rounds = 0;
    for (;;) {
      for (uint32_t g = 0; g < vec_size(group); g++) {
        asm_symbol *p = (asm_symbol *)vec_elementAt(group, g);
        resize_psect(p);
        for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next)
          op->op_patext = cache_string(pa_hooks.op_text(op));
      }
      Vector *members = vec_newDefault();
      uint32_t n = best_sequence(members);
      if (n) abstract(members, n);
      vec_destroy(members);
      if (!n || ++rounds > 10000) break;
      resize_psect(proc_psect);
      pa_addpsect(proc_psect);
    }
  }
  pa_addpsect(proc_psect);
  return group;
}
