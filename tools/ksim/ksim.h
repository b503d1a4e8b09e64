// ksim: instruction-set simulator for the KOR cores, used by the tests as
// an independent oracle. It shares no code with the toolchain: its chip
// reader, hex reader, object reader and decoder tables are its own, so a
// misreading of an encoding shows up as a disagreement.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

enum KsimCore { KSIM_B12, KSIM_M14, KSIM_E14, KSIM_K18 };

// Architecture codes of the chip files' ARCH key.
enum {
  KSIM_KOR12 = 0x1,
  KSIM_KOR12E = 0x2,
  KSIM_KOR12IE = 0x4,
  KSIM_KOR14 = 0x8,
  KSIM_KOR14E = 0x10,
  KSIM_KOR14EX = 0x20,
  KSIM_KOR18 = 0x80,
  KSIM_KOR18X = 0x100,
  KSIM_KOR18V = 0x200,
  KSIM_KOR18XV = 0x300
};

struct KsimRange {
  uint32_t lo, hi;
};
struct KsimSfr {
  std::string name;
  uint32_t addr;
  unsigned width;
};
struct KsimField {
  std::string name;
  uint32_t addr;
  unsigned pos, width;
};
struct KsimIntSrc {
  std::string name;
  unsigned num;
};

// The chip facts the simulator needs, read from one chip-file section.
struct KsimChip {
  std::string name;
  uint32_t arch = 0;
  uint32_t romsize = 0; // words (12/14-bit) or bytes (18-series)
  uint32_t ramsize = 0; // 18-series data-memory size
  uint32_t banks = 1, banksize = 0x80;
  uint32_t linearbase = 0; // 0: no linear data window
  uint32_t stackdepth = 0; // 0: the core default
  uint32_t bankselbits = 0, bsrbits = 4;
  std::vector<KsimRange> rambank, common, sfrcommon, gprbanks;
  KsimRange eeprom{0, 0}, config{0, 0};
  std::vector<KsimSfr> sfrs;
  std::vector<KsimField> fields;
  std::vector<KsimIntSrc> intsrc;
  bool has_ivt = false;
  uint32_t ivt_addr[3] = {0, 0, 0}, ivt_reset[3] = {0, 0, 0};
};

// Reads chip `name` (empty: the first section) from `path`. On failure
// returns false with a message in `err`.
bool ksim_chip_read(const std::string &path, const std::string &name, KsimChip &chip,
                    std::string &err);
// Core group of an architecture code, or -1.
int ksim_core_of_arch(uint32_t arch);
const char *ksim_core_name(int core);
int ksim_core_by_name(const std::string &name);

// One predecoded instruction: the op (an index into the core's decoder
// table) and its operand fields. Words that decode to nothing have op -1.
struct KsimInsn {
  int16_t op = -1;
  uint8_t d = 0, a = 0, b = 0, fsr = 0, mode = 0, words = 1;
  uint8_t unsup = 0; // a debug- or test-only word
  uint32_t f = 0;    // file address (8-bit field or movff/lfsr operand)
  int32_t k = 0;     // literal, target or signed displacement
  uint32_t f2 = 0;   // second operand of the two- and three-word forms
};

enum KsimStop {
  KSIM_RUNNING = -1,
  KSIM_SLEEP = 0,
  KSIM_STOPAT = 0,
  KSIM_LIMIT = 2,
  KSIM_ILLEGAL = 3,
  KSIM_STACK = 4,
  KSIM_LOADERR = 5
};

struct KsimIrq {
  uint64_t cycle;
  std::string source;
  bool done;
};

// An interrupt source: its flag, enable and (18-series) priority bits by
// canonical data address; `periph` sources also need the peripheral
// enable; `num` is the vector-table index.
struct KsimIrqSrc {
  int32_t flag = -1, en = -1, ip = -1;
  uint8_t flag_bit = 0, en_bit = 0, ip_bit = 0;
  bool periph = false;
  unsigned num = 0;
};

// The data EEPROM of the mid-range register interface (runtime/EEPROM.md):
// the registers by canonical data address (-1: absent), the EECON1 bits,
// the memory, the unlock and the write in progress.
enum { KSIM_EE_WRITE_CYCLES = 1000 };
struct KsimEeprom {
  bool present = false;
  int32_t data = -1, adr = -1, adrh = -1, dath = -1, con1 = -1, con2 = -1, eeif = -1;
  uint8_t rd = 0, wr = 1, wren = 2, eepgd = 7, eeif_bit = 0;
  std::vector<uint8_t> mem;                      // erased bytes are 0xFF
  uint64_t at55 = UINT64_MAX, ataa = UINT64_MAX; // cycles of the unlock writes
  bool busy = false;
  uint64_t done_at = 0;
  uint32_t addr = 0;
  uint8_t val = 0;
  uint64_t writes = 0, bad = 0; // completed writes; accesses the protocol refuses
};

