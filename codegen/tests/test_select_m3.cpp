// Code selection of pointers, aggregates and constant tables on the
// mid-range test chips: where the rules must refuse a tree or must take
// the string-table road rather than write plausible but wrong code.
#include "support/cgtest.h"
#include <gtest/gtest.h>

namespace {

size_t count(const std::string &s, const std::string &part) {
  size_t n = 0;
  for (size_t p = s.find(part); p != std::string::npos; p = s.find(part, p + part.size()))
    n++;
  return n;
}

struct SelectM3 : ::testing::Test {
  std::string dir = qvtest_tempDir();
  ~SelectM3() override { qvtest_removeTree(dir); }
  RunResult run(const std::string &decls, const std::string &stmts, const std::string &chip) {
    return cgt_runText(dir, cgt_main(decls, stmts), chip, {"--harness"});
  }
};

// A bit-field lies in bits of its byte: a constant is stored bit by bit
// and a read masks the field; the byte is never stored whole for a
// constant, so its neighbours keep their bits.
TEST_F(SelectM3, BitFieldMembersTouchOnlyTheirBits) {
  const std::string decls = "[s S1 :3 `ui 1 :2 `ui 1 ]\n[n S1 B a b ]\n[v _f `S1 1 E ]\n"
                            "[v _r `uc 1 E ]\n";
  for (const char *chip : {"K14M1", "K14M4"}) {
    RunResult r = run(decls, "[e = . _f 1 -> 2 `ui ]\n", chip);
    ASSERT_EQ(r.status, 0) << chip << r.err;
    EXPECT_NE(r.out.find("\tbcf\t(((_f+0))"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(",3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\tbsf\t(((_f+0))"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(",4\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("movwf\t(((_f"), std::string::npos) << r.out;
    r = run(decls, "[e = _r -> . _f 1 `uc ]\n", chip);
    ASSERT_EQ(r.status, 0) << chip << r.err;
    EXPECT_NE(r.out.find("\tandlw\t3\n"), std::string::npos) << r.out;
  }
}

// Elements of constant tables lie in program memory: at a constant or a
// computed index they are read through the string table with the
// program-memory mark (0x80 in the high byte), never from RAM at the
// table's address; elements of RAM arrays are read directly.
TEST_F(SelectM3, ConstantTablesReadThroughTheStringTable) {
  const std::string decls =
      "[v _t `Cuc 4 E ]\n[i _t :U .. -> 5 `uc -> 6 `uc -> 7 `uc -> 8 `uc .. ]\n"
      "[v _a `uc 4 E ]\n[v _i `uc 1 E ]\n[v _r `uc 1 E ]\n";
  struct Row {
    const char *stmt;
    bool viaTable;
  } rows[] = {{"[e = _r *U + &U _t -> 2 `x ]\n", true},
              {"[e = _r *U + &U _t -> _i `x ]\n", true},
              {"[e = _r *U + &U _a -> 2 `x ]\n", false},
              {"[e = _r *U + &U _a -> _i `x ]\n", false}};
  for (const Row &row : rows) {
    RunResult r = run(decls, row.stmt, "K14M4");
    ASSERT_EQ(r.status, 0) << row.stmt << r.err;
    EXPECT_EQ(count(r.out, "fcall\tstringtab"), row.viaTable ? 1u : 0u) << row.stmt << r.out;
    EXPECT_EQ(count(r.out, "|80h"), row.viaTable ? 1u : 0u) << row.stmt << r.out;
    EXPECT_EQ(r.out.find("(_t+"), std::string::npos) << row.stmt << r.out;
  }
}

// A two-byte pointer whose targets are not known to be RAM is read
// through the string table, which tells the two memories apart at run
// time; a store through it goes to RAM through fsr, with IRP from bit 8.
TEST_F(SelectM3, UnclassifiedPointersReadThroughTheStringTable) {
  const std::string decls = "[v _p `*uc 1 E ]\n[v _r `uc 1 E ]\n";
  RunResult r = run(decls, "[e = _r *U _p ]\n", "K14M4");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.out, "fcall\tstringtab"), 1u) << r.out;
  EXPECT_EQ(count(r.out, "indf"), 0u) << r.out;
  r = run(decls, "[e = *U _p -> 9 `uc ]\n", "K14M4");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.out, "stringtab"), 0u) << r.out;
  EXPECT_EQ(count(r.out, "\tmovwf\tindf\n"), 1u) << r.out;
  EXPECT_EQ(count(r.out, "\tbsf\tstatus,7\n"), 1u) << r.out;
}

// An element at a constant index is loaded into W by a chain rule after
// its own: the bank selected for it is the array's, not "none" as for a
// value already in W (it was read in whatever bank was selected last).
TEST_F(SelectM3, ElementLoadsSelectTheArraysBank) {
  const std::string decls = "[v _a `Yuc 4 E ]\n[v _z `Zuc 1 E ]\n[v _r `Zuc 1 E ]\n";
  RunResult r = run(decls, "[e = _z -> 1 `uc ]\n[e = _r *U + &U _a -> 2 `x ]\n", "K14M4");
  ASSERT_EQ(r.status, 0) << r.err;
  size_t load = r.out.find("movf\t((_a+02h))^0100h,w");
  ASSERT_NE(load, std::string::npos) << r.out;
  size_t sel = r.out.rfind("select bank2", load);
  ASSERT_NE(sel, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("select bank3", sel), r.out.find("select bank3", load)) << r.out;
}

} // namespace
