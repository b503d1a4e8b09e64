// Hand-assembled programs with known results on every core. The words
// come from small encoders written here from the encoding tables (file
// ops ((value | d) << F) | f, bit ops ((value << 3 | b) << F) | f, the
// literal table words), not from the project's assembler.
#include "ksim_test.h"

// Baseline and mid-range encoder; F is 5 or 7.
struct E1x {
  int F;
  bool base;
  uint32_t fop(unsigned v, uint32_t f, unsigned d) const { return ((v | d) << F) | f; }
  uint32_t movwf(uint32_t f) const { return (1u << F) | f; }
  uint32_t clrf(uint32_t f) const { return (3u << F) | f; }
  uint32_t movf(uint32_t f, unsigned d) const { return fop(16, f, d); }
  uint32_t addwf(uint32_t f, unsigned d) const { return fop(14, f, d); }
  uint32_t xorwf(uint32_t f, unsigned d) const { return fop(12, f, d); }
  uint32_t incf(uint32_t f, unsigned d) const { return fop(20, f, d); }
  uint32_t decfsz(uint32_t f, unsigned d) const { return fop(22, f, d); }
  uint32_t rrf(uint32_t f, unsigned d) const { return fop(24, f, d); }
  uint32_t bop(unsigned v, uint32_t f, unsigned b) const { return ((v << 3 | b) << F) | f; }
  uint32_t bcf(uint32_t f, unsigned b) const { return bop(4, f, b); }
  uint32_t bsf(uint32_t f, unsigned b) const { return bop(5, f, b); }
  uint32_t btfsc(uint32_t f, unsigned b) const { return bop(6, f, b); }
  uint32_t btfss(uint32_t f, unsigned b) const { return bop(7, f, b); }
  uint32_t movlw(uint32_t k) const { return (base ? 0xC00 : 0x3000) | k; }
  uint32_t xorlw(uint32_t k) const { return (base ? 0xF00 : 0x3A00) | k; }
  uint32_t retlw(uint32_t k) const { return (base ? 0x800 : 0x3400) | k; }
  uint32_t go(uint32_t k) const { return (base ? 0xA00 : 0x2800) | k; }
  uint32_t call(uint32_t k) const { return (base ? 0x900 : 0x2000) | k; }
  uint32_t sleep() const { return base ? 0x003 : 0x0063; }
  uint32_t nop() const { return 0; }
};

static const E1x B12{5, true}, M14{7, false};
enum { STATUS = 3, FSR = 4, INDF = 0, PCL = 2, INTCON = 11 };

struct Prog {
  std::vector<uint32_t> w;
  uint32_t fill;
  explicit Prog(uint32_t nopw = 0) : fill(nopw) {}
  Prog &operator<<(uint32_t x) {
    w.push_back(x);
    return *this;
  }
  Prog &org(uint32_t a) {
    EXPECT_LE(w.size(), a);
    w.resize(a, fill);
    return *this;
  }
};

static int run(KsimMachine &m, const Prog &p, uint64_t max_steps = 100000) {
  std::string err;
  ksim_clear_program(m);
  EXPECT_TRUE(ksim_load_words(m, 0, p.w, err)) << err;
  ksim_power_on(m);
  m.max_steps = max_steps;
  return ksim_run(m);
}

static uint32_t rd16(const KsimMachine &m, uint32_t a) {
  return ksim_peek(m, a) | (ksim_peek(m, a + 1) << 8);
}

// ---- 16-bit add with carry: 0x12FF + 0x0101 = 0x1400 -------------------

static Prog add16(const E1x &e, uint32_t a) {
  Prog p;
  p << e.movlw(0xFF) << e.movwf(a) << e.movlw(0x12) << e.movwf(a + 1) << e.movlw(0x01)
    << e.movwf(a + 2) << e.movwf(a + 3) << e.movf(a + 2, 0) << e.addwf(a, 1) << e.btfsc(STATUS, 0)
    << e.incf(a + 1, 1) << e.movf(a + 3, 0) << e.addwf(a + 1, 1) << e.sleep();
  return p;
}

// ---- 8 x 8 multiply by shift and add: 29 * 11 = 319 --------------------
// r1:r0 = x * y; y is shifted out through carry, r1 collects the sums.

