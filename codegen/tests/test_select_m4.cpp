// Code selection of the stage-M4 rules through cgtest: the call shapes of
// the eeprom helpers (a word; a byte and a word; three arguments with and
// without a two-byte RAM pointer) and a function address with a call
// through the function-pointer table, as covers and text on both test
// chips (select/m4, regenerated with CG_REGEN=1 and reviewed as diffs).
#include "support/cgtest.h"
#include <gtest/gtest.h>

TEST(SelectM4Golden, CallShapesAndCallsThroughPointers) {
  const std::string dir = std::string(CG_SELECT) + "/m4";
  for (const char *chip : {"K14M1", "K14M4"}) {
    RunResult r = cgt_run(dir + "/calls.p", chip);
    EXPECT_EQ(r.status, 0) << chip << "\n" << r.err;
    EXPECT_EQ(r.out.find("; no cover"), std::string::npos) << chip;
    EXPECT_NE(r.out.find("fcall\tfptable"), std::string::npos) << chip;
    std::string golden = dir + "/calls." + cgt_lower(chip) + ".out";
    if (getenv("CG_REGEN")) {
      qvtest_writeFile(golden, r.out);
      continue;
    }
    EXPECT_EQ(r.out, qvtest_readFile(golden)) << chip << " (CG_REGEN=1 rewrites)";
  }
}
