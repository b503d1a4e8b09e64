// The disassembler prints the assembler's own syntax, one op per line.
#include "ksim_test.h"

// Loads hand-written words at address 0 and compares the disassembler's text for them, then checks
// the trace that a running machine writes. The first test walks two parallel lists, words and
// text, on one chip per core. The second captures the trace in a memory stream and checks the
// address, the register columns and the bank shown for each core.
TEST(KsimDisasm, EveryOperandForm) {
  struct D {
    KsimCore core;
    const char *file, *dev;
    bool xinst;
    std::vector<uint32_t> words;
    std::vector<const char *> text;
  };
  // Branch operands differ by core. The 18-series prints the target: 0xE005 is word 3, at byte 6,
  // so it goes to 6 + 2 + 2 * 5 = 0x12. The enhanced core prints the signed offset, as in "bra
  // -1".
  const D ds[] = {
      {KSIM_M14,
       "m14.ini",
       "KM14A",
       false,
       {0x0820, 0x08A0, 0x1683, 0x00A0, 0x3055, 0x2812, 0x0063, 0x3100},
       {"movf 0x20,w", "movf 0x20,f", "bsf 0x3,5", "movwf 0x20", "movlw 0x55", "goto 0x12", "sleep",
        "dw 0x3100 ; illegal"}},
      {KSIM_B12,
       "b12.ini",
       "KB12E16",
       false,
       {0x5A3, 0x01F, 0x006, 0xA12, 0x915},
       {"bsf 0x3,5", "movlb 0xF", "tris 0x6", "goto 0x12", "call 0x15"}},
      {KSIM_E14,
       "e14.ini",
       "KE14",
       false,
       {0x0010, 0x0015, 0x001A, 0x001F, 0x3F7F, 0x3FA0, 0x3160, 0x33FF, 0x3185, 0x0025},
       {"moviw ++fsr0", "moviw --fsr1", "movwi fsr0++", "movwi fsr1--", "moviw -1[fsr1]",
        "movwi -32[fsr0]", "addfsr fsr1,-32", "bra -1", "movlp 0x5", "movlb 0x5"}},
      {KSIM_K18,
       "k18.ini",
       "K18BIG",
       true,
       {0x2620, 0x6F20, 0x8E20, 0xE005, 0xEC10, 0xF000, 0xEE12, 0xF034, 0xC123, 0xF345, 0x0009,
        0x0013, 0xE8C5, 0xE845, 0xD7FF},
       {"addwf 0x20,f,c", "movwf 0x20,b", "bsf 0x20,7,c", "bz 0x12", "call 0x20", "",
        "lfsr 1,0x234", "", "movff 0x123,0x345", "", "tblrd *+", "return 1", "addulnk 0x5",
        "addfsr 1,5", "bra 0x1C"}},
  };
  for (const D &d : ds) {
    KsimMachine m = ksim_make(d.core, d.file, d.dev, d.xinst);
    std::string err;
    ASSERT_TRUE(ksim_load_words(m, 0, d.words, err)) << err;
    bool k18 = d.core == KSIM_K18;
    for (size_t i = 0; i < d.words.size(); i++) {
      if (!*d.text[i]) continue; // a second word
      unsigned nw;
      // The 18-series counts addresses in bytes, two to a word, while the other cores count words.
      EXPECT_EQ(ksim_disasm(m, k18 ? (uint32_t)(2 * i) : (uint32_t)i, &nw), d.text[i]);
    }
  }
}

TEST(KsimDisasm, TraceLinePerStep) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14A");
  std::string err;
  ASSERT_TRUE(ksim_load_words(m, 0, {0x3005, 0x00A0, 0x0063}, err));
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  m.trace = f;
  ksim_power_on(m);
  EXPECT_EQ(ksim_run(m), KSIM_SLEEP);
  // Closing the stream flushes it and settles buf and len, so both are read only afterwards; the
  // buffer is then ours to free.
  fclose(f);
  std::string t(buf, len);
  free(buf);
  EXPECT_NE(t.find("000000  movlw 0x5"), std::string::npos) << t;
  size_t l2 = t.find("000001  movwf 0x20 ");
  ASSERT_NE(l2, std::string::npos) << t;
  // The register columns are 28 characters long, so this requires them to end the movwf line
  // itself and not a later one.
  EXPECT_EQ(t.find("W=05 STATUS=18 BANK=00 CYC=1\n", l2), t.find('\n', l2) - 28) << t;
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 3);

  // the bank column is the bank direct addressing uses on each core
  struct B {
    KsimCore core;
    const char *file, *dev;
    uint32_t reg;
    uint8_t val;
    const char *bank;
  };
  // The values also set bits outside the bank field: 0xE0 would show 7 if IRP were counted.
  const B bs[] = {
      {KSIM_B12, "b12.ini", "KB12D", 4, 0x7F, "BANK=03"}, // FSR bits 5-6
      {KSIM_M14, "m14.ini", "KM14D", 3, 0xE0, "BANK=03"}, // RP1:RP0, not IRP
      {KSIM_E14, "e14.ini", "KE14", 8, 0x1F, "BANK=1F"},  // BSR
  };
  for (const B &b : bs) {
    KsimMachine k = ksim_make(b.core, b.file, b.dev);
    ASSERT_TRUE(ksim_load_words(k, 0, {0x000}, err));
    ksim_power_on(k);
    // The poke has to follow power-on, which gives registers such as STATUS their starting values.
    ksim_poke(k, b.reg, b.val);
    f = open_memstream(&buf, &len);
    k.trace = f;
    ksim_step(k);
    fclose(f);
    std::string line(buf, len);
    free(buf);
    EXPECT_NE(line.find(b.bank), std::string::npos) << b.dev << ": " << line;
  }
}
