// ksim command line: load a program, run it, check the expectations.
// Exit statuses: 0 clean stop with the expectations met, 1 mismatch,
// 2 step or cycle limit, 3 illegal or unsupported word, 4 stack fault,
// 5 load error or bad command line.
#include "ksim.h"
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

static void usage() {
  fprintf(stderr, "usage: ksim --core b12|m14|e14|k18 --chip FILE [--device NAME]\n"
                  "            [--hex FILE] [--words FILE] [--obj FILE] [--sym FILE]\n"
                  "            [--expect [eeprom:]SYM[:SIZE]=VALUE]... [--stop-at SYM]\n"
                  "            [--max-steps N] [--max-cycles N] [--irq-at CYCLE[:SRC]]...\n"
                  "            [--strict] [--ram-fill BYTE] [--xinst] [--legacy-vectors]\n"
                  "            [--trace]\n"
                  "            [--dump json] [--disasm]\n");
}

// Returns the load-error status as well as printing, so that main can leave with a plain return of
// this call. All its uses in main come before the run starts.
static int load_error(const std::string &msg) {
  fprintf(stderr, "ksim: %s\n", msg.c_str());
  return KSIM_LOADERR;
}

// A non-negative number that fits 64 bits (strtoull alone would take
// "-1" and saturate on overflow).
static bool parse_num(const char *s, uint64_t &v) {
  // The empty string is refused here as well, since strtoull would take it as 0 with nothing left
  // over. With base 0 below, "0x20" and "040" both give 32, while "12ab" fails because the end
  // pointer stops at the "a".
  if (!*s || *s == '-' || *s == '+' || isspace((unsigned char)*s)) return false;
  char *end;
  errno = 0;
  v = strtoull(s, &end, 0);
  return *end == 0 && errno == 0;
}

// SYM or a number: a symbol's address, or the number itself.
static bool resolve(const KsimMachine &m, const std::string &s, uint32_t &a) {
  // The symbol table is asked first, so a loaded symbol wins over a number of the same spelling.
  if (ksim_symbol(m, s, a)) return true;
  uint64_t v;
  if (parse_num(s.c_str(), v)) {
    a = (uint32_t)v;
    return true;
  }
  return false;
}

// One parsed --expect option. "eeprom:cnt:2=0x1234" gives sym "cnt", size 2, value 0x1234 and ee
// set. The address isn't kept; it is looked up again after the run.
struct Expect {
  std::string sym;
  unsigned size;
  uint64_t value;
  bool ee; // an EEPROM address or symbol
};

// The value of an expectation's bytes, lowest first (EEPROM bytes past
// the end read as erased).
static uint64_t expect_value(const KsimMachine &m, const Expect &x, uint32_t a) {
  uint64_t v = 0;
  for (unsigned i = 0; i < x.size; i++) {
    uint8_t b = !x.ee ? ksim_peek(m, a + i) : a + i < m.ee.mem.size() ? m.ee.mem[a + i] : 0xFF;
    // The byte is widened before the shift because i can reach 7, and a shift by 56 needs 64 bits.
    // Bytes 0x34 and 0x12 at a and a + 1 give 0x1234.
    v |= (uint64_t)b << (8 * i);
  }
  return v;
}

static void dump_json(const KsimMachine &m, int status) {
  printf("{\n  \"core\": \"%s\",\n  \"chip\": \"%s\",\n  \"status\": %d,\n"
         "  \"reason\": \"%s\",\n  \"pc\": %u,\n  \"w\": %u,\n  \"status_reg\": %u,\n"
         "  \"cycles\": %llu,\n  \"steps\": %llu,\n  \"max_stack\": %u,\n",
         ksim_core_name(m.core), m.chip.name.c_str(), status, m.stop_reason.c_str(), (unsigned)m.pc,
         m.w, ksim_status(m), (unsigned long long)m.cycles, (unsigned long long)m.steps,
         m.max_depth);
  printf("  \"symbols\": {");
  bool first = true;
  for (const auto &s : m.syms) {
    printf("%s\n    \"%s\": %u", first ? "" : ",", s.first.c_str(), s.second);
    first = false;
  }
  printf("\n  },\n  \"ram\": {");
  first = true;
  for (uint32_t a = 0; a < m.dmap.size(); a++) {
    // Only addresses that map to themselves are printed. A mirror maps to another address and an
    // unimplemented one to -1, so each byte of memory appears once.
    if (m.dmap[a] != (int32_t)a) continue;
    printf("%s\n    \"0x%X\": %u", first ? "" : ",", a, ksim_peek(m, a));
    first = false;
  }
  printf("\n  }");
  if (m.ee.present) {
    printf(",\n  \"eeprom_writes\": %llu,\n  \"eeprom_bad\": %llu,\n  \"eeprom\": {",
           (unsigned long long)m.ee.writes, (unsigned long long)m.ee.bad);
    for (size_t a = 0; a < m.ee.mem.size(); a++)
      printf("%s\n    \"0x%X\": %u", a ? "," : "", (unsigned)a, m.ee.mem[a]);
    printf("\n  }");
  }
  printf("\n}\n");
}

