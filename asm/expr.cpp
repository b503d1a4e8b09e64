// Expressions: folding at parse time, trees for the linker, comparison,
// copying and the numeric temporary labels.
#include "expr.h"
#include "alert.h"
#include "ops.h"
#include "strcache.h"
#include "symbols.h"
#include "vector.h"
#include <cstring>

// 64-bit arithmetic that wraps instead of overflowing (no signed UB).
static int64_t wadd(int64_t a, int64_t b) {
  return (int64_t)((uint64_t)a + (uint64_t)b);
}
static int64_t wsub(int64_t a, int64_t b) {
  return (int64_t)((uint64_t)a - (uint64_t)b);
}
static int64_t wmul(int64_t a, int64_t b) {
  return (int64_t)((uint64_t)a * (uint64_t)b);
}
static int64_t wneg(int64_t a) {
  return (int64_t)(0 - (uint64_t)a);
}
static int64_t wshl(int64_t a, int64_t n) {
  // The count is taken modulo 64, so no count is undefined: 64 shifts by 0 and -1 shifts by 63.
  return (int64_t)((uint64_t)a << (n & 63));
}
static int64_t wshr(int64_t a, int64_t n) {
  return a >> (n & 63);
}
// Quotient and remainder; the smallest value by -1 wraps (remainder 0).
static int64_t wdiv(int64_t a, int64_t b) {
  // Neither this helper nor wmod tests for a zero divisor; fold_binary and simplify do that before
  // calling.
  return b == -1 ? wneg(a) : a / b;
}
static int64_t wmod(int64_t a, int64_t b) {
  return b == -1 ? 0 : a % b;
}

// Clearing the whole record matters: resolve_tree follows any non-null child whatever the kind, so
// a constant must not keep the children of the tree it replaces.
void expr_abs(asm_value *v, int64_t n) {
  memset(v, 0, sizeof *v);
  v->v_offs = n;
}

void expr_symref(asm_value *v, asm_symbol *sym) {
  memset(v, 0, sizeof *v);
  v->v_rtype = VK_SYM;
  v->v_base = sym;
}

void expr_psectrel(asm_value *v, asm_symbol *psect, int64_t offs) {
  memset(v, 0, sizeof *v);
  v->v_rtype = VK_PSECT;
  v->v_base = psect;
  v->v_offs = offs;
}

void expr_dollar(asm_value *v, asm_symbol *psect) {
  memset(v, 0, sizeof *v);
  v->v_rtype = VK_DOLLAR;
  v->v_base = psect;
}

void expr_defined(asm_value *v, const char *name) {
  memset(v, 0, sizeof *v);
  v->v_rtype = VK_DEFINED;
  v->v_name = cache_string(name);
}

// The pool: blocks chained from the newest, never freed.
namespace {
enum { POOL_BLOCK = 256 };
struct pool_block {
  pool_block *prev;
  asm_value nodes[POOL_BLOCK];
};
pool_block *pool_head;
// Starts at the full mark, so the first expr_node call allocates a block while pool_head is still
// null.
uint32_t pool_used = POOL_BLOCK;
} // namespace

asm_value *expr_node(void) {
  if (pool_used == POOL_BLOCK) {
    // Nodes are not cleared here, so callers that count on a zeroed node rely on xmalloc supplying
    // zeroed memory.
    pool_block *b = (pool_block *)xmalloc(sizeof(pool_block));
    b->prev = pool_head;
    pool_head = b;
    pool_used = 0;
  }
  return &pool_head->nodes[pool_used++];
}

asm_value *expr_newcopy(const asm_value *v) {
  asm_value *n = expr_node();
  *n = *v;
  return n;
}

static asm_value *new_abs(int64_t n) {
  asm_value *v = expr_node();
  // Only the number is set: VK_ABS is 0, so a zeroed node is already a constant.
  v->v_offs = n;
  return v;
}

