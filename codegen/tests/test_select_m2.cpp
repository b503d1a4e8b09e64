// Code selection of the wide-integer rules through cgtest: the goldens of
// each family and width group in select/m2 (covers and text, regenerated
// with CG_REGEN=1 and reviewed as diffs), and the rewrites that turn
// multiply, divide and modulo into calls of the run-time helpers, printed
// back as p-code text.
#include "cgen.h"
#include "cgunit.h"
#include "match.h"
#include "options.h"
#include "psect.h"
#include "reg.h"
#include "support/cgtest.h"
#include <algorithm>
#include <dirent.h>
#include <gtest/gtest.h>

namespace {

std::string m2Dir() {
  return std::string(CG_SELECT) + "/m2";
}

TEST(SelectM2Golden, FamiliesMatchTheirGoldens) {
  bool regen = getenv("CG_REGEN") != nullptr;
  std::vector<std::string> files;
  if (DIR *d = opendir(m2Dir().c_str())) {
    while (dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > 2 && n.compare(n.size() - 2, 2, ".p") == 0) files.push_back(n);
    }
    closedir(d);
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 4u);
  for (const std::string &f : files) {
    std::string stem = f.substr(0, f.size() - 2);
    for (const char *chip : {"K14M1", "K14M4"}) {
      RunResult r = cgt_run(m2Dir() + "/" + f, chip, {"--ll=3"}); // long long of 8 bytes
      EXPECT_EQ(r.status, 0) << f << " " << chip << "\n" << r.err;
      EXPECT_EQ(r.out.find("; no cover"), std::string::npos) << f << " " << chip;
      std::string golden = m2Dir() + "/" + stem + "." + cgt_lower(chip) + ".out";
      if (regen) {
        qvtest_writeFile(golden, r.out);
        continue;
      }
      EXPECT_EQ(r.out, qvtest_readFile(golden)) << f << " on " << chip << " (CG_REGEN=1 rewrites)";
    }
  }
}

