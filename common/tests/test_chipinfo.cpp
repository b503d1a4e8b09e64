// Chip database reader and chip record, over small fixture chip files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "alert.h"
#include "chipinfo.h"
#include "install.h"
#include "vector.h"

namespace {

// Writes small chip files into a temporary directory, has the reader parse them, and checks the
// records, accessor answers and messages that come back. kor14 and kor18 build section text,
// writeFile stores it, and a test reads a record, inspects it and frees it. Ordinary messages pass
// through the capture hook and pile up in this string, which the fixture empties before a test; a
// fatal message ends the process, so those cases run in a child under EXPECT_FATAL. Numbers in the
// fixtures are mainly hexadecimal without a prefix: ROMSIZE=2000 is expected as 0x2000.
// chip_init_banks changes a record in place, so values as read are checked before it.
std::string captured;
// Appends without adding a separator, so several messages form one string; tests search it with
// find, or compare it with an empty string to show that nothing was reported.
void capture(const char *line) {
  captured += line;
}

// A fresh directory per test, for chip files.
std::string tempDir() {
  // mkdtemp replaces the X characters in place, so the template must be a writable array and not a
  // string literal. The returned pointer refers to this local array; the std::string result copies
  // it before the array goes away.
  char tmpl[] = "/tmp/qvchipXXXXXX";
  const char *d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

std::string writeFile(const std::string &dir, const std::string &name, const std::string &text) {
  std::string path = dir + "/" + name;
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the
  // reader sees the whole text once the path is returned. Opening truncates, so a test can reuse
  // one file name for case after case.
  std::ofstream(path) << text;
  return path;
}

// A baseline/mid-range section with every required key; extra lines follow.
std::string kor14(const std::string &name, const std::string &arch, const std::string &extra) {
  return "[" + name + "]\nARCH=" + arch +
         "\nROMSIZE=2000\nBANKS=4\nBANKSIZE=80\nPAGESIZE=800\nSTACKDEPTH=8\nPCBITS=D\n"
         "BANKSELBITS=2\nRAMBANK=20-6F,A0-EF\nRAMBANK=120-16F,1A0-1EF\nCOMMON=70-7F,F0-FF,170-17F,"
         "1F0-1FF\n" +
         extra;
}

std::string kor18(const std::string &name, const std::string &arch, const std::string &extra) {
  // The section leaves out STACKDEPTH, which lets tests see both a top-level default and the value
  // of 31 that a KOR18V record gets without one. It already holds one COMMON range, so a further
  // COMMON line in the extra text is one too many.
  return "[" + name + "]\nARCH=" + arch +
         "\nRAMSIZE=600\nROMSIZE=8000\nPCBITS=14\nBSRBITS=4\nCOMMON=0-7F\nSFRCOMMON=F80-FFF\n"
         "GPRBANKS=80-FF,100-1FF,200-2FF,300-3FF,400-4FF,500-5FF\nSFRBANKS=F80-FFF\nCFGMEM=300000-"
         "30000D\n" +
         extra;
}

class ChipInfo : public ::testing::Test {
protected:
  // The captured text, the output hook and the error limit belong to the whole process, not to a
  // test, so they are set afresh here and the previous limit is kept for TearDown.
  void SetUp() override {
    dir = tempDir();
    captured.clear();
    alert_setOutputHook(capture);
    oldLimit = set_maxerrors(1000000); // the error cases here must not reach the limit
  }
  unsigned oldLimit = 0;
  void TearDown() override {
    set_maxerrors(oldLimit);
    alert_setOutputHook(nullptr);
    // The quotes keep the directory name one shell word. A failed removal is reported as a test
    // failure, so leftover directories do not go unnoticed.
    std::string cmd = "rm -rf '" + dir + "'";
    if (system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
  }
  std::string dir;
};

} // namespace

// A fatal message ends the program with status 1; it goes to standard
// error, not to the capture hook.
#define EXPECT_FATAL(stmt, regex)                                                                  \
  EXPECT_EXIT(                                                                                     \
      {                                                                                            \
        alert_setOutputHook(nullptr);                                                              \
        stmt;                                                                                      \
      },                                                                                           \
      ::testing::ExitedWithCode(1), regex)

// The five sections are ordered on purpose. "T4520" ends one section name and is found; "2455"
// ends three and is ambiguous. "T2455" also ends 18T2455 and 18LT2455, which come before the
// section of exactly that name, so the exact match is never reached.
TEST_F(ChipInfo, SectionMatchesExactlyOrByUniqueSuffix) {
  std::string f = writeFile(dir, "db.ini",
                            kor18("18T4520", "KOR18", "") + kor18("18T2550", "kor18", "") +
                                kor18("18T2455", "KOR18", "") + kor18("18LT2455", "KOR18", "") +
                                kor18("T2455", "KOR18", ""));
  struct Case {
    const char *want;
    const char *found; // null: no record
  } cases[] = {
      {"18T4520", "18T4520"},
      {"18t4520", "18T4520"},
      {"T4520", "18T4520"},
      {"", "18T4520"},
      {"2550", "18T2550"},
      {"18T2455", "18T2455"},
      {"2455", nullptr},
      {"4521", nullptr},
      // Two sections end with it before the exact one: the search has ended.
      {"T2455", nullptr},
  };
  for (const auto &c : cases) {
    // An unknown or ambiguous name gives a null record and no message here; chipinfo_require turns
    // the same result into a fatal error.
    chipinfo_t *ci = chipinfo_readChip(f.c_str(), c.want);
    if (!c.found) {
      EXPECT_EQ(ci, nullptr) << c.want;
      continue;
    }
    ASSERT_NE(ci, nullptr) << c.want;
    // The record carries the section's spelling, not the caller's: asking for "18t4520" yields
    // "18T4520".
    EXPECT_STREQ(ci->c_name, c.found) << c.want;
    // One section writes its architecture as "kor18", so this also shows that the value of ARCH is
    // matched without regard to case.
    EXPECT_EQ(ci->arch->code, ARCH_KOR18);
    chipinfo_free(ci);
  }
  EXPECT_EQ(captured, "");
  // An ambiguous suffix is an unknown chip.
  EXPECT_FATAL(chipinfo_require(f.c_str(), "2455"),
               "\\(922\\) chip \"2455\" not present in chipinfo file \".*db.ini\"");
}

// A key before the first section applies to every chip that does not set it. STACKDEPTH=1F gives
// 31 to 18TA and 16TC, while 18TB's own line, 10 in hexadecimal, gives 16. ROMSIZE=0x2000 shows
// that a 0x prefix is accepted too.
TEST_F(ChipInfo, TopLevelValuesAreDefaults) {
  std::string f =
      writeFile(dir, "db.ini",
                "# defaults\nSTACKDEPTH=1F\nMANUFACTURER=Torvane\n" + kor18("18TA", "KOR18", "") +
                    kor18("18TB", "KOR18", "STACKDEPTH=10\n") +
                    "[16TC]\nARCH=KOR14\nROMSIZE=0x2000\nBANKS=1\nBANKSIZE=80\nPAGESIZE=800\n"
                    "PCBITS=D\nBANKSELBITS=0\nRAMBANK=20-7F\n");
  chipinfo_t *a = chipinfo_readChip(f.c_str(), "18TA");
  chipinfo_t *b = chipinfo_readChip(f.c_str(), "18TB");
  chipinfo_t *c = chipinfo_readChip(f.c_str(), "16TC");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->stackdepth, 31u);
  EXPECT_EQ(b->stackdepth, 16u);
  EXPECT_EQ(c->stackdepth, 31u); // the required key comes from the top level
  EXPECT_EQ(c->romsize, 0x2000u);
  EXPECT_STREQ(chipinfo_value(a, "manufacturer"), "Torvane");
  // chipinfo_value returns the text as written, "10", where the stackdepth field holds the parsed
  // 16. The chip's own line hides the top-level one here, but chipinfo_globalValues still reaches
  // the latter.
  EXPECT_STREQ(chipinfo_value(b, "STACKDEPTH"), "10");
  EXPECT_STREQ(static_cast<const char *>(vec_elementAt(chipinfo_globalValues(b, "STACKDEPTH"), 0)),
               "1F");
  EXPECT_EQ(chipinfo_value(a, "NOSUCH"), nullptr);
  for (auto *ci : {a, b, c})
    chipinfo_free(ci);
}

// One section carries a sample of the optional keys, so parsing, unit conversion and derived sizes
// are checked on a single record. LINEARBASE must be present because the chip is KOR14E; a plain
// KOR14 section is rejected for having it.
TEST_F(ChipInfo, ReadsEveryKindOfValue) {
  std::string f = writeFile(
      dir, "db.ini",
      kor14(
          "16TX", "KOR14E",
          "LINEARBASE=2000\nEEPROM=0xF000-0xF0FF\nEEADRBITS=8\nFLASHTYPE=READWRITE_A\nOSCHOW="
          "CALWORD\n"
          "EEPROMINT=NVMREG_INT\nCONFIG=8007-8008\nIDLOC=8000-8003\nCONFIGPROG=1,1,1\nIDLOCPROG=1,"
          "2,4\n"
          "PROCID=1827 trailing words are ignored\nVOLSFRS=0-B\nVOLSFRS=C-1F,30-3F\n"
          "INTSRC=TMR0,32,Timer*0*overflow\nINTSRC=INT,0\nINTSRC=IOC,5\nINTSRC=RB,5\nMAKE=Test\n"));
  chipinfo_t *ci = chipinfo_readChip(f.c_str(), "16TX");
  ASSERT_NE(ci, nullptr);
  // isKOR14 is false for a KOR14E chip while isAnyKOR14 is true. Code that means the whole family
  // must use the latter.
  EXPECT_TRUE(isEnhancedKOR14(ci) && isKOR14E(ci) && isAnyKOR14(ci) && !isKOR14(ci) && isKOR(ci) &&
              !isKOR18(ci));
  EXPECT_EQ(ci->romsize, 0x2000u);
  EXPECT_EQ(ci->banks, 4);
  EXPECT_EQ(ci->listedbanks, 4);
  EXPECT_EQ(ci->linearbase, 0x2000u);
  EXPECT_EQ(ci->flashtype, 2u);
  EXPECT_EQ(ci->oschow, 2u);
  EXPECT_EQ(ci->eepromint, 2u);
  EXPECT_STREQ(ci->procid, "1827");
  EXPECT_TRUE(chip_hasEEPROM(ci));
  // Ranges include both ends: F000-F0FF is 0x100 units and, below, CONFIG=8007-8008 is 2.
  EXPECT_EQ(chip_getEEPROMSize(ci), 0x100u);
  EXPECT_TRUE(chip_inCONFIG(ci, 0x8008) && !chip_inCONFIG(ci, 0x8009) && chip_inIDLOC(ci, 0x8000));
  EXPECT_EQ(chip_getCONFIGSize(ci), 2u);
  // IDLOCPROG=1,2,4 fills these from its second and third values, so the order of the values on
  // the line matters.
  EXPECT_EQ(ci->idloc.programming.delta, 2u);
  EXPECT_EQ(ci->idloc.programming.alignment, 4u);
  // VOLSFRS pairs are merged with their neighbours.
  ASSERT_NE(ci->volsfrs, nullptr);
  // 0-B and C-1F come from different lines and touch without overlapping, since B + 1 is C, so
  // they become one node, 0-1F. The gap before 30 keeps 30-3F as a second node.
  EXPECT_EQ(ci->volsfrs->lo, 0u);
  EXPECT_EQ(ci->volsfrs->hi, 0x1Fu);
  ASSERT_NE(ci->volsfrs->next, nullptr);
  EXPECT_EQ(ci->volsfrs->next->lo, 0x30u);
  // Interrupt sources.
  EXPECT_EQ(chip_getMaxIntSrc(ci), 32u);
  EXPECT_STREQ(chip_getIntSrcName(ci, 32), "TMR0");
  // The srcs vector is indexed by interrupt number, and that number is decimal: TMR0,32 sits at
  // index 32, not 0x32. Stars in the description stand for spaces, as "Timer*0*overflow" shows.
  EXPECT_STREQ(static_cast<intsrc_rec *>(vec_elementAt(ci->intsrcs->srcs, 32))->description,
               "Timer 0 overflow");
  // Number 1 is a gap below the highest source and 99 lies beyond the table; both are answered
  // with false.
  EXPECT_TRUE(chip_hasIntSrc(ci, 0) && !chip_hasIntSrc(ci, 1) && !chip_hasIntSrc(ci, 99));
  EXPECT_STREQ(chip_getIntSrcName(ci, 5), "RB"); // the later line replaces the earlier
  // inorder keeps file order rather than numeric order. Four INTSRC lines leave three entries,
  // TMR0, INT and RB, because RB takes over number 5 from IOC.
  ASSERT_EQ(vec_size(ci->intsrcs->inorder), 3u);
  EXPECT_STREQ(static_cast<intsrc_rec *>(vec_elementAt(ci->intsrcs->inorder, 2))->name, "RB");
  EXPECT_TRUE(chip_isTestMake(ci));
  EXPECT_EQ(captured, "");
  chipinfo_free(ci);
}

// The chip is read twice, but the unknown key on its line is reported once: the reader remembers
// reported lines from one call to the next, not just within a record.
TEST_F(ChipInfo, UnknownKeyIsReportedOncePerLine) {
  std::string f = writeFile(dir, "db.ini", kor14("16TU", "KOR14", "FROBNICATE=1\n"));
  for (int i = 0; i < 2; i++)
    chipinfo_free(chipinfo_readChip(f.c_str(), "16TU"));
  size_t first = captured.find("Device Family Pack");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(captured.find("Device Family Pack", first + 1), std::string::npos) << captured;
}

// A line longer than the read buffer is read in pieces that count as
// lines of their own: the second piece here is a key line.
TEST_F(ChipInfo, OverlongLineIsReadInPieces) {
  // 3071 characters of PROCID, then the rest of the line: the second piece
  // is line 14 of its own, a second ROMSIZE.
  std::string longline = "PROCID=" + std::string(3064, 'A');
  std::string g = writeFile(dir, "long.ini", kor14("16TM", "KOR14", longline + "ROMSIZE=1000\n"));
  EXPECT_FATAL(
      chipinfo_readChip(g.c_str(), "16TM"),
      "\\(1019\\) duplicate \"ROMSIZE\" specification in chipinfo file \".*long.ini\" at line 14");
}

// Every rejected chip file: the message names the file and the line.
TEST_F(ChipInfo, BadChipFilesAreFatal) {
  // The literal is split after \x7f because a hex escape takes in every hex digit that follows,
  // and the E of ELF is one. The array holds zero bytes, so its length is taken from sizeof less
  // the terminator, not from strlen.
  static const char garbage[] = "\x7f"
                                "ELF\x01\x01\x01\0\0\0[\x90\x90]\n\xff\xfe=\x01\n";
  // Each text breaks one rule. A few rules are easy to miss: FLASHTYPE is case-sensitive, so
  // readwrite_a is refused where READWRITE_A is accepted; CONFIGPROG takes no zero; FLASH_EW needs
  // two values; and a file cut off in the middle of a key ends as a section with that key missing.
  struct Case {
    const char *what;
    std::string text;
    const char *name;
    const char *regex;
  } cases[] = {
      {"duplicate key", kor14("16TA", "KOR14", "ROMSIZE=1000\n"), "16TA",
       "\\(1019\\) duplicate \"ROMSIZE\" specification in chipinfo file \".*db.ini\" at line 13"},
      {"bad number", kor14("16TA", "KOR14", "OSCCAL=G1\n"), "16TA",
       "\\(1021\\) syntax error reading \"OSCCAL\" value in chipinfo file \".*db.ini\" at line 13"},
      {"backward range", kor14("16TA", "KOR14", "FLASHDATA=7F-20\n"), "16TA",
       "\\(1022\\) syntax error reading \"FLASHDATA\" range in chipinfo file \".*\" at line 13"},
      {"unknown FLASHTYPE", kor14("16TA", "KOR14", "FLASHTYPE=readwrite_a\n"), "16TA",
       "\\(919\\) Unknown FLASHTYPE for chip 16TA in chipinfo file \".*db.ini\" at line 13"},
      {"header without name", "[]\nARCH=KOR14\n", "X",
       "\\(1024\\) syntax error in chipinfo file \".*db.ini\" at line 1"},
      {"extraneous LINEARBASE", kor14("16TA", "KOR14", "LINEARBASE=2000\n"), "16TA",
       "\\(1017\\) extraneous argument to \"LINEARBASE\" specification"},
      {"missing LINEARBASE", kor14("16TA", "KOR14EX", ""), "16TA",
       "\\(1015\\) missing \"LINEARBASE\" specification"},
      {"missing IVTBASE",
       kor18("18TV", "KOR18V", "INTSRC=SWINT,0\nINTSTAT=4D7,7,6\nIVTENABLE=MVECEN,1\n"), "18TV",
       "\\(1015\\) missing \"IVTBASE\" specification"},
      {"short IVTBASE",
       kor18("18TV", "KOR18XV",
             "INTSRC=SWINT,0\nINTSTAT=4D7,7,6\nIVTENABLE=MVECEN,1\nIVTBASE=1,2\n"),
       "18TV", "\\(1016\\) missing argument\\(s\\) to \"IVTBASE\""},
      {"unknown architecture", kor14("16TA", "KOR16", ""), "16TA",
       "\\(1025\\) unknown architecture"},
      {"no architecture", "[16TA]\nROMSIZE=2\n", "16TA", "\\(1026\\) missing architecture"},
      {"zero in CONFIGPROG", kor14("16TA", "KOR14", "CONFIG=2007-2007\nCONFIGPROG=1,2,0\n"), "16TA",
       "\\(1024\\) syntax error in chipinfo file \".*\" at line 14"},
      {"two COMMON ranges", kor18("18TA", "KOR18", "COMMON=0-5F\n"), "18TA",
       "\\(919\\) Too many COMMON RAM ranges defined for chip 18TA"},
      {"INTSRC without number", kor14("16TA", "KOR14", "INTSRC=TMR0\n"), "16TA",
       "\\(1016\\) missing argument\\(s\\) to \"INTSRC\""},
      {"INTSRC number too large", kor14("16TA", "KOR14", "INTSRC=TMR0,4000000000\n"), "16TA",
       "\\(1021\\) syntax error reading \"INTSRC\" value"},
      {"bad FLASH_EW", kor18("18TA", "KOR18", "FLASH_EW=40\n"), "18TA",
       "\\(1016\\) missing arguments to \"FLASH_EW\""},
      {"empty file", "", "16TA", ".*db.ini: \\(920\\) empty chipinfo file"},
      {"binary garbage", std::string(garbage, sizeof garbage - 1), "16TA",
       "\\(922\\) chip \"16TA\" not present"},
      {"truncated section", "[16TA]\nARCH=KOR14\nROMSIZE=2000\nBANKS=4\nBANKSI", "16TA",
       "\\(1015\\) missing \"BANKSIZE\" specification"},
  };
  for (const auto &c : cases) {
    std::string f = writeFile(dir, "db.ini", c.text);
    // The read takes place in a child process, so the exit does not stop the loop, and neither
    // captured nor the error count changes in this process.
    EXPECT_FATAL(chipinfo_require(f.c_str(), c.name), c.regex) << c.what;
  }
}

// ARCH can come from the section or from the top level. A second ARCH inside a section is an
// ordinary error that leaves a usable record, unlike a repeated ROMSIZE, which is fatal. The
// top-level ARCH does not count as a duplicate of the section's own.
TEST_F(ChipInfo, ArchitectureRules) {
  std::string f =
      writeFile(dir, "db.ini",
                "ARCH=KOR14\n" + kor14("16TA", "kor14ex", "LINEARBASE=2000\nARCH=KOR14E\n") +
                    "[16TB]\nROMSIZE=1\nBANKS=1\nBANKSIZE=80\nPAGESIZE=800\n"
                    "STACKDEPTH=8\nPCBITS=D\nBANKSELBITS=0\nRAMBANK=20-7F\n");
  chipinfo_t *a = chipinfo_readChip(f.c_str(), "16TA");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->arch->code, ARCH_KOR14E); // the second ARCH wins, after error 816
  EXPECT_NE(captured.find("(816) duplicate ARCH specification in chipinfo file"), std::string::npos)
      << captured;
  chipinfo_t *b = chipinfo_readChip(f.c_str(), "16TB"); // the top-level ARCH
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->arch->code, ARCH_KOR14);
  EXPECT_STREQ(chipinfo_archName(0x300), "KOR18XV");
  EXPECT_EQ(chipinfo_archName(0x40), nullptr);
  chipinfo_free(a);
  chipinfo_free(b);
  // A chip of architecture ANY passes every family test but has none of a
  // family's memory: the accessors answer without touching lists it lacks.
  std::string g =
      writeFile(dir, "any.ini", "[ANYCHIP]\nARCH=ANY\nRAMBANK=20-7F\nSFR=W,0,8\nSFRFLD=Z,0,2,1\n");
  // The section has no ROMSIZE, BANKS or PCBITS, yet it is read: the keys that KOR14 chips must
  // have are not demanded of architecture ANY.
  chipinfo_t *any = chipinfo_readChip(g.c_str(), "ANYCHIP");
  ASSERT_NE(any, nullptr);
  EXPECT_TRUE(isEnhancedKOR14(any) && !isKOR(any) && !isKOR18(any));
  EXPECT_EQ(chip_getGPRChunkSize(any), 0u);
  EXPECT_EQ(chip_getBank0GPRStart(any), 0u);
  EXPECT_EQ(chip_getBankStart(any, 0), 0u);
  EXPECT_EQ(chip_getBankGPREnd(any, 0), 0u);
  EXPECT_EQ(chip_getCommonTop(any), 0u);
  // Without linear memory the address comes back unchanged, so a caller cannot tell from this
  // result that no conversion took place. The range form below returns an empty vector rather than
  // null, and the caller still destroys it.
  EXPECT_EQ(chip_linearToBanked(any, 0x2000), 0x2000u);
  Vector *v = chip_linearRangeToBanked(any, 0x2000, 0x10);
  EXPECT_EQ(vec_size(v), 0u);
  vec_destroy(v);
  chip_init_banks(any);
  // SFRFLD gives name, address, lowest bit and width: bit 2 with width 1 is the mask 1 << 2 = 4.
  EXPECT_EQ(chip_findSFRField(any, "Z")->mask, 4u);
  chipinfo_free(any);
  EXPECT_EQ(captured.find("Device Family Pack"), std::string::npos);
}

