// Constant replacement on small functions made of blocks: reads before and
// after sets, compound assignments, the budget, reads that must stay,
// constant conditions, identical blocks and dead single stores.  Trees are
// compared in the dump's notation.
#include "optim2/optim2test.h"
#include "reg.h"

namespace {
cg_symbol *var(const char *name, uint32_t storage = ST_STATIC, uint64_t quals = 0) {
  return o2_var(name, storage, quals);
}
cg_node *bin(uint32_t op, cg_node *l, cg_node *r, cg_type *t = nullptr) {
  return o2_bin(op, l, r, t);
}
cg_type *uc(void) {
  return o2_uc();
}
cg_node *id(cg_symbol *s) {
  return nodeId(s);
}
cg_node *k(int64_t v) {
  return o2_k(v);
}
cg_node *set(cg_symbol *x, cg_node *r) {
  return bin(ASSIGN, id(x), r);
}

// A function of blocks in a chain (each falls through to the next) unless
// edges are given.
struct Func {
  func_rec f{};
  std::vector<basic_block *> b;
  explicit Func(std::vector<std::vector<cg_node *>> code) {
    f.f_blocks = vec_newDefault();
    for (auto &c : code) {
      basic_block *bb = o2_block(&f);
      for (cg_node *t : c)
        vec_add(bb->b_stmts, t);
      b.push_back(bb);
    }
    for (size_t i = 0; i + 1 < b.size(); i++) {
      vec_add(b[i]->b_succ, b[i + 1]);
      b[i]->b_next = b[i + 1];
    }
  }
  void vars(std::vector<cg_symbol *> vs) {
    f.f_vars = vec_newDefault();
    for (cg_symbol *v : vs)
      vec_add(f.f_vars, v);
    blockVarsRebuild(&f);
    blockLinkPreds(&f);
  }
  bool run() {
    constApplyBudget(&f);
    constRecordFunc(&f);
    varDataFlow(&f);
    return constReplaceBlocks(&f);
  }
  std::string text(size_t block) const {
    std::string out;
    for (uint32_t i = 0; i < vec_size(b[block]->b_stmts); i++)
      out += (i ? " | " : "") +
             std::string(dumpTreeText((cg_node *)vec_elementAt(b[block]->b_stmts, i)));
    return out;
  }
};

std::string texts(std::vector<cg_node *> trees) {
  std::string out;
  for (size_t i = 0; i < trees.size(); i++) {
    out += (i ? " | " : "") + std::string(dumpTreeText(trees[i]));
    treeFree(trees[i]);
  }
  return out;
}

cg_node *partial_set(cg_symbol *x, cg_symbol *c, int64_t v) {
  return bin(OP_ANDAND, id(c), set(x, k(v)));
}
} // namespace

// Reads before and after sets within one block, with x known on entry.
TEST(Optim2Replace, ReadsAroundSets) {
  cg_symbol *x = var("_rx"), *y = var("_ry"), *z = var("_rz"), *w = var("_rw"), *c = var("_rc");
  struct Row {
    const char *name;
    std::vector<cg_node *> block, expect;
  } rows[] = {
      {"set between reads",
       {set(y, id(x)), set(x, k(7)), set(z, id(x))},
       {set(y, k(4)), set(x, k(7)), set(z, k(7))}},
      // A compound set is a set of an unknown value.
      {"compound on a known value",
       {set(y, id(x)), bin(OP_APLUS, id(x), k(3)), set(z, id(x))},
       {set(y, k(4)), bin(OP_APLUS, id(x), k(3)), set(z, id(x))}},
      // After a partial set no read is replaced, a later full set or not.
      {"partial set first",
       {set(y, id(x)), partial_set(x, c, 3), set(z, id(x)), set(x, k(5)), set(w, id(x))},
       {set(y, k(4)), partial_set(x, c, 3), set(z, id(x)), set(x, k(5)), set(w, id(x))}},
      {"address and designator",
       {set(y, bin(OP_ADDR, id(x), nullptr)), bin(CALL, id(x), nullptr)},
       {set(y, bin(OP_ADDR, id(x), nullptr)), bin(CALL, id(x), nullptr)}},
  };
  for (Row &r : rows) {
    Func fn({{set(x, k(4))}, r.block});
    fn.vars({x, y, z, w});
    fn.run();
    EXPECT_EQ(fn.text(1), texts(r.expect)) << r.name;
  }
}

