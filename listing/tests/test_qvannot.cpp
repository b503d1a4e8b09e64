// Program tests of the staged qvannot: numbered listings against nl(1),
// annotation from qvpre's output and from a hand-written preprocessed file
// with a marker wrapped in an assembly block, annotation in place (watched
// through strace), and refused or malformed inputs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "../../common/tests/run_program.h"

namespace {

// Runs the built qvannot as a child process in a fresh temporary directory for each test and
// compares its exit status, error text and output files with expected values. The fixture writes a
// source, a header and matching p-code, and the tests add their own preprocessed input. Expected
// annotation is assembled from the same source by sourceTexts() and expected(), so the source
// string, the line numbers listed there and the hand-written preprocessed text must change
// together. Runs meant to leave no trace are checked by comparing directory listings taken before
// and after.
const std::string kBin = std::string(QV_STAGE_DIR) + "/kor/bin/";

// Twelve lines: an include, empty and blank-only lines, a pragma, blanks to
// collapse and an assembly block.
const char kSource[] =
    "#include \"h.h\"\nint a;\n\n   \n#pragma foo\nint   b  ;\n#asm\n nop\n clrw\n#endasm\n"
    "long   e;\nint f;\n";

// As the preprocessor writes it, with the marker inside the assembly block
// wrapped, and line 12 given a second text by a marker going back.
const char kHandPreprocessed[] =
    "# 1 \"a.c\"\n\n# 1 \"h.h\"\nint h;\n# 2 \"a.c\"\nint a;\n\n   \n#pragma foo\n"
    "int b ;\n#asm\n nop\n#endasm\n# 8 \"a.c\"\n#asm\n clrw\n#endasm\nlong e;\nint f;\n"
    "# 12 \"a.c\"\nint f2;\n";

// Splits at newlines without adding an empty entry after a final newline: "x\ny\n" gives two
// entries. Empty lines inside the text are kept, so entry n - 1 is line n of a file.
std::vector<std::string> lines(const std::string &s) {
  std::vector<std::string> v;
  for (size_t p = 0, q; p < s.size(); p = q + 1) {
    q = s.find('\n', p);
    if (q == std::string::npos) q = s.size();
    v.push_back(s.substr(p, q - p));
  }
  return v;
}

// Runs of blanks as one blank.
std::string collapse(const std::string &s) {
  std::string r;
  // A blank is dropped only when the last character kept is a blank, so a leading run shrinks to
  // one instead of vanishing: "int   b  ;" becomes "int b ;" and " nop" stays as it is.
  for (char c : s)
    if (c != ' ' || r.empty() || r.back() != ' ') r += c;
  return r;
}

// Holds the per-test directory and the helpers that run the program there. Tests name files
// relative to that directory, while the C++ side reaches the same files through path().
class Annot : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = qvtest_tempDir();
    ASSERT_FALSE(dir_.empty());
    qvtest_writeFile(path("a.c"), kSource);
    qvtest_writeFile(path("h.h"), "int h;\n");
    std::string p;
    for (int n = 1; n <= 12; n++)
      p += "\"" + std::to_string(n) + " a.c\n  op " + std::to_string(n) + "\n";
    // The p-code ends with a marker for the header and one whose line number is not a number.
    // expected() carries the latter through unchanged.
    p += "\"1 h.h\n\"x a.c\n";
    qvtest_writeFile(path("a.qvfront"), p);
  }
  void TearDown() override { qvtest_removeTree(dir_); }
  std::string path(const std::string &n) const { return dir_ + "/" + n; }
  RunResult annot(std::vector<std::string> args) {
    // The arguments were taken by value, so inserting the program name leaves the caller's vector
    // alone.
    args.insert(args.begin(), kBin + "qvannot");
    return qvtest_run(args, dir_);
  }
  // Uses -A so that a leftover file whose name begins with a dot also shows up when two listings
  // are compared.
  std::string files() { return qvtest_run({"/bin/sh", "-c", "ls -A | tr '\\n' ' '"}, dir_).out; }
  // The annotated p-code expected for the texts recorded per line of a.c.
  std::string expected(const std::map<int, std::vector<std::string>> &texts) {
    std::string r;
    for (int n = 1; n <= 12; n++) {
      r += "\"" + std::to_string(n) + " a.c\n";
      auto t = texts.find(n);
      if (t != texts.end())
        for (const std::string &s : t->second)
          r += "[; ;a.c: " + std::to_string(n) + ": " + s + "\n";
      r += "  op " + std::to_string(n) + "\n";
    }
    return r + "\"1 h.h\n[; ;h.h: 1: int h;\n\"x a.c\n";
  }
  // Line N of a.c with its blanks collapsed, for every line with text that
  // the preprocessor passes on.
  std::map<int, std::vector<std::string>> sourceTexts() {
    std::map<int, std::vector<std::string>> m;
    std::vector<std::string> src = lines(kSource);
    // Left out are the include (1), the blank lines (3 and 4) and the #asm and #endasm lines (7
    // and 10).
    for (int n : {2, 5, 6, 8, 9, 11, 12})
      m[n] = {collapse(src[n - 1])};
    return m;
  }
  std::string dir_;
};

