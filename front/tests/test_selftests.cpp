// Program tests of the self-tests of qv8-cc on fixture installations:
// the hash list of --selfinit, the selectable items, a full run with its
// text and JUnit reports (read back with xmllint), each kind of failure,
// hostile device names, and a copy of the staged tree.
#include <regex>

#include "frontrun.h"

namespace {

// The tests lean on particular entries: 18t404 for the ROM range, 16t202 for the scripted C99
// failure and azq202 as the device that is passed over.
const char kDevices[] = "16t101,16t202,16t303,18t404,azw500,azq202";

// A fixture installation with its hash list written.
class SelfInst : public Inst {
public:
  // The constructor only hands the device list to the base. The hash list is made by init(), a
  // separate run, so a test that checks integrity must call it first and make sure it succeeded.
  explicit SelfInst(const std::string &devices = kDevices, Words more = {})
      : Inst(withDevices(devices, more)) {}
  RunResult init() { return run("bin/qv8-cc", {"--selfinit=" + ver}); }
  RunResult test(const std::string &list) { return run("bin/qv8-cc", {"--selftest=" + list}); }
  // The text report is returned as content, while xml() gives a path, because xmllint reads that
  // file itself.
  std::string report() { return qvtest_readFile(work + "/test_report.txt"); }
  std::string xml() const { return work + "/test_report.xml"; }

private:
  // Static because it runs while the base is still to be constructed. The list is taken by value,
  // so the insertion at its front leaves the caller's words alone.
  static Words withDevices(const std::string &devices, Words more) {
    more.insert(more.begin(), {"--devices", devices});
    return more;
  }
};

// The "pass"/"fail" rows of a text report: test name -> result.
std::map<std::string, std::string> reportRows(const std::string &report) {
  // Keyed by test name alone, so two rows with one name collapse into one. Comparing the size with
  // the report's own total therefore also demands distinct names.
  std::map<std::string, std::string> rows;
  // The second group must end in a non-blank, which cuts off the column padding: a row with group
  // docs, name check and result pass is stored as check -> pass.
  std::regex row("^(\\S+) +(.*\\S) +(pass|fail) +\\([0-9.]+\\)$");
  size_t at = 0;
  while (at < report.size()) {
    size_t nl = report.find('\n', at);
    std::string line = report.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    // A last line without a newline is still handled, and moving to the end of the text then stops
    // the loop.
    at = nl == std::string::npos ? report.size() : nl + 1;
    std::smatch m;
    // The columns take 15+1+70+1+7+1 = 95 characters before the time, and (0.00) adds 6, so a real
    // row has at least 101. The length test spares the regular expression the short lines of
    // program output.
    if (line.size() > 96 && std::regex_match(line, m, row)) rows[m[2]] = m[3];
  }
  return rows;
}

std::string xpath(const std::string &file, const std::string &expr) {
  // The exit status is dropped, so a broken report would show up just as an odd string; the
  // callers run xmllint --noout first. One newline is removed, the one xmllint adds, and those
  // belonging to the value stay.
  std::string out = qvtest_run({"/usr/bin/xmllint", "--xpath", expr, file}).out;
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(SelfTests, SelfinitWritesTheHashList) {
  SelfInst t;
  RunResult r = t.init();
  EXPECT_EQ(r.status, 0) << r.err;
  for (const std::string &line :
       {"Compiler installation found at: " + t.ver + "\n",
        std::string("Compiler installation identified as non-windows OS\n"),
        std::string("Generating installation integrity hashes...done\n"),
        "Compiler integrity hash file saved to: " + t.ver + "/manifest\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  // The list must be in the format sha256sum itself can check. It runs inside the installation
  // directory because relative names are resolved from there.
  EXPECT_EQ(qvtest_run({"/bin/sh", "-c", "sha256sum -c --quiet manifest"}, t.ver).status, 0);
  RunResult bad = t.run("bin/qv8-cc", {"--selfinit=/nonexistent"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "A valid compiler installation could not be found at: /nonexistent\n");
}

TEST(SelfTests, HelpListsTheRowsAndRunsNothing) {
  SelfInst t;
  RunResult r = t.test("help");
  EXPECT_EQ(r.status, 0);
  // A leading star here means that the printed row must carry a star in its mark column. The empty
  // name is a separator row, which is still expected with its padding.
  const char *const kRows[] = {"help",
                               "*verbose",
                               "batchverbose",
                               "xmlreport",
                               "*txtreport",
                               "*docs_readme",
                               "*docs_userguide",
                               "*docs",
                               "*integrity_manifest",
                               "*integrity_sha",
                               "integrity_detailedsha",
                               "*integrity_extra",
                               "*integrity",
                               "*build_devicesupport",
                               "*build_assembleKOR",
                               "*build_C90KOR",
                               "*build_C99KOR",
                               "*build_QVPRE",
                               "*build_lib",
                               "*build_OLM",
                               "*build",
                               "",
                               "all",
                               "none",
                               "default"};
  std::vector<std::string> lines;
  for (size_t p = 0, q; (q = r.out.find('\n', p)) != std::string::npos; p = q + 1)
    lines.push_back(r.out.substr(p, q - p));
  // Two heading lines and 25 rows make 27. Only text ended by a newline was counted as a line, and
  // the indexes below need them all.
  ASSERT_GE(lines.size(), 27u);
  EXPECT_EQ(lines[0], "     Option                    Description");
  EXPECT_EQ(lines[1], "");
  for (size_t i = 0; i < 25; i++) {
    // Adding 1 to the pointer steps over the star.
    std::string name = kRows[i][0] == '*' ? kRows[i] + 1 : kRows[i];
    char want[64];
    snprintf(want, sizeof want, "  %s  %-25s ", kRows[i][0] == '*' ? "*" : " ", name.c_str());
    // A prefix match, so the description stays free. The name is padded to 25 columns, so docs
    // cannot be satisfied by the row of docs_readme.
    EXPECT_EQ(lines[2 + i].rfind(want, 0), 0u) << lines[2 + i];
  }
  EXPECT_TRUE(t.runs().empty());
  EXPECT_FALSE(pathExists(t.work + "/test_report.txt"));
}

TEST(SelfTests, FullRunPassesAndReportsParse) {
  SelfInst t;
  ASSERT_EQ(t.init().status, 0);
  RunResult r = t.test("all");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  std::string report = t.report();
  auto rows = reportRows(report);
  // Guards the loop below: if the row pattern stopped matching, the map would be empty and each
  // later comparison of results would pass without checking anything.
  EXPECT_GT(rows.size(), 40u);
  for (auto &[name, result] : rows)
    EXPECT_EQ(result, "pass") << name;
  char head[160];
  snprintf(head, sizeof head, "%-15s %-70s %-7s %s\n", "GROUP", "TEST NAME", "RESULT", "TIME");
  // The total in the heading is built from the parsed rows, so the report has to agree with
  // itself, and rfind at position 0 requires this text at the very start.
  EXPECT_EQ(report.rfind("Test suite QV8-CC self test results. Total tests: " +
                             std::to_string(rows.size()) + "; 0 failed\n\n" + head,
                         0),
            0u)
      << report;
  // The XPath reads below mean something only on a well-formed file, hence the assertion.
  ASSERT_EQ(qvtest_run({"/usr/bin/xmllint", "--noout", t.xml()}).status, 0);
  EXPECT_EQ(xpath(t.xml(), "string(/testsuite/@tests)"), std::to_string(rows.size()));
  EXPECT_EQ(xpath(t.xml(), "count(//testcase)"), std::to_string(rows.size()));
  EXPECT_EQ(xpath(t.xml(), "string(/testsuite/@failures)"), "0");
  // What the programs were asked: the 18-series gets its ROM range, the
  // library test adds and extracts, the skipped device is never built.
  bool rom18 = false, add = false, extract = false;
  for (const StandinRun &s : t.runs()) {
    std::string words = joinWords(s.words);
    EXPECT_EQ(words.find("azq202"), std::string::npos) << words;
    bool rom = words.find("--rom=default,0-100") != std::string::npos;
    // For 18t404 one run with the range is enough, since other runs may go without it. A run that
    // does not name that chip must never have it.
    if (words.find("--chip=18t404") != std::string::npos)
      rom18 |= rom;
    else
      EXPECT_FALSE(rom) << words;
    // Told apart by key and length: adding is r, library and one member, three words; extracting
    // is x and the library, two words.
    if (s.name == "qvarc") {
      add |= s.words.size() == 3 && s.words[0] == "r";
      extract |= s.words.size() == 2 && s.words[0] == "x";
    }
  }
  EXPECT_TRUE(rom18 && add && extract);
}

TEST(SelfTests, SelectionPicksTheRows) {
  SelfInst t;
  ASSERT_EQ(t.init().status, 0);
  struct Case {
    const char *list;
    // With an empty list the test settles for more than three rows and no build group, as for
    // -build, which takes one group away from the defaults.
    std::vector<std::string> only; // the tests run, or empty: see below
    bool anyBuild;
  } const kCases[] = {
      {"none,integrity_sha,txtreport", {"SHA256 check"}, false},
      {"none,docs,txtreport", {"check if readme file exists", "check if user guide exists"}, false},
      {"-build", {}, false},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.list);
    // The cases share one installation, so a report left by the case before could be read as this
    // one's.
    unlink((t.work + "/test_report.txt").c_str());
    RunResult r = t.test(c.list);
    EXPECT_EQ(r.status, 0) << r.out;
    auto rows = reportRows(t.report());
    if (!c.only.empty()) {
      // The size is compared before the loop because indexing the map adds an empty entry for a
      // name that is absent, which then fails against pass.
      EXPECT_EQ(rows.size(), c.only.size());
      for (const std::string &name : c.only)
        EXPECT_EQ(rows[name], "pass");
    } else {
      EXPECT_GT(rows.size(), 3u);
    }
    // The group is the first column and is padded, so a build row would start with the word and a
    // blank straight after a newline.
    EXPECT_EQ(t.report().find("\nbuild "), std::string::npos);
  }
  // Checked once over all cases: no program was given a chip, so none of the selections led to a
  // compile.
  for (const StandinRun &s : t.runs())
    EXPECT_EQ(joinWords(s.words).find("--chip"), std::string::npos);
}

TEST(SelfTests, EachFailureIsNamedInTheReport) {
  struct Case {
    const char *what, *list, *script, *shell, *text;
  } const kCases[] = {
      {"stray file", "none,integrity_extra,txtreport", "", "touch qv8/v2.40/junk",
       "found unexpected file \"junk\""},
      {"altered file", "none,integrity_sha,txtreport", "",
       "echo x >>qv8/v2.40/bin/deviceSupport.xml", "Verification failed"},
      {"no docs", "none,docs,txtreport", "", "rm -r qv8/v2.40/docs",
       "Could not find and README documentation"},
      {"compile fails", "none,build_C99KOR,txtreport",
       R"({"korc": {"by_chip": {"16t202": {"status": 1}}}})", "", "failed C99 compile for 16t202"},
      {"one macro", "none,build_QVPRE,txtreport", R"({"korc": {"defines": ["__QV8__ 1"]}})", "",
       "__QV not defined"},
      {"missing directory", "none,build_QVPRE,txtreport",
       R"({"korc": {"search": ["/nonexistent/inc"]}})", "",
       "include search path does not exists: /nonexistent/inc"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.what);
    SelfInst t;
    // The hashes are taken from the intact tree before the damage is done. In the other order the
    // list would include the stray or altered file and the integrity cases would pass.
    ASSERT_EQ(t.init().status, 0);
    if (*c.script) t.script(c.script);
    if (*c.shell) {
      ASSERT_EQ(qvtest_run({"/bin/sh", "-c", c.shell}, t.root).status, 0);
    }
    RunResult r = t.test(c.list);
    EXPECT_EQ(r.status, 1);
    std::string report = t.report();
    EXPECT_NE(report.find(c.text), std::string::npos) << report;
    EXPECT_NE(report.find(" 0 failed"), 0u);
    // The result column is 7 wide and a blank follows, so fail is trailed by 3+1 = 4 blanks before
    // the time's parenthesis.
    EXPECT_NE(report.find("fail    ("), std::string::npos) << report;
  }
}

TEST(SelfTests, HostileDeviceNames) {
  // The first name holds characters special to XML and the end mark of a CDATA section. The second
  // would create a file PWNED if a shell ever expanded it. Neither has a comma, which separates
  // the devices.
  const std::string odd = "16t9\"<&]]>x", shell = "16t8$(touch PWNED)";
  SelfInst t(odd + "," + shell);
  ASSERT_EQ(t.init().status, 0);
  // Just the first name is scripted to fail, and its output carries a CDATA end mark and a control
  // character. The second device must pass, hence the single failure counted below.
  t.script(
      R"({"korc": {"by_chip": {"16t9\"<&]]>x": {"status": 1, "stdout_bytes": "out ]]> \u0001 \u00ff end"}}}})");
  RunResult r = t.test("none,build_C90KOR,xmlreport,txtreport");
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(qvtest_run({"/usr/bin/xmllint", "--noout", t.xml()}).status, 0)
      << qvtest_readFile(t.xml());
  // The odd device comes first in the list and C90 is the one build item selected, so its case is
  // the first in the report.
  EXPECT_EQ(xpath(t.xml(), "string(//testcase[1]/@name)"), "C90 compile for device " + odd);
  EXPECT_NE(xpath(t.xml(), "string(//testcase[1]/failure)").find("]]>"), std::string::npos);
  EXPECT_EQ(xpath(t.xml(), "count(//failure)"), "1");
  // A command run by accident would leave its file in the directory it was started from, so the
  // likely ones are searched.
  for (const std::string &dir : {t.work, t.root, t.ver, t.ver + "/kor/bin"})
    EXPECT_FALSE(pathExists(dir + "/PWNED"));
}

TEST(SelfTests, StagedTreeChecksItself) {
  std::string root = qvtest_tempDir();
  // Works on a copy because --selfinit writes the manifest into the tree it describes. Copying the
  // parent of the stage directory keeps the v2.40 level that the path below needs.
  ASSERT_EQ(qvtest_run({"/bin/cp", "-r", std::string(QV_STAGE_DIR) + "/..", root + "/qv8"}).status,
            0);
  std::string cc = root + "/qv8/v2.40/bin/qv8-cc";
  // No directory is given here, unlike in init(), so qv8-cc has to find the installation it
  // belongs to by itself.
  RunResult init = qvtest_run({cc, "--selfinit"}, root);
  EXPECT_EQ(init.status, 0) << init.err;
  RunResult r =
      qvtest_run({cc, "--selftest=none,docs,integrity,build_devicesupport,txtreport"}, root);
  EXPECT_EQ(r.status, 0) << r.out << qvtest_readFile(root + "/test_report.txt");
  qvtest_removeTree(root);
}

} // namespace
