// Code selection of the mid-range rules through cgtest: the goldens of each
// family (covers and text, regenerated with CG_REGEN=1 and reviewed as
// diffs), bank selection on the four-bank chip, and the statements the
// rules refuse.
#include "support/cgtest.h"
#include <dirent.h>
#include <gtest/gtest.h>

namespace {

std::string selectDir() {
  return CG_SELECT;
}

size_t count(const std::string &s, const std::string &part) {
  size_t n = 0;
  for (size_t p = s.find(part); p != std::string::npos; p = s.find(part, p + part.size()))
    n++;
  return n;
}

std::vector<std::string> caseFiles(const std::string &dir) {
  std::vector<std::string> out;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > 2 && n.compare(n.size() - 2, 2, ".p") == 0) out.push_back(n);
    }
    closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Every family file of dir on K14M4, those without the "_k4" mark on
// K14M1 too, each fully covered and matching its golden.
void familiesMatch(const std::string &dir, size_t least, const std::vector<std::string> &extra) {
  bool regen = getenv("CG_REGEN") != nullptr;
  std::vector<std::string> files = caseFiles(dir);
  ASSERT_GE(files.size(), least) << dir;
  for (const std::string &f : files) {
    std::string stem = f.substr(0, f.size() - 2);
    for (const char *chip : {"K14M1", "K14M4"}) {
      if (std::string(chip) == "K14M1" && stem.find("_k4") != std::string::npos) continue;
      RunResult r = cgt_run(dir + "/" + f, chip, extra);
      EXPECT_EQ(r.status, 0) << f << " " << chip << "\n" << r.err;
      EXPECT_EQ(count(r.out, "; no cover"), 0u) << f << " " << chip;
      std::string golden = dir + "/" + stem + "." + cgt_lower(chip) + ".out";
      if (regen) {
        qvtest_writeFile(golden, r.out);
        continue;
      }
      EXPECT_EQ(r.out, qvtest_readFile(golden)) << f << " on " << chip << " (CG_REGEN=1 rewrites)";
    }
  }
}

TEST(SelectGolden, FamiliesMatchTheirGoldens) {
  familiesMatch(selectDir(), 6, {});
}

// With the pointer graph completed, so pointers take the widths their
// targets give: a one-byte data pointer with NULL among its targets
// (stores, reads, tests against 0, IRP for banks 2/3), and a one-byte
// code pointer widened into a pointer that also reaches RAM, from an
// address and from the pointer (0x80 in the high byte unless null). The
// access families: the writer's pointer assignment (E120) with its
// destination read through goal 216 and its source through 114 (a
// one-byte data pointer with NULL, its bank pair's byte, 0 when null; a
// one-byte code pointer, 80h unless null) and 135 (a two-byte copy), the
// same assignment through a RAM pointer, its destination through goal 165
// or its source through 183 (fsr stepped to the high byte and back), and
// the compares with a constant (E19, E29) reading a word through 135 and
// a two-byte pointer tested against NULL or a constant in a branch
// through 216 (the rules' rewrite takes the constant out of its pointer
// conversion, so the family runs with the rewrites).
// Families marked _k4 reach banks 2/3, so they are on K14M4 only.
TEST(SelectGolden, PointerGraphFamiliesMatchTheirGoldens) {
  familiesMatch(selectDir() + "/ptrgraph", 4, {"--ptrgraph", "--rewrite"});
}

// With the strings psect written after the statements, as the program
// data writer writes it: the small string table (one-byte pointers, each
// an offset from __stringbase reached by the table's computed jump, a
// string that is another's tail an equate into it) and the two-byte one
// (more than the small table's page of strings and constant objects:
// pointers hold 0x8000 plus the address, the table jumps through
// PCLATH from the pointer's high byte, the strings in stringtext).
TEST(SelectGolden, StringTableFamiliesMatchTheirGoldens) {
  familiesMatch(selectDir() + "/strtab", 2, {"--ptrgraph", "--data"});
}

struct SelectRun : ::testing::Test {
  std::string dir = qvtest_tempDir();
  ~SelectRun() override { qvtest_removeTree(dir); }
  RunResult run(const std::string &decls, const std::string &stmts,
                const std::string &chip = "K14M4", const std::vector<std::string> &extra = {}) {
    return cgt_runText(dir, cgt_main(decls, stmts), chip, extra);
  }
};

