// The variable data flow against a brute-force reference: random flow
// graphs of a few blocks, fed through the recording walk with minimal
// trees, compared with the values and liveness that every path from the
// function's start gives.  Then the rule cases one by one: loops at the
// start, self-loops that set a variable partly, partial sets before full
// ones, and the variables whose reads and stores must stay.
#include "optim2/optim2test.h"
#include <random>
#include <set>
#include <sstream>

namespace {
constexpr int64_t kUnknown = -1000; // a value the program cannot name

cg_type *uc(void) {
  return o2_uc();
}
cg_symbol *var(const char *name, uint32_t storage) {
  return o2_var(name, storage);
}

// The untracked source of unknown values and conditions.
cg_symbol *unknown_source(void) {
  static cg_symbol *u = var("_unk", ST_GLOBAL);
  return u;
}

cg_node *assign(uint32_t op, cg_node *l, cg_node *r) {
  return o2_bin(op, l, r);
}
cg_node *konst(int64_t v) {
  return nodeConstOfType(v, uc());
}

// Statement kinds of the random blocks.
enum Op { READ, SETC, SETU, COMPOUND, PARTIAL };
struct Stmt {
  Op op;
  int var;
  int64_t value;
};

cg_node *stmt_tree(const Stmt &s, const std::vector<cg_symbol *> &vars) {
  cg_symbol *x = vars[s.var];
  switch (s.op) {
  case READ:
    return nodeId(x);
  case SETC:
    return assign(ASSIGN, nodeId(x), konst(s.value));
  case SETU:
    return assign(ASSIGN, nodeId(x), nodeId(unknown_source()));
  case COMPOUND:
    return assign(OP_APLUS, nodeId(x), konst(1));
  case PARTIAL: { // unk && (x = c): the set may not happen
    cg_node *a = nodeNewType(uc());
    a->t_op = OP_ANDAND;
    a->t_left = nodeId(unknown_source());
    a->t_right = assign(ASSIGN, nodeId(x), konst(s.value));
    return a;
  }
  }
  return nullptr;
}

struct Graph {
  int n = 0;
  std::vector<std::set<int>> succ;
  std::vector<std::vector<Stmt>> code;
  std::vector<bool> isStatic;
  bool cyclic() const {
    for (int i = 0; i < n; i++)
      for (int j : succ[i])
        if (j <= i) return true;
    return false;
  }
  std::string text() const {
    static const char *names[] = {"read", "set", "setunk", "+=", "partial"};
    std::ostringstream o;
    for (int v = 0; v < (int)isStatic.size(); v++)
      o << "v" << v << (isStatic[v] ? " static" : " auto") << "\n";
    for (int i = 0; i < n; i++) {
      o << "B" << i << " ->";
      for (int j : succ[i])
        o << " " << j;
      o << ":";
      for (const Stmt &s : code[i])
        o << " " << names[s.op] << "(v" << s.var
          << (s.op == SETC || s.op == PARTIAL ? "=" + std::to_string(s.value) : "") << ")";
      o << "\n";
    }
    return o.str();
  }
};

Graph random_graph(std::mt19937 &rng, bool acyclic) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Graph g;
  g.n = pick(1, 8);
  int vars = pick(1, 4);
  for (int v = 0; v < vars; v++)
    g.isStatic.push_back(pick(0, 2) == 0);
  g.succ.resize(g.n);
  g.code.resize(g.n);
  for (int i = 1; i < g.n; i++)
    g.succ[pick(0, i - 1)].insert(i);
  for (int e = pick(0, g.n); e > 0; e--) {
    int a = pick(0, g.n - 1), b = pick(0, g.n - 1);
    if (acyclic && b <= a) continue;
    g.succ[a].insert(b);
  }
  for (int i = 0; i < g.n; i++)
    for (int k = pick(0, 4); k > 0; k--) {
      int op = pick(0, 9);
      Op o = op < 3 ? READ : op < 6 ? SETC : op < 7 ? SETU : op < 8 ? COMPOUND : PARTIAL;
      g.code[i].push_back({o, pick(0, vars - 1), pick(0, 2)});
    }
  return g;
}

// The blocks of a function made from the graph.
struct Built {
  func_rec f{};
  std::vector<cg_symbol *> vars;
};

basic_block *new_block(func_rec *f) {
  return o2_block(f);
}

void finish(func_rec *f, const std::vector<cg_symbol *> &vars) {
  f->f_vars = vec_newDefault();
  for (cg_symbol *v : vars)
    vec_add(f->f_vars, v);
  blockVarsRebuild(f);
  blockLinkPreds(f);
}

