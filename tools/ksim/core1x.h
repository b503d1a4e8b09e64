// What the baseline, mid-range and enhanced mid-range cores share: the
// byte-oriented file, bit and literal operations (same semantics on the
// three, only the file address and the special registers differ), found
// by mnemonic; and the fast run loop of every core.
#pragma once
#include "core.h"
#include <cstring>

enum KsimOp1x {
  X_OTHER,
  X_MOVWF,
  X_CLRF,
  X_CLRW,
  X_SUBWF,
  X_DECF,
  X_IORWF,
  X_ANDWF,
  X_XORWF,
  X_ADDWF,
  X_MOVF,
  X_COMF,
  X_INCF,
  X_DECFSZ,
  X_RRF,
  X_RLF,
  X_SWAPF,
  X_INCFSZ,
  X_BCF,
  X_BSF,
  X_BTFSC,
  X_BTFSS,
  X_MOVLW,
  X_IORLW,
  X_ANDLW,
  X_XORLW,
  X_SUBLW,
  X_ADDLW,
  X_NOP,
  X_SLEEP,
  X_RETURN,
  X_RETFIE,
  X_RETLW,
  X_CALL,
  X_GOTO
};

// The shared kind of every row of a table, by mnemonic.
inline void ksim_kinds_1x(const KsimTable &t, uint8_t *kinds) {
  static const struct {
    const char *name;
    uint8_t kind;
  } names[] = {{"movwf", X_MOVWF},   {"clrf", X_CLRF},   {"clrw", X_CLRW},     {"subwf", X_SUBWF},
               {"decf", X_DECF},     {"iorwf", X_IORWF}, {"andwf", X_ANDWF},   {"xorwf", X_XORWF},
               {"addwf", X_ADDWF},   {"movf", X_MOVF},   {"comf", X_COMF},     {"incf", X_INCF},
               {"decfsz", X_DECFSZ}, {"rrf", X_RRF},     {"rlf", X_RLF},       {"swapf", X_SWAPF},
               {"incfsz", X_INCFSZ}, {"bcf", X_BCF},     {"bsf", X_BSF},       {"btfsc", X_BTFSC},
               {"btfss", X_BTFSS},   {"movlw", X_MOVLW}, {"iorlw", X_IORLW},   {"andlw", X_ANDLW},
               {"xorlw", X_XORLW},   {"sublw", X_SUBLW}, {"addlw", X_ADDLW},   {"nop", X_NOP},
               {"clrwdt", X_NOP},    {"sleep", X_SLEEP}, {"return", X_RETURN}, {"retfie", X_RETFIE},
               {"retlw", X_RETLW},   {"call", X_CALL},   {"goto", X_GOTO}};
  for (int i = 0; i < t.count; i++) {
    kinds[i] = X_OTHER;
    for (const auto &n : names)
      if (strcmp(t.rows[i].mnem, n.name) == 0) kinds[i] = n.kind;
  }
}

// return, retfie and retlw: back to the popped address (an empty stack
// stops the run).
inline bool ksim_return_1x(KsimMachine &m) {
  uint32_t a;
  if (!ksim_pop(m, a)) return false;
  m.pc = a;
  m.cycles++;
  return true;
}

