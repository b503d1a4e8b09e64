// Interrupt vectors through the staged qvgen: none of the served cores has
// a vectored interrupt table, so no table exists and the interrupt table
// base chosen with --ivtinit selects nothing at start-up.
#include "../../common/tests/run_program.h"
#include "cgtest.h"
#include "support/writer_driver.h"
#include <gtest/gtest.h>

namespace {
TEST(WriterIntr, NoVectorTableSoTheTableBaseWritesNothing) {
  CgDir d;
  // Bodies without statements: code selection has no rules for these
  // cores yet.
  std::string in =
      d.write("t.p", "Version 4.0\n\"1 t.c\n[v _n `uc 1 E ]\n\"2\n"
                     "[t ~ __interrupt . k ]\n[t T1 __interrupt ]\n"
                     "[v _isr `(v ~T1 1 E ]\n{\n[e :U _isr ]\n\"4\n[e :UE 1 ]\n}\n"
                     "\"5\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n\"7\n[e :UE 2 ]\n}\n");
  for (const char *chip : {"K14M4", "K14E", "K12I"}) {
    std::string plain;
    for (const char *choice : {"", "--ivtinit=default", "--ivtinit=200", "--ivtinit=none"}) {
      std::vector<std::string> extra = {"--md=" + d.md, in, d.path("t.as")};
      if (*choice) extra.insert(extra.begin(), choice);
      qvtest_run({MDTOOL_PATH, "new", d.md});
      RunResult r = d.qvgen(wd_chip(chip, extra).args, false, false);
      ASSERT_EQ(r.status, 0) << chip << " " << choice << "\n" << r.err;
      EXPECT_EQ(r.err, "") << chip << " " << choice; // neither 2023 nor 2024
      std::string as = qvtest_readFile(d.path("t.as"));
      EXPECT_NE(as.find("\tretfie\n"), std::string::npos) << chip; // the interrupt function
      if (!*choice)
        plain = as;
      else
        EXPECT_EQ(as, plain) << chip << " " << choice;
    }
  }
}
} // namespace
