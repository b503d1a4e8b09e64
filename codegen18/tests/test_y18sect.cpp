// The legacy dialect's section records through qvgen18: well-formed "S"
// and "I" records are taken silently under --cmode=y18 and y18e and place
// the objects after them in their sections; outside those modes they are
// the bad-pragma error.  Bad records give their message, keep nothing, and an
// error ends the run with status 1 and no assembly file (a warning alone
// does not).
#include "../../common/tests/run_program.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string y18bin(const char *name) {
  return std::string(QV_STAGE_DIR) + "/kor/bin/" + name;
}

std::string fixture(const char *name) {
  return qvtest_readFile(std::string(QV_SOURCE_DIR) + "/codegen18/tests/y18/" + name);
}

struct Y18Dir {
  std::string dir = qvtest_tempDir();
  ~Y18Dir() { qvtest_removeTree(dir); }
  std::string at(const char *name) const { return dir + "/" + name; }
  bool has(const char *name) const { return access(at(name).c_str(), F_OK) == 0; }
};

// qvgen18 for K18BIG over program, in mode (none when empty).
RunResult y18run(const Y18Dir &d, const std::string &program, const std::string &mode,
                 const std::vector<std::string> &extra = {}) {
  qvtest_writeFile(d.at("prog.p1"), program);
  RunResult md = qvtest_run({MDTOOL_PATH, "new", d.at("prog.md")});
  EXPECT_EQ(md.status, 0) << md.err;
  std::vector<std::string> argv = {y18bin("qvgen18"),
                                   std::string("-C") + K18_INI,
                                   "-PKORK18BIG",
                                   "-PMS0:code:0@CODE=00h-01FFFFh",
                                   "-PMS1:data:0@COMRAM=00h-05Fh",
                                   "-PMS1:data:0@BANK0=060h-0FFh",
                                   "-PMS1:data:0@BANK1=0100h-01FFh",
                                   "--md=" + d.at("prog.md"),
                                   "--runtime=init",
                                   "--runtime=clear"};
  if (!mode.empty()) argv.push_back("--cmode=" + mode);
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.push_back(d.at("prog.p1"));
  argv.push_back(d.at("prog.as"));
  return qvtest_run(argv);
}

#define NEED_QVGEN18()                                                                             \
  if (access(y18bin("qvgen18").c_str(), X_OK) != 0 || access(MDTOOL_PATH, X_OK) != 0)              \
  GTEST_SKIP() << "qvgen18 or mdtool not built"

// The program of plain.p1 with records before its first object.
std::string withRecords(const std::string &records) {
  std::string p = fixture("plain.p1");
  size_t at = p.find("[v _a");
  return p.substr(0, at) + records + p.substr(at);
}

// The lines of want appear in text in that order (other lines between).
::testing::AssertionResult inOrder(const std::string &text, const std::vector<std::string> &want) {
  size_t at = 0;
  for (const std::string &w : want) {
    size_t f = text.find(w, at);
    if (f == std::string::npos)
      return ::testing::AssertionFailure() << "missing or out of order: " << w << "\n" << text;
    at = f + w.size();
  }
  return ::testing::AssertionSuccess();
}