static Prog mul8(const E1x &e, uint32_t x) {
  uint32_t y = x + 1, r0 = x + 2, r1 = x + 3, n = x + 4;
  Prog p;
  p << e.movlw(29) << e.movwf(x) << e.movlw(11) << e.movwf(y) << e.clrf(r0) << e.clrf(r1)
    << e.movlw(8) << e.movwf(n);
  uint32_t loop = (uint32_t)p.w.size();
  p << e.movf(x, 0) << e.rrf(y, 1) << e.btfsc(STATUS, 0) << e.addwf(r1, 1) << e.rrf(r1, 1)
    << e.rrf(r0, 1) << e.decfsz(n, 1) << e.go(loop) << e.sleep();
  return p;
}

// ---- computed goto into a retlw table ----------------------------------

static Prog table(const E1x &e, uint32_t res) {
  Prog p;
  p << e.movlw(2) << e.call(0x10) << e.movwf(res) << e.sleep();
  p.org(0x10) << e.addwf(PCL, 1) << e.retlw(0x10) << e.retlw(0x20) << e.retlw(0x30)
              << e.retlw(0x40);
  return p;
}

// ---- indirect clearing loop from lo up to (not including) hi -----------

static Prog clear(const E1x &e, uint32_t lo, uint32_t hi) {
  Prog p;
  p << e.movlw(lo) << e.movwf(FSR);
  uint32_t loop = (uint32_t)p.w.size();
  p << e.clrf(INDF) << e.incf(FSR, 1) << e.movlw(hi) << e.xorwf(FSR, 0) << e.btfss(STATUS, 2)
    << e.go(loop) << e.sleep();
  return p;
}

// ---- nested calls: depth n reached by a self-calling countdown ---------

static Prog nest(const E1x &e, uint32_t cnt, unsigned n, uint32_t ret) {
  Prog p;
  p << e.movlw(n) << e.movwf(cnt) << e.call(0x10) << e.sleep();
  p.org(0x10) << e.decfsz(cnt, 1) << e.call(0x10) << ret;
  return p;
}

// ---- an interrupt that increments a counter three times ----------------

static Prog irq(const E1x &e, uint32_t cnt, uint32_t retfie) {
  Prog p;
  p << e.go(0x10);
  p.org(4) << e.incf(cnt, 1) << e.bcf(INTCON, 2) << retfie;
  p.org(0x10) << e.clrf(cnt) << e.bsf(INTCON, 5) << e.bsf(INTCON, 7);
  uint32_t loop = (uint32_t)p.w.size();
  p << e.movf(cnt, 0) << e.xorlw(3) << e.btfss(STATUS, 2) << e.go(loop) << e.sleep();
  return p;
}

struct Core1x {
  const char *name;
  KsimCore core;
  const char *file, *dev;
  const E1x *e;
  uint32_t ram;         // a free RAM byte
  unsigned depth;       // hardware stack depth
  uint32_t ret, retfie; // return words (0: none)
};

static const Core1x cores1x[] = {
    {"b12", KSIM_B12, "b12.ini", "KB12IE", &B12, 0x10, 4, 0x01E, 0x01F},
    {"m14", KSIM_M14, "m14.ini", "KM14B", &M14, 0x20, 8, 0x0008, 0x0009},
    {"e14", KSIM_E14, "e14.ini", "KE14", &M14, 0x20, 16, 0x0008, 0x0009},
};