uint32_t float24(uint64_t bits) {
  uint32_t b = (uint32_t)bits;
  // Without exponent bits and with a mantissa below 0x80 the result would round to zero, so it
  // becomes plain 0 and loses its sign.
  if ((b & 0x7FFFFF80u) == 0) return 0;
  // The low 8 mantissa bits are dropped by rounding half up; sign and exponent keep their widths.
  // For 1.0, 0x3F800000, m is 0 and e is 127, giving 0x3F8000.
  uint32_t m = b & 0x7FFFFF, e = (b >> 23) & 0xFF, r;
  // From here up, adding 0x80 would carry out of the 15 mantissa bits, so the exponent steps up
  // with a zero mantissa. An exponent of 255 cannot step, and the result saturates at 0x7FFFFF.
  if (m >= 0x7FFF80)
    r = e < 255 ? (e + 1) << 15 : 0x7FFFFF;
  else
    r = (((m + 0x80) >> 8) & 0x7FFF) | (e << 15);
  if (b & 0x80000000u) r += 0x800000;
  return r;
}

// Applies a unary operator to v in place. A constant is folded at once; anything else moves into a
// pool copy and v becomes the operator record above it.
void unaryop(int code, asm_value *v) {
  if (code == OPC_SEG) {
    v->v_offs = 0;
    // Marks the kind instead of building a node: VK_PSECT 16 becomes 0x90. Of the marked kinds,
    // copyexpr accepts just those of psects and symbols.
    v->v_rtype = (uint8_t)(v->v_rtype + VK_SEG);
    return;
  }
  if (v->v_rtype == VK_ABS) {
    int64_t x = v->v_offs;
    switch (code) {
    case OPC_NEG:
      x = wneg(x);
      break;
    case OPC_NOT:
      x = ~x;
      break;
    case OPC_LOW:
      x &= 0xFF;
      break;
    case OPC_HIGH:
      x = (x >> 8) & 0xFF;
      break;
    case OPC_HIGHWORD:
      x = (x >> 16) & 0xFFFF;
      break;
    case OPC_FLOAT24:
      x = float24((uint64_t)x);
      break;
    case OPC_NORMALIZE32:
      // A zero exponent field marks a single too small to be normalized, which is flushed to 0.
      if (((x >> 23) & 0xFF) == 0) x = 0;
      break;
    default:
      break;
    }
    v->v_offs = x;
    return;
  }
  uint8_t kind;
  switch (code) {
  case OPC_NEG:
    kind = VK_NEG;
    break;
  case OPC_NOT:
    kind = VK_NOT;
    break;
  case OPC_LOW:
    kind = VK_LOW;
    break;
  case OPC_HIGH:
    kind = VK_HIGH;
    break;
  case OPC_HIGHWORD:
    kind = VK_SHR;
    break;
  case OPC_FLOAT24:
    alert_num(786);
    return;
  case OPC_NORMALIZE32:
    alert_num(1494);
    return;
  default:
    return;
  }
  asm_value *left = expr_newcopy(v);
  memset(v, 0, sizeof *v);
  v->v_rtype = kind;
  v->v_left = left;
  // There is no high-word kind, so the tree form is a right shift by 16, which needs a second
  // operand.
  if (kind == VK_SHR) v->v_right = new_abs(16);
}

// Folds two constants for operator code; false for a zero divisor.
static bool fold_binary(int code, int64_t *l, int64_t r) {
  int64_t x = *l;
  switch (code) {
  case OPC_AND:
    x &= r;
    break;
  case OPC_DIV:
  case OPC_MOD:
    // Returning before the store leaves *l untouched, so the left operand stands as the result.
    if (r == 0) return false;
    x = code == OPC_DIV ? wdiv(x, r) : wmod(x, r);
    break;
  case OPC_EQ:
    x = x == r;
    break;
  case OPC_GE:
    x = x >= r;
    break;
  case OPC_GT:
    x = x > r;
    break;
  case OPC_LE:
    x = x <= r;
    break;
  case OPC_LT:
    x = x < r;
    break;
  case OPC_MUL:
    x = wmul(x, r);
    break;
  case OPC_NE:
    x = x != r;
    break;
  case OPC_SHL:
    x = wshl(x, r);
    break;
  case OPC_SHR:
    x = wshr(x, r);
    break;
  case OPC_XOR:
    x ^= r;
    break;
  case OPC_OR:
    x |= r;
    break;
  default:
    break;
  }
  *l = x;
  return true;
}

