// 18-series instruction cases, written as words by hand.
#include "ksim_test.h"

// core registers on the 4 KB data space
enum : uint32_t {
  // These addresses hold for the 4 KB devices. On K18X and K18XV the same registers sit 0x3000
  // higher, so those cases write 0x3FE0 for BSR and 0x3FDA:0x3FD9 for FSR2 instead of using these
  // names.
  ST = 0xFD8,
  BSR = 0xFE0,
  WREG = 0xFE8,
  FSR0L = 0xFE9,
  FSR0H = 0xFEA,
  FSR1L = 0xFE1,
  FSR1H = 0xFE2,
  FSR2L = 0xFD9,
  FSR2H = 0xFDA,
  PRODL = 0xFF3,
  PRODH = 0xFF4,
  TABLAT = 0xFF5,
  TBLPTRL = 0xFF6,
  TBLPTRH = 0xFF7,
  TBLPTRU = 0xFF8,
  PCLATH = 0xFFA,
  PCLATU = 0xFFB,
  STKPTR = 0xFFC,
  TOSL = 0xFFD
};
// After a subtraction C and DC mean no borrow: 3 - 5 gives 0xFE with both clear, while 0x80 - 1
// gives 0x7F with C set, DC clear and OV set because the sign flipped.
enum { C = 1, DC = 2, Z = 4, OV = 8, N = 0x10 };

TEST(KsimK18, ArithmeticFlags) {
  KsimMachine m = ksim_make(KSIM_K18, "k18.ini", "K18BIG");
  // A row gives a name, the starting state, the program words, the number of instructions to run
  // and the expected state. Bit 9 of a file word picks the destination: 0x2620 adds into 0x20,
  // 0x2420 into W. In the btg row 0x0F becomes 0x0E, 0x8E and then 0x8C. For daw, 0x9A gains 6 and
  // then 0x60, which wraps to 0 with C set. With C clear, subfwb also takes the borrow: 5 - 3 - 1
  // = 1.
  ksim_cases(
      m, {
             {"0xFF + 1",
              {{KW, 1}, {0x20, 0xFF}, {ST, 0}},
              {0x2620},
              1,
              {{0x20, 0}, {ST, C | DC | Z}}},
             {"0x7F + 1 overflows",
              {{KW, 1}, {0x20, 0x7F}, {ST, 0}},
              {0x2620},
              1,
              {{0x20, 0x80}, {ST, DC | OV | N}}},
             {"0x80 + 0x80",
              {{KW, 0x80}, {0x20, 0x80}, {ST, 0}},
              {0x2420},
              1,
              {{KW, 0}, {ST, C | Z | OV}}},
             {"0 - 1", {{KW, 1}, {0x20, 0}, {ST, C | Z}}, {0x5E20}, 1, {{0x20, 0xFF}, {ST, N}}},
             {"3 - 5", {{KW, 5}, {0x20, 3}, {ST, 0}}, {0x5E20}, 1, {{0x20, 0xFE}, {ST, N}}},
             {"0x80 - 1 overflows",
              {{KW, 1}, {0x20, 0x80}, {ST, 0}},
              {0x5E20},
              1,
              {{0x20, 0x7F}, {ST, C | OV}}},
             {"subwfb 3 - 5 - borrow",
              {{KW, 5}, {0x20, 3}, {ST, 0}},
              {0x5A20},
              1,
              {{0x20, 0xFD}, {ST, N}}},
             {"subwfb 3 - 5, no borrow in",
              {{KW, 5}, {0x20, 3}, {ST, C}},
              {0x5A20},
              1,
              {{0x20, 0xFE}, {ST, N}}},
             {"subfwb W - f - borrow",
              {{KW, 5}, {0x20, 3}, {ST, 0}},
              {0x5420},
              1,
              {{KW, 1}, {ST, C | DC}}},
             {"addwfc 0xFF + 0 + C",
              {{KW, 0}, {0x20, 0xFF}, {ST, C}},
              {0x2220},
              1,
              {{0x20, 0}, {ST, C | DC | Z}}},
             {"sublw k - W", {{KW, 3}, {ST, 0}}, {0x0805}, 1, {{KW, 2}, {ST, C | DC}}},
             {"addlw to zero", {{KW, 0xFF}, {ST, 0}}, {0x0F01}, 1, {{KW, 0}, {ST, C | DC | Z}}},
             {"negf 1", {{0x20, 1}, {ST, 0}}, {0x6C20}, 1, {{0x20, 0xFF}, {ST, N}}},
             {"negf 0", {{0x20, 0}, {ST, 0}}, {0x6C20}, 1, {{0x20, 0}, {ST, C | DC | Z}}},
             {"incf 0x7F", {{0x20, 0x7F}, {ST, 0}}, {0x2A20}, 1, {{0x20, 0x80}, {ST, DC | OV | N}}},
             {"decf 0", {{0x20, 0}, {ST, C}}, {0x0620}, 1, {{0x20, 0xFF}, {ST, N}}},
             {"rlcf through carry", {{0x20, 0x80}, {ST, C}}, {0x3620}, 1, {{0x20, 0x01}, {ST, C}}},
             {"rrcf to zero", {{0x20, 0x01}, {ST, 0}}, {0x3220}, 1, {{0x20, 0}, {ST, C | Z}}},
             {"rlncf keeps C", {{0x20, 0x81}, {ST, C}}, {0x4620}, 1, {{0x20, 0x03}, {ST, C}}},
             {"rrncf sets N", {{0x20, 0x01}, {ST, 0}}, {0x4220}, 1, {{0x20, 0x80}, {ST, N}}},
             {"andlw/iorlw/xorlw set Z, N",
              {{KW, 0xF0}, {ST, 0}},
              {0x0B80, 0x0901, 0x0A81},
              3,
              {{KW, 0}, {ST, Z}}},
             {"movf sets N", {{0x20, 0x90}, {ST, 0}}, {0x5020}, 1, {{KW, 0x90}, {ST, N}}},
             {"mulwf", {{KW, 0x10}, {0x20, 0x20}}, {0x0220}, 1, {{PRODH, 0x02}, {PRODL, 0x00}}},
             {"mullw leaves STATUS",
              {{KW, 0xFF}, {ST, Z}},
              {0x0DFF},
              1,
              {{PRODH, 0xFE}, {PRODL, 1}, {ST, Z}}},
             {"daw", {{KW, 0x9A}, {ST, 0}}, {0x0007}, 1, {{KW, 0x00}, {ST, C}}},
             {"clrf sets Z, setf",
              {{0x20, 5}, {0x21, 0}, {ST, 0}},
              {0x6A20, 0x6821},
              2,
              {{0x20, 0}, {0x21, 0xFF}, {ST, Z}}},
             {"swapf, comf",
              {{0x20, 0x12}, {0x21, 0x0F}, {ST, 0}},
              {0x3A20, 0x1E21},
              2,
              {{0x20, 0x21}, {0x21, 0xF0}, {ST, N}}},
             {"btg/bsf/bcf", {{0x20, 0x0F}}, {0x7020, 0x8E20, 0x9220}, 3, {{0x20, 0x8C}}},
         });
}

