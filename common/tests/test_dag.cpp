#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dag.h"

// A universe whose nodes carry one-letter names.
struct Graph {
  DagUniverse *u;
  DagNode *n[128] = {};
  explicit Graph(const char *names, DagArcCompare cmp = nullptr) : u(dag_newUniverse(cmp)) {
    for (const char *p = names; *p; p++)
      n[int(*p)] = dag_newNode(u, reinterpret_cast<void *>(uintptr_t(*p)));
  }
  ~Graph() { dag_destroyUniverse(u); }
  DagNode *operator[](char c) { return n[int(c)]; }
  // "ab cb": arcs a->b and c->b, kind 0, the given labels.
  void arcs(const char *list, uint32_t labels = 0) {
    for (const char *p = list; p[0] && p[1]; p += p[2] ? 3 : 2)
      dag_addArc(n[int(p[0])], n[int(p[1])], 0, labels, 0);
  }
};

static std::string names(Vector *v) {
  std::string s;
  for (uint32_t i = 0; i < vec_size(v); i++)
    s += char(reinterpret_cast<uintptr_t>(static_cast<DagNode *>(vec_elementAt(v, i))->data));
  vec_destroy(v);
  return s;
}

TEST(Dag, ArcsAreIdentifiedByTargetKindAndLabels) {
  Graph g("ab");
  EXPECT_EQ(dag_addArc(g['a'], g['b'], 1, 4, 0x10), 1);
  EXPECT_EQ(dag_addArc(g['a'], g['b'], 1, 4, 0x01), 0);
  EXPECT_EQ(dag_addArc(g['a'], g['b'], 2, 4, 0), 1);
  EXPECT_EQ(static_cast<DagArc *>(vec_elementAt(g['a']->arcs, 0))->flags, 0x11u);
  EXPECT_EQ(g['b']->inArcs, 2u);
  EXPECT_EQ(dag_removeArc(g['a'], g['b'], 1, 5), 0);
  EXPECT_EQ(dag_removeArc(g['a'], g['b'], 1, 4), 1);
  EXPECT_EQ(g['b']->inArcs, 1u);
  EXPECT_EQ(names(dag_successors(g['a'], 0)), "b");
  dag_clearArcs(g.u);
  EXPECT_EQ(g['b']->inArcs, 0u);
  EXPECT_EQ(vec_size(g['a']->arcs), 0u);
}

TEST(Dag, TopologicalOrders) {
  struct Case {
    const char *nodes, *arcs;
    char from;
    int mode;
    const char *order;
  } cases[] = {
      {"abc", "ab bc", 'a', 1, "abc"},
      {"abc", "ab bc", 'a', 0, "cba"},
      {"abc", "ab bc", 'b', 1, "bc"},
      // Both targets become ready at once; the stack hands out c first.
      {"abc", "ab ac", 'a', 1, "acb"},
      // A node waits for all its predecessors.
      {"abcd", "ab ac cb bd", 'a', 1, "acbd"},
      // A cycle is broken at the lowest level; b comes again when a is done.
      {"sab", "sa ab ba", 's', 1, "sbab"},
  };
  for (const Case &c : cases) {
    Graph g(c.nodes);
    g.arcs(c.arcs);
    EXPECT_EQ(names(dag_order(g[c.from], c.mode, 0)), c.order) << c.arcs << " from " << c.from;
  }
}

static int higherSerialFirst(DagNode *l, DagNode *r, DagArc *, DagArc *) {
  return l->serial > r->serial ? -1 : l->serial < r->serial;
}

TEST(Dag, ArcCompareAndMasksSteerTheOrder) {
  Graph g("abc", higherSerialFirst);
  g.arcs("ab ac");
  EXPECT_EQ(names(dag_order(g['a'], 1, 0)), "abc");

  Graph m("abcd");
  m.arcs("ab", 2);
  m.arcs("bc", 3);
  m.arcs("cd", 1);
  EXPECT_EQ(names(dag_order(m['a'], 1, 2)), "abc");
  EXPECT_EQ(names(dag_order(m['a'], 1, 0)), "abcd");
  EXPECT_EQ(names(dag_successors(m['c'], 2)), "");
  EXPECT_TRUE(dag_reaches(m['a'], m['c'], 2));
  EXPECT_FALSE(dag_reaches(m['a'], m['d'], 2));
  EXPECT_TRUE(dag_reaches(m['a'], m['d'], 0));
  EXPECT_TRUE(dag_reaches(m['d'], m['d'], 0));
}

TEST(Dag, CachedOrdersFollowChanges) {
  Graph g("abc");
  g.arcs("ab");
  EXPECT_EQ(names(dag_order(g['a'], 1, 0)), "ab");
  dag_addArc(g['b'], g['c'], 0, 0, 0);
  EXPECT_EQ(names(dag_order(g['a'], 1, 0)), "abc");
  EXPECT_EQ(names(dag_order(g['a'], 2, 0)), "cba");
  dag_removeArc(g['a'], g['b'], 0, 0);
  EXPECT_EQ(names(dag_order(g['a'], 1, 0)), "a");
}

