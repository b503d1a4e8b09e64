// The text the whole-program step writes for main -> f(2 arguments) -> g
// on the one-bank chip: the information blocks, the placement lines, the
// Data Sizes, Auto Spaces and call-graph tables, against golden files
// (OPTIM_GOLDEN_UPDATE=1 rewrites them); and the function-data file,
// which receives the blocks.
#include "code.h"
#include "func.h"
#include "optim/optest.h"
#include "optim/output.h"
#include "optim/reports.h"
#include "psect.h"
#include "reg.h"
#include "space.h"
#include "strcache.h"
#include "support/writer_driver.h"
#include "sym.h"
#include <cstdlib>
#include <sstream>

namespace {
const char *const kProgram =
    "unsigned char r;\n"
    "unsigned char g(unsigned char v) { unsigned char t; t = v + 1; return t; }\n"
    "unsigned char f(unsigned char x, unsigned char y) { unsigned char u; u = g(x); return u + y; "
    "}\n"
    "void main(void) { r = f(2, 3); }\n";

std::string golden_path(const std::string &name) {
  return std::string(QV_SOURCE_DIR) + "/codegen/tests/optim/" + name;
}

// The text from the first line that starts with from up to (not
// including) the first line after it that starts with to ("" : the end).
std::string section(const std::string &text, const std::string &from, const std::string &to) {
  size_t a = text.find("\n" + from);
  if (a == std::string::npos) return "";
  a++;
  size_t b = to.empty() ? std::string::npos : text.find("\n" + to, a + 1);
  return text.substr(a, b == std::string::npos ? std::string::npos : b + 1 - a);
}

void check_golden(const std::string &name, const std::string &text) {
  std::string path = golden_path(name);
  if (getenv("OPTIM_GOLDEN_UPDATE")) qvtest_writeFile(path, text);
  EXPECT_EQ(text, qvtest_readFile(path)) << name;
}
} // namespace

TEST(OptimOutput, Goldens) {
  OptDir d;
  std::string funcdat = d.path("f.dat");
  OptRun r = d.c(kProgram, {"--funcdat=" + funcdat});
  ASSERT_EQ(r.status, 0) << r.err;
  check_golden("output_graph.txt", section(r.as, "\tFNCALL", "\tfile"));
  check_golden("output_placement.txt", section(r.as, "psect\tcstack", ";!\n"));
  check_golden("output_reports.txt", section(r.as, ";!\n;!Data Sizes:", "\n;; ****"));
  check_golden("output_info.txt",
               section(r.as, ";; *************** function", "global\t___latbits"));
  // The function-data file has the blocks without the tracked-object
  // value pairs.
  std::string blocks = section(r.as, ";; *************** function", "global\t___latbits");
  for (const char *head : {";;\t\tOn entry : ", ";;\t\tOn exit  : ", ";;\t\tUnchanged: "})
    for (size_t at = blocks.find(head); at != std::string::npos; at = blocks.find(head, at + 1)) {
      size_t v = at + strlen(head);
      blocks.erase(v, blocks.find('\n', v) - v);
    }
  EXPECT_EQ(qvtest_readFile(funcdat), "\n" + blocks);
}

// After a run: the software-stack label as the STACK space stands (no
// chip class, so no psect), then given a class with nothing used, then
// with 6 bytes used.
static void stack_label_after(void) {
  asm_setSink(stdout, "stdout");
  varspace *stack = spaceByName("STACK"), *bank = spaceByName("BANK0");
  if (!stack || !bank) return;
  stack->v_bytes = 6;
  printf("[without a class]\n");
  writeStackLabel();
  stack->v_class = bank->v_class;
  stack->v_bytes = 0;
  printf("[empty]\n");
  writeStackLabel();
  stack->v_bytes = 6;
  printf("[used]\n");
  writeStackLabel();
  printf("[end]\n");
  fflush(stdout);
}

// The software stack's label lies in the STACK space's own psect with
// its used bytes after it, and only when that space has a psect and holds
// something.
TEST(OptimOutput, SoftwareStackLabel) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\nvoid main(void) { r = 1; }\n", {}, true, "K14M1", nullptr,
                 stack_label_after);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(has(r.as, "stackbase")) << r.as;
  size_t at = r.err.find("[without a class]\n");
  ASSERT_NE(at, std::string::npos) << r.err;
  std::string tail = r.err.substr(at);
  EXPECT_TRUE(has(tail, "[without a class]\n[empty]\n[used]\n")) << tail;
  std::string used = tail.substr(tail.find("[used]\n"));
  EXPECT_TRUE(has(used, "[used]\npsect\tcstackSTACK,class=BANK0,")) << used;
  EXPECT_TRUE(has(used, "\tglobal\tstackbase\nstackbase:\n\tds\t6\n[end]\n")) << used;
}

