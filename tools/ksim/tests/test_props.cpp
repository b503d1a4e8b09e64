// Stated-fact property tests: per-instruction STATUS effects from random
// states, the optimiser's identities run in both forms, and the delay-loop
// cycle model.
#include "core.h"
#include "ksim_test.h"
#include <random>

// The fixed seed repeats the same sequence on each run. Tests that need random states share this
// one generator, so an added row, trial or draw shifts the states of whatever runs after it.
static std::mt19937 rng(12345);
static uint8_t rnd() {
  return (uint8_t)(rng() & 0xFF);
}

// Runs `words` from a state given by W, STATUS and the RAM bytes; returns
// the machine for comparison.
struct Snap {
  std::vector<uint8_t> ram;
  uint8_t w;
  uint32_t pc;
  unsigned sp;
};

// Zeroes the STATUS byte in the copy so that same() ignores flags, which check_flags compares
// separately under its masks. status_idx is an index into ram, not a data address.
static Snap snap(const KsimMachine &m, uint32_t status_idx) {
  Snap s{m.ram, m.w, m.pc, m.sp};
  s.ram[status_idx] = 0;
  return s;
}

static bool same(const Snap &a, const Snap &b) {
  return a.ram == b.ram && a.w == b.w && a.pc == b.pc && a.sp == b.sp;
}

// The one stack entry, 0x40, gives return and pop rows something to take. Stepping ends early once
// ksim_step reports anything but KSIM_RUNNING.
static int step_from(KsimMachine &m, const std::vector<uint8_t> &ram, uint8_t w, uint8_t status,
                     uint32_t status_addr, unsigned steps = 1) {
  m.ram = ram;
  m.w = w;
  m.pc = 0;
  m.sp = 1;
  m.stack[0] = 0x40;
  m.stop = KSIM_RUNNING;
  // Must follow the ram assignment, which would overwrite the poked STATUS byte.
  ksim_poke(m, status_addr, status);
  int st = KSIM_RUNNING;
  for (unsigned i = 0; i < steps && st == KSIM_RUNNING; i++)
    st = ksim_step(m);
  return st;
}

struct FlagRow {
  const char *name;
  std::vector<uint32_t> words;
  // A flag listed in written but in fact left alone fails the last check in check_flags, because
  // the two runs can start with different values of it, unless it is also in read. An extra flag
  // in read only narrows the test, since both runs then hold it equal, so keep that set minimal.
  uint8_t written, read;
};
enum { C = 1, DC = 2, Z = 4, OV = 8, N = 0x10, ALL = 0x1F };