// Executes a shared operation on file address `fa`; false for any other
// kind. `rd` and `wr` are the core's data access (with its special
// registers); `st` is the STATUS byte; `page` gives the page bits that
// call and goto put above their literal. retfie sets GIE (INTCON bit 7);
// a core that restores more gives its retfie rows no shared kind.
template <class Rd, class Wr, class Page>
inline bool ksim_exec_1x(KsimMachine &m, unsigned kind, uint32_t fa, const KsimInsn &in,
                         uint8_t &st, Rd rd, Wr wr, Page page) {
  uint8_t s = st, v, r;
  auto dest = [&](uint8_t val) {
    if (in.d)
      wr(fa, val);
    else
      m.w = val;
  };
  auto flags = [&](uint8_t mask, uint8_t newst) { st = (uint8_t)((st & ~mask) | (newst & mask)); };
  auto zf = [&](uint8_t val) { flags(KS_Z, val ? 0 : KS_Z); };
  auto skip = [&]() {
    m.pc = ksim_wrap(m.pc + 1, m.chip.romsize);
    m.cycles++;
  };
  // the address of the word being executed (the PC has moved on)
  auto cur = [&]() { return m.pc ? m.pc - 1 : m.chip.romsize - 1; };
  auto jump = [&]() {
    m.pc = ksim_wrap(page() | (uint32_t)in.k, m.chip.romsize);
    m.cycles++;
  };
  uint8_t k = (uint8_t)in.k;
  switch (kind) {
  case X_MOVWF:
    wr(fa, m.w);
    break;
  case X_CLRF:
    wr(fa, 0);
    flags(KS_Z, KS_Z);
    break;
  case X_CLRW:
    m.w = 0;
    flags(KS_Z, KS_Z);
    break;
  case X_SUBWF:
    r = ksim_sub8(rd(fa), m.w, 1, s);
    dest(r);
    flags(7, s);
    break;
  case X_ADDWF:
    r = ksim_add8(rd(fa), m.w, 0, s);
    dest(r);
    flags(7, s);
    break;
  case X_DECF:
    r = rd(fa) - 1;
    dest(r);
    zf(r);
    break;
  case X_INCF:
    r = rd(fa) + 1;
    dest(r);
    zf(r);
    break;
  case X_IORWF:
    r = rd(fa) | m.w;
    dest(r);
    zf(r);
    break;
  case X_ANDWF:
    r = rd(fa) & m.w;
    dest(r);
    zf(r);
    break;
  case X_XORWF:
    r = rd(fa) ^ m.w;
    dest(r);
    zf(r);
    break;
  case X_MOVF:
    r = rd(fa);
    dest(r);
    zf(r);
    break;
  case X_COMF:
    r = ~rd(fa);
    dest(r);
    zf(r);
    break;
  case X_DECFSZ:
    r = rd(fa) - 1;
    dest(r);
    if (!r) skip();
    break;
  case X_INCFSZ:
    r = rd(fa) + 1;
    dest(r);
    if (!r) skip();
    break;
  case X_RRF:
    v = rd(fa);
    dest((uint8_t)((v >> 1) | ((s & KS_C) << 7)));
    flags(KS_C, v & 1);
    break;
  case X_RLF:
    v = rd(fa);
    dest((uint8_t)((v << 1) | (s & KS_C)));
    flags(KS_C, v >> 7);
    break;
  case X_SWAPF:
    v = rd(fa);
    dest((uint8_t)((v << 4) | (v >> 4)));
    break;
  case X_BCF:
    wr(fa, rd(fa) & ~(1u << in.b));
    break;
  case X_BSF:
    wr(fa, rd(fa) | (1u << in.b));
    break;
  case X_BTFSC:
    if (!(rd(fa) >> in.b & 1)) skip();
    break;
  case X_BTFSS:
    if (rd(fa) >> in.b & 1) skip();
    break;
  case X_MOVLW:
    m.w = k;
    break;
  case X_IORLW:
    m.w |= k;
    zf(m.w);
    break;
  case X_ANDLW:
    m.w &= k;
    zf(m.w);
    break;
  case X_XORLW:
    m.w ^= k;
    zf(m.w);
    break;
  case X_SUBLW:
    m.w = ksim_sub8(k, m.w, 1, s);
    flags(7, s);
    break;
  case X_ADDLW:
    m.w = ksim_add8(k, m.w, 0, s);
    flags(7, s);
    break;
  case X_NOP:
    break;
  case X_SLEEP:
    m.stop = KSIM_SLEEP;
    m.stop_reason = "sleep";
    m.pc = cur();
    ksim_ee_finish(m);
    break;
  case X_RETURN:
    ksim_return_1x(m);
    break;
  case X_RETFIE:
    if (ksim_return_1x(m)) m.ram[11] |= 0x80;
    break;
  case X_RETLW:
    if (ksim_return_1x(m)) m.w = k;
    break;
  case X_CALL:
    if (ksim_push(m, m.pc)) jump();
    break;
  case X_GOTO: {
    uint32_t at = cur();
    jump();
    if (m.pc == at) {
      m.stop = KSIM_SLEEP;
      m.stop_reason = "goto $";
      ksim_ee_finish(m);
    }
    break;
  }
  default:
    return false;
  }
  return true;
}

