// End-to-end runs of the staged drivers on fixture trees, with the stand-in
// pass under every tool name (and the real qvpre where a test says so).
#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "tree.h"

namespace {

// Base of most command lines here: a chip, since a run that names none ends with message 902, and
// -C, under which a complete C build ends at the assembler and leaves an object.
const std::vector<std::string> kChip = {"--chip=18t4520", "-C"};

// Takes the base by value, so appending never changes kChip. Order is kept, base words first, and
// calls can be nested to place option words between kChip and the source name.
std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string> &more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// An empty part is found in any string, so a table row with an empty expected text would pass
// without checking anything.
bool contains(const std::string &s, const std::string &part) {
  return s.find(part) != std::string::npos;
}

// A minimal object module in the toolchain's format: IDENT, then END.
std::string fixtureObject() {
  // The explicit length 6 is needed because the literal begins with a zero byte, where the plain C
  // string constructor would stop. The payload comes to 6 + 5 + 1 = 12 bytes.
  std::string ident = std::string("\x00\x01\x02\x03\x00\x01", 6) + "KOR18" + std::string(1, '\0');
  std::string rec;
  // A record is a two-byte length, low byte first, then a type byte and the payload, so this one
  // begins 0C 00 07. The high byte is fixed at zero, which holds only while ident stays below 256
  // bytes.
  rec += static_cast<char>(ident.size());
  rec += '\0';
  rec += '\x07';
  rec += ident;
  // The closing record has length zero and type 6, with no payload, which brings the module to 3 +
  // 12 + 3 = 18 bytes.
  rec += std::string("\x00\x00\x06", 3);
  return rec;
}

// ---------------------------------------------------------------- start

TEST(Start, VersionBanner) {
  Tree t;
  // No chip is given: the version request is answered and ends with status 0 before a chip is
  // needed or a pass is started.
  DriverResult r = t.run({"--ver"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, "Part Support Version: 2.40.1\n")) << r.out;
  EXPECT_TRUE(r.runs.empty());
}

TEST(Start, NoArgumentsOnATerminal) {
  Tree t;
  // The script utility runs the driver on a pseudo-terminal, so its standard input is a terminal
  // even when the tests run without one. The -e flag hands back the driver's own exit status, and
  // the typescript goes to /dev/null.
  RunResult r = qvtest_run({"/usr/bin/script", "-qec", t.bin + "/korc18", "/dev/null"}, t.work);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.out, "(880) invalid number of parameters. Use \"QV8 --HELP\" for help"))
      << r.out;
}

// When standard input is not a terminal, a driver without arguments reads its words from there.
// Empty input therefore ends in the missing chip message, and not in message 880 as on a terminal.
TEST(Start, NoArgumentsFromStandardInput) {
  Tree t;
  DriverResult r = t.run({});
  EXPECT_EQ(r.status, 1);
  size_t hint = r.out.find("Enter QV8 --HELP for help"), fatal = r.out.find("(902) no chip name");
  // Both positions must be real before they are compared. npos is the largest size_t, so a missing
  // fatal message would otherwise satisfy the EXPECT_LT below.
  ASSERT_NE(hint, std::string::npos) << r.out;
  ASSERT_NE(fatal, std::string::npos) << r.out;
  EXPECT_LT(hint, fatal);
  // The last parameter of run is the text for standard input. Its words are taken as options, so
  // the run gets past the chip check and stops at the missing file instead.
  r = t.run({}, {}, "korc18", "--chip=18t4520 -C\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.out, "(939) no file arguments")) << r.out;
}

// ---------------------------------------------------------------- options

struct MessageCase {
  std::vector<std::string> args;
  std::string text; // a message the run prints
  int status;
};

// Rows with status 0 are messages after which the build still succeeds, those with status 1 are
// errors. The stable row adds --warn=-4 because message 1511 is not shown at the default level,
// which the next test pins down.
TEST(Options, ArgumentNameAndValueMessages) {
  const MessageCase cases[] = {
      {with(kChip, {"-d", "X"}), "(924) missing argument to \"-D\" option", 1},
      {{"--chip="}, "(924) missing argument to \"--chip\" option", 1},
      {{"--chip"}, "(924) missing argument to \"--chip\" option", 1},
      {{"--ver=1"}, "(925) extraneous argument to \"--ver\" option", 1},
      {with(kChip, {"--opt=stable", "--warn=-4", "main.c"}), "(1511) stable/invariant mode", 0},
      {with(kChip, {"--output=elf:foo", "main.c"}), "(1468) unknown ELF/DWARF specification (foo)",
       0},
      {with(kChip, {"--float=32", "--double=24", "main.c"}), "(1371) float type can't be bigger",
       0},
      {with(kChip, {"--std=c99", "--float=24", "main.c"}), "(2047) 24-bit floating point types", 1},
      {with(kChip, {"-N20", "main.c"}), "(2046) identifier length must be between 31 and 255", 0},
      {with(kChip, {"a.c", "dir/a.c"}), "(1296) source file \"dir/a.c\" conflicts with \"a.c\"", 1},
      {{"--chip=18t4520", "--ram=none", "main.c"},
       "(896) no memory ranges specified for data space",
       1},
  };
  for (const MessageCase &c : cases) {
    // A fresh tree for each row keeps files left by one run from affecting the next.
    Tree t;
    DriverResult r = t.run(c.args);
    EXPECT_EQ(r.status, c.status) << c.text << "\n" << r.all();
    EXPECT_TRUE(contains(r.all(), c.text)) << c.text << "\n" << r.all();
  }
}

TEST(Options, StableIsQuietAtTheDefaultWarningLevel) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"--opt=stable", "main.c"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(contains(r.all(), "1511")) << r.all();
}

// Only the option name is written in capitals; the chip is given in small letters and still
// reaches the generator in capitals, as -PKOR18T4520.
TEST(Options, NamesIgnoreCase) {
  Tree t;
  DriverResult r = t.run({"--CHIP=18t4520", "-C", "main.c"});
  EXPECT_EQ(r.status, 0) << r.all();
  // find gives a null pointer when the pass did not run, so the ASSERT has to end the test before
  // the result is dereferenced on the next line.
  ASSERT_TRUE(r.find("qvgen18"));
  EXPECT_TRUE(r.find("qvgen18")->has("-PKOR18T4520"));
}