// A byte move between two bank-2 objects selects bank 2 once; common RAM
// needs no selection; after a label without recorded facts the next
// access selects again.
TEST_F(SelectRun, BankSelectionOnFourBanks) {
  RunResult r = run("[v _p `Yuc 1 E ]\n[v _q `Yuc 1 E ]\n",
                    "[e = _p _q ]\n[e = _q _p ]\n[e :U 5 ]\n[e = _p -> 0 `uc ]\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.out, "\tbcf\tstatus, 5\t;RP0=0, select bank2\n"), 2u) << r.out;
  EXPECT_EQ(count(r.out, "\tbsf\tstatus, 6\t;RP1=1, select bank2\n"), 2u) << r.out;
  size_t label = r.out.find("\nl");
  ASSERT_NE(label, std::string::npos);
  EXPECT_EQ(count(r.out.substr(0, label), ";RP0=0"), 1u) << r.out;

  // The common object lies in every bank: nothing is selected for it, at
  // any level, once it is placed in the common space.
  r = run("[v _c `uc 1 E@112 ]\n[v _p `Yuc 1 E ]\n", "[e = _p -> 1 `uc ]\n[e = _c -> 2 `uc ]\n",
          "K14M4", {"-O9"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.out, "select bank"), 2u) << r.out;

  // One bank: never a selection.
  r = run("[v _a `uc 1 E ]\n[v _b `uc 1 E ]\n", "[e = _a _b ]\n[e :U 5 ]\n[e = _b _a ]\n", "K14M1");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.out, "select bank"), 0u) << r.out;
}

// A statement no rule covers: message 712 once per source line, nothing
// written for it, exit status 1; the statements around it are written.
TEST_F(SelectRun, UncoveredStatementIs712OncePerLine) {
  RunResult r =
      run("[v _x `i 1 E ]\n[v _y `i 1 E ]\n",
          "\"7\n[e = _x * _x _y ]\n[e = _y * _y _x ]\n\"8\n[e = _x * _y _y ]\n[e = _y -> 1 `i ]\n",
          "K14M4", {"--harness"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(count(r.err, "(712)"), 2u) << r.err;
  EXPECT_EQ(r.out.find("mul"), std::string::npos);
  EXPECT_NE(r.out.find("\tmovlw\t01h\n"), std::string::npos) << r.out;
}

// Delay counts beyond the three-loop limit and counts that are not
// constants are refused and write no delay.
TEST_F(SelectRun, DelayLimits) {
  std::string d = "[v ___delay `(v 0 E? ]\n[v _n `ul 1 E ]\n";
  RunResult r = run(d, "[e ( ___delay (. -> 50463240 `ul ]\n", "K14M4", {"--harness"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("decfsz"), std::string::npos);
  r = run(d, "[e ( ___delay (. -> 50463241 `ul ]\n", "K14M4", {"--harness"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(1274)"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("decfsz"), std::string::npos);
  r = run(d, "[e ( ___delay (. _n ]\n", "K14M4", {"--harness"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(1387)"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("decfsz"), std::string::npos);
}

// Decimal constants under -RD: the templates' V letter writes "%ld".
TEST_F(SelectRun, DecimalConstants) {
  RunResult r = run("[v _w `Pi 1 E ]\n", "[e = _w -> 4660 `i ]\n", "K14M1", {"-RD"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\tmovlw\t52\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\tmovlw\t18\n"), std::string::npos) << r.out;
}

// The test chips' includes are what the include tool writes for them;
// the tool writes nothing for a database it cannot read.
TEST_F(SelectRun, TestChipIncludesAreTheToolsOutput) {
  std::vector<std::string> a = {CGENINC_PATH, "--out", dir, cgt_chips() + "/k14m.ini"};
  for (const char *c : {"K14M1", "K14M2", "K14M3", "K14M4"}) {
    a.push_back("--chip");
    a.push_back(c);
  }
  RunResult r = qvtest_run(a);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char *c : {"k14m1", "k14m2", "k14m3", "k14m4"}) {
    std::string name = std::string(c) + ".cgen.inc";
    std::string got = qvtest_readFile(dir + "/" + name);
    EXPECT_EQ(got, qvtest_readFile(cgt_chips() + "/" + name)) << name;
    EXPECT_NE(got.find("\nstatus equ 0x3\n"), std::string::npos);
    EXPECT_NE(got.find("\npc equ 0x2\n"), std::string::npos);
  }
  r = qvtest_run({CGENINC_PATH, "--out", dir + "/none", dir + "/missing.ini"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(141)"), std::string::npos) << r.err;
}

} // namespace