// An interrupt of the 12- and 14-bit cores: with GIE (INTCON bit 7) set
// and an enabled source's flag up (peripheral sources also need PEIE,
// bit 6), the PC is pushed, `save` keeps what the core saves, GIE is
// cleared and execution goes on at 4.
template <class Save> inline bool ksim_irq_1x(KsimMachine &m, Save save) {
  uint8_t ic = m.ram[11];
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
  save();
  m.ram[11] = ic & 0x7F;
  m.pc = 4;
  m.cycles += 2;
  return true;
}

// Special files of the baseline and mid-range data maps.
enum { SP1_NONE, SP1_INDF, SP1_PCL, SP1_EECON1, SP1_EECON2 };

// Writes to the EEPROM control and unlock registers (eeprom.cpp).
void ksim_ee_write(KsimMachine &m, int32_t idx, uint8_t v);

// Data access of the baseline and mid-range cores. INDF (file 0) reaches
// the file at `ind()` (INDF through INDF reads 0 and ignores writes); PCL
// (file 2) reads as the low byte of the PC, and writing it jumps to
// `pcl(value)`, the core's composition with its page latch.
template <class Ind>
inline uint8_t ksim_rd_1x(KsimMachine &m, uint32_t addr, Ind ind, int depth = 0) {
  int32_t i = ksim_canon(m, addr);
  if (i < 0) return 0;
  switch (m.special[i]) {
  case SP1_INDF:
    return depth ? 0 : ksim_rd_1x(m, ind(), ind, 1);
  case SP1_PCL:
    return (uint8_t)m.pc;
  case SP1_EECON2:
    return 0;
  default:
    return ksim_ram_rd(m, i);
  }
}
template <class Ind, class Pcl>
inline void ksim_wr_1x(KsimMachine &m, uint32_t addr, uint8_t v, Ind ind, Pcl pcl, int depth = 0) {
  int32_t i = ksim_canon(m, addr);
  if (i < 0) return;
  switch (m.special[i]) {
  case SP1_INDF:
    if (!depth) ksim_wr_1x(m, ind(), v, ind, pcl, 1);
    return;
  case SP1_PCL:
    m.pc = ksim_wrap(pcl(v), m.chip.romsize);
    m.cycles++;
    return;
  case SP1_EECON1:
  case SP1_EECON2:
    ksim_ee_write(m, i, v);
    return;
  default:
    ksim_ram_wr(m, i, v);
  }
}

// A row without semantics: the run stops at the word.
inline void ksim_no_semantics(KsimMachine &m, uint32_t cur) {
  m.pc = cur;
  ksim_fail(m, KSIM_ILLEGAL, "unsupported instruction");
}

// The run loop without the per-step checks the caller has ruled out (no
// trace, no stop address): it leaves on any stop, on an illegal or
// unsupported word, while interrupts are enabled or due, and at the cycle
// limit. `index` gives the word index of the PC, `next` the sequential
// PC after an op. Returns the steps done.
template <class Exec, class Gie, class Index, class Next>
inline uint64_t ksim_fast_loop(KsimMachine &m, uint64_t n, Exec exec, Gie gie, Index index,
                               Next next) {
  uint64_t done = 0;
  uint64_t climit = m.max_cycles ? m.max_cycles : UINT64_MAX;
  const KsimInsn *code = m.code.data();
  while (done < n) {
    // next_irq is read each time: an EEPROM write started by this loop
    // brings it forward
    if (m.cycles >= climit || m.cycles >= m.next_irq || gie()) break;
    const KsimInsn &in = code[index()];
    if (in.op < 0 || in.unsup) break;
    m.pc = next(in);
    exec(m, in);
    done++;
    if (m.stop != KSIM_RUNNING) break;
  }
  m.steps += done;
  return done;
}

// The fast loop of the 12- and 14-bit cores: one word per op, interrupts
// enabled by INTCON (file 11) bit 7 when the core has them.
template <class Exec>
inline uint64_t ksim_fast_1x(KsimMachine &m, uint64_t n, Exec exec, bool has_irq) {
  return ksim_fast_loop(
      m, n, exec, [&]() { return has_irq && (m.ram[11] & 0x80); }, [&]() { return m.pc; },
      [&](const KsimInsn &) { return ksim_wrap(m.pc + 1, m.chip.romsize); });
}
