// The 18-series start-up code: the texts of its blocks.
#include <gtest/gtest.h>

#include <string>

#include "capture18.h"
#include "errata18.h"
#include "startup18.h"

namespace {

// Hits do not overlap, as the search resumes after the end of each one: "aa" in "aaaa" counts 2.
// The text sought must not be empty, or the position would not advance and the loop would not end.
size_t count(const std::string &s, const std::string &what) {
  size_t n = 0;
  for (size_t p = 0; (p = s.find(what, p)) != std::string::npos; p += what.size())
    n++;
  return n;
}

TEST(Startup18, OpeningLabelsAndTheNvmregErrata) {
  EXPECT_EQ(emitInitStart(0), "global start_initialization\nstart_initialization:\n"
                              "global __initialization\n__initialization:\n");
  std::string s = emitInitStart(ERRATA_NVMREG | ERRATA_LFSR);
  EXPECT_NE(s.find("; NVMREG Errata\nif nvmcon\n\tbsf (nvmcon & 0xff),7,c\n\tbcf (nvmcon & "
                   "0xff),6,c\nendif\n"),
            std::string::npos);
  EXPECT_EQ(emitInitStart(ERRATA_LFSR).find("NVMREG"), std::string::npos);
  EXPECT_EQ(startup18_counterFsr(1), 1u); // compiled
  EXPECT_EQ(startup18_counterFsr(4), 2u); // reentrant: FSR1 is the stack pointer
  EXPECT_EQ(startup18_counterFsr(2), 2u);
}

TEST(Startup18, ClearForms) {
  // Loop labels are numbered across calls, so the reset and the order of the calls below decide
  // the names: the looping forms take clear_0, clear_1 and clear_2, while the unrolled ones use no
  // number.
  startup18_reset();
  EXPECT_EQ(emitClearBss("BANK2", "bssBANK2", 2, 4, false, 1),
            "; Clear objects allocated to BANK2 (4 bytes)\n\tglobal __pbssBANK2\nmovlb\t2\n"
            "clrf\t(__pbssBANK2+3)&0xffh,b\nclrf\t(__pbssBANK2+2)&0xffh,b\n"
            "clrf\t(__pbssBANK2+1)&0xffh,b\nclrf\t(__pbssBANK2+0)&0xffh,b\n");
  // Bank -1 is reached through the access form of the operand (",c" instead of ",b"), which does
  // not use the bank register, so no movlb may appear.
  std::string acc = emitClearBss("COMRAM", "bssCOMRAM", -1, 4, false, 1);
  EXPECT_EQ(acc.find("movlb"), std::string::npos);
  EXPECT_EQ(count(acc, "&0xffh,c\n"), 4u);
  // Seven bytes take a loop with its count in wreg; bnz tests the zero flag left by decf, so
  // nothing may come between the two.
  EXPECT_EQ(
      emitClearBss("BANK2", "bssBANK2", 2, 7, false, 1),
      "; Clear objects allocated to BANK2 (7 bytes)\n\tglobal __pbssBANK2\nlfsr\t0,__pbssBANK2\n"
      "movlw\t7\nclear_0:\nclrf\tpostinc0,c\ndecf\twreg\nbnz\tclear_0\n");
  // 300 does not fit in a byte, so the count is held in the FSR named by the last argument.
  // Reading postdec2 serves only to decrement it; the two halves are then tested in turn. 300 is
  // 0x12C: after 44 passes the low half is 0 but the high half is still 1, so the loop goes on.
  EXPECT_EQ(
      emitClearBss("BIGRAM", "bssBIGRAM", -2, 300, false, 2),
      "; Clear objects allocated to BIGRAM (300 bytes)\n\tglobal "
      "__pbssBIGRAM\nlfsr\t0,__pbssBIGRAM\n"
      "lfsr\t2,300\nclear_1:\nclrf\tpostinc0,c\nmovf\tpostdec2,w\nmovf\tfsr2l,w\nbnz\tclear_1\n"
      "movf\tfsr2h,w\nbnz\tclear_1\n");
  // no known bank: always the loop; a bit area divides its addresses by 8
  EXPECT_NE(emitClearBss("X", "bssX", -3, 2, false, 1).find("clear_2:"), std::string::npos);
  std::string bits = emitClearBss("BITBANK1", "bitbssBANK1", 1, 2, true, 1);
  EXPECT_EQ(count(bits, "(__pbitbssBANK1/8+"), 2u);
  // An empty area gives no text at all, not even the heading or the global line.
  EXPECT_EQ(emitClearBss("BANK1", "bssBANK1", 1, 0, false, 1), "");
}

TEST(Startup18, CopyForms) {
  // The copy loops have numbered labels too: the four-byte copy gets copy_data0 and the 256-byte
  // one copy_data1, while the three-byte copy uses none.
  startup18_reset();
  std::string three = emitCopyData("BANK0", "idataBANK0", "dataBANK0", 3, 1);
  EXPECT_EQ(three.substr(0, three.find("\ttblrd")),
            "; Initialize objects allocated to BANK0 (3 bytes)\n\tglobal __pidataBANK0\n"
            "\t; load TBLPTR registers with __pidataBANK0\n\tmovlw\tlow "
            "(__pidataBANK0)\n\tmovwf\ttblptrl\n"
            "\tmovlw\thigh(__pidataBANK0)\n\tmovwf\ttblptrh\n\tmovlw\tlow highword(__pidataBANK0)\n"
            "\tmovwf\ttblptru\n");
  EXPECT_EQ(count(three, "\ttblrd*+ ;fetch initializer\n\tmovff\ttablat, __pdataBANK0+"), 3u);
  EXPECT_NE(three.find("__pdataBANK0+2\t\t\n"), std::string::npos);
  std::string four = emitCopyData("BANK0", "idataBANK0", "dataBANK0", 4, 1);
  // Four bytes already take the loop here, though a clear of four bytes is still unrolled. FSR0
  // walks the destination and FSR1 counts.
  EXPECT_NE(
      four.find(
          "\tlfsr\t0,__pdataBANK0\n\tlfsr\t1,4\n\tcopy_data0:\n\ttblrd\t*+\n"
          "\tmovff\ttablat, postinc0\n\tmovf\tpostdec1,w\n\tmovf\tfsr1l,w\n\tbnz\tcopy_data0\n"),
      std::string::npos);
  EXPECT_EQ(four.find("fsr1h"), std::string::npos);
  // 256 is the smallest count with a nonzero high byte, so the high half of the counter is tested
  // as well.
  std::string big = emitCopyData("BANK1", "idataBANK1", "dataBANK1", 256, 1);
  EXPECT_NE(big.find("copy_data1:"), std::string::npos);
  EXPECT_NE(big.find("\tmovf\tfsr1h,w\n\tbnz\tcopy_data1\n"), std::string::npos);
  EXPECT_EQ(emitCopyData("BANK1", "i", "d", 0, 1), "");
}

TEST(Startup18, ClosingLabelsAndTheTablePointer) {
  const std::string head =
      "psect cinit,class=CODE,delta=1\nglobal end_of_initialization,__end_of__initialization\n"
      ";End of C runtime variable initialization code\n\nend_of_initialization:\n"
      "__end_of__initialization:\n";
  const std::string tail = "movlb 0\ngoto _main\t;jump to C main() function\n";
  EXPECT_EQ(emitInitEnd(0, false, nullptr), head + tail);
  EXPECT_EQ(emitInitEnd(3, false, nullptr), head + tail);
  // With a width of 1 only the low byte of the table pointer changes later, so the upper and high
  // bytes are loaded once here, after the caller's own text. A width of 2 loads just the upper
  // byte; 0 and 3 load nothing.
  EXPECT_EQ(emitInitEnd(1, false, "\tclrf\tint$flags\n"),
            head +
                "\tclrf\tint$flags\n\tGLOBAL\t__Lsmallconst\n\tmovlw\tlow highword(__Lsmallconst)\n"
                "\tmovwf\ttblptru\n\tmovlw\thigh(__Lsmallconst)\n\tmovwf\ttblptrh\n" +
                tail);
  EXPECT_EQ(
      emitInitEnd(2, false, nullptr),
      head + "\tGLOBAL\t__Lmediumconst\n\tmovlw\tlow highword(__Lmediumconst)\n\tmovwf\ttblptru\n" +
          tail);
  EXPECT_EQ(emitInitEnd(2, true, nullptr), head + tail);
  // The capture has to exist before the call that reports the bad width. The block itself still
  // comes out whole, without a table pointer load.
  Capture18 cap;
  EXPECT_EQ(emitInitEnd(5, false, nullptr), head + tail);
  EXPECT_NE(cap.take().find("(1283) illegal table pointer address size 5 (__activetblptr)"),
            std::string::npos);
}

} // namespace
