// Enhanced mid-range core (KOR14E, KOR14EX): the mid-range set plus
// movlb/movlp, relative branches, W-indexed jumps and calls, shifts, the
// carry forms of add and subtract, and two 16-bit FSRs that reach banked
// RAM, the linear data window and program memory. The core registers
// 0x00-0x0B appear in every bank; interrupts save the context in shadows.
#include "core1x.h"

// Describes the 14-bit instruction set and executes it on the shared KsimMachine. A table row's
// position is the op number, which this enum, the kinds array and the switch in exec all rely on,
// so they must stay in step. exec offers each instruction to ksim_exec_1x first, and its own
// switch handles what that declines. Data accesses go through rd and wr, which divert the
// registers marked in special, and through resolve when an FSR supplies the address.
// ksim_special_e14 must have set those marks before rd or wr can honour them.
enum {
  E_NOP,
  E_RESET,
  E_TULO_IRQ,
  E_TRAP,
  E_TULO_RET,
  E_TULO_PUSH,
  E_TULO_POP,
  E_RETURN,
  E_RETFIE,
  E_CALLW,
  E_BRW,
  E_MOVIW,
  E_MOVWI,
  E_MOVLB5,
  E_SETCNT5,
  E_SLEEP,
  E_CLRWDT,
  E_MOVWF,
  E_CLRW,
  E_MOVLB6,
  E_SETCNT6,
  E_CLRF,
  E_SUBWF,
  E_DECF,
  E_IORWF,
  E_ANDWF,
  E_XORWF,
  E_ADDWF,
  E_MOVF,
  E_COMF,
  E_INCF,
  E_DECFSZ,
  E_RRF,
  E_RLF,
  E_SWAPF,
  E_INCFSZ,
  E_BCF,
  E_BSF,
  E_BTFSC,
  E_BTFSS,
  E_CALL,
  E_GOTO,
  E_MOVLW,
  E_ADDFSR,
  E_MOVLP,
  E_BRA,
  E_RETLW,
  E_LSLF,
  E_LSRF,
  E_ASRF,
  E_IORLW,
  E_ANDLW,
  E_XORLW,
  E_SUBWFB,
  E_SUBLW,
  E_ADDWFC,
  E_ADDLW,
  E_MOVIWX,
  E_MOVWIX
};

