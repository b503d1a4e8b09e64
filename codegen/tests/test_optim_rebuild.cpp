// Function rebuilds: long assignment chains cut by the final rebuild, the
// entry label's place, statements without effect reported by the final
// rebuild, and the reentrant and recursive marks that functions share
// with the pointers that may hold them.
#include "dbtrace.h"
#include "optim/optest.h"
#include "optim/rebuild.h"
#include "optim2/optim2test.h"
#include "sym.h"
#include <map>
#include <sstream>

namespace {
// Statements in a short notation: "a0=a1=1" is a chain of assignments,
// "x+=1" a statement of another kind; names starting with 'v' are
// volatile objects, numbers constants.
struct Body {
  std::map<std::string, cg_symbol *> syms;
  cg_symbol *fn = o2_var("_fn", ST_GLOBAL);
  func_rec rec{};

  explicit Body(const std::vector<std::string> &code) {
    fn->s_func = &rec;
    rec.f_trees = vec_newDefault();
    vec_add(rec.f_trees, buildtree(LABEL, nodeConst(1), nullptr));
    for (const std::string &s : code)
      vec_add(rec.f_trees, parse(s));
  }
  ~Body() {
    for (uint32_t i = 0; i < vec_size(rec.f_trees); i++)
      treeFree((cg_node *)vec_elementAt(rec.f_trees, i));
    vec_destroy(rec.f_trees);
    fn->s_func = nullptr;
  }
  cg_node *leaf(const std::string &w) {
    if (isdigit((unsigned char)w[0])) return o2_k(std::stoi(w));
    cg_symbol *&s = syms[w];
    if (!s) s = o2_var(w.c_str(), ST_GLOBAL, w[0] == 'v' ? Q_VOLATILE : 0);
    return nodeId(s);
  }
  cg_node *parse(const std::string &s) {
    size_t plus = s.find("+=");
    if (plus != std::string::npos)
      return o2_bin(OP_APLUS, leaf(s.substr(0, plus)), leaf(s.substr(plus + 2)));
    std::vector<std::string> parts;
    std::istringstream in(s);
    for (std::string w; std::getline(in, w, '=');)
      parts.push_back(w);
    cg_node *t = leaf(parts.back());
    for (size_t i = parts.size() - 1; i-- > 0;)
      t = o2_bin(ASSIGN, leaf(parts[i]), t);
    return t;
  }
  static std::string text(const cg_node *n) {
    switch (n->t_op) {
    case ID:
      return n->t_sym->s_basename;
    case CONST:
      return std::to_string(n->t_val);
    case ASSIGN:
      return text(n->t_left) + "=" + text(n->t_right);
    case OP_APLUS:
      return text(n->t_left) + "+=" + text(n->t_right);
    default:
      return "?";
    }
  }
  // The statements after the entry label, joined with " | ".
  std::string code() const {
    std::string out;
    for (uint32_t i = 1; i < vec_size(rec.f_trees); i++)
      out += (i > 1 ? " | " : "") + text((const cg_node *)vec_elementAt(rec.f_trees, i));
    return out;
  }
};

struct ChainRow {
  const char *name;
  std::vector<std::string> code;
  const char *split;
};

class SplitChains : public ::testing::TestWithParam<ChainRow> {};

TEST_P(SplitChains, Row) {
  const ChainRow &row = GetParam();
  Body b(row.code);
  splitAssignChains(b.fn);
  EXPECT_EQ(b.code(), row.split);
  EXPECT_EQ(((cg_node *)vec_elementAt(b.rec.f_trees, 0))->t_op, (uint32_t)LABEL);
}

INSTANTIATE_TEST_SUITE_P(
    Rebuild, SplitChains,
    ::testing::Values(
        ChainRow{"fiveKept", {"a0=a1=a2=a3=a4=a5=1"}, "a0=a1=a2=a3=a4=a5=1"},
        ChainRow{"sixCutOnce", {"a0=a1=a2=a3=a4=a5=a6=1"}, "a6=1 | a0=a1=a2=a3=a4=a5=1"},
        ChainRow{"sevenCutTwiceDeepestFirst",
                 {"a0=a1=a2=a3=a4=a5=a6=a7=1"},
                 "a7=1 | a6=1 | a0=a1=a2=a3=a4=a5=1"},
        ChainRow{"plainObjectValue", {"a0=a1=a2=a3=a4=a5=a6=x"}, "a6=x | a0=a1=a2=a3=a4=a5=x"},
        // The volatile value is read once: the one above takes the target.
        ChainRow{"volatileValue", {"a0=a1=a2=a3=a4=a5=a6=v"}, "a6=v | a0=a1=a2=a3=a4=a5=a6"},
        ChainRow{"allVolatile", {"v0=v1=v2=v3=v4=v5=v6=v7=v8"}, "v0=v1=v2=v3=v4=v5=v6=v7=v8"},
        // No cut at the deepest place: the next one up takes the rest.
        ChainRow{
            "cutSkippedAtDepth", {"v0=v1=v2=v3=v4=v5=a6=v7=v8"}, "a6=v7=v8 | v0=v1=v2=v3=v4=v5=a6"},
        ChainRow{"afterAnotherKind",
                 {"x+=1", "a0=a1=a2=a3=a4=a5=a6=a7=1"},
                 "x+=1 | a0=a1=a2=a3=a4=a5=a6=a7=1"},
        // The statements after the inserted ones are looked at too.
        ChainRow{"twoChains",
                 {"a0=a1=a2=a3=a4=a5=a6=1", "b0=b1=b2=b3=b4=b5=b6=2", "x+=1"},
                 "a6=1 | a0=a1=a2=a3=a4=a5=1 | b6=2 | b0=b1=b2=b3=b4=b5=2 | x+=1"}),
    [](const ::testing::TestParamInfo<ChainRow> &i) { return std::string(i.param.name); });

// A body whose first statement is no label: the developer assertion
// reports it, and the statement still takes the entry's place.
TEST(OptimRebuild, FirstStatementNotALabel) {
  cgu_decls("[v _x `uc 1 E ]\n");
  cg_symbol *fn = o2_var("_nolabel", ST_GLOBAL);
  func_rec rec{};
  fn->s_func = &rec;
  rec.f_seqs = vec_newDefault();
  for (const char *e : {"= _x -> 1 `uc", "= _x -> 2 `uc"}) {
    std::string text = e;
    pc_stream s = cgu_stream(text);
    Vector *seq = vec_newDefault();
    ASSERT_TRUE(readExpr(&s, seq));
    vec_add(rec.f_seqs, seq);
  }
  cgu_messages().clear();
  // An earlier test of this process may have installed its own hook.
  alert_setOutputHook(cgu_hook);
  int mode = db_assertMode;
  db_assertMode = DB_ASSERT_WARNING;
  funcRebuildTrees(fn);
  db_assertMode = mode;
  std::string all;
  for (const std::string &m : cgu_messages())
    all += m + "\n";
  EXPECT_TRUE(has(all, "t_op == LABEL")) << all;
  ASSERT_EQ(vec_size(rec.f_trees), 2u);
  EXPECT_EQ(((cg_node *)vec_elementAt(rec.f_trees, 0))->t_op, (uint32_t)ASSIGN);
  for (uint32_t i = 0; i < vec_size(rec.f_trees); i++)
    treeFree((cg_node *)vec_elementAt(rec.f_trees, i));
  vec_destroy(rec.f_trees);
  for (uint32_t i = 0; i < vec_size(rec.f_seqs); i++)
    vec_destroy((Vector *)vec_elementAt(rec.f_seqs, i));
  vec_destroy(rec.f_seqs);
  fn->s_func = nullptr;
}
} // namespace

