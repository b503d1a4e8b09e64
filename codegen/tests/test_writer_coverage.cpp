// Code coverage with the test stand-in of qv-ccov: the block description
// (read back with Python's XML parser), the bits, the block labels and the
// info psects; a missing tool, a failing tool and a bad answer.
#include "../../common/tests/run_program.h"
#include "alert.h"
#include "install.h"
#include "support/writer_driver.h"
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// A function of three blocks: the entry, the block at label 5, and the
// exit block after the jump.
const char *const kProgram = "\"1 t.c\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n"
                             "[; <\" nop \">\n[e :U 5 ]\n[; <\" nop \">\n[e $U 6 ]\n[e :U 6 ]\n"
                             "[e :UE 1 ]\n}\n";

struct CovRun {
  std::string dir = qvtest_tempDir();
  CovRun() {
    mkdir((dir + "/bin").c_str(), 0755);
    std::string stub =
        qvtest_readFile(std::string(QV_SOURCE_DIR) + "/codegen/tests/writer/qv-ccov");
    qvtest_writeFile(dir + "/bin/qv-ccov", stub);
    // The copy is written as plain text, so the execute bits have to be set before the compiler
    // can run it as a program.
    chmod((dir + "/bin/qv-ccov").c_str(), 0755);
    qvinstdir_set(dir.c_str());
  }
  ~CovRun() { qvtest_removeTree(dir); }
  std::string compile(const char *mode) {
    setenv("QVCCOV_MODE", mode, 1);
    setenv("QVCCOV_KEEP", (dir + "/desc.xml").c_str(), 1);
    std::string as = dir + "/prog.as";
    FILE *out = fopen(as.c_str(), "w");
    wd_options o = wd_chip("K14M1", {"--codecov=ram"});
    o.pcode = kProgram;
    EXPECT_TRUE(wd_compile(o, out));
    // Closing flushes the buffered output, which must be on disk before the file is read back.
    fclose(out);
    return qvtest_readFile(as);
  }
};

// A set environment variable takes precedence over the directory built in at compile time.
std::string cg_stageBin(const std::string &p) {
  const char *e = getenv("QV_STAGE_DIR");
  return std::string(e ? e : QV_STAGE_DIR) + "/kor/bin/" + p;
}

// Counts matches that do not overlap, since the search resumes after the whole match: "aa" occurs
// once in "aaa". The pattern must not be empty, or the index would never advance.
size_t count(const std::string &t, const std::string &p) {
  size_t n = 0;
  for (size_t i = 0; (i = t.find(p, i)) != std::string::npos; i += p.size())
    n++;
  return n;
}

TEST(WriterCoverage, DescriptionBitsLabelsAndTables) {
  CovRun r;
  std::string as = r.compile("each");
  // The description, as Python's parser reads it.
  RunResult py = qvtest_run(
      {CG_PYTHON, "-c",
       "import sys, xml.etree.ElementTree as E\n"
       "fn = E.parse(sys.argv[1]).getroot().find('fn')\n"
       "for bb in fn.findall('bb'):\n"
       "  s = bb.find('succs')\n"
       "  print(bb.get('type'), bb.find('idx').text, s.text if s is not None else '-')\n",
       r.dir + "/desc.xml"});
  // The middle block has no type attribute, which Python prints as None, and the exit block has no
  // successors, hence the dash.
  EXPECT_EQ(py.out, "entry 0 1\nNone 1 2\nexit 2 -\n") << py.err;
  for (const char *b : {"__ccovbit0_1", "__ccovbit1_2", "__ccovbit2_3"})
    EXPECT_NE(as.find(std::string(b) + ":\n       ds      1\n"), std::string::npos) << b << as;
  // The symbol is a bit address: dividing by 8 gives the byte and the low three bits the position
  // in it. Bit address 103h, for example, is bit 3 of byte 20h.
  EXPECT_NE(
      as.find("__ccov1_start_blk0:\n\tbanksel\t(__ccovbit0_1/8)\n\tbsf\t(__ccovbit0_1/8)&07Fh,"
              "(__ccovbit0_1)&7\n\tnop"),
      std::string::npos)
      << as;
  EXPECT_NE(as.find("__ccov3_end_blk2:\n"), std::string::npos) << as;
  EXPECT_NE(as.find("psect\tcodecov_info_hdr,note,delta=1,reloc=1,abs,space=6\n"),
            std::string::npos)
      << as;
  EXPECT_NE(as.find("psect\tcodecov_info,note,delta=1,reloc=1,abs,space=6\n"), std::string::npos);
  EXPECT_NE(as.find("\t; Function: main, coverage: 1\n\tddw 0 \t; CC_ADDR_SPACE=Data\n"
                    "\tddw (__ccovbit1_2)/8 \t; CC_ADDR\n"),
            std::string::npos)
      << as;
  EXPECT_NE(as.find("\tddw 1 \t; NUM_RANGES\n\tddw __ccov2_start_blk1 \t; block 1 START_ADDR\n"),
            std::string::npos)
      << as;
  EXPECT_NE(as.find("psect\tmaintext,global,class=CODE,delta=2,split=1,group=0,codecov\n"),
            std::string::npos);
  // One single-range entry for each of the three blocks.
  EXPECT_EQ(count(as, "\tddw 1 \t; NUM_RANGES\n"), 3u) << as;
  // The assembler takes it as it stands.
  std::string chips = wd_chipsDir();
  RunResult a = qvtest_run({cg_stageBin("qvasm"), "--chip=K14M1", "-C" + chips + "/k14m.ini",
                            "-o" + r.dir + "/prog.obj", r.dir + "/prog.as"});
  EXPECT_EQ(a.status, 0) << a.out << a.err;
  EXPECT_EQ(a.out + a.err, "");
}

TEST(WriterCoverage, AnswerIndexPastTheBlocksIsIgnored) {
  CovRun r;
  std::string as = r.compile("past");
  // The bad line ends the function's answer: no point at all.
  EXPECT_EQ(count(as, "__ccovbit"), 0u) << as;
  EXPECT_EQ(as.find("codecov_info"), std::string::npos);
}

TEST(WriterCoverageDeathTest, MissingAndFailingTool) {
  CovRun r;
  std::string missing = r.dir + "/empty";
  mkdir(missing.c_str(), 0755);
  EXPECT_EXIT(
      {
        qvinstdir_set(missing.c_str());
        r.compile("each");
      },
      ::testing::ExitedWithCode(1), "2045");
  EXPECT_EXIT(r.compile("fail"), ::testing::ExitedWithCode(3),
              "error \\(3\\)  executing .*qv-ccov");
}
} // namespace
