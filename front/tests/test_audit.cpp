// Program tests of the staged qvaudit: hash lists that sha256sum reads the
// same way, failures, the parallel split of a check into child runs (seen
// through strace), the hash list kept inside the tree, and the usage texts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "../../common/tests/run_program.h"

namespace {

// Runs the staged qvaudit as a child process in a temporary directory and judges it by exit
// status, output and the files it leaves. SetUp makes dir_, helpers fill it with a tree T and
// usually a hash list m, and audit() starts the program there, so relative names such as m and T
// resolve; TearDown removes the directory. To see how a check is split, childRanges() repeats it
// under strace and collects the line ranges handed to child runs, which expectCover() then tests
// for gaps and overlaps. A test that needs further options must set extra_ before it calls
// childRanges().
const std::string kAudit = std::string(QV_STAGE_DIR) + "/bin/qvaudit";
// repeatedManifest() pairs this with the empty file T/e, so checks of such a list pass only while
// that file stays empty.
const std::string kEmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// The command goes through a shell so that redirections, pipes and quoting work. In a pipeline the
// status is that of the last command.
RunResult sh(const std::string &cmd, const std::string &cwd) {
  return qvtest_run({"/bin/sh", "-c", cmd}, cwd);
}

class Audit : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = qvtest_tempDir();
    // A fatal failure here keeps the test body from running. With an empty dir_, path("m") would
    // be /m.
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { qvtest_removeTree(dir_); }
  std::string path(const std::string &n) const { return dir_ + "/" + n; }
  // A small tree T: nested directories, an empty file, a blank in a name.
  void smallTree() {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(sh("mkdir -p T/d1/d2 && echo hi >T/a && : >T/empty && echo x >'T/d1/b c' && echo y "
                 ">T/d1/d2/z",
                 dir_)
                  .status,
              0);
  }
  // args is a copy, so the program name can be put in front. No shell is involved, and blanks in
  // an argument need no quoting.
  RunResult audit(std::vector<std::string> args, const std::vector<std::string> &env = {}) {
    args.insert(args.begin(), kAudit);
    return qvtest_run(args, dir_, env);
  }
  // A manifest of n lines that all list the empty file T/e.
  void repeatedManifest(unsigned n) {
    ASSERT_EQ(sh("mkdir -p T && : >T/e", dir_).status, 0);
    std::string m;
    // Repeating one file gives a list of the wanted length without creating n files. The names are
    // relative to --instdir.
    for (unsigned i = 0; i < n; i++)
      m += kEmptyDigest + " *./e\n";
    qvtest_writeFile(path("m"), m);
  }
  // The --check= ranges of the children a check under strace started.
  std::vector<std::pair<unsigned, unsigned>> childRanges(const std::vector<std::string> &env,
                                                         int *status) {
    // -f follows the child processes, and extra_ is pasted in unquoted, so it may hold several
    // options.
    std::string cmd = "strace -f -qq -e trace=execve -o trace.txt " + kAudit +
                      " -c --manifest=m --instdir=T" + (extra_.empty() ? "" : " " + extra_);
    // strace exits with the status of the program it traces, so *status is qvaudit's own.
    RunResult r = qvtest_run({"/bin/sh", "-c", cmd}, dir_, env);
    *status = r.status;
    std::vector<std::pair<unsigned, unsigned>> ranges;
    std::string t = qvtest_readFile(path("trace.txt"));
    // The first number is matched but not kept: --check=3,564,751 yields the pair (564, 751).
    // strace prints arguments in quotes, and the closing quote ensures that the last number is
    // complete. A check without children matches nothing and gives an empty list.
    std::regex re("--check=[0-9]+,([0-9]+),([0-9]+)\"");
    for (std::sregex_iterator i(t.begin(), t.end(), re), e; i != e; ++i)
      ranges.push_back({(unsigned)std::stoul((*i)[1]), (unsigned)std::stoul((*i)[2])});
    return ranges;
  }
  // The ranges must be non-empty, consecutive and cover 0..n-1 once.
  static void expectCover(const std::vector<std::pair<unsigned, unsigned>> &r, unsigned n) {
    // next is the lowest line not yet covered: for (0,149) and (150,299) it goes 0, 150, 300. An
    // empty list means the check was not split, so n is not compared.
    unsigned next = 0;
    for (auto [a, b] : r) {
      EXPECT_EQ(a, next);
      EXPECT_LE(a, b);
      next = b + 1;
    }
    EXPECT_EQ(next, r.empty() ? 0u : n);
  }
  std::string dir_, extra_;
};