// The chain depth of each assignment statement of set: "=" nodes below
// its root.
static void print_chains(const char *when) {
  cg_symbol *f = symLookup("_set");
  printf("[%s chains", when);
  for (uint32_t i = 0; i < vec_size(f->s_func->f_trees); i++) {
    const cg_node *t = (const cg_node *)vec_elementAt(f->s_func->f_trees, i);
    if (t->t_op != ASSIGN) continue;
    uint32_t n = 0;
    for (const cg_node *c = t->t_right; c && c->t_op == ASSIGN; c = c->t_right)
      n++;
    printf(" %u", n);
  }
  printf("]\n");
  fflush(stdout);
}

// After the run: main, set and the library function rebuilt quietly,
// then twice with the final flag, each step announced.
static void rebuild_final_twice(void) {
  Vector *list = vec_newDefault();
  for (const char *name : {"_main", "_set", "_lib"})
    vec_add(list, symLookup(name));
  for (auto [when, final] : {std::pair{"quiet", false}, {"final", true}, {"again", true}}) {
    printf("[%s]\n", when);
    fflush(stdout);
    reBuild(list, true, final);
    print_chains(when);
  }
  printf("[end]\n");
  fflush(stdout);
  vec_destroy(list);
}

// A statement the lowering drops whole gives 759, one it shortens 760.
// The run's first allocation pass already rebuilds with the final flag,
// so it shows them (the quiet rebuilds before it do not), once per line,
// and never for the library's code; rebuilds after it add none.  Only a
// final rebuild cuts set's long chain.
TEST(OptimRebuild, NoEffectMessagesAndChainsOnTheFinalRebuild) {
  OptDir d;
  std::string why, lib = d.pcode("extern unsigned char y;\nvoid lib(void) { y; }\n", &why);
  ASSERT_FALSE(lib.empty()) << why;
  ASSERT_EQ(rename(lib.c_str(), d.path("lib.p1").c_str()), 0);
  RunResult a = qvtest_run({cg_stage() + "/kor/bin/qvarc", "r", "lib.lpp", "lib.p1"}, d.dir);
  ASSERT_EQ(a.status, 0) << a.err;
  std::string p1 = d.pcode("unsigned char x, y, a0, a1, a2, a3, a4, a5, a6, a7;\n"
                           "unsigned char f(void) { return y; }\n"
                           "void lib(void);\n"
                           "void set(void) { a0 = a1 = a2 = a3 = a4 = a5 = a6 = a7 = 3; }\n"
                           "void main(void) {\n  x;\n  x + f();\n  lib();\n  set();\n}\n",
                           &why);
  ASSERT_FALSE(p1.empty()) << why;
  // The library follows the program's p-code (the run's input comes last).
  OptRun r = d.run(d.path("lib.lpp"), {"-W-3", p1}, true, "K14M1", nullptr, rebuild_final_twice);
  ASSERT_EQ(r.status, 0) << r.err;
  size_t quiet = r.err.find("[quiet]"), final = r.err.find("[final]"),
         again = r.err.find("[again]"), end = r.err.find("[end]");
  ASSERT_TRUE(quiet < final && final < again && again < end) << r.err;
  auto count = [&](const std::string &what, size_t from, size_t to) {
    int n = 0;
    for (size_t p = r.err.find(what, from); p < to; p = r.err.find(what, p + 1))
      n++;
    return n;
  };
  EXPECT_EQ(count("(759) expression generates no code", 0, quiet), 1) << r.err;
  EXPECT_EQ(count("(760) portion of expression has no effect", 0, quiet), 1) << r.err;
  EXPECT_EQ(count("(759)", quiet, std::string::npos), 0) << r.err;
  EXPECT_EQ(count("(760)", quiet, std::string::npos), 0) << r.err;
  // Without the line: the messages name no source position.
  EXPECT_FALSE(has(r.err, "t.c: 6:")) << r.err;
  EXPECT_TRUE(has(r.err, "[quiet chains 7]\n")) << r.err;
  EXPECT_TRUE(has(r.err, "[final chains 0 0 5]\n")) << r.err;
}