// Good records are taken silently and the objects after them lie in their
// sections: each section's objects in a psect named after the section (an
// absolute one's of class ABS1, reserved at its address by its own
// symbol), cleared section by section at start-up; an object without a
// section (a directive without a name, a plain object while an access
// section is current, an idata section of no class) is placed as before.
TEST(Y18Sections, GoodRecordsAreTakenAndTheirObjectsLieInTheirSections) {
  NEED_QVGEN18();
  for (const char *mode : {"y18", "y18e"}) {
    Y18Dir sec;
    RunResult r = y18run(sec, fixture("sections.p1"), mode);
    EXPECT_EQ(r.status, 0) << mode << "\n" << r.err;
    EXPECT_EQ(r.err, "") << mode;
    ASSERT_TRUE(sec.has("prog.as")) << mode;
    std::string out = qvtest_readFile(sec.at("prog.as"));
    EXPECT_TRUE(inOrder(
        out, {";!mysec_ABS          FA0", ";!abs1_ABS           D00", ";!consts_ABS       1F000"}))
        << mode;
    EXPECT_TRUE(
        inOrder(out, {"\tDABS\t1,768,1,y18abssec_abs1\n", "\tDABS\t1,96,2,y18abssec_mysec\n",
                      "psect\tbssBANK1,class=BANK1,space=1,noexec\n", "_d:\n", "_c:\n",
                      "psect\tdataBANK1,class=BANK1,space=1,noexec\n", "_f:\n",
                      "psect\tmysec,class=ABS1,space=1,delta=1,noexec\n", "_a:\n", "_b:\n",
                      "psect\tabs1,class=ABS1,space=1,delta=1,noexec\n", "_e:\n",
                      "; Clear objects allocated to Y18 Section: mysec (2 bytes)\n", "movlb\t0\n",
                      "clrf\t(__pmysec+1)&0xffh,b\n", "clrf\t(__pmysec+0)&0xffh,b\n",
                      "; Clear objects allocated to Y18 Section: abs1 (1 bytes)\n", "movlb\t3\n",
                      "; Clear objects allocated to BANK1 (2 bytes)\n"}))
        << mode;
    // main lies in the absolute code section boot, whose address is
    // published before its psect.
    EXPECT_TRUE(inOrder(out, {"global y18abssec_boot\ny18abssec_boot equ 512\n"
                              "psect\tboot,class=CODE,space=0,delta=1,reloc=2,group=0\n",
                              "__pboot:\t;psect for function _main\n", "_main:\n"}))
        << mode;
    // The program's code reaches each object where its section put it.
    EXPECT_TRUE(
        inOrder(out, {"movlb\t0\t; () banked\n", "movwf\t(_a)&0ffh\n", "movff\t(_d),(_e)\n"}))
        << mode;
  }
}

TEST(Y18Sections, OutsideTheLegacyModesARecordIsABadPragma) {
  NEED_QVGEN18();
  for (const char *mode : {"jxi", "qrx", "iar", ""}) {
    Y18Dir d;
    RunResult r = y18run(d, fixture("sections.p1"), mode);
    EXPECT_EQ(r.status, 1) << mode;
    EXPECT_NE(r.err.find("(715) bad pragma \"S\""), std::string::npos) << mode << "\n" << r.err;
    EXPECT_FALSE(d.has("prog.as")) << mode;
  }
}

