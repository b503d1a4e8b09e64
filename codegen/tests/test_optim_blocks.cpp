// Basic blocks on small hand-made statement lists: where blocks start and
// end, linking, the flow-graph update (redundant branches, forwarded empty
// blocks, unreachable blocks) and the variables the blocks record.
#include "optim/blocks.h"
#include "optim/rebuild.h"
#include "optim2/optim2test.h"

namespace {
cg_node *label(uint32_t l) {
  return buildtree(LABEL, nodeConst(l), nullptr);
}
cg_node *jump(uint32_t l) {
  return buildtree(OP_JUMP, nodeConst(l), nullptr);
}
cg_node *branch(cg_node *cond, uint32_t l) {
  return o2_bin(CBRANCH, cond, nodeConst(l), o2_uc());
}
cg_node *set(cg_symbol *x, int64_t v) {
  return o2_bin(ASSIGN, nodeId(x), o2_k(v));
}

struct Fn {
  func_rec f{};
  cg_symbol *x = o2_var("_x", ST_AUTO), *y = o2_var("_y", ST_AUTO);
  // The statements after the entry label, which stays out of the blocks.
  explicit Fn(std::vector<cg_node *> code) {
    f.f_trees = vec_newDefault();
    vec_add(f.f_trees, label(1));
    for (cg_node *t : code)
      vec_add(f.f_trees, t);
  }
  ~Fn() { funcFreeBlocks(&f); }
  basic_block *blk(uint32_t i) const { return (basic_block *)vec_elementAt(f.f_blocks, i); }
  uint32_t count() const { return vec_size(f.f_blocks); }
  // One line per block: its number, label, tree count and b_next's number.
  std::string shape() const {
    std::string out;
    for (uint32_t i = 0; i < count(); i++) {
      basic_block *b = blk(i);
      out += std::to_string(b->b_index) + ":" + std::to_string(vec_size(b->b_stmts));
      if (b->b_next) out += ">" + std::to_string(b->b_next->b_index);
      out += " ";
    }
    return out;
  }
  // Flow passes until the graph stops changing; the number of passes.
  uint32_t settle() {
    uint32_t n = 1;
    while (blockFlowPass(&f) && n < 50)
      n++;
    return n;
  }
};
} // namespace

TEST(OptimBlocks, FormationAndLinking) {
  // x = 1; if (x) goto 20; y = 2; 20: x = 3; goto 20
  Fn g({});
  vec_add(g.f.f_trees, set(g.x, 1));
  vec_add(g.f.f_trees, branch(nodeId(g.x), 20));
  vec_add(g.f.f_trees, set(g.y, 2));
  vec_add(g.f.f_trees, label(20));
  vec_add(g.f.f_trees, set(g.x, 3));
  vec_add(g.f.f_trees, jump(20));
  funcBuildBlocks(&g.f);
  ASSERT_EQ(g.count(), 3u);
  EXPECT_EQ(g.blk(2)->b_label, 20u);
  blockLink(&g.f);
  // The final jump leaves the block and becomes its b_next.
  EXPECT_EQ(g.shape(), "0:2>1 1:1>2 2:1>2 ");
  EXPECT_FALSE(blockFlowPass(&g.f));
  EXPECT_EQ(vec_size(g.blk(0)->b_succ), 2u);
  EXPECT_EQ(vec_size(g.blk(2)->b_pred), 3u); // blocks 0, 1 and itself
  // x and y, in order of first reference, with a record in every block.
  ASSERT_EQ(vec_size(g.f.f_vars), 2u);
  EXPECT_EQ(vec_elementAt(g.f.f_vars, 0), g.x);
  var_rec *v = blockVar(g.blk(0), g.x);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->v_count, 2);
  EXPECT_TRUE(v->v_flags & V_DEADIN);
  EXPECT_TRUE(v->v_flags & V_USED);
  EXPECT_EQ(blockVar(g.blk(1), g.x)->v_count, 0);
  EXPECT_EQ(vec_size(g.blk(1)->b_vars), 2u);
  EXPECT_EQ(blockOfLabel(&g.f, 20), g.blk(2));
}

TEST(OptimBlocks, FlowGraphCases) {
  struct Case {
    const char *what;
    std::vector<int> code; // >0 label, <0 jump to -n, 0 a statement, 1000+n branch to n
    const char *shape;     // after the passes
  };
  const Case cases[] = {
      // A branch to the label right after it goes.
      {"redundant branch", {0, 1010, 10, 0}, "0:1>1 1:1 "},
      // A label-only block between a jump and its target is forwarded,
      // then removed as unreachable.
      {"forwarded label", {0, -10, 10, 20, 0}, "0:1>2 2:1 "},
      // An empty block that only jumps is forwarded too; two empty blocks
      // that jump to each other are never forwarded into each other.
      {"empty pair", {1010, -30, 10, -11, 11, -10, 30, 0}, "0:1>4 2:0>3 3:0>2 4:1 "},
      // Blocks that reach only each other are removed.
      {"closed loop", {0, -30, 10, 0, -11, 11, 0, -10, 30, 0}, "0:1>3 3:1 "},
      // A label after a label closes the block that holds only the first.
      {"two labels", {10, 11, 0}, "0:0>1 1:1 "},
  };
  for (const Case &c : cases) {
    Fn fn({});
    for (int op : c.code) {
      cg_node *t = op > 1000 ? branch(nodeId(fn.x), (uint32_t)(op - 1000))
                   : op > 0  ? label((uint32_t)op)
                   : op < 0  ? jump((uint32_t)-op)
                             : set(fn.y, 5);
      vec_add(fn.f.f_trees, t);
    }
    funcBuildBlocks(&fn.f);
    blockLink(&fn.f);
    fn.settle();
    EXPECT_EQ(fn.shape(), c.shape) << c.what;
  }
}