// After the run: the marks of the function pointer op.
static void print_pointer_marks(void) {
  cg_symbol *op = symLookup("_op");
  printf("[op%s%s]\n", op && (op->s_track & TR_STACK) ? " reentrant" : "",
         op && (op->s_track & 0x80000000ull) ? " recursive" : "");
  fflush(stdout);
}

namespace {
// The information block of fn in the assembly ("" when none).
std::string info_of(const std::string &as, const std::string &fn) {
  size_t at = as.find(";; *************** function " + fn + " ***");
  if (at == std::string::npos) return "";
  return as.substr(at, as.find(";; *************** function", at + 1) - at);
}

struct ShareRow {
  const char *name, *src;
  const char *op; // the pointer's marks
  std::vector<std::string> reentrant, recursive, compiled;
};

class PointerMarks : public ::testing::TestWithParam<ShareRow> {};

// One call through op enters f and g alike: when either is reentrant,
// both are, and op with them; recursion spreads from f to op and on to g.
TEST_P(PointerMarks, Row) {
  const ShareRow &row = GetParam();
  OptDir d;
  std::string why, p1 = d.pcode(row.src, &why, {"-QR_,0,reentrant"});
  ASSERT_FALSE(p1.empty()) << why;
  OptRun r = d.run(p1, {}, true, "K14E", nullptr, print_pointer_marks);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, row.op)) << r.err;
  const char *reent = ";; This function uses a reentrant model";
  for (const std::string &f : row.reentrant)
    EXPECT_TRUE(has(info_of(r.as, f), reent)) << f << "\n" << r.as;
  for (const std::string &f : row.recursive)
    EXPECT_TRUE(has(info_of(r.as, f), std::string(reent) + " (it is recursive)")) << f;
  for (const std::string &f : row.compiled) {
    EXPECT_NE(info_of(r.as, f), "") << f;
    EXPECT_FALSE(has(info_of(r.as, f), reent)) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rebuild, PointerMarks,
    ::testing::Values(
        ShareRow{"oneReentrantTarget",
                 "unsigned char c;\nunsigned char (*op)(unsigned char);\n"
                 "reentrant unsigned char f(unsigned char x) { return x + 1; }\n"
                 "unsigned char g(unsigned char x) { return x + 2; }\n"
                 "unsigned char h(unsigned char x) { return x + 3; }\n"
                 "void main(void) { op = f; if (c) op = g; c = op(c); c = h(c); }\n",
                 "[op reentrant]",
                 {"_f", "_g"},
                 {},
                 {"_h", "_main"}},
        ShareRow{"recursiveTarget",
                 "unsigned char c;\nunsigned char (*op)(unsigned char);\n"
                 "reentrant unsigned char f(unsigned char n) { return n ? f(n - 1) : 0; }\n"
                 "unsigned char g(unsigned char x) { return x + 2; }\n"
                 "void main(void) { op = f; if (c) op = g; c = op(c); }\n",
                 "[op reentrant recursive]",
                 {"_f", "_g"},
                 {"_f", "_g"},
                 {"_main"}},
        ShareRow{"noReentrantTarget",
                 "unsigned char c;\nunsigned char (*op)(unsigned char);\n"
                 "unsigned char f(unsigned char x) { return x + 1; }\n"
                 "unsigned char g(unsigned char x) { return x + 2; }\n"
                 "void main(void) { op = f; if (c) op = g; c = op(c); }\n",
                 "[op]",
                 {},
                 {},
                 {"_f", "_g", "_main"}}),
    [](const ::testing::TestParamInfo<ShareRow> &i) { return std::string(i.param.name); });
} // namespace

