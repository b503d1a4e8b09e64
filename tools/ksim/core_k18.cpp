// 18-series core (KOR18, KOR18X, KOR18V, KOR18XV): 16-bit words in a
// byte-addressed program memory, an 8-bit file field with the access bank
// (a = 0) or the bank register (a = 1), three 12-bit FSRs (14-bit on the
// extended architectures) with INDF/POSTINC/POSTDEC/PREINC/PLUSW, a
// 31-level stack with fast shadows, table reads and two interrupt
// priorities. The extended set (--xinst) adds FSR2-relative addressing.
#include "core1x.h"

// Describes the 16-bit instruction set and executes it on the shared KsimMachine with one switch
// of its own; ops without a case go to ksim_no_semantics. A table row's index is the op number, so
// this enum must follow the row order exactly. exec turns a file operand into a data address with
// file_addr, and rd and wr then divert the marked registers, using ind_addr for the indirect ones.
// ksim_map_k18 has to run first, because top, reg and the FSR mask derive from the size of ram.
// ksim_irq_k18 enters the handlers that the retfie case leaves.
enum {
  K_HALT,
  K_MOVSFL,
  K_SLEEP,
  K_CLRWDT,
  K_PUSH,
  K_POP,
  K_DAW,
  K_TBLRD,
  K_TBLWT,
  K_RETFIE,
  K_RETURN,
  K_CALLW,
  K_MOVFFL,
  K_DBOFF,
  K_DBOUT,
  K_EXTEXIT,
  K_DBIN,
  K_TRAP,
  K_TRET,
  K_RESET,
  K_MOVLB,
  K_MOVLBW,
  K_SETCNT,
  K_MULWF,
  K_DECF,
  K_SUBLW,
  K_IORLW,
  K_XORLW,
  K_ANDLW,
  K_RETLW,
  K_MULLW,
  K_MOVLW,
  K_ADDLW,
  K_IORWF,
  K_ANDWF,
  K_XORWF,
  K_COMF,
  K_ADDWFC,
  K_ADDWF,
  K_INCF,
  K_DECFSZ,
  K_RRCF,
  K_RLCF,
  K_SWAPF,
  K_INCFSZ,
  K_RRNCF,
  K_RLNCF,
  K_INFSNZ,
  K_DCFSNZ,
  K_MOVF,
  K_SUBFWB,
  K_SUBWFB,
  K_SUBWF,
  K_CPFSLT,
  K_CPFSEQ,
  K_CPFSGT,
  K_TSTFSZ,
  K_SETF,
  K_CLRF,
  K_NEGF,
  K_MOVWF,
  K_BTG,
  K_BSF,
  K_BCF,
  K_BTFSS,
  K_BTFSC,
  K_MOVFF,
  K_BRA,
  K_RCALL,
  K_BZ,
  K_BNZ,
  K_BC,
  K_BNC,
  K_BOV,
  K_BNOV,
  K_BN,
  K_BNN,
  K_ADDULNK,
  K_ADDFSR0,
  K_ADDFSR1,
  K_ADDFSR2,
  K_SUBULNK,
  K_SUBFSR0,
  K_SUBFSR1,
  K_SUBFSR2,
  K_PUSHL,
  K_MOVSF,
  K_MOVSS,
  K_CALL,
  K_LFSR0,
  K_LFSR1,
  K_LFSR2,
  K_LFSRW0,
  K_LFSRW1,
  K_LFSRW2,
  K_GOTO,
  K_NOP,
  K_NOP0
};

