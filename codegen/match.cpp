// Tree matching, rule cover and emission of the cover.
#include "match.h"
#include "alert.h"
#include "cg.h"
#include "cgen.h"
#include "code.h"
#include "data.h"
#include "fold.h"
#include "lex.h"
#include "node.h"
#include "optim/blocks.h"
#include "optim/optim.h"
#include "pred.h"
#include "psect.h"
#include "reader.h"
#include "reg.h"
#include "storage.h"
#include "stream.h"
#include "sym.h"
#include "types.h"
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace {

// ---- interned set arithmetic ----------------------------------------------
const BitSet *keep(BitSet *s) {
  const BitSet *k = bitset_queryEmpty(s) ? nullptr : reg_internSet(s);
  bitset_destroy(s);
  return k;
}
const BitSet *U(const BitSet *a, const BitSet *b) {
  if (bitset_queryEmpty(b)) return a;
  if (bitset_queryEmpty(a)) return b;
  return keep(bitset_newUnion(a, b));
}
const BitSet *I(const BitSet *a, const BitSet *b) {
  if (bitset_queryEmpty(a) || bitset_queryEmpty(b)) return nullptr;
  return keep(bitset_newIntersect(a, b));
}
const BitSet *D(const BitSet *a, const BitSet *b) {
  if (bitset_queryEmpty(a) || bitset_queryEmpty(b)) return a;
  return keep(bitset_newComplement(a, b));
}
bool meets(const BitSet *a, const BitSet *b) {
  return bitset_queryIntersect(a, b) != 0;
}
bool empty(const BitSet *s) {
  return bitset_queryEmpty(s) != 0;
}
const BitSet *R(uint32_t n) { // the set of a register, class or temporary
  return n ? reg_setOf(n) : nullptr;
}
bool isMachineReg(uint32_t n) {
  return n >= 1 && n < CLBASE;
}
bool isTempReg(uint32_t n) {
  return n >= TEMPREG;
}

// ---- matcher state ----------------------------------------------------------
using MemoKey = std::tuple<uint64_t, uint32_t, const BitSet *, const BitSet *, const BitSet *>;
struct MemoVal {
  uint32_t status;
  const BitSet *conflicts;
};
std::map<MemoKey, MemoVal> memo;
const BitSet *conflicts;
bool callConflict;
uint32_t depth;
uint32_t curRule;
bool inRewrite;
uint64_t treeCount;
const BitSet *fnRegs;
const BitSet *fnClobbers;
uint32_t uindex;

void addConflicts(const BitSet *s) {
  conflicts = U(conflicts, s);
}

unsigned diagLine;
void setDiag(const cg_node *t) {
  if (!t) return;
  diagLine = t->t_line;
  alert_setLocation(t->t_file, t->t_file ? &diagLine : nullptr, nullptr, nullptr);
}

const BitSet *allRegs() {
  return R(REG_ALLREG);
}

// The registers of the function a call node calls (all registers when
// they are not known).
// Reserved registers (the stack pointer or the upper temporaries) are
// outside every set a statement is matched with, so they do not count.
const BitSet *callRegs(const cg_node *n) {
  const cg_symbol *f = n->t_left && n->t_left->t_op == ID ? n->t_left->t_sym : nullptr;
  if (f && f->s_regs) return I(reg_internSet(f->s_regs), reg_freeSet());
  return I(allRegs(), reg_freeSet());
}

// The registers the calls within a matched subtree destroy (the callees'
// registers, from the rules recorded with CALL); empty when the subtree
// makes no call.
const BitSet *callClobbers(const cg_node *n) {
  if (!n) return nullptr;
  const BitSet *s = U(callClobbers(n->t_left), callClobbers(n->t_right));
  for (uint32_t i = 0; n->t_args && i < vec_size(n->t_args); i++)
    s = U(s, callClobbers((const cg_node *)vec_elementAt(n->t_args, i)));
  for (uint32_t k = 0; k < n->t_nrules; k++)
    if (cgen_rule(n->t_rules[k]).r_flags & RF_CALL) {
      s = U(s, callRegs(n));
      break;
    }
  return s;
}

// The place in the tree of a call whose parameter area holds (part of)
// the value of the node at *slot under its recorded rule k, or null: a
// call's rule of kind none leaves its value there; rules that pass an
// operand's location on (kind left or right), rules whose location
// strings are made of their operands' locations (kind loc) and shapes
// whose operands the parent's template reads (kind none: a negation read
// where the operand lies) keep it there. Any later
// call may overwrite that area (the same function's, or one sharing its
// memory).
cg_node **callAreaSlot(cg_node **slot, uint32_t k) {
  cg_node *n = *slot;
  if (!n || k >= n->t_nrules) return nullptr;
  const cgrules::RuleRecord &r = cgen_rule(n->t_rules[k]);
  auto from = [](cg_node **src) {
    return *src && (*src)->t_nrules ? callAreaSlot(src, (*src)->t_nrules - 1) : nullptr;
  };
  switch (r.r_flags & RK_MASK) {
  case RK_NONE:
    if (r.r_flags & RF_CALL) return slot;
    [[fallthrough]]; // a shape: the parent's template reads its operands
  case RK_LOC:
  case RK_LOC4:
    if (k > 0) return callAreaSlot(slot, k - 1);
    if (cg_node **c = from(&n->t_left)) return c;
    return from(&n->t_right);
  case RK_LEFT:
    return k > 0 ? callAreaSlot(slot, k - 1) : from(&n->t_left);
  case RK_RIGHT:
    return from(&n->t_right);
  default:
    return nullptr;
  }
}

bool inCallArea(cg_node *n, uint32_t k) {
  return callAreaSlot(&n, k) != nullptr;
}

// False when the value of `first`, evaluated before `second`, lies in a
// call's parameter area and `second` makes a call.
bool survivesCalls(const cg_node *first, const cg_node *second) {
  cg_node *f = const_cast<cg_node *>(first);
  return !f->t_nrules || !inCallArea(f, f->t_nrules - 1) || empty(callClobbers(second));
}

// A value of 2 or more bytes that a call left in its parameter area, which
// the other operand's call may overwrite: the call is wrapped in CALLZAP,
// whose rules copy the value into a temporary of the current function
// right after the call. False when there is no such call to wrap (or it
// is wrapped already).
bool keepCallResult(cg_node **slot, const cg_node *other) {
  cg_node *n = *slot;
  if (!n || !n->t_nrules || survivesCalls(n, other)) return false;
  cg_node **c = callAreaSlot(slot, n->t_nrules - 1);
  if (!c || (*c)->t_op != CALL || typeSize((*c)->t_type) < 2) return false;
  cg_node *call = *c, *z = nodeNew();
  z->t_op = OP_CALLZAP;
  z->t_type = call->t_type;
  z->t_point = call->t_point;
  z->t_level = call->t_level;
  z->t_file = call->t_file;
  z->t_line = call->t_line;
  z->t_left = call;
  *c = z;
  // The failures remembered for the nodes above the call no longer hold.
  memo.clear();
  return true;
}

// Wanted set of an operand: the caller's want narrowed to the rule's wish.
const BitSet *narrow(const BitSet *want, uint32_t wish, bool inherit) {
  const BitSet *w = R(wish);
  if (!inherit) return w;
  if (empty(want)) return w;
  if (empty(w)) return want;
  const BitSet *x = I(want, w);
  return empty(x) ? w : x;
}

bool rangeOk(const cgrules::RuleRecord &r, const cg_node *n) {
  return n && n->t_op == CONST && n->t_val >= r.r_low && n->t_val <= r.r_high;
}

bool predsOk(const cgrules::RuleRecord &r, const cg_node *n) {
  if (r.r_flags & RF_RANGE) return rangeOk(r, n);
  for (uint32_t w : r.r_pred) {
    if (!w) break;
    const cg_node *t = (w & PRED_RIGHT) ? n->t_right : (w & PRED_LEFT) ? n->t_left : n;
    bool v = pred_eval(t, w & PRED_ID);
    if (v == ((w & PRED_NOT) != 0)) return false;
  }
  return true;
}

// The rule's look-ahead on an operand: some candidate exists, and a
// single-rule goal's own test holds.
bool lookAhead(uint32_t goal, const cg_node *opnd) {
  if (!opnd) return false;
  int v = ruleTransition(goal, opnd->t_op);
  if (!v) return false;
  if (goal >= cgen_generatedTables().ruleBase && v < 0) {
    const cgrules::RuleRecord &r = cgen_rule((uint32_t)-v);
    if (r.r_op < kFirstGoal && !predsOk(r, opnd)) return false;
  }
  return true;
}

uint32_t lastRet(const cg_node *n) {
  return n && n->t_nrules ? n->t_ret[n->t_nrules - 1] : 0;
}

// ---- operand matching of an operator rule ---------------------------------------
struct Cand {
  cg_node *node;
  const cgrules::RuleRecord *r;
  const BitSet *avail, *held, *want;
  const BitSet *lwant, *rwant, *opHeld;
  uint32_t own;
};

uint32_t matchOperands(Cand &c) {
  cg_node *n = c.node;
  const cgrules::RuleRecord &r = *c.r;
  if (!r.r_left) return 0;
  if (!r.r_right) return matchNode(n->t_left, r.r_left, c.avail, c.opHeld, c.lwant);
  cg_node *L = n->t_left, *Rt = n->t_right;
  if (dopetab[n->t_op] & SEQPT) n->t_flag |= NODELEFTREQ;
  bool leftReq = (n->t_flag & NODELEFTREQ) != 0;
  bool linherit = (r.r_flags & (RF_LINHERIT | RF_HOLDSCRATCH)) != 0;
  uint32_t s = 0;
  // Right first, then the left with the right's value protected.
  if (!leftReq) {
    s = matchNode(Rt, r.r_right, c.avail, c.opHeld, c.rwant);
    if (s == 0) {
      const BitSet *av, *hd, *wt;
      if (r.r_flags & RF_SAMEREG) {
        av = c.avail;
        hd = c.opHeld;
        wt = R(lastRet(Rt));
      } else {
        av = D(c.avail, Rt->t_hold);
        hd = D(c.opHeld, Rt->t_hold);
        wt = D(empty(c.lwant) ? av : c.lwant, Rt->t_keep);
      }
      if (!linherit) hd = U(hd, Rt->t_keep);
      uint32_t ls = matchNode(L, r.r_left, av, hd, wt);
      if (ls == 0 && !meets(L->t_clob, Rt->t_hold) && survivesCalls(Rt, L)) {
        n->t_flag &= ~NODELEFTFIRST;
        return 0;
      }
    }
    if (s == MATCH_NORULE) return s;
  }
  // The left alone, then the right after it.
  const BitSet *lw = D(c.lwant, Rt->t_hold);
  uint32_t ls = matchNode(L, r.r_left, c.avail, c.opHeld, lw);
  if (ls != 0) {
    if (lw == c.lwant) return ls;
    ls = matchNode(L, r.r_left, c.avail, c.opHeld, c.lwant);
    if (ls != 0) return ls;
  }
  const BitSet *hd = U(c.opHeld, L->t_keep);
  uint32_t rs = matchNode(Rt, r.r_right, D(c.avail, L->t_hold), hd, D(c.rwant, L->t_keep));
  if (rs == MATCH_NOREGS && !leftReq)
    rs = matchNode(Rt, r.r_right, c.avail, hd, D(c.rwant, L->t_clob));
  if (rs != 0) rs = matchNode(Rt, r.r_right, c.avail, hd, c.rwant);
  if (rs != 0) return rs;
  if (n->t_op == COLON) {
    n->t_flag |= NODELEFTFIRST;
    return 0;
  }
  if (!r.r_result && (r.r_flags & RF_LSHARE) && (r.r_flags & RF_RSHARE)) {
    n->t_flag |= NODELEFTFIRST;
    return 0;
  }
  // The operand computed second must leave the first one's value alone,
  // even in a register the result could share: that register is read
  // only after both operands are computed.
  auto apart = [](const cg_node *first, const cg_node *second) {
    return survivesCalls(first, second) && !meets(second->t_keep, first->t_hold) &&
           !meets(first->t_hold, second->t_clob);
  };
  if (!leftReq && apart(Rt, L)) {
    n->t_flag &= ~NODELEFTFIRST;
    return 0;
  }
  bool leftOk = !(n->t_flag & NODENOTLEFT);
  if (leftOk && apart(L, Rt)) {
    n->t_flag |= NODELEFTFIRST;
    return 0;
  }
  // Neither order keeps the first operand's value (it lies where the other
  // operand's code, a call, writes): the first operand again, wanting none
  // of those registers (a memory temporary where the class has one), then
  // the other beside it.
  for (bool leftFirst : {true, false}) {
    if (leftFirst ? !leftOk : leftReq) continue;
    cg_node *A = leftFirst ? L : Rt, *B = leftFirst ? Rt : L;
    uint32_t ga = leftFirst ? r.r_left : r.r_right, gb = leftFirst ? r.r_right : r.r_left;
    const BitSet *wa = leftFirst ? c.lwant : c.rwant, *wb = leftFirst ? c.rwant : c.lwant;
    const BitSet *aw = D(empty(wa) ? c.avail : wa, B->t_clob);
    if (empty(I(aw, allRegs())) || matchNode(A, ga, c.avail, c.opHeld, aw) != 0) continue;
    if (matchNode(B, gb, D(c.avail, A->t_hold), U(c.opHeld, A->t_keep), D(wb, A->t_keep)) != 0)
      continue;
    if (!apart(A, B)) continue;
    if (leftFirst)
      n->t_flag |= NODELEFTFIRST;
    else
      n->t_flag &= ~NODELEFTFIRST;
    return 0;
  }
  // A wide call result the other operand's call would overwrite: copied
  // out of the call's parameter area, then both orders are tried again.
  if ((leftOk && keepCallResult(&n->t_left, n->t_right)) ||
      (!leftReq && keepCallResult(&n->t_right, n->t_left)))
    return matchOperands(c);
  return MATCH_BADREGS;
}

// The own result register after the operands.
uint32_t chooseOwn(Cand &c, uint32_t kind, bool chain) {
  cg_node *n = c.node;
  const cgrules::RuleRecord &r = *c.r;
  const BitSet *use = treeRegUse(n);
  if (n->t_left) use = U(U(use, n->t_left->t_keep), n->t_left->t_hold);
  if (n->t_right) use = U(U(use, n->t_right->t_keep), n->t_right->t_hold);
  const BitSet *H = c.held;
  if (n->t_right && !(r.r_flags & RF_RSHARE)) H = U(H, n->t_right->t_keep);
  if (r.r_left && n->t_left) H = U(c.held, n->t_left->t_keep);
  if (chain) H = U(H, n->t_keep);
  // A fixed scratch register of the rule is written while the result is
  // live (a shift's loop counter beside the value it shifts): the result
  // never takes it.
  if (isMachineReg(r.r_scratch)) H = U(H, R(r.r_scratch));
  if (r.r_flags & RF_LSHARE) {
    uint32_t x = reg_choose(c.avail, use, kind == RK_OWN ? c.want : nullptr, r.r_result, false);
    if (x && (!r.r_right || (r.r_flags & RF_RSHARE) || !reg_setMeets(n->t_right->t_hold, x)))
      return x;
  }
  const BitSet *cands = D(c.avail, H);
  if (r.r_flags & RF_LSHARE) {
    if (meets(use, R(r.r_result)))
      cands = (r.r_right && !(r.r_flags & RF_RSHARE)) ? D(use, n->t_right->t_hold) : use;
  } else {
    cands = D(cands, use);
    if (r.r_right && n->t_right)
      cands = (r.r_flags & RF_RSHARE) ? U(cands, n->t_right->t_hold) : D(cands, n->t_right->t_hold);
  }
  uint32_t x = kind == RK_OWN ? reg_choose(cands, nullptr, c.want, r.r_result, true)
                              : reg_selectInClass(cands, r.r_result);
  if (!x) addConflicts(R(r.r_result));
  return x;
}

// After a chain rule's inner match: the rule's own register must still be
// free beside what the inner cover holds. When it is not, the node is
// matched again, its own registers taken from those still free (all of
// avail for a class), wanting none of the register a free choice would
// take; a failure is status 2.
uint32_t chainFeasible(cg_node *node, const cgrules::RuleRecord &r, uint32_t kind,
                       const BitSet *avail, const BitSet *held, const BitSet *want,
                       uint32_t before) {
  if (!r.r_result || r.r_result >= TEMPREG) return 0;
  const BitSet *cands = avail;
  if (!(r.r_flags & RF_LSHARE)) cands = D(D(cands, node->t_hold), node->t_keep);
  const BitSet *w = kind == RK_OWN ? want : nullptr;
  if (reg_choose(cands, nullptr, w, r.r_result, true)) return 0;
  uint32_t found = reg_choose(avail, nullptr, nullptr, r.r_result, true);
  const BitSet *space = reg_classHasTemp(r.r_result) || r.r_result > REG_LAST ? avail : cands;
  node->t_nrules = before;
  uint32_t st = matchNode(node, r.r_op, space, held, found ? D(avail, R(found)) : nullptr);
  if (!st && reg_choose(D(D(space, node->t_hold), node->t_keep), nullptr, w, r.r_result, true))
    return 0;
  node->t_nrules = before;
  return MATCH_NOREGS;
}

void storeMemo(const MemoKey &k, uint32_t s) {
  memo[k] = {s, s == MATCH_NOREGS ? conflicts : nullptr};
}

// Arguments of a call, matched before the node.
uint32_t matchArgs(cg_node *node, uint32_t goal, const BitSet *avail, const BitSet *held,
                   const BitSet *want, const MemoKey &key) {
  Vector *args = node->t_args;
  const BitSet *wa = avail, *wh = held;
  for (uint32_t i = 0; i < vec_size(args); i++) {
    cg_node *a = (cg_node *)vec_elementAt(args, i);
    a->t_flag &= ~NODEPLACED;
    const BitSet *saved = conflicts;
    conflicts = nullptr;
    uint32_t s;
    if (a->t_op == ASSIGN && a->t_left && a->t_left->t_op == REG &&
        !bitset_containsAll(wa, a->t_left->t_reads)) {
      addConflicts(a->t_left->t_reads);
      s = MATCH_NOREGS;
    } else {
      s = matchNode(a, goal, wa, wh, want);
    }
    if (s == 0) {
      conflicts = U(conflicts, saved);
      wa = D(wa, a->t_hold);
      wh = U(wh, a->t_keep);
      continue;
    }
    if (s != MATCH_NOREGS || i == 0) {
      conflicts = U(conflicts, saved);
      if (s == MATCH_NOREGS) node->t_goal = goal;
      storeMemo(key, s);
      return s;
    }
    // Reordering: try the failing argument before the previous one.
    const BitSet *ra = avail;
    for (uint32_t j = 0; j + 1 < i; j++) {
      cg_node *e = (cg_node *)vec_elementAt(args, j);
      if (!(e->t_flag & NODEPLACED)) ra = D(ra, e->t_hold);
    }
    cg_node *prev = (cg_node *)vec_elementAt(args, i - 1);
    if (meets(prev->t_hold, conflicts) && matchNode(a, goal, ra, wh, want) == 0 &&
        !meets(a->t_hold, prev->t_clob)) {
      vec_setAt(args, a, i - 1);
      vec_setAt(args, prev, i);
      conflicts = U(conflicts, saved);
      wa = D(ra, a->t_hold);
      wh = U(wh, a->t_keep);
      i--; // match the former previous argument at position i
      // Re-match it at its new place.
      s = matchNode(prev, goal, wa, wh, want);
      if (s == 0) {
        wa = D(wa, prev->t_hold);
        wh = U(wh, prev->t_keep);
        i++;
        continue;
      }
    }
    node->t_goal = goal;
    conflicts = U(conflicts, saved);
    storeMemo(key, MATCH_NOREGS);
    return MATCH_NOREGS;
  }
  return 0;
}

} // namespace

