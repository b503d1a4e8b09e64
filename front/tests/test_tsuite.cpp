// Units of the test-suite engine: return values, display modes, the text
// report's layout and a JUnit report that xmllint reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "../../common/tests/run_program.h"
#include "tsuite.h"

namespace {

// The engine takes a plain function for its output, which can carry no state, so the printed text
// is gathered in a global that must be cleared before each run whose output is compared.
std::string g_printed;
void capture(const char *text) {
  g_printed += text;
}

void passes(TsuiteCase *) {}
// The detail is added after the failure with its own leading newline, and the expected reports
// below count on that newline.
void failsWithOutput(TsuiteCase *tc) {
  tsuite_addTestFail(tc, "build test", "failed to compile", "line one\nline two");
  tsuite_addTestDetail(tc, "\ncommand line: cc x.c\n");
}
void busy(TsuiteCase *tc) {
  // The volatile variable keeps the loop from being optimized away, since the timer test needs a
  // case that uses some processor time.
  volatile unsigned x = 0;
  for (unsigned i = 0; i < 20000; i++)
    x = x + i;
  tc->data = nullptr;
}

class Suite : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = qvtest_tempDir();
    g_printed.clear();
    // The display mode outlives a single suite, so it is reset both before and after each test;
    // otherwise a verbose test would change what the next one prints.
    tsuite_setDisplayMode(TSUITE_DISPLAY_NONE);
  }
  void TearDown() override {
    tsuite_setDisplayMode(TSUITE_DISPLAY_NONE);
    qvtest_removeTree(dir_);
  }
  std::string dir_;
};

TEST_F(Suite, EmptySuiteRunsNothingAndWritesNoReport) {
  Tsuite *s = tsuite_new("empty");
  // Batch mode is on purpose: it normally prints a starting line, so the empty text below shows
  // that the run ended before any output.
  tsuite_setDisplayMode(TSUITE_DISPLAY_BATCH);
  EXPECT_EQ(tsuite_run(s, capture), -1);
  EXPECT_EQ(tsuite_run(nullptr, capture), -1);
  EXPECT_EQ(g_printed, "");
  std::string x = dir_ + "/r.xml";
  EXPECT_EQ(tsuite_writeJUnit(s, x.c_str()), -1);
  // A suite without cases must not leave an empty report behind, so the file itself is looked for
  // as well as the return value.
  EXPECT_EQ(access(x.c_str(), F_OK), -1);
  EXPECT_EQ(tsuite_addtest(nullptr, tsuite_newtest("g", "t", passes, nullptr)), -1);
}

TEST_F(Suite, DisplayModes) {
  // The group is set right-aligned in 15 columns and printed once, when it changes: docs stands
  // before one but not before two. The result line closes a group, so three cases give two
  // results.
  struct Case {
    int mode;
    const char *want;
  } const kCases[] = {
      {TSUITE_DISPLAY_NONE, ""},
      {TSUITE_DISPLAY_BATCH, "Starting test suite: s, 3 test(s):\n"
                             "[           docs] one\ntwo\npass\n"
                             "[          build] three\nfail\n"
                             "Complete. Total tests: 3; 1 failed\n"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.mode);
    g_printed.clear();
    Tsuite *s = tsuite_new("s");
    tsuite_addtest(s, tsuite_newtest("docs", "one", passes, nullptr));
    tsuite_addtest(s, tsuite_newtest("docs", "two", passes, nullptr));
    tsuite_addtest(s, tsuite_newtest("build", "three", failsWithOutput, nullptr));
    tsuite_setDisplayMode(c.mode);
    // The return value is the number of failed cases and does not depend on the display mode.
    EXPECT_EQ(tsuite_run(s, capture), 1);
    EXPECT_EQ(g_printed, c.want);
  }
}

TEST_F(Suite, VerboseModeErasesNamesAndShowsTheEstimate) {
  Tsuite *s = tsuite_new(nullptr);
  tsuite_addtest(s, tsuite_newtest("g", "ab", passes, nullptr));
  tsuite_addtest(s, tsuite_newtest("g", "cd", passes, nullptr));
  tsuite_setDisplayMode(TSUITE_DISPLAY_VERBOSE);
  EXPECT_EQ(tsuite_run(s, capture), 0);
  // Each character of the old name is wiped by backspace, blank, backspace, so ab takes two such
  // triples. One of two cases is done when cd starts, hence 50.00%; the estimate itself varies and
  // is left out of the search.
  EXPECT_NE(g_printed.find("[              g] ab\b \b\b \bcd - 50.00% complete, ETA "),
            std::string::npos)
      << g_printed;
  EXPECT_NE(g_printed.find("secs\b \b"), std::string::npos);
  const std::string end = "\b \bpass\nComplete. Total tests: 2; 0 failed\n";
  EXPECT_EQ(g_printed.substr(g_printed.size() - end.size()), end);
  // A suite created without a name is given one that starts with these words.
  EXPECT_EQ(std::string(s->name).rfind("test suite ", 0), 0u);
}

