// qvgen18 as a program: bad command lines, programs the first rule stage
// cannot compile, interrupt functions (not written yet), section records outside the legacy
// dialect and an access RAM too small for the temporaries end with their catalogue message and
// exit 1, create no assembly file and leave an old one as it was; a good run's assembly is taken
// silently by qvasm18.  The target's answers seen from outside: a far function is warned once,
// a .lib input is a library only in the legacy dialect, the 3-byte integer types are known, and
// unreferenced objects are dropped only where the target says so, and the errata a program names
// reach the metadata.
#include "../../common/tests/run_program.h"
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char *const kSum = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                         "[p k_qvcfe_2.40 ]\n"
                         "\"1 sum.c\n"
                         "[v _a `uc 1 E ]\n"
                         "[i _a -> 3 `uc ]\n"
                         "[v _b `uc 1 E ]\n"
                         "[i _b -> 4 `uc ]\n"
                         "[v _r `uc 1 E ]\n"
                         "\"2\n"
                         "[v _main `(v 1 E ]\n"
                         "{\n"
                         "[e :U _main ]\n"
                         "[e = _r -> + -> _a `i -> _b `i `uc ]\n"
                         "[e :UE 1 ]\n"
                         "}\n";
// A 4-byte product: no rule of the first stage covers it.
const char *const kMul = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                         "[p k_qvcfe_2.40 ]\n"
                         "\"1 mul.c\n"
                         "[v _x `ul 1 E ]\n"
                         "[v _y `ul 1 E ]\n"
                         "[v _z `ul 1 E ]\n"
                         "\"2\n"
                         "[v _main `(v 1 E ]\n"
                         "{\n"
                         "[e :U _main ]\n"
                         "[e = _z * _x _y ]\n"
                         "[e :UE 1 ]\n"
                         "}\n";

// A section record of the legacy dialect, read only under --cmode=y18.
const char *const kSection = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                             "[p k_qvcfe_2.40 ]\n"
                             "\"1 sec.c\n"
                             "[v _n `uc 1 E ]\n"
                             "[p S ]\n"
                             "\"2\n"
                             "[v _main `(v 1 E ]\n"
                             "{\n"
                             "[e :U _main ]\n"
                             "[e = _n -> 1 `uc ]\n"
                             "[e :UE 1 ]\n"
                             "}\n";

// A far function, in a program that names an erratum in its target setting.
const char *const kFar = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                         "[p k_qvcfe_2.40 ]\n"
                         "[p z errata=LFSR ]\n"
                         "\"1 far.c\n"
                         "[v _n `uc 1 E ]\n"
                         "[v _f `F(v 1 E ]\n"
                         "{\n"
                         "[e :U _f ]\n"
                         "[e = _n -> 2 `uc ]\n"
                         "[e :UE 1 ]\n"
                         "}\n"
                         "\"2\n"
                         "[v _main `(v 1 E ]\n"
                         "{\n"
                         "[e :U _main ]\n"
                         "[e ( _f ..  ]\n"
                         "[e :UE 2 ]\n"
                         "}\n";

// A store into a far object: its read by name is a copy in a temporary, so
// the first rule stage has no store there.
const char *const kFarStore = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                              "[p k_qvcfe_2.40 ]\n"
                              "\"1 farst.c\n"
                              "[v _fx `Fuc 1 E ]\n"
                              "\"2\n"
                              "[v _main `(v 1 E ]\n"
                              "{\n"
                              "[e :U _main ]\n"
                              "[e = _fx -> 3 `uc ]\n"
                              "[e :UE 1 ]\n"
                              "}\n";

// Objects of the 3-byte integer types of the 18-series build.
const char *const kThreeBytes = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                                "[p k_qvcfe_2.40 ]\n"
                                "\"1 tx.c\n"
                                "[v _t `tx 1 E ]\n"
                                "[v _u `utx 1 E ]\n"
                                "[v _n `uc 1 E ]\n"
                                "\"2\n"
                                "[v _main `(v 1 E ]\n"
                                "{\n"
                                "[e :U _main ]\n"
                                "[e = _n -> 2 `uc ]\n"
                                "[e :UE 1 ]\n"
                                "}\n";

// An absolute word at a given address, read into another word.
std::string absoluteWord(unsigned address) {
  return std::string("Version 4.0 TAL-ZEN Software Intermediate Code\n"
                     "[p k_qvcfe_2.40 ]\n"
                     "\"1 abs.c\n"
                     "[v _w `ui 1 E@") +
         std::to_string(address) +
         " ]\n"
         "[v _v `ui 1 E ]\n"
         "\"2\n"
         "[v _main `(v 1 E ]\n"
         "{\n"
         "[e :U _main ]\n"
         "[e = _v _w ]\n"
         "[e :UE 1 ]\n"
         "}\n";
}

