// The per-function optimiser through qvgen: one function of more than
// 2,000 blocks is compiled without constant analysis (the budget marks
// every block skipped) while a small one with the same statements is
// analysed, one block of 40,000 statements compiles, and the rewrites of
// constant replacement show in the code of a small function.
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

// Constant replacement seen in the code of a small C function: a value
// known on entry to a block and the value a block sets, a dead store of a
// constant that goes while a dead store of a call result keeps the call, a
// volatile read that stays a read, and a branch on a constant that leaves
// only its taken arm and draws no constant-condition warning.
TEST(Optim2Large, ReplacementInCode) {
  OptDir d;
  OptRun r = d.c("unsigned char x, y, z, a, b, r;\nvolatile unsigned char v;\n"
                 "unsigned char f(void) { r = r + 1; return r; }\n"
                 "void main(void) {\n  unsigned char t, u;\n  x = 4;\n  if (a == b) y = 1;\n"
                 "  y = x;\n  x = 7;\n  z = x;\n  t = 5;\n  u = f();\n  v = 3;\n  r = v;\n"
                 "  a = 3;\n  if (a == 3) b = 1; else b = 2;\n}\n",
                 {"-OG9S"}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string code = r.as.substr(r.as.find("\n_main:"));
  code = code.substr(0, code.find("__end_of_main"));
  for (const char *want :
       {"movlw\t04h\n\tmovwf\t(_y)\n\tmovlw\t07h\n\tmovwf\t(_x)\n\tmovlw\t07h\n"
        "\tmovwf\t(_z)\n",
        "\tfcall\t_f\n", "\tmovf\t(_v),w\n\tmovwf\t(_r)\n", "movlw\t01h\n\tmovwf\t(_b)\n"})
    EXPECT_NE(code.find(want), std::string::npos) << want << "\n" << code;
  for (const char *gone : {"main@t", "main@u", "movlw\t02h\n\tmovwf\t(_b)", "movf\t(_x),w"})
    EXPECT_EQ(code.find(gone), std::string::npos) << gone << "\n" << code;
  EXPECT_EQ(r.err.find("(757)"), std::string::npos) << r.err;
}

// Under "minqcg=all" no read is replaced, while the flow graph is still
// simplified: the code after the return goes as unreachable.
TEST(Optim2Large, MinimalModeReplacesNothing) {
  OptDir d;
  const std::string src = "unsigned char x, y, z;\n"
                          "void main(void) {\n  x = 5;\n  y = x;\n  return;\n  z = 9;\n}\n";
  for (bool minimal : {false, true}) {
    std::vector<std::string> opts = {"-OG9S"};
    if (minimal) opts.push_back("--minqcg=all");
    OptRun r = d.c(src, opts, false);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(replaced(r.as), !minimal) << r.as;
    EXPECT_EQ(r.as.find("movf\t(_x),w\n\tmovwf\t(_y)") != std::string::npos, minimal) << r.as;
    EXPECT_EQ(r.as.find("movlw\t09h"), std::string::npos) << r.as;
  }
}