// repltree on its own: a compound assignment of the variable becomes a
// plain one of the combined value; reads below an address-of and function
// designators stay.
TEST(Optim2Replace, ReplTree) {
  cg_symbol *x = var("_tx"), *y = var("_ty");
  struct Row {
    const char *name;
    cg_node *tree, *expect;
    bool changed;
  } rows[] = {
      {"compound", bin(OP_APLUS, id(x), k(3)), set(x, bin(OP_PLUS, k(4), k(3))), true},
      {"read in an operand", set(y, bin(OP_PLUS, id(x), id(y))), set(y, bin(OP_PLUS, k(4), id(y))),
       true},
      {"address", set(y, bin(OP_ADDR, id(x), nullptr)), set(y, bin(OP_ADDR, id(x), nullptr)),
       false},
      {"designator", bin(CALL, id(x), nullptr), bin(CALL, id(x), nullptr), false},
      {"target of a plain set", set(x, k(9)), set(x, k(9)), false},
  };
  func_rec f{};
  for (Row &r : rows) {
    EXPECT_EQ(repltree(&f, r.tree, x, 4), r.changed) << r.name;
    EXPECT_EQ(texts({r.tree}), texts({r.expect})) << r.name;
  }
}

// A variable whose reads or stores others may see: address taken,
// volatile, named from assembly code.  Its reads stay and so does its dead
// store; a plain variable loses both.
TEST(Optim2Replace, PinnedVariables) {
  cg_symbol *addr = var("_pa", ST_AUTO), *vol = var("_pv", ST_AUTO, Q_VOLATILE),
            *named = var("_pn", ST_AUTO), *plain = var("_pp", ST_AUTO), *y = var("_py");
  addr->s_track |= T_ADDR;
  noteAsmName("_pn");
  for (cg_symbol *x : {addr, vol, named, plain}) {
    Func fn({{set(x, k(4))}, {set(y, id(x))}, {set(x, k(9))}});
    fn.vars({x, y});
    bool replaced = fn.run();
    EXPECT_EQ(removeDeadStores(&fn.f), x == plain ? 1u : 0u) << symGetName(x);
    EXPECT_EQ(replaced, x == plain) << symGetName(x);
    std::string read = fn.text(1);
    EXPECT_EQ(read, x == plain ? texts({set(y, k(4))}) : texts({set(y, id(x))})) << symGetName(x);
    EXPECT_EQ(fn.text(2), x == plain ? "" : texts({set(x, k(9))})) << symGetName(x);
  }
}

// A dead store of a constant goes; one of a call result leaves the call.
TEST(Optim2Replace, DeadSingleStores) {
  cg_symbol *t = var("_dt", ST_AUTO), *u = var("_du", ST_AUTO);
  cg_symbol *f = var("_df", ST_GLOBAL);
  f->s_type = typeDerive(uc(), T_FTN);
  cg_node *call = bin(CALL, id(f), nullptr, uc());
  Func fn(std::vector<std::vector<cg_node *>>{{set(t, k(5)), set(u, call)}});
  fn.vars({t, u});
  fn.run();
  EXPECT_EQ(removeDeadStores(&fn.f), 2u);
  EXPECT_EQ(fn.text(0), texts({bin(CALL, id(f), nullptr, uc())}));
}

// A branch whose condition becomes constant carries the no-warning mark.
TEST(Optim2Replace, ConstantConditionMarked) {
  cg_symbol *x = var("_cx");
  cg_node *cond = bin(OP_EQ, id(x), k(1));
  cg_node *br = bin(CBRANCH, cond, nodeConstOfType(17, typeBasic("l")));
  Func fn(std::vector<std::vector<cg_node *>>{{set(x, k(1))}, {br}});
  fn.vars({x});
  EXPECT_TRUE(fn.run());
  EXPECT_EQ(cond->t_left->t_op, (uint32_t)CONST);
  EXPECT_TRUE(cond->t_flag & NODENOWARN);
}