// An object nothing references.
const char *const kUnused = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                            "[p k_qvcfe_2.40 ]\n"
                            "\"1 unused.c\n"
                            "[v _u `uc 1 E ]\n"
                            "[v _n `uc 1 E ]\n"
                            "\"2\n"
                            "[v _main `(v 1 E ]\n"
                            "{\n"
                            "[e :U _main ]\n"
                            "[e = _n -> 2 `uc ]\n"
                            "[e :UE 1 ]\n"
                            "}\n";

std::string bin(const char *name) {
  return std::string(QV_STAGE_DIR) + "/kor/bin/" + name;
}

struct Dir {
  std::string dir = qvtest_tempDir();
  ~Dir() { qvtest_removeTree(dir); }
  std::string at(const char *name) const { return dir + "/" + name; }
};

// The command line of a K18BIG run over prog.p1 into prog.as.
std::vector<std::string> command(const Dir &d, bool chip, const std::vector<std::string> &extra) {
  std::vector<std::string> argv = {bin("qvgen18"), std::string("-C") + K18_INI};
  if (chip) argv.push_back("-PKORK18BIG");
  // An extra word naming COMRAM stands for the fixture's access RAM.
  bool access = false;
  for (const std::string &e : extra)
    access |= e.rfind("-PMS1:data:0@COMRAM=", 0) == 0;
  for (const char *w : {"-PMS0:code:0@CODE=00h-01FFFFh", "-PMS1:data:0@COMRAM=00h-05Fh",
                        "-PMS1:data:0@BANK0=060h-0FFh", "-PMS1:data:0@BANK1=0100h-01FFh"})
    if (!access || std::string(w).find("COMRAM") == std::string::npos) argv.push_back(w);
  argv.push_back("--md=" + d.at("prog.md"));
  argv.push_back("--runtime=init");
  argv.push_back("--runtime=clear");
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.push_back(d.at("prog.p1"));
  argv.push_back(d.at("prog.as"));
  return argv;
}

RunResult runOn(const Dir &d, const char *program, bool chip,
                const std::vector<std::string> &extra) {
  qvtest_writeFile(d.at("prog.p1"), program);
  RunResult md = qvtest_run({MDTOOL_PATH, "new", d.at("prog.md")});
  EXPECT_EQ(md.status, 0) << md.err;
  return qvtest_run(command(d, chip, extra));
}

// qvasm18 over the run's prog.as on K18BIG.
RunResult assemble(const Dir &d) {
  return qvtest_run({bin("qvasm18"), "-mcpu=K18BIG", std::string("-C") + K18_INI,
                     "-o" + d.at("prog.obj"), d.at("prog.as")});
}

// Skips a test while the program or the metadata tool is not built here.
#define NEED_PROGRAMS()                                                                            \
  if (access(bin("qvgen18").c_str(), X_OK) != 0 || access(MDTOOL_PATH, X_OK) != 0 ||               \
      access(bin("qvasm18").c_str(), X_OK) != 0)                                                   \
  GTEST_SKIP() << "qvgen18, qvasm18 or mdtool not built"

size_t count(const std::string &s, const std::string &what) {
  size_t n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1))
    n++;
  return n;
}

TEST(Program18, BadInputEndsWithItsMessageAndKeepsTheOldOutput) {
  NEED_PROGRAMS();
  struct Case {
    bool chip;
    std::vector<std::string> extra;
    const char *program;
    const char *message;
  } cases[] = {
      {true, {"-MSPEED"}, kSum, "(716)"},
      {true, {"-M21"}, kSum, "(716)"},
      {true, {"-M2"}, kSum, "(716)"},
      {true, {"-Pfoo"}, kSum, "(680)"},
      {true, {"-Perrata=zz"}, kSum, "(680)"},
      {true, {"-Psec=x"}, kSum, "(680)"},
      {false, {}, kSum, "no chip specified, use -P<chip> option"},
      {true, {}, kMul, "mul.c: 2: (712)"},
      {true, {"-PMS0:code:0@FARRAM=0F000h-0FFFFh"}, kFarStore, "farst.c: 2: (712)"},
      // a far object on a chip without far RAM
      {true, {}, kFarStore, "(1250) could not find space (1 byte) for variable _fx"},
      {true, {}, kSection, "sec.c: 1: (715) bad pragma \"S\""},
      {true, {"--cmode=qrx"}, kSection, "(715)"},
      // btemp's 12 bytes of a software stack do not fit 8 bytes of access RAM.
      {true,
       {"--stack=reentrant", "-PMS1:data:0@COMRAM=00h-07h"},
       kSum,
       "(1358) no space for btemp temps (12)"},
  };
  for (const Case &c : cases) {
    Dir d;
    qvtest_writeFile(d.at("prog.as"), "old\n");
    RunResult r = runOn(d, c.program, c.chip, c.extra);
    std::string what = c.extra.empty() ? c.message : c.extra[0];
    EXPECT_EQ(r.status, 1) << what << ": " << r.err;
    EXPECT_EQ(count(r.out + r.err, c.message), 1u) << what << ": " << r.out << r.err;
    EXPECT_EQ(qvtest_readFile(d.at("prog.as")), "old\n") << what;
    Dir fresh;
    RunResult n = runOn(fresh, c.program, c.chip, c.extra);
    EXPECT_EQ(n.status, 1) << what;
    EXPECT_EQ(qvtest_readFile(fresh.at("prog.as")), "") << what << ": an assembly file was made";
  }
}

