// Machine set-up, reset, the run loop and its stop conditions, and the
// side-effect-free data access used by the API and the dumps.
#include "core.h"
#include <algorithm>
#include <cctype>
#include <strings.h>

// Matches whole codes, not bits: 0x300 is listed by itself, and any other combination gives -1,
// which ksim_init then refuses as not matching the core.
int ksim_core_of_arch(uint32_t arch) {
  switch (arch) {
  case KSIM_KOR12:
  case KSIM_KOR12E:
  case KSIM_KOR12IE:
    return KSIM_B12;
  case KSIM_KOR14:
    return KSIM_M14;
  case KSIM_KOR14E:
  case KSIM_KOR14EX:
    return KSIM_E14;
  case KSIM_KOR18:
  case KSIM_KOR18X:
  case KSIM_KOR18V:
  case KSIM_KOR18XV:
    return KSIM_K18;
  default:
    return -1;
  }
}

// Indexed by KsimCore, so the order must follow that enum.
static const char *core_names[] = {"b12", "m14", "e14", "k18"};
const char *ksim_core_name(int core) {
  return core >= 0 && core < 4 ? core_names[core] : "?";
}
int ksim_core_by_name(const std::string &name) {
  for (int i = 0; i < 4; i++)
    if (name == core_names[i]) return i;
  return -1;
}

// The smallest b with 2^b >= n: 1 gives 0, 4 gives 2, 5 gives 3. ksim_init limits the bank count
// to 64 before calling it, so the shift stays small.
static unsigned bits_for(uint32_t n) {
  unsigned b = 0;
  while ((1u << b) < n)
    b++;
  return b;
}

// The operand width the decoder is told for bank-select instructions; 0 in the chip data means the
// core's default.
static unsigned decode_bankbits(const KsimMachine &m) {
  if (m.chip.bankselbits) return m.chip.bankselbits;
  return m.core == KSIM_B12 ? 3 : 5;
}

void ksim_predecode_range(KsimMachine &m, size_t lo, size_t hi) {
  size_t n = m.prog.size();
  if (m.code.size() != n) m.code.assign(n, KsimInsn());
  unsigned bb = decode_bankbits(m);
  // An instruction can take two words after its own, so a change to word 10 also renews the
  // entries of words 8 and 9.
  lo = lo >= 2 ? lo - 2 : 0; // earlier long forms read these words
  for (size_t i = lo; i < hi && i < n; i++) {
    // Past the end of program memory the decoder is given 0xFFFF instead of reading outside the
    // vector.
    uint16_t w1 = i + 1 < n ? m.prog[i + 1] : 0xFFFF;
    uint16_t w2 = i + 2 < n ? m.prog[i + 2] : 0xFFFF;
    ksim_decode(m.core, m.chip.arch, m.xinst, bb, m.prog[i], w1, w2, m.code[i]);
  }
}

void ksim_predecode(KsimMachine &m) {
  ksim_predecode_range(m, 0, m.prog.size());
}

void ksim_clear_program(KsimMachine &m) {
  uint16_t erased = m.core == KSIM_B12 ? 0xFFF : m.core == KSIM_K18 ? 0xFFFF : 0x3FFF;
  std::fill(m.prog.begin(), m.prog.end(), erased);
  std::fill(m.loaded.begin(), m.loaded.end(), 0);
  // After the erase all words are alike, so one decoded instruction is copied to every entry.
  KsimInsn e;
  ksim_decode(m.core, m.chip.arch, m.xinst, decode_bankbits(m), erased, erased, erased, e);
  std::fill(m.code.begin(), m.code.end(), e);
  m.config.clear();
}

static void map_data(KsimMachine &m);