TEST_F(Audit, RoundTripAgreesWithSha256sum) {
  smallTree();
  RunResult g = audit({"-g", "--manifest=" + path("m"), "--instdir=T"});
  ASSERT_EQ(g.status, 0) << g.err;
  // Both lists are sorted because the order in which the two programs walk the tree is not under
  // test.
  RunResult want = sh("cd T && find . -type f -exec sha256sum -b {} + | sort", dir_);
  EXPECT_EQ(sh("sort m", dir_).out, want.out);
  EXPECT_EQ(sh("cd T && sha256sum -c --quiet ../m", dir_).status, 0);
  RunResult c = audit({"-v", "-c", "--manifest=m", "--instdir=T"});
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_NE(c.out.find("Verification passed"), std::string::npos);
}

TEST_F(Audit, EachFaultFailsTheCheck) {
  const char *const kFaults[] = {
      "printf 'hj\\n' >T/a", // one changed byte
      "rm T/d1/d2/z",        // a removed file
      "echo 0123abcd >>m",   // a line without a blank
      "echo out >outside && sha256sum -b outside | sed 's/\\*/*..\\//' >>m", // a line leaving the
                                                                             // tree
      "sed -n 1p m | sed 's/\\*\\./*\\/tmp\\/..\\/etc/' >m2 && mv m2 m",     // an absolute name
      "mkfifo T/p && sed -n 1p m | sed 's/\\*.*/*.\\/p/' >>m",               // a pipe, never read
  };
  for (const char *fault : kFaults) {
    SCOPED_TRACE(fault);
    // A fresh T, and m rewritten by -g, keep one fault from carrying over to the next.
    qvtest_removeTree(path("T"));
    smallTree();
    ASSERT_EQ(audit({"-g", "--manifest=m", "--instdir=T"}).status, 0);
    ASSERT_EQ(sh(fault, dir_).status, 0);
    RunResult c = audit({"-v", "-c", "--manifest=m", "--instdir=T"});
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.out.find("Verification failed"), std::string::npos);
  }
}

TEST_F(Audit, ThreeThousandFilesAreSplitIntoSixteenChildren) {
  ASSERT_EQ(mkdir(path("T").c_str(), 0755), 0);
  // Contents differ from file to file, so a digest matched to the wrong line would show.
  for (int i = 0; i < 3000; i++)
    qvtest_writeFile(path("T/f" + std::to_string(i)), std::to_string(i));
  ASSERT_EQ(audit({"-g", "--manifest=m", "--instdir=T"}).status, 0);
  int status;
  // 3000 lines over 16 children are 187 each with 8 left over, so a first range of 188 lines is
  // 0-187 and the next starts at 188.
  auto ranges = childRanges({"bamboo_capability_Cores=4"}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ranges.size(), 16u);
  expectCover(ranges, 3000);
  // A changed file at either side of a range boundary fails the check.
  std::vector<std::string> lines;
  {
    std::string m = qvtest_readFile(path("m"));
    for (size_t p = 0, q; (q = m.find('\n', p)) != std::string::npos; p = q + 1)
      lines.push_back(m.substr(p, q - p));
  }
  for (unsigned line : {0u, 187u, 188u, 2999u}) {
    SCOPED_TRACE(line);
    // The index is a position in the hash list, not the number in the file name. The name is what
    // follows the '*'.
    std::string name = path("T/" + lines[line].substr(lines[line].find('*') + 1));
    std::string old = qvtest_readFile(name);
    qvtest_writeFile(name, old + "!");
    EXPECT_EQ(audit({"-c", "--manifest=m", "--instdir=T"}, {"bamboo_capability_Cores=4"}).status,
              1);
    // Restored so that the next round has a single changed file.
    qvtest_writeFile(name, old);
  }
}

