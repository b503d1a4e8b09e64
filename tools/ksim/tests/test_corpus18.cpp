// Cross-check with the 18-series assembler: every 18-series mnemonic in
// every operand form, written in ksim's disassembly syntax, is assembled
// by the staged qvasm18 into an absolute psect (";#" keeps each line the
// instruction written), loaded from the object and disassembled back to
// the same text.  Where the assembler spells an instruction otherwise
// (clrw, nop2, the indexed forms of the extended set, movff past the
// 4 KB window), a pair gives ksim's text.  Both tools read the chips of
// the assembler's test fixture.  Skipped when no qvasm18 has been built.
#include "ksim_test.h"
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

static const std::string QVASM18 = std::string(QV_STAGE_DIR) + "/kor/bin/qvasm18";
static const std::string CHIPS18 = std::string(QV_SOURCE_DIR) + "/asm18/tests/fixtures/k18.ini";

// A source line and ksim's text for it (empty: the same); "{next}" stands
// for the address after the instruction.
struct Line18 {
  std::string src, text;
};

// Every instruction of the standard set (branches to address 0, which
// every line of the corpus reaches).
static std::vector<Line18> standard_lines() {
  static const char *const ops[] = {
      "addwf 0x20,f,c",
      "addwf 0x20,w,b",
      "addwfc 0x21,f,c",
      "andwf 0x22,w,c",
      "clrf 0x23,c",
      "clrf 0x23,b",
      "comf 0x24,f,c",
      "cpfseq 0x25,c",
      "cpfsgt 0x25,b",
      "cpfslt 0x25,c",
      "decf 0x26,w,c",
      "decfsz 0x26,f,c",
      "dcfsnz 0x26,f,b",
      "incf 0x27,f,c",
      "incfsz 0x27,w,c",
      "infsnz 0x27,f,c",
      "iorwf 0x28,f,c",
      "movf 0x29,w,c",
      "movff 0x123,0x345",
      "movwf 0x2A,c",
      "mulwf 0x2B,c",
      "negf 0x2C,c",
      "rlcf 0x2D,f,c",
      "rlncf 0x2D,w,c",
      "rrcf 0x2D,f,b",
      "rrncf 0x2D,w,c",
      "setf 0x2E,c",
      "subfwb 0x2F,f,c",
      "subwf 0x2F,w,c",
      "subwfb 0x2F,f,c",
      "swapf 0x30,f,c",
      "tstfsz 0x31,c",
      "xorwf 0x32,w,c",
      "bcf 0x33,0,c",
      "bsf 0x33,7,b",
      "btfsc 0x33,3,c",
      "btfss 0x33,4,c",
      "btg 0x33,5,c",
      "addlw 0x12",
      "andlw 0x34",
      "iorlw 0x56",
      "lfsr 0,0x123",
      "lfsr 2,0xFFF",
      "movlb 0xF",
      "movlw 0x78",
      "mullw 0x9A",
      "retlw 0xBC",
      "sublw 0xDE",
      "xorlw 0xF0",
      "clrwdt",
      "daw",
      "nop",
      "pop",
      "push",
      "reset",
      "retfie",
      "retfie 1",
      "return",
      "return 1",
      "sleep",
      "tblrd *",
      "tblrd *+",
      "tblrd *-",
      "tblrd +*",
      "tblwt *",
      "tblwt *+",
      "tblwt *-",
      "tblwt +*",
      "bc 0x0",
      "bn 0x0",
      "bnc 0x0",
      "bnn 0x0",
      "bnov 0x0",
      "bnz 0x0",
      "bov 0x0",
      "bz 0x0",
      "bra 0x0",
      "rcall 0x0",
      "call 0x200",
      "call 0x200,1",
      "goto 0x200",
  };
  std::vector<Line18> v;
  for (const char *o : ops)
    v.push_back({o, ""});
  return v;
}

