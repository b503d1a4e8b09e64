// The writer's programs assembled by qvasm, linked by qvbind with the
// start-up stub of their core, and run in the simulator: initialised and
// cleared objects hold their values under either RAM fill.
#include "cgtest.h"
#include "support/writer_driver.cpp"
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string chipsDir() {
  return wd_chipsDir();
}
std::string stubFor(const std::string &core) {
  return std::string(QV_SOURCE_DIR) + "/codegen/tests/startup/startup" + core + ".as";
}
std::string bin(const std::string &p) {
  return cg_stage() + "/kor/bin/" + p;
}
// The simulator is built beside the stage: <build>/tools/ksim/ksim.
std::string ksim() {
  return cg_stage() + "/../../../tools/ksim/ksim";
}

std::vector<std::string> fileWords(const std::string &path) {
  std::vector<std::string> w;
  std::string text = qvtest_readFile(path), line;
  for (char c : text + "\n") {
    if (c == '\n') {
      if (!line.empty()) w.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return w;
}

// The placement of every psect the assembly declares: by its class, the
// reset vector at 0 and the interrupt entry at 4.
std::vector<std::string> placements(const std::string &as) {
  std::vector<std::string> p = {"-Preset_vec=0"};
  size_t pos = 0;
  while ((pos = as.find("psect", pos)) != std::string::npos) {
    size_t e = as.find('\n', pos);
    std::string line = as.substr(pos, e - pos);
    pos = e;
    size_t c = line.find("class=");
    // Local psects are placed by their class.
    if (c == std::string::npos || line.find(",local,") != std::string::npos) continue;
    std::string name = line.substr(6, line.find(',') - 6);
    while (!name.empty() && (name[0] == '\t' || name[0] == ' '))
      name.erase(0, 1);
    std::string cls = line.substr(c + 6, line.find(',', c) - c - 6);
    std::string opt = name == "intentry" ? "-Pintentry=4" : "-P" + name + "=" + cls;
    bool seen = false;
    for (const std::string &q : p)
      seen |= q.compare(0, name.size() + 3, "-P" + name + "=") == 0;
    if (!seen) p.push_back(opt);
  }
  return p;
}

struct Built {
  bool ok = false;
  std::string dir, as, messages;
};

// Assembles b.dir/prog.as with the stub of the core and links them; byClass
// places every psect the assembly declares by its class.
void link(Built &b, const std::string &chip, const std::string &core, bool byClass = true) {
  std::string lower = chip;
  for (char &c : lower)
    c = (char)tolower((unsigned char)c);
  std::string asPath = b.dir + "/prog.as";
  std::string chipArg = "--chip=" + chip, db = "-C" + chipsDir() + "/k14m.ini";
  RunResult a = qvtest_run({bin("qvasm"), chipArg, db, "-o" + b.dir + "/prog.obj", asPath});
  RunResult s = qvtest_run({bin("qvasm"), chipArg, db, "-o" + b.dir + "/stub.obj", stubFor(core)});
  b.messages += a.out + a.err + s.out + s.err;
  if (a.status || s.status) return;
  std::vector<std::string> link = {bin("qvbind")};
  for (const std::string &w : fileWords(chipsDir() + "/" + lower + ".lnk"))
    link.push_back(w);
  // Compiled C is placed as the end-to-end harness places it: the stub's
  // own placements, the rest by class.
  std::vector<std::string> place =
      byClass ? placements(b.as + qvtest_readFile(stubFor(core)))
              : fileWords(std::string(QV_SOURCE_DIR) + "/codegen/tests/startup/startup" + core +
                          ".lnk");
  for (const std::string &w : place)
    if (w[0] != '#') link.push_back(w);
  link.insert(link.end(), {"-H+" + b.dir + "/prog.sym", "-O" + b.dir + "/prog.lnk",
                           b.dir + "/stub.obj", b.dir + "/prog.obj"});
  RunResult l = qvtest_run(link);
  b.messages += l.out + l.err;
  if (l.status) return;
  // The simulator loads the image qvimage makes of the linked object.
  RunResult h = qvtest_run({bin("qvimage"), b.dir + "/prog.lnk", b.dir + "/prog.hex"});
  b.messages += h.out + h.err;
  b.ok = h.status == 0;
}

// Compiles the program for the chip, assembles it with the stub and links.
Built build(const std::string &chip, const std::string &core, const std::string &pcode,
            const std::vector<std::string> &extra = {}) {
  Built b;
  b.dir = qvtest_tempDir();
  wd_options o = wd_chip(chip, extra);
  o.pcode = pcode;
  std::string asPath = b.dir + "/prog.as";
  FILE *out = fopen(asPath.c_str(), "w");
  bool compiled = wd_compile(o, out);
  fclose(out);
  b.as = qvtest_readFile(asPath);
  if (!compiled) {
    b.messages = "compile failed";
    return b;
  }
  link(b, chip, core);
  return b;
}

// The address of a symbol in the linked program's symbol file (lines
// "name hexaddress ..."); -1 when it is not there.
long symAddress(const Built &b, const std::string &name) {
  std::string text = qvtest_readFile(b.dir + "/prog.sym");
  size_t at = text.find("\n" + name + " ");
  if (at == std::string::npos) return text.compare(0, name.size() + 1, name + " ") ? -1 : 0;
  return strtol(text.c_str() + at + name.size() + 2, nullptr, 16);
}

RunResult simulate(const Built &b, const std::string &kcore, const std::string &chip,
                   const std::string &fill, const std::vector<std::string> &expects) {
  std::vector<std::string> argv = {ksim(),
                                   "--core",
                                   kcore,
                                   "--chip",
                                   chipsDir() + "/k14m.ini",
                                   "--device",
                                   chip,
                                   "--hex",
                                   b.dir + "/prog.hex",
                                   "--sym",
                                   b.dir + "/prog.sym",
                                   "--stop-at",
                                   "start",
                                   "--ram-fill",
                                   fill};
  for (const std::string &e : expects) {
    argv.push_back("--expect");
    argv.push_back(e);
  }
  return qvtest_run(argv);
}

const char *const kSum = "\"1 t.c\n"
                         "[v _a `uc 1 E ]\n[i _a -> 3 `uc ]\n"
                         "[v _b `uc 1 E ]\n[i _b -> 4 `uc ]\n"
                         "[v _r `uc 1 E ]\n"
                         "[v _main `(v 1 E ]\n{\n[e :U _main ]\n"
                         "[; <\" banksel _a \">\n"
                         "[; <\" movf (_a)&07Fh,w \">\n"
                         "[; <\" addwf (_b)&07Fh,w \">\n"
                         "[; <\" banksel _r \">\n"
                         "[; <\" movwf (_r)&07Fh \">\n"
                         "[e :UE 1 ]\n}\n";
} // namespace

// Objects of every space a chip has: initialised and cleared bytes in each
// bank (bank qualifiers), unqualified ones wherever placement puts them, a
// cleared bit, and arrays large enough for the loop forms.
std::string dataProgram(uint32_t banks, uint32_t asize, uint32_t csize, bool wide) {
  static const char q[] = "PXYZ";
  std::string p = "\"1 t.c\n";
  for (uint32_t b = 0; b < banks && b < 4; b++) {
    std::string n = std::to_string(b);
    p += "[v _i" + n + " `" + q[b] + "uc 1 E ]\n[i _i" + n + " -> " + std::to_string(17 * (b + 1)) +
         " `uc ]\n";
    p += "[v _z" + n + " `" + q[b] + "ui 1 E ]\n";
    std::string values;
    for (uint32_t i = 1; i <= asize; i++)
      values += std::to_string(i) + " ";
    p += "[v _a" + n + " `" + q[b] + "uc -> " + std::to_string(asize) + " `i E ]\n[i _a" + n +
         " :U .. " + values + ".. ]\n";
    p += "[v _c" + n + " `" + q[b] + "uc -> " + std::to_string(csize) + " `i E ]\n";
  }
  if (wide) p += "[v _w `ul 1 E ]\n[i _w -> 305419896 `ul ]\n[v _u `ui 1 E ]\n";
  p += "[v _flag `b 1 E ]\n";
  p += "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e :UE 1 ]\n}\n";
  return p;
}

TEST(WriterRun, StartupDataOnEveryChip) {
  struct Case {
    const char *chip, *stub, *kcore;
    uint32_t banks, asize, csize;
    bool wide;
  } cases[] = {{"K14M1", "14", "m14", 1, 9, 10, true},  {"K14M4", "14", "m14", 4, 24, 10, true},
               {"K12B1", "12", "b12", 1, 4, 4, false},  {"K12B2", "12", "b12", 2, 4, 4, true},
               {"K12E4", "12", "b12", 4, 11, 2, false}, {"K12I", "12", "b12", 4, 4, 4, true},
               {"K14E", "14e", "e14", 4, 9, 10, true},  {"K14X", "14e", "e14", 4, 9, 10, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.chip);
    Built b = build(c.chip, c.stub, dataProgram(c.banks, c.asize, c.csize, c.wide));
    ASSERT_TRUE(b.ok) << b.messages << b.as;
    EXPECT_EQ(b.messages, "");
    std::vector<std::string> expects;
    if (c.wide) expects = {"_w:4=0x12345678", "_u:2=0"};
    uint64_t av = 0;
    for (uint32_t i = std::min(c.asize, 8u); i >= 1; i--)
      av = av << 8 | i;
    for (uint32_t k = 0; k < c.banks && k < 4; k++) {
      std::string n = std::to_string(k);
      expects.push_back("_i" + n + "=" + std::to_string(17 * (k + 1)));
      expects.push_back("_z" + n + ":2=0");
      expects.push_back("_a" + n + ":" + std::to_string(std::min(c.asize, 8u)) + "=" +
                        std::to_string(av));
      expects.push_back("_c" + n + ":" + std::to_string(std::min(c.csize, 8u)) + "=0");
    }
    // The multi-page chip: the start-up code jumps to main in another page,
    // so the run crosses pages.
    if (!strcmp(c.chip, "K12B1"))
      EXPECT_NE(symAddress(b, "start_initialization") / 0x200, symAddress(b, "_main") / 0x200);
    for (const char *fill : {"0", "0xA5"}) {
      RunResult r = simulate(b, c.kcore, c.chip, fill, expects);
      EXPECT_EQ(r.status, 0) << fill << "\n" << r.out << r.err << b.as;
    }
    qvtest_removeTree(b.dir);
  }
}

// An expectation on the data byte at addr, written in hexadecimal: a
// decimal number could name one of the symbol file's line symbols.
std::string byteIs(long addr, long value) {
  char text[40];
  snprintf(text, sizeof text, "0x%lX=%ld", addr, value);
  return text;
}

// Objects too large for a bank on the enhanced core: the linear placement
// gives each a run of banks at a linear address, and the start-up code
// clears them there through linear addressing (the simulator is asked for
// the banked address of each byte).
long bankedOfLinear(long linear) {
  long off = linear - 0x2000;
  return off / 80 * 0x80 + 0x20 + off % 80;
}

TEST(WriterRun, LinearObjectsOnTheEnhancedCore) {
  std::string p = "\"1 t.c\n[v _big `uc -> 120 `i E ]\n[v _big2 `uc -> 90 `i E ]\n"
                  "[v _small `uc 1 E ]\n[i _small -> 7 `uc ]\n"
                  "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e :UE 1 ]\n}\n";
  for (const char *chip : {"K14E", "K14X"}) {
    SCOPED_TRACE(chip);
    Built b = build(chip, "14e", p, {"-PMS1:data:0@BIGRAM=2000h-213Fh"});
    ASSERT_TRUE(b.ok) << b.messages << b.as;
    EXPECT_EQ(b.messages, "");
    std::vector<std::string> expects = {"_small=7"};
    for (auto [name, size] : {std::pair<const char *, long>{"_big", 120}, {"_big2", 90}}) {
      long at = symAddress(b, name);
      EXPECT_GE(at, 0x2000) << name << "\n" << b.as;
      for (long k = 0; k < size; k++)
        expects.push_back(byteIs(bankedOfLinear(at + k), 0));
    }
    bool ok = true;
    for (const char *fill : {"0", "0xA5"}) {
      RunResult r = simulate(b, "e14", chip, fill, expects);
      EXPECT_EQ(r.status, 0) << fill << "\n" << r.out << r.err << b.as;
      ok &= r.status == 0;
    }
    if (ok) qvtest_removeTree(b.dir);
  }
}

// A program with storage of every kind a chip offers: initialised and
// cleared banked objects, common and bit objects, an absolute byte, a const
// array, a string, an address-taken function, main and two more functions,
// an interrupt function (in-line assembly body) where the core has one and
// on the mid-range core a switch. It assembles, links and runs to start
// (on K12B1 across the pages of its 2K words).
std::string fullProgram(uint32_t absAddr, bool isr, bool sw) {
  auto line = [](const std::string &t) { return "[; <\" " + t + " \">\n"; };
  std::string p = "\"1 t.c\n[v _bi `Puc 1 E ]\n[i _bi -> 5 `uc ]\n[v _bz `ui 1 E ]\n"
                  "[v _cm `Nuc 1 E ]\n[v _flag `b 1 E ]\n";
  p += "[v _ab `uc 1 E@" + std::to_string(absAddr) + " ]\n";
  p += "[v _tab `Cuc -> 4 `i E ]\n[i _tab :U .. 1 2 3 4 .. ]\n[a 1 65 66 0 ]\n"
       "[v _sp `*Cuc 1 E ]\n[v _fp `*(v 1 E ]\n[v _s `uc 1 E ]\n";
  p += "[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e :UE 1 ]\n}\n";
  p += "[v _g `(v 1 E ]\n{\n[e :U _g ]\n[e :UE 2 ]\n}\n";
  if (isr) p += "[v _isr `II(v 1 E ]\n{\n[e :U _isr ]\n" + line("nop") + "[e :UE 3 ]\n}\n";
  p += "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e = _sp :s 1 ]\n[e = _fp &U _g ]\n";
  if (sw)
    p += line("banksel _s") + line("clrf (_s)&07Fh") +
         "[e [\\ _s , $ 1 100 , $ 2 101 99 ]\n[e :U 100 ]\n[e :U 101 ]\n[e :U 99 ]\n";
  p += "[e :UE 4 ]\n}\n";
  return p;
}

TEST(WriterRun, EveryKindOfStorageOnEveryChip) {
  struct Case {
    const char *chip, *stub, *kcore;
    uint32_t absAddr;
    bool isr, sw, run;
  } cases[] = {{"K14M1", "14", "m14", 0x20, true, true, true},
               {"K14M4", "14", "m14", 0x20, true, true, true},
               {"K12B1", "12", "b12", 0x10, false, false, true},
               {"K12B2", "12", "b12", 0x10, false, false, true},
               {"K12E4", "12", "b12", 0x10, false, false, true},
               {"K12I", "12", "b12", 0x10, true, false, true},
               {"K14E", "14e", "e14", 0x20, true, false, true},
               {"K14X", "14e", "e14", 0x20, true, false, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.chip);
    Built b = build(c.chip, c.stub, fullProgram(c.absAddr, c.isr, c.sw), {"-Og9s"});
    ASSERT_TRUE(b.ok) << b.messages << b.as;
    EXPECT_EQ(b.messages, "");
    EXPECT_NE(b.as.find("_tab:"), std::string::npos) << b.as;
    // Enhanced cores call through a function pointer without a table.
    bool enhanced = !strcmp(c.stub, "14e");
    EXPECT_EQ(b.as.find("fp_") != std::string::npos, !enhanced) << b.as;
    EXPECT_NE(b.as.find("retlw\t65\t;'A'"), std::string::npos) << b.as;
    if (c.sw) EXPECT_NE(b.as.find("; Switch size 1"), std::string::npos) << b.as;
    if (!c.run) {
      qvtest_removeTree(b.dir);
      continue;
    }
    RunResult r = simulate(b, c.kcore, c.chip, "0xA5", {"_bi=5", "_bz:2=0"});
    EXPECT_EQ(r.status, 0) << r.out << r.err << b.as;
    if (!r.status) qvtest_removeTree(b.dir);
  }
}

// An interrupt function counts the interrupts raised while main loops;
// main's W and STATUS survive them where the writer or the core saves the
// context (the KOR12IE entry saves neither, and the simulator models no
// shadow registers for that core, so only the count is checked there).
// Main waits in a loop with W 5Ah and carry set while interrupts come;
// with inBank1 it waits with bank 1 selected, counting in btemp+1 and
// keeping 33h in btemp+0 (code selection's scratch byte, which the
// interrupt entry must not save W in).
std::string irqProgram(const char *mask, bool inBank1 = false) {
  auto line = [](const std::string &t) { return "[; <\" " + t + " \">\n"; };
  auto at = [mask](const char *sym) { return std::string("(") + sym + ")&" + mask; };
  std::string p = "\"1 t.c\n[v _count `Puc 1 E ]\n[v _n `Puc 1 E ]\n[v _wkeep `Puc 1 E ]\n"
                  "[v _bad `Puc 1 E ]\n[v _bkeep `Puc 1 E ]\n";
  p += "[v _isr `II(v 1 E ]\n{\n[e :U _isr ]\n" + line("bcf intcon,2") +
       line("incf " + at("_count") + ",f") + "[e :UE 1 ]\n}\n";
  std::string counter = inBank1 ? "btemp+1" : at("_n");
  p += "[v _main `(v 1 E ]\n{\n[e :U _main ]\n" + line("banksel _count") + line("movlw 100") +
       line("movwf " + counter) + line("movlw 33h") + line("movwf btemp+0") +
       (inBank1 ? line("bsf status,5") : "") + line("movlw 0A0h") + line("movwf intcon") +
       line("setc") + line("movlw 5Ah") + line("l1: decfsz " + counter + ",f") + line("goto l1") +
       line("bcf intcon,7") + (inBank1 ? line("bcf status,5") : "") +
       line("movwf " + at("_wkeep")) + line("skipc") + line("incf " + at("_bad") + ",f") +
       line("movf btemp+0,w") + line("movwf " + at("_bkeep")) + "[e :UE 2 ]\n}\n";
  return p;
}

TEST(WriterRun, InterruptCounts) {
  struct Case {
    const char *chip, *stub, *kcore, *mask;
    bool context, inBank1;
  } cases[] = {{"K14M4", "14", "m14", "07Fh", true, false},
               {"K12I", "12", "b12", "01Fh", false, false},
               {"K14E", "14e", "e14", "07Fh", true, false},
               // No common byte below btemp: W goes to the selected bank's
               // byte at btemp-1's offset, never to btemp+0.
               {"K14C2", "14", "m14", "07Fh", true, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.chip);
    Built b = build(c.chip, c.stub, irqProgram(c.mask, c.inBank1));
    ASSERT_TRUE(b.ok) << b.messages << b.as;
    EXPECT_EQ(b.messages, "");
    std::vector<std::string> expects = {"_count=2"};
    if (c.context) expects.insert(expects.end(), {"_wkeep=0x5A", "_bad=0", "_bkeep=0x33"});
    std::vector<std::string> argv = {ksim(),
                                     "--core",
                                     c.kcore,
                                     "--chip",
                                     chipsDir() + "/k14m.ini",
                                     "--device",
                                     c.chip,
                                     "--hex",
                                     b.dir + "/prog.hex",
                                     "--sym",
                                     b.dir + "/prog.sym",
                                     "--stop-at",
                                     "start",
                                     "--irq-at",
                                     "120",
                                     "--irq-at",
                                     "300",
                                     "--ram-fill",
                                     "0xA5"};
    for (const std::string &e : expects) {
      argv.push_back("--expect");
      argv.push_back(e);
    }
    RunResult r = qvtest_run(argv);
    EXPECT_EQ(r.status, 0) << r.out << r.err << b.as;
    if (!r.status) qvtest_removeTree(b.dir);
  }
}

// Every selector value 0..255 through a switch forced to one strategy: each
// case body leaves its case number in W (the default 0), and a Fletcher sum
// over the 256 results is compared with the host's.
std::string switchProgram(const std::vector<uint32_t> &cases, const char *request) {
  auto line = [](const std::string &t) { return "[; <\" " + t + " \">\n"; };
  std::string p = "\"1 t.c\n[v _s `Puc 1 E ]\n[v _v `Puc 1 E ]\n[v _a1 `Pui 1 E ]\n"
                  "[v _a2 `Pui 1 E ]\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n";
  p += line("banksel _v") + "[e :U 500 ]\n" + line("movf (_v)&07Fh,w") + line("movwf (_s)&07Fh");
  p += std::string("[p w ") + request + " ]\n[e [\\ _s ";
  for (size_t i = 0; i < cases.size(); i++)
    p += ", $ " + std::to_string(cases[i]) + " " + std::to_string(100 + i) + " ";
  p += "99 ]\n";
  for (size_t i = 0; i < cases.size(); i++)
    p += "[e :U " + std::to_string(100 + i) + " ]\n" + line("movlw " + std::to_string(i + 1)) +
         "[e $U 600 ]\n";
  p += "[e :U 99 ]\n" + line("movlw 0") + "[e :U 600 ]\n";
  for (const char *t :
       {"addwf (_a1)&07Fh,f", "skipnc", "incf (_a1+1)&07Fh,f", "movf (_a1)&07Fh,w",
        "addwf (_a2)&07Fh,f", "skipnc", "incf (_a2+1)&07Fh,f", "movf (_a1+1)&07Fh,w",
        "addwf (_a2+1)&07Fh,f", "incf (_v)&07Fh,f", "btfss 3,2"})
    p += line(t);
  p += "[e $U 500 ]\n[e :UE 1 ]\n}\n";
  return p;
}

TEST(WriterRun, SwitchStrategiesSendEverySelectorToItsCase) {
  struct Case {
    std::vector<uint32_t> cases;
    std::vector<const char *> strategies;
  } sets[] = {{{0, 1, 5, 9, 30}, {"simple", "direct", "jumptable", "rangetable", "spacedrange"}},
              {{3, 7, 8, 20, 21, 40, 200, 255}, {"simple", "direct", "jumptable"}}};
  static const char *const names[] = {"simple_byte", "direct_byte", "jumptable", "rangetable",
                                      "spacedrange"};
  for (const Case &c : sets) {
    uint32_t a1 = 0, a2 = 0;
    for (uint32_t v = 0; v < 256; v++) {
      uint32_t k = 0;
      for (size_t i = 0; i < c.cases.size(); i++)
        if (c.cases[i] == v) k = (uint32_t)i + 1;
      a1 = (a1 + k) & 0xffff;
      a2 = (a2 + a1) & 0xffff;
    }
    for (size_t i = 0; i < c.strategies.size(); i++) {
      const char *req = c.strategies[i];
      SCOPED_TRACE(req);
      Built b = build("K14M4", "14", switchProgram(c.cases, req), {"-Og9s"});
      ASSERT_TRUE(b.ok) << b.messages << b.as;
      std::string chosen =
          std::string(";\tChosen strategy is ") + (!strcmp(req, "simple")   ? names[0]
                                                   : !strcmp(req, "direct") ? names[1]
                                                                            : req);
      EXPECT_NE(b.as.find(chosen), std::string::npos) << b.as;
      RunResult r = simulate(b, "m14", "K14M4", "0xA5",
                             {"_a1:2=" + std::to_string(a1), "_a2:2=" + std::to_string(a2)});
      EXPECT_EQ(r.status, 0) << r.out << r.err << b.as;
      qvtest_removeTree(b.dir);
    }
  }
}

// r = a + b on K14M4: initialised bytes copied, the result cleared first.
TEST(WriterRun, SumOnK14M4) {
  std::string sdb = qvtest_tempDir();
  Built b = build("K14M4", "14", kSum, {"-D" + sdb + "/prog.sdb"});
  ASSERT_TRUE(b.ok) << b.messages << b.as;
  EXPECT_NE(b.as.find("ljmp _main"), std::string::npos);
  std::string debug = qvtest_readFile(sdb + "/prog.sdb");
  EXPECT_EQ(debug.compare(0, 3, "[p "), 0) << debug;
  EXPECT_NE(debug.find("]\n[d version 1.1 ]\n[d chip K14M4 ]\n[d frameptr 0 ]\n"),
            std::string::npos)
      << debug;
  EXPECT_NE(debug.find("[v _r r `uc  1 e 1 0 ]\n"), std::string::npos) << debug;
  qvtest_removeTree(sdb);
  for (const char *fill : {"0", "0xA5"}) {
    RunResult r = simulate(b, "m14", "K14M4", fill, {"_r=7", "_a=3", "_b=4"});
    EXPECT_EQ(r.status, 0) << fill << "\n" << r.out << r.err << b.as;
  }
  qvtest_removeTree(b.dir);
}

// A C program of codegen/tests/writer compiled by qvpre, qvfront and the
// qvgen named (with the chip's words and extra), assembled and linked into
// b.dir; false (the messages in b) when a step fails.
bool compileC(Built &b, const std::string &qvgen, const std::string &chip, const std::string &src,
              const std::vector<std::string> &extra, const std::string &core = "14") {
  std::string lower = chip;
  for (char &c : lower)
    c = (char)tolower((unsigned char)c);
  std::string pre = b.dir + "/prog.pre", p1 = b.dir + "/prog.p1", as = b.dir + "/prog.as";
  std::string md = b.dir + "/prog.md";
  std::vector<std::string> gen = {qvgen, "-C" + chipsDir() + "/k14m.ini", "--md=" + md};
  for (const std::string &w : fileWords(chipsDir() + "/" + lower + ".pms"))
    gen.push_back(w);
  gen.insert(gen.end(), {"--cgen_inc=" + chipsDir(), "--runtime=init", "--runtime=clear"});
  gen.insert(gen.end(), extra.begin(), extra.end());
  gen.insert(gen.end(), {p1, as});
  std::vector<std::vector<std::string>> steps = {
      {bin("qvpre"), "-D_KOR14", "-D__KOR14",
       std::string(QV_SOURCE_DIR) + "/codegen/tests/writer/" + src, pre},
      {bin("qvfront"), pre, p1},
      {cg_stage() + "/../../../codegen/tests/support/mdtool", "new", md},
      gen};
  for (const std::vector<std::string> &step : steps) {
    RunResult r = qvtest_run(step);
    if (r.status) {
      b.messages += step[0] + ": " + r.out + r.err;
      return false;
    }
  }
  b.as = qvtest_readFile(as);
  link(b, chip, core, false);
  return b.ok;
}

// Coverage end to end: the staged qvgen, copied into a private tree whose
// bin directory holds the test stand-in of qv-ccov (a point per block),
// compiles covrun.c with --codecov=ram; linked and run, the bits of the
// blocks that ran are set and the bit of the else branch, which never
// runs, is clear.
TEST(WriterRun, CoverageBitsOfTheBlocksThatRan) {
  Built b;
  b.dir = qvtest_tempDir();
  std::string tree = b.dir + "/qv8/v2.40", kor = tree + "/kor";
  for (const std::string &d : {b.dir + "/qv8", tree, tree + "/bin", kor, kor + "/bin"})
    mkdir(d.c_str(), 0755);
  std::string stage = cg_stage();
  for (const char *d : {"lib", "include", "dat", "help", "docs", "resources", "sources"})
    symlink((stage + "/kor/" + d).c_str(), (kor + "/" + d).c_str());
  std::string qvgen = kor + "/bin/qvgen", ccov = tree + "/bin/qv-ccov";
  qvtest_writeFile(qvgen, qvtest_readFile(stage + "/kor/bin/qvgen"));
  qvtest_writeFile(ccov,
                   qvtest_readFile(std::string(QV_SOURCE_DIR) + "/codegen/tests/writer/qv-ccov"));
  chmod(qvgen.c_str(), 0755);
  chmod(ccov.c_str(), 0755);
  setenv("QVCCOV_MODE", "each", 1);
  unsetenv("QVCCOV_KEEP");
  ASSERT_TRUE(compileC(b, qvgen, "K14M4", "covrun.c", {"--codecov=ram"})) << b.messages << b.as;
  // Each bit is set at the head of its block; the else block's bit is the
  // one set just before r = 22h.
  std::map<long, int> bytes;
  std::vector<std::string> clear;
  size_t at = 0;
  while ((at = b.as.find("\tbsf\t(__ccovbit", at)) != std::string::npos) {
    size_t s = at + 6, e = b.as.find('/', s);
    std::string bit = b.as.substr(s, e - s);
    size_t next = b.as.find("\tbsf\t(__ccovbit", e);
    std::string block = b.as.substr(at, next == std::string::npos ? std::string::npos : next - at);
    long addr = symAddress(b, bit);
    ASSERT_GE(addr, 0) << bit;
    bool runs = block.find("movlw\t022h") == std::string::npos;
    if (!runs) clear.push_back(bit);
    bytes[addr / 8] |= runs ? 1 << (addr % 8) : 0;
    at = e;
  }
  EXPECT_EQ(clear.size(), 1u) << b.as;
  EXPECT_GE(bytes.size(), 1u);
  for (const char *fill : {"0x00", "0xA5"}) {
    std::vector<std::string> expects = {"_r=0x12"};
    for (auto [byte, value] : bytes)
      expects.push_back(byteIs(byte, value));
    RunResult k = simulate(b, "m14", "K14M4", fill, expects);
    EXPECT_EQ(k.status, 0) << fill << k.out << k.err << b.as;
  }
  if (!HasFailure()) qvtest_removeTree(b.dir);
}

// Const caching end to end: the const table of cacherun.c, read at a
// variable and a constant index, moves to initialised RAM under
// --cacheconst=on (its bytes copied at start-up, read through FSR) and the
// sums come out right under either RAM fill; without the option it stays
// in program memory.
TEST(WriterRun, CachedConstTableRuns) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    Built b;
    b.dir = qvtest_tempDir();
    std::vector<std::string> extra = {"-MSPEEDOPT"};
    if (on) extra.push_back("--cacheconst=on");
    ASSERT_TRUE(compileC(b, bin("qvgen"), "K14M4", "cacherun.c", extra)) << b.messages << b.as;
    size_t data = b.as.find("psect\tdataBANK"), tab = b.as.find("\n_tab:\n");
    ASSERT_NE(tab, std::string::npos) << b.as;
    bool inRam = data != std::string::npos && data < tab && b.as.find("psect", data + 5) > tab;
    EXPECT_EQ(inRam, on) << b.as;
    for (const char *fill : {"0x00", "0xA5"}) {
      RunResult k = simulate(b, "m14", "K14M4", fill, {"_r=26", "_s=7"});
      EXPECT_EQ(k.status, 0) << fill << k.out << k.err << b.as;
    }
    if (!HasFailure()) qvtest_removeTree(b.dir);
  }
}

