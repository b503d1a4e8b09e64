// The symbolic-debug file: header, line, variable, structure and
// enumeration records; files that cannot be created or written.
#include "../../common/tests/run_program.h"
#include "alert.h"
#include "cg.h"
#include "cgtest.h"
#include "lex.h"
#include "psect.h"
#include "sdb.h"
#include "strcache.h"
#include "support/writer_driver.h"
#include "sym.h"
#include <gtest/gtest.h>

namespace {
struct SdbRun {
  std::string dir = qvtest_tempDir(), path = dir + "/prog.sdb";
  ~SdbRun() { qvtest_removeTree(dir); }
  // The chip and the program read, the SDB file open.
  void start(const std::string &chip, const std::string &pcode) {
    wd_messages().clear();
    wd_setup(wd_chip(chip, {"-D" + path}), nullptr);
    wd_listen();
    if (!pcode.empty()) wd_read("\"1 t.c\n" + pcode);
  }
  std::string finish() {
    EXPECT_TRUE(sdb_finish());
    return qvtest_readFile(path);
  }
};

cg_symbol *sym(const char *name) {
  return symLookup(cache_string(name));
}

TEST(WriterSdb, HeaderRecordsFirst) {
  SdbRun r;
  r.start("K14E", "");
  wd_capture([] { emitAsmMacros(); }); // the core's condition words
  sdb_header();
  std::string t = r.finish();
  size_t p = t.find("]\n");
  ASSERT_EQ(t.compare(0, 3, "[p "), 0) << t;
  EXPECT_NE(t.substr(0, p).find("KOR14"), std::string::npos) << t;
  EXPECT_EQ(t.substr(p + 2), "[d version 1.1 ]\n[d chip K14E ]\n[d frameptr 6 ]\n");
}

TEST(WriterSdb, LineRecords) {
  SdbRun r;
  r.start("K14M1", "");
  std::string before = qvtest_readFile(r.path);
  lex_curFile = cache_string("no/such/file.c");
  lex_curLine = 5;
  sdb_line();
  sdb_line(); // the same line: nothing
  lex_curLine = 6;
  sdb_line();
  lex_curFile = cache_string("other.c");
  sdb_line();
  std::string t = r.finish();
  EXPECT_NE(t.find("\"5 no/such/file.c\n\"6\n\"6 other.c\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("\"5 no/such/file.c\n\"5"), std::string::npos) << t;
}

TEST(WriterSdb, VariableStructureAndEnumerationRecords) {
  SdbRun r;
  r.start("K14M1", "[s S1 `uc 1 `ui 1 ]\n[n S1 pt x y ]\n[v _p `S1 1 E ]\n[v _x `uc 1 E ]\n"
                   "[c E2 -> 1 `i -> 7 `i .. ]\n[n E2 colour red blue ]\n");
  lex_curFile = cache_string("t.c");
  lex_curLine = 3;
  sym("_x")->s_refcount = sym("_p")->s_refcount = 1; // as the optimiser counts them
  sdb_global(sym("_x"));
  sdb_global(sym("_p"));
  sdb_global(sym("_p")); // the structure is written once
  sdb_enum(sym("E2"));
  std::string t = r.finish();
  EXPECT_NE(t.find("[v _x x `uc  1 e 1 0 ]\n"), std::string::npos) << t;
  size_t s = t.find("[s S");
  ASSERT_NE(s, std::string::npos) << t;
  EXPECT_EQ(t.find("[s S", s + 1), std::string::npos) << t;
  EXPECT_NE(t.find(" pt 3 `uc 1 x 1 0 \n`ui 1 y 2 1 \n]\n", s), std::string::npos) << t;
  EXPECT_NE(
      t.find("[v _p p `S" + std::to_string(sym("_p")->s_type->t_tag->s_serial) + "pt  1 e 3 0 ]\n"),
      std::string::npos)
      << t;
  EXPECT_NE(t.find("[e E2 colour `uc\nred 1\nblue 7\n]\n"), std::string::npos) << t;
}

TEST(WriterSdb, FileThatCannotBeCreated) {
  SdbRun r;
  wd_messages().clear();
  wd_options o = wd_chip("K14M1", {"-D" + r.dir + "/missing/prog.sdb"});
  wd_listen();
  wd_setup(o, nullptr);
  bool saw = false;
  for (const std::string &m : wd_messages())
    saw |= m.find("(461)") != std::string::npos && m.find("symbol (SDB)") != std::string::npos;
  EXPECT_TRUE(saw);
  EXPECT_FALSE(sdb_enabled());
}

TEST(WriterSdbDeathTest, WriteErrorIsFatal) {
  EXPECT_EXIT(
      {
        wd_setup(wd_chip("K14M1", {"-D/dev/full"}), nullptr);
        for (int i = 0; i < 2000; i++)
          sdb_printf("[d padding %d ]\n", i);
        sdb_finish();
      },
      ::testing::ExitedWithCode(1), "413");
}
} // namespace

