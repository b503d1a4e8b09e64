// Procedural abstraction.
//
// Each op gets a key (a branch: its kind and how far it jumps; a label
// only jumps reach: one key for all; anything else: the CRC of its text).
// A candidate is a run of at most 20 ops that can be taken out whole (its
// labels and the targets of its branches are reached only from inside, no
// skip lands in it from before or outside it from within); candidates with
// equal signatures (length, key sum, CRC of the keys) that are the same
// code form a group.  Groups are abstracted by saving, each over the
// longest common run of its first members' pairs.
#include "pa.h"
#include "alert.h"
#include "dbtrace.h"
#include "driver.h"
#include "hash.h"
#include "ops.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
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

// Op marks: PA_DONE for ops of an abstracted sequence or procedure (never
// matched again); PA_CLAIMED while a group's copies are chosen.
enum { PA_DONE = 0x2, PA_CLAIMED = 0x4, PA_MAXOPS = 20 };

static Vector *group;
static asm_symbol *proc_psect;
static uint32_t nodes_counter, proc_labels;
// Every procedure goes into the run's output psect (else into the psect
// most of its copies lie in).
static bool fixed_output;

static bool is_end(const asm_op *op) {
  return !op || !op->op_kind;
}

asm_symbol *pa_start(asm_symbol *out) {
  group = vec_newDefault();
  fixed_output = out != nullptr;
  if (out) return proc_psect = out;
  const char *name;
  do {
    name = cache_sprintf("pa_nodes%u", nodes_counter++);
  } while (name_in_use(name));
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

// ---- ops as the engine sees them ----

static bool is_label_op(const asm_op *op) {
  return op_is_label(op) || op->op_kind == TK_NUMBER;
}

static bool is_branch(const asm_op *op) {
  return pa_hooks.is_branch(op);
}

static bool pa_iscall(const asm_op *op) {
  return pa_hooks.is_call(op);
}

static bool is_ret(const asm_op *op) {
  return pa_hooks.is_return(op);
}

static bool is_done(const asm_op *op) {
  return op->op_paflags & PA_DONE;
}

// The nearest op before op that is not a label (null at the list head).
static const asm_op *prev_real(const asm_op *op) {
  const asm_op *p = op->op_prev;
  while (!is_end(p) && is_label_op(p))
    p = p->op_prev;
  return is_end(p) ? nullptr : p;
}

// A join point: where a skip lands (the nearest op before it is itself
// guarded by a skip), or a label no other module may name.
static bool is_join_point(const asm_op *op) {
  const asm_op *p = prev_real(op);
  if (p && skip_guarded(p)) return true;
  return op_is_label(op) && op->op_label && !(op->op_label->s_flags & S_GLOBALSEEN);
}

// The op a branch or call transfers to (a label op, or the op a skip lands
// on), or null.
static asm_op *target_of(asm_op *op) {
  if (!is_branch(op) && !pa_iscall(op)) return nullptr;
  return jump_target(op);
}

static bool single_ref_join(const asm_op *t) {
  return t && is_join_point(t) && t->op_parefs == 1;
}

// ---- preparation ----

static HashTable *texts; // interned op texts

static uint32_t text_hash(const void *s) {
  return pa_crc32(0xFFFFFFFFu, s, strlen((const char *)s));
}

static const char *intern(const char *text) {
  if (const char *t = (const char *)hash_get(texts, text)) return t;
  const char *t = cache_string(text);
  hash_insert(texts, t, t);
  return t;
}

static uint32_t op_size(const asm_op *op, const asm_symbol *p) {
  const asm_op *n = op->op_next;
  uint64_t next = is_end(n) ? p->s_psect.p_top : n->op_addr;
  return next > op->op_addr ? (uint32_t)(next - op->op_addr) : 0;
}

static void pa_prepare(asm_op *op, const asm_symbol *p) {
  op->op_patext = intern(pa_hooks.op_text(op));
  op->op_pasize = op_size(op, p);
  asm_op *t = target_of(op);
  if (t && is_branch(op) && t->op_psect == op->op_psect)
    op->op_pakey = (t->op_addr - op->op_addr) | ((uint32_t)op->op_subop << 16) | (op->op_kind << 8);
  else if (is_label_op(op) && is_join_point(op))
    op->op_pakey = pa_crc32(0xFFFFFFFFu, ":", 1); // copies name their labels apart
  else
    op->op_pakey = pa_crc32(0xFFFFFFFFu, op->op_patext, strlen(op->op_patext));
  if (t && is_join_point(t)) {
    if (!t->op_parefs++) t->op_paref = op;
  }
}

// ---- sequence tests ----

// Whether op lies among the n ops from s.
static bool inside(const asm_op *op, const asm_op *s, uint32_t n) {
  for (const asm_op *o = s; n && !is_end(o); o = o->op_next, n--)
    if (o == op) return true;
  return false;
}

// The n ops from s can be taken out as one: none flagged with mask; every
// label in it and every target of a branch in it is reached only from
// inside; no skip lands inside from before it or outside from within it.
static bool pa_valid(asm_op *s, uint32_t n, uint32_t mask) {
  asm_op *op = s, *last_real = nullptr;
  if (n && skip_guarded(s)) return false;
  for (uint32_t i = 0; i < n; i++, op = op->op_next) {
    if (is_end(op) || (op->op_paflags & mask)) return false;
    if (is_label_op(op) && is_join_point(op)) {
      asm_op *r = op->op_paref;
      if (!r || (is_join_point(r) && r->op_parefs != 1) || (r != s && !inside(r, s, n)))
        return false;
    }
    if (i == 1 && !is_label_op(op) && is_join_point(op)) return false;
    if (is_branch(op)) {
      asm_op *t = target_of(op);
      if (!t || (is_join_point(t) && t->op_parefs != 1) || (t != s && !inside(t, s, n)))
        return false;
    }
    if (!is_label_op(op)) last_real = op;
  }
  // No skip inside may land after the sequence.
  return !last_real || !skip_guarded(last_real) || n == 0;
}

// Bytes of the first n ops from s.
static uint32_t size_of(const asm_op *s, uint32_t n) {
  uint32_t size = 0;
  for (const asm_op *op = s; n && !is_end(op); op = op->op_next, n--)
    size += op->op_pasize;
  return size;
}

// The op's position in the n ops from s (1 for s), 0 outside or when it
// is not a join point with one reference.
static uint32_t position(const asm_op *t, const asm_op *s, uint32_t n) {
  if (!single_ref_join(t)) return 0;
  uint32_t i = 1;
  for (const asm_op *o = s; i <= n && !is_end(o); o = o->op_next, i++)
    if (o == t) return i;
  return 0;
}

static bool same_control(const asm_op *a, const asm_op *b) {
  return pa_hooks.same_branch(a, b);
}

// The two sequences of n ops are the same code.
static bool pa_same(asm_op *a, asm_op *b, uint32_t n) {
  if (!n) return true;
  if (a == b || is_done(a) || is_done(b)) return false;
  asm_op *x = a, *y = b;
  for (uint32_t i = 0; i < n; i++, x = x->op_next, y = y->op_next) {
    if (is_end(x) || is_end(y) || (i && (is_done(x) || is_done(y) || x == b || y == a)))
      return false;
    asm_op *tx = target_of(x), *ty = target_of(y);
    if (!tx != !ty) return false;
    if (tx) {
      // Calls out of the sequence match by their text; branches by their
      // kind and where inside their own sequence they go.
      if (pa_iscall(x)) {
        if (x->op_patext != y->op_patext || position(tx, a, n) || position(ty, b, n)) return false;
        continue;
      }
      if (!same_control(x, y) || position(tx, a, n) != position(ty, b, n)) return false;
    } else if (is_label_op(x) || is_label_op(y)) {
      if (!is_label_op(x) || !is_label_op(y) ||
          position(x->op_paref, a, n) != position(y->op_paref, b, n))
        return false;
    } else if (x->op_patext != y->op_patext) {
      return false;
    }
  }
  return true;
}

enum { PA_MAXCOMMON = 200 };

// The length of the common run from a and b, 0 when it is shorter than t
// bytes or cannot be taken out whole.
static uint32_t pa_common(asm_op *a, asm_op *b, uint32_t t) {
  uint32_t n = 0, size = 0;
  for (asm_op *x = a, *y = b; n < PA_MAXCOMMON; x = x->op_next, y = y->op_next) {
    if (is_end(x) || is_end(y) || is_done(x) || is_done(y) || (n && (x == b || y == a))) break;
    bool match;
    asm_op *tx = target_of(x), *ty = target_of(y);
    if (is_branch(x) || is_branch(y)) {
      match = is_branch(x) && is_branch(y) && same_control(x, y) && tx && ty && is_join_point(tx) &&
              is_join_point(ty) && tx->op_addr - x->op_addr == ty->op_addr - y->op_addr;
    } else if (is_label_op(x) || is_label_op(y)) {
      match = single_ref_join(x) && single_ref_join(y) && is_label_op(x) && is_label_op(y);
    } else {
      match = pa_hooks.eligible(x) && x->op_patext == y->op_patext;
    }
    if (!match) break;
    n++;
    size += x->op_pasize;
    if (is_ret(x) || pa_iscall(x)) break;
  }
  if (size < t) return 0;
  while (n > 1 && !pa_valid(a, n, PA_DONE))
    n--;
  if (n <= 1) return 0;
  return size_of(a, n) >= t ? n : 0;
}

// ---- candidates and groups ----

static uint32_t group_counter;

struct seq_group {
  Vector *members; // candidate start ops, in sorted order
  uint32_t number;
  uint64_t saving;
  uint32_t length; // ops abstracted
  asm_op *rep;     // the representative
};

static int by_signature(const void *x, const void *y) {
  const asm_op *a = *(asm_op *const *)x, *b = *(asm_op *const *)y;
  if (a->op_palen != b->op_palen) return a->op_palen > b->op_palen ? -1 : 1;
  if (a->op_pasum != b->op_pasum) return a->op_pasum < b->op_pasum ? -1 : 1;
  if (a->op_pacrc != b->op_pacrc) return a->op_pacrc < b->op_pacrc ? -1 : 1;
  if (a->op_cline != b->op_cline) return a->op_cline < b->op_cline ? -1 : 1;
  return a->op_serial < b->op_serial ? -1 : a->op_serial > b->op_serial ? 1 : 0;
}

static int by_saving(const void *x, const void *y) {
  const seq_group *a = *(seq_group *const *)x, *b = *(seq_group *const *)y;
  if (a->saving != b->saving) return a->saving > b->saving ? -1 : 1;
  return a->number > b->number ? -1 : a->number < b->number ? 1 : 0;
}

// The op may begin or continue a candidate at this place.
static bool may_take(asm_op *op) {
  if (is_branch(op)) {
    asm_op *t = target_of(op);
    return t && is_join_point(t);
  }
  if (is_label_op(op)) return is_join_point(op) && op->op_parefs == 1;
  return pa_hooks.eligible(op);
}

// Makes op a candidate when a run of at least t bytes starts there.
static void candidate(asm_op *s, uint32_t t, Vector *cands) {
  uint32_t len = 0, size = 0;
  for (asm_op *op = s; len < PA_MAXOPS && !is_end(op) && !is_done(op) && may_take(op);
       op = op->op_next) {
    len++;
    size += op->op_pasize;
  }
  if (size < t) return;
  while (len && !pa_valid(s, len, 0))
    len--;
  if (!len || size_of(s, len) < t) return;
  uint32_t sum = 0, crc = 0xFFFFFFFFu, j = 0;
  size = 0;
  for (asm_op *op = s; j < len; op = op->op_next) {
    j++;
    size += op->op_pasize;
    sum += op->op_pakey;
    uint8_t key[4] = {(uint8_t)op->op_pakey, (uint8_t)(op->op_pakey >> 8),
                      (uint8_t)(op->op_pakey >> 16), (uint8_t)(op->op_pakey >> 24)};
    crc = pa_crc32(crc, key, 4);
    if (size >= t && pa_valid(s, j, 0)) break;
  }
  s->op_palen = j;
  s->op_pasum = sum;
  s->op_pacrc = crc;
  vec_add(cands, s);
}

// The best common length over the pairs of the group's first members:
// sets the group's length, representative and saving.
static void measure(seq_group *g, uint32_t t) {
  struct entry {
    uint32_t n, pairs, number;
    asm_op *first;
    uint64_t c;
  };
  entry table[100];
  uint32_t used = 0;
  uint32_t m = vec_size(g->members);
  for (uint32_t i = 0; i < m && i < 19; i++)
    for (uint32_t j = i + 1; j < m; j++) {
      asm_op *a = (asm_op *)vec_elementAt(g->members, i),
             *b = (asm_op *)vec_elementAt(g->members, j);
      uint32_t n = pa_common(a, b, t);
      if (!n) continue;
      uint32_t k = 0;
      while (k < used && table[k].n != n)
        k++;
      if (k == used) {
        if (used == 100) continue;
        uint32_t c = size_of(a, n) + 1 - t;
        DB_ASSERT(c > 0);
        table[used++] = {n, 0, ++group_counter, a, c};
      }
      table[k].pairs++;
    }
  g->saving = 0;
  g->length = 0;
  g->rep = nullptr;
  if (!used) return;
  entry *best = nullptr;
  uint64_t best_saving = 0;
  for (uint32_t k = 0; k < used; k++) {
    uint64_t saving = table[k].c * (table[k].pairs - 1);
    if (!best || saving > best_saving ||
        (saving == best_saving && table[k].number > best->number)) {
      best = &table[k];
      best_saving = saving;
    }
  }
  g->length = best->n;
  g->rep = best->first;
  uint32_t others = 0;
  for (uint32_t i = 0; i < m; i++) {
    asm_op *o = (asm_op *)vec_elementAt(g->members, i);
    if (o != g->rep && pa_same(g->rep, o, g->length)) others++;
  }
  g->saving = best->c * others;
}

// ---- the rewrite ----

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

// The call (or, for a sequence ending in a return, the jump) that takes
// the place of the sequence at s.
static asm_op *call_of(asm_op *l, bool jump, asm_op *s) {
  asm_op *c = pa_hooks.new_call(l, jump);
  c->op_remark = ";call to abstracted procedure";
  c->op_cfile = s->op_cfile;
  c->op_cline = s->op_cline;
  c->op_callstack = s->op_callstack;
  c->op_paflags = PA_DONE;
  c->op_flags = OP_REACHED;
  copy_comments(c, s);
  drop_comments(s);
  op_link(s->op_prev, c);
  c->op_psect = s->op_psect;
  return c;
}

// Marks or unmarks the n ops from s as claimed by a copy.
static void claim(asm_op *s, uint32_t n, bool on) {
  for (asm_op *op = s; n && !is_end(op); op = op->op_next, n--)
    if (on)
      op->op_paflags |= PA_CLAIMED;
    else
      op->op_paflags &= ~(uint32_t)PA_CLAIMED;
}

static bool claimed(const asm_op *s, uint32_t n) {
  for (const asm_op *op = s; n && !is_end(op); op = op->op_next, n--)
    if (op->op_paflags & PA_CLAIMED) return true;
  return false;
}

// Abstracts the group: the representative's ops become the procedure,
// every other matching member a call of it.
static void abstract(seq_group *g) {
  asm_op *r = g->rep;
  uint32_t n = g->length;
  // The copies, in member order; one that overlaps the representative or
  // an earlier copy (a repeating run) is left.
  Vector *matched = vec_newDefault();
  claim(r, n, true);
  for (uint32_t i = 0; i < vec_size(g->members); i++) {
    asm_op *m = (asm_op *)vec_elementAt(g->members, i);
    if (m == r || !pa_same(r, m, n) || claimed(m, n)) continue;
    claim(m, n, true);
    vec_add(matched, m);
  }
  claim(r, n, false);
  for (uint32_t i = 0; i < vec_size(matched); i++)
    claim((asm_op *)vec_elementAt(matched, i), n, false);
  if (!vec_size(matched)) {
    vec_destroy(matched);
    return;
  }
  // The psect most matched members lie in (the first to reach the count).
  asm_symbol *best = nullptr;
  uint32_t best_count = 0;
  for (uint32_t i = 0; i < vec_size(matched); i++) {
    asm_symbol *p = ((asm_op *)vec_elementAt(matched, i))->op_psect;
    uint32_t count = 0;
    for (uint32_t k = 0; k <= i; k++)
      if (((asm_op *)vec_elementAt(matched, k))->op_psect == p) count++;
    if (count > best_count) {
      best = p;
      best_count = count;
    }
  }
  if (!pa_valid(r, n, PA_DONE)) {
    fputs("\tFAILED VERIFY\n", stderr);
    vec_destroy(matched);
    return;
  }
  if (!fixed_output) proc_psect = best;
  asm_op *last = r;
  for (uint32_t i = 1; i < n; i++)
    last = last->op_next;
  bool ends_call = pa_iscall(last), returns = is_ret(last);
  const char *name;
  do {
    name = cache_sprintf("PL%u", ++proc_labels);
  } while (name_in_use(name));
  asm_op *l = proc_label(name, proc_psect);
  asm_op *end = proc_label(cache_sprintf("__end_of%s", name), proc_psect);
  op_link(ps_end(proc_psect)->op_prev, l);
  l->op_psect = proc_psect;
  op_link(l, end);
  end->op_psect = proc_psect;
  asm_op *c = call_of(l, returns, r);
  asm_op *stop = last->op_next;
  for (asm_op *op = r, *next; op != stop; op = next) {
    next = op->op_next;
    append_comments(op, c);
    drop_comments(op);
    op->op_paflags |= PA_DONE;
    op_unlink(op);
    op->op_cfile = nullptr;
    op->op_cline = 0;
    op_link(end->op_prev, op);
    op->op_psect = proc_psect;
  }
  if (ends_call) {
    // The last call becomes a jump: the callee returns for the procedure.
    asm_op *t = jump_target(last);
    if (t) op_dropref(last, t);
    pa_hooks.make_jump(last);
    if ((t = jump_target(last))) op_addref(last, t);
  } else if (!returns) {
    asm_op *ret = pa_hooks.new_return();
    ret->op_paflags = PA_DONE;
    ret->op_flags = OP_REACHED;
    op_link(end->op_prev, ret);
    ret->op_psect = proc_psect;
  }
  for (uint32_t i = 0; i < vec_size(matched); i++) {
    asm_op *m = (asm_op *)vec_elementAt(matched, i);
    if (!pa_valid(m, n, PA_DONE)) continue;
    asm_op *mc = call_of(l, returns, m);
    asm_op *op = m;
    for (uint32_t k = 0; k < n; k++) {
      asm_op *next = op->op_next;
      append_comments(op, mc);
      drop_comments(op);
      op->op_paflags |= PA_DONE;
      // A label that must stay (an end or coverage label) stays in place.
      if (op_is_label(op))
        remove_label(op);
      else
        op_release(op);
      op = next;
    }
  }
  vec_destroy(matched);
}

Vector *pa_abstract(void) {
  if (!asm_opt.opt_space || !vec_size(group) || !pa_hooks.eligible) return group;
  uint32_t t = pa_hooks.min_length();
  if (!texts) texts = hash_new(5003, text_hash, hash_strCmp);
  // Psects whose operands hold "$" with an offset keep every op in place.
  Vector *psects = vec_newDefault();
  for (uint32_t g = 0; g < vec_size(group); g++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(group, g);
    if (!pa_hooks.leaves_alone(p)) vec_add(psects, p);
  }
  for (uint32_t g = 0; g < vec_size(psects); g++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(psects, g);
    for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next)
      if (is_join_point(op)) {
        op->op_parefs = 0;
        op->op_paref = nullptr;
      }
  }
  for (uint32_t g = 0; g < vec_size(psects); g++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(psects, g);
    pa_hooks.resize(p);
    for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next)
      pa_prepare(op, p);
  }
  Vector *cands = vec_newDefault();
  for (uint32_t g = 0; g < vec_size(psects); g++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(psects, g);
    for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next)
      candidate(op, t, cands);
  }
  uint32_t count = vec_size(cands);
  asm_op **sorted = (asm_op **)xmalloc(sizeof(asm_op *) * (count ? count : 1));
  for (uint32_t i = 0; i < count; i++)
    sorted[i] = (asm_op *)vec_elementAt(cands, i);
  qsort(sorted, count, sizeof(asm_op *), by_signature);
  Vector *groups = vec_newDefault();
  for (uint32_t i = 0; i < count;) {
    seq_group *g = (seq_group *)xmalloc(sizeof(seq_group));
    *g = {vec_newDefault(), ++group_counter, 0, 0, nullptr};
    vec_add(g->members, sorted[i]);
    uint32_t j = i + 1;
    while (j < count && sorted[j]->op_pasum == sorted[i]->op_pasum &&
           sorted[j]->op_palen == sorted[i]->op_palen &&
           pa_same(sorted[i], sorted[j], sorted[i]->op_palen))
      vec_add(g->members, sorted[j++]);
    vec_add(groups, g);
    i = j;
  }
  free(sorted);
  uint32_t ng = vec_size(groups);
  seq_group **order = (seq_group **)xmalloc(sizeof(seq_group *) * (ng ? ng : 1));
  for (uint32_t i = 0; i < ng; i++) {
    order[i] = (seq_group *)vec_elementAt(groups, i);
    if (vec_size(order[i]->members) > 1) measure(order[i], t);
  }
  qsort(order, ng, sizeof(seq_group *), by_saving);
  for (uint32_t i = 0; i < ng; i++) {
    seq_group *g = order[i];
    if (vec_size(g->members) < 2 || !g->saving) continue;
    // Earlier abstractions may have taken some of these ops.
    measure(g, t);
    if (g->rep && g->length) abstract(g);
  }
  for (uint32_t i = 0; i < ng; i++) {
    vec_destroy(order[i]->members);
    free(order[i]);
  }
  free(order);
  vec_destroy(groups);
  vec_destroy(cands);
  vec_destroy(psects);
  hash_removeAll(texts);
  pa_addpsect(proc_psect);
  return group;
}