TEST(KsimPrograms, BaselineAndMidRange) {
  for (const Core1x &c : cores1x) {
    SCOPED_TRACE(c.name);
    KsimMachine m = ksim_make(c.core, c.file, c.dev);
    const E1x &e = *c.e;
    EXPECT_EQ(run(m, add16(e, c.ram)), KSIM_SLEEP);
    EXPECT_EQ(rd16(m, c.ram), 0x1400u);

    EXPECT_EQ(run(m, mul8(e, c.ram)), KSIM_SLEEP);
    EXPECT_EQ(rd16(m, c.ram + 2), 319u);

    EXPECT_EQ(run(m, table(e, c.ram)), KSIM_SLEEP);
    EXPECT_EQ(ksim_peek(m, c.ram), 0x30);

    m.ram_fill = 0xAA;
    EXPECT_EQ(run(m, clear(e, c.ram, c.ram + 8)), KSIM_SLEEP);
    for (uint32_t a = c.ram; a < c.ram + 8; a++)
      EXPECT_EQ(ksim_peek(m, a), 0) << a;
    EXPECT_EQ(ksim_peek(m, c.ram + 8), 0xAA);
    m.ram_fill = 0;

    EXPECT_EQ(run(m, nest(e, c.ram, c.depth, c.ret)), KSIM_SLEEP);
    EXPECT_EQ(m.max_depth, c.depth);
    EXPECT_EQ(run(m, nest(e, c.ram, c.depth + 1, c.ret)), KSIM_STACK);

    m.irqs = {{10, "", false}, {60, "", false}, {110, "", false}};
    m.irq_src.clear();
    std::string err;
    for (int i = 0; i < 3; i++) {
      KsimIrqSrc s;
      ASSERT_TRUE(ksim_irq_source(m, "", s, err)) << err;
      m.irq_src.push_back(s);
    }
    EXPECT_EQ(run(m, irq(e, c.ram, c.retfie)), KSIM_SLEEP);
    EXPECT_EQ(ksim_peek(m, c.ram), 3);
    m.irqs.clear();
    m.irq_src.clear();
  }
}

TEST(KsimPrograms, EnhancedSaveContextAndLinearClear) {
  KsimMachine m = ksim_make(KSIM_E14, "e14.ini", "KE14");
  const E1x &e = M14;
  // The handler clobbers W, BSR, FSR0 and STATUS; the main loop relies on
  // all four, so the automatic save and restore must hold them.
  Prog p;
  p << e.go(0x10);
  p.org(4) << 0x0025 << e.movlw(0x99) << 0x3100 << e.incf(0x70, 1) << e.bcf(INTCON, 2)
           << 0x0009; // movlb 5; movlw; addfsr 0,0; incf; bcf; retfie
  p.org(0x10) << e.clrf(0x70) << 0x0022 << e.bsf(INTCON, 5) << e.bsf(INTCON, 7)
              << e.movlw(0x42); // movlb 2
  uint32_t loop = (uint32_t)p.w.size();
  p << e.movwf(0x20) << e.movf(0x70, 0) << e.xorlw(2) << e.btfsc(STATUS, 2) << e.go(loop + 7)
    << e.movlw(0x42) << e.go(loop) << e.sleep();
  m.irqs = {{20, "", false}, {40, "", false}};
  std::string err;
  m.irq_src.resize(2);
  ASSERT_TRUE(ksim_irq_source(m, "", m.irq_src[0], err));
  m.irq_src[1] = m.irq_src[0];
  EXPECT_EQ(run(m, p), KSIM_SLEEP);
  EXPECT_EQ(ksim_peek(m, 0x70), 2);
  EXPECT_EQ(ksim_peek(m, 0x120), 0x42); // bank 2 kept
  EXPECT_EQ(ksim_peek(m, 0x2A0), 0);    // bank 5 never written
  m.irqs.clear();
  m.irq_src.clear();

  // movwi FSR0++ over 100 bytes of the linear window crosses a bank.
  Prog q;
  q << 0x3180 + 0 << e.movlw(0x20) << e.movwf(5) << e.clrf(4) << e.movlw(100) << e.movwf(0x70);
  uint32_t l2 = (uint32_t)q.w.size();
  q << e.movlw(0) << 0x001A << e.decfsz(0x70, 1) << e.go(l2) << e.sleep();
  m.ram_fill = 0xAA;
  EXPECT_EQ(run(m, q), KSIM_SLEEP);
  EXPECT_EQ(ksim_peek(m, 0x6F), 0);
  EXPECT_EQ(ksim_peek(m, 0xA0), 0);
  EXPECT_EQ(ksim_peek(m, 0xB3), 0);
  EXPECT_EQ(ksim_peek(m, 0xB4), 0xAA);
}

// ---- 18-series ----------------------------------------------------------