TEST_F(Annot, ListingMatchesNl) {
  std::string want = qvtest_run({"/bin/sh", "-c", "nl -ba -w6 -s': ' a.c"}, dir_).out;
  ASSERT_FALSE(want.empty());
  // The listing file can be named with -o or as a bare argument; both forms must give the same
  // result.
  for (const char *out : {"-oa.lst", "a.lst"}) {
    SCOPED_TRACE(out);
    RunResult r = annot({"a.c", out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(qvtest_readFile(path("a.lst")), want);
    // Without this the second pass could succeed on the file left by the first.
    unlink(path("a.lst").c_str());
  }
  // A fixed expected text checks the six-column number format without relying on nl.
  qvtest_writeFile(path("t.c"), "x\ny\nz\n");
  EXPECT_EQ(annot({"t.c", "-ot.lst"}).status, 0);
  EXPECT_EQ(qvtest_readFile(path("t.lst")), "     1: x\n     2: y\n     3: z\n");
}

TEST_F(Annot, AnnotatesFromBothPreprocessedForms) {
  std::map<int, std::vector<std::string>> hand = sourceTexts();
  hand[12].push_back("int f2;");
  struct Case {
    const char *name;
    std::map<int, std::vector<std::string>> texts;
  } const kCases[] = {{"qvpre", sourceTexts()}, {"hand", hand}};
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "qvpre") {
      // Where qvpre is not built, its case is skipped and the hand-written one still runs.
      if (access((kBin + "qvpre").c_str(), X_OK) != 0) continue;
      ASSERT_EQ(qvtest_run({kBin + "qvpre", "a.c", "a.i"}, dir_).status, 0);
    } else {
      qvtest_writeFile(path("a.i"), kHandPreprocessed);
    }
    // Output goes to another file because the next case needs a.qvfront unannotated. The error
    // line is expected together with status 0 and complete output.
    RunResult r = annot({"a.i", "a.qvfront", "-oout.qvfront"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "error processing input QVFRONT\n");
    EXPECT_EQ(qvtest_readFile(path("out.qvfront")), expected(c.texts))
        << qvtest_readFile(path("a.i"));
    // A ".p1" file is p-code as well.
    qvtest_writeFile(path("a.p1"), qvtest_readFile(path("a.qvfront")));
    EXPECT_EQ(annot({"a.i", "a.p1", "-oout.p1"}).status, 0);
    EXPECT_EQ(qvtest_readFile(path("out.p1")), expected(c.texts));
  }
}

TEST_F(Annot, InPlaceReplacesThePcodeByOneRename) {
  qvtest_writeFile(path("a.i"), kHandPreprocessed);
  // A run with a separate output gives the reference for the in-place result, so it must come
  // before a.qvfront is replaced.
  ASSERT_EQ(annot({"a.i", "a.qvfront", "-oout.qvfront"}).status, 0);
  std::string before = files();
  std::string cmd = "strace -qq -e trace=unlink,unlinkat,rename,renameat,renameat2 -o trace.txt " +
                    kBin + "qvannot a.i a.qvfront";
  ASSERT_EQ(qvtest_run({"/bin/sh", "-c", cmd}, dir_).status, 0);
  EXPECT_EQ(qvtest_readFile(path("a.qvfront")), qvtest_readFile(path("out.qvfront")));
  std::string trace = qvtest_readFile(path("trace.txt"));
  // The trace file is the test's own and must go before the listings are compared.
  unlink(path("trace.txt").c_str());
  EXPECT_EQ(files(), before);
  int renames = 0;
  for (const std::string &l : lines(trace)) {
    // rfind(..., 0) == 0 tests for a prefix. The closing quote in the pattern ties the match to a
    // path ending in a.qvfront, so a name with a further suffix does not count.
    EXPECT_FALSE(l.rfind("unlink", 0) == 0 && l.find("a.qvfront\"") != std::string::npos) << l;
    if (l.rfind("rename", 0) == 0 && l.find("a.qvfront\"") != std::string::npos) renames++;
  }
  EXPECT_EQ(renames, 1) << trace;
}

TEST_F(Annot, RefusedInputsWriteNothing) {
  qvtest_writeFile(path("a.i"), kHandPreprocessed);
  qvtest_writeFile(path("b.c"), "int b;\n");
  qvtest_writeFile(path("b.qvfront"), "\"1 a.c\n");
  struct Case {
    std::vector<std::string> args;
    const char *err;
  } const kCases[] = {
      {{}, "qvannot: fatal error: no input files.\n"},
      {{"a.c", "b.c", "-oa.lst"}, "More than one source file was provided; \"a.c\", \"b.c\"\n"},
      {{"a.i", "a.qvfront", "b.qvfront"},
       "More than one qvfront file was provided; \"a.qvfront\", \"b.qvfront\"\n"},
      {{"a.c", "a.lst", "b.lst"}, "More than one lst file was provided; \"a.lst\", \"b.lst\"\n"},
      {{"-x", "a.c", "-oa.lst"}, "invalid option\n"},
      {{"nope.i", "a.qvfront"}, "could not open source file \"nope.i\"\n"},
      {{"a.i"}, "Missing qvfront file or output lst file\n"},
      {{"a.c"}, "Missing qvfront file or output lst file\n"},
      {{"a.qvfront"}, "Missing source file\n"},
      {{"a.c", "-onodir/a.lst"}, "could not open lst file \"nodir/a.lst\"\n"},
  };
  // Both are taken after the inputs are written: the listing reveals created or removed files, and
  // the saved text reveals p-code overwritten under its own name.
  std::string before = files();
  std::string pcode = qvtest_readFile(path("a.qvfront"));
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.err);
    RunResult r = annot(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(files(), before);
  }
  EXPECT_EQ(qvtest_readFile(path("a.qvfront")), pcode);
}