// ---- public matcher state ------------------------------------------------------
cg_symbol *cg_curFunction;

const BitSet *match_conflicts(void) {
  return conflicts;
}
bool match_callConflict(void) {
  return callConflict;
}
uint32_t match_currentRule(void) {
  return curRule;
}
bool match_inRewrite(void) {
  return inRewrite;
}
uint64_t match_treeCount(void) {
  return treeCount;
}
void match_setFunctionRegs(const BitSet *regs) {
  fnRegs = regs;
}
const BitSet *match_functionClobbers(void) {
  return fnClobbers;
}
void match_resetFunction(void) {
  fnClobbers = nullptr;
}

// ---- tree preparation and register bookkeeping -----------------------------------
void prepareTree(cg_node *t) {
  if (!t) return;
  t->t_nrules = 0; // the rules of an earlier match (a rewrite, a measure) are void
  prepareTree(t->t_left);
  prepareTree(t->t_right);
  const BitSet *reads = nullptr;
  if (t->t_op == REG) {
    reads = R((uint32_t)t->t_val);
  } else if (t->t_op == ID) {
    reads = nullptr; // register variables do not exist on these cores yet
  } else {
    if (t->t_left) reads = U(reads, t->t_left->t_reads);
    if (t->t_right) reads = U(reads, t->t_right->t_reads);
  }
  uint32_t h = 1;
  if (t->t_left && t->t_right) {
    h = t->t_left->t_height + 1;
    if (t->t_right->t_height + 1 >= h) h = t->t_right->t_height + 1;
  } else if (t->t_left) {
    h = t->t_left->t_height + (t->t_op == OP_ADDR ? 0 : 1);
  }
  if (t->t_args)
    for (uint32_t i = 0; i < vec_size(t->t_args); i++) {
      cg_node *a = (cg_node *)vec_elementAt(t->t_args, i);
      prepareTree(a);
      reads = U(reads, a->t_reads);
    }
  t->t_reads = reads;
  t->t_height = h;
}

