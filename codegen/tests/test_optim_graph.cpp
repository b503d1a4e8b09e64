// The call graph and reachability on small C programs (the whole-program
// step writing no function code): FNCALL and FNROOT lines, never-called
// and address-taken functions, external callees, argument-order arcs,
// shared frames of leaves and the removal of unused objects.
#include "optim/optest.h"
#include "optim/rebuild.h"
#include "reader.h"
#include "storage.h"
#include "sym.h"
#include <set>
#include <sstream>

namespace {
struct GraphRow {
  const char *name;
  const char *src;
  const char *options; // options separated by spaces, or ""
  std::vector<std::string> present, absent;
};

class Graph : public ::testing::TestWithParam<GraphRow> {};

std::vector<std::string> words(const char *text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;)
    out.push_back(w);
  return out;
}

TEST_P(Graph, Row) {
  const GraphRow &g = GetParam();
  OptDir d;
  std::vector<std::string> opts = words(g.options);
  opts.insert(opts.begin(), "-W-3");
  OptRun r = d.c(g.src, opts);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string all = r.as + r.err;
  for (const std::string &p : g.present)
    EXPECT_TRUE(has(all, p)) << "missing: " << p << "\n" << r.err;
  for (const std::string &p : g.absent)
    EXPECT_FALSE(has(all, p)) << "unexpected: " << p << "\n" << r.err;
}

const char *const kChain = "void g(void) {}\nvoid f(void) { g(); }\nvoid h(void) {}\n"
                           "void k(void) {}\nvoid main(void) { f(); h(); }\n";

INSTANTIATE_TEST_SUITE_P(
    Table, Graph,
    ::testing::Values(
        GraphRow{"chain",
                 kChain,
                 "",
                 {"\tFNCALL\t_main,_f\n", "\tFNCALL\t_f,_g\n", "\tFNCALL\t_main,_h\n",
                  "\tFNROOT\t_main\n", "(520) function \"_k\" is never called"},
                 {"function _k *", "FNCALL\t_main,_k", "FNCALL\t_k"}},
        GraphRow{"external",
                 "void e(void);\nvoid main(void) { e(); e(); e(); }\n",
                 "",
                 {"\tFNCALL\t_main,_e\n"},
                 {"FNCALL\t_main,_e\n\tFNCALL\t_main,_e"}},
        GraphRow{"addresstaken",
                 "void k(void) {}\nvoid (*p)(void);\nvoid main(void) { p = k; }\n",
                 "",
                 {";; Function _k is unused but had its address taken\nglobal _k\n_k equ 0\n",
                  "(520) function \"_k\" is never called"},
                 {"function _k *"}},
        GraphRow{"argorder",
                 "unsigned int g(unsigned int x) { return x + 1; }\n"
                 "unsigned int f(unsigned int a, unsigned int b) { return a + b; }\n"
                 "unsigned int r;\nvoid main(void) { r = f(1, g(r)); }\n",
                 "",
                 {"\tFNCALL\t_main,_f\n", "\tFNCALL\t_main,_g\n", "_g (ARG)"},
                 {}},
        GraphRow{"unusedglobals",
                 "unsigned char used, plain;\nvolatile unsigned char vol;\n"
                 "extern unsigned char ext;\nvoid main(void) { used = 1; }\n",
                 "-OG9S",
                 {"(1090) variable \"plain\" is not used"},
                 {"\"vol\" is not used", "\"ext\" is not used", "\"used\" is not used"}},
        GraphRow{"keptglobals", "unsigned char plain;\nvoid main(void) {}\n", "", {}, {"(1090)"}},
        // An absolute object and one named by -B are kept and silent too.
        GraphRow{"keptabsoluteandnamed",
                 "unsigned char plain, named, used;\nunsigned char at @ 0x30;\n"
                 "void main(void) { used = 1; }\n",
                 "-OG9S -B_named",
                 {"(1090) variable \"plain\" is not used"},
                 {"\"named\" is not used", "\"at\" is not used"}},
        // A call among the arguments of a call through a pointer lies
        // below each target's parameter area, and one through a pointer
        // among a direct call's arguments below the callee's.
        GraphRow{
            "indirectargorder",
            "unsigned int w;\nunsigned int (*op)(unsigned int, unsigned int);\n"
            "unsigned int (*op2)(unsigned int);\n"
            "unsigned int k(unsigned int x) { return x + 1; }\n"
            "unsigned int f(unsigned int a, unsigned int b) { return a + b; }\n"
            "unsigned int g(unsigned int a, unsigned int b) { return a - b; }\n"
            "void main(void) { op = f; if (w) op = g; op2 = k;\n"
            "  w = op(1, k(w)); w = f(2, op2(w)); }\n",
            "",
            {";! (1) _g                                                    4     0      4       2\n"
             ";!                                              2 BANK0      4     0      4\n"
             ";!                                  _k (ARG)\n",
             ";! (1) _f                                                    4     0      4       2\n"
             ";!                                              2 BANK0      4     0      4\n"
             ";!                                  _k (ARG)\n"},
            {}},
        // A pointer an external function returns may point at any RAM;
        // the pointer it is stored in takes that target.
        GraphRow{"externpointer",
                 "unsigned char r;\nunsigned char *p;\nunsigned char *e(void);\n"
                 "void main(void) { p = e(); r = *p; }\n",
                 "",
                 {";!    p\t*uc size(1) Largest target is 128\n;!\t\t -> NULL(NULL[0]), "
                  "RAM(UNKNOWN), \n"},
                 {}},
        // A call through a pointer reaches every function the pointer may
        // hold; they are called, not only address-taken.
        GraphRow{"indirect",
                 "unsigned char r;\nunsigned char (*op)(unsigned char);\n"
                 "unsigned char inc(unsigned char x) { return x + 1; }\n"
                 "unsigned char dec(unsigned char x) { return x - 1; }\n"
                 "void main(void) { op = inc; r = op(r); op = dec; r = op(r); }\n",
                 "",
                 {"\tFNCALL\t_main,_dec\n", "\tFNCALL\t_main,_inc\n"},
                 {"(520)", "unused but had its address taken", "(1481)"}},
        // f shares op's call site with g and reaches g through op2: g's
        // parameters share f's parameter area (1481); without parameters
        // nothing can be corrupted.
        GraphRow{"partners",
                 "unsigned char r;\nunsigned char (*op)(unsigned char), (*op2)(unsigned char);\n"
                 "unsigned char g(unsigned char x) { return x + 1; }\n"
                 "unsigned char f(unsigned char x) { return op2(x) + 1; }\n"
                 "void main(void) { op2 = g; op = f; if (r) op = g; r = op(2); }\n",
                 "",
                 {"\tFNCALL\t_f,_g\n", "(1481) call from non-reentrant function, \"_f\", to \"_g\" "
                                       "might corrupt parameters"},
                 {"\"_g\", to \"_f\""}},
        // A call made outside C (-Q): the assembly function calls helper,
        // which is then reached.
        GraphRow{"extracall",
                 "unsigned char r;\nunsigned char asmfn(unsigned char a, unsigned char b);\n"
                 "void helper(void) { r = r + 1; }\nvoid main(void) { r = asmfn(1, 2); }\n",
                 "-Q_asmfn:_helper",
                 {"\tFNCALL\t_main,_asmfn\n", "\tFNCALL\t_asmfn,_helper\n"},
                 {"(520)"}},
        GraphRow{"partners_without_parameters",
                 "unsigned char r;\nunsigned char (*op)(void), (*op2)(void);\n"
                 "unsigned char g(void) { return r + 1; }\n"
                 "unsigned char f(void) { return op2() + 1; }\n"
                 "void main(void) { op2 = g; op = f; if (r) op = g; r = op(); }\n",
                 "",
                 {"\tFNCALL\t_f,_g\n"},
                 {"(1481)"}}),
    [](const auto &info) { return std::string(info.param.name); });

