/*
 * Checks an ordered map with pointer keys through its public calls and, in the level test, by
 * walking its head node and forward links. Each test makes its own list, fills it, compares keys
 * or values in order with the expected ones and destroys the list. Small integers cast to pointers
 * serve as keys where the default functions are used, and C strings where a hash and a compare
 * function are passed in. The last test also reads the debug report, which depends on the order of
 * the enable, destroy and dump calls.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "report_capture.h"
#include "skiplist.h"

static void *P(uintptr_t n) {
  return reinterpret_cast<void *>(n);
}

// Takes over the vector: it is destroyed here once its elements are copied, so a caller passes a
// fresh result and must not use it afterwards.
static std::vector<uintptr_t> numbers(Vector *v) {
  std::vector<uintptr_t> out;
  for (uint32_t i = 0; i < vec_size(v); i++)
    out.push_back(reinterpret_cast<uintptr_t>(vec_elementAt(v, i)));
  vec_destroy(v);
  return out;
}

TEST(SkipList, DefaultFunctionsOrderByKeyValue) {
  SkipList *h = skiplist_new(nullptr, nullptr, nullptr);
  for (uintptr_t k : {5, 1, 3})
    EXPECT_EQ(skiplist_insert(h, P(k), P(k * 10)), 1);
  // A duplicate key returns 0 and leaves the stored value alone, which is why the lookup still
  // gives 30 and not 99.
  EXPECT_EQ(skiplist_insert(h, P(3), P(99)), 0);
  EXPECT_EQ(skiplist_get(h, P(3)), P(30));
  EXPECT_EQ(numbers(skiplist_keys(h)), (std::vector<uintptr_t>{1, 3, 5}));
  // Keys that share their low 32 bits are still different keys.
  uintptr_t high = (uintptr_t(1) << 40) | 3;
  EXPECT_EQ(skiplist_insert(h, P(high), P(7)), 1);
  // The large key sorts between 3 and 5: its low 32 bits equal 3, and the full key value then puts
  // it after 3.
  EXPECT_EQ(numbers(skiplist_keys(h)), (std::vector<uintptr_t>{1, 3, high, 5}));
  skiplist_destroy(h);
}

TEST(SkipList, StringKeysAreOrderedByHashThenCompare) {
  SkipList *h = skiplist_new(hash_strCaseHash, hash_strCaseCmp, nullptr);
  const char *names[] = {"PORTB", "TRISA", "PORTA", "status", "WREG", "INTCON"};
  for (const char *n : names)
    skiplist_insert(h, n, n);
  EXPECT_EQ(skiplist_get(h, "Status"), names[3]);
  // Differs from "PORTA" only in case, so it counts as a duplicate and the list keeps six entries.
  EXPECT_EQ(skiplist_insert(h, "porta", "x"), 0);
  Vector *v = skiplist_values(h);
  ASSERT_EQ(vec_size(v), 6u);
  // The strict comparison also needs the six names to have six different hashes; a new name that
  // collides with another would fail here.
  for (uint32_t i = 1; i < 6; i++)
    EXPECT_LT(hash_strCaseHash(vec_elementAt(v, i - 1)), hash_strCaseHash(vec_elementAt(v, i)));
  vec_destroy(v);
  skiplist_destroy(h);

  // Equal hashes fall back to the compare function.
  auto constHash = [](const void *) -> uint32_t { return 7; };
  h = skiplist_new(constHash, hash_strCmp, nullptr);
  for (const char *n : {"m", "c", "x", "a"})
    skiplist_insert(h, n, n);
  std::string order;
  v = skiplist_keys(h);
  for (uint32_t i = 0; i < vec_size(v); i++)
    order += static_cast<const char *>(vec_elementAt(v, i));
  EXPECT_EQ(order, "acmx");
  vec_destroy(v);
  skiplist_destroy(h);
}

TEST(SkipList, NeighbourQueriesAndRemoval) {
  SkipList *h = skiplist_new(nullptr, nullptr, nullptr);
  for (uintptr_t k : {10, 20, 30})
    skiplist_insert(h, P(k), P(k + 1));
  struct Case {
    uintptr_t key;
    // Floor includes an equal key, while next is strictly greater. Each value is its key plus 1,
    // so key 15 gives floor 11 (from key 10) and next 21 (from key 20).
    uintptr_t floor, next; // values; 0 for none
  } cases[] = {{5, 0, 11}, {10, 11, 21}, {15, 11, 21}, {30, 31, 0}, {35, 31, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(skiplist_getFloor(h, P(c.key)), P(c.floor)) << c.key;
    EXPECT_EQ(skiplist_getNext(h, P(c.key)), P(c.next)) << c.key;
  }
  EXPECT_EQ(skiplist_remove(h, P(15)), nullptr);
  EXPECT_EQ(skiplist_count(h), 3u);
  for (uintptr_t k : {20, 10, 30})
    EXPECT_EQ(skiplist_remove(h, P(k)), P(k + 1));
  EXPECT_EQ(skiplist_first(h), nullptr);
  EXPECT_FALSE(skiplist_haskey(h, P(10)));
  EXPECT_FALSE(skiplist_haskey(nullptr, P(10)));
  skiplist_destroy(h);
}

TEST(SkipList, LevelsStayBoundedAndListsStayOrdered) {
  SkipList *h = skiplist_new(nullptr, nullptr, nullptr);
  for (int round = 0; round < 2; round++) {
    for (uintptr_t i = 0; i < 20000; i++) {
      uint32_t before = h->head->level;
      // 7919 and 20011 share no factor, so the 20000 keys are distinct and arrive in scattered
      // order; adding 1 avoids a null key. For i = 3, 23757 % 20011 + 1 is 3747.
      skiplist_insert(h, P((i * 7919) % 20011 + 1), P(i));
      ASSERT_LE(h->head->level, before + 1);
      ASSERT_LE(h->head->level, 16u);
    }
    // Every level is sorted, and every node is at most 16 levels high.
    for (uint32_t lv = 0; lv < h->head->level; lv++)
      for (SkipNode *n = h->head->forward[lv]; n && n->forward[lv]; n = n->forward[lv])
        ASSERT_LT(reinterpret_cast<uintptr_t>(n->key),
                  reinterpret_cast<uintptr_t>(n->forward[lv]->key));
    for (SkipNode *n = h->head->forward[0]; n; n = n->forward[0])
      ASSERT_LE(n->level, 16u);
    EXPECT_EQ(skiplist_count(h), 20000u);
    skiplist_removeAll(h);
    // Emptying the list must also bring the head back to one level, as the second round fills the
    // same list again.
    EXPECT_EQ(h->head->level, 1u);
    EXPECT_EQ(skiplist_first(h), nullptr);
  }
  skiplist_destroy(h);
}

TEST(SkipList, CopyForeachAndReport) {
  ReportCapture report;
  skiplist_debugEnable(1);
  // The report names the line that created the list, so this statement must stay directly above
  // the skiplist_new call.
  int line = __LINE__ + 1;
  SkipList *h = skiplist_new(hash_strHash, hash_strCmp, nullptr);
  for (const char *k : {"b", "a", "c"})
    skiplist_insert(h, k, k);
  SkipList *c = skiplist_copy(h);
  std::string seen;
  skiplist_foreach(c, &seen, [](void *user, void *key, void *) {
    *static_cast<std::string *>(user) += static_cast<const char *>(key);
    return 1; // ignored: every entry is visited
  });
  EXPECT_EQ(seen, "abc");
  skiplist_destroy(c);
  // Dumped after the copy is destroyed but while the first list still exists, so the report holds
  // one row ending in Y and one ending in n.
  skiplist_debugDump();
  skiplist_debugEnable(0);
  std::string text = report.text();
  char entry[256];
  snprintf(entry, sizeof entry, "# %p    %s:%d    3    0/3    1    n    n    Y\n",
           static_cast<void *>(h), __FILE__, line);
  EXPECT_NE(text.find(entry), std::string::npos) << text;
  EXPECT_EQ(text.find("# Skiplist Master List:\n# ptr    file:line    max_usage    "
                      "clashes/inserts    max_chain    voidcmp    voidhash    alive\n"),
            0u);
  EXPECT_NE(text.find("    3    0/3    1    n    n    n\n"), std::string::npos)
      << "the dead copy is listed";
  skiplist_destroy(h);
}
