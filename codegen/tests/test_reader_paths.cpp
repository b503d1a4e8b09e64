// Expressions of rewrite texts: the path words (L, R, N, J...N) name copies
// of parts of the tree being rewritten, and build typed trees with the
// rest of the text, as the rewrite of a division into a helper call does.
#include "cgunit.h"

namespace {

struct Paths : ::testing::Test {
  void SetUp() override {
    cgu_decls("[v _pa `i 1 E ]\n[v _pb `i 1 E ]\n[v _pc `i 1 E ]\n[v _pu `uc 1 E ]\n"
              "[v ___awdiv `(i 0 E`i`i ]\n");
    cgu_messages().clear();
  }
  static cg_node *tree(const std::string &text) {
    pc_stream s = cgu_stream(text);
    Vector *seq = vec_newDefault();
    EXPECT_TRUE(readExpr(&s, seq));
    cg_node *t = treeFromSeq(seq);
    vec_destroy(seq);
    return t;
  }
  // The text read against the context tree, in dump notation.
  static std::string rewrite(cg_node *context, const std::string &text) {
    pc_stream s = cgu_stream(text);
    s.context = context;
    cg_node *n = getexpr(&s);
    std::string out = n ? dumpTreeText(n) : "<none>";
    treeFree(n);
    return out;
  }
};

TEST_F(Paths, WordsSelectCopiesOfTheContext) {
  struct Row {
    const char *text, *want;
  } rows[] = {
      {"L", "_pa`i"},
      {"R", "*`i _pb`i _pc`i"},
      {"N", "/`i _pa`i *`i _pb`i _pc`i"},
      {"RL", "_pb`i"},
      {"NRNR", "_pc`i"},
      {"J10N", "_pb`i"},
      {"J11N", "_pc`i"},
      {"JN", "/`i _pa`i *`i _pb`i _pc`i"},
      {"J1NL", "_pb`i"},
      // Paths inside operators, beside leaves of the text itself.
      {"+ L RR", "+`i _pa`i _pc`i"},
      {"= _pa -> RL `uc", "=`i _pa`i ->`uc _pb`i 'uc"},
      {"( ___awdiv , (. L (. R", "(`i ___awdiv`(i ,`i (.`i _pa`i (.`i *`i _pb`i _pc`i"},
  };
  cg_node *ctx = tree("/ _pa * _pb _pc");
  std::string before = dumpTreeText(ctx);
  for (const Row &r : rows)
    EXPECT_EQ(rewrite(ctx, r.text), r.want) << r.text;
  // The context is copied, never taken apart.
  EXPECT_EQ(dumpTreeText(ctx), before);
  EXPECT_EQ(cgu_numbers(), "");
  treeFree(ctx);
}

// Without a context the same words are names, as in a p-code file.
TEST_F(Paths, NoContextNoPaths) {
  std::string text = "+ _pa _pb";
  pc_stream s = cgu_stream(text);
  cg_node *n = getexpr(&s);
  ASSERT_TRUE(n);
  EXPECT_STREQ(dumpTreeText(n), "+`i _pa`i _pb`i");
  treeFree(n);
}

TEST_F(Paths, BadPathsAreFatal) {
  struct Row {
    const char *text, *message;
  } rows[] = {
      {"J12N", "\\(1118\\) bad string \"2N\" in getexpr\\(J\\)"},
      {"J1", "\\(1118\\) bad string \"\" in getexpr\\(J\\)"},
      {"LX", "\\(1119\\) bad string \"X\" in getexpr\\(LRN\\)"},
      {"Rz", "\\(1119\\) bad string \"z\" in getexpr\\(LRN\\)"},
      {"LL", "1503"}, // the context's left operand is a leaf
      {"J00N", "1503"},
  };
  for (const Row &r : rows) {
    cg_node *ctx = tree("/ _pa _pb");
    EXPECT_EXIT(
        {
          alert_setOutputHook(nullptr);
          rewrite(ctx, r.text);
        },
        ::testing::ExitedWithCode(1), r.message)
        << r.text;
    treeFree(ctx);
  }
}

} // namespace
