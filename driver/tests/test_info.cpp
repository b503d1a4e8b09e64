// The information options as a user meets them: the option list and the
// help of one option, the chip lists and pages over a fixture database,
// and --info.
#include <gtest/gtest.h>

#include <regex>

#include "tree.h"

namespace {

std::string banner(const DriverResult &r) {
  return r.out.substr(0, r.out.find("Copyright"));
}

// Rows are picked out of the printed list by pattern, then checked for order, form and marking. At
// the end the whole output is compared with a golden file, so a change to any option text needs
// that file updated.
TEST(Info, OptionList) {
  Tree t;
  DriverResult r = t.run({"--help"});
  EXPECT_EQ(r.status, 0) << r.all();
  const std::string &o = r.out;
  EXPECT_NE(o.find("QV8 C Compiler for the KOR family (korc18)"), std::string::npos);
  EXPECT_NE(o.find("\n\nCompiler Options:\n\n\n"), std::string::npos) << o;
  // Named rows in strcmp order (upper-case letters first), stop rows marked.
  std::vector<std::string> forms;
  // A row is a stop mark or a blank, the option form without spaces, and a description. The second
  // group is the form.
  std::regex row("^ (!|\\s)\\s+ (-\\S+)\\s+\\S.*$");
  // Scanning starts at the heading, so nothing in the banner can pass for a row.
  size_t p = o.find("Compiler Options:");
  for (size_t e; (e = o.find('\n', p)) != std::string::npos; p = e + 1) {
    std::string line = o.substr(p, e - p);
    std::smatch m;
    if (std::regex_match(line, m, row)) forms.push_back(m[2]);
  }
  // Guards the order check below, which would pass without testing anything if the pattern matched
  // no rows.
  ASSERT_GT(forms.size(), 20u);
  // Reduces a form to the name it is sorted by: the dashes go and the text is cut at the first <
  // or =. So "--summary<=argument>" gives summary, while "-Dargument" has no such sign and stays
  // Dargument.
  auto name = [](const std::string &f) {
    std::string n = f.substr(f.compare(0, 2, "--") == 0 ? 2 : 1);
    return n.substr(0,
                    n.find_first_of("<=") == std::string::npos ? n.size() : n.find_first_of("<="));
  };
  // Equal neighbours are allowed, since two forms may reduce to one name.
  for (size_t i = 1; i < forms.size(); i++)
    EXPECT_LE(name(forms[i - 1]), name(forms[i])) << forms[i - 1] << " " << forms[i];
  for (const char *f : {"--summary<=argument>", "--chip=argument", "-Dargument", "-E<argument>",
                        "--errors=number", "--codeoffset=value"})
    EXPECT_NE(std::find(forms.begin(), forms.end(), f), forms.end()) << f;
  EXPECT_NE(o.find(" !    --chipinfo "), std::string::npos);
  EXPECT_EQ(o.find("--B"), std::string::npos); // hidden rows stay out
  const std::string closing = "\n ! Compilation stops after processing this option\n\nHelp for a "
                              "specific option can be obtained by specifying an argument to "
                              "--help.\n\n";
  EXPECT_EQ(o.substr(o.size() - closing.size()), closing);
  EXPECT_EQ(o, qvtest_readFile(std::string(QV_GOLDEN_DIR) + "/help_korc18.txt"));
}

// Help for an option can be asked for in two ways, --help=chip and --chip=help, and both must
// print the same. The name in --help is matched without regard to case.
TEST(Info, HelpOfOneOption) {
  Tree t;
  DriverResult chip = t.run({"--help=CHIP"}), first = t.run({"--chip=help"});
  EXPECT_EQ(chip.out, first.out);
  EXPECT_NE(chip.out.find("--chip: "), std::string::npos) << chip.out;
  EXPECT_NE(t.run({"--help=pass1"}).out.find("--pass1: "), std::string::npos);
  // An unknown name is not a dead end: it is reported and the full list follows.
  DriverResult bad = t.run({"--help=qv8cc"});
  EXPECT_NE(bad.out.find("\nBad option: qv8cc\n\nCompiler Options:"), std::string::npos) << bad.out;
  DriverResult opt = t.run({"--help=opt"});
  EXPECT_NE(opt.out.find("This option may have any of the following arguments:\n\n"),
            std::string::npos);
  EXPECT_NE(opt.out.find("\n *  2 "), std::string::npos) << opt.out;
  EXPECT_NE(opt.out.find("\n    all                  All of the above\n"
                         "    none                 None of the above\n"
                         "    default              Default values (*)\n\n"),
            std::string::npos)
      << opt.out;
  std::string warn = t.run({"--help=warn"}).out;
  // 21 is the length of the expected ending, two newlines included. This option takes one value,
  // so the note is in the singular, where opt has "Default values".
  EXPECT_EQ(warn.substr(warn.size() - 21), "  Default value (*)\n\n") << warn;
}

// A fixture database: every chip of the staged 18-series file made by
// Torvane (8 chips), and a configuration database of 18T4520.
void fixtureDatabase(Tree &t) {
  std::string ini = qvtest_readFile(t.kor + "/dat/korc-18.ini");
  // The test make is removed first, so that the next step does not leave a section with two MAKE
  // lines.
  ini = std::regex_replace(ini, std::regex("\nMAKE=test\n"), "\n");
  // Puts a MAKE line directly below each section heading; $1 is the heading itself.
  ini = std::regex_replace(ini, std::regex("\n(\\[[^\n]*\\])\n"), "\n$1\nMAKE=TORVANE\n");
  qvtest_writeFile(t.kor + "/dat/korc-18.ini", ini);
  // Values are given in place within the register, under the mask of their setting: WDT has mask
  // C, so ON is 4 and not 1. ChipPages relies on these numbers.
  qvtest_writeFile(t.kor + "/dat/cfgdata/18t4520.cfgdata",
                   "CWORD:300001:CF:5:CONFIG1H,CFG1\n"
                   "CSETTING:3:FOSC,OSC:Oscillator <select> & mode\n"
                   "CVALUE:2:HS,HIGH:High speed\n"
                   "CVALUE:1:XT:Crystal\n"
                   "CSETTING:C:WDT:Watchdog\n"
                   "CVALUE:4:ON:Enabled\n"
                   "CVALUE:0:OFF:Disabled\n"
                   "CWORD:200000:FF:FF:IDLOC0\n");
  // One register with a single setting, the case in which no example blocks are made.
  qvtest_writeFile(t.kor + "/dat/cfgdata/18t404.cfgdata",
                   "CWORD:300001:3:3:CONFIG1L\nCSETTING:3:ONE:Only one\nCVALUE:3:A:All\n");
}

// The plain list has a banner and leaves out test chips, the raw list has neither limit nor
// banner, and the dump goes to a file as bare names. Each list is confined to the family of the
// program.
TEST(Info, ChipLists) {
  Tree t;
  fixtureDatabase(t);
  DriverResult list = t.run({"--chipinfo"});
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("Copyright"), std::string::npos);
  EXPECT_NE(list.out.find("\n;name:romsize:ramsize\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\n18T4520:"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find("16T"), std::string::npos);
  Tree plain; // the staged database: test chips carry MAKE=test
  DriverResult raw = plain.run({"--chipinforaw"});
  EXPECT_NE(raw.out.find("18LT5050:\n"), std::string::npos) << raw.out;
  EXPECT_EQ(raw.out.find("Copyright"), std::string::npos);
  // The same tree as for the raw list, so the chip is known but held back because of its make.
  EXPECT_EQ(plain.run({"--chipinfo"}).out.find("18LT5050"), std::string::npos);
  DriverResult mid = plain.run({"--chipinforaw"}, {}, "korc");
  EXPECT_NE(mid.out.find("16T101:\n"), std::string::npos) << mid.out;
  EXPECT_EQ(mid.out.find("18T"), std::string::npos) << mid.out;
  DriverResult dump = plain.run({"--chipinfodump=names.txt"});
  EXPECT_EQ(dump.status, 0);
  std::string names = plain.read("names.txt");
  EXPECT_NE(names.find("18T4520\n"), std::string::npos) << names;
  // The raw list puts a colon after each name; the dump must not.
  EXPECT_EQ(names.find(':'), std::string::npos);
}

TEST(Info, ChipPages) {
  Tree t;
  fixtureDatabase(t);
  DriverResult r = t.run({"--chipinfohtml"});
  EXPECT_EQ(r.status, 0) << r.all();
  std::string index = t.read("chipinfo.html");
  // Eight chips: a full row of five and an open row of three.
  size_t rows = 0, cells = 0;
  // Stepping p by one moves past the start of the last match, or find would return the same place
  // for ever.
  for (size_t p = 0; (p = index.find("<tr bgcolor=\"white\">", p)) != std::string::npos; p++)
    rows++;
  for (size_t p = 0; (p = index.find("<td><div align=\"center\">", p)) != std::string::npos; p++)
    cells++;
  EXPECT_EQ(rows, 2u);
  EXPECT_EQ(cells, 8u);
  EXPECT_NE(index.find("<a href=\"chips/18t4520.html\">18T4520</a></div></td>"), std::string::npos);
  // The open row goes straight from its last cell to the end of the table body.
  EXPECT_NE(index.find("</div></td></tbody></table>"), std::string::npos) << index;
  ASSERT_TRUE(t.exists("chips/18t4520.html"));
  std::string page = t.read("chips/18t4520.html");
  // HS and ON are the values listed first for their settings in the fixture.
  EXPECT_NE(page.find("#pragma config FOSC = HS, WDT = ON"), std::string::npos) << page;
  // As numbers, setting values are shifted down to the start of their mask: HS is 2 under mask 3
  // and stays 2, ON is 4 under mask C and becomes 1.
  EXPECT_NE(page.find("#pragma config FOSC = 0x2, WDT = 0x1"), std::string::npos) << page;
  // The whole register combines the values in place: 2 | 4 = 6.
  EXPECT_NE(page.find("#pragma config CONFIG1H = 0x6"), std::string::npos) << page;
  EXPECT_NE(page.find("// IDLOC @ 0x200000"), std::string::npos) << page;
  EXPECT_NE(page.find("#pragma config IDLOC0 = 0xFF"), std::string::npos) << page;
  EXPECT_NE(page.find("// Oscillator &lt;select&gt; &amp; mode: High speed<br>"), std::string::npos)
      << page;
  // The description must not reach the page as a live tag anywhere, not only in the line checked
  // above.
  EXPECT_EQ(page.find("<select>"), std::string::npos);
  EXPECT_NE(page.find("(aliases: CFG1)"), std::string::npos) << page;
  EXPECT_NE(page.find("(aliases: HIGH)"), std::string::npos) << page;
  // A chip without a register of two settings has no example blocks.
  std::string other = t.read("chips/18t404.html");
  EXPECT_EQ(other.find("literal constant&gt;"), std::string::npos);
}

TEST(Info, CompilerInformation) {
  Tree t;
  DriverResult b = t.run({"--chip=18t4520", "--info=builtins"});
  EXPECT_EQ(b.status, 0) << b.all();
  EXPECT_NE(b.out.find("__builtin_unique_id\n_delay\n_delay3\n_delaywdt\n_nop\n__va_arg\n"),
            std::string::npos)
      << b.out;
  DriverResult d = t.run({"--chip=18t4520", "-DFOO=1", "--info=defines,defvals"});
  // The macro is shown as it was written on the command line, with the equals sign, not in the
  // form of a preprocessor line.
  EXPECT_NE(d.out.find("#define FOO=1\n"), std::string::npos) << d.out;
  EXPECT_EQ(d.out.find("#define FOO 1"), std::string::npos);
  // Matches a define with a space and a value after the name, which must not occur for any macro
  // in the output.
  std::regex withValue("#define \\S+ \\S");
  EXPECT_FALSE(std::regex_search(d.out, withValue)) << d.out;
  DriverResult c = t.run({"--chip=18t4520", "--info=conf"});
  EXPECT_NE(c.out.find("#define TAL_ZEN_C\n\n#function __builtin_enum_label\n"), std::string::npos)
      << c.out;
  DriverResult f = t.run({"--chip=18t4520", "--info=builtins,devices", "--infofile=x.txt"});
  std::string x = t.read("x.txt");
  // Both lists go to one file, in the order in which --info names them.
  EXPECT_LT(x.find("_delay\n"), x.find("18T4520\n")) << x;
  EXPECT_EQ(x.find("16T101"), std::string::npos) << x;
  // The directory does not exist, so the file cannot be created and the run must end with an
  // error.
  DriverResult bad = t.run({"--chip=18t4520", "--info=builtins", "--infofile=/nonexistent/x"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.all().find("(461)"), std::string::npos) << bad.all();
}

} // namespace
