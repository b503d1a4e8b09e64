// The 18-series rule table as the matcher reads it: a rule whose code loads
// the table pointer lists it among its clobbered registers, since the
// register tracking, the "Regs used" set and an interrupt function's saved
// context all follow the rules' clobbers.
#include "../../../codegen/tests/cgunit.h"
#include "cgen.h"
#include "reg.h"
#include "regtab18.h"
#include <string>

namespace {

TEST(Rules18Core, RulesThatLoadTheTablePointerClobberIt) {
  cgu_decls("[v _c `uc 1 E ]\n");
  uint64_t tblptr = reg_mask(REG18_TBLPTR);
  ASSERT_NE(tblptr, 0u);
  uint32_t loaders = 0;
  for (uint32_t r = 1; r < cgen_ruleCount(); r++) {
    const cgrules::RuleRecord &rec = cgen_rule(r);
    std::string code = rec.r_template ? rec.r_template : "";
    if (code.find("tblptrl") == std::string::npos && code.find("tblrd") == std::string::npos)
      continue;
    loaders++;
    EXPECT_EQ(rec.r_clobber & tblptr, tblptr) << cgen_ruleName(r);
  }
  // the reads by name of bytes and words at least
  EXPECT_GE(loaders, 2u);
}

} // namespace
