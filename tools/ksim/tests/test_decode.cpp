// Exhaustive decode sweep: every word of the 12- and 14-bit cores and
// every first word of the 18-series decodes to a row whose field packer
// gives the same word back, and the undecodable words number exactly as
// the encoding tables leave free.
#include "decode.h"
#include "ksim_test.h"

// Runs the decoder over whole ranges of words, then over a short list of fixed ones. In the sweep,
// each word either fails to decode and is counted, or is packed back from its decoded fields and
// compared with itself. The fixed list pins the mnemonics, because a round trip alone would not
// notice two rows whose names were swapped.
struct SweepCase {
  int core;
  uint32_t arch;
  bool xinst;
  unsigned bankbits;
  unsigned bits;
  unsigned illegal;
};

TEST(KsimDecode, SweepRepacksAndCountsIllegalWords) {
  // A changed count points at the row that grew or shrank: on KSIM_KOR12E a fourth bank bit gives
  // movlb eight more words (0x018 to 0x01F), so 48 illegal words become 40.
  const SweepCase cases[] = {
      {KSIM_B12, KSIM_KOR12, false, 3, 12, 56},    {KSIM_B12, KSIM_KOR12E, false, 3, 12, 48},
      {KSIM_B12, KSIM_KOR12E, false, 4, 12, 40},   {KSIM_B12, KSIM_KOR12IE, false, 3, 12, 46},
      {KSIM_M14, KSIM_KOR14, false, 0, 14, 2489},  {KSIM_E14, KSIM_KOR14E, false, 5, 14, 130},
      {KSIM_E14, KSIM_KOR14EX, false, 6, 14, 130}, {KSIM_K18, KSIM_KOR18, false, 0, 16, 1638},
      {KSIM_K18, KSIM_KOR18V, false, 0, 16, 1638}, {KSIM_K18, KSIM_KOR18, true, 0, 16, 612},
      {KSIM_K18, KSIM_KOR18X, false, 0, 16, 1189}, {KSIM_K18, KSIM_KOR18XV, false, 0, 16, 1189},
      {KSIM_K18, KSIM_KOR18X, true, 0, 16, 548},
  };
  for (const SweepCase &c : cases) {
    unsigned illegal = 0, bad = 0;
    // The counter is wider than the word on purpose: with 16 bits it must reach 65536 to end the
    // loop, which a uint16_t never could.
    for (uint32_t w = 0; w < (1u << c.bits); w++) {
      KsimInsn in;
      // 0xF000 stands in for the words that follow, so that 18-series instructions of more than
      // one word find a valid continuation.
      if (!ksim_decode(c.core, c.arch, c.xinst, c.bankbits, (uint16_t)w, 0xF000, 0xF000, in)) {
        illegal++;
        continue;
      }
      uint32_t back = ksim_pack(c.core, in, c.bankbits);
      // bad goes up only on a mismatch, so each case prints its first five and stays quiet about
      // the rest.
      if (back != w && bad++ < 5)
        ADD_FAILURE() << "arch 0x" << std::hex << c.arch << ": word 0x" << w << " repacks to 0x"
                      << back << " (" << ksim_table(c.core).rows[in.op].mnem << ")";
    }
    EXPECT_EQ(illegal, c.illegal) << "arch 0x" << std::hex << c.arch << (c.xinst ? " xinst" : "");
  }
}

// Words the encoding tables pin, decoded to their mnemonic.
TEST(KsimDecode, StatedWords) {
  struct W {
    int core;
    uint32_t arch;
    uint16_t word;
    const char *mnem;
  };
  const W ws[] = {
      {KSIM_M14, KSIM_KOR14, 0x1683, "bsf"},      {KSIM_B12, KSIM_KOR12, 0x5A3, "bsf"},
      {KSIM_M14, KSIM_KOR14, 0x0820, "movf"},     {KSIM_M14, KSIM_KOR14, 0x08A0, "movf"},
      {KSIM_B12, KSIM_KOR12E, 0x800, "retlw"},    {KSIM_B12, KSIM_KOR12IE, 0x01E, "return"},
      {KSIM_B12, KSIM_KOR12IE, 0x01F, "retfie"},  {KSIM_B12, KSIM_KOR12, 0x000, "nop"},
      {KSIM_E14, KSIM_KOR14E, 0x0020, "movlb"},   {KSIM_E14, KSIM_KOR14EX, 0x0140, "movlb"},
      {KSIM_E14, KSIM_KOR14EX, 0x0020, "setcnt"}, {KSIM_E14, KSIM_KOR14E, 0x0140, "setcnt"},
      {KSIM_E14, KSIM_KOR14E, 0x3201, "bra"},     {KSIM_E14, KSIM_KOR14E, 0x311F, "addfsr"},
      {KSIM_E14, KSIM_KOR14E, 0x3180, "movlp"},   {KSIM_E14, KSIM_KOR14E, 0x000B, "brw"},
      {KSIM_E14, KSIM_KOR14E, 0x000A, "callw"},   {KSIM_E14, KSIM_KOR14E, 0x0001, "reset"},
      {KSIM_K18, KSIM_KOR18, 0xFFFF, "nop"},      {KSIM_K18, KSIM_KOR18, 0x0000, "nop"},
      {KSIM_K18, KSIM_KOR18, 0x6AF3, "clrf"},     {KSIM_K18, KSIM_KOR18, 0xE600, "bn"},
      {KSIM_K18, KSIM_KOR18, 0xE500, "bnov"},     {KSIM_K18, KSIM_KOR18X, 0x0060, "movffl"},
      {KSIM_K18, KSIM_KOR18X, 0xE800, "addfsr"},  {KSIM_K18, KSIM_KOR18, 0x0009, "tblrd"},
      {KSIM_K18, KSIM_KOR18, 0x0013, "return"},
  };
  for (const W &w : ws) {
    KsimInsn in;
    // A failed decode must end the test here, because in.op indexes the row table just below.
    ASSERT_TRUE(
        ksim_decode(w.core, w.arch, false, w.core == KSIM_E14 ? 5 : 3, w.word, 0xF000, 0xF000, in))
        << std::hex << w.word;
    EXPECT_STREQ(ksim_table(w.core).rows[in.op].mnem, w.mnem) << std::hex << w.word;
  }
  // movffl and the FSR arithmetic need the extended architecture or --xinst
  KsimInsn in;
  EXPECT_FALSE(ksim_decode(KSIM_K18, KSIM_KOR18, false, 0, 0x0060, 0xF000, 0xF000, in));
  EXPECT_FALSE(ksim_decode(KSIM_K18, KSIM_KOR18, false, 0, 0xE800, 0xF000, 0xF000, in));
  EXPECT_TRUE(ksim_decode(KSIM_K18, KSIM_KOR18, true, 0, 0xE800, 0xF000, 0xF000, in));
  // The same word is movlb on KSIM_KOR14E, so this catches enhanced rows leaking into the plain
  // 14-bit core.
  EXPECT_FALSE(ksim_decode(KSIM_M14, KSIM_KOR14, false, 0, 0x0020, 0, 0, in));
}
