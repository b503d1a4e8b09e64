// HTML report pages: a frameset with a table of contents and tables
// against golden files, the character escapes, the table cell layout,
// label counts past three digits, and continuing a frameset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "html.h"

static std::string slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

static std::string tempDir() {
  char d[] = "/tmp/qvhtmlXXXXXX";
  EXPECT_NE(mkdtemp(d), nullptr);
  return d;
}

// The golden text of a page; with QV_UPDATE_GOLDEN set in the
// environment the page becomes the new golden text.
static std::string golden(const char *name, const std::string &actual) {
  std::string path = std::string(QV_SOURCE_DIR) + "/common/tests/data/" + name;
  if (getenv("QV_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << actual;
  return slurp(path);
}

// A page of everything the writer makes, outside text with markup
// characters in it.
TEST(Html, FramesetMatchesGolden) {
  std::string dir = tempDir();
  std::string page = dir + "/report.html";
  ASSERT_NE(HTML_open(page.c_str(), "QV8 ", "Report", "style.css"), nullptr);
  HTML_useTOC(2);
  HTML_heading(1, "Overview");
  HTML_printf("chip %s &amp; <b>%d</b> bytes &lt;%s&gt;\n", "18F<452>&\"'", 42, "&lt;ok&gt;");
  HTML_heading(2, "Memory");
  HTML_setClass("mem");
  HTML_beginTable(2);
  HTML_row("%s", "name");
  HTML_row("%u", 7u);
  HTML_row("<i>%s</i>", "<script>");
  HTML_row("%s", HTML_linkText("x.html?a=1&b=2", nullptr, "<b>x</b>"));
  HTML_beginTable(1);
  HTML_row("%c", '<');
  HTML_endTable();
  HTML_endTable();
  HTML_clearClass();
  HTML_heading(3, "Not in contents");
  HTML_barBegin(nullptr, 50, 8);
  HTML_barCell("red", 12.5);
  HTML_barEnd();
  HTML_writeLinkNewWindow("a&b.html", "<b>link</b>");
  HTML_writeImageTitle("/img/x\".png", "t<i>");
  char *indent = HTML_indentText(3);
  HTML_printf("%s|", indent);
  free(indent);
  char a0[] = "-opt=\"<speed>\"", a1[] = "x & y";
  char *argv[] = {a0, a1};
  HTML_commandLine(argv, 2, "QVPRE<1>");
  HTML_close();

  for (auto [file, gold] : {std::pair{page, "html_frameset.html"},
                            {dir + "/main_report.html", "html_main.html"},
                            {dir + "/toc_report.html", "html_toc.html"}}) {
    std::string text = slurp(file);
    EXPECT_EQ(text, golden(gold, text)) << gold;
  }
  // xmllint judges the main page; the only complaint allowed is the
  // page's own "&nbsp" written without its semicolon.
  ASSERT_EQ(system("xmllint --version 2>/dev/null >&2"), 0);
  EXPECT_NE(system(("xmllint --html --noout " + dir +
                    "/main_report.html 2>&1 | grep error | grep -qv \"expecting ';'\"")
                       .c_str()),
            0);
  EXPECT_EQ(system(("rm -rf " + dir).c_str()), 0);
}

static std::string pageOf(void (*body)()) {
  std::string dir = tempDir();
  std::string page = dir + "/p.html";
  HTML_open(page.c_str(), nullptr, nullptr, nullptr);
  body();
  HTML_close();
  std::string s = slurp(page);
  const std::string head = "<HTML>\n<HEAD>\n</HEAD>\n<BODY>\n", tail = "</BODY>\n</HTML>\n";
  EXPECT_EQ(s.substr(0, head.size()), head);
  EXPECT_EQ(s.substr(s.size() - tail.size()), tail);
  EXPECT_EQ(system(("rm -rf " + dir).c_str()), 0);
  return s.substr(head.size(), s.size() - head.size() - tail.size());
}

TEST(Html, PutcEscapesAndSeparates) {
  EXPECT_EQ(pageOf([] {
              for (const char *p = "a < b\nc&\"d"; *p; p++)
                HTML_putc(*p);
            }),
            "a&nbsp&lsaquo &nbsp b<BR>\nc&amp;&quot;d");
}

// Names in a heading are escaped; the entities a heading writes itself
// stay as they are.
TEST(Html, HeadingTextEscaped) {
  EXPECT_EQ(pageOf([] {
              HTML_heading(4, "Register: R<1> & \"x\"");
              HTML_heading(4, "#pragma config &lt;setting&gt;");
            }),
            "<h4 class=\"\">Register: R&lt;1&gt; &amp; &quot;x&quot;</h4>\n"
            "<h4 class=\"\">#pragma config &lt;setting&gt;</h4>\n");
}

TEST(Html, TableCellsWrapAtColumnCount) {
  EXPECT_EQ(pageOf([] {
              HTML_beginTable(2);
              for (int i = 1; i <= 5; i++)
                HTML_row("%d", i);
              HTML_endTable();
            }),
            "<table "
            "class=\"\">\n<tr><td>1</td><td>2</td></tr>\n<tr><td>3</td><td>4</td></tr>\n<tr><td>5</"
            "td></table>\n");
}

// The label count takes as many digits as it needs; the text after it
// stays whole, and a continued frameset goes on from the count.
TEST(Html, LabelCountGrowsAndAppendContinues) {
  std::string dir = tempDir();
  std::string page = dir + "/big.html";
  HTML_open(page.c_str(), "t", "", nullptr);
  HTML_useTOC(1);
  for (int i = 0; i < 1000; i++)
    HTML_heading(1, "h");
  HTML_close();
  std::string toc = slurp(dir + "/toc_big.html");
  EXPECT_EQ(toc.substr(0, toc.find('\n') + 1), "<!-- labelCnt:1000: -->\n");
  EXPECT_NE(toc.find("<i>Table of Contents</i><br>\n"), std::string::npos);

  ASSERT_NE(HTML_append(page.c_str()), nullptr);
  HTML_useTOC(1);
  HTML_heading(1, "more");
  HTML_close();
  toc = slurp(dir + "/toc_big.html");
  EXPECT_EQ(toc.substr(0, toc.find('\n') + 1), "<!-- labelCnt:1001: -->\n");
  EXPECT_NE(toc.find("main_big.html#1000\"target=\"main\">more</A><br>\n"), std::string::npos);
  std::string main = slurp(dir + "/main_big.html");
  EXPECT_NE(main.find("<a name=\"1000\"><h1 class=\"\">more</h1>\n</BODY>\n</HTML>\n"),
            std::string::npos);
  EXPECT_EQ(system(("rm -rf " + dir).c_str()), 0);
}

TEST(HtmlDeathTest, EndTableWithoutTableStops) {
  EXPECT_DEATH(HTML_endTable(), "curTable");
}

TEST(HtmlDeathTest, UncreatablePageIsFatal) {
  EXPECT_EXIT(HTML_open("/nonexistent/dir/x.html", "t", "", nullptr), testing::ExitedWithCode(1),
              "Could not open file /nonexistent/dir/x.html");
}
