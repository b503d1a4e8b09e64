// The 18-series answers of the const-caching pass: the start-up copy of an
// object costs 14 plus its bytes, a read saves the table-pointer bytes it
// loads, an object of more than one byte never goes to a BIGRAM space, a
// space without a name takes nothing, and a const-only pointer's several
// targets stay in program memory.
#include "../../../codegen/tests/cgunit.h"
#include "cacheconst.h"
#include "cg.h"
#include "space.h"
#include "strcache.h"
#include "tblptr18.h"
#include "types.h"
#include <gtest/gtest.h>

namespace {

cg_symbol object(const char *type) {
  cg_symbol s{};
  s.s_basename = "_k";
  s.s_type = typeParse(type);
  return s;
}

TEST(CacheConst18, CostsOfTheCopyAndOfEachRead) {
  cgu_init();
  cg_symbol one = object("uc"), two = object("ui");
  EXPECT_EQ(cacheInitCost(&one), 15u);
  EXPECT_EQ(cacheInitCost(&two), 16u);
  EXPECT_EQ(cacheInitCost(nullptr), 14u);
  // A word used 3 times at 2 bytes a read, last of its list (a fudge of
  // 1): 7 against 16, not worth a new space.
  tblptr18_reset({0xFFFF, 0x400, false, 2});
  tblptr18_noteTwoBytes();
  EXPECT_EQ(cacheAccessSaving(&two), 2u);
  EXPECT_LT(cacheAccessSaving(&two) * 3 + 1, cacheInitCost(&two));
  // With no evidence a read still costs its one byte.
  tblptr18_reset({0xFFFF, 0x400, false, 2});
  EXPECT_GE(cacheAccessSaving(&two), 1u);
  EXPECT_TRUE(constCacheCore());
}

TEST(CacheConst18, SpacesAnObjectMayTake) {
  cgu_init();
  cg_symbol one = object("uc"), two = object("ui");
  struct row {
    const char *space;
    bool one, two;
  } rows[] = {
      {"BANK1", true, true},   {"BIGRAM", true, false}, {"BIGRAM2", true, false},
      {"XBIGRAM", true, true}, {nullptr, false, false},
  };
  for (const row &r : rows) {
    varspace v{};
    v.v_name = r.space;
    EXPECT_EQ(constCacheWorth(&one, &v), r.one) << (r.space ? r.space : "(none)");
    EXPECT_EQ(constCacheWorth(&two, &v), r.two) << (r.space ? r.space : "(none)");
  }
  EXPECT_FALSE(constCacheWorth(&one, nullptr));
}

} // namespace
