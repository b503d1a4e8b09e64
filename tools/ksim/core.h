// Private interface between the run loop and the per-core executors,
// with the data-memory and stack helpers they share.
#pragma once
#include "decode.h"
#include <cstdio>

// Per core: power-on state, one instruction, special-register effects.
void ksim_reset_b12(KsimMachine &m);
void ksim_reset_m14(KsimMachine &m);
void ksim_reset_e14(KsimMachine &m);
void ksim_reset_k18(KsimMachine &m);
void ksim_exec_b12(KsimMachine &m, const KsimInsn &in);
void ksim_exec_m14(KsimMachine &m, const KsimInsn &in);
void ksim_exec_e14(KsimMachine &m, const KsimInsn &in);
void ksim_exec_k18(KsimMachine &m, const KsimInsn &in);
uint64_t ksim_fast_b12(KsimMachine &m, uint64_t n);
uint64_t ksim_fast_m14(KsimMachine &m, uint64_t n);
uint64_t ksim_fast_e14(KsimMachine &m, uint64_t n);
uint64_t ksim_fast_k18(KsimMachine &m, uint64_t n);
// Takes a pending interrupt when enabled; true when one was taken.
bool ksim_irq_m14(KsimMachine &m); // mid-range and baseline with irq
bool ksim_irq_e14(KsimMachine &m);
bool ksim_irq_k18(KsimMachine &m);
// Canonical data address of a (full) data address, -1 when unimplemented.
void ksim_map_b12(KsimMachine &m);
void ksim_map_m14(KsimMachine &m);
void ksim_map_k18(KsimMachine &m);
void ksim_special_e14(KsimMachine &m);
// Marks the EEPROM control and unlock registers special (after a map).
void ksim_ee_map(KsimMachine &m);

void ksim_fail(KsimMachine &m, int code, const std::string &why);
void ksim_strict_report(KsimMachine &m, int32_t idx);

// A program address brought into program memory without a division in
// the common case.
inline uint32_t ksim_wrap(uint32_t t, uint32_t size) {
  return t < size ? t : t % size;
}

inline uint8_t ksim_ram_rd(KsimMachine &m, int32_t idx) {
  if (idx < 0) return 0;
  if (m.strict && !m.written[idx]) ksim_strict_report(m, idx);
  return m.ram[idx];
}
inline void ksim_ram_wr(KsimMachine &m, int32_t idx, uint8_t v) {
  if (idx < 0) return;
  m.ram[idx] = v;
  m.written[idx] = 1;
}
inline int32_t ksim_canon(const KsimMachine &m, uint32_t addr) {
  return addr < m.dmap.size() ? m.dmap[addr] : -1;
}

// The hardware stack: compiled code relies on the call-depth estimate, so
// overflow and underflow stop the run instead of wrapping.
inline bool ksim_push(KsimMachine &m, uint32_t addr) {
  if (m.sp >= m.chip.stackdepth || m.sp >= 32) {
    ksim_fail(m, KSIM_STACK, "hardware stack overflow");
    return false;
  }
  m.stack[m.sp++] = addr;
  if (m.sp > m.max_depth) m.max_depth = m.sp;
  return true;
}
inline bool ksim_pop(KsimMachine &m, uint32_t &addr) {
  if (m.sp == 0) {
    ksim_fail(m, KSIM_STACK, "hardware stack underflow");
    return false;
  }
  addr = m.stack[--m.sp];
  return true;
}

// 12/14-bit arithmetic with the STATUS flags C (bit 0), DC (1), Z (2);
// a subtraction's carry means "no borrow".
enum { KS_C = 1, KS_DC = 2, KS_Z = 4, KS_OV = 8, KS_N = 0x10 };

inline uint8_t ksim_add8(uint8_t a, uint8_t b, unsigned cin, uint8_t &st) {
  unsigned r = a + b + cin;
  unsigned h = (a & 0xF) + (b & 0xF) + cin;
  st = (uint8_t)((st & ~(KS_C | KS_DC | KS_Z)) | (r > 0xFF ? KS_C : 0) | (h > 0xF ? KS_DC : 0) |
                 ((r & 0xFF) == 0 ? KS_Z : 0));
  return (uint8_t)r;
}
// a - b - borrow, borrow = !cin
inline uint8_t ksim_sub8(uint8_t a, uint8_t b, unsigned cin, uint8_t &st) {
  return ksim_add8(a, (uint8_t)~b, cin, st);
}
inline void ksim_setz(uint8_t &st, uint8_t v) {
  st = (uint8_t)((st & ~KS_Z) | (v == 0 ? KS_Z : 0));
}
