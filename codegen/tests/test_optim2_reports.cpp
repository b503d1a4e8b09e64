// The call-graph trees and critical paths on call graphs made through the
// optimiser's API, captured from the assembly output.
#include "code.h"
#include "html.h"
#include "optim/callreports.h"
#include "optim/optim.h"
#include "optim2/htmlcheck.h"
#include "optim2/optim2test.h"
#include "ptrgraph.h"
#include "reg.h"
#include "sets.h"
#include "space.h"
#include <map>

namespace {
struct Graph {
  std::map<std::string, cg_symbol *> f;
  explicit Graph(std::initializer_list<const char *> names) {
    for (const char *n : names) {
      cg_symbol *s = o2_var(n, ST_GLOBAL);
      s->s_type = typeDerive(o2_uc(), T_FTN);
      s->s_func = (func_rec *)xmalloc(sizeof(func_rec));
      new_callrec(s)->c_usage = vec_newDefault();
      f[n] = s;
    }
  }
  void call(const char *a, const char *b, uint32_t flags = 0) {
    funcAddCall(f[a], f[b], false, flags);
  }
  void arg(const char *a, const char *b) {
    dag_addArc(symCalls(f[a])->c_node, symCalls(f[b])->c_node, 2, ARC_ARG, 0);
  }
  void usage(const char *n, varspace *v, uint32_t base, uint32_t vars) {
    usage_rec *u = (usage_rec *)xmalloc(sizeof(usage_rec));
    u->u_space = v;
    u->u_base = base;
    u->u_vars = vars;
    vec_add(symCalls(f[n])->c_usage, u);
  }
  Vector *roots(std::initializer_list<const char *> names) {
    Vector *v = vec_newDefault();
    for (const char *n : names)
      vec_add(v, f[n]);
    return v;
  }
};

// The assembly text a writer call produces.
template <typename F> std::string captured(F write) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *m = open_memstream(&buf, &len);
  asm_setSink(m, "report");
  write();
  asm_setSink(nullptr, nullptr);
  fclose(m);
  std::string out(buf, len);
  free(buf);
  return out;
}

varspace *space(const char *name) {
  varspace *v = (varspace *)xmalloc(sizeof(varspace));
  v->v_name = name;
  return v;
}
} // namespace

// A function reached twice through one arc is expanded under its first
// path only; argument-order arcs and calls through pointers are marked.
TEST(Optim2Reports, CallGraphTrees) {
  Graph g({"_tmain", "_ta", "_tb", "_tc", "_td", "_tisr"});
  g.call("_tmain", "_ta");
  g.arg("_tmain", "_tb");
  g.call("_ta", "_tc");
  g.call("_tb", "_tc");
  g.call("_tc", "_td", ARCF_INDIRECT);
  std::string text = captured([&] { writeCallGraphGraphs(g.roots({"_tisr", "_tmain"})); });
  EXPECT_EQ(text,
            ";!\n;! Call Graph Graphs:\n;!\n"
            ";! _tmain (ROOT)\n;!   _ta\n;!     _tc\n;!       _td *\n;!   _tb (ARG)\n;!     _tc\n"
            ";!\n"
            ";! _tisr (ROOT)\n;!\n");
  // The on-path marks are cleared again: a second run writes the same.
  EXPECT_EQ(captured([&] { writeCallGraphGraphs(g.roots({"_tisr", "_tmain"})); }), text);
}

// Critical paths per space: callee frames that end where the caller's
// begin; a heading without any gets ";!    None.".
TEST(Optim2Reports, CriticalPaths) {
  Graph g({"_cmain", "_cf", "_cg", "_ch"});
  varspace *bank0 = space("BANK0"), *common = space("COMMON");
  g.call("_cmain", "_cf");
  g.call("_cf", "_cg");
  g.call("_cmain", "_ch");
  g.usage("_cmain", bank0, 5, 1);
  g.usage("_cf", bank0, 2, 3);
  g.usage("_cg", bank0, 0, 2);
  g.usage("_ch", bank0, 0, 1);
  for (const char *n : {"_cmain", "_cf", "_cg", "_ch"})
    g.usage(n, common, 0, 0);
  Vector *spaces = vec_newDefault();
  vec_add(spaces, bank0);
  vec_add(spaces, common);
  std::string text = captured([&] { writeCriticalPaths(g.roots({"_cmain"}), spaces); });
  EXPECT_EQ(text, ";!\n;!Critical Paths under _cmain in BANK0\n;!\n"
                  ";!    _cmain->_cf\n;!    _cf->_cg\n"
                  ";!\n;!Critical Paths under _cmain in COMMON\n;!\n;!    None.\n\n");
}

// A pointer with nine targets writes them on three lines of four, four and
// one, each with its space and size.
TEST(Optim2Reports, PointerList) {
  cgu_init();
  varspace *bank0 = space("BANK0");
  cg_symbol *p = o2_var("_plist9", ST_GLOBAL);
  p->s_type = typeDerive(o2_uc(), T_PTR);
  ptr_target *r = pointNew();
  r->p_sym = p;
  r->p_maxsize = 1;
  r->p_pointees = ptrset_new(nullptr);
  for (int i = 0; i < 9; i++) {
    cg_symbol *t = o2_var(cache_sprintf("_t%d", i), ST_GLOBAL);
    t->s_space = bank0;
    ptr_target *tr = pointNew();
    tr->p_sym = t;
    ptrset_add(r->p_pointees, tr);
  }
  pointGlobalAdd(r);
  std::string text = captured([] { writePointerList(); });
  size_t at = text.find(";!    plist9\t");
  ASSERT_NE(at, std::string::npos) << text;
  std::string mine = text.substr(at, text.find("\n;!\n", at) + 4 - at);
  std::string head = std::string(";!    plist9\t") + typeString(p->s_type) + " size(" +
                     std::to_string(typeSize(p->s_type)) + ") Largest target is 1";
  EXPECT_EQ(mine, head + "\n;!\t\t -> t0(BANK0[1]), t1(BANK0[1]), t2(BANK0[1]), t3(BANK0[1]), "
                         "\n;!\t\t -> t4(BANK0[1]), t5(BANK0[1]), t6(BANK0[1]), t7(BANK0[1]), "
                         "\n;!\t\t -> t8(BANK0[1]), \n;!\n");
  const std::string top = "\n;!\n;!Pointer List with Targets:\n;!\n";
  EXPECT_EQ(text.substr(0, top.size()), top);
}

