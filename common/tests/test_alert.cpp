// Reporting messages: layouts, templates, thresholds, overrides, counting,
// and the exits through the program's cleanup.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "alert.h"
#include "run_program.h"

namespace {

// Text of the messages reported so far. The fixture installs collect as the output hook, so the
// tests compare this string instead of reading stderr.
std::string g_lines;
void collect(const char *line) {
  g_lines += line;
}

// Catalogue rows used below.
const unsigned kError = 103;    // E "#error: %s"
const unsigned kWarning = 162;  // 0 "#warning: %s"
const unsigned kWarnLow = 163;  // -1 "unexpected text in control line ignored"
const unsigned kMessage = 2066; // M "%s"

// The location is given as the address of this variable, so assigning to it moves later messages
// to another line without a new alert_setLocation call.
unsigned g_line = 7;

// Gives each test the same location and hook, and removes layout variables inherited from the
// caller's environment, which would change the expected texts. SetUp makes no call to reset the
// message counts, yet tests compare totals, so they depend on counts that start at zero.
struct Reporting : ::testing::Test {
  void SetUp() override {
    unsetenv("QRX_ERR_FORMAT");
    unsetenv("QRX_WARN_FORMAT");
    unsetenv("QRX_MSG_FORMAT");
    g_lines.clear();
    alert_setOutputHook(collect);
    alert_setLocation("main.c", &g_line, nullptr, nullptr);
  }
  void TearDown() override {
    alert_setFormatMode(0);
    alert_setOutputHook(nullptr);
  }
  // Clears the collected text first, so the result holds this one message only. The argument is
  // passed on as a string, so the catalogue text must take a %s.
  static std::string report(unsigned num, const char *arg) {
    g_lines.clear();
    alert_num(num, arg);
    return g_lines;
  }
};

TEST(Xmalloc, ReturnsZeroedBlocks) {
  auto *p = static_cast<unsigned char *>(xmalloc(64));
  for (int i = 0; i < 64; i++)
    EXPECT_EQ(p[i], 0);
  free(p);
}

TEST_F(Reporting, LegacyAndTemplateLayouts) {
  struct {
    unsigned num;
    const char *legacy, *templ;
  } cases[] = {
      {kError, "main.c: 7: (103) #error: x\n", "main.c: 7: (103) #error: x (error)\n"},
      {kWarning, "main.c: 7: (162) #warning: x (warning)\n",
       "main.c: 7: (162) #warning: x (warning)\n"},
      {kMessage, "main.c: 7: x\n", "main.c: 7: x\n"},
  };
  for (auto &c : cases) {
    alert_setFormatMode(0);
    EXPECT_EQ(report(c.num, "x"), c.legacy) << c.num;
    alert_setFormatMode(1);
    EXPECT_EQ(report(c.num, "x"), c.templ) << c.num;
  }
  // Each of the three cases is reported twice, once per layout. The plain message adds to neither
  // count, which leaves two errors and two warnings.
  EXPECT_EQ(alert_errorCount(), 2u);
  EXPECT_EQ(alert_warningCount(), 2u);
}

TEST_F(Reporting, EnvironmentTemplatesAndEveryPlaceholder) {
  // Besides the known placeholders this tries an unknown one and a lone percent sign at the end:
  // %q comes out as the letter q, and the last % disappears.
  setenv("QRX_ERR_FORMAT", "E[%a|%f|%l|%c|%n|%s|%m|%q]%", 1);
  setenv("QRX_WARN_FORMAT", "W[%f:%l:%n:%s]", 1);
  setenv("QRX_MSG_FORMAT", "M[%s]", 1);
  alert_init();
  alert_setFormatMode(1);
  const char *text = "abcdef";
  // The column is the distance from line start to cursor, counted from zero: text + 4 gives 4 for
  // %c.
  const char *lineStart = text, *cursor = text + 4;
  alert_setLocation("f.c", &g_line, &lineStart, &cursor);
  errno = ENOENT;
  EXPECT_EQ(report(kError, "x"), "E[qv8|f.c|7|4|103|#error: x|No such file or directory|q]\n");
  EXPECT_EQ(report(kWarning, "y"), "W[f.c:7:162:#warning: y]\n");
  EXPECT_EQ(report(kMessage, "z"), "M[z]\n");
  // The environment wins over alert_setFormats, an argument over it with
  // alert_setFormatsArgs.
  alert_setFormats("%s!", "%s!", "%s!");
  EXPECT_EQ(report(kMessage, "z"), "M[z]\n");
  alert_setFormatsArgs(nullptr, nullptr, "%s!");
  EXPECT_EQ(report(kMessage, "z"), "z!\n");
  // The null arguments to alert_setFormatsArgs left the error layout from the environment in
  // place.
  EXPECT_STREQ(alert_getErrFormat(), "E[%a|%f|%l|%c|%n|%s|%m|%q]%");
}

TEST_F(Reporting, NonLineAndNoLocationModes) {
  alert_setFormatMode(1);
  g_lines.clear();
  alert_numNoLine(kError, "x");
  EXPECT_EQ(g_lines, "Non line specific message: : (103) #error: x (error)\n");
  g_lines.clear();
  alert_numNoLocation(kError, "x");
  EXPECT_EQ(g_lines, "(103) #error: x (error)\n");
  alert_setFormatMode(0);
  g_lines.clear();
  alert_numNoLine(kError, "x");
  EXPECT_EQ(g_lines, "Non line specific message: (103) #error: x\n");
}

TEST_F(Reporting, WarningLevelHidesAndDoesNotCount) {
  // The return value tells whether the message was shown. This warning has level -1, below the
  // starting threshold of 0, so it is hidden and not counted.
  EXPECT_EQ(alert_num(kWarnLow), 0);
  EXPECT_EQ(alert_warningCount(), 0u);
  EXPECT_EQ(alert_num(kWarning, "x"), 1);
  // The call returns the previous level, here 0.
  EXPECT_EQ(alert_setWarnLevel(-1), 0);
  EXPECT_EQ(alert_num(kWarnLow), 1);
  alert_setWarnLevel(1);
  EXPECT_EQ(alert_num(kWarning, "x"), 0);
  // One warning of each number was shown; the one hidden at level 1 is not counted.
  EXPECT_EQ(alert_warningCount(), 2u);
  EXPECT_FALSE(alert_errorsOccurred());
  // The switch also applies to warnings already counted: no error was reported, yet the result
  // changes.
  alert_setWarningsAsErrors(1);
  EXPECT_TRUE(alert_errorsOccurred());
}

TEST_F(Reporting, DisableListAndOverrideStack) {
  const unsigned kError2 = 101; // E "#%s cannot follow #else"
  alert_parseDisableList("162,103,101:off");
  EXPECT_EQ(alert_num(kWarning, "x"), 0); // warning: hidden
  EXPECT_EQ(alert_num(kError, "x"), 1);   // error: only ":off" hides it
  EXPECT_EQ(alert_num(kError2, "x"), 0);
  EXPECT_EQ(alert_errorCount(), 1u);

  // The push saves the disable list's settings, so that the pop below can undo the two changes
  // made in between.
  alert_override(0, ALERT_OV_PUSH);
  alert_override(kError, ALERT_OV_ERR2WARN);
  EXPECT_EQ(report(kError, "x"), "main.c: 7: (103) #error: x (warning)\n");
  EXPECT_EQ(alert_warningCount(), 1u);
  // The newer override replaces the hiding set by the disable list, so 162 is shown and raises the
  // error count from 1 to 2.
  alert_override(kWarning, ALERT_OV_WARN2ERR);
  EXPECT_EQ(report(kWarning, "x"), "main.c: 7: (162) #warning: x\n");
  EXPECT_EQ(alert_errorCount(), 2u);
  alert_override(0, ALERT_OV_POP);
  alert_override(0, ALERT_OV_POP); // the bottom map stays
  EXPECT_EQ(alert_getOverride(kWarning), unsigned(ALERT_OV_HIDE));
  EXPECT_EQ(alert_getOverride(kError2), unsigned(ALERT_OV_OFF));
  // Clearing also drops the settings that the pops left in the bottom map, so 101 is reported
  // again.
  alert_override(0, ALERT_OV_CLEAR);
  EXPECT_EQ(alert_num(kError2, "x"), 1);

  alert_parseDisableList("0"); // every message and warning
  EXPECT_EQ(alert_num(kMessage, "x"), 0);
  EXPECT_EQ(alert_num(kWarning, "x"), 0);
  EXPECT_EQ(alert_num(kError, "x"), 1);
}

TEST_F(Reporting, OncePerNumberLineAndFile) {
  EXPECT_EQ(alert_numOnce(kError, "x"), 1);
  EXPECT_EQ(alert_numOnce(kError, "x"), 0);
  // The same number on a new line counts as a new place and is shown once more.
  g_line = 8;
  EXPECT_EQ(alert_numOnce(kError, "x"), 1);
  g_line = 7;
  // A hidden message may still show later at the same place.
  alert_setWarnLevel(1);
  EXPECT_EQ(alert_numOnce(kWarning, "x"), 0);
  alert_setWarnLevel(0);
  EXPECT_EQ(alert_numOnce(kWarning, "x"), 1);
}

TEST_F(Reporting, SystemErrorTextAndExplicitMessages) {
  // %m expands to the text of the current errno, so it is set directly before the report.
  errno = ENOENT;
  alert_num(140, "input", "x.c"); // E "can't open %s file \"%s\": %m"
  EXPECT_EQ(g_lines, "main.c: 7: (140) can't open input file \"x.c\": No such file or directory\n");
  g_lines.clear();
  errno = EACCES;
  // %m takes no argument: the 5 goes to %d, although %m comes first.
  alert_numText(12, "e", "a %m b %d", 5);
  EXPECT_EQ(g_lines, "main.c: 7: (12) a Permission denied b 5\n");
  g_lines.clear();
  // Level -9 lets a warning of type -2 through; back at 0 the same call is hidden. Messages given
  // by type carry the number 0.
  alert_setWarnLevel(-9);
  EXPECT_EQ(alert_typeText("-2", "low %s", "w"), 1);
  alert_setWarnLevel(0);
  EXPECT_EQ(alert_typeText("-2", "low %s", "w"), 0);
  EXPECT_EQ(alert_typeText("M", "plain"), 1);
  EXPECT_EQ(g_lines, "main.c: 7: (0) low w (warning)\nmain.c: 7: plain\n");
  g_lines.clear();
  alert_raw("raw %d", 1);
  // The two parts form one line: the one with 0 opens it with a tab, and the one with 1 ends it
  // with a newline.
  alert_rawPart(0, "a");
  alert_rawPart(1, "b");
  EXPECT_EQ(g_lines, "raw 1\n\tab\n");
}

TEST_F(Reporting, PercentSignsThatAreNoConversionsStayText) {
  g_lines.clear();
  alert_num(792);                    // E "macro argument after \"%\" must be absolute"
  const char *noConversion = "a%nb"; // not checked as a format here
  // The %n must reach the output as plain characters; treated as a conversion it would write
  // through an argument that was not passed.
  alert_numText(5, "M", noConversion);
  EXPECT_EQ(g_lines,
            "main.c: 7: (792) macro argument after \"%\" must be absolute\nmain.c: 7: a%nb\n");
}

TEST(Strings, XsprintfCutsAt4095) {
  std::string big(5000, 'x');
  testing::internal::CaptureStderr();
  char *s = xsprintf("%s", big.c_str());
  std::string err = testing::internal::GetCapturedStderr();
  // Of the 5000 characters 4095 remain, and the caller still gets a terminated heap string to
  // free.
  EXPECT_EQ(strlen(s), 4095u);
  EXPECT_EQ(err, "buffer overflow in vsnprintf");
  free(s);
  char *c = xstrcat_free(xstrcat("a", "b"), "c");
  EXPECT_STREQ(c, "abc");
  free(c);
}

TEST(Exits, ErrorLimitAndFatalGoThroughTheProgramsCleanup) {
  // These paths end the process, so they run in the probe program. It reports numbers 0 to 20; the
  // 21st error would read "exit status = 20", but the limit message appears in its place and
  // cleanup runs with status 1.
  RunResult r = qvtest_run({QV_PROBE, "errors", "21"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("main.c: 7: (908) exit status = 19\n"), std::string::npos);
  EXPECT_EQ(r.err.find("exit status = 20\n"), std::string::npos); // the 21st
  EXPECT_NE(r.err.find("main.c: 7: too many errors (21)\ncleanup(1)\n"), std::string::npos);

  r = qvtest_run({QV_PROBE, "errors", "0"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "cleanup(0)\n");
  r = qvtest_run({QV_PROBE, "errors", "1"});
  EXPECT_EQ(r.status, 1);

  r = qvtest_run({QV_PROBE, "fatal"});
  EXPECT_EQ(r.status, 1);
  // Empty output shows that alert_num did not return, since the probe would print "not reached"
  // next.
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("(141) can't open input file \"x.c\""), std::string::npos);
  EXPECT_NE(r.err.find("cleanup(1)\n"), std::string::npos);

  // Format mode is the program's choice: a layout variable alone changes
  // nothing for a program that does not switch it on.
  r = qvtest_run({QV_PROBE, "errors", "1"}, "", {"QRX_ERR_FORMAT=E:%s"});
  EXPECT_NE(r.err.find("main.c: 7: (908) exit status = 0\n"), std::string::npos);
}

} // namespace
