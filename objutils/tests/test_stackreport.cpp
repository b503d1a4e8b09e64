// The stack-usage reports of metadata files, printed by the staged dump:
// each scenario's file is built through the metadata interface and its
// dump compared with a golden text (QV_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../common/tests/run_program.h"
#include "metadata.h"

namespace {

const std::string kGolden = std::string(QV_SOURCE_DIR) + "/objutils/tests/golden/";
const std::string kDump = std::string(QV_STAGE_DIR) + "/kor/bin/dump";

struct Fn {
  const char *ident;
  unsigned hw, sw;
  bool cstack, recursive, external;
  const char *src;
};

MdFunction *add(Metadata *md, const Fn &f) {
  MdFunction *m = md_addFunction(md, f.ident);
  md_func_setName(m, f.ident + 1);
  md_func_setSource(m, f.src ? f.src : "main.c", 10 + md_functionCount(md));
  md_func_setHwStack(m, f.hw);
  md_func_setSwStack(m, f.sw);
  md_func_setUsesCstack(m, f.cstack);
  md_func_setRecursive(m, f.recursive);
  md_func_setExtern(m, f.external);
  return m;
}

MdRoot *root(Metadata *md, unsigned slot, const char *name, MdFunction *f, unsigned hw, unsigned sw,
             unsigned alloc = 0) {
  MdIntLevel *l = md_findIntLevel(md, 1u << slot);
  if (!l) l = md_addIntLevel(md, 1u << slot);
  md_ilvl_setName(l, name);
  if (alloc) md_ilvl_setSwAlloc(l, alloc);
  MdRoot *r = md_ilvl_addRoot(l, f);
  md_root_setHwStack(r, hw);
  md_root_setSwStack(r, sw);
  return r;
}

// Main calls f; a compiled model on a device with 31 levels.
Metadata *compiled_program() {
  Metadata *md = md_new();
  md_setStkopt(md, 1);
  md_setHwstkSize(md, 31);
  MdFunction *m = add(md, {"_main", 3, 0, true, false, false, nullptr});
  MdFunction *f = add(md, {"_f", 1, 0, true, false, false, nullptr});
  md_func_addCallee(m, f);
  root(md, 0, "main", m, 3, 0);
  return md;
}

// Software model: a recursive call under main, an interrupt level named
// "interrupt" whose routine overruns its allocation, an external call.
Metadata *recursive_program() {
  Metadata *md = md_new();
  md_setStkopt(md, 3);
  md_setHwstkSize(md, 8);
  MdFunction *m = add(md, {"_main", 2, 4, false, false, false, nullptr});
  MdFunction *r = add(md, {"_walk", 1, 3, false, true, false, nullptr});
  MdFunction *isr = add(md, {"_isr", 1, 6, false, false, false, nullptr});
  MdFunction *ext = add(md, {"_ext", 0, 0, false, false, true, nullptr});
  md_func_addCallee(m, r);
  md_func_addCallee(r, r);
  MdCallee *c = md_func_addCallee(isr, ext);
  md_callee_setIndirect(c, true);
  root(md, 0, "main", m, 4, 12, 10);
  root(md, 1, "interrupt", isr, 1, 6, 4);
  return md;
}

// Compiled model with a software-stack function: hybrid in effect. Two
// roots of a named level share a callee; one software function comes
// from the compiler's own tree and is not listed.
Metadata *hybrid_program(const std::string &tree) {
  Metadata *md = md_new();
  md_setStkopt(md, 1);
  md_setOptimlevel(md, 's');
  md_setDebuggerHwstk(md, 1);
  MdFunction *m = add(md, {"_main", 1, 0, true, false, false, nullptr});
  MdFunction *lib =
      add(md, {"_memcpy", 1, 4, false, false, false, (tree + "/sources/memcpy.c").c_str()});
  MdFunction *own = add(md, {"_mine", 1, 4, false, false, false, (tree + "x/mine.c").c_str()});
  MdFunction *a = add(md, {"_tick", 1, 0, true, false, false, nullptr});
  MdFunction *b = add(md, {"_tock", 1, 0, true, false, false, nullptr});
  MdFunction *g = add(md, {"_shared", 1, 0, true, false, false, nullptr});
  MdCallee *c = md_func_addCallee(m, lib);
  md_callee_setArgCall(c, true);
  md_callee_setIndirect(c, true);
  md_func_addCallee(m, own);
  md_func_addCallee(a, g);
  md_func_addCallee(b, g);
  root(md, 0, "main", m, 2, 8, 8);
  root(md, 2, "high", a, 2, 1, 1);
  root(md, 2, "high", b, 2, 1);
  return md;
}

class StackReport : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override {
    char d[] = "/tmp/qvstackXXXXXX";
    ASSERT_TRUE(mkdtemp(d));
    dir = d;
  }
  void TearDown() override { system(("rm -rf " + dir).c_str()); }

  std::string write(Metadata *md, const char *name) {
    std::string path = dir + "/" + name;
    EXPECT_TRUE(md_writeFile(md, path.c_str()));
    md_destroy(md);
    return path;
  }

  // The staged tree's path differs between build trees: goldens name it
  // "<tree>".
  void expect_golden(std::string text, const char *name) {
    const std::string tree = QV_STAGE_DIR;
    for (size_t at; (at = text.find(tree)) != std::string::npos;)
      text.replace(at, tree.size(), "<tree>");
    if (getenv("QV_UPDATE_GOLDEN")) qvtest_writeFile(kGolden + name, text);
    EXPECT_EQ(text, qvtest_readFile(kGolden + name)) << name;
  }
};

TEST_F(StackReport, Scenarios) {
  std::string tree = std::string(QV_STAGE_DIR) + "/kor";
  struct {
    Metadata *md;
    const char *file, *golden;
  } cases[] = {
      {compiled_program(), "c.md", "stack-compiled.txt"},
      {recursive_program(), "r.md", "stack-recursive.txt"},
      {hybrid_program(tree), "h.md", "stack-hybrid.txt"},
  };
  for (auto &c : cases) {
    std::string path = write(c.md, c.file);
    RunResult r = qvtest_run({kDump, path}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    expect_golden(r.out, c.golden);
  }
  // Two files in one run: each keeps its own model.
  RunResult both = qvtest_run({kDump, "c.md", "h.md"}, dir);
  std::string want = qvtest_readFile(kGolden + "stack-compiled.txt") +
                     qvtest_readFile(kGolden + "stack-hybrid.txt");
  for (size_t at; (at = want.find("<tree>")) != std::string::npos;)
    want.replace(at, 6, QV_STAGE_DIR);
  EXPECT_EQ(both.out, want);
}

} // namespace