namespace {
bool second_pass_wanted;
bool change_once(void) {
  bool was = second_pass_wanted;
  second_pass_wanted = false;
  return was;
}
void force_second_pass(void) {
  second_pass_wanted = true;
  optim_setPassChanged(change_once);
}
} // namespace

// A second allocation pass rebuilds main from its sequences: two calls
// through pointers in one expression are still selected, as in the
// first pass.
TEST(OptimRebuild, SecondPassRebuildsCallsThroughPointers) {
  OptDir d;
  for (const char *chip : {"K14M1", "K14M4"}) {
    OptRun r = d.c("unsigned char add1(unsigned char x) { return x + 1; }\n"
                   "unsigned char dbl(unsigned char x) { return x * 2; }\n"
                   "unsigned int addw(unsigned int x) { return x + 1; }\n"
                   "unsigned int dblw(unsigned int x) { return x * 2; }\n"
                   "unsigned char (*b1)(unsigned char) = add1, (*b2)(unsigned char) = dbl;\n"
                   "unsigned int (*w1)(unsigned int) = addw, (*w2)(unsigned int) = dblw;\n"
                   "unsigned char rb;\nunsigned int rw;\n"
                   "void main(void) { rb = b1(3) + b2(5); rw = w1(300) + w2(500); }\n",
                   {}, false, chip, force_second_pass);
    optim_setPassChanged(nullptr);
    EXPECT_EQ(r.status, 0) << chip << "\n" << r.err;
    EXPECT_FALSE(has(r.err, "(712)")) << chip << "\n" << r.err;
  }
}

