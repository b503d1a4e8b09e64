// The value-level parts of the 18-series extraspecials.
#include <gtest/gtest.h>

#include <string>

#include "capture18.h"
#include "extra18.h"

namespace {

// Checks the parts of the numbered template actions that work on plain values: which numbers have
// an action, constant loads, type codes, table pointer conditions, bit fields and rotates. Most
// checks compare returned assembler text exactly, and count covers those where only the number of
// instructions matters. Some calls keep state between them, such as the widest size, the lowest
// stack offset, the bit walk and the largest constant size. Tests that rely on that state
// therefore call extra18_reset first, and the order of their calls is part of what they check.
size_t count(const std::string &s, const std::string &what) {
  size_t n = 0;
  for (size_t p = 0; (p = s.find(what, p)) != std::string::npos; p += what.size())
    n++;
  return n;
}

TEST(Extra18, NumbersWithAndWithoutAnAction) {
  for (uint32_t n : {1u, 2u, 21u, 24u, 49u, 59u, 61u, 64u, 65u, 110u, 118u, 126u})
    EXPECT_TRUE(extra18_hasAction(n)) << n;
  for (uint32_t n : {0u, 19u, 20u, 25u, 35u, 57u, 60u, 77u, 90u, 97u, 107u, 125u, 127u, 1000u})
    EXPECT_FALSE(extra18_hasAction(n)) << n;
  // The capture has to exist before the call that raises the message, since take returns what was
  // raised while it was in place.
  Capture18 cap;
  extra18_unknown(19);
  EXPECT_NE(cap.take().find("(679) unknown extraspecial: 19"), std::string::npos);
}

TEST(Extra18, StateBetweenTemplates) {
  extra18_reset();
  extra18_noteWidth(4);
  extra18_noteWidth(2);
  // The largest width is kept, so the later 2 does not replace the 4.
  EXPECT_EQ(extra18.widest, 4u);
  extra18.wBusy = true; // E50
  // The busy answer is the empty string. The test writes nothing more to wBusy, yet the next query
  // reports the register as free, so the busy state does not last across these calls.
  EXPECT_STREQ(extra18_wregFree(), "");
  extra18_noteStackOffset(-3);
  extra18_noteStackOffset(2);
  EXPECT_EQ(extra18.lowestStack, -3);
  EXPECT_STREQ(extra18_wregFree(), "\t;wreg free");
  // The two words form one 128-bit set with the low word first. The low word gives bits 0, 2 and
  // 63, bit 1 of the high word gives 64 + 1 = 65, and -1 marks the end.
  extra18_bitsStart(0x8000000000000005ull, 0x2);
  EXPECT_EQ(extra18_bitsNext(), 0);
  EXPECT_EQ(extra18_bitsNext(), 2);
  EXPECT_EQ(extra18_bitsNext(), 63);
  EXPECT_EQ(extra18_bitsNext(), 65);
  EXPECT_EQ(extra18_bitsNext(), -1);
}

// With the flag on, the byte is an offset inside the E3N and E4N escapes. With it off, the byte
// number becomes part of the name, as in X1N, except that a single-byte register is plain XN.
TEST(Extra18, XRegisterOperands) {
  EXPECT_EQ(xRegOperand("\tclrf ", true, 4, 3), "E3N\tclrf (XN+3)E4N\n");
  EXPECT_EQ(xRegOperand("\tsetf ", false, 2, 1), "\tsetf (X1N)&0ffh,c\n");
  EXPECT_EQ(xRegOperand("\tmovwf ", false, 1, 0), "\tmovwf (XN)&0ffh,c\n");
}

TEST(Extra18, ConstantsIntoTheXRegister) {
  bool ok;
  // alternate 00 and FF bytes from the top: clrf, setf, ... on every byte
  std::string alt = extra18_loadConst(0x00FF00FF00FF00FFull, 8, false, &ok);
  EXPECT_TRUE(ok);
  // The heading drops leading zeros, so the top 00 byte does not show there although it still gets
  // its clrf. Neither clrf nor setf needs W, so no movlw appears.
  EXPECT_EQ(alt,
            ";load constant 0xFF00FF00FF00FF\n"
            "\tclrf (X7N)&0ffh,c\n\tsetf (X6N)&0ffh,c\n\tclrf (X5N)&0ffh,c\n\tsetf (X4N)&0ffh,c\n"
            "\tclrf (X3N)&0ffh,c\n\tsetf (X2N)&0ffh,c\n\tclrf (X1N)&0ffh,c\n\tsetf (X0N)&0ffh,c\n");
  // twelve of 12h: a movlw for bytes 7 to 3, none for 2, 1, 0
  std::string same = extra18_loadConst(0x1212121212121212ull, 8, false, &ok);
  EXPECT_EQ(count(same, "\tmovlw 012h\n"), 5u);
  // Every byte still needs its own store; only repeated loads of W are left out.
  EXPECT_EQ(count(same, "\tmovwf "), 8u);
  EXPECT_EQ(extra18_loadConst(0x1234, 2, true, &ok),
            ";load constant 0x1234\n\tmovlw 012h\nE3N\tmovwf (XN+1)E4N\n\tmovlw 034h\nE3N\tmovwf "
            "(XN+0)E4N\n");
  // A constant wider than the register is cut to size first: 0x3A5 in one byte becomes A5h in both
  // the heading and the load.
  EXPECT_EQ(extra18_loadConst(0x3A5, 1, false, &ok),
            ";load constant 0xA5\n\tmovlw 0A5h\n\tmovwf (XN)&0ffh,c\n");
  // W kept across a clrf: byte 1 finds 56h already there
  EXPECT_EQ(count(extra18_loadConst(0x560056, 3, false, &ok), "movlw"), 1u);
}

TEST(Extra18, ConstantOfAnotherSizeIsRawTextAnd712) {
  Capture18 cap;
  // Starts true so that the false found after the call must have been written by it.
  bool ok = true;
  EXPECT_EQ(extra18_loadConst(5, 5, false, &ok), "");
  EXPECT_FALSE(ok);
  std::string msgs = cap.take();
  EXPECT_NE(msgs.find("ERROR: cannot handle node size of 5\n"), std::string::npos) << msgs;
  EXPECT_NE(msgs.find("(712) can't generate code for this expression"), std::string::npos) << msgs;
}

// The bit count is the smallest k for which 2 to the power k reaches the value: 256 gives 8, 257
// gives 9, and all ones gives 64. Both 0 and 1 give 0.
TEST(Extra18, BitCountsAndTypeCodes) {
  struct {
    uint64_t v;
    uint32_t k;
  } rows[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {256, 8}, {257, 9}, {1ull << 63, 63}, {~0ull, 64}};
  for (auto &r : rows)
    EXPECT_EQ(extra18_log2ceil(r.v), r.k) << r.v;
  // The rows fit a sum: size less one, plus 8 for the first flag, 10h for the second and 20h for
  // the third. Size 3 with the second and third flags gives 2 + 10h + 20h = 32h. With the last
  // flag set, only the 20h part remains.
  EXPECT_EQ(extra18_typeCode(1, false, false, false, false), "00h");
  EXPECT_EQ(extra18_typeCode(2, false, true, false, false), "011h");
  EXPECT_EQ(extra18_typeCode(4, true, false, false, false), "0Bh");
  EXPECT_EQ(extra18_typeCode(3, false, true, true, false), "032h");
  EXPECT_EQ(extra18_typeCode(1, false, true, false, true), "00h");
  EXPECT_EQ(extra18_typeCode(2, false, true, true, true), "020h");
}

TEST(Extra18, ConstBaseNeverGoesBack) {
  extra18_reset();
  EXPECT_STREQ(extra18_constBase(100, 0x1000, 0x1000), "__smallconst");
  EXPECT_STREQ(extra18_constBase(300, 0x1000, 0x1000), "__mediumconst");
  EXPECT_STREQ(extra18_constBase(100, 0x1000, 0x1000), "__mediumconst"); // the maximum stays
  EXPECT_STREQ(extra18_constBase(100, 0x12000, 0x1000), "__pconst");
  // A size of zero answers __pconst and also clears the remembered maximum, which lets the next
  // call return to __smallconst.
  EXPECT_STREQ(extra18_constBase(0, 0, 0x1000), "__pconst");
  EXPECT_STREQ(extra18_constBase(100, 0x1000, 0x1000), "__smallconst"); // forgotten by s = 0
  // The size here is 61439, and adding 0x1000 gives 65535, which already calls for __pconst.
  EXPECT_STREQ(extra18_constBase(65535 - 0x1000, 0x1000, 0x1000), "__pconst");
}

// Each result is a digit for the condition, a tab and an assembler comment giving the reason. E113
// and E114 share one text for a failed condition, whichever part of it failed.
TEST(Extra18, TablePointerConditionTexts) {
  EXPECT_EQ(extra18_tblptrText(112, false, 1, 0xFFFF), "0\t;There is only one active tblptr byte");
  EXPECT_EQ(extra18_tblptrText(112, true, 1, 0xFFFF),
            "1\t;There is more than 1 active tblptr byte");
  EXPECT_EQ(extra18_tblptrText(115, true, 0, 0xFFFF), "1\t;There are 3 active tblptr bytes");
  EXPECT_EQ(extra18_tblptrText(115, false, 2, 0xFFFF),
            "0\t;There are less than 3 active tblptr bytes");
  EXPECT_EQ(extra18_tblptrText(113, true, 0, 0xFFFF),
            "1\t;Program memory is < 0x10000, tblptru is always zero");
  EXPECT_EQ(extra18_tblptrText(113, true, 0, 0x1FFFF), "0\t;tblptru may be non-zero");
  EXPECT_EQ(extra18_tblptrText(113, false, 2, 0xFFFF), "0\t;tblptru may be non-zero");
  EXPECT_EQ(extra18_tblptrText(114, false, 3, 0x1FFFF),
            "1\t;Program memory is > 0xFFFF, there are 3 active tblptr bytes");
  EXPECT_EQ(extra18_tblptrText(114, true, 0, 0xFFFF), "0\t;tblptru may be non-zero");
}

// With minqcg on, E112 and E115 always say "1"; E113 and E114 only when
// the program-memory size test holds (K18X ends at 0xFFFF, K18BIG above).
TEST(Extra18, TablePointerConditionsUnderMinqcg) {
  struct {
    // Without minqcg, E112 needs at least two active bytes and the other three need all three.
    // romTop decides E113 and E114 in opposite directions: 0xFFFF satisfies only E113, 0x1FFFF
    // only E114.
    uint32_t number, active, romTop;
    bool minqcg;
    const char *digit;
  } rows[] = {
      {112, 1, 0xFFFF, true, "1"},   {112, 1, 0xFFFF, false, "0"},  {112, 2, 0xFFFF, false, "1"},
      {115, 1, 0x1FFFF, true, "1"},  {115, 2, 0x1FFFF, false, "0"}, {115, 3, 0x1FFFF, false, "1"},
      {113, 1, 0xFFFF, true, "1"},   {113, 1, 0x1FFFF, true, "0"},  {113, 3, 0xFFFF, false, "1"},
      {113, 2, 0xFFFF, false, "0"},  {114, 1, 0x1FFFF, true, "1"},  {114, 1, 0xFFFF, true, "0"},
      {114, 3, 0x1FFFF, false, "1"}, {114, 2, 0x1FFFF, false, "0"},
  };
  for (const auto &r : rows) {
    std::string t = extra18_tblptrText(r.number, r.minqcg, r.active, r.romTop);
    // Taking the tab along with the digit checks that the number is exactly one character long.
    EXPECT_EQ(t.substr(0, 2), std::string(r.digit) + "\t")
        << r.number << " " << r.active << " " << r.minqcg << ": " << t;
  }
}

// The const base is chosen on the largest size seen: once past 253 bytes
// it never says __smallconst again until the size is forgotten.
TEST(Extra18, ConstBaseAfter253Bytes) {
  // The remembered maximum outlives a test, so without this reset a larger size from earlier calls
  // could make the first answer __mediumconst.
  extra18_reset();
  EXPECT_STREQ(extra18_constBase(253, 0x100, 0x200), "__smallconst");
  EXPECT_STREQ(extra18_constBase(254, 0x100, 0x200), "__mediumconst");
  for (uint32_t s : {1u, 10u, 253u})
    EXPECT_STREQ(extra18_constBase(s, 0x100, 0x200), "__mediumconst") << s;
}

// Without emiWord the text is empty whatever the errata bits are. With it, either bit 0x1 or bit
// 0x4000 puts the extra word between the read and the write, while 0x2 does not.
TEST(Extra18, ExternalMemoryReadPair) {
  struct {
    bool emiWord;
    uint64_t errata;
    const char *text;
  } rows[] = {
      {false, 0x4001, ""},
      {true, 0, "\ttblrd+*\n\ttblwt*-"},
      {true, 0x1, "\ttblrd+*\n\tdw\t0FFFFh; errata NOP\n\ttblwt*-"},
      {true, 0x4000, "\ttblrd+*\n\tdw\t0FFFFh; errata NOP\n\ttblwt*-"},
      {true, 0x2, "\ttblrd+*\n\ttblwt*-"},
  };
  for (const auto &r : rows)
    EXPECT_EQ(extra18_emiPair(r.emiWord, r.errata), r.text) << r.errata;
}

// One bsf or bcf per bit of the field, from bit 0, by the constant's bit.
TEST(Extra18, ConstantIntoABitField) {
  // 5 is binary 101, hence set, clear, set for bits 0, 1 and 2.
  EXPECT_EQ(extra18_bitfieldConst(3, 5),
            "\tE1L\n\tbsf (L)E2L, CL+0\n\tbcf (L)E2L, CL+1\n\tbsf (L)E2L, CL+2\n");
  EXPECT_EQ(extra18_bitfieldConst(1, 0), "\tE1L\n\tbcf (L)E2L, CL+0\n");
  std::string all = extra18_bitfieldConst(8, 0xFF);
  EXPECT_EQ(count(all, "\tbsf "), 8u);
  EXPECT_EQ(count(all, "\tbcf "), 0u);
  // bits of the constant above the field are not stored
  EXPECT_EQ(count(extra18_bitfieldConst(2, 0xFC), "\tbcf "), 2u);
}

// A left rotate runs from byte 0 up and a right rotate from the top byte down, so carry hands each
// lost bit to the next byte. Carry starts clear, and the last bit out is put back by bsf at the
// other end: 81h rotated left becomes 02h with carry set, then 03h. With several bytes, W must
// first be pointed back at the starting byte, and movlw does that without changing carry.
TEST(Extra18, RotateThroughCarryOnTheStack) {
  EXPECT_EQ(extra18_rotateOnStack(true, 1),
            "clrc\n\tmovlw L+0\nrlcf plusw~GL,f\n\tskipnc\nbsf plusw~GL,0\n");
  EXPECT_EQ(extra18_rotateOnStack(false, 1),
            "clrc\n\tmovlw L+0\nrrcf plusw~GL,f\n\tskipnc\nbsf plusw~GL,7\n");
  EXPECT_EQ(extra18_rotateOnStack(true, 3),
            "clrc\n\tmovlw L+0\nrlcf plusw~GL,f\n\tmovlw L+1\nrlcf plusw~GL,f\n"
            "\tmovlw L+2\nrlcf plusw~GL,f\n\tmovlw L+0\n\tskipnc\nbsf plusw~GL,0\n");
  EXPECT_EQ(extra18_rotateOnStack(false, 2),
            "clrc\n\tmovlw L+1\nrrcf plusw~GL,f\n\tmovlw L+0\nrrcf plusw~GL,f\n"
            "\tmovlw L+1\n\tskipnc\nbsf plusw~GL,7\n");
}

} // namespace