// An inline function never called is 2053 (the front end keeps no inline
// mark, so the program is p-code).
TEST(OptimGraph, InlineNeverCalled) {
  OptDir d;
  std::string p1 = d.write("t.p1", "Version 4.0\n\"1 t.c\n[v _k `T(v 1 E ]\n{\n[e :U _k ]\n"
                                   "[e :UE 1 ]\n}\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n"
                                   "[e :UE 2 ]\n}\n");
  OptRun r = d.run(p1, {"-W-3"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "(2053) function \"_k\" is never called")) << r.err;
  EXPECT_FALSE(has(r.err, "(520)")) << r.err;
}

// The Base column of a function's first usage line in the call-graph table.
int table_base(const std::string &as, const std::string &fn) {
  size_t at = as.find(") " + fn + " ");
  if (at == std::string::npos) return -1;
  size_t line = as.find('\n', at);
  if (line == std::string::npos) return -1;
  std::string next = as.substr(line + 1, as.find('\n', line + 1) - line - 1);
  if (next.size() < 48 || next.compare(0, 2, ";!") != 0) return -1;
  return atoi(next.c_str() + 45);
}
} // namespace

// Two leaves of one caller share their frame; the caller's lies above.
TEST(OptimFrames, LeavesShareBase) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\n"
                 "void f(void) { unsigned char x, y; x = r; y = x + 1; r = y; }\n"
                 "void g(void) { unsigned char z; z = r; r = z + 2; }\n"
                 "void main(void) { unsigned char m; m = r; f(); g(); r = m + r; }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  int bf = table_base(r.as, "_f"), bg = table_base(r.as, "_g"), bm = table_base(r.as, "_main");
  EXPECT_GE(bf, 0) << r.as;
  EXPECT_EQ(bf, bg) << r.as;
  EXPECT_GE(bm, bf + 2) << r.as;
}

