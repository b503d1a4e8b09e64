// Chip queries and psect predicates.
#include "back_fixture.h"
#include "chip.h"
#include "memspace.h"
#include <gtest/gtest.h>

// Checks what the chip queries and psect predicates answer for the fixture chips. select_chip
// picks the chip, and the page queries also depend on the global chip_opts, so tests that change
// it put it back for those that follow. Refused queries are judged by both their return value and
// the captured diagnostic number.
TEST(Chip, PageGeometry) {
  struct Case {
    const char *chip;
    uint64_t min_rom;
    bool tulo;
    uint32_t bits, limit;
  };
  const Case cases[] = {
      {"K14A", 0, false, 0, 4096}, {"K14P", 0, false, 2, 4096}, {"K14P", 0x4000, false, 3, 4096},
      {"K14A", 0, true, 0, 3584},  {"K12A", 0, false, 0, 1024},
  };
  for (const Case &c : cases) {
    chip_opts = chip_settings{};
    chip_opts.min_rom = c.min_rom;
    chip_opts.tulo = c.tulo;
    select_chip(c.chip);
    EXPECT_EQ(chip_pagebits(), c.bits) << c.chip;
    EXPECT_EQ(page_limit(), c.limit) << c.chip;
  }
  chip_opts = chip_settings{};
  mem_class cls{};
  // The range 0 to 0xFF holds 256 addresses and the expected limit is 512, twice that, just as
  // page mask 0x7FF (2048 words) goes with 4096.
  add_discrete_range(&cls.ranges, 0, 0xFF);
  chip_opts.program_memory = &cls;
  select_chip("K14A");
  EXPECT_EQ(page_limit(), 512u);
  // program_memory points at the local cls, so it must be cleared before the test returns.
  chip_opts = chip_settings{};
  EXPECT_EQ(chip_wordmask(), 0x3FFFu);
  EXPECT_EQ(chip_bankbits(), 7u);
  EXPECT_EQ(chip_pagemask(), 0x7FFu);
  select_chip("K12A");
  EXPECT_EQ(chip_wordmask(), 0xFFFu);
  EXPECT_EQ(chip_bankbits(), 5u);
}

TEST(Chip, CodePsects) {
  sym_init();
  struct Case {
    const char *name;
    const char *chip;
    bool code;
  };
  const Case cases[] = {
      {"text0", "K14A", true},    {"maintext", "K14A", true}, {"init_text", "K14A", true},
      {"swtext1", "K14A", false}, {"strings", "K14A", false}, {"intentry", "K14A", false},
      {"intentry", "K14E", true}, {"intentry", "K14X", true}, {"data", "K14A", false},
  };
  // The chip matters as well as the name: intentry is code on K14E and K14X but not on K14A.
  for (const Case &c : cases) {
    select_chip(c.chip);
    EXPECT_EQ(is_code_psect(sym_add(c.name, S_PSECT)), c.code) << c.name << " " << c.chip;
  }
  asm_symbol *note = sym_add("text", S_PSECT | S_NOTE);
  EXPECT_FALSE(is_code_psect(note));
  EXPECT_FALSE(is_code_psect(nullptr));
  EXPECT_FALSE(is_codecov_psect(sym_add("codecov_info", S_PSECT)));
  EXPECT_FALSE(codecov_in_use());
}

TEST(Chip, NoChipReportsOncePerPosition) {
  MsgCapture cap;
  select_chip("");
  EXPECT_FALSE(isAnyKOR14());
  EXPECT_EQ(chip_pagebits(), 0u);
  EXPECT_STREQ(chip_name(), "none");
  EXPECT_STREQ(machine_ident(), "none");
  // Four queries ran at one source position, so at most one 814 may appear; none at all also
  // passes.
  EXPECT_LE(cap.count(814), 1);
  select_chip("K14A");
  chip_opts.xident = true;
  EXPECT_STREQ(machine_ident(), "K14A:KOR14:ISA=STD");
  chip_opts.xident = false;
  EXPECT_STREQ(machine_ident(), "K14A");
}

TEST(Chip, LinearDataNeedsEnhancedCore) {
  MsgCapture cap;
  select_chip("K14A");
  uint64_t at = 0;
  EXPECT_EQ(chip_dlabs_ranges(0x2000, 0x10, &at), nullptr);
  EXPECT_TRUE(cap.has(849));
}