// Checks the chip data before anything is allocated, replaces zero fields by core defaults, then
// sizes and maps the memories. Settings such as xinst are left as the caller put them. On false
// the machine may be partly set up and shouldn't be run.
bool ksim_init(KsimMachine &m, KsimCore core, const KsimChip &chip, std::string &err) {
  if (ksim_core_of_arch(chip.arch) != core) {
    err = std::string("chip ") + chip.name + " is not a " + ksim_core_name(core) + " chip";
    return false;
  }
  m.core = core;
  m.chip = chip;
  // Sizes a core cannot address are bad chip data, not a reason to
  // allocate gigabytes (or to shift by more than a word has bits).
  uint32_t rom_max = core == KSIM_K18 ? 0x200000 : 0x8000;
  if (!m.chip.romsize || m.chip.romsize > rom_max) {
    char buf[80];
    snprintf(buf, sizeof buf, "program memory size 0x%X out of range", m.chip.romsize);
    err = buf;
    return false;
  }
  // A count or size of 0 passes this test and gets its default below.
  if (core != KSIM_K18 && (m.chip.banks > 64 || m.chip.banksize > 0x80)) {
    err = "bank count or bank size out of range";
    return false;
  }
  if (m.chip.bankselbits > 8 || m.chip.bsrbits > 8) {
    err = "bank-select bit count out of range";
    return false;
  }
  if (core != KSIM_K18) {
    if (!m.chip.banksize) m.chip.banksize = core == KSIM_B12 ? 0x20 : 0x80;
    if (!m.chip.banks) m.chip.banks = 1;
    m.bank_bits = bits_for(m.chip.banks);
  }
  if (!m.chip.stackdepth) m.chip.stackdepth = core == KSIM_K18 ? 31 : 8;
  // An odd byte count is rounded up, so the last byte still has a whole word to live in: 0x7FFF
  // bytes make 0x4000 words.
  uint32_t words = core == KSIM_K18 ? (m.chip.romsize + 1) / 2 : m.chip.romsize;
  uint16_t erased = core == KSIM_B12 ? 0xFFF : core == KSIM_K18 ? 0xFFFF : 0x3FFF;
  m.prog.assign(words, erased);
  m.loaded.assign(words, 0);
  m.code.assign(words, KsimInsn());
  ksim_clear_program(m);
  map_data(m);
  ksim_ee_init(m);
  // Mapped a second time because map_data ends with ksim_ee_map, which now runs with the EEPROM
  // state that ksim_ee_init has just set up.
  map_data(m);
  return true;
}

// The enhanced mid-range core takes the mid-range map first and has its own special registers
// added to it. The EEPROM registers come last for every core.
static void map_data(KsimMachine &m) {
  switch (m.core) {
  case KSIM_B12:
    ksim_map_b12(m);
    break;
  case KSIM_M14:
    ksim_map_m14(m);
    break;
  case KSIM_E14:
    ksim_map_m14(m);
    ksim_special_e14(m);
    break;
  case KSIM_K18:
    ksim_map_k18(m);
    break;
  }
  ksim_ee_map(m);
}

// Clears the strict reports, which ksim_reset by itself keeps.
void ksim_power_on(KsimMachine &m) {
  map_data(m);
  m.strict_reports.clear();
  ksim_reset(m);
}

// Puts the machine back to cycle 0 with an empty stack and makes the queued interrupts due again.
// Program memory, symbols, limits and stop addresses stay.
void ksim_reset(KsimMachine &m) {
  m.stop = KSIM_RUNNING;
  m.stop_reason.clear();
  m.cycles = m.steps = 0;
  m.sp = m.max_depth = 0;
  m.w = 0;
  m.bsr = 0;
  m.in_isr_high = m.in_isr_low = false;
  m.ee.busy = false; // a write cut by the reset is lost
  m.ee.writes = m.ee.bad = 0;
  // The test is needed because con1 is -1 without an EEPROM. With the default bit numbers 0, 1 and
  // 2 the mask is 0xF8.
  if (m.ee.present) // reset clears RD, WR and WREN
    m.ram[m.ee.con1] &= (uint8_t) ~(1u << m.ee.rd | 1u << m.ee.wr | 1u << m.ee.wren);
  m.ee.at55 = m.ee.ataa = UINT64_MAX;
  for (KsimIrq &q : m.irqs)
    q.done = false;
  m.next_irq = UINT64_MAX;
  // next_irq holds the earliest due cycle, so ksim_step needs just one comparison per instruction;
  // UINT64_MAX means nothing is queued.
  for (const KsimIrq &q : m.irqs)
    m.next_irq = std::min(m.next_irq, q.cycle);
  switch (m.core) {
  case KSIM_B12:
    ksim_reset_b12(m);
    break;
  case KSIM_M14:
    ksim_reset_m14(m);
    break;
  case KSIM_E14:
    ksim_reset_e14(m);
    break;
  case KSIM_K18:
    ksim_reset_k18(m);
    break;
  }
}

// The first stop wins: later failures in the same step change neither the code nor the reason.
void ksim_fail(KsimMachine &m, int code, const std::string &why) {
  if (m.stop != KSIM_RUNNING) return;
  m.stop = code;
  m.stop_reason = why;
}

void ksim_strict_report(KsimMachine &m, int32_t idx) {
  char buf[96];
  snprintf(buf, sizeof buf, "read of unwritten RAM 0x%X at PC 0x%X", (unsigned)idx, (unsigned)m.pc);
  m.strict_reports.push_back(buf);
  m.written[idx] = 1; // once per address
}