// Initial values of linear objects: the staged qvgen compiles linrun.c
// (an initialised array larger than a bank, a cleared one, a banked byte)
// for the enhanced cores; the start-up code copies the array's values to
// its linear address and clears the other, under either RAM fill.
TEST(WriterRun, LinearInitialValuesAreCopied) {
  for (const char *chip : {"K14E", "K14X"}) {
    SCOPED_TRACE(chip);
    Built b;
    b.dir = qvtest_tempDir();
    ASSERT_TRUE(
        compileC(b, bin("qvgen"), chip, "linrun.c", {"-PMS1:data:0@BIGRAM=2000h-213Fh"}, "14e"))
        << b.messages << b.as;
    EXPECT_EQ(b.messages, "");
    std::vector<std::string> expects = {"_small=7"};
    long ib = symAddress(b, "_ibig"), big = symAddress(b, "_big");
    EXPECT_GE(ib, 0x2000) << b.as;
    EXPECT_GE(big, 0x2000) << b.as;
    for (long k = 0; k < 90; k++)
      expects.push_back(byteIs(bankedOfLinear(ib + k), (k * 7 + 3) & 255));
    for (long k = 0; k < 120; k++)
      expects.push_back(byteIs(bankedOfLinear(big + k), 0));
    for (const char *fill : {"0", "0xA5"}) {
      RunResult r = simulate(b, "e14", chip, fill, expects);
      EXPECT_EQ(r.status, 0) << fill << "\n" << r.out << r.err << b.as;
    }
    if (!HasFailure()) qvtest_removeTree(b.dir);
  }
}
