// Bad input to the whole-program step: a missing main function, recursion
// under the compiled stack, frames that fit no space, and the bound of the
// pointer-graph completion loop.  Each error ends with status 1 and no
// assembly file.
#include "metadata.h"
#include "optim/optest.h"

namespace {
struct ErrRow {
  const char *name;
  const char *src;
  const char *option;
  int status;
  std::vector<std::string> messages;
  std::vector<std::string> absent;
};

class OptimErrors : public ::testing::TestWithParam<ErrRow> {};

TEST_P(OptimErrors, Row) {
  const ErrRow &e = GetParam();
  OptDir d;
  std::vector<std::string> opts;
  if (*e.option) opts.push_back(e.option);
  OptRun r = d.c(e.src, opts, false);
  EXPECT_EQ(r.status, e.status) << r.err;
  if (e.status) {
    EXPECT_EQ(r.as, "");
  }
  for (const std::string &m : e.messages)
    EXPECT_TRUE(has(r.err, m)) << "missing: " << m << "\n" << r.err;
  for (const std::string &m : e.absent)
    EXPECT_FALSE(has(r.err, m)) << "unexpected: " << m << "\n" << r.err;
}

const char *const kSelf = "unsigned char f(unsigned char n) { return n ? f(n - 1) : 0; }\n"
                          "void main(void) { f(3); }\n";
const char *const kCycle = "void g(void);\nvoid f(void) { g(); }\nvoid g(void) { f(); }\n"
                           "void main(void) { f(); }\n";

INSTANTIATE_TEST_SUITE_P(
    Table, OptimErrors,
    ::testing::Values(
        ErrRow{"nomain",
               "void f(void) {}\n",
               "",
               1,
               {"(1091) main function \"_main\" not defined"},
               {}},
        ErrRow{"selfrecursion", kSelf, "", 1, {"(1089) recursive function call to \"f\""}, {}},
        ErrRow{
            "cycle",
            kCycle,
            "",
            1,
            {"(1089) recursive function call to \"f\"", "(1089) recursive function call to \"g\""},
            {"\"main\""}},
        ErrRow{"autosoverflow",
               "void main(void) { volatile unsigned char big[100]; big[0] = 1; }\n",
               "",
               1,
               {"(1360) no space for auto/param main@big"},
               {}},
        ErrRow{
            "paramsoverflow",
            "struct s { unsigned char b[60]; };\nunsigned char f(struct s x) { return x.b[0]; }\n"
            "struct s v;\nunsigned char r;\nvoid main(void) { r = f(v); }\n",
            "",
            1,
            {"(1359) no space for _f parameters"},
            {}}),
    [](const auto &info) { return std::string(info.param.name); });
} // namespace

// A feature scan without main returns quietly and writes no assembly.
TEST(OptimErrorsScan, NoMainFeatureScan) {
  OptDir d;
  OptRun r = d.c("void f(void) {}\n", {"-F"}, false);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(has(r.err, "(1091)")) << r.err;
  EXPECT_EQ(r.as, "");
}

// Under the reentrant model a recursive function is marked, not reported.
TEST(OptimErrorsScan, RecursionReentrantModel) {
  OptDir d;
  OptRun r = d.c(kSelf, {"--stack=reentrant"});
  EXPECT_FALSE(has(r.err, "(1089)")) << r.err;
  EXPECT_TRUE(has(r.as, "This function uses a reentrant model (it is recursive)")) << r.as;
}

namespace {
bool always_changes(void) {
  return true;
}
bool never_changes(void) {
  fputs("completion pass\n", stderr);
  return false;
}
void loop_forever(void) {
  optim_setPointGraphComplete(always_changes);
}
void converge(void) {
  optim_setPointGraphComplete(never_changes);
}
} // namespace

// Completion that never settles stops after 99 passes with exit status 1;
// one that settles at once runs a single pass.
TEST(OptimErrorsScan, PointGraphLoop) {
  OptDir d;
  OptRun r = d.c("void main(void) {}\n", {}, true, "K14M1", loop_forever);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.err, "Looping around pointGraphComplete()\n")) << r.err;
  EXPECT_EQ(r.as, "");
  r = d.c("void main(void) {}\n", {}, true, "K14M1", converge);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "completion pass\n");
}

namespace {
void report_passes(void) {
  fprintf(stderr, "allocation passes: %u\n", optim_allocPasses());
}
} // namespace

namespace {
uint32_t passes_seen;
bool pass_always_changes(void) {
  fprintf(stderr, "[pass %u]\n", ++passes_seen);
  return true;
}
void passes_forever(void) {
  optim_setPassChanged(pass_always_changes);
}
} // namespace

// Allocation passes that never settle stop after the 99th with the loop
// message and exit status 1, before anything is written.
TEST(OptimErrorsScan, AllocationPassLoop) {
  OptDir d;
  OptRun r =
      d.c("unsigned char r;\nvoid main(void) { r = 1; }\n", {}, false, "K14M1", passes_forever);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.err, "[pass 99]\nLooping around allocGlobals()\n")) << r.err;
  EXPECT_FALSE(has(r.err, "[pass 100]")) << r.err;
  EXPECT_EQ(r.as, "");
}