// Some patterns occur twice and only the architecture mask separates them: 0x0020 is movlb for
// KA_14E but setcnt for KA_14EX, and 0x0140 is the reverse. A row inserted in the middle shifts
// the later op numbers, so the enum needs its new entry at the same position.
static const KsimOpDef rows[] = {
    {0x3FFF, 0x0000, "nop", KF_NONE, 0, KA_E14},
    {0x3FFF, 0x0001, "reset", KF_NONE, 0, KA_E14},
    {0x3FFE, 0x0002, "tulo_irq", KF_K1, KD_UNSUP, KA_E14},
    {0x3FFF, 0x0003, "trap", KF_NONE, KD_UNSUP, KA_E14}, // same word as tulo_irq 1
    {0x3FFF, 0x0004, "tulo_ret", KF_NONE, KD_UNSUP, KA_E14},
    {0x3FFF, 0x0005, "tulo_push", KF_NONE, KD_UNSUP, KA_E14},
    {0x3FFF, 0x0006, "tulo_pop", KF_NONE, KD_UNSUP, KA_E14},
    {0x3FFF, 0x0008, "return", KF_NONE, 0, KA_E14},
    {0x3FFF, 0x0009, "retfie", KF_NONE, 0, KA_E14},
    {0x3FFF, 0x000A, "callw", KF_NONE, 0, KA_E14},
    {0x3FFF, 0x000B, "brw", KF_NONE, 0, KA_E14},
    {0x3FF8, 0x0010, "moviw", KF_FSRM, 0, KA_E14},
    {0x3FF8, 0x0018, "movwi", KF_FSRM, 0, KA_E14},
    {0x3FE0, 0x0020, "movlb", KF_K5, 0, KA_14E},
    {0x3FE0, 0x0020, "setcnt", KF_K5, KD_UNSUP, KA_14EX},
    {0x3FFF, 0x0063, "sleep", KF_NONE, 0, KA_E14},
    {0x3FFF, 0x0064, "clrwdt", KF_NONE, 0, KA_E14},
    {0x3F80, 0x0080, "movwf", KF_F7, 0, KA_E14},
    {0x3FFF, 0x0103, "clrw", KF_NONE, 0, KA_E14},
    {0x3FC0, 0x0140, "movlb", KF_K6, 0, KA_14EX},
    {0x3FC0, 0x0140, "setcnt", KF_K6, KD_UNSUP, KA_14E},
    {0x3F80, 0x0180, "clrf", KF_F7, 0, KA_E14},
    {0x3F00, 0x0200, "subwf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0300, "decf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0400, "iorwf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0500, "andwf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0600, "xorwf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0700, "addwf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0800, "movf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0900, "comf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0A00, "incf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0B00, "decfsz", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0C00, "rrf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0D00, "rlf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0E00, "swapf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x0F00, "incfsz", KF_FD7, 0, KA_E14},
    {0x3C00, 0x1000, "bcf", KF_BF7, 0, KA_E14},
    {0x3C00, 0x1400, "bsf", KF_BF7, 0, KA_E14},
    {0x3C00, 0x1800, "btfsc", KF_BF7, 0, KA_E14},
    {0x3C00, 0x1C00, "btfss", KF_BF7, 0, KA_E14},
    {0x3800, 0x2000, "call", KF_K11, 0, KA_E14},
    {0x3800, 0x2800, "goto", KF_K11, 0, KA_E14},
    {0x3F00, 0x3000, "movlw", KF_K8, 0, KA_E14},
    {0x3F80, 0x3100, "addfsr", KF_FSRK6, 0, KA_E14},
    {0x3F80, 0x3180, "movlp", KF_K7, 0, KA_E14},
    {0x3E00, 0x3200, "bra", KF_BRA9, 0, KA_E14},
    {0x3F00, 0x3400, "retlw", KF_K8, 0, KA_E14},
    {0x3F00, 0x3500, "lslf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x3600, "lsrf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x3700, "asrf", KF_FD7, 0, KA_E14},
    {0x3F00, 0x3800, "iorlw", KF_K8, 0, KA_E14},
    {0x3F00, 0x3900, "andlw", KF_K8, 0, KA_E14},
    {0x3F00, 0x3A00, "xorlw", KF_K8, 0, KA_E14},
    {0x3F00, 0x3B00, "subwfb", KF_FD7, 0, KA_E14},
    {0x3F00, 0x3C00, "sublw", KF_K8, 0, KA_E14},
    {0x3F00, 0x3D00, "addwfc", KF_FD7, 0, KA_E14},
    {0x3F00, 0x3E00, "addlw", KF_K8, 0, KA_E14},
    {0x3F80, 0x3F00, "moviw", KF_FSRK6, 0, KA_E14},
    {0x3F80, 0x3F80, "movwi", KF_FSRK6, 0, KA_E14},
};
extern const KsimTable ksim_table_e14 = {rows, (int)(sizeof rows / sizeof rows[0])};

enum {
  R_INDF0 = 0,
  R_INDF1 = 1,
  R_PCL = 2,
  R_STATUS = 3,
  R_FSR0L = 4,
  R_FSR0H = 5,
  R_FSR1L = 6,
  R_FSR1H = 7,
  R_BSR = 8,
  R_WREG = 9,
  R_PCLATH = 10,
  R_INTCON = 11
};
enum { SP_NONE, SP_INDF0, SP_INDF1, SP_PCL, SP_WREG };

// Marking the low offsets is enough because rd and wr look up special with the index ksim_canon
// returns, not with the raw address. STATUS, BSR, PCLATH and the FSRs stay unmarked: their live
// values are plain bytes in ram, which this core reads directly.
void ksim_special_e14(KsimMachine &m) {
  m.special[R_INDF0] = SP_INDF0;
  m.special[R_INDF1] = SP_INDF1;
  m.special[R_PCL] = SP_PCL;
  m.special[R_WREG] = SP_WREG;
}

