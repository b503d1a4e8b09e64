// Code selection of the 18-series rules through cgtest18 (the code-selection
// harness built against the qvgen18 objects): one golden file of covers and
// text per family and core (regenerated with CG_REGEN=1 and reviewed as
// diffs), and the bank-selection facts the goldens must show.
#include "../../common/tests/run_program.h"
#include <algorithm>
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Built where the qvgen18 objects are part of the tree (cgtest18 needs them).
#ifdef CGTEST18_PATH
namespace {

std::string selectDir() {
  return CG18_SELECT;
}
std::string lower(std::string s) {
  for (char &c : s)
    c = (char)tolower((unsigned char)c);
  return s;
}

RunResult cgtest18(const std::string &file, const std::string &chip) {
  return qvtest_run({CGTEST18_PATH, "--db", K18_INI, "--chip", chip, "--pms",
                     std::string(CG_CHIPS) + "/" + lower(chip) + ".pms", "--inc", CG_CHIPS, file});
}

// A family file runs on both cores unless its stem ends in "_big" (K18BIG
// only) or "_x" (K18X only): those name banks the other chip lacks.
bool runsOn(const std::string &stem, const std::string &chip) {
  auto ends = [&](const char *tail) {
    std::string t = tail;
    return stem.size() > t.size() && stem.compare(stem.size() - t.size(), t.size(), t) == 0;
  };
  if (ends("_big")) return chip == "K18BIG";
  if (ends("_x")) return chip == "K18X";
  return true;
}

std::vector<std::string> caseFiles() {
  std::vector<std::string> out;
  if (DIR *d = opendir(selectDir().c_str())) {
    while (dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > 2 && n.compare(n.size() - 2, 2, ".p") == 0) out.push_back(n);
    }
    closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Select18Golden, FamiliesMatchTheirGoldens) {
  bool regen = getenv("CG_REGEN") != nullptr;
  std::vector<std::string> files = caseFiles();
  ASSERT_GE(files.size(), 8u);
  for (const std::string &f : files) {
    std::string stem = f.substr(0, f.size() - 2);
    for (const char *chip : {"K18BIG", "K18X"}) {
      if (!runsOn(stem, chip)) continue;
      RunResult r = cgtest18(selectDir() + "/" + f, chip);
      EXPECT_EQ(r.status, 0) << f << " " << chip << "\n" << r.err;
      EXPECT_EQ(r.out.find("; no cover"), std::string::npos) << f << " " << chip;
      std::string golden = selectDir() + "/" + stem + "." + lower(chip) + ".out";
      if (regen) {
        qvtest_writeFile(golden, r.out);
        continue;
      }
      EXPECT_EQ(r.out, qvtest_readFile(golden)) << f << " on " << chip << " (CG_REGEN=1 rewrites)";
    }
  }
}

// The text written for each statement of a cgtest18 run, in order.
std::vector<std::string> statements(const std::string &out) {
  std::vector<std::string> st;
  for (size_t p = out.find("; tree:"); p != std::string::npos;) {
    size_t body = out.find('\n', out.find("; cover:", p));
    size_t next = out.find("; tree:", p + 1);
    st.push_back(out.substr(body + 1, (next == std::string::npos ? out.size() : next) - body - 1));
    p = next;
  }
  return st;
}
size_t count(const std::string &s, const std::string &part) {
  size_t n = 0;
  for (size_t p = s.find(part); p != std::string::npos; p = s.find(part, p + part.size()))
    n++;
  return n;
}

// banks_big.p / banks_x.p: statements 1-3 use two globals of one bank
// (one movlb for all three, banked operands), statement 4 two access-RAM
// globals, then a label, an access to the first bank again (selected anew),
// a copy into another bank (one movff, no selection) and a store there.
TEST(Select18Golden, BankSelectionFollowsTheTrackedBsr) {
  struct Row {
    const char *chip, *file, *bank, *other;
  } rows[] = {{"K18BIG", "banks_big.p", "\tmovlb\t2\t", "\tmovlb\t3\t"},
              {"K18X", "banks_x.p", "\tmovlb\t16\t", "\tmovlb\t31\t"}};
  for (const Row &row : rows) {
    RunResult r = cgtest18(selectDir() + "/" + row.file, row.chip);
    ASSERT_EQ(r.status, 0) << row.chip << "\n" << r.err;
    std::vector<std::string> st = statements(r.out);
    ASSERT_EQ(st.size(), 10u) << r.out;
    std::string same = st[1] + st[2] + st[3];
    EXPECT_EQ(count(same, "movlb"), 1u) << row.chip << same;
    EXPECT_EQ(count(same, row.bank), 1u) << row.chip << same;
    EXPECT_EQ(count(same, "&0ffh"), 4u) << row.chip << same;
    EXPECT_EQ(count(st[4], "movlb"), 0u) << row.chip << st[4];
    EXPECT_EQ(count(st[4], ",c"), 2u) << row.chip << st[4];
    EXPECT_EQ(count(st[6], row.bank), 1u) << row.chip << " after the label: " << st[6];
    EXPECT_EQ(st[7], "\tmovff\t(_a),(_e)\n") << row.chip;
    EXPECT_EQ(count(st[8], row.other), 1u) << row.chip << st[8];
  }
}

// The harness runs as qvgen18 does: the const data is measured before the
// first statement, so 300 bytes of it (the medium const area) make every
// read by name load TBLPTRH too; the rules' temporaries lie in the access
// RAM, reached with ",c" and no bank selection of their own.
TEST(Select18Golden, TheTablePointerWidthCountsTheConstDataFirst) {
  std::string init;
  for (int i = 0; i < 300; i++)
    init += " -> " + std::to_string(i % 100) + " `uc";
  std::string dir = qvtest_tempDir();
  std::string file = dir + "/medium.p";
  qvtest_writeFile(file, "[v _t `CVuc 300 E ]\n[i _t :U .." + init +
                             " .. ]\n[v _k `CVuc 1 E ]\n[i _k -> 7 `uc ]\n[v _r `uc 1 E ]\n"
                             "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e = _r + _k _r ]\n"
                             "[e :UE 1 ]\n}\n");
  for (const char *chip : {"K18BIG", "K18X"}) {
    RunResult r = cgtest18(file, chip);
    ASSERT_EQ(r.status, 0) << chip << "\n" << r.err;
    EXPECT_NE(r.out.find("\tif\t1\t;There is more than 1 active tblptr byte\n"), std::string::npos)
        << chip << r.out;
    EXPECT_NE(r.out.find("\tmovff\ttablat,(__cgtemps+0)\n\tmovf\t((__cgtemps+0))^00h,c,w\n"),
              std::string::npos)
        << chip << r.out;
  }
  qvtest_removeTree(dir);
}

} // namespace
#endif
