// Loop guard: N rounds allowed, the next one refused, counting goes on.
#include "debug.h"
#include "loopguard.h"
#include <gtest/gtest.h>

TEST(LoopGuard, LimitsAndReset) {
  loopguard *g = loopguard_new(0);
  EXPECT_TRUE(loopguard_ok(g));
  EXPECT_FALSE(loopguard_increment(g));
  EXPECT_FALSE(loopguard_ok(g));
  loopguard_free(g);

  g = loopguard_new(3);
  int rounds = 0;
  while (loopguard_increment(g))
    rounds++;
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(loopguard_increment(g));
  EXPECT_EQ(loopguard_count(g), 5u);
  EXPECT_EQ(loopguard_reset(g), g);
  EXPECT_EQ(loopguard_count(g), 0u);
  EXPECT_TRUE(loopguard_increment(g));
  loopguard_free(g);

  EXPECT_FALSE(loopguard_ok(nullptr));
  EXPECT_FALSE(loopguard_increment(nullptr));
  if (!db_assertMode) { // no crash when assertions are off
    EXPECT_EQ(loopguard_reset(nullptr), nullptr);
    EXPECT_EQ(loopguard_count(nullptr), 0u);
  }
}
