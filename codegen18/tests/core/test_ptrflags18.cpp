// The pointer-target flags of the 18-series build over the shared flag
// module: the named flags by the 18-series rows and one flag per data bank
// from id 15, as many as the bank-select bits give.
#include "chipinfo.h"
#include "optim/ptrflags.h"
#include "ptrgraph.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::string nameOf(uint32_t id) {
  const ptr_flag *f = ptrflags_get(id);
  return f && f->pf_name ? f->pf_name : "";
}

TEST(PtrFlags18Core, MasterListOfTheEighteenSeriesRows) {
  struct {
    uint8_t bsrbits;
    uint32_t lastId;
  } chips[] = {{4, 30}, {6, 78}};
  for (const auto &c : chips) {
    ptrflags_reset();
    chipinfo_t chip{};
    chip.bsrbits = c.bsrbits;
    ptrflags_init(&chip);
    EXPECT_EQ(nameOf(PF_COMMON), "ACCESS");
    EXPECT_EQ(nameOf(PF_ROMTARGET), "ROMTARGET");
    EXPECT_EQ(nameOf(14), "RAMTARGET");
    EXPECT_EQ(nameOf(15), "BANK0");
    EXPECT_EQ(nameOf(16), "BANK1"); // one flag per bank, not per pair
    EXPECT_EQ(nameOf(c.lastId), "BANK" + std::to_string(c.lastId - 15));
    EXPECT_EQ(ptrflags_get(c.lastId + 1), nullptr);
    // a bank's flag is its own: bank 1 does not hold bank 0
    ptr_target rec{};
    rec.p_flags = ptrflags_newSet();
    ptr_addBank(&rec, 1);
    EXPECT_TRUE(ptr_hasBank(&rec, 1));
    EXPECT_FALSE(ptr_hasBank(&rec, 0));
    EXPECT_EQ(ptr_bankCount(&rec), 1u);
    // no LINEAR flag in this build: adding it holds nothing
    ptr_addFlag(&rec, PF_LINEAR);
    EXPECT_FALSE(ptr_hasFlag(&rec, PF_LINEAR));
    flags_free(rec.p_flags);
  }
  ptrflags_reset();
}

} // namespace
