#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "report_capture.h"
#include "vector.h"

static void *P(uintptr_t n) {
  return reinterpret_cast<void *>(n);
}

static std::string elements(Vector *v) {
  std::string s;
  for (uint32_t i = 0; i < vec_size(v); i++)
    s += static_cast<char>(reinterpret_cast<uintptr_t>(vec_elementAt(v, i)));
  return s;
}

static Vector *fromString(const char *s) {
  Vector *v = vec_new(10);
  for (; *s; s++)
    vec_add(v, P(static_cast<unsigned char>(*s)));
  return v;
}

TEST(Vector, ArrayIsMadeAtFirstStoreAndDoubles) {
  Vector *v = vec_new(10);
  EXPECT_EQ(v->data, nullptr);
  uint32_t expected[] = {10, 10, 20, 20, 40};
  uint32_t after[] = {1, 10, 11, 20, 21};
  uint32_t n = 0;
  for (int i = 0; i < 5; i++) {
    for (; n < after[i]; n++)
      EXPECT_EQ(vec_add(v, P(n + 1)), n);
    EXPECT_EQ(v->capacity, expected[i]) << "after " << after[i] << " appends";
  }
  vec_destroy(v);
}

TEST(Vector, SetAtGrowsAndKeepsOldSlotContents) {
  Vector *v = vec_new(10);
  vec_setAt(v, P(7), 25);
  EXPECT_EQ(v->capacity, 40u);
  EXPECT_EQ(vec_size(v), 26u);
  for (uint32_t i = 0; i < 25; i++)
    EXPECT_EQ(vec_elementAt(v, i), nullptr);
  // Slots between the count and the index keep what the array held.
  vec_removeAll(v);
  vec_setAt(v, P(9), 3);
  EXPECT_EQ(vec_size(v), 4u);
  EXPECT_EQ(vec_elementAt(v, 3), P(9));
  EXPECT_EQ(vec_pop(v), P(9));
  vec_pop(v); // slot 2 keeps its null, slot 3 keeps 9
  vec_setAt(v, P(1), 4);
  EXPECT_EQ(vec_elementAt(v, 2), nullptr);
  EXPECT_EQ(vec_elementAt(v, 3), P(9));
  vec_destroy(v);
}

TEST(Vector, EditingOperations) {
  struct Case {
    const char *start;
    void (*op)(Vector *);
    const char *result;
  } cases[] = {
      {"abcdef", [](Vector *v) { vec_move(v, 5, 2); }, "abfcde"},
      {"abcdef", [](Vector *v) { vec_move(v, 1, 4); }, "acdebf"},
      {"abcdef", [](Vector *v) { vec_move(v, 1, 1); }, "abcdef"},
      {"abcdef", [](Vector *v) { vec_move(v, 6, 0); }, "abcdef"},
      {"abc", [](Vector *v) { vec_insert(v, P('x'), 99); }, "abcx"},
      {"abc", [](Vector *v) { vec_insert(v, P('x'), 0); }, "xabc"},
      {"abca", [](Vector *v) { EXPECT_EQ(vec_remove(v, P('a')), 1); }, "bca"},
      {"abc", [](Vector *v) { EXPECT_EQ(vec_remove(v, P('z')), 0); }, "abc"},
      {"abc", [](Vector *v) { EXPECT_EQ(vec_removeAt(v, 3), 0); }, "abc"},
      {"abcd", [](Vector *v) { EXPECT_EQ(vec_addNotPresent(v, P('d')), 3u); }, "abcd"},
      {"abc", [](Vector *v) { EXPECT_EQ(vec_addNotPresent(v, P('z')), 3u); }, "abcz"},
      {"ab",
       [](Vector *v) {
         Vector *n = fromString("bccd");
         EXPECT_EQ(vec_addAllNotPresent(v, n), 4u);
         vec_destroy(n);
       },
       "abcd"},
      {"ab",
       [](Vector *v) {
         Vector *n = fromString("xyz");
         EXPECT_EQ(vec_addAll(v, n), 3u); // the source's count
         vec_destroy(n);
       },
       "abxyz"},
      {"dbca",
       [](Vector *v) {
         vec_sort(v, [](const void *a, const void *b) {
           return int(*(const uintptr_t *)a) - int(*(const uintptr_t *)b);
         });
       },
       "abcd"},
  };
  for (const Case &c : cases) {
    Vector *v = fromString(c.start);
    c.op(v);
    EXPECT_EQ(elements(v), c.result) << "from " << c.start;
    vec_destroy(v);
  }
  Vector *v = fromString("ab");
  vec_removeAt(v, 1);
  EXPECT_EQ(v->data[1], nullptr); // the vacated slot is cleared
  vec_destroy(v);
}

TEST(Vector, NullAndEmptyVectors) {
  EXPECT_EQ(vec_size(nullptr), 0u);
  EXPECT_EQ(vec_iterNext(nullptr), nullptr);
  EXPECT_EQ(vec_iterHasNext(nullptr), 0);
  EXPECT_EQ(vec_copy(nullptr), nullptr);
  vec_destroy(nullptr);
  Vector *v = vec_newDefault();
  EXPECT_EQ(vec_remove(v, P(1)), 0);
  EXPECT_EQ(vec_pop(v), nullptr);
  EXPECT_EQ(vec_top(v), nullptr);
  EXPECT_EQ(vec_indexOf(v, P(1)), -1);
  EXPECT_EQ(vec_iterFirst(v), nullptr);
  EXPECT_NE(v->iterator, nullptr); // pushed even though the vector is empty
  vec_iterDone(v, 0);
  EXPECT_EQ(v->iterator, nullptr);
  vec_destroy(v);
}

