// The register model: sets, names, the pragma register list, start-up
// trimming of the classes and the choice functions.
#include "cgunit.h"
#include "options.h"
#include "reg.h"
#include <string>

namespace {

BitSet *setOf(std::initializer_list<uint32_t> members) {
  BitSet *s = nullptr;
  for (uint32_t m : members)
    bitset_add(&s, m);
  return s;
}

struct RegModel : ::testing::Test {
  void SetUp() override {
    cgu_init();
    cgu_messages().clear();
    initRegSets(STACK_COMPILED, false, nullptr);
    reg_fnClobbered = nullptr;
    bitset_empty(&reg_conflicts);
  }
};

TEST_F(RegModel, SetsHoldSimpleRegistersOnly) {
  struct {
    uint32_t reg;
    const char *set;
  } cases[] = {
      {58, "[wtemp0]"}, // btemp+0 and btemp+1, named by the register they equal
      {78, "[fsr0]"},   // fsr0l, fsr0h
      {57, "[status]"}, // the two status bits
      {1, "[wreg]"},
  };
  for (auto &c : cases)
    EXPECT_STREQ(reg_setName(reg_setOf(c.reg)), c.set) << c.reg;
  const BitSet *w0 = reg_setOf(58);
  EXPECT_TRUE(bitset_contains(w0, 11));
  EXPECT_TRUE(bitset_contains(w0, 12));
  EXPECT_FALSE(bitset_contains(w0, 58));
  EXPECT_EQ(bitset_size(w0), 2u);
  // allreg: every bit but bsr and pc
  const BitSet *all = reg_setOf(REG_ALLREG);
  EXPECT_FALSE(bitset_contains(all, REG_BSR));
  EXPECT_FALSE(bitset_contains(all, REG_PC));
  EXPECT_TRUE(bitset_contains(all, REG_CSTACK));
  EXPECT_TRUE(bitset_contains(all, 7));
  EXPECT_EQ(reg_setOf(58), reg_setOf(58)); // cached
  EXPECT_TRUE(bitset_contains(reg_setOf(103), 103));
}

TEST_F(RegModel, Names) {
  struct {
    uint64_t n;
    const char *name;
  } cases[] = {
      {100, "TEMPREG"},
      {102, "TEMPREG2"},
      {95, "(fsr0)"},
      {96, "(fsr0|fsr1)"},
      {89, "(btemp+0|btemp+1|btemp+2|btemp+3|btemp+4|btemp+5|btemp+6|btemp+7|btemp+8|btemp+9|"
           "btemp+10|btemp+11|TEMPREG1)"},
      {9, "status,2"},
      {70000, "U11170"},
      {88, "58"},
  };
  for (auto &c : cases)
    EXPECT_STREQ(reg_name(c.n), c.name) << c.n;
  BitSet *s = setOf({1, 11, 12, 13, 14});
  EXPECT_STREQ(reg_setName(s), "[wreg+btemp+0-btemp+3]");
  EXPECT_STREQ(reg_setName(nullptr), "[]");
  bitset_destroy(s);
  // every other number, no runs: the text is cut
  BitSet *odd = nullptr;
  for (uint32_t n = 1; n < BITSET_M; n += 2)
    bitset_add(&odd, n);
  std::string t = reg_setName(odd);
  EXPECT_LE(t.size(), 378u + sizeof "+more...]" - 1);
  EXPECT_NE(t.find("+more...]"), std::string::npos) << t;
  bitset_destroy(odd);
}

TEST_F(RegModel, PragmaRegisterList) {
  const BitSet *s = reg_parseList("wreg, fsr0]");
  BitSet *want = setOf({REG_WREG, REG_FSR0L, REG_FSR0H});
  EXPECT_TRUE(bitset_queryEqual(s, want));
  EXPECT_STREQ(reg_setName(s), "[wregfsr0]"); // the set of a register: its name
  bitset_destroy(want);
  EXPECT_TRUE(cgu_messages().empty());
  EXPECT_EQ(reg_parseList("wregfsr0]"), nullptr); // a pseudo-register may not be named
  ASSERT_EQ(cgu_messages().size(), 1u);
  EXPECT_NE(cgu_messages()[0].find("unknown register name \"wregfsr0\" used with pragma"),
            std::string::npos)
      << cgu_messages()[0];
  cgu_messages().clear();
  const BitSet *t = reg_parseList("\tstatus nosuch,btemp+2]");
  EXPECT_STREQ(reg_setName(t), "[status,2-status,0+btemp+2]");
  EXPECT_EQ(cgu_messages().size(), 1u);
  EXPECT_EQ(reg_parseList("wreg, fsr0]"), s); // interned
}

TEST_F(RegModel, StartUpReservesAndTrims) {
  // compiled stack: btemp+8.. and the upper temporaries reserved, ltemp3 gone
  EXPECT_FALSE(bitset_contains(reg_freeSet(), 19));
  EXPECT_FALSE(bitset_contains(reg_freeSet(), 54));
  EXPECT_TRUE(bitset_contains(reg_freeSet(), 18));
  EXPECT_TRUE(bitset_contains(reg_freeSet(), REG_FSR1L));
  EXPECT_EQ(reg_classSize(92), 4u); // ltemp0..2, then the temporary
  EXPECT_TRUE(reg_classHasTemp(89));
  // reentrant stack: the stack pointer is reserved and 89..93 lose temporaries
  BitSet *gone = setOf({15});
  initRegSets(STACK_REENTRANT, false, gone);
  EXPECT_FALSE(bitset_contains(reg_freeSet(), REG_FSR1L));
  EXPECT_FALSE(bitset_contains(reg_freeSet(), 15));
  EXPECT_TRUE(bitset_contains(reg_freeSet(), 19));
  EXPECT_FALSE(reg_classHasTemp(89));
  EXPECT_TRUE(reg_classHasTemp(94));
  EXPECT_EQ(reg_classSize(92), 3u);
  // baseline: classes lose temporaries, ltemp3 stays
  initRegSets(STACK_COMPILED, true, nullptr);
  EXPECT_EQ(reg_classSize(92), 4u);
  EXPECT_EQ(reg_classMember(92, 3), 73u);
  EXPECT_FALSE(reg_classHasTemp(93));
  bitset_destroy(gone);
}

TEST_F(RegModel, Choosing) {
  BitSet *avail = setOf({1, 13, 14, 15, 16});
  // byte temporaries: the first covered member
  EXPECT_EQ(reg_pickInClass(avail, 89), 13u);
  // word temporaries in class order wtemp1, wtemp2, ...: wtemp1 = btemp+2/3
  EXPECT_EQ(reg_pickInClass(avail, 90), 59u);
  // nothing covered: the class's memory temporary
  BitSet *none = setOf({1});
  EXPECT_EQ(reg_pickInClass(none, 89), 101u);
  EXPECT_EQ(reg_pickInClass(none, 99), 0u);
  EXPECT_EQ(reg_choose(none, nullptr, nullptr, 99, false), 0u);
  EXPECT_TRUE(bitset_contains(reg_conflicts, 11)); // the failed class joined the conflicts
  bitset_empty(&reg_conflicts);
  // a register: covered or a conflict
  EXPECT_EQ(reg_choose(avail, nullptr, nullptr, REG_WREG, false), REG_WREG);
  EXPECT_EQ(reg_choose(avail, nullptr, nullptr, 78, false), 0u);
  EXPECT_TRUE(bitset_contains(reg_conflicts, REG_FSR0L));
  // a preferred member wins at once; a wanted set narrows the members
  BitSet *prefer = setOf({15});
  EXPECT_EQ(reg_choose(avail, prefer, nullptr, 89, false), 15u);
  BitSet *want = setOf({14, 16});
  EXPECT_EQ(reg_choose(avail, nullptr, want, 89, false), 14u);
  EXPECT_EQ(reg_chooseWanted(avail, 89, want), 14u);
  EXPECT_EQ(reg_chooseWanted(avail, 90, setOf({15})), 60u); // wtemp2 = btemp+4/5 meets 15
  // among equals one the function has destroyed already
  BitSet *clob = setOf({14});
  reg_fnClobbered = clob;
  EXPECT_EQ(reg_pickInClass(avail, 89), 14u);
  reg_fnClobbered = nullptr;
  EXPECT_TRUE(reg_setCovers(none, 102));
  EXPECT_TRUE(reg_setCovers(avail, 59));
  EXPECT_FALSE(reg_setCovers(avail, 58));
  EXPECT_EQ(reg_ofSet(reg_setOf(78)), 78u);
  EXPECT_EQ(reg_selectInClass(avail, 103), 103u);
  for (BitSet *s : {avail, none, prefer, want, clob})
    bitset_destroy(s);
}

} // namespace
