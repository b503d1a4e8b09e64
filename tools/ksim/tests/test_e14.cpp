// Enhanced mid-range instruction cases, written as words by hand.
#include "ksim_test.h"

// Runs short hand-encoded programs on the enhanced mid-range core and compares the machine's state
// afterwards. Each case gives a name, the state to set up, the words, the number of steps and the
// state expected; keys are file addresses or K names such as KW and KPC for state outside the file
// registers. Cases meant to stop the machine go through ksim_case one at a time, so that the stop
// reason can be checked.
enum {
  ST = 3,
  FSR0L = 4,
  FSR0H = 5,
  FSR1L = 6,
  FSR1H = 7,
  BSR = 8,
  WREG = 9,
  PCLATH = 10,
  INTCON = 11
};
enum { C = 1, DC = 2, Z = 4 };

// The carry takes part in both the byte and the nibble sum: 0xFF + 0 + 1 sets DC only if the carry
// in is added to the low nibble too. Subtraction uses C as "no borrow", so subwfb computes f - W -
// 1 when C is clear: 5 - 3 - 1 leaves 1 with C and DC set, and 3 - 5 - 1 leaves 0xFD with both
// clear.
TEST(KsimE14, CarryFormsAndShifts) {
  KsimMachine m = ksim_make(KSIM_E14, "e14.ini", "KE14");
  ksim_cases(
      m, {
             {"addwfc 0xFF + 0 + C",
              {{KW, 0}, {0x20, 0xFF}, {ST, C}},
              {0x3DA0},
              1,
              {{0x20, 0}, {ST, C | DC | Z}}},
             {"addwfc 0x7F + 0 + C",
              {{KW, 0}, {0x20, 0x7F}, {ST, C}},
              {0x3DA0},
              1,
              {{0x20, 0x80}, {ST, DC}}},
             {"addwfc without carry in",
              {{KW, 1}, {0x20, 0xFF}, {ST, 0}},
              {0x3DA0},
              1,
              {{0x20, 0}, {ST, C | DC | Z}}},
             {"subwfb 3 - 5, no borrow in",
              {{KW, 5}, {0x20, 3}, {ST, C}},
              {0x3BA0},
              1,
              {{0x20, 0xFE}, {ST, 0}}},
             {"subwfb 3 - 5 - borrow",
              {{KW, 5}, {0x20, 3}, {ST, 0}},
              {0x3BA0},
              1,
              {{0x20, 0xFD}, {ST, 0}}},
             {"subwfb 0 - 0 - borrow",
              {{KW, 0}, {0x20, 0}, {ST, 0}},
              {0x3BA0},
              1,
              {{0x20, 0xFF}, {ST, 0}}},
             {"subwfb 5 - 3 - borrow",
              {{KW, 3}, {0x20, 5}, {ST, 0}},
              {0x3BA0},
              1,
              {{0x20, 1}, {ST, C | DC}}},
             {"subwfb 1 - 0 - borrow is zero",
              {{KW, 0}, {0x20, 1}, {ST, 0}},
              {0x3BA0},
              1,
              {{0x20, 0}, {ST, C | DC | Z}}},
             {"subwf 0 - 1", {{KW, 1}, {0x20, 0}, {ST, C}}, {0x02A0}, 1, {{0x20, 0xFF}, {ST, 0}}},
             {"lslf", {{0x20, 0x81}, {ST, 0}}, {0x35A0}, 1, {{0x20, 0x02}, {ST, C}}},
             {"lsrf to zero", {{0x20, 0x01}, {ST, 0}}, {0x36A0}, 1, {{0x20, 0}, {ST, C | Z}}},
             {"asrf keeps the sign", {{0x20, 0x81}, {ST, 0}}, {0x37A0}, 1, {{0x20, 0xC0}, {ST, C}}},
             {"W is WREG at 9", {{KW, 0x21}}, {0x0A89}, 1, {{KW, 0x22}}},
         });
}