// Sets the flag bits of the interrupts that are due and finds the next due cycle. With entries at
// 100 and 250 and the cycle count at 101, the first flag is set and next_irq becomes 250. Whether
// the flag leads to an interrupt is left to the ksim_irq_ functions.
static void raise_irqs(KsimMachine &m) {
  m.next_irq = UINT64_MAX;
  for (size_t i = 0; i < m.irqs.size(); i++) {
    KsimIrq &q = m.irqs[i];
    if (q.done) continue;
    if (q.cycle <= m.cycles) {
      q.done = true;
      if (i < m.irq_src.size() && m.irq_src[i].flag >= 0)
        m.ram[m.irq_src[i].flag] |= (uint8_t)(1u << m.irq_src[i].flag_bit);
    } else {
      m.next_irq = std::min(m.next_irq, q.cycle);
    }
  }
  // Called after the scan, which rebuilds next_irq from the queued interrupts alone and knows
  // nothing of an EEPROM write in progress.
  ksim_ee_tick(m);
}

// Written before the instruction executes, so W, STATUS and the bank are the values it starts
// with.
static void trace_line(KsimMachine &m) {
  unsigned nw;
  std::string dis = ksim_disasm(m, m.pc, &nw);
  // the bank direct addressing uses: STATUS bits 5 up (mid-range), FSR
  // bits 5-7 (KOR12) or the bank register
  unsigned mask = (1u << m.bank_bits) - 1;
  // With four banks the mask is 3, so a mid-range STATUS of 0x60 shows bank 3. On the 18-series
  // the bank register's address depends on arch bit 0x100.
  unsigned bank = m.core == KSIM_M14   ? (m.ram[3] >> 5) & mask
                  : m.core == KSIM_B12 ? (m.chip.arch == KSIM_KOR12 ? m.ram[4] >> 5 : m.bsr) & mask
                  : m.core == KSIM_E14 ? m.ram[8]
                                       : ksim_peek(m, m.chip.arch & 0x100 ? 0x3FE0 : 0xFE0);
  fprintf(m.trace, "%06X  %-24s W=%02X STATUS=%02X BANK=%02X CYC=%llu\n", (unsigned)m.pc,
          dis.c_str(), m.w, ksim_status(m), bank, (unsigned long long)m.cycles);
}

// The order is fixed: due events, interrupt entry, stop address, limits, fetch, trace, execute.
// Interrupts come before the stop test, so a stop address at a vector is seen before its first
// instruction executes.
int ksim_step(KsimMachine &m) {
  if (m.stop != KSIM_RUNNING) return m.stop;
  if (m.cycles >= m.next_irq) raise_irqs(m);
  // Interrupts are looked at only while globally enabled (INTCON bit 7).
  switch (m.core) {
  case KSIM_B12:
    // KOR12IE is the one baseline architecture checked for interrupts, and it shares the mid-range
    // entry code.
    if (m.chip.arch == KSIM_KOR12IE && (m.ram[11] & 0x80)) ksim_irq_m14(m);
    break;
  case KSIM_M14:
    if (m.ram[11] & 0x80) ksim_irq_m14(m);
    break;
  case KSIM_E14:
    if (m.ram[11] & 0x80) ksim_irq_e14(m);
    break;
  case KSIM_K18:
    // INTCON is at offset 0xF2 of the last 256 bytes of data memory, so 0x1000 bytes of RAM put it
    // at 0xFF2. This relies on ram reaching to the end of the address space.
    if (m.ram[m.ram.size() - 0x100 + 0xF2] & 0x80) ksim_irq_k18(m);
    break;
  }
  // Tested again in case the interrupt entry has stopped the machine.
  if (m.stop != KSIM_RUNNING) return m.stop;
  if (!m.stop_at.empty() &&
      std::find(m.stop_at.begin(), m.stop_at.end(), m.pc) != m.stop_at.end()) {
    // KSIM_STOPAT and KSIM_SLEEP are both 0; only the reason text tells them apart.
    m.stop = KSIM_STOPAT;
    m.stop_reason = "stop-at";
    return m.stop;
  }
  // Tested before executing, so a limit of N steps allows exactly N instructions here. A cycle
  // limit of 0 means none.
  if (m.steps >= m.max_steps || (m.max_cycles && m.cycles >= m.max_cycles)) {
    ksim_fail(m, KSIM_LIMIT, m.steps >= m.max_steps ? "step limit" : "cycle limit");
    return m.stop;
  }
  uint32_t wi = m.core == KSIM_K18 ? m.pc >> 1 : m.pc;
  if (wi >= m.code.size()) {
    ksim_fail(m, KSIM_ILLEGAL, "PC outside program memory");
    return m.stop;
  }
  const KsimInsn &in = m.code[wi];
  if (in.op < 0) {
    char buf[80];
    snprintf(buf, sizeof buf, "illegal instruction 0x%04X at 0x%X", m.prog[wi], (unsigned)m.pc);
    ksim_fail(m, KSIM_ILLEGAL, buf);
    return m.stop;
  }
  if (in.unsup) {
    char buf[80];
    snprintf(buf, sizeof buf, "unsupported instruction %s at 0x%X",
             ksim_table(m.core).rows[in.op].mnem, (unsigned)m.pc);
    ksim_fail(m, KSIM_ILLEGAL, buf);
    return m.stop;
  }
  if (m.trace) trace_line(m);
  m.steps++;
  switch (m.core) {
  case KSIM_B12:
    // The PC moves on before the execute call, so the ksim_exec_ functions start from the address
    // of the next instruction.
    m.pc = ksim_wrap(m.pc + 1, m.chip.romsize);
    ksim_exec_b12(m, in);
    break;
  case KSIM_M14:
    m.pc = ksim_wrap(m.pc + 1, m.chip.romsize);
    ksim_exec_m14(m, in);
    break;
  case KSIM_E14:
    m.pc = ksim_wrap(m.pc + 1, m.chip.romsize);
    ksim_exec_e14(m, in);
    break;
  case KSIM_K18:
    // Long forms are passed over whole: a two-word instruction at 0x100 leaves the PC at 0x104.
    // The remainder wraps it at the end of program memory.
    m.pc = (m.pc + 2u * in.words) % (uint32_t)(m.prog.size() * 2);
    ksim_exec_k18(m, in);
    break;
  }
  return m.stop;
}

