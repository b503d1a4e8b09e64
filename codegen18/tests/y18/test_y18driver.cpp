// korc18 on a chip with the interrupt vector table: the table's psect
// (ivt0x<base>) is placed at its base by the final link, so the table the
// start-up code points IVTBASE at lies where the chip reads it.
#include "../../../common/tests/run_program.h"
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

std::string bin(const char *name) {
  return std::string(QV_STAGE_DIR) + "/kor/bin/" + name;
}

TEST(Y18Driver, Korc18PlacesTheVectorTableAtItsBase) {
  std::string lib = std::string(QV_STAGE_DIR) + "/kor/lib/c90/kor18-intlib-qrx-d24-f24-sz.lpp";
  if (access(bin("korc18").c_str(), X_OK) != 0 || access(lib.c_str(), R_OK) != 0)
    GTEST_SKIP() << "korc18 or the 18-series helper library is not staged";
  std::string dir = qvtest_tempDir();
  qvtest_writeFile(dir + "/v.c", "unsigned char n, m;\n"
                                 "void __interrupt(irq(TMR0)) tick(void) { n++; }\n"
                                 "void __interrupt(irq(default)) other(void) { m++; }\n"
                                 "void main(void) { while (1) ; }\n");
  // 18T3838: a shipped chip with the table (its base at 8, in use by the
  // configuration's default).
  RunResult r = qvtest_run({bin("korc18"), "--chip=18T3838", "-m", "v.c"}, dir);
  std::string map = qvtest_readFile(dir + "/v.map");
  qvtest_removeTree(dir);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(map.find("-pivt0x8=08h"), std::string::npos) << map;
  // The table's base symbol (and with it the psect) at address 8.
  EXPECT_NE(map.find("ivt0x8_base              ivt0x8       00008"), std::string::npos) << map;
}

} // namespace
