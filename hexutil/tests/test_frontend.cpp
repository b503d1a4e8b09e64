// The front end's hand-over to the legacy utility, through a test double.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "frontend.h"
#include "ihex/qvmerge.h"
#include "strcache.h"
#include "tests/run_program.h"
#include "vector.h"

// Checks qvmerge at two levels. The first test plants a double in qvmerge_legacyHook, which stores
// what it is given here and returns 7, a status the front end must pass on. The second drives the
// engine in-process inside a temporary directory, then starts the staged program there with the
// same texts and compares the files.
static std::vector<std::string> received;

static int legacyDouble(int count, char **vector) {
  received.assign(vector, vector + count);
  return 7;
}

TEST(QvmergeFrontEnd, LegacyGetsTheOtherArgumentsInOrder) {
  qvmerge_legacyHook = legacyDouble;
  Vector *args = vec_new(4);
  // The option is in upper case and not first, so the match must ignore case and keep the order of
  // the rest.
  for (const char *a : {"in.hex", "--LEGACY", "-O", "out.hex"})
    vec_add(args, cache_string(a));
  EXPECT_EQ(qvmerge_frontEnd(args, "qvmerge"), 7);
  EXPECT_EQ(received, (std::vector<std::string>{"qvmerge", "in.hex", "-O", "out.hex"}));
  vec_destroy(args);
}

// The compiler driver's calls: reset, add and run, twice in one process,
// must give the output and log that a fresh qvmerge process gives.
TEST(QvmergeEngine, SecondRunInProcessEqualsAFreshProcess) {
  char tmpl[] = "/tmp/qvmerge-twice-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  qvtest_writeFile("a.hex", ":020010001234A8\n:01006000019E\n:00000001FF\n");
  const std::vector<std::string> texts = {"a.hex",
                                          "-SERIAL=0102+1@20r2",
                                          "-FILL=w1:0xFF@0x30:0x33",
                                          "-FIND=0102@0-100",
                                          "-CK=0-3F@40+FFFFFFFFg-5w-4p04C11DB7oFFFFFFFF",
                                          "-LOGFILE=o.log",
                                          "-Oo.hex"};
  Vector *v = vec_new(8);
  for (const std::string &t : texts)
    vec_add(v, cache_string(t.c_str()));
  std::string hex[2], log[2];
  for (int run = 0; run < 2; run++) {
    // The reset drops the arguments of the previous round; otherwise the count below would be
    // twice texts.size() in the second round.
    ASSERT_TRUE(qvmerge_reset());
    ASSERT_TRUE(qvmerge_addArgVector(v));
    EXPECT_EQ(qvmerge_argCount(), texts.size());
    ASSERT_TRUE(qvmerge_run(1));
    // Both rounds write the same file names, so the contents are read before the next round
    // replaces them.
    hex[run] = qvtest_readFile("o.hex");
    log[run] = qvtest_readFile("o.log");
  }
  vec_destroy(v);
  std::vector<std::string> argv = {std::string(QV_STAGE_DIR) + "/kor/bin/qvmerge"};
  argv.insert(argv.end(), texts.begin(), texts.end());
  RunResult r = qvtest_run(argv);
  EXPECT_EQ(r.status, 0) << r.err;
  std::string freshHex = qvtest_readFile("o.hex"), freshLog = qvtest_readFile("o.log");
  EXPECT_NE(freshHex.find(":04004000"), std::string::npos); // the checksum record is there
  EXPECT_NE(freshLog.find(" Checksum 0 ("), std::string::npos);
  EXPECT_EQ(hex[0], freshHex);
  EXPECT_EQ(hex[1], freshHex);
  EXPECT_EQ(log[1], freshLog);
  for (const char *n : {"a.hex", "o.hex", "o.log"})
    unlink(n);
  // Go back first, so that the directory being removed is no longer the current one.
  ASSERT_EQ(chdir(here), 0);
  rmdir(dir.c_str());
}
