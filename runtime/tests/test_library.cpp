// The helper library as programs use it: the staged chain compiles small
// programs with the staged library after them. A division of two ints
// brings in its helper and what that calls, nothing else and without a
// warning; a program without multiply, divide or modulo gets no helper
// code; the helper calls come out the same at every rebuild of the trees
// (-OG9S: the allocation passes rebuild them); without the library the
// link names the helper undefined and writes no image.
#include "../../common/tests/run_program.h"
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kStage = QV_STAGE_DIR;
const std::string kSource = QV_SOURCE_DIR;
const std::string kBuild = QV_BUILD_DIR;
const std::string kChips = kSource + "/codegen/tests/chips";
const std::string kBin = kStage + "/kor/bin/";
const std::string kLib = kStage + "/kor/lib/kor1x-intlib-qrx-d24-f24-sz.lpp";
const std::string kMdtool = kBuild + "/codegen/tests/support/mdtool";

bool exists(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

std::vector<std::string> words(const std::string &path) {
  std::vector<std::string> out;
  std::istringstream in(qvtest_readFile(path));
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

struct LibraryUse : ::testing::Test {
  std::string dir = qvtest_tempDir();
  ~LibraryUse() override { qvtest_removeTree(dir); }
  void SetUp() override {
    for (const std::string &p : {kLib, kBin + "qvgen", kBin + "qvbind", kMdtool})
      if (!exists(p)) GTEST_SKIP() << p << " is not built here";
  }
  RunResult step(const std::vector<std::string> &argv) {
    RunSpec s;
    s.argv = argv;
    s.cwd = dir;
    return qvtest_runSpec(s);
  }
  // The program's assembly through qvpre, qvfront and qvgen; the
  // messages of every stage in err.
  std::string compile(const std::string &src, const std::vector<std::string> &gen, std::string &err,
                      bool library = true) {
    qvtest_writeFile(dir + "/p.c", src);
    std::vector<std::vector<std::string>> steps = {
        {kBin + "qvpre", "-D_KOR14", "-D__KOR14", "p.c", "p.pre"},
        {kBin + "qvfront", "p.pre", "p.p1"},
        {kMdtool, "new", "p.md"}};
    std::vector<std::string> g = {kBin + "qvgen", "-C" + kChips + "/k14m.ini"};
    for (const std::string &w : words(kChips + "/k14m1.pms"))
      g.push_back(w);
    for (const std::string &w :
         {std::string("--md=p.md"), "--cgen_inc=" + kChips, std::string("--runtime=init"),
          std::string("--runtime=clear"), std::string("--ll=1")})
      g.push_back(w);
    g.insert(g.end(), gen.begin(), gen.end());
    g.push_back("-Ap.as");
    g.push_back("p.p1");
    if (library) g.push_back(kLib);
    steps.push_back(g);
    err.clear();
    for (const auto &s : steps) {
      RunResult r = step(s);
      err += r.err;
      if (r.status != 0) {
        err += s[0] + " failed";
        return "";
      }
    }
    return qvtest_readFile(dir + "/p.as");
  }
};

// The helper routines whose code the assembly holds (their labels).
std::set<std::string> helpers(const std::string &as) {
  std::set<std::string> out;
  std::regex label("^(___[a-z]+):", std::regex::multiline);
  for (std::sregex_iterator i(as.begin(), as.end(), label), e; i != e; ++i)
    out.insert((*i)[1]);
  return out;
}

TEST_F(LibraryUse, AProgramGetsTheHelpersItCallsAndNoOthers) {
  struct Row {
    const char *what, *body;
    std::set<std::string> want;
  } rows[] = {
      {"int division", "int a, b, q;\nvoid main(void) { q = a / b; }\n", {"___awdiv", "___lwdiv"}},
      {"unsigned long remainder",
       "unsigned long a, b, q;\nvoid main(void) { q = a % b; }\n",
       {"___llmod"}},
      {"long product", "long a, b, q;\nvoid main(void) { q = a * b; }\n", {"___lmul"}},
      {"no multiply, divide or modulo",
       "long a, b, q;\nunsigned u;\nvoid main(void) { q = a + b; q <<= 3; u = u / 8; u %= 16; }\n",
       {}},
  };
  for (const Row &r : rows) {
    std::string err, as = compile(r.body, {}, err);
    ASSERT_FALSE(as.empty()) << r.what << ": " << err;
    EXPECT_EQ(helpers(as), r.want) << r.what;
    EXPECT_EQ(err, "") << r.what; // no message names a library function
  }
}

// A constant divisor 0 is warned of once at its own line (755), however
// often the trees are rebuilt, and the division stays a helper call. The
// library's own 8-byte helpers raise nothing when the program has no
// 8-byte integers (the default --ll).
TEST_F(LibraryUse, ZeroDivisorWarnsOncePerLineAndTheLibraryIsQuiet) {
  const char *src = "int a = 100, q, m;\nunsigned u = 7, uq;\nvoid main(void) {\n"
                    "  q = a / 0;\n  m = a % 0;\n  uq = u / 0;\n  a /= 0;\n}\n";
  for (const char *opt : {"-OG9S", "-OG0"}) {
    std::string err, as = compile(src, {opt, "--ll=0"}, err);
    ASSERT_FALSE(as.empty()) << err;
    for (int line : {4, 5, 6, 7}) {
      std::string at = "p.c: " + std::to_string(line) + ": (755) divide by zero (warning)";
      size_t first = err.find(at);
      EXPECT_NE(first, std::string::npos) << opt << " line " << line << ":\n" << err;
      if (first != std::string::npos)
        EXPECT_EQ(err.find(at, first + 1), std::string::npos) << opt << ": twice\n" << err;
    }
    EXPECT_EQ(err.find("1516"), std::string::npos) << err;
    EXPECT_EQ(err.find("omul"), std::string::npos) << err;
    EXPECT_EQ(helpers(as), (std::set<std::string>{"___awdiv", "___awmod", "___lwdiv", "___lwmod"}))
        << opt;
  }
}

// All eight names the driver can form, in the library directory and in
// its c90 and c99 directories (where the driver looks once a C standard
// library is chosen), each the same archive.
TEST_F(LibraryUse, StagedUnderEveryNameTheDriverForms) {
  std::string first = qvtest_readFile(kLib);
  ASSERT_FALSE(first.empty());
  for (const char *dir : {"lib", "lib/c90", "lib/c99"})
    for (const char *d : {"d24", "d32"})
      for (const char *f : {"f24", "f32"})
        for (const char *sp : {"sz", "sp"}) {
          std::string p =
              kStage + "/kor/" + dir + "/kor1x-intlib-qrx-" + d + "-" + f + "-" + sp + ".lpp";
          EXPECT_EQ(qvtest_readFile(p), first) << p;
        }
}

// The allocation passes rebuild the trees: the helper call must come out
// the same each time (the rewrite limit 1059 never reached), and two runs
// write the same assembly.
TEST_F(LibraryUse, HelperCallsAreStableAcrossRebuilds) {
  const char *src = "long a, b, q, m;\nint i, j;\n"
                    "long f(long x, long y) { long t = x / y; return t + x % y; }\n"
                    "void main(void) { q = f(a, b); m = a * b; i = i / j; i *= j; }\n";
  std::string err, first = compile(src, {"-OG9S"}, err);
  ASSERT_FALSE(first.empty()) << err;
  EXPECT_EQ(err.find("1059"), std::string::npos) << err;
  EXPECT_EQ(helpers(first), (std::set<std::string>{"___aldiv", "___almod", "___awdiv", "___lldiv",
                                                   "___llmod", "___lmul", "___lwdiv", "___wmul"}));
  std::string again = compile(src, {"-OG9S"}, err);
  EXPECT_EQ(first, again);
}

// Without the library the chain stops at qvbind, which names the helper
// undefined; no image is written. The end-to-end harness reports that
// stage.
TEST_F(LibraryUse, WithoutTheLibraryTheLinkNamesTheHelper) {
  std::string err, as = compile("int a, b, q;\nvoid main(void) { q = a / b; }\n", {}, err, false);
  ASSERT_FALSE(as.empty()) << err;
  EXPECT_TRUE(helpers(as).empty());
  std::string db = "-C" + kChips + "/k14m.ini",
              startup = kSource + "/codegen/tests/startup/startup14";
  // The call of a function no module defines declares the function and
  // its parameter area global, so the assembler takes it.
  EXPECT_NE(as.find("\tglobal\t?___awdiv\n"), std::string::npos) << as;
  RunResult a = step({kBin + "qvasm", db, "--chip=K14M1", "-op.obj", "p.as"});
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(step({kBin + "qvasm", db, "--chip=K14M1", "-ostartup.obj", startup + ".as"}).status, 0);
  std::vector<std::string> link = {kBin + "qvbind"};
  for (const std::string &w : words(kChips + "/k14m1.lnk"))
    link.push_back(w);
  for (const std::string &w : words(startup + ".lnk"))
    link.push_back(w);
  for (const char *w : {"-H+p.sym", "-Mp.map", "-Op.lnk", "startup.obj", "p.obj"})
    link.push_back(w);
  RunResult r = step(link);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("(499) undefined symbol:"), std::string::npos) << r.out << r.err;
  EXPECT_NE((r.out + r.err).find("___awdiv(p.obj)"), std::string::npos) << r.out << r.err;

  // The harness: every cell stops at qvbind, and no cell leaves an image.
  qvtest_writeFile(dir + "/nolib.c", "int a, b, q;\nvoid main(void) { a = 7; b = 2; q = a / b; }\n"
                                     "/* EXPECT _q:2 = 3 */\n");
  RunSpec s;
  s.argv = {QV_PYTHON_EXE, kSource + "/tests/e2e/run_case.py",
            "--stage",     kStage,
            "--ksim",      kBuild + "/tools/ksim/ksim",
            "--mdtool",    kMdtool,
            "--source",    kSource,
            "--work",      dir + "/work",
            "--no-intlib", dir + "/nolib.c"};
  RunResult h = qvtest_runSpec(s);
  EXPECT_EQ(h.status, 1) << h.out;
  std::istringstream lines(h.out);
  int cells = 0;
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("nolib ", 0) != 0) continue;
    cells++;
    EXPECT_NE(l.find("qvbind failed (exit 1)"), std::string::npos) << l;
  }
  EXPECT_EQ(cells, 8);
  RunResult found = step({"find", dir + "/work", "-name", "*.hex"});
  EXPECT_EQ(found.out, "");
}

} // namespace