// Chip files are found by device name in the data directory.
TEST_F(ChipInfo, ChipFilesAreFoundByName) {
  // The data-directory override stands for the tree: the files are in <dir>/dat.
  ASSERT_EQ(reg_set_path(REG_DAT, dir.c_str()), 1);
  std::string dat = dir + "/dat";
  mkdir(dat.c_str(), 0755);
  mkdir((dat + "/ini").c_str(), 0755);
  // The fixtures cover the places a lookup can end: a chip's own file under ini, its own file in
  // the data directory, and the shared files korc.ini and korc-18.ini. File names are lower case
  // although the chip names asked for may not be.
  writeFile(dat, "ini/16tone.ini", kor14("16TONE", "KOR14", ""));
  writeFile(dat, "16ttwo.ini", kor14("16TTWO", "KOR14", ""));
  writeFile(dat, "korc.ini", kor14("16T1234", "KOR14", ""));
  writeFile(dat, "korc-18.ini", kor18("18T1234", "KOR18", ""));
  struct Case {
    const char *name;
    const char *file; // null: no file
  } cases[] = {
      {"16TONE", "/ini/16tone.ini"},
      {"16ttwo", "/16ttwo.ini"},
      {"16T1234", "/korc.ini"},
      {"kor18t1234", "/korc-18.ini"},
      {"18T1234", "/korc-18.ini"},
      {"../korc", nullptr},
      {"a/b", nullptr},
      {"x.y", nullptr},
      {"", nullptr},
  };
  for (const auto &c : cases) {
    // A name with a slash or a dot gives null rather than a path, which keeps lookups inside the
    // data directory.
    const char *p = chip_INI_path(c.name);
    if (!c.file) {
      EXPECT_EQ(p, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(std::string(p), dat + c.file) << c.name;
  }
  chipinfo_t *ci = chipinfo_get(nullptr, "18t1234");
  ASSERT_NE(ci, nullptr);
  EXPECT_STREQ(ci->c_name, "18T1234");
  chipinfo_free(ci);
  // There is no 16tone.ini directly in this directory and korc.ini has no such section, so the
  // record can come only from the copy under ini.
  ci = chipinfo_get(dat.c_str(), "16tone"); // a directory: <dir>/<name>.ini, else the database
  ASSERT_NE(ci, nullptr);
  chipinfo_free(ci);
  // chipinfo_get reports a refused name by returning null, while chipinfo_require ends the program
  // and quotes the name as it was given.
  EXPECT_EQ(chipinfo_get(nullptr, "../../etc/passwd"), nullptr);
  EXPECT_FATAL(chipinfo_require(nullptr, "../ini/16tone"),
               "\\(922\\) chip \"../ini/16tone\" not present");
  reg_set_path(REG_DAT, nullptr);
}

// Sections arrive in file order, each combined with the top-level values. 18TB has no ARCH and
// takes the default, and it lacks the ":test" mark, so MAKE from the section before it does not
// carry over.
TEST_F(ChipInfo, ReadsAllSectionsWithCallback) {
  std::string f = writeFile(dir, "db.ini",
                            "ARCH=KOR18\nSTACKDEPTH=4\n" + kor18("18TA", "KOR18", "MAKE=test\n") +
                                "[18TB]\nRAMSIZE=600\nROMSIZE=8000\nPCBITS=14\nBSRBITS=4\n"
                                "COMMON=0-7F\nSFRCOMMON=F80-FFF\nGPRBANKS=80-FF\nSFRBANKS=F80-FFF\n"
                                "CFGMEM=300000-30000D\n" +
                                kor18("18TC", "KOR18X", ""));
  std::vector<std::string> seen;
  // The lambda captures nothing so that it can be passed as a plain function; the vector reaches
  // it through the cookie. It copies what it needs into strings and does not free the record.
  auto cb = [](void *cookie, chipinfo_t *ci) {
    auto *v = static_cast<std::vector<std::string> *>(cookie);
    v->push_back(std::string(ci->c_name) + ":" + ci->arch->name + ":" +
                 std::to_string(ci->stackdepth) + (chip_isTestMake(ci) ? ":test" : ""));
    return v->size() == 3 ? 1 : 0;
  };
  chipinfo_foreach(f.c_str(), &seen, cb);
  std::vector<std::string> want = {"18TA:KOR18:4:test", "18TB:KOR18:4", "18TC:KOR18X:4"};
  EXPECT_EQ(seen, want);
}

// TMR1 at E is 16 bits wide and covers E and F, where TMR1L and TMR1H lie, so the two become its
// children. Parent and child links, aliases and field owners must all agree, since the lookups
// below reach the same records by different routes.
TEST_F(ChipInfo, SfrTablesJoinAliasAndFields) {
  std::string f = writeFile(
      dir, "db.ini",
      kor14("16TS", "KOR14",
            "SFR=STATUS,3,8\nSFR=TMR1,E,16\nSFR=TMR1L,E,8\nSFR=TMR1H,F,8\nSFR=T1CON,10,8\n"
            "SFR=WREG,FE8,8\nSFR=W,FE8,8\nSFRFLD=Z,3,2,1\nSFRFLD=RP,3,5,2\nSFRFLD=TMR1LO,E,0,4\n"
            "SFRFLD=ON,10,0,1\nSFRFLD=ON,10,0,1\nSFRFLD=Z,FE8,0,1\n"));
  chipinfo_t *ci = chipinfo_readChip(f.c_str(), "16TS");
  ASSERT_NE(ci, nullptr);
  sfr_rec *tmr1 = chip_findSFR(ci, "tmr1");
  sfr_rec *lo = chip_findSFR(ci, "TMR1L"), *hi = chip_findSFR(ci, "TMR1H"),
          *t1con = chip_findSFR(ci, "T1CON");
  ASSERT_TRUE(tmr1 && lo && hi && t1con);
  EXPECT_TRUE(sfr_isJoined(tmr1));
  EXPECT_EQ(vec_size(tmr1->sfr_kids), 2u);
  EXPECT_EQ(lo->sfr_parent, tmr1);
  EXPECT_EQ(hi->sfr_parent, tmr1);
  EXPECT_FALSE(sfr_hasParent(t1con));
  // A null register counts as being in the same join, so a caller with no earlier register to
  // compare needs no special case.
  EXPECT_TRUE(sfr_sameJoin(lo, hi) && !sfr_sameJoin(lo, t1con) && sfr_sameJoin(lo, nullptr));
  // A field at a joined register's address belongs to its first component.
  EXPECT_EQ(chip_findSFRField(ci, "TMR1LO")->fld_owner, lo);
  EXPECT_EQ(sfr_findField(lo, "TMR1LO")->mask, 0xFu);
  // RP starts at bit 5 and is 2 bits wide: 3 << 5 = 0x60.
  EXPECT_EQ(chip_findSFRField(ci, "RP")->mask, 0x60u);
  // The same name and address twice is an alias of the first register.
  EXPECT_EQ(chip_findSFR(ci, "w"), chip_findSFR(ci, "WREG"));
  EXPECT_EQ(chip_findSFR(ci, "W")->sfr_address, 0xFE8u);
  EXPECT_EQ(vec_size(chip_findSFRFields(ci, "Z")), 2u);  // one per register
  EXPECT_EQ(vec_size(chip_findSFRFields(ci, "ON")), 1u); // an identical repeat is dropped
  EXPECT_EQ(chip_findSFR(ci, "NOSUCH"), nullptr);
  chipinfo_free(ci);

  // The same field name may occur in different registers, as Z does above, and an exact repeat is
  // dropped. Here F names bit 0 and then bit 1 of one register, which is a conflict and fatal.
  std::string g = writeFile(
      dir, "dup.ini", kor14("16TD", "KOR14", "SFR=A,10,8\nSFRFLD=F,10,0,1\nSFRFLD=F,10,1,1\n"));
  EXPECT_FATAL(chip_findSFR(chipinfo_readChip(g.c_str(), "16TD"), "A"),
               "\\(919\\) invalid duplicate SFRFLD \\(F\\) for chip 16TD");
  // Chips without SFR lines can be read, as other tests do; the missing key becomes fatal once a
  // register is looked up.
  std::string h = writeFile(dir, "nosfr.ini", kor14("16TN", "KOR14", ""));
  EXPECT_FATAL(chip_findSFR(chipinfo_readChip(h.c_str(), "16TN"), "A"),
               "\\(1015\\) missing \"SFR\" specification");
  std::string k =
      writeFile(dir, "badsfr.ini", kor14("16TB", "KOR14", "SFR=A,1Z,8\nSFRFLD=F,10,0,1\n"));
  EXPECT_FATAL(chip_findSFR(chipinfo_readChip(k.c_str(), "16TB"), "A"),
               "\\(1021\\) syntax error reading \"SFR \\(A\\) address \\(1Z\\)\" value");
}

// A KOR14E chip maximised to 32 banks, and its linear data memory.
TEST_F(ChipInfo, EnhancedMidrangeBanksAndLinearMemory) {
  std::string f = writeFile(
      dir, "db.ini",
      "[16TE]\nARCH=KOR14E\nROMSIZE=1000\nBANKS=1\nBANKSIZE=80\nPAGESIZE=800\n"
      "STACKDEPTH=10\nPCBITS=F\nBANKSELBITS=5\nLINEARBASE=2000\nRAMBANK=20-6F\nCOMMON=70-7F\n");
  chipinfo_t *ci = chipinfo_readChip(f.c_str(), "16TE");
  ASSERT_NE(ci, nullptr);
  // Before maximising: one bank.
  Vector *v = chip_linearRangeToBanked(ci, 0x2000, 0x60);
  ASSERT_EQ(vec_size(v), 1u); // nothing follows bank 0: no wrap to address 0
  EXPECT_EQ(static_cast<chip_range *>(vec_elementAt(v, 0))->hi, 0x6Fu);
  vec_destroy(v);
  chip_init_banks(ci);
  EXPECT_EQ(ci->banks, 32);
  EXPECT_EQ(ci->romsize, 0x8000u);
  ASSERT_EQ(vec_size(ci->rambank), 32u);
  ASSERT_EQ(vec_size(ci->common), 32u);
  auto pair = [&](Vector *l, uint32_t i) {
    return *static_cast<chip_range *>(vec_elementAt(l, i));
  };
  EXPECT_EQ(pair(ci->rambank, 1).lo, 0xA0u);
  EXPECT_EQ(pair(ci->rambank, 2).hi, 0x16Fu);
  EXPECT_EQ(pair(ci->common, 31).lo, 0xFF0u);
  EXPECT_EQ(chip_getGPRChunkSize(ci), 0x50u);
  EXPECT_EQ(chip_getBank0GPRStart(ci), 0x20u);
  EXPECT_EQ(chip_getLastBank(ci), 31u);
  EXPECT_EQ(chip_getBankSelMask(ci), 31u);
  EXPECT_EQ(chip_getBankGPREnd(ci, 1), 0xEFu);
  // Linear memory strings together the 0x50 bytes 20-6F of each bank and skips the rest. 0x20A0 is
  // 0xA0 past the base, which is two whole chunks, so it is the first byte of bank 2, 0x120. Each
  // pair is checked in both directions.
  struct Conv {
    uint32_t linear, banked;
  } conv[] = {{0x2000, 0x20},
              {0x204F, 0x6F},
              {0x2050, 0xA0},
              {0x20A0, 0x120},
              {0x2000 + 0x50 * 31, 0xF8 * 0x10 + 0x20}};
  for (const auto &c : conv) {
    EXPECT_EQ(chip_linearToBanked(ci, c.linear), c.banked) << c.linear;
    EXPECT_EQ(chip_bankedToLinear(ci, c.banked), c.linear) << c.banked;
  }
  // 0x60 bytes do not fit in one chunk: 0x50 fill 20-6F in bank 0, and the remaining 0x10 go to
  // A0-AF in bank 1.
  v = chip_linearRangeToBanked(ci, 0x2000, 0x60);
  ASSERT_EQ(vec_size(v), 2u);
  EXPECT_EQ(static_cast<chip_range *>(vec_elementAt(v, 0))->lo, 0x20u);
  EXPECT_EQ(static_cast<chip_range *>(vec_elementAt(v, 0))->hi, 0x6Fu);
  EXPECT_EQ(static_cast<chip_range *>(vec_elementAt(v, 1))->lo, 0xA0u);
  EXPECT_EQ(static_cast<chip_range *>(vec_elementAt(v, 1))->hi, 0xAFu);
  for (uint32_t i = 0; i < vec_size(v); i++)
    free(vec_elementAt(v, i));
  vec_destroy(v);
  // Longer than the banked memory after it: the pieces that exist, no wrap.
  v = chip_linearRangeToBanked(ci, 0x2000 + 0x50 * 31, 0x200);
  ASSERT_EQ(vec_size(v), 1u);
  EXPECT_EQ(static_cast<chip_range *>(vec_elementAt(v, 0))->lo, 0xFA0u);
  EXPECT_EQ(chip_getRAMTop(ci), 0xFFFu);
  vec_destroy(v);
  chipinfo_free(ci);
}

// BANKSELBITS=1 doubles the single bank in all three chips, but the ROM grows only where a CONFIG
// range is listed. PCBITS=A reaches 1 << 10 = 0x400 words: FFF lies beyond that, so 12TC gets all
// of them, while 3FF lies within it and 10TA stops short.
TEST_F(ChipInfo, BaselineMaximisation) {
  // The text has no header and no ARCH, so three sections can share it and differ only in
  // architecture, COMMON and CONFIG.
  std::string base =
      "ROMSIZE=200\nBANKS=1\nBANKSIZE=20\nPAGESIZE=200\nSTACKDEPTH=2\nPCBITS=A\nBANKSELBITS=1\n"
      "RAMBANK=8-1F\n";
  std::string f =
      writeFile(dir, "db.ini",
                "[10TA]\nARCH=KOR12\n" + base + "CONFIG=3FF-3FF\n[10TB]\nARCH=KOR12\n" + base +
                    "[12TC]\nARCH=KOR12E\n" + base + "COMMON=0-7\nCONFIG=FFF-FFF\n");
  struct Case {
    const char *name;
    uint64_t romsize;
    uint32_t rambanks, commons;
  } cases[] = {
      {"10TA", 0x3FE, 2, 0}, // the configuration word lies inside the PC's reach
      {"10TB", 0x200, 2, 0}, // no configuration region: the chip keeps its size
      {"12TC", 0x400, 2, 1}, // KOR12E: common RAM is not replicated
  };
  for (const auto &c : cases) {
    chipinfo_t *ci = chipinfo_readChip(f.c_str(), c.name);
    ASSERT_NE(ci, nullptr);
    chip_init_banks(ci);
    EXPECT_EQ(ci->romsize, c.romsize) << c.name;
    EXPECT_EQ(vec_size(ci->rambank), c.rambanks) << c.name;
    EXPECT_EQ(vec_size(ci->common), c.commons) << c.name;
    // Vector 0 and one level are returned although these chips have no interrupts. Neither number
    // reveals that, so callers must ask chip_hasInterrupts.
    EXPECT_EQ(chip_getIntVector(ci), 0u);
    EXPECT_EQ(chip_getNumIntLevels(ci), 1u);
    EXPECT_FALSE(chip_hasInterrupts(ci));
    chipinfo_free(ci);
  }
}

TEST_F(ChipInfo, EighteenSeriesRecord) {
  std::string f = writeFile(dir, "db.ini",
                            kor18("18TV", "KOR18V",
                                  "INTSRC=SWINT,0,Software*interrupt\nINTSRC=TMR0,29\nINTSTAT=4D7,"
                                  "7,6\nIVTBASE=45D,8,45E,1,45F,0\n"
                                  "IVTENABLE=MVECEN,1\nEEPROM=F00000-F000FF\nEEADRBITS=A\nFLASH_EW="
                                  "40,20\nPLIB=1\nEXTMEM=0-1FFFFF\n") +
                                kor18("18TJ60", "KOR18", "DEVIDMEM=3FFFFE-3FFFFF\n"));
  chipinfo_t *ci = chipinfo_readChip(f.c_str(), "18TV");
  ASSERT_NE(ci, nullptr);
  EXPECT_TRUE(chip_supportsIVT(ci) && chip_supportsRESET(ci) && chip_hasInterrupts(ci));
  EXPECT_EQ(chip_getNumIntLevels(ci), 3u);
  // IVTBASE holds pairs, and the second value of each is one byte of the base, lowest first: 8, 1
  // and 0 make 8 + 1 * 0x100 = 0x108.
  EXPECT_EQ(chip_getIVTBase(ci), 0x108u);
  EXPECT_EQ(chip_getIntVector(ci), 0x108u);
  EXPECT_EQ(chip_getVectorKind(ci, 5), 2u);
  EXPECT_EQ(ci->intstat[0], 0x4D7u);
  EXPECT_STREQ(ci->ivtenable->name, "MVECEN");
  EXPECT_EQ(chip_getMaxIntSrc(ci), 29u);
  EXPECT_EQ(ci->flash_erase, 0x40u);
  EXPECT_EQ(ci->flash_write, 0x20u);
  EXPECT_EQ(ci->plib, 1);
  EXPECT_EQ(ci->stackdepth, 31u);
  EXPECT_EQ(ci->romtop, 0x7FFFu);
  EXPECT_TRUE(chip_hasExtMem(ci));
  // EXTMEM lifts the answer above romtop, which stays at 0x7FFF as given by ROMSIZE=8000.
  EXPECT_EQ(chip_getROMTop(ci), 0x1FFFFFu);
  EXPECT_TRUE(chip_inAccessRAM(ci, 0x7F) && !chip_inAccessRAM(ci, 0x80) &&
              chip_inAccessSFR(ci, 0xF80));
  EXPECT_TRUE(chip_inAccessBank(ci, 0xFFF) && !chip_inAccessBank(ci, 0x100));
  EXPECT_EQ(chip_getAccessSFRBank(ci), 0xFu);
  EXPECT_EQ(chip_getRAMTop(ci), 0x5FFu);
  EXPECT_FALSE(isKOR18J(ci));
  // BSRBITS=4 gives 16 banks of 0x100, so RAM grows from 0x600 to 0x1000. EEADRBITS=A gives 1 <<
  // 10 = 0x400 bytes of EEPROM, which moves its end from F000FF to F003FF.
  chip_init_banks(ci);
  EXPECT_EQ(ci->ramsize, 0x1000u);
  EXPECT_EQ(ci->eeprom.hi, 0xF003FFu);
  // 16 banks less access RAM and the SFRs: 80-FF, 14 whole banks, F00-F7F.
  ASSERT_EQ(vec_size(ci->gprbanks), 16u);
  EXPECT_EQ(static_cast<chip_range *>(vec_elementAt(ci->gprbanks, 0))->lo, 0x80u);
  EXPECT_EQ(static_cast<chip_range *>(vec_elementAt(ci->gprbanks, 15))->hi, 0xF7Fu);
  chipinfo_free(ci);
  ci = chipinfo_readChip(f.c_str(), "18TJ60");
  ASSERT_NE(ci, nullptr);
  EXPECT_TRUE(isKOR18J(ci));
  EXPECT_EQ(chip_getIntVector(ci), 8u);
  // With no INTSRC lines the maximum is UINT32_MAX, not 0, because 0 is itself a usable source
  // number. Test for it before sizing or looping over a table.
  EXPECT_EQ(chip_getMaxIntSrc(ci), UINT32_MAX);
  EXPECT_EQ(chip_getIVTBase(ci), 0x108u); // remembered from the last chip with a table
  chip_init_banks(ci);
  // This chip has no EXTMEM, so the top comes from maximising: PCBITS=14 is hexadecimal for 20,
  // and twice 1 << 20 is 0x200000 addresses.
  EXPECT_EQ(chip_getROMTop(ci), 0x1FFFFFu);
  chipinfo_free(ci);
  // The widest bank-select register, with SFR banks that run to the top of
  // the address space: the banks are computed in a moment.
  std::string g = writeFile(
      dir, "wide.ini",
      "[18TW]\nARCH=KOR18\nRAMSIZE=600\nROMSIZE=8000\nPCBITS=14\nBSRBITS=10\nCOMMON=0-7F\n"
      "SFRCOMMON=F80-FFF\nGPRBANKS=80-FF\nSFRBANKS=F80-FFFFFFFF\nCFGMEM=300000-30000D\n");
  // BSRBITS=10 is hexadecimal for 16, so there are 65536 banks of 0x100, or 0x1000000 bytes. The
  // SFR range removes everything from F80 up, leaving the same 16 pieces as before. Its end is the
  // largest 32-bit value, so a loop that steps to hi + 1 would wrap to 0.
  ci = chipinfo_readChip(g.c_str(), "18TW");
  ASSERT_NE(ci, nullptr);
  chip_init_banks(ci);
  EXPECT_EQ(ci->ramsize, 0x1000000u);
  ASSERT_EQ(vec_size(ci->gprbanks), 16u);
  EXPECT_EQ(static_cast<chip_range *>(vec_elementAt(ci->gprbanks, 15))->hi, 0xF7Fu);
  chipinfo_free(ci);
}

TEST_F(ChipInfo, HooksAndRangeListOption) {
  // Static because the hooks are plain function pointers and their lambdas cannot capture a local.
  // It is cleared explicitly, since a static keeps its contents if the test runs again in the same
  // process.
  static std::vector<std::string> calls;
  calls.clear();
  chipinfo_numberHook = [](chipinfo_t *, int index, uint64_t v) {
    if (index == NK_ROMSIZE) calls.push_back("rom " + std::to_string(v));
  };
  chipinfo_rangeHook = [](chipinfo_t *, int index, uint32_t lo, uint32_t hi) {
    if (index == RK_RAMBANK)
      calls.push_back("bank " + std::to_string(lo) + "-" + std::to_string(hi));
  };
  std::string f = writeFile(dir, "db.ini",
                            "[16TA]\nARCH=KOR14\nROMSIZE=10\nBANKS=1\nBANKSIZE=80\nPAGESIZE=800\n"
                            "STACKDEPTH=8\nPCBITS=D\nBANKSELBITS=0\nRAMBANK=20-7F\n");
  chipinfo_free(chipinfo_readChip(f.c_str(), "16TA"));
  // The hooks are global, so they are removed as soon as the read is done; otherwise they would go
  // on recording during later reads.
  chipinfo_numberHook = nullptr;
  chipinfo_rangeHook = nullptr;
  // Once as the line is read, once as the record is rebuilt.
  EXPECT_EQ(calls.size(), 4u);
  // ROMSIZE=10 reaches the hook already parsed, as 16. The other two calls are for the RAMBANK
  // range, so a hook must tolerate seeing the same value twice for one read.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "rom 16"), 2);

  std::string log;
  auto add = [](void *c, uint32_t lo, uint32_t hi) {
    *static_cast<std::string *>(c) += "+" + std::to_string(lo) + ":" + std::to_string(hi);
  };
  auto rem = [](void *c, uint32_t lo, uint32_t hi) {
    *static_cast<std::string *>(c) += "-" + std::to_string(lo) + ":" + std::to_string(hi);
  };
  // An item without a sign is an addition, and only a leading minus selects the remove callback;
  // the dash inside an item separates its ends. So -20-2F removes 0x20 to 0x2F, logged in decimal
  // as 32:47.
  EXPECT_EQ(chipinfo_parseRangeList("0-FF,+0x100-1FF,-20-2F", &log, add, rem), 1);
  EXPECT_EQ(log, "+0:255+256:511-32:47");
  log.clear();
  // The callbacks run while the list is being parsed: 10-20 has been delivered by the time 30-2F
  // fails. A caller that needs all or nothing must undo what it was given.
  EXPECT_EQ(chipinfo_parseRangeList("10-20,30-2F", &log, add, rem), 0); // lo > hi
  EXPECT_EQ(log, "+16:32");
  uint64_t v = 0;
  // Parsing stops at the space and ignores what follows. Text that does not begin with a hex digit
  // fails.
  EXPECT_EQ(chipinfo_parseHex("0x1F rest", &v), 1);
  EXPECT_EQ(v, 31u);
  EXPECT_EQ(chipinfo_parseHex("G1", &v), 0);
}

// The small one-page chips the assembler's tests are written for: every
// fact they rely on comes through the reader, BANKSELBITS included.
TEST_F(ChipInfo, AssemblerFixtureChips) {
  struct Case {
    const char *name, *arch;
    uint64_t romsize;
    uint32_t pagesize, banks, banksize, bankselbits, linearbase, config;
  } cases[] = {
      {"K12A", "KOR12", 0x200, 0x200, 1, 0x20, 0, 0, 0},
      {"K12E", "KOR12E", 0x200, 0x200, 4, 0x20, 3, 0, 0},
      {"K14A", "KOR14", 0x800, 0x800, 4, 0x80, 2, 0, 0x2007},
      {"K14P", "KOR14", 0x2000, 0x800, 4, 0x80, 2, 0, 0},
      {"K14E", "KOR14E", 0x800, 0x800, 0x20, 0x80, 5, 0x2000, 0},
      {"K14X", "KOR14EX", 0x800, 0x800, 0x40, 0x80, 6, 0x2000, 0},
  };
  std::string text;
  char buf[512];
  for (const auto &c : cases) {
    // %X matches the reader's number format, so 32 banks are written as 20. RAM is the upper half
    // of a bank: a bank size of 0x80 gives RAMBANK=40-7F, and 0x20 gives 10-1F.
    snprintf(buf, sizeof buf,
             "[%s]\nARCH=%s\nROMSIZE=%llX\nPAGESIZE=%X\nBANKS=%X\nBANKSIZE=%X\nBANKSELBITS=%"
             "X\nSTACKDEPTH=8\n"
             "PCBITS=D\nRAMBANK=%X-%X\n",
             c.name, c.arch, static_cast<unsigned long long>(c.romsize), c.pagesize, c.banks,
             c.banksize, c.bankselbits, c.banksize / 2, c.banksize - 1);
    text += buf;
    // std::to_string prints decimal, so the value is rebuilt to show the same digits as its
    // hexadecimal form: 0x2000 / 0x1000 * 1000 is 2000, which the reader takes as 0x2000. This
    // works only for a multiple of 0x1000 whose multiplier is a single decimal digit.
    if (c.linearbase) text += "LINEARBASE=" + std::to_string(c.linearbase / 0x1000 * 1000) + "\n";
    if (c.config) text += "CONFIG=2007-2007\nCONFIGPROG=1,1,1\n";
  }
  std::string f = writeFile(dir, "fixtures.ini", text);
  for (const auto &c : cases) {
    chipinfo_t *ci = chipinfo_require(f.c_str(), c.name);
    EXPECT_STREQ(chipinfo_archName(ci->arch->code), c.arch);
    EXPECT_EQ(ci->romsize, c.romsize) << c.name;
    EXPECT_EQ(ci->pagesize, c.pagesize) << c.name;
    EXPECT_EQ(ci->banks, c.banks) << c.name;
    EXPECT_EQ(ci->banksize, c.banksize) << c.name;
    EXPECT_EQ(ci->bankselbits, c.bankselbits) << c.name;
    EXPECT_EQ(ci->linearbase, c.linearbase) << c.name;
    EXPECT_EQ(chip_getCONFIGStart(ci), c.config) << c.name;
    EXPECT_EQ(chip_hasCONFIG(ci) && ci->config.programming.defined, c.config != 0) << c.name;
    // The bank-select bits in use on the enhanced cores.
    EXPECT_EQ(chip_getBankSelMask(ci),
              isEnhancedKOR12(ci) || isEnhancedKOR14(ci) ? c.banks - 1 : 0u)
        << c.name;
    chip_init_banks(ci);
    // K12E is the case that grows: it lists 4 banks but has 3 select bits, so it ends with 8. The
    // other chips already list 1 << bankselbits banks and keep their number.
    EXPECT_EQ(ci->banks, 1u << c.bankselbits) << c.name;
    chipinfo_free(ci);
  }
  EXPECT_EQ(captured, "");
  std::string g = writeFile(dir, "nobsel.ini",
                            "[K12B]\nARCH=KOR12\nROMSIZE=200\nPAGESIZE=200\nBANKS=1\n"
                            "BANKSIZE=20\nSTACKDEPTH=2\nPCBITS=9\nRAMBANK=10-1F\n");
  EXPECT_FATAL(chipinfo_require(g.c_str(), "K12B"),
               "\\(1015\\) missing \"BANKSELBITS\" specification in chipinfo file \".*nobsel.ini\" "
               "at line 9");
}
