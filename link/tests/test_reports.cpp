// The HTML report and the metadata symbol summaries of the map.
#include "link_fixture.h"
#include "metadata.h"

namespace {

// The search resumes one character after each match, so overlapping matches are counted as well.
int count_of(const std::string &s, const std::string &what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1))
    n++;
  return n;
}

// The program is a single goto to itself, one word of code, which is what the width of the psect's
// bar in the report is worked out from.
const char *main_src =
    "psect text,class=CODE,delta=2\nglobal _main\n_main: goto _main\nend _main\n";

TEST_F(LinkTest, HtmlReportParsesAndEscapes) {
  write("a.as", main_src);
  assemble("a.as");
  // The -U argument is there for its characters: the report shows the command line, so they must
  // come out as entities. The --ms figures are hexadecimal, and 800h in pages of 200h makes four.
  RunResult r = link({"-Ptext=0", "--udf=l.html", "--ms=code,0,800,200", "-U<&>", "a.obj"});
  EXPECT_EQ(r.signal, 0);
  ASSERT_NE(read("l.html").find("Linker information for "), std::string::npos);
  // With a table of contents the page itself stands beside the frame set.
  std::string html = read("main_l.html");
  EXPECT_NE(html.find("-U&lt;&amp;&gt;"), std::string::npos) << html;
  EXPECT_EQ(html.find("-U<&>"), std::string::npos);
  // Four pages of 200h, then the one psect of 1 word in red.
  EXPECT_NE(html.find("Psects for memory space \"code\"; total memory 800h; page size 200h<br>"),
            std::string::npos);
  EXPECT_EQ(count_of(html, "<td bgcolor=\"white\" width=\"25.000000%\" height=\"5\">"), 4);
  // One word of 800h is 1 / 2048, or 0.048828 percent of the bar.
  EXPECT_NE(html.find("<td bgcolor=\"red\" width=\"0.048828%\" height=\"10\">"), std::string::npos)
      << html;
  // The standard HTML parser reads it without complaint.
  write("check.py", "import html.parser, sys\n"
                    "class P(html.parser.HTMLParser):\n"
                    "    def __init__(s):\n        super().__init__(); s.tags = 0\n"
                    "    def handle_starttag(s, t, a):\n        s.tags += 1\n"
                    "p = P(); p.feed(open(sys.argv[1]).read()); p.close()\n"
                    "sys.exit(0 if p.tags > 3 else 1)\n");
  // The paths are quoted for the shell. The test needs python3 at this place; without it the
  // command returns a nonzero status and the check fails.
  std::string cmd = "/usr/bin/python3 '" + path("check.py") + "' '" + path("main_l.html") + "'";
  EXPECT_EQ(system(cmd.c_str()), 0);
}

TEST_F(LinkTest, MetadataSymbolsInTheMap) {
  write("a.as", main_src);
  assemble("a.as");
  Metadata *md = md_new();
  // The sizes are chosen to tell the groups apart. The first two symbols share their flags and
  // make 12 + 4 = 16 bytes; if _x were counted too, the total would be 18.
  md_addSymbol(md, md_sym_new(1, "_buf", "buf", 12, 0x20, 0x1001, "a.c", 3));
  md_addSymbol(md, md_sym_new(2, "_tab", "tab", 4, 0x30, 0x1001, "a.c", 4));
  md_addSymbol(md, md_sym_new(3, "_x", "x", 2, 0x40, 0x2, "a.c", 5));
  ASSERT_TRUE(md_writeFile(md, path("p.md").c_str()));
  md_destroy(md);
  RunResult r = link({"-Ptext=0", "-Mmap", "--md=p.md", "a.obj"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string map = read("map");
  size_t at = map.find("\n\nSymbols cached in RAM\n\n");
  ASSERT_NE(at, std::string::npos) << map;
  // The search starts at the heading, so a total printed earlier in the map cannot satisfy it.
  EXPECT_NE(map.find("\nTotal: 16 bytes\n", at), std::string::npos) << map.substr(at);
  EXPECT_EQ(map.find("Symbols absolute"), std::string::npos);
  // A metadata file that cannot be opened must be reported by name; the exit status is not checked
  // here.
  r = link({"-Ptext=0", "--md=missing.md", "a.obj"});
  EXPECT_NE(r.err.find("(141) can't open metadata file \"missing.md\""), std::string::npos)
      << r.err;
}

} // namespace
