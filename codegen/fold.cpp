// Constant folding, canonical rewrites and statement lowering.
#include "fold.h"
#include "alert.h"
#include "node.h"
#include "options.h"
#include "ptrgraph.h"
#include "reader.h"
#include "seq.h"
#include "strcache.h"
#include "stream.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "tree18.h"
#endif
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <utility>

bool fold_assignGate;
unsigned pendingTreeMessage;

namespace {
cg_node *unconv(cg_node *n) {
  while (n && n->t_op == CONV)
    n = n->t_left;
  return n;
}

bool is_const(const cg_node *n) {
  return n && n->t_op == CONST;
}

int log2_exact(int64_t v) {
  if (v <= 0 || (v & (v - 1))) return -1;
  int k = 0;
  while ((1ll << k) != v)
    k++;
  return k;
}

// Drops the node and its operands, returning a constant of the node's type.
cg_node *replace_const(cg_node *n, int64_t v) {
  cg_type *t = n->t_type;
  treeFree(n);
  cg_node *c = nodeConst(constValueFor(t, v));
  c->t_type = t;
  c->t_flag |= NODENOWARN;
  return c;
}

int64_t wrap_div(int64_t a, int64_t b, bool mod) {
  if (b == -1) return mod ? 0 : (int64_t)(0 - (uint64_t)a);
  return mod ? a % b : a / b;
}

// The value a floating constant of type t holds: its target width's
// pattern read back, as the run-time helpers' results are rounded.
double fl_round(double d, const cg_type *t) {
  return floatValue(typeSize(t), d);
}

// A floating value converted to an integer as the run-time helpers do:
// truncated toward zero, modulo 2^32 (2^64 for an 8-byte target);
// an infinity or a NaN gives 0.
int64_t fl_toInt(double d, uint32_t size) {
  if (!std::isfinite(d)) return 0;
  double m = size == 8 ? 18446744073709551616.0 : 4294967296.0;
  double t = std::fmod(std::trunc(d), m);
  if (t < 0) t += m;
  return (int64_t)(uint64_t)t;
}

// An integer constant converted to a floating type: rounded once to an
// IEEE single (not through a double) and then to the target width.
double fl_fromInt(int64_t v, bool isUnsigned, const cg_type *t) {
  uint32_t size = typeSize(t);
  if (size != 3 && size != 4) return isUnsigned ? (double)(uint64_t)v : (double)v;
  float f = isUnsigned ? (float)(uint64_t)v : (float)v;
  return fl_round(f, t);
}

cg_node *conv_fold(cg_node *c) {
  cg_node *x = c->t_left;
  cg_type *T = c->t_right->t_type;
  bool tFloat = typeArith(T) == AR_FLOAT;
  if (tFloat && x->t_op == CONST) {
    bool u = typeArith(x->t_type) == AR_UNSIGNED && typeSize(x->t_type) == 8;
    double d = fl_fromInt(x->t_val, u, T);
    treeFree(c);
    return nodeFconst(d, T);
  }
  if (x->t_op == FCONST) {
    double d = fl_round(x->t_fval, x->t_type);
    if (tFloat) {
      treeFree(c);
      return nodeFconst(fl_round(d, T), T);
    }
    int64_t v = isBoolType(T) ? d != 0.0 : fl_toInt(d, typeSize(T));
    treeFree(c);
    cg_node *k = nodeConst(constValueFor(T, v));
    k->t_type = T;
    return k;
  }
  if (x->t_op == CONST && !typeIsPtr(T)) {
    x->t_val = constValueFor(T, x->t_val);
    x->t_type = T;
    c->t_left = nullptr;
    treeFree(c);
    return x;
  }
  // A conversion that changes nothing.
  if (!typeIsPtr(T) && !typeIsPtr(x->t_type) && !tFloat && typeArith(x->t_type) != AR_FLOAT &&
      typeSize(T) == typeSize(x->t_type) && typeArith(T) == typeArith(x->t_type) &&
      !isBoolType(T)) {
    c->t_left = nullptr;
    treeFree(c);
    return x;
  }
  return c;
}

cg_node *node_fold(cg_node *n) {
  if (n->t_op == CONV) {
    if (!typeIsPtr(n->t_type) && !typeIsPtr(n->t_left->t_type)) return conv_fold(n);
    return n;
  }
  uint64_t ar = opArity(n->t_op);
  if (ar != UNARY && ar != BINARY) return n;
  cg_node *l = n->t_left, *r = ar == BINARY ? n->t_right : nullptr;
  if (!nodeIsConst(l) || (ar == BINARY && !nodeIsConst(r))) return n;
  uint32_t op = n->t_op;
  if (dopetab[op] & (SIDEFX | CONTROL)) return n;
  if (op == OP_UPLUS || op == OP_ADDR || op == STAR || op == MEMBER || op == OP_SIZEOF ||
      op == OP_SIZEOFT)
    return n;
  uint8_t cls = typeArith(l->t_type);
  bool isCmp =
      op == OP_NE || op == OP_EQ || op == OP_LT || op == OP_LE || op == OP_GT || op == OP_GE;
  if (l->t_op == FCONST || (r && r->t_op == FCONST)) {
    if (l->t_op != FCONST || (r && r->t_op != FCONST)) return n;
    double a = fl_round(l->t_fval, l->t_type), b = r ? fl_round(r->t_fval, r->t_type) : 0;
    if (isCmp) {
      int64_t v = op == OP_NE   ? (a != b)
                  : op == OP_EQ ? (a == b)
                  : op == OP_LT ? (a < b)
                  : op == OP_LE ? (a <= b)
                  : op == OP_GT ? (a > b)
                                : (a >= b);
      return replace_const(n, v);
    }
    double res;
    switch (op) {
    case OP_PLUS:
      res = a + b;
      break;
    case OP_MINUS:
      res = a - b;
      break;
    case OP_MUL:
      res = a * b;
      break;
    case OP_DIV:
      // Division by zero gives the helpers' infinity or NaN.
      res = a / b;
      break;
    case OP_NEG:
      res = -a;
      break;
    default:
      return n;
    }
    // A NaN result is the helpers' quiet NaN.
    if (op != OP_NEG && std::isnan(res)) res = std::numeric_limits<float>::quiet_NaN();
    cg_type *t = n->t_type;
    treeFree(n);
    return nodeFconst(fl_round(res, t), t);
  }
  int64_t a = l->t_val, b = r ? r->t_val : 0;
  uint64_t ua = (uint64_t)a, ub = (uint64_t)b;
  int64_t v;
  bool uns = cls == AR_UNSIGNED;
  switch (op) {
  case OP_NOT:
    v = a == 0;
    break;
  case OP_NEG:
    v = (int64_t)(0 - ua);
    break;
  case OP_COMPL:
    v = (int64_t)~ua;
    break;
  case OP_NE:
    v = a != b;
    break;
  case OP_EQ:
    v = a == b;
    break;
  case OP_LT:
    v = uns ? ua < ub : a < b;
    break;
  case OP_LE:
    v = uns ? ua <= ub : a <= b;
    break;
  case OP_GT:
    v = uns ? ua > ub : a > b;
    break;
  case OP_GE:
    v = uns ? ua >= ub : a >= b;
    break;
  case OP_MOD:
  case OP_DIV:
    if (b == 0) {
      alert_num(743);
      v = a;
    } else if (uns) {
      v = (int64_t)(op == OP_MOD ? ua % ub : ua / ub);
    } else {
      v = wrap_div(a, b, op == OP_MOD);
    }
    break;
  case OP_AND:
    v = a & b;
    break;
  case OP_OR:
    v = a | b;
    break;
  case OP_XOR:
    v = a ^ b;
    break;
  case OP_MUL:
    v = (int64_t)(ua * ub);
    break;
  case OP_PLUS:
    v = (int64_t)(ua + ub);
    break;
  case OP_MINUS:
    v = (int64_t)(ua - ub);
    break;
  case OP_SHL:
    v = (int64_t)(ua << (ub & 63));
    break;
  case OP_SHR:
    if (uns) {
      uint32_t w = typeSize(l->t_type);
      uint64_t x = w && w < 8 ? ua & ((1ull << (8 * w)) - 1) : ua;
      v = (int64_t)(x >> (ub & 63));
    } else {
      uint64_t sh = ub & 63;
      v = a < 0 ? (int64_t) ~(~ua >> sh) : (int64_t)(ua >> sh);
    }
    break;
  case OP_ANDAND:
    v = a && b;
    break;
  case OP_OROR:
    v = a || b;
    break;
  default:
    return n;
  }
  return replace_const(n, v);
}

cg_node *fold_visit(void *, cg_node *n, bool, bool, bool) {
  return node_fold(n);
}

bool cmp_op(uint32_t op) {
  return op == OP_LT || op == OP_LE || op == OP_GT || op == OP_GE || op == OP_EQ || op == OP_NE;
}
// Per operator: the comparison with its operands exchanged, the inverted
// comparison, and the compound assignment of x = x op y.
struct op_relation {
  uint32_t op, swapped, inverted, compound;
};
const op_relation op_relations[] = {
    {OP_LT, OP_GT, OP_GE, 0},  {OP_LE, OP_GE, OP_GT, 0},    {OP_GT, OP_LT, OP_LE, 0},
    {OP_GE, OP_LE, OP_LT, 0},  {OP_EQ, OP_EQ, OP_NE, 0},    {OP_NE, OP_NE, OP_EQ, 0},
    {OP_PLUS, 0, 0, OP_APLUS}, {OP_MINUS, 0, 0, OP_AMINUS}, {OP_MUL, 0, 0, OP_AMUL},
    {OP_DIV, 0, 0, OP_ADIV},   {OP_AND, 0, 0, OP_AAND},     {OP_OR, 0, 0, OP_AOR},
    {OP_XOR, 0, 0, OP_AXOR},   {OP_SHL, 0, 0, OP_ASHL},     {OP_SHR, 0, 0, OP_ASHR},
};
const op_relation *relation_of(uint32_t op) {
  for (const op_relation &r : op_relations)
    if (r.op == op) return &r;
  return nullptr;
}
uint32_t swap_cmp(uint32_t op) {
  const op_relation *r = relation_of(op);
  return r && r->swapped ? r->swapped : op;
}
uint32_t invert_cmp(uint32_t op) {
  const op_relation *r = relation_of(op);
  return r && r->inverted ? r->inverted : OP_EQ;
}

uint64_t type_max(cg_type *t) {
  uint32_t s = typeSize(t);
  if (!s || s >= 8) return typeArith(t) == AR_UNSIGNED ? UINT64_MAX : INT64_MAX;
  uint64_t m = (1ull << (8 * s)) - 1;
  return typeArith(t) == AR_SIGNED ? m >> 1 : m;
}
int64_t type_min(cg_type *t) {
  if (typeArith(t) != AR_SIGNED) return 0;
  uint32_t s = typeSize(t);
  if (!s || s >= 8) return INT64_MIN;
  return -(int64_t)(type_max(t)) - 1;
}

// Comparisons of a value with a constant: constants to the right, ranges
// that decide the result, and u <= c as u < c + 1.
cg_node *rewrite_compare(cg_node *n) {
  if (is_const(n->t_left) && !is_const(n->t_right)) {
    cg_node *t = n->t_left;
    n->t_left = n->t_right;
    n->t_right = t;
    n->t_op = swap_cmp(n->t_op);
    treeChanged = true;
  }
  cg_node *l = n->t_left, *r = n->t_right;
  if (!is_const(r)) return n;
  // A widened operand compared with a constant outside its own range.
  cg_node *core = l;
  if (core->t_op == CONV && typeIsIntegral(core->t_left->t_type) && typeIsIntegral(core->t_type) &&
      typeSize(core->t_left->t_type) < typeSize(core->t_type))
    core = core->t_left;
  int64_t c = r->t_val;
  cg_type *ct = core->t_type;
  bool uns = typeArith(ct) == AR_UNSIGNED || typeArith(ct) == AR_LOGICAL;
  if (core != l) {
    bool fits = uns ? (c >= 0 && (uint64_t)c <= type_max(ct))
                    : (c >= type_min(ct) && c <= (int64_t)type_max(ct));
    if (!fits) {
      alert_num(764);
      if (uns) alert_num(765);
      int64_t v;
      switch (n->t_op) {
      case OP_NE:
        v = 1;
        break;
      case OP_EQ:
        v = 0;
        break;
      case OP_LT:
      case OP_LE:
        v = c > 0;
        break;
      default:
        v = c < 0;
        break;
      }
      return nodeConstResult(n, v);
    }
  }
  if (!typeIsIntegral(l->t_type) || typeArith(l->t_type) != AR_UNSIGNED) return n;
  uint64_t max = type_max(l->t_type);
  switch (n->t_op) {
  case OP_LT:
    if (c == 0) {
      alert_num(765);
      return nodeConstResult(n, 0);
    }
    break;
  case OP_GE:
    if (c == 0) {
      alert_num(765);
      return nodeConstResult(n, 1);
    }
    break;
  case OP_LE:
    if ((uint64_t)c < max) {
      r->t_val = (int64_t)((uint64_t)c + 1);
      n->t_op = OP_LT;
      treeChanged = true;
    }
    break;
  case OP_GT:
    if (c == 0) {
      n->t_op = OP_NE;
      treeChanged = true;
    }
    break;
  default:
    break;
  }
  return n;
}

// The operand of a logical operator kept as its value: a truth value as
// it is, anything else compared with 0.
cg_node *as_truth(cg_node *x) {
  if ((dopetab[x->t_op] & DOPTYPE) == DT_LOGICAL || typeArith(x->t_type) == AR_LOGICAL) return x;
  return buildtree(OP_NE, x, nodeConstOfType(0, x->t_type));
}

// && and || with a constant operand.
cg_node *rewrite_logical(cg_node *n) {
  bool andand = n->t_op == OP_ANDAND;
  cg_node *l = n->t_left, *r = n->t_right;
  cg_node *c = is_const(l) ? l : r;
  cg_node *other = c == l ? r : l;
  bool truth = c->t_val != 0;
  // The constant decides the result: && with 0, || with non-zero.
  if (truth != andand) return nodeConstResult(n, truth);
  // Otherwise the result is the other operand's truth value.
  n->t_left = n->t_right = nullptr;
  cg_type *t = n->t_type;
  nodeFree(n);
  nodeFree(c);
  cg_node *v = as_truth(other);
  v->t_type = t;
  return v;
}

cg_node *build_shift(uint32_t op, cg_node *x, int k) {
  cg_node *cnt = nodeConst(k);
  cnt->t_type = typeBasic("uc");
  cg_node *s = buildtree(op, x, cnt);
  return s;
}

// The two operands of x = (x << a) | (x >> b), when they rotate x.
bool rotate_parts(cg_node *asg, uint32_t *rop, int64_t *count) {
  cg_node *x = asg->t_left, *v = asg->t_right;
  if (x->t_op != ID || typeArith(x->t_type) != AR_UNSIGNED) return false;
  if (v->t_op != OP_OR && v->t_op != OP_XOR && v->t_op != OP_PLUS) return false;
  cg_node *a = unconv(v->t_left), *b = unconv(v->t_right);
  if (!a || !b || a->t_op == b->t_op) return false;
  if ((a->t_op != OP_SHL && a->t_op != OP_SHR) || (b->t_op != OP_SHL && b->t_op != OP_SHR))
    return false;
  if (!is_const(a->t_right) || !is_const(b->t_right)) return false;
  cg_node *ax = unconv(a->t_left), *bx = unconv(b->t_left);
  if (!ax || !bx || ax->t_op != ID || bx->t_op != ID || ax->t_sym != x->t_sym ||
      bx->t_sym != x->t_sym)
    return false;
  if ((uint64_t)(a->t_right->t_val + b->t_right->t_val) != 8ull * typeSize(x->t_type)) return false;
  cg_node *keep = b->t_right->t_val < a->t_right->t_val ? b : a;
  *rop = keep->t_op == OP_SHL ? OP_ROTL : OP_ROTR;
  *count = keep->t_right->t_val;
  return true;
}

uint32_t compound_of(uint32_t op) {
  const op_relation *r = relation_of(op);
  return r ? r->compound : 0;
}

// Warning 755 for a zero constant divisor, at the source line of the
// division (or of its first operand that has one), once per line: trees
// are rewritten again at every rebuild and by each later pass.
const cg_node *positioned(const cg_node *n) {
  if (!n || n->t_file) return n;
  const cg_node *l = positioned(n->t_left);
  return l ? l : positioned(n->t_right);
}

void warnZeroDivisor(const cg_node *n) {
  static std::set<std::pair<const char *, uint32_t>> reported;
  const cg_node *p = positioned(n);
  if (!p) {
    alert_num(755);
    return;
  }
  if (!reported.insert({p->t_file, p->t_line}).second) return;
  const char *file;
  const unsigned *line;
  const char *const *lineStart, *const *cursor;
  alert_getLocation(&file, &line, &lineStart, &cursor);
  unsigned at = p->t_line;
  alert_setLocation(p->t_file, &at, nullptr, nullptr);
  alert_num(755);
  alert_setLocation(file, line, lineStart, cursor);
}

// The address of an object x designates: the pointer of a dereference,
// else the address taken.
cg_node *address_of(cg_node *x) {
  if (x->t_op != STAR) return buildtree(OP_ADDR, x, nullptr);
  cg_node *p = x->t_left;
  x->t_left = nullptr;
  nodeFree(x);
  return p;
}

// A member s.m becomes *(&s + offset of m): the member read through its
// address, the address of s (the pointer itself when s is *p) plus the
// member's offset, typed as a pointer to the member (with the structure's
// qualifiers), so code selection reaches a member as it reaches an element
// at a constant index. The dereference keeps the member's pointer record
// and level. A bit-field member becomes BITFIELD over that dereference,
// with the member record (t_member) and its width (t_val): the storage
// unit the field lies in, the member's type, or the unsigned type of twice
// its size when the field crosses its end.
cg_node *lower_member(cg_node *n) {
  cg_symbol *m = n->t_sym;
  cg_node *s = n->t_left;
  treeFree(n->t_right);
  n->t_left = n->t_right = nullptr;
  uint64_t quals = typeQuals(s->t_type);
  cg_node *addr = address_of(s);
  cg_type *unit = n->t_type;
  if (m->s_bitfield) {
    unit = typeNoQual(m->s_type);
    uint32_t usize = typeSize(unit);
    if (m->s_bitwidth >= 2 && m->s_bitwidth + m->s_bitpos > usize * 8) {
      if (cg_type *wide = typeForSizeArith(usize * 2, AR_UNSIGNED)) unit = wide;
    }
    if (quals) unit = typeQualify(unit, quals);
  }
  cg_node *sum = buildtree(OP_PLUS, addr, nodeConstOfType((int64_t)m->s_offset, typeBasic("ux")));
  sum->t_type = typeDerive(unit, T_PTR);
  cg_node *star = buildtree(STAR, sum, nullptr);
  star->t_type = unit;
  star->t_point = n->t_point;
  star->t_level = n->t_point ? n->t_level : 0;
  cg_node *result = star;
  if (m->s_bitfield) {
    result = buildtree(BITFIELD, star, nullptr);
    result->t_type = n->t_type;
    result->t_member = m;
    result->t_val = m->s_bitwidth;
    result->t_point = star->t_point;
    result->t_level = star->t_level;
  }
  result->t_comment = n->t_comment;
  n->t_comment = nullptr;
  nodeFree(n);
  treeChanged = true;
  return result;
}

// ;(first, n): n's statement preceded by first, with n's type and its
// source comment moved to the sequence that now stands for it.
cg_node *seq_before(cg_node *first, cg_node *n) {
  cg_node *seq = buildtree(OP_SEQ, first, n);
  seq->t_type = n->t_type;
  seq->t_comment = n->t_comment;
  n->t_comment = nullptr;
  treeChanged = true;
  return seq;
}

// A member of a structure value that has no address of its own: the
// value of a call (f().m) or of an assignment ((s = f()).m). A call's
// structure is first stored in a temporary of the current function f, the
// same one at every rebuild of f, and the member is read from it:
// ;(t = f(), t.m). An assignment to an object (or through a pointer without
// an effect) is made first and the member read from its target:
// ;(s = v, s.m). Other values (and a call outside a function) are left to
// lower_member.
cg_node *member_of_value(cg_node *n) {
  cg_node *s = n->t_left;
  cg_node *first = nullptr;
  if ((s->t_op == CALL || s->t_op == OP_CALLZAP) && rd.curFunc) {
    cg_node *proto = nodeNewType(typeNoQual(s->t_type));
    cg_symbol *t = funcLineTemp(rd.curFunc, n, proto);
    nodeFree(proto);
    first = buildtree(ASSIGN, nodeId(t), s);
    first->t_type = t->s_type;
    n->t_left = nodeId(t);
  } else if (s->t_op == ASSIGN && s->t_left &&
             (s->t_left->t_op == ID || (s->t_left->t_op == STAR && !nodeHasEffect(s->t_left))) &&
             !(typeQuals(s->t_left->t_type) & Q_VOLATILE)) {
    first = s;
    n->t_left = treeCopy(s->t_left);
  } else {
    return nullptr;
  }
  return seq_before(first, lower_member(n));
}

// The variable-argument built-ins of the current function f. va_start's
// call becomes the address of f's first variable argument: its parameter
// area plus the bytes of the fixed parameters in memory (a reentrant f:
// the return type's size less them, its area lying below the frame).
// va_arg(ap, T)'s call becomes ap advanced past the argument, yielding the
// old ap (a reentrant f walks its area downwards: ap -= size, the new ap).
// A pointer argument is as wide as the pointers ap reaches.
bool is_builtin_call(const cg_node *n, const char *name) {
  const cg_node *l = n->t_left;
  return l && l->t_op == ID && l->t_sym && (l->t_sym->s_track & TR_BUILTIN) &&
         !strcmp(symGetName(l->t_sym), name);
}

// The built-in call n freed, v (marked as variable-argument access, with
// n's pending comment) in its place.
cg_node *va_replaced(cg_node *n, cg_node *v) {
  v->t_flag |= NODEVARARGS;
  v->t_comment = n->t_comment;
  n->t_comment = nullptr;
  treeFree(n);
  treeChanged = true;
  return v;
}

cg_node *va_start_lower(cg_node *n, cg_symbol *f) {
  f->s_vastart = 1;
  cg_symbol *area = paramAreaSym(f);
  cg_node *id = nodeId(area);
  id->t_flag |= NODEVARARGS;
  cg_node *a = buildtree(OP_ADDR, id, nullptr);
  int64_t d = (int64_t)f->s_parbytes - (int64_t)f->s_retextra;
  if (f->s_track & TR_STACK) d = (int64_t)typeSize(typeNoQual(f->s_type)->t_sub) - d;
  return va_replaced(n, buildtree(OP_PLUS, a, nodeConstOfType(d, typeBasic("l"))));
}

cg_node *va_arg_lower(cg_node *n, cg_symbol *f) {
  cg_node *r = n->t_right;
  if (!r || r->t_op != COMMA || !r->t_left || r->t_left->t_op != ARGRV || !r->t_right) return n;
  cg_node *ap = r->t_left->t_left, *t = r->t_right;
  while (ap && ap->t_op == CONV)
    ap = ap->t_left;
  while (t->t_op == ARGRV && t->t_left)
    t = t->t_left;
  if (!ap || !typeIsPtr(ap->t_type)) return n;
  uint32_t size = typeSize(t->t_type);
  if (typeIsPtr(t->t_type) && ap->t_point)
    if (ptr_target *to = pointDeref(ap->t_point, ap->t_level, false)) size = pointSize(to);
  // ap is taken out of the call tree, which is freed.
  cg_node **slot = &r->t_left->t_left;
  while ((*slot)->t_op == CONV)
    slot = &(*slot)->t_left;
  *slot = nullptr;
  cg_node *c = nodeConstOfType((int64_t)size, typeBasic("x"));
  return va_replaced(n, buildtree((f->s_track & TR_STACK) ? OP_AMINUS : OP_POSTINC, ap, c));
}

// The operators that mark one argument of a call's list (the front end's
// forms before the arguments are placed).
bool isArgMarker(uint32_t op) {
  return op == ARGRV || op == OP_ARG1 || op == OP_ARG1 + 1 || op == OP_ARG1 + 2 || op == OP_ARG4;
}

#ifndef QV_KOR18
// The temporary of f for the pointer of such a compound assignment n: the
// same one at every rebuild of f (funcLineTemp).
cg_symbol *compound_temp(cg_symbol *f, const cg_node *n, cg_node *ptr) {
  return funcLineTemp(f, n, ptr);
}

// ;(t = p, *t op= y) for x op= y through the pointer p (x is *p) of
// function f: p is stored in a temporary of f, read where x was.
cg_node *pointer_in_temp(cg_node *n, cg_symbol *f) {
  cg_node *x = n->t_left, *ptr = x->t_left;
  cg_symbol *tmp = compound_temp(f, n, ptr);
  cg_node *set = buildtree(ASSIGN, nodeId(tmp), ptr);
  set->t_type = ptr->t_type;
  cg_node *id = nodeId(tmp);
  id->t_point = ptr->t_point;
  id->t_level = ptr->t_level;
  x->t_left = id;
  return seq_before(set, n);
}

// x op= y becomes x = x op y in place (op the plain operator); x must be
// free of effects, as it is read twice.
void expand_compound(cg_node *n, uint32_t op) {
  cg_node *v = buildtree(op, treeCopy(n->t_left), n->t_right);
  v->t_type = n->t_type;
  n->t_op = ASSIGN;
  n->t_right = v;
  treeChanged = true;
}

// An address a compound assignment must compute once: a computed index
// (p[i], a[i]) or one with an effect.
bool address_once(const cg_node *a) {
  return (a->t_op == OP_PLUS && a->t_right && !nodeIsConst(a->t_right)) || nodeHasEffect(a);
}

// x += y, -=, &=, |= and ^= of a 2- to 4-byte integer x at a computed
// address (p[i], a[i], or an address with an effect) in function f: the
// address goes to a temporary first, so it is computed once; the rules
// then make *t op= y into *t = *t op y through that pointer.
cg_node *wide_compound_at_index(cg_node *n, cg_symbol *f) {
  static const uint32_t ops[] = {OP_APLUS, OP_AMINUS, OP_AAND, OP_AOR, OP_AXOR};
  cg_node *x = n->t_left, *a = x->t_left;
  uint32_t size = typeSize(x->t_type);
  if (std::find(std::begin(ops), std::end(ops), n->t_op) == std::end(ops) || !a || size < 2 ||
      size > 4 || !typeIsIntegral(x->t_type) || (typeQuals(x->t_type) & Q_EEPROM))
    return n;
  return address_once(a) ? pointer_in_temp(n, f) : n;
}

// x += y, -=, *= and /= of a floating x at an address (*p, p[i], a[i], an
// element at a fixed index) in function f. The floating rules compute on
// whole values read where they lie, so it becomes x = x op y; an address
// that address_once names goes to a temporary first. Null when n is not
// such an assignment (operands of another type than the target keep the
// compound form).
cg_node *float_compound_at_address(cg_node *n, cg_symbol *f) {
  static const uint32_t binary[][2] = {
      {OP_APLUS, OP_PLUS}, {OP_AMINUS, OP_MINUS}, {OP_AMUL, OP_MUL}, {OP_ADIV, OP_DIV}};
  cg_node *x = n->t_left, *y = n->t_right, *a = x->t_left;
  if (!a || !y || typeArith(x->t_type) != AR_FLOAT || (typeQuals(x->t_type) & Q_EEPROM) ||
      !typeEqual(typeNoQual(x->t_type), typeNoQual(y->t_type), true))
    return nullptr;
  const auto *b = std::find_if(std::begin(binary), std::end(binary),
                               [n](const uint32_t *e) { return e[0] == n->t_op; });
  if (b == std::end(binary)) return nullptr;
  cg_node *seq = address_once(a) ? pointer_in_temp(n, f) : n;
  expand_compound(n, (*b)[1]);
  return seq;
}

// x op= y of a product, quotient or remainder through a pointer (*p op= y)
// of function f. The mid-range rules compute these operators by helper
// calls on x = x op y, so the target must be read and written once each
// with its pointer evaluated once: a pointer with an effect (a call, an
// increment) is first stored in a temporary of f, and the assignment
// becomes ;(t = p, *t = *t op y); a pointer without one gives
// *p = *p op y at once. Operands of another type than the target keep the
// compound form.
cg_node *compound_through_pointer(cg_node *n, cg_symbol *f) {
  cg_node *x = n->t_left, *y = n->t_right;
  if (!x->t_left || !y || !typeEqual(typeNoQual(x->t_type), typeNoQual(y->t_type), true)) return n;
  if (typeArith(x->t_type) == AR_FLOAT) return n;
  if (nodeHasEffect(x->t_left)) return pointer_in_temp(n, f);
  static const uint32_t binary[][2] = {{OP_AMUL, OP_MUL}, {OP_ADIV, OP_DIV}, {OP_AMOD, OP_MOD}};
  for (const auto &b : binary)
    if (b[0] == n->t_op) expand_compound(n, b[1]);
  return n;
}

// A node that reads an eeprom object or what an eeprom pointer designates.
bool reads_eeprom(cg_node *n, void *) {
  return (n->t_op == ID || n->t_op == STAR) && (typeQuals(n->t_type) & Q_EEPROM);
}

// An operator with an effect (a store, an increment, a call); a volatile
// object read is none here (every eeprom object is volatile).
bool is_effect(cg_node *n, void *) {
  return n->t_op == CALL || (dopetab[n->t_op] & SIDEFX);
}

// x op= y of an integer or floating eeprom object x (or what an eeprom
// pointer without effects designates) in function f, where the eeprom
// rules cannot nest the operation in the write helper's argument: a shift,
// a product, quotient or remainder of an object, a floating operation, or
// a right operand that reads eeprom too. It becomes ;(u = y, t = x, t op= u, x = t)
// with temporaries of f (u only when y reads eeprom), so the helpers' calls
// are statements of their own and the operation works on RAM.
cg_node *ee_compound(cg_node *n, cg_symbol *f) {
  cg_node *x = n->t_left, *y = n->t_right;
  if (!x || !y || !reads_eeprom(x, nullptr)) return n;
  bool flt = typeArith(x->t_type) == AR_FLOAT;
  if (!flt && !typeIsIntegral(x->t_type)) return n;
  if (x->t_op == STAR && (!x->t_left || treeFind(x->t_left, nullptr, is_effect))) return n;
  // The rules' rewrite of a product, quotient or remainder into x = x op y
  // copies x with the store's mark, so the copy would be read as RAM: an
  // eeprom object takes the temporary (through a pointer the tree rewrite
  // builds x = x op y itself), and so does every floating compound. A byte
  // less a value has no form with the read helper's result in W.
  bool helperOp = n->t_op == OP_AMUL || n->t_op == OP_ADIV || n->t_op == OP_AMOD;
  bool viaTemp = n->t_op == OP_ASHL || n->t_op == OP_ASHR || flt || (helperOp && x->t_op == ID) ||
                 (n->t_op == OP_AMINUS && typeSize(x->t_type) == 1);
  bool eeOperand = treeFind(y, nullptr, reads_eeprom) != nullptr;
  if (!viaTemp && !eeOperand) return n;
  auto temp = [&](cg_type *t) {
    cg_node *proto = nodeNewType(t);
    cg_symbol *s = compound_temp(f, n, proto);
    nodeFree(proto);
    return s;
  };
  auto set = [](cg_symbol *s, cg_node *v) {
    cg_node *a = buildtree(ASSIGN, nodeId(s), v);
    a->t_type = s->s_type;
    return a;
  };
  cg_type *vt = typeNoQual(x->t_type);
  cg_symbol *t = temp(vt);
  cg_node *first = set(t, treeCopy(x));
  if (eeOperand) {
    cg_symbol *u = temp(typeNoQual(y->t_type));
    first = buildtree(OP_SEQ, set(u, y), first);
    first->t_type = vt;
    y = nodeId(u);
  }
  cg_node *op = buildtree(n->t_op, nodeId(t), y);
  op->t_type = vt;
  first = buildtree(OP_SEQ, first, op);
  first->t_type = vt;
  n->t_op = ASSIGN;
  n->t_right = nodeId(t);
  return seq_before(first, n);
}

// A structure copied between RAM and eeprom: a call of the block helper,
// ___memcpyee(EEPROM address, RAM address, size) into eeprom and
// ___eecpymem(RAM address, EEPROM address, size) out of it. Built with
// the trees, before the pointer graph is complete, so the helper's pointer
// parameter takes the targets of every RAM structure copied and gets the
// width they need. The eeprom side is an object, what an eeprom pointer
// designates, or a structure member of either; the RAM side any structure with an address (an
// object, a member, an element, what a RAM pointer designates). Copies between two eeprom
// structures, and copies whose value is used, are left to the rules (which refuse them).
bool ee_struct_side(const cg_node *x) {
  if (!x || !(typeQuals(x->t_type) & Q_EEPROM)) return false;
  return x->t_op == ID || x->t_op == STAR;
}

bool ram_struct_side(const cg_node *x) {
  return x && !(typeQuals(x->t_type) & Q_EEPROM) && (x->t_op == ID || x->t_op == STAR);
}

// The EEPROM address of such a side, a byte: the object's address, the
// pointer, or a member's offset added to its structure's address (a
// member is *(&s + offset) by now).
cg_node *ee_byte_address(cg_node *p) {
  cg_type *byte = typeBasic("uc");
  if (p->t_op != OP_PLUS || !typeIsPtr(p->t_type) || !p->t_right || p->t_right->t_op != CONST)
    return buildtree(CONV, p, nodeNewType(byte));
  cg_node *base = ee_byte_address(p->t_left);
  int64_t off = p->t_right->t_val;
  p->t_left = nullptr;
  treeFree(p);
  if (!off) return base;
  cg_node *sum = buildtree(OP_PLUS, base, nodeConstOfType(off, byte));
  sum->t_type = byte;
  return sum;
}

cg_node *ee_address(cg_node *x) {
  return ee_byte_address(address_of(x));
}

// The block helper of a copy into (or out of) eeprom. Without the run-time
// library it is declared here, as an external function of its prototype,
// so the link names it as missing.
cg_symbol *ee_copy_helper(bool into) {
  const char *name = cache_string(into ? "___memcpyee" : "___eecpymem");
  cg_symbol *fn = symLookup(name);
  if (!fn || !fn->s_type || !typeIsFtn(fn->s_type)) {
    pc_stream s{};
    s.text = into ? "[v ___memcpyee `(v 0 E`uc`*uc`uc ]\n" : "[v ___eecpymem `(v 0 E`*uc`uc`uc ]\n";
    s.remaining = -1;
    parsePcode(&s, false);
    fn = symLookup(name);
  }
  return fn && fn->s_type && typeIsFtn(fn->s_type) ? fn : nullptr;
}

cg_node *ee_block_copy(cg_node *n) {
  if (n->t_op != ASSIGN || !typeIsStruct(n->t_type) || !n->t_left || !n->t_right) return n;
  bool into = ee_struct_side(n->t_left) && ram_struct_side(n->t_right);
  bool outof = ram_struct_side(n->t_left) && ee_struct_side(n->t_right);
  uint32_t size = typeSize(n->t_type);
  if ((!into && !outof) || size == 0 || size > 255) return n;
  cg_symbol *fn = ee_copy_helper(into);
  if (!fn) return n;
  cg_node *ee = into ? n->t_left : n->t_right, *ram = into ? n->t_right : n->t_left;
  n->t_left = n->t_right = nullptr;
  // The EEPROM address is a byte: the object's address, or the pointer.
  cg_type *byte = typeBasic("uc");
  cg_node *eeaddr = ee_address(ee);
  // The RAM address takes the type of the helper's pointer parameter
  // itself, so it keeps the parameter's width when that width changes
  // after the call was placed.
  cg_symbol *param =
      fn->s_paramlist && vec_size(fn->s_paramlist) == 3 ? funcParamAt(fn, into ? 1 : 0) : nullptr;
  cg_type *pt = param && typeIsPtr(param->s_type) ? typeNoQual(param->s_type) : typeParse("*uc");
  cg_node *ramaddr = buildtree(CONV, address_of(ram), nodeNewType(pt));
  cg_node *count = nodeConstOfType((int64_t)size, byte);
  cg_node *first = into ? eeaddr : ramaddr, *second = into ? ramaddr : eeaddr;
  cg_node *args = buildtree(
      COMMA, buildtree(ARGRV, first, nullptr),
      buildtree(COMMA, buildtree(ARGRV, second, nullptr), buildtree(ARGRV, count, nullptr)));
  cg_node *call = buildtree(CALL, nodeId(fn), args);
  call->t_file = n->t_file;
  call->t_line = n->t_line;
  call->t_comment = n->t_comment;
  n->t_comment = nullptr;
  nodeFree(n);
  callSetParsize(call);
  treeChanged = true;
  return call;
}

// The block copies of a statement tree: its own, or those of a sequence's
// statements.
cg_node *ee_block_copies(cg_node *t) {
  if (t->t_op == OP_SEQ || t->t_op == COMMA) {
    if (t->t_left) t->t_left = ee_block_copies(t->t_left);
    if (t->t_right) t->t_right = ee_block_copies(t->t_right);
    return t;
  }
  return ee_block_copy(t);
}

// A structure copy x = y whose value is used, with eeprom on one side of
// it or of the copy that uses it: ;(x = y, x), the copy a statement of its
// own (a block copy where one side is eeprom) and its value x read again.
// The sequence then leaves the operator that uses it (hoist_seq), so the
// use becomes a statement too. A destination with an effect is left as it
// is (the rules refuse it).
cg_node *ee_copy_value(cg_node *c, const cg_node *user) {
  if (!c || c->t_op != ASSIGN || !typeIsStruct(c->t_type) || !c->t_left || !c->t_right) return c;
  bool ee = ee_struct_side(c->t_left) || ee_struct_side(c->t_right) ||
            (user->t_op == ASSIGN && ee_struct_side(user->t_left));
  if (!ee || treeFind(c->t_left, nullptr, is_effect)) return c;
  cg_node *again = treeCopy(c->t_left);
  cg_node *seq = buildtree(OP_SEQ, ee_block_copy(c), again);
  seq->t_type = again->t_type;
  treeChanged = true;
  return seq;
}

// The statements of the sequences ;(a, v) in the arguments of call n (a
// comma expression, a statement the tree rewrite put before a value): C
// leaves the order of a call's arguments open, so each a runs before the
// call and its argument keeps v, f(;(a, v), w) becoming ;(a, f(v, w)).
// Null when no argument holds one.
cg_node *lift_call_seqs(cg_node *n) {
  if (n->t_op != CALL || !n->t_right || n->t_right->t_op == CALLARGS) return nullptr;
  cg_node *first = nullptr;
  auto walk = [&first](auto &self, cg_node **slot) -> void {
    cg_node *a = *slot;
    if (!a) return;
    if (a->t_op == COMMA) self(self, &a->t_right);
    if (a->t_op == COMMA || isArgMarker(a->t_op)) self(self, &a->t_left);
    if (a->t_op != OP_SEQ) return;
    *slot = a->t_right;
    first = first ? buildtree(OP_SEQ, first, a->t_left) : a->t_left;
    first->t_type = a->t_left->t_type;
    a->t_left = a->t_right = nullptr;
    nodeFree(a);
    self(self, slot);
  };
  walk(walk, &n->t_right);
  return first ? seq_before(first, n) : nullptr;
}

// An operand that is a sequence ;(a, v) (a statement the tree rewrite put
// before a value: an eeprom compound's update, a structure copy, the store
// of a call's structure whose member is read) leaves an operator whose
// operands C does not order: op(;(a, v), w) becomes
// ;(a, op(v, w)), up to the statement, which the lowering splits. The
// operators that order their operands (&&, ||, ?:, the comma) keep them; a
// call's arguments give theirs up before the call (lift_call_seqs).
cg_node *hoist_seq(cg_node *n) {
  if (cg_node *seq = lift_call_seqs(n)) return seq;
  static const uint32_t unordered[] = {
      ASSIGN,  OP_APLUS, OP_AMINUS, OP_AMUL,  OP_ADIV, OP_AMOD, OP_AAND, OP_AOR,   OP_AXOR,
      OP_ASHL, OP_ASHR,  OP_PLUS,   OP_MINUS, OP_MUL,  OP_DIV,  OP_MOD,  OP_AND,   OP_OR,
      OP_XOR,  OP_SHL,   OP_SHR,    OP_EQ,    OP_NE,   OP_LT,   OP_LE,   OP_GT,    OP_GE,
      OP_NEG,  OP_COMPL, OP_NOT,    CONV,     STAR,    MEMBER,  OP_ADDR, OP_RETURN};
  if (std::find(std::begin(unordered), std::end(unordered), n->t_op) == std::end(unordered))
    return nullptr;
  cg_node **slots[2] = {&n->t_left, opArity(n->t_op) == BINARY ? &n->t_right : nullptr};
  for (cg_node **slot : slots) {
    if (!slot || !*slot || (*slot)->t_op != OP_SEQ) continue;
    cg_node *seq = *slot;
    *slot = seq->t_right;
    seq->t_right = n;
    seq->t_type = n->t_type;
    if (!seq->t_comment) {
      seq->t_comment = n->t_comment;
      n->t_comment = nullptr;
    }
    treeChanged = true;
    return seq;
  }
  return nullptr;
}
#endif

cg_node *rewrite_visit(void *, cg_node *n, bool, bool, bool) {
  n = node_fold(n);
  uint32_t op = n->t_op;
  if (opArity(op) == NULLARY) return n;
#ifndef QV_KOR18
  if (op != OP_SEQ && op != COMMA) {
    n->t_left = ee_copy_value(n->t_left, n);
    if (opArity(op) == BINARY && n->t_right) n->t_right = ee_copy_value(n->t_right, n);
  }
  if (cg_node *seq = hoist_seq(n)) return seq;
#endif
  cg_node *l = n->t_left, *r = opArity(op) == BINARY ? n->t_right : nullptr;
#ifndef QV_KOR18
  // p - i with an integer i is p + -i, the pointer rules stepping by an
  // added index. The negation is signed, so the index type below is one
  // that holds the negative step (an unsigned index narrower than the
  // pointer would be zero-extended, stepping forward).
  if (op == OP_MINUS && r && typeIsPtr(l->t_type) && typeIsIntegral(r->t_type)) {
    cg_type *st = typeForSizeArith(typeSize(r->t_type), AR_SIGNED);
    if (st && typeArith(r->t_type) != AR_SIGNED) r = buildtree(CONV, r, nodeNewType(st));
    cg_node *neg = buildtree(OP_NEG, r, nullptr);
    neg->t_type = r->t_type;
    n->t_right = r = node_fold(neg);
    n->t_op = op = OP_PLUS;
    treeChanged = true;
  }
#endif
  // An index added to a pointer is computed in the pointer's index type,
  // so a one-byte pointer takes a one-byte index.
  if (pointGraphCompleted &&
      (op == OP_PLUS || op == OP_MINUS || op == OP_APLUS || op == OP_AMINUS) && r &&
      typeIsPtr(l->t_type) && !typeIsPtr(r->t_type) &&
      !(r->t_op == CONST && typeSize(r->t_type) == typeSize(l->t_type))) {
    cg_type *it = pointerIndexType(l, typeArith(r->t_type));
    if (it && typeSize(it) < typeSize(r->t_type)) {
      n->t_right = r = node_fold(buildtree(CONV, r, nodeNewType(it)));
      treeChanged = true;
    }
  }
  switch (op) {
#ifndef QV_KOR18
  case OP_APLUS:
  case OP_AMINUS:
  case OP_AAND:
  case OP_AOR:
  case OP_AXOR:
  case OP_ASHL:
  case OP_ASHR:
    if (rd.curFunc && l) {
      cg_node *e = ee_compound(n, rd.curFunc);
      if (e != n || l->t_op != STAR) return e;
      if (cg_node *fl = float_compound_at_address(n, rd.curFunc)) return fl;
      return wide_compound_at_index(n, rd.curFunc);
    }
    break;
  case OP_AMUL:
  case OP_ADIV:
  case OP_AMOD:
    if (rd.curFunc && l) {
      cg_node *e = ee_compound(n, rd.curFunc);
      if (e != n || l->t_op != STAR) return e;
      if (cg_node *fl = float_compound_at_address(n, rd.curFunc)) return fl;
      return compound_through_pointer(n, rd.curFunc);
    }
    break;
#endif
  case MEMBER:
    if (!n->t_sym || !l) break;
    if (cg_node *seq = member_of_value(n)) return seq;
    return lower_member(n);
    break;
  case OP_ADDR:
    // &*p is p (a member's address is its structure's plus the offset).
    if (l->t_op == STAR && l->t_left) {
      cg_node *p = l->t_left;
      p->t_type = n->t_type;
      l->t_left = nullptr;
      n->t_left = nullptr;
      p->t_comment = n->t_comment;
      n->t_comment = nullptr;
      nodeFree(l);
      nodeFree(n);
      treeChanged = true;
      return p;
    }
    break;
#ifdef QV_KOR18
  case STAR:
    // The 18-series build's absolute-object rule: an indirection through a
    // constant address is the object placed at that address.
    if (cg_node *id = tree18_absObject(n)) {
      treeChanged = true;
      return id;
    }
    break;
#endif
  case CALL:
    if (rd.curFunc && is_builtin_call(n, "___va_start")) return va_start_lower(n, rd.curFunc);
    if (rd.curFunc && is_builtin_call(n, "___va_arg")) return va_arg_lower(n, rd.curFunc);
    break;
  case OP_SIZEOF:
    // sizeof of a type: a pointer's width is known once the pointer graph
    // is complete.
    if (l && (pointGraphCompleted || !typeIsPtr(l->t_type))) {
      uint32_t size = typeSize(l->t_type);
      if (!size) alert_num(761);
      return replace_const(n, size);
    }
    break;
  case OP_PLUS:
    // (p + j) + k of a pointer p and offsets j, k is p + (j + k): a member
    // of a member, or an element of an array member at a constant index,
    // lies at one offset from its structure's address.
    if (r && typeIsPtr(n->t_type) && l->t_op == OP_PLUS && typeIsPtr(l->t_type) &&
        r->t_op == CONST && l->t_right->t_op == CONST && l->t_right->t_val >= 0 && r->t_val >= 0 &&
        l->t_right->t_val + r->t_val <= 0xffff) {
      l->t_right->t_val += r->t_val;
      l->t_right->t_type = typeBasic("ux");
      l->t_type = n->t_type;
      if (n->t_point) {
        l->t_point = n->t_point;
        l->t_level = n->t_level;
      }
      l->t_comment = n->t_comment;
      n->t_comment = nullptr;
      n->t_left = nullptr;
      treeFree(n);
      treeChanged = true;
      return l;
    }
    break;
  case OP_MINUS:
    // a - b is a + (-b).
    if (!typeIsPtr(n->t_type) && typeArith(n->t_type) != AR_FLOAT) {
      n->t_op = OP_PLUS;
      n->t_right = node_fold(buildtree(OP_NEG, r, nullptr));
      treeChanged = true;
      return n;
    }
    break;
  case OP_NEG:
    if (l->t_op == OP_NEG) {
      cg_node *x = l->t_left;
      l->t_left = nullptr;
      nodeFree(l);
      n->t_left = nullptr;
      nodeFree(n);
      return x;
    }
    break;
  case OP_NOT:
    if (l->t_op == OP_NOT && (dopetab[l->t_left->t_op] & DOPTYPE) == DT_LOGICAL) {
      cg_node *x = l->t_left;
      l->t_left = nullptr;
      nodeFree(l);
      n->t_left = nullptr;
      nodeFree(n);
      return x;
    }
    // A float's == and != invert exactly; its orderings do not (a NaN
    // makes both a < b and a >= b false).
    if (cmp_op(l->t_op) &&
        (typeArith(l->t_left->t_type) != AR_FLOAT || l->t_op == OP_EQ || l->t_op == OP_NE)) {
      l->t_op = invert_cmp(l->t_op);
      n->t_left = nullptr;
      nodeFree(n);
      return l;
    }
    break;
  default:
    break;
  }
  if ((op == OP_ANDAND || op == OP_OROR) && (is_const(l) || is_const(r))) return rewrite_logical(n);
  if (op == OP_OR && isBoolType(n->t_type) && is_const(r) && r->t_val) return nodeConstResult(n, 1);
  if (cmp_op(op)) return rewrite_compare(n);
  if (!r) return n;
#ifdef QV_KOR18
  // Constants to the right of commutative operators (in the 18-series
  // build, of an integer operation, every constant known at link time).
  const bool intOp = typeIsIntegral(n->t_type);
  auto right_const = [intOp](const cg_node *x) {
    return intOp ? tree18_isLinkConst(x) : nodeIsConst(x);
  };
#else
  // Constants to the right of commutative operators.
  auto right_const = nodeIsConst;
#endif
  if ((dopetab[op] & COMMUTE) && right_const(l) && !right_const(r)) {
    n->t_left = r;
    n->t_right = l;
    l = n->t_left;
    r = n->t_right;
    treeChanged = true;
  }
  bool intNode = typeIsIntegral(n->t_type);
  if (intNode && is_const(r)) {
    int64_t c = r->t_val;
    bool uns = typeArith(n->t_type) == AR_UNSIGNED;
    switch (op) {
    case OP_MUL: {
#ifdef QV_KOR18
      // The 18-series cores multiply bytes in hardware: a byte product, or
      // one of a widened byte, by a power of two stays a product, except by
      // 256 and 65536 (byte moves).
      bool bytes = typeSize(n->t_type) == 1 || (typeSize(n->t_type) == 2 && l->t_op == CONV &&
                                                typeSize(l->t_left->t_type) == 1);
      if (bytes && c != 256 && c != 65536) break;
#endif
      int k = log2_exact(c < 0 ? (int64_t)(0 - (uint64_t)c) : c);
      if (k > 0) {
        n->t_right = nullptr;
        nodeFree(r);
        n->t_left = nullptr;
        cg_type *t = n->t_type;
        nodeFree(n);
        cg_node *s = build_shift(OP_SHL, l, k);
        s->t_type = t;
        if (c < 0) s = buildtree(OP_NEG, s, nullptr);
        return s;
      }
      break;
    }
    case OP_ADIV:
    case OP_AMOD:
      if (c == 0) warnZeroDivisor(n);
      break;
    case OP_DIV:
    case OP_MOD: {
      // A zero divisor stays: the run-time helper gives its defined value.
      if (c == 0) {
        warnZeroDivisor(n);
        break;
      }
      int k = log2_exact(c);
      if (uns && k > 0) {
        if (op == OP_DIV) {
          n->t_op = OP_SHR;
          r->t_val = k;
          r->t_type = typeBasic("uc");
        } else {
          n->t_op = OP_AND;
          r->t_val = c - 1;
        }
        treeChanged = true;
      }
      break;
    }
    case OP_AND:
      if (c == 0) return nodeConstResult(n, 0);
      break;
    default:
      break;
    }
  }
  if (op == ASSIGN) {
    uint32_t rop;
    int64_t count;
    if (rotate_parts(n, &rop, &count)) {
      cg_node *x = n->t_left;
      n->t_left = nullptr;
      treeFree(n);
      cg_node *cnt = nodeConst(count);
      cnt->t_type = typeBasic("uc");
      return buildtree(rop, x, cnt);
    }
    // x = x op y becomes x op= y behind the gate.
    if (fold_assignGate && l->t_op == ID && r->t_op < TYPE && opArity(r->t_op) == BINARY &&
        (dopetab[r->t_op] & OPASSIGN) && r->t_left->t_op == ID && r->t_left->t_sym == l->t_sym &&
        !nodeHasEffect(l) && compound_of(r->t_op)) {
      cg_node *y = r->t_right;
      cg_node *xl = r->t_left;
      r->t_left = r->t_right = nullptr;
      uint32_t cop = compound_of(r->t_op);
      nodeFree(r);
      treeFree(xl);
      n->t_left = nullptr;
      nodeFree(n);
      return buildtree(cop, l, y);
    }
  }
  return n;
}
} // namespace

