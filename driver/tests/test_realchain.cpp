// The staged drivers with the real passes on small C programs: korc (and
// korc18 once its chain links) turns C into a hex image, symbol and map
// files, and the simulator runs the image and reads the program's results
// back. A case is skipped when a program or library it needs is not
// staged in this tree.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "../../common/tests/run_program.h"

namespace {

const std::string kKor = std::string(QV_STAGE_DIR) + "/kor";

bool exists(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

struct Work {
  std::string dir = qvtest_tempDir();
  ~Work() { qvtest_removeTree(dir); }
  std::string operator/(const std::string &name) const { return dir + "/" + name; }
};

// What a case needs staged, or why it cannot run here.
std::string missing(const std::vector<std::string> &programs) {
  for (const std::string &p : programs)
    if (!exists(kKor + "/bin/" + p)) return p + " is not staged";
  if (!exists(QV_KSIM)) return "ksim is not built";
  return "";
}

// A program that ends in SLEEP(): the simulator stops there cleanly.
const char *const kCalls = R"(#include <qv.h>
/* A loop, a call of a static function with a byte argument, a word sum and
   a multiply through the run-time helper library. */
unsigned char a = 6, b = 7, prod;
unsigned int total;

static unsigned char twice(unsigned char x) {
  return x + x;
}

void main(void) {
  unsigned char i;
  prod = a * b;
  for (i = 0; i < 5; i++)
    total += twice(i);
  total += 1000;
  SLEEP();
}
)";

struct Expect {
  std::string sym;
  unsigned size;
  unsigned long value;
};

struct ChainCase {
  const char *driver, *chip, *core, *db;
  std::vector<Expect> expect;
};

// ksim on the image: with sleep, a clean stop meeting every expectation;
// without, the program restarts after main returns, so it runs for a
// number of steps and the dump of its RAM is read.
void simulate(const Work &w, const ChainCase &c, const std::string &stem, bool sleeps,
              const std::vector<std::string> &extra = {}) {
  std::vector<std::string> cmd = {QV_KSIM,
                                  "--core",
                                  c.core,
                                  "--chip",
                                  kKor + "/dat/" + c.db,
                                  "--device",
                                  c.chip,
                                  "--hex",
                                  w / (stem + ".hex"),
                                  "--sym",
                                  w / (stem + ".sym")};
  cmd.insert(cmd.end(), extra.begin(), extra.end());
  if (sleeps) {
    for (const Expect &e : c.expect)
      cmd.insert(cmd.end(), {"--expect",
                             e.sym + ":" + std::to_string(e.size) + "=" + std::to_string(e.value)});
    RunResult r = qvtest_run(cmd, w.dir);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("ksim: sleep at"), std::string::npos) << r.out;
    return;
  }
  cmd.insert(cmd.end(), {"--max-steps", "20000", "--dump", "json"});
  RunResult r = qvtest_run(cmd, w.dir);
  EXPECT_EQ(r.status, 2) << "the step limit ends the run\n" << r.out << r.err;
  for (const Expect &e : c.expect) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("\"" + e.sym + "\": ([0-9]+)")))
        << e.sym << "\n"
        << r.out;
    char addr[32];
    snprintf(addr, sizeof addr, "\"0x%lX\": ([0-9]+)", std::stoul(m[1]));
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(addr))) << addr;
    EXPECT_EQ(std::stoul(m[1]), e.value) << e.sym;
  }
}

const std::vector<std::string> kMidRange = {"korc",  "qvpre",  "qvfront", "qvgen",
                                            "qvasm", "qvbind", "qvimage", "qvconv"};

// The main job's program, compiled with no option but the chip: the hex
// image, the symbol file and, with -M, the map file with the driver's
// reports; the memory summary counts the chip's program words.
TEST(RealChain, MainJobProgramWithTheDefaultOptions) {
  if (std::string why = missing(kMidRange); !why.empty()) GTEST_SKIP() << why;
  Work w;
  qvtest_writeFile(w / "sum.c",
                   qvtest_readFile(std::string(QV_SOURCE_DIR) + "/tools/mainjob/sum.c"));
  RunResult r = qvtest_run({kKor + "/bin/korc", "--chip=16T494", "-Msum.map", "sum.c"}, w.dir);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("    Program space        used "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" of  2000h words "), std::string::npos) << r.out;
  for (const char *out : {"sum.hex", "sum.sym", "sum.map", "sum.elf", "sum.cmf"})
    EXPECT_TRUE(exists(w / out)) << out;
  EXPECT_FALSE(exists(w / "sum.obj")) << "the object of a one-file build is removed";
  EXPECT_NE(qvtest_readFile(w / "sum.map").find("_main"), std::string::npos);
  simulate(w, {"korc", "16T494", "m14", "korc.ini", {{"_r", 1, 7}, {"_a", 1, 3}}}, "sum", false);
}