#define X KD_XINST
#define XA (KD_XINST | KD_XARCH)
// movlb and the three lfsr patterns are listed once for KA_K18N and once for KA_K18W, with
// separate op numbers. exec gives both forms the same case, so a change to one applies to the
// other.
static const KsimOpDef rows[] = {
    {0xFFFF, 0x0001, "halt", KF_NONE, KD_UNSUP, KA_K18},
    {0xFFFF, 0x0002, "movsfl", KF18_MOVSFL, X, KA_K18},
    {0xFFFF, 0x0003, "sleep", KF_NONE, 0, KA_K18},
    {0xFFFF, 0x0004, "clrwdt", KF_NONE, 0, KA_K18},
    {0xFFFF, 0x0005, "push", KF_NONE, 0, KA_K18},
    {0xFFFF, 0x0006, "pop", KF_NONE, 0, KA_K18},
    {0xFFFF, 0x0007, "daw", KF_NONE, 0, KA_K18},
    {0xFFFC, 0x0008, "tblrd", KF18_TBL, 0, KA_K18},
    {0xFFFC, 0x000C, "tblwt", KF18_TBL, 0, KA_K18},
    {0xFFFE, 0x0010, "retfie", KF18_S, 0, KA_K18},
    {0xFFFE, 0x0012, "return", KF18_S, 0, KA_K18},
    {0xFFFF, 0x0014, "callw", KF_NONE, XA, KA_K18},
    {0xFFF0, 0x0060, "movffl", KF18_MOVFFL, 0, KA_K18W},
    {0xFFFF, 0x0070, "dboff", KF_NONE, KD_UNSUP, KA_K18},
    {0xFFFF, 0x0071, "dbout", KF_NONE, KD_UNSUP, KA_K18},
    {0xFFFF, 0x0072, "extexit", KF_NONE, KD_UNSUP, KA_K18},
    {0xFFFF, 0x0073, "dbin", KF_NONE, KD_UNSUP, KA_K18},
    {0xFFFF, 0x00E0, "trap", KF_NONE, KD_UNSUP, KA_K18},
    {0xFFFF, 0x00E1, "tret", KF_NONE, KD_UNSUP, KA_K18},
    {0xFFFF, 0x00FF, "reset", KF_NONE, 0, KA_K18},
    {0xFFF0, 0x0100, "movlb", KF18_K4, 0, KA_K18N},
    {0xFFC0, 0x0100, "movlb", KF18_K4, KD_WIDE, KA_K18W},
    {0xFFC0, 0x0140, "setcnt", KF18_K6, KD_UNSUP, KA_K18},
    {0xFE00, 0x0200, "mulwf", KF18_FA, 0, KA_K18},
    {0xFC00, 0x0400, "decf", KF18_FDA, 0, KA_K18},
    {0xFF00, 0x0800, "sublw", KF18_K8, 0, KA_K18},
    {0xFF00, 0x0900, "iorlw", KF18_K8, 0, KA_K18},
    {0xFF00, 0x0A00, "xorlw", KF18_K8, 0, KA_K18},
    {0xFF00, 0x0B00, "andlw", KF18_K8, 0, KA_K18},
    {0xFF00, 0x0C00, "retlw", KF18_K8, 0, KA_K18},
    {0xFF00, 0x0D00, "mullw", KF18_K8, 0, KA_K18},
    {0xFF00, 0x0E00, "movlw", KF18_K8, 0, KA_K18},
    {0xFF00, 0x0F00, "addlw", KF18_K8, 0, KA_K18},
    {0xFC00, 0x1000, "iorwf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x1400, "andwf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x1800, "xorwf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x1C00, "comf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x2000, "addwfc", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x2400, "addwf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x2800, "incf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x2C00, "decfsz", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x3000, "rrcf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x3400, "rlcf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x3800, "swapf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x3C00, "incfsz", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x4000, "rrncf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x4400, "rlncf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x4800, "infsnz", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x4C00, "dcfsnz", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x5000, "movf", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x5400, "subfwb", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x5800, "subwfb", KF18_FDA, 0, KA_K18},
    {0xFC00, 0x5C00, "subwf", KF18_FDA, 0, KA_K18},
    {0xFE00, 0x6000, "cpfslt", KF18_FA, 0, KA_K18},
    {0xFE00, 0x6200, "cpfseq", KF18_FA, 0, KA_K18},
    {0xFE00, 0x6400, "cpfsgt", KF18_FA, 0, KA_K18},
    {0xFE00, 0x6600, "tstfsz", KF18_FA, 0, KA_K18},
    {0xFE00, 0x6800, "setf", KF18_FA, 0, KA_K18},
    {0xFE00, 0x6A00, "clrf", KF18_FA, 0, KA_K18},
    {0xFE00, 0x6C00, "negf", KF18_FA, 0, KA_K18},
    {0xFE00, 0x6E00, "movwf", KF18_FA, 0, KA_K18},
    {0xF000, 0x7000, "btg", KF18_BFA, 0, KA_K18},
    {0xF000, 0x8000, "bsf", KF18_BFA, 0, KA_K18},
    {0xF000, 0x9000, "bcf", KF18_BFA, 0, KA_K18},
    {0xF000, 0xA000, "btfss", KF18_BFA, 0, KA_K18},
    {0xF000, 0xB000, "btfsc", KF18_BFA, 0, KA_K18},
    {0xF000, 0xC000, "movff", KF18_MOVFF, 0, KA_K18},
    {0xF800, 0xD000, "bra", KF18_N11, 0, KA_K18},
    {0xF800, 0xD800, "rcall", KF18_N11, 0, KA_K18},
    {0xFF00, 0xE000, "bz", KF18_N8, 0, KA_K18},
    {0xFF00, 0xE100, "bnz", KF18_N8, 0, KA_K18},
    {0xFF00, 0xE200, "bc", KF18_N8, 0, KA_K18},
    {0xFF00, 0xE300, "bnc", KF18_N8, 0, KA_K18},
    {0xFF00, 0xE400, "bov", KF18_N8, 0, KA_K18},
    {0xFF00, 0xE500, "bnov", KF18_N8, 0, KA_K18},
    {0xFF00, 0xE600, "bn", KF18_N8, 0, KA_K18},
    {0xFF00, 0xE700, "bnn", KF18_N8, 0, KA_K18},
    {0xFFC0, 0xE8C0, "addulnk", KF18_K6, X, KA_K18},
    {0xFFC0, 0xE800, "addfsr", KF18_FSRK6, XA, KA_K18},
    {0xFFC0, 0xE840, "addfsr", KF18_FSRK6, XA, KA_K18},
    {0xFFC0, 0xE880, "addfsr", KF18_FSRK6, XA, KA_K18},
    {0xFFC0, 0xE9C0, "subulnk", KF18_K6, X, KA_K18},
    {0xFFC0, 0xE900, "subfsr", KF18_FSRK6, XA, KA_K18},
    {0xFFC0, 0xE940, "subfsr", KF18_FSRK6, XA, KA_K18},
    {0xFFC0, 0xE980, "subfsr", KF18_FSRK6, XA, KA_K18},
    {0xFF00, 0xEA00, "pushl", KF18_K8, X, KA_K18},
    {0xFF80, 0xEB00, "movsf", KF18_MOVSF, X, KA_K18},
    {0xFF80, 0xEB80, "movss", KF18_MOVSS, X, KA_K18},
    {0xFE00, 0xEC00, "call", KF18_CALL, 0, KA_K18},
    {0xFFF0, 0xEE00, "lfsr", KF18_LFSR, 0, KA_K18N},
    {0xFFF0, 0xEE10, "lfsr", KF18_LFSR, 0, KA_K18N},
    {0xFFF0, 0xEE20, "lfsr", KF18_LFSR, 0, KA_K18N},
    {0xFFF0, 0xEE00, "lfsr", KF18_LFSR, KD_WIDE, KA_K18W},
    {0xFFF0, 0xEE10, "lfsr", KF18_LFSR, KD_WIDE, KA_K18W},
    {0xFFF0, 0xEE20, "lfsr", KF18_LFSR, KD_WIDE, KA_K18W},
    {0xFF00, 0xEF00, "goto", KF18_GOTO, 0, KA_K18},
    {0xF000, 0xF000, "nop", KF18_K12, 0, KA_K18},
    // The all-zero word is a nop as well (the form erased or -no_trans code holds).
    {0xFFFF, 0x0000, "nop", KF_NONE, 0, KA_K18},
};
#undef X
#undef XA
extern const KsimTable ksim_table_k18 = {rows, (int)(sizeof rows / sizeof rows[0])};

// Core registers, as offsets in the top 256 bytes of the data space.
enum {
  O_TOSU = 0xFF,
  O_TOSH = 0xFE,
  O_TOSL = 0xFD,
  O_STKPTR = 0xFC,
  O_PCLATU = 0xFB,
  O_PCLATH = 0xFA,
  O_PCL = 0xF9,
  O_TBLPTRU = 0xF8,
  O_TBLPTRH = 0xF7,
  O_TBLPTRL = 0xF6,
  O_TABLAT = 0xF5,
  O_PRODH = 0xF4,
  O_PRODL = 0xF3,
  O_INTCON = 0xF2,
  O_INTCON2 = 0xF1,
  O_INTCON3 = 0xF0,
  O_INDF0 = 0xEF,
  O_FSR0H = 0xEA,
  O_FSR0L = 0xE9,
  O_WREG = 0xE8,
  O_FSR1H = 0xE2,
  O_FSR1L = 0xE1,
  O_BSR = 0xE0,
  O_FSR2H = 0xDA,
  O_FSR2L = 0xD9,
  O_STATUS = 0xD8,
  O_RCON = 0xD0
};
// INDFn, POSTINCn, POSTDECn, PREINCn, PLUSWn are INDF0 - 8n - 0..4.
enum { SP_NONE, SP_IND, SP_PCL, SP_WREG, SP_TOS, SP_STKPTR };

// Depends on the size chosen in ksim_map_k18: 0x1000 bytes give 0xF00 and 0x4000 give 0x3F00.
static inline uint32_t top(const KsimMachine &m) {
  return (uint32_t)m.ram.size() - 0x100;
}
static inline uint8_t &reg(KsimMachine &m, unsigned off) {
  return m.ram[top(m) + off];
}

// Addresses start out as -1 in dmap and become usable only when one of the chip's ranges covers
// them. The size must stay a power of two, since fsr_mask uses size - 1 as a bit mask.
void ksim_map_k18(KsimMachine &m) {
  const KsimChip &c = m.chip;
  uint32_t size = (c.arch & 0x100) ? 0x4000 : 0x1000;
  m.dmap.assign(size, -1);
  m.ram.assign(size, m.ram_fill);
  m.written.assign(size, 0);
  m.special.assign(size, SP_NONE);
  auto impl = [&](uint32_t lo, uint32_t hi, bool sfr) {
    for (uint32_t a = lo; a <= hi && a < size; a++) {
      m.dmap[a] = (int32_t)a;
      if (sfr) m.written[a] = 1;
    }
  };
  if (c.gprbanks.empty() && c.ramsize) impl(0, c.ramsize - 1, false);
  for (const KsimRange &r : c.gprbanks)
    impl(r.lo, r.hi, false);
  for (const KsimRange &r : c.common)
    impl(r.lo, r.hi, false);
  for (const KsimRange &r : c.sfrcommon)
    impl(r.lo, r.hi, true);
  for (const KsimSfr &s : c.sfrs)
    impl(s.addr, s.addr, true);
  uint32_t t = size - 0x100;
  // Maps the core registers even if the chip's own lists omit them, because reset, interrupts and
  // exec use them on any chip.
  impl(t + 0xD0, t + 0xFF, true);
  // Marks five addresses for each FSR: n = 1, j = 0 is offset 0xE7, and n = 2, j = 4 is offset
  // 0xDB.
  for (unsigned n = 0; n < 3; n++)
    for (unsigned j = 0; j < 5; j++)
      m.special[t + O_INDF0 - 8 * n - j] = SP_IND;
  m.special[t + O_PCL] = SP_PCL;
  m.special[t + O_WREG] = SP_WREG;
  m.special[t + O_TOSU] = m.special[t + O_TOSH] = m.special[t + O_TOSL] = SP_TOS;
  m.special[t + O_STKPTR] = SP_STKPTR;
}

// Serves the reset instruction as well. W, the FSRs and general RAM are not assigned here, so they
// keep their values across it.
void ksim_reset_k18(KsimMachine &m) {
  m.pc = 0;
  m.sp = 0;
  m.in_isr_high = m.in_isr_low = false;
  reg(m, O_STATUS) = 0;
  reg(m, O_BSR) = 0;
  reg(m, O_INTCON) = 0;
  reg(m, O_INTCON2) = 0xF5; // priorities high
  reg(m, O_RCON) = 0x1C;
  reg(m, O_PCLATH) = reg(m, O_PCLATU) = 0;
  if (m.chip.has_ivt)
    for (int i = 0; i < 3; i++) {
      // A vector base byte that has no canonical address on this chip is skipped rather than
      // written through a negative index.
      int32_t a = ksim_canon(m, m.chip.ivt_addr[i]);
      if (a >= 0) m.ram[a] = (uint8_t)m.chip.ivt_reset[i];
    }
}

static inline uint32_t fsr_mask(const KsimMachine &m) {
  return (uint32_t)m.ram.size() - 1;
}
static inline uint32_t fsr(KsimMachine &m, unsigned n) {
  unsigned lo = n == 0 ? O_FSR0L : n == 1 ? O_FSR1L : O_FSR2L;
  return (reg(m, lo) | ((uint32_t)reg(m, lo + 1) << 8)) & fsr_mask(m);
}
// Wraps within the data space: with 0x1000 bytes, 0xFFF + 1 stores 0 and 0 - 1 stores 0xFFF.
static inline void set_fsr(KsimMachine &m, unsigned n, uint32_t v) {
  unsigned lo = n == 0 ? O_FSR0L : n == 1 ? O_FSR1L : O_FSR2L;
  v &= fsr_mask(m);
  reg(m, lo) = (uint8_t)v;
  reg(m, lo + 1) = (uint8_t)(v >> 8);
}

static uint8_t rd(KsimMachine &m, uint32_t a, int depth = 0);
static void wr(KsimMachine &m, uint32_t a, uint8_t v, int depth = 0);

// The address an indirect register reaches, with the FSR side effect.
static uint32_t ind_addr(KsimMachine &m, uint32_t off) {
  // The offsets run downward from INDF0, eight per FSR. For 0xE4 the distance is 11, so n = 1 and
  // kind = 3, the pre-increment form of FSR1.
  unsigned n = (O_INDF0 - off) / 8, kind = (O_INDF0 - off) % 8;
  uint32_t x = fsr(m, n);
  switch (kind) {
  case 0:
    return x; // INDF
  case 1:
    set_fsr(m, n, x + 1);
    return x; // POSTINC
  case 2:
    set_fsr(m, n, x - 1);
    return x; // POSTDEC
  case 3:
    set_fsr(m, n, x + 1);
    return (x + 1) & fsr_mask(m); // PREINC
  default:
    // W is a signed offset and the FSR itself stays put: with x = 0x200 and W = 0xFF the address
    // is 0x1FF.
    return (x + (uint32_t)(int8_t)m.w) & fsr_mask(m); // PLUSW
  }
}

static uint8_t rd(KsimMachine &m, uint32_t a, int depth) {
  int32_t i = ksim_canon(m, a);
  if (i < 0) return 0;
  switch (m.special[i]) {
  case SP_IND:
    // Only a direct access follows the pointer. If the FSR points at another indirect register,
    // the inner read gives 0 and that second FSR does not move.
    return depth ? 0 : rd(m, ind_addr(m, (uint32_t)i - top(m)), 1);
  case SP_PCL:
    // Reading PCL has a side effect: it captures the upper pc bytes in PCLATH and PCLATU, so that
    // a later PCL write can rebuild a full address from them.
    reg(m, O_PCLATH) = (uint8_t)(m.pc >> 8);
    reg(m, O_PCLATU) = (uint8_t)(m.pc >> 16);
    return (uint8_t)m.pc;
  case SP_WREG:
    return m.w;
  case SP_TOS: {
    // With an empty stack there is no top entry, and index sp - 1 would fall outside the array.
    // Otherwise the register's distance from TOSL picks the byte: TOSH is 1 away, so the shift is
    // 8.
    if (!m.sp) return 0;
    unsigned sh = (unsigned)(i - (int32_t)top(m) - O_TOSL) * 8;
    return (uint8_t)(m.stack[m.sp - 1] >> sh);
  }
  case SP_STKPTR:
    return (uint8_t)m.sp;
  default:
    return ksim_ram_rd(m, i);
  }
}

static void wr(KsimMachine &m, uint32_t a, uint8_t v, int depth) {
  int32_t i = ksim_canon(m, a);
  if (i < 0) return;
  switch (m.special[i]) {
  case SP_IND:
    if (!depth) {
      uint32_t t = ind_addr(m, (uint32_t)i - top(m));
      wr(m, t, v, 1);
    }
    return;
  case SP_PCL:
    // Bit 0 is cleared because instructions start on even byte addresses. PCLATU 0, PCLATH 0x12
    // and v 0x35 give 0x1234, reduced modulo the program size in bytes.
    m.pc = (((uint32_t)reg(m, O_PCLATU) << 16) | ((uint32_t)reg(m, O_PCLATH) << 8) | v) & ~1u;
    m.pc %= (uint32_t)m.prog.size() * 2;
    m.cycles++;
    return;
  case SP_WREG:
    m.w = v;
    return;
  case SP_TOS: {
    if (!m.sp) return;
    unsigned sh = (unsigned)(i - (int32_t)top(m) - O_TOSL) * 8;
    // Replaces one byte of the top return address and keeps the others; writing 0x12 to TOSH turns
    // 0x003456 into 0x001256.
    m.stack[m.sp - 1] = (m.stack[m.sp - 1] & ~(0xFFu << sh)) | ((uint32_t)v << sh);
    return;
  }
  case SP_STKPTR:
    // Five bits are kept, which limits the depth to 31.
    m.sp = v & 0x1F;
    return;
  default:
    ksim_ram_wr(m, i, v);
  }
}

// The data address of a file operand: the access bank (the low access
// RAM, or with the extended set FSR2 + f, then the access SFRs) for a = 0,
// the bank register's bank for a = 1.
static inline uint32_t file_addr(KsimMachine &m, uint32_t f, unsigned a) {
  // BSR bits beyond bsrbits are ignored; BSR 2 with f 0x34 gives 0x234.
  if (a) return ((uint32_t)(reg(m, O_BSR) & ((1u << m.chip.bsrbits) - 1)) << 8) | f;
  uint32_t acc_hi = m.chip.common.empty() ? 0x5F : m.chip.common[0].hi;
  if (f <= acc_hi) {
    if (m.xinst) return (fsr(m, 2) + f) & fsr_mask(m);
    return f;
  }
  // Operands above the low part continue from the first access SFR. With neither list present and
  // 0x1000 bytes of data space, acc_hi is 0x5F and sfr_lo is 0xF60, so f 0xD8 reaches 0xFD8, which
  // is STATUS.
  uint32_t sfr_lo = m.chip.sfrcommon.empty() ? top(m) + acc_hi + 1 : m.chip.sfrcommon[0].lo;
  return sfr_lo + (f - acc_hi - 1);
}

// An even address is the low byte of its word and an odd one the high byte. Addresses past the
// program are looked up in config, and those absent there read as 0.
static uint8_t prog_byte(const KsimMachine &m, uint32_t a) {
  if (a / 2 < m.prog.size()) return (uint8_t)(m.prog[a / 2] >> (8 * (a & 1)));
  auto it = m.config.find(a);
  return it == m.config.end() ? 0 : it->second;
}

// There is a single set of shadows, so a fast call or an interrupt overwrites whatever an earlier
// one saved.
static void push_fast(KsimMachine &m) {
  m.fast_w = m.w;
  m.fast_status = reg(m, O_STATUS);
  m.fast_bsr = reg(m, O_BSR);
}
static void pop_fast(KsimMachine &m) {
  m.w = m.fast_w;
  reg(m, O_STATUS) = m.fast_status;
  reg(m, O_BSR) = m.fast_bsr;
}

bool ksim_irq_k18(KsimMachine &m) {
  uint8_t ic = reg(m, O_INTCON);
  if (!(ic & 0x80)) return false; // GIE / GIEH
  bool ipen = reg(m, O_RCON) & 0x80;
  int best = -1; // 1 high, 0 low
  unsigned num = 0;
  // A source without an enable bit (en < 0) counts as enabled, and one without a priority bit as
  // high. When RCON bit 7 is clear, every source is high and INTCON bit 6 gates the peripheral
  // ones; when it is set, bit 6 gates the low-priority ones instead.
  for (const KsimIrqSrc &s : m.irq_src) {
    if (s.flag < 0 || !(m.ram[s.flag] >> s.flag_bit & 1)) continue;
    if (s.en >= 0 && !(m.ram[s.en] >> s.en_bit & 1)) continue;
    bool high = !ipen || s.ip < 0 || (m.ram[s.ip] >> s.ip_bit & 1);
    if (!ipen && s.periph && !(ic & 0x40)) continue;
    if (ipen && !high && (!(ic & 0x40) || m.in_isr_high)) continue;
    if (ipen && high && m.in_isr_high) continue;
    // The strict comparison means that among sources of equal priority the first in irq_src wins,
    // while a later high one still displaces a low one.
    if ((int)high > best) {
      best = high;
      num = s.num;
    }
  }
  if (best < 0) return false;
  if (!ksim_push(m, m.pc)) return true;
  push_fast(m);
  uint32_t vec = best ? 0x08 : 0x18;
  if (m.chip.has_ivt && !m.legacy_vectors) {
    uint32_t base = 0;
    // The base is three bytes, lowest first. Depth 1 keeps these reads from following an indirect
    // register and moving its FSR.
    for (int i = 0; i < 3; i++)
      base |= (uint32_t)rd(m, m.chip.ivt_addr[i], 1) << (8 * i);
    uint32_t e = base + 2 * num;
    // Table entries are two bytes each and hold the handler's byte address divided by four: an
    // entry of 0x0102 leads to 0x0408.
    vec = (uint32_t)(prog_byte(m, e) | (prog_byte(m, e + 1) << 8)) << 2;
  }
  // Entry clears the enable bit for its own level, bit 7 for high and bit 6 for low, and the
  // retfie case sets the same bit again according to the in_isr flags. A low handler leaves bit 7
  // set, so a high interrupt can still break in.
  if (best) {
    reg(m, O_INTCON) = ic & 0x7F;
    m.in_isr_high = true;
  } else {
    reg(m, O_INTCON) = ic & 0xBF;
    m.in_isr_low = true;
  }
  m.pc = vec % ((uint32_t)m.prog.size() * 2);
  m.cycles += 2;
  return true;
}

static inline uint8_t nz(uint8_t r) {
  return (uint8_t)((r ? 0 : KS_Z) | (r & 0x80 ? KS_N : 0));
}
// Addition with all five flags: C, DC, Z, OV, N.
static inline uint8_t add18(uint8_t a, uint8_t b, unsigned cin, uint8_t &fl) {
  // The sum is kept wider than a byte so the carry stays visible. Overflow means both inputs share
  // a sign that the result lacks: 0x7F + 0x01 gives 0x80 with OV, N and DC set and C clear.
  unsigned r = a + b + cin;
  unsigned h = (a & 0xF) + (b & 0xF) + cin;
  uint8_t res = (uint8_t)r;
  fl = (uint8_t)((r > 0xFF ? KS_C : 0) | (h > 0xF ? KS_DC : 0) | nz(res) |
                 (((a ^ res) & (b ^ res) & 0x80) ? KS_OV : 0));
  return res;
}

static inline void exec(KsimMachine &m, const KsimInsn &in) {
  uint32_t psize = (uint32_t)m.prog.size() * 2;
  // pc is already past all words of the instruction. Adding psize first avoids an unsigned
  // underflow: with psize 0x8000 and pc 0 after a one-word instruction, cur is 0x7FFE.
  uint32_t cur = (m.pc + psize - 2u * in.words) % psize;
  uint32_t fa = file_addr(m, in.f, in.a);
  // A live reference, not a copy: it changes as soon as dest writes STATUS. That is why the cases
  // set their flags after dest, and why the carry rotates use C before it.
  uint8_t &st = reg(m, O_STATUS);
  uint8_t v, r, fl;
  m.cycles += in.words;
  auto set = [&](uint8_t mask, uint8_t val) { st = (uint8_t)((st & ~mask) | (val & mask)); };
  auto dest = [&](uint8_t val) {
    if (in.d)
      wr(m, fa, val);
    else
      m.w = val;
  };
  auto skip = [&]() {
    // over the next op, one, two or three words long
    uint32_t wi = m.pc / 2;
    // Skipping a fixed single word would land inside a longer instruction. With pc at 0x10 and a
    // two-word op there, execution goes on at 0x14; a word that did not decode counts as one.
    unsigned n = wi < m.code.size() && m.code[wi].op >= 0 ? m.code[wi].words : 1;
    m.pc = (m.pc + 2 * n) % psize;
    m.cycles += n;
  };
  auto to = [&](uint32_t t) {
    m.pc = (t & ~1u) % psize;
    m.cycles++;
  };
  auto branch = [&](bool cond) {
    if (!cond) return;
    // k counts words and may be negative, which unsigned wraparound handles: from pc 0x102, k = -1
    // gives 0x100, the branch itself, and the run then stops.
    to(m.pc + 2 * (uint32_t)in.k);
    if (m.pc == cur) {
      m.stop = KSIM_SLEEP;
      m.stop_reason = "goto $";
    }
  };
  auto ret = [&](bool fast) {
    uint32_t a;
    // On an empty or failed pop neither the shadows nor pc are touched here, and the false result
    // lets retfie leave without enabling interrupts.
    if (!ksim_pop(m, a)) return false;
    if (fast) pop_fast(m);
    to(a);
    return true;
  };
  auto tbl = [&](bool write) {
    uint32_t p = reg(m, O_TBLPTRL) | ((uint32_t)reg(m, O_TBLPTRH) << 8) |
                 ((uint32_t)(reg(m, O_TBLPTRU) & 0x3F) << 16);
    // Mode 3 steps the pointer before the access, modes 1 and 2 step it up or down afterwards. The
    // pointer is 22 bits wide, so 0x3FFFFF + 1 wraps to 0.
    if (in.mode == 3) p = (p + 1) & 0x3FFFFF;
    if (!write) reg(m, O_TABLAT) = prog_byte(m, p);
    if (in.mode == 1) p = (p + 1) & 0x3FFFFF;
    if (in.mode == 2) p = (p - 1) & 0x3FFFFF;
    reg(m, O_TBLPTRL) = (uint8_t)p;
    reg(m, O_TBLPTRH) = (uint8_t)(p >> 8);
    reg(m, O_TBLPTRU) = (uint8_t)(p >> 16);
    m.cycles++;
  };
  switch (in.op) {
  case K_NOP:
  case K_NOP0:
  case K_CLRWDT:
    break;
  case K_SLEEP:
    m.stop = KSIM_SLEEP;
    m.stop_reason = "sleep";
    // Puts pc back on the sleep instruction, undoing the advance made before exec.
    m.pc = cur;
    break;
  case K_RESET:
    ksim_reset_k18(m);
    break;
  case K_PUSH:
    ksim_push(m, m.pc);
    break;
  case K_POP: {
    uint32_t a;
    ksim_pop(m, a);
    break;
  }
  case K_DAW: {
    // Corrects a binary sum of two packed decimal bytes. For 99 + 99 the addition leaves 0x32 with
    // C and DC set; adding 6 gives 0x38 and adding 0x60 gives 0x98, and C stays set for the
    // hundred.
    unsigned x = m.w;
    bool c = st & KS_C;
    if ((x & 0xF) > 9 || (st & KS_DC)) x += 6;
    if ((x >> 4) > 9 || c || x > 0xFF) {
      x += 0x60;
      c = true;
    }
    m.w = (uint8_t)x;
    set(KS_C, c || x > 0xFF ? KS_C : 0);
    break;
  }
  case K_TBLRD:
    tbl(false);
    break;
  case K_TBLWT:
    tbl(true);
    break;
  case K_RETFIE:
    if (!ret(in.mode)) return;
    // The high flag is tested first because a high handler may have interrupted a low one; the low
    // flag then stays set for the outer retfie.
    if (m.in_isr_high) {
      m.in_isr_high = false;
      reg(m, O_INTCON) |= 0x80;
    } else if (m.in_isr_low) {
      m.in_isr_low = false;
      reg(m, O_INTCON) |= 0x40;
    } else
      reg(m, O_INTCON) |= 0x80;
    break;
  case K_RETURN:
    ret(in.mode);
    break;
  case K_CALLW:
    if (!ksim_push(m, m.pc)) return;
    to(((uint32_t)reg(m, O_PCLATU) << 16) | ((uint32_t)reg(m, O_PCLATH) << 8) | m.w);
    break;
  case K_MOVFF:
  case K_MOVFFL:
    // Both operands are full data addresses, so BSR and the access bank play no part. The source
    // is read, with any FSR step it causes, before the destination address is worked out by wr.
    wr(m, in.f2, rd(m, in.f));
    break;
  case K_MOVLB:
  case K_MOVLBW:
    reg(m, O_BSR) = (uint8_t)in.k;
    break;
  case K_MULWF:
  case K_MULLW: {
    // The product of two bytes fits in 16 bits, so nothing is lost: 200 * 100 = 0x4E20 puts 0x4E
    // in PRODH and 0x20 in PRODL. No flags change.
    unsigned p = m.w * (in.op == K_MULWF ? rd(m, fa) : (uint8_t)in.k);
    reg(m, O_PRODL) = (uint8_t)p;
    reg(m, O_PRODH) = (uint8_t)(p >> 8);
    break;
  }
  case K_DECF:
    // Adding 0xFF is the same as subtracting 1, and it makes C mean "no borrow": 5 gives 4 with C
    // set, 0 gives 0xFF with C clear.
    r = add18(rd(m, fa), 0xFF, 0, fl);
    dest(r);
    set(0x1F, fl);
    break;
  case K_INCF:
    r = add18(rd(m, fa), 1, 0, fl);
    dest(r);
    set(0x1F, fl);
    break;
  case K_ADDWF:
    r = add18(rd(m, fa), m.w, 0, fl);
    dest(r);
    set(0x1F, fl);
    break;
  case K_ADDWFC:
    r = add18(rd(m, fa), m.w, st & KS_C, fl);
    dest(r);
    set(0x1F, fl);
    break;
  case K_SUBWF:
    // Subtracts by adding the complement plus one. 5 - 3 is 5 + 0xFC + 1 = 0x102, so the result is
    // 2 with C set; 3 - 5 gives 0xFE with C clear for the borrow.
    r = add18(rd(m, fa), (uint8_t)~m.w, 1, fl);
    dest(r);
    set(0x1F, fl);
    break;
  case K_SUBWFB:
    // C set means no borrow from the lower byte, so it supplies the plus one; with C clear the
    // result is one less.
    r = add18(rd(m, fa), (uint8_t)~m.w, st & KS_C, fl);
    dest(r);
    set(0x1F, fl);
    break;
  case K_SUBFWB:
    // The operands are swapped here: this is W minus the file, less the borrow.
    r = add18(m.w, (uint8_t)~rd(m, fa), st & KS_C, fl);
    dest(r);
    set(0x1F, fl);
    break;
  case K_NEGF:
    r = add18(0, (uint8_t)~rd(m, fa), 1, fl);
    wr(m, fa, r);
    set(0x1F, fl);
    break;
  case K_SUBLW:
    m.w = add18((uint8_t)in.k, (uint8_t)~m.w, 1, fl);
    set(0x1F, fl);
    break;
  case K_ADDLW:
    m.w = add18((uint8_t)in.k, m.w, 0, fl);
    set(0x1F, fl);
    break;
  case K_IORLW:
    m.w |= (uint8_t)in.k;
    set(KS_Z | KS_N, nz(m.w));
    break;
  case K_XORLW:
    m.w ^= (uint8_t)in.k;
    set(KS_Z | KS_N, nz(m.w));
    break;
  case K_ANDLW:
    m.w &= (uint8_t)in.k;
    set(KS_Z | KS_N, nz(m.w));
    break;
  case K_MOVLW:
    m.w = (uint8_t)in.k;
    break;
  case K_RETLW:
    m.w = (uint8_t)in.k;
    ret(false);
    break;
  case K_IORWF:
    r = rd(m, fa) | m.w;
    dest(r);
    set(KS_Z | KS_N, nz(r));
    break;
  case K_ANDWF:
    r = rd(m, fa) & m.w;
    dest(r);
    set(KS_Z | KS_N, nz(r));
    break;
  case K_XORWF:
    r = rd(m, fa) ^ m.w;
    dest(r);
    set(KS_Z | KS_N, nz(r));
    break;
  case K_COMF:
    r = ~rd(m, fa);
    dest(r);
    set(KS_Z | KS_N, nz(r));
    break;
  case K_MOVF:
    r = rd(m, fa);
    dest(r);
    set(KS_Z | KS_N, nz(r));
    break;
  case K_SWAPF:
    v = rd(m, fa);
    dest((uint8_t)((v << 4) | (v >> 4)));
    break;
  case K_RRCF:
    v = rd(m, fa);
    // The old C enters at bit 7 and the old bit 0 becomes the new C: 0x01 with C set gives 0x80,
    // with C and N set.
    r = (uint8_t)((v >> 1) | ((st & KS_C) << 7));
    dest(r);
    set(KS_C | KS_Z | KS_N, (uint8_t)((v & 1) | nz(r)));
    break;
  case K_RLCF:
    v = rd(m, fa);
    r = (uint8_t)((v << 1) | (st & KS_C));
    dest(r);
    set(KS_C | KS_Z | KS_N, (uint8_t)((v >> 7) | nz(r)));
    break;
  case K_RRNCF:
    v = rd(m, fa);
    r = (uint8_t)((v >> 1) | (v << 7));
    dest(r);
    set(KS_Z | KS_N, nz(r));
    break;
  case K_RLNCF:
    v = rd(m, fa);
    r = (uint8_t)((v << 1) | (v >> 7));
    dest(r);
    set(KS_Z | KS_N, nz(r));
    break;
  case K_DECFSZ:
    // The result is stored before the skip is decided, and STATUS is left alone. A value of 1
    // reaches 0 and skips; a value of 0 wraps to 0xFF and does not.
    r = rd(m, fa) - 1;
    dest(r);
    if (!r) skip();
    break;
  case K_INCFSZ:
    r = rd(m, fa) + 1;
    dest(r);
    if (!r) skip();
    break;
  case K_DCFSNZ:
    r = rd(m, fa) - 1;
    dest(r);
    if (r) skip();
    break;
  case K_INFSNZ:
    r = rd(m, fa) + 1;
    dest(r);
    if (r) skip();
    break;
  case K_CPFSLT:
    // The comparison is unsigned and changes no flags, so 0x80 counts as greater than 0x7F.
    if (rd(m, fa) < m.w) skip();
    break;
  case K_CPFSEQ:
    if (rd(m, fa) == m.w) skip();
    break;
  case K_CPFSGT:
    if (rd(m, fa) > m.w) skip();
    break;
  case K_TSTFSZ:
    if (!rd(m, fa)) skip();
    break;
  case K_SETF:
    wr(m, fa, 0xFF);
    break;
  case K_CLRF:
    // Z is set after the write, so clearing STATUS itself still ends with Z set.
    wr(m, fa, 0);
    set(KS_Z, KS_Z);
    break;
  case K_MOVWF:
    wr(m, fa, m.w);
    break;
  case K_BTG:
    wr(m, fa, rd(m, fa) ^ (1u << in.b));
    break;
  case K_BSF:
    wr(m, fa, rd(m, fa) | (1u << in.b));
    break;
  case K_BCF:
    wr(m, fa, rd(m, fa) & ~(1u << in.b));
    break;
  case K_BTFSS:
    if (rd(m, fa) >> in.b & 1) skip();
    break;
  case K_BTFSC:
    if (!(rd(m, fa) >> in.b & 1)) skip();
    break;
  case K_BRA:
    branch(true);
    break;
  case K_RCALL:
    // pc already holds the address after the call, which is what gets pushed. If the push fails,
    // the jump is not made.
    if (!ksim_push(m, m.pc)) return;
    to(m.pc + 2 * (uint32_t)in.k);
    break;
  case K_BZ:
    branch(st & KS_Z);
    break;
  case K_BNZ:
    branch(!(st & KS_Z));
    break;
  case K_BC:
    branch(st & KS_C);
    break;
  case K_BNC:
    branch(!(st & KS_C));
    break;
  case K_BOV:
    branch(st & KS_OV);
    break;
  case K_BNOV:
    branch(!(st & KS_OV));
    break;
  case K_BN:
    branch(st & KS_N);
    break;
  case K_BNN:
    branch(!(st & KS_N));
    break;
  case K_CALL:
    if (!ksim_push(m, m.pc)) return;
    // The shadows are taken only after the push succeeded, so a failed call leaves the earlier
    // saved set intact.
    if (in.mode) push_fast(m);
    m.cycles--; // two words, two cycles
    to((uint32_t)in.k);
    break;
  case K_GOTO:
    m.cycles--;
    to((uint32_t)in.k);
    if (m.pc == cur) {
      m.stop = KSIM_SLEEP;
      m.stop_reason = "goto $";
    }
    break;
  case K_LFSR0:
  case K_LFSR1:
  case K_LFSR2:
  case K_LFSRW0:
  case K_LFSRW1:
  case K_LFSRW2:
    set_fsr(m, in.fsr, (uint32_t)in.k);
    break;
  case K_ADDFSR0:
  case K_ADDFSR1:
  case K_ADDFSR2:
    set_fsr(m, in.fsr, fsr(m, in.fsr) + (uint32_t)in.k);
    break;
  case K_SUBFSR0:
  case K_SUBFSR1:
  case K_SUBFSR2:
    set_fsr(m, in.fsr, fsr(m, in.fsr) - (uint32_t)in.k);
    break;
  case K_ADDULNK:
    // FSR2 moves before the return is tried, so it keeps the new value even if the pop fails.
    set_fsr(m, 2, fsr(m, 2) + (uint32_t)in.k);
    ret(false);
    break;
  case K_SUBULNK:
    set_fsr(m, 2, fsr(m, 2) - (uint32_t)in.k);
    ret(false);
    break;
  case K_PUSHL:
    // Stores at FSR2 first and then moves it down, so the software stack grows toward lower
    // addresses and FSR2 is left at the next free byte.
    wr(m, fsr(m, 2), (uint8_t)in.k);
    set_fsr(m, 2, fsr(m, 2) - 1);
    break;
  case K_MOVSF:
  case K_MOVSFL:
    wr(m, in.f2, rd(m, fsr(m, 2) + in.f));
    break;
  case K_MOVSS:
    wr(m, fsr(m, 2) + in.f2, rd(m, fsr(m, 2) + in.f));
    break;
  default:
    ksim_no_semantics(m, cur);
    break;
  }
}

void ksim_exec_k18(KsimMachine &m, const KsimInsn &in) {
  exec(m, in);
}

uint64_t ksim_fast_k18(KsimMachine &m, uint64_t n) {
  uint32_t psize = (uint32_t)m.prog.size() * 2;
  // pc counts bytes here while the decoded code is indexed by word, hence the shift by one and the
  // two bytes per word. The first callback tests INTCON bit 7, the same bit without which
  // ksim_irq_k18 accepts nothing.
  return ksim_fast_loop(
      m, n, exec, [&]() { return (reg(m, O_INTCON) & 0x80) != 0; }, [&]() { return m.pc >> 1; },
      [&](const KsimInsn &in) { return (m.pc + 2u * in.words) % psize; });
}