// Combines l and r into l; r is only read. Constants fold, sums and differences with a constant
// adjust v_offs, and what remains becomes an operator record over copies of both operands.
void binaryop(int code, asm_value *l, const asm_value *r) {
  if (code == OPC_SUB) {
    if (r->v_rtype != VK_ABS) {
      // Two offsets from one base differ by a constant wherever the base ends up: psect+6 minus
      // psect+2 gives 4.
      if (l->v_rtype == r->v_rtype && (l->v_rtype == VK_PSECT || l->v_rtype == VK_SYM) &&
          l->v_base == r->v_base) {
        int64_t d = wsub(l->v_offs, r->v_offs);
        expr_abs(l, d);
        return;
      }
    } else {
      l->v_offs = wsub(l->v_offs, r->v_offs);
      return;
    }
  } else if (code == OPC_ADD) {
    if (l->v_rtype == VK_ABS) {
      // The sum must be taken before r's record overwrites l, whose offset would otherwise be
      // lost.
      int64_t o = wadd(l->v_offs, r->v_offs);
      *l = *r;
      l->v_offs = o;
      return;
    }
    if (r->v_rtype == VK_ABS) {
      // Any record, operators included, can carry an addend in v_offs, so its value is the
      // operator's result plus v_offs. simplify must add it back when it folds.
      l->v_offs = wadd(l->v_offs, r->v_offs);
      return;
    }
  } else if (l->v_rtype == VK_ABS && r->v_rtype == VK_ABS) {
    if (code == OPC_ROL || code == OPC_ROR) {
      alert_num(847);
      return;
    }
    if (!fold_binary(code, &l->v_offs, r->v_offs)) alert_numOnce(743);
    return;
  }
  uint8_t kind;
  switch (code) {
  case OPC_AND:
    kind = VK_AND;
    break;
  case OPC_DIV:
    kind = VK_DIV;
    break;
  case OPC_SUB:
    kind = VK_SUB;
    break;
  case OPC_MOD:
    kind = VK_MOD;
    break;
  case OPC_MUL:
    kind = VK_MUL;
    break;
  case OPC_ADD:
    kind = VK_ADD;
    break;
  case OPC_SHL:
    kind = VK_SHL;
    break;
  case OPC_SHR:
    kind = VK_SHR;
    break;
  case OPC_XOR:
    kind = VK_XOR;
    break;
  case OPC_OR:
    kind = VK_OR;
    break;
  default:
    // Comparisons and rotates have no tree kind. With an operand that is not yet constant they end
    // here, and l stays as it was.
    alert_num(846);
    return;
  }
  // l itself becomes the operator record, so its old contents need a node of their own; otherwise
  // the record would be its own child.
  asm_value *left = expr_newcopy(l), *right = expr_newcopy(r);
  memset(l, 0, sizeof *l);
  l->v_rtype = kind;
  l->v_left = left;
  l->v_right = right;
}

static bool is_unary(int k) {
  return k == VK_LOW || k == VK_HIGH || k == VK_NOT || k == VK_NEG;
}
static bool is_binary(int k) {
  return (k >= VK_ADD && k <= VK_XOR) || k == VK_MOD;
}

bool expr_expanding(const expr_expansion *e, const asm_symbol *s) {
  for (int i = 0; i < e->depth; i++)
    if (e->syms[i] == s) return true;
  return false;
}

bool expr_enter(expr_expansion *e, const asm_symbol *s) {
  // The depth test also keeps the push inside syms. A false return pushes nothing, so the caller
  // must not call expr_leave for it.
  if (e->depth >= EXPAND_MAXDEPTH || expr_expanding(e, s)) return false;
  e->syms[e->depth++] = s;
  return true;
}

