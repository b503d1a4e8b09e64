// Instruction encoding on every fixture architecture, through whole
// assemblies: the words written, relocations and the encoder's messages.
#include "back_fixture.h"
#include "encode.h"
#include <gtest/gtest.h>

static std::string words(const Assembly &a, const char *psect = "text") {
  std::vector<uint8_t> d = a.data(psect);
  std::string s;
  char t[8];
  for (size_t i = 0; i + 1 < d.size(); i += 2) {
    snprintf(t, sizeof t, "%s%04X", i ? " " : "", d[i] | d[i + 1] << 8);
    s += t;
  }
  return s;
}

static Assembly code(const char *chip, const std::string &src) {
  return assemble("\tpsect text,class=CODE,delta=2\n" + src, chip);
}

TEST(Encode, InstructionWords) {
  struct Case {
    const char *chip, *src, *words;
  };
  const Case cases[] = {
      {"K12A", "\tbsf 3,5\n", "05A3"},
      {"K12A", "\tretlw 1\n", "0801"},
      {"K12A", "\tmovf 0x10,w\n\tclrw\n\tgoto 0\n\tcall 0\n", "0210 0040 0A00 0900"},
      {"K14A", "\tbsf 3,5\n", "1683"},
      {"K14A", "\tmovf 0x20,w\n", "0820"},
      {"K14A", "\tmovf 0x20,f\n", "08A0"},
      {"K14A", "\tclrw\n", "0103"},
      {"K14A", "\tsublw 1\n", "3C01"},
      {"K14A", "\tclrf 0x21\n\tdecfsz 0x20,f\n\tbtfss 3,2\n\tcall 5\n", "01A1 0BA0 1D03 2005"},
      {"K14E", "\tlslf 0x20,f\n", "35A0"},
      {"K14E", "\taddfsr 1,5\n", "3145"},
      {"K14E", "\tmoviw ++fsr1\n", "0014"},
      {"K14E", "\tbrw\n", "000B"},
      {"K14E", "\tmovlp 3\n\taddwfc 0x20,f\n\tsubwfb 0x21,w\n", "3183 3DA0 3B21"},
      {"K14E", "\tbra 5\n\tnop2\n", "3205 3200"},
      {"K12E", "\tmovlb 1\n", "0011"},
      {"K14X", "\tmovlb 3\n", "0143"},
      // bank selection: K14A has 4 banks (two STATUS bits), K14E a movlb
      {"K14A", "\tbanksel 0xA0\n", "1303 1683"},
      {"K14E", "\tbanksel 0x120\n", "0022"},
      // data in a word psect takes one word per item
      {"K14A", "\tdb 1,2\n", "0001 0002"},
  };
  for (const Case &c : cases) {
    Assembly a = code(c.chip, c.src);
    EXPECT_EQ(words(a), c.words) << c.chip << " " << c.src << a.messages;
    EXPECT_EQ(a.errors, 0u) << c.chip << " " << c.src << a.messages;
  }
}

TEST(Encode, JumpToLabelIsRelocated) {
  Assembly a = code("K14A", "\tnop\n\tnop\n\tgoto L\nL:\tnop\n");
  EXPECT_EQ(words(a), "0000 0000 2803 0000");
  std::vector<RelEnt> r = a.relocs();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].offset, 4u);
  EXPECT_EQ(r[0].kb, 0xDBu);
  EXPECT_EQ(r[0].name, "text");
}

TEST(Encode, SplitFsrOffsets) {
  asm_opt.quellstack = true;
  Assembly a = code("K14E", "\tbtfsc 3,0\n\taddfsr 0,40\n\tnop\n");
  Assembly b = code("K14E", "\taddfsr 1,-40\n\tmoviw 40[fsr0]\n");
  asm_opt.quellstack = false;
  EXPECT_EQ(words(a), "1803 3201 3202 311F 3109 0000");
  EXPECT_FALSE(a.has(840)) << a.messages;
  EXPECT_EQ(words(b), "3161 3177 311F 3F09 3121");
  EXPECT_FALSE(b.has(840)) << b.messages;
  Assembly c = code("K14E", "\taddfsr 0,40\n");
  EXPECT_TRUE(c.has(1339));
  struct {
    int64_t k, n, r;
  } split[] = {{40, 1, 9}, {62, 1, 31}, {31, 0, 31}, {-40, -1, 0x37}, {93, 2, 31}};
  for (auto &s : split) {
    EXPECT_EQ(fsr_split_steps(s.k), s.n) << s.k;
    EXPECT_EQ(fsr_split_remainder(s.k), s.r) << s.k;
  }
}

