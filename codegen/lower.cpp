// Statement lowering: one statement tree becomes the list of statements
// code selection covers (branches instead of logical values, conditional
// values through labels, increments whose value is used split off).
#include "alert.h"
#include "fold.h"
#include "node.h"
#include "reader.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "tree18.h"
#endif
#include <cstring>
#include <vector>

namespace {
struct lower_list {
  Vector *v;
};

cg_node *label_const(uint32_t l) {
  cg_node *c = nodeConst(l);
  return c;
}
cg_node *make_label(uint32_t l) {
  return buildtree(LABEL, label_const(l), nullptr);
}
cg_node *make_jump(uint32_t l) {
  return buildtree(OP_JUMP, label_const(l), nullptr);
}
cg_node *make_branch(cg_node *cond, uint32_t l) {
  return buildtree(CBRANCH, treeRewrite(cond), label_const(l));
}
cg_node *negate(cg_node *c) {
  return treeRewrite(buildtree(OP_NOT, c, nullptr));
}
cg_node *const_of(int64_t v, cg_type *t) {
  return nodeConstOfType(v, t);
}

// A temporary of the current function for the value of node v, lowered
// out of statement s (by its position: every rebuild takes the same
// symbol again); of type t when given, else of v's type.  Without a
// current function (the unit tables) a plain new symbol.
cg_symbol *new_temp(cg_node *s, cg_node *v, cg_type *t = nullptr) {
  if (rd.curFunc) {
    cg_symbol *tmp = funcLineTemp(rd.curFunc, s, v);
    if (t) tmp->s_type = t;
    return tmp;
  }
  cg_symbol *tmp = symNew();
  tmp->s_class = C_VAR;
  tmp->s_storage = ST_AUTO;
  tmp->s_type = t ? t : typeIsBit(v->t_type) ? typeBasic("uc") : v->t_type;
  tmp->s_basename = tmp->s_lexname = tmp->s_callname = cache_sprintf("?$%u", tmp->s_serial);
  return tmp;
}

bool refers_to(cg_node *t, cg_node *x) {
  return x->t_op == ID && nodeRefersTo(t, x->t_sym);
}
bool is_volatile(cg_node *n) {
  return (typeQuals(n->t_type) & Q_VOLATILE) != 0;
}
bool is_logical_node(cg_node *n) {
  return n->t_op == OP_ANDAND || n->t_op == OP_OROR;
}
// A conditional value: "?" over a COLON of the two alternatives.
bool is_cond(cg_node *n) {
  return n && n->t_op == OP_COND && n->t_right && n->t_right->t_op == COLON;
}

int lower(cg_node *t, lower_list *out);

// x op= value (or a return of it for op ")").
cg_node *assign_form(uint32_t op, cg_node *x, cg_node *value) {
  if (op == OP_RETURN) return buildtree(OP_RETURN, value, nullptr);
  return buildtree(op, treeCopy(x), value);
}

// a && b / a || b as a value stored by op into x.
cg_node *logical_value(uint32_t op, cg_node *x, cg_node *n, lower_list *out) {
  bool andand = n->t_op == OP_ANDAND;
  cg_node *a = n->t_left, *b = n->t_right;
  n->t_left = n->t_right = nullptr;
  nodeFree(n);
  cg_type *xt = op == OP_RETURN
                    ? (rd.curFunc ? typeNoQual(rd.curFunc->s_type)->t_sub : typeBasic("i"))
                    : x->t_type;
  // The short form needs a target that neither operand reads.
  bool shortForm = op == ASSIGN && !is_volatile(x) && !refers_to(a, x) && !refers_to(b, x);
  if (shortForm) {
    uint32_t L = labelFor(0, 0);
    lower(buildtree(ASSIGN, treeCopy(x), const_of(andand ? 0 : 1, xt)), out);
    lower(make_branch(andand ? negate(a) : a, L), out);
    lower(make_branch(andand ? negate(b) : b, L), out);
    lower(buildtree(ASSIGN, treeCopy(x), const_of(andand ? 1 : 0, xt)), out);
    vec_add(out->v, make_label(L));
    return x;
  }
  uint32_t L1 = labelFor(0, 0), L2 = labelFor(0, 0);
  lower(make_branch(andand ? negate(a) : a, L1), out);
  lower(make_branch(andand ? negate(b) : b, L1), out);
  lower(assign_form(op, x, const_of(andand ? 1 : 0, xt)), out);
  vec_add(out->v, make_jump(L2));
  vec_add(out->v, make_label(L1));
  lower(assign_form(op, x, const_of(andand ? 0 : 1, xt)), out);
  if (op == OP_RETURN) {
    return make_label(L2);
  }
  vec_add(out->v, make_label(L2));
  return x;
}

// Takes a conditional value apart (the "?" and COLON nodes are freed).
void split_cond(cg_node *n, cg_node **c, cg_node **T, cg_node **F) {
  cg_node *colon = n->t_right;
  *c = n->t_left;
  *T = colon->t_left;
  *F = colon->t_right;
  colon->t_left = colon->t_right = nullptr;
  nodeFree(colon);
  n->t_left = n->t_right = nullptr;
  nodeFree(n);
}

// c ? T : F stored by op into x.
cg_node *cond_value(uint32_t op, cg_node *x, cg_node *n, lower_list *out) {
  cg_node *c, *T, *F;
  split_cond(n, &c, &T, &F);
  // The short form evaluates F first: F must have no effect and T must not
  // read x.
  bool shortForm = op == ASSIGN && !refers_to(c, x) && !is_volatile(x) && !nodeHasEffect(F) &&
                   !refers_to(T, x) && !nodeHasEffect(T);
  if (shortForm) {
    uint32_t L = labelFor(0, 0);
    lower(buildtree(ASSIGN, treeCopy(x), F), out);
    lower(make_branch(negate(c), L), out);
    lower(buildtree(ASSIGN, treeCopy(x), T), out);
    vec_add(out->v, make_label(L));
    return x;
  }
  uint32_t L1 = labelFor(0, 0), L2 = labelFor(0, 0);
  lower(make_branch(c, L1), out);
  lower(assign_form(op, x, F), out);
  vec_add(out->v, make_jump(L2));
  vec_add(out->v, make_label(L1));
  lower(assign_form(op, x, T), out);
  if (op == OP_RETURN) return make_label(L2);
  vec_add(out->v, make_label(L2));
  return x;
}

struct expr_ctx {
  lower_list *out;
  cg_node *root;
};

bool is_assign_into_id(uint32_t op) {
  return op == ASSIGN || op == OP_AAND || op == OP_APLUS || op == OP_AMINUS || op == OP_AXOR ||
         op == OP_AOR;
}

// Top-down: logical and conditional values become branches.
cg_node *lower_expr(cg_node *n, expr_ctx *c, bool isRoot) {
  if (!n) return n;
  if (n->t_op == OP_RETURN && n->t_left && (is_logical_node(n->t_left) || is_cond(n->t_left))) {
    cg_node *v = n->t_left;
    n->t_left = nullptr;
    nodeFree(n);
    return is_cond(v) ? cond_value(OP_RETURN, nullptr, v, c->out)
                      : logical_value(OP_RETURN, nullptr, v, c->out);
  }
  if (is_assign_into_id(n->t_op) && n->t_left->t_op == ID && !nodeHasEffect(n->t_left) &&
      (is_logical_node(n->t_right) || is_cond(n->t_right))) {
    cg_node *x = n->t_left, *v = n->t_right;
    uint32_t op = n->t_op;
    n->t_left = n->t_right = nullptr;
    nodeFree(n);
    cg_node *r = is_cond(v) ? cond_value(op, x, v, c->out) : logical_value(op, x, v, c->out);
    return isRoot ? nullptr : r;
  }
  if (!isRoot && (is_logical_node(n) || is_cond(n))) {
    cg_node *t = nodeId(new_temp(c->root, n, is_cond(n) ? nullptr : typeBasic("uc")));
    cg_node *r =
        is_cond(n) ? cond_value(ASSIGN, t, n, c->out) : logical_value(ASSIGN, t, n, c->out);
    return r;
  }
  uint64_t ar = opArity(n->t_op);
  if (ar == UNARY || ar == BINARY) n->t_left = lower_expr(n->t_left, c, false);
  if (ar == BINARY) n->t_right = lower_expr(n->t_right, c, false);
  return n;
}

bool is_call(cg_node *n, void *) {
  return n->t_op == CALL;
}
bool is_postop(const cg_node *n) {
  return n->t_op == OP_POSTINC || n->t_op == OP_POSTDEC;
}
bool has_side_effect(cg_node *n, void *) {
  return (dopetab[n->t_op] & SIDEFX) != 0;
}

// The post-increments and post-decrements below the root whose value is
// used, innermost first.
void collect_postops(cg_node *t, cg_node *root, std::vector<cg_node *> &out) {
  if (!t) return;
  uint64_t ar = opArity(t->t_op);
  for (uint32_t i = 0; t->t_args && i < vec_size(t->t_args); i++)
    collect_postops((cg_node *)vec_elementAt(t->t_args, i), root, out);
  if (ar == UNARY || ar == BINARY) collect_postops(t->t_left, root, out);
  if (ar == BINARY) collect_postops(t->t_right, root, out);
  if (t != root && is_postop(t)) out.push_back(t);
}

// The statement that changes the target by the post-operation p: += or
// -= by its amount; a boolean target is set to 1 (++) or to its negation
// (--).
cg_node *postop_update(cg_node *p, cg_node *target) {
  if (!isBoolType(target->t_type))
    return buildtree(p->t_op == OP_POSTINC ? OP_APLUS : OP_AMINUS, target, p->t_right);
  treeFree(p->t_right);
  cg_node *v = p->t_op == OP_POSTINC ? const_of(1, target->t_type)
                                     : buildtree(OP_NOT, treeCopy(target), nullptr);
  return buildtree(ASSIGN, target, v);
}

// Node n takes the place of `from`, which is freed (n keeps its serial and
// source position; its own operands must already have been moved away).
void node_become(cg_node *n, cg_node *from) {
  cg_node keep = *n;
  *n = *from;
  n->t_serial = keep.t_serial;
  n->t_file = keep.t_file;
  n->t_line = keep.t_line;
  n->t_comment = keep.t_comment;
  from->t_left = from->t_right = nullptr;
  from->t_args = nullptr;
  nodeFree(from);
}

// Post-increments whose value is used.  The use reads the old value and
// the change follows the statement, except where the statement would not
// reach it or could see the object: a branch, a return or a switch leaves
// before any following statement runs, and in a statement with a call the
// change must come before the call unless the object is an auto or a
// parameter whose address is never taken (the callee cannot see it).
// There the old value is saved in a temporary, the object changed, and the
// statement uses the temporary.  Every post-operation of the statement is
// taken, innermost first, so an outer one sees its operand already
// replaced; the changes that follow the statement run outermost first
// (y = (*p++)++ changes *p before p).  A target that still has an effect
// once its inner operations are taken is reached through a temporary
// holding its address; any other such target is left (code selection
// refuses it).
void incdec_extract(cg_node *&s, lower_list *out) {
  std::vector<cg_node *> ops;
  collect_postops(s, s, ops);
  if (ops.empty()) return;
  bool leaves = s->t_op == CBRANCH || s->t_op == OP_RETURN || s->t_op == OP_SWITCH;
  bool hasCall = treeFind(s, nullptr, is_call) != nullptr;
  std::vector<cg_node *> after;
  for (cg_node *p : ops) {
    cg_node *target = p->t_left;
    if (treeFind(target, nullptr, has_side_effect)) {
      if (target->t_op != STAR) continue;
      cg_symbol *addr = new_temp(s, target->t_left);
      lower(buildtree(ASSIGN, nodeId(addr), target->t_left), out);
      target->t_left = nodeId(addr);
    }
    bool local = target->t_op == ID &&
                 (target->t_sym->s_storage == ST_AUTO || target->t_sym->s_storage == ST_PARAM) &&
                 !(target->t_sym->s_track & T_ADDR);
    if (leaves || (hasCall && !local)) {
      cg_symbol *tmp = new_temp(s, target);
      lower(buildtree(ASSIGN, nodeId(tmp), treeCopy(target)), out);
      lower(postop_update(p, target), out);
      p->t_left = p->t_right = nullptr;
      node_become(p, nodeId(tmp));
      continue;
    }
    after.push_back(postop_update(p, treeCopy(target)));
    node_become(p, target);
  }
  vec_add(out->v, s);
  s = nullptr;
  for (size_t i = after.size(); i-- > 0;)
    lower(after[i], out);
}

int emit(cg_node *s, lower_list *out) {
  expr_ctx c{out, s};
  s = lower_expr(s, &c, true);
  if (!s) return 0;
  incdec_extract(s, out);
  if (s) vec_add(out->v, s);
  return 0;
}

int drop_value(cg_node *t, lower_list *out) {
  uint64_t ar = opArity(t->t_op);
  cg_node *l = ar == UNARY || ar == BINARY ? t->t_left : nullptr;
  cg_node *r = ar == BINARY ? t->t_right : nullptr;
  t->t_left = t->t_right = nullptr;
  nodeFree(t);
  if (l) lower(l, out);
  if (r) lower(r, out);
  return 1;
}

// The operand of an address whose value is dropped. Taking an address reads
// nothing, not even a volatile or eeprom object: only what locating the
// object computes stays (a pointer operand, an index), never a read of the
// object itself.
int drop_address(cg_node *x, lower_list *out) {
  const uint32_t op = x->t_op;
  if (op != ID && op != STAR && op != MEMBER) return lower(x, out);
  cg_node *where = op == ID ? nullptr : x->t_left;
  if (where) x->t_left = nullptr;
  treeFree(x);
  if (!where) return 1;
  return op == STAR ? lower(where, out) : drop_address(where, out);
}

int lower(cg_node *t, lower_list *out) {
  if (!t) return 0;
  t = treeRewrite(t);
#ifdef QV_KOR18
  // The 18-series assignment split: x = y op z, y op z no link-time
  // constant, as x = y and x op= z where its decision takes y op z.
  if (cg_node *s = foldSplitAssign(
          t, [](const cg_node *e) { return !tree18_isLinkConst(e) && tree18_splitAssign(e); }))
    t = s;
#endif
  switch (t->t_op) {
  case CBRANCH: {
    int flag = 0;
    cg_node *cond = t->t_left;
    while (cond->t_op == OP_SEQ) {
      flag |= lower(cond->t_left, out);
      cg_node *b = cond->t_right;
      cond->t_left = cond->t_right = nullptr;
      nodeFree(cond);
      cond = b;
    }
    t->t_left = cond;
    uint32_t target = (uint32_t)t->t_right->t_val;
    if ((cond->t_op == OP_NE || cond->t_op == OP_EQ) && cond->t_left->t_op == ASSIGN &&
        cond->t_left->t_right->t_op == CONST && nodeIsZeroConst(cond->t_right)) {
      alert_num(758);
      bool jumps = (cond->t_left->t_right->t_val != 0) == (cond->t_op == OP_NE);
      flag |= lower(cond->t_left, out);
      cond->t_left = nullptr;
      treeFree(t);
      if (jumps) vec_add(out->v, make_jump(target));
      return flag;
    }
    if (cond->t_op == CONST) {
      if (!(cond->t_flag & NODENOWARN)) alert_num(757);
      bool jumps = cond->t_val != 0;
      treeFree(t);
      if (jumps) vec_add(out->v, make_jump(target));
      return flag;
    }
    if (cond->t_op == OP_ANDAND) {
      uint32_t L = labelFor(0, 0);
      cg_node *a = cond->t_left, *b = cond->t_right;
      cond->t_left = cond->t_right = nullptr;
      treeFree(t);
      flag |= lower(make_branch(negate(a), L), out);
      flag |= lower(make_branch(b, target), out);
      vec_add(out->v, make_label(L));
      return flag;
    }
    if (cond->t_op == OP_OROR) {
      cg_node *a = cond->t_left, *b = cond->t_right;
      cond->t_left = cond->t_right = nullptr;
      treeFree(t);
      flag |= lower(make_branch(a, target), out);
      flag |= lower(make_branch(b, target), out);
      return flag;
    }
    return flag | emit(t, out);
  }
  case OP_ANDAND:
  case OP_OROR: {
    uint32_t L = labelFor(0, 0);
    cg_node *a = t->t_left, *b = t->t_right;
    bool andand = t->t_op == OP_ANDAND;
    t->t_left = t->t_right = nullptr;
    nodeFree(t);
    int flag = lower(make_branch(andand ? negate(a) : a, L), out);
    flag |= lower(b, out);
    vec_add(out->v, make_label(L));
    return flag;
  }
  case OP_RETURN: {
    cg_node *v = t->t_left;
    if (v && typeArith(v->t_type) == AR_LOGICAL && !isBoolType(v->t_type) && !nodeIsConst(v) &&
        v->t_op != CONV && !is_logical_node(v)) {
      uint32_t L1 = labelFor(0, 0), L2 = labelFor(0, 0);
      cg_type *rt = rd.curFunc && typeIsFtn(rd.curFunc->s_type)
                        ? typeNoQual(rd.curFunc->s_type)->t_sub
                        : typeBasic("i");
      t->t_left = nullptr;
      nodeFree(t);
      int flag = lower(make_branch(v, L1), out);
      vec_add(out->v, buildtree(OP_RETURN, const_of(0, rt), nullptr));
      vec_add(out->v, make_jump(L2));
      vec_add(out->v, make_label(L1));
      vec_add(out->v, buildtree(OP_RETURN, const_of(1, rt), nullptr));
      vec_add(out->v, make_label(L2));
      return flag;
    }
    return emit(t, out);
  }
  case STAR:
    if (is_volatile(t)) return emit(t, out);
    return drop_value(t, out);
  case OP_ADDR: {
    cg_node *x = t->t_left;
    t->t_left = nullptr;
    nodeFree(t);
    return x ? drop_address(x, out) : 1;
  }
  case OP_POSTINC:
  case OP_POSTDEC:
    if (!isBoolType(t->t_left->t_type)) t->t_op = t->t_op == OP_POSTINC ? OP_APLUS : OP_AMINUS;
    return emit(t, out);
  case COMMA:
  case OP_SEQ: {
    cg_node *a = t->t_left, *b = t->t_right;
    t->t_left = t->t_right = nullptr;
    nodeFree(t);
    return lower(a, out) | lower(b, out);
  }
  case OP_COND: {
    if (!is_cond(t)) return emit(t, out);
    uint32_t L1 = labelFor(0, 0), L2 = labelFor(0, 0);
    cg_node *c, *T, *F;
    split_cond(t, &c, &T, &F);
    auto unconv = [](cg_node *x) {
      if (x->t_op != CONV) return x;
      cg_node *in = x->t_left;
      x->t_left = nullptr;
      treeFree(x);
      return in;
    };
    int flag = lower(make_branch(negate(c), L1), out);
    flag |= lower(unconv(T), out);
    vec_add(out->v, make_jump(L2));
    vec_add(out->v, make_label(L1));
    flag |= lower(unconv(F), out);
    vec_add(out->v, make_label(L2));
    return flag;
  }
  case ID:
    if ((t->t_sym->s_track & TR_VOLUSE) || is_volatile(t) || (t->t_sym->s_flags & SF_VOLACCESS))
      return emit(t, out);
    treeFree(t);
    return 1;
  default:
    break;
  }
  uint64_t d = dopetab[t->t_op];
  if (!(d & (CONTROL | SIDEFX)) && opArity(t->t_op) != NULLARY) return drop_value(t, out);
  if (!(d & (CONTROL | SIDEFX)) && (t->t_op == CONST || t->t_op == FCONST || t->t_op == TYPE)) {
    treeFree(t);
    return 1;
  }
  return emit(t, out);
}
} // namespace

int treeLowerInto(cg_node *t, Vector *list) {
  lower_list out{list};
  return lower(t, &out);
}