// The same program text on chips of each mid-range family the code
// generator covers, with the default options, with the optimisers off and
// on the C99 road.
TEST(RealChain, ProgramRunsOnEveryMidRangeChip) {
  if (std::string why = missing(kMidRange); !why.empty()) GTEST_SKIP() << why;
  const std::vector<ChainCase> cases = {
      {"korc", "16T494", "m14", "korc.ini", {{"_prod", 1, 42}, {"_total", 2, 1020}}},
      {"korc", "16T202", "m14", "korc.ini", {{"_prod", 1, 42}, {"_total", 2, 1020}}},
  };
  for (const ChainCase &c : cases)
    for (const char *opt : {"--opt=default", "--opt=none", "--std=c99"}) {
      SCOPED_TRACE(std::string(c.chip) + " " + opt);
      Work w;
      qvtest_writeFile(w / "calls.c", kCalls);
      RunResult r = qvtest_run(
          {kKor + "/bin/" + c.driver, std::string("--chip=") + c.chip, opt, "-Q", "calls.c"},
          w.dir);
      ASSERT_EQ(r.status, 0) << r.out << r.err;
      simulate(w, c, "calls", true);
    }
}

// An interrupt function: the driver's start-up code and placement put its
// entry at the chip's vector, and each interrupt ksim raises runs it once.
TEST(RealChain, InterruptFunctionRunsAtTheVector) {
  if (std::string why = missing(kMidRange); !why.empty()) GTEST_SKIP() << why;
  Work w;
  qvtest_writeFile(w / "tick.c", R"(#include <qv.h>
volatile unsigned char INTCON @ 0x0B;
volatile unsigned char ticks;
unsigned char done;

void interrupt isr(void) {
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
}

void main(void) {
  unsigned char i;
  INTCON = 0xA0;
  for (i = 0; i < 200; i++)
    done = done + 1;
  INTCON = 0;
  SLEEP();
}
)");
  RunResult r = qvtest_run({kKor + "/bin/korc", "--chip=16T494", "-Q", "tick.c"}, w.dir);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  simulate(w, {"korc", "16T494", "m14", "korc.ini", {{"_ticks", 1, 3}, {"_done", 1, 200}}}, "tick",
           true, {"--irq-at", "300", "--irq-at", "600", "--irq-at", "900"});
}

// Two C files make one program: the image is named after the first, and a
// function and an initialised object of the second are reached from it.
TEST(RealChain, TwoSourcesMakeOneProgram) {
  if (std::string why = missing(kMidRange); !why.empty()) GTEST_SKIP() << why;
  Work w;
  qvtest_writeFile(w / "a.c", "#include <qv.h>\nextern unsigned char add3(unsigned char);\n"
                              "unsigned char r;\nvoid main(void) { r = add3(4); SLEEP(); }\n");
  qvtest_writeFile(w / "b.c", "unsigned char bias = 3;\n"
                              "unsigned char add3(unsigned char x) { return x + bias; }\n");
  RunResult r = qvtest_run({kKor + "/bin/korc", "--chip=16T202", "a.c", "b.c"}, w.dir);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.rfind("a.c\nb.c\n", 0), 0u) << "each file is announced\n" << r.out;
  EXPECT_FALSE(exists(w / "b.hex"));
  simulate(w, {"korc", "16T202", "m14", "korc.ini", {{"_r", 1, 7}}}, "a", true);
}

// korc18 on an 18-series chip: the same road through qvgen18 and qvasm18.
TEST(RealChain, Korc18ProgramOnAnEighteenSeriesChip) {
  if (std::string why = missing(
          {"korc18", "qvpre", "qvfront", "qvgen18", "qvasm18", "qvbind", "qvimage", "qvconv"});
      !why.empty())
    GTEST_SKIP() << why;
  if (!exists(kKor + "/lib/c90/kor18-intlib-qrx-d24-f24-sz.lpp"))
    GTEST_SKIP() << "the 18-series helper library is not staged";
  Work w;
  qvtest_writeFile(w / "sum.c",
                   qvtest_readFile(std::string(QV_SOURCE_DIR) + "/tools/mainjob/sum.c"));
  RunResult r = qvtest_run({kKor + "/bin/korc18", "--chip=18T4520", "-Q", "sum.c"}, w.dir);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  simulate(w, {"korc18", "18T4520", "k18", "korc-18.ini", {{"_r", 1, 7}}}, "sum", false);
}

} // namespace
