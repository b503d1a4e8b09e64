// The stack-depth estimate on call graphs made through the optimiser's
// API: depths without interrupts, an interrupt level carried into the main
// line, recursion through functions that use levels and through ones that
// do not, the root figures, and the prologue's overflow warning.
#include "metadata.h"
#include "optim/optest.h"
#include "optim/optim.h"
#include "optim/stackdepth.h"
#include "optim2/optim2test.h"
#include <map>

namespace {
struct Prog {
  std::map<std::string, cg_symbol *> f;
  Vector *roots = vec_newDefault();
  // Functions given as name:levels:bytes.
  explicit Prog(std::initializer_list<std::tuple<const char *, uint32_t, uint32_t>> fns) {
    for (auto [name, levels, bytes] : fns) {
      cg_symbol *s = o2_var(name, ST_GLOBAL);
      s->s_type = typeDerive(o2_uc(), T_FTN);
      s->s_func = (func_rec *)xmalloc(sizeof(func_rec));
      s->s_levelcost = levels;
      new_callrec(s);
      optSym(s)->swNeed = bytes;
      f[name] = s;
    }
  }
  void calls(const char *a, const char *b) { funcAddCall(f[a], f[b], false, 0); }
  void run(std::initializer_list<const char *> rootNames) {
    for (const char *r : rootNames)
      vec_add(roots, f[r]);
    mainFunc = f[*(rootNames.end() - 1)];
    stackEstimate(roots);
  }
  uint32_t entry(const char *n) { return f[n]->s_entrydepth; }
  uint32_t depth(const char *n) { return f[n]->s_stackdepth; }
};
constexpr uint32_t U = DEPTH_UNKNOWN;
} // namespace

TEST(Optim2Stack, NoInterrupts) {
  Prog p({{"_main", 0, 0}, {"_f", 1, 2}, {"_g", 1, 3}, {"_h", 1, 1}});
  p.calls("_main", "_f");
  p.calls("_f", "_g");
  p.calls("_main", "_h");
  p.run({"_main"});
  const std::tuple<const char *, uint32_t, uint32_t> rows[] = {
      {"_main", 0, 2}, {"_f", 1, 1}, {"_g", 2, 0}, {"_h", 1, 0}};
  for (auto [n, entry, depth] : rows) {
    EXPECT_EQ(p.entry(n), entry) << n;
    EXPECT_EQ(p.depth(n), depth) << n;
  }
  EXPECT_EQ(stackRootLevels(p.f["_main"]), 2u);
  EXPECT_EQ(stackRootBytes(p.f["_main"]), 5u); // f's 2 and g's 3
  EXPECT_EQ(stackFigures(p.f["_f"]).swBelow, 3u);
}

// A function reached along a deep and then a shallow path keeps the
// levels of the deeper one, and so does what it calls.
TEST(Optim2Stack, DeepestPathDecides) {
  Prog p({{"_main", 0, 0}, {"_f", 1, 0}, {"_g", 1, 0}, {"_h", 1, 0}});
  p.calls("_main", "_f");
  p.calls("_f", "_g");
  p.calls("_g", "_h");
  p.calls("_main", "_g");
  p.run({"_main"});
  EXPECT_EQ(p.entry("_g"), 2u);
  EXPECT_EQ(p.entry("_h"), 3u);
  EXPECT_EQ(stackRootLevels(p.f["_main"]), 3u);
}

// The interrupt root uses 3 levels with its own: main's depth starts at 3,
// and the root is entered on top of main's deepest use below it.
TEST(Optim2Stack, InterruptLevelCarried) {
  Prog p({{"_isr", 1, 0}, {"_a", 1, 0}, {"_b", 1, 0}, {"_main", 0, 0}, {"_m1", 1, 0}});
  p.calls("_isr", "_a");
  p.calls("_a", "_b");
  p.calls("_main", "_m1");
  p.run({"_isr", "_main"});
  EXPECT_EQ(stackRootLevels(p.f["_isr"]), 3u);
  EXPECT_EQ(p.depth("_main"), 4u);
  EXPECT_EQ(p.depth("_m1"), 3u);
  EXPECT_EQ(p.entry("_isr"), 2u); // its level plus main's one below
  EXPECT_EQ(p.entry("_b"), 4u);
}