namespace {
// The sizes of a function as "argsize vargsize argfudge parsize".
std::string sizes(const char *name) {
  const cg_symbol *f = symLookup(name);
  if (!f) return "none";
  return std::to_string(f->s_argsize) + " " + std::to_string(f->s_vargsize) + " " +
         std::to_string(f->s_argfudge) + " " + std::to_string(f->s_parsize);
}

Vector *list_of(std::initializer_list<const char *> names) {
  Vector *v = vec_newDefault();
  for (const char *n : names)
    vec_add(v, symLookup(n));
  return v;
}

// After the run: the sizes, then rebuilds of sum alone and with its
// caller, each from a spoilt s_parsize, with the sizes after each.
void rebuild_sizes_report(void) {
  for (const char *f : {"_sum", "_twice", "_lost"})
    printf("[%s %s]\n", f, sizes(f).c_str());
  struct {
    const char *what;
    std::initializer_list<const char *> list;
    uint32_t spoilt;
  } const steps[] = {
      {"alone", {"_sum"}, 0}, {"alone-high", {"_sum"}, 99}, {"withCaller", {"_sum", "_main"}, 99}};
  for (const auto &s : steps) {
    if (s.spoilt) symLookup("_sum")->s_parsize = s.spoilt;
    Vector *l = list_of(s.list);
    reBuild(l, false, false);
    vec_destroy(l);
    printf("[%s %s]\n", s.what, sizes("_sum").c_str());
  }
  fflush(stdout);
}
} // namespace

// Each rebuild sizes the parameter areas of its functions: argsize from
// the layout (sum's and twice's byte parameter arrives in W), a used
// value returned in memory raises s_parsize to its size, vargsize is the
// rest.  s_parsize restarts from the layout only when every caller is
// rebuilt too (their calls record their bytes again); sum rebuilt alone
// keeps the 4 variadic bytes main passes, even from a smaller value.
TEST(OptimRebuild, ParameterSizesOfARebuild) {
  OptDir d;
  OptRun r = d.c("typedef __builtin_va_list va_list;\nint r;\nunsigned int w;\n"
                 "int sum(unsigned char n, ...) {\n  va_list ap;\n  int s = 0;\n"
                 "  __builtin_va_start(ap, n);\n  while (n--)\n"
                 "    s += __builtin_va_arg(ap, int);\n  __builtin_va_end(ap);\n  return s;\n}\n"
                 "unsigned int twice(unsigned char x) { return x + x; }\n"
                 "unsigned int lost(unsigned char x) { return x; }\n"
                 "void main(void) { r = sum(2, 10, 20); w = twice(3); lost(4); }\n",
                 {}, true, "K14M1", nullptr, rebuild_sizes_report);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char *line : {"[_sum 0 4 0 4]", "[_twice 0 2 0 2]", "[_lost 0 0 0 0]",
                           "[alone 0 4 0 4]", "[alone-high 0 99 0 99]", "[withCaller 0 4 0 4]"})
    EXPECT_TRUE(has(r.err, std::string(line) + "\n")) << line << "\n" << r.err;
}

namespace {
void print_fudge(void) {
  printf("[f %s parmin %d]\n", sizes("_f").c_str(), symLookup("_f")->s_parmin);
  fflush(stdout);
}
} // namespace

// A reentrant function whose 6-byte value travels in memory and is used,
// called with 2 bytes of arguments (s_parmin 2): the value's bytes are
// the argument size, the 4 beyond the arguments are the fudge between
// them and the parameter area, and the area holds the value.
TEST(OptimRebuild, ReentrantValueLargerThanItsArguments) {
  OptDir d;
  std::string why, p1 = d.pcode("struct six { long a; int b; };\nstruct six r;\n"
                                "reentrant struct six f(unsigned char x, unsigned char y) {\n"
                                "  struct six s;\n  s.a = x;\n  s.b = y;\n  return s;\n}\n"
                                "void main(void) { r = f(1, 2); }\n",
                                &why, {"-QR_,0,reentrant"});
  ASSERT_FALSE(p1.empty()) << why;
  OptRun r = d.run(p1, {}, true, "K14E", nullptr, print_fudge);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "[f 6 0 4 6 parmin 2]\n")) << r.err;
}