const BitSet *treeRegUse(cg_node *n) {
  if (!n) return nullptr;
  if (n->t_nrules) return n->t_hold;
  const BitSet *h = nullptr, *k = nullptr;
  for (cg_node *o : {n->t_left, n->t_right}) {
    if (!o) continue;
    if (!o->t_nrules) treeRegUse(o);
    h = U(h, o->t_hold);
    k = U(k, o->t_keep);
  }
  n->t_hold = h;
  n->t_keep = k;
  return h;
}

void setNodeRegs(cg_node *n) {
  uint32_t k = n->t_nrules - 1;
  const cgrules::RuleRecord &r = cgen_rule(n->t_rules[k]);
  const BitSet *srcHold, *srcKeep;
  uint32_t srcRet;
  if ((r.r_op < kFirstGoal && !r.r_left) || k > 0) {
    srcHold = n->t_hold;
    srcKeep = n->t_keep;
    srcRet = k > 0 ? n->t_ret[k - 1] : 0;
  } else {
    srcHold = n->t_left ? n->t_left->t_hold : nullptr;
    srcKeep = n->t_left ? n->t_left->t_keep : nullptr;
    srcRet = lastRet(n->t_left);
  }
  const BitSet *hold = nullptr, *kp = nullptr;
  if (r.r_flags & RF_LINHERIT) {
    hold = srcHold;
    kp = srcKeep;
  }
  if ((r.r_flags & RF_SRCREG) && isMachineReg(srcRet)) hold = U(hold, R(srcRet));
  if ((r.r_flags & RF_RINHERIT) && n->t_right) {
    hold = U(hold, n->t_right->t_hold);
    kp = U(kp, n->t_right->t_keep);
  }
  if ((r.r_flags & RF_RREG) && isMachineReg(lastRet(n->t_right)))
    hold = U(hold, R(lastRet(n->t_right)));
  if ((r.r_flags & RF_OWNREG) && isMachineReg(n->t_xreg[k])) hold = U(hold, R(n->t_xreg[k]));
  if ((r.r_flags & RF_HOLDSCRATCH) && isMachineReg(n->t_yreg[k])) kp = U(kp, R(n->t_yreg[k]));
  if ((r.r_flags & RF_VARREG) && n->t_op == REG) hold = U(hold, R((uint32_t)n->t_val));
  if (r.r_flags & RF_LOCREGS) hold = U(hold, regused(n, k));
  // An operand designated through indf needs fsr until it is used: the
  // other operand's code must not move fsr in between.
  if (r.r_nloc && !strcmp(cgen_ruleLoc(n->t_rules[k], 0), "indf")) hold = U(hold, R(REG_FSR0));
  n->t_hold = hold;
  n->t_keep = kp;
}