TEST(Optim2Stack, Recursion) {
  {
    // Through functions that use levels: every depth above is unknown.
    Prog p({{"_main", 0, 0}, {"_f", 1, 0}, {"_g", 1, 0}, {"_leaf", 1, 0}});
    p.calls("_main", "_f");
    p.calls("_f", "_g");
    p.calls("_g", "_f");
    p.calls("_main", "_leaf");
    p.run({"_main"});
    EXPECT_EQ(p.depth("_main"), U);
    EXPECT_EQ(stackRootLevels(p.f["_main"]), U);
    EXPECT_EQ(p.entry("_f"), U);
    EXPECT_EQ(p.entry("_leaf"), 1u);
    EXPECT_STREQ(depthString(p.depth("_main"), true), "unknown (due to recursion)");
  }
  {
    // A cycle of functions that use no levels leaves the depths known.
    Prog p({{"_main", 0, 0}, {"_p", 0, 0}, {"_q", 0, 0}, {"_r", 1, 0}});
    p.calls("_main", "_p");
    p.calls("_p", "_q");
    p.calls("_q", "_p");
    p.calls("_q", "_r");
    p.run({"_main"});
    EXPECT_EQ(p.depth("_main"), 1u);
    EXPECT_EQ(p.entry("_r"), 1u);
    EXPECT_EQ(stackRootLevels(p.f["_main"]), 1u);
  }
}

// The estimate reaches the prologue check: a call chain deeper than the
// chip's hardware stack draws 1393 with the estimated depth; a short one
// does not.
TEST(Optim2Stack, OverflowWarning) {
  struct {
    int depth;
    const char *message;
  } const rows[] = {
      {10, "(1393) possible hardware stack overflow detected; estimated stack depth: 10"},
      {4, nullptr}};
  for (const auto &r : rows) {
    std::string c = "unsigned char r;\nunsigned char f" + std::to_string(r.depth) +
                    "(unsigned char x) { return x + 1; }\n";
    for (int i = r.depth - 1; i > 0; i--)
      c += "unsigned char f" + std::to_string(i) + "(unsigned char x) { return f" +
           std::to_string(i + 1) + "(x) + 1; }\n";
    c += "void main(void) { r = f1(0); }\n";
    OptDir d;
    std::string why, p1 = d.pcode(c, &why);
    ASSERT_FALSE(p1.empty()) << why;
    OptRun run = d.run(p1, {}, false);
    EXPECT_EQ(run.status, 0) << run.err;
    if (r.message)
      EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    else
      EXPECT_EQ(run.err.find("(1393)"), std::string::npos) << run.err;
  }
}

// A run of qvgen: the call-graph table's estimate is the deepest chain's
// levels (g is also called from main directly, after the deeper path), and
// the metadata record of main's root carries the same levels and bytes.
TEST(Optim2Stack, TableAndMetadataRoot) {
  OptDir d;
  OptRun run = d.c("unsigned char r;\n"
                   "unsigned char h(unsigned char x) { return x + 3; }\n"
                   "unsigned char g(unsigned char x) { return h(x) + 2; }\n"
                   "unsigned char f(unsigned char x) { return g(x) + 1; }\n"
                   "void main(void) { r = f(1); r = g(r); }\n",
                   {}, false);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.as.find(";! Estimated maximum stack depth 3\n"), std::string::npos) << run.as;
  Metadata *md = md_new();
  FILE *f = fopen(d.md.c_str(), "rb");
  ASSERT_TRUE(f && md_read(md, f));
  fclose(f);
  MdIntLevel *l = md_findIntLevel(md, 1);
  ASSERT_TRUE(l && md_ilvl_rootCount(l) == 1);
  MdRoot *root = md_ilvl_rootAt(l, 0);
  EXPECT_STREQ(md_func_getIdent(md_root_getFunction(root)), "_main");
  EXPECT_EQ(md_root_getHwStack(root), 3u);
  EXPECT_EQ(md_root_getSwStack(root), 0u);
  md_destroy(md);
}

namespace {
// A chain of n calls below main: f1 calls f2 ... fn; leaf is fn's body,
// top f1's value before its call's (empty: nothing), isr an interrupt
// function (empty: none) and via a pointer the call of fn goes through.
struct Chain {
  const char *name;
  int n;
  const char *leaf, *top, *isr;
  bool viaPointer;
  const char *depth; // the depth 1393 gives, nullptr: no warning
};

std::string chain_source(const Chain &c) {
  std::string s = "unsigned char r, ticks;\nconst unsigned char tab[] = {5, 6, 7};\n"
                  "unsigned char (*op)(unsigned char);\n"
                  "void g(void) { ticks = ticks + 1; }\n";
  if (*c.isr) s += std::string("void interrupt isr(void) { ") + c.isr + " }\n";
  s += "unsigned char f" + std::to_string(c.n) + "(unsigned char x) { " + c.leaf + " }\n";
  for (int i = c.n - 1; i > 0; i--) {
    std::string callee = c.viaPointer && i == c.n - 1 ? "op" : "f" + std::to_string(i + 1);
    s += "unsigned char f" + std::to_string(i) + "(unsigned char x) { return " +
         (i == 1 && *c.top ? std::string(c.top) + " + " : "") + callee + "(x) + 1; }\n";
  }
  s += "void main(void) { op = f" + std::to_string(c.n) + "; r = f1(0); }\n";
  return s;
}
} // namespace