// A parameter arriving in W is stored to its home right after the
// prologue only when some path reads its incoming value: not when the
// first statement sets it, when both arms of a branch set it, when it is
// set from a call's result, or beside a parameter in memory.  The first
// instruction of each function shows it.
TEST(OptimOutput, DeadIncomingParameterIsNotStored) {
  OptDir d;
  OptRun r =
      d.c("unsigned char a = 9, b = 2, r;\n"
          "unsigned char read(unsigned char x) { return x + 1; }\n"
          "unsigned char arms(unsigned char x) { if (a == 9) x = 4; else x = 6; "
          "return x + 1; }\n"
          "unsigned char two(unsigned char x, unsigned char y) { x = y + a; return x + y; }\n"
          "unsigned char call(unsigned char x) { x = arms(a); return x + 2; }\n"
          "void main(void) { r = read(a); r = arms(a); r = two(a, b); r = call(b); }\n",
          {}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  auto first_instruction = [&](const std::string &fn) {
    size_t at = r.as.find("\n_" + fn + ":\n");
    if (at == std::string::npos) return std::string("(no code)");
    std::istringstream in(r.as.substr(at + fn.size() + 4));
    for (std::string line; std::getline(in, line);)
      if (line.size() > 1 && line[0] == '\t' && line.compare(0, 10, "\tcallstack") != 0)
        return line;
    return std::string("(none)");
  };
  EXPECT_EQ(first_instruction("read"), "\tmovwf\t(read@x)") << r.as;
  for (const char *fn : {"arms", "two", "call"}) {
    std::string first = first_instruction(fn);
    EXPECT_FALSE(has(first, std::string("movwf\t(") + fn + "@x)")) << fn << "\n" << r.as;
  }
}

// main's prologue compares the estimated hardware-stack depth with the
// chip's 8 levels: 1393 only above them, and an unknown depth (recursion
// below main) is above every stack and named as such.
TEST(OptimOutput, OverflowWarningOfMainsPrologue) {
  struct {
    uint32_t depth;
    const char *text; // the depth in the message, nullptr: no message
  } const rows[] = {{8, nullptr}, {9, "9"}, {UINT32_MAX, "unknown (due to recursion)"}};
  for (const auto &row : rows) {
    wd_messages().clear();
    wd_setup(wd_chip("K14M1"), nullptr);
    wd_listen();
    ASSERT_TRUE(wd_read("\"1 t.c\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e :UE 1 ]\n}\n"));
    cg_symbol *m = symLookup(cache_string("_main"));
    ASSERT_NE(m, nullptr);
    m->s_stackdepth = row.depth;
    m->s_entrydepth = 0;
    wd_capture([&] {
      usePsect(m, psect_row(PSK_TEXT), 0);
      emitFunctionProlog(m);
    });
    std::string all;
    for (const std::string &msg : wd_messages())
      all += msg + "\n";
    if (row.text)
      EXPECT_TRUE(has(all, std::string("(1393) possible hardware stack overflow detected; "
                                       "estimated stack depth: ") +
                               row.text))
          << row.depth << "\n"
          << all;
    else
      EXPECT_FALSE(wd_saw(1393)) << row.depth << "\n" << all;
  }
}

// Rows of the information block: a pointer parameter's targets four to a
// line, each with its size; an auto that needs no storage and is held in
// no register shows no register.
TEST(OptimOutput, InformationRows) {
  OptDir d;
  OptRun r =
      d.c("unsigned char a, b, c, e;\nunsigned int w;\nunsigned char r;\n"
          "unsigned char f(unsigned char *p) { unsigned char k; return *p; }\n"
          "void main(void) { r = f(&a) + f(&b) + f(&c) + f((unsigned char *)&w) + f(&e); }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.as, " *uc\n;;\t\t -> a(1), b(1), c(1), w(2), \n;;\t\t -> e(1), \n"
                        ";; Auto vars:     Size  Location     Type\n"
                        ";;  k               1             uc\n;; Return value:"))
      << r.as;
}