// f(1, g(r)): g runs while f's arguments are placed, so g's frame (Base
// and Used of the table) ends at or below f's parameter area.
TEST(OptimFrames, ArgumentCallBelowParameterArea) {
  OptDir d;
  OptRun r = d.c("unsigned int g(unsigned int x) { unsigned int t; t = x + 1; return t; }\n"
                 "unsigned int f(unsigned int a, unsigned int b) { return a + b; }\n"
                 "unsigned int r;\nvoid main(void) { r = f(1, g(r)); }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  size_t at = r.as.find(") _g ");
  ASSERT_NE(at, std::string::npos) << r.as;
  size_t line = r.as.find('\n', at) + 1;
  std::istringstream row(r.as.substr(line + 2, r.as.find('\n', line) - line - 2));
  int bg = -1, used = 0;
  std::string space;
  row >> bg >> space >> used;
  EXPECT_EQ(space, "BANK0") << r.as;
  size_t fp = r.as.find("\n?_f:\t; 4 bytes @ 0x");
  ASSERT_NE(fp, std::string::npos) << r.as;
  EXPECT_GT(used, 0) << r.as;
  EXPECT_LE((unsigned long)(bg + used), strtoul(r.as.c_str() + fp + 21, nullptr, 16)) << r.as;
}

// A local whose only store goes as dead gets no frame slot; one still
// read keeps its slot.
TEST(OptimFrames, DeadLocalNeedsNoSlot) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\n"
                 "void main(void) { unsigned char t, u; t = 5; u = r; r = 1; r = r + u; }\n",
                 {}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(has(r.as, "main@t:")) << r.as;
  EXPECT_TRUE(has(r.as, "main@u:")) << r.as;
}

// After the run: the duplicates vector of _f and what the level lookup
// gives for levels 0 and 1.
static void print_dupgroup(void) {
  cg_symbol *f = symLookup("_f");
  if (!f || !f->s_dupgroup) return;
  printf("dupgroup:");
  for (uint32_t i = 0; i < vec_size(f->s_dupgroup); i++)
    printf(" %s", symGetName((cg_symbol *)vec_elementAt(f->s_dupgroup, i)));
  printf("\nlevel0: %s level1: %s\n", symGetName(symForLevel(f, 1)), symGetName(symForLevel(f, 2)));
  cg_symbol *c = symForLevel(f, 2);
  printf("copy's vector shared: %d\n", c->s_dupgroup == f->s_dupgroup);
}