TEST(VectorDeath, IndexBeyondAnyArrayIsOutOfMemory) {
  // Such an index comes from outside input (a message number, say): the
  // growth would wrap or pass what one allocation can be.
  for (uint32_t index : {UINT32_MAX, 600000000u}) {
    EXPECT_EXIT(
        {
          Vector *v = vec_newDefault();
          vec_setAt(v, P(1), index);
        },
        testing::ExitedWithCode(1), "out of memory")
        << index;
  }
}

TEST(Vector, CopyIsShallowWithSameCapacity) {
  Vector *v = fromString("abc");
  Vector *c = vec_copy(v);
  EXPECT_EQ(elements(c), "abc");
  EXPECT_EQ(c->capacity, v->capacity);
  EXPECT_NE(c->data, v->data);
  vec_destroy(v);
  vec_destroy(c);
}

// Walks v with the standard loop; on each element calls step, which may
// change the vector.
template <class F> static std::string walk(Vector *v, F step) {
  std::string seen;
  vec_iterReset(v);
  while (vec_iterDone(v, vec_iterHasNext(v))) {
    void *e = vec_iterNext(v);
    seen += static_cast<char>(reinterpret_cast<uintptr_t>(e));
    step(e);
  }
  return seen;
}

TEST(Vector, IteratorsFollowInsertAndRemove) {
  Vector *v = fromString("abcde");
  // Removing the element just handed out neither skips nor repeats one.
  EXPECT_EQ(walk(v,
                 [&](void *e) {
                   if (e == P('b') || e == P('c')) vec_remove(v, e);
                 }),
            "abcde");
  EXPECT_EQ(elements(v), "ade");
  // Removing an element that was already handed out keeps the position.
  EXPECT_EQ(walk(v,
                 [&](void *e) {
                   if (e == P('d')) vec_remove(v, P('a'));
                 }),
            "ade");
  // An element inserted before the position is not handed out; the next
  // element still is.
  EXPECT_EQ(walk(v,
                 [&](void *e) {
                   if (e == P('d')) vec_insert(v, P('x'), 0);
                 }),
            "de");
  EXPECT_EQ(elements(v), "xde");
  // Inserted exactly at the iterator's position: not handed out either.
  EXPECT_EQ(walk(v,
                 [&](void *e) {
                   if (e == P('x')) vec_insert(v, P('y'), 1);
                 }),
            "xde");
  EXPECT_EQ(elements(v), "xyde");
  EXPECT_EQ(v->iterator, nullptr);
  vec_destroy(v);
}

TEST(Vector, NestedLoopsHaveIndependentPositions) {
  Vector *v = fromString("abc");
  std::string pairs;
  walk(v, [&](void *outer) {
    VecIterator *mine = v->iterator;
    pairs += walk(v, [](void *) {});
    EXPECT_EQ(v->iterator, mine); // the inner loop popped its own iterator
    pairs += static_cast<char>(reinterpret_cast<uintptr_t>(outer));
  });
  EXPECT_EQ(pairs, "abcaabcbabcc");
  EXPECT_EQ(v->iterator, nullptr);
  // Destroying a vector inside a loop returns the open iterators.
  vec_iterReset(v);
  vec_iterReset(v);
  vec_destroy(v);
}

TEST(Vector, MasterListReport) {
  ReportCapture report;
  vec_debugEnable(1);
  int aliveLine = __LINE__ + 1;
  Vector *alive = vec_new(4);
  vec_add(alive, P(1));
  vec_add(alive, P(2));
  int deadLine = __LINE__ + 1;
  Vector *dead = vec_new(8);
  vec_add(dead, P(1));
  vec_destroy(dead);
  vec_debugDump();
  vec_debugEnable(0);
  std::string text = report.text();

  char entry[256], aliveRow[256], deadRow[256], totalRow[256];
  snprintf(entry, sizeof entry, "# %p    %s:%d    2/4    Y\n", static_cast<void *>(alive), __FILE__,
           aliveLine);
  const char *row = "# %35s:%-5d                        %s\n";
  snprintf(aliveRow, sizeof aliveRow, row, __FILE__, aliveLine, "1/4    0/0    1/4");
  snprintf(deadRow, sizeof deadRow, row, __FILE__, deadLine, "0/0    1/8    1/8");
  snprintf(totalRow, sizeof totalRow, row, "Total Summary", 0, "1/4    1/8    2/12");
  vec_destroy(alive);

  EXPECT_EQ(text.find("# Living Vector Master List:\n"
                      "# ptr    file:line    max_count/capacity    alive\n"),
            0u);
  EXPECT_NE(text.find(entry), std::string::npos) << text;
  EXPECT_EQ(text.find("    1/1    Y"), std::string::npos) << "dead vectors are not listed";
  // Rows by creation site: the most recently made row first, the total last.
  size_t a = text.find(aliveRow), d = text.find(deadRow), t = text.find(totalRow);
  ASSERT_NE(t, std::string::npos) << text;
  EXPECT_LT(a, d);
  EXPECT_LT(d, t);
}