TEST_F(Annot, MalformedInputsAreReportedOrSurvived) {
  qvtest_writeFile(path("lone.i"), "# 2 \"a.c\"\nint a;\n#\n  #  \n");
  RunResult r = annot({"lone.i", "a.qvfront", "-oo.qvfront"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.find("error reading input source file\n"), 0u) << r.err;
  std::string noise;
  // A fixed seed and wrapping unsigned arithmetic give the same 4096 bytes on each run, so a
  // failure can be repeated.
  for (unsigned i = 0, x = 12345; i < 4096; i++)
    noise += (char)((x = x * 1103515245u + 12345u) >> 16);
  qvtest_writeFile(path("r.i"), noise);
  // The leading quote makes the noise start out as a line marker.
  qvtest_writeFile(path("r.qvfront"), "\"" + noise);
  for (auto args : std::vector<std::vector<std::string>>{{"r.i", "a.qvfront", "-o1.qvfront"},
                                                         {"a.i", "r.qvfront", "-o2.qvfront"},
                                                         {"r.i", "r.qvfront", "-o3.qvfront"}}) {
    if (args[0] == "a.i") qvtest_writeFile(path("a.i"), kHandPreprocessed);
    RunResult n = annot(args);
    // Content is not checked for noise; the program just has to end by itself with status 0.
    EXPECT_EQ(n.signal, 0) << args[0] << " " << args[1];
    EXPECT_EQ(n.status, 0);
  }
}

} // namespace