TEST(Options, UnknownOptionIsAnErrorAfterTheOthersApplied) {
  Tree t;
  // The valid --echo stands after the unknown option on purpose: its "Command line:" output shows
  // that parsing went on past the error, while the empty run list shows that the error still
  // stopped the build.
  DriverResult r = t.run(with(kChip, {"--bogus", "--echo", "main.c"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.all(), "(168) unknown option \"--bogus\"")) << r.all();
  EXPECT_TRUE(contains(r.all(), "Command line:\n")) << r.all();
  EXPECT_TRUE(r.runs.empty());
}

// Arguments of one pass: the words of its command file from the first
// word that begins with `from`, up to `count` words.
std::vector<std::string> slice(const PassRun &p, const std::string &from, size_t count) {
  // compare clips at the end of the word, so a word shorter than `from` simply does not match. The
  // end is clipped too: with 10 words, a match at index 8 and a count of 4, min(10, 12) = 10 and
  // two words come back.
  for (size_t i = 0; i < p.args.size(); i++)
    if (p.args[i].compare(0, from.size(), from) == 0)
      return std::vector<std::string>(p.args.begin() + static_cast<long>(i),
                                      p.args.begin() +
                                          static_cast<long>(std::min(p.args.size(), i + count)));
  // Without a match the result is empty, so a comparison with a wanted list fails cleanly.
  return {};
}

TEST(Options, PreprocessorListOrderIsIncludesUndefinesDefinesThenSlots) {
  // The same three options in two different orders must give one and the same list, so the order
  // in the command file cannot come from the command line.
  for (const auto &order :
       std::vector<std::vector<std::string>>{{"-DB", "-UA", "-Iinc"}, {"-Iinc", "-DB", "-UA"}}) {
    Tree t;
    DriverResult r = t.run(with(with(kChip, order), {"main.c"}));
    ASSERT_TRUE(r.find("qvpre")) << r.all();
    // Four consecutive words are taken from the first -Iinc on. An extra word between them, or a
    // define ahead of the include, makes the comparison fail.
    std::vector<std::string> got = slice(*r.find("qvpre"), "-Iinc", 4);
    std::vector<std::string> want = {"-Iinc", "-UA", "-DB", "-I" + t.kor + "/include/c90"};
    EXPECT_EQ(got, want);
  }
}

struct PassArgCase {
  std::vector<std::string> args;
  std::string tool, arg; // an argument of that pass's command file
  std::vector<std::string> env;
};

// Each row builds once and looks for a single word in the command file of a single pass. -N20 is
// below the lower limit of 31, so the preprocessor gets -N255 and the build still succeeds.
TEST(Options, ValuesReachTheirPasses) {
  const PassArgCase cases[] = {
      {{"--opt=speed,space"}, "qvgen18", "-Og9f", {}},
      {{"--opt=1"}, "qvgen18", "-Og1", {}},
      {{"--opt=s"}, "qvgen18", "-Og9s", {}},
      {{}, "qvgen18", "-Og9", {}},
      {{"--opt=LOCAL"}, "qvgen18", "--minqcg=all", {}},
      {{"-N20"}, "qvpre", "-N255", {}},
      {{"-N=64"}, "qvpre", "-N64", {}},
      {{"-N=64"}, "qvfront", "-N64", {}},
      {{"--warn=4"}, "qvgen18", "-W4", {"QV8_OPTIONS=--warn=2"}},
      {{"--std=c99"}, "clang", "-std=c99", {}},
      {{}, "clang", "-std=c99", {"QV8_OPTIONS=--STD=C99"}},
      {{"--msgdisable=1234,373"}, "qvasm18", "--msgdisable=1234,373", {}},
      {{"--errors=5"}, "qvfront", "--emax=5", {}},
  };
  for (const PassArgCase &c : cases) {
    Tree t;
    // This file sets the warning level to 3 in every row. In the --warn=4 row the environment also
    // asks for 2, and the generator must get -W4, so the command line wins over both the file and
    // the environment.
    t.write(".QV8_OPTIONS", "--warn=3\n");
    DriverResult r = t.run(with(with(kChip, c.args), {"main.c"}), c.env);
    EXPECT_EQ(r.status, 0) << c.arg << "\n" << r.all();
    const PassRun *p = r.find(c.tool);
    ASSERT_TRUE(p) << c.tool << " for " << c.arg << "\n" << r.all();
    EXPECT_TRUE(p->has(c.arg)) << c.tool << " lacks " << c.arg;
    // Message 2047 is the error for 24-bit floating point under C99. Selecting C99 without a float
    // size must not raise it, whether the choice comes from the command line or the environment.
    EXPECT_FALSE(contains(r.all(), "2047"));
  }
}

// The two standards are both needed: C90 goes through qvpre and qvfront, C99 through clang, and
// --qvannot puts the annotator in front of either chain.
TEST(Options, WarningLevelGoesToEveryPassButTheAnnotatorAndClang) {
  for (const char *std : {"--std=c90", "--std=c99"}) {
    Tree t;
    DriverResult r = t.run(with(kChip, {"--warn=-3,5", "--qvannot", std, "main.c"}));
    EXPECT_EQ(r.status, 0) << r.all();
    ASSERT_GE(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[0].tool, "qvannot");
    for (const PassRun &p : r.runs) {
      // The two exceptions get neither the warning level nor an --edf= word. For the others the
      // level must be the very first word, and exactly -W-3, without the ",5" of the option.
      bool shared = p.tool != "qvannot" && p.tool != "clang";
      EXPECT_EQ(p.has("-W-3"), shared) << p.tool;
      if (shared) {
        EXPECT_EQ(p.args[0], "-W-3") << p.tool;
      }
      EXPECT_EQ(p.after("--edf=").empty(), !shared) << p.tool;
    }
  }
}

// Message 1296 is raised for a.c together with dir/a.c. Two p-code files with the same base name,
// or a C file beside an XML file of that name, must pass.
TEST(Options, FileArgumentsThatDoNotConflict) {
  Tree t;
  tree_mkdirs(t.work + "/d");
  t.write("x.p1", "Version 4.0 TAL-ZEN Software Intermediate Code\n");
  t.write("d/x.p1", "Version 4.0 TAL-ZEN Software Intermediate Code\n");
  t.write("a.c", "int a;\n");
  t.write("a.xml", "<memory/>\n");
  for (const auto &files :
       std::vector<std::vector<std::string>>{{"x.p1", "d/x.p1"}, {"a.c", "a.xml"}}) {
    DriverResult r = t.run(with(kChip, files));
    EXPECT_FALSE(contains(r.all(), "1296")) << r.all();
    EXPECT_EQ(r.status, 0) << r.all();
  }
}

// Blanks and line ends both separate words in an argument file. The second half puts words before
// and after @args, to show that expanding the file keeps its neighbours.
TEST(Options, ArgumentFileActsAsItsWords) {
  Tree t;
  t.write("args", "--chip=18t4520 -C\n-DFROMFILE main.c\n");
  DriverResult r = t.run({"@args"});
  EXPECT_EQ(r.status, 0) << r.all();
  ASSERT_TRUE(r.find("qvpre"));
  EXPECT_TRUE(r.find("qvpre")->has("-DFROMFILE"));
  t.write("args", "--chip=18t4520 -C\n");
  t.write("foo.c", "int foo;\n");
  r = t.run({"-Q", "@args", "foo.c"});
  EXPECT_EQ(r.status, 0) << r.all();
  // "Employing" belongs to the output that -Q silences, so finding it would mean that the word in
  // front of @args was lost in the expansion.
  EXPECT_FALSE(contains(r.all(), "Employing")) << "-Q was dropped";
  ASSERT_TRUE(r.find("qvpre"));
  EXPECT_TRUE(r.find("qvpre")->has("foo.c"));
}

// ---------------------------------------------------------------- the pass chain

TEST(Chain, OneCSourceToAnObject) {
  Tree t;
  t.reply("qvasm18 * copy-o=" + t.root + "/fixture.obj\n");
  qvtest_writeFile(t.root + "/fixture.obj", fixtureObject());
  DriverResult r = t.run(with(kChip, {"main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  // The generator runs twice: the metadata run, then the code generation.
  std::vector<std::string> want = {"qvpre", "qvpre", "qvfront", "qvgen18", "qvgen18", "qvasm18"};
  EXPECT_EQ(r.tools(), want);
  // The ASSERT protects the fixed indexes below. Run 0 preprocesses the source, and run 1 is the
  // second qvpre run, which writes the dependency file main.d.
  ASSERT_EQ(r.runs.size(), 6u);
  EXPECT_TRUE(r.runs[1].has("-Lgcc"));
  EXPECT_TRUE(r.runs[1].has(t.work + "/main.d"));
  for (const PassRun &p : r.runs) {
    // A pass is started with one argument only, "@" and the path of its command file. p.args holds
    // the words from that file, p.argv what was really passed to the program.
    ASSERT_EQ(p.argv.size(), 2u) << p.tool;
    EXPECT_EQ(p.argv[0], t.bin + "/" + p.tool);
    EXPECT_TRUE(
        std::regex_match(p.argv[1], std::regex("@/tmp/" + p.tool + "_qv[A-Za-z0-9]{7}\\.cmd")))
        << p.argv[1];
    // Nothing stands before --edf= here because no warning level was given. The next check holds
    // the same rule for -W, --emax and --msgdisable: options not asked for are left out and not
    // sent with a default.
    EXPECT_EQ(p.args[0].compare(0, 6, "--edf="), 0) << p.tool;
    EXPECT_TRUE(p.after("-W").empty() && p.after("--emax").empty() &&
                p.after("--msgdisable").empty());
  }
  EXPECT_EQ(t.read("main.obj"), fixtureObject());
  // After a successful build none of the temporary files named by the passes may be left.
  for (const PassRun &p : r.runs)
    for (const std::string &f : tempFilesOf(p))
      EXPECT_NE(access(f.c_str(), F_OK), 0) << f;
}

TEST(Chain, TempFilesKeptUnderNodelAndNamedUnderVerbose) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"--nodel", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  for (const PassRun &p : r.runs)
    for (const std::string &f : tempFilesOf(p))
      EXPECT_EQ(access(f.c_str(), F_OK), 0) << f;
  // Kept files lie in /tmp, outside the tree, so the test has to delete them itself.
  removeKept(r.runs);
  r = t.run(with(kChip, {"-V", "main.c"}));
  ASSERT_TRUE(r.find("qvgen18"));
  // substr(1) drops the "@" in front of the command file's path, as -V prints the bare path in its
  // "rm" lines.
  EXPECT_TRUE(contains(r.out, "rm " + r.find("qvgen18")->argv[1].substr(1) + "\n")) << r.out;
}

TEST(Chain, MetadataIsReadBackAfterTheGenerator) {
  Tree t;
  // First the generator leaves valid metadata and the build goes through. Then the same file gets
  // unreadable content, which must end the build with message 414 before the assembler starts.
  t.reply("qvgen18 * md=any_interrupts___:3\n");
  DriverResult r = t.run(with(kChip, {"main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  qvtest_writeFile(t.root + "/bad.dat", "not metadata\n");
  // The option whose file is to be filled follows the word copy. That option is --md= with an
  // equals sign of its own, hence the doubled one; the -o and -p replies have just one.
  t.reply("qvgen18 * copy--md==" + t.root + "/bad.dat\n");
  r = t.run(with(kChip, {"main.c"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.all(), "(414) read error on \"metadata file (")) << r.all();
  EXPECT_FALSE(r.find("qvasm18"));
}

// The generator's long-long setting: bit 1 the 64-bit long long of C99,
// bit 2 long long types found by the metadata run; the code generation
// makes long long 8 bytes only with both (3), as the preprocessor's
// __SIZEOF_LONG_LONG__ says for C99.
TEST(Chain, LongLongSettingFollowsTheStandardAndTheProgram) {
  // With any_longlongs___ at 1, C99 gives 1 + 2 = 3 and C90 gives 2. Without a metadata reply both
  // standards give 1.
  struct Row {
    std::string std, md, want;
  } rows[] = {
      {"--std=c99", "qvgen * md=any_longlongs___:1\n", "3"},
      {"--std=c90", "qvgen * md=any_longlongs___:1\n", "2"},
      {"--std=c99", "", "1"},
      {"--std=c90", "", "1"},
  };
  for (const Row &w : rows) {
    Tree t;
    if (!w.md.empty()) t.reply(w.md);
    DriverResult r = t.run({"--chip=16t202", w.std, "-C", "main.c"}, {}, "korc");
    EXPECT_EQ(r.status, 0) << r.all();
    // The second argument of find counts the runs of one tool from 1: the first qvgen run collects
    // metadata, the second generates code. The metadata run gets 1 in all four rows, since the
    // program's long long use is not known until it has ended.
    const PassRun *meta = r.find("qvgen", 1), *gen = r.find("qvgen", 2);
    ASSERT_TRUE(meta && gen) << r.all();
    EXPECT_EQ(meta->after("--ll="), "1") << w.std;
    EXPECT_EQ(gen->after("--ll="), w.want) << w.std << " " << w.md;
  }
}

TEST(Chain, DevicePackDirectory) {
  Tree t;
  std::string dfp = t.root + "/pack";
  tree_mkdirs(dfp + "/kor/include/proc");
  tree_mkdirs(dfp + "/kor/dat");
  // Only the ini file is copied at first, so the pack directory is found but the chip's data is
  // not. The build must fail before the generator, naming the exact path it looked for.
  tree_copy(t.kor + "/dat/korc-18.ini", dfp + "/kor/dat/korc-18.ini", 0644);
  // A pack without the chip's configuration data cannot build.
  DriverResult r = t.run(with(kChip, {"--dfp=" + dfp, "main.c"}));
  EXPECT_EQ(r.status, 1);
  std::string data = dfp + "/kor/dat/cfgdata/18t4520.cfgdata";
  EXPECT_TRUE(contains(r.all(), "(1364) can't open configuration registers data file " + data))
      << r.all();
  EXPECT_FALSE(r.find("qvgen18"));
  // Adding the one missing file is enough for the same command line to succeed.
  tree_mkdirs(dfp + "/kor/dat/cfgdata");
  tree_copy(t.kor + "/dat/cfgdata/18t4520.cfgdata", data, 0644);
  r = t.run(with(kChip, {"--dfp=" + dfp, "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  ASSERT_TRUE(r.find("qvpre") && r.find("qvgen18"));
  // The first three -I words show the search order: the pack's two directories come before the
  // toolchain's own headers, so headers of the pack are found first.
  std::vector<std::string> got = slice(*r.find("qvpre"), "-I", 3);
  std::vector<std::string> want = {"-I" + dfp + "/kor/include/proc", "-I" + dfp + "/kor/include",
                                   "-I" + t.kor + "/include/c90"};
  EXPECT_EQ(got, want);
  EXPECT_TRUE(r.find("qvgen18")->has("-C" + dfp + "/kor/dat/korc-18.ini"));
  EXPECT_TRUE(r.find("qvgen18")->has("--cfgdata=" + data));
  r = t.run(with(kChip, {"--dfp=" + t.root + "/none", "main.c"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.all(), "(1180) directory \"" + t.root + "/none\" does not exist"))
      << r.all();
}

std::string goldenPath(const std::string &name) {
  return std::string(QV_GOLDEN_DIR) + "/" + name;
}

// Each word ends with a line feed, the last one included, so a golden file has to end with one as
// well.
std::string joinLines(const std::vector<std::string> &v) {
  std::string s;
  for (const std::string &a : v)
    s += a + "\n";
  return s;
}

// The command files of a plain build, compared with hand-checked copies
// (tree, work directory and temp names replaced by placeholders).
TEST(Chain, GoldenCommandFiles) {
  // The chip field may hold several options separated by a blank, and nth picks the run of the
  // tool. For the generators it is 2, the code generation, and qvpre_dep.txt is the second
  // preprocessor run.
  struct Golden {
    std::string prog, chip, tool, file;
    int nth;
  } goldens[] = {
      {"korc18", "--chip=18t4520", "qvpre", "qvpre.txt", 1},
      {"korc18", "--chip=18t4520", "qvpre", "qvpre_dep.txt", 2},
      {"korc18", "--chip=18t4520", "qvfront", "qvfront.txt", 1},
      {"korc18", "--chip=18t4520", "qvgen18", "qvgen18.txt", 2},
      {"korc18", "--chip=18t4520", "qvasm18", "qvasm18.txt", 1},
      {"korc18", "--chip=18t4520 --std=c99", "clang", "clang.txt", 1},
      {"korc", "--chip=16t202", "qvgen", "qvgen.txt", 2},
      {"korc", "--chip=16t202", "qvasm", "qvasm.txt", 1},
  };
  for (const Golden &g : goldens) {
    Tree t;
    std::vector<std::string> args;
    // Splits at single blanks. For "--chip=18t4520 --std=c99" the first blank is at 14, giving the
    // word 0 to 14; b becomes 15, no further blank is found, e becomes the size 24, and b = 25
    // ends the loop. A doubled blank would yield an empty word.
    for (size_t b = 0, e; b < g.chip.size(); b = e + 1) {
      e = g.chip.find(' ', b);
      if (e == std::string::npos) e = g.chip.size();
      args.push_back(g.chip.substr(b, e - b));
    }
    DriverResult r = t.run(with(args, {"-C", "main.c"}), {}, g.prog);
    EXPECT_EQ(r.status, 0) << r.all();
    const PassRun *p = r.find(g.tool, g.nth);
    ASSERT_TRUE(p) << g.tool << "\n" << r.all();
    std::string got = t.normalise(joinLines(p->args));
    // With QV_UPDATE_GOLDEN set, the file is rewritten just before it is read back, so such a run
    // passes whatever the drivers produced. Changes in the golden files must then be checked by
    // hand.
    if (getenv("QV_UPDATE_GOLDEN")) qvtest_writeFile(goldenPath(g.file), got);
    EXPECT_EQ(got, qvtest_readFile(goldenPath(g.file))) << g.file;
  }
}

TEST(Chain, MidRangeDriverRunsItsOwnGeneratorAndAssembler) {
  Tree t;
  DriverResult r = t.run({"--chip=16t202", "-C", "main.c"}, {}, "korc");
  EXPECT_EQ(r.status, 0) << r.all();
  std::vector<std::string> want = {"qvpre", "qvpre", "qvfront", "qvgen", "qvgen", "qvasm"};
  EXPECT_EQ(r.tools(), want);
}

// Each build's qualifier rows carry the letters its own code generator
// reads: qvgen's 'W' is "control", so bank0 and __rom differ from korc18's.
TEST(Chain, QualifierRowsUseTheGeneratorsLetters) {
  // The unwanted word of one program is the wanted word of the other, so a driver that used the
  // other generator's letters would fail both checks of a row.
  struct Row {
    std::string prog, chip, want, not_want;
  } rows[] = {
      {"korc", "--chip=16t202", "-QP_s,0,bank0", "-QW_s,0,bank0"},
      {"korc", "--chip=16t202", "-QBu,0,__rom", "-QPu,0,__rom"},
      {"korc18", "--chip=18t4520", "-QW_s,0,bank0", "-QP_s,0,bank0"},
      {"korc18", "--chip=18t4520", "-QPu,0,__rom", "-QBu,0,__rom"},
  };
  for (const Row &w : rows) {
    Tree t;
    DriverResult r = t.run({w.chip, "-C", "main.c"}, {}, w.prog);
    EXPECT_EQ(r.status, 0) << r.all();
    const PassRun *p = r.find("qvfront", 1);
    ASSERT_TRUE(p) << r.all();
    auto has = [&](const std::string &a) {
      return std::find(p->args.begin(), p->args.end(), a) != p->args.end();
    };
    EXPECT_TRUE(has(w.want)) << w.prog << " " << w.want;
    EXPECT_FALSE(has(w.not_want)) << w.prog << " " << w.not_want;
  }
}

// One clang run takes the place of both qvpre runs and of qvfront: -S with -o writes the p-code to
// main.p1, and -MMD writes the dependencies along the way. The metadata run, code generation and
// assembly follow as for C90.
TEST(Chain, C99CompilesThroughClang) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"--std=c99", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  std::vector<std::string> want = {"clang", "qvgen18", "qvgen18", "qvasm18"};
  EXPECT_EQ(r.tools(), want);
  ASSERT_EQ(r.runs.size(), 4u);
  EXPECT_TRUE(r.runs[0].has("-S"));
  EXPECT_TRUE(r.runs[0].has("-o" + t.work + "/main.p1"));
  EXPECT_TRUE(r.runs[0].has("-MMD"));
  EXPECT_FALSE(r.runs[0].has("-E"));
  EXPECT_TRUE(r.runs[1].has("--std=c99"));
  EXPECT_TRUE(r.runs[1].has(t.kor + "/lib/c99/kor18-intlib-qrx-d32-f32-sz.lpp"));
}

// Under -S the generator writes to a temporary file, and the assembler, run with -a, turns that
// into main.as. With --opt=none the assembler is left out and the generator writes main.as itself,
// as a row of the dependency test shows.
TEST(Chain, StopsAfterAssemblyFromTheTempFile) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"-S", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  const PassRun *gen = r.find("qvgen18"), *as = r.find("qvasm18");
  ASSERT_TRUE(gen && as) << r.all();
  std::string tmp = gen->after("-A");
  EXPECT_TRUE(std::regex_match(tmp, std::regex("/tmp/qv[A-Za-z0-9]{7}\\.as"))) << tmp;
  EXPECT_TRUE(as->has("-a"));
  EXPECT_TRUE(as->has("-o" + t.work + "/main.as"));
  // The input file is the last word of the assembler's command file.
  EXPECT_EQ(as->args.back(), tmp);
}

TEST(Chain, StopsAfterPreprocessingOrPcode) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"--pre", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  std::vector<std::string> pre = {"qvpre", "qvpre"};
  EXPECT_EQ(r.tools(), pre);
  ASSERT_FALSE(r.runs.empty());
  EXPECT_EQ(r.runs[0].args.back(), "--include=language_support.h");
  // The source stands next to last, directly before the --include word. An output name would have
  // to come between or after them, so these two checks show that there is none.
  EXPECT_EQ(r.runs[0].args[r.runs[0].args.size() - 2], "main.c") << "no output without -O";
  r = t.run(with(kChip, {"--pre", "-Opp", "main.c"}));
  ASSERT_FALSE(r.runs.empty());
  EXPECT_TRUE(r.runs[0].has(t.work + "/pp.pre"));
  // --pass1 ends the chain after the front end and leaves the p-code in the work directory under
  // the source's name.
  r = t.run(with(kChip, {"--pass1", "main.c"}));
  std::vector<std::string> pass1 = {"qvpre", "qvpre", "qvfront"};
  EXPECT_EQ(r.tools(), pass1);
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_TRUE(r.runs[2].has(t.work + "/main.p1"));
}

// One command line with the passes it must start, in order, and some words to look for in them.
// argsOf may be shorter than tools; an empty entry checks nothing for the run at that position.
struct FlowCase {
  std::vector<std::string> args;
  std::vector<std::string> tools;
  // Arguments that must (or, after a leading "!", must not) be in the
  // command file of the run at the same position of `tools`.
  std::vector<std::vector<std::string>> argsOf;
};

TEST(Chain, DependencyRunsAndPreprocessedAssembly) {
  Tree t;
  t.write("start.as", "\tnop\n");
  // Plain list output leaves system headers out, which shows as --dep_nosys on the second qvpre
  // run. Adding sys drops that word, asking for gcc as well adds a third qvpre run, and stop or
  // --scandep ends the chain after the preprocessor.
  const FlowCase cases[] = {
      {{"--dep=list", "main.c"},
       {"qvpre", "qvpre", "qvfront", "qvgen18", "qvgen18", "qvasm18"},
       {{"main.c"}, {"-Llist", "--dep_nosys", "$WORK/main.dep"}}},
      {{"--dep=list,gcc,sys", "main.c"},
       {"qvpre", "qvpre", "qvpre", "qvfront", "qvgen18", "qvgen18", "qvasm18"},
       {{}, {"-Llist", "!--dep_nosys"}, {"-Lgcc", "$WORK/main.d"}}},
      {{"--dep=gcc,stop", "main.c"}, {"qvpre", "qvpre"}, {{}, {"-Lgcc"}}},
      {{"--scandep", "main.c"}, {"qvpre", "qvpre"}, {{"-Llist", "!--dep_nosys"}, {"-Lgcc"}}},
      {{"-P", "start.as"},
       {"qvpre", "qvpre", "qvasm18"},
       {{"-N255", "!--include=language_support.h", "$WORK/start.pre"},
        {},
        {"$WORK/start.pre", "-no_trans"}}},
      {{"-S", "--opt=none", "main.c"},
       {"qvpre", "qvpre", "qvfront", "qvgen18", "qvgen18"},
       {{}, {}, {}, {"-fp"}, {"-A$WORK/main.as", "-Og1"}}},
  };
  // All rows share one tree, so files of earlier rows are still there. The checks rely on the runs
  // and their words only, not on which files exist.
  for (const FlowCase &c : cases) {
    DriverResult r = t.run(with(kChip, c.args));
    EXPECT_EQ(r.status, 0) << c.args[0] << "\n" << r.all();
    EXPECT_EQ(r.tools(), c.tools) << c.args[0];
    for (size_t i = 0; i < c.argsOf.size() && i < r.runs.size(); i++)
      for (std::string a : c.argsOf[i]) {
        // "!--dep_nosys" becomes absent = true and the word --dep_nosys, which must then not be
        // found. The word was copied from the table, so cutting and replacing leaves the row as it
        // was.
        bool absent = a[0] == '!';
        if (absent) a = a.substr(1);
        // Puts the real work directory in for the five characters of $WORK, so "-A$WORK/main.as"
        // becomes -A, the directory and /main.as. The loop ends because the directory's name does
        // not contain $WORK itself.
        for (size_t p; (p = a.find("$WORK")) != std::string::npos;)
          a.replace(p, 5, t.work);
        EXPECT_EQ(r.runs[i].has(a), !absent) << c.args[0] << ": " << r.runs[i].tool << " " << a;
      }
  }
}

// For a p-code library the chain turns off after the front end: qvarc puts main.p1 into main.lpp,
// and neither code generation nor assembly takes place.
TEST(Chain, PcodeLibraryOutput) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"--output=lpp", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  ASSERT_FALSE(r.runs.empty());
  EXPECT_FALSE(r.find("qvgen18"));
  const PassRun &arc = r.runs.back();
  EXPECT_EQ(arc.tool, "qvarc");
  std::vector<std::string> want = {"--cmode=qrx", "r", t.work + "/main.lpp", t.work + "/main.p1"};
  // The first word is skipped and everything after it compared, so an additional word anywhere
  // later fails the test.
  EXPECT_EQ(std::vector<std::string>(arc.args.begin() + 1, arc.args.end()), want);
}

// A .as source goes straight to the assembler. Only -P, used in the dependency test, puts the
// preprocessor in front of it.
TEST(Chain, AssemblySourceIsAssembledDirectly) {
  Tree t;
  t.write("start.as", "\tnop\n");
  DriverResult r = t.run(with(kChip, {"start.as"}));
  EXPECT_EQ(r.status, 0) << r.all();
  std::vector<std::string> want = {"qvasm18"};
  EXPECT_EQ(r.tools(), want);
  ASSERT_EQ(r.runs.size(), 1u);
  EXPECT_TRUE(r.runs[0].has("-no_trans"));
  EXPECT_TRUE(r.runs[0].has("-v"));
  EXPECT_TRUE(r.runs[0].has("-o" + t.work + "/start.obj"));
  EXPECT_EQ(r.runs[0].args.back(), "start.as");
}

TEST(Chain, TwoSourcesAreAnnouncedUnlessLayoutsAreCustom) {
  Tree t;
  t.write("b.c", "int b;\n");
  DriverResult r = t.run(with(kChip, {"main.c", "b.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  EXPECT_TRUE(contains(r.out, "main.c\n") && contains(r.out, "b.c\n")) << r.out;
  // With QRX_ERR_FORMAT set the file names must not be printed, as output in a custom layout is
  // meant to hold nothing but messages in that layout.
  r = t.run(with(kChip, {"main.c", "b.c"}), {"QRX_ERR_FORMAT=%f:%l:%s"});
  EXPECT_FALSE(contains(r.out, "main.c\n")) << r.out;
}

TEST(Chain, VerboseAndEchoOutput) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"-V", "--echo", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  // Only the fixed start of the path can be compared, since seven varying characters follow. The
  // regular expression below also wants the words of the command file printed in brackets after
  // its name.
  std::string gen = t.bin + "/qvgen18 @/tmp/qvgen18_qv";
  EXPECT_TRUE(contains(r.out, gen)) << r.out;
  EXPECT_TRUE(std::regex_search(
      r.out, std::regex("qvgen18_qv[A-Za-z0-9]{7}\\.cmd \\[ --edf=\\S+ --cmode=qrx -Og9 .* ]\n")))
      << r.out;
  // --echo prints the driver's own words one to a line in the order given, itself included.
  EXPECT_TRUE(contains(r.all(), "Command line:\n--chip=18t4520\n-C\n-V\n--echo\nmain.c\n"))
      << r.all();
}

// With preprocessor or front-end pass-through arguments a pass writes to
// the streams the driver was started with; otherwise to the driver's own,
// whose standard error is its standard output by then.
TEST(Chain, PassThroughPassesWriteToTheOriginalStreams) {
  Tree t;
  t.reply("qvgen18 * say=from-the-generator\n");
  DriverResult r = t.run(with(kChip, {"main.c"}));
  EXPECT_TRUE(contains(r.out, "from-the-generator\n")) << r.out;
  EXPECT_FALSE(contains(r.err, "from-the-generator")) << r.err;
  r = t.run(with(kChip, {"-Z-DZ", "main.c"}));
  EXPECT_TRUE(contains(r.err, "from-the-generator\n")) << r.err;
  EXPECT_FALSE(contains(r.out, "from-the-generator")) << r.out;
}

TEST(Chain, StageTimesAlsoAfterAFailedPass) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"--time", "main.c"}));
  EXPECT_EQ(r.status, 0);
  for (const char *s :
       {"Compilation stage times:\n", "Preprocessor", "Parser", "Code generator", "Assembler"})
    EXPECT_TRUE(contains(r.out, s)) << s << "\n" << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("TOTAL +[0-9]+\\.[0-9]{2} secs\n"))) << r.out;
  // The front end fails now. The table and its total must still appear, but without a code
  // generator row, because that stage was never reached.
  t.reply("qvfront * exit=1\n");
  r = t.run(with(kChip, {"--time", "main.c"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.out, "Compilation stage times:\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "TOTAL")) << r.out;
  EXPECT_FALSE(contains(r.out, "Code generator"));
}

TEST(Chain, ArgumentsReachThePassUnchanged) {
  Tree t;
  // The driver's own expansion turns the last word into -DBS=a\"b.
  DriverResult r = t.run(with(
      kChip, {"-DCH='a'", "-DS=\"x y\"", "-DT=a\tb", "-DBS=a\\\\\\\"b", "-DP=c:\\dir", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  const PassRun *p = r.find("qvpre");
  ASSERT_TRUE(p);
  for (const char *a : {"-DCH='a'", "-DS=\"x y\"", "-DT=a\tb", "-DBS=a\\\"b", "-DP=c:\\dir"})
    EXPECT_TRUE(p->has(a)) << a;
}

TEST(Chain, OutputAndObjectDirectories) {
  Tree t;
  // The directories must exist beforehand, since an output directory that is missing is refused
  // with message 1180.
  for (const char *d : {"out", "obj"})
    tree_mkdirs(t.work + "/" + d);
  DriverResult r = t.run(with(kChip, {"-Oout/prog", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  ASSERT_TRUE(r.find("qvasm18"));
  EXPECT_TRUE(r.find("qvasm18")->has("-o" + t.work + "/out/prog.obj"));
  // Two sources: the -O name is not used for the per-file outputs.
  t.write("b.c", "int b;\n");
  r = t.run(with(kChip, {"-Oout/prog", "main.c", "b.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  // Per-file p-code takes its name from the source and only the directory from -O. The code
  // generation, the second qvgen18 run, still uses the name prog for its assembly file.
  ASSERT_TRUE(r.find("qvfront", 2) && r.find("qvgen18", 2));
  EXPECT_TRUE(r.find("qvfront", 1)->has(t.work + "/out/main.p1"));
  EXPECT_TRUE(r.find("qvfront", 2)->has(t.work + "/out/b.p1"));
  EXPECT_TRUE(r.find("qvgen18", 2)->has("-A" + t.work + "/out/prog.as"));
  // The object directory takes the intermediate p-code, the output directory the object. Both
  // orders are tried so that neither option can overwrite the other's setting.
  for (const auto &order : std::vector<std::vector<std::string>>{
           {"--objdir=obj", "--outdir=out"}, {"--outdir=out", "--objdir=obj"}}) {
    r = t.run(with(with(kChip, order), {"main.c"}));
    EXPECT_EQ(r.status, 0) << r.all();
    ASSERT_TRUE(r.find("qvfront") && r.find("qvasm18"));
    EXPECT_TRUE(r.find("qvfront")->has(t.work + "/obj/main.p1"));
    EXPECT_TRUE(r.find("qvasm18")->has("-o" + t.work + "/out/main.obj"));
  }
}

TEST(Chain, InputKinds) {
  Tree t;
  t.write("s.lkr", "CODEPAGE NAME=x\n");
  t.write("h.h", "int h;\n");
  for (const char *f : {"s.lkr", "h.h"}) {
    DriverResult r = t.run(with(kChip, {f}));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.all(), std::string("(894) unknown source file type \"") + f + "\""))
        << r.all();
    EXPECT_TRUE(r.runs.empty());
  }
  DriverResult r = t.run(with(kChip, {"x.obj"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.all(), "(141) can't open intput file \"x.obj\"")) << r.all();
  // x.c was not created here. The driver does not stop at a missing C source as it does at a
  // missing object, but hands the name to the preprocessor.
  r = t.run(with(kChip, {"x.c"}));
  ASSERT_FALSE(r.runs.empty()) << r.all();
  EXPECT_EQ(r.runs[0].tool, "qvpre");
  EXPECT_TRUE(r.runs[0].has("x.c"));
}

TEST(Chain, PrototypeFileIsRewritten) {
  Tree t;
  // With 21 characters before the name and 25 after it the declaration is 306 long. The assertion
  // below keeps later edits from making it too short to test long lines.
  std::string longDecl =
      "extern unsigned long " + std::string(260, 'x') + "(int a, char (*b)(void));";
  ASSERT_GT(longDecl.size(), 280u);
  // The lines mix static and external functions, a variable and function pointer parameters, so
  // that the rewriting meets each of these kinds.
  std::string pro = "static int helper(int a);\n" + longDecl +
                    "\nint main(void);\nextern int table[4];\n"
                    "static void cb(void (*f)(int));\n";
  qvtest_writeFile(t.root + "/main.pro", pro);
  t.reply("qvfront * copy-p=" + t.root + "/main.pro\n");
  DriverResult r = t.run(with(kChip, {"--proto", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  std::string golden = qvtest_readFile(goldenPath("main.pro"));
  // The golden file has @LONG@, six characters, in place of the name of 260 letters, which keeps
  // it readable. The name has to be the same here as in longDecl.
  for (size_t p; (p = golden.find("@LONG@")) != std::string::npos;)
    golden.replace(p, 6, std::string(260, 'x'));
  EXPECT_EQ(t.read("main.pro"), golden);
}

// ---------------------------------------------------------------- failures

TEST(Failures, FailedPassStopsTheBuild) {
  Tree t;
  t.reply("qvgen18 * exit=1\n");
  DriverResult r = t.run(with(kChip, {"main.c"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.all(), "(908) exit status = 1")) << r.all();
  EXPECT_FALSE(r.find("qvasm18"));
  // With a custom message layout the failure shows in the exit status alone, and the closing exit
  // status message is left out.
  r = t.run(with(kChip, {"main.c"}), {"QRX_ERR_FORMAT=%f:%l: %s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(contains(r.all(), "exit status")) << r.all();
  // --exefailmsg adds a line with the program's name in capitals and the command that failed.
  r = t.run(with(kChip, {"--exefailmsg", "main.c"}));
  EXPECT_TRUE(std::regex_search(
      r.all(), std::regex("QVGEN18-FAILED\\[ qvgen18 @/tmp/qvgen18_qv[A-Za-z0-9]{7}\\.cmd\\]\n")))
      << r.all();
}

TEST(Failures, MissingProgramAndSignalDeath) {
  Tree t;
  unlink((t.bin + "/qvfront").c_str());
  DriverResult r = t.run(with(kChip, {"main.c"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.all(), "(900) exec failed: " + t.bin + "/qvfront")) << r.all();
  tree_copy(QV_PASSFAKE, t.bin + "/qvfront");
  t.reply("qvfront * signal=11\n");
  r = t.run(with(kChip, {"main.c"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.all(), "signal 11")) << r.all();
  // A pass killed by a signal is reported the way a shell does it, as 128 + 11 = 139. Message 900
  // must not appear, as the program did start.
  EXPECT_TRUE(contains(r.all(), "(908) exit status = 139")) << r.all();
  EXPECT_FALSE(contains(r.all(), "(900)"));
  EXPECT_FALSE(r.find("qvgen18"));
}

TEST(Failures, TerminatedWhileAPassRuns) {
  const struct {
    int sig;
    bool nodel;
  } cases[] = {{SIGTERM, false}, {SIGTERM, true}, {SIGINT, false}};
  for (const auto &c : cases) {
    bool nodel = c.nodel;
    Tree t;
    // The delay keeps the generator running long enough for the signal to arrive while the driver
    // waits for it.
    t.reply("qvgen18 * delay=1500\n");
    std::string log = t.root + "/fake.log";
    t.onStart = [&](pid_t pid) {
      // Waits until the generator's entry shows up in the log, at most 200 times 20 ms or 4
      // seconds, and then sends the signal in any case. The lambda refers to log and c, which both
      // outlive the run.
      for (int i = 0; i < 200 && !contains(qvtest_readFile(log), "=== qvgen18"); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      kill(pid, c.sig);
    };
    std::vector<std::string> args = with(kChip, {"main.c"});
    if (nodel) args.push_back("--nodel");
    DriverResult r = t.run(args);
    EXPECT_EQ(r.status, c.sig) << r.all();
    const PassRun *gen = r.find("qvgen18");
    ASSERT_TRUE(gen);
    std::vector<std::string> files = tempFilesOf(*gen);
    EXPECT_GE(files.size(), 3u);
    // The files must exist exactly when --nodel was given: a signal triggers the same clean-up as
    // a normal end, and the option holds there too.
    for (const std::string &f : files)
      EXPECT_EQ(access(f.c_str(), F_OK) == 0, nodel) << f;
    if (nodel) removeKept(r.runs);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  }
}

// ---------------------------------------------------------------- advanced options

TEST(Advanced, GetOptionRunsNoPass) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"--getoption=gen18,o.txt", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  EXPECT_TRUE(r.runs.empty());
  EXPECT_TRUE(t.exists("o.txt"));
  EXPECT_EQ(t.read("o.txt"), "");
  // qvbind has no place in a -C build, so the request creates no file. The run still succeeds, and
  // no other pass is started either.
  r = t.run(with(kChip, {"--getoption=bind,f.txt", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  EXPECT_TRUE(r.runs.empty());
  EXPECT_FALSE(t.exists("f.txt")) << "qvbind is not run under -C";
}

TEST(Advanced, SetOptionReplacesTheConfigurableArguments) {
  Tree t;
  std::string longLine = "-Xlong=" + std::string(300, 'l');
  // Each line of the option file becomes one argument, blanks included. The line of 307 characters
  // shows that long lines are neither cut nor split.
  t.write("s.txt", "-Xfirst\n-Xsecond with blank\n" + longLine + "\n");
  DriverResult r = t.run(with(kChip, {"--setoption=qvgen18,s.txt", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  const PassRun *gen = r.find("qvgen18");
  ASSERT_TRUE(gen);
  ASSERT_GE(gen->args.size(), 4u);
  // The lines from the file come right after the first word, which the driver keeps, and before
  // --cmode.
  EXPECT_EQ(gen->args[1], "-Xfirst");
  EXPECT_EQ(gen->args[2], "-Xsecond with blank");
  EXPECT_EQ(gen->args[3], longLine);
  EXPECT_EQ(gen->args[4], "--cmode=qrx");
  // A second, untouched tree gives the ordinary arguments to compare with: an empty option file
  // must leave them as they are. Paths differ between the trees, so both sides are normalised
  // first.
  Tree plain;
  DriverResult base = plain.run(with(kChip, {"main.c"}));
  t.write("e.txt", "");
  r = t.run(with(kChip, {"--setoption=qvgen18,e.txt", "main.c"}));
  ASSERT_TRUE(r.find("qvgen18") && base.find("qvgen18"));
  EXPECT_EQ(t.normalise(joinLines(r.find("qvgen18")->args)),
            plain.normalise(joinLines(base.find("qvgen18")->args)));
  r = t.run(with(kChip, {"--setoption=qvgen18,off", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  // "off" takes out both generator runs, while the assembler after them still runs.
  std::vector<std::string> want = {"qvpre", "qvpre", "qvfront", "qvasm18"};
  EXPECT_EQ(r.tools(), want);
  r = t.run(with(kChip, {"--setoption=qvgen18,/nonexistent", "main.c"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.all(),
                       "(899) can't open option file \"/nonexistent\" for application \"qvgen18\""))
      << r.all();
  // The option file is opened only when its pass is due, so the front end has already run when the
  // error appears.
  EXPECT_TRUE(r.find("qvfront"));
}

// ---------------------------------------------------------------- message layouts

TEST(Layouts, CustomFormatAndErrorFiles) {
  Tree t;
  // The layout is filled with the program, the message number and the text, joined by the bars
  // given in it.
  DriverResult r = t.run(with(kChip, {"--bogus", "main.c"}), {"QRX_ERR_FORMAT=%a|%n|%s"});
  EXPECT_TRUE(contains(r.all(), "korc18|168|unknown option \"--bogus\"")) << r.all();
  // Messages of the build itself go to the error file.
  t.reply("qvgen18 * exit=1\n");
  r = t.run(with(kChip, {"-Ee.txt", "main.c"}));
  EXPECT_EQ(r.status, 1);
  std::string first = t.read("e.txt");
  EXPECT_TRUE(contains(first, "exit status = 1")) << first;
  EXPECT_FALSE(contains(r.all(), "exit status")) << r.all();
  // The plus sign appends. The old content must be an unchanged prefix of the new one, and the
  // file must have grown by the second failure's messages.
  r = t.run(with(kChip, {"-E+e.txt", "main.c"}));
  std::string both = t.read("e.txt");
  EXPECT_EQ(both.compare(0, first.size(), first), 0);
  EXPECT_GT(both.size(), first.size()) << both;
}

TEST(Layouts, TracingOptionReachesEveryPassButClang) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"--qvdebug=default", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  std::map<std::string, int> seen;
  ASSERT_EQ(r.runs.size(), 6u);
  for (const PassRun &p : r.runs) {
    // Counts the runs of each tool from 1, as the driver does: qvpre and qvgen18 reach 2, qvfront
    // and qvasm18 stay at 1. The number may be the first suboption or a later one, hence the two
    // forms tried below.
    int n = ++seen[p.tool];
    std::string a = p.args[0];
    EXPECT_EQ(a.compare(0, 10, "--qvdebug="), 0) << p.tool << ": " << a;
    EXPECT_TRUE(contains(a, ",num:" + std::to_string(n)) ||
                contains(a, "=num:" + std::to_string(n)))
        << p.tool << ": " << a;
  }
  r = t.run(with(kChip, {"--qvdebug=default", "--std=c99", "main.c"}));
  ASSERT_TRUE(r.find("clang"));
  EXPECT_FALSE(r.find("clang")->args[0].compare(0, 10, "--qvdebug=") == 0);
}

TEST(Layouts, DebugPackageListsTheCommandFiles) {
  Tree t;
  DriverResult r = t.run(with(kChip, {"--qvdebug=zip", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  ASSERT_TRUE(t.exists("qv8_package.zip")) << r.all();
  // The archive is only listed, not unpacked, and names are matched by pattern because seven of
  // their characters vary.
  RunResult l = qvtest_run({"/usr/bin/unzip", "-l", t.work + "/qv8_package.zip"});
  for (const char *tool : {"qvpre_", "qvfront_", "qvgen18_", "qvasm18_"})
    EXPECT_TRUE(std::regex_search(l.out, std::regex(std::string(tool) + "qv[A-Za-z0-9]{7}\\.cmd")))
        << tool << l.out;
}

// ---------------------------------------------------------------- bad input

TEST(BadInput, RefusedBeforeAnyPass) {
  Tree t;
  tree_mkdirs(t.work + "/a");
  tree_mkdirs(t.work + "/b");
  // A file that names itself must end in an open error, not in endless expansion.
  t.write("self", "@self\n");
  const MessageCase cases[] = {
      {with(kChip, {"--opt=fast", "main.c"}), "(923) unknown suboption \"fast\"", 1},
      {with(kChip, {"--getoption=x", "main.c"}),
       "(904) illegal format specified in \"--getoption\" option", 1},
      {with(kChip, {"--getoption=zz,f", "main.c"}),
       "(905) illegal application specified in \"--getoption\"", 1},
      {with(kChip, {"--getoption=link,f", "main.c"}), "(905) illegal application", 1},
      {with(kChip, {"--getoption=gen18,g", "--setoption=asm18,s", "main.c"}),
       "(895) can't request and specify", 1},
      {with(kChip, {"-N", "main.c"}), "(2041) missing argument after \"-N\"", 1},
      {with(kChip, {"--msgdisable", "main.c"}),
       "(906) bad \"--msgdisable\" memory option specification", 1},
      {with(kChip, {"--objdir=/nonexistent", "main.c"}),
       "(1180) directory \"/nonexistent\" does not exist", 1},
      {with(kChip, {"-O/nonexistent/p", "main.c"}),
       "(1180) directory \"/nonexistent\" does not exist", 1},
      {with(kChip, {"--outdir=a", "--outdir=b", "main.c"}),
       "(1255) conflicting paths for output directory", 1},
      {with(kChip, {"-E/nonexistent/e", "main.c"}),
       "(141) can't open error file \"/nonexistent/e\"", 1},
      {{"--chip=18t9999", "-C", "main.c"}, "18t9999", 1},
      {{"--chip=../x", "-C", "main.c"}, "../x", 1},
      {with(kChip, {"@", "main.c"}), "(931) command file not specified", 1},
      {with(kChip, {"@nope", "main.c"}), "(141) can't open command file \"nope\"", 1},
      {with(kChip, {"@self", "main.c"}), "(141) can't open command file \"self\"", 1},
      {with(kChip, {"-Emain.c", "main.c"}), "(398) output file can't be also an input file", 1},
      {with(kChip, {"--getoption=gen18,main.c", "main.c"}),
       "(398) output file can't be also an input file", 1},
      {with(kChip, {"--memmap=nope.map"}), "(141) can't open map file \"nope.map\"", 1},
  };
  // One tree serves all rows because a refused command may leave nothing behind. "f" and "g" are
  // the option files requested in some rows. main.c is compared because two rows name it as an
  // output, which must be refused before it is opened for writing.
  for (const MessageCase &c : cases) {
    DriverResult r = t.run(c.args);
    EXPECT_EQ(r.status, c.status) << c.text << "\n" << r.all();
    EXPECT_TRUE(contains(r.all(), c.text)) << c.text << "\n" << r.all();
    EXPECT_TRUE(r.runs.empty()) << c.text;
    EXPECT_FALSE(t.exists("main.obj") || t.exists("f") || t.exists("g"));
    EXPECT_EQ(t.read("main.c"), "int main(void) { return 0; }\n");
  }
}

// ---------------------------------------------------------------- real programs

TEST(RealPrograms, QuotedDefinitionThroughQvpre) {
  if (access(QV_STAGE_DIR "/kor/bin/qvpre", X_OK) != 0)
    GTEST_SKIP() << "qvpre is not built in this tree";
  Tree t({"qvpre"});
  t.write("main.c", "char c = CH;\nchar *s = S;\n");
  DriverResult r = t.run(with(kChip, {"-DCH='a'", "-DS=\"x y\"", "--nodel", "-V", "main.c"}));
  EXPECT_EQ(r.status, 0) << r.all();
  std::string pre = t.read("main.pre");
  EXPECT_TRUE(contains(pre, "char c = 'a';")) << pre;
  EXPECT_TRUE(contains(pre, "char *s = \"x y\";")) << pre;
  EXPECT_TRUE(t.exists("main.d"));
  ASSERT_TRUE(r.find("qvfront"));
  // The command file --nodel kept still holds the pass's arguments.
  std::string cmd = qvtest_readFile(r.find("qvfront")->argv[1].substr(1));
  EXPECT_TRUE(contains(cmd, "main.pre\n")) << cmd;
  removeKept(r.runs);
  // The real qvpre writes no log: its command files are named by -V.
  std::smatch m;
  // Walks through a copy of the output, each time cutting it off behind the last match. removeKept
  // expects pass runs, so one is made up for each file, with "@" and the path as its second
  // argument.
  for (std::string out = r.out;
       std::regex_search(out, m, std::regex("@(/tmp/qvpre_qv[A-Za-z0-9]{7}\\.cmd)"));
       out = m.suffix())
    removeKept({PassRun{"qvpre", {"", "@" + m[1].str()}, {}}});
}

} // namespace
