// Mid-range instruction cases, written as words by hand.
#include "ksim_test.h"

// Runs single mid-range instructions and short sequences and checks the registers, RAM, flags,
// program counter, stack depth and cycles they leave. Each test builds a machine and hands it a
// table of cases, which give a starting state, program words, a step count and the expected
// results. Cases whose point is how the run ends call ksim_case directly and compare its return
// code. Program addresses count words here, so a plain instruction moves KPC by 1.
enum { ST = 3, FSR = 4, PCLATH = 10, INTCON = 11 };
// Cases that leave ST at its starting value expect 0x18 on top of these flags, since bits 3 and 4
// are set at the start and arithmetic leaves them alone. Cases that preset ST to 0 expect the
// flags by themselves.
enum { C = 1, DC = 2, Z = 4 };

TEST(KsimM14, Arithmetic) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14B");
  // Bit 7 of a file word picks the destination: 0x07A0 adds into 0x20, 0x0720 into W. C and DC
  // mean no borrow after a subtraction, so 3 - 3 sets both along with Z. In the literal row W goes
  // from 0x50 to 0x55, 0x05 and then 0, so the final Z comes from the xorlw.
  ksim_cases(
      m,
      {
          {"0xFF + 1",
           {{KW, 1}, {0x20, 0xFF}, {ST, 0}},
           {0x07A0},
           1,
           {{0x20, 0}, {ST, C | DC | Z}}},
          {"0x7F + 1", {{KW, 1}, {0x20, 0x7F}, {ST, C | Z}}, {0x07A0}, 1, {{0x20, 0x80}, {ST, DC}}},
          {"addwf to W keeps f",
           {{KW, 0x10}, {0x20, 0x22}, {ST, 0}},
           {0x0720},
           1,
           {{KW, 0x32}, {0x20, 0x22}, {ST, 0}}},
          {"0 - 1 borrows",
           {{KW, 1}, {0x20, 0}, {ST, C | DC | Z}},
           {0x02A0},
           1,
           {{0x20, 0xFF}, {ST, 0}}},
          {"3 - 5 borrows", {{KW, 5}, {0x20, 3}, {ST, C}}, {0x02A0}, 1, {{0x20, 0xFE}, {ST, 0}}},
          {"5 - 3 no borrow",
           {{KW, 3}, {0x20, 5}, {ST, 0}},
           {0x02A0},
           1,
           {{0x20, 2}, {ST, C | DC}}},
          {"3 - 3 is zero, no borrow",
           {{KW, 3}, {0x20, 3}, {ST, 0}},
           {0x0220},
           1,
           {{KW, 0}, {ST, C | DC | Z}}},
          {"sublw 5 with W=3 is k - W", {{KW, 3}, {ST, 0}}, {0x3C05}, 1, {{KW, 2}, {ST, C | DC}}},
          {"sublw 3 with W=5 borrows", {{KW, 5}, {ST, C}}, {0x3C03}, 1, {{KW, 0xFE}, {ST, 0}}},
          {"addlw 1 to 0xFF", {{KW, 0xFF}, {ST, 0}}, {0x3E01}, 1, {{KW, 0}, {ST, C | DC | Z}}},
          {"incf wraps, sets Z, keeps C",
           {{0x20, 0xFF}, {ST, C}},
           {0x0AA0},
           1,
           {{0x20, 0}, {ST, C | Z}}},
          {"decf 1 to 0", {{0x20, 1}, {ST, 0}}, {0x03A0}, 1, {{0x20, 0}, {ST, Z}}},
          {"comf 0xFF", {{0x20, 0xFF}, {ST, 0}}, {0x0920}, 1, {{KW, 0}, {ST, Z}}},
          {"andwf/iorwf/xorwf",
           {{KW, 0x0F}, {0x20, 0x3C}, {0x21, 0x3C}, {0x22, 0x0F}},
           {0x05A0, 0x04A1, 0x06A2},
           3,
           {{0x20, 0x0C}, {0x21, 0x3F}, {0x22, 0}, {ST, Z | 0x18}}},
          {"movf to f sets Z only", {{0x20, 0}, {ST, C}}, {0x08A0}, 1, {{ST, C | Z}}},
          {"movf to W 0x0820", {{0x20, 0x5A}, {ST, Z}}, {0x0820}, 1, {{KW, 0x5A}, {ST, 0}}},
          {"swapf", {{0x20, 0x12}, {ST, 0}}, {0x0EA0}, 1, {{0x20, 0x21}, {ST, 0}}},
          {"clrw, clrf set Z",
           {{KW, 9}, {0x20, 9}, {ST, 0}},
           {0x0103, 0x01A0},
           2,
           {{KW, 0}, {0x20, 0}, {ST, Z}}},
          {"iorlw/andlw/xorlw",
           {{KW, 0x50}},
           {0x3805, 0x390F, 0x3A05},
           3,
           {{KW, 0}, {ST, Z | 0x18}}},
      });
}