struct KsimMachine {
  KsimCore core = KSIM_M14;
  KsimChip chip;
  bool xinst = false; // 18-series extended instruction set
  // A chip with the vector table whose configuration disables it: the two
  // priority vectors at 0x08 and 0x18 instead of the table's entries.
  bool legacy_vectors = false;
  bool strict = false; // report reads of never-written RAM
  uint8_t ram_fill = 0;

  // Program memory: words for 12/14-bit cores, 16-bit little-endian
  // pairs of the byte-addressed memory on the 18-series.
  std::vector<uint16_t> prog;
  std::vector<uint8_t> loaded;        // per word
  std::vector<KsimInsn> code;         // predecoded, per word
  std::map<uint32_t, uint8_t> config; // configuration bytes, kept aside
  std::map<std::string, uint32_t> syms;

  // Data memory by canonical address; dmap turns a banked address
  // (bank * bank size + offset) into it, -1 for unimplemented.
  std::vector<uint8_t> ram, written, special;
  std::vector<int32_t> dmap;

  unsigned bank_bits = 0; // direct-addressing bank bits
  uint32_t pc = 0;
  uint8_t w = 0, bsr = 0; // bsr: baseline enhanced bank register
  uint8_t tris[8] = {0}, option = 0xFF;
  uint32_t stack[32] = {0};
  unsigned sp = 0, max_depth = 0;
  // enhanced mid-range and 18-series shadows
  uint8_t shadow[12] = {0};
  uint8_t fast_w = 0, fast_status = 0, fast_bsr = 0;
  bool in_isr_high = false, in_isr_low = false;

  uint64_t cycles = 0, steps = 0;
  uint64_t max_steps = 100000000, max_cycles = 0;
  std::vector<KsimIrq> irqs;
  std::vector<KsimIrqSrc> irq_src;
  uint64_t next_irq = UINT64_MAX;
  std::vector<uint32_t> stop_at;
  FILE *trace = nullptr; // one line per step when set
  std::vector<std::string> strict_reports;

  KsimEeprom ee;

  int stop = KSIM_RUNNING;
  std::string stop_reason;
};

// Machine set-up: sizes memories from the chip, clears program memory.
bool ksim_init(KsimMachine &m, KsimCore core, const KsimChip &chip, std::string &err);
// Loaders (false with a message on a malformed file or a word too wide).
bool ksim_load_hex(KsimMachine &m, const std::string &path, std::string &err);
bool ksim_load_hex_text(KsimMachine &m, const std::string &text, std::string &err);
bool ksim_load_words(KsimMachine &m, uint32_t addr, const std::vector<uint32_t> &words,
                     std::string &err);
bool ksim_load_wordfile(KsimMachine &m, const std::string &path, std::string &err);
bool ksim_load_object(KsimMachine &m, const std::string &path, std::string &err);
bool ksim_load_symbols(KsimMachine &m, const std::string &path, std::string &err);

// Adds an interrupt source by name (empty: the core's timer flag).
bool ksim_irq_source(KsimMachine &m, const std::string &name, KsimIrqSrc &src, std::string &err);
// Decodes program memory again after it was changed.
void ksim_predecode(KsimMachine &m);
void ksim_predecode_range(KsimMachine &m, size_t lo, size_t hi);
// Erases program memory (all ones) and the configuration bytes.
void ksim_clear_program(KsimMachine &m);

// Power-on (RAM to the fill pattern, then reset), reset (RAM kept) and run.
void ksim_power_on(KsimMachine &m);
void ksim_reset(KsimMachine &m);
int ksim_step(KsimMachine &m); // one instruction; KSIM_RUNNING or a stop
int ksim_run(KsimMachine &m);

// The EEPROM model: set up from the chip (ksim_init), its image taken from
// the loaded hex's EEPROM range (the loaders), a write finished once its
// time is up (the run loop). EEPROM addresses are byte numbers; a symbol
// or address inside the chip's EEPROM hex range is taken relative to it.
void ksim_ee_init(KsimMachine &m);
void ksim_ee_load(KsimMachine &m);
void ksim_ee_tick(KsimMachine &m);
// A write in progress completed at once: the program has ended (sleep, or
// a jump to itself), and a write that was started completes on the chip.
void ksim_ee_finish(KsimMachine &m);
bool ksim_ee_addr(const KsimMachine &m, uint32_t a, uint32_t &byte);

// Data access by address (banked address on 12/14-bit cores, the full
// address on the 18-series); no side effects.
uint8_t ksim_peek(const KsimMachine &m, uint32_t addr);
void ksim_poke(KsimMachine &m, uint32_t addr, uint8_t v);
bool ksim_symbol(const KsimMachine &m, const std::string &name, uint32_t &addr);
uint64_t ksim_read_sym(const KsimMachine &m, const std::string &name, unsigned size);
uint8_t ksim_status(const KsimMachine &m);
void ksim_set_status(KsimMachine &m, uint8_t v);

// Disassembly of the instruction at a program address in the assembler's
// syntax; words used in *nwords.
std::string ksim_disasm(const KsimMachine &m, uint32_t addr, unsigned *nwords);
