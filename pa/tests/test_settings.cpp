// Command-line derived values, the first-link command and the object list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "pa/OutlineWriter.h"
#include "pa/Settings.h"

using namespace pa;

// Pins down how settings are derived from option counts, environment text and file names, mostly
// with tables of inputs and expected results. A fallback to a default is tested together with its
// message, so each of those calls runs between a capture of stdout and its release. The object
// list test is one long sequence instead: later checks rest on the entries, and their indexes,
// left by earlier calls, and it needs real files in a temporary directory.
TEST(Settings, RunLimitAndRunNumber) {
  struct Limit {
    std::vector<unsigned> counts;
    uint32_t limit;
    bool message;
  };
  // The limit is the count less one: {3, 5} yields 4 and {1} yields 0. No count yields 1 silently,
  // while 0 and 4294967295 yield 1 with the message.
  const Limit limits[] = {{{}, 1, false},     {{1}, 0, false}, {{0}, 1, true},
                          {{3, 5}, 4, false}, {{3}, 2, false}, {{4294967295u}, 1, true}};
  for (const Limit &l : limits) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(ComputeRunLimit(l.counts), l.limit);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, l.message ? "Invalid value for PA_MAX_RUN; setting it to the default value (1)\n"
                             : "");
  }
  struct Run {
    const char *env;
    uint32_t limit;
    int32_t run;
    bool message;
  };
  // Against limit 2, run 2 is still accepted and 3 is refused. Text without a number gives 0
  // silently; a leading blank or trailing letter is passed over, so "1x" is 1.
  const Run runs[] = {{nullptr, 2, 0, false}, {"abc", 2, 0, false}, {"-1", 2, 0, true},
                      {" 2", 2, 2, false},    {"3", 2, 0, true},    {"1x", 2, 1, false}};
  for (const Run &r : runs) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(ComputeRunNumber(r.env, r.limit), r.run) << (r.env ? r.env : "unset");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              r.message ? "Invalid value for PA_RUN; setting it to the default value (0)\n" : "");
  }
}

// Map options vanish, together with the separate argument of -Map, and the added options follow
// the user's own in a fixed order. Section collection, with one dash or two, brings in
// --print-gc-sections, and -plugin brings in the two -plugin-opt entries.
TEST(Settings, FirstLinkCommand) {
  using V = std::vector<std::string>;
  struct Case {
    V in, out;
  };
  const Case cases[] = {
      {{"ld", "-Map", "out.map", "-o", "x.elf", "a.o", "--gc-sections"},
       {"ld", "-o", "x.elf", "a.o", "--gc-sections", "--cref", "--print-gc-sections",
        "--print-output-filename", "--no-demangle"}},
      {{"ld", "-Map=out.map", "-gc-sections", "a.o"},
       {"ld", "-gc-sections", "a.o", "--cref", "--print-gc-sections", "--print-output-filename",
        "--no-demangle"}},
      {{"ld", "-plugin", "lto.so", "--trvn-stack-usage", "a.o"},
       {"ld", "-plugin", "lto.so", "a.o", "--cref", "--print-output-filename",
        "-plugin-opt=-keep-output", "-plugin-opt=-print-claimed-input", "--no-demangle"}},
      // Map printed on stdout would be read as cross-reference lines.
      {{"ld", "-M", "a.o", "--print-map"},
       {"ld", "a.o", "--cref", "--print-output-filename", "--no-demangle"}},
      {{"ld", "a.o", "-Map"}, {"ld", "a.o", "--cref", "--print-output-filename", "--no-demangle"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(BuildFirstLinkArgs(c.in), c.out);
}

TEST(Settings, ObjectListMergingAndIgnoring) {
  // mkdtemp writes the final name into this array, so it must be writable.
  char dir[] = "/tmp/pa_settings_XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string a = std::string(dir) + "/x.o", b = std::string(dir) + "/box.o";
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // list is built. The path missing.o, which is not created, gets no entry.
  std::ofstream(a) << "x";
  std::ofstream(b) << "x";

  ObjectList list;
  addObjectSpec(list, "l/lib.a(x.o)", {".text.a"});
  addObjectSpec(list, "l/lib.a(y.o)", {});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].members, (std::set<std::string>{"x.o", "y.o"}));
  EXPECT_FALSE(list[0].wholeArchive);
  addObjectSpec(list, "l/lib.a", {});
  EXPECT_TRUE(list[0].wholeArchive);
  // Once the whole archive is listed, a member is not added to members, but its removed sections
  // are still recorded.
  addObjectSpec(list, "l/lib.a(z.o)", {".text.z"});
  EXPECT_EQ(list[0].members.count("z.o"), 0u);
  EXPECT_EQ(list[0].memberRemovedSections.at("z.o"), std::set<std::string>{".text.z"});
  EXPECT_EQ(list[0].memberRemovedSections.at("x.o"), std::set<std::string>{".text.a"});
  addObjectSpec(list, a, {".text.dead"});
  // A second spec for the same file adds neither an entry nor its sections.
  addObjectSpec(list, a, {".other"});
  addObjectSpec(list, b, {});
  addObjectSpec(list, std::string(dir) + "/missing.o", {});
  addObjectSpec(list, "l/otherlib.a", {});
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1].removedSections, std::set<std::string>{".text.dead"});

  ObjectList ig = list;
  applyIgnoreList(ig, {"lib.a(x.o)"});
  EXPECT_EQ(ig[0].excludedMembers, std::set<std::string>{"x.o"});
  applyIgnoreList(ig, {"x.o"}); // suffix test: also box.o
  ASSERT_EQ(ig.size(), 2u);
  applyIgnoreList(ig, {"lib.a"}); // l/lib.a and l/otherlib.a
  EXPECT_TRUE(ig.empty());

  ObjectList members;
  addObjectSpec(members, "m.a(p.o)", {});
  addObjectSpec(members, "m.a(q.o)", {});
  // Here the archive is not whole, so ignoring takes names out of members; a pattern that matches
  // nothing changes nothing.
  applyIgnoreList(members, {"m.a(p.o)", "m.a(q.o)", "nothing.o"});
  ASSERT_EQ(members.size(), 1u); // stays with no members
  EXPECT_TRUE(members[0].members.empty());

  ObjectSpec one = parseObjectSpec("a", {});
  EXPECT_EQ(one.path, "a");
  EXPECT_TRUE(one.archive.empty());
  unlink(a.c_str());
  unlink(b.c_str());
  rmdir(dir);
}

TEST(Settings, OutlinedFunctionNames) {
  // Both numbers are lowercase hexadecimal without padding: 16 becomes 10 and 255 becomes ff.
  EXPECT_EQ(OutlinedFunctionName(16, 255), ".__pa__10_ff");
  EXPECT_EQ(OutlinedFunctionName(0, 10), ".__pa__0_a");
}
