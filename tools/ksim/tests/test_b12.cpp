// Baseline instruction cases, written as words by hand.
#include "ksim_test.h"

// ST, FSR and INTCON are data addresses used as keys in a case's state lists, where the flag masks
// on the next line are values or-ed together for ST.
enum { ST = 3, FSR = 4, INTCON = 11 };
enum { C = 1, DC = 2, Z = 4 };

// Most cases preset STATUS to differ from the expected flags, so a flag left untouched shows up. C
// after a subtraction means no borrow: 5 - 3 sets it, 3 - 5 gives 0xFE and clears it.
TEST(KsimB12, ArithmeticAndRotates) {
  KsimMachine m = ksim_make(KSIM_B12, "b12.ini", "KB12D");
  // In the literals case W goes 0x50, 0x55, 0x05, 0. The 0x18 expected in STATUS is not set by the
  // case, so it must come from power-on.
  ksim_cases(
      m,
      {
          {"0xFF + 1", {{KW, 1}, {0x10, 0xFF}, {ST, 0}}, {0x1F0}, 1, {{0x10, 0}, {ST, C | DC | Z}}},
          {"0x7F + 1", {{KW, 1}, {0x10, 0x7F}, {ST, C}}, {0x1F0}, 1, {{0x10, 0x80}, {ST, DC}}},
          {"0 - 1", {{KW, 1}, {0x10, 0}, {ST, C | Z}}, {0x0B0}, 1, {{0x10, 0xFF}, {ST, 0}}},
          {"3 - 5", {{KW, 5}, {0x10, 3}, {ST, C}}, {0x0B0}, 1, {{0x10, 0xFE}, {ST, 0}}},
          {"5 - 3 to W",
           {{KW, 3}, {0x10, 5}, {ST, 0}},
           {0x090},
           1,
           {{KW, 2}, {0x10, 5}, {ST, C | DC}}},
          {"rlf through carry", {{0x10, 0x80}, {ST, C}}, {0x370}, 1, {{0x10, 0x01}, {ST, C}}},
          {"rrf through carry", {{0x10, 0x02}, {ST, C}}, {0x330}, 1, {{0x10, 0x81}, {ST, 0}}},
          {"incf/decf set Z only",
           {{0x10, 0xFF}, {0x11, 1}, {ST, C}},
           {0x2B0, 0x0F1},
           2,
           {{0x10, 0}, {0x11, 0}, {ST, C | Z}}},
          {"comf, swapf",
           {{0x10, 0x0F}, {0x11, 0x12}},
           {0x270, 0x3B1},
           2,
           {{0x10, 0xF0}, {0x11, 0x21}}},
          {"logic literals", {{KW, 0x50}}, {0xD05, 0xE0F, 0xF05}, 3, {{KW, 0}, {ST, Z | 0x18}}},
          {"option and tris take W", {{KW, 0x3C}}, {0x002, 0x006}, 2, {{KW, 0x3C}}},
      });
  // The state lists have no key for option or tris, so both are read from the machine as the last
  // case left it. Keep that case last.
  EXPECT_EQ(m.option, 0x3C);
  EXPECT_EQ(m.tris[6], 0x3C);
}

TEST(KsimB12, SkipsBanksAndIndirection) {
  KsimMachine m = ksim_make(KSIM_B12, "b12.ini", "KB12D");
  // Two steps run the tested word and one movlw. W ends as 1 if the next word ran and 2 if it was
  // skipped; a taken skip costs one more cycle, hence 3 against 2.
  auto sk = [](uint32_t w) { return std::vector<uint32_t>{w, 0xC01, 0xC02}; };
  // A direct address is the low five bits of the word plus the bank from FSR: 0x10 with FSR 0x60
  // reaches 0x70. Address 0x08 is common, so it reads the same at 0x68.
  ksim_cases(
      m, {
             {"decfsz to 0 skips", {{0x10, 1}}, sk(0x2F0), 2, {{KW, 2}, {KCYC, 3}}},
             {"decfsz to 1 runs on", {{0x10, 2}}, sk(0x2F0), 2, {{KW, 1}, {KCYC, 2}}},
             {"incfsz 0xFF skips", {{0x10, 0xFF}}, sk(0x3F0), 2, {{KW, 2}}},
             {"btfss bit 7 set skips", {{0x10, 0x80}}, sk(0x7F0), 2, {{KW, 2}}},
             {"btfsc bit 0 set runs on", {{0x10, 0x01}}, sk(0x610), 2, {{KW, 1}}},
             {"FSR bit 5 selects bank 1",
              {{KW, 0x44}, {FSR, 0x20}},
              {0x030},
              1,
              {{0x30, 0x44}, {0x10, 0}}},
             {"FSR bits 5-6 select bank 3", {{KW, 0x45}, {FSR, 0x60}}, {0x030}, 1, {{0x70, 0x45}}},
             {"common bytes ignore the bank",
              {{KW, 0x46}, {FSR, 0x60}},
              {0x028},
              1,
              {{0x08, 0x46}, {0x68, 0x46}}},
             {"INDF writes through FSR", {{KW, 0x47}, {FSR, 0x51}}, {0x020}, 1, {{0x51, 0x47}}},
             {"INDF reads through FSR", {{FSR, 0x31}, {0x31, 0x48}}, {0x200}, 1, {{KW, 0x48}}},
         });
  KsimMachine m1 = ksim_make(KSIM_B12, "b12.ini", "KB12A");
  ksim_cases(
      m1,
      {{"one bank: FSR bank bits ignored", {{KW, 0x49}, {FSR, 0xE0}}, {0x030}, 1, {{0x10, 0x49}}}});
  // With two banks FSR 0x60 counts as 0x20, so the write to 0x10 lands at 0x30.
  KsimMachine m2 = ksim_make(KSIM_B12, "b12.ini", "KB12B");
  ksim_cases(
      m2,
      {{"two banks: FSR bit 6 ignored", {{KW, 0x4A}, {FSR, 0x60}}, {0x030}, 1, {{0x30, 0x4A}}}});
  // Here the bank is BSR times 0x20: 5 gives 0xA0 + 0x10 = 0xB0. The last case sets no BSR and
  // relies on power-on to undo the movlb 15 before it.
  KsimMachine m16 = ksim_make(KSIM_B12, "b12.ini", "KB12E16");
  ksim_cases(
      m16,
      {
          {"movlb 5 selects bank 5", {{KW, 0x4B}}, {0x015, 0x030}, 2, {{0xB0, 0x4B}, {KBSR, 5}}},
          {"movlb 15 selects bank 15", {{KW, 0x4C}}, {0x01F, 0x030}, 2, {{0x1F0, 0x4C}}},
          {"enhanced: FSR does not bank direct access",
           {{KW, 0x4D}, {FSR, 0x20}},
           {0x030},
           1,
           {{0x10, 0x4D}}},
      });
}