// Call chains at and past the 8 levels of K14M1's hardware stack: main's
// prologue warns with 1393 exactly when the deepest use exceeds them.  A
// leaf reading a constant table takes the string table's level below it;
// a caller reading one uses that level beside its call, not below it.
// Run-time helpers and calls through pointers count as calls; an
// interrupt adds its own level and its calls' on top of the main line's.
TEST(Optim2Stack, OverflowWarningCallChains) {
  const Chain rows[] = {
      {"chain8", 8, "return x + 1;", "", "", false, nullptr},
      {"chain9", 9, "return x + 1;", "", "", false, "9"},
      {"tableleaf7", 7, "return tab[x] + 1;", "", "", false, nullptr},
      {"tableleaf8", 8, "return tab[x] + 1;", "", "", false, "9"},
      {"tablecaller8", 8, "return x + 1;", "tab[x]", "", false, nullptr},
      {"helperleaf7", 7, "return x * r + 1;", "", "", false, nullptr},
      {"helperleaf8", 8, "return x * r + 1;", "", "", false, "9"},
      {"pointer8", 8, "return x + 1;", "", "", true, nullptr},
      {"pointer9", 9, "return x + 1;", "", "", true, "9"},
      {"interrupt7", 7, "return x + 1;", "", "ticks = ticks + 1;", false, nullptr},
      {"interrupt8", 8, "return x + 1;", "", "ticks = ticks + 1;", false, "9"},
      {"interruptcall6", 6, "return x + 1;", "", "g();", false, nullptr},
      {"interruptcall7", 7, "return x + 1;", "", "g();", false, "9"},
  };
  for (const Chain &c : rows) {
    OptDir d;
    std::string why, p1 = d.pcode(chain_source(c), &why, {"-QI_,0,interrupt"});
    ASSERT_FALSE(p1.empty()) << c.name << ": " << why;
    OptRun run = d.run(p1, {}, false);
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.err;
    if (c.depth)
      EXPECT_NE(run.err.find(std::string("(1393) possible hardware stack overflow detected; "
                                         "estimated stack depth: ") +
                             c.depth + " (warning)"),
                std::string::npos)
          << c.name << "\n"
          << run.err;
    else
      EXPECT_EQ(run.err.find("(1393)"), std::string::npos) << c.name << "\n" << run.err;
  }
}

// Under --runtime=stackcall a function whose calls would overflow the
// hardware stack is to be called without it, through jump tables that are
// not written: the run is refused with 712 and writes no assembly.  A
// chain that fits is compiled as usual.  The levels an interrupt function
// and its calls use are planned in from the start: a main-line chain that
// fits alone overflows with them.
TEST(Optim2Stack, StackCallRefused) {
  const Chain rows[] = {{"fits", 8, "return x + 1;", "", "", false, nullptr},
                        {"overflows", 9, "return x + 1;", "", "", false, "9"},
                        {"interruptcall6", 6, "return x + 1;", "", "g();", false, nullptr},
                        {"interruptcall7", 7, "return x + 1;", "", "g();", false, "9"}};
  for (const Chain &c : rows) {
    OptDir d;
    std::string why, p1 = d.pcode(chain_source(c), &why, {"-QI_,0,interrupt"});
    ASSERT_FALSE(p1.empty()) << c.name << ": " << why;
    OptRun run = d.run(p1, {"--runtime=stackcall"}, false);
    if (c.depth) {
      EXPECT_EQ(run.status, 1) << c.name << "\n" << run.err;
      EXPECT_NE(run.err.find("(712) can't generate code for this expression"), std::string::npos)
          << run.err;
      EXPECT_EQ(run.as, "");
    } else {
      EXPECT_EQ(run.status, 0) << c.name << "\n" << run.err;
      EXPECT_EQ(run.as.find("jmp_tab"), std::string::npos) << run.as;
    }
  }
}
