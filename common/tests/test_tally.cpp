/*
 * Checks a counter of keys that also keeps a short list of the most frequent ones, highest count
 * first. Keys are added one at a time, and the list is turned into text such as "c3 a2 " for
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "tally.h"

static std::string top(TallyTable *t) {
  std::string out;
  Vector *v = tally_topList(t);
  for (uint32_t i = 0; i < vec_size(v); i++) {
    TallyEntry *te = static_cast<TallyEntry *>(vec_elementAt(v, i));
    out += std::string(static_cast<const char *>(te->key)) + std::to_string(te->count) + " ";
  }
  return out;
}

static void addAll(TallyTable *t, const char *keys[], int n) {
  for (int i = 0; i < n; i++)
    tally_add(t, keys[i]);
}

TEST(TallyTable, KeepsTheMostFrequentKeys) {
  static const char *a = "a", *b = "b", *c = "c";
  TallyTable *t = tally_new(5, 2, nullptr, nullptr);
  const char *keys[] = {a, a, b, c, c, c};
  addAll(t, keys, 6);
  EXPECT_EQ(top(t), "c3 a2 ");
  EXPECT_EQ(tally_top(t), c);
  TallyEntry *eb = static_cast<TallyEntry *>(hash_get(tally_hashTable(t), b));
  EXPECT_EQ(eb->count, 1u);
  EXPECT_FALSE(eb->inTop);
  EXPECT_EQ(tally_add(t, b), 2u);
  EXPECT_EQ(top(t), "c3 a2 "); // a tie with the last entry does not get in
  tally_reset(t);
  EXPECT_EQ(tally_top(t), nullptr);
  EXPECT_EQ(tally_add(t, a), 1u);
  // This is the list's limit given to tally_new, not its current length: one key has been added
  // since the reset.
  EXPECT_EQ(tally_topListSize(t), 2u);
  tally_destroy(t);
  EXPECT_EQ(tally_topList(nullptr), nullptr);
}

// The sort passes pointers to TallyEntry pointers. The second dereference reads the entry's key,
// so this works only while key is the first member.
static int byKey(const void *x, const void *y) {
  return strcmp(**static_cast<const char *const *const *>(x),
                **static_cast<const char *const *const *>(y));
}

TEST(TallyTable, NewLeaderReplacesTheLastAndTiesUseTheCompare) {
  static const char *x = "x", *y = "y", *z = "z";
  TallyTable *t = tally_new(5, 2, nullptr, byKey);
  for (int i = 0; i < 5; i++)
    tally_add(t, y), tally_add(t, x);
  EXPECT_EQ(top(t), "x5 y5 ");
  for (int i = 0; i < 5; i++)
    tally_add(t, z);
  EXPECT_EQ(top(t), "x5 y5 ");
  // Five only tied with y; the sixth count passes both, and y drops out because the compare places
  // it after x.
  EXPECT_EQ(tally_add(t, z), 6u);
  EXPECT_EQ(top(t), "z6 x5 ");
  EXPECT_EQ(tally_top(t), z);
  tally_destroy(t);
}
