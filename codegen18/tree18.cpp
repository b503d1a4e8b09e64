// The tree optimiser's target decisions of the 18-series build.
#include "tree18.h"
#include "cg.h"
#include "node.h"
#include "optim/optim.h"
#include "optim/ptrflags.h"
#include "ptrgraph.h"
#include "ptrkind18.h"
#include "reader.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include "vector.h"

namespace {

uint32_t sizeOf(const cg_node *n) {
  return n && n->t_type ? typeSize(n->t_type) : 0;
}
bool floating(const cg_node *n) {
  return n && n->t_type && typeArith(n->t_type) == AR_FLOAT;
}
// The operators of the constant class (":s" is none).
bool constClass(const cg_node *n) {
  return n->t_op < OP_COUNT && (dopetab[n->t_op] & DOPTYPE) == DT_CONST && n->t_op != OP_STRING;
}
const cg_node *unconv(const cg_node *n) {
  while (n && n->t_op == CONV && n->t_left)
    n = n->t_left;
  return n;
}

} // namespace

bool tree18_isAddrConst(const cg_node *n) {
  if (!n) return false;
  if (constClass(n)) return true;
  if (n->t_op == OP_ADDR) {
    const cg_node *x = n->t_left;
    const cg_symbol *s = x && x->t_op == ID ? x->t_sym : nullptr;
    return s && (s->s_storage == ST_GLOBAL || s->s_storage == ST_STATIC) &&
           !(s->s_type && (typeQuals(s->s_type) & Q_CONST));
  }
  if (n->t_op == OP_PLUS && n->t_right && n->t_right->t_op == CONST)
    return tree18_isAddrConst(n->t_left);
  return false;
}

bool tree18_isLinkConst(const cg_node *n) {
  n = unconv(n);
  return n && (constClass(n) || tree18_isAddrConst(n));
}

uint32_t tree18_targetOpClass(const cg_node *n) {
  while (n && n->t_op == CONV && n->t_left && n->t_type && n->t_left->t_type &&
         typeArith(n->t_type) == typeArith(n->t_left->t_type) && sizeOf(n) <= sizeOf(n->t_left))
    n = n->t_left;
  if (!n) return 0;
  if (n->t_op == OP_ADDR && n->t_left && n->t_left->t_op == ID) return 12;
  if (constClass(n)) return 0;
  if (tree18_isLinkConst(n)) return 1;
  const cg_node *a = n->t_op == STAR ? n->t_left : nullptr;
  if (a && a->t_op == OP_PLUS && a->t_left && a->t_right &&
      ((a->t_left->t_op == REG && a->t_right->t_op == CONST) ||
       (a->t_left->t_op == CONST && a->t_right->t_op == REG)))
    return 2;
  return n->t_op < OP_COUNT ? dopetab[n->t_op] & 0xf : 0;
}

bool tree18_absAddrAllowed(const cg_node *k) {
  const ptr_target *p = k ? k->t_point : nullptr;
  if (!p) return true;
  if (!ptr_hasAnyFlags(p, PF_BANK0, PF_ANYBANK, 0u)) return true;
  return !ptr_hasAnyFlags(p, PF_CODEM, PF_FAR, 0u);
}

void tree18_absAddrInRom(cg_symbol *sym, const cg_node *k) {
  const ptr_target *p = k ? k->t_point : nullptr;
  if (!sym || !p || !ptr_hasFlag(p, PF_CODEM)) return;
  sym->s_type = typeQualify(sym->s_type, Q_CONST);
  if (varspace *code = spaceByName("CODE")) sym->s_space = code;
}

namespace {
// The static absolute object of type t at address a: found by its name
// ("abs@0x<address>", "_<n>" added for a second type at that address,
// which no C name can be) or declared as the reader declares one, so
// that every space and list takes it as it takes a declared object; in
// program memory when k may point there.
cg_symbol *absObjectAt(uint64_t a, cg_type *t, const cg_node *k) {
  for (uint32_t n = 0;; n++) {
    const char *name = n ? cache_sprintf("abs@0x%llX_%u", (unsigned long long)a, n)
                         : cache_sprintf("abs@0x%llX", (unsigned long long)a);
    cg_symbol *s = symLookup(name);
    if (s && typeEqual(s->s_type, t, true)) return s;
    if (s) continue;
    s = symNewBlank();
    s->s_basename = s->s_lexname = s->s_callname = name;
    s->s_class = C_VAR;
    s->s_storage = ST_STATIC;
    s->s_level = 0;
    s->s_type = t;
    s->s_flags |= SF_ABSADDR;
    if (typeQuals(t) & Q_VOLATILE) s->s_flags |= SF_VOLACCESS;
    s->s_absaddr = a;
    // In program memory before the object is placed and completed.
    tree18_absAddrInRom(s, k);
    symTableReplace(name, s);
    asmNameClaim(s, name);
    vec_add(rd.allocList, s);
    placeSymbol(s);
    funcApplyAttrs(s, nullptr);
    // Met after the reader placed the program's objects (the optimiser
    // rewrites the trees it built): sorted into its list now.
    if (optimStage) placeVariables(rd.allocList);
    return s;
  }
}
} // namespace

cg_node *tree18_absObject(cg_node *star) {
  cg_node *a = star && star->t_op == STAR ? star->t_left : nullptr;
  // The address is the CONST, through the conversion that makes it a
  // pointer; the outermost node with a record holds its targets.
  cg_node *k = a, *holder = a && a->t_point ? a : nullptr;
  while (k && k->t_op == CONV && k->t_left) {
    k = k->t_left;
    if (!holder && k->t_point) holder = k;
  }
  if (!k || k->t_op != CONST || k->t_val == 0 || !star->t_type) return nullptr;
  if (!holder) holder = k;
  // The record's flags come from its targets (the pseudo-target of the
  // constant address).
  ptrkind18_classify(holder->t_point);
  if (!tree18_absAddrAllowed(holder)) return nullptr;
  cg_node *id = nodeId(absObjectAt((uint64_t)k->t_val, star->t_type, holder));
  id->t_comment = star->t_comment;
  star->t_comment = nullptr;
  treeFree(star);
  return id;
}

bool tree18_splitAssign(const cg_node *e) {
  if (!e) return false;
  switch (e->t_op) {
  case OP_MOD:
  case OP_MUL:
  case OP_DIV:
    return false;
  case OP_SHL:
  case OP_SHR:
    if (sizeOf(e) == 1) return e->t_right && e->t_right->t_op == CONST && e->t_right->t_val == 1;
    break;
  case OP_PLUS:
  case OP_MINUS:
    if (sizeOf(e) == 4 && !floating(e)) return true;
    break;
  default:
    break;
  }
  if (sizeOf(e) == 1 || floating(e)) return false;
  const cg_node *x = e->t_left;
  for (; x && x->t_op == CONV; x = x->t_left)
    if (floating(x)) return false;
  if (!x || floating(x)) return false;
  if (x->t_op == OP_MUL) return false;
  if (x->t_op < STAR) return x->t_op != OP_MOD && x->t_op != CALL;
  return x->t_op != ID && x->t_op != OP_CALLRESULT && x->t_op != OP_DIV;
}
