// Code selection of the stage-M4 rules through cgtest, as covers and text
// on both test chips (select/m4, regenerated with CG_REGEN=1 and reviewed
// as diffs):
// - calls.p: the call shapes of the eeprom helpers (a word; a byte and a
//   word; three arguments with and without a two-byte RAM pointer) and a
//   function address with a call through the function-pointer table;
// - iptr.p: direct calls of address-taken functions, whose byte argument
//   travels in the parameter area (not in W, where a call through a
//   pointer carries the pointer's value). Calls through pointers with
//   arguments need the completed pointer graph (the area is their
//   targets'), which only a whole compile has: the e2e cases m4/fptr*.
#include "support/cgtest.h"
#include <gtest/gtest.h>

namespace {
struct M4Case {
  const char *stem;
  std::vector<const char *> must; // texts every chip's output holds
  std::vector<const char *> mustNot;
};
const M4Case kCases[] = {
    {"calls", {"fcall\tfptable"}, {}},
    {"iptr", {"acall_1 ", "movwf\t(?_setb+0)"}, {"movlw\t02h\n\tfcall\t_setb"}},
};
} // namespace

TEST(SelectM4Golden, CallShapesAndCallsThroughPointers) {
  const std::string dir = std::string(CG_SELECT) + "/m4";
  for (const M4Case &c : kCases)
    for (const char *chip : {"K14M1", "K14M4"}) {
      RunResult r = cgt_run(dir + "/" + c.stem + ".p", chip);
      EXPECT_EQ(r.status, 0) << c.stem << " " << chip << "\n" << r.err;
      EXPECT_EQ(r.out.find("; no cover"), std::string::npos) << c.stem << " " << chip;
      for (const char *m : c.must)
        EXPECT_NE(r.out.find(m), std::string::npos) << c.stem << " " << chip << ": " << m;
      for (const char *m : c.mustNot)
        EXPECT_EQ(r.out.find(m), std::string::npos) << c.stem << " " << chip << ": " << m;
      std::string golden = dir + "/" + c.stem + "." + cgt_lower(chip) + ".out";
      if (getenv("CG_REGEN")) {
        qvtest_writeFile(golden, r.out);
        continue;
      }
      EXPECT_EQ(r.out, qvtest_readFile(golden))
          << c.stem << " " << chip << " (CG_REGEN=1 rewrites)";
    }
}