void build(Built &out, const Graph &g) {
  out.f.f_blocks = vec_newDefault();
  for (size_t v = 0; v < g.isStatic.size(); v++)
    out.vars.push_back(
        var(("_v" + std::to_string(v)).c_str(), g.isStatic[v] ? ST_STATIC : ST_AUTO));
  for (int i = 0; i < g.n; i++)
    new_block(&out.f);
  for (int i = 0; i < g.n; i++) {
    basic_block *b = (basic_block *)vec_elementAt(out.f.f_blocks, i);
    for (int j : g.succ[i])
      vec_add(b->b_succ, vec_elementAt(out.f.f_blocks, j));
    for (const Stmt &s : g.code[i])
      vec_add(b->b_stmts, stmt_tree(s, out.vars));
  }
  finish(&out.f, out.vars);
}

// Reference: the set of values each variable may hold at each block's
// entry and exit over all paths from the function's start (a fixed point
// over finite sets), and the classic liveness.
struct Reference {
  std::vector<std::vector<std::set<int64_t>>> in, out; // [block][var]
  std::vector<std::vector<bool>> liveIn, liveOut;
};

Reference reference(const Graph &g) {
  int nv = (int)g.isStatic.size();
  Reference r;
  r.in.assign(g.n, std::vector<std::set<int64_t>>(nv));
  r.out = r.in;
  std::vector<std::vector<int>> pred(g.n);
  for (int i = 0; i < g.n; i++)
    for (int j : g.succ[i])
      pred[j].push_back(i);
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < g.n; i++)
      for (int v = 0; v < nv; v++) {
        std::set<int64_t> s;
        if (i == 0) s.insert(kUnknown);
        for (int p : pred[i])
          s.insert(r.out[p][v].begin(), r.out[p][v].end());
        std::set<int64_t> o = s;
        for (const Stmt &st : g.code[i]) {
          if (st.var != v || st.op == READ) continue;
          if (st.op == SETC)
            o = {st.value};
          else if (st.op == PARTIAL)
            o.insert(kUnknown);
          else
            o = {kUnknown};
        }
        if (s != r.in[i][v] || o != r.out[i][v]) changed = true;
        r.in[i][v] = s;
        r.out[i][v] = o;
      }
  }
  r.liveIn.assign(g.n, std::vector<bool>(nv));
  r.liveOut = r.liveIn;
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = g.n - 1; i >= 0; i--)
      for (int v = 0; v < nv; v++) {
        bool out = g.succ[i].empty() && g.isStatic[v];
        for (int j : g.succ[i])
          out = out || r.liveIn[j][v];
        bool in = out;
        for (auto it = g.code[i].rbegin(); it != g.code[i].rend(); ++it) {
          if (it->var != v) continue;
          if (it->op == READ || it->op == COMPOUND)
            in = true;
          else if (it->op != PARTIAL)
            in = false;
        }
        if (in != r.liveIn[i][v] || out != r.liveOut[i][v]) changed = true;
        r.liveIn[i][v] = in;
        r.liveOut[i][v] = out;
      }
  }
  return r;
}

bool mixes(const Graph &g) {
  for (int i = 0; i < g.n; i++)
    for (int v = 0; v < (int)g.isStatic.size(); v++) {
      bool full = false, part = false;
      for (const Stmt &s : g.code[i])
        if (s.var == v) {
          full |= s.op == SETC || s.op == SETU || s.op == COMPOUND;
          part |= s.op == PARTIAL;
        }
      if (full && part) return true;
    }
  return false;
}

void analyse(func_rec *f) {
  constApplyBudget(f);
  constRecordFunc(f);
  varDataFlow(f);
}

var_rec *rec_of(func_rec *f, int block, cg_symbol *v) {
  return blockVar((basic_block *)vec_elementAt(f->f_blocks, block), v);
}

bool singleton_const(const std::set<int64_t> &s, int64_t *value) {
  if (s.size() != 1 || *s.begin() == kUnknown) return false;
  *value = *s.begin();
  return true;
}
} // namespace

