// kor-as, qv8-ar and qv8 on fixture installations.
#include <algorithm>
#include <regex>

#include "frontrun.h"

namespace {

class Tools : public ::testing::Test {
protected:
  void SetUp() override { clearFormatsEnv(); }
};

// Compares whole words, so a count of 1 shows that a word is present and not repeated, and
// --chip=18 would not count as --chip=18t404.
size_t countOf(const Words &words, const std::string &w) {
  return std::count(words.begin(), words.end(), w);
}

// ---- kor-as ----

TEST_F(Tools, AssemblerRoad) {
  Inst t;
  t.file("a.sx", "\tnop\n");
  RunResult r = t.run("kor-as/bin/kor-as", {"-mcpu=16t202", "-c", "a.sx"});
  EXPECT_EQ(r.status, 0) << r.err;
  StandinRun k = t.only();
  EXPECT_EQ(k.name, "korc");
  // The whole list is compared, order included. The fixupoverflow word is expected twice, error
  // early and lstwarn near the end; dropping either or swapping them fails.
  Words expect = splitWords(
      "--qv8cc -q --opt=none --chip=16t202 a.sx --callgraph=std -L--fixupoverflow=error -c -P "
      "--std=c99 --warn=-3 --runtime=-clear --runtime=-init --runtime=-clib --runtime=+no_startup "
      "--runtime=-cinc --runtime=-clink --runtime=-cmacros -D__KORAS -D__KORAS_VERSION=2400 "
      "-L-ver=QV8^KOR(R)^Assembler###V2.40 -L--fixupoverflow=lstwarn");
  // The format words close the command line, after everything that kor-as adds.
  for (const std::string &f : formatWords())
    expect.push_back(f);
  EXPECT_EQ(k.words, expect);
}

TEST_F(Tools, AssemblerOptions) {
  // Words in present must occur exactly once and those in absent not at all. The two rows with
  // (2044) show that an unsupported option is reported and dropped while the run still succeeds,
  // and the last row shows the user's fixupoverflow choice taking the place of lstwarn.
  const struct {
    Words args;
    Words present, absent;
    std::string message;
  } cases[] = {
      {{"-mcpu=16t202", "-mcallgraph=none", "a.s"}, {"--callgraph=none"}, {"--callgraph=std"}, ""},
      {{"-mcpu=16t202", "-mcpu=azq201", "a.s"}, {"--chip=16t202", "--chip=azq201"}, {}, ""},
      {{"-mcpu=16t202", "--selftest", "a.s"}, {"a.s"}, {"--selftest"}, "(2044)"},
      {{"-mcpu=16t202", "--target-help", "a.s"}, {"a.s"}, {"--target-help"}, "(2044)"},
      {{"-mcpu=18t404", "-misa=std", "-Wl,--fixupoverflow=warn", "a.s"},
       {"--isa=std", "-L--fixupoverflow=warn"},
       {"-L--fixupoverflow=lstwarn"},
       ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(joinWords(c.args));
    Inst t;
    RunResult r = t.run("kor-as/bin/kor-as", c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    StandinRun k = t.only();
    for (const std::string &w : c.present)
      EXPECT_EQ(countOf(k.words, w), 1u) << w;
    for (const std::string &w : c.absent)
      EXPECT_EQ(countOf(k.words, w), 0u) << w;
    if (!c.message.empty()) {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
}

TEST_F(Tools, AssemblerListsAndBanner) {
  Inst t;
  // Replaces the fixture's device file with a known one. Of its three names azq201 must be left
  // out of the list, and the other two keep the file's order.
  qvtest_writeFile(t.ver + "/bin/deviceSupport.xml",
                   "<?xml version=\"1.0\"?>\n<r><f><d name=\"16t202\"/><d name=\"azq201\"/>"
                   "<d name=\"18t404\"/></f></r>\n");
  RunResult list = t.run("kor-as/bin/kor-as", {"-mprint-devices"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "16t202\n18t404\n");
  RunResult v = t.run("kor-as/bin/kor-as", {"--version"});
  EXPECT_EQ(v.status, 0);
  // The banner belongs on standard error, so standard output must stay empty. The day in the
  // pattern is two characters wide with a blank for a missing tens digit, as __DATE__ writes it.
  EXPECT_EQ(v.out, "");
  EXPECT_TRUE(std::regex_match(
      v.err,
      std::regex("OBRIN QV8 KOR\\(R\\) Assembler V2\\.40\nBuild date: "
                 "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] 20[0-9]{2}\n")))
      << v.err;
  EXPECT_TRUE(t.runs().empty());
}

// ---- qv8-ar ----

TEST_F(Tools, ArchiverKeys) {
  // Keys are translated for qvarc: m becomes o, t becomes s, p becomes m, and rcs shrinks to r.
  // Just the first key is touched, so the later t and m stay as member names. For olm-ar the key
  // passes unchanged, and --target overrides the choice that g.a would lead to.
  const struct {
    Words args;
    std::string child;
    Words words;
  } cases[] = {
      {{"r", "lib.a", "a.qvfront"}, "qvarc", {"r", "lib.a", "a.qvfront"}},
      {{"m", "lib.a", "a.qvfront"}, "qvarc", {"o", "lib.a", "a.qvfront"}},
      {{"t", "lib.a", "a.qvfront"}, "qvarc", {"s", "lib.a", "a.qvfront"}},
      {{"-p", "lib.a", "a.qvfront"}, "qvarc", {"m", "lib.a", "a.qvfront"}},
      {{"-v", "-rc", "lib.a", "a.qvfront"}, "qvarc", {"-v", "r", "lib.a", "a.qvfront"}},
      {{"rcs", "lib.a", "a.qvfront"}, "qvarc", {"r", "lib.a", "a.qvfront"}},
      {{"r", "lib.a", "a.qvfront", "t", "m"}, "qvarc", {"r", "lib.a", "a.qvfront", "t", "m"}},
      {{"rcs", "g.a", "a.qvfront"}, "olm-ar", {"rcs", "g.a", "a.qvfront"}},
      {{"--target", "18t404", "r", "g.a"}, "qvarc", {"r", "g.a"}},
      {{"t"}, "olm-ar", {"t"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(joinWords(c.args));
    Inst t;
    // The choice of archiver depends on what the files hold: with the GNU archive g.a the row goes
    // to olm-ar although a p-code file follows it.
    t.file("a.qvfront", pcodeText());
    t.file("g.a", gnuArchive());
    RunResult r = t.run("bin/qv8-ar", c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    StandinRun k = t.only();
    EXPECT_EQ(k.name, c.child);
    // The raw argument vector is compared, without the program name, and no command file may be in
    // play: a short list goes directly on the command line.
    Words argv = k.argv;
    if (!argv.empty()) argv.erase(argv.begin());
    EXPECT_EQ(argv, c.words);
    EXPECT_TRUE(k.atfiles.empty());
  }
}

TEST_F(Tools, ArchiverTargetErrorGoesOn) {
  Inst t;
  t.file("g.a", gnuArchive());
  // A bad target is reported, but the archiver still starts and succeeds, and the faulty option
  // does not reach it.
  RunResult r = t.run("bin/qv8-ar", {"--target=zz", "r", "g.a"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("(1195) invalid syntax for \"--target\" option"), std::string::npos)
      << r.err;
  EXPECT_EQ(t.only().words, (Words{"r", "g.a"}));
}

TEST_F(Tools, ArchiverLongCommandLine) {
  Inst t;
  t.file("a.qvfront", pcodeText());
  t.script(R"({"qvarc": {"status": 5}})");
  Words args = {"r", "lib.a", "a.qvfront"};
  // The names come to about 100 x 705 = 70,500 characters, long enough for the words to move into
  // a command file. The child then sees its own name and one argument, while the file holds the
  // list unchanged.
  for (int i = 0; i < 100; i++)
    args.push_back("m" + std::to_string(i) + std::string(700, 'x') + ".o");
  RunResult r = t.run("bin/qv8-ar", args);
  // The child's own status is passed on as it is, unlike the qv8 driver, which turns a child's 2
  // into 1.
  EXPECT_EQ(r.status, 5);
  StandinRun k = t.only();
  ASSERT_EQ(k.argv.size(), 2u);
  ASSERT_EQ(k.atfiles.size(), 1u);
  EXPECT_EQ(k.atfiles[0].words, args);
}

// ---- qv8 ----

TEST_F(Tools, LegacyDriverChoice) {
  // Covers which driver starts and which words are rewritten. Option names match in any case, a
  // chip inside a command file counts, and the last --bins decides. A directory after
  // --memorysummary is taken as its value, but -q is left as an option, and --jxi with --ext=jxi
  // yields a single --ccmode=jxi.
  const struct {
    Words args;
    std::string child;
    Words present, absent;
  } cases[] = {
      {{"--CHIP=18T404", "x.c"}, "korc18", {"--CHIP=18T404"}, {}},
      {{"--chip=16t202", "x.c"}, "korc", {"--chip=16t202"}, {}},
      {{"@args", "x.c"}, "korc18", {"--chip=18t404", "x.c"}, {"@args"}},
      {{"--bins=debug", "--chip=18t404", "x.c"}, "korc18d", {"x.c"}, {"--bins=debug"}},
      {{"--bins=debug", "--bins=release", "--chip=16t202"}, "korc", {}, {"--bins=release"}},
      {{"--chip=16t202", "--ext=jxi", "--jxi"}, "korc", {"--ccmode=jxi"}, {"--jxi", "--ext=jxi"}},
      {{"--chip=16t202", "--memorysummary", "d"},
       "korc",
       {"--summary=+xml", "--summarydir=d"},
       {"d"}},
      {{"--chip=16t202", "--memorysummary", "-q"}, "korc", {"--summary=+xml", "-q"}, {}},
      {{"--chip=16t202", "-E+e.txt", "-E"}, "korc", {"-E+e.txt", "-E"}, {}},
      {{"--chip=16t202", "--qvdebug=none", "x.c"}, "korc", {"x.c"}, {"--qvdebug=none"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(joinWords(c.args));
    Inst t;
    // Read just by the row with @args, where the chip comes from this file and its words must
    // replace the @args word.
    t.file("args", "-O2 --chip=18t404\n");
    RunResult r = t.run("kor/bin/qv8", c.args);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    StandinRun k = t.only();
    EXPECT_EQ(k.name, c.child);
    EXPECT_EQ(k.argv[0], t.ver + "/kor/bin/" + c.child);
    for (const std::string &w : c.present)
      EXPECT_EQ(countOf(k.words, w), 1u) << w;
    for (const std::string &w : c.absent)
      EXPECT_EQ(countOf(k.words, w), 0u) << w;
  }
}

TEST_F(Tools, LegacyDriverEcho) {
  Inst t;
  RunResult r = t.run("kor/bin/qv8", {"-v", "--chip=16t202", "x.c"});
  EXPECT_EQ(r.status, 0);
  StandinRun k = t.only();
  // The command line holds the program and one more argument, and the echo shows both, followed by
  // the expanded words in brackets, with -v still among them.
  ASSERT_EQ(k.argv.size(), 2u);
  EXPECT_EQ(r.out, k.argv[0] + " " + k.argv[1] + " [ -v --chip=16t202 x.c ]\n");
}

TEST_F(Tools, LegacyDriverErrorFile) {
  Inst t;
  t.script(R"({"korc": {"status": 2, "stderr": "korc complains\n"}})");
  RunResult r = t.run("kor/bin/qv8", {"-Eerr.txt", "--chip=16t202", "x.c"});
  EXPECT_EQ(r.status, 1);
  // The child gets the file name in the -E+ form although the user wrote -E, and exactly once.
  EXPECT_EQ(countOf(t.only().words, "-E+err.txt"), 1u);
  std::string log = qvtest_readFile(t.work + "/err.txt");
  // The driver's exit status is noted in the error file and kept out of standard output, while qv8
  // itself ends with 1.
  EXPECT_NE(log.find("exit status = 2"), std::string::npos) << log;
  EXPECT_EQ(r.out.find("exit status"), std::string::npos) << r.out;
  // The driver writes to the standard error qv8 had at start.
  EXPECT_EQ(r.err, "korc complains\n");
}

} // namespace
