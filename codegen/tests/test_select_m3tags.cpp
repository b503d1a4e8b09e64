// Structure tags of separate p-code inputs: each file numbers its own tags
// (S1, S2, ...), so the same tag name in two inputs (a program and a
// run-time library module) names two types, and the objects of each keep
// their own layout.
#include "cgtest.h"
#include <gtest/gtest.h>

namespace {

TEST(SelectM3Tags, SameTagInTwoInputsKeepsEachLayout) {
  CgDir d;
  const std::string head = "Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_2.40 ]\n";
  // The program: a one-byte structure copied whole.
  std::string prog =
      d.write("prog.p1", head + "[s S1 `uc -> 1 `ux ]\n[n S1 one b ]\n"
                                "[v _a `S1 1 E ]\n[i _a :U .. :U .. -> 3 `uc .. .. ]\n"
                                "[v _c `S1 1 E ]\n[v _f `(v 0 E ]\n"
                                "[v _main `(v 1 E ]\n{\n[e :U _main ]\n"
                                "[e = _c _a ]\n[e ( _f .. ]\n[e :UE 1 ]\n}\n");
  // Another input whose S1 is a four-byte union, read after the program.
  std::string other = d.write("other.p1", head + "[u S1 `ul 1 `uc 4 ]\n[n S1 four l b ]\n"
                                                 "[v _w `S1 1 E ]\n[v _f `(v 1 E ]\n{\n[e :U _f ]\n"
                                                 "[e = . _w 0 -> 7 `ul ]\n[e :UE 2 ]\n}\n");
  std::vector<std::string> a = cg_chipWords("k14m1");
  a.push_back("-A" + d.path("out.as"));
  a.push_back(prog);
  a.push_back(other);
  RunResult r = d.qvgen(a, false);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string as = qvtest_readFile(d.path("out.as"));
  // The copy takes the program's one byte; the union is four bytes.
  EXPECT_NE(as.find("movwf\t(_c)"), std::string::npos) << as;
  EXPECT_EQ(as.find("(_c+1)"), std::string::npos) << as;
  EXPECT_EQ(as.find("(_a+1)"), std::string::npos) << as;
  size_t w = as.find("_w:");
  ASSERT_NE(w, std::string::npos) << as;
  EXPECT_NE(as.find("ds      4", w), std::string::npos) << as.substr(w, 40);
  size_t c = as.find("_c:");
  ASSERT_NE(c, std::string::npos) << as;
  EXPECT_EQ(as.compare(as.find("ds", c), 10, "ds      1\n"), 0) << as.substr(c, 40);
}

} // namespace