cg_node *nodeConstResult(cg_node *n, int64_t value) {
  // Keep the operands' effects: the constant becomes the value of a
  // sequence that evaluates them first.
  cg_node *effects = nullptr;
  uint64_t ar = opArity(n->t_op);
  cg_node *ops[2] = {ar == UNARY || ar == BINARY ? n->t_left : nullptr,
                     ar == BINARY ? n->t_right : nullptr};
  for (cg_node *&o : ops) {
    if (o && nodeHasEffect(o)) {
      effects = effects ? buildtree(OP_SEQ, effects, o) : o;
      if (o == n->t_left)
        n->t_left = nullptr;
      else
        n->t_right = nullptr;
    }
  }
  cg_type *t = n->t_type;
  treeFree(n);
  cg_node *c = nodeConst(constValueFor(t, value));
  c->t_type = t;
  c->t_flag |= NODENOWARN;
  return effects ? buildtree(OP_SEQ, effects, c) : c;
}

namespace {
// What z of a split must not hold: a read through an address or a call
// (either may read x before its final value is stored).
bool reads_indirect(cg_node *n, void *) {
  return n->t_op == STAR || n->t_op == CALL;
}
} // namespace

cg_node *foldSplitAssign(cg_node *t, bool (*take)(const cg_node *e)) {
  if (!t || t->t_op != ASSIGN || !take) return nullptr;
  cg_node *x = t->t_left, *e = t->t_right;
  if (!x || !e || x->t_op != ID || !x->t_sym || nodeHasEffect(x)) return nullptr;
  if (opArity(e->t_op) != BINARY || !compound_of(e->t_op) || !e->t_left || !e->t_right)
    return nullptr;
  cg_node *y = e->t_left, *z = e->t_right;
  if (!typeIsIntegral(x->t_type) || !typeIsIntegral(e->t_type) || !typeIsIntegral(y->t_type) ||
      typeSize(x->t_type) != typeSize(e->t_type) || typeSize(y->t_type) != typeSize(e->t_type))
    return nullptr;
  if (nodeHasEffect(z) || nodeRefersTo(z, x->t_sym) || treeFind(z, nullptr, reads_indirect))
    return nullptr;
  if (!take(e)) return nullptr;
  uint32_t cop = compound_of(e->t_op);
  e->t_left = e->t_right = nullptr;
  nodeFree(e);
  t->t_right = y;
  cg_node *again = buildtree(cop, treeCopy(x), z);
  treeChanged = true;
  return buildtree(OP_SEQ, t, again); // t keeps the statement's comment
}