TEST(KsimM14, RotatesThroughCarry) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14A");
  // The rotates run through nine bits, C included: 0x02 shifted right with C set gives 0x81 and
  // clears C. Z must keep its old value either way, so one row reaches zero with Z clear and
  // another gets a non-zero result with Z set.
  ksim_cases(
      m,
      {
          {"rlf C=1 0x80", {{0x20, 0x80}, {ST, C}}, {0x0DA0}, 1, {{0x20, 0x01}, {ST, C}}},
          {"rlf C=0 0x81", {{0x20, 0x81}, {ST, 0}}, {0x0DA0}, 1, {{0x20, 0x02}, {ST, C}}},
          {"rrf C=0 0x01 leaves Z", {{0x20, 0x01}, {ST, 0}}, {0x0CA0}, 1, {{0x20, 0x00}, {ST, C}}},
          {"rrf C=1 0x02 to W",
           {{0x20, 0x02}, {ST, C | Z}},
           {0x0C20},
           1,
           {{KW, 0x81}, {0x20, 2}, {ST, Z}}},
      });
}

TEST(KsimM14, Skips) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14A");
  // word 0: the skip; word 1: movlw 1; word 2: movlw 2
  auto sk = [](uint32_t w) { return std::vector<uint32_t>{w, 0x3001, 0x3002}; };
  // W tells which path ran: 2 after a skip, 1 without one. A taken skip costs two cycles, so with
  // the movlw it makes 3, against 2 when the program runs on.
  ksim_cases(
      m, {
             {"decfsz to 0 skips",
              {{0x20, 1}},
              sk(0x0BA0),
              2,
              {{KW, 2}, {KPC, 3}, {0x20, 0}, {KCYC, 3}}},
             {"decfsz to 1 runs on", {{0x20, 2}}, sk(0x0BA0), 2, {{KW, 1}, {KPC, 2}, {KCYC, 2}}},
             {"incfsz 0xFF skips", {{0x20, 0xFF}}, sk(0x0FA0), 2, {{KW, 2}, {0x20, 0}}},
             {"incfsz to W keeps f", {{0x20, 0xFF}}, sk(0x0F20), 2, {{KW, 2}, {0x20, 0xFF}}},
             {"btfsc clear bit skips", {{0x20, 0xFE}}, sk(0x1820), 2, {{KW, 2}}},
             {"btfsc set bit runs on", {{0x20, 0x01}}, sk(0x1820), 2, {{KW, 1}}},
             {"btfss bit 7 set skips", {{0x20, 0x80}}, sk(0x1FA0), 2, {{KW, 2}}},
             {"btfss bit 7 clear runs on", {{0x20, 0x7F}}, sk(0x1FA0), 2, {{KW, 1}}},
             {"bcf/bsf", {{0x20, 0x0F}}, {0x1020, 0x17A0}, 2, {{0x20, 0x8E}}},
         });
}

