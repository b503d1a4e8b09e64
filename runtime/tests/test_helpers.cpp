// The run-time helpers in the simulator: for each helper a harness program
// calls it by its C name with two global operands and stores the result;
// the program is compiled by the staged chain with the staged library,
// loaded once, and run for every case of the helper's table (written by
// cases.py): reset, run to _main, write the operands, run to the sleep
// after main, read the result. On K14M1 and on K14M4 (where the harness's
// own objects fill banks 0-2, so the helper's frame lies in bank 3), with
// RAM filled with 0x00 and with 0xA5.
#include "../../common/tests/run_program.h"
#include "ksim.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kStage = QV_STAGE_DIR;
const std::string kSource = QV_SOURCE_DIR;
const std::string kBuild = QV_BUILD_DIR;
const std::string kChips = kSource + "/codegen/tests/chips";
const std::string kBin = kStage + "/kor/bin/";
const std::string kLib = kStage + "/kor/lib/kor1x-intlib-qrx-d24-f24-sz.lpp";

struct Helper {
  const char *name; // the C name's tail: "awdiv" is __awdiv (___awdiv)
  const char *op;
  unsigned size;
  bool isSigned;
};
const Helper kHelpers[] = {
    {"bmul", "mul", 1, false},  {"wmul", "mul", 2, false},  {"lmul", "mul", 4, false},
    {"omul", "mul", 8, false},  {"lbdiv", "div", 1, false}, {"abdiv", "div", 1, true},
    {"lbmod", "mod", 1, false}, {"abmod", "mod", 1, true},  {"lwdiv", "div", 2, false},
    {"awdiv", "div", 2, true},  {"lwmod", "mod", 2, false}, {"awmod", "mod", 2, true},
    {"lldiv", "div", 4, false}, {"aldiv", "div", 4, true},  {"llmod", "mod", 4, false},
    {"almod", "mod", 4, true},  {"lodiv", "div", 8, false}, {"aodiv", "div", 8, true},
    {"lomod", "mod", 8, false}, {"aomod", "mod", 8, true},  {"tmul", "mul", 3, false},
    {"ltdiv", "div", 3, false}, {"atdiv", "div", 3, true},  {"ltmod", "mod", 3, false},
    {"atmod", "mod", 3, true},
};

const char *ctype(unsigned size, bool isSigned) {
  static const char *const u[] = {
      "", "unsigned char", "unsigned int", "", "unsigned long", "", "", "", "unsigned long long"};
  static const char *const s[] = {"", "signed char", "int", "", "long", "", "", "", "long long"};
  return isSigned ? s[size] : u[size];
}

std::string sanitizerRandom() {
  // Fewer random pairs in the sanitizer trees, whose simulator is slower.
#if defined(__SANITIZE_ADDRESS__)
  return "100";
#else
  return "800";
#endif
}

struct Built {
  std::string dir, hex, sym, err;
};

RunResult run(const std::vector<std::string> &argv, const std::string &cwd) {
  RunSpec s;
  s.argv = argv;
  s.cwd = cwd;
  return qvtest_runSpec(s);
}

