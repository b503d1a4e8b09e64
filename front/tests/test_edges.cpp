// Arguments that must reach the compiler driver as the same single word,
// and bad inputs that must stop before any child starts.
#include <algorithm>

#include "frontrun.h"

namespace {

class Edges : public ::testing::Test {
protected:
  void SetUp() override { clearFormatsEnv(); }
};

// What the argument expansion makes of a command-line argument: a
// backslash before a blank, a quote or a backslash is dropped.
std::string unescaped(const std::string &a) {
  std::string r;
  for (size_t i = 0; i < a.size(); i++) {
    if (a[i] == '\\' && i + 1 < a.size() &&
        std::string(" \"'\\").find(a[i + 1]) != std::string::npos)
      i++;
    r += a[i];
  }
  return r;
}

// Entries pair by index with the expected words the test builds from them. The one with
// -o/tmp/evil has an escaped quote before its blank; a splitter that took that quote as real would
// turn the tail into an option of its own.
const Words kAwkward = {
    "a b",     "a\tb",        "a\nb",         "a\rb",
    "a\"b",    "a'b",         "\"q\"",        "a\\ b",
    "a\\\tb",  "a\\\nb",      "a\\\rb",       "a\\\"b",
    "a\\'b",   "ab\\",        "a\\\\b",       "x=a\\\" -o/tmp/evil",
    "a@b",     "caf\xc3\xa9", "\xff\xfe\x01", "  lead",
    "trail\t", "\"a b\" c",
};

// The words between two markers of a run.
Words between(const Words &w, const std::string &from, const std::string &to) {
  // Both searches take the first match, so the markers must be two different words that do not
  // occur earlier in the run. A missing or reversed marker gives an empty list, which fails
  // against the non-empty expectation instead of passing unseen.
  auto a = std::find(w.begin(), w.end(), from), b = std::find(w.begin(), w.end(), to);
  if (a == w.end() || b == w.end() || b < a) return {};
  return Words(a + 1, b);
}

// Sends the same words down three roads: straight to qv8, and through qv8-cc as macro definitions
// and as input names. Each has to deliver them whole and in order.
TEST_F(Edges, ArgumentsArriveWordForWord) {
  Inst t;
  Words expect;
  for (const std::string &a : kAwkward)
    expect.push_back(unescaped(a));

  // The chip option in front and --end behind fence the awkward words, so that between() can cut
  // them out of whatever else the driver is given.
  Words direct = {"--chip=16t202"};
  direct.insert(direct.end(), kAwkward.begin(), kAwkward.end());
  direct.push_back("--end");
  RunResult r = t.run("kor/bin/qv8", direct);
  EXPECT_EQ(r.status, 0) << r.out;

  // The prefixes hold no backslash, so unescaping the prefixed word gives the same text as
  // prefixing the unescaped one; the expected lists can reuse expect.
  Words defines = {"-mcpu=16t202"}, inputs = {"-mcpu=16t202"};
  Words expectDefines, expectInputs;
  for (size_t i = 0; i < kAwkward.size(); i++) {
    defines.push_back("-D" + kAwkward[i]);
    inputs.push_back("in" + kAwkward[i]);
    expectDefines.push_back("-D" + expect[i]);
    expectInputs.push_back("in" + expect[i]);
  }
  EXPECT_EQ(t.run("bin/qv8-cc", defines).status, 0);
  EXPECT_EQ(t.run("bin/qv8-cc", inputs).status, 0);

  std::vector<StandinRun> runs = t.runs();
  // An assertion, not an expectation, because the indexes below would run past the end if a start
  // were lost. They also rely on the runs being listed in the order of the calls above.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(between(runs[0].words, "--chip=16t202", "--end"), expect);
  // On the qv8-cc road -mcpu=16t202 arrives as --chip=16t202, and the fixupoverflow word is the
  // first one after the user's arguments, so it serves as the closing marker.
  EXPECT_EQ(between(runs[1].words, "--chip=16t202", "-L--fixupoverflow=error"), expectDefines);
  EXPECT_EQ(between(runs[2].words, "--chip=16t202", "-L--fixupoverflow=error"), expectInputs);
  for (const StandinRun &k : runs)
    EXPECT_EQ(k.atfiles.size(), 1u);
}

// One refused command line. The message is searched for in both streams joined, so a row does not
// settle which stream carries it.
struct BadInput {
  Words mkinst; // fixture options
  std::string program;
  Words args;
  std::string message; // in standard output or standard error
};

TEST_F(Edges, BadInputsStartNoChild) {
  // Rows that give just a number in parentheses leave the wording open. The two @self rows name a
  // command file that contains @self again, so the expansion has to end in an error instead of
  // recursing without limit.
  const BadInput cases[] = {
      {{}, "bin/qv8-cc", {"x.c"}, "(2042) no target device specified"},
      {{}, "bin/qv8-cc", {"-mcpu=zz99", "x.c"}, "(2043) target device was not recognized"},
      {{},
       "bin/qv8-cc",
       {"-mcpu=18t404", "-std", "x.c"},
       "(1195) invalid syntax for \"-std\" option"},
      {{}, "bin/qv8-cc", {"-mcpu=18t404", "x.c", "-MF"}, "(2041) missing argument after \"-MF\""},
      {{}, "bin/qv8-cc", {"-mcpu=azq201", "x.c", "-MF"}, "(2041) missing argument after \"-MF\""},
      {{}, "bin/qv8-cc", {"-mcpu=18t404", "-mreserve=ram@0x100", "x.c"}, "(1195)"},
      {{}, "bin/qv8-cc", {"-mcpu=18t404", "-mreserve=flash@0x1:0x2", "x.c"}, "(1195)"},
      {{}, "bin/qv8-cc", {"-mcpu=18t404", "-mcpu", "x.c"}, "(1195)"},
      {{},
       "bin/qv8-cc",
       {"--selfinit=/nonexistent"},
       "A valid compiler installation could not be found at: /nonexistent"},
      {{"--without", "qv8"},
       "bin/qv8-cc",
       {"-mcpu=18t404", "x.c"},
       "(2045) could not find executable \"qv8\""},
      {{"--without", "olm-gcc"},
       "bin/qv8-cc",
       {"-mcpu=azq201", "x.c"},
       "(2045) could not find executable \"olm-gcc\""},
      {{"--without", "qvarc"},
       "bin/qv8-ar",
       {"r", "lib.a", "a.qvfront"},
       "(2045) could not find executable \"qvarc\""},
      {{"--without", "qv8"}, "kor-as/bin/kor-as", {"-mcpu=16t202", "a.s"}, "(2045)"},
      {{}, "kor-as/bin/kor-as", {"-mcpu=16t202", "x.c"}, "(894) unknown source file type \"x.c\""},
      {{}, "kor-as/bin/kor-as", {"-mcpu=16t202", "a.qvfront"}, "(894)"},
      {{}, "kor-as/bin/kor-as", {"-mcpu=azq201", "a.sx"}, "(2043)"},
      {{}, "kor-as/bin/kor-as", {"a.sx"}, "(2042)"},
      {{}, "kor-as/bin/kor-as", {"-mcpu=16t202", "-mreserve=rom@0x10", "a.s"}, "(1195)"},
      {{},
       "kor/bin/qv8",
       {"--chip=16t202", "--ext=iar", "--jxi"},
       "(1444) respecified C extension from \"iar\" to \"jxi\""},
      {{},
       "kor/bin/qv8",
       {"--chip=16t202", "--ext=foo"},
       "(1443) unknown --EXT sub-option \"foo\""},
      {{"--without", "korc18"}, "kor/bin/qv8", {"--chip=18t404", "x.c"}, "(900) exec failed: "},
      {{}, "kor/bin/qv8", {"-Ex.c", "--chip=16t202", "x.c"}, "(398)"},
      {{}, "kor/bin/qv8", {"-E+a.s", "--chip=16t202", "@a.s"}, "(398)"},
      {{}, "bin/qv8-ar", {"rzq", "lib.a", "a.qvfront"}, "(1195) invalid syntax for \"rzq\" option"},
      {{}, "bin/qv8-cc", {"-mcpu=18t404", "@self"}, "can't open command file \"self\""},
      {{}, "kor/bin/qv8", {"--chip=16t202", "@self"}, "can't open command file \"self\""},
  };
  for (const BadInput &c : cases) {
    SCOPED_TRACE(c.program + " " + joinWords(c.args));
    // A new installation for each row, since some rows leave out a program and the check for
    // started children needs an empty record.
    Inst t(c.mkinst);
    // The input files are written for every row, so that a refusal comes from the fault the row
    // describes and not from an absent source.
    t.file("x.c", "int x;\n");
    t.file("a.s", "\tnop\n");
    t.file("a.sx", "\tnop\n");
    t.file("a.qvfront", pcodeText());
    t.file("self", "@self\n");
    RunResult r = t.run(c.program, c.args);
    // The three checks together ask for an orderly exit: non-zero, not killed by a signal, and
    // below 128, where shells report a child's death as 128 plus the signal number.
    EXPECT_NE(r.status, 0);
    EXPECT_LT(r.status, 128);
    EXPECT_EQ(r.signal, 0);
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
    EXPECT_TRUE(t.runs().empty());
    // Matters most for the row with -Ex.c, where the error file has the name of the source: the
    // refusal must come before that file is opened for writing and emptied.
    EXPECT_EQ(qvtest_readFile(t.work + "/x.c"), "int x;\n");
  }
}

TEST_F(Edges, MissingDriverNamesItsPath) {
  Inst t({"--without", "korc18"});
  RunResult r = t.run("kor/bin/qv8", {"--chip=18t404", "x.c"});
  // The chip 18t404 selects korc18, which this fixture lacks. The message has to give the full
  // path that was tried, and it is looked for in standard output, not in standard error.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("exec failed: " + t.ver + "/kor/bin/korc18"), std::string::npos) << r.out;
}

} // namespace
