// Data the mid-range chips cannot hold or initialise: the catalogue
// message, exit status 1 and no assembly file left behind.
#include "cgtest.h"
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(SelectM3Bad, RefusedDataGivesItsMessageAndNoAssembly) {
  struct Row {
    const char *program, *message, *name, *stmts;
  } rows[] = {
      // An absolute RAM object cannot have an initial value.
      {"[v _x `i 1 E@48 ]\n[i _x -> 1 `i ]\n", "(1349)", "\"x\"", ""},
      // 200 bytes fit in no bank of the four-bank chip.
      {"[v _big `uc 200 E ]\n", "(1250)", "_big", ""},
      // A pointer to __rom data given the address of a RAM object: both
      // are named.
      {"[v _x `uc 1 E ]\n[v _p `*Buc 1 E ]\n[v _r `uc 1 E ]\n", "(1513)",
       "target \"x\" of pointer \"p\" not in the memory space specified by __rom",
       "[e = _p &U _x ]\n[e = _r *U _p ]\n"},
  };
  for (const Row &row : rows) {
    CgDir d;
    std::string in = d.write(
        "in.p1",
        std::string("Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_2.40 ]\n") +
            row.program + "[v _main `(v 1 E ]\n{\n[e :U _main ]\n" + row.stmts + "[e :UE 1 ]\n}\n");
    std::vector<std::string> a = cg_chipWords("k14m4");
    a.push_back(in);
    a.push_back(d.path("out.as"));
    RunResult r = d.qvgen(a, false);
    EXPECT_EQ(r.status, 1) << row.message << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(row.name), std::string::npos) << r.err;
    EXPECT_FALSE(cg_exists(d.path("out.as"))) << row.message;
  }
}

} // namespace