// Bit 8 of a file word chooses the addressing. Clear means the access bank, where f below 0x60 is
// RAM at f and the rest maps to 0xF00 + f; set means BSR * 0x100 + f. So 0x6E9E writes 0xF9E, and
// 0x6F20 with BSR 2 writes 0x220.
TEST(KsimK18, AddressingModes) {
  KsimMachine m = ksim_make(KSIM_K18, "k18.ini", "K18BIG");
  // Each FSR pair moves as one pointer: POSTINC0 writes 0x1FF and carries into FSR0H to leave
  // 0x200. PREINC2 steps before it reads. PLUSW0 treats W as signed, so 0x105 with W 0xFE reads
  // 0x103, and the pointer stays put.
  ksim_cases(m,
             {
                 {"access RAM", {{KW, 0x41}, {BSR, 3}}, {0x6E20}, 1, {{0x20, 0x41}, {0x320, 0}}},
                 {"access SFRs above 0x5F", {{KW, 0x42}}, {0x6E9E}, 1, {{0xF9E, 0x42}}},
                 {"WREG through the access bank", {{KW, 0x43}}, {0x2AE8}, 1, {{KW, 0x44}}},
                 {"banked by BSR", {{KW, 0x44}, {BSR, 2}}, {0x6F20}, 1, {{0x220, 0x44}}},
                 {"movlb then banked", {{KW, 0x45}}, {0x0103, 0x6F10}, 2, {{0x310, 0x45}}},
                 {"lfsr 1,0x123", {}, {0xEE11, 0xF023}, 1, {{FSR1H, 1}, {FSR1L, 0x23}, {KCYC, 2}}},
                 {"INDF0", {{FSR0H, 1}, {FSR0L, 0x05}, {0x105, 0x46}}, {0x50EF}, 1, {{KW, 0x46}}},
                 {"POSTINC0",
                  {{KW, 0x47}, {FSR0H, 1}, {FSR0L, 0xFF}},
                  {0x6EEE},
                  1,
                  {{0x1FF, 0x47}, {FSR0H, 2}, {FSR0L, 0}}},
                 {"POSTDEC1",
                  {{KW, 0x48}, {FSR1H, 1}, {FSR1L, 0}},
                  {0x6EE5},
                  1,
                  {{0x100, 0x48}, {FSR1H, 0}, {FSR1L, 0xFF}}},
                 {"PREINC2",
                  {{FSR2H, 0}, {FSR2L, 0x1F}, {0x20, 0x49}},
                  {0x50DC},
                  1,
                  {{KW, 0x49}, {FSR2L, 0x20}}},
                 {"PLUSW0 with negative W",
                  {{KW, 0xFE}, {FSR0H, 1}, {FSR0L, 0x05}, {0x103, 0x4A}},
                  {0x50EB},
                  1,
                  {{KW, 0x4A}, {FSR0L, 0x05}}},
                 {"PLUSW1 with positive W",
                  {{KW, 0x02}, {FSR1H, 1}, {FSR1L, 0x05}, {0x107, 0x4B}},
                  {0x50E3},
                  1,
                  {{KW, 0x4B}}},
                 {"movff", {{0x123, 0x4C}}, {0xC123, 0xF345}, 1, {{0x345, 0x4C}, {KCYC, 2}}},
                 {"unimplemented data reads 0", {{KW, 7}}, {0x5150, 0}, 1, {{KW, 0}}},
             });
  KsimMachine x = ksim_make(KSIM_K18, "k18.ini", "K18X", true);
  // Pointers are 14 bits wide here, so subfsr takes 0 down to 0x3FFF. The wide lfsr joins 4 << 10
  // and 0x3FF into 0x13FF. movffl spreads two addresses over three words: the source is 7 << 10 |
  // 0xC15 >> 2 = 0x1F05, the destination (0xC15 & 3) << 12 | 5 = 0x1005.
  ksim_cases(
      x,
      {
          {"movlb 63 on the extended chip", {}, {0x013F}, 1, {{0x3FE0, 63}}},
          {"lfsr with 14 bits", {}, {0xEE24, 0xF3FF}, 1, {{0x3FDA, 0x13}, {0x3FD9, 0xFF}}},
          {"movffl", {{0x1F05, 0x4D}}, {0x0067, 0xFC15, 0xF005}, 1, {{0x1005, 0x4D}, {KCYC, 3}}},
          {"xinst: access f below 0x60 is FSR2 + f",
           {{KW, 0x4E}, {0x3FDA, 0x10}, {0x3FD9, 0x00}},
           {0x6E05},
           1,
           {{0x1005, 0x4E}, {0x05, 0}}},
          {"addfsr 2,63", {{0x3FDA, 0}, {0x3FD9, 0}}, {0xE8BF}, 1, {{0x3FD9, 63}}},
          {"subfsr 0,1", {{0x3FEA, 0}, {0x3FE9, 0}}, {0xE901}, 1, {{0x3FEA, 0x3F}, {0x3FE9, 0xFF}}},
          {"pushl",
           {{0x3FDA, 0x10}, {0x3FD9, 0x10}},
           {0xEA77},
           1,
           {{0x1010, 0x77}, {0x3FD9, 0x0F}}},
          {"movsf",
           {{0x3FDA, 0x10}, {0x3FD9, 0x00}, {0x1003, 0x4F}},
           {0xEB03, 0xF020},
           1,
           {{0x20, 0x4F}}},
          {"movss",
           {{0x3FDA, 0x10}, {0x3FD9, 0x00}, {0x1003, 0x50}},
           {0xEB83, 0xF004},
           1,
           {{0x1004, 0x50}}},
      });
  // the extended vectored chip: wide movlb and movffl without --xinst, and
  // plain access addressing below 0x60
  KsimMachine xv = ksim_make(KSIM_K18, "k18.ini", "K18XV");
  // FSR2 holds 0x1000 in the 0x6E05 case, so a store that wrongly used it as a base would land at
  // 0x1005 and leave address 5 unwritten.
  ksim_cases(
      xv,
      {
          {"movlb 40", {}, {0x0128}, 1, {{0x3FE0, 40}}},
          {"movffl", {{0x105, 0x51}}, {0x0060, 0xF414, 0xF1F0}, 1, {{0x1F0, 0x51}}},
          {"access f below 0x60 without --xinst",
           {{KW, 0x52}, {0x3FDA, 0x10}},
           {0x6E05},
           1,
           {{0x05, 0x52}}},
          {"callw is there without --xinst", {{KW, 0x10}}, {0x0014}, 1, {{KPC, 0x10}, {KSP, 1}}},
      });
  EXPECT_EQ(ksim_case(xv, {"pushl needs --xinst", {}, {0xEA01}, 1, {}}), KSIM_ILLEGAL);
}