// The reset instruction runs this too, so what is not assigned here survives it: W, the shadows
// and the low three bits of INTCON.
void ksim_reset_e14(KsimMachine &m) {
  m.pc = 0;
  m.ram[R_STATUS] = 0x18;
  m.ram[R_BSR] = 0;
  m.ram[R_PCLATH] = 0;
  m.ram[R_INTCON] &= 0x07;
  for (int r = R_FSR0L; r <= R_FSR1H; r++)
    m.ram[r] = 0;
  m.sp = 0;
}

// The two pairs lie side by side, low byte first, so n = 0 reads bytes 4 and 5 and n = 1 reads 6
// and 7.
static inline uint32_t fsr(const KsimMachine &m, unsigned n) {
  return m.ram[R_FSR0L + 2 * n] | ((uint32_t)m.ram[R_FSR0H + 2 * n] << 8);
}
// Keeps 16 bits, so callers may pass a value that stepped past either end: 0xFFFF + 1 stores
// 0x0000 and 0 - 1 stores 0xFFFF.
static inline void set_fsr(KsimMachine &m, unsigned n, uint32_t v) {
  m.ram[R_FSR0L + 2 * n] = (uint8_t)v;
  m.ram[R_FSR0H + 2 * n] = (uint8_t)(v >> 8);
}

// Where an FSR value points: traditional banked addresses below 0x1000,
// the linear window of the general-purpose bytes (80 per bank, from 0x20
// in each bank), program memory from 0x8000 (read only, low byte).
enum { T_NONE, T_DATA, T_PROG };
// Sets addr only for T_DATA and T_PROG; after T_NONE it must not be used. Callers cut x to 16 bits
// first, otherwise a pointer that wrapped past 0xFFFF would be taken for program memory.
static int resolve(const KsimMachine &m, uint32_t x, uint32_t &addr) {
  uint32_t lb = m.chip.linearbase;
  if (x < 0x1000) {
    addr = x;
    return T_DATA;
  }
  // A linearbase of 0 means there is no window. Each run of 80 window bytes lands at 0x20 in its
  // own bank: with 128-byte banks, offset 85 is bank 1, byte 5, so addr = 128 + 0x20 + 5 = 0xA5.
  if (lb && x >= lb && x < lb + m.chip.banks * 80) {
    uint32_t off = x - lb;
    addr = (off / 80) * m.chip.banksize + 0x20 + off % 80;
    return T_DATA;
  }
  if (x >= 0x8000) {
    addr = x - 0x8000;
    return T_PROG;
  }
  return T_NONE;
}

static uint8_t rd(KsimMachine &m, uint32_t addr, int depth = 0);
static void wr(KsimMachine &m, uint32_t addr, uint8_t v, int depth = 0);

// The depth of 1 stops recursion: an FSR that points at INDF0 or INDF1 reads 0. Program addresses
// past the end of prog also read 0.
static uint8_t rd_ind(KsimMachine &m, uint32_t x) {
  uint32_t a;
  switch (resolve(m, x & 0xFFFF, a)) {
  case T_DATA:
    return rd(m, a, 1);
  case T_PROG:
    return a < m.prog.size() ? (uint8_t)m.prog[a] : 0;
  default:
    return 0;
  }
}
// A pointer into program memory or into no region at all drops the write.
static void wr_ind(KsimMachine &m, uint32_t x, uint8_t v) {
  uint32_t a;
  if (resolve(m, x & 0xFFFF, a) == T_DATA) wr(m, a, v, 1);
}

static uint8_t rd(KsimMachine &m, uint32_t addr, int depth) {
  int32_t i = ksim_canon(m, addr);
  if (i < 0) return 0;
  switch (m.special[i]) {
  case SP_INDF0:
    return depth ? 0 : rd_ind(m, fsr(m, 0));
  case SP_INDF1:
    return depth ? 0 : rd_ind(m, fsr(m, 1));
  case SP_PCL:
    return (uint8_t)m.pc;
  case SP_WREG:
    return m.w;
  default:
    return ksim_ram_rd(m, i);
  }
}