TEST_F(Suite, TextReportLayout) {
  Tsuite *s = tsuite_new("QV8-CC self test");
  // A case with neither name nor function: it counts as skipped, yet it stays in the total and its
  // row reads pass, under a name supplied by the engine and read back through the pointer.
  TsuiteCase *skipped = tsuite_newtest("docs", nullptr, nullptr, nullptr);
  tsuite_addtest(s, tsuite_newtest("docs", "check", passes, nullptr));
  tsuite_addtest(s, tsuite_newtest("build", "compile", failsWithOutput, nullptr));
  tsuite_addtest(s, skipped);
  tsuite_run(s, capture);
  EXPECT_EQ(s->skipped, 1u);
  std::string path = dir_ + "/r.txt";
  EXPECT_EQ(tsuite_failDetails(s, path.c_str()), 1);
  char head[200], row1[200], row2[200], row3[200];
  snprintf(head, sizeof head, "%-15s %-70s %-7s %s\n", "GROUP", "TEST NAME", "RESULT", "TIME");
  snprintf(row1, sizeof row1, "%-15s %-70s %-7s (0.00)\n", "docs", "check", "pass");
  snprintf(row2, sizeof row2, "%-15s %-70s %-7s (0.00)\n", "build", "compile", "fail");
  snprintf(row3, sizeof row3, "%-15s %-70s %-7s (0.00)\n", "docs", skipped->name, "pass");
  // The block about a failure follows its row directly, before the next case's row. The details
  // come ahead of the captured output, although the test added them later.
  std::string want =
      std::string("Test suite QV8-CC self test results. Total tests: 3; 1 failed\n\n") + head +
      row1 + row2 +
      "----------build:compile----------\n==> type: build test\n==> message: failed to compile\n"
      "==> details: \ncommand line: cc x.c\n\n"
      "<------Output-Start------>\nline one\nline two\n<------Output-End-------->\n\n" +
      row3;
  // A case's time is measured, so it is compared only for its form.
  const std::string got =
      std::regex_replace(qvtest_readFile(path), std::regex(R"(\(\d+\.\d\d\)\n)"), "(0.00)\n");
  EXPECT_EQ(got, want);
}

TEST_F(Suite, JUnitReportEscapesAndParses) {
  // The name already looks escaped. It has to be escaped again, to &amp;amp;, or a reader would
  // get back a different name.
  Tsuite *s = tsuite_new("a &amp; b");
  TsuiteCase *bad =
      tsuite_newtest("build", "C90 compile for device 16t9\"<&]]>x", nullptr, nullptr);
  // Set after creation but before the run. The lambda captures nothing, so it converts to the
  // plain function pointer that the field holds.
  bad->run = [](TsuiteCase *tc) {
    tsuite_addTestFail(tc, "build <test>", "failed 'C90' & more", "out ]]> \x01 \xff end");
    tsuite_addTestDetail(tc, "#include <qv.h>\n");
  };
  tsuite_addtest(s, tsuite_newtest("docs", "ok", passes, nullptr));
  tsuite_addtest(s, bad);
  tsuite_run(s, capture);
  std::string path = dir_ + "/r.xml";
  EXPECT_EQ(tsuite_writeJUnit(s, path.c_str()), 2);
  std::string x = qvtest_readFile(path);
  EXPECT_NE(x.find("<testsuite name=\"a &amp;amp; b\""), std::string::npos) << x;
  EXPECT_NE(x.find("tests=\"2\" failures=\"1\""), std::string::npos);
  EXPECT_EQ(qvtest_run({"/usr/bin/xmllint", "--noout", path}).status, 0) << x;
  // xmllint ends each value it prints with a newline.
  struct Read {
    // Values as an XML reader gets them back. The bytes 0x01 and 0xff each return as EF BF BD, the
    // replacement character U+FFFD, because XML 1.0 forbids the first and the second never occurs
    // in UTF-8. The CDATA end mark must survive in the text.
    const char *xpath, *want;
  } const kReads[] = {
      {"string(//testcase[2]/@name)", "C90 compile for device 16t9\"<&]]>x\n"},
      {"string(//failure)", "\nout ]]> \xEF\xBF\xBD \xEF\xBF\xBD end\n"},
      {"string(//failure/@type)", "build <test>\n"},
      {"string(//failure/@message)", "failed 'C90' & more\n"},
      {"string(//system-out)", "\n#include <qv.h>\n\n\t\t\n"},
  };
  for (const Read &r : kReads)
    EXPECT_EQ(qvtest_run({"/usr/bin/xmllint", "--xpath", r.xpath, path}).out, r.want) << r.xpath;
}

TEST_F(Suite, ShortCaseReportsItsCpuTime) {
  Tsuite *s = tsuite_new("t");
  TsuiteCase *tc = tsuite_newtest("g", "short", busy, nullptr);
  tsuite_addtest(s, tc);
  EXPECT_EQ(tsuite_run(s, capture), 0);
  long double e = osd_timer_elapsed(tc->timer);
  // Checked just when the wall clock advanced by less than 1000 units. The elapsed time must then
  // still be above zero, so it cannot come from a wall reading rounded down; on a slower run the
  // block is passed over.
  if ((tc->timer->wallStop - tc->timer->wallStart) < 1000) {
    EXPECT_GT(e, 0.0L);
    EXPECT_LT(e, 0.001L);
  }
  // A timer stopped without being started must read as zero and not as a difference from an unset
  // start. The caller owns it and releases it with free.
  OsdTimer *never = osd_timer_new();
  osd_timer_stop(never);
  EXPECT_EQ(osd_timer_elapsed(never), 0.0L);
  free(never);
}

} // namespace