TEST(Y18Sections, BadRecordsGiveTheirMessageAndKeepNothing) {
  NEED_QVGEN18();
  struct {
    const char *what, *records, *message;
    int status;
  } rows[] = {
      {"same directive twice", "[p S u 0 0 mysec = 96 ]\n[p S u 0 0 mysec = 96 ]\n", "", 0},
      {"another address", "[p S u 0 0 mysec = 96 ]\n[p S u 0 0 mysec = 97 ]\n",
       "Section \"mysec\" has been redefined", 1},
      {"another kind", "[p S u 0 0 s1 ]\n[p S i 0 0 s1 ]\n", "Section \"s1\" has been redefined",
       1},
      {"another attribute", "[p S u 0 0 s1 ]\n[p S u 0 1 s1 ]\n",
       "Section \"s1\" has been redefined", 1},
      {"udata at the RAM size", "[p S u 0 0 big = 4096 ]\n",
       "(498) psect \"big\" exceeds address limit: 01000h > 0FFFh", 1},
      {"idata past the RAM", "[p S i 0 0 big = 5000 ]\n", "(498)", 1},
      {"romdata at the program-memory size", "[p S r 0 0 big = 131072 ]\n",
       "(498) psect \"big\" exceeds address limit: 020000h > 01FFFFh", 1},
      {"udata ending at the last RAM byte", "[p S u 0 0 top = 4091 ]\n", "", 0},
      // The section's space reaches to the end of the RAM: one byte here,
      // too small for the program's five objects.
      {"udata at the last RAM byte", "[p S u 0 0 top = 4095 ]\n",
       "(1250) could not find space (1 byte) for variable _b", 1},
      {"code far up", "[p S c 0 0 boot = 999999 ]\n", "", 0},
      {"missing address word", "[p S u 0 0 s1 = ]\n", "(714) bad intermediate code", 1},
      {"address not a number", "[p S u 0 0 s1 = x ]\n", "(714)", 1},
      {"address past 32 bits", "[p S c 0 0 s1 = 4294967296 ]\n", "(714)", 1},
      {"missing access word", "[p S u 0 ]\n", "(714)", 1},
      {"kind letter x", "[p S x 0 0 s1 ]\n", "(714)", 1},
      {"I record of five words", "[p I 1 2 3 4 ]\n", "(714)", 1},
      {"I record of nine words", "[p I 1 2 3 4 5 6 7 8 ]\n", "(714)", 1},
      {"I record of eight words", "[p I 1 2 3 4 5 6 7 ]\n", "", 0},
      {"name a;b", "[p S u 0 0 a;b ]\n", "(1432) \"a;b\" is not a valid section name", 1},
      {"overlay", "[p S u 1 0 ov ]\n",
       "Section attribute \"overlay\" is not supported and will be ignored (warning)", 0},
  };
  for (const auto &r : rows) {
    Y18Dir d;
    RunResult res = y18run(d, withRecords(r.records), "y18");
    EXPECT_EQ(res.status, r.status) << r.what << "\n" << res.err;
    if (*r.message)
      EXPECT_NE(res.err.find(r.message), std::string::npos) << r.what << "\n" << res.err;
    else
      EXPECT_EQ(res.err, "") << r.what;
    // The record is read to its end: nothing after it is misread.
    EXPECT_EQ(res.err.find("(715)"), std::string::npos) << r.what << "\n" << res.err;
    // 714 only where the record is malformed.
    EXPECT_EQ(res.err.find("(714)") != std::string::npos,
              std::string(r.message).find("(714)") != std::string::npos)
        << r.what << "\n"
        << res.err;
    EXPECT_EQ(d.has("prog.as"), r.status == 0) << r.what;
  }
}

} // namespace

