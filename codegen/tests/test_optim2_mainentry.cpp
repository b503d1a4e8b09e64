// The scan of the start of main: which cleared objects main assigns before
// any use, on statement trees read from p-code.
#include "optim/mainentry.h"
#include "optim/optest.h"
#include "optim2/optim2test.h"
#include "space.h"

namespace {
const char *const kDecls = "[v _ma `uc 1 E ]\n[v _mb `uc 1 E ]\n[v _mx `uc 1 E ]\n"
                           "[v _my `uc 1 E ]\n[v _mr `uc -> 2 `x E ]\n"
                           "[v _mv `Vuc 1 E ]\n[v _mi `uc 1 E ]\n";

cg_node *tree(const std::string &text) {
  const std::string input = text.find('_') == std::string::npos ? "_mi" : text;
  pc_stream s = cgu_stream(input);
  Vector *seq = vec_newDefault();
  EXPECT_TRUE(readExpr(&s, seq)) << text;
  auto id = [](const char *n) { return nodeId(symLookup(cache_string(n))); };
  if (text == "branch") return o2_bin(CBRANCH, id("_mi"), o2_k(3));
  if (text == "entry" || text == "label")
    return o2_bin(LABEL, o2_k(text == "entry" ? 1 : 2), nullptr);
  if (text == "a = b = 1" || text == "a = b = 0") // an assignment chain, as lowered
    return o2_bin(ASSIGN, id("_ma"), o2_bin(ASSIGN, id("_mb"), o2_k(text.back() - '0')));
  if (text == "array = 1") return o2_bin(ASSIGN, id("_mr"), o2_k(1));
  return treeRewrite(foldTree(treeFromSeq(seq)));
}

cg_symbol *sym(const char *name) {
  return symLookup(cache_string(name));
}

std::string moved_names() {
  std::string out;
  Vector *m = mainEntryMoved();
  for (uint32_t i = 0; i < vec_size(m); i++)
    out += (i ? " " : "") + std::string(symGetName((cg_symbol *)vec_elementAt(m, i)));
  return out;
}

void setup() {
  static bool done = false;
  if (!done) {
    cgu_decls(kDecls);
    placeVariables(rd.allocList);
    done = true;
  }
  mainEntryReset();
  for (const char *n : {"_ma", "_mb", "_mx", "_my", "_mr", "_mv", "_mi"}) {
    sym(n)->s_track &= ~(uint64_t)TR_READFIRST;
    symSetInitList(sym(n), IL_BSS);
  }
}
} // namespace

TEST(Optim2MainEntry, FirstAssignments) {
  struct Row {
    const char *name;
    std::vector<const char *> body;
    const char *moved;
    bool whole;
  } const rows[] = {
      {"constant", {"= _mx -> 5 `uc"}, "_mx", true},
      {"zero repeats the clearing", {"= _mx -> 0 `uc"}, "", true},
      {"chain of ones", {"a = b = 1"}, "_ma _mb", true},
      {"chain of zeros", {"a = b = 0"}, "", true},
      {"compound first", {"=+ _mx -> 1 `uc", "= _mx -> 5 `uc"}, "", true},
      // A read before the first assignment keeps the object cleared.
      {"read first", {"= _my _mx", "= _mx -> 5 `uc"}, "_my", true},
      {"read by itself", {"= _mx + _mx -> 1 `uc"}, "", true},
      {"array", {"array = 1"}, "", true},
      {"volatile ends the scan", {"= _mi _mv", "= _mx -> 5 `uc"}, "", false},
      {"branch ends the scan", {"branch", "= _mx -> 5 `uc"}, "", false},
      // The entry label leads every body; a label inside the code ends the
      // first stretch, after which an assignment of 0 moves its object.
      {"entry label", {"entry", "= _mx -> 0 `uc"}, "", true},
      {"zero after a label", {"entry", "label", "= _mx -> 0 `uc"}, "_mx", true},
  };
  for (const Row &r : rows) {
    setup();
    func_rec f{};
    f.f_trees = vec_newDefault();
    for (const char *t : r.body)
      vec_add(f.f_trees, tree(t));
    EXPECT_EQ(scanMainEntry(&f), r.whole) << r.name;
    EXPECT_EQ(moved_names(), r.moved) << r.name;
    // What moved is no longer cleared; the rest stays on the clear list.
    for (const char *n : {"_ma", "_mb", "_mx", "_my"})
      EXPECT_EQ(symInitList(sym(n)),
                std::string(r.moved).find(n) != std::string::npos ? IL_NV : IL_BSS)
          << r.name << " " << n;
  }
}

// Through qvgen: what main assigns first is counted as Persistent in the
// Data Sizes block, an assignment of 0 keeps its object cleared, and a
// read before the first assignment keeps it cleared too.
TEST(Optim2MainEntry, DataSizes) {
  struct Row {
    const char *body;
    const char *bss, *persistent;
  } const rows[] = {
      {"x = 5; y = x;", "0", "2"},
      {"x = 0; y = x;", "1", "1"},
      {"y = x; x = 5;", "1", "1"},
      {"x = 5; if (x == y) y = 3;", "1", "1"},
      {"if (x == y) y = 3; x = 5;", "2", "0"},
  };
  for (const Row &r : rows) {
    OptDir d;
    OptRun run = d.c(std::string("unsigned char x, y;\nvoid main(void) { ") + r.body + " }\n");
    ASSERT_EQ(run.status, 0) << r.body << "\n" << run.err;
    EXPECT_TRUE(has(run.as, std::string(";!    BSS         ") + r.bss + "\n")) << r.body << "\n"
                                                                               << run.as;
    EXPECT_TRUE(has(run.as, std::string(";!    Persistent  ") + r.persistent + "\n")) << r.body;
  }
}