TEST(Encode, FarCallWithoutOptimiser) {
  Assembly e = code("K14E", "\textrn ext\n\tfcall ext\n\tnop\n");
  EXPECT_EQ(words(e), "3180 2000 3180 0000"); // movlp, call, movlp back, nop
  EXPECT_FALSE(e.has(840)) << e.messages;
  Assembly a = code("K14A", "\textrn ext\n\tfcall ext\n\tnop\n");
  EXPECT_EQ(words(a), "2000 0000");
  EXPECT_FALSE(a.has(840)) << a.messages;
}

TEST(Encode, RefusedOperands) {
  struct Case {
    const char *chip, *src;
    unsigned msg;
  };
  const Case cases[] = {
      {"K14A", "\tbsf 3,8\n", 842},
      {"K14E", "\tbra 300\n", 1175},
      {"K12A", "\taddlw 1\n", 849},
  };
  for (const Case &c : cases) {
    Assembly a = code(c.chip, c.src);
    EXPECT_TRUE(a.has(c.msg)) << c.src << a.messages;
    EXPECT_TRUE(a.obj.ok);
  }
}

TEST(Encode, RelocatableBitNumberGetsRangeCheck) {
  Assembly a = code("K14A", "\textrn b\n\tbsf 3,b\n");
  std::vector<RelEnt> r = a.relocs();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].kb, 0x32u);
  EXPECT_EQ(r[0].expr.front(), 19); // "Key:" first
  EXPECT_EQ(r[1].kb, 0xFAu);        // 10-bit complex field
}

TEST(Encode, AlignPadsToBoundary) {
  Assembly a = assemble("\tpsect d,class=DATA\n\tdb 1,2\n\talign 4\n\tdb 3\n");
  EXPECT_EQ(hex(a.data("d")), "01 02 00 00 03");
  EXPECT_FALSE(a.has(840)) << a.messages;
  // Padding past the 32-bit address space is refused, not written.
  Assembly b = assemble("\tpsect d,class=DATA\n\tdb 1\n\talign 0x7fffffffffffffff\n\tdb 2\n");
  EXPECT_TRUE(b.has(1169)) << b.messages;
  EXPECT_FALSE(b.has(840)) << b.messages;
  EXPECT_EQ(hex(b.data("d")), "01 02");
}

TEST(Encode, TableWords) {
  select_chip("K14X");
  EXPECT_EQ(enc_tableword(15), 0x0140);
  EXPECT_EQ(enc_tableword(26), 0x0001);
  select_chip("K14A");
  EXPECT_EQ(enc_tableword(15), -1);
  EXPECT_EQ(enc_tableword(13), 0x3400);
  select_chip("K12E");
  EXPECT_EQ(enc_tableword(6), 0x800);
}

TEST(Encode, EquOfLabelBecomesPsectEntry) {
  Assembly a = code("K14A", "\tnop\nlab:\tnop\nx equ lab+1\n\tgoto x\n");
  EXPECT_EQ(words(a), "0000 0000 2802");
  std::vector<RelEnt> r = a.relocs();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].kb, 0xDBu);
  EXPECT_EQ(r[0].name, "text");
}

// Many relocatable bit numbers: each range check stays in the RELOC record
// of the TEXT record that holds its field, wherever the records fill up
// (the name entries of the prefix shift where that happens), also when the
// field's own entry is long.  A check and field too long to share one
// record are refused (801), never separated.
TEST(Encode, RangeChecksStayWithTheirFields) {
  for (size_t len : {1, 150}) {
    std::string b(len, 'b');
    for (int shift = 0; shift < 40; shift++) {
      std::string src = "\textrn " + b + ",e\n";
      for (int i = 0; i < shift; i++)
        src += "\tmovlw e\n";
      for (int i = 0; i < (len > 1 ? 4 : 40); i++)
        src += "\tbsf 3," + b + "\n";
      Assembly a = code("K14A", src);
      ASSERT_TRUE(a.obj.ok) << a.obj.why;
      EXPECT_EQ(a.errors, 0u) << a.messages;
      EXPECT_TRUE(relocs_inside_text(a)) << len << " " << shift;
    }
  }
  std::string b(250, 'b');
  Assembly a = code("K14A", "\textrn " + b + "\n\tbsf 3," + b + "\n");
  ASSERT_TRUE(a.obj.ok) << a.obj.why;
  EXPECT_TRUE(a.has(801)) << a.messages;
  EXPECT_TRUE(relocs_inside_text(a));
  EXPECT_EQ(a.data("text").size(), 2u);
}