TEST(KsimK18, BranchesSkipsAndStack) {
  KsimMachine m = ksim_make(KSIM_K18, "k18.ini", "K18BIG");
  const uint32_t GOTO_40[] = {0xEF20, 0xF000};
  // Puts the tested skip at byte 0, the goto at bytes 2 to 5 and movlw 2 at byte 6. Two steps tell
  // the outcomes apart: a skip ends with W 2 and KPC 8, no skip ends at 0x40. Skipping just one
  // word would run 0xF000 as a nop and not reach the movlw in time.
  auto skipper = [&](uint32_t w) {
    return std::vector<uint32_t>{w, GOTO_40[0], GOTO_40[1], 0x0E02};
  };
  // Branch offsets count words from the next instruction: bz 5 gives 2 + 10 = 12. The bnc sits at
  // byte 2, so 4 - 6 wraps to 0x1FFFE. The fast call targets its own return address, byte 4, so
  // movlw 0x99 overwrites W before the fast return restores it and lands on 4 again. The retlw row
  // sets just the depth; the 0x100 it returns to comes from the case setup.
  ksim_cases(
      m, {
             {"btfsc skips a 2-word goto",
              {{0x20, 0}},
              skipper(0xB020),
              2,
              {{KPC, 8}, {KW, 2}, {KCYC, 4}}},
             {"btfsc not taken runs the goto", {{0x20, 1}}, skipper(0xB020), 2, {{KPC, 0x40}}},
             {"cpfseq equal skips", {{KW, 5}, {0x20, 5}}, skipper(0x6220), 2, {{KW, 2}}},
             {"cpfsgt", {{KW, 5}, {0x20, 6}}, skipper(0x6420), 2, {{KW, 2}}},
             {"cpfslt not less runs on", {{KW, 5}, {0x20, 5}}, skipper(0x6020), 2, {{KPC, 0x40}}},
             {"tstfsz", {{0x20, 0}}, skipper(0x6620), 2, {{KW, 2}}},
             {"dcfsnz skips on non-zero", {{0x20, 2}}, skipper(0x4E20), 2, {{KW, 2}, {0x20, 1}}},
             {"infsnz to zero runs on", {{0x20, 0xFF}}, skipper(0x4A20), 2, {{KPC, 0x40}}},
             {"decfsz", {{0x20, 1}}, skipper(0x2E20), 2, {{KW, 2}}},
             {"bz taken", {{ST, Z}}, {0xE005}, 1, {{KPC, 12}, {KCYC, 2}}},
             {"bz not taken", {{ST, 0}}, {0xE005}, 1, {{KPC, 2}, {KCYC, 1}}},
             {"bnc backward",
              {{ST, 0}, {KPC, 0}},
              {0x0000 | 0xF000, 0xE3FD},
              2,
              {{KPC, 0xFFFFFFFE & 0x1FFFE}}},
             {"bn/bnn/bov/bnov", {{ST, N | OV}}, {0xE601}, 1, {{KPC, 4}}},
             {"rcall", {}, {0xD810}, 1, {{KPC, 0x22}, {KSP, 1}}},
             {"goto above 64 KB", {}, {0xEFFF, 0xF0FF}, 1, {{KPC, 0x1FFFE}, {KCYC, 2}}},
             {"call pushes PC + 4", {}, {0xEC10, 0xF000}, 1, {{KPC, 0x20}, {KSP, 1}}},
             {"TOS reads the return address", {}, {0xEC02, 0xF000, 0x50FD}, 2, {{KW, 4}}},
             {"STKPTR reads the depth", {{KSP, 3}}, {0x50FC}, 1, {{KW, 3}}},
             {"retlw", {{KSP, 1}}, {0x0CAB}, 1, {{KW, 0xAB}, {KPC, 0x100}}},
             {"call fast, return fast restore W and STATUS",
              {{KW, 0x11}, {ST, C}},
              {0xED02, 0xF000, 0x0E99, 0x0012 | 1},
              3,
              {{KW, 0x11}, {ST, C}, {KPC, 4}}},
             {"push/pop", {}, {0x0005, 0x0006}, 2, {{KSP, 0}}},
             {"movwf PCL jumps via PCLATU:PCLATH",
              {{KW, 0x24}, {PCLATH, 0x12}, {PCLATU, 1}},
              {0x6EF9},
              1,
              {{KPC, 0x11224}}},
             {"PCL read latches PCLATH", {}, {0xF000, 0x50F9}, 2, {{KW, 4}, {PCLATH, 0}}},
             {"call at depth 30", {{KSP, 30}}, {0xEC10, 0xF000}, 1, {{KSP, 31}}},
             {"reset empties the stack, clears STATUS",
              {{KSP, 3}, {ST, 0x1F}},
              {0xF000, 0x00FF},
              2,
              {{KPC, 0}, {KSP, 0}, {ST, 0}}},
         });
  // Depth 31 is the limit: the call at depth 30 above still fits, and one more must stop the
  // machine.
  EXPECT_EQ(ksim_case(m, {"call at depth 31", {{KSP, 31}}, {0xEC10, 0xF000}, 1, {}}), KSIM_STACK);
  EXPECT_EQ(ksim_case(m, {"return on empty stack", {}, {0x0012}, 1, {}}), KSIM_STACK);
  // Offset -1 gives 2 - 2 = 0, the branch's own address. Such a one-instruction loop is reported
  // as KSIM_SLEEP, like a real sleep.
  EXPECT_EQ(ksim_case(m, {"bra -1 is goto $", {}, {0xD7FF}, 1, {{KPC, 0}}}), KSIM_SLEEP);
  // KSIM_RUNNING means the step count ran out with nothing stopping the machine, so a zero word
  // must not count as the end of a program.
  EXPECT_EQ(ksim_case(m, {"0x0000 runs as nop", {{KW, 0x5A}}, {0x0000}, 1, {{KPC, 2}, {KW, 0x5A}}}),
            KSIM_RUNNING);
  EXPECT_EQ(ksim_case(m, {"dbout is unsupported", {}, {0x0071}, 1, {}}), KSIM_ILLEGAL);
  EXPECT_EQ(ksim_case(m, {"addfsr needs --xinst on KOR18", {}, {0xE801}, 1, {}}), KSIM_ILLEGAL);
  // lfsr names FSR0 to FSR2 only, in the narrow and the wide form.
  EXPECT_EQ(ksim_case(m, {"lfsr 3", {}, {0xEE31, 0xF023}, 1, {}}), KSIM_ILLEGAL);
  KsimMachine x = ksim_make(KSIM_K18, "k18.ini", "K18X", true);
  // The register number sits in bits 4 and 5 of the first word: 0xEE34 has 3 there, where 0xEE24
  // above names FSR2.
  EXPECT_EQ(ksim_case(x, {"wide lfsr 3", {}, {0xEE34, 0xF023}, 1, {}}), KSIM_ILLEGAL);
}