// A function called from main and from an interrupt function keeps the
// main line and gets a copy for level 1 with its own locals; 1510 names it
// once and the metadata records the copy as its duplicate.
TEST(OptimGraph, LevelCopy) {
  OptDir d;
  std::string p1 = d.interruptPcode("unsigned char c;\n"
                                    "void f(void) { unsigned char x; x = c; c = x + 1; }\n"
                                    "void __interrupt() isr(void) { f(); f(); }\n"
                                    "void main(void) { f(); }\n");
  ASSERT_FALSE(p1.empty());
  OptRun r = d.run(p1, {}, false, "K14M1", nullptr, print_dupgroup);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "dupgroup: _f i1_f\nlevel0: _f level1: i1_f\ncopy's vector shared: 1\n"))
      << r.err;
  EXPECT_TRUE(has(r.as, "\tFNCALL\t_main,_f\n\tFNROOT\t_main\n\tFNCALL\t_isr,i1_f\n"
                        "\tFNCALL\tintlevel1,_isr\n"))
      << r.as;
  EXPECT_TRUE(has(r.as, "\tfcall\ti1_f\n")) << r.as;
  EXPECT_TRUE(has(r.as, "\n_f:\n") && has(r.as, "\ni1_f:\n")) << r.as;
  const char *msg = "non-reentrant function \"_f\" appears in multiple call graphs and has "
                    "been duplicated by the compiler";
  size_t first = r.err.find(msg);
  ASSERT_NE(first, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("non-reentrant", first + 1), std::string::npos) << r.err;
  size_t fx = r.as.find("\nf@x:\t; 1 bytes @ 0x"), ix = r.as.find("\ni1f@x:\t; 1 bytes @ 0x");
  ASSERT_NE(fx, std::string::npos) << r.as;
  ASSERT_NE(ix, std::string::npos) << r.as;
  EXPECT_NE(strtoul(r.as.c_str() + fx + 20, nullptr, 16),
            strtoul(r.as.c_str() + ix + 22, nullptr, 16));
  RunResult md = qvtest_run({MDTOOL_PATH, "dump", d.md});
  EXPECT_TRUE(has(md.out, "duplicates      : (2) i1_f")) << md.out;
  // With the auto model the shared function is reentrant instead.
  r = d.run(p1, {"--stack=auto"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(has(r.as, "i1_f")) << r.as;
  EXPECT_FALSE(has(r.err, "non-reentrant")) << r.err;
  EXPECT_TRUE(has(r.as, "\tFNCALL\t_isr,_f\n")) << r.as;
  size_t block = r.as.find(";; *************** function _f ***");
  ASSERT_NE(block, std::string::npos) << r.as;
  EXPECT_NE(r.as.find(";; This function uses a reentrant model\n", block), std::string::npos);
}

// A function declared for interrupt level 1 (the interrupt_level pragma)
// and called at both levels keeps one body when everything it calls may
// run at both levels too: no copy, no 1510, its code written once and its
// frame with the interrupt level's frames, below every main-line frame
// (main's leaf h, which would share f's memory at the main line, lies
// above it).  When its callee is not declared, both are copied as usual.
TEST(OptimGraph, DeclaredLevelsShareOneBody) {
  struct Row {
    const char *calleePragma;
    bool copied;
  } rows[] = {{"#pragma interrupt_level 1\n", false}, {"", true}};
  for (const Row &row : rows) {
    OptDir d;
    std::string src = std::string("unsigned char c;\n") + row.calleePragma +
                      "void g(void) { c = c + 2; }\n"
                      "#pragma interrupt_level 1\n"
                      "void f(void) { unsigned char x; x = c; c = x + 1; g(); }\n"
                      "void __interrupt() isr(void) { f(); }\n"
                      "void h(void) { unsigned char y; y = c; c = y + 3; }\n"
                      "void main(void) { unsigned char m; m = c; f(); h(); c = m; }\n";
    std::string p1 = d.interruptPcode(src);
    ASSERT_FALSE(p1.empty());
    OptRun r = d.run(p1, {}, false);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(has(r.as, "i1_f"), row.copied) << r.as;
    EXPECT_EQ(has(r.as, "i1_g"), row.copied) << r.as;
    EXPECT_EQ(has(r.err, "has been duplicated"), row.copied) << r.err;
    if (row.copied) continue;
    // The linker's check takes f as a root of its own.
    EXPECT_TRUE(has(r.as, "\tFNBREAK\t_isr,_f\n") && has(r.as, "\tFNBREAK\t_main,_f\n") &&
                has(r.as, "\tFNBREAK\t_f,_g\n"))
        << r.as;
    size_t body = r.as.find("\n_f:\n");
    ASSERT_NE(body, std::string::npos) << r.as;
    EXPECT_EQ(r.as.find("\n_f:\n", body + 1), std::string::npos) << r.as;
    auto at = [&](const std::string &local) -> unsigned long {
      std::string line = "\n" + local + ":\t; 1 bytes @ 0x";
      size_t p = r.as.find(line);
      return p == std::string::npos ? ~0ul : strtoul(r.as.c_str() + p + line.size(), nullptr, 16);
    };
    unsigned long fx = at("f@x");
    ASSERT_NE(fx, ~0ul) << r.as;
    EXPECT_LT(fx, at("h@y")) << r.as;
    EXPECT_LT(fx, at("main@m")) << r.as;
  }
}

// After the run: whether each function is address-taken and the levels
// its code is compiled for.
static void print_fptr_levels(void) {
  cg_symbol *f = symLookup("_f");
  if (!f) return;
  for (cg_symbol *s :
       {f, symForLevel(f, 2), symLookup("_g"), symLookup("_main"), symLookup("_isr")})
    if (s)
      printf("%s addr %d levels %u\n", symGetName(s), (s->s_track & T_ADDR) != 0,
             (unsigned)s->s_intlevel);
}

// A function called through pointers from main and from the interrupt
// function: its level copy is address-taken too (the interrupt's pointer
// table jumps to it), and each function's code is compiled for the levels
// that reach it, a function only the interrupt calls for level 1 alone.
// The interrupt function keeps the level it was registered with.
TEST(OptimGraph, LevelCopyOfAnAddressTakenFunction) {
  OptDir d;
  std::string p1 = d.interruptPcode("typedef unsigned char (*op)(unsigned char);\n"
                                    "unsigned char c; op mp, ip, jp;\n"
                                    "unsigned char f(unsigned char v) { return v + 1; }\n"
                                    "unsigned char g(unsigned char v) { return v + 2; }\n"
                                    "void __interrupt() isr(void) { c = ip(c); c = jp(c); }\n"
                                    "void main(void) { mp = f; ip = f; jp = g; c = mp(3); }\n");
  ASSERT_FALSE(p1.empty());
  OptRun r = d.run(p1, {}, false, "K14M1", nullptr, print_fptr_levels);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "_f addr 1 levels 1\ni1_f addr 1 levels 2\n_g addr 1 levels 2\n"
                         "_main addr 0 levels 1\n_isr addr 0 levels 0\n"))
      << r.err;
  EXPECT_TRUE(has(r.as, "\tFNCALL\t_isr,i1_f\n")) << r.as;
}

