// Mid-range core (KOR14): 14-bit words, 7-bit file field, banks chosen by
// STATUS bits 5 upwards, indirection through FSR with the IRP bit
// (STATUS bit 7), pages from PCLATH bits 3-4, an 8-level stack.
#include "core1x.h"

// Describes the 14-bit mid-range core to the simulator: its opcode table, its data-memory map, its
// reset state and the way one decoded instruction runs. The row index found by the decoder becomes
// the op number, which also indexes the kinds array built from the same table. Execution turns
// STATUS and the file field into a full address, then hands the work to the shared 1x engine with
// small callbacks for indirection, PCL writes and page bits. The map must exist before reset or
// execution, since both use the memory it sizes.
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

enum { R_INDF = 0, R_PCL = 2, R_STATUS = 3, R_FSR = 4, R_PCLATH = 10, R_INTCON = 11 };

// Data map: banks of BANKSIZE; the core registers and the COMMON ranges
// appear in every bank; RAMBANK ranges and SFR lines are implemented.
void ksim_map_m14(KsimMachine &m) {
  const KsimChip &c = m.chip;
  uint32_t bs = c.banksize ? c.banksize : 0x80;
  uint32_t size = c.banks * bs;
  // ind() can form addresses up to 0x100 | 0xFF = 0x1FF, so the arrays must cover 0x200 cells even
  // on a chip with fewer banks.
  if (m.core == KSIM_M14 && size < 0x200) size = 0x200; // IRP reach
  // An entry of -1 marks an address with nothing behind it; otherwise the entry is the index of
  // the cell that holds the data.
  m.dmap.assign(size, -1);
  m.ram.assign(size, m.ram_fill);
  m.written.assign(size, 0);
  m.special.assign(size, SP1_NONE);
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
    for (uint32_t a = r.lo; a <= r.hi && a < size; a++)
      m.dmap[a] = (int32_t)a;
  // This pass must follow the RAMBANK one, because it replaces identity entries with the bank 0
  // offset. With 0x80-byte banks, address 0x83 maps to cell 3, so STATUS is one cell seen from
  // each bank.
  for (uint32_t bank = 0; bank < c.banks; bank++)
    for (uint32_t off = 0; off < bs && bank * bs + off < size; off++)
      if (mirrored(off) || in_common(off)) m.dmap[bank * bs + off] = (int32_t)off;
  // Only addresses still unmapped are filled, so an SFR line for a mirrored register cannot break
  // its alias to bank 0.
  for (const KsimSfr &s : c.sfrs)
    if (s.addr < size && m.dmap[s.addr] < 0) {
      m.dmap[s.addr] = (int32_t)s.addr;
      m.written[s.addr] = 1;
    }
  for (uint32_t i = 0; i < 12 && i < size; i++)
    if (mirrored(i)) m.written[i] = 1;
  if (m.core != KSIM_E14) {
    m.special[R_INDF] = SP1_INDF;
    m.special[R_PCL] = SP1_PCL;
  }
}

void ksim_reset_m14(KsimMachine &m) {
  m.pc = 0;
  // Assigning the whole byte also clears IRP and the bank bits, so execution restarts in bank 0.
  // Other RAM keeps its contents.
  m.ram[R_STATUS] = 0x18; // TO and PD set
  m.ram[R_PCLATH] = 0;
  m.ram[R_INTCON] &= 0x07; // enables cleared, flags kept
  m.sp = 0;
}

// INDF reaches IRP (STATUS bit 7) : FSR; a PCL write jumps through the
// latch, PC = PCLATH : value; call and goto take PCLATH bits 3-4.
static inline uint32_t ind(const KsimMachine &m) {
  // With IRP set and FSR at 0x20 the result is 0x100 | 0x20 = 0x120.
  return ((uint32_t)(m.ram[R_STATUS] & 0x80) << 1) | m.ram[R_FSR];
}
static inline uint32_t pcl(const KsimMachine &m, uint8_t v) {
  return ((uint32_t)m.ram[R_PCLATH] << 8) | v;
}
static inline uint32_t page(const KsimMachine &m) {
  // PCLATH 0x18 gives 3 << 11 = 0x1800, the part above the 11-bit literal of call and goto.
  return (((uint32_t)m.ram[R_PCLATH] >> 3) & 3) << 11;
}

bool ksim_irq_m14(KsimMachine &m) {
  return ksim_irq_1x(m, []() {});
}

static uint8_t kinds[sizeof rows / sizeof rows[0]];
static const bool kinds_ready = (ksim_kinds_1x(ksim_table_m14, kinds), true);

static inline void exec(KsimMachine &m, const KsimInsn &in) {
  // The PC has already moved past this instruction, so its own address is one less; a PC of 0
  // means it sat in the last ROM word.
  uint32_t cur = m.pc ? m.pc - 1 : m.chip.romsize - 1;
  // Taken before the op runs, so an op that changes the bank bits still uses the old bank itself.
  // With two bank bits, STATUS 0x38, 0x80-byte banks and f 0x20, the address is 1 * 0x80 + 0x20 =
  // 0xA0.
  uint32_t fa = ((m.ram[R_STATUS] >> 5) & ((1u << m.bank_bits) - 1)) * m.chip.banksize + in.f;
  auto in_ = [&]() { return ind(m); };
  auto pc_ = [&](uint8_t v) { return pcl(m, v); };
  m.cycles++;
  if (!ksim_exec_1x(
          m, kinds[in.op], fa, in, m.ram[R_STATUS],
          [&](uint32_t a) { return ksim_rd_1x(m, a, in_); },
          [&](uint32_t a, uint8_t v) { ksim_wr_1x(m, a, v, in_, pc_); }, [&]() { return page(m); }))
    ksim_no_semantics(m, cur);
}

void ksim_exec_m14(KsimMachine &m, const KsimInsn &in) {
  exec(m, in);
}

uint64_t ksim_fast_m14(KsimMachine &m, uint64_t n) {
  (void)kinds_ready;
  return ksim_fast_1x(m, n, exec, true);
}