uint32_t resultRegister(cg_node *n, uint32_t k) {
  const cgrules::RuleRecord &r = cgen_rule(n->t_rules[k]);
  switch (r.r_flags & RK_MASK) {
  case RK_LEFT:
    return k > 0 ? n->t_ret[k - 1] : lastRet(n->t_left);
  case RK_RIGHT:
    return lastRet(n->t_right);
  case RK_OWN:
    return n->t_xreg[k];
  case RK_SCRATCH:
    return n->t_yreg[k];
  case RK_NONE:
    return 0;
  case RK_NODE:
    if (n->t_op == REG) return (uint32_t)n->t_val;
    alert_num(703);
    alert_num(704);
    return 0;
  default: {
    uint32_t last = 0;
    const BitSet *named = regusedLast(n, k, &last);
    const char *loc = cgen_ruleLoc(n->t_rules[k], 0);
    const char *semi = loc ? strchr(loc, ';') : nullptr;
    if ((semi && strchr(semi, ':')) || bitset_queryEqual(named, R(last))) return last;
    if (n->t_xreg[k] && reg_setCovers(named, n->t_xreg[k])) return n->t_xreg[k];
    return last;
  }
  }
}

// ---- the matcher -------------------------------------------------------------------
uint32_t matchNode(cg_node *node, uint32_t goal, const BitSet *avail, const BitSet *held,
                   const BitSet *want) {
  if (!node) return MATCH_NORULE;
  if (depth++ > 1000) alert_num(701);
  struct Depth {
    ~Depth() { depth--; }
  } dguard;
  avail = reg_internSet(avail);
  held = reg_internSet(held);
  want = reg_internSet(want);
  MemoKey key{node->t_serial, goal, avail, held, want};
  auto m = memo.find(key);
  if (m != memo.end()) {
    if (m->second.status == MATCH_NOREGS) addConflicts(m->second.conflicts);
    return m->second.status;
  }
  if (node->t_args) {
    uint32_t s = matchArgs(node, goal, avail, held, want, key);
    if (s) return s;
  }
  int v = ruleTransition(goal, node->t_op);
  if (!v) {
    storeMemo(key, MATCH_NORULE);
    return MATCH_NORULE;
  }
  const BitSet *w = I(want, allRegs());
  if (!empty(w) && !meets(w, avail) && !meets(w, node->t_reads)) {
    if (empty(conflicts)) conflicts = want;
    storeMemo(key, MATCH_NOREGS);
    return MATCH_NOREGS;
  }
  uint32_t s = 0;
  cg_candidates it = cgen_candidates(v);
  uint32_t nr = node->t_nrules;
  bool succeeded = false;
  for (uint32_t rn = cgen_nextCandidate(&it); rn; rn = cgen_nextCandidate(&it)) {
    if (nr >= 9) { // a tenth rule cannot be recorded
      s |= MATCH_NORULE;
      break;
    }
    node->t_nrules = nr;
    node->t_rules[nr] = (uint16_t)rn;
    curRule = rn;
    const cgrules::RuleRecord &r = cgen_rule(rn);
    uint32_t kind = r.r_flags & RK_MASK;
    bool chain = r.r_op >= kFirstGoal;
    if ((cg_mode & r.r_cond) != r.r_cond) {
      s |= MATCH_NORULE;
      continue;
    }
    if (!chain && r.r_left &&
        (!lookAhead(r.r_left, node->t_left) ||
         (r.r_right && !lookAhead(r.r_right, node->t_right)))) {
      s |= MATCH_NORULE;
      continue;
    }
    if (!predsOk(r, node)) {
      s |= MATCH_NORULE;
      continue;
    }
    const BitSet *clob = reg_maskSet(r.r_clobber);
    if (!bitset_containsAll(avail, clob)) {
      addConflicts(D(clob, avail));
      s |= MATCH_NOREGS;
      continue;
    }
    if (r.r_result && !reg_classHasTemp(r.r_result) && !meets(R(r.r_result), avail)) {
      addConflicts(R(r.r_result));
      s |= meets(held, R(r.r_result)) ? MATCH_BADREGS : MATCH_NOREGS;
      continue;
    }
    if ((r.r_flags & RF_CALL) && !bitset_containsAll(avail, I(callRegs(node), allRegs()))) {
      node->t_goal = goal;
      addConflicts(I(callRegs(node), allRegs()));
      callConflict = true;
      s |= MATCH_NOREGS;
      break;
    }
    if (kind == RK_NODE && node->t_op == REG && !empty(want) &&
        !reg_setMeets(want, (uint32_t)node->t_val)) {
      s |= MATCH_BADREGS;
      continue;
    }
    Cand c{node, &r, avail, held, want, nullptr, nullptr, nullptr, 0};
    c.lwant = narrow(want, r.r_lwant, kind == RK_LEFT || (r.r_flags & RF_LINHERIT));
    c.rwant = narrow(want, r.r_rwant, kind == RK_RIGHT || (r.r_flags & RF_RINHERIT));
    if (kind == RK_OWN) c.lwant = c.rwant = nullptr;
    const BitSet *scratch = R(r.r_scratch);
    if (r.r_scratch && !meets(scratch, held)) {
      const BitSet *sa = empty(want) ? avail : I(avail, want);
      if (!meets(scratch, sa) && !reg_classHasTemp(r.r_scratch)) {
        addConflicts(scratch);
        s = MATCH_BADREGS;
        continue;
      }
    }
    if (r.r_result) {
      c.own = kind == RK_OWN ? reg_chooseWanted(avail, r.r_result, want)
                             : reg_selectInClass(avail, r.r_result);
      if (!c.own) {
        addConflicts(R(r.r_result));
        if (kind == RK_OWN)
          s |= meets(avail, want) ? MATCH_BADREGS : MATCH_NOREGS;
        else
          s |= meets(held, R(r.r_result)) ? MATCH_NOREGS : MATCH_BADREGS;
        continue;
      }
    }
    const BitSet *ownSet = isMachineReg(c.own) ? R(c.own) : nullptr;
    const BitSet *base = U(avail, node->t_reads);
    if (empty(c.lwant)) c.lwant = (r.r_flags & RF_LSHARE) ? base : D(D(base, ownSet), scratch);
    if (empty(c.rwant)) c.rwant = (r.r_flags & RF_RSHARE) ? base : D(D(base, ownSet), scratch);
    c.opHeld = (r.r_flags & (RF_LINHERIT | RF_HOLDSCRATCH)) ? held : nullptr;
    c.opHeld = U(c.opHeld, scratch);
    if (!(r.r_flags & RF_LSHARE)) c.opHeld = D(c.opHeld, ownSet);
    if (r.r_flags & RF_SAMEREG) {
      if (empty(c.lwant)) c.lwant = c.rwant;
      if (empty(c.rwant)) c.rwant = c.lwant;
    }
    uint32_t os;
    if (!chain) {
      node->t_nrules = 0;
      node->t_clob = node->t_hold = node->t_keep = nullptr;
      node->t_flag &= ~NODELEFTFIRST;
      os = matchOperands(c);
      // An operator rule is the node's first: rules recorded by an earlier
      // try of this node (for another goal) are void, and the index the
      // candidate was noted at above may have been past them.
      nr = 0;
      node->t_rules[0] = (uint16_t)rn;
    } else {
      uint32_t before = node->t_nrules;
      os = matchNode(node, r.r_op, avail, c.opHeld, c.lwant);
      if (!os && (os = chainFeasible(node, r, kind, avail, c.opHeld, want, before)))
        addConflicts(R(r.r_result));
      nr = node->t_nrules;
    }
    if (os) {
      s |= os;
      nr = chain ? nr : 0;
      if (chain) node->t_nrules = nr;
      continue;
    }
    if (chain) {
      // The chained match may have recorded rules: record this one on top.
      nr = node->t_nrules;
      if (nr >= 9) {
        s |= MATCH_NORULE;
        break;
      }
      node->t_rules[nr] = (uint16_t)rn;
    }
    uint32_t own = 0;
    if (r.r_result) {
      own = chooseOwn(c, kind, chain);
      if (!own) {
        s |= MATCH_BADREGS;
        if (chain) node->t_nrules = nr;
        continue;
      }
    }
    uint32_t k = nr;
    node->t_xreg[k] = own;
    node->t_nrules = k + 1;
    uint32_t yreg = 0;
    if (r.r_scratch) {
      yreg = reg_selectInClass(c.opHeld, r.r_scratch);
      if (!yreg) yreg = reg_selectInClass(U(D(avail, node->t_hold), node->t_keep), r.r_scratch);
      if (!yreg) {
        node->t_nrules = k;
        s |= MATCH_BADREGS;
        continue;
      }
    }
    node->t_yreg[k] = yreg;
    uint32_t ret = resultRegister(node, k);
    if (!ret && node->t_op == REG) ret = (uint32_t)node->t_val;
    node->t_ret[k] = ret;
    if ((kind == RK_NONE && isTempReg(r.r_result)) ||
        (isMachineReg(ret) && isTempReg(r.r_result) && kind != RK_OWN)) {
      node->t_nrules = k;
      s |= MATCH_NOREGS;
      continue;
    }
    setNodeRegs(node);
    if (isMachineReg(own)) node->t_clob = U(node->t_clob, R(own));
    node->t_clob = U(node->t_clob, scratch);
    if (r.r_flags & RF_CALL) node->t_clob = U(node->t_clob, callRegs(node));
    if (!chain) {
      if (node->t_left) node->t_clob = U(node->t_clob, node->t_left->t_clob);
      if (node->t_right) node->t_clob = U(node->t_clob, node->t_right->t_clob);
    }
    if (empty(want) || !isMachineReg(ret) || reg_setMeets(want, ret)) {
      succeeded = true;
      break;
    }
    if (empty(conflicts)) conflicts = want;
    node->t_nrules = k;
    s |= MATCH_BADREGS;
  }
  if (succeeded) {
    const cgrules::RuleRecord &r = cgen_rule(node->t_rules[node->t_nrules - 1]);
    node->t_clob = U(U(node->t_clob, reg_maskSet(r.r_clobber)), node->t_reads);
    if (node->t_op == CALLARGS && node->t_args)
      for (uint32_t i = 0; i < vec_size(node->t_args); i++) {
        cg_node *a = (cg_node *)vec_elementAt(node->t_args, i);
        node->t_clob = U(node->t_clob, a->t_clob);
        node->t_hold = U(node->t_hold, a->t_hold);
        node->t_keep = U(node->t_keep, a->t_keep);
      }
    return 0;
  }
  node->t_nrules = nr;
  uint32_t st;
  if (s == 0)
    st = MATCH_UNTRIED;
  else if (s & ~MATCH_NORULE)
    st = s & ~MATCH_NORULE;
  else
    st = MATCH_NORULE;
  if (empty(held) && !empty(want)) {
    st &= ~MATCH_BADREGS;
    if (!st) st = MATCH_NOREGS;
  }
  if (node->t_op == OP_ADDR && !empty(node->t_reads)) addConflicts(node->t_reads);
  storeMemo(key, st);
  return st;
}

