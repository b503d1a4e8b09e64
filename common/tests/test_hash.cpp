/*
 * Exercises a hash table with pointer keys and values: hashing, insertion, lookup, removal,
 * replacement, copying and the debug report. Tables made with null callbacks compare keys as
 * pointers, while the others pass a hash function together with its matching comparison.
 * One-bucket tables make the key order and the clash counts predictable. Many keys and values are
 * small numbers cast to pointers, which serve as identities and are never dereferenced here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "hash.h"
#include "report_capture.h"

static void *P(uintptr_t n) {
  return reinterpret_cast<void *>(n);
}

TEST(HashTable, StringHashIsDjb2OverSignedBytes) {
  // The hash starts at 5381 and each byte c turns it into hash * 33 + c, so "a" gives 5381 * 33 +
  // 97 = 177670.
  struct Case {
    const char *s;
    uint32_t hash;
  } cases[] = {
      {"", 5381u},
      {"a", 177670u},
      {"ab", 177670u * 33 + 'b'},
      // Bytes 0x80..0xFF add c - 256 (here 0xE9 - 256 = -23).
      {"\xE9", 5381u * 33 - 23},
      {"a\xFF", 177670u * 33 - 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(hash_strHash(c.s), c.hash) << c.s;
  EXPECT_EQ(hash_strCaseHash("MiXeD\xC4"), hash_strHash("mixed\xC4"));
}

TEST(HashTable, RefusesDuplicatesAndNeverResizes) {
  HashTable *h = hash_new(1, nullptr, nullptr);
  EXPECT_EQ(hash_insert(h, P(3), P(30)), 1);
  EXPECT_EQ(hash_insert(h, P(3), P(31)), 0);
  EXPECT_EQ(hash_get(h, P(3)), P(30));
  // Key 3 and the keys 4 to 39 make 37 entries, all chained in the one bucket.
  for (uintptr_t k = 4; k < 40; k++)
    hash_insert(h, P(k), P(k * 10));
  EXPECT_EQ(h->size, 1u);
  // One bucket: the table lists keys in insertion order.
  Vector *keys = hash_keys(h);
  ASSERT_EQ(vec_size(keys), 37u);
  for (uint32_t i = 0; i < 37; i++)
    EXPECT_EQ(vec_elementAt(keys, i), P(i + 3));
  vec_destroy(keys);
  EXPECT_EQ(hash_remove(h, P(99)), nullptr);
  EXPECT_EQ(hash_count(h), 37u);
  EXPECT_EQ(hash_remove(h, P(5)), P(50));
  EXPECT_FALSE(hash_haskey(h, P(5)));
  hash_removeAll(h);
  EXPECT_EQ(hash_count(h), 0u);
  EXPECT_EQ(hash_insert(h, P(5), P(1)), 1); // reusable, same bucket count
  EXPECT_EQ(h->size, 1u);
  hash_destroy(h);
}

TEST(HashTable, KeysAreWholePointersByDefault) {
  HashTable *h = hash_new(7, nullptr, nullptr);
  // Same low 32 bits, different pointers: two keys.
  uintptr_t k = uintptr_t(1) << 40;
  EXPECT_EQ(hash_insert(h, P(k | 5), P(1)), 1);
  EXPECT_EQ(hash_insert(h, P(5), P(2)), 1);
  EXPECT_EQ(hash_get(h, P(5)), P(2));
  hash_destroy(h);
}

TEST(HashTable, CaseInsensitiveTables) {
  HashTable *h = hash_new(37, hash_strCaseHash, hash_strCaseCmp);
  char key[] = "PortA";
  EXPECT_EQ(hash_insert(h, key, P(1)), 1);
  EXPECT_EQ(hash_get(h, "porta"), P(1));
  // Under this comparison "PORTA" equals the stored "PortA", so the insert is refused as a
  // duplicate.
  EXPECT_EQ(hash_insert(h, "PORTA", P(2)), 0);
  hash_destroy(h);
}

TEST(HashTable, ReplaceForeachAndCopy) {
  HashTable *h = hash_new(5, hash_strHash, hash_strCmp);
  hash_insert(h, "nil", nullptr);
  hash_insert(h, "one", P(1));
  EXPECT_EQ(hash_replace(h, "nil", P(9)), 0); // a null value is not replaced
  EXPECT_EQ(hash_get(h, "nil"), nullptr);
  EXPECT_EQ(hash_replace(h, "one", P(11)), 1);
  EXPECT_EQ(hash_get(h, "one"), P(11));

  int calls = 0;
  auto stopAtEleven = [](void *user, void *, void *value) {
    ++*static_cast<int *>(user);
    return value == P(11) ? 42 : 0;
  };
  EXPECT_EQ(hash_foreach(h, &calls, stopAtEleven), 42);
  Vector *values = hash_values(h);
  // The walk ends at the first nonzero return and passes it on. It must visit entries in the order
  // hash_values lists them: if 11 is second there, calls is 2.
  EXPECT_EQ(calls, 1 + vec_indexOf(values, P(11)));
  vec_destroy(values);

  HashTable *c = hash_copy(nullptr, h);
  EXPECT_EQ(hash_count(c), 2u);
  EXPECT_EQ(hash_get(c, "one"), P(11));
  HashTable *small = hash_new(2, hash_strHash, hash_strCmp);
  hash_insert(small, "gone", P(3));
  EXPECT_EQ(hash_copy(small, h), small);
  // The copy gives up its own two buckets and its old entry and takes the five buckets of the
  // source.
  EXPECT_EQ(small->size, 5u);
  EXPECT_FALSE(hash_haskey(small, "gone"));
  EXPECT_EQ(hash_get(small, "one"), P(11));
  EXPECT_EQ(hash_copy(small, nullptr), nullptr); // destroys the destination
  hash_destroy(c);
  hash_destroy(h);
}

TEST(HashTable, MasterListReport) {
  ReportCapture report;
  hash_debugEnable(1);
  // The report names the place where the table was created, so this statement must stay directly
  // above the hash_new call.
  int line = __LINE__ + 1;
  HashTable *h = hash_new(1, nullptr, nullptr);
  hash_insert(h, P(1), P(1));
  hash_insert(h, P(2), P(2)); // one clash
  hash_insert(h, P(3), P(3)); // two more
  hash_remove(h, P(3));
  hash_debugDump();
  hash_debugEnable(0);
  std::string text = report.text();
  char entry[256];
  snprintf(entry, sizeof entry, "# %p    %s:%d    1/1    3/1    3    Y    Y    Y\n",
           static_cast<void *>(h), __FILE__, line);
  EXPECT_NE(text.find(entry), std::string::npos) << text;
  EXPECT_EQ(text.find("# Hash Table Master List:\n"), 0u);
  hash_destroy(h);
}
