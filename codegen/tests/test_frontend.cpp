// The stand-in front end's samples compile and read: exit 0, no 714, 718
// or 730; two of them against dump goldens.  Skipped until the staged tree
// has the front end.
#include "cgtest.h"
#include <algorithm>
#include <dirent.h>

namespace {
std::string corpus_dir() {
  return std::string(QV_SOURCE_DIR) + "/cstandin/tests/corpus/int";
}

std::vector<std::string> samples() {
  std::vector<std::string> out;
  if (DIR *d = opendir(corpus_dir().c_str())) {
    while (dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > 2 && n.compare(n.size() - 2, 2, ".c") == 0) out.push_back(n);
    }
    closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The p-code of one sample by the C99 road (kor/bin/clang -S).
bool compile(const CgDir &d, const std::string &sample, std::string *pcode, std::string *err) {
  d.write(sample, qvtest_readFile(corpus_dir() + "/" + sample));
  std::string out = sample.substr(0, sample.size() - 2) + ".p1";
  *pcode = d.path(out);
  // Relative names, so the markers (and the dump) do not hold the
  // scratch directory.
  RunResult r = qvtest_run({cg_stage() + "/kor/bin/clang", "-S", sample, "-o", out}, d.dir);
  *err = r.err;
  return r.status == 0;
}

TEST(FrontEnd, SamplesRead) {
  if (!cg_exists(cg_stage() + "/kor/bin/clang")) GTEST_SKIP() << "the front end is not staged";
  std::vector<std::string> all = samples();
  ASSERT_FALSE(all.empty());
  CgDir d;
  for (const std::string &s : all) {
    std::string pcode, err;
    ASSERT_TRUE(compile(d, s, &pcode, &err)) << s << err;
    RunResult r = d.dump({"--ll=1", pcode});
    EXPECT_EQ(r.status, 0) << s << r.err;
    for (const char *bad : {"(714)", "(718)", "(730)"})
      EXPECT_EQ(r.err.find(bad), std::string::npos) << s << r.err;
  }
}

TEST(FrontEnd, Goldens) {
  if (!cg_exists(cg_stage() + "/kor/bin/clang")) GTEST_SKIP() << "the front end is not staged";
  for (const char *s : {"calls.c", "loops.c"}) {
    CgDir d;
    std::string pcode, err, dump;
    ASSERT_TRUE(compile(d, s, &pcode, &err)) << s << err;
    RunResult r = d.dump({pcode}, &dump);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string golden = std::string(CG_FIXTURES) + "/../golden/fe_" +
                         std::string(s).substr(0, strlen(s) - 2) + ".dump";
    if (getenv("CG_UPDATE_GOLDENS")) qvtest_writeFile(golden, dump);
    EXPECT_EQ(dump, qvtest_readFile(golden)) << s;
  }
}
} // namespace