namespace k {
enum : uint32_t {
  ST = 0xD8,
  INTCON = 0xF2,
  RCON = 0xD0,
  PCLr = 0xF9,
  WREG = 0xE8,
  POSTINC0 = 0xEE,
  FSR0L = 0xE9
};
// access-bank forms (a = 0)
inline uint32_t fop(uint32_t base, uint32_t f, unsigned d) {
  return base | (d << 9) | f;
}
inline uint32_t movf(uint32_t f, unsigned d) {
  return fop(0x5000, f, d);
}
inline uint32_t addwf(uint32_t f, unsigned d) {
  return fop(0x2400, f, d);
}
inline uint32_t addwfc(uint32_t f, unsigned d) {
  return fop(0x2000, f, d);
}
inline uint32_t incf(uint32_t f, unsigned d) {
  return fop(0x2800, f, d);
}
inline uint32_t decfsz(uint32_t f, unsigned d) {
  return fop(0x2C00, f, d);
}
inline uint32_t rrcf(uint32_t f, unsigned d) {
  return fop(0x3000, f, d);
}
inline uint32_t rlncf(uint32_t f, unsigned d) {
  return fop(0x4400, f, d);
}
inline uint32_t movwf(uint32_t f) {
  return 0x6E00 | f;
}
inline uint32_t clrf(uint32_t f) {
  return 0x6A00 | f;
}
inline uint32_t bop(uint32_t base, uint32_t f, unsigned b) {
  return base | (b << 9) | f;
}
inline uint32_t bsf(uint32_t f, unsigned b) {
  return bop(0x8000, f, b);
}
inline uint32_t bcf(uint32_t f, unsigned b) {
  return bop(0x9000, f, b);
}
inline uint32_t btfsc(uint32_t f, unsigned b) {
  return bop(0xB000, f, b);
}
inline uint32_t movlw(uint32_t k) {
  return 0x0E00 | k;
}
inline uint32_t xorlw(uint32_t k) {
  return 0x0A00 | k;
}
inline uint32_t retlw(uint32_t k) {
  return 0x0C00 | k;
}
inline uint32_t bra(int n) {
  return 0xD000 | (n & 0x7FF);
}
inline uint32_t bnz(int n) {
  return 0xE100 | (n & 0xFF);
}
inline uint32_t rcall(int n) {
  return 0xD800 | (n & 0x7FF);
}
const uint32_t SLEEP = 0x0003, RETURN = 0x0012, RETFIE_FAST = 0x0011, NOP = 0xF000;
} // namespace k

static Prog kprog() {
  return Prog(k::NOP);
}

TEST(KsimPrograms, Series18) {
  using namespace k;
  KsimMachine m = ksim_make(KSIM_K18, "k18.ini", "K18BIG");
  // 16-bit add
  Prog p = kprog();
  p << movlw(0xFF) << movwf(0x20) << movlw(0x12) << movwf(0x21) << movlw(1) << movwf(0x22)
    << movwf(0x23) << movf(0x22, 0) << addwf(0x20, 1) << movf(0x23, 0) << addwfc(0x21, 1) << SLEEP;
  EXPECT_EQ(run(m, p), KSIM_SLEEP);
  EXPECT_EQ(rd16(m, 0x20), 0x1400u);

  // 8 x 8 multiply loop (word index 8 is the loop head)
  Prog q = kprog();
  q << movlw(29) << movwf(0x20) << movlw(11) << movwf(0x21) << clrf(0x22) << clrf(0x23) << movlw(8)
    << movwf(0x24);
  q << movf(0x20, 0) << rrcf(0x21, 1) << btfsc(ST, 0) << addwf(0x23, 1) << rrcf(0x23, 1)
    << rrcf(0x22, 1) << decfsz(0x24, 1) << bra(-8) << SLEEP;
  EXPECT_EQ(run(m, q), KSIM_SLEEP);
  EXPECT_EQ(rd16(m, 0x22), 319u);

  // computed goto: index * 2 added to PCL
  Prog t = kprog();
  t << movlw(2) << rcall(0x10 - 2) << movwf(0x20) << SLEEP;
  t.org(0x10) << rlncf(WREG, 0) << addwf(PCLr, 1) << retlw(0x10) << retlw(0x20) << retlw(0x30)
              << retlw(0x40);
  EXPECT_EQ(run(m, t), KSIM_SLEEP);
  EXPECT_EQ(ksim_peek(m, 0x20), 0x30);

  // clearing loop through POSTINC0
  Prog c = kprog();
  c << 0xEE01 << 0xF000 << clrf(POSTINC0) << movf(FSR0L, 0) << xorlw(0x10) << bnz(-4) << SLEEP;
  m.ram_fill = 0xAA;
  EXPECT_EQ(run(m, c), KSIM_SLEEP);
  for (uint32_t a = 0x100; a < 0x110; a++)
    EXPECT_EQ(ksim_peek(m, a), 0) << a;
  EXPECT_EQ(ksim_peek(m, 0x110), 0xAA);
  m.ram_fill = 0;

  // nested rcalls to the stack limit and one past it
  for (unsigned n : {31u, 32u}) {
    Prog s = kprog();
    s << movlw(n) << movwf(0x20) << rcall(0x10 - 3) << SLEEP;
    s.org(0x10) << decfsz(0x20, 1) << rcall(-2) << RETURN;
    EXPECT_EQ(run(m, s), n == 31 ? KSIM_SLEEP : KSIM_STACK);
    EXPECT_EQ(m.max_depth, 31u);
  }
}