void expr_leave(expr_expansion *e) {
  e->depth--;
}

// The EQU chains being followed by simplify.
static expr_expansion simplify_chain;

// Folds v in place from the leaves up and expands EQU names. What cannot be folded yet stays a
// tree whose subtrees have been simplified, so calling it again later is useful.
void simplify(asm_value *v) {
  int k = v->v_rtype;
  if (is_unary(k)) {
    simplify(v->v_left);
    if (v->v_left->v_rtype != VK_ABS) return;
    int64_t x = v->v_left->v_offs;
    switch (k) {
    case VK_LOW:
      x &= 0xFF;
      break;
    case VK_HIGH:
      x = (x >> 8) & 0xFF;
      break;
    case VK_NOT:
      x = ~x;
      break;
    default:
      x = wneg(x);
      break;
    }
    // The record's own addend joins the folded result: low(0x1234) with v_offs 1 gives 0x34 + 1 =
    // 0x35.
    expr_abs(v, wadd(v->v_offs, x));
    return;
  }
  if (k == VK_SUB) {
    simplify(v->v_left);
    simplify(v->v_right);
    asm_value *l = v->v_left, *r = v->v_right;
    // Subtracting a constant works on any left operand, which takes over v with the adjusted
    // offset. With a common base, or two constants, the base cancels and a plain number remains.
    if (r->v_rtype == VK_ABS ||
        (l->v_rtype == r->v_rtype && (l->v_rtype == VK_PSECT || l->v_rtype == VK_SYM) &&
         l->v_base == r->v_base)) {
      bool same = l->v_rtype == r->v_rtype;
      int64_t o = wsub(wadd(v->v_offs, l->v_offs), r->v_offs);
      *v = *l;
      v->v_offs = o;
      if (same) expr_abs(v, o);
    }
    return;
  }
  if (is_binary(k)) {
    simplify(v->v_left);
    simplify(v->v_right);
    if (v->v_left->v_rtype != VK_ABS || v->v_right->v_rtype != VK_ABS) return;
    int64_t a = v->v_left->v_offs, b = v->v_right->v_offs, x = 0;
    switch (k) {
    case VK_ADD:
      x = wadd(a, b);
      break;
    case VK_MUL:
      x = wmul(a, b);
      break;
    case VK_SHL:
      x = wshl(a, b);
      break;
    case VK_SHR:
      x = wshr(a, b);
      break;
    case VK_AND:
      x = a & b;
      break;
    case VK_OR:
      x = a | b;
      break;
    case VK_XOR:
      x = a ^ b;
      break;
    case VK_DIV:
    case VK_MOD:
      if (b == 0) {
        // A zero divisor leaves the left operand, as the parse-time fold.
        alert_numOnce(743);
        x = a;
      } else {
        x = k == VK_DIV ? wdiv(a, b) : wmod(a, b);
      }
      break;
    }
    expr_abs(v, wadd(v->v_offs, x));
    return;
  }
  if (k == VK_DEFINED) {
    // A name that is not found leaves the record as it is instead of folding to 0, so a later call
    // can look again.
    if (sym_find(v->v_name)) expr_abs(v, 1);
    return;
  }
  if (k == VK_SYM) {
    asm_symbol *s = v->v_base;
    if (!s || (s->s_flags & S_UNDEF)) return;
    const asm_value *sv = &s->s_value;
    // Labels stay references here, since resolve_tree is what turns them into psect offsets. A
    // symbol whose value is itself has nothing to expand.
    if ((sv->v_rtype == VK_SYM && sv->v_base == s) || sv->v_rtype == VK_PSECT) return;
    if (!expr_enter(&simplify_chain, s)) return;
    int64_t o = wadd(v->v_offs, sv->v_offs);
    // A copy, made whole before v is overwritten: v may lie inside the
    // symbol's own value (simplifying "z equ 1/z" in place), and folding
    // must not rewrite the definition it reads.
    asm_value copy;
    copyexpr(&copy, sv);
    *v = copy;
    v->v_offs = o;
    // The name stays on the chain while its definition is folded, which is how a cycle back to it
    // is noticed; popping it earlier would let the cycle recurse.
    simplify(v);
    expr_leave(&simplify_chain);
  }
}