TEST(Dag, CycleArcs) {
  Graph g("sabxy");
  g.arcs("sa ab ba bx xy yy");
  Vector *found = vec_newDefault();
  EXPECT_EQ(dag_cycleArcs(g['s'], 0, found), 3u);
  std::string arcs;
  for (uint32_t i = 0; i < vec_size(found); i++) {
    DagArc *a = static_cast<DagArc *>(vec_elementAt(found, i));
    arcs +=
        std::string(1, char(uintptr_t(a->source->data))) + char(uintptr_t(a->target->data)) + " ";
  }
  for (const char *arc : {"ab ", "ba ", "yy "})
    EXPECT_NE(arcs.find(arc), std::string::npos) << arcs;
  // Listed in the order of the arc set: by the arcs' pointer values (low 32
  // bits first).
  for (uint32_t i = 1; i < vec_size(found); i++) {
    uintptr_t l = uintptr_t(vec_elementAt(found, i - 1)), r = uintptr_t(vec_elementAt(found, i));
    EXPECT_TRUE(uint32_t(l) < uint32_t(r) || (uint32_t(l) == uint32_t(r) && l < r));
  }
  std::string flagged;
  for (char c : std::string("sabxy"))
    if (g[c]->flags & DAG_CYCLE) flagged += c;
  vec_destroy(found);
  EXPECT_EQ(flagged, "aby");
  // The flags stay until the next reachability question clears them.
  dag_reaches(g['s'], g['a'], 0);
  EXPECT_EQ(g['a']->flags & DAG_CYCLE, 0u);
}

TEST(Dag, CycleSearchStaysLinearOnManyPaths) {
  // 2^60 distinct paths from n0 to n60 (two parallel arcs per step), and a
  // way back to n0 that makes every arc part of a cycle.
  DagUniverse *u = dag_newUniverse(nullptr);
  DagNode *s = dag_newNode(u, nullptr);
  DagNode *n[61];
  for (DagNode *&p : n)
    p = dag_newNode(u, nullptr);
  dag_addArc(s, n[0], 0, 0, 0);
  for (int i = 0; i < 60; i++) {
    dag_addArc(n[i], n[i + 1], 0, 0, 0);
    dag_addArc(n[i], n[i + 1], 1, 0, 0);
  }
  dag_addArc(n[60], n[0], 0, 0, 0);
  EXPECT_EQ(dag_cycleArcs(s, 0, nullptr), 121u);
  EXPECT_EQ(s->flags & DAG_CYCLE, 0u);
  for (DagNode *p : n)
    EXPECT_NE(p->flags & DAG_CYCLE, 0u);
  dag_destroyUniverse(u);
}

// The arcs reported are exactly the selected arcs u -> v reachable from the
// start with a selected way back from v to u; their ends are flagged.
// The first graphs are ones where a walk that skips arcs already found
// would miss a cycle (0 3 0 found first hides 0 2 3 0) or would report the
// arc between two separate cycles (0 0 and 3 3).
TEST(Dag, CycleArcsAreTheArcsOnCycles) {
  struct Fixed {
    int n;
    std::vector<std::pair<int, int>> arcs;
  } fixed[] = {{4, {{0, 3}, {0, 2}, {1, 2}, {2, 3}, {3, 0}}},
               {4, {{3, 3}, {1, 2}, {1, 1}, {0, 0}, {0, 3}}}};
  uint32_t seed = 12345;
  auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 300; round++) {
    int n;
    std::vector<std::pair<int, int>> arcs;
    if (round < 2) {
      n = fixed[round].n;
      arcs = fixed[round].arcs;
    } else {
      n = 3 + int(rnd() % 5);
      for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
          if (rnd() % 4 == 0) arcs.push_back({i, j});
    }
    DagUniverse *u = dag_newUniverse(nullptr);
    std::vector<DagNode *> node;
    for (int i = 0; i < n; i++)
      node.push_back(dag_newNode(u, nullptr));
    // Label bit 0 on most arcs; the search below selects with mask 1.
    bool labelled[8][8] = {};
    for (auto [i, j] : arcs) {
      labelled[i][j] = round < 2 || rnd() % 5 != 0;
      dag_addArc(node[i], node[j], 0, labelled[i][j] ? 1 : 0, 0);
    }
    bool reach[8][8] = {};
    for (int i = 0; i < n; i++)
      reach[i][i] = true;
    for (auto [i, j] : arcs)
      if (labelled[i][j]) reach[i][j] = true;
    for (int k = 0; k < n; k++)
      for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
          if (reach[i][k] && reach[k][j]) reach[i][j] = true;
    uint32_t expected = 0;
    std::vector<bool> onCycle(n);
    for (auto [i, j] : arcs)
      if (labelled[i][j] && reach[0][i] && reach[j][i]) {
        expected++;
        onCycle[i] = onCycle[j] = true;
      }
    Vector *found = vec_newDefault();
    EXPECT_EQ(dag_cycleArcs(node[0], 1, found), expected) << "round " << round;
    for (uint32_t k = 0; k < vec_size(found); k++) {
      DagArc *a = static_cast<DagArc *>(vec_elementAt(found, k));
      int i = 0, j = 0;
      while (node[i] != a->source)
        i++;
      while (node[j] != a->target)
        j++;
      EXPECT_TRUE(labelled[i][j] && reach[0][i] && reach[j][i]) << i << "->" << j;
    }
    for (int i = 0; i < n; i++)
      EXPECT_EQ((node[i]->flags & DAG_CYCLE) != 0, onCycle[i])
          << "round " << round << " node " << i;
    vec_destroy(found);
    dag_destroyUniverse(u);
  }
}
