// Frame sizes beyond the compiled stack: a reentrant function's autos on
// the software stack (offset comments, the stack's need), the program
// metadata's function, callee, level and root records, and the minimum
// frame sizes of -N.
#include "lex.h"
#include "metadata.h"
#include "optim/frames.h"
#include "optim/optest.h"
#include "strcache.h"
#include "sym.h"
#include <map>

namespace {
// The metadata file a run wrote.
struct MdFile {
  Metadata *md = md_new();
  explicit MdFile(const std::string &path) {
    FILE *f = fopen(path.c_str(), "rb");
    ok = f && md_read(md, f);
    if (f) fclose(f);
  }
  ~MdFile() { md_destroy(md); }
  MdFunction *fn(const char *name) const { return md_findFunction(md, name); }
  // "callee:argcall:indirect" of each callee record of a function.
  std::vector<std::string> callees(const char *name) const {
    std::vector<std::string> out;
    MdFunction *f = fn(name);
    for (uint32_t i = 0; f && i < md_func_calleeCount(f); i++) {
      MdCallee *c = md_func_calleeAt(f, i);
      out.push_back(std::string(md_func_getIdent(md_callee_getCallee(c))) + ":" +
                    (md_callee_isArgCall(c) ? "1" : "0") + ":" +
                    (md_callee_isIndirect(c) ? "1" : "0"));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  bool ok = false;
};

// A reentrant f with two memory-passed parameters (the first byte one
// arrives in W) and autos, called from a compiled-stack g.
const char *const kReentrant =
    "unsigned char c;\n"
    "reentrant unsigned char f(unsigned char x, unsigned int y, unsigned char z) {\n"
    "  unsigned char t; unsigned int u;\n"
    "  t = x + z; u = y + t; return t + (unsigned char)u; }\n"
    "unsigned char g(unsigned char x) { unsigned char k; k = f(x, 2, 3); return k; }\n"
    "void main(void) { c = g(c); }\n";

OptRun reentrant_run(const OptDir &d, const char *src, const std::string &chip = "K14E") {
  std::string why;
  std::string p1 = d.pcode(src, &why, {"-QR_,0,reentrant"});
  OptRun r;
  if (p1.empty()) {
    r.err = "front end failed: " + why;
    return r;
  }
  return d.run(p1, {}, true, chip);
}

// The ";;name\toffset\tn" lines of the run.
std::map<std::string, int> offsets(const std::string &as, const char *form) {
  std::map<std::string, int> out;
  for (size_t at = as.find("\n;;"); at != std::string::npos; at = as.find("\n;;", at + 1)) {
    char name[64];
    int off;
    if (sscanf(as.c_str() + at + 3, form, name, &off) == 2) out[name] = off;
  }
  return out;
}
} // namespace

// On the enhanced core the reentrant f keeps its autos and parameters on
// the software stack: its autos (the W parameter x among them) get
// ascending offsets from 0 with one comment line each, its memory-passed
// parameters one "(param)" line each, and it takes no compiled-stack
// frame; g, on the compiled stack, writes no offset lines.
TEST(OptimSoftStack, ReentrantAutosOnTheSoftwareStack) {
  OptDir d;
  OptRun r = reentrant_run(d, kReentrant);
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<std::string, int> autos = offsets(r.as, "%63[^\t]\toffset\t%d");
  std::map<std::string, int> params = offsets(r.as, "%63[^\t]\toffset=%d (param)");
  ASSERT_EQ(autos.size(), 3u) << r.as;
  ASSERT_EQ(params.size(), 2u) << r.as;
  // Three slots of 1, 1 and 2 bytes cover 0..3 without overlap.
  std::vector<std::pair<int, std::string>> at;
  for (auto &[name, off] : autos)
    at.push_back({off, name});
  std::sort(at.begin(), at.end());
  EXPECT_EQ(at[0].first, 0) << r.as;
  int end = 0;
  for (auto &[off, name] : at) {
    EXPECT_GE(off, end) << name;
    end = off + (name == "_u" ? 2 : 1);
  }
  EXPECT_EQ(end, 4) << r.as;
  EXPECT_TRUE(autos.count("_t") && autos.count("_u") && autos.count("_x")) << r.as;
  EXPECT_EQ(params["_y"], -2) << r.as;
  EXPECT_EQ(params["_z"], -3) << r.as;
  EXPECT_FALSE(has(r.as, "k\toffset")) << r.as;
  // No compiled-stack storage for f's locals.
  EXPECT_FALSE(has(r.as, "f@t:")) << r.as;
  EXPECT_FALSE(has(r.as, "?_f:")) << r.as;
}

// The metadata records what the stack report needs: each function with
// its C name, source and stack model, a callee record per call, the main
// line's level with main as its root, and a reentrant function's
// software-stack bytes (its autos, parameters and temporaries).
TEST(OptimMetadata, RecordsOfFunctionsAndCalls) {
  OptDir d;
  OptRun r = reentrant_run(d, kReentrant);
  ASSERT_EQ(r.status, 0) << r.err;
  MdFile m(d.md);
  ASSERT_TRUE(m.ok);
  MdFunction *f = m.fn("_f"), *g = m.fn("_g"), *mn = m.fn("_main");
  ASSERT_TRUE(f && g && mn);
  EXPECT_STREQ(md_func_getName(f), "f");
  EXPECT_EQ(md_func_getSourceLine(f), 2u);
  EXPECT_EQ(md_func_getSourceLine(g), 5u);
  EXPECT_FALSE(md_func_getUsesCstack(f));
  EXPECT_TRUE(md_func_getUsesCstack(g));
  EXPECT_FALSE(md_func_isRecursive(f));
  // Autos 4 bytes and memory-passed parameters 3 at least.
  EXPECT_GE(md_func_getSwStack(f), 7u);
  EXPECT_EQ(md_func_getSwStack(g), 0u);
  EXPECT_EQ(md_func_getIntLevels(g), 1u);
  EXPECT_EQ(m.callees("_main"), std::vector<std::string>{"_g:0:0"});
  EXPECT_EQ(m.callees("_g"), std::vector<std::string>{"_f:0:0"});
  EXPECT_FALSE(md_func_hasExternCall(g));
  MdIntLevel *l = md_findIntLevel(m.md, 1);
  ASSERT_TRUE(l);
  EXPECT_STREQ(md_ilvl_getName(l), "main");
  ASSERT_EQ(md_ilvl_rootCount(l), 1u);
  MdRoot *root = md_ilvl_rootAt(l, 0);
  EXPECT_EQ(md_root_getFunction(root), mn);
  // main's software stack holds f's frame below g.
  EXPECT_EQ(md_root_getSwStack(root), md_func_getSwStack(f));
}

// Callee records carry the argument-order and pointer flags; a function
// calling an external one is marked, whichever callee comes last.
TEST(OptimMetadata, CalleeFlags) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\n"
                 "void e(void);\n"
                 "unsigned char (*op)(unsigned char);\n"
                 "unsigned char inc(unsigned char x) { return x + 1; }\n"
                 "unsigned int g(unsigned int x) { return x + 1; }\n"
                 "unsigned int f(unsigned int a, unsigned int b) { return a + b; }\n"
                 "unsigned int w;\n"
                 "void h(void) { e(); r = inc(r); }\n"
                 "void main(void) { op = inc; r = op(r); w = f(1, g(w)); h(); }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  MdFile m(d.md);
  ASSERT_TRUE(m.ok);
  std::vector<std::string> c = m.callees("_main");
  EXPECT_NE(std::find(c.begin(), c.end(), "_inc:0:1"), c.end()) << testing::PrintToString(c);
  EXPECT_NE(std::find(c.begin(), c.end(), "_f:0:0"), c.end()) << testing::PrintToString(c);
  EXPECT_NE(std::find(c.begin(), c.end(), "_h:0:0"), c.end()) << testing::PrintToString(c);
  std::vector<std::string> fc = m.callees("_f");
  EXPECT_NE(std::find(fc.begin(), fc.end(), "_g:1:0"), fc.end()) << testing::PrintToString(fc);
  ASSERT_TRUE(m.fn("_h") && m.fn("_main"));
  EXPECT_TRUE(md_func_hasExternCall(m.fn("_h")));
  EXPECT_FALSE(md_func_hasExternCall(m.fn("_main")));
}

// -N name:autos:params raises a C function's frame: its parameter area
// takes the given bytes (the placement line of ?_f).
TEST(OptimStack, MinimumFrameSizesOfN) {
  OptDir d;
  const char *src = "unsigned char r;\n"
                    "unsigned char f(unsigned char x, unsigned char y) { return x + y; }\n"
                    "void main(void) { r = f(1, 2); }\n";
  OptRun plain = d.c(src);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(has(plain.as, "?_f:\t; 1 bytes @")) << plain.as;
  OptRun r = d.c(src, {"-N_f:0:4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.as, "?_f:\t; 4 bytes @")) << r.as;
  // A name that is no function changes nothing.
  OptRun other = d.c(src, {"-N_nosuch:9:9"});
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_TRUE(has(other.as, "?_f:\t; 1 bytes @")) << other.as;
}

// The staged dump tool reads the records back: its stack report gives the
// main line's call graph its levels and software-stack bytes, and f its
// source, name and stack model.
TEST(OptimMetadata, StackReportOfTheDumpTool) {
  OptDir d;
  OptRun r = reentrant_run(d, kReentrant);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string tool = cg_stage() + "/kor/bin/dump";
  if (access(tool.c_str(), X_OK) != 0) GTEST_SKIP() << "dump not built";
  RunResult dump = qvtest_run({tool, d.md}, d.dir);
  ASSERT_EQ(dump.status, 0) << dump.err;
  // f's 4 bytes of autos and 3 of memory-passed parameters, two levels of
  // calls below main.
  EXPECT_TRUE(has(dump.out, "The call-graph beginning at main(),\n   uses an estimated 2 hardware "
                            "stack locations and 7 bytes of \"main\" software stack"))
      << dump.out;
  EXPECT_TRUE(has(dump.out, "\tFunction: (1) _f\n\t\tintlevels       : 0x1\n\t\tsource          "
                            ": t.c:2\n\t\tname            : f\n\t\ts/w stack used  : 7 bytes\n"
                            "\t\tuses cstack     : 0\n"))
      << dump.out;
}

// main -> f -> g, g a leaf reading the string table.
const char *const kTableChain = "unsigned char r;\nconst unsigned char tab[] = {4, 5, 6};\n"
                                "unsigned char g(unsigned char x) { return tab[x]; }\n"
                                "unsigned char f(unsigned char x) { return g(x) + 1; }\n"
                                "void main(void) { r = f(r); }\n";

// A function's hardware-stack levels are its call-stack plan's: none for
// main (entered by a jump), its return address for a called function, and
// one more for a leaf reading the string table.  The metadata records
// them, and each information block says them with the depth the estimate
// found below the function (none below the leaf).
TEST(OptimMetadata, HardwareStackLevelsOfThePlan) {
  OptDir d;
  OptRun r = d.c(kTableChain, {}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  MdFile m(d.md);
  ASSERT_TRUE(m.ok);
  const struct {
    const char *fn;
    uint32_t levels;
    const char *lines; // of the information block
  } rows[] = {
      {"_main", 0,
       ";;Total ram usage:        0 bytes\n"
       ";; Hardware stack levels required when called: 3\n;; This function calls:\n"},
      {"_f", 1,
       ";; Hardware stack levels used: 1\n"
       ";; Hardware stack levels required when called: 2\n;; This function calls:\n"},
      {"_g", 2, ";; Hardware stack levels used: 2\n;; This function calls:\n"},
  };
  for (const auto &row : rows) {
    MdFunction *f = m.fn(row.fn);
    ASSERT_TRUE(f) << row.fn;
    EXPECT_EQ(md_func_getHwStack(f), row.levels) << row.fn;
    size_t block = r.as.find(std::string(";; *************** function ") + row.fn + " ***");
    ASSERT_NE(block, std::string::npos) << row.fn << "\n" << r.as;
    EXPECT_NE(r.as.find(row.lines, block), std::string::npos) << row.fn << "\n" << r.as;
    EXPECT_LT(r.as.find(row.lines, block), r.as.find("\n_", block + 1)) << row.fn;
  }
}

// After a run: every function's plan is spoilt (levels 7, depth below 5),
// then one sizing walk of main's tree runs; each function's levels and the
// levels below it are printed as "name levels/below".
static void plan_again_after(void) {
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    f->s_levelcost = 7;
    f->s_stackdepth = 5;
  }
  Vector *roots = vec_newDefault();
  vec_add(roots, mainFunc);
  allocCompiledStack(roots);
  vec_destroy(roots);
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    printf("[%s %u/%u]\n", symGetName(f), f->s_levelcost, f->s_stackdepth);
  }
  fflush(stdout);
}

// The call-stack plan is made while the frames are sized, callees first:
// one sizing walk alone gives every function of main -> f -> g (g a leaf
// reading the string table) its levels from the levels planned below it.
TEST(OptimMetadata, PlanMadeWhileSizing) {
  OptDir d;
  OptRun r = d.c(kTableChain, {}, false, "K14M1", nullptr, plan_again_after);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char *line : {"[_main 0/3]", "[_f 1/2]", "[_g 2/0]"})
    EXPECT_TRUE(has(r.err, line)) << line << "\n" << r.err;
}

// The name of a function nobody calls but whose address is taken is
// defined before the reentrant functions' offset lines.
TEST(OptimSoftStack, AddressTakenNameBeforeOffsets) {
  OptDir d;
  std::string src =
      std::string(kReentrant) + "void k(void) {}\nvoid (*p)(void);\nvoid h(void) { p = k; }\n";
  OptRun r = reentrant_run(d, src.c_str());
  ASSERT_EQ(r.status, 0) << r.err;
  size_t name = r.as.find("\n_k equ 0\n"), offsets = r.as.find("\toffset\t");
  ASSERT_NE(name, std::string::npos) << r.as;
  ASSERT_NE(offsets, std::string::npos) << r.as;
  EXPECT_LT(name, offsets) << r.as;
}

namespace {
// After the run: f handled by dumpauto once more at the main line, the
// block level and the current line before and after.
void replay_after(void) {
  cg_symbol *f = symLookup(cache_string("_f"));
  if (!f) return;
  optSym(f)->autoLevels = 0;
  intlevel = 1;
  uint32_t level = sym_blockLevel;
  lex_curLine = 1;
  dumpauto(f);
  fprintf(stderr, "level %u -> %u, line %u (end %u)\n", level, sym_blockLevel, lex_curLine,
          f->s_endline);
}
} // namespace

// dumpauto replays the block scopes of a function's locals (here one in
// a nested block) and returns to the block level it started at, with the
// function's end line as the current line.
TEST(OptimSoftStack, DumpautoReplaysTheBlockScopes) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\n"
                 "unsigned char f(unsigned char x) {\n"
                 "  unsigned char a;\n"
                 "  a = x + r;\n"
                 "  if (a) {\n"
                 "    unsigned char b;\n"
                 "    b = a + 1; r = b;\n"
                 "  }\n"
                 "  return a;\n"
                 "}\n"
                 "void main(void) { r = f(r); }\n",
                 {}, true, "K14M1", nullptr, replay_after);
  ASSERT_EQ(r.status, 0) << r.err;
  size_t at = r.err.find("level ");
  ASSERT_NE(at, std::string::npos) << r.err;
  unsigned before = 0, after = 0, line = 0, end = 0;
  ASSERT_EQ(
      sscanf(r.err.c_str() + at, "level %u -> %u, line %u (end %u)", &before, &after, &line, &end),
      4)
      << r.err;
  EXPECT_EQ(before, after) << r.err;
  EXPECT_EQ(line, end) << r.err;
  EXPECT_EQ(end, 10u) << r.err;
}