TEST(KsimM14, BankedAndIndirect) {
  KsimMachine m2 = ksim_make(KSIM_M14, "m14.ini", "KM14B");
  // ST bit 5 adds 0x80 to a direct address, so 0x00A0 writes 0xA0 once 0x1683 has set it. The
  // 0x1283 row clears that bit while bank 1 is selected, which works only if ST is mapped there
  // too.
  ksim_cases(
      m2, {
              {"bsf STATUS,5 is 0x1683 and selects bank 1",
               {{KW, 0x55}, {ST, 0}},
               {0x1683, 0x00A0},
               2,
               {{0xA0, 0x55}, {0x20, 0}}},
              {"common RAM is the same in both banks",
               {{KW, 0x66}, {ST, 0x20}},
               {0x00F0},
               1,
               {{0x70, 0x66}, {0xF0, 0x66}}},
              {"STATUS is reachable from bank 1",
               {{ST, 0x20}},
               {0x1283, 0x00A0},
               2,
               {{ST, 0}, {0x20, 0}}},
              {"movwf INDF via FSR", {{KW, 0x77}, {FSR, 0xA1}}, {0x0080}, 1, {{0xA1, 0x77}}},
              {"movf INDF reads via FSR", {{FSR, 0x21}, {0x21, 0x42}}, {0x0800}, 1, {{KW, 0x42}}},
              {"INDF through FSR=0 reads 0",
               {{FSR, 0}, {KW, 9}},
               {0x0800},
               1,
               {{KW, 0}, {ST, Z | 0x18}}},
          });
  KsimMachine m4 = ksim_make(KSIM_M14, "m14.ini", "KM14D");
  // ST bits 6 and 5 form the bank number for direct addresses: 0x60 is bank 3, so 0x20 becomes 3 *
  // 0x80 + 0x20 = 0x1A0. INDF ignores them and takes ST bit 7 as the ninth bit above FSR, giving
  // 0x121.
  ksim_cases(m4,
             {
                 {"RP1 selects bank 2", {{KW, 0x11}, {ST, 0x40}}, {0x00A0}, 1, {{0x120, 0x11}}},
                 {"RP1:RP0 select bank 3", {{KW, 0x12}, {ST, 0x60}}, {0x00A0}, 1, {{0x1A0, 0x12}}},
                 {"IRP selects the upper half for INDF",
                  {{KW, 0x13}, {ST, 0x80}, {FSR, 0x21}},
                  {0x0080},
                  1,
                  {{0x121, 0x13}, {0x21, 0}}},
                 {"unimplemented data reads as 0", {{KW, 5}}, {0x0875}, 1, {{KW, 0x00}}},
             });
}

TEST(KsimM14, PclAndPaging) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14A");
  // A write to PCL takes the upper bits from PCLATH, 0x01 and 0x23 making 0x123. goto and call
  // carry 11 bits of their own and take just PCLATH bits 3 and 4: 0x17 adds 0x1000, so the target
  // is 0x1005. PCL already reads as the next address, so adding 2 at address 0 jumps to 3.
  ksim_cases(
      m,
      {
          {"movwf PCL jumps through PCLATH",
           {{KW, 0x23}, {PCLATH, 0x01}},
           {0x0082},
           1,
           {{KPC, 0x123}, {KCYC, 2}}},
          {"PCL reads the next address", {}, {0x0000, 0x0802}, 2, {{KW, 2}}},
          {"addwf PCL,f is a computed jump", {{KW, 2}}, {0x0782}, 1, {{KPC, 3}}},
          {"goto takes PCLATH bits 3-4", {{PCLATH, 0x08}}, {0x2805}, 1, {{KPC, 0x805}, {KCYC, 2}}},
          {"goto ignores PCLATH bits 0-2", {{PCLATH, 0x17}}, {0x2805}, 1, {{KPC, 0x1005}}},
          {"call pushes the return address",
           {{PCLATH, 0x18}},
           {0x2010},
           1,
           {{KPC, 0x1810}, {KSP, 1}}},
          {"retlw loads W and returns",
           {{KSP, 1}},
           {0x34AB},
           1,
           {{KW, 0xAB}, {KPC, 0x100}, {KSP, 0}}},
      });
  // the stack at its limit: 7 entries, one more call fits, a second fails
  EXPECT_EQ(ksim_case(m, {"call at depth 7", {{KSP, 7}}, {0x2005}, 1, {{KSP, 8}}}), KSIM_RUNNING);
  // The refused call must leave the depth at 8.
  EXPECT_EQ(ksim_case(m, {"call at depth 8", {{KSP, 8}}, {0x2005}, 1, {{KSP, 8}}}), KSIM_STACK);
  EXPECT_EQ(ksim_case(m, {"return on empty stack", {}, {0x0008}, 1, {}}), KSIM_STACK);
  // KPC stays on the sleep instruction instead of moving past it.
  EXPECT_EQ(ksim_case(m, {"sleep stops", {}, {0x0063}, 1, {{KPC, 0}}}), KSIM_SLEEP);
  EXPECT_EQ(ksim_case(m, {"trap is unsupported", {}, {0x0003}, 1, {}}), KSIM_ILLEGAL);
  // The enhanced core runs this same word as addfsr, so decoding must depend on the core.
  EXPECT_EQ(ksim_case(m, {"0x3100 is illegal here", {}, {0x3100}, 1, {}}), KSIM_ILLEGAL);
}