TEST(OptimBlocks, UnreachabilityStopsAtLowerBlocks) {
  // 0 -> 2, and 1 <-> 2 where 1 has a predecessor numbered below it.
  func_rec f{};
  f.f_blocks = vec_newDefault();
  basic_block *b[3];
  for (auto &x : b)
    x = o2_block(&f), x->b_pred = vec_newDefault();
  vec_add(b[2]->b_pred, b[0]);
  vec_add(b[2]->b_pred, b[1]);
  vec_add(b[1]->b_pred, b[2]);
  Vector *proven = vec_newDefault();
  EXPECT_FALSE(blockUnreachable(b[1], 0, b[1], proven));
  EXPECT_FALSE(blockUnreachable(b[2], 0, b[2], proven));
  // Without the arc from the entry block both are unreachable.
  vec_removeAt(b[2]->b_pred, 0);
  EXPECT_TRUE(blockUnreachable(b[1], 0, b[1], proven));
  vec_destroy(proven);
}

TEST(OptimBlocks, StaticsRecordedForOneUser) {
  cg_symbol *one = o2_var("_one", ST_STATIC), *two = o2_var("_two", ST_STATIC);
  cg_symbol *f1 = o2_var("_f1", ST_GLOBAL), *f2 = o2_var("_f2", ST_GLOBAL);
  symNoteUser(two, f2);
  Fn fn({});
  fn.f.f_sym = f1;
  vec_add(fn.f.f_trees, set(one, 1));
  vec_add(fn.f.f_trees, set(two, 2));
  funcBuildBlocks(&fn.f);
  ASSERT_EQ(fn.count(), 1u);
  EXPECT_TRUE(blockVar(fn.blk(0), one));
  EXPECT_FALSE(blockVar(fn.blk(0), two));
  EXPECT_EQ(vec_size(two->s_usedby), 2u);
  EXPECT_EQ(vec_size(two->s_usedbyAll), 2u);
}

TEST(OptimBlocks, CallPathMarks) {
  // x = y + (x = 1): the assignment on the right is on the path.
  cg_symbol *x = o2_var("_x", ST_AUTO), *y = o2_var("_y", ST_AUTO);
  cg_node *inner = o2_bin(ASSIGN, nodeId(x), o2_k(1));
  cg_node *sum = o2_bin(OP_PLUS, nodeId(y), inner);
  cg_node *t = o2_bin(ASSIGN, nodeId(x), sum);
  EXPECT_EQ(markCallPath(t), nullptr); // an assignment is no call-like node
  cg_node *c = o2_bin(COMMA, nodeId(y), nodeId(x));
  cg_node *t2 = o2_bin(ASSIGN, nodeId(x), o2_bin(OP_PLUS, nodeId(y), c));
  EXPECT_EQ(markCallPath(t2), c);
  EXPECT_TRUE(t2->t_flag & NODENOTLEFT);
  EXPECT_TRUE(t2->t_right->t_flag & NODENOTLEFT);
  treeFree(t);
  treeFree(t2);
}

// The functions a change affects: a static's users and their users, an
// auto's owner and its users; a function nobody calls only as a user.
TEST(OptimBlocks, AffectedFunctions) {
  cg_symbol *f = o2_var("_f", ST_GLOBAL), *g = o2_var("_g", ST_GLOBAL);
  cg_symbol *h = o2_var("_h", ST_GLOBAL), *k = o2_var("_k", ST_GLOBAL);
  cg_type *ft = typeDerive(o2_uc(), T_FTN);
  for (cg_symbol *fn : {f, g, h, k}) {
    fn->s_type = ft;
    fn->s_refcount = 1;
  }
  k->s_refcount = 0;
  cg_symbol *st = o2_var("_st", ST_STATIC), *au = o2_var("_au", ST_AUTO);
  au->s_owner = h;
  // f and g use the static; h calls g (h uses g's designator); k uses h.
  symNoteUser(st, f);
  symNoteUser(st, g);
  symNoteUser(g, h);
  symNoteUser(h, k);
  auto names = [](Vector *v) {
    std::string out;
    for (uint32_t i = 0; i < vec_size(v); i++)
      out += std::string(((cg_symbol *)vec_elementAt(v, i))->s_basename) + " ";
    return out;
  };
  Vector *list = vec_newDefault();
  collectAffectedFuncs(list, st);
  EXPECT_EQ(names(list), "_f _g _h _k ");
  vec_removeAll(list);
  collectAffectedFuncs(list, au);
  EXPECT_EQ(names(list), "_h _k ");
  vec_removeAll(list);
  collectAffectedFuncs(list, k);
  EXPECT_EQ(names(list), "");
  vec_destroy(list);
}
