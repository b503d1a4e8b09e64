// Core SFR table on the fixture chips: addresses learnt from the chip,
// operands classified by address, registers a chip lacks left out.  The
// table is built once per process, so each chip is tried in a child.
#include "chipinfo.h"
#include "sfr18.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

const char *kChips = QV_SOURCE_DIR "/asm18/tests/fixtures/k18.ini";

asm_value absval(int64_t a) {
  asm_value v{};
  expr_abs(&v, a);
  return v;
}

// Runs body in a child on the chip's table; the child's assertions decide
// its exit status.
template <class F> void onChip(const char *chip, F body) {
  EXPECT_EXIT(
      {
        chipinfo_t *ci = chipinfo_get(kChips, chip);
        if (!ci) std::exit(2);
        sfr_init(ci);
        sfr_init(ci); // a second call changes nothing
        body();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Sfr18, ClassifiesCoreRegistersByAddress) {
  onChip("k18big", [] {
    struct Case {
      int64_t addr;
      int id;
      const char *name;
      int fsr;
    };
    const Case cases[] = {
        {0xFFF, 1, "tosu", 0},    {0xFF9, 7, "pcl", 0},       {0xFE8, 21, "wreg", 0},
        {0xFEF, 14, "indf0", 1},  {0xFE6, 23, "postinc1", 2}, {0xFDB, 34, "plusw2", 3},
        {0xFD8, 37, "status", 0}, {0xFE0, 29, "bsr", 0},      {0xFF2, -1, nullptr, 0},
        {0x20, 0, nullptr, 0},    {0xF60, -1, nullptr, 0},
    };
    for (const Case &c : cases) {
      asm_value v = absval(c.addr);
      EXPECT_EQ(sfr_id_of(&v), c.id) << std::hex << c.addr;
      if (c.name)
        EXPECT_STREQ(sfr_name_at(c.addr), c.name);
      else
        EXPECT_EQ(sfr_name_at(c.addr), nullptr);
      EXPECT_EQ(fsr_of(&v, false), c.fsr) << std::hex << c.addr;
      EXPECT_EQ(is_known_sfr(&v), c.id != 0) << std::hex << c.addr;
    }
    EXPECT_EQ(sfr_address(SFR_WREG), 0xFE8);
    EXPECT_EQ(sfr_address(SFR_STATUS), 0xFD8);
    EXPECT_EQ(sfr_address(0), 0);
    EXPECT_EQ(sfr_address(38), 0);
    EXPECT_EQ(sfr_name_at(-1), nullptr);

    // One test per class, each true at its own registers only.
    struct ClassCase {
      bool (*test)(const asm_value *);
      std::initializer_list<int64_t> yes;
    };
    const ClassCase classes[] = {
        {is_wreg, {0xFE8}},
        {is_status, {0xFD8}},
        {is_bsr, {0xFE0}},
        {is_pclatch, {0xFFB, 0xFFA, 0xFF9}},
        {is_postinc, {0xFEE, 0xFE6, 0xFDE}},
        {is_postdec, {0xFED, 0xFE5, 0xFDD}},
        {is_preinc, {0xFEC, 0xFE4, 0xFDC}},
        {is_plusw, {0xFEB, 0xFE3, 0xFDB}},
    };
    for (const ClassCase &k : classes)
      for (int64_t a = 0xFD0; a <= 0xFFF; a++) {
        asm_value v = absval(a);
        bool want = false;
        for (int64_t y : k.yes)
          want |= y == a;
        EXPECT_EQ(k.test(&v), want) << std::hex << a;
      }

    // An indexed literal is FSR2's; relocatable and negative values are
    // never classified, whatever their offset.
    asm_value lit = absval(5);
    EXPECT_EQ(fsr_of(&lit, true), 3);
    EXPECT_TRUE(is_indirect(&lit, true));
    EXPECT_FALSE(is_indirect(&lit, false));
    asm_value rel{};
    rel.v_rtype = VK_SYM;
    rel.v_offs = 0xFE8;
    EXPECT_EQ(sfr_id_of(&rel), 0);
    EXPECT_FALSE(is_wreg(&rel));
    EXPECT_FALSE(is_known_sfr(&rel));
    asm_value neg = absval(-24);
    EXPECT_EQ(sfr_id_of(&neg), 0);
  });
}

TEST(Sfr18, RegisterAbsentFromTheChipIsNotIndexed) {
  onChip("k18n", [] {
    EXPECT_EQ(sfr_address(SFR_PLUSW2), 0);
    asm_value v = absval(0xFDB);
    EXPECT_FALSE(is_plusw(&v));
    EXPECT_FALSE(is_indirect(&v, false));
    EXPECT_EQ(fsr_of(&v, false), 0);
    EXPECT_EQ(sfr_id_of(&v), -1); // still an access-bank SFR address
    EXPECT_TRUE(is_known_sfr(&v));
    asm_value p1 = absval(0xFE3);
    EXPECT_TRUE(is_plusw(&p1));
  });
}

TEST(Sfr18, AddressesFollowTheChipsDataSpace) {
  onChip("k18x", [] {
    EXPECT_EQ(sfr_address(SFR_WREG), 0x3FE8);
    asm_value v = absval(0x3FD8);
    EXPECT_TRUE(is_status(&v));
    asm_value low = absval(0xFD8);
    EXPECT_FALSE(is_status(&low));
  });
}

} // namespace