// Interrupt programs: a counter incremented by the handler; the vector is
// 0x08 (high), 0x18 (low) or from the vector table.
static Prog kirq(uint32_t vec, uint32_t flag_f, unsigned flag_b, uint32_t en_f, unsigned en_b,
                 unsigned gie_bits) {
  using namespace k;
  Prog p = kprog();
  p << 0xEF10 << 0xF000; // goto 0x20
  auto handler = [&]() { p.org(vec / 2) << incf(0x30, 1) << bcf(flag_f, flag_b) << RETFIE_FAST; };
  if (vec < 0x20) handler();
  p.org(0x10) << clrf(0x30) << bsf(en_f, en_b);
  for (unsigned b = 0; b < 8; b++)
    if (gie_bits >> b & 1) p << bsf(k::INTCON, b);
  p << movlw(0x5A);
  // loop: W must survive the handler (fast return restores it)
  p << xorlw(0x5A) << bnz(6) << movlw(0x5A) << movf(0x30, 0) << xorlw(3) << movlw(0x5A) << bnz(-7)
    << SLEEP << 0x0071; // a lost W ends at the unsupported word
  if (vec >= 0x20) handler();
  return p;
}

TEST(KsimPrograms, Series18Interrupts) {
  using namespace k;
  std::string err;
  auto arm = [&](KsimMachine &m, const char *src, std::vector<uint64_t> at) {
    m.irqs.clear();
    m.irq_src.clear();
    for (uint64_t c : at) {
      KsimIrqSrc s;
      ASSERT_TRUE(ksim_irq_source(m, src, s, err)) << err;
      m.irqs.push_back({c, src, false});
      m.irq_src.push_back(s);
    }
  };
  KsimMachine m = ksim_make(KSIM_K18, "k18.ini", "K18BIG");
  // timer 0, no priorities: GIE at INTCON bit 7, vector 0x08
  arm(m, "", {30, 80, 130});
  EXPECT_EQ(run(m, kirq(0x08, k::INTCON, 2, k::INTCON, 5, 0x80)), KSIM_SLEEP) << m.stop_reason;
  EXPECT_EQ(ksim_peek(m, 0x30), 3);
  // a low-priority peripheral source with IPEN: vector 0x18, GIEH and GIEL
  arm(m, "TMR1", {30, 80, 130});
  Prog p = kirq(0x18, 0x9E, 0, 0x9D, 0, 0xC0);
  p.w.insert(p.w.begin() + 0x10 + 1, 0x8ED0); // bsf RCON,IPEN
  p.w.resize(p.w.size());
  EXPECT_EQ(run(m, p), KSIM_SLEEP) << m.stop_reason;
  EXPECT_EQ(ksim_peek(m, 0x30), 3);
  // the vectored chip: the table at IVTBASE 0x80 holds the handler / 4
  KsimMachine v = ksim_make(KSIM_K18, "k18.ini", "K18V");
  arm(v, "TMR2", {30, 80, 130});
  Prog q = kirq(0x100, 0xA4, 1, 0xA3, 1, 0xC0);
  q.w[(0x80 + 2 * 12) / 2] = 0x100 >> 2;
  EXPECT_EQ(run(v, q), KSIM_SLEEP) << v.stop_reason;
  EXPECT_EQ(ksim_peek(v, 0x30), 3);
}