std::vector<std::string> words(const std::string &path) {
  std::vector<std::string> out;
  std::istringstream in(qvtest_readFile(path));
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

Built buildIn(const std::string &dir, const std::string &chip, const std::string &csrc,
              const std::string &p1, const std::vector<std::string> &genWords,
              const std::string &lib);

// The harness program of helper h on chip, built through the staged chain.
Built build(const Helper &h, const std::string &chip) {
  std::string dir = kBuild + "/runtime/tests/work/" + h.name + "_" + chip;
  const char *t = h.size == 3 ? "long" : ctype(h.size, h.isSigned);
  std::string src =
      std::string(t) + " hx, hy, hr;\nextern " + t + " __" + h.name + "(" + t + ", " + t + ");\n";
  if (chip == "K14M4") // banks 0-2 taken by the harness's own objects
    for (int k = 0; k < 3; k++)
      src += "unsigned char fill" + std::to_string(k) + "[80];\n";
  src += "void main(void) {\n";
  src += "  hr = __" + std::string(h.name) + "(hx, hy);\n}\n";
  std::string p;
  if (h.size == 3) {
    // No 3-byte type in C: the harness program is written as p-code.
    std::string t = h.isSigned ? "m" : "um";
    p = "Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_2.40 ]\n\"1 h.c\n";
    if (chip == "K14M4")
      for (int k = 0; k < 3; k++)
        p += "[v _fill" + std::to_string(k) + " `uc 80 E ]\n";
    for (const char *v : {"_hx", "_hy", "_hr"})
      p += std::string("[v ") + v + " `" + t + " 1 E ]\n";
    p += "[v ___" + std::string(h.name) + " `(" + t + " 0 E`" + t + "`" + t + " ]\n";
    p += "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e = _hr ( ___" + std::string(h.name) +
         " , (. _hx (. _hy ]\n[e :UE 1 ]\n}\n";
  }
  return buildIn(dir, chip, src, p, {}, kLib);
}

// A harness program built in dir through the staged chain: from C source,
// or from p-code when p1 is not empty; genWords are added to qvgen's, and
// lib is the library variant it links.
Built buildIn(const std::string &dir, const std::string &chip, const std::string &csrc,
              const std::string &p1, const std::vector<std::string> &genWords,
              const std::string &lib) {
  Built b;
  b.dir = dir;
  std::string cmd = "rm -rf '" + b.dir + "' && mkdir -p '" + b.dir + "'";
  if (system(cmd.c_str()) != 0) return b.err = "mkdir", b;
  std::string low = chip == "K14M1" ? "k14m1" : chip == "K14M4" ? "k14m4" : "k14p4";
  std::string db = kChips + "/k14m.ini";
  std::vector<std::vector<std::string>> steps = {
      {kBin + "qvpre", "-D_KOR14", "-D__KOR14", "h.c", "h.pre"},
      {kBin + "qvfront", "h.pre", "h.p1"},
      {kBuild + "/codegen/tests/support/mdtool", "new", "h.md"}};
  qvtest_writeFile(b.dir + "/h.c", csrc);
  if (!p1.empty()) {
    qvtest_writeFile(b.dir + "/h.p1", p1);
    steps.erase(steps.begin(), steps.begin() + 2);
  }
  std::vector<std::string> gen = {kBin + "qvgen", "-C" + db};
  for (const std::string &w : words(kChips + "/" + low + ".pms"))
    gen.push_back(w);
  for (const char *w : {"--md=h.md", "--runtime=init", "--runtime=clear", "--ll=3"})
    gen.push_back(w);
  gen.push_back("--cgen_inc=" + kChips);
  gen.insert(gen.end(), genWords.begin(), genWords.end());
  // The staged library after the program: its scan brings in the helper
  // (and the unsigned one a signed helper calls).
  gen.push_back("-Ah.as");
  gen.push_back("h.p1");
  gen.push_back(lib);
  steps.push_back(gen);
  steps.push_back({kBin + "qvasm", "-C" + db, "--chip=" + chip, "-oh.obj", "h.as"});
  steps.push_back({kBin + "qvasm", "-C" + db, "--chip=" + chip, "-ostartup.obj",
                   kSource + "/codegen/tests/startup/startup14.as"});
  std::vector<std::string> link = {kBin + "qvbind"};
  for (const std::string &w : words(kChips + "/" + low + ".lnk"))
    link.push_back(w);
  for (const std::string &w : words(kSource + "/codegen/tests/startup/startup14.lnk"))
    link.push_back(w);
  for (const char *w : {"-H+h.sym", "-Mh.map", "-Oh.lnk", "startup.obj", "h.obj"})
    link.push_back(w);
  steps.push_back(link);
  steps.push_back({kBin + "qvimage", "h.lnk", "h.hex"});
  for (const auto &s : steps) {
    RunResult r = run(s, b.dir);
    if (r.status != 0) return b.err = s[0] + ": " + r.err + r.out, b;
  }
  b.hex = b.dir + "/h.hex";
  b.sym = b.dir + "/h.sym";
  return b;
}

struct Case {
  uint64_t x, y, e;
};
std::vector<Case> cases(const Helper &h) {
  RunResult r = run({QV_PYTHON_EXE, kSource + "/runtime/tests/cases.py", h.op,
                     std::to_string(h.size), h.isSigned ? "1" : "0", sanitizerRandom()},
                    "");
  std::vector<Case> out;
  std::istringstream in(r.out);
  Case c;
  while (in >> c.x >> c.y >> c.e)
    out.push_back(c);
  return out;
}

void poke(KsimMachine &m, uint32_t addr, uint64_t v, unsigned size) {
  for (unsigned i = 0; i < size; i++)
    ksim_poke(m, addr + i, (uint8_t)(v >> (8 * i)));
}

// Runs every case of h on chip with both RAM fills; the failures, each
// with its case.
std::string runHelper(const Helper &h, const std::string &chip) {
  Built b = build(h, chip);
  if (!b.err.empty()) return "build: " + b.err;
  std::vector<Case> table = cases(h);
  if (table.size() < 50) return "no case table";
  KsimChip kc;
  KsimMachine m;
  std::string err;
  if (!ksim_chip_read(kChips + "/k14m.ini", chip, kc, err) || !ksim_init(m, KSIM_M14, kc, err) ||
      !ksim_load_hex(m, b.hex, err) || !ksim_load_symbols(m, b.sym, err))
    return "ksim: " + err;
  uint32_t mainAt, hx, hy, hr;
  if (!ksim_symbol(m, "_main", mainAt) || !ksim_symbol(m, "_hx", hx) ||
      !ksim_symbol(m, "_hy", hy) || !ksim_symbol(m, "_hr", hr))
    return "symbols missing";
  std::ostringstream fails;
  unsigned nfail = 0;
  for (uint8_t fill : {0x00, 0xA5}) {
    m.ram_fill = fill;
    for (const Case &c : table) {
      ksim_power_on(m);
      m.stop_at = {mainAt};
      m.max_steps = 10000000;
      m.steps = 0;
      if (ksim_run(m) != KSIM_STOPAT || m.pc != mainAt) return "did not reach _main";
      poke(m, hx, c.x, h.size);
      poke(m, hy, c.y, h.size);
      m.stop_at.clear();
      m.stop = KSIM_RUNNING;
      int st = ksim_run(m);
      uint64_t got = ksim_read_sym(m, "_hr", h.size);
      if (st != KSIM_SLEEP || got != c.e) {
        if (nfail++ < 10)
          fails << h.name << " " << chip << " fill " << (int)fill << ": " << c.x << ", " << c.y
                << " gave " << got << " (stop " << st << "), expected " << c.e << "\n";
      }
    }
  }
  if (nfail) fails << nfail << " cases failed\n";
  return fails.str();
}

class Helpers : public ::testing::TestWithParam<Helper> {};

TEST_P(Helpers, EveryCaseOnBothChips) {
  struct stat st;
  for (const std::string &p : {kLib, kBin + "qvgen", kBin + "qvasm", kBin + "qvbind",
                               kBin + "qvimage", kBuild + "/codegen/tests/support/mdtool"})
    if (stat(p.c_str(), &st) != 0) GTEST_SKIP() << p << " is not built here";
  for (const char *chip : {"K14M1", "K14M4"})
    EXPECT_EQ(runHelper(GetParam(), chip), "") << chip;
}

INSTANTIATE_TEST_SUITE_P(Runtime, Helpers, ::testing::ValuesIn(kHelpers),
                         [](const ::testing::TestParamInfo<Helper> &i) {
                           return std::string(i.param.name);
                         });

// The floating-point helpers, through the operators and conversions of a
// harness program (fpcases.py writes it and its case table: edge operands
// of each width and seeded random ones, expected from the host's IEEE
// single), at 3 bytes and at 4 (-MIEEE_FLT -MIEEE_DBL, with that library
// variant), on K14M4 with both RAM fills.
struct FloatGroup {
  const char *name; // fpcases.py's group
  unsigned width;
};
const FloatGroup kFloatGroups[] = {
    {"add", 3},     {"add", 4},     {"mul", 3},      {"mul", 4},     {"div", 3},   {"div", 4},
    {"neg", 3},     {"neg", 4},     {"cmp", 3},      {"cmp", 4},     {"toint", 3}, {"toint", 4},
    {"fromint", 3}, {"fromint", 4}, {"fromwide", 3}, {"fromwide", 4}};

struct Slot {
  std::string name;
  unsigned size;
};
struct FloatTable {
  std::string src;
  std::vector<Slot> operands, results;
  std::vector<std::vector<std::string>> rows; // operands, then results ("N": a NaN)
};

std::vector<Slot> slots(std::istringstream &line) {
  std::vector<Slot> out;
  for (std::string w; line >> w;) {
    size_t c = w.find(':');
    out.push_back({w.substr(0, c), (unsigned)std::stoul(w.substr(c + 1))});
  }
  return out;
}

FloatTable floatTable(const FloatGroup &g) {
  // Fewer random operands in the sanitizer trees, as for the integers.
  std::string nrandom = sanitizerRandom() == "800" ? "300" : "40";
  RunResult r = run({QV_PYTHON_EXE, kSource + "/runtime/tests/fpcases.py", g.name,
                     std::to_string(g.width), nrandom},
                    "");
  FloatTable t;
  std::istringstream in(r.out);
  std::string l;
  bool inSource = false;
  while (std::getline(in, l)) {
    std::istringstream line(l);
    std::string head;
    line >> head;
    if (inSource) {
      if (l == "end")
        inSource = false;
      else
        t.src += l + "\n";
    } else if (l == "source") {
      inSource = true;
    } else if (head == "operands") {
      t.operands = slots(line);
    } else if (head == "results") {
      t.results = slots(line);
    } else if (!l.empty()) {
      std::vector<std::string> row(1, head);
      for (std::string w; line >> w;)
        row.push_back(w);
      t.rows.push_back(row);
    }
  }
  return t;
}

bool isNan(uint64_t v, unsigned width) {
  uint64_t exp = width == 3 ? 0x7F8000 : 0x7F800000, man = width == 3 ? 0x7FFF : 0x7FFFFF;
  return (v & exp) == exp && (v & man) != 0;
}

std::string runFloatGroup(const FloatGroup &g, const std::string &chip) {
  FloatTable t = floatTable(g);
  if (t.rows.size() < 50 || t.operands.empty() || t.results.empty()) return "no case table";
  std::string tag = std::string(g.name) + std::to_string(g.width);
  std::vector<std::string> gen;
  std::string lib = kLib;
  if (g.width == 4) {
    gen = {"-MIEEE_FLT", "-MIEEE_DBL"};
    lib = kStage + "/kor/lib/kor1x-intlib-qrx-d32-f32-sz.lpp";
  }
  Built b =
      buildIn(kBuild + "/runtime/tests/work/fp" + tag + "_" + chip, chip, t.src, "", gen, lib);
  if (!b.err.empty()) return "build: " + b.err;
  KsimChip kc;
  KsimMachine m;
  std::string err;
  if (!ksim_chip_read(kChips + "/k14m.ini", chip, kc, err) || !ksim_init(m, KSIM_M14, kc, err) ||
      !ksim_load_hex(m, b.hex, err) || !ksim_load_symbols(m, b.sym, err))
    return "ksim: " + err;
  uint32_t mainAt;
  std::vector<uint32_t> at;
  if (!ksim_symbol(m, "_main", mainAt)) return "no _main";
  for (const Slot &s : t.operands) {
    at.push_back(0);
    if (!ksim_symbol(m, "_" + s.name, at.back())) return "no _" + s.name;
  }
  std::ostringstream fails;
  unsigned nfail = 0;
  for (uint8_t fill : {0x00, 0xA5}) {
    m.ram_fill = fill;
    for (const std::vector<std::string> &row : t.rows) {
      if (row.size() != t.operands.size() + t.results.size()) return "bad case line";
      ksim_power_on(m);
      m.stop_at = {mainAt};
      m.max_steps = 10000000;
      m.steps = 0;
      if (ksim_run(m) != KSIM_STOPAT || m.pc != mainAt) return "did not reach _main";
      for (size_t i = 0; i < t.operands.size(); i++)
        poke(m, at[i], std::stoull(row[i]), t.operands[i].size);
      m.stop_at.clear();
      m.stop = KSIM_RUNNING;
      int st = ksim_run(m);
      for (size_t k = 0; k < t.results.size(); k++) {
        const Slot &r = t.results[k];
        const std::string &want = row[t.operands.size() + k];
        uint64_t got = ksim_read_sym(m, "_" + r.name, r.size);
        bool ok = st == KSIM_SLEEP && (want == "N" ? isNan(got, r.size) : got == std::stoull(want));
        if (!ok && nfail++ < 10) {
          fails << tag << " " << chip << " fill " << (int)fill << ":";
          for (size_t i = 0; i < t.operands.size(); i++)
            fails << " 0x" << std::hex << std::stoull(row[i]) << std::dec;
          fails << ": " << r.name << " = 0x" << std::hex << got << " (stop " << std::dec << st
                << "), expected " << want << "\n";
        }
      }
    }
  }
  if (nfail) fails << nfail << " results differ\n";
  return fails.str();
}

class FloatHelpers : public ::testing::TestWithParam<FloatGroup> {};

TEST_P(FloatHelpers, EveryCaseOnK14M4) {
  struct stat st;
  for (const std::string &p : {kLib, kBin + "qvgen", kBin + "qvasm", kBin + "qvbind",
                               kBin + "qvimage", kBuild + "/codegen/tests/support/mdtool"})
    if (stat(p.c_str(), &st) != 0) GTEST_SKIP() << p << " is not built here";
  EXPECT_EQ(runFloatGroup(GetParam(), "K14M4"), "");
}

INSTANTIATE_TEST_SUITE_P(Runtime, FloatHelpers, ::testing::ValuesIn(kFloatGroups),
                         [](const ::testing::TestParamInfo<FloatGroup> &i) {
                           return std::string(i.param.name) + std::to_string(i.param.width);
                         });

} // namespace