// An interrupt function is a root of its own level; its call tree's
// frames lie apart from the main line's.
TEST(OptimGraph, InterruptRoot) {
  OptDir d;
  std::string p1 = d.interruptPcode("unsigned char c;\n"
                                    "void g(void) { unsigned char x; x = c; c = x + 1; }\n"
                                    "void __interrupt() isr(void) { g(); }\n"
                                    "void h(void) { unsigned char y; y = c; c = y + 2; }\n"
                                    "void main(void) { h(); }\n");
  ASSERT_FALSE(p1.empty());
  OptRun r = d.run(p1);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.as, "\tFNCALL\t_main,_h\n\tFNROOT\t_main\n\tFNCALL\t_isr,_g\n"
                        "\tFNCALL\tintlevel1,_isr\n\tglobal\tintlevel1\n\tFNROOT\tintlevel1\n"))
      << r.as;
  // The interrupt function, called by nobody, is entered at its level.
  size_t isr = r.as.find(";; *************** function _isr ***");
  ASSERT_NE(isr, std::string::npos) << r.as;
  EXPECT_EQ(r.as.find(";; This function is called by:\n;;\t\tInterrupt level 1\n", isr),
            r.as.find(";; This function is called by:\n", isr))
      << r.as;
  size_t gx = r.as.find("\ng@x:\t; 1 bytes @ 0x"), hy = r.as.find("\nh@y:\t; 1 bytes @ 0x");
  ASSERT_NE(gx, std::string::npos) << r.as;
  ASSERT_NE(hy, std::string::npos) << r.as;
  EXPECT_NE(strtoul(r.as.c_str() + gx + 20, nullptr, 16),
            strtoul(r.as.c_str() + hy + 20, nullptr, 16));
}

namespace {
// The call-graph lines of an assembly file in the form the object dump
// prints its FNINFO records ("FNCALL\t_a -> _b", "FNROOT\t_a").
std::set<std::string> fn_lines(const std::string &text, bool dump) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (dump) {
      if (line.compare(0, 4, "\t\tFN") == 0) out.insert(line.substr(2));
      continue;
    }
    if (line.compare(0, 3, "\tFN") != 0) continue;
    size_t tab = line.find('\t', 1);
    if (tab == std::string::npos) continue;
    std::string kind = line.substr(1, tab - 1), rest = line.substr(tab + 1);
    if (kind == "FNCONF" || kind == "FNALIGN") continue; // records of their own
    size_t comma = rest.find(',');
    if (kind == "FNSIZE") {
      size_t second = rest.find(',', comma + 1);
      out.insert(kind + "\t" + rest.substr(0, comma) + " " +
                 rest.substr(comma + 1, second - comma - 1) + ":" + rest.substr(second + 1));
    } else if (comma != std::string::npos) {
      out.insert(kind + "\t" + rest.substr(0, comma) + " -> " + rest.substr(comma + 1));
    } else {
      out.insert(kind + "\t" + rest);
    }
  }
  return out;
}

// Assembles the run's program with qvasm (no message) and checks that the
// object's FNINFO records are the FNCALL/FNROOT (and other call-graph)
// lines of the assembly, no more and no fewer.  Returns the dump ("" when
// qvasm or dump is not built).
std::string expect_object_repeats(const OptDir &d, const OptRun &r) {
  std::string bin = cg_stage() + "/kor/bin/";
  if (access((bin + "qvasm").c_str(), X_OK) || access((bin + "dump").c_str(), X_OK)) return "";
  std::string chips = std::string(QV_SOURCE_DIR) + "/codegen/tests/chips";
  RunResult a = qvtest_run(
      {bin + "qvasm", "-C" + chips + "/k14m.ini", "--chip=K14M1", "-ot.obj", "t.as"}, d.dir);
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.err + a.out, "");
  RunResult dump = qvtest_run({bin + "dump", "t.obj"}, d.dir);
  EXPECT_EQ(dump.status, 0) << dump.err;
  std::set<std::string> want = fn_lines(r.as, false), got = fn_lines(dump.out, true);
  EXPECT_FALSE(want.empty()) << r.as;
  for (const std::string &l : want)
    EXPECT_TRUE(got.count(l)) << "not in the object: " << l;
  for (const std::string &l : got)
    EXPECT_TRUE(want.count(l)) << "only in the object: " << l;
  return dump.out;
}
} // namespace