// Copies every operator node into the pool, so that folding the copy cannot alter the source tree.
// Symbols, psects and name strings are still shared.
void copyexpr(asm_value *d, const asm_value *s) {
  *d = *s;
  int k = s->v_rtype;
  if (is_unary(k)) {
    d->v_left = expr_node();
    copyexpr(d->v_left, s->v_left);
    return;
  }
  if ((k >= VK_ADD && k <= VK_XOR) || k == VK_MOD) {
    d->v_right = expr_node();
    copyexpr(d->v_right, s->v_right);
    d->v_left = expr_node();
    copyexpr(d->v_left, s->v_left);
    return;
  }
  switch (k) {
  case VK_ABS:
  case VK_PSECT:
  case VK_DEFINED:
  case VK_SYM:
  case VK_TLABFWD:
  case VK_TLABBACK:
  case VK_DOLLAR:
  case VK_PSECT | VK_SEG:
  case VK_SYM | VK_SEG:
    return;
  default:
    alert_num(787, k);
  }
}

// Compares two trees simplify has folded already.  Folding them again on
// the way down would expand the EQU references the first fold left in
// place (met inside their own definitions) one level deeper at every
// level, without end.
static bool same_tree(const asm_value *a, const asm_value *b) {
  for (;;) {
    if (a->v_rtype != b->v_rtype || a->v_offs != b->v_offs) return false;
    int k = a->v_rtype;
    if (k == VK_ABS) return true;
    if (k == VK_SYM) return a->v_base == b->v_base;
    if (is_binary(k) || k == VK_SUB) {
      // Right operands are compared by recursion and left ones by the loop, so long left-leaning
      // chains use no extra stack. Leaves other than constants and symbols count as different.
      if (!same_tree(a->v_right, b->v_right)) return false;
    } else if (!is_unary(k)) {
      return false;
    }
    a = a->v_left;
    b = b->v_left;
  }
}

bool sameexpr(asm_value *a, asm_value *b) {
  simplify(a);
  simplify(b);
  return same_tree(a, b);
}

bool expr_same(const asm_value *a, const asm_value *b) {
  asm_value x, y;
  copyexpr(&x, a);
  copyexpr(&y, b);
  return sameexpr(&x, &y);
}

// ---- operands ----

asm_symbol *expr_psect(const asm_value *v) {
  if (!v) return nullptr;
  if (v->v_rtype == VK_PSECT) return v->v_base;
  if (v->v_rtype == VK_SYM && v->v_base) {
    asm_symbol *s = v->v_base;
    if (s->s_value.v_rtype == VK_PSECT && s->s_value.v_base) return s->s_value.v_base;
    // A label whose value is not psect-relative is placed by the op that defines it.
    if (s->s_defop) return s->s_defop->op_psect;
  }
  return nullptr;
}

static void resolve_tree(asm_value *v, int depth) {
  if (!v || depth > 200) return;
  if (v->v_rtype == VK_TLABFWD || v->v_rtype == VK_TLABBACK) {
    tlab_resolve(v);
    return;
  }
  if (v->v_rtype == VK_SYM && v->v_base) {
    asm_symbol *s = v->v_base;
    const asm_value *sv = &s->s_value;
    // External symbols stay references. For others the reference's addend is added to the label's
    // offset: label+3 with the label at psect+0x10 becomes psect+0x13.
    if (sv->v_rtype == VK_PSECT && !(s->s_flags & S_EXTERN) &&
        !(sv->v_rtype == VK_SYM && sv->v_base == s)) {
      int64_t o = v->v_offs;
      *v = *sv;
      v->v_offs = (int64_t)((uint64_t)v->v_offs + (uint64_t)o);
    }
    return;
  }
  if (v->v_left) resolve_tree(v->v_left, depth + 1);
  if (v->v_right) resolve_tree(v->v_right, depth + 1);
}