uint32_t matchTree(cg_node *tree, uint32_t goal, const BitSet *regs) {
  treeCount++;
  memo.clear();
  if (!tree || tree->t_op == OP_ASM) return 0;
  setDiag(tree);
  prepareTree(tree);
  conflicts = nullptr;
  callConflict = false;
  // A statement the front end's call shapes cannot cover, or must not (an
  // argument of another size than its parameter): a copy with its calls'
  // arguments placed one by one (the reader's argument placement) takes
  // its place when that copy can be covered.
  bool mustPlace = goal == cgrules::kStmtGoal && treeArgsMustBePlaced(tree);
  uint32_t s = mustPlace ? 1 : matchNode(tree, goal, regs, nullptr, nullptr);
  if (s && goal == cgrules::kStmtGoal) {
    if (cg_node *placed = treeArgsPlaced(tree)) {
      memo.clear();
      prepareTree(placed);
      conflicts = nullptr;
      callConflict = false;
      if (matchNode(placed, goal, regs, nullptr, nullptr) == 0) {
        treeAdopt(tree, placed);
        return 0;
      }
      treeFree(placed);
      memo.clear();
      conflicts = nullptr;
      callConflict = false;
      if (!mustPlace) s = matchNode(tree, goal, regs, nullptr, nullptr);
    }
  }
  return s;
}

