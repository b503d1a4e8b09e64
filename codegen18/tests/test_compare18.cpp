// Comparisons with constants and the byte switch: the texts handed to the
// template expander.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare18.h"

namespace {

// Checks the assembler texts made for comparisons with constants, link-time values and memory
// operands, and for the byte switch, as whole strings without assembling them. eq and rel pack a
// table row into the argument structs of compareEqConst and compareRelConst, while the two-operand
// and switch functions are called directly. A comparison text normally sets a status flag, tests
// it with a skip and ends in kJumps. The first goto of that pair, to NN1, runs when the comparison
// holds, and skipping it leads to NN0.
const std::string kJumps = "\tgoto E18NuNN1\ngoto E18NuNN0\n";

// The initialiser is positional, so it depends on the field order of the argument struct. The
// operand letter is fixed to L, which is why the expected texts name no R.
std::string eq(bool ne, uint32_t n, int mode, uint64_t v, bool floatZero = false) {
  return compareEqConst({ne, 'L', n, mode, v, floatZero});
}
// The last field stays false in every row, so this table covers only the texts made without it.
std::string rel(bool lt, uint32_t n, int mode, uint64_t v, bool isSigned) {
  return compareRelConst({lt, n, mode, v, isSigned, false});
}

TEST(CompareEq18, TextsByModeAndConstant) {
  struct {
    // True for !=. It turns the final btfsc into btfss and sends the early bnz of a differing byte
    // to NN1 instead of NN0.
    bool ne;
    uint32_t n;
    // How the operand is reached: 1 names it directly, 2 indexes through plusw, 3 goes through
    // indf or postinc, and 4 reads program memory into tablat.
    int mode;
    // Each byte of the constant picks its own instruction: 0 needs only a load or an OR, 1 a decf,
    // 255 an incf, and other values an xorwf. For 0x1234 the bytes are 52 (34h) and then 18 (12h).
    uint64_t v;
    // Set when the zero is a floating one. The top byte is then masked with 07fh, so a value with
    // only its sign bit set also equals zero.
    bool floatZero;
    // A capital Z stands for a space and is replaced before the comparison, so no expected text
    // here can contain a real Z.
    std::string text;
  } rows[] = {
      // a byte against zero with != is only the skip, in each mode
      {true, 1, 1, 0, false, "E1LtstfszZ(L)E2L\n"},
      {true, 1, 2, 0, false, "movlw L\ntstfsz plusw~GL\n"},
      {true, 1, 3, 0, false, "tstfsz indf~GL\n"},
      {true, 1, 4, 0, false, "tblrd *\ntstfsz tablat\n"},
      {false, 1, 1, 0, false, "E1Lmovf (~0/1L)E2L,w\n\tbtfsc status,2\n" + kJumps},
      {false, 1, 1, 7, false, "\tmovlw 7\nE1Lxorwf (~0/1L)E2L,w\n\tbtfsc status,2\n" + kJumps},
      {true, 1, 1, 255, false, "\tE1Lincf (~0/1L)E2L,w\n\tbtfss status,2\n" + kJumps},
      // 65536 in four bytes: byte 2 by decf, then the zero bytes ORed in
      {false, 4, 1, 65536, false,
       "\tE1Ldecf (~2/4L)E2L,w\nE1Liorwf (~0/4L)E2L,w\nE1Liorwf (~1/4L)E2L,w\n"
       "E1Liorwf (~3/4L)E2L,w\n\tbtfsc status,2\n" +
           kJumps},
      {true, 2, 1, 0x1234, false,
       "\tmovlw 52\nE1Lxorwf (~0/2L)E2L,w\n\tbnz E18NuNN1\n\tmovlw 18\nE1Lxorwf (~1/2L)E2L,w\n"
       "\tbtfss status,2\n" +
           kJumps},
      // a float zero: the top byte without its sign bit
      {false, 4, 1, 0, true,
       "\tmovlw 07fh\nE1Landwf (~3/4L)E2L,w\nE1Liorwf (~0/4L)E2L,w\nE1Liorwf (~1/4L)E2L,w\n"
       "E1Liorwf (~2/4L)E2L,w\n\tbtfsc status,2\n" +
           kJumps},
      {false, 2, 2, 0x0100, false,
       "movlw L+0\nmovf plusw~GL,w\n\tbnz E18NuNN0\nmovlw L+1\ndecf plusw~GL,w\n\tbtfsc "
       "status,2\n" +
           kJumps},
      {false, 2, 2, 0x0005, false,
       "movlw L+0\nmovff plusw~GL,XL\nmovlw 5\nE3Lxorwf (XL)E4L,w\n\tbnz E18NuNN0\nmovlw L+1\n"
       "movf plusw~GL,w\n\tbtfsc status,2\n" +
           kJumps},
      {true, 3, 3, 0x050000, false,
       "movf postinc~GL,w\niorwf postinc~GL,w\n\tbnz E18NuNN1\nmovlw 5\nxorwf postinc~GL,w\n"
       "\tbtfss status,2\n" +
           kJumps},
      {false, 2, 4, 0xFF00, false,
       "tblrd *+\nmovf tablat,w\n\tbnz E18NuNN0\ntblrd *+\nincf tablat,w\n\tbtfsc status,2\n" +
           kJumps},
      {false, 2, 3, 0, true,
       "movf postinc~GL,w\n\tbnz E18NuNN0\nmovf postinc~GL,w\n\tandlw 07fh\n\tbtfsc status,2\n" +
           kJumps},
  };
  for (auto &r : rows) {
    std::string want = r.text;
    // Only the first row has one: "E1LtstfszZ(L)E2L" becomes "E1Ltstfsz (L)E2L".
    for (auto &ch : want)
      if (ch == 'Z') ch = ' ';
    EXPECT_EQ(eq(r.ne, r.n, r.mode, r.v, r.floatZero), want) << r.n << " " << r.mode << " " << r.v;
  }
}

// Multi-byte rows subtract from the lowest byte up, and high bytes where the constant is zero are
// tested first. For >= 0x0201 in four bytes, a nonzero byte 3 or 2 settles it at once. With the
// value 0x0200, decf on byte 0 borrows, 2 - 2 - 1 borrows again, carry ends clear and the jump
// goes to NN0.
TEST(CompareRel18, TextsByModeSignAndConstant) {
  struct {
    // True asks for <, false for >=. Subtracting the constant leaves carry clear on a borrow, so <
    // ends in btfss status,0 and >= in btfsc. The unsigned one-byte form uses cpfsgt against the
    // constant less one: below 10 means not above 9.
    bool lt;
    uint32_t n;
    int mode;
    // Raw bits of n bytes, given a sign only by isSigned: one byte of 0xF0 is then -16, and two
    // bytes of 0x8001 are -32767.
    uint64_t v;
    // Flipping bit 7 of the top byte turns signed order into unsigned order: -128 becomes 0, -16
    // becomes 70h and 0 becomes 80h.
    bool isSigned;
    std::string text;
  } rows[] = {
      {true, 1, 1, 10, false, "\tmovlw R-1\n\tE1Lcpfsgt (L)E2L\n" + kJumps},
      {false, 1, 3, 10, false, "\tmovlw R-0\n\tE1Lcpfslt indf~GL\n" + kJumps},
      {true, 1, 2, 10, false,
       "\tmovlw L\nmovff plusw1,XL\n\tmovlw R-1\n\tE3Lcpfsgt (XL)E4L\n" + kJumps},
      {true, 1, 4, 10, false, "\tmovlw R-1\n\ttblrd *\nE99Ncpfsgt tablat\n" + kJumps},
      {true, 1, 1, 0xF0, true,
       "\tE1Lmovf (L)E2L,w\n\txorlw 80h\n\taddlw -(80h^R)\n\tbtfss status,0\n" + kJumps},
      {false, 1, 4, 0, true, "tblrd *\nE99Nbtfsc tablat,7\n\tgoto E18NuNN0\n\tgoto E18NuNN1\n"},
      {true, 1, 1, 0, false, "\tgoto E18NuNN0\n"},
      // nothing is below -128, everything at or above it
      {true, 1, 2, 0x80, true, "\tgoto E18NuNN0\n"},
      {false, 1, 1, 0x80, true, "\tgoto E18NuNN1\n"},
      {false, 2, 1, 0, false, "\tgoto E18NuNN1\n"},
      // signed below 0: the sign bit alone
      {true, 2, 1, 0, true, "E1Lbtfsc (~1/2L)E2L,7\n\tgoto E18NuNN1\n\tgoto E18NuNN0\n"},
      // unsigned below 0x300: byte 0 passed over, byte 1 subtracted
      {true, 2, 1, 0x300, false,
       "\tmovlw 3\n\tE1Lsubwf  (~1/2L)E2L,w\n\tbtfss status,0\n" + kJumps},
      {false, 4, 1, 0x0201, false,
       "\tE1Lmovf (~3/4L)E2L,w\n\tE1Liorwf (~2/4L)E2L,w\n\tbnz E18NuNN1\n\tE1Ldecf (~0/4L)E2L,w\n"
       "\tmovlw 2\n\tE1Lsubwfb (~1/4L)E2L,w\n\tbtfsc status,0\n" +
           kJumps},
      {true, 2, 1, 0xFFFE, true,
       "E1Lbtfss (~1/2L)E2L,7\n\tgoto E18NuNN0\n\tmovlw 254\n\tE1Lsubwf  (~0/2L)E2L,w\n\tmovlw "
       "255\n"
       "\tE1Lsubwfb (~1/2L)E2L,w\n\tbtfss status,0\n" +
           kJumps},
      {true, 2, 2, 0x0005, false,
       "\tmovlw L+1\nmovf plusw1,w\n\tbnz E18NuNN0\n\tmovlw L+0\nmovff plusw1,XL\n\tmovlw 5\n"
       "\tE3Lsubwf  (XL)E4L\n\tbtfss status,0\n" +
           kJumps},
      // the post-increment form steps past the bytes it passes over
      {false, 2, 3, 0x0400, false,
       "\tmovf postinc~GL,w\n\tmovlw 4\n\tsubwf  postinc~GL,w\n\tbtfsc status,0\n" + kJumps},
      {false, 2, 3, 0x0012, true,
       "movlw 1\nbtfsc plusw~GL,7\n\tgoto E18NuNN0\n\tmovlw 1\nmovf plusw~GL,w\n\tbnz E18NuNN1\n"
       "\tmovlw 18\n\tsubwf  postinc~GL,w\n\tbtfsc status,0\n" +
           kJumps},
      {true, 2, 4, 0x8001, true,
       "\ttblrd *+\nE99Nmovlw 1\n\tsubwf  tablat,f\n\ttblrd *+\nE99N\tmovlw 080h\nxorwf tablat\n"
       "movlw 128^080h\n\tsubwfb tablat,f\n\tbtfss status,0\n" +
           kJumps},
  };
  // Texts are compared as written, including the double space after subwf, which takes up the
  // width of the b in subwfb.
  for (auto &r : rows)
    EXPECT_EQ(rel(r.lt, r.n, r.mode, r.v, r.isSigned), r.text)
        << r.lt << " " << r.n << " " << r.mode << " " << r.v << " " << r.isSigned;
}

// Counts matches that do not overlap. The search moves on by the length of what, so what must not
// be empty or the loop would not end.
size_t count(const std::string &s, const std::string &what) {
  size_t n = 0;
  for (size_t p = 0; (p = s.find(what, p)) != std::string::npos; p += what.size())
    n++;
  return n;
}

TEST(CompareMem18, TwoObjectsAndLinkTimeConstants) {
  // against a link-time constant: a bnz between bytes only
  EXPECT_EQ(compareEqAddr(false, 1, 1, 'L', 'R'),
            "\tmovlw (~0/1R)\nE1Lxorwf (~0/1L)E2L,w\n\tbtfsc status,2\n" + kJumps);
  // Four bytes need three branches, since the last byte falls through to the final skip.
  EXPECT_EQ(count(compareEqAddr(true, 4, 1, 'L', 'R'), "\tbnz E18NuNN1\n"), 3u);
  EXPECT_EQ(compareEqAddr(true, 2, 3, 'L', 'R'),
            "movlw (~0/2R)\nxorwf postinc~GL,w\n\tbnz E18NuNN1\nmovlw (~1/2R)\nxorwf postinc~GL,w\n"
            "\tbtfss status,2\n" +
                kJumps);
  EXPECT_EQ(compareEqMem(false, 2, 1, 1),
            "E1Rmovf (~0/2R)E2R,w\nE1Lxorwf (~0/2L)E2L,w\n\tbnz E18NuNN0\nE1Rmovf (~1/2R)E2R,w\n"
            "E1Lxorwf (~1/2L)E2L,w\n\tbtfsc status,2\n" +
                kJumps);
  // The left operand must be read first: plusw takes its index from W, so a right byte loaded into
  // W earlier would be overwritten by movlw L+0.
  EXPECT_EQ(compareEqMem(true, 1, 2, 3),
            "movlw L+0\nE1Lmovf plusw~GL,w\nxorwf postinc~GR,w\n\tbtfss status,2\n" + kJumps);
  // With zero bytes only the skip and the jumps remain, so the outcome rests on the Z flag as it
  // stood before the template.
  EXPECT_EQ(compareEqMem(true, 0, 1, 1), "\tbtfss status,2\n" + kJumps);
  // order: unsigned words subtract byte 0 then byte 1 with borrow
  std::string u = compareRelMem(true, 2, 1, 1, false);
  // The movf between the two subtractions leaves carry alone, so the borrow of byte 0 reaches
  // subwfb.
  EXPECT_EQ(u, "\tE1Rmovf (~0/2R)E2R,w\n\tE1Lsubwf (~0/2L)E2L,w\n\tE1Rmovf (~1/2R)E2R,w\n"
               "\tE1Lsubwfb (~1/2L)E2L,w\n\tbtfss status,0\n" +
                   kJumps);
  EXPECT_EQ(count(u, "80h"), 0u);
  // signed: byte 0 by subwf, the top byte through XN with its sign flipped
  std::string sg = compareRelMem(false, 2, 1, 1, true);
  // The flipped left byte is parked in XN because W is needed to flip the right one. Neither xorlw
  // nor movwf touches carry, so the borrow of byte 0 survives.
  EXPECT_EQ(sg,
            "\tE1Rmovf (~0/2R)E2R,w\n\tE1Lsubwf (~0/2L)E2L,w\n\tE1Lmovf (~1/2L)E2L,w\nxorlw 80h\n"
            "E3Nmovwf (XN)E4N\n\tE1Rmovf (~1/2R)E2R,w\nxorlw 80h\nE3Nsubwfb (XN)E4N,w\n"
            "\tbtfsc status,0\n" +
                kJumps);
  // In a one-byte operand the top byte is also the lowest, so there is no earlier borrow and plain
  // subwf is used.
  EXPECT_NE(compareRelMem(true, 1, 1, 1, true).find("E3Nsubwf (XN)E4N,w"), std::string::npos);
  // > and <=: the right operand's parts less the left one's, each operand
  // still reached in its own mode
  EXPECT_EQ(compareRelMemSwapped(true, 2, 1, 1, false),
            "\tE1Lmovf (~0/2L)E2L,w\n\tE1Rsubwf (~0/2R)E2R,w\n\tE1Lmovf (~1/2L)E2L,w\n"
            "\tE1Rsubwfb (~1/2R)E2R,w\n\tbtfss status,0\n" +
                kJumps);
  std::string mixed = compareRelMemSwapped(false, 1, 3, 1, true);
  EXPECT_NE(mixed.find("postinc~GL"), std::string::npos) << mixed;
  // Finding the text at position 0 means it opens with the right operand, which is the one
  // subtracted from once the operands are swapped.
  EXPECT_EQ(mixed.find("\tE1Rmovf (~0/1R)E2R,w\nxorlw 80h\n"), 0u) << mixed;
}

// Labels count up from 10 in the order of the values, so {1, 2, 5} get l10, l11 and l12.
std::vector<cmp18_case> cases(std::initializer_list<uint64_t> values) {
  std::vector<cmp18_case> out;
  uint32_t label = 10;
  for (uint64_t v : values)
    out.push_back({v, label++});
  return out;
}

// Each xorlw undoes the previous case while applying the next, so the tested value is loaded only
// once. After the tests for 1 and 2, W holds x^2, and XOR with 5^2 leaves x^5, which is zero just
// for case 5.
TEST(Switch18, CaseChains) {
  auto c = cases({1, 2, 5});
  EXPECT_EQ(simpleByteSwitch(c.data(), 3, 99, 0, 1, ""),
            "\txorlw\t1^0\t; case 1\n\tskipnz\n\tgoto\tl10\n"
            "\txorlw\t2^1\t; case 2\n\tskipnz\n\tgoto\tl11\n"
            "\txorlw\t5^2\t; case 5\n\tskipnz\n\tgoto\tl12\n\tgoto\tl99\n");
  // Only the low byte of a case value is tested: 300 is 12Ch, which leaves 44, though the trailing
  // comment still shows 300. The i1 prefix goes in front of both labels.
  auto one = cases({300});
  EXPECT_EQ(
      simpleByteSwitch(one.data(), 1, 7, 1, 2, "i1"),
      " E1Lmovf ~1/2LE2L,w\n\txorlw\t44^0\t; case 300\n\tskipnz\n\tgoto\ti1l10\n\tgoto\ti1l7\n");
  EXPECT_EQ(simpleByteSwitch(nullptr, 0, 7, 1, 2, ""), "\tgoto\tl7\n");
  // With all 256 byte values present the default cannot be reached. The last case needs no test
  // either, so 255 tests are followed by a plain goto to l1255.
  std::vector<cmp18_case> all;
  for (uint32_t v = 0; v < 256; v++)
    all.push_back({v, 1000 + v});
  std::string text = simpleByteSwitch(all.data(), 256, 5, 0, 1, "");
  size_t tests = 0;
  for (size_t p = 0; (p = text.find("xorlw", p)) != std::string::npos; p++)
    tests++;
  EXPECT_EQ(tests, 255u);
  EXPECT_EQ(text.substr(text.size() - 32), "\tskipnz\n\tgoto\tl1254\n\tgoto\tl1255\n");
  EXPECT_EQ(text.find("l5\n"), std::string::npos);
  uint32_t space, time;
  simpleByteCost(256, &space, &time);
  // Both sizes fit three per test plus one closing goto: 255 * 3 + 1 = 766 here, and 3 * 3 + 1 =
  // 10 for three cases.
  EXPECT_EQ(space, 766u);
  EXPECT_EQ(time, 384u);
  simpleByteCost(3, &space, &time);
  EXPECT_EQ(space, 10u);
  EXPECT_EQ(time, 6u);
}

} // namespace
