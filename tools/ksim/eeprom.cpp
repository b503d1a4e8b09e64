// The data EEPROM of the mid-range register interface, as runtime/EEPROM.md
// fixes it: EEDATA/EEADR(/EEADRH), EECON1 (RD, WR, WREN, EEPGD) and the
// EECON2 unlock (0x55, 0xAA two cycles later, WR set in the next cycle).
// A write takes KSIM_EE_WRITE_CYCLES with WR set; an access the protocol
// refuses changes nothing and is counted (a strict report under --strict).
#include "core1x.h"
#include <algorithm>
#include <strings.h>

static const KsimSfr *find_sfr(const KsimChip &c, const char *n) {
  for (const KsimSfr &s : c.sfrs)
    if (strcasecmp(s.name.c_str(), n) == 0) return &s;
  return nullptr;
}
static const KsimField *find_fld(const KsimChip &c, const char *n) {
  for (const KsimField &f : c.fields)
    if (strcasecmp(f.name.c_str(), n) == 0) return &f;
  return nullptr;
}

void ksim_ee_init(KsimMachine &m) {
  KsimEeprom &e = m.ee;
  e = KsimEeprom();
  const KsimChip &c = m.chip;
  if (m.core != KSIM_M14 || c.eeprom.hi <= c.eeprom.lo) return;
  struct {
    const char *name;
    int32_t *at;
  } regs[] = {{"EEDATA", &e.data}, {"EEADR", &e.adr},   {"EEADRH", &e.adrh},
              {"EEDATH", &e.dath}, {"EECON1", &e.con1}, {"EECON2", &e.con2}};
  for (auto &r : regs)
    if (const KsimSfr *s = find_sfr(c, r.name)) *r.at = ksim_canon(m, s->addr);
  if (e.data < 0 || e.adr < 0 || e.con1 < 0 || e.con2 < 0) return;
  struct {
    const char *name;
    uint8_t *bit;
  } bits[] = {{"RD", &e.rd}, {"WR", &e.wr}, {"WREN", &e.wren}, {"EEPGD", &e.eepgd}};
  for (auto &b : bits)
    if (const KsimField *f = find_fld(c, b.name)) *b.bit = (uint8_t)f->pos;
  if (const KsimField *f = find_fld(c, "EEIF")) {
    e.eeif = ksim_canon(m, f->addr);
    e.eeif_bit = (uint8_t)f->pos;
  }
  e.present = true;
  e.mem.assign(std::min<uint32_t>(c.eeprom.hi - c.eeprom.lo + 1, 0x10000), 0xFF);
}

// The hex's EEPROM range: one byte in the low byte of each word.
void ksim_ee_load(KsimMachine &m) {
  KsimEeprom &e = m.ee;
  if (!e.present) return;
  for (const auto &b : m.config) {
    uint32_t wa = b.first / 2;
    if (b.first & 1 || wa < m.chip.eeprom.lo || wa - m.chip.eeprom.lo >= e.mem.size()) continue;
    e.mem[wa - m.chip.eeprom.lo] = b.second;
  }
}

bool ksim_ee_addr(const KsimMachine &m, uint32_t a, uint32_t &byte) {
  const KsimEeprom &e = m.ee;
  if (!e.present) return false;
  if (a >= m.chip.eeprom.lo && a - m.chip.eeprom.lo < e.mem.size()) a -= m.chip.eeprom.lo;
  if (a >= e.mem.size()) return false;
  byte = a;
  return true;
}

static void bad_access(KsimMachine &m, const char *what) {
  m.ee.bad++;
  if (!m.strict) return;
  char buf[96];
  snprintf(buf, sizeof buf, "EEPROM %s at PC 0x%X", what, (unsigned)(m.pc ? m.pc - 1 : 0));
  m.strict_reports.push_back(buf);
}

static uint32_t cur_addr(const KsimMachine &m) {
  const KsimEeprom &e = m.ee;
  uint32_t a = m.ram[e.adr];
  if (e.adrh >= 0) a |= (uint32_t)m.ram[e.adrh] << 8;
  return a;
}

void ksim_ee_write(KsimMachine &m, int32_t idx, uint8_t v) {
  KsimEeprom &e = m.ee;
  if (idx == e.con2) {
    // the unlock: 0x55, then 0xAA exactly two cycles later
    if (v == 0x55) {
      e.at55 = m.cycles;
      e.ataa = UINT64_MAX;
    } else if (v == 0xAA && e.at55 != UINT64_MAX && m.cycles == e.at55 + 2) {
      e.ataa = m.cycles;
    } else {
      e.at55 = e.ataa = UINT64_MAX;
    }
    return;
  }
  uint8_t old = m.ram[idx], rd = (uint8_t)(1u << e.rd), wr = (uint8_t)(1u << e.wr);
  // RD and WR are only set by software: RD clears itself, WR at the end
  // of the write
  uint8_t keep = (uint8_t)(v & ~(rd | wr)) | (old & wr);
  m.ram[idx] = keep;
  m.written[idx] = 1;
  bool pgm = v >> e.eepgd & 1;
  if (v & rd) {
    if (e.busy)
      bad_access(m, "read during a write");
    else if (pgm) {
      // program-memory read: EEADRH:EEADR into EEDATH:EEDATA
      uint32_t wa = cur_addr(m);
      uint16_t w = wa < m.prog.size() ? m.prog[wa] : 0x3FFF;
      m.ram[e.data] = (uint8_t)w;
      if (e.dath >= 0) m.ram[e.dath] = (uint8_t)(w >> 8);
    } else {
      m.ram[e.data] = e.mem[cur_addr(m) % e.mem.size()];
    }
    m.written[e.data] = 1;
  }
  if ((v & wr) && !(old & wr)) {
    bool unlocked = e.ataa != UINT64_MAX && m.cycles == e.ataa + 1;
    if (e.busy)
      bad_access(m, "write started during a write");
    else if (!(v >> e.wren & 1))
      bad_access(m, "write without WREN");
    else if (!unlocked)
      bad_access(m, "write without the unlock sequence");
    else if (pgm)
      bad_access(m, "program-memory write");
    else {
      e.busy = true;
      e.done_at = m.cycles + KSIM_EE_WRITE_CYCLES;
      e.addr = cur_addr(m) % (uint32_t)e.mem.size();
      e.val = m.ram[e.data];
      m.ram[idx] |= wr;
      m.next_irq = std::min(m.next_irq, e.done_at);
    }
  }
  if (v & wr) e.at55 = e.ataa = UINT64_MAX;
}

void ksim_ee_tick(KsimMachine &m) {
  KsimEeprom &e = m.ee;
  if (!e.busy) return;
  if (m.cycles < e.done_at) {
    m.next_irq = std::min(m.next_irq, e.done_at);
    return;
  }
  ksim_ee_finish(m);
}

void ksim_ee_finish(KsimMachine &m) {
  KsimEeprom &e = m.ee;
  if (!e.busy) return;
  e.busy = false;
  e.mem[e.addr] = e.val;
  e.writes++;
  m.ram[e.con1] &= (uint8_t) ~(1u << e.wr);
  if (e.eeif >= 0) m.ram[e.eeif] |= (uint8_t)(1u << e.eeif_bit);
}

void ksim_ee_map(KsimMachine &m) {
  if (!m.ee.present) return;
  m.special[m.ee.con1] = SP1_EECON1;
  m.special[m.ee.con2] = SP1_EECON2;
}
