// Programs the eeprom support refuses (p-code: the front end has no eeprom
// qualifier): the catalogue message, exit status 1 and no assembly file
// left behind, on the four-page K14P4, which has a data EEPROM.
#include "cgtest.h"
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> k14p4Words() {
  std::string dir = std::string(QV_SOURCE_DIR) + "/codegen/tests/chips/";
  std::vector<std::string> w = {"-C" + dir + "k14m.ini"};
  std::ifstream f(dir + "k14p4.pms");
  for (std::string line; std::getline(f, line);)
    if (!line.empty()) w.push_back(line);
  return w;
}

// A block copy into or out of the EEPROM (its helper's body stands in for
// the library's) called at main line and at interrupt level: the helper
// would need a copy per level, each running the EEPROM registers.
std::string bothLevels(const char *helper, const char *params, const char *args) {
  std::string h = helper;
  return "[v " + h + " `(v 1 E" + params + " ]\n{\n[e :U " + h + " ]\n[e :UE 9 ]\n}\n" +
         "[v _buf `uc 4 E ]\n[v _isr `I(v 1 E ]\n{\n[e :U _isr ]\n[e ( " + h + " " + args +
         " ]\n[e :UE 8 ]\n}\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e ( " + h + " " + args + " ]\n";
}

TEST(SelectM4Bad, RefusedEepromUseGivesItsMessageAndNoAssembly) {
  struct Row {
    std::string program;
    const char *message, *text;
  } rows[] = {
      // An eeprom object cannot live on the compiled stack.
      {"[v _main `(v 1 E ]\n{\n[e :U _main ]\n[v _e `Euc 1 A ]\n[e = _e -> 3 `uc ]\n", "(1406)",
       "auto eeprom variables are not supported"},
      // Nor can a bit.
      {"[v _eb `Eb 1 E ]\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e = _eb -> 1 `b ]\n", "(1407)",
       "bit eeprom variables are not supported"},
      // An absolute eeprom object with an initial value.
      {"[v _e `Ec 1 E@16 ]\n[i _e -> 5 `c ]\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n", "(2027)",
       "initialization of absolute variable \"e\" in EEPROM is not supported"},
      // The block copies reached from both levels.
      {bothLevels("___memcpyee", "`uc`*uc`uc", ", (. -> 0 `uc , (. &U _buf (. -> 2 `uc"), "(1401)",
       "eeprom qualified variables cannot be accessed from both interrupt and mainline code"},
      {bothLevels("___eecpymem", "`*uc`uc`uc", ", (. &U _buf , (. -> 0 `uc (. -> 2 `uc"), "(1401)",
       "eeprom qualified variables cannot be accessed from both interrupt and mainline code"},
  };
  for (const Row &row : rows) {
    CgDir d;
    std::string in =
        d.write("in.p1",
                std::string("Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_2.40 ]\n") +
                    row.program + "[e :UE 1 ]\n}\n");
    std::vector<std::string> a = k14p4Words();
    a.push_back(in);
    a.push_back(d.path("out.as"));
    RunResult r = d.qvgen(a, false);
    EXPECT_EQ(r.status, 1) << row.message << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(row.text), std::string::npos) << r.err;
    EXPECT_FALSE(cg_exists(d.path("out.as"))) << row.message;
  }
}

} // namespace