// The compares with constants on the enhanced mid-range, with the
// mid-range rules: the ordering sequence skips the constant's low zero
// bytes and subtracts with borrow above them.
TEST(SelectM2Golden, ConstantComparesOnTheEnhancedCore) {
  RunResult r = cgt_run(m2Dir() + "/kcompare.p", "K14E", {"--ll=3", "-MKORMID"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("subwfb"), std::string::npos);
  std::string golden = m2Dir() + "/kcompare.k14e.out";
  if (getenv("CG_REGEN")) {
    qvtest_writeFile(golden, r.out);
    return;
  }
  EXPECT_EQ(r.out, qvtest_readFile(golden)) << "(CG_REGEN=1 rewrites)";
}

struct M2Rewrite : ::testing::Test {
  void SetUp() override {
    cgu_init();
    type_llSetting = 3, type_llUsed = true; // long long is 8 bytes
    mode = cg_mode;
    cg_mode |= COND_KOR14 | COND_KORMID;
    cgu_decls("[v _sl `l 1 E ]\n[v _tl `l 1 E ]\n[v _ul `ul 1 E ]\n[v _vl `ul 1 E ]\n"
              "[v _si `i 1 E ]\n[v _ti `i 1 E ]\n[v _ui `ui 1 E ]\n[v _so `o 1 E ]\n"
              "[v _uo `uo 1 E ]\n[v _sm `m 1 E ]\n[v _um `um 1 E ]\n[v _uc `uc 1 E ]\n"
              "[v _vc `uc 1 E ]\n");
  }
  void TearDown() override {
    type_llSetting = 0, type_llUsed = false;
    cg_mode = mode;
  }
  uint32_t mode = 0;
  // The statement after the tree optimiser and the helper rewrite.
  std::string rewrite(const std::string &text) {
    cgu_messages().clear();
    pc_stream s = cgu_stream(text);
    Vector *seq = vec_newDefault();
    EXPECT_TRUE(readExpr(&s, seq));
    cg_node *t = optimiseTree(foldTree(treeFromSeq(seq)));
    vec_destroy(seq);
    t = rewriteTree(t);
    std::string out = dumpTreeText(t);
    treeFree(t);
    return out;
  }
};

// Each product, quotient and remainder becomes the call of its helper:
// "a" signed, "l" unsigned, no sign letter for a product (a signed one
// goes through the unsigned helper by same-width conversions), the width
// letter b, w, t, l or o; compound forms become x = x op y first. An
// unsigned division by a power of two is a shift before any rewrite.
TEST_F(M2Rewrite, HelperCallsAsPcodeText) {
  struct Row {
    const char *in, *out;
  } rows[] = {
      {"= _sl / _sl _tl", "=`l _sl`l (`l ___aldiv`(l ,`l (.`l _sl`l (.`l _tl`l"},
      {"= _ul / _ul _vl", "=`ul _ul`ul (`ul ___lldiv`(ul ,`ul (.`ul _ul`ul (.`ul _vl`ul"},
      {"= _sl % _sl _tl", "=`l _sl`l (`l ___almod`(l ,`l (.`l _sl`l (.`l _tl`l"},
      {"= _ul * _ul _vl", "=`ul _ul`ul (`ul ___lmul`(ul ,`ul (.`ul _ul`ul (.`ul _vl`ul"},
      {"= _si * _si _ti", "=`i _si`i ->`i (`ui ___wmul`(ui ,`ui (.`ui ->`ui _si`i 'ui (.`ui ->`ui "
                          "_ti`i 'ui 'i"},
      {"= _ui % _ui -> 10 `ui", "=`ui _ui`ui (`ui ___lwmod`(ui ,`ui (.`ui _ui`ui (.`ui 10`ui"},
      {"= _si / _si -> 8 `i", "=`i _si`i (`i ___awdiv`(i ,`i (.`i _si`i (.`i 8`i"},
      {"= _uc / _uc _vc", "=`uc _uc`uc (`uc ___lbdiv`(uc ,`uc (.`uc _uc`uc (.`uc _vc`uc"},
      {"= _um / _um _um", "=`um _um`um (`um ___ltdiv`(um ,`um (.`um _um`um (.`um _um`um"},
      {"= _sm * _sm _sm", "=`m _sm`m ->`m (`um ___tmul`(um ,`um (.`um ->`um _sm`m 'um (.`um "
                          "->`um _sm`m 'um 'm"},
      {"= _so % _so _so", "=`o _so`o (`o ___aomod`(o ,`o (.`o _so`o (.`o _so`o"},
      {"= _uo / _uo _uo", "=`uo _uo`uo (`uo ___lodiv`(uo ,`uo (.`uo _uo`uo (.`uo _uo`uo"},
      {"=/ _sl _tl", "=`l _sl`l (`l ___aldiv`(l ,`l (.`l _sl`l (.`l _tl`l"},
      {"=% _ui _ui", "=`ui _ui`ui (`ui ___lwmod`(ui ,`ui (.`ui _ui`ui (.`ui _ui`ui"},
      {"= _ul / _ul -> 8 `ul", "=`ul _ul`ul >>`ul _ul`ul 3`uc"},
      {"= _ui % _ui -> 16 `ui", "=`ui _ui`ui &`ui _ui`ui 15`ui"},
  };
  for (const Row &r : rows) {
    EXPECT_EQ(rewrite(r.in), r.out) << r.in;
    // The same tree at every rebuild, and never the rewrite limit.
    EXPECT_EQ(rewrite(r.in), r.out) << r.in << " (again)";
    EXPECT_EQ(cgu_numbers(), "") << r.in;
  }
}

// After the rewrite every product, quotient and remainder of every width
// and sign, assigned or compound, is covered by the rules (the call of
// its helper with the result stored), with object and constant operands.
TEST_F(M2Rewrite, EveryHelperCallIsCovered) {
  btemp_info saved = btemp;
  btemp.size = 2, btemp.base = 0x7e, btemp.haveCommon = true;
  initRegSets(0, false, nullptr);
  const char *vars[][2] = {{"_uc", "uc"}, {"_si", "i"},  {"_ui", "ui"}, {"_sm", "m"}, {"_um", "um"},
                           {"_sl", "l"},  {"_ul", "ul"}, {"_so", "o"},  {"_uo", "uo"}};
  for (const auto &v : vars)
    for (const char *op : {"*", "/", "%"})
      for (const char *form : {"= %1$s %2$s %1$s %1$s", "= %1$s %2$s %1$s -> 7 `%3$s",
                               "= %1$s %2$s -> 1000 `%3$s %1$s", "=%2$s %1$s %1$s"}) {
        char text[160];
        snprintf(text, sizeof text, form, v[0], op, v[1]);
        std::string expr = text; // the stream reads it in place
        pc_stream s = cgu_stream(expr);
        Vector *seq = vec_newDefault();
        ASSERT_TRUE(readExpr(&s, seq)) << text;
        cg_node *t = rewriteTree(optimiseTree(foldTree(treeFromSeq(seq))));
        vec_destroy(seq);
        EXPECT_EQ(matchTree(t, 97, reg_freeSet()), 0u) << text << " -> " << dumpTreeText(t);
        treeFree(t);
      }
  btemp = saved;
  initRegSets(0, false, nullptr);
}

} // namespace
