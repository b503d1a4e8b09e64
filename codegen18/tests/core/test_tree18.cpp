// The 18-series answers of the tree rewrite: the cores multiply bytes in
// hardware, so a byte product (or one of a widened byte) by a power of two
// stays a product unless the factor is 256; wider products and unsigned
// divisions by a power of two become shifts as in the shared rewrite.
#include "../../../codegen/tests/cgunit.h"

namespace {

TEST(Tree18Core, ByteProductsStayProducts) {
  cgu_decls("[v _c `uc 1 E ]\n[v _i `i 1 E ]\n");
  struct {
    const char *input;
    const char *op; // the operator the rewritten tree starts with
  } rows[] = {
      {"* -> _c `i -> 4 `i", "*"},    // a widened byte by 4
      {"* -> _c `i -> 8 `i", "*"},    // ... by 8
      {"* -> _c `i -> 256 `i", "<<"}, // ... by 256: a byte move
      {"* _c -> 4 `uc", "*"},         // a byte by 4
      {"* _i -> 4 `i", "<<"},         // an int by 4: a shift by 2
      {"/ _c -> 4 `uc", ">>"},        // a byte divided by 4
  };
  for (const auto &r : rows) {
    std::string tree = cgu_tree(r.input);
    EXPECT_EQ(tree.substr(0, tree.find_first_of("`{ ")), r.op) << r.input << " -> " << tree;
  }
}

} // namespace
