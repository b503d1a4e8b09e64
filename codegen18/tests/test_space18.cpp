// Memory-space set-up of the 18-series build.
#include <gtest/gtest.h>

#include "space18.h"

namespace {

// Checks how memory class names turn into banks, groups and spaces, and how temporaries are carved
// from the start of access RAM. Negative banks mark classes that are not one numbered bank, and
// the group is computed from the name together with that bank. In the rows, BANK0 to BANK15 map to
// bank + 1, whereas BANK20 gives 121, which is 101 + 20.
TEST(Space18, BanksAndGroupsOfClasses) {
  struct {
    const char *name;
    int32_t bank;
    uint32_t group;
  } rows[] = {{"COMRAM", -1, 0},   {"BANK0", 0, 1},     {"BANK3", 3, 4},       {"BANK15", 15, 16},
              {"BANK20", 20, 121}, {"BIGRAM", -2, 200}, {"BIGRAMhi", -2, 200}, {"SFR", -3, 200},
              {"BANKX", -3, 200},  {"FARRAM", -4, 200}};
  for (auto &r : rows) {
    EXPECT_EQ(space18_bankOfClass(r.name), r.bank) << r.name;
    EXPECT_EQ(space18_group(r.name, space18_bankOfClass(r.name)), r.group) << r.name;
  }
}

// Having a bit space is the narrower property: ABS1, BIGRAM, EEDATA and FARRAM make a space
// without one.
TEST(Space18, ClassesThatMakeSpacesAndBitSpaces) {
  struct {
    const char *name;
    uint32_t space;
    bool makes, bits;
  } rows[] = {{"RAM", 1, false, false},   {"COMRAM", 1, true, true},  {"BANK2", 1, true, true},
              {"ABS1", 1, true, false},   {"BIGRAM", 1, true, false}, {"SFR", 1, true, true},
              {"EEDATA", 3, true, false}, {"FARRAM", 0, true, false}, {"CODE", 0, false, false},
              {"CONST", 0, false, false}};
  for (auto &r : rows) {
    EXPECT_EQ(classMakesSpace(r.name, r.space), r.makes) << r.name;
    EXPECT_EQ(classHasBitSpace(r.name, r.space), r.bits) << r.name;
  }
}

TEST(Space18, TemporariesFromTheStartOfAccessRam) {
  // compiled model, interrupt-level flags: one byte
  space18_temps t = space18_takeTemps(0, 96, 1, false, true, false);
  EXPECT_EQ(t.reserve, 1u);
  EXPECT_EQ(t.base, 0u);
  EXPECT_EQ(t.newBase, 1u);
  EXPECT_EQ(t.newSize, 95u);
  EXPECT_TRUE(t.inUse);
  t = space18_takeTemps(0, 96, 1, true, false, false);
  EXPECT_EQ(t.reserve, 0u);
  EXPECT_FALSE(t.inUse);
  EXPECT_EQ(t.newSize, 96u);
  // reentrant with 64-bit long long: 32 bytes, 20 of them the 8-byte part
  t = space18_takeTemps(0x10, 96, 4, true, false, true);
  // The 2 bytes of flp are not part of reserve. They follow the 32 bytes at 0x10 + 0x20 = 0x30, so
  // the new base is 0x32 and 96 - 34 = 62 bytes remain.
  EXPECT_EQ(t.reserve, 32u);
  EXPECT_EQ(t.llPart, 20u);
  EXPECT_EQ(t.flp, 0x30u);
  EXPECT_EQ(t.newBase, 0x32u);
  EXPECT_EQ(t.newSize, 62u);
  // An exact fit is allowed: 12 bytes are taken and 0 remain.
  t = space18_takeTemps(0, 12, 2, false, false, false);
  EXPECT_EQ(t.newSize, 0u);
}

// The exits happen in child processes, so the test itself goes on. In the second case the 12
// temporaries fit into 13 bytes, but the 1 byte left is too little for the 2 of flp.
TEST(Space18, TooLittleAccessRamIsFatal) {
  EXPECT_EXIT(space18_takeTemps(0, 8, 4, false, false, false), ::testing::ExitedWithCode(1),
              "\\(1358\\) no space for btemp temps \\(12\\)");
  EXPECT_EXIT(space18_takeTemps(0, 13, 4, false, false, true), ::testing::ExitedWithCode(1),
              "\\(1358\\) no space for flp temps \\(2\\)");
}

} // namespace
