// The scan of the start of main: which cleared objects main assigns before
// any use, on statement trees read from p-code.
#include "optim/mainentry.h"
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
  for (const char *n : {"_ma", "_mb", "_mx", "_my", "_mr", "_mv", "_mi"})
    sym(n)->s_track &= ~(uint64_t)TR_READFIRST;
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
  };
  for (const Row &r : rows) {
    setup();
    func_rec f{};
    f.f_trees = vec_newDefault();
    for (const char *t : r.body)
      vec_add(f.f_trees, tree(t));
    EXPECT_EQ(scanMainEntry(&f), r.whole) << r.name;
    EXPECT_EQ(moved_names(), r.moved) << r.name;
  }
  EXPECT_EQ(symInitList(sym("_mx")), IL_BSS); // the lists themselves stay
}