cg_node *foldTree(cg_node *t) {
  if (!t) return t;
  return treeWalk(t->t_op == OP_SEQ ? WALK_POST_LR : WALK_POST_RL, nullptr, t, fold_visit, false,
                  false, true);
}

cg_node *optimiseTree(cg_node *t) {
  return treeRewrite(foldTree(t));
}

cg_node *markInitCall(void *, cg_node *n, bool, bool, bool) {
  if (n->t_op == OP_INITASSIGN && n->t_right && n->t_right->t_op == CALL)
    n->t_right->t_flag |= NODEINITCALL;
  return n;
}

namespace {
// The parameter bytes of each call, once the calls that are values of ":="
// are marked.
cg_node *call_parsize(void *, cg_node *n, bool, bool, bool) {
  if (n->t_op == CALL) callSetParsize(n);
  return n;
}

} // namespace

cg_node *treeRewrite(cg_node *t) {
  if (!t) return t;
#ifndef QV_KOR18
  t = ee_block_copies(t);
#endif
  unsigned mode = t->t_op == OP_SEQ ? WALK_POST_LR : WALK_POST_RL;
  t = treeWalk(mode, nullptr, t, markInitCall, false, false, true);
  t = treeWalk(mode, nullptr, t, call_parsize, false, false, true);
  for (int round = 0; round < 20; round++) {
    treeChanged = false;
#ifndef QV_KOR18
    // Copies that became statements of their own in the last round.
    if (round) t = ee_block_copies(t);
#endif
    t = treeWalk(t->t_op == OP_SEQ ? WALK_POST_LR : WALK_POST_RL, nullptr, t, rewrite_visit, false,
                 false, true);
    if (!treeChanged) break;
  }
  return t;
}

