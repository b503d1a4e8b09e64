// Helpers for the ksim tests: a machine on one of the test chips, and a
// table-driven case runner (state before, words, state after).
#pragma once
#include "ksim.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#define KSIM_CHIPS QV_SOURCE_DIR "/tools/ksim/tests/chips/"

// Pseudo addresses of a case's state lists.
enum : uint32_t { KW = 0x100000, KPC = 0x100001, KCYC = 0x100002, KSP = 0x100003, KBSR = 0x100004 };
// EEPROM byte n is KEE + n; KEEBAD counts refused accesses, KEEW finished
// writes.
enum : uint32_t { KEEBAD = 0x100005, KEEW = 0x100006, KEE = 0x200000 };

typedef std::vector<std::pair<uint32_t, uint32_t>> KState;

struct KCase {
  const char *what;
  KState before;
  std::vector<uint32_t> words;
  unsigned steps;
  KState after;
};

inline KsimMachine ksim_make(KsimCore core, const char *file, const char *dev, bool xinst = false) {
  KsimMachine m;
  KsimChip chip;
  std::string err;
  bool ok = ksim_chip_read(std::string(KSIM_CHIPS) + file, dev, chip, err);
  EXPECT_TRUE(ok) << err;
  m.xinst = xinst;
  ok = ksim_init(m, core, chip, err);
  EXPECT_TRUE(ok) << err;
  return m;
}

inline void ksim_apply(KsimMachine &m, const KState &st) {
  for (const auto &p : st) {
    if (p.first == KW)
      m.w = (uint8_t)p.second;
    else if (p.first == KPC)
      m.pc = p.second;
    else if (p.first == KBSR)
      m.bsr = (uint8_t)p.second;
    else if (p.first >= KEE && p.first - KEE < m.ee.mem.size())
      m.ee.mem[p.first - KEE] = (uint8_t)p.second;
    else if (p.first == KSP) {
      m.sp = p.second;
      for (unsigned i = 0; i < m.sp; i++)
        m.stack[i] = 0x100 + i;
    } else
      ksim_poke(m, p.first, (uint8_t)p.second);
  }
}

inline uint32_t ksim_get(const KsimMachine &m, uint32_t a) {
  if (a == KW) return m.w;
  if (a == KPC) return m.pc;
  if (a == KCYC) return (uint32_t)m.cycles;
  if (a == KSP) return m.sp;
  if (a == KBSR) return m.bsr;
  if (a == KEEBAD) return (uint32_t)m.ee.bad;
  if (a == KEEW) return (uint32_t)m.ee.writes;
  if (a >= KEE) return a - KEE < m.ee.mem.size() ? m.ee.mem[a - KEE] : 0x100;
  return ksim_peek(m, a);
}

// Runs one case from address `org`: words loaded there, PC set to it.
inline int ksim_case(KsimMachine &m, const KCase &c, uint32_t org = 0) {
  std::string err;
  ksim_clear_program(m);
  uint32_t wo = m.core == KSIM_K18 ? org / 2 : org;
  EXPECT_TRUE(ksim_load_words(m, wo, c.words, err)) << c.what << ": " << err;
  ksim_power_on(m);
  m.pc = org;
  ksim_apply(m, c.before);
  int st = KSIM_RUNNING;
  for (unsigned i = 0; i < c.steps && st == KSIM_RUNNING; i++)
    st = ksim_step(m);
  for (const auto &p : c.after)
    EXPECT_EQ(ksim_get(m, p.first), p.second) << c.what << ": at 0x" << std::hex << p.first;
  return st;
}

inline void ksim_cases(KsimMachine &m, const std::vector<KCase> &cases, uint32_t org = 0) {
  for (const KCase &c : cases) {
    int st = ksim_case(m, c, org);
    EXPECT_EQ(st, KSIM_RUNNING) << c.what << ": " << m.stop_reason;
  }
}