TEST(Optim2Flow, RandomGraphsAgainstPaths) {
  std::mt19937 rng(20261227);
  int checked = 0;
  for (int round = 0; round < 4000; round++) {
    bool acyclic = round % 2 == 0;
    Graph g = random_graph(rng, acyclic);
    Built b;
    build(b, g);
    analyse(&b.f);
    Reference r = reference(g);
    bool exact = !g.cyclic();
    for (int i = 0; i < g.n; i++)
      for (size_t v = 0; v < b.vars.size(); v++) {
        var_rec *p = rec_of(&b.f, i, b.vars[v]);
        ASSERT_NE(p, nullptr);
        int64_t c = 0;
        bool inKnown = singleton_const(r.in[i][v], &c);
        int64_t inv = c;
        bool outKnown = singleton_const(r.out[i][v], &c);
        int64_t outv = c;
        std::string where =
            "block " + std::to_string(i) + " var v" + std::to_string(v) + "\n" + g.text();
        if (p->v_flags & V_INKNOWN) {
          EXPECT_TRUE(inKnown && inv == p->v_inval)
              << "entry value claimed: " << p->v_inval << " at " << where;
        } else if (exact) {
          EXPECT_FALSE(inKnown) << "entry value " << inv << " missed at " << where;
        }
        if (p->v_xflags & VX_OUTKNOWN) {
          EXPECT_TRUE(outKnown && outv == p->v_outval)
              << "exit value claimed: " << p->v_outval << " at " << where;
        } else if (exact) {
          EXPECT_FALSE(outKnown) << "exit value " << outv << " missed at " << where;
        }
        if (p->v_flags & V_DEADIN)
          EXPECT_FALSE(r.liveIn[i][v]) << "dead on entry but read at " << where;
        if (p->v_xflags & VX_DEADOUT)
          EXPECT_FALSE(r.liveOut[i][v]) << "dead on exit but read at " << where;
        if (exact && !mixes(g) && !g.isStatic[v]) {
          EXPECT_EQ(!(p->v_flags & V_DEADIN), r.liveIn[i][v]) << "entry liveness at " << where;
          EXPECT_EQ(!(p->v_xflags & VX_DEADOUT), r.liveOut[i][v]) << "exit liveness at " << where;
        }
        checked++;
      }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(checked, 10000);
}

// Hand-made graphs for the rules that decide wrong code.
struct Case {
  const char *name;
  Graph g;
  int block, var;
  bool known; // entry value of var at block claimed known
};

TEST(Optim2Flow, LoopRules) {
  auto mk = [](int n, std::vector<std::set<int>> succ, std::vector<std::vector<Stmt>> code,
               int vars) {
    Graph g;
    g.n = n;
    g.succ = succ;
    g.code = code;
    g.isStatic.assign(vars, true);
    return g;
  };
  const Case cases[] = {
      // A self-loop that sets the variable only under a condition keeps
      // the value from before the loop only on its first round.
      {"partial self-loop", mk(2, {{1}, {1}}, {{{SETC, 0, 2}}, {{READ, 0, 0}, {PARTIAL, 0, 1}}}, 1),
       1, 0, false},
      {"untouched self-loop", mk(2, {{1}, {1}}, {{{SETC, 0, 2}}, {{READ, 0, 0}}}, 1), 1, 0, true},
      // A loop at the start of the function is entered from the start too.
      {"loop at the start", mk(2, {{0, 1}, {}}, {{{READ, 0, 0}, {SETC, 0, 2}}, {}}, 1), 0, 0,
       false},
  };
  for (const Case &c : cases) {
    Built b;
    build(b, c.g);
    analyse(&b.f);
    var_rec *p = rec_of(&b.f, c.block, b.vars[c.var]);
    EXPECT_EQ((p->v_flags & V_INKNOWN) != 0, c.known) << c.name;
  }
}

// The example of a loop at the start: do { b = a; a = n; n = 5; } while
// (...) ends with b = 0 (both start cleared): no read may become 5.
TEST(Optim2Flow, LoopAtStartKeepsReads) {
  cg_symbol *a = var("_a", ST_STATIC), *bb = var("_b", ST_STATIC), *n = var("_n", ST_STATIC);
  func_rec f{};
  f.f_blocks = vec_newDefault();
  basic_block *b0 = new_block(&f);
  new_block(&f);
  vec_add(b0->b_succ, b0);
  vec_add(b0->b_succ, vec_elementAt(f.f_blocks, 1));
  vec_add(b0->b_stmts, assign(ASSIGN, nodeId(bb), nodeId(a)));
  vec_add(b0->b_stmts, assign(ASSIGN, nodeId(a), nodeId(n)));
  vec_add(b0->b_stmts, assign(ASSIGN, nodeId(n), konst(5)));
  finish(&f, {a, bb, n});
  analyse(&f);
  EXPECT_FALSE(constReplaceBlocks(&f));
  EXPECT_EQ(std::string(dumpTreeText((cg_node *)vec_elementAt(b0->b_stmts, 0))),
            dumpTreeText(assign(ASSIGN, nodeId(bb), nodeId(a))));
}