// ---- emission --------------------------------------------------------------------------
namespace {

void emitRules(cg_node *n) {
  bool first = true;
  for (uint32_t k = 0; k < n->t_nrules; k++) {
    if (n->t_xreg[k] >= TEMPREG && !asm_muted()) n->t_xreg[k] = tmpl_tempSlot(n, n->t_xreg[k]);
    if (n->t_ret[k] >= TEMPREG) n->t_ret[k] = resultRegister(n, k);
    uint32_t rn = n->t_rules[k];
    const cgrules::RuleRecord &r = cgen_rule(rn);
    const char *t = r.r_template;
    if (!t || !*t) continue;
    if (r.r_flags & RF_NOTABLE) alert_numOnce(1395, rn);
    if (first) bankTrackCallPtr(n);
    if (strncmp(t, "#error", 6) == 0) {
      if (!asm_muted()) alert_num(1137, t);
      continue;
    }
    expandTemplateLine(n, t, k);
    if (first) bankTrackCall(n);
    first = false;
  }
}

} // namespace

void emitTree(cg_node *n) {
  if (!n) return;
  bool nested = dopetab[n->t_op] & FLOW;
  if (nested) uindex++;
  if (n->t_args) {
    // An argument whose value is placed before the next ones keeps its
    // registers through the writer's push and pop hooks.
    uint32_t count = vec_size(n->t_args);
    for (uint32_t i = 0; i < count; i++) {
      cg_node *a = (cg_node *)vec_elementAt(n->t_args, i);
      emitTree(a);
      if (a->t_flag & NODEPLACED) pushRegs(a->t_hold, true);
    }
    for (uint32_t i = count; i-- > 0;) {
      cg_node *a = (cg_node *)vec_elementAt(n->t_args, i);
      if (a->t_flag & NODEPLACED) popRegs(a->t_hold, true);
    }
    emitTree(n->t_left);
  } else if (n->t_left && n->t_right) {
    // The selected bank after a logical operator or a conditional value
    // is what both of its paths agree on.
    bool logical = n->t_op == OP_ANDAND || n->t_op == OP_OROR, colon = n->t_op == COLON;
    bank_state before{bankKnown, bankValues};
    bool lf = n->t_flag & NODELEFTFIRST;
    cg_node *one = lf ? n->t_left : n->t_right;
    uint32_t temps = tmpl_tempsUsed();
    emitTree(one);
    bool keep = one->t_flag & NODEPLACED;
    if (keep) pushRegs(one->t_hold, true);
    bank_state first{bankKnown, bankValues};
    if (colon) {
      bankKnown = before.known;
      bankValues = before.values;
      // A value that fills a whole memory temporary: both branches write it.
      if (n->t_nrules && n->t_xreg[0] == TEMPREG) tmpl_setTempsUsed(temps);
    }
    emitTree(lf ? n->t_right : n->t_left);
    if (keep) popRegs(one->t_hold, true);
    if (logical || colon) {
      bank_state m = bankTrackMerge(bank_state{bankKnown, bankValues}, first);
      bankKnown = m.known;
      bankValues = m.values;
    }
  } else {
    emitTree(n->t_left);
  }
  if (n->t_op == OP_ASM) tmpl_writeInline(n);
  emitRules(n);
  if (n->t_args)
    for (uint32_t i = 0; i < vec_size(n->t_args); i++)
      emitAfterTemplates((cg_node *)vec_elementAt(n->t_args, i));
  if (n->t_left && n->t_right && !(n->t_flag & NODELEFTFIRST)) {
    emitAfterTemplates(n->t_right);
    emitAfterTemplates(n->t_left);
  } else {
    emitAfterTemplates(n->t_left);
    emitAfterTemplates(n->t_right);
  }
  if (nested && uindex) uindex--;
}