// As a user runs it: the staged qvgen with -D, --md and a fixture chip
// writes the assembly and an SDB file that starts with the header records.
TEST(WriterSdb, StagedQvgenWritesTheFile) {
  CgDir d;
  std::string in = d.write("t.p", "Version 4.0\n\"1 t.c\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n"
                                  "[e :UE 1 ]\n}\n");
  wd_options o = wd_chip("K14M1", {"-D" + d.path("t.sdb"), "--md=" + d.md, in, d.path("t.as")});
  RunResult r = d.qvgen(o.args, false, false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(qvtest_readFile(d.path("t.as")).find("\tend\n"), std::string::npos);
  std::string sdb = qvtest_readFile(d.path("t.sdb"));
  ASSERT_EQ(sdb.compare(0, 3, "[p "), 0) << sdb;
  EXPECT_NE(sdb.find("]\n[d version 1.1 ]\n[d chip K14M1 ]\n"), std::string::npos) << sdb;
  // No SDB file when the run fails.
  std::string bad = d.write("bad.p", "Version 4.0\n[zz\n");
  o = wd_chip("K14M1", {"-D" + d.path("u.sdb"), "--md=" + d.md, bad, d.path("u.as")});
  r = d.qvgen(o.args, false, false);
  EXPECT_NE(r.status, 0);
  EXPECT_FALSE(cg_exists(d.path("u.sdb")));
  EXPECT_FALSE(cg_exists(d.path("u.as")));
}

// A whole program through the staged qvgen: every record of its SDB file.
// A frame's locals get records (the parameter x needs storage; its store
// from W at entry writes it again, with the function's label line); the
// line records inside a function body follow its statements; each variable or function record
// carries its own declaration line, also _g and _p (volatile, so they need their records
// unreferenced), declared in another file after the functions
// (the structure record at its tag's line, then back at _p's); the unreferenced _u has none; a body
// ends with its last line before "} <autosize>". qvconv reads the file beside the object a symbol
// file names, and finds each function's lines.
TEST(WriterSdb, StatementLinesOfAProgram) {
  CgDir d;
  std::string in = d.write(
      "t.p", "Version 4.0\n\"1 t.c\n[v _r `uc 1 E ]\n[v _u `uc 1 E ]\n\"2\n[v _f `(uc 1 E`uc ]\n"
             "{\n[v _x `uc 1 P0 ]\n\"3\n[e :U _f ]\n\"4\n[e = _r _x ]\n\"5\n"
             "[e ) _r ]\n[e $UE 1 ]\n\"6\n[e :UE 1 ]\n}\n\"8\n"
             "[v _main `(v 1 E ]\n{\n\"9\n[e :U _main ]\n\"10\n"
             "[e = _r ( _f (. -> 3 `uc ]\n\"11\n[e = _r _r ]\n\"12\n"
             "[e :UE 2 ]\n}\n\"1 lib.c\n[v _g `Vuc 1 E ]\n\"20\n"
             "[s S1 `uc 1 `ui 1 ]\n[n S1 pt x y ]\n\"22\n[v _p `VS1 1 E ]\n"
             "\"30\n");
  wd_options o = wd_chip("K14M1", {"-D" + d.path("t.sdb"), "--md=" + d.md, in, d.path("t.as")});
  RunResult r = d.qvgen(o.args, false, false);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string sdb = qvtest_readFile(d.path("t.sdb"));
  size_t body = sdb.find("[d frameptr 0 ]\n");
  ASSERT_NE(body, std::string::npos) << sdb;
  // Tag serial numbers are the reader's: written S#.
  std::string text = sdb.substr(body + 16);
  for (const char *at : {" S", "`S", "VS"})
    for (size_t p = 0; (p = text.find(at, p)) != std::string::npos; p += 2) {
      size_t e = p + 2;
      while (e < text.size() && isdigit((unsigned char)text[e]))
        e++;
      if (e > p + 2) text.replace(p + 2, e - p - 2, "#");
    }
  EXPECT_EQ(text, "\"1 lib.c\n"
                  "[v _g g `Vuc  1 e 1 0 ]\n"
                  "\"20\n"
                  "[s S# pt 3 `uc 1 x 1 0 \n"
                  "`ui 1 y 2 1 \n"
                  "]\n"
                  "\"22\n"
                  "[v _p p `VS#pt  1 e 3 0 ]\n"
                  "\"1 t.c\n"
                  "[v _r r `uc  1 e 1 0 ]\n"
                  "\"8\n"
                  "[v _main main `(v  1 e 1 0 ]\n"
                  "{\n"
                  "\"10\n"
                  "\"11\n"
                  "\"12\n"
                  "} 0\n"
                  "\"2\n"
                  "[v _f f `(uc  1 e 1 0 ]\n"
                  "{\n"
                  "[v f@x x `uc  1 a 1 0 ]\n"
                  "\"3\n"
                  "[v f@x x `uc  1 a 1 0 ]\n"
                  "\"4\n"
                  "\"5\n"
                  "\"6\n"
                  "} 0\n");
  std::string qvconv = cg_stage() + "/kor/bin/qvconv";
  if (!cg_exists(qvconv)) GTEST_SKIP() << "qvconv not built";
  d.write("t.sym", "_main 100 0 CODE 0\n_f 110 0 CODE 0\n_r 20 0 BANK0 1\n%segments\n"
                   "code 100 1FF CODE 100 0\nbank0 20 7F BANK0 20 1\n%locals\nt.obj\n");
  d.write("t.obj", std::string("\0\0\6", 3)); // an object of one END record
  r = qvtest_run({qvconv, "t.sym", "-v", "--code-spaces=0", "--data-spaces=1", "-otalzen", "o"},
                 d.dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("func: _main() 8-12 "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("func: _f() 2-6 "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("auto: f@x `u1 f@x"), std::string::npos) << r.err; // in _f's frame
  EXPECT_NE(r.err.find("extern: _g `volatile u1 1\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("(6"), std::string::npos) << r.err; // no prefix-list message
  EXPECT_EQ(r.err.find("_u"), std::string::npos) << r.err; // unreferenced: no record
}

// Only objects that need their global definition get variable records:
// those the program references (in C or only from in-line assembly), and
// volatile or absolute ones; an object nothing names gets none.
TEST(WriterSdb, RecordsOnlyForObjectsThatNeedThem) {
  CgDir d;
  std::string in =
      d.write("t.p", "Version 4.0\n\"1 t.c\n[v _r `uc 1 E ]\n[v _k `uc 1 E ]\n[v _u `uc 1 E ]\n"
                     "[v _v `Vuc 1 E ]\n[v _w `uc 1 E@48 ]\n[v _s `ui 1 E ]\n[i _s -> 5 `ui ]\n"
                     "[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e = _s + _s -> 1 `ui ]\n[e :UE 2 ]\n}\n"
                     "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e = _r -> 3 `uc ]\n"
                     "[; <\" banksel _k \">\n[; <\" clrf (_k)&07Fh \">\n[e ( _f ..  ]\n"
                     "[e ( _f ..  ]\n[e :UE 1 ]\n}\n");
  for (const char *opt : {"-O", "-Og9s"}) {
    SCOPED_TRACE(opt);
    wd_options o =
        wd_chip("K14M1", {opt, "-D" + d.path("t.sdb"), "--md=" + d.md, in, d.path("t.as")});
    RunResult r = d.qvgen(o.args, false, false);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string sdb = qvtest_readFile(d.path("t.sdb"));
    for (const char *name : {"_r r ", "_k k ", "_v v ", "_w w ", "_s s ", "_main main ", "_f f "})
      EXPECT_NE(sdb.find(std::string("[v ") + name), std::string::npos) << name << "\n" << sdb;
    EXPECT_EQ(sdb.find("[v _u "), std::string::npos) << sdb;
  }
}