// The HTML symbol and pointer tables parse, and a target text holding '&'
// comes out escaped.
TEST(Optim2Reports, HtmlTables) {
  cgu_init();
  CgDir d;
  varspace *bank0 = space("BANK0");
  cg_symbol *g = o2_var("_hglob", ST_GLOBAL);
  g->s_space = bank0;
  cg_symbol *p = o2_var("_hptr", ST_GLOBAL);
  p->s_type = typeDerive(o2_uc(), T_PTR);
  ptr_target *r = pointNew();
  r->p_sym = p;
  r->p_pointees = ptrset_new(nullptr);
  ptr_target *t = pointNew();
  t->p_sym = o2_var("_a&b<c>", ST_GLOBAL);
  ptrset_add(r->p_pointees, t);
  pointGlobalAdd(r);
  Vector *globals = vec_newDefault();
  vec_add(globals, g);
  vec_add(globals, p);
  std::string path = d.path("r.html");
  ASSERT_NE(HTML_open(path.c_str(), "qvgen", "tables", nullptr), nullptr);
  htmlSymbolTables(globals);
  cg_symbol *fn = o2_var("_hf", ST_GLOBAL);
  fn->s_type = typeDerive(o2_uc(), T_FTN);
  cg_symbol *v = o2_var("_hv", ST_PARAM);
  v->s_lexname = cache_string("_v<1>");
  v->s_space = bank0;
  v->s_offset = 2;
  fn->s_paramlist = vec_newDefault();
  vec_add(fn->s_paramlist, v);
  // A parameter that arrives in W and an auto with no home; a function of
  // neither parameters nor autos.
  cg_symbol *fw = o2_var("_hw", ST_GLOBAL);
  fw->s_type = typeDerive(o2_uc(), T_FTN);
  cg_symbol *pw = o2_var("_hwp", ST_PARAM);
  pw->s_lexname = cache_string("_wp");
  pw->s_paroff = -1;
  cg_symbol *au = o2_var("_hwa", ST_AUTO);
  au->s_lexname = cache_string("_wa");
  fw->s_paramlist = vec_newDefault();
  vec_add(fw->s_paramlist, pw);
  fw->s_locals = vec_newDefault();
  vec_add(fw->s_locals, au);
  cg_symbol *fe = o2_var("_he", ST_GLOBAL);
  fe->s_type = typeDerive(o2_uc(), T_FTN);
  Vector *funcs = vec_newDefault();
  vec_add(funcs, fn);
  vec_add(funcs, fw);
  vec_add(funcs, fe);
  htmlFunctionInformation(funcs);
  HTML_close();
  std::string html = qvtest_readFile(path);
  EXPECT_NE(html.find("-> a&amp;b&lt;c&gt;"), std::string::npos) << html;
  EXPECT_EQ(html.find("a&b"), std::string::npos);
  EXPECT_NE(html.find("<code>_hglob</code>"), std::string::npos);
  EXPECT_NE(html.find("<code>v&lt;1&gt;</code>"), std::string::npos) << html;
  EXPECT_NE(html.find("2[BANK0] "), std::string::npos);
  EXPECT_NE(html.find("Function Information"), std::string::npos);
  EXPECT_NE(html.find("<td><code>wp</code></td><td>1</td><td>" + std::string(reg_name(REG_WREG)) +
                      "</td>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<td><code>wa</code></td><td>1 </td><td></td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<h4 class=\"\">Parameters</h4>\n<br>\nNone"), std::string::npos) << html;
  EXPECT_EQ(html.find("&lt;br&gt;"), std::string::npos) << html;
  // Python's parser reads it, with every table closed.
  RunResult res = qvtest_run({CG_PYTHON, CG_HTML_CHECK, "r.html"}, d.dir);
  EXPECT_EQ(res.status, 0) << res.err;
}

// The Address spaces block: sizes and counts in hexadecimal, the usage in
// per cent of the size (0.0 for a space of no size).
TEST(Optim2Reports, AddressSpaces) {
  varspace *bank0 = space("BANK0"), *code = space("CODE"), *bits = space("BITBANK0_LONGNAME");
  bank0->v_size = 0x50;
  bank0->v_bytes = 0x12;
  bank0->v_bits = 9; // two more bytes
  bits->v_size = 0x280;
  bits->v_bits = 0x28;
  Vector *spaces = vec_newDefault();
  for (varspace *v : {bank0, code, bits})
    vec_add(spaces, v);
  EXPECT_EQ(captured([&] { writeAddressSpaces(spaces); }),
            "\n;! Address spaces:\n\n"
            ";!Name               Size   Autos  Total    Cost      Usage\n"
            ";!BANK0               50      0      14       0       25.0%\n"
            ";!CODE                 0      0       0       0        0.0%\n"
            ";!BITBANK0_LONGNA    280      0       5       0        0.8%\n"
            "\n");
}
