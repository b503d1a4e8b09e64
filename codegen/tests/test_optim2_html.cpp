// The HTML report of a qvgen run (--udf): a frameset page, its table of
// contents and the main page with the command line, the symbol and pointer
// tables and the function information; xmllint and Python's parser read
// the main page.  A failed run leaves the previous main page, and a report
// named like an input is refused.
#include "optim/optest.h"
#include "optim2/htmlcheck.h"
#include <string>

namespace {
const char *const kProgram = "unsigned char x, y, *p;\n"
                             "unsigned char f(unsigned char a) { y = a; return a + x; }\n"
                             "void main(void) { unsigned char t; p = &x; t = f(3); x = t; }\n";
} // namespace

TEST(Optim2Html, ReportOfARun) {
  OptDir d;
  std::string p1 = d.pcode(kProgram);
  ASSERT_FALSE(p1.empty());
  OptRun r = d.run(p1, {"-OG9S", "--udf=" + d.path("r.html")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string frames = qvtest_readFile(d.path("r.html"));
  EXPECT_TRUE(has(frames, "Code generator information for ")) << frames;
  EXPECT_TRUE(has(frames, "main_r.html")) << frames;
  EXPECT_TRUE(cg_exists(d.path("toc_r.html")));
  std::string page = qvtest_readFile(d.path("main_r.html"));
  for (const char *want :
       {"Command Line Arguments for Code generator", "C Symbol Information",
        "Pointer list with targets", "Function Information", "<code>_x</code>",
        "<code>_main</code>", "<code>_f</code>", "<td>-> x</td>", "Auto variables", "Return value"})
    EXPECT_TRUE(has(page, want)) << want << "\n" << page;
  // The function table lists main first, then what it calls.
  EXPECT_LT(page.find("<code>_main</code>", page.find("Function Information")),
            page.find("<code>_f</code>", page.find("Function Information")));
  // xmllint's only complaint may be the writer's own "&nbsp" without its
  // semicolon.
  RunResult lint = qvtest_run({"/bin/sh", "-c",
                               "xmllint --html --noout main_r.html 2>&1 | "
                               "grep error | grep -v \"expecting ';'\""},
                              d.dir);
  EXPECT_TRUE(lint.out.empty()) << lint.out;
  EXPECT_NE(lint.status, 0) << lint.out;
  RunResult py = qvtest_run({CG_PYTHON, CG_HTML_CHECK, "main_r.html"}, d.dir);
  EXPECT_EQ(py.status, 0) << py.err;

  // A run that fails leaves the page of the last good run.
  std::string bad = d.pcode("unsigned char x;\nvoid g(void) { x = 1; }\n");
  ASSERT_FALSE(bad.empty());
  OptRun f = d.run(bad, {"-OG9S", "--udf=" + d.path("r.html")}, false);
  EXPECT_NE(f.status, 0);
  EXPECT_TRUE(has(f.err, "1091")) << f.err;
  EXPECT_EQ(qvtest_readFile(d.path("main_r.html")), page);
}

TEST(Optim2Html, ReportNamingAnInputIsRefused) {
  OptDir d;
  std::string p1 = d.pcode(kProgram);
  ASSERT_FALSE(p1.empty());
  std::string before = qvtest_readFile(p1);
  OptRun r = d.run(p1, {"--udf=" + p1}, false);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.err, "398")) << r.err;
  EXPECT_EQ(qvtest_readFile(p1), before);
}