int main(int argc, char **argv) {
  std::string core_name, chip_path, device, sym_path, stop_at, dump;
  // Program files in command-line order, each with a letter for its kind. The order matters: where
  // two files cover the same word, the later one overwrites it.
  std::vector<std::pair<char, std::string>> loads;
  std::vector<std::string> expects, irqs;
  bool strict = false, xinst = false, trace = false, disasm = false, legacy = false;
  uint64_t max_steps = 100000000, max_cycles = 0, fill = 0;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    // Takes the argument after the current option and moves i past it, so the loop doesn't see the
    // value as an option. False when the command line ends first.
    auto val = [&](std::string &out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    if (a == "--core")
      ok = val(core_name);
    else if (a == "--chip")
      ok = val(chip_path);
    else if (a == "--device")
      ok = val(device);
    else if (a == "--hex" || a == "--words" || a == "--obj") {
      ok = val(v);
      // The character after the two dashes, 'h', 'w' or 'o', selects the loader below. A new
      // program option needs a letter of its own.
      loads.push_back({a[2], v});
    } else if (a == "--sym")
      ok = val(sym_path);
    else if (a == "--expect") {
      ok = val(v);
      expects.push_back(v);
    } else if (a == "--stop-at")
      ok = val(stop_at);
    else if (a == "--irq-at") {
      ok = val(v);
      irqs.push_back(v);
    } else if (a == "--max-steps")
      ok = val(v) && parse_num(v.c_str(), max_steps);
    else if (a == "--max-cycles")
      ok = val(v) && parse_num(v.c_str(), max_cycles);
    else if (a == "--ram-fill")
      ok = val(v) && parse_num(v.c_str(), fill) && fill < 256;
    else if (a == "--strict")
      strict = true;
    else if (a == "--xinst")
      xinst = true;
    else if (a == "--legacy-vectors")
      legacy = true;
    else if (a == "--trace")
      trace = true;
    else if (a == "--disasm")
      disasm = true;
    else if (a == "--dump")
      ok = val(dump) && dump == "json";
    else
      ok = false;
    if (!ok) {
      usage();
      return load_error("bad option " + a);
    }
  }
  int core = ksim_core_by_name(core_name);
  if (core < 0) return load_error("unknown core \"" + core_name + "\"");
  if (chip_path.empty()) return load_error("no chip file given");
  KsimChip chip;
  std::string err;
  if (!ksim_chip_read(chip_path, device, chip, err)) return load_error(err);
  KsimMachine m;
  // Set before ksim_init, which already hands xinst to the decoder when it fills the erased
  // program memory.
  m.xinst = xinst;
  m.legacy_vectors = legacy;
  m.strict = strict;
  m.ram_fill = (uint8_t)fill;
  if (!ksim_init(m, (KsimCore)core, chip, err)) return load_error(err);
  if (loads.empty()) return load_error("no program given");
  for (const auto &l : loads) {
    bool ok = l.first == 'h'   ? ksim_load_hex(m, l.second, err)
              : l.first == 'w' ? ksim_load_wordfile(m, l.second, err)
                               : ksim_load_object(m, l.second, err);
    if (!ok) return load_error(err);
  }
  // Symbols have to be in place before the expectations and the stop address below are resolved.
  if (!sym_path.empty() && !ksim_load_symbols(m, sym_path, err)) return load_error(err);

  if (disasm) {
    for (uint32_t wi = 0; wi < m.prog.size();) {
      if (!m.loaded[wi]) {
        wi++;
        continue;
      }
      unsigned nw;
      // On the 18-series program addresses count bytes, so word 4 is listed at address 8.
      uint32_t addr = core == KSIM_K18 ? wi * 2 : wi;
      std::string t = ksim_disasm(m, addr, &nw);
      printf("%06X  %04X  %s\n", addr, m.prog[wi], t.c_str());
      // Steps over the operand words of a long instruction, so they aren't listed as instructions
      // themselves. A count of 0 is taken as 1 to keep the loop moving.
      wi += nw ? nw : 1;
    }
    return 0;
  }

  std::vector<Expect> exp;
  for (const std::string &e : expects) {
    size_t eq = e.find('=');
    // Without a "=" eq is npos and the whole text lands in sym; the test further down then rejects
    // the option.
    Expect x{e.substr(0, eq), 1, 0, false};
    if (x.sym.rfind("eeprom:", 0) == 0) {
      x.ee = true;
      // Removes the 7 characters of the prefix. This must precede the search for the size, or the
      // prefix's own colon would be taken as the separator.
      x.sym.erase(0, 7);
    }
    uint64_t n;
    if (eq == std::string::npos || !parse_num(e.c_str() + eq + 1, x.value))
      return load_error("bad expectation \"" + e + "\"");
    size_t colon = x.sym.find(':');
    if (colon != std::string::npos) {
      // At most 8 bytes, as the value is compared in 64 bits.
      if (!parse_num(x.sym.c_str() + colon + 1, n) || n < 1 || n > 8)
        return load_error("bad expectation size in \"" + e + "\"");
      x.size = (unsigned)n;
      x.sym.resize(colon);
    }
    uint32_t addr;
    // Resolved here only so that an unknown name is reported before the run; the address is
    // dropped.
    if (!resolve(m, x.sym, addr)) return load_error("unknown symbol " + x.sym);
    if (x.ee && !ksim_ee_addr(m, addr, addr))
      return load_error("no EEPROM address " + x.sym + " on this chip");
    exp.push_back(x);
  }
  if (!stop_at.empty()) {
    uint32_t a;
    if (!resolve(m, stop_at, a)) return load_error("unknown symbol " + stop_at);
    m.stop_at.push_back(a);
  }
  for (const std::string &q : irqs) {
    size_t colon = q.find(':');
    uint64_t cyc;
    // With no colon, substr takes the whole option as the cycle number, and the empty source name
    // selects the timer flag.
    if (!parse_num(q.substr(0, colon).c_str(), cyc))
      return load_error("bad --irq-at \"" + q + "\"");
    KsimIrqSrc src;
    std::string name = colon == std::string::npos ? "" : q.substr(colon + 1);
    if (!ksim_irq_source(m, name, src, err)) return load_error(err);
    // m.irqs and m.irq_src run in parallel: raise_irqs pairs them by index, so both must grow
    // together.
    m.irqs.push_back({cyc, name, false});
    m.irq_src.push_back(src);
  }
  m.max_steps = max_steps;
  m.max_cycles = max_cycles;
  if (trace) m.trace = stdout;
  // Comes after the interrupts are queued, because the reset inside it works out the first due
  // cycle from m.irqs.
  ksim_power_on(m);
  int status = ksim_run(m);
  printf("ksim: %s at 0x%X after %llu cycles, %llu steps, max stack depth %u\n",
         m.stop_reason.c_str(), (unsigned)m.pc, (unsigned long long)m.cycles,
         (unsigned long long)m.steps, m.max_depth);
  if (m.ee.bad)
    printf("ksim: %llu EEPROM accesses refused by the protocol\n", (unsigned long long)m.ee.bad);
  for (const std::string &r : m.strict_reports)
    printf("ksim: strict: %s\n", r.c_str());
  // Sleep and stop-at both have status 0. After a limit, an illegal word or a stack fault the
  // expectations aren't checked and that status is returned.
  if (status == 0) {
    for (const Expect &x : exp) {
      uint32_t a;
      // The results are ignored here because the same lookups succeeded before the run.
      resolve(m, x.sym, a);
      if (x.ee) ksim_ee_addr(m, a, a);
      uint64_t v = expect_value(m, x, a);
      // Size 8 is a case of its own, since shifting a 64-bit value by 64 is undefined. Size 2
      // gives 0xFFFF. The expected value is cut with the same mask, so 0x1FF with size 1 is
      // compared as 0xFF.
      uint64_t mask = x.size == 8 ? ~0ull : (1ull << (8 * x.size)) - 1;
      if (v != (x.value & mask)) {
        printf("ksim: mismatch: %s%s:%u = 0x%llX, expected 0x%llX\n", x.ee ? "eeprom:" : "",
               x.sym.c_str(), x.size, (unsigned long long)v, (unsigned long long)(x.value & mask));
        status = 1;
      }
    }
    if (!m.strict_reports.empty()) status = 1;
  }
  // Dumped last, so that the "status" in the JSON equals the exit status, mismatches included.
  if (!dump.empty()) dump_json(m, status);
  return status;
}
