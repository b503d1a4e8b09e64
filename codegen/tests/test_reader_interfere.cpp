// Volatility and operand interference of expression trees, and the rule
// predicates that ask them: volatile and absolute objects, stores to the
// stack, calls, dereferences before and after the pointer graph is
// complete, and parameters of other functions.
#include "cgen.h"
#include "interfere.h"
#include "match.h"
#include "pred.h"
#include "ptrgraph.h"
#include "space.h"
#include "strcache.h"
#include "support/cgtest_unit.h"
#include <string>
#include <vector>

namespace {

cg_symbol *sym(const char *name) {
  cg_symbol *s = symLookup(cache_string(name));
  EXPECT_TRUE(s) << name;
  return s;
}

// The objects of every test: a plain global, a volatile absolute one, an
// absolute one used as volatile from an interrupt, an undefined volatile
// one, a stack object, pointers and a function.
const char *decls = "[v _wg `uc 1 E ]\n[v _wh `uc 1 E ]\n[v _wv `Vuc 1 E ]\n[v _wa `uc 1 E ]\n"
                    "[v _wu `Vuc 1 E ]\n[v _wpv `Vuc 1 E ]\n[v _ws `uc 1 E ]\n"
                    "[v _wp `*uc 1 E ]\n[v _wq `*uc 1 E ]\n[v _wvp `*Vuc 1 E ]\n"
                    "[v _wl `ul 1 E ]\n[v _wm `ul 1 E ]\n[v _wf `(uc 0 E ]\n"
                    // A second function with its parameter area, a
                    // parameter and an object of that area.
                    "[v _wk `(v 0 E ]\n[v _wkarea `uc 2 E ]\n[v _wkp `uc 1 E ]\n"
                    "[v _wkm `uc 1 E ]\n";

varspace stackSpace{};

void setUpObjects() {
  static bool done = false;
  if (done) return;
  done = true;
  cgu_decls(decls);
  sym("_wv")->s_flags |= SF_ABSADDR;
  sym("_wa")->s_flags |= SF_ABSADDR;
  sym("_wa")->s_track |= TR_VOLUSE;
  sym("_wu")->s_flags |= SF_UNDEFINED;
  stackSpace.v_name = "STACK";
  sym("_ws")->s_space = &stackSpace;
  cg_symbol *k = sym("_wk"), *area = sym("_wkarea"), *p = sym("_wkp"), *m = sym("_wkm");
  k->s_area = area;
  area->s_flags |= SF_AREA;
  area->s_owner = k;
  p->s_storage = ST_PARAM;
  p->s_owner = k;
  m->s_flags |= SF_MEMPARAM;
  m->s_owner = k;
}

struct Interfere : ::testing::Test {
  void SetUp() override {
    cgu_init();
    setUpObjects();
    cgu_messages().clear();
    pointGraphCompleted = false;
    cg_curFunction = nullptr;
  }
  void TearDown() override {
    pointGraphCompleted = false;
    cg_curFunction = nullptr;
  }
};

// Builds the tree, asks the query twice (the second answer comes from the
// node's cache) and frees it.
template <class Q> auto ask(const char *expr, Q query) {
  cg_node *t = cgt_tree(expr);
  auto first = query(t);
  EXPECT_EQ(query(t), first) << expr << ": the cached answer differs";
  treeFree(t);
  return first;
}

TEST_F(Interfere, Volatility) {
  struct {
    const char *expr;
    uint32_t want;
  } rows[] = {
      {"_wg", 0},
      {"_wv", VOL_VOLATILE},            // volatile absolute object
      {"_wa", VOL_VOLATILE},            // absolute, used as volatile
      {"_wu", VOL_VOLATILE},            // undefined volatile object
      {"_wpv", 0},                      // volatile but neither
      {"+ _wg _wv", VOL_VOLATILE},      // from an operand
      {"= _wg -> 5 `uc", VOL_MEMWRITE}, // a store
      {"= _wv -> 5 `uc", VOL_MEMWRITE | VOL_VOLATILE},
      {"= _ws -> 5 `uc", 0},       // a store to the stack
      {"= _ws _wa", VOL_VOLATILE}, // ... of a volatile value
      {"( _wf ..", VOL_MEMWRITE},  // a call: a control effect
      {"*U _wvp", VOL_VOLATILE},   // a volatile dereference
      {"*U _wp", 0},
      {"= *U _wp -> 1 `uc", VOL_MEMWRITE}, // unresolved: counted
  };
  for (auto &r : rows)
    EXPECT_EQ(ask(r.expr, nodeVolatility), r.want) << r.expr;
  EXPECT_EQ(cgu_numbers(), "");

  cg_node *label = nodeNew();
  label->t_op = LABEL;
  EXPECT_EQ(nodeVolatility(label), VOL_LABEL);
  EXPECT_EQ(label->t_flag & (NODEMEMWRITE | NODEVOLATILE | NODEVOLKNOWN), 0u) << "not cached";
  treeFree(label);

  // The cache answers without looking again.
  cg_node *t = cgt_tree("= _wg -> 5 `uc");
  t->t_flag |= NODEVOLKNOWN;
  EXPECT_EQ(nodeVolatility(t), 0u);
  treeFree(t);
}

// After completion a store through a pointer without targets is not
// counted and warns once; one with targets is a store.
TEST_F(Interfere, StoreThroughPointerAfterCompletion) {
  cgu_tree("= _wq &U _wh");
  pointGlobalAddProgram();
  for (int i = 0; i < 99 && pointGraphComplete(); i++) {
  }
  pointGraphCompleted = true;
  EXPECT_EQ(ask("= *U _wq -> 1 `uc", nodeVolatility), VOL_MEMWRITE);
  EXPECT_EQ(cgu_numbers(), "");
  EXPECT_EQ(ask("= *U _wp -> 1 `uc", nodeVolatility), 0u);
  ASSERT_EQ(cgu_numbers(), "(1498)");
  EXPECT_NE(cgu_messages()[0].find("pointer (wp) in expression may have no targets"),
            std::string::npos)
      << cgu_messages()[0];

  // Dereferences now name their targets.
  EXPECT_TRUE(ask("+ *U _wq _wh", nodeOperandsInterfere));
  EXPECT_FALSE(ask("+ *U _wq _wg", nodeOperandsInterfere));
  EXPECT_FALSE(ask("+ *U _wp _wg", nodeOperandsInterfere)) << "no targets: nothing shared";
}

TEST_F(Interfere, Accesses) {
  PtrSet *syms = ptrset_new(nullptr), *targets = ptrset_new(nullptr);
  struct {
    const char *expr;
    uint32_t bits;
    uint32_t nsyms;
  } rows[] = {
      {"+ _wg _wh", 0, 2},
      {"( _wf ..", ACC_CALL, 1},
      {"( _wf (. _wh", ACC_CALL, 2}, // the arguments too
      {"+ *U _wp _wg", ACC_UNRESOLVED, 2},
      {"+ _wkp _wg", ACC_FOREIGN, 2},
      {"+ _wkarea _wg", ACC_FOREIGN, 2},
      {"+ _wkm _wg", 0, 2},
  };
  for (auto &r : rows) {
    ptrset_empty(syms);
    ptrset_empty(targets);
    cg_node *t = cgt_tree(r.expr);
    EXPECT_EQ(treeAccesses(t, syms, targets), r.bits) << r.expr;
    EXPECT_EQ(ptrset_size(syms), r.nsyms) << r.expr;
    EXPECT_EQ(ptrset_size(targets), 0u) << r.expr;
    treeFree(t);
  }
  // Inside the function its own parameters are not foreign.
  cg_curFunction = sym("_wk");
  cg_node *t = cgt_tree("+ _wkp _wg");
  EXPECT_EQ(treeAccesses(t, syms, targets), 0u);
  treeFree(t);
  ptrset_destroy(syms);
  ptrset_destroy(targets);
}

TEST_F(Interfere, Operands) {
  struct {
    const char *expr;
    const char *function; // the current function, or null
    bool want;
  } rows[] = {
      {"+ _wg _wh", nullptr, false},
      {"+ _wg = _wg -> 1 `uc", nullptr, true},      // a common object
      {"+ _wg -> 1 `uc", nullptr, false},           // no symbol on the right
      {"+ *U _wp _wg", nullptr, true},              // unresolved dereference
      {"+ _wkp ( _wf ..", nullptr, true},           // foreign parameter, a call
      {"+ _wkp ( _wf ..", "_wk", false},            // own parameter
      {"+ _wh ( _wf (. _wh", nullptr, true},        // an argument
      {"+ _wkm = _wkarea -> 1 `uc", nullptr, true}, // an object of that area
      {"+ _wkarea = _wkp -> 1 `uc", "_wk", true},   // the area and its parameter
      {"+ _wkarea = _wg -> 1 `uc", "_wk", false},
  };
  for (auto &r : rows) {
    cg_curFunction = r.function ? sym(r.function) : nullptr;
    EXPECT_EQ(ask(r.expr, nodeOperandsInterfere), r.want) << r.expr;
  }
  cg_node *t = cgt_tree("-U _wg");
  EXPECT_FALSE(nodeOperandsInterfere(t));
  EXPECT_EQ(t->t_flag & (NODEINTERFERE | NODEINDEPENDENT), 0u) << "a unary node is not cached";
  treeFree(t);
}

TEST_F(Interfere, Predicates) {
  struct {
    const char *expr;
    uint32_t id;
    bool want;
  } rows[] = {
      {"+ _wg = _wg -> 1 `uc", PRED_OVERLAP, true},
      {"+ _wg = _wg -> 1 `uc", PRED_NOVERLAP, false},
      {"+ _wg _wh", PRED_OVERLAP, false},
      {"+ _wg _wh", PRED_NOVERLAP, true},
      {"+ _wl _wm", PRED_LONG_NOVERVOL, true},
      {"+ _wl = _wl -> 1 `ul", PRED_LONG_NOVERVOL, false},
      {"+ _wg _wh", PRED_LONG_NOVERVOL, false}, // not 4 bytes
      {"= _wg -> 5 `uc", PRED_SIDE_EFFECT, true},
      {"_wv", PRED_SIDE_EFFECT, true},
      {"+ _wg _wh", PRED_SIDE_EFFECT, false},
  };
  for (auto &r : rows) {
    cg_node *t = cgt_tree(r.expr);
    EXPECT_EQ(pred_eval(t, r.id), r.want) << r.expr << " " << cgen_predName(r.id);
    treeFree(t);
  }
}

} // namespace
