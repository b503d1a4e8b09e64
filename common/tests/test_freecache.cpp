/*
 * Checks a bounded cache of freed records: adding returns the new number of free records, or 0
 * when the cache is full, getting hands back the latest one zeroed, and a null cache counts as
 * both empty and full.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "freecache.h"

TEST(FreeCache, KeepsUpToItsLimitAndHandsOutZeroedRecords) {
  FreeCache *fc = freecache_new(32, 2);
  EXPECT_TRUE(freecache_isEmpty(fc));
  void *r[3];
  for (void *&p : r)
    p = freecache_get(fc);
  memset(r[0], 0xAB, 32); // handed back dirty
  EXPECT_EQ(freecache_add(fc, r[0]), 1u);
  EXPECT_EQ(freecache_add(fc, r[1]), 2u);
  EXPECT_TRUE(freecache_isFull(fc));
  EXPECT_EQ(freecache_add(fc, r[2]), 0u); // freed: the cache is full
  EXPECT_EQ(freecache_numFree(fc), 2u);
  // Last in, first out; every record comes back all zero.
  unsigned char zero[32] = {};
  EXPECT_EQ(freecache_get(fc), r[1]);
  void *again = freecache_get(fc);
  EXPECT_EQ(again, r[0]);
  EXPECT_EQ(memcmp(again, zero, 32), 0);
  EXPECT_TRUE(freecache_isEmpty(fc));
  void *fresh = freecache_get(fc); // from the allocator when none is free
  EXPECT_EQ(memcmp(fresh, zero, 32), 0);
  // Records handed out belong to the caller and go back to the allocator with plain free; r[2] is
  // not among them because the full cache has already freed it.
  free(again);
  free(fresh);
  free(r[1]);
  freecache_destroy(fc);
}

TEST(FreeCache, NullCache) {
  EXPECT_EQ(freecache_get(nullptr), nullptr);
  EXPECT_EQ(freecache_numFree(nullptr), 0u);
  EXPECT_EQ(freecache_maxFree(nullptr), 0u);
  EXPECT_TRUE(freecache_isFull(nullptr));
  EXPECT_TRUE(freecache_isEmpty(nullptr));
  EXPECT_EQ(freecache_destroy(nullptr), 0);
}

TEST(FreeCacheDeath, RecordsMustHoldALink) {
  EXPECT_DEATH(freecache_new(sizeof(void *) - 1, 4), "obj_size >= sizeof");
  EXPECT_DEATH(freecache_new(16, 0), "max_objs != 0");
}
