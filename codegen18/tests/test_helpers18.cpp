// Small helpers of the 18-series writer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "capture18.h"
#include "helpers18.h"

namespace {

// Checks the small lookup and formatting helpers: byte shift texts, operator stems and words, size
// letters, frame offsets, runtime helper names and the constant hash. Most tests walk a table and
// compare exact strings, with a null pointer meaning that there is no answer. The shift texts rely
// on how bits travel: a signed right shift by 4 swaps the nibbles, masks with 15 and tests bit 3,
// where the sign now sits, so 90h becomes 09h and then F9h. Those for size letters and frame
// offsets also read the messages raised, so a capture is in place before the calls.
TEST(Shift18, TextsOfEachFormAndCount) {
  struct {
    bool right, isSigned;
    uint32_t n;
    const char *text;
  } rows[] = {
      {true, true, 0, ""},
      {true, true, 8, ""},
      {false, false, 16, ""},
      {true, true, 2, "\trlcf\tX,w\n\trrcf\tX\n\trlcf\tX,w\n\trrcf\tX\n"},
      {true, true, 4,
       "\tswapf\tX\n\tmovlw\t15\n\tandwf\tX\n\tmovlw\t240\n\tbtfsc\tX,3\n\tiorwf\tX\n"},
      {true, true, 6,
       "\tswapf\tX\n\trrcf\tX\n\trrcf\tX\n\tmovlw\t3\n\tandwf\tX\n\tmovlw\t252\n\tbtfsc\tX,1\n"
       "\tiorwf\tX\n"},
      {true, true, 7,
       "\trlcf\tX\n\trlcf\tX\n\tmovlw\t1\n\tandwf\tX\n\tmovlw\t254\n\tbtfsc\tX,0\n\tiorwf\tX\n"},
      {true, false, 1, "\tbcf status,0\n\trrcf\tX\n"},
      {true, false, 5, "\tswapf\tX\n\trrcf\tX\n\tmovlw\t7\n\tandwf\tX\n"},
      {true, false, 7, "\trlcf\tX\n\tclrf\tX\n\trlcf\tX\n"},
      {false, false, 3,
       "\tbcf status,0\n\trlcf\tX\n\tbcf status,0\n\trlcf\tX\n\tbcf status,0\n\trlcf\tX\n"},
      {false, true, 4, "\tswapf\tX\n\tmovlw\t240\n\tandwf\tX\n"},
      {false, false, 6, "\tswapf\tX\n\trlcf\tX\n\trlcf\tX\n\tmovlw\t192\n\tandwf\tX\n"},
      {false, false, 7, "\trrcf\tX\n\tclrf\tX\n\trrcf\tX\n"},
  };
  for (auto &r : rows)
    EXPECT_EQ(helpers18_shiftText(r.right, r.isSigned, r.n, "X"), r.text)
        << r.right << r.isSigned << r.n;
}

TEST(OperatorInsn18, StemsBySelector) {
  struct {
    const char *op;
    // True only in the >= and >> rows; all the others pass false.
    bool ptr;
    // Selects among several stems of one operator: + gives inc for 0, c for 1, in for 4 and dec
    // for 5. Some pairs have no stem, such as =^ with 4.
    int k;
    const char *stem; // nullptr: none
  } rows[] = {
      {"!=", false, 3, "c"},      {"<", false, 0, "c"},       {"&", false, 2, "andwf"},
      {"=&", false, 1, nullptr},  {"+", false, 1, "c"},       {"=+", false, 3, "addwfc"},
      {"+", false, 4, "in"},      {"+", false, 5, "dec"},     {"+", false, 0, "inc"},
      {"++", false, 4, "in"},     {"++", false, 2, "addwfc"}, {"++", false, 1, "add"},
      {"-", false, 2, "subwfb"},  {"=-", false, 3, "subfwb"}, {"-", false, 4, "dc"},
      {"-", false, 6, "dec"},     {"--", false, 2, "subwfb"}, {"--", false, 3, "sub"},
      {"--", false, 5, "inc"},    {"==", false, 1, "s"},      {">=", true, 2, "s"},
      {">>", true, 1, "c"},       {"=>>", false, 1, "s"},     {"=^", false, 1, "btg"},
      {"=^", false, 4, nullptr},  {"=|", false, 1, "bsf"},    {"=|", false, 3, "iorwf"},
      {"^", false, 2, "xorwf"},   {"|", false, 1, nullptr},   {"*", false, 2, nullptr},
      {"=<<", false, 2, nullptr},
  };
  for (auto &r : rows) {
    const char *got = operatorInsn(r.op, r.ptr, r.k);
    if (r.stem)
      EXPECT_STREQ(got, r.stem) << r.op << " " << r.k;
    else
      EXPECT_EQ(got, nullptr) << r.op << " " << r.k;
  }
}

// Opposite comparisons get opposite letters: != and < give s, == and >= give c. Although < and >=
// have a word, > and <= have none and return null.
TEST(OperatorWord18, WordsOfTheOEscape) {
  struct {
    const char *op, *word;
  } rows[] = {{"++", "inc"}, {"--", "dec"}, {"!=", "s"},   {"<", "s"},    {"==", "c"},  {">=", "c"},
              {"=|", "ior"}, {"~", "com"},  {"<<>=", "l"}, {">><=", "r"}, {"=*", "mul"}};
  for (auto &r : rows)
    EXPECT_STREQ(operatorWord(r.op), r.word) << r.op;
  for (const char *none : {">", "<=", "&&", "=", "->", "-U"})
    EXPECT_EQ(operatorWord(none), nullptr) << none;
}

TEST(SizeLetter18, LettersAnd685) {
  Capture18 cap;
  // The index is the size in bytes. Sizes 5, 6 and 7 have no letter: each gives an empty string
  // and raises 685, hence the three messages counted below.
  const char *want[] = {"v", "b", "w", "t", "l", "", "", "", "o"};
  for (uint32_t s = 0; s <= 8; s++)
    EXPECT_STREQ(sizeLetter(s), want[s]) << s;
  std::string msgs = cap.take();
  size_t n = 0;
  for (size_t p = 0; (p = msgs.find("(685)", p)) != std::string::npos; p++)
    n++;
  EXPECT_EQ(n, 3u) << msgs;
}

TEST(FrameOffset18, BiasAndTheLimits) {
  Capture18 cap;
  unsigned line = 1;
  // The address of line is handed over, not its value, so assigning to line later moves the
  // reported place without another call.
  alert_setLocation("f.c", &line, nullptr, nullptr);
  // The bias is 128, which maps -128 to 127 onto 0 to 255; -109 becomes 19.
  EXPECT_EQ(biasedFrameOffset(-128, false, "_f"), 0);
  EXPECT_EQ(biasedFrameOffset(127, false, "_f"), 255);
  EXPECT_EQ(biasedFrameOffset(-109, false, "_f"), 19);
  EXPECT_EQ(cap.take(), "");
  biasedFrameOffset(-129, false, "_f");
  std::string msgs = cap.take();
  EXPECT_NE(msgs.find("(1488)"), std::string::npos) << msgs;
  EXPECT_NE(msgs.find("\"_f\" may have exceeded the maximum allowable (128 bytes)"),
            std::string::npos)
      << msgs;
  biasedFrameOffset(-130, false, "_f"); // once per place
  EXPECT_EQ(cap.take(), "");
  line = 2;
  // The range is uneven: 128 is already one too far upwards, and the message names 127 as the
  // limit, while the downward limit is 128.
  biasedFrameOffset(128, false, "_g");
  EXPECT_NE(cap.take().find("(127 bytes)"), std::string::npos);
  // line is a local variable, so its address must be withdrawn before the test returns.
  alert_setLocation(nullptr, nullptr, nullptr, nullptr);
}

// With the second argument true, leaving the range ends the program with status 1. EXPECT_EXIT
// runs the call in a child process, so the other tests go on. The pattern is a regular expression,
// hence the escaped parentheses.
TEST(FrameOffset18, FatalOutsideTheLimits) {
  EXPECT_EXIT(biasedFrameOffset(-129, true, "_h"), ::testing::ExitedWithCode(1),
              "\"_h\" \\(129 bytes\\) has exceeded the maximum allowable \\(128 bytes\\)");
}

TEST(RuntimeHelpers18, SixtyFourDistinctNames) {
  // A set drops duplicates, so 64 entries in it mean that no name occurs twice in the array.
  std::set<std::string> names(runtimeHelperNames18, runtimeHelperNames18 + runtimeHelperCount18);
  EXPECT_EQ(runtimeHelperCount18, 64u);
  EXPECT_EQ(names.size(), 64u);
  for (const char *n : {"___aslmul", "___xotofl", "___ftoa", "___lodiv"})
    EXPECT_EQ(names.count(n), 1u) << n;
}

// The hash is taken over the decimal digits as characters, the earlier one counting double: 12
// gives 50 + 2 * 49 = 148. A minus sign counts like a digit, so -5 gives 53 + 2 * 45 = 143.
TEST(ConstKey18, DecimalTextHash) {
  EXPECT_EQ(constKeyHashValue(0), (uint32_t)'0');
  EXPECT_EQ(constKeyHashValue(12), (uint32_t)'2' + 2 * '1');
  // 4294967297 is 2 to the power 32 plus 1, so a key cut to 32 bits would hash like 1.
  EXPECT_NE(constKeyHashValue(1), constKeyHashValue(4294967297LL));
  EXPECT_EQ(constKeyHashValue(-5), (uint32_t)'5' + 2 * '-');
}

} // namespace
