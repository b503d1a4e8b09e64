// The 18-series register table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "regtab18.h"

namespace {

// Checks the register table as data: names, weights, masks, group parts and class members, and
// then the sets a run derives from it for a stack model. Machine registers are compared as 64-bit
// masks in which register r is bit r - 1, so a register list may hold numbers from 1 to 64 and
// never 0. Groups and classes share the numbering and the mask array with the single registers,
// while class member lists are indexed from REG18_CLBASE.
uint64_t bits(std::initializer_list<uint32_t> regs) {
  uint64_t m = 0;
  for (uint32_t r : regs)
    m |= 1ull << (r - 1);
  return m;
}

// The register a set of machine registers is named after: searched from
// allreg down to 1, the first whose mask is the set.
uint32_t namedAfter(uint64_t mask) {
  // Going downwards makes the higher number win when two entries share a mask: 16 and 91 both
  // cover just register 16, and 91 is returned. A result of 0 means that no entry matches.
  for (uint32_t n = REG18_ALLREG; n >= 1; n--)
    if (reg18_table.mask[n] == mask) return n;
  return 0;
}

TEST(RegTab18, MachineRegistersGroupsAndNames) {
  const regtab18 &t = reg18_table;
  // The mask lists machine registers, not parts: fsr1 at 60 is {4, 5}, which is binary 11000.
  struct {
    uint32_t num;
    const char *name;
    uint32_t weight;
    uint64_t mask;
  } rows[] = {
      {1, "wreg", 1, bits({1})},
      {6, "fsr1l", 1, bits({6})},
      {11, "status,2", 0, bits({11})},
      {16, "btemp", 2, bits({16})},
      {28, "btemp+12", 2, bits({28})},
      {29, "btemp+13", 1, bits({29})},
      {47, "btemp+31", 1, bits({47})},
      {57, "cstack", 128, bits({57})},
      {58, "status", 0, bits({11, 12})},
      {60, "fsr1", 2, bits({4, 5})},
      {61, "fsr1", 2, bits({6, 7})},
      {63, "tblptr", 9, bits({50, 51, 52})},
      {73, "wtemp8", 4, bits({17, 18})},
      {80, "ttemp7", 6, bits({24, 25, 26})},
      {85, "lltemp1", 13, bits({24, 25, 26, 27, 28, 29, 30, 31})},
      {88, "w_stat", 129, bits({1, 11, 12})},
      {89, "structreg", 131, bits({1, 4, 5, 49})},
      {91, "btemp&0ffh,0", 2, bits({16})},
  };
  for (auto &r : rows) {
    EXPECT_STREQ(t.name[r.num], r.name) << r.num;
    EXPECT_EQ(t.weight[r.num], r.weight) << r.num;
    EXPECT_EQ(t.mask[r.num], r.mask) << r.num;
  }
  // An unused entry has a null name, not an empty one, so code that reads names must test for it.
  EXPECT_EQ(t.name[0], nullptr);
  EXPECT_EQ(t.name[93], nullptr);
  EXPECT_EQ(t.mask[93], 0u);
  EXPECT_EQ(t.nparts[93], 0u);
  // Each group's bits equal the machine registers of its mask.
  for (uint32_t n = 1; n < REG18_CLBASE; n++)
    EXPECT_EQ(t.bits[n], (uint32_t)__builtin_popcountll(t.mask[n])) << n;
  // structreg has three parts but four bits, since its part 60 is itself a pair.
  EXPECT_EQ(t.bits[89], 4u);
  EXPECT_EQ(t.ngroups, 1u);
  EXPECT_EQ(t.groupMask, t.mask[REG18_ALLREG]);
}

// Entries 60 and 61 carry the same name but cover different registers, {4, 5} and {6, 7}, so a
// name alone does not identify an entry.
TEST(RegTab18, TheTwoFsr1PairsAndAllreg) {
  const regtab18 &t = reg18_table;
  EXPECT_EQ(t.mask[60] & t.mask[61], 0u);
  EXPECT_STREQ(t.name[60], t.name[61]);
  // allreg: 45 parts in order, everything but tablat and xbtemp
  ASSERT_EQ(t.nparts[REG18_ALLREG], 45u);
  EXPECT_EQ(t.parts[REG18_ALLREG][0], 1u);
  EXPECT_EQ(t.parts[REG18_ALLREG][2], 60u);
  EXPECT_EQ(t.parts[REG18_ALLREG][44], 61u);
  // The 57 machine registers less the two left out give 55. The next two checks show that exactly
  // those two are missing.
  EXPECT_EQ(t.bits[REG18_ALLREG], 55u);
  EXPECT_EQ(t.mask[REG18_ALLREG] & bits({REG18_TABLAT, REG18_XBTEMP}), 0u);
  EXPECT_EQ(t.mask[REG18_ALLREG] | bits({REG18_TABLAT, REG18_XBTEMP}), (1ull << 57) - 1);
  // the parts of a group in their order
  ASSERT_EQ(t.nparts[89], 3u);
  EXPECT_EQ(t.parts[89][0], 49u);
  EXPECT_EQ(t.parts[89][1], 60u);
  EXPECT_EQ(t.parts[89][2], 1u);
}

TEST(RegTab18, SetsAreNamedFromAllregDown) {
  EXPECT_EQ(namedAfter(bits({50, 51, 52})), 63u); // tblptr
  EXPECT_EQ(namedAfter(bits({17, 18})), 73u);     // wtemp8
  EXPECT_EQ(namedAfter(bits({16})), 91u);         // the access form of btemp comes first
  EXPECT_EQ(namedAfter(bits({6, 7})), 61u);
}

TEST(RegTab18, ClassesTheirMembersAndMasks) {
  const regtab18 &t = reg18_table;
  // A shift of 15 starts at register 16, so 0xFFF << 15 covers registers 16 to 27, 0x3FF << 17
  // covers 18 to 27, and the 32-bit mask covers 16 to 47.
  struct {
    uint32_t cls;
    std::initializer_list<uint32_t> members;
    uint64_t mask;
  } rows[] = {
      {94, {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 105}, 0xFFFull << 15},
      {95, {67, 68, 69, 70, 71, 72, 106}, 0xFFFull << 15},
      {96, {68, 69, 70, 71, 72, 106}, 0x3FFull << 17},
      {97, {74, 75, 76, 77, 107}, 0xFFFull << 15},
      {98, {81, 82, 83, 108}, 0xFFFull << 15},
      {99, {87, 86, 85, 84, 112}, 0xFFFFFFFFull << 15},
      {100, {59, 60, 62}, bits({2, 3, 4, 5, 8, 9})},
      {101, {74, 79, 80}, bits({16, 17, 18, 20, 21, 22, 24, 25, 26})},
      {102, {74, 80}, bits({16, 17, 18, 24, 25, 26})},
      {103, {67, 71}, bits({16, 17, 24, 25})},
  };
  for (auto &r : rows) {
    // Walks the list in step with the expected one, so order counts: class 99 runs from 87 down to
    // 84.
    const uint32_t *m = t.members[r.cls - REG18_CLBASE];
    for (uint32_t want : r.members)
      EXPECT_EQ(*m++, want) << r.cls;
    // The list ends with a 0; checking it here catches a surplus member.
    EXPECT_EQ(*m, 0u) << r.cls;
    EXPECT_EQ(t.mask[r.cls], r.mask) << r.cls;
  }
}

// Relies on the closing 0 of each list, so a class left without members yields an empty vector.
std::vector<uint32_t> members(const regtab18_sets &s, uint32_t cls) {
  std::vector<uint32_t> out;
  for (const uint32_t *p = s.members[cls - REG18_CLBASE]; *p; p++)
    out.push_back(*p);
  return out;
}

TEST(RegTab18, RunSetsByStackModel) {
  using V = std::vector<uint32_t>;
  // compiled stack: no btemp byte is usable; the classes keep only their
  // compiled-stack alternatives
  regtab18_sets c = regtab18_runSets(1, false);
  EXPECT_EQ(c.usable & reg18_table.mask[16], 0u);
  // The shifted constant covers registers 16 to 47, the whole btemp range.
  EXPECT_EQ(c.usable & reg18_table.mask[REG18_ALLREG] & (0xFFFFFFFFull << 15), 0u);
  EXPECT_NE(c.usable & reg18_table.mask[REG18_FSR1], 0u);
  EXPECT_EQ(members(c, 94), V({105}));
  EXPECT_EQ(members(c, 95), V({106}));
  EXPECT_EQ(members(c, 99), V({112}));
  EXPECT_EQ(members(c, 100), V({59, 60, 62}));
  // Class 101 has no compiled-stack alternative to fall back on, so it ends up empty.
  EXPECT_EQ(members(c, 101), V());
  // software stack: FSR1 is the stack pointer; no compiled-stack
  // alternatives; the upper 8-byte temporaries only with 64-bit long long
  regtab18_sets s = regtab18_runSets(4, false);
  // Equality, not overlap: nothing besides the FSR1 pair may be reserved.
  EXPECT_EQ(s.reserved, reg18_table.mask[REG18_FSR1]);
  EXPECT_EQ(s.usable & reg18_table.mask[REG18_FSR1], 0u);
  EXPECT_EQ(members(s, 94), V({16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}));
  EXPECT_EQ(members(s, 99), V({84}));
  EXPECT_EQ(members(regtab18_runSets(2, true), 99), V({87, 86, 85, 84}));
  EXPECT_EQ(members(s, 103), V({67, 71}));
}

// The fsr groups give just their digit, 60 and 61 both "1", while other registers give their full
// name. The unnamed 93 and the out-of-range style number 200 must give an empty string, as a null
// pointer would fail the comparison.
TEST(RegTab18, IndexTexts) {
  struct {
    uint32_t reg;
    const char *text;
  } rows[] = {{1, "wreg"},     {59, "0"},     {60, "1"}, {61, "1"}, {62, "2"},
              {19, "btemp+3"}, {55, "prodh"}, {93, ""},  {200, ""}};
  for (auto &r : rows)
    EXPECT_STREQ(regIndexText(r.reg), r.text) << r.reg;
}

} // namespace
