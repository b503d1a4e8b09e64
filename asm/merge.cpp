// Psect merge.
#include "merge.h"
#include "alert.h"
#include "chip.h"
#include "driver.h"
#include "ops.h"
#include "sizing.h"
#include "skiplist.h"
#include "symbols.h"
#include "vector.h"
#include <cstdlib>
#include <cstring>

// Joins at most one pair of code psects per merge_psects call. It sizes the mergeable psects,
// ranks those with page statistics, and tries each one's partners, highest count first, until a
// pair fits the room left in a page. psect_append then moves the ops and redirects labels and
// p_with links, and update_chainlen renews the lengths that the size tests read. The absorbed
// psect leaves ps_list and gets S_MERGED, one of the flags here that keep a psect out of merging.
enum : uint64_t { MERGE_EXCLUDED = S_NOTE | S_ABS | S_OVRLD | S_MERGED };

static asm_symbol *psect_at(uint32_t i) {
  return ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
}

static bool is_minqcg(const asm_symbol *p) {
  return p->s_psect.p_optim & 0x100;
}

static bool code_class(const asm_symbol *p) {
  return p->s_psect.p_class && p->s_psect.p_class->s_name &&
         strcmp(p->s_psect.p_class->s_name, "CODE") == 0;
}

static bool mergeable(const asm_symbol *p) {
  return p->s_name && *p->s_name && !(p->s_flags & MERGE_EXCLUDED) && !p->s_psect.p_reloc &&
         code_class(p) && p->s_psect.p_merge;
}

// The first walk sums p_top along the p_with links, the second stores that total in the psects
// walked. Each walk stops after vec_size + 1 steps, so links that form a loop cannot hang it.
void update_chainlen(void) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = psect_at(i);
    uint64_t total = 0;
    uint32_t guard = 0;
    for (asm_symbol *q = p; q && guard <= vec_size(ps_list); q = q->s_psect.p_with, guard++)
      total += q->s_psect.p_top;
    guard = 0;
    for (asm_symbol *q = p; q && guard <= vec_size(ps_list); q = q->s_psect.p_with, guard++)
      q->s_psect.p_chainlen = total;
  }
}

void psect_append(asm_symbol *a, asm_symbol *b) {
  if (!ps_empty(b)) {
    // Both list ends are read before b is emptied, because relinking b's two sentinels loses its
    // first and last op.
    asm_op *first = ps_first(b), *last = ps_end(b)->op_prev, *tail = ps_end(a)->op_prev;
    b->s_psect.p_node->pn_head.op_next = ps_end(b);
    ps_end(b)->op_prev = &b->s_psect.p_node->pn_head;
    tail->op_next = first;
    first->op_prev = tail;
    last->op_next = ps_end(a);
    ps_end(a)->op_prev = last;
  }
  for (asm_op *op = ps_first(a); op != ps_end(a); op = op->op_next) {
    op->op_psect = a;
    // Labels with a psect-relative value must change their base along with the op; labels of
    // another value kind keep theirs.
    if (op_is_label(op) && op->op_label && op->op_label->s_value.v_rtype == VK_PSECT) {
      op->op_label->s_value.v_base = a;
      op->op_label->s_labpsect = a;
    }
  }
  resize_psect(a);
  // Psects placed with b now follow a. This has to come before update_chainlen, which walks these
  // links.
  for (uint32_t i = 0; i < vec_size(ps_list); i++)
    if (psect_at(i)->s_psect.p_with == b) psect_at(i)->s_psect.p_with = a;
  update_chainlen();
  b->s_psect.p_merge = 0;
}

// Page-statistics entries in partner order: higher count, then the psect
// made later.
struct partner {
  asm_symbol *psect;
  uintptr_t count;
};

static int partner_order(const void *x, const void *y) {
  const partner *a = (const partner *)x, *b = (const partner *)y;
  if (a->count != b->count) return a->count > b->count ? -1 : 1;
  // qsort promises no order among equal entries, so the serial settles ties and keeps the result
  // repeatable.
  return a->psect->s_serial > b->psect->s_serial   ? -1
         : a->psect->s_serial < b->psect->s_serial ? 1
                                                   : 0;
}

// The caller owns both results: the returned key vector (vec_destroy) and *out (free), which is
// allocated even when *n is 0.
static Vector *partners(asm_symbol *p, uint32_t *n, partner **out) {
  Vector *keys = skiplist_keys(p->s_psect.p_pagestats);
  *n = vec_size(keys);
  *out = (partner *)xmalloc(sizeof(partner) * (*n ? *n : 1));
  for (uint32_t i = 0; i < *n; i++) {
    asm_symbol *t = (asm_symbol *)vec_elementAt(keys, i);
    (*out)[i] = {t, (uintptr_t)skiplist_get(p->s_psect.p_pagestats, t)};
  }
  qsort(*out, *n, sizeof(partner), partner_order);
  return keys;
}