// Flags outside the written set never change; the result never depends
// on flags outside the read set.
static void check_flags(KsimMachine &m, const FlagRow &r, uint32_t st_addr, uint8_t flag_mask,
                        uint32_t ram_lo, uint32_t ram_hi) {
  std::string err;
  ksim_clear_program(m);
  ASSERT_TRUE(ksim_load_words(m, 0, r.words, err)) << err;
  ksim_power_on(m);
  int32_t st_idx = ksim_canon(m, st_addr);
  for (int trial = 0; trial < 200; trial++) {
    // Bytes outside ram_lo..ram_hi carry over from the previous trial, but both runs of one trial
    // start from this same copy.
    std::vector<uint8_t> ram = m.ram;
    for (uint32_t a = ram_lo; a <= ram_hi; a++) {
      int32_t i = ksim_canon(m, a);
      if (i >= 0) ram[i] = rnd();
    }
    uint8_t w = rnd(), s1 = rnd() & flag_mask;
    // Keeps the read flags of s1 and redraws the others. With read = C, s1 = 0x05 and a draw of
    // 0x1A, s2 is 0x01 | 0x1A = 0x1B: C agrees and the other four flags differ.
    uint8_t s2 = (uint8_t)((s1 & r.read) | (rnd() & ~r.read & flag_mask));
    step_from(m, ram, w, s1, st_addr);
    uint8_t after1 = ksim_peek(m, st_addr) & flag_mask;
    // XOR marks the flags that changed, and ~written drops the permitted ones. For written = Z |
    // N, going from 0x03 to 0x07 leaves 0, while 0x03 to 0x06 leaves 0x01 and fails on C.
    EXPECT_EQ((after1 ^ s1) & ~r.written & flag_mask, 0)
        << r.name << " changed a flag it does not write";
    // Taken before the second step_from overwrites m.
    Snap a = snap(m, (uint32_t)st_idx);
    step_from(m, ram, w, s2, st_addr);
    uint8_t after2 = ksim_peek(m, st_addr) & flag_mask;
    Snap b = snap(m, (uint32_t)st_idx);
    EXPECT_TRUE(same(a, b)) << r.name << " depends on a flag it does not read";
    // Only written flags are compared here; the rest keep their starting values, which differ
    // between s1 and s2 on purpose.
    EXPECT_EQ(after1 & r.written, after2 & r.written) << r.name << " flags depend on unread flags";
    // HasFailure covers the whole test, so once one row fails, each later row stops after its
    // first trial.
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(KsimProps, Series18FlagColumns) {
  KsimMachine m = ksim_make(KSIM_K18, "k18.ini", "K18BIG");
  ksim_poke(m, 0xFE0, 1); // not used: a = 0 everywhere but the banked row
  // File operand ORed into the opcodes; it lies inside the randomised range 0x00 to 0x5F, so the
  // operand changes from trial to trial.
  const uint32_t F = 0x20;
  const FlagRow rows[] = {
      {"addwf", {0x2600 | F}, ALL, 0},
      {"addwfc", {0x2200 | F}, ALL, C},
      {"andwf", {0x1600 | F}, Z | N, 0},
      {"iorwf", {0x1200 | F}, Z | N, 0},
      {"xorwf", {0x1800 | F}, Z | N, 0},
      {"comf", {0x1E00 | F}, Z | N, 0},
      {"decf", {0x0600 | F}, ALL, 0},
      {"decfsz", {0x2E00 | F}, 0, 0},
      {"dcfsnz", {0x4E00 | F}, 0, 0},
      {"incf", {0x2A00 | F}, ALL, 0},
      {"incfsz", {0x3E00 | F}, 0, 0},
      {"infsnz", {0x4A00 | F}, 0, 0},
      {"movf", {0x5000 | F}, Z | N, 0},
      {"rlcf", {0x3600 | F}, C | Z | N, C},
      {"rlncf", {0x4600 | F}, Z | N, 0},
      {"rrcf", {0x3200 | F}, C | Z | N, C},
      {"rrncf", {0x4200 | F}, Z | N, 0},
      {"subwf", {0x5E00 | F}, ALL, 0},
      {"subwfb", {0x5A00 | F}, ALL, C},
      {"subfwb", {0x5600 | F}, ALL, C},
      {"swapf", {0x3A00 | F}, 0, 0},
      {"movff", {0xC021, 0xF022}, 0, 0},
      {"bc", {0xE205}, 0, C},
      {"bn", {0xE605}, 0, N},
      {"bnc", {0xE305}, 0, C},
      {"bnn", {0xE705}, 0, N},
      {"bnov", {0xE505}, 0, OV},
      {"bnz", {0xE105}, 0, Z},
      {"bz", {0xE005}, 0, Z},
      {"bov", {0xE405}, 0, OV},
      {"bra", {0xD005}, 0, 0},
      {"rcall", {0xD805}, 0, 0},
      {"clrf", {0x6A00 | F}, Z, 0},
      {"setf", {0x6800 | F}, 0, 0},
      {"negf", {0x6C00 | F}, ALL, 0},
      {"movwf", {0x6E00 | F}, 0, 0},
      {"cpfseq", {0x6200 | F}, 0, 0},
      {"cpfsgt", {0x6400 | F}, 0, 0},
      {"cpfslt", {0x6000 | F}, 0, 0},
      {"tstfsz", {0x6600 | F}, 0, 0},
      {"mulwf", {0x0200 | F}, 0, 0},
      {"tblrd*+", {0x0009}, 0, 0},
      {"daw", {0x0007}, C, C | DC},
      {"clrwdt", {0x0004}, 0, 0},
      {"nop", {0xF000}, 0, 0},
      {"push", {0x0005}, 0, 0},
      {"pop", {0x0006}, 0, 0},
      {"return", {0x0012}, 0, 0},
      {"bcf", {0x9000 | F}, 0, 0},
      {"bsf", {0x8A00 | F}, 0, 0},
      {"btfsc", {0xB600 | F}, 0, 0},
      {"btfss", {0xA200 | F}, 0, 0},
      {"btg", {0x7E00 | F}, 0, 0},
      {"addlw", {0x0F37}, ALL, 0},
      {"sublw", {0x0837}, ALL, 0},
      {"andlw", {0x0B37}, Z | N, 0},
      {"iorlw", {0x0937}, Z | N, 0},
      {"mullw", {0x0D37}, 0, 0},
      {"movlw", {0x0E37}, 0, 0},
      {"xorlw", {0x0A37}, Z | N, 0},
      {"retlw", {0x0C37}, 0, 0},
      {"call", {0xEC10, 0xF000}, 0, 0},
      {"goto", {0xEF10, 0xF000}, 0, 0},
      {"lfsr", {0xEE12, 0xF034}, 0, 0},
      {"movlb", {0x0102}, 0, 0},
      {"banked addwf", {0x2700 | F}, ALL, 0},
  };
  // For branches and skips the outcome shows in pc, which same() compares, so a missing read flag
  // is caught there.
  for (const FlagRow &r : rows)
    check_flags(m, r, 0xFD8, ALL, 0x00, 0x5F);
}

// Baseline and mid-range: carry and zero as the liveness rules state them
// (which ops write C, which write Z, which read C).
TEST(KsimProps, MidRangeAndBaselineCarryZeroFacts) {
  struct R {
    const char *name;
    uint32_t m14, b12;
    uint8_t written, read;
  };
  const R rows[] = {
      {"addwf", 0x07A0, 0x1F0, C | Z, 0}, {"subwf", 0x02A0, 0x0B0, C | Z, 0},
      {"andwf", 0x05A0, 0x170, Z, 0},     {"iorwf", 0x04A0, 0x130, Z, 0},
      {"xorwf", 0x06A0, 0x1B0, Z, 0},     {"comf", 0x09A0, 0x270, Z, 0},
      {"decf", 0x03A0, 0x0F0, Z, 0},      {"incf", 0x0AA0, 0x2B0, Z, 0},
      {"movf", 0x08A0, 0x230, Z, 0},      {"swapf", 0x0EA0, 0x3B0, 0, 0},
      {"rlf", 0x0DA0, 0x370, C, C},       {"rrf", 0x0CA0, 0x330, C, C},
      {"decfsz", 0x0BA0, 0x2F0, 0, 0},    {"incfsz", 0x0FA0, 0x3F0, 0, 0},
      {"clrf", 0x01A0, 0x070, Z, 0},      {"movwf", 0x00A0, 0x030, 0, 0},
      {"movlw", 0x3055, 0xC55, 0, 0},     {"andlw", 0x3955, 0xE55, Z, 0},
      {"iorlw", 0x3855, 0xD55, Z, 0},     {"xorlw", 0x3A55, 0xF55, Z, 0},
      {"bcf", 0x13A0, 0x4F0, 0, 0},       {"bsf", 0x17A0, 0x5F0, 0, 0},
      {"btfsc", 0x18A0, 0x610, 0, 0},     {"btfss", 0x1FA0, 0x7F0, 0, 0},
      {"addlw", 0x3E55, 0, C | Z, 0},     {"sublw", 0x3C55, 0, C | Z, 0},
  };
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14A");
  KsimMachine b = ksim_make(KSIM_B12, "b12.ini", "KB12A");
  for (const R &r : rows) {
    // The C | Z mask hides changes to DC, which these rows do not state, and starts the bank bits
    // at zero so that the operand stays in the first bank.
    check_flags(m, {r.name, {r.m14}, r.written, r.read}, 3, C | Z, 0x20, 0x7F);
    // A b12 word of 0 marks a row that has no baseline run.
    if (r.b12) check_flags(b, {r.name, {r.b12}, r.written, r.read}, 3, C | Z, 0x07, 0x1F);
  }
  const FlagRow enh[] = {
      {"addwfc", {0x3DA0}, C | Z, C}, {"subwfb", {0x3BA0}, C | Z, C}, {"lslf", {0x35A0}, C | Z, 0},
      {"lsrf", {0x36A0}, C | Z, 0},   {"asrf", {0x37A0}, C | Z, 0},   {"moviw", {0x3F21}, Z, 0},
      {"movwi", {0x3FA1}, 0, 0},      {"addfsr", {0x3105}, 0, 0},     {"movlb", {0x0021}, 0, 0},
      {"movlp", {0x3181}, 0, 0},
  };
  KsimMachine e = ksim_make(KSIM_E14, "e14.ini", "KE14");
  for (const FlagRow &r : enh)
    check_flags(e, r, 3, C | Z, 0x20, 0x6F);
}

// The optimiser's rewrites, each run in its before and after form from the
// same random states; the compared state is what the rewrite keeps.
TEST(KsimProps, OptimiserIdentities) {
  enum What { W_ONLY, W_AND_PC, F20, BANK };
  struct I {
    const char *name;
    std::vector<uint32_t> before, after;
    // Steps to run for each form, not words: a skipped instruction is a word without a step of its
    // own.
    unsigned sb, sa;
    What what;
  };
  // Apart from the bank bits, STATUS is not compared, so a rewrite may leave other flags behind:
  // addlw writes C and Z, the movlw that replaces it does not. The sum 0xF0 + 0x20 wraps to 0x10.
  const I m14[] = {
      {"movlw k; return == retlw k", {0x3042, 0x0008}, {0x3442}, 2, 1, W_AND_PC},
      {"movlw 3; sublw 10 == movlw 7", {0x3003, 0x3C0A}, {0x3007}, 2, 1, W_ONLY},
      {"movlw a; addlw b == movlw a+b", {0x30F0, 0x3E20}, {0x3010}, 2, 1, W_ONLY},
      {"andwf f,f with W=0 == clrf f", {0x3000, 0x05A0}, {0x3000, 0x01A0}, 2, 2, F20},
      {"iorwf f,w with W=0 == movf f,w", {0x3000, 0x0420}, {0x3000, 0x0820}, 2, 2, W_ONLY},
      {"xorwf f,w with W=0 == movf f,w", {0x3000, 0x0620}, {0x3000, 0x0820}, 2, 2, W_ONLY},
      {"andwf f,w with W=255 == movf f,w", {0x30FF, 0x0520}, {0x30FF, 0x0820}, 2, 2, W_ONLY},
      {"movwf f with W=0 == clrf f", {0x3000, 0x00A0}, {0x3000, 0x01A0}, 2, 2, F20},
      {"decf; btfss STATUS,Z == decfsz",
       {0x03A0, 0x1D03, 0x3011},
       {0x0BA0, 0x3011},
       3,
       2,
       W_AND_PC},
      {"incf; btfss STATUS,Z == incfsz",
       {0x0AA0, 0x1D03, 0x3011},
       {0x0FA0, 0x3011},
       3,
       2,
       W_AND_PC},
      {"bcf RP0; bcf RP1 == clrf STATUS for the bank", {0x1283, 0x1303}, {0x0183}, 2, 1, BANK},
  };
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14D");
  std::string err;
  for (const I &c : m14) {
    for (int trial = 0; trial < 100; trial++) {
      // 0x67 randomises the two bank bits along with C, DC and Z, so f is poked at offset 0x20 of
      // each of the four banks below.
      uint8_t w = rnd(), st = rnd() & 0x67, f = rnd();
      uint32_t out[2][3];
      for (int form = 0; form < 2; form++) {
        ksim_clear_program(m);
        ASSERT_TRUE(ksim_load_words(m, 0, form ? c.after : c.before, err));
        ksim_power_on(m);
        m.w = w;
        m.sp = 1;
        m.stack[0] = 0x40;
        ksim_poke(m, 3, st);
        ksim_poke(m, 0x20, f);
        ksim_poke(m, 0xA0, f);
        ksim_poke(m, 0x120, f);
        ksim_poke(m, 0x1A0, f);
        unsigned n = form ? c.sa : c.sb;
        for (unsigned i = 0; i < n; i++)
          ksim_step(m);
        out[form][0] = m.w;
        out[form][1] = c.what == W_AND_PC ? m.pc : 0;
        out[form][2] = c.what == F20    ? ksim_peek(m, 0x20)
                       : c.what == BANK ? (ksim_peek(m, 3) & 0x60)
                                        : 0;
        if (c.what == BANK) out[form][0] = 0;
        // the skip forms: whether the op after the skip ran
        if (c.what == W_AND_PC && c.before.size() == 3) {
          // The forms differ in length by a word, so pc cannot match; W shows whether movlw 0x11
          // ran. For decf, f = 1 reaches zero and both forms skip it, while f = 5 runs it in both.
          out[form][0] = m.w == 0x11;
          out[form][1] = 0;
        }
      }
      EXPECT_EQ(out[0][0], out[1][0]) << c.name << " W";
      EXPECT_EQ(out[0][1], out[1][1]) << c.name << " PC";
      EXPECT_EQ(out[0][2], out[1][2]) << c.name << " f";
      if (HasFailure()) return;
    }
  }
  // the same literal return on the baseline and 18-series cores
  KsimMachine k = ksim_make(KSIM_K18, "k18.ini", "K18BIG");
  // The two forms are held equal by sharing one expected result, not by comparing their runs.
  ksim_cases(k, {{"movlw; return", {{KSP, 1}}, {0x0E42, 0x0012}, 2, {{KW, 0x42}, {KPC, 0x100}}},
                 {"retlw", {{KSP, 1}}, {0x0C42}, 1, {{KW, 0x42}, {KPC, 0x100}}}});
  KsimMachine b = ksim_make(KSIM_B12, "b12.ini", "KB12IE");
  ksim_cases(b, {{"movlw; return", {{KSP, 1}}, {0xC42, 0x01E}, 2, {{KW, 0x42}, {KPC, 0x100}}},
                 {"retlw", {{KSP, 1}}, {0x842}, 1, {{KW, 0x42}, {KPC, 0x100}}}});
}

// The delay-loop generator's code, built here from its algorithm, takes
// exactly n cycles under the cycle model (movlw, movwf, nop 1; decfsz 1 or
// 2 when it skips; goto 2; the two-cycle nop 2).
static std::vector<uint32_t> delay_code(uint64_t n, bool enh, unsigned counts[3], unsigned &r) {
  std::vector<uint32_t> w;
  // The plain core spends two cycles on a goto to the next word, whose address is the current size
  // plus one.
  auto nop2 = [&]() { w.push_back(enh ? 0x3200 : 0x2800 | (uint32_t)(w.size() + 1)); };
  const uint32_t X = 0x20, WREG = 9;
  counts[0] = counts[1] = counts[2] = 0;
  r = 0;
  if (n <= 8) {
    for (uint64_t i = 0; i < n / 2; i++)
      nop2();
    if (n & 1) w.push_back(0);
    return w;
  }
  unsigned L = n <= 1792 ? 1 : n <= 197126 ? 2 : 3;
  // Padding lengthens each pass so that one 8-bit counter suffices: at three cycles a pass, 256
  // passes run out near n = 770.
  uint64_t p = L == 1 ? (n > 1279 ? 4 : n >= 771 ? 2 : 0) : 0;
  // Cost of one more pass at each level. An inner loop that restarts from 0 takes 256 * D1 - 1
  // cycles, and the outer decfsz and goto add 3, hence 256 * D1 + 2. Without padding D1, D2 and D3
  // are 3, 770 and 197122.
  uint64_t D1 = p + 3, D2 = 256 * D1 + 2, D3 = 256 * D2 + 2, T;
  // T is n with the counter loading and the shorter last passes accounted for, so that T = c3 * D3
  // + c2 * D2 + c1 * D1 + rr. The enhanced core saves one movwf, hence the extra cycle.
  if (L == 1)
    T = enh ? n : n - 1;
  else if (L == 2)
    T = n - 4 + D2 - 1 + enh;
  else
    T = n - 6 + D3 + D2 - 3 + enh;
  uint64_t c3 = 0, c2 = 0, c1, R = T, rr;
  if (L == 3) {
    c3 = T / D3;
    R = T % D3;
  }
  if (L >= 2) {
    c2 = R / D2;
    R = R % D2;
  }
  c1 = R / D1;
  rr = R % D1;
  // A count of 0 would run 256 passes, so it is written as 256 and one pass is borrowed from the
  // level above; the 2 cycles by which D3 exceeds 256 * D2 go to the filler.
  if (L == 3 && c2 == 0) {
    c2 = 256;
    c3--;
    rr += 2;
  }
  // Also brings c2 back into range: n = 197126 on the plain core first gives c2 = 257, c1 = 0, rr
  // = 1, then 256, 256 and 3.
  if (c1 == 0) {
    c1 = 256;
    c2--;
    rr += 2;
  }
  // Repeated because the borrow just above can take c2 from 1 to 0.
  if (L == 3 && c2 == 0) {
    c2 = 256;
    c3--;
    rr += 2;
  }
  counts[0] = (unsigned)c1;
  counts[1] = (unsigned)c2;
  counts[2] = (unsigned)c3;
  r = (unsigned)rr;
  // 256 is loaded as 0, which decfsz first turns into 255, giving 256 passes.
  auto movlw = [&](uint64_t k) { w.push_back(0x3000 | (uint32_t)(k & 0xFF)); };
  auto movwf = [&](uint32_t f) { w.push_back(0x0080 | f); };
  uint32_t c[3]; // counter files, innermost first
  if (enh) {
    // With W itself as the inner counter, its movlw must come last, after the outer counters have
    // been loaded through W.
    c[0] = WREG;
    c[1] = X;
    c[2] = X + 1;
  } else {
    c[0] = X;
    c[1] = X + 1;
    c[2] = X + 2;
  }
  if (L == 3) {
    movlw(c3);
    movwf(c[2]);
  }
  if (L >= 2) {
    movlw(c2);
    movwf(c[1]);
  }
  movlw(c1);
  if (!enh) movwf(c[0]);
  uint32_t loop = (uint32_t)w.size();
  for (uint64_t i = 0; i < p / 2; i++)
    nop2();
  if (p & 1) w.push_back(0);
  for (unsigned l = 0; l < L; l++) {
    w.push_back(0x0B80 | c[l]); // decfsz c,f
    // Each level jumps back to the same innermost start; the counters inside it have just reached
    // 0 and so run 256 passes next time.
    w.push_back(0x2800 | loop);
  }
  for (uint64_t i = 0; i < rr / 2; i++)
    nop2();
  if (rr & 1) w.push_back(0);
  return w;
}

TEST(KsimProps, DelayLoopCycleModel) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14A");
  KsimMachine e = ksim_make(KSIM_E14, "e14.ini", "KE14");
  // Mostly pairs on either side of a change in shape: 8 and 9 for the first loop, 770 and 771 or
  // 1279 and 1280 for padding, 1792 and 1793 or 197126 and 197127 for another level.
  const uint64_t ns[] = {0,    1,    5,    8,    9,     100,    770,    771,
                         1279, 1280, 1792, 1793, 10000, 197126, 197127, 1000000};
  std::string err;
  for (KsimMachine *mp : {&m, &e}) {
    for (uint64_t n : ns) {
      unsigned cnt[3], r;
      std::vector<uint32_t> w = delay_code(n, mp == &e, cnt, r);
      w.push_back(0x0063); // sleep
      ksim_clear_program(*mp);
      ASSERT_TRUE(ksim_load_words(*mp, 0, w, err));
      ksim_power_on(*mp);
      EXPECT_EQ(ksim_run(*mp), KSIM_SLEEP);
      // The subtracted cycle is that of the closing sleep.
      EXPECT_EQ(mp->cycles - 1, n) << "n = " << n << (mp == &e ? " enhanced" : "");
      // the counts the generator's own examples give (plain core)
      if (mp == &e) continue;
      if (n == 9) {
        EXPECT_TRUE(cnt[0] == 2 && r == 2);
      }
      if (n == 770) {
        EXPECT_TRUE(cnt[0] == 256 && r == 1);
      }
      if (n == 1793) {
        EXPECT_TRUE(cnt[1] == 3 && cnt[0] == 82 && r == 2);
      }
      // Here T = 1197883: 6 * 197122 leaves 15151, 19 * 770 leaves 521, and 173 * 3 leaves 2.
      if (n == 1000000) {
        EXPECT_TRUE(cnt[2] == 6 && cnt[1] == 19 && cnt[0] == 173 && r == 2);
      }
    }
  }
}