// The program assembles without a message, and the object's FNINFO
// records repeat the FNCALL and FNROOT lines.
TEST(OptimGraph, ObjectCallGraph) {
  OptDir d;
  OptRun r = d.c(kChain, {}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string dump = expect_object_repeats(d, r);
  if (dump.empty()) GTEST_SKIP() << "qvasm or dump not built";
  for (const char *line : {"\t\tFNCALL\t_main -> _f\n", "\t\tFNCALL\t_f -> _g\n",
                           "\t\tFNCALL\t_main -> _h\n", "\t\tFNROOT\t_main\n"})
    EXPECT_TRUE(has(dump, line)) << line << dump;
}

// Each program of the call-graph table, written whole: qvasm takes it
// without a message, and its object repeats the call-graph lines.
TEST_P(Graph, ObjectRepeatsCallGraph) {
  const GraphRow &g = GetParam();
  OptDir d;
  OptRun r = d.c(g.src, words(g.options), false);
  // (A two-byte result of a function without parameters, as e() of the
  // externpointer row, is refused by code selection today.)
  if (r.status == 1 && has(r.err, "(712)")) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  if (expect_object_repeats(d, r).empty()) GTEST_SKIP() << "qvasm or dump not built";
}

// The same for programs with an interrupt function: a level copy, and a
// function shared by both levels (FNBREAK lines).
TEST(OptimGraph, ObjectRepeatsLevelLines) {
  const char *const srcs[] = {
      "unsigned char c;\nvoid f(void) { unsigned char x; x = c; c = x + 1; }\n"
      "void interrupt isr(void) { f(); f(); }\nvoid main(void) { f(); }\n",
      "unsigned char c;\n#pragma interrupt_level 1\nvoid g(void) { c = c + 2; }\n"
      "#pragma interrupt_level 1\nvoid f(void) { unsigned char x; x = c; c = x + 1; g(); }\n"
      "void interrupt isr(void) { f(); }\nvoid main(void) { f(); }\n"};
  for (const char *src : srcs) {
    OptDir d;
    std::string why, p1 = d.pcode(src, &why, {"-QI_,0,interrupt"});
    ASSERT_FALSE(p1.empty()) << why;
    OptRun r = d.run(p1, {}, false);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.as, "\tFNROOT\tintlevel1\n")) << r.as;
    if (expect_object_repeats(d, r).empty()) GTEST_SKIP() << "qvasm or dump not built";
  }
}

namespace {
struct ReentRow {
  const char *name;
  const char *chip;
  const char *src;
  std::vector<const char *> reentrant, compiled; // functions of each model
};

class Reentrant : public ::testing::TestWithParam<ReentRow> {};

// Whether the function's information block says it uses a reentrant model.
bool uses_reentrant(const std::string &as, const std::string &fn) {
  size_t block = as.find(";; *************** function " + fn + " ***");
  if (block == std::string::npos) return false;
  size_t end = as.find(";; *************** function", block + 1);
  size_t at = as.find(";; This function uses a reentrant model", block);
  return at != std::string::npos && at < end;
}

// The reentrant qualifier makes a function reentrant, also through a
// pointer to it; on a core without a software stack it changes nothing.
TEST_P(Reentrant, Row) {
  const ReentRow &row = GetParam();
  OptDir d;
  std::string why;
  std::string p1 = d.pcode(row.src, &why, {"-QR_,0,reentrant"});
  ASSERT_FALSE(p1.empty()) << why;
  OptRun r = d.run(p1, {}, true, row.chip);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char *f : row.reentrant)
    EXPECT_TRUE(uses_reentrant(r.as, f)) << f << "\n" << r.as;
  for (const char *f : row.compiled) {
    EXPECT_NE(r.as.find(";; *************** function " + std::string(f)), std::string::npos) << f;
    EXPECT_FALSE(uses_reentrant(r.as, f)) << f << "\n" << r.as;
  }
}

const char *const kQualified = "unsigned char c;\n"
                               "reentrant unsigned char f(unsigned char x) { return x + 1; }\n"
                               "unsigned char g(unsigned char x) { return x + 2; }\n"
                               "void main(void) { c = f(c); c = g(c); }\n";

INSTANTIATE_TEST_SUITE_P(
    Optim, Reentrant,
    ::testing::Values(ReentRow{"enhanced", "K14E", kQualified, {"_f"}, {"_g", "_main"}},
                      ReentRow{"plain_midrange", "K14M1", kQualified, {}, {"_f", "_g", "_main"}}),
    [](const ::testing::TestParamInfo<ReentRow> &i) { return std::string(i.param.name); });
} // namespace

// After the run: main's argument temporaries, rebuilt twice more (the
// same symbols come back, each once among main's locals).
static void print_arg_temps(void) {
  cg_symbol *m = symLookup("_main");
  auto show = [m](const char *when) {
    printf("%s:", when);
    for (uint32_t i = 0; m->s_temps && i < vec_size(m->s_temps); i++) {
      cg_symbol *t = (cg_symbol *)vec_elementAt(m->s_temps, i);
      uint32_t n = 0;
      for (uint32_t k = 0; k < vec_size(m->s_locals); k++)
        n += vec_elementAt(m->s_locals, k) == t;
      printf(" %s x%u", symGetName(t), n);
    }
    printf("\n");
  };
  show("run");
  Vector *list = vec_newDefault();
  vec_add(list, m);
  for (const char *when : {"rebuild1", "rebuild2"}) {
    reBuild(list, true, false);
    show(when);
  }
  vec_destroy(list);
}

