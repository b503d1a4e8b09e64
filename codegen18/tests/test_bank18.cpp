// Bank selection of the 18-series writer over a stand-in tracker.
#include <gtest/gtest.h>

#include <string>

#include "bank18.h"
#include "capture18.h"
#include "chipinfo.h"

namespace {

// The select-register tracker the optimiser keeps, for one bank value.
struct FakeTracker {
  static uint64_t knownBits, values;
  static bool known(uint64_t m) { return (knownBits & m) == m; }
  static uint64_t value(uint64_t m) { return values & m; }
  static void set(uint64_t m, uint64_t v) {
    knownBits |= m;
    values = (values & ~m) | (v & m);
  }
  static void forget(uint64_t m) { knownBits &= ~m; }
};
uint64_t FakeTracker::knownBits, FakeTracker::values;

struct Bank18 : ::testing::Test {
  chipinfo_t *chip = nullptr;
  void SetUp() override {
    chip = chipinfo_require(K18_INI, "K18BIG");
    bank18_init(chip,
                {FakeTracker::known, FakeTracker::value, FakeTracker::set, FakeTracker::forget});
    FakeTracker::knownBits = FakeTracker::values = 0;
  }
  // A plain selection of an object's bank.
  std::string select(int32_t bank, uintptr_t key = 100, bool minqcg = false, bool trial = false) {
    return bankSelect(bank, key, "_x", 0, 1, true, minqcg, trial).text;
  }
};

TEST_F(Bank18, RangesAndTheKnownBsr) {
  EXPECT_EQ(rangeBank(0x10, 4), BANK18_ACCESS);
  EXPECT_EQ(rangeBank(0x5E, 4), 0); // leaves the access RAM
  EXPECT_EQ(rangeBank(0xF80, 1), BANK18_ACCESS);
  EXPECT_EQ(rangeBank(0x205, 2), 2);
  EXPECT_EQ(rangeBank(0x1FF, 2), BANK18_MULTI);
  EXPECT_EQ(knownBsr(), BANK18_UNKNOWN);
  select(3);
  EXPECT_EQ(knownBsr(), 3);
}

TEST_F(Bank18, OneMovlbPerBankUntilALabel) {
  EXPECT_EQ(select(3), "\tmovlb\t3\t; () banked\n");
  EXPECT_EQ(select(3), ""); // BSR known to hold 3
  EXPECT_EQ(select(1), "\tmovlb\t1\t; () banked\n");
  // a label: the writer forgets the bank bits and the memo
  FakeTracker::forget(BANK18_BSR_MASK);
  bank18_reset();
  EXPECT_EQ(select(1), "\tmovlb\t1\t; () banked\n");
  for (int32_t none : {BANK18_ACCESS, BANK18_MULTI, BANK18_ISR}) {
    bank18_select r = bankSelect(none, 100, "_x", 0, 1, true, false, false);
    EXPECT_EQ(r.text, "");
    EXPECT_FALSE(r.selected);
  }
  EXPECT_EQ(knownBsr(), 1);
}

TEST_F(Bank18, TrialGenerationRecordsWithoutWriting) {
  EXPECT_EQ(select(2, 100, false, true), "");
  EXPECT_EQ(knownBsr(), 2);
  EXPECT_EQ(select(2), "");
  // an unknown bank in a trial only forgets
  bank18_select r = bankSelect(BANK18_UNKNOWN, 100, "_x", 0, 1, true, false, true);
  EXPECT_TRUE(r.selected);
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(knownBsr(), BANK18_UNKNOWN);
}

TEST_F(Bank18, UnknownBanks) {
  select(2);
  bank18_select r = bankSelect(BANK18_UNKNOWN, 100, "_far", 0, 1, true, false, false);
  EXPECT_EQ(r.text, "\tmovlb\t_far>>8\t; () unknown bank\n");
  EXPECT_EQ(knownBsr(), BANK18_UNKNOWN);
  // an absolute object: its movlb unless BSR is known to hold its bank
  EXPECT_EQ(bankSelect(BANK18_UNKNOWN, 100, "_abs", 0x305, 1, true, false, false).text,
            "\tmovlb\t3;\n");
  EXPECT_EQ(bankSelect(BANK18_UNKNOWN, 100, "_abs", 0x305, 1, true, false, false).text, "");
  EXPECT_EQ(knownBsr(), 3);
  r = bankSelect(BANK18_UNKNOWN, 100, "_acc", 0x20, 2, true, false, false);
  EXPECT_FALSE(r.selected);
  EXPECT_EQ(r.text, "");
  // not an identifier: the bank bits are forgotten
  EXPECT_EQ(bankSelect(BANK18_UNKNOWN, 100, nullptr, 0, 1, false, false, false).text, "");
  EXPECT_EQ(knownBsr(), BANK18_UNKNOWN);
}

TEST_F(Bank18, AnAbsoluteObjectInTwoBanksIs712Once) {
  Capture18 cap;
  unsigned line = 7;
  alert_setLocation("m.c", &line, nullptr, nullptr);
  bankSelect(BANK18_UNKNOWN, 100, "_w", 0x1FF, 2, true, false, false);
  bankSelect(BANK18_UNKNOWN, 100, "_w", 0x1FF, 2, true, false, false);
  std::string msgs = cap.take();
  EXPECT_NE(msgs.find("(712)"), std::string::npos) << msgs;
  EXPECT_EQ(msgs.find("(712)"), msgs.rfind("(712)")) << msgs;
  EXPECT_EQ(knownBsr(), BANK18_UNKNOWN);
  alert_setLocation(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(Bank18, ForcedSelectionsOfMinqcgFunctions) {
  const std::string forced3 =
      "asmopt push\nasmopt off\n\tmovlb\t3\t; force () banked\nasmopt pop\n";
  EXPECT_EQ(select(3, 100, true), forced3);
  EXPECT_EQ(select(3, 100, true), "");      // same object and bank: plain, BSR known
  EXPECT_EQ(select(3, 200, true), forced3); // another object: forced even though BSR holds 3
  // the access tags never force; an object of the access bank selects it
  EXPECT_EQ(select(BANK18_ACCESS, BANK18_KEY_ACCESS_TEMP, true), "");
  EXPECT_EQ(select(BANK18_ACCESS, 300, true),
            "asmopt push\nasmopt off\n\tmovlb\t0\t; force () banked\nasmopt pop\n");
  EXPECT_EQ(bankSelect(BANK18_UNKNOWN, 400, "_q", 0, 1, true, true, false).text,
            "asmopt push\nasmopt off\n\tmovlb\t_q>>8\t; force () unknown bank\nasmopt pop\n");
}

TEST_F(Bank18, MultiBankSelectForgets) {
  select(2);
  EXPECT_EQ(bank18_multiBankSelect(false), "\t\t\t; multi bank\n\tmovlb\t(~N) >> 8\n");
  EXPECT_EQ(knownBsr(), BANK18_UNKNOWN);
  EXPECT_EQ(select(2), "\tmovlb\t2\t; () banked\n"); // selected again
  select(2);
  EXPECT_EQ(bank18_multiBankSelect(true), "");
  EXPECT_EQ(knownBsr(), BANK18_UNKNOWN);
}

TEST_F(Bank18, Suffixes) {
  EXPECT_EQ(bank18_suffix(2, 100, false), "&0ffh");
  EXPECT_EQ(bank18_suffix(BANK18_ACCESS, BANK18_KEY_ACCESS_TEMP, false), "^00h,c");
  EXPECT_EQ(bank18_suffix(BANK18_ACCESS, BANK18_KEY_ACCESS, false), "^0f00h,c");
  EXPECT_EQ(bank18_suffix(BANK18_ACCESS, 100, false), "^00h,c");
  EXPECT_EQ(bank18_suffix(BANK18_ACCESS, 100, true), "&0ffh");
  EXPECT_EQ(bank18_suffix(BANK18_ACCESS, BANK18_KEY_ACCESS_TEMP, true), "^00h,c");
  chipinfo_t *x = chipinfo_require(K18_INI, "K18X");
  bank18_init(x, {FakeTracker::known, FakeTracker::value, FakeTracker::set, FakeTracker::forget});
  EXPECT_EQ(bank18_suffix(BANK18_ACCESS, BANK18_KEY_ACCESS, false), "^03f00h,c");
}

} // namespace