// Uses the core's fast loop where it can and ksim_step otherwise. Tracing and stop addresses need
// the checks that ksim_step makes for each instruction.
int ksim_run(KsimMachine &m) {
  while (m.stop == KSIM_RUNNING) {
    if (!m.trace && m.stop_at.empty() && m.steps < m.max_steps) {
      // The steps left until the limit; the condition above keeps this subtraction from wrapping.
      uint64_t n = m.max_steps - m.steps, done = 0;
      switch (m.core) {
      case KSIM_B12:
        done = ksim_fast_b12(m, n);
        break;
      case KSIM_M14:
        done = ksim_fast_m14(m, n);
        break;
      case KSIM_E14:
        done = ksim_fast_e14(m, n);
        break;
      case KSIM_K18:
        done = ksim_fast_k18(m, n);
        break;
      }
      // When the fast loop did nothing and the machine still runs, ksim_step below takes over,
      // which either executes one instruction or stops. Without that the loop could spin forever.
      if (done || m.stop != KSIM_RUNNING) continue;
    }
    ksim_step(m);
  }
  return m.stop;
}

uint8_t ksim_peek(const KsimMachine &m, uint32_t addr) {
  int32_t i = ksim_canon(m, addr);
  if (i < 0) return 0;
  // W is held in m.w, so its data address must be answered from there and not from ram.
  if (m.core == KSIM_E14 && i == 9) return m.w;
  // Matches W's address on the 18-series: 0xFE8 + 0x18 is 0x1000, and with arch bit 0x100 it is
  // 0x3FE8 + 0x18 = 0x4000.
  if (m.core == KSIM_K18 && (i & 0xFF) == 0xE8 &&
      (uint32_t)i + 0x18 == (m.chip.arch & 0x100 ? 0x4000u : 0x1000u))
    return m.w;
  return m.ram[i];
}

// Unimplemented addresses are ignored. A poked byte counts as written, so strict mode doesn't
// report a later read of it.
void ksim_poke(KsimMachine &m, uint32_t addr, uint8_t v) {
  int32_t i = ksim_canon(m, addr);
  if (i < 0) return;
  if (m.core == KSIM_E14 && i == 9) m.w = v;
  if (m.core == KSIM_K18 && (i & 0xFF) == 0xE8 &&
      (uint32_t)i + 0x18 == (m.chip.arch & 0x100 ? 0x4000u : 0x1000u))
    m.w = v;
  m.ram[i] = v;
  m.written[i] = 1;
}