namespace {
// The names of the functions in the order their information blocks are
// written.
std::vector<std::string> written_order(const std::string &as) {
  std::vector<std::string> out;
  const std::string head = ";; *************** function ";
  for (size_t at = as.find(head); at != std::string::npos; at = as.find(head, at + 1)) {
    size_t from = at + head.size();
    out.push_back(as.substr(from, as.find(' ', from) - from));
  }
  return out;
}

// The lines written between the end of the previous function (its
// "signat" line, or the start) and the information block of fn.
std::string lines_before(const std::string &as, const std::string &fn) {
  size_t at = as.find("\n;; *************** function " + fn + " ");
  if (at == std::string::npos) return "(not written)";
  size_t from = as.rfind("\tsignat\t", at);
  from = from == std::string::npos ? 0 : as.find('\n', from) + 1;
  return as.substr(from, at + 1 - from);
}

} // namespace

// What is written ahead of a function's block: the level copy of f,
// written at interrupt level 1, declares that level's symbol; f itself
// (the main line), the interrupt function and g, which only the main line
// reaches, declare nothing (main, written first, is not checked).
TEST(OptimOutput, InterruptLevelLineOfALevelCopy) {
  OptDir d;
  std::string p1 = d.interruptPcode("unsigned char c;\n"
                                    "void g(void) { c = c + 2; }\n"
                                    "void f(void) { unsigned char x; x = c; c = x + 1; }\n"
                                    "void __interrupt() isr(void) { f(); }\n"
                                    "void main(void) { f(); g(); }\n");
  ASSERT_FALSE(p1.empty());
  OptRun r = d.run(p1, {}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(lines_before(r.as, "i1_f"), "\tglobal\tintlevel1\n")) << r.as;
  for (const char *fn : {"_f", "_g", "_isr"})
    EXPECT_FALSE(has(lines_before(r.as, fn), "intlevel")) << fn << "\n" << r.as;
}

// Functions that share a call site through a pointer are written one
// after the other, the partners of the first one met ahead of it: here
// main reaches add, sub and neg only through op, and h, called directly,
// is not among them.
TEST(OptimOutput, PartnersAreWrittenTogether) {
  OptDir d;
  OptRun r = d.c("unsigned char r, c;\n"
                 "unsigned char (*op)(unsigned char);\n"
                 "unsigned char h(unsigned char x) { return x + c; }\n"
                 "unsigned char add(unsigned char x) { return x + 1; }\n"
                 "unsigned char sub(unsigned char x) { return x - 1; }\n"
                 "unsigned char neg(unsigned char x) { return 0 - x; }\n"
                 "void main(void) { op = add; if (r) op = sub; if (c) op = neg; r = op(h(r)); }\n",
                 {}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> order = written_order(r.as);
  auto at = [&](const char *fn) {
    return std::find(order.begin(), order.end(), fn) - order.begin();
  };
  ASSERT_EQ(order.size(), 5u) << r.as;
  std::vector<long> ps = {at("_add"), at("_sub"), at("_neg")};
  std::sort(ps.begin(), ps.end());
  EXPECT_EQ(ps[2] - ps[0], 2) << r.as;
  EXPECT_TRUE(at("_h") < ps[0] || at("_h") > ps[2]) << r.as;
}

// A function given a call name of its own (the p-code's call-name
// pragma) declares that name global ahead of its block; the others
// declare none.
TEST(OptimOutput, CallNameIsDeclared) {
  OptDir d;
  std::string p1 = d.pcode("unsigned char r;\n"
                           "unsigned char f(unsigned char x) { return x + 1; }\n"
                           "void main(void) { r = f(r); }\n");
  ASSERT_FALSE(p1.empty());
  std::string text = qvtest_readFile(p1);
  text += "[p c _f _f_entry ]\n";
  qvtest_writeFile(p1, text);
  OptRun r = d.run(p1, {}, false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(lines_before(r.as, "_f"), "\tglobal\t_f_entry\n")) << r.as;
  size_t first = r.as.find("\tglobal\t_f_entry\n");
  EXPECT_EQ(r.as.find("\tglobal\t_f_entry\n", first + 1), std::string::npos) << r.as;
}

// A function named from assembly (-B) is never copied for a level: it is
// written once, at the level that met it last (the interrupt level when
// both reach it), and a function only the main line reaches is written
// there.
TEST(OptimOutput, AssemblyNamedFunctionIsWrittenOnce) {
  struct Row {
    const char *isr_call; // what the interrupt function calls
    const char *info;     // the line of f's block naming its callers
  };
  const Row rows[] = {
      {"f();", ";; This function is called by:\n;;\t\t_isr\n;;\t\t_main\n"},
      {"c = 0;", ";; This function is called by:\n;;\t\t_main\n"},
  };
  for (const Row &row : rows) {
    OptDir d;
    std::string p1 = d.interruptPcode(std::string("unsigned char c;\n"
                                                  "void f(void) { c = c + 1; }\n"
                                                  "void __interrupt() isr(void) { ") +
                                      row.isr_call + " }\nvoid main(void) { f(); }\n");
    ASSERT_FALSE(p1.empty());
    OptRun r = d.run(p1, {"-B_f"}, false);
    ASSERT_EQ(r.status, 0) << row.isr_call << "\n" << r.err;
    std::vector<std::string> order = written_order(r.as);
    EXPECT_EQ(std::count(order.begin(), order.end(), "_f"), 1) << row.isr_call << "\n" << r.as;
    EXPECT_EQ(std::count(order.begin(), order.end(), "i1_f"), 0) << row.isr_call;
    size_t label = r.as.find("\n_f:\n");
    ASSERT_NE(label, std::string::npos) << row.isr_call << "\n" << r.as;
    EXPECT_EQ(r.as.find("\n_f:\n", label + 1), std::string::npos) << row.isr_call << "\n" << r.as;
    EXPECT_TRUE(has(r.as, row.info)) << row.isr_call << "\n" << r.as;
  }
}

namespace {
// After the run: f's parameter marked as held in W, one silent emission
// of f, and the mark as it is then.
void emit_with_marked_parameter(void) {
  cg_symbol *f = symLookup(cache_string("_f"));
  cg_symbol *x = (cg_symbol *)vec_elementAt(f->s_paramlist, 0);
  x->s_track |= TR_KNOWN;
  x->s_trackval = REG_WREG;
  blockEmit(f->s_func);
  fprintf(stderr, "[x %s]\n", (x->s_track & TR_KNOWN) ? "in a register" : "in memory");
}
} // namespace

// No variable a block's records name is held in a register when the
// block's code starts, whatever marks it carried in.
TEST(OptimOutput, BlockStartsForgetRegisterMarks) {
  OptDir d;
  OptRun r = d.c("unsigned char r, n;\n"
                 "void f(unsigned char x) { if (n) r = 5; r = r + x; }\n"
                 "void main(void) { f(3); }\n",
                 {}, false, "K14M1", nullptr, emit_with_marked_parameter);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "[x in memory]\n")) << r.err;
}