uint32_t tmpl_uindex(void) {
  return uindex;
}

void emitMatchedTree(cg_node *t) {
  if (!t) return;
  if (!asm_muted()) {
    tmpl_resetTemps();
    syncPsect(false);
    if (t->t_comment) {
      asm_printf("%s", t->t_comment);
      size_t l = strlen(t->t_comment);
      if (!l || t->t_comment[l - 1] != '\n') asm_newline();
      t->t_comment = nullptr;
    }
  }
  emitTree(t);
  if (t->t_op == LABEL && t->t_left && t->t_left->t_op == ID && t->t_left->t_sym)
    t->t_left->t_sym->s_flags |= 2;
  fnClobbers = U(fnClobbers, t->t_clob);
}

namespace {
// Calls of recursive functions mark their subtrees; a binary node whose
// operands both hold registers warns (2033) when the operand evaluated
// second makes such a call: it may clobber what the first one holds.
bool markRecursive(cg_node *n) {
  if (!n) return false;
  bool mark = false;
  if (n->t_op == CALL && n->t_left && n->t_left->t_op == ID && n->t_left->t_sym &&
      (n->t_left->t_sym->s_track & 0x80000000u))
    mark = true;
  bool l = markRecursive(n->t_left), r = markRecursive(n->t_right);
  if (n->t_args)
    for (uint32_t i = 0; i < vec_size(n->t_args); i++)
      mark |= markRecursive((cg_node *)vec_elementAt(n->t_args, i));
  if (n->t_left && n->t_right && !empty(n->t_left->t_hold) && !empty(n->t_right->t_hold) &&
      ((n->t_flag & NODELEFTFIRST) ? r : l))
    alert_numOnce(2033);
  mark |= l || r;
  if (mark) n->t_flag |= NODERECURSIVE;
  return mark;
}

// A function's label: the label hook of these cores writes nothing; the
// source position of the function is written and its temporary area
// becomes the current one.
void functionLabel(cg_node *t) {
  cg_symbol *fn = t->t_left->t_sym;
  if (!asm_muted())
    emitLineInfo(t->t_line ? t->t_line : fn->s_line, t->t_file ? t->t_file : fn->s_filename, false);
  tmpl_startFunction(fn);
}

bool isFunctionLabel(const cg_node *t) {
  return t->t_op == LABEL && t->t_left && t->t_left->t_op == ID && t->t_left->t_sym &&
         t->t_left->t_sym->s_type && typeIsFtn(t->t_left->t_sym->s_type);
}
} // namespace