TEST(KsimB12, PagesPclAndStack) {
  KsimMachine m = ksim_make(KSIM_B12, "b12.ini", "KB12D");
  // STATUS bits 5 and 6 supply PC bits 9 and 10. A goto fills the nine bits below; call and PCL
  // writes fill eight and clear bit 8, so 0x9FF with STATUS 0x40 goes to 0x4FF. The addwf adds to
  // the already advanced PC: 1 + 3 = 4.
  ksim_cases(m, {
                    {"bsf STATUS,5 is 0x5A3 and selects page 1",
                     {{ST, 0}},
                     {0x5A3, 0xA05},
                     2,
                     {{KPC, 0x205}, {ST, 0x20}}},
                    {"goto has 9 bits", {{ST, 0}}, {0xBFF}, 1, {{KPC, 0x1FF}, {KCYC, 2}}},
                    {"call clears bit 8", {{ST, 0x40}}, {0x9FF}, 1, {{KPC, 0x4FF}, {KSP, 1}}},
                    {"movwf PCL: page bits, bit 8 clear",
                     {{ST, 0x20}, {KW, 0x80}},
                     {0x022},
                     1,
                     {{KPC, 0x280}, {KCYC, 2}}},
                    {"addwf PCL,f computed jump", {{ST, 0}, {KW, 3}}, {0x1E2}, 1, {{KPC, 4}}},
                    {"retlw", {{KSP, 1}}, {0x8AB}, 1, {{KW, 0xAB}, {KPC, 0x100}, {KSP, 0}}},
                    {"call at depth 1 fits", {{KSP, 1}}, {0x905}, 1, {{KSP, 2}}},
                });
  // These call ksim_case directly because ksim_cases demands that the machine is still running
  // afterwards. A depth of 2 is full, so one more call stops it.
  EXPECT_EQ(ksim_case(m, {"call at depth 2", {{KSP, 2}}, {0x905}, 1, {}}), KSIM_STACK);
  EXPECT_EQ(ksim_case(m, {"retlw on empty stack", {}, {0x800}, 1, {}}), KSIM_STACK);
  EXPECT_EQ(ksim_case(m, {"illegal 0x041", {}, {0x041}, 1, {}}), KSIM_ILLEGAL);
  // KOR12 has no return: 0x01E is no instruction there
  EXPECT_EQ(ksim_case(m, {"0x01E on KOR12", {}, {0x01E}, 1, {}}), KSIM_ILLEGAL);

  KsimMachine ie = ksim_make(KSIM_B12, "b12.ini", "KB12IE");
  // KSP 1 fills stack entry 0 with 0x100, which is the return address both cases expect.
  ksim_cases(ie, {{"retfie returns and sets GIE",
                   {{KSP, 1}, {INTCON, 0}},
                   {0x01F},
                   1,
                   {{KPC, 0x100}, {INTCON, 0x80}}},
                  {"return", {{KSP, 1}}, {0x01E}, 1, {{KPC, 0x100}}}});
}

// The words are loaded without ksim_case, which would force the PC to its own start address and
// bypass the reset vector.
TEST(KsimB12, ResetVectorIsTheLastWord) {
  KsimMachine m = ksim_make(KSIM_B12, "b12.ini", "KB12A");
  std::string err;
  ASSERT_TRUE(ksim_load_words(m, 0x7FF, {0xC55}, err)); // movlw 0x55
  ASSERT_TRUE(ksim_load_words(m, 0, {0x003}, err));     // sleep
  ksim_reset(m);
  EXPECT_EQ(m.pc, 0x7FFu);
  EXPECT_EQ(ksim_run(m), KSIM_SLEEP);
  EXPECT_EQ(m.w, 0x55);
  // The PC wraps from 0x7FF to 0 after the movlw, and sleep leaves it on its own word.
  EXPECT_EQ(m.pc, 0u);
}
