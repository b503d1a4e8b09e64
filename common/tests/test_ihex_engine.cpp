// The hex engine's programming interface as the compiler driver calls it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "ihex/qvmerge.h"
#include "strcache.h"
#include "vector.h"

namespace {

// Gives the whole file as text, or "<missing>" when it cannot be opened, so that an absent file
// differs from an empty one.
std::string readFile(const std::string &path) {
  std::string s;
  FILE *f = fopen(path.c_str(), "r");
  if (!f) return "<missing>";
  int c;
  while ((c = fgetc(f)) != EOF)
    s += (char)c;
  fclose(f);
  return s;
}

// Gives each test its own directory with a.hex: one record holding 12 34 at address 0x10, then the
// end record.
struct Engine : ::testing::Test {
  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/qvengine-XXXXXX";
    dir = mkdtemp(tmpl);
    FILE *f = fopen((dir + "/a.hex").c_str(), "w");
    fputs(":020010001234A8\n:00000001FF\n", f);
    fclose(f);
  }
  // rmdir removes only an empty directory, so a test that writes a file under another name must
  // add it to this list.
  void TearDown() override {
    for (const char *n : {"a.hex", "o.hex", "o.log"})
      unlink((dir + "/" + n).c_str());
    rmdir(dir.c_str());
  }
  // The caller releases the vector with vec_destroy. The texts pass through cache_string because
  // the strings in the initializer list end with the call.
  Vector *args(std::initializer_list<std::string> texts) {
    Vector *v = vec_new(8);
    for (const std::string &t : texts)
      vec_add(v, cache_string(t.c_str()));
    return v;
  }
};

} // namespace

TEST_F(Engine, RunTwiceAfterResetGivesTheSameOutput) {
  std::string a = dir + "/a.hex", o = dir + "/o.hex";
  Vector *v = args({a, "-SERIAL=0102+1@20r2", "-FILL=w1:0xFF@0x30:0x33", "-O" + o});
  ASSERT_TRUE(qvmerge_reset());
  ASSERT_TRUE(qvmerge_addArgVector(v));
  ASSERT_TRUE(qvmerge_run(1));
  std::string first = readFile(o);
  EXPECT_EQ(first.substr(0, 16), ":020010001234A8\n");
  // The engine keeps its state between calls, so a reset comes before each new set of arguments.
  ASSERT_TRUE(qvmerge_reset());
  ASSERT_TRUE(qvmerge_addArgVector(v));
  ASSERT_TRUE(qvmerge_run(1));
  EXPECT_EQ(readFile(o), first);
  vec_destroy(v);
}

TEST_F(Engine, RefusedCalls) {
  qvmerge_reset();
  EXPECT_FALSE(qvmerge_run(0));
  EXPECT_FALSE(qvmerge_addArgVector(nullptr));
  Vector *v = args({dir + "/a.hex", "-FORMAT=INHX8", "-SIZE"});
  EXPECT_FALSE(qvmerge_addArgVector(v));
  // The refused vector still leaves its first argument in the engine, so index 1 is already past
  // the end.
  EXPECT_EQ(qvmerge_argCount(), 1u);
  EXPECT_EQ(qvmerge_argText(1), nullptr);
  vec_destroy(v);
}

TEST_F(Engine, HelpAmongInputsTouchesNoFile) {
  qvmerge_reset();
  std::string o = dir + "/o.hex", l = dir + "/o.log";
  Vector *v = args({dir + "/missing.hex", "-HELP=CK", "-O" + o, "-LOGFILE=" + l});
  ASSERT_TRUE(qvmerge_addArgVector(v));
  EXPECT_TRUE(qvmerge_run(1));
  EXPECT_EQ(readFile(o), "<missing>");
  EXPECT_EQ(readFile(l), "<missing>");
  vec_destroy(v);
}