namespace {

// The dialect's declaration checks through the program: each declaration
// gives its message once; an error ends the run with status 1 and no
// assembly file, a warning alone does not.
TEST(Y18Sections, DeclarationChecksThroughTheProgram) {
  NEED_QVGEN18();
  struct {
    const char *what, *decls, *message;
    int status;
    bool local; // declared in main
  } rows[] = {
      {"bit auto", "[v _bb `b 1 a ]\n", "(698) bit variables must be global or static", 1, true},
      {"far near local static", "[v F5 `FNuc 1 s ls ]\n", "(1324) qualifier \"far\" ignored", 0,
       true},
      {"far near local static", "[v F5 `FNuc 1 s ls ]\n", "(1324) qualifier \"near\" ignored", 0,
       true},
      {"rom parameter", "[v _rf `(v 1 E`Puc ]\n{\n[v _rp `Puc 1 P0 ]\n[e :U _rf ]\n[e :UE 9 ]\n}\n",
       "Only global or static variables may have the \"rom\" storage class", 1, false},
      {"two high-priority interrupt functions",
       "[t ~ __interrupt . k ]\n[t T1 __interrupt ]\n"
       "[v _h1 `(v ~T1 1 E ]\n{\n[e :U _h1 ]\n[e :UE 7 ]\n}\n"
       "[v _h2 `(v ~T1 1 E ]\n{\n[e :U _h2 ]\n[e :UE 8 ]\n}\n",
       "(1506) multiple interrupt functions (h1 and h2) defined at interrupt level 2", 1, false},
      {"eeprom object", "[v _ee `Euc 1 E ]\n",
       "(2026) variables qualified \"eeprom\" are not supported for this device", 1, false},
      {"overlay object", "[v _ov `Ouc 1 E ]\n", "(1324) qualifier \"overlay\" ignored", 0, false},
      {"absolute object above the RAM", "[v _hi `uc 1 E@8192 ]\n",
       "(1262) object \"_hi\" lies outside available data space", 0, false},
      {"rom object without a section", "[v _rk `Puc 1 E ]\n[i _rk -> 1 `uc ]\n", "", 0, false},
  };
  for (const auto &r : rows) {
    Y18Dir d;
    std::string program = withRecords(r.local ? "" : r.decls);
    if (r.local) {
      size_t at = program.find("[e :U _main ]\n") + strlen("[e :U _main ]\n");
      program.insert(at, r.decls);
    }
    RunResult res = y18run(d, program, "y18");
    EXPECT_EQ(res.status, r.status) << r.what << "\n" << res.err;
    if (*r.message) {
      size_t at = res.err.find(r.message);
      EXPECT_NE(at, std::string::npos) << r.what << "\n" << res.err;
      EXPECT_EQ(res.err.find(r.message, at + 1), std::string::npos) << r.what << "\n" << res.err;
    } else {
      EXPECT_EQ(res.err, "") << r.what;
    }
    EXPECT_EQ(d.has("prog.as"), r.status == 0) << r.what;
  }
}

// A local static declared far and near: 1324 for far, then for near,
// each once.
TEST(Y18Sections, AFarNearLocalStaticIgnoresFarThenNear) {
  NEED_QVGEN18();
  std::string program = withRecords("");
  const std::string entry = "[e :U _main ]\n";
  program.insert(program.find(entry) + entry.size(), "[v F5 `FNuc 1 s ls ]\n");
  Y18Dir d;
  RunResult res = y18run(d, program, "y18");
  EXPECT_EQ(res.status, 0) << res.err;
  size_t far = res.err.find("(1324) qualifier \"far\" ignored");
  size_t near = res.err.find("(1324) qualifier \"near\" ignored");
  ASSERT_NE(far, std::string::npos) << res.err;
  ASSERT_NE(near, std::string::npos) << res.err;
  EXPECT_LT(far, near) << res.err;
  EXPECT_EQ(res.err.find("(1324)", near + 1), std::string::npos) << res.err;
}

// An absolute object at 0 lies in btemp on K18BIG: warning 2084 once (the
// shared placement gives it), not a second time from the 18-series check;
// the run goes on.
TEST(Y18Sections, AnAbsoluteObjectInTheTemporariesIsWarnedOnce) {
  NEED_QVGEN18();
  std::string program = withRecords("[v _z `uc 1 E@0 ]\n");
  const std::string entry = "[e :U _main ]\n";
  program.insert(program.find(entry) + entry.size(), "[e = _z -> 1 `uc ]\n");
  for (const char *mode : {"y18", "qrx"}) {
    Y18Dir d;
    RunResult res = y18run(d, program, mode, {"--stack=compiled"});
    EXPECT_EQ(res.status, 0) << mode << "\n" << res.err;
    const char *message = "(2084) absolute object \"_z\" has an address";
    size_t at = res.err.find(message);
    EXPECT_NE(at, std::string::npos) << mode << "\n" << res.err;
    EXPECT_EQ(res.err.find("(2084)", at + 1), std::string::npos) << mode << "\n" << res.err;
  }
}

} // namespace

namespace {

// A space that is the class of sections is cleared and copied section by
// section, so it takes no other object: an array too large for the
// access RAM and BANK0 goes to BANK1 only while BANK1 holds no sections.
TEST(Y18Sections, AClassOfSectionsTakesOnlyTheirObjects) {
  NEED_QVGEN18();
  std::string program = withRecords("[p S u 0 0 s1 ]\n[v _in `uc 1 E ]\n[p S u 0 0 ]\n"
                                    "[v _big `uc -> 200 `i E ]\n");
  Y18Dir plain, sec;
  RunResult p = y18run(plain, program, "y18");
  EXPECT_EQ(p.status, 0) << p.err;
  EXPECT_NE(qvtest_readFile(plain.at("prog.as")).find("psect\tbssBANK1,"), std::string::npos);
  RunResult r = y18run(sec, program, "y18", {"-Psec=s1,BANK1"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("(1250) could not find space (200 bytes) for variable _big"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(sec.has("prog.as"));
}

} // namespace