TEST(Program18, AGoodRunIsTakenSilentlyByTheAssembler) {
  NEED_PROGRAMS();
  Dir d;
  RunResult r = runOn(d, kSum, true,
                      {"--cmode=qrx", "--stack=compiled", "-MLFSROK", "-Pcp=3",
                       std::string("--cgen_inc=") + QV_SOURCE_DIR + "/codegen/tests/chips"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out + r.err, "");
  // The chip's register names come from the fixture's include.
  std::string text = qvtest_readFile(d.at("prog.as"));
  EXPECT_NE(text.find("movlb"), std::string::npos);
  // The interrupt-level flag byte is btemp, the one byte of the temporaries
  // psect in the access RAM; parameters go to the access RAM as well.
  for (const char *line :
       {"       psect   temp,common,ovrld,class=COMRAM,space=1\n\tglobal\tbtemp\nbtemp:\n\tds\t1\n",
        "\tint$flags\tset btemp\n", "\tPSECT\trparam,class=COMRAM,space=1,noexec\n",
        "\t___rparam_used EQU 1\n", "\t___param_bank EQU 0\n", "__Lparam\tEQU\t__Lrparam\n",
        "__activetblptr\tEQU\t0\n", "\tend\n",
        // main's end jumps to the start-up code's restart label
        "\tglobal\tstart\n\tgoto\tstart\n",
        // the header's macros test STATUS by name and move the software
        // stack through FSR1; the RAM limits are the start-up's
        "skipnc macro\n\tbtfsc\tstatus,0\nendm\n", "pushw macro\n\tmovwf postinc1\nendm\n",
        "popfc macro arg1\n\tmovff plusw1,arg1\n\tdecfsz fsr1,f\nendm\n",
        "\tglobal\t__ramtop\n\tglobal\t__accesstop\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  EXPECT_EQ(text.find("DABS"), std::string::npos) << text;
  EXPECT_EQ(text.find("\t3,"), std::string::npos) << text; // no mid-range STATUS address
  RunResult a = assemble(d);
  EXPECT_EQ(a.status, 0) << a.out << a.err;
  EXPECT_EQ(a.out + a.err, "");
}

TEST(Program18, AnAbsoluteObjectInBigramIsReserved) {
  NEED_PROGRAMS();
  // _x at 0x210 lies in the linear RAM; a name set to its address would
  // reserve nothing, and the link could place the array over it
  const char *const program = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                              "[p k_qvcfe_2.40 ]\n"
                              "\"1 big.c\n"
                              "[v _x `uc 1 E@528 ]\n"
                              "[v _a `uc -> 40 `i E ]\n"
                              "\"2\n"
                              "[v _main `(v 1 E ]\n"
                              "{\n"
                              "[e :U _main ]\n"
                              "[e = _x -> 5 `uc ]\n"
                              "[e :UE 1 ]\n"
                              "}\n";
  Dir d;
  RunResult r = runOn(d, program, true,
                      {"--cmode=qrx", "--stack=compiled", "-MLFSROK", "-Pcp=3",
                       "-PMS1:data:0@BIGRAM=0200h-03FFh",
                       std::string("--cgen_inc=") + QV_SOURCE_DIR + "/codegen/tests/chips"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::string text = qvtest_readFile(d.at("prog.as"));
  EXPECT_NE(text.find("\tDABS\t1,528,1,_x\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("_x\tset"), std::string::npos) << text;
  RunResult a = assemble(d);
  EXPECT_EQ(a.status, 0) << a.out << a.err;
}

// The tail names the data memory that absolute objects take, one range
// per run of touching objects, in the range symbols the assembler takes.
TEST(Program18, AbsoluteObjectsGiveTheRangeSymbols) {
  NEED_PROGRAMS();
  const char *const program = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                              "[p k_qvcfe_2.40 ]\n"
                              "\"1 abs.c\n"
                              "[v _x `uc 1 E@32 ]\n"
                              "[v _y `uc 1 E@33 ]\n"
                              "[v _w `ui 1 E@336 ]\n"
                              "\"2\n"
                              "[v _main `(v 1 E ]\n"
                              "{\n"
                              "[e :U _main ]\n"
                              "[e = _x -> 5 `uc ]\n"
                              "[e = _y _x ]\n"
                              "[e = _w -> 7 `ui ]\n"
                              "[e :UE 1 ]\n"
                              "}\n";
  Dir d;
  RunResult r = runOn(d, program, true,
                      {"--cmode=qrx", "--stack=compiled", "-MLFSROK", "-Pcp=3",
                       std::string("--cgen_inc=") + QV_SOURCE_DIR + "/codegen/tests/chips"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::string text = qvtest_readFile(d.at("prog.as"));
  EXPECT_NE(text.find("\tGLOBAL\t__Labsbss0\n__Labsbss0\tEQU\t32\n"
                      "\tGLOBAL\t__Habsbss0\n__Habsbss0\tEQU\t34\n"
                      "\tGLOBAL\t__Labsbss1\n__Labsbss1\tEQU\t336\n"
                      "\tGLOBAL\t__Habsbss1\n__Habsbss1\tEQU\t338\n"
                      "GLOBAL\t__Lparam, __Hparam\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("__Ldata"), std::string::npos) << text;
  RunResult a = assemble(d);
  EXPECT_EQ(a.status, 0) << a.out << a.err;
  EXPECT_EQ(a.err, "");
}

TEST(Program18, AFarFunctionIsWarnedOnceAndPlacedAsAPlainOne) {
  NEED_PROGRAMS();
  Dir d;
  RunResult r = runOn(d, kFar, true,
                      {"--cmode=qrx", "--stack=compiled",
                       std::string("--cgen_inc=") + QV_SOURCE_DIR + "/codegen/tests/chips"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(count(r.out + r.err, "(1324) qualifier \"far\" ignored"), 1u) << r.out << r.err;
  std::string text = qvtest_readFile(d.at("prog.as"));
  EXPECT_NE(text.find("_f:"), std::string::npos);
  RunResult a = assemble(d);
  EXPECT_EQ(a.status, 0) << a.out << a.err;
}

// An input named .lib is a p-code library only in the legacy dialect: there
// a p-code file of that name is no library (300); elsewhere it is read as
// p-code.
TEST(Program18, ADotLibInputIsALibraryOnlyInTheLegacyDialect) {
  NEED_PROGRAMS();
  struct {
    const char *mode;
    int status;
    const char *seen;
  } rows[] = {{"--cmode=qrx", 0, "_main:"}, {"--cmode=y18", 1, "(300)"}};
  for (const auto &row : rows) {
    Dir d;
    qvtest_writeFile(d.at("lib1.lib"), kSum);
    RunResult md = qvtest_run({MDTOOL_PATH, "new", d.at("prog.md")});
    ASSERT_EQ(md.status, 0) << md.err;
    std::vector<std::string> argv = {bin("qvgen18"),
                                     std::string("-C") + K18_INI,
                                     "-PKORK18BIG",
                                     "-PMS0:code:0@CODE=00h-01FFFFh",
                                     "-PMS1:data:0@COMRAM=00h-05Fh",
                                     "-PMS1:data:0@BANK0=060h-0FFh",
                                     "--md=" + d.at("prog.md"),
                                     row.mode,
                                     "-A",
                                     d.at("prog.as"),
                                     d.at("lib1.lib")};
    RunResult r = qvtest_run(argv);
    EXPECT_EQ(r.status, row.status) << row.mode << ": " << r.err;
    std::string seen = r.err + (row.status ? "" : qvtest_readFile(d.at("prog.as")));
    EXPECT_NE(seen.find(row.seen), std::string::npos) << row.mode << ": " << r.err;
  }
}

// The words after an object's label in the assembly, blanks collapsed.
std::string storageOf(const std::string &text, const std::string &label) {
  size_t p = text.find("\n" + label + ":\n");
  if (p == std::string::npos) return "";
  std::istringstream in(text.substr(p + label.size() + 3));
  std::string op, size;
  in >> op >> size;
  return op + " " + size;
}

TEST(Program18, TheThreeByteIntegersTakeThreeBytes) {
  NEED_PROGRAMS();
  Dir d;
  RunResult r = runOn(d, kThreeBytes, true, {"--cmode=qrx"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::string text = qvtest_readFile(d.at("prog.as"));
  for (const char *label : {"_t", "_u"})
    EXPECT_EQ(storageOf(text, label), "ds 3") << label << "\n" << text;
}

// -MIEEE_FLT makes float the 4-byte IEEE single and -MIEEE_DBL double,
// each alone; either is message 1492 once under C90.
TEST(Program18, EachIeeeWordWidensItsOwnFloatType) {
  NEED_PROGRAMS();
  const char *floats = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                       "[p k_qvcfe_2.40 ]\n"
                       "\"1 f.c\n"
                       "[v _f `f 1 E ]\n"
                       "[v _d `d 1 E ]\n"
                       "[v _n `uc 1 E ]\n"
                       "\"2\n"
                       "[v _main `(v 1 E ]\n"
                       "{\n"
                       "[e :U _main ]\n"
                       "[e = _n -> 2 `uc ]\n"
                       "[e :UE 1 ]\n"
                       "}\n";
  struct {
    std::vector<std::string> words;
    const char *f, *d;
    size_t note;
  } rows[] = {{{}, "ds 3", "ds 3", 0},
              {{"-MIEEE_FLT", "--std=c90"}, "ds 4", "ds 3", 1},
              {{"-MIEEE_DBL", "--std=c99"}, "ds 3", "ds 4", 0},
              {{"-MIEEE_FLT", "-MIEEE_DBL", "--std=c90"}, "ds 4", "ds 4", 1}};
  for (const auto &row : rows) {
    Dir d;
    std::vector<std::string> extra = {"--cmode=qrx"};
    extra.insert(extra.end(), row.words.begin(), row.words.end());
    RunResult r = runOn(d, floats, true, extra);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string text = qvtest_readFile(d.at("prog.as"));
    EXPECT_EQ(storageOf(text, "_f"), row.f) << text;
    EXPECT_EQ(storageOf(text, "_d"), row.d) << text;
    EXPECT_EQ(count(r.out + r.err, "using updated 32-bit floating-point libraries"), row.note)
        << r.out << r.err;
  }
}

// A word across two banks is data when each byte lies in a data space (the
// run's spaces end at 0x1FF); one reaching past them is 1262 once.
TEST(Program18, AnAbsoluteWordAcrossTwoBanksIsData) {
  NEED_PROGRAMS();
  struct {
    unsigned address;
    size_t warnings;
  } rows[] = {{0xFF, 0}, {0x1FE, 0}, {0x1FF, 1}};
  for (const auto &row : rows) {
    Dir d;
    RunResult r = runOn(d, absoluteWord(row.address).c_str(), true, {"--cmode=qrx"});
    EXPECT_EQ(r.status, 0) << row.address << ": " << r.err;
    EXPECT_EQ(count(r.out + r.err, "(1262) object \"_w\" lies outside available data space"),
              row.warnings)
        << row.address << ": " << r.out << r.err;
  }
}

// An unreferenced object is dropped (1090) at -G2 and above with SPACEOPT
// or SPEEDOPT, and under the software stack (whose functions this build
// does not write yet: 712); at -G2 alone with the compiled stack it stays.
TEST(Program18, UnreferencedObjectsAreDroppedOnlyWhereTheTargetSaysSo) {
  NEED_PROGRAMS();
  struct {
    std::vector<std::string> words;
    bool dropped;
    int status;
  } rows[] = {{{"--stack=compiled", "-OG"}, false, 0},
              {{"--stack=compiled", "-OG2"}, false, 0},
              {{"--stack=compiled", "-OG2S"}, true, 0},
              {{"--stack=compiled", "-OG2F"}, true, 0},
              {{"--stack=reentrant"}, true, 1}};
  for (const auto &row : rows) {
    Dir d;
    std::vector<std::string> words = {"--cmode=qrx"};
    words.insert(words.end(), row.words.begin(), row.words.end());
    RunResult r = runOn(d, kUnused, true, words);
    std::string what = row.words.back();
    EXPECT_EQ(r.status, row.status) << what << ": " << r.err;
    EXPECT_EQ(count(r.out + r.err, "(1090) variable \"u\" is not used"), row.dropped ? 1u : 0u)
        << what << ": " << r.out << r.err;
  }
}

// The errata the program names reach the metadata's feature words (names
// matched in any case); a program naming none has none.
TEST(Program18, TheErrataAProgramNamesAreInTheFeatureWords) {
  NEED_PROGRAMS();
  struct {
    const char *program;
    const char *word;
  } rows[] = {{kFar, "any_errata___ => 0x4"}, {kSum, "any_errata___ => 0x0"}};
  for (const auto &row : rows) {
    Dir d;
    RunResult r = runOn(d, row.program, true, {"--cmode=qrx", "-F"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    RunResult dump = qvtest_run({MDTOOL_PATH, "dump", d.at("prog.md")});
    EXPECT_NE(dump.out.find(row.word), std::string::npos) << row.word << "\n" << dump.out;
  }
}

} // namespace

// The driver's default 18-series build gets past the code generator, the
// assembler and the linker: the linker's parameter psect option names the
// psect qvgen18 writes, and a const object at a fixed odd address is
// placed there (its psect is not aligned on 2 bytes: 455 before).  Needs
// the staged 18-series helper library.
TEST(Program18, Korc18LinksAProgramThroughTheParameterPsect) {
  NEED_PROGRAMS();
  std::string lib = std::string(QV_STAGE_DIR) + "/kor/lib/c90/kor18-intlib-qrx-d24-f24-sz.lpp";
  if (access(bin("korc18").c_str(), X_OK) != 0 || access(lib.c_str(), R_OK) != 0)
    GTEST_SKIP() << "korc18 or the 18-series helper library is not staged";
  for (const char *program : {"unsigned char a = 3, b = 4, r;\nvoid main(void) { r = a + b; }\n",
                              "const volatile unsigned char k @ 0x1001 = 5;\nunsigned char r;\n"
                              "void main(void) { r = k; }\n"}) {
    Dir d;
    qvtest_writeFile(d.at("t.c"), program);
    RunResult r = qvtest_run({bin("korc18"), "--chip=18T4520", "t.c"}, d.dir);
    EXPECT_EQ(r.err.find("(450)"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("(455)"), std::string::npos) << r.err;
    // qvimage ran, so qvbind linked the program.
    EXPECT_EQ(access(d.at("t.hex").c_str(), R_OK), 0) << program << r.out << r.err;
    if (access(bin("qvconv").c_str(), X_OK) == 0) EXPECT_EQ(r.status, 0) << r.out << r.err;
  }
}

// The bank qualifiers of korc18's rows (bank0 'W' ... bank3 'Z') place an
// object in that bank.
TEST(Program18, BankQualifierLettersPlaceObjectsInTheirBanks) {
  NEED_PROGRAMS();
  const char *program = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                        "[p k_qvcfe_2.40 ]\n"
                        "\"1 q.c\n"
                        "[v _n `Wuc 1 E ]\n"
                        "[v _m `Xuc 1 E ]\n"
                        "\"2\n"
                        "[v _main `(v 1 E ]\n"
                        "{\n"
                        "[e :U _main ]\n"
                        "[e = _n -> 1 `uc ]\n"
                        "[e = _m -> 2 `uc ]\n"
                        "[e :UE 1 ]\n"
                        "}\n";
  Dir d;
  RunResult r = runOn(d, program, true,
                      {"--cmode=qrx", "--stack=compiled",
                       std::string("--cgen_inc=") + QV_SOURCE_DIR + "/codegen/tests/chips"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::string text = qvtest_readFile(d.at("prog.as"));
  // (the label after its psect's start label)
  EXPECT_NE(text.find("BANK0:\n_n:"), std::string::npos) << text;
  EXPECT_NE(text.find("BANK1:\n_m:"), std::string::npos) << text;
}

// The address of a function makes the pointer graph's NULL target, an
// address 0 that on K18BIG is also the access RAM's first byte and btemp's:
// no object of the program lies there, so no 2084; a declared object at 0
// still draws it.  (-F: the feature scan, no code selection.)
TEST(Program18, TheNullTargetAtZeroIsNoObjectInTheTemporaries) {
  NEED_PROGRAMS();
  const char *taken = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                      "[p k_qvcfe_2.40 ]\n"
                      "\"1 fp.c\n"
                      "[v _r `uc 1 E ]\n"
                      "\"2\n"
                      "[v _f `(v 1 E ]\n"
                      "{\n"
                      "[e :U _f ]\n"
                      "[e = _r -> 5 `uc ]\n"
                      "[e :UE 1 ]\n"
                      "}\n"
                      "\"3\n"
                      "[v _p `*(v 1 E ]\n"
                      "[i _p &U _f ]\n"
                      "\"4\n"
                      "[v _main `(v 1 E ]\n"
                      "{\n"
                      "[e :U _main ]\n"
                      "[e = _r -> 1 `uc ]\n"
                      "[e :UE 2 ]\n"
                      "}\n";
  struct {
    std::string program;
    bool warned;
  } rows[] = {{taken, false}, {absoluteWord(0), true}};
  for (const auto &row : rows) {
    Dir d;
    RunResult r = runOn(d, row.program.c_str(), true, {"--cmode=qrx", "--stack=compiled", "-F"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.out + r.err, "(2084)") != 0, row.warned) << row.program << r.err;
  }
}

// The table-pointer width the code relies on is fixed before the final
// output: the start-up code loads the bytes the code keeps constant once,
// and the tail's __activetblptr gives the same width (3 under --minqcg,
// where the start-up code leaves the table pointer alone).
TEST(Program18, TheStartUpLoadsTheTablePointerBytesTheTailCounts) {
  NEED_PROGRAMS();
  const char *absConst = "Version 4.0 TAL-ZEN Software Intermediate Code\n"
                         "[p k_qvcfe_2.40 ]\n"
                         "\"1 k.c\n"
                         "[v _k `Cuc 1 E@4096 ]\n"
                         "[i _k -> 5 `uc ]\n"
                         "[v _r `uc 1 E ]\n"
                         "\"2\n"
                         "[v _main `(v 1 E ]\n"
                         "{\n"
                         "[e :U _main ]\n"
                         "[e = _r -> 1 `uc ]\n"
                         "[e :UE 1 ]\n"
                         "}\n";
  const char *load = "\tGLOBAL\t__Lmediumconst\n\tmovlw\tlow highword(__Lmediumconst)\n"
                     "\tmovwf\ttblptru\nmovlb 0\ngoto _main";
  struct {
    const char *program;
    std::vector<std::string> extra;
    const char *width;
    bool loads;
  } rows[] = {
      {kSum, {}, "0", false}, {absConst, {}, "2", true}, {absConst, {"--minqcg"}, "3", false}};
  for (const auto &row : rows) {
    Dir d;
    std::vector<std::string> extra = {"--cmode=qrx", "--stack=compiled"};
    extra.insert(extra.end(), row.extra.begin(), row.extra.end());
    RunResult r = runOn(d, row.program, true, extra);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = qvtest_readFile(d.at("prog.as"));
    EXPECT_NE(text.find(std::string("__activetblptr\tEQU\t") + row.width + "\n"), std::string::npos)
        << row.width << text;
    EXPECT_EQ(text.find(load) != std::string::npos, row.loads) << row.width << text;
  }
}

// A program that reads the constant byte _k (42) by name into _r, after
// the declarations decls (which declare _k).
std::string readsK(const std::string &decls) {
  return "Version 4.0 TAL-ZEN Software Intermediate Code\n"
         "[p k_qvcfe_2.40 ]\n" +
         decls +
         "[i _k -> 42 `uc ]\n"
         "[v _r `uc 1 E ]\n"
         "\"2\n"
         "[v _main `(v 1 E ]\n"
         "{\n"
         "[e :U _main ]\n"
         "[e = _r _k ]\n"
         "[e :UE 1 ]\n"
         "}\n";
}

// Const data by size: the constant byte beside an array of n bytes.
std::string constProgram(unsigned arrayBytes) {
  std::string init;
  for (unsigned i = 0; i < arrayBytes; i++)
    init += " -> " + std::to_string(i % 200) + " `uc";
  return readsK("\"1 c.c\n[v _t `CVuc " + std::to_string(arrayBytes) + " E ]\n[i _t :U .." + init +
                " .. ]\n[v _k `CVuc 1 E ]\n");
}

TEST(Program18, ConstDataTakesTheConstAreaItsSizeFits) {
  NEED_PROGRAMS();
  const std::string low = "-PMS0:code:0@SMALLCONST=00h-0FFhx512";
  const std::string high = "-PMS0:code:0@SMALLCONST=012000h-0120FFhx2";
  const std::string medium = "-PMS0:code:0@MEDIUMCONST=00h-0FFFFhx2";
  const std::string plain = "-PMS0:code:0@CONST=00h-01FFFFh";
  struct {
    unsigned bytes;
    std::vector<std::string> classes;
    const char *psect, *width, *loads;
    bool high, upper; // the read loads tblptrh, tblptru
  } rows[] = {
      // 9 + 1 bytes, the const classes below 64 KB: the small area, whose
      // start gives TBLPTRU and TBLPTRH once
      {9,
       {low, medium, plain},
       "smallconst,class=SMALLCONST,space=0,reloc=2,noexec",
       "1",
       "\tGLOBAL\t__Lsmallconst\n\tmovlw\tlow highword(__Lsmallconst)\n\tmovwf\ttblptru\n"
       "\tmovlw\thigh(__Lsmallconst)\n\tmovwf\ttblptrh\n",
       false,
       false},
      // 300 bytes: the medium area, TBLPTRU once
      {299,
       {low, medium, plain},
       "mediumconst,class=MEDIUMCONST,space=0,reloc=2,noexec",
       "2",
       "\tGLOBAL\t__Lmediumconst\n\tmovlw\tlow highword(__Lmediumconst)\n\tmovwf\ttblptru\n",
       true,
       false},
      // the only const class above 64 KB: the plain const area, every byte
      {9, {high}, "const,class=CONST,space=0,reloc=2,noexec", "3", nullptr, true, true},
  };
  for (const auto &row : rows) {
    Dir d;
    std::vector<std::string> extra = {"--cmode=qrx", "--stack=compiled",
                                      std::string("--cgen_inc=") + QV_SOURCE_DIR +
                                          "/codegen/tests/chips"};
    extra.insert(extra.end(), row.classes.begin(), row.classes.end());
    RunResult r = runOn(d, constProgram(row.bytes).c_str(), true, extra);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = qvtest_readFile(d.at("prog.as"));
    std::string name = std::string(row.psect).substr(0, std::string(row.psect).find(','));
    std::string first =
        "psect\t" + std::string(row.psect) + "\nglobal __p" + name + "\n__p" + name + ":\n";
    bool area = name != "const";
    if (area) first += "\tdb\t0\n"; // the dummy byte before the first object
    EXPECT_EQ(count(text, first), 1u) << row.bytes << text;
    EXPECT_EQ(count(text, "psect\t" + name + "\n\tdb 0\t; dummy byte at the end\n"), area ? 1u : 0u)
        << text;
    EXPECT_EQ(count(text, "\tglobal\t__smallconst\n"), name == "smallconst" ? 1u : 0u) << text;
    EXPECT_NE(text.find(std::string("__activetblptr\tEQU\t") + row.width + "\n"), std::string::npos)
        << text;
    if (row.loads) EXPECT_NE(text.find(row.loads), std::string::npos) << text;
    // the read by name: the low byte always, the others as the width says
    EXPECT_NE(text.find("\tmovlw\tlow(_k)\n\tmovwf\ttblptrl,c\n\tif\t" +
                        std::string(row.high ? "1" : "0")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\tif\t" + std::string(row.upper ? "1" : "0") + "\t;There"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\ttblrd\t*\n\tmovff\ttablat,"), std::string::npos) << text;
    EXPECT_EQ(text.find("stringtext"), std::string::npos) << text;
    // the assembler takes it silently
    RunResult a = assemble(d);
    EXPECT_EQ(a.status, 0) << a.out << a.err;
  }
}

// A const object in a section of its own lies anywhere in program memory:
// its read by name loads every table-pointer byte (K18BIG: 128 KB).
TEST(Program18, AConstObjectInASectionIsReadWithTheWholeTablePointer) {
  NEED_PROGRAMS();
  std::string sectioned = readsK("[x X1 mysec ]\n\"1 s.c\n[v _k `CVuc @X1 1 E ]\n");
  Dir d;
  RunResult r = runOn(d, sectioned.c_str(), true,
                      {"--cmode=qrx", "--stack=compiled", "-PMS0:code:0@SMALLCONST=00h-0FFhx512"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = qvtest_readFile(d.at("prog.as"));
  EXPECT_NE(text.find("psect\tmysec,class=CODE,space=0,reloc=2,noexec\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\tif\t1\t;There are 3 active tblptr bytes\n\tmovlw\tlow highword(_k)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("__activetblptr\tEQU\t3\n"), std::string::npos) << text;
}

// A far object lies in the far RAM's psect of the program-memory space,
// reserved as data bytes, and the start-up code neither clears nor copies
// that area (its RAM-address loop would write elsewhere).
TEST(Program18, AFarObjectIsReservedInTheFarRamAndNeverCleared) {
  NEED_PROGRAMS();
  std::string program = kFarStore;
  program.replace(program.find("[e = _fx -> 3 `uc ]"), 19, "[v _r `uc 1 E ]\n[e = _r _fx ]");
  Dir d;
  RunResult r = runOn(d, program.c_str(), true,
                      {"--cmode=qrx", "--stack=compiled", "-PMS0:code:0@FARRAM=0F000h-0FFFFh",
                       std::string("--cgen_inc=") + QV_SOURCE_DIR + "/codegen/tests/chips"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = qvtest_readFile(d.at("prog.as"));
  EXPECT_NE(text.find("psect\tbssFARRAM,class=FARRAM,space=0,noexec,reloc=2,delta=1\n"
                      "global __pbssFARRAM\n__pbssFARRAM:\n_fx:\n\trept 1\n\t\tdb\t0\n\tendm\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Clear objects allocated to FARRAM"), std::string::npos) << text;
  // read through every table-pointer byte
  EXPECT_NE(text.find("__activetblptr\tEQU\t3\n"), std::string::npos) << text;
  RunResult a = assemble(d);
  EXPECT_EQ(a.status, 0) << a.out << a.err;
}

// An initialised far object is placed in the far RAM's data psect like an
// uninitialised one; the start-up code cannot copy into the off-chip
// memory, so its value is ignored with warning 1408, once, and exit 0.
TEST(Program18, AnInitialisedFarObjectIsWarnedAndNotCopied) {
  NEED_PROGRAMS();
  std::string program = kFarStore;
  program.replace(program.find("[e = _fx -> 3 `uc ]"), 19, "[v _r `uc 1 E ]\n[e = _r _fx ]");
  program.replace(program.find("\"2\n"), 3, "[i _fx -> 5 `uc ]\n\"2\n");
  Dir d;
  RunResult r = runOn(d, program.c_str(), true,
                      {"--cmode=qrx", "--stack=compiled", "-PMS0:code:0@FARRAM=0F000h-0FFFFh",
                       std::string("--cgen_inc=") + QV_SOURCE_DIR + "/codegen/tests/chips"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(count(r.out + r.err, "(1408) ignoring initialization of far variables"), 1u)
      << r.out << r.err;
  EXPECT_EQ(count(r.out + r.err, "(1250)"), 0u) << r.out << r.err;
  std::string text = qvtest_readFile(d.at("prog.as"));
  EXPECT_NE(text.find("psect\tdataFARRAM,class=FARRAM,space=0,noexec,reloc=2,delta=1\n"
                      "global __pdataFARRAM\n__pdataFARRAM:\n_fx:\n\trept 1\n\t\tdb\t0\n\tendm\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("allocated to FARRAM"), std::string::npos) << text;
  RunResult a = assemble(d);
  EXPECT_EQ(a.status, 0) << a.out << a.err;
}