// ---- argument placement ----------------------------------------------------------
namespace {
// The destination type of a placement: the parameter's type without its
// qualifiers, or the argument's own type in the parameter area.
cg_node *placement_value(cg_node *a, cg_type *t) {
  if (typeSize(a->t_type) == typeSize(t)) return a;
  return buildtree(CONV, a, nodeNewType(t));
}

void place_front(cg_node *callargs, cg_node *placement) {
  vec_insert(callargs->t_args, placement, 0);
}
} // namespace

void argPlace(cg_node *callargs, cg_symbol *fn, cg_node *a) {
  uint32_t placed = 0;
  for (uint32_t i = 0; i < vec_size(callargs->t_args); i++)
    if (((cg_node *)vec_elementAt(callargs->t_args, i))->t_op != OP_PUSHSP) placed++;
  cg_symbol *p =
      fn->s_paramlist && placed < vec_size(fn->s_paramlist) ? funcParamAt(fn, placed) : nullptr;
  if (p && p->s_paroff == -1 && p->s_reg) {
    // A parameter arriving in a register: the value is loaded into it.
    cg_type *t = typeNoQual(p->s_type);
    cg_node *reg = nodeNewType(t);
    reg->t_op = REG;
    reg->t_val = p->s_reg;
    cg_node *set = buildtree(ASSIGN, reg, placement_value(a, t));
    set->t_point = symTarget(p);
    set->t_level = 1;
    place_front(callargs, set);
    return;
  }
  if (fn->s_track & TR_STACK) {
    // A reentrant callee takes its arguments on the software stack: each
    // is pushed, of its parameter's type (a variable argument: its own).
    cg_type *t = p ? typeNoQual(p->s_type) : a->t_type;
    cg_node *push = buildtree(OP_PUSH, placement_value(a, t), nullptr);
    push->t_type = t;
    push->t_point = symTarget(p ? p : paramAreaSym(fn));
    push->t_level = 1;
    place_front(callargs, push);
    fn->s_parcur += (uint32_t)typeSize(t);
    return;
  }
  cg_node *dest;
  cg_type *t;
  if (p) {
    // A declared parameter in memory: the value is stored into it.
    t = typeNoQual(p->s_type);
    p->s_refcount++;
    dest = nodeId(p);
    dest->t_type = t;
  } else {
    // A variable argument (or a callee without a parameter list): the
    // value goes into the parameter area at the running offset.
    cg_symbol *area = paramAreaSym(fn);
    t = a->t_type;
    cg_node *addr = buildtree(OP_ADDR, nodeId(area), nullptr);
    cg_node *off = nodeConst((int64_t)fn->s_parcur);
    off->t_type = typeBasic("l");
    dest = buildtree(STAR, buildtree(OP_PLUS, addr, off), nullptr);
    dest->t_type = t;
    dest->t_point = symTarget(area);
    dest->t_level = 1;
  }
  cg_node *set = buildtree(ASSIGN, dest, placement_value(a, t));
  set->t_point = p ? symTarget(p) : dest->t_point;
  set->t_level = 1;
  place_front(callargs, set);
  fn->s_parcur += (uint32_t)typeSize(t);
}