// Linear addresses from 0x2000 join the 80 bytes at 0x20 to 0x6F of each bank into one run. So
// 0x204F is 0x6F in bank 0 and 0x2050 is 0xA0 in bank 1, and 0x29FF is offset 2559 = 31 * 80 + 79,
// which lands on 0xFEF. Several cases sit on such an edge, or on a step that must borrow from the
// high byte, as 0x2000 to 0x1FFF does.
TEST(KsimE14, BanksLinearAndFsrForms) {
  KsimMachine m = ksim_make(KSIM_E14, "e14.ini", "KE14");
  // The ++ and -- forms before the register change it first and then access memory; those after it
  // access first. The indexed forms leave the FSR as it was.
  ksim_cases(
      m,
      {
          {"movlb 31, movwf", {{KW, 0x5A}}, {0x003F, 0x00A0}, 2, {{0xFA0, 0x5A}, {BSR, 31}}},
          {"core registers in every bank", {{KW, 0x11}, {BSR, 17}}, {0x0086}, 1, {{FSR1L, 0x11}}},
          {"common RAM in every bank", {{KW, 0x12}, {BSR, 9}}, {0x00F1}, 1, {{0x71, 0x12}}},
          {"++FSR0",
           {{FSR0H, 0x20}, {FSR0L, 0x4F}, {0xA0, 0x31}},
           {0x0010},
           1,
           {{KW, 0x31}, {FSR0L, 0x50}}},
          {"--FSR0",
           {{FSR0H, 0x20}, {FSR0L, 0x51}, {0xA0, 0x32}},
           {0x0011},
           1,
           {{KW, 0x32}, {FSR0L, 0x50}}},
          {"FSR1++ reads then steps",
           {{FSR1H, 0x20}, {FSR1L, 0x4F}, {0x6F, 0x33}},
           {0x0016},
           1,
           {{KW, 0x33}, {FSR1L, 0x50}}},
          {"FSR1-- reads then steps",
           {{FSR1H, 0x20}, {FSR1L, 0x00}, {0x20, 0x34}},
           {0x0017},
           1,
           {{KW, 0x34}, {FSR1H, 0x1F}, {FSR1L, 0xFF}}},
          {"moviw sets Z",
           {{FSR0H, 0x00}, {FSR0L, 0x20}, {0x21, 0}, {ST, 0}},
           {0x0010},
           1,
           {{ST, Z}}},
          {"movwi ++FSR1",
           {{KW, 0x35}, {FSR1H, 0x01}, {FSR1L, 0x1F}},
           {0x001C},
           1,
           {{0x120, 0x35}, {FSR1L, 0x20}}},
          {"movwi --FSR0", {{KW, 0x36}, {FSR0H, 0}, {FSR0L, 0x22}}, {0x0019}, 1, {{0x21, 0x36}}},
          {"movwi FSR0++",
           {{KW, 0x37}, {FSR0H, 0}, {FSR0L, 0x22}},
           {0x001A},
           1,
           {{0x22, 0x37}, {FSR0L, 0x23}}},
          {"movwi FSR1--",
           {{KW, 0x38}, {FSR1H, 0}, {FSR1L, 0x22}},
           {0x001F},
           1,
           {{0x22, 0x38}, {FSR1L, 0x21}}},
          {"moviw -1[FSR1]",
           {{FSR1H, 0x20}, {FSR1L, 0x50}, {0x6F, 0x39}},
           {0x3F7F},
           1,
           {{KW, 0x39}, {FSR1L, 0x50}}},
          {"movwi 31[FSR0]",
           {{KW, 0x3A}, {FSR0H, 0x20}, {FSR0L, 0x00}},
           {0x3F9F},
           1,
           {{0x3F, 0x3A}}},
          {"movwi -32[FSR1]",
           {{KW, 0x3B}, {FSR1H, 0x20}, {FSR1L, 0x70}},
           {0x3FE0},
           1,
           {{0xA0, 0x3B}}},
          {"program memory window reads the low byte",
           {{FSR0H, 0x80}, {FSR0L, 0x01}},
           {0x3F00, 0x34C5},
           1,
           {{KW, 0xC5}}},
          {"addfsr FSR1,-32",
           {{FSR1H, 0x20}, {FSR1L, 0x10}},
           {0x3160},
           1,
           {{FSR1H, 0x1F}, {FSR1L, 0xF0}}},
          {"addfsr FSR0,31 is 0x311F", {{FSR0H, 0}, {FSR0L, 0}}, {0x311F}, 1, {{FSR0L, 31}}},
          {"INDF0 through linear address",
           {{KW, 0x3C}, {FSR0H, 0x29}, {FSR0L, 0xFF}},
           {0x0080},
           1,
           {{0xFEF, 0x3C}}},
      });
}