static void wr(KsimMachine &m, uint32_t addr, uint8_t v, int depth) {
  int32_t i = ksim_canon(m, addr);
  if (i < 0) return;
  switch (m.special[i]) {
  case SP_INDF0:
    if (!depth) wr_ind(m, fsr(m, 0), v);
    return;
  case SP_INDF1:
    if (!depth) wr_ind(m, fsr(m, 1), v);
    return;
  // The high part comes from PCLATH, which therefore has to be loaded before PCL is written:
  // PCLATH 0x03 and v 0x20 jump to 0x0320. The extra cycle is the cost of the jump.
  case SP_PCL:
    m.pc = ksim_wrap(((uint32_t)m.ram[R_PCLATH] << 8) | v, m.chip.romsize);
    m.cycles++;
    return;
  case SP_WREG:
    m.w = v;
    return;
  default:
    ksim_ram_wr(m, i, v);
  }
}

// Context saved on interrupt entry and restored by retfie.
static const uint8_t saved[] = {R_STATUS, R_FSR0L, R_FSR0H, R_FSR1L, R_FSR1H, R_BSR, R_PCLATH};

// W lives in m.w and not in ram, so it takes the slot after the listed registers. The retfie case
// in exec reads the shadows back in the same order, so both loops must keep using the same list.
bool ksim_irq_e14(KsimMachine &m) {
  return ksim_irq_1x(m, [&]() {
    for (size_t i = 0; i < sizeof saved; i++)
      m.shadow[i] = m.ram[saved[i]];
    m.shadow[sizeof saved] = m.w;
  });
}

// Filled as a side effect of initializing kinds_ready, and indexed by op like the table.
static uint8_t kinds[sizeof rows / sizeof rows[0]];
// retfie restores the shadows here, so it is not the shared one.
static const bool kinds_ready =
    (ksim_kinds_1x(ksim_table_e14, kinds), kinds[E_RETFIE] = X_OTHER, true);

