// What the baseline, mid-range and enhanced mid-range cores share: the
// byte-oriented file, bit and literal operations (same semantics on the
// three, only the file address and the special registers differ), found
// by mnemonic; and the fast run loop of every core.
#pragma once
#include <cstring>
#include "core.h"

enum KsimOp1x {
  X_OTHER, X_MOVWF, X_CLRF, X_CLRW, X_SUBWF, X_DECF, X_IORWF, X_ANDWF,
  X_XORWF, X_ADDWF, X_MOVF, X_COMF, X_INCF, X_DECFSZ, X_RRF, X_RLF,
  X_SWAPF, X_INCFSZ, X_BCF, X_BSF, X_BTFSC, X_BTFSS, X_MOVLW, X_IORLW,
  X_ANDLW, X_XORLW, X_SUBLW, X_ADDLW
};

// The shared kind of every row of a table, by mnemonic.
inline void ksim_kinds_1x(const KsimTable &t, uint8_t *kinds) {
  static const char *names[] = {
      "", "movwf", "clrf", "clrw", "subwf", "decf", "iorwf", "andwf", "xorwf",
      "addwf", "movf", "comf", "incf", "decfsz", "rrf", "rlf", "swapf",
      "incfsz", "bcf", "bsf", "btfsc", "btfss", "movlw", "iorlw", "andlw",
      "xorlw", "sublw", "addlw"};
  for (int i = 0; i < t.count; i++) {
    kinds[i] = X_OTHER;
    for (unsigned k = 1; k < sizeof names / sizeof names[0]; k++)
      if (strcmp(t.rows[i].mnem, names[k]) == 0) kinds[i] = (uint8_t)k;
  }
}

// Executes a shared operation on file address `fa`; false for any other
// kind. `rd` and `wr` are the core's data access (with its special
// registers); `st` is the STATUS byte.
template <class Rd, class Wr>
inline bool ksim_exec_1x(KsimMachine &m, unsigned kind, uint32_t fa, const KsimInsn &in,
                         uint8_t &st, Rd rd, Wr wr) {
  uint8_t s = st, v, r;
  auto dest = [&](uint8_t val) {
    if (in.d) wr(fa, val);
    else m.w = val;
  };
  auto flags = [&](uint8_t mask, uint8_t newst) {
    st = (uint8_t)((st & ~mask) | (newst & mask));
  };
  auto zf = [&](uint8_t val) { flags(KS_Z, val ? 0 : KS_Z); };
  auto skip = [&]() {
    m.pc = ksim_wrap(m.pc + 1, m.chip.romsize);
    m.cycles++;
  };
  uint8_t k = (uint8_t)in.k;
  switch (kind) {
  case X_MOVWF: wr(fa, m.w); break;
  case X_CLRF: wr(fa, 0); flags(KS_Z, KS_Z); break;
  case X_CLRW: m.w = 0; flags(KS_Z, KS_Z); break;
  case X_SUBWF: r = ksim_sub8(rd(fa), m.w, 1, s); dest(r); flags(7, s); break;
  case X_ADDWF: r = ksim_add8(rd(fa), m.w, 0, s); dest(r); flags(7, s); break;
  case X_DECF: r = rd(fa) - 1; dest(r); zf(r); break;
  case X_INCF: r = rd(fa) + 1; dest(r); zf(r); break;
  case X_IORWF: r = rd(fa) | m.w; dest(r); zf(r); break;
  case X_ANDWF: r = rd(fa) & m.w; dest(r); zf(r); break;
  case X_XORWF: r = rd(fa) ^ m.w; dest(r); zf(r); break;
  case X_MOVF: r = rd(fa); dest(r); zf(r); break;
  case X_COMF: r = ~rd(fa); dest(r); zf(r); break;
  case X_DECFSZ: r = rd(fa) - 1; dest(r); if (!r) skip(); break;
  case X_INCFSZ: r = rd(fa) + 1; dest(r); if (!r) skip(); break;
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
  case X_SWAPF: v = rd(fa); dest((uint8_t)((v << 4) | (v >> 4))); break;
  case X_BCF: wr(fa, rd(fa) & ~(1u << in.b)); break;
  case X_BSF: wr(fa, rd(fa) | (1u << in.b)); break;
  case X_BTFSC: if (!(rd(fa) >> in.b & 1)) skip(); break;
  case X_BTFSS: if (rd(fa) >> in.b & 1) skip(); break;
  case X_MOVLW: m.w = k; break;
  case X_IORLW: m.w |= k; zf(m.w); break;
  case X_ANDLW: m.w &= k; zf(m.w); break;
  case X_XORLW: m.w ^= k; zf(m.w); break;
  case X_SUBLW: m.w = ksim_sub8(k, m.w, 1, s); flags(7, s); break;
  case X_ADDLW: m.w = ksim_add8(k, m.w, 0, s); flags(7, s); break;
  default: return false;
  }
  return true;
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
  uint64_t climit = m.max_cycles && m.max_cycles < m.next_irq ? m.max_cycles : m.next_irq;
  const KsimInsn *code = m.code.data();
  while (done < n) {
    if (m.cycles >= climit || gie()) break;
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