static uint32_t status_addr(const KsimMachine &m) {
  if (m.core == KSIM_K18) return m.chip.arch & 0x100 ? 0x3FD8 : 0xFD8;
  return 3;
}
uint8_t ksim_status(const KsimMachine &m) {
  return ksim_peek(m, status_addr(m));
}
void ksim_set_status(KsimMachine &m, uint8_t v) {
  ksim_poke(m, status_addr(m), v);
}

// On a miss addr is left unchanged.
bool ksim_symbol(const KsimMachine &m, const std::string &name, uint32_t &addr) {
  auto it = m.syms.find(name);
  if (it == m.syms.end()) return false;
  addr = it->second;
  return true;
}

// An unknown name gives 0, just like a variable holding 0; use ksim_symbol to tell them apart.
// Bytes are taken lowest first and sizes above 8 are cut to 8.
uint64_t ksim_read_sym(const KsimMachine &m, const std::string &name, unsigned size) {
  uint32_t a;
  if (!ksim_symbol(m, name, a)) return 0;
  uint64_t v = 0;
  for (unsigned i = 0; i < size && i < 8; i++)
    v |= (uint64_t)ksim_peek(m, a + i) << (8 * i);
  return v;
}

// Ignores case, and the first match wins. The pointer refers into c.fields, so it is good only
// while that vector is unchanged.
static const KsimField *find_field(const KsimChip &c, const std::string &n) {
  for (const KsimField &f : c.fields)
    if (strcasecmp(f.name.c_str(), n.c_str()) == 0) return &f;
  return nullptr;
}

// Looks for a chip field of the given name, then for the name with "IF" added, and only then for
// the built-in INTCON names. "TMR1" and "TMR1IF" lead to the same base "TMR1", from which the
// enable and priority fields are found. Enable or priority bits the chip file lacks stay at -1.
bool ksim_irq_source(KsimMachine &m, const std::string &name, KsimIrqSrc &s, std::string &err) {
  s = KsimIrqSrc();
  bool k18 = m.core == KSIM_K18;
  uint32_t top = k18 ? (m.chip.arch & 0x100 ? 0x3F00 : 0xF00) : 0;
  uint32_t intcon = k18 ? top + 0xF2 : 11, intcon2 = top + 0xF1;
  std::string base = name;
  const KsimField *flag = find_field(m.chip, name);
  if (!flag && !name.empty())
    flag = find_field(m.chip, name + "IF");
  else if (flag && base.size() > 2 && strcasecmp(base.c_str() + base.size() - 2, "IF") == 0)
    base.resize(base.size() - 2);
  if (flag) {
    s.flag = ksim_canon(m, flag->addr);
    s.flag_bit = (uint8_t)flag->pos;
    if (const KsimField *e = find_field(m.chip, base + "IE")) {
      s.en = ksim_canon(m, e->addr);
      s.en_bit = (uint8_t)e->pos;
    }
    if (const KsimField *p = find_field(m.chip, base + "IP")) {
      s.ip = ksim_canon(m, p->addr);
      s.ip_bit = (uint8_t)p->pos;
    }
    // Flags outside INTCON count as peripheral sources and need the peripheral enable too.
    s.periph = flag->addr != intcon;
  } else {
    std::string n = name;
    for (char &c : n)
      c = (char)tolower((unsigned char)c);
    int bit;
    if (n.empty() || n == "tmr0")
      bit = 2;
    else if (n == "int" || n == "int0")
      bit = 1;
    else if (n == "ioc" || n == "rb")
      bit = 0;
    else {
      err = "unknown interrupt source " + name;
      return false;
    }
    s.flag = ksim_canon(m, intcon);
    s.flag_bit = (uint8_t)bit;
    s.en = s.flag;
    // In INTCON each of these enables is three bits above its flag: flag 2 goes with enable 5, 1
    // with 4 and 0 with 3.
    s.en_bit = (uint8_t)(bit + 3);
    // INT0 has no priority bit, so its ip stays -1.
    if (k18 && bit != 1) {
      s.ip = ksim_canon(m, intcon2);
      s.ip_bit = (uint8_t)(bit == 2 ? 2 : 0);
    }
    base = bit == 2 ? "TMR0" : bit == 1 ? "INT0" : "IOC";
  }
  // Without a matching entry in the chip's list the number stays 0.
  for (const KsimIntSrc &i : m.chip.intsrc)
    if (strcasecmp(i.name.c_str(), base.c_str()) == 0) s.num = i.num;
  // Refused here because raise_irqs skips a negative flag, and the requested interrupt would
  // silently never come.
  if (s.flag < 0) {
    err = "interrupt flag of " + name + " is not implemented";
    return false;
  }
  return true;
}