// A call among the memory-passed arguments that reaches (or is reached
// by) the callee moves into a temporary set before the statement; an
// argument calling an unrelated function stays where it is.
TEST(OptimGraph, ArgumentHoisting) {
  OptDir d;
  OptRun r = d.c("unsigned char r, a = 3;\n"
                 "unsigned char h(unsigned char x) { return x + 1; }\n"
                 "unsigned char k(unsigned char x) { return x + 2; }\n"
                 "unsigned char f(unsigned char p, unsigned char q) { return h(q) - p; }\n"
                 "unsigned char g(unsigned char p, unsigned char q) { return q - p; }\n"
                 "void main(void) { r = f(a, h(a)); r = f(a, h(r)); }\n"
                 "void other(void) { r = g(a, k(a)); }\n",
                 {}, true, "K14M1", nullptr, print_arg_temps);
  ASSERT_EQ(r.status, 0) << r.err;
  size_t at = r.err.find("run: _main$");
  ASSERT_NE(at, std::string::npos) << r.err;
  std::string name = r.err.substr(at + 5, r.err.find(' ', at + 5) - at - 5);
  EXPECT_TRUE(
      has(r.err, "run: " + name + " x1\nrebuild1: " + name + " x1\nrebuild2: " + name + " x1\n"))
      << r.err;
  // The temporary has its frame slot in main's frame.
  EXPECT_TRUE(has(r.as, "\n" + name + ":\t; 1 bytes @ 0x")) << r.as;
  EXPECT_FALSE(has(r.as, "_other$")) << r.as;
}

// Calls through pointers hoist as direct calls do once their targets are
// known: h(a) among the arguments of op, which may call f (f calls h),
// and op2(a), which may call h, among the arguments of e, each move into
// a temporary of main with its frame slot; k, related to no target,
// stays in place.
TEST(OptimGraph, ArgumentHoistingThroughPointers) {
  OptDir d;
  OptRun r = d.c("unsigned char r, a = 3;\n"
                 "unsigned char (*op)(unsigned char, unsigned char);\n"
                 "unsigned char (*op2)(unsigned char);\n"
                 "unsigned char h(unsigned char x) { return x + 1; }\n"
                 "unsigned char k(unsigned char x) { return x + 2; }\n"
                 "unsigned char f(unsigned char p, unsigned char q) { return h(q) - p; }\n"
                 "unsigned char g(unsigned char p, unsigned char q) { return q - p; }\n"
                 "unsigned char e(unsigned char p, unsigned char q) { return h(p) + q; }\n"
                 "void main(void) { op = f; if (a) op = g; op2 = h;\n"
                 "  r = op(a, h(a)); r = e(a, op2(a)); r = g(a, k(a)); }\n",
                 {}, true, "K14M1", nullptr, print_arg_temps);
  ASSERT_EQ(r.status, 0) << r.err;
  size_t at = r.err.find("run: _main$");
  ASSERT_NE(at, std::string::npos) << r.err;
  std::string line = r.err.substr(at, r.err.find('\n', at) - at);
  // Two temporaries, each once among main's locals.
  std::vector<std::string> names;
  for (size_t p = line.find("_main$"); p != std::string::npos; p = line.find("_main$", p + 1))
    names.push_back(line.substr(p, line.find(' ', p) - p));
  ASSERT_EQ(names.size(), 2u) << line;
  for (const std::string &n : names) {
    EXPECT_TRUE(has(line, n + " x1")) << line;
    EXPECT_TRUE(has(r.as, "\n" + n + ":\t; 1 bytes @ 0x")) << r.as;
  }
}

// After the run: each function of the program and whether a return
// statement of its body still carries its value.
static void print_return_values(void) {
  for (const char *name : {"_inc", "_dec", "_twice", "_pick"}) {
    cg_symbol *f = symLookup(name);
    Vector *trees = f && f->s_func ? f->s_func->f_trees : nullptr;
    bool value = false;
    for (uint32_t i = 0; trees && i < vec_size(trees); i++) {
      const cg_node *t = (const cg_node *)vec_elementAt(trees, i);
      if (t->t_op == OP_RETURN && t->t_left) value = true;
    }
    printf("%s returns %s\n", name, value ? "its value" : "nothing");
  }
}

