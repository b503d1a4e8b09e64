// The writer's programs assembled by qvasm, linked by qvbind with the
// start-up stub of their core, and run in the simulator: initialised and
// cleared objects hold their values under either RAM fill.
#include "cgtest.h"
#include "support/writer_driver.cpp"
#include <gtest/gtest.h>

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
    if (c == std::string::npos) continue;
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

// Compiles the program for the chip, assembles it with the stub and links.
Built build(const std::string &chip, const std::string &core, const std::string &pcode,
            std::vector<std::string> extra = {}) {
  Built b;
  b.dir = qvtest_tempDir();
  std::string lower = chip;
  for (char &c : lower)
    c = (char)tolower((unsigned char)c);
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
  std::string chipArg = "--chip=" + chip, db = "-C" + chipsDir() + "/k14m.ini";
  RunResult a = qvtest_run({bin("qvasm"), chipArg, db, "-o" + b.dir + "/prog.obj", asPath});
  RunResult s = qvtest_run({bin("qvasm"), chipArg, db, "-o" + b.dir + "/stub.obj", stubFor(core)});
  b.messages = a.out + a.err + s.out + s.err;
  if (a.status || s.status) return b;
  std::vector<std::string> link = {bin("qvbind")};
  for (const std::string &w : fileWords(chipsDir() + "/" + lower + ".lnk"))
    link.push_back(w);
  for (const std::string &w : placements(b.as + qvtest_readFile(stubFor(core))))
    link.push_back(w);
  link.insert(link.end(), {"-H+" + b.dir + "/prog.sym", "-O" + b.dir + "/prog.lnk",
                           b.dir + "/stub.obj", b.dir + "/prog.obj"});
  RunResult l = qvtest_run(link);
  b.messages += l.out + l.err;
  b.ok = l.status == 0;
  return b;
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
                                   "--obj",
                                   b.dir + "/prog.lnk",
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

// r = a + b on K14M4: initialised bytes copied, the result cleared first.
TEST(WriterRun, SumOnK14M4) {
  Built b = build("K14M4", "14", kSum);
  ASSERT_TRUE(b.ok) << b.messages << b.as;
  EXPECT_NE(b.as.find("ljmp _main"), std::string::npos);
  for (const char *fill : {"0", "0xA5"}) {
    RunResult r = simulate(b, "m14", "K14M4", fill, {"_r=7", "_a=3", "_b=4"});
    EXPECT_EQ(r.status, 0) << fill << "\n" << r.out << r.err << b.as;
  }
  qvtest_removeTree(b.dir);
}