static int candidate_order(const void *x, const void *y) {
  const asm_symbol *a = *(asm_symbol *const *)x, *b = *(asm_symbol *const *)y;
  if (is_minqcg(a) != is_minqcg(b)) return is_minqcg(a) ? -1 : 1;
  // Both psects agree on is_minqcg once this line is reached, so testing a is enough.
  if (is_minqcg(a) && a->s_psect.p_group != b->s_psect.p_group)
    return a->s_psect.p_group > b->s_psect.p_group ? -1 : 1;
  if (a->s_psect.p_maxpagesel != b->s_psect.p_maxpagesel)
    return a->s_psect.p_maxpagesel > b->s_psect.p_maxpagesel ? -1 : 1;
  if (a->s_psect.p_chainlen != b->s_psect.p_chainlen)
    return a->s_psect.p_chainlen > b->s_psect.p_chainlen ? -1 : 1;
  return a->s_serial > b->s_serial ? -1 : a->s_serial < b->s_serial ? 1 : 0;
}

bool merge_psects(void) {
  if (asm_opt.no_merge || chip_pagebits() == 0 || !ps_list) return false;
  uint64_t r0 = page_limit(), longest = 0;
  Vector *cands = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(ps_list); i++) {
    asm_symbol *p = psect_at(i);
    if (!p->s_name || !*p->s_name) continue;
    if (mergeable(p)) {
      resize_psect(p);
      SkipList *st = p->s_psect.p_pagestats;
      if (!st || !skiplist_count(st)) continue;
      uint32_t n;
      partner *ps;
      vec_destroy(partners(p, &n, &ps));
      p->s_psect.p_maxpagesel = n ? ps[0].count : 0;
      free(ps);
      vec_add(cands, p);
    } else if (!(p->s_flags & MERGE_EXCLUDED) && p->s_psect.p_delta == 2 &&
               p->s_psect.p_chainlen < r0 && p->s_psect.p_chainlen > longest) {
      longest = p->s_psect.p_chainlen;
    }
  }
  // resize_psect may have changed p_top, so the chain lengths are renewed before candidate_order
  // and the sum test read them.
  update_chainlen();
  uint64_t r1 = isAnyKOR12() && r0 > 128 ? r0 - 128 : r0;
  // With r1 = 2048 and longest = 500, room is 1548 and half is 774. If longest does not fit below
  // r1, nothing is set aside for it.
  uint64_t room = longest < r1 ? r1 - longest : r1, half = room / 2;
  uint32_t nc = vec_size(cands);
  asm_symbol **order = (asm_symbol **)xmalloc(sizeof(asm_symbol *) * (nc ? nc : 1));
  for (uint32_t i = 0; i < nc; i++)
    order[i] = (asm_symbol *)vec_elementAt(cands, i);
  vec_destroy(cands);
  qsort(order, nc, sizeof(asm_symbol *), candidate_order);
  bool merged = false;
  for (uint32_t i = 0; i < nc && !merged; i++) {
    asm_symbol *a = order[i];
    uint32_t n;
    partner *ps;
    vec_destroy(partners(a, &n, &ps));
    for (uint32_t k = 0; k < n && !merged; k++) {
      asm_symbol *b = ps[k].psect;
      if (b == a || !mergeable(b) || is_minqcg(a) != is_minqcg(b) ||
          (is_minqcg(a) && a->s_psect.p_group != b->s_psect.p_group) ||
          a->s_psect.p_class != b->s_psect.p_class)
        continue;
      uint32_t sum = (uint32_t)(a->s_psect.p_chainlen + b->s_psect.p_chainlen);
      // A sum equal to a's own length means that b would add nothing.
      if (sum == 0 || sum == (uint32_t)a->s_psect.p_chainlen || sum > room) continue;
      // With room 1548, two psects of at most 774 each stay apart when their chains sum to 775
      // through 1161; a sum up to 774, or from 1162 to 1548, goes on to merge.
      if (a->s_psect.p_top <= half && b->s_psect.p_top <= half && sum > room / 2 &&
          sum <= room - room / 4)
        continue;
      if (vec_indexOf(ps_list, b->s_psect.p_node) < 0) continue;
      psect_append(a, b);
      vec_remove(ps_list, b->s_psect.p_node);
      // Page statistics of other psects may still name b; the flag makes mergeable refuse it in
      // later attempts.
      b->s_flags |= S_MERGED;
      b->s_psect.p_top = b->s_psect.p_chainlen = 0;
      merged = true;
    }
    free(ps);
  }
  free(order);
  return merged;
}
