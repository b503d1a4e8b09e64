// The 18-series answers of the tree rewrite: the cores multiply bytes in
// hardware, so a byte product (or one of a widened byte) by a power of two
// stays a product unless the factor is 256; wider products and unsigned
// divisions by a power of two become shifts as in the shared rewrite.
// Arithmetic on a pointer value is at least as wide as the pointer its
// own record sizes.
#include "../../../codegen/tests/cgunit.h"
#include "node.h"
#include "optim/ptrflags.h"
#include "ptrgraph.h"
#include "space.h"
#include "sym.h"
#include "types.h"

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

TEST(Tree18Core, PointerArithmeticIsAsWideAsThePointer) {
  cgu_init();
  ptrflags_reset();
  ptrflags_initBanks(16);
  // a pointer expression (no identifier) that may point to byte objects
  // in banks 1 and 2: an index of one byte reaches every object, the
  // pointer itself is two bytes wide
  varspace b1{}, b2{};
  b1.v_space = b2.v_space = 1, b1.v_bank = 1, b2.v_bank = 2;
  b1.v_name = "BANK1", b2.v_name = "BANK2";
  ptr_target *rec = pointNew();
  rec->p_pointees = ptrflags_newSet();
  for (varspace *v : {&b1, &b2}) {
    cg_symbol *s = symNew();
    s->s_type = typeParse("uc");
    s->s_storage = ST_GLOBAL;
    s->s_space = v;
    ptr_target *t = pointNew();
    t->p_sym = s;
    ptrset_add(rec->p_pointees, t);
  }
  rec->p_maxsize = 1;
  cg_node *p = nodeNew();
  p->t_op = OP_PLUS;
  p->t_type = typeParse("*uc");
  p->t_point = rec;
  bool done = pointGraphCompleted;
  pointGraphCompleted = true;
  EXPECT_EQ(typeSize(pointerIndexType(p, AR_UNSIGNED)), 2u);
  pointGraphCompleted = done;
  nodeFree(p);
  ptrflags_reset();
}

} // namespace