// The budget: 40 variables in 60 blocks analyse the first 33 in every
// block; 2,000 blocks analyse none.
TEST(Optim2Replace, Budget) {
  struct {
    uint32_t blocks, vars, analysed;
  } const rows[] = {{60, 40, 33}, {2000, 2, 0}, {10, 200, 200}};
  for (const auto &r : rows) {
    std::vector<std::vector<cg_node *>> code(r.blocks);
    Func fn(code);
    std::vector<cg_symbol *> vs;
    for (uint32_t v = 0; v < r.vars; v++)
      vs.push_back(var(cache_sprintf("_bv%u", v)));
    fn.vars(vs);
    constApplyBudget(&fn.f);
    for (basic_block *b : fn.b) {
      uint32_t n = 0;
      for (uint32_t v = 0; v < vec_size(b->b_vars); v++)
        n += !(((var_rec *)vec_elementAt(b->b_vars, v))->v_skip & V_SKIP) && !(b->b_flags & B_SKIP);
      ASSERT_EQ(n, r.analysed) << r.blocks << "x" << r.vars;
    }
  }
}

// Two blocks with equal trees and the same successor: the later one is
// mapped to the earlier; different trees are not.
TEST(Optim2Replace, IdenticalBlocks) {
  cg_symbol *x = var("_ix"), *y = var("_iy");
  Func fn({{set(y, k(1))}, {set(x, k(2))}, {set(x, k(2))}, {set(x, k(3))}, {}});
  fn.b[1]->b_next = fn.b[4];
  fn.b[2]->b_next = fn.b[4];
  fn.b[3]->b_next = fn.b[4];
  EXPECT_EQ(findIdenticalBlocks(&fn.f), 1u);
  EXPECT_EQ(fn.b[2]->b_merged, fn.b[1]);
  EXPECT_EQ(fn.b[3]->b_merged, nullptr);
  EXPECT_EQ(fn.b[1]->b_merged, nullptr);
}

// Calls that differ only in their arguments are not identical blocks.
TEST(Optim2Replace, IdenticalBlocksCompareArguments) {
  cgu_decls("[v _if `(uc 1 E ]\n[v _ir `uc 1 E ]\n");
  auto call = [](const char *arg) {
    std::string text = std::string("= _ir ( _if (. -> ") + arg + " `uc";
    pc_stream s = cgu_stream(text);
    Vector *seq = vec_newDefault();
    EXPECT_TRUE(readExpr(&s, seq));
    return treeFromSeq(seq);
  };
  Func fn({{call("1")}, {call("2")}, {call("1")}, {}});
  for (int i = 0; i < 3; i++)
    fn.b[i]->b_next = fn.b[3];
  EXPECT_EQ(findIdenticalBlocks(&fn.f), 1u);
  EXPECT_EQ(fn.b[1]->b_merged, nullptr);
  EXPECT_EQ(fn.b[2]->b_merged, fn.b[0]);
}

// The pass takes no variable to be held in a register: a parameter that
// arrived in W is replaced like any other variable, and leaves the pass
// with its value no longer marked as held in W.
TEST(Optim2Replace, PassForgetsRegisterMarks) {
  cg_symbol *p = var("_wp", ST_AUTO), *y = var("_wy");
  symSetTrack(p, REG_WREG);
  EXPECT_EQ(p->s_track & 0xf, 0x6u);
  Func fn({{set(p, k(4))}, {set(y, id(p))}});
  fn.vars({p, y});
  EXPECT_TRUE(constPass(&fn.f));
  EXPECT_EQ(fn.text(1), texts({set(y, k(4))}));
  EXPECT_EQ(p->s_track & 0xf, 0x9u);
  EXPECT_EQ(p->s_trackval, 0u);
}