TEST(KsimE14, JumpsAndPaging) {
  KsimMachine m = ksim_make(KSIM_E14, "e14.ini", "KE14");
  // Relative jumps count from the next instruction, so offset 0x10 at address 0 gives 0x11. goto
  // takes only PCLATH bits 3 to 6 as its upper address: with 0x12 just bit 4 counts, giving 0x1000
  // + 5. callw and a write to PCL use PCLATH whole.
  ksim_cases(m, {
                    {"bra forward", {}, {0x3210}, 1, {{KPC, 0x11}, {KCYC, 2}}},
                    {"bra -256", {{KPC, 0x200}}, {}, 0, {}},
                    {"brw", {{KW, 3}}, {0x000B}, 1, {{KPC, 4}}},
                    {"callw", {{KW, 0x10}, {PCLATH, 0x12}}, {0x000A}, 1, {{KPC, 0x1210}, {KSP, 1}}},
                    {"movlp then goto", {}, {0x3192, 0x2805}, 2, {{KPC, 0x1005}, {PCLATH, 0x12}}},
                    {"goto uses PCLATH bits 3-6", {{PCLATH, 0x7F}}, {0x2FFF}, 1, {{KPC, 0x7FFF}}},
                    {"movwf PCL", {{KW, 0x23}, {PCLATH, 0x7F}}, {0x0082}, 1, {{KPC, 0x7F23}}},
                    {"call at depth 15", {{KSP, 15}}, {0x2005}, 1, {{KSP, 16}}},
                });
  // Placed at 0x200 because the jump goes back past the start of memory from 0: 0x201 - 0x100 =
  // 0x101.
  KCase back{"bra -256 from 0x200", {}, {0x3300}, 1, {{KPC, 0x101}}};
  ksim_cases(m, {back}, 0x200);
  // The stack holds 16 return addresses; the call from depth 15 above fills it, and one more stops
  // the run.
  EXPECT_EQ(ksim_case(m, {"call at depth 16", {{KSP, 16}}, {0x2005}, 1, {}}), KSIM_STACK);
  // Offset -1 is a jump to itself, which counts as the end of the program and is reported like
  // sleep.
  EXPECT_EQ(ksim_case(m, {"bra $ stops", {}, {0x33FF}, 1, {{KPC, 0}}}), KSIM_SLEEP);
  EXPECT_EQ(ksim_case(m, {"tulo_push unsupported", {}, {0x0005}, 1, {}}), KSIM_ILLEGAL);
  // setcnt has a row in the decode table, so the refusal comes when it is executed, not from a
  // failed decode.
  EXPECT_EQ(ksim_case(m, {"setcnt unsupported", {}, {0x0145}, 1, {}}), KSIM_ILLEGAL);
  KsimMachine x = ksim_make(KSIM_E14, "e14.ini", "KE14X");
  ksim_cases(x, {{"KOR14EX movlb 63", {}, {0x017F}, 1, {{BSR, 63}}}});
  // On KE14 this word is movlb 5; here it must be refused and not taken as a bank change.
  EXPECT_EQ(ksim_case(x, {"KOR14EX setcnt", {}, {0x0025}, 1, {}}), KSIM_ILLEGAL);
}
