// The 18-series qualifier table as the shared modules see it: the bit a
// type-string letter gives (the first row with the letter and a bit; a
// letter of no row gives none), and the qualifier bits the shared modules
// test by name.
#include "cg.h"
#include "types.h"
#include <gtest/gtest.h>

namespace {

TEST(Qual18Core, LettersGiveThe18SeriesBits) {
  struct {
    char letter;
    uint64_t bit;
  } rows[] = {{'C', 0x200000},  {'V', 0x2},       {'N', 0x8},    {'I', 0x10},     {'S', 0x20},
              {'T', 0x100},     {'R', 0x40},      {'J', 0x400},  {'A', 0x1000},   {'E', 0x4000002},
              {'L', 0x2000},    {'H', 0x4000},    {'W', 0x8000}, {'X', 0x10000},  {'Y', 0x20000},
              {'Z', 0x40000},   {'B', 0x100000},  {'F', 0x4},    {'P', 0x400000}, {'M', 0x800000},
              {'O', 0x1000000}, {'Q', 0x2000000}, {'K', 0x200},  {'U', 0x800},    {'D', 0},
              {'G', 0},         {'-', 0}};
  for (const auto &r : rows)
    EXPECT_EQ(get_qual(r.letter), r.bit) << r.letter;
}

TEST(Qual18Core, TheNamedBitsAreThoseOfTheTable) {
  EXPECT_EQ(Q_CONST, get_qual('C'));
  EXPECT_EQ(Q_EEPROM | Q_VOLATILE, get_qual('E'));
  EXPECT_EQ(Q_ROM, get_qual('P'));
  EXPECT_EQ(Q_RAM, get_qual('M'));
  EXPECT_EQ(Q_FAR, get_qual('F'));
  EXPECT_EQ(Q_NEAR, get_qual('N'));
  for (int b = 0; b < 4; b++)
    EXPECT_EQ((uint64_t)Q_BANK0 << b, get_qual((char)('W' + b))) << b;
  EXPECT_EQ(Q_CONTROL, 0u); // no control qualifier on these cores
  EXPECT_EQ(Q_PLACING & Q_CONST, (uint64_t)Q_CONST);
}

} // namespace
