// Baseline core (KOR12, KOR12E, KOR12IE): 12-bit words, 5-bit file field,
// banks of 32 bytes chosen by FSR bits 5-7 (KOR12) or by the bank register
// that movlb loads (enhanced), pages from STATUS bits 5-7, a 9-bit goto,
// an 8-bit call (the target's bit 8 is always 0), a shallow stack.
#include "core1x.h"

enum {
  B_NOP,
  B_OPTION,
  B_SLEEP,
  B_CLRWDT,
  B_TRIS,
  B_RETURN,
  B_RETFIE,
  B_MOVLB,
  B_MOVWF,
  B_CLRW,
  B_CLRF,
  B_SUBWF,
  B_DECF,
  B_IORWF,
  B_ANDWF,
  B_XORWF,
  B_ADDWF,
  B_MOVF,
  B_COMF,
  B_INCF,
  B_DECFSZ,
  B_RRF,
  B_RLF,
  B_SWAPF,
  B_INCFSZ,
  B_BCF,
  B_BSF,
  B_BTFSC,
  B_BTFSS,
  B_RETLW,
  B_CALL,
  B_GOTO,
  B_MOVLW,
  B_IORLW,
  B_ANDLW,
  B_XORLW
};

static const KsimOpDef rows[] = {
    {0xFFF, 0x000, "nop", KF_NONE, 0, KA_B12},
    {0xFFF, 0x002, "option", KF_NONE, 0, KA_B12},
    {0xFFF, 0x003, "sleep", KF_NONE, 0, KA_B12},
    {0xFFF, 0x004, "clrwdt", KF_NONE, 0, KA_B12},
    {0xFFC, 0x004, "tris", KF_F5, 0, KA_B12}, // files 5-7 (4 is clrwdt)
    {0xFFF, 0x01E, "return", KF_NONE, 0, KA_12IE},
    {0xFFF, 0x01F, "retfie", KF_NONE, 0, KA_12IE},
    {0x000, 0x010, "movlb", KF_KB, 0, KA_12E | KA_12IE},
    {0xFE0, 0x020, "movwf", KF_F5, 0, KA_B12},
    {0xFFF, 0x040, "clrw", KF_NONE, 0, KA_B12},
    {0xFE0, 0x060, "clrf", KF_F5, 0, KA_B12},
    {0xFC0, 0x080, "subwf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x0C0, "decf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x100, "iorwf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x140, "andwf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x180, "xorwf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x1C0, "addwf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x200, "movf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x240, "comf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x280, "incf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x2C0, "decfsz", KF_FD5, 0, KA_B12},
    {0xFC0, 0x300, "rrf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x340, "rlf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x380, "swapf", KF_FD5, 0, KA_B12},
    {0xFC0, 0x3C0, "incfsz", KF_FD5, 0, KA_B12},
    {0xF00, 0x400, "bcf", KF_BF5, 0, KA_B12},
    {0xF00, 0x500, "bsf", KF_BF5, 0, KA_B12},
    {0xF00, 0x600, "btfsc", KF_BF5, 0, KA_B12},
    {0xF00, 0x700, "btfss", KF_BF5, 0, KA_B12},
    {0xF00, 0x800, "retlw", KF_K8, 0, KA_B12},
    {0xF00, 0x900, "call", KF_K8, 0, KA_B12},
    {0xE00, 0xA00, "goto", KF_K9, 0, KA_B12},
    {0xF00, 0xC00, "movlw", KF_K8, 0, KA_B12},
    {0xF00, 0xD00, "iorlw", KF_K8, 0, KA_B12},
    {0xF00, 0xE00, "andlw", KF_K8, 0, KA_B12},
    {0xF00, 0xF00, "xorlw", KF_K8, 0, KA_B12},
};
extern const KsimTable ksim_table_b12 = {rows, (int)(sizeof rows / sizeof rows[0])};

enum { R_FSR = 4, R_STATUS = 3, R_INTCON = 11 };

void ksim_map_b12(KsimMachine &m) {
  ksim_map_m14(m);
}

void ksim_reset_b12(KsimMachine &m) {
  // The reset vector is the last word (the calibration move); execution
  // then wraps to 0. Without a word there, start at 0.
  uint32_t top = m.chip.romsize - 1;
  m.pc = m.loaded[top] ? top : 0;
  m.ram[R_STATUS] = 0x18;
  m.ram[R_FSR] = 0;
  if (ksim_canon(m, R_INTCON) == R_INTCON) m.ram[R_INTCON] &= 0x07;
  m.option = 0xFF;
  m.sp = 0;
}

// INDF reaches the banked address FSR holds (bank bits 5-7); pages come
// from STATUS bits 5-7, 512 words each.
static inline uint32_t ind(const KsimMachine &m) {
  return m.ram[R_FSR];
}
static inline uint32_t page(const KsimMachine &m) {
  return ((uint32_t)m.ram[R_STATUS] >> 5) << 9;
}
// A PCL write: PC = page bits : 0 : value (bit 8 cleared).
static inline uint32_t pcl(const KsimMachine &m, uint8_t v) {
  return page(m) | v;
}

static uint8_t kinds[sizeof rows / sizeof rows[0]];
static const bool kinds_ready = (ksim_kinds_1x(ksim_table_b12, kinds), true);

static inline void exec(KsimMachine &m, const KsimInsn &in) {
  uint32_t cur = m.pc ? m.pc - 1 : m.chip.romsize - 1;
  bool enh = m.chip.arch != KSIM_KOR12;
  uint32_t bank = enh ? m.bsr : (uint32_t)(m.ram[R_FSR] >> 5);
  bank &= (1u << m.bank_bits) - 1;
  uint32_t fa = bank * m.chip.banksize + in.f;
  auto in_ = [&]() { return ind(m); };
  auto pc_ = [&](uint8_t v) { return pcl(m, v); };
  m.cycles++;
  if (ksim_exec_1x(
          m, kinds[in.op], fa, in, m.ram[R_STATUS],
          [&](uint32_t a) { return ksim_rd_1x(m, a, in_); },
          [&](uint32_t a, uint8_t v) { ksim_wr_1x(m, a, v, in_, pc_); }, [&]() { return page(m); }))
    return;
  switch (in.op) {
  case B_OPTION:
    m.option = m.w;
    break;
  case B_TRIS:
    m.tris[in.f] = m.w;
    break;
  case B_MOVLB:
    m.bsr = (uint8_t)in.k;
    break;
  default:
    ksim_no_semantics(m, cur);
    break;
  }
}

void ksim_exec_b12(KsimMachine &m, const KsimInsn &in) {
  exec(m, in);
}

uint64_t ksim_fast_b12(KsimMachine &m, uint64_t n) {
  (void)kinds_ready;
  return ksim_fast_1x(m, n, exec, m.chip.arch == KSIM_KOR12IE);
}