namespace {
// main's local reference total and its locals' counts, as "total: k=n".
std::string local_counts(void) {
  cg_symbol *m = symLookup("_main");
  std::string out = std::to_string(optSym(m)->localRefs) + ":";
  for (uint32_t i = 0; m->s_locals && i < vec_size(m->s_locals); i++) {
    cg_symbol *l = (cg_symbol *)vec_elementAt(m->s_locals, i);
    out += std::string(" ") + l->s_basename + "=" + std::to_string(l->s_refcount);
  }
  return out;
}

// After the run: main's counts forgotten, then rebuilt keeping the
// returns (uses not marked) and dropping them (uses marked again).
void recount_uses(void) {
  printf("[run %s]\n", local_counts().c_str());
  cg_symbol *m = symLookup("_main");
  for (uint32_t i = 0; m->s_locals && i < vec_size(m->s_locals); i++)
    ((cg_symbol *)vec_elementAt(m->s_locals, i))->s_refcount = 0;
  optSym(m)->localRefs = 0;
  for (bool drop : {false, true}) {
    Vector *l = list_of({"_main"});
    reBuild(l, drop, false);
    vec_destroy(l);
    printf("[%s %s]\n", drop ? "marked" : "kept", local_counts().c_str());
  }
  fflush(stdout);
}
} // namespace

// A rebuild that drops unused returns counts the uses of the new trees
// and the function's local total again; one that keeps them does not.
TEST(OptimRebuild, UsesCountedAgainUnlessKept) {
  OptDir d;
  OptRun r = d.c("unsigned char c;\nvoid main(void) {\n  unsigned char k;\n  k = c;\n"
                 "  c = k + k;\n}\n",
                 {}, true, "K14M1", nullptr, recount_uses);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "[run 3: main@k=3]\n")) << r.err;
  EXPECT_TRUE(has(r.err, "[kept 0: main@k=0]\n")) << r.err;
  EXPECT_TRUE(has(r.err, "[marked 3: main@k=3]\n")) << r.err;
}

namespace {
// After the run: the counts of c, d and main's locals, then again after
// a quiet rebuild of main (its uses not counted again).
void asm_counts_after(void) {
  auto counts = [](const char *when) {
    cg_symbol *m = symLookup("_main");
    uint32_t k = 0;
    for (uint32_t i = 0; m->s_locals && i < vec_size(m->s_locals); i++)
      k += ((cg_symbol *)vec_elementAt(m->s_locals, i))->s_refcount;
    printf("[%s c=%u d=%u k=%u]\n", when, symLookup("_c")->s_refcount, symLookup("_d")->s_refcount,
           k);
  };
  counts("run");
  Vector *l = list_of({"_main"});
  reBuild(l, false, false);
  vec_destroy(l);
  counts("rebuilt");
  fflush(stdout);
}
} // namespace

// Each rebuild adds the extra counts of the names referenced from
// assembly to their symbols: c named with count 3, d with none (1); a
// local's assembler name finds no symbol.
TEST(OptimRebuild, AssemblyNamesCountAgain) {
  OptDir d;
  OptRun r = d.c("unsigned char c, d;\n"
                 "void main(void) {\n  unsigned char k;\n  k = c;\n  c = k + d;\n}\n",
                 {"-B_c:3", "-B_d", "-Bmain@k:5"}, true, "K14M1", nullptr, asm_counts_after);
  ASSERT_EQ(r.status, 0) << r.err;
  size_t at = r.err.find("[run c=");
  ASSERT_NE(at, std::string::npos) << r.err;
  unsigned c = 0, dc = 0, k = 0;
  ASSERT_EQ(sscanf(r.err.c_str() + at, "[run c=%u d=%u k=%u]", &c, &dc, &k), 3) << r.err;
  EXPECT_TRUE(has(r.err, "[rebuilt c=" + std::to_string(c + 3) + " d=" + std::to_string(dc + 1) +
                             " k=" + std::to_string(k) + "]\n"))
      << r.err;
}