static inline void exec(KsimMachine &m, const KsimInsn &in) {
  uint32_t rs = m.chip.romsize;
  // pc has already moved past this one-word instruction; a pc of 0 means the instruction sat in
  // the last word.
  uint32_t cur = m.pc ? m.pc - 1 : rs - 1;
  // BSR bits beyond bank_bits are ignored. With BSR 3, 128-byte banks and f 0x25 the address is 3
  // * 128 + 0x25 = 0x1A5.
  uint32_t fa = (m.ram[R_BSR] & ((1u << m.bank_bits) - 1)) * m.chip.banksize + in.f;
  m.cycles++;
  // The last callback gives the page: PCLATH bits 3-6 become address bits 11-14, above the 11-bit
  // operand of call and goto, so 0x18 yields 0x1800. A true result means the op is finished and
  // must not reach the switch.
  if (ksim_exec_1x(
          m, kinds[in.op], fa, in, m.ram[R_STATUS], [&](uint32_t a) { return rd(m, a); },
          [&](uint32_t a, uint8_t v) { wr(m, a, v); },
          [&]() { return (uint32_t)(m.ram[R_PCLATH] & 0x78) << 8; }))
    return;
  uint8_t st = m.ram[R_STATUS], v, r;
  auto dest = [&](uint8_t val) {
    if (in.d)
      wr(m, fa, val);
    else
      m.w = val;
  };
  // The arithmetic and shift cases call this after dest. If the destination is STATUS itself, the
  // computed bits under mask then replace those just written.
  auto flags = [&](uint8_t mask, uint8_t newst) {
    m.ram[R_STATUS] = (uint8_t)((m.ram[R_STATUS] & ~mask) | (newst & mask));
  };
  auto zf = [&](uint8_t val) { flags(KS_Z, val ? 0 : KS_Z); };
  auto to = [&](uint32_t t) {
    m.pc = ksim_wrap(t, rs);
    m.cycles++;
  };
  switch (in.op) {
  case E_RESET:
    ksim_reset_e14(m);
    break;
  case E_RETFIE:
    // A failed return leaves before the shadows can overwrite the live context.
    if (!ksim_return_1x(m)) return;
    for (size_t i = 0; i < sizeof saved; i++)
      m.ram[saved[i]] = m.shadow[i];
    m.w = m.shadow[sizeof saved];
    m.ram[R_INTCON] |= 0x80;
    break;
  case E_CALLW:
    if (!ksim_push(m, m.pc)) return;
    to(((uint32_t)m.ram[R_PCLATH] << 8) | m.w);
    break;
  case E_BRW:
    // W counts as unsigned, so the jump goes 0 to 255 words forward from the next instruction.
    to(m.pc + m.w);
    break;
  case E_MOVIW:
  case E_MOVWI: {
    // Modes 0 and 1 step the FSR before the access, modes 2 and 3 after it. Starting at 0x2000,
    // mode 0 accesses 0x2001 and mode 2 accesses 0x2000, yet both leave 0x2001 in the FSR.
    uint32_t x = fsr(m, in.fsr);
    if (in.mode == 0) x++;
    if (in.mode == 1) x--;
    set_fsr(m, in.fsr, x);
    if (in.op == E_MOVIW) {
      m.w = rd_ind(m, x);
      zf(m.w);
    } else
      wr_ind(m, x, m.w);
    if (in.mode == 2) set_fsr(m, in.fsr, x + 1);
    if (in.mode == 3) set_fsr(m, in.fsr, x - 1);
    break;
  }
  case E_MOVIWX:
    m.w = rd_ind(m, fsr(m, in.fsr) + (uint32_t)in.k);
    zf(m.w);
    break;
  case E_MOVWIX:
    wr_ind(m, fsr(m, in.fsr) + (uint32_t)in.k, m.w);
    break;
  case E_ADDFSR:
    set_fsr(m, in.fsr, fsr(m, in.fsr) + (uint32_t)in.k);
    break;
  case E_MOVLB5:
  case E_MOVLB6:
    m.ram[R_BSR] = (uint8_t)in.k;
    break;
  case E_MOVLP:
    m.ram[R_PCLATH] = (uint8_t)in.k;
    break;
  case E_BRA:
    to(m.pc + (uint32_t)in.k);
    // With k = -1 the branch lands on itself and would spin in place, so the run is stopped as if
    // it slept.
    if (m.pc == cur) {
      m.stop = KSIM_SLEEP;
      m.stop_reason = "goto $";
    }
    break;
  case E_SUBWFB:
    // st carries the old carry in and brings the new flags out, which is why STATUS was copied
    // into it before dest could change the register.
    r = ksim_sub8(rd(m, fa), m.w, st & KS_C, st);
    dest(r);
    flags(7, st);
    break;
  case E_ADDWFC:
    r = ksim_add8(rd(m, fa), m.w, st & KS_C, st);
    dest(r);
    flags(7, st);
    break;
  case E_LSLF:
    v = rd(m, fa);
    r = (uint8_t)(v << 1);
    dest(r);
    flags(KS_C | KS_Z, (uint8_t)((v >> 7) | (r ? 0 : KS_Z)));
    break;
  case E_LSRF:
    v = rd(m, fa);
    r = v >> 1;
    dest(r);
    flags(KS_C | KS_Z, (uint8_t)((v & 1) | (r ? 0 : KS_Z)));
    break;
  case E_ASRF:
    v = rd(m, fa);
    // Bit 7 is copied back to keep the sign: 0x81 becomes 0xC0, and the lost bit 0 sets C.
    r = (uint8_t)((v >> 1) | (v & 0x80));
    dest(r);
    flags(KS_C | KS_Z, (uint8_t)((v & 1) | (r ? 0 : KS_Z)));
    break;
  default:
    ksim_no_semantics(m, cur);
    break;
  }
}

void ksim_exec_e14(KsimMachine &m, const KsimInsn &in) {
  exec(m, in);
}

uint64_t ksim_fast_e14(KsimMachine &m, uint64_t n) {
  (void)kinds_ready;
  return ksim_fast_1x(m, n, exec, true);
}