namespace {
// After the run: f written at interrupt level 1 (output muted) with the
// levels its code serves, the levels its record declares and a copy for
// level 1 or none, set by hand; whether it was written there.
void write_at_level_one(void) {
  cg_symbol *f = symLookup(cache_string("_f"));
  cg_symbol *copy = symLookup(cache_string("_main")); // stands in for a copy
  const struct {
    uint16_t serves, declared;
    bool hasCopy;
  } rows[] = {{1, 3, false}, {1, 1, false}, {3, 3, false}, {1, 3, true}};
  asm_setMuted(true);
  intlevel = 2;
  fprintf(stderr, "[written:");
  for (const auto &row : rows) {
    f->s_intlevel = row.serves;
    f->s_func->f_levels = row.declared;
    if (row.hasCopy) {
      f->s_dupgroup = vec_newDefault();
      vec_add(f->s_dupgroup, f);
      vec_add(f->s_dupgroup, copy);
    }
    optSym(f)->writtenLevels = 0;
    outputFunction(f);
    fprintf(stderr, " %s", (optSym(f)->writtenLevels & 2) ? "yes" : "no");
    if (f->s_dupgroup) vec_destroy(f->s_dupgroup);
    f->s_dupgroup = nullptr;
  }
  fprintf(stderr, "]\n");
  intlevel = 1;
}
} // namespace

// A function whose code serves the main line only and that has no copy
// for interrupt level 1 yet is not written at that level when its record
// declares it: the code would be the main line's.  Declared for the main
// line only, serving level 1 as well, or with its copy made, it is.
TEST(OptimOutput, FunctionStillNeedingALevelCopyIsNotWritten) {
  OptDir d;
  OptRun r = d.c("unsigned char c;\n"
                 "void f(void) { c = c + 1; }\n"
                 "void main(void) { f(); }\n",
                 {}, false, "K14M1", nullptr, write_at_level_one);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "[written: no yes yes yes]\n")) << r.err;
}