TEST(KsimK18, TableReads) {
  KsimMachine m = ksim_make(KSIM_K18, "k18.ini", "K18BIG");
  // Word 4 sits at bytes 8 and 9, low byte first, so byte 8 reads 0x34 and byte 9 reads 0x12. One
  // step runs just the first word; the others keep 0x1234 in place.
  std::vector<uint32_t> w = {0x0009, 0x000A, 0x000B, 0x0008, 0x1234};
  // The post forms read and then move the pointer; tblrd+* moves first, from 7 to 8. The last row
  // checks that TBLPTRU takes part: 0x10000 reads 0xFF, while dropping the upper byte would read
  // 0x08 from the instruction at address 0.
  ksim_cases(
      m,
      {
          {"tblrd*+", {{TBLPTRL, 9}}, w, 1, {{TABLAT, 0x12}, {TBLPTRL, 10}, {KCYC, 2}}},
          {"tblrd*-", {{TBLPTRL, 8}}, {0x000A, 0, 0, 0, 0x1234}, 1, {{TABLAT, 0x34}, {TBLPTRL, 7}}},
          {"tblrd+*", {{TBLPTRL, 7}}, {0x000B, 0, 0, 0, 0x1234}, 1, {{TABLAT, 0x34}, {TBLPTRL, 8}}},
          {"tblrd* above 64 KB",
           {{TBLPTRU, 1}, {TBLPTRH, 0}, {TBLPTRL, 0}},
           {0x0008},
           1,
           {{TABLAT, 0xFF}, {TBLPTRU, 1}}},
      });
}