// A program whose frames and parameter sizes settle at once runs one
// allocation pass, with its code written.
TEST(OptimErrorsScan, AllocationPassesSettle) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\n"
                 "unsigned char g(unsigned char v) { return v + 1; }\n"
                 "unsigned char f(unsigned char x, unsigned char y) { return g(x) + y; }\n"
                 "void main(void) { r = f(2, 3); }\n",
                 {}, false, "K14M1", nullptr, report_passes);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "allocation passes: 1\n")) << r.err;
  EXPECT_TRUE(has(r.as, "\tsignat\t_f,")) << r.as;
}

// Bank 0 and common memory full of objects: the interrupt function's
// saved context (its temporaries' part of the frame) fits no space.
TEST(OptimErrorsScan, TemporariesFitNoSpace) {
  OptDir d;
  std::string why;
  std::string p1 = d.pcode("unsigned char g[80], h[13];\n"
                           "void interrupt isr(void) { g[1] = h[1]; }\n"
                           "void main(void) { g[0] = 1; h[0] = 2; }\n",
                           &why, {"-QI_,0,interrupt"});
  ASSERT_FALSE(p1.empty()) << why;
  OptRun r = d.run(p1, {}, false);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(has(r.err, "(1358) no space for _isr temps")) << r.err;
  EXPECT_EQ(r.as, "");
}

namespace {
// The information block of fn in the assembly ("" when none).
std::string info_block(const std::string &as, const std::string &fn) {
  size_t at = as.find(";; *************** function " + fn + " ***");
  if (at == std::string::npos) return "";
  return as.substr(at, as.find(";; *************** function", at + 1) - at);
}
} // namespace

// Recursion under a model that allows it: no 1089, and every function on
// the cycle is reentrant and recursive, in its information block and in
// the metadata.  The qualifier takes effect on a core with a software
// stack; the reentrant model on any.
TEST(OptimErrorsScan, RecursionAllowedIsMarked) {
  const char *const kSelfQ = "reentrant unsigned char f(unsigned char n) "
                             "{ return n ? f(n - 1) : 0; }\nvoid main(void) { f(3); }\n";
  const char *const kCycleQ = "reentrant void g(void);\nreentrant void f(void) { g(); }\n"
                              "reentrant void g(void) { f(); }\nvoid main(void) { f(); }\n";
  const struct {
    const char *name, *src, *chip, *option;
    std::vector<std::string> recursive;
  } rows[] = {
      {"selfqualified", kSelfQ, "K14E", "", {"_f"}},
      {"cyclequalified", kCycleQ, "K14E", "", {"_f", "_g"}},
      {"selfmodel", kSelf, "K14M1", "--stack=reentrant", {"_f"}},
      {"cyclemodel", kCycle, "K14M1", "--stack=reentrant", {"_f", "_g"}},
  };
  for (const auto &row : rows) {
    OptDir d;
    std::string why, p1 = d.pcode(row.src, &why, {"-QR_,0,reentrant"});
    ASSERT_FALSE(p1.empty()) << row.name << ": " << why;
    std::vector<std::string> opts;
    if (*row.option) opts.push_back(row.option);
    OptRun r = d.run(p1, opts, true, row.chip);
    EXPECT_EQ(r.status, 0) << row.name << "\n" << r.err;
    EXPECT_FALSE(has(r.err, "(1089)")) << row.name << "\n" << r.err;
    Metadata *md = md_new();
    FILE *f = fopen(d.md.c_str(), "rb");
    ASSERT_TRUE(f && md_read(md, f)) << row.name;
    fclose(f);
    for (const std::string &fn : row.recursive) {
      EXPECT_TRUE(
          has(info_block(r.as, fn), ";; This function uses a reentrant model (it is recursive)\n"))
          << row.name << " " << fn << "\n"
          << r.as;
      MdFunction *m = md_findFunction(md, fn.c_str());
      ASSERT_TRUE(m) << row.name << " " << fn;
      EXPECT_TRUE(md_func_isRecursive(m)) << row.name << " " << fn;
    }
    EXPECT_FALSE(has(info_block(r.as, "_main"), "recursive")) << row.name;
    md_destroy(md);
  }
}

// Under the reentrant model on the enhanced core every function keeps its
// frame on the software stack: no function of the compiled stack, so no
// call-graph lines for the link; with the compiled stack they are written.
TEST(OptimErrorsScan, RootLinesNeedACompiledStackFunction) {
  const char *src = "unsigned char r;\nunsigned char f(unsigned char x) { return x + 1; }\n"
                    "void main(void) { r = f(r); }\n";
  for (bool reent : {true, false}) {
    OptDir d;
    OptRun r = d.c(src, {reent ? "--stack=reentrant" : "--stack=compiled"}, true, "K14E");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(has(r.as, "\tFNCALL\t_main,_f\n\tFNROOT\t_main\n"), !reent) << r.as;
    EXPECT_EQ(has(r.as, "This function uses a reentrant model"), reent) << r.as;
  }
}