void genStatement(cg_node *t) {
  if (!t || t->t_op == EMPTY) return;
  setDiag(t);
  if (matchTree(t, cgrules::kStmtGoal, fnRegs ? fnRegs : reg_freeSet()) != 0) {
    alert_numOnce(712);
    return;
  }
  if (!asm_muted() && cg_curFunction && (cg_curFunction->s_track & 0x80000000u)) markRecursive(t);
  if (isFunctionLabel(t)) functionLabel(t);
  emitMatchedTree(t);
  // The function's frame holds the temporaries its statements were sized
  // for; a statement taking more would overwrite what lies beyond.
  cg_symbol *fn = cg_curFunction;
  if (!asm_muted() && fn && !tmpl_tempAreaPinned() && tmpl_tempsUsed() > fn->s_tempsize)
    alert_numOnce(1358, symGetName(fn), tmpl_tempsUsed());
}

uint32_t match_tempBytes(cg_node *t) {
  if (!t || t->t_op == EMPTY) return 0;
  return matchTree(t, cgrules::kStmtGoal, fnRegs ? fnRegs : reg_freeSet()) ? 0 : tmpl_tempBytes(t);
}

uint32_t match_funcTempBytes(cg_symbol *fn) {
  if (!fn || !fn->s_func) return 0;
  cg_symbol *saved = cg_curFunction;
  cg_curFunction = fn;
  uint32_t most = 0;
  auto measure = [&most](Vector *trees) {
    for (uint32_t i = 0; trees && i < vec_size(trees); i++) {
      uint32_t n = match_tempBytes((cg_node *)vec_elementAt(trees, i));
      if (n > most) most = n;
    }
  };
  measure(fn->s_func->f_trees);
  for (uint32_t b = 0; fn->s_func->f_blocks && b < vec_size(fn->s_func->f_blocks); b++)
    measure(((basic_block *)vec_elementAt(fn->s_func->f_blocks, b))->b_stmts);
  cg_curFunction = saved;
  return most;
}

// ---- rewriting -------------------------------------------------------------------
namespace {
pc_stream rewriteStream(cg_node *context, const char *text) {
  pc_stream s{};
  s.text = text;
  s.remaining = -1;
  s.context = context;
  return s;
}
// Statements of a rewrite text.
void parseRewriteText(cg_node *context, const char *text) {
  pc_stream s = rewriteStream(context, text);
  parsePcode(&s, false);
}
cg_node *parseRewriteExpr(cg_node *context, const char *text) {
  pc_stream s = rewriteStream(context, text);
  return getexpr(&s);
}
} // namespace

cg_node *applyRewrite(cg_node *t) {
  if (!t) return nullptr;
  setDiag(t);
  if (!mayRewrite(t)) return nullptr;
  if (matchTree(t, cgrules::kRewriteGoal, allRegs()) != 0) {
    if (t->t_right) {
      if (cg_node *x = applyRewrite(t->t_right)) {
        t->t_right = x;
        return t;
      }
    }
    if (t->t_args)
      for (uint32_t i = 0; i < vec_size(t->t_args); i++)
        if (cg_node *x = applyRewrite((cg_node *)vec_elementAt(t->t_args, i))) {
          vec_setAt(t->t_args, x, i);
          return t;
        }
    if (t->t_left) {
      if (cg_node *x = applyRewrite(t->t_left)) {
        t->t_left = x;
        return t;
      }
    }
    return nullptr;
  }
  uint32_t rn = t->t_rules[t->t_nrules - 1];
  const cgrules::RuleRecord &r = cgen_rule(rn);
  const char *loc = cgen_ruleLoc(rn, 0);
  if (r.r_template && *r.r_template) parseRewriteText(t, expandRewrite(t, r.r_template));
  if (!loc || !*loc) return nullptr;
  const char *text = expandRewrite(t, loc);
  if (!*text) return nullptr;
  cg_node *n = parseRewriteExpr(t, text);
  if (!n) return nullptr;
  n->t_comment = t->t_comment;
  t->t_comment = nullptr;
  const char *after = r.r_after && *r.r_after ? expandRewrite(t, r.r_after) : nullptr;
  treeFree(t);
  if (after) parseRewriteText(n, after);
  return n;
}

cg_node *rewriteTree(cg_node *t) {
  if (!t || t->t_op == OP_ASM) return t;
  inRewrite = true;
  t = treeRewrite(t);
  for (uint32_t count = 0;;) {
    cg_node *n = applyRewrite(t);
    if (!n) break;
    if (++count >= 30) alert_num(1059);
    t = treeRewrite(n);
  }
  t = treeRewrite(t);
  inRewrite = false;
  return t;
}