TEST_F(Audit, TaskCountFollowsLinesAndProcessors) {
  struct Case {
    unsigned lines;
    const char *env, *extra;
    // Zero means the check started no child. The last case asks for 500 tasks but has 40 lines, so
    // it gets one child a line.
    size_t children;
  } const kCases[] = {
      {5000, "bamboo_capability_Cores=4", "", 16},
      {50, "bamboo_capability_Cores=4", "", 0},
      {40, "bamboo_capability_Cores=64", "", 0},
      {300, "bamboo_capability_Cores=4", "--tasks=1", 0},
      {40, "bamboo_capability_Cores=4", "--tasks=500", 40},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(std::to_string(c.lines) + " " + c.env + " " + c.extra);
    repeatedManifest(c.lines);
    extra_ = c.extra;
    int status;
    auto ranges = childRanges({c.env}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ranges.size(), c.children);
    expectCover(ranges, c.lines);
    for (auto [a, b] : ranges) {
      // 5000 lines over 16 children give even = 312, so sizes of 312 and 313 pass. The division
      // stays inside the loop because ranges may be empty.
      unsigned size = b - a + 1, even = c.lines / (unsigned)ranges.size();
      EXPECT_TRUE(size == even || size == even + 1) << a << "-" << b;
    }
  }
}

TEST_F(Audit, TracedChildrenTraceIntoFilesOfTheirOwn) {
  repeatedManifest(300);
  ASSERT_EQ(mkdir(path("tr").c_str(), 0755), 0);
  std::vector<std::string> args = {"-c", "--manifest=m", "--instdir=T"};
  args.push_back("--qvdebug=on,out:" + path("tr/run.out"));
  RunResult r = audit(args, {"bamboo_capability_Cores=2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Two children halve the 300 lines, and each names its trace after its range, beside the
  // parent's run.out. tr turns newlines into blanks, hence the blank at the end.
  EXPECT_EQ(sh("ls tr | tr '\\n' ' '", dir_).out, "qvaudit_0-149.out qvaudit_150-299.out run.out ");
}

TEST_F(Audit, ManifestInsideTheTreeIsLeftOut) {
  smallTree();
  // Without --manifest the list lands in T/manifest. The second run finds the first one's list
  // already in the tree and must not hash it.
  ASSERT_EQ(audit({"-g", "--instdir=T"}).status, 0);
  ASSERT_EQ(audit({"-g", "--instdir=T"}).status, 0);
  EXPECT_EQ(audit({"-c", "--instdir=T"}).status, 0);
  EXPECT_EQ(qvtest_readFile(path("T/manifest")).find("manifest"), std::string::npos);
  // ls -A also shows dot files, so a leftover temporary file would fail this.
  EXPECT_EQ(sh("ls -A T | tr '\\n' ' '", dir_).out, "a d1 empty manifest ");
}

TEST_F(Audit, UsageAndArgumentErrors) {
  smallTree();
  // err is compared whole, while usage tells whether the option table is printed on standard
  // output. In the first case -h wins over the clash of -g and -c.
  struct Case {
    std::vector<std::string> args;
    int status;
    bool usage;
    const char *err;
  } const kCases[] = {
      {{"-h", "-g", "-c", "--instdir=T"}, 0, true, ""},
      {{"-g", "-c", "--instdir=T"},
       1,
       true,
       "Both the generate -g and check -c options were provided. Only one can be accepted\n"},
      {{"-g"},
       1,
       true,
       "Missing installation directory. Please specify the tool path with the option: "
       "--instdir=path\n"},
      {{"--instdir=T"},
       1,
       true,
       "Missing generate -g or check -c options. One of them must be provided\n"},
      {{"--check=1,2", "--instdir=T"}, 1, false, "Invalid syntax for option: --check\n"},
      {{"--check=0,1,2x", "--instdir=T"}, 1, false, "Invalid syntax for option: --check\n"},
      {{"-g", "--instdir=nodir"}, 1, false, "There was a problem generating the manifest file\n"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    RunResult r = audit(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out.find("  -g                           Generate a manifest") != std::string::npos,
              c.usage)
        << r.out;
  }
}

} // namespace