// A function whose value only a call through a pointer uses keeps it,
// where the pointer gets the function through a copy made before the
// function was stored, or through a parameter: that
// call reaches it only once the pointer graph is complete, so the
// values no call uses are dropped after that.  A value that no call uses
// (twice is called as a statement) is still dropped.
TEST(OptimGraph, ValueUsedThroughPointerIsKept) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\nunsigned char (*op)(unsigned char), (*op2)(unsigned char);\n"
                 "unsigned char inc(unsigned char x) { return x + 1; }\n"
                 "unsigned char dec(unsigned char x) { return x - 1; }\n"
                 "unsigned char twice(unsigned char x) { r = x; return x + x; }\n"
                 "unsigned char apply(unsigned char (*f)(unsigned char)) { return f(r); }\n"
                 "unsigned char (*pick(unsigned char k))(unsigned char) {\n"
                 "  if (k) return dec;\n  return inc;\n}\n"
                 "void copy(void) { op = op2; }\n"
                 "void main(void) { op2 = inc; copy(); r = op(r); r = apply(dec);\n"
                 "  r = pick(r)(r); twice(r); }\n",
                 {}, true, "K14M1", nullptr, print_return_values);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "_inc returns its value\n")) << r.err;
  EXPECT_TRUE(has(r.err, "_dec returns its value\n")) << r.err;
  EXPECT_TRUE(has(r.err, "_pick returns its value\n")) << r.err;
  EXPECT_TRUE(has(r.err, "_twice returns nothing\n")) << r.err;
}

// A value no caller uses is noted in the function's code, and its side
// effect (the store to r) stays.
TEST(OptimGraph, UnusedReturnValueKeepsItsEffects) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\n"
                 "unsigned char twice(unsigned char x) { r = x; return x + x; }\n"
                 "void main(void) { twice(3); }\n",
                 {}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  size_t at = r.as.find(";; *************** function _twice ***");
  ASSERT_NE(at, std::string::npos) << r.as;
  size_t end = r.as.find("\tsignat\t_twice,", at);
  ASSERT_NE(end, std::string::npos) << r.as;
  std::string body = r.as.substr(at, end - at);
  EXPECT_TRUE(has(body, "Return value of _twice is never used")) << body;
  EXPECT_TRUE(has(body, "(_r)")) << body;
}

// A library module is read for the function main calls; the other
// function it defines is never called, which is no warning for library
// code, and it gets no code.
TEST(OptimGraph, UnusedLibraryFunction) {
  OptDir d;
  const std::string first = "Version 4.0 TAL-ZEN Software Intermediate Code\n\"1 lib.c\n";
  std::string member =
      d.write("lib.p1", first + "[v _used `(v 1 E ]\n{\n[e :U _used ]\n[e :UE 1 ]\n}\n"
                                "[v _spare `(v 1 E ]\n{\n[e :U _spare ]\n"
                                "[e :UE 2 ]\n}\n");
  RunResult mk = qvtest_run(
      {CG_PYTHON, CG_MKLIB, d.path("lib.lpp"), "lib.qvfront=" + member + ":_used,_spare"});
  ASSERT_EQ(mk.status, 0) << mk.err;
  std::string p1 = d.write("t.p1", "Version 4.0\n\"1 t.c\n[v _used `(v 0 E ]\n"
                                   "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e ( _used .. ]\n"
                                   "[e :UE 1 ]\n}\n");
  // Files and libraries follow -A<output>: the run's last word is the
  // library in place of the output.
  std::vector<std::string> a = d.args(p1, "K14M1", {"-W-3", "-A" + d.path("t.as")});
  a[0] = cg_stage() + "/kor/bin/qvgen";
  a.back() = d.path("lib.lpp");
  RunResult run = qvtest_run(a, d.dir);
  OptRun r{run.status, qvtest_readFile(d.path("t.as")), run.err};
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.as, "\tFNCALL\t_main,_used\n")) << r.as;
  EXPECT_TRUE(has(r.as, "\n_used:\n")) << r.as;
  EXPECT_FALSE(has(r.err, "(520)")) << r.err;
  EXPECT_FALSE(has(r.as, "_spare")) << r.as;
}

// After a run: main's main-function mark and the pragma's flag.
static void print_main_mark(void) {
  printf("[main mark %d, pragma %d]\n", mainFunc && (mainFunc->s_flags & SF_MAINFUNC) ? 1 : 0,
         rd.mainExit ? 1 : 0);
  fflush(stdout);
}

// Under the mainexit pragma main takes the main-function mark; the
// pragma's flag is cleared once the final output starts.
TEST(OptimGraph, MainExitPragma) {
  for (bool pragma : {false, true}) {
    OptDir d;
    std::string p1 = d.pcode("unsigned char r;\nvoid main(void) { r = 1; }\n");
    ASSERT_FALSE(p1.empty());
    std::string text = qvtest_readFile(p1);
    if (pragma) text.insert(text.find('\n') + 1, "[p mainexit ]\n");
    qvtest_writeFile(p1, text);
    OptRun r = d.run(p1, {}, true, "K14M1", nullptr, print_main_mark);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.err, pragma ? "[main mark 1, pragma 0]" : "[main mark 0, pragma 0]"))
        << r.err;
  }
}