static const std::vector<Line18> extended_lines = {
    {"addfsr 0,5", ""},
    {"addfsr 2,63", ""},
    {"subfsr 1,7", ""},
    {"addulnk 0x5", ""},
    {"subulnk 0x3F", ""},
    {"callw", ""},
    {"pushl 0x12", ""},
    {"lfsr 2,0x1234", ""},
    {"movlb 0x3F", ""},
    {"movsf [5],0x123", "movsf 0x5,0x123"},
    {"movss [5],[6]", "movss 0x5,0x6"},
    {"addwf [5],w", "addwf 0x5,w,c"},
    {"bsf [3],2", "bsf 0x3,2,c"},
    {"movf [0x10],f", "movf 0x10,f,c"},
    {"movff 0x123,0x1456", "movffl 0x123,0x1456"},
};

static const std::vector<Line18> respelt_lines = {
    {"clrw", "clrf 0xE8,c"},
    {"nop2", "bra {next}"},
};

struct Corpus18 {
  const char *dev;
  bool xinst;
  std::vector<const std::vector<Line18> *> parts;
};

static std::string hex_address(uint32_t a) {
  char buf[16];
  snprintf(buf, sizeof buf, "0x%X", a);
  return buf;
}

TEST(KsimCorpus, Qvasm18ObjectsDisassembleToTheirSource) {
  struct stat sb;
  if (stat(QVASM18.c_str(), &sb) != 0) GTEST_SKIP() << "no qvasm18 at " << QVASM18;
  std::string dir = std::string(QV_BUILD_DIR) + "/ksim-corpus18-test";
  ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  std::vector<Line18> standard = standard_lines();
  const Corpus18 corpora[] = {
      {"K18BIG", false, {&standard, &respelt_lines}},
      {"K18X", true, {&standard, &extended_lines, &respelt_lines}},
  };
  for (const Corpus18 &c : corpora) {
    std::vector<Line18> lines;
    for (const auto *p : c.parts)
      lines.insert(lines.end(), p->begin(), p->end());
    std::string base = c.dev;
    {
      std::ofstream as(dir + "/" + base + ".as");
      as << "\tpsect\ttext,abs,class=CODE,delta=1\n\torg\t0\n";
      for (const Line18 &l : lines)
        as << "\t" << l.src << "\t;#\n";
      as << "\tend\n";
    }
    std::string x = c.xinst ? " --xinst" : "";
    std::string cmd = "cd '" + dir + "' && '" + QVASM18 + "' -mcpu=" + base + x + " '-C" + CHIPS18 +
                      "' " + base + ".as >" + base + ".msg 2>&1";
    if (system(cmd.c_str()) != 0) {
      std::ifstream msg(dir + "/" + base + ".msg");
      std::string text((std::istreambuf_iterator<char>(msg)), std::istreambuf_iterator<char>());
      ADD_FAILURE() << c.dev << ": qvasm18 failed:\n" << text;
      continue;
    }
    KsimMachine m;
    KsimChip chip;
    std::string err;
    ASSERT_TRUE(ksim_chip_read(CHIPS18, c.dev, chip, err)) << err;
    m.xinst = c.xinst;
    ASSERT_TRUE(ksim_init(m, KSIM_K18, chip, err)) << err;
    ASSERT_TRUE(ksim_load_object(m, dir + "/" + base + ".obj", err)) << err;
    uint32_t a = 0;
    for (const Line18 &l : lines) {
      unsigned nw = 1;
      std::string got = ksim_disasm(m, a, &nw);
      std::string want = l.text.empty() ? l.src : l.text;
      size_t at = want.find("{next}");
      if (at != std::string::npos) want.replace(at, 6, hex_address(a + 2 * nw));
      EXPECT_EQ(got, want) << c.dev << ": word 0x" << std::hex << m.prog[a / 2] << " at 0x" << a;
      a += 2 * (nw ? nw : 1);
    }
    EXPECT_FALSE(m.loaded[a / 2]) << c.dev << ": more words than source lines";
  }
}
