// Installation tree: found from the program's own path in fixture trees
// and in the staged build tree; path types, overrides and the C standard
// library subdirectory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "alert.h"
#include "install.h"
#include "osdep.h"
#include "run_program.h"

namespace {

// Resolves links, so that a temporary or build directory reached through one still compares equal
// to the path the probe reports. When realpath fails, p comes back unchanged.
std::string realDir(const std::string &p) {
  char buf[PATH_MAX];
  return realpath(p.c_str(), buf) ? std::string(buf) : p;
}

// Runs a copy of the probe at path and returns its "install" report.
std::string installReport(const std::string &path) {
  // The path must hold a slash: without one rfind gives npos and dir would become the whole path.
  std::string dir = path.substr(0, path.rfind('/'));
  osdep_mkdirs(dir.c_str());
  std::string cmd = "cp '" QV_PROBE "' '" + path + "'";
  EXPECT_EQ(system(cmd.c_str()), 0);
  RunResult r = qvtest_run({path, "install"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The copy goes away here because the staged tree, unlike the fixture trees, stays in place
  // after the test.
  unlink(path.c_str());
  return r.out;
}

TEST(Install, TreeFoundFromTheProgramsPath) {
  // Two things decide the result: the program's directory must be named bin, in either case of
  // letters, and kor must exist under the version directory. So kor/BIN is found, kor/tools is
  // not, and bin without kor is not.
  struct {
    const char *bin; // where the program runs, below <root>/qv8/v2.40
    bool withKor;
    bool found;
  } cases[] = {
      {"kor/bin", true, true}, {"bin", true, true},        {"kor-as/bin", true, true},
      {"kor/BIN", true, true}, {"kor/tools", true, false}, {"bin", false, false},
  };
  for (auto &c : cases) {
    std::string root = realDir(qvtest_tempDir());
    std::string ver = root + "/qv8/v2.40";
    // For a program in bin nothing else makes kor, since installReport creates only the probe's
    // own directory.
    if (c.withKor) osdep_mkdirs((ver + "/kor").c_str());
    std::string out = installReport(ver + "/" + c.bin + "/qvprobe");
    std::string want = c.found
                           ? "tree0=" + root + "/qv8\ntree1=" + ver + "\ndat=" + ver + "/kor/dat\n"
                           : "tree0=(null)\ntree1=(null)\ndat=(null)\n";
    EXPECT_EQ(out, want) << c.bin;
    qvtest_removeTree(root);
  }
}

TEST(Install, StagedTreeIsRecognised) {
  std::string stage = realDir(QV_STAGE_DIR);
  // The process id keeps runs that share the build tree from overwriting each other's probe.
  std::string out = installReport(stage + "/kor/bin/.qvprobe-" + std::to_string(getpid()));
  EXPECT_EQ(out, "tree0=" + stage.substr(0, stage.rfind('/')) + "\ntree1=" + stage +
                     "\ndat=" + stage + "/kor/dat\n");
}

TEST(Install, PathTypesOverridesAndCStandardLibrary) {
  std::string root = realDir(qvtest_tempDir());
  std::string ver = root + "/qv8/v2.40", kor = ver + "/kor";
  osdep_mkdirs(kor.c_str());
  ASSERT_EQ(qvinstdir_set(ver.c_str()), 0);
  // Index 0 is the parent of the directory that was set, 1 that directory itself, and 2 to 9 its
  // subdirectories below.
  EXPECT_EQ(std::string(qvinstdir(0)), root + "/qv8");
  struct {
    unsigned n;
    const char *name;
  } trees[] = {{2, "bin"}, {3, "docs"}, {4, "include"}, {5, "etc"},
               {6, "kor"}, {7, "olm"},  {8, "vasmox"},  {9, "kor-as"}};
  for (auto &t : trees)
    EXPECT_EQ(std::string(qvinstdir(t.n)), ver + "/" + t.name) << t.n;

  // With a C library named, only REG_LIB, REG_SOURCES and REG_STDINCLUDE gain its subdirectory.
  // REG_INCLUDE and REG_STDINCLUDE therefore share /include until then and differ afterwards.
  struct {
    unsigned type;
    const char *plain, *withC99;
  } types[] = {
      {REG_TREE, "", ""},
      {REG_BIN, "/bin", "/bin"},
      {REG_LIB, "/lib", "/lib/c99"},
      {REG_HELP, "/help", "/help"},
      {REG_INCLUDE, "/include", "/include"},
      {REG_DAT, "/dat", "/dat"},
      {REG_SOURCES, "/sources", "/sources/c99"},
      {REG_RESOURCES, "/resources", "/resources"},
      {REG_DOCS, "/docs", "/docs"},
      {REG_STDINCLUDE, "/include", "/include/c99"},
  };
  for (auto &t : types)
    EXPECT_EQ(std::string(reg_path_mods(t.type)), kor + t.plain) << t.type;
  reg_set_c_stdlib("c99");
  EXPECT_STREQ(reg_get_c_stdlib(), "c99");
  for (auto &t : types)
    EXPECT_EQ(std::string(reg_path_mods(t.type)), kor + t.withC99) << t.type;
  reg_set_c_stdlib(nullptr);
  EXPECT_EQ(reg_path_mods(9), nullptr);

  std::string file = root + "/plain", other = root + "/other";
  qvtest_writeFile(file, "x");
  osdep_mkdirs(other.c_str());
  // Here 1 means accepted and 0 refused, the reverse of qvinstdir_set. A plain file is refused and
  // the earlier path stays in force.
  EXPECT_EQ(reg_set_path(REG_DAT, file.c_str()), 0);
  EXPECT_EQ(std::string(reg_path_mods(REG_DAT)), kor + "/dat");
  EXPECT_EQ(reg_set_path(REG_DAT, other.c_str()), 1);
  EXPECT_EQ(std::string(reg_path_mods(REG_DAT)), other + "/dat");
  // REG_HELP refuses even an existing directory.
  EXPECT_EQ(reg_set_path(REG_HELP, other.c_str()), 0);
  EXPECT_EQ(reg_set_path(REG_INCLUDE, other.c_str()), 1);
  reg_set_c_stdlib("c99");
  // The path set for REG_INCLUDE also moves REG_STDINCLUDE, and /include/c99 is still added below
  // it.
  EXPECT_EQ(std::string(reg_path_mods(REG_STDINCLUDE)), other + "/include/c99");
  // Null removes the override, so x.ini below resolves under kor/dat again, not under other.
  EXPECT_EQ(reg_set_path(REG_DAT, nullptr), 1);
  EXPECT_STREQ(reg_mkpath(REG_DAT, "/abs/file"), "/abs/file");
  EXPECT_EQ(std::string(reg_mkpath(REG_DAT, "x.ini")), kor + "/dat/x.ini");

  EXPECT_EQ(qvinstdir_set((root + "/missing").c_str()), 1);
  EXPECT_EQ(std::string(qvinstdir(1)), ver); // unchanged
  qvtest_removeTree(root);
}

TEST(Install, VersionBanner) {
  // The whole text is compared, so the blank after 2.40 and the empty Release field count too.
  testing::internal::CaptureStdout();
  reg_printBanner();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nProduct:\tQV8\nComponent:\tqv8\nVersion:\t2.40 \nBuild date:\tJul  3 2022\n"
            "Release:\t\nBuild number:\t20220703182018\n");
  EXPECT_STREQ(reg_version(), "2.40");
}

} // namespace
