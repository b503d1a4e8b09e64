// Large functions through qvgen: one of more than 2,000 blocks is compiled
// without constant analysis (the budget marks every block skipped), a
// small one with the same statements is analysed, and one block of 40,000
// statements compiles.
#include "optim/optest.h"
#include <string>

namespace {
// x = 5; y = x; then n branches (two blocks each).
std::string program(uint32_t branches, uint32_t extra = 0) {
  std::string s = "unsigned char a, b, x, y, z;\nvoid main(void) {\n  x = 5;\n  y = x;\n";
  for (uint32_t i = 0; i < branches; i++)
    s += "  if (a == b) z = " + std::to_string(i & 0xff) + ";\n";
  for (uint32_t i = 0; i < extra; i++)
    s += i % 2 ? "  z = a + " + std::to_string(i & 0xff) + ";\n" : "  y = z;\n";
  return s + "}\n";
}

// The code of y = x: the constant when the read was replaced.
bool replaced(const std::string &as) {
  return as.find("movlw\t05h\n\tmovwf\t(_y)") != std::string::npos;
}
} // namespace

TEST(Optim2Large, BudgetSkipsLargeFunctions) {
  OptDir d;
  OptRun small = d.c(program(3), {"-OG9S"}, false);
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_TRUE(replaced(small.as)) << small.as;
  OptRun big = d.c(program(1250), {"-OG9S"}, false);
  ASSERT_EQ(big.status, 0) << big.err;
  EXPECT_FALSE(replaced(big.as));
  EXPECT_NE(big.as.find("movf\t(_x),w\n\tmovwf\t(_y)"), std::string::npos);
}

TEST(Optim2Large, LongBlockCompiles) {
  OptDir d;
  OptRun r = d.c(program(0, 40000), {"-OG9S"}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.as.find("__end_of_main"), std::string::npos);
}
