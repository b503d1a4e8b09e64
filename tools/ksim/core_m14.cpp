// Mid-range core (KOR14): 14-bit words, 7-bit file field, banks chosen by
// STATUS bits 5 upwards, indirection through FSR with the IRP bit
// (STATUS bit 7), pages from PCLATH bits 3-4, an 8-level stack.
#include "core1x.h"

enum {
  M_NOP, M_RETURN, M_RETFIE, M_SLEEP, M_CLRWDT, M_CLRW, M_TRAP, M_SETCNT,
  M_MOVWF, M_CLRF, M_SUBWF, M_DECF, M_IORWF, M_ANDWF, M_XORWF, M_ADDWF,
  M_MOVF, M_COMF, M_INCF, M_DECFSZ, M_RRF, M_RLF, M_SWAPF, M_INCFSZ,
  M_BCF, M_BSF, M_BTFSC, M_BTFSS, M_CALL, M_GOTO, M_MOVLW, M_RETLW,
  M_IORLW, M_ANDLW, M_XORLW, M_SUBLW, M_ADDLW
};

static const KsimOpDef rows[] = {
    {0x3FFF, 0x0000, "nop", KF_NONE, 0, KA_14},
    {0x3FFF, 0x0008, "return", KF_NONE, 0, KA_14},
    {0x3FFF, 0x0009, "retfie", KF_NONE, 0, KA_14},
    {0x3FFF, 0x0063, "sleep", KF_NONE, 0, KA_14},
    {0x3FFF, 0x0064, "clrwdt", KF_NONE, 0, KA_14},
    {0x3FFF, 0x0103, "clrw", KF_NONE, 0, KA_14},
    {0x3FFF, 0x0003, "trap", KF_NONE, KD_UNSUP, KA_14},
    {0x3FC0, 0x0140, "setcnt", KF_K6, KD_UNSUP, KA_14},
    {0x3F80, 0x0080, "movwf", KF_F7, 0, KA_14},
    {0x3F80, 0x0180, "clrf", KF_F7, 0, KA_14},
    {0x3F00, 0x0200, "subwf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0300, "decf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0400, "iorwf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0500, "andwf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0600, "xorwf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0700, "addwf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0800, "movf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0900, "comf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0A00, "incf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0B00, "decfsz", KF_FD7, 0, KA_14},
    {0x3F00, 0x0C00, "rrf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0D00, "rlf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0E00, "swapf", KF_FD7, 0, KA_14},
    {0x3F00, 0x0F00, "incfsz", KF_FD7, 0, KA_14},
    {0x3C00, 0x1000, "bcf", KF_BF7, 0, KA_14},
    {0x3C00, 0x1400, "bsf", KF_BF7, 0, KA_14},
    {0x3C00, 0x1800, "btfsc", KF_BF7, 0, KA_14},
    {0x3C00, 0x1C00, "btfss", KF_BF7, 0, KA_14},
    {0x3800, 0x2000, "call", KF_K11, 0, KA_14},
    {0x3800, 0x2800, "goto", KF_K11, 0, KA_14},
    {0x3F00, 0x3000, "movlw", KF_K8, 0, KA_14},
    {0x3F00, 0x3400, "retlw", KF_K8, 0, KA_14},
    {0x3F00, 0x3800, "iorlw", KF_K8, 0, KA_14},
    {0x3F00, 0x3900, "andlw", KF_K8, 0, KA_14},
    {0x3F00, 0x3A00, "xorlw", KF_K8, 0, KA_14},
    {0x3F00, 0x3C00, "sublw", KF_K8, 0, KA_14},
    {0x3F00, 0x3E00, "addlw", KF_K8, 0, KA_14},
};
extern const KsimTable ksim_table_m14 = {rows, (int)(sizeof rows / sizeof rows[0])};

enum { R_INDF = 0, R_PCL = 2, R_STATUS = 3, R_FSR = 4, R_PCLATH = 10,
       R_INTCON = 11 };
enum { SP_NONE, SP_INDF, SP_PCL };

// Data map: banks of BANKSIZE; the core registers and the COMMON ranges
// appear in every bank; RAMBANK ranges and SFR lines are implemented.
void ksim_map_m14(KsimMachine &m) {
  const KsimChip &c = m.chip;
  uint32_t bs = c.banksize ? c.banksize : 0x80;
  uint32_t size = c.banks * bs;
  if (m.core == KSIM_M14 && size < 0x200) size = 0x200;  // IRP reach
  m.dmap.assign(size, -1);
  m.ram.assign(size, m.ram_fill);
  m.written.assign(size, 0);
  m.special.assign(size, SP_NONE);
  auto in_common = [&](uint32_t off) {
    for (const KsimRange &r : c.common)
      if (off >= r.lo && off <= r.hi) return true;
    return false;
  };
  // Core registers present in every bank.
  auto mirrored = [&](uint32_t off) {
    if (m.core == KSIM_B12) return off <= 4;
    if (m.core == KSIM_E14) return off <= 11;
    return off == 0 || (off >= 2 && off <= 4) || off == 10 || off == 11;
  };
  for (const KsimRange &r : c.rambank)
    for (uint32_t a = r.lo; a <= r.hi && a < size; a++) m.dmap[a] = (int32_t)a;
  for (uint32_t bank = 0; bank < c.banks; bank++)
    for (uint32_t off = 0; off < bs && bank * bs + off < size; off++)
      if (mirrored(off) || in_common(off)) m.dmap[bank * bs + off] = (int32_t)off;
  for (const KsimSfr &s : c.sfrs)
    if (s.addr < size && m.dmap[s.addr] < 0) {
      m.dmap[s.addr] = (int32_t)s.addr;
      m.written[s.addr] = 1;
    }
  for (uint32_t i = 0; i < 12 && i < size; i++)
    if (mirrored(i)) m.written[i] = 1;
  if (m.core != KSIM_E14) {
    m.special[R_INDF] = SP_INDF;
    m.special[R_PCL] = SP_PCL;
  }
}

void ksim_reset_m14(KsimMachine &m) {
  m.pc = 0;
  m.ram[R_STATUS] = 0x18;  // TO and PD set
  m.ram[R_PCLATH] = 0;
  m.ram[R_INTCON] &= 0x07;  // enables cleared, flags kept
  m.sp = 0;
}

static uint8_t rd(KsimMachine &m, uint32_t addr, int depth = 0) {
  int32_t i = ksim_canon(m, addr);
  if (i < 0) return 0;
  switch (m.special[i]) {
  case SP_INDF:
    if (depth) return 0;
    return rd(m, ((uint32_t)(m.ram[R_STATUS] & 0x80) << 1) | m.ram[R_FSR], 1);
  case SP_PCL: return (uint8_t)m.pc;
  default: return ksim_ram_rd(m, i);
  }
}

static void wr(KsimMachine &m, uint32_t addr, uint8_t v, int depth = 0) {
  int32_t i = ksim_canon(m, addr);
  if (i < 0) return;
  switch (m.special[i]) {
  case SP_INDF:
    if (!depth)
      wr(m, ((uint32_t)(m.ram[R_STATUS] & 0x80) << 1) | m.ram[R_FSR], v, 1);
    return;
  case SP_PCL:
    // A PCL write jumps through the latch: PC = PCLATH:value.
    m.pc = ksim_wrap(((uint32_t)m.ram[R_PCLATH] << 8) | v, m.chip.romsize);
    m.cycles++;
    return;
  default: ksim_ram_wr(m, i, v);
  }
}

bool ksim_irq_m14(KsimMachine &m) {
  uint8_t ic = m.ram[R_INTCON];
  if (!(ic & 0x80)) return false;
  bool pend = false;
  for (const KsimIrqSrc &s : m.irq_src) {
    if (s.flag < 0 || !(m.ram[s.flag] >> s.flag_bit & 1)) continue;
    if (s.en >= 0 && !(m.ram[s.en] >> s.en_bit & 1)) continue;
    if (s.periph && !(ic & 0x40)) continue;
    pend = true;
  }
  if (!pend) return false;
  if (!ksim_push(m, m.pc)) return true;
  m.ram[R_INTCON] = ic & 0x7F;
  m.pc = 4;
  m.cycles += 2;
  return true;
}

static uint8_t kinds[sizeof rows / sizeof rows[0]];
static const bool kinds_ready = (ksim_kinds_1x(ksim_table_m14, kinds), true);

static inline void exec(KsimMachine &m, const KsimInsn &in) {
  uint32_t cur = m.pc ? m.pc - 1 : m.chip.romsize - 1;
  uint32_t fa = ((m.ram[R_STATUS] >> 5) & ((1u << m.bank_bits) - 1)) *
                    m.chip.banksize + in.f;
  m.cycles++;
  if (ksim_exec_1x(m, kinds[in.op], fa, in, m.ram[R_STATUS],
                   [&](uint32_t a) { return rd(m, a); },
                   [&](uint32_t a, uint8_t v) { wr(m, a, v); }))
    return;
  auto jump = [&](uint32_t k) {
    uint32_t t = ((((uint32_t)m.ram[R_PCLATH] >> 3) & 3) << 11) | k;
    m.pc = ksim_wrap(t, m.chip.romsize);
    m.cycles++;
  };
  switch (in.op) {
  case M_NOP: case M_CLRWDT: break;
  case M_SLEEP: m.stop = KSIM_SLEEP; m.stop_reason = "sleep"; m.pc = cur; break;
  case M_RETURN: case M_RETFIE:
    if (ksim_return_1x(m) && in.op == M_RETFIE) m.ram[R_INTCON] |= 0x80;
    break;
  case M_CALL:
    if (!ksim_push(m, m.pc)) return;
    jump((uint32_t)in.k);
    break;
  case M_GOTO:
    jump((uint32_t)in.k);
    if (m.pc == cur) { m.stop = KSIM_SLEEP; m.stop_reason = "goto $"; }
    break;
  case M_RETLW:
    if (ksim_return_1x(m)) m.w = (uint8_t)in.k;
    break;
  default: ksim_no_semantics(m, cur); break;
  }
}

void ksim_exec_m14(KsimMachine &m, const KsimInsn &in) { exec(m, in); }

uint64_t ksim_fast_m14(KsimMachine &m, uint64_t n) {
  (void)kinds_ready;
  return ksim_fast_1x(m, n, exec, true);
}