void resolve_operand(asm_value *v) {
  // Labels are replaced before folding because two different symbols do not cancel, while two
  // offsets in one psect do: labels at psect+8 and psect+2 then subtract to 6.
  resolve_tree(v, 0);
  simplify(v);
  // Folding may bring in the definitions of EQU names, whose labels are
  // resolved the same way.
  resolve_tree(v, 0);
  simplify(v);
}

// ---- temporary labels ----

struct tlab_entry {
  uint16_t number;
  asm_op *op;
};
// Definitions in the order they were made. The cursor counts those already passed, and a search
// uses it as its starting point.
static Vector *tlab_table;
static uint32_t tlab_cursor;
static asm_value tlab_result;

void tlab_init(void) {
  tlab_table = vec_newDefault();
  tlab_cursor = 0;
}

void tlab_reset(void) {
  // Only the cursor rewinds; the entries stay, so that going through the definitions again can be
  // checked against them.
  tlab_cursor = 0;
}

void tlab_define(uint16_t number, asm_op *op) {
  if (!tlab_table) tlab_init();
  uint32_t n = vec_size(tlab_table);
  if (tlab_cursor == n) {
    tlab_entry *e = (tlab_entry *)xmalloc(sizeof(tlab_entry));
    e->number = number;
    e->op = op;
    vec_add(tlab_table, e);
  } else {
    tlab_entry *e = (tlab_entry *)vec_elementAt(tlab_table, tlab_cursor);
    // On a repeated run each definition must match the recorded one in number and op, as stored
    // positions in v_tlabpos index this order.
    if (e->number != number || e->op != op) alert_num(840);
  }
  tlab_cursor++;
}

void tlab_ref(asm_value *v, int64_t n, bool forward) {
  memset(v, 0, sizeof *v);
  v->v_rtype = forward ? VK_TLABFWD : VK_TLABBACK;
  v->v_offs = n;
  v->v_tlabpos = tlab_table ? vec_size(tlab_table) : 0;
}

asm_value *tlab_find(uint16_t number, bool forward) {
  // This placeholder is what the caller gets, after an alert, when no definition matches.
  expr_abs(&tlab_result, 65535);
  uint32_t n = tlab_table ? vec_size(tlab_table) : 0;
  tlab_entry *hit = nullptr;
  if (forward) {
    for (uint32_t i = tlab_cursor; i < n && !hit; i++) {
      tlab_entry *e = (tlab_entry *)vec_elementAt(tlab_table, i);
      if (e->number == number) hit = e;
    }
  } else {
    // With the cursor at 2, a backward search starts at index 1 and a forward one at index 2, so
    // the nearest definition on either side wins.
    for (uint32_t i = tlab_cursor < n ? tlab_cursor : n; i-- > 0 && !hit;) {
      tlab_entry *e = (tlab_entry *)vec_elementAt(tlab_table, i);
      if (e->number == number) hit = e;
    }
  }
  if (!hit) {
    alert_num(803);
    return &tlab_result;
  }
  asm_symbol *p = hit->op->op_psect;
  uint32_t delta = p ? p->s_psect.p_delta : 0;
  // The op's address is scaled to the psect's units, so address 12 with a delta of 2 gives offset
  // 6; a zero delta means no scaling. The address is read now, so it must already be assigned.
  expr_psectrel(&tlab_result, p, delta ? hit->op->op_addr / delta : hit->op->op_addr);
  return &tlab_result;
}

void tlab_resolve(asm_value *v) {
  if (v->v_rtype != VK_TLABFWD && v->v_rtype != VK_TLABBACK) return;
  // The search has to start where the reference stood, not where the last one ended. The shared
  // cursor is left at that position afterwards.
  tlab_cursor = v->v_tlabpos;
  *v = *tlab_find((uint16_t)v->v_offs, v->v_rtype == VK_TLABFWD);
}