void argsPlace(cg_node *call, cg_node *callargs, cg_node *tree) {
  if (!tree) return;
  if (isArgMarker(tree->t_op)) {
    argsPlace(call, callargs, tree->t_left);
    tree->t_left = nullptr;
    nodeFree(tree);
    return;
  }
  switch (tree->t_op) {
  case EMPTY:
    nodeFree(tree);
    return;
  case COMMA:
    argsPlace(call, callargs, tree->t_left);
    argsPlace(call, callargs, tree->t_right);
    tree->t_left = tree->t_right = nullptr;
    nodeFree(tree);
    return;
  case OP_SEQ:
    // The statement before the value runs before the call.
    vec_add(call->t_args, tree->t_left);
    argsPlace(call, callargs, tree->t_right);
    tree->t_left = tree->t_right = nullptr;
    nodeFree(tree);
    return;
  default:
    argPlace(callargs, callargs->t_funptr, tree);
    return;
  }
}

namespace {
// The function whose parameters receive a call's arguments: the callee of
// a direct call; for a call through a pointer (once the pointer graph is
// complete) its first target, whose parameter area's location every
// target of the pointer shares (they take all their arguments in memory).
cg_symbol *placement_callee(const cg_node *n) {
  if (n->t_left->t_op == ID) return n->t_left->t_sym;
  if (n->t_left->t_op != STAR || !pointGraphCompleted) return nullptr;
  cg_symbol *f = callAreaFunc(n);
  return f && (f->s_track & T_ADDR) ? f : nullptr;
}

// A call whose arguments are still the front end's list: a compiled
// callee's parameters travel in W and the parameter area, a reentrant
// callee's are pushed on the software stack. A call without arguments is
// placed too: its empty CALLARGS list is the form whose rules return
// results of every width.
bool placeable_call(const cg_node *n) {
  if (n->t_op != CALL || !n->t_left || !n->t_right) return false;
  const cg_symbol *f = placement_callee(n);
  if (!f || !typeIsFtn(f->s_type) || (f->s_track & TR_BUILTIN)) return false;
  return n->t_right->t_op != CALLARGS;
}

// The call's arguments placed; returns what takes the call's place (the
// call, after the statements lifted out of its arguments).
cg_node *place_call(cg_node *call) {
  cg_symbol *f = placement_callee(call);
  cg_node *empty = nodeNewType(typeVoid());
  empty->t_op = EMPTY;
  cg_node *callargs = buildtree(CALLARGS, empty, nullptr);
  callargs->t_type = typeVoid();
  callargs->t_funptr = f;
  callargs->t_flag |= call->t_flag & NODEOLDPROTO;
  f->s_parcur = 0;
  cg_node *old = call->t_right;
  call->t_right = callargs;
  call->t_args = vec_newDefault();
  argsPlace(call, callargs, old);
  cg_node *r = call;
  for (uint32_t i = 0; i < vec_size(call->t_args); i++)
    r = buildtree(OP_SEQ, (cg_node *)vec_elementAt(call->t_args, i), r);
  vec_destroy(call->t_args);
  call->t_args = nullptr;
  return r;
}

bool has_placeable_call(cg_node *n, void *) {
  return placeable_call(n);
}

// The values of a call's argument list in the front end's form, first
// argument first.
void front_args(cg_node *a, std::vector<const cg_node *> &out) {
  if (!a || a->t_op == EMPTY) return;
  if (a->t_op == COMMA) {
    front_args(a->t_left, out);
    front_args(a->t_right, out);
  } else if (isArgMarker(a->t_op)) {
    front_args(a->t_left, out);
  } else {
    out.push_back(a);
  }
}

bool args_differ_from_params(cg_node *n, void *) {
  if (!placeable_call(n)) return false;
  cg_symbol *f = placement_callee(n);
  if (!f->s_paramlist) return false;
  std::vector<const cg_node *> args;
  front_args(n->t_right, args);
  for (uint32_t i = 0; i < args.size() && i < vec_size(f->s_paramlist); i++)
    if (typeSize(args[i]->t_type) != typeSize(funcParamAt(f, i)->s_type)) return true;
  return false;
}

bool place_walk(cg_node **slot) {
  cg_node *n = *slot;
  if (!n) return false;
  bool changed = false;
  uint64_t ar = opArity(n->t_op);
  if (ar == UNARY || ar == BINARY) changed |= place_walk(&n->t_left);
  if (ar == BINARY) changed |= place_walk(&n->t_right);
  for (uint32_t i = 0; n->t_args && i < vec_size(n->t_args); i++) {
    cg_node *a = (cg_node *)vec_elementAt(n->t_args, i);
    if (place_walk(&a)) {
      vec_setAt(n->t_args, a, i);
      changed = true;
    }
  }
  if (placeable_call(n)) {
    *slot = place_call(n);
    changed = true;
  }
  return changed;
}
} // namespace

