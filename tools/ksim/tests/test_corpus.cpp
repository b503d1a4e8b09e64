// Cross-check with the project's assembler: every 12- and 14-bit mnemonic
// in every operand form, written in the normalised syntax, is assembled
// by the staged qvasm into an absolute psect, loaded from the object and
// disassembled by ksim back to the same text. A difference is an encoding
// that assembler and simulator read differently. Skipped when no qvasm
// has been built.
#include "ksim_test.h"
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

static const std::string QVASM = std::string(QV_STAGE_DIR) + "/kor/bin/qvasm";

// The file, bit and literal forms the three 12/14-bit cores share (file
// addresses valid in bank 0 of every test chip).
static const std::vector<std::string> shared_ops = {
    "movwf 0x10",  "clrw",         "clrf 0x1F",     "subwf 0x11,w",  "subwf 0x11,f",
    "decf 0x12,f", "iorwf 0x13,w", "andwf 0x14,f",  "xorwf 0x15,w",  "addwf 0x16,f",
    "movf 0x17,w", "comf 0x18,f",  "incf 0x19,w",   "decfsz 0x1A,f", "rrf 0x1B,w",
    "rlf 0x1C,f",  "swapf 0x1D,w", "incfsz 0x1E,f", "bcf 0x3,0",     "bsf 0x3,5",
    "btfsc 0x3,2", "btfss 0x1F,7", "retlw 0xFF",    "movlw 0x0",     "iorlw 0x12",
    "andlw 0x34",  "xorlw 0x56",   "nop",           "sleep",         "clrwdt"};

struct Corpus {
  KsimCore core;
  const char *file, *dev;
  std::vector<std::string> own; // the core's own mnemonics and forms
};

static const Corpus corpora[] = {
    {KSIM_B12, "b12.ini", "KB12A", {"option", "tris 0x6", "call 0xFF", "goto 0x1FF"}},
    {KSIM_B12, "b12.ini", "KB12E16", {"movlb 0xF", "movlb 0x0"}},
    {KSIM_B12, "b12.ini", "KB12IE", {"return", "retfie", "movlb 0x7"}},
    {KSIM_M14,
     "m14.ini",
     "KM14A",
     {"return", "retfie", "movwf 0x7F", "call 0x123", "goto 0x7FF", "sublw 0x78", "addlw 0x9A"}},
    {KSIM_E14,
     "e14.ini",
     "KE14",
     {"reset",          "return",         "retfie",          "callw",          "brw",
      "moviw ++fsr0",   "moviw --fsr1",   "moviw fsr0++",    "moviw fsr1--",   "movwi ++fsr1",
      "movwi --fsr0",   "movwi fsr1++",   "movwi fsr0--",    "movlb 0x1F",     "call 0x123",
      "goto 0x7FF",     "addfsr fsr0,31", "addfsr fsr1,-32", "movlp 0x7F",     "bra 255",
      "bra -256",       "lslf 0x20,f",    "lsrf 0x21,w",     "asrf 0x22,f",    "subwfb 0x23,w",
      "addwfc 0x24,f",  "sublw 0x78",     "addlw 0x9A",      "moviw 31[fsr0]", "moviw -32[fsr1]",
      "movwi -1[fsr0]", "movwi 0[fsr1]"}},
    {KSIM_E14, "e14.ini", "KE14X", {"movlb 0x3F", "movlb 0x0"}},
};

TEST(KsimCorpus, QvasmObjectsDisassembleToTheirSource) {
  struct stat sb;
  if (stat(QVASM.c_str(), &sb) != 0) GTEST_SKIP() << "no qvasm at " << QVASM;
  std::string dir = std::string(QV_BUILD_DIR) + "/ksim-corpus-test";
  ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  for (const Corpus &c : corpora) {
    std::vector<std::string> lines = shared_ops;
    lines.insert(lines.end(), c.own.begin(), c.own.end());
    std::string base = std::string(c.dev);
    {
      std::ofstream as(dir + "/" + base + ".as");
      as << "\tpsect\ttext,abs,class=CODE,delta=2\n\torg\t0\n";
      // A goto or bra to an absolute address gets page selections planned
      // on multi-page chips; ";#" keeps it the one instruction written.
      for (const std::string &l : lines) {
        bool jump = l.rfind("goto ", 0) == 0 || l.rfind("bra ", 0) == 0;
        as << "\t" << l << (jump ? "\t;#" : "") << "\n";
      }
      as << "\tend\n";
    }
    std::string cmd = "cd '" + dir + "' && '" + QVASM + "' --chip=" + base + " '-C" + KSIM_CHIPS +
                      c.file + "' " + base + ".as >" + base + ".msg 2>&1";
    if (system(cmd.c_str()) != 0) {
      std::ifstream msg(dir + "/" + base + ".msg");
      std::string text((std::istreambuf_iterator<char>(msg)), std::istreambuf_iterator<char>());
      ADD_FAILURE() << c.dev << ": qvasm failed:\n" << text;
      continue;
    }
    KsimMachine m = ksim_make(c.core, c.file, c.dev);
    std::string err;
    ASSERT_TRUE(ksim_load_object(m, dir + "/" + base + ".obj", err)) << err;
    for (uint32_t a = 0; a < lines.size(); a++) {
      unsigned nw;
      EXPECT_EQ(ksim_disasm(m, a, &nw), lines[a])
          << c.dev << ": word 0x" << std::hex << m.prog[a] << " at 0x" << a;
    }
    EXPECT_FALSE(m.loaded[lines.size()]) << c.dev << ": more words than source lines";
  }
}