cg_node *treeArgsPlaced(const cg_node *t) {
  if (!t || !treeFind(const_cast<cg_node *>(t), nullptr, has_placeable_call)) return nullptr;
  cg_node *c = treeCopy(t);
  treePlaceArgs(c);
  return c;
}

bool treeArgsMustBePlaced(const cg_node *t) {
  return t && treeFind(const_cast<cg_node *>(t), nullptr, args_differ_from_params);
}

void treeAdopt(cg_node *t, cg_node *from) {
  auto serial = t->t_serial;
  std::swap(*t, *from);
  t->t_serial = serial;
  treeFree(from);
}

bool treePlaceArgs(cg_node *t) {
  if (!t) return false;
  cg_node *root = t;
  if (!place_walk(&root)) return false;
  if (root != t) {
    // Statements lifted out of the root call's arguments: the root node
    // becomes the outermost sequence, a new node takes the call.
    cg_node *call = nodeNew();
    auto serial = call->t_serial;
    *call = *t;
    call->t_serial = serial;
    cg_node *inner = root;
    while (inner->t_right != t)
      inner = inner->t_right;
    inner->t_right = call;
    serial = t->t_serial;
    *t = *root;
    t->t_serial = serial;
    root->t_left = root->t_right = nullptr;
    nodeFree(root);
  }
  return true;
}
