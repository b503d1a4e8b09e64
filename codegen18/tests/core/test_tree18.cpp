// The 18-series answers of the tree rewrite: the cores multiply bytes in
// hardware, so a byte product (or one of a widened byte) by a power of two
// stays a product unless the factor is 256; wider products and unsigned
// divisions by a power of two become shifts as in the shared rewrite.
// Arithmetic on a pointer value is at least as wide as the pointer its
// own record sizes.  The optimiser's target decisions: link-time
// constants, operator classes, absolute objects from constant addresses,
// the split of an assignment.
#include "../../../codegen/tests/cgunit.h"
#include "node.h"
#include "optim/ptrflags.h"
#include "ptrgraph.h"
#include "space.h"
#include "sym.h"
#include "tree18.h"
#include "types.h"
#include <cstring>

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

// ---- the optimiser's target decisions -----------------------------------------
cg_node *node(uint32_t op, const char *type, cg_node *l = nullptr, cg_node *r = nullptr) {
  cg_node *n = nodeNew();
  n->t_op = op;
  n->t_type = type ? typeParse(type) : nullptr;
  n->t_left = l, n->t_right = r;
  return n;
}
cg_node *k(int64_t v, const char *type = "i") {
  cg_node *n = node(CONST, type);
  n->t_val = v;
  return n;
}
cg_node *id(const char *type, uint32_t storage) {
  cg_symbol *s = symNew();
  s->s_type = typeParse(type);
  s->s_storage = storage;
  cg_node *n = nodeId(s);
  n->t_type = s->s_type;
  return n;
}

TEST(Tree18Core, LinkTimeConstantsAndOperatorClasses) {
  cgu_init();
  struct {
    cg_node *n;
    bool link;
    uint32_t cls; // kNone: the operator's own class
  } rows[] = {
      {k(3), true, 0},
      {node(CONV, "ui", k(3)), true, 1}, // a conversion of another class: a constant expression
      {node(OP_ADDR, "*uc", id("uc", ST_STATIC)), true, 12},                            // &s
      {node(OP_ADDR, "*Cuc", id("Cuc", ST_STATIC)), false, 12},                         // &const s
      {node(OP_ADDR, "*uc", id("uc", ST_AUTO)), false, 12},                             // &auto
      {node(OP_PLUS, "*uc", node(OP_ADDR, "*uc", id("uc", ST_GLOBAL)), k(1)), true, 1}, // &s + 1
      {node(OP_PLUS, "*uc", k(1), node(OP_ADDR, "*uc", id("uc", ST_GLOBAL))), false, 99},
      {node(OP_MINUS, "i", k(4), k(1)), false, 99}, // a difference never
      {node(OP_STRING, "*uc"), false, 99},          // a string is none
      {node(STAR, "uc", node(OP_PLUS, "*uc", node(REG, "*uc"), k(2))), false, 2},
      {node(STAR, "uc", node(OP_PLUS, "*uc", node(REG, "*uc"), node(REG, "uc"))), false, 99},
  };
  for (const auto &r : rows) {
    EXPECT_EQ(tree18_isLinkConst(r.n), r.link) << "op " << r.n->t_op;
    uint32_t want = r.cls == 99 ? (uint32_t)(dopetab[r.n->t_op] & 0xf) : r.cls;
    EXPECT_EQ(tree18_targetOpClass(r.n), want) << "op " << r.n->t_op;
  }
  // a narrowing conversion of a constant is looked through for the class;
  // a widening one is not
  cg_node *narrow = node(CONV, "uc", k(3, "ui")), *wide = node(CONV, "ul", id("ui", ST_AUTO));
  EXPECT_EQ(tree18_targetOpClass(narrow), 0u);
  EXPECT_EQ(tree18_targetOpClass(wide), (uint32_t)(dopetab[CONV] & 0xf));
}

TEST(Tree18Core, AbsoluteObjectsFromConstantAddresses) {
  cgu_init();
  ptrflags_reset();
  ptrflags_initBanks(16);
  enum : uint32_t { B0 = PF_BANK0, END = 0 };
  struct {
    uint32_t flags[3];
    bool record, allowed, rom;
  } rows[] = {
      {{END}, false, true, false},
      {{PF_CODEM}, true, true, true},
      {{PF_CODEM, PF_ANYBANK}, true, false, true},
      {{B0, PF_CODEM}, true, false, true},
      {{B0}, true, true, false},
      {{PF_FAR, B0}, true, false, false},
      {{PF_FAR}, true, true, false},
  };
  for (const auto &r : rows) {
    cg_node *c = k(0xf80, "*Vuc");
    if (r.record) {
      c->t_point = pointNew();
      c->t_point->p_flags = ptrflags_newSet();
      for (const uint32_t *f = r.flags; *f; f++)
        ptr_addFlag(c->t_point, *f);
    }
    EXPECT_EQ(tree18_absAddrAllowed(c), r.allowed) << r.flags[0] << "," << r.flags[1];
    cg_symbol *s = symNew();
    s->s_type = typeParse("Vuc");
    tree18_absAddrInRom(s, c);
    EXPECT_EQ((typeQuals(s->s_type) & Q_CONST) != 0, r.rom) << r.flags[0];
    nodeFree(c);
  }
  ptrflags_reset();
}

// The shared rewrite asks the absolute-object rule: an indirection through
// a constant address other than 0 becomes the object at that address, one
// per address and type.
TEST(Tree18Core, IndirectionsThroughConstantsBecomeAbsoluteObjects) {
  cgu_decls("[v _c `uc 1 E ]\n");
  struct {
    const char *input, *want; // want: a part of the rewritten tree's text
  } rows[] = {
      {"= *U -> 336 `*Vuc -> 5 `uc", "=`Vuc abs@0x150`Vuc 5"},  // a store
      {"= _c *U -> 336 `*Vuc", "_c`uc abs@0x150`Vuc"},          // a read: the same object
      {"= _c -> *U -> 336 `*Vui `uc", "->`uc abs@0x150_1`Vui"}, // a word there: another
      {"= _c *U -> 0 `*Vuc", "_c`uc *U`Vuc"},                   // 0 stays an indirection
  };
  for (const auto &r : rows) {
    std::string tree = cgu_tree(r.input);
    EXPECT_NE(tree.find(r.want), std::string::npos) << r.input << " -> " << tree;
  }
  cg_symbol *s = symLookup("abs@0x150");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->s_flags & SF_ABSADDR);
  EXPECT_EQ(s->s_absaddr, 0x150u);
  EXPECT_EQ(s->s_storage, (uint32_t)ST_STATIC);
}

// The shared rewrite orders the operands of an integer operation by the
// link-time constant test: the address of a static object goes right like
// a constant; the address of a const object is no such constant.
TEST(Tree18Core, LinkTimeConstantsGoRight) {
  cgu_decls("[v _g `uc 1 E ]\n[v _k `Cuc 1 E ]\n[v _w `ui 1 E ]\n");
  struct {
    const char *input, *start; // start: the rewritten tree's first operands
  } rows[] = {
      {"+ -> &U _g `ui _w", "+`ui _w`ui ->"},
      {"+ -> &U _k `ui _w", "+`ui ->"},
      {"+ -> 3 `ui _w", "+`ui _w`ui 3"},
  };
  for (const auto &r : rows) {
    std::string tree = cgu_tree(r.input);
    EXPECT_EQ(tree.substr(0, strlen(r.start)), r.start) << r.input << " -> " << tree;
  }
}

// The lowering asks the assignment split: x = y op z as x = y, x op= z
// where the decision takes y op z and nothing of z can see x change.
TEST(Tree18Core, AssignmentSplitInTheLowering) {
  cgu_decls("[v _qa `ui 1 E ]\n[v _qb `ui 1 E ]\n[v _qc `ui 1 E ]\n[v _qx `ui 1 E ]\n"
            "[v _qp `*ui 1 E ]\n[v _qs `uc 1 E ]\n[v _qt `uc 1 E ]\n");
  struct {
    const char *input;
    uint32_t statements; // after lowering
  } rows[] = {
      {"= _qx + + _qa _qb _qc", 2},       // x = a + b; x += c
      {"= _qx + + + _qa _qb _qc _qa", 3}, // and once more for the inner sum
      {"= _qx + _qa _qb", 1},             // y a plain variable: no
      {"= _qx + + _qa _qb _qx", 1},       // z reads x
      {"= _qx + + _qa _qb *U _qp", 1},    // z reads through a pointer
      {"= _qs + + _qt _qt _qt", 1},       // a byte: no
      {"= _qx * + _qa _qb _qc", 1},       // a product: no
  };
  for (const auto &r : rows) {
    std::string low = cgu_tree(r.input, true);
    uint32_t n = 1;
    for (size_t i = low.find(" | "); i != std::string::npos; i = low.find(" | ", i + 1))
      n++;
    EXPECT_EQ(n, r.statements) << r.input << " -> " << low;
  }
  EXPECT_NE(cgu_tree("= _qx + + _qa _qb _qc", true).find("=+`ui _qx`ui _qc`ui"), std::string::npos);
}

TEST(Tree18Core, SplitOfAnAssignedExpression) {
  cgu_init();
  struct {
    cg_node *e;
    bool want;
  } rows[] = {
      {node(OP_MUL, "i", id("i", ST_AUTO), id("i", ST_AUTO)), false},
      {node(OP_SHL, "uc", node(OP_PLUS, "uc", id("uc", ST_AUTO), k(1, "uc")), k(1, "uc")), true},
      {node(OP_SHL, "uc", id("uc", ST_AUTO), k(2, "uc")), false}, // a byte shift by 2
      {node(OP_PLUS, "l", id("l", ST_AUTO), id("l", ST_AUTO)), true},
      {node(OP_PLUS, "uc", node(OP_AND, "uc", id("uc", ST_AUTO), k(1, "uc")), k(1, "uc")), false},
      {node(OP_PLUS, "f", node(OP_AND, "f"), k(1, "f")), false},
      {node(OP_PLUS, "i", node(OP_AND, "i", id("i", ST_AUTO), k(3)), k(1)), true},
      {node(OP_PLUS, "i", id("i", ST_AUTO), k(1)), false}, // y is a plain variable
      {node(OP_PLUS, "i", node(CONV, "i", node(OP_AND, "f")), k(1)), false},
      {node(OP_PLUS, "i", node(OP_MOD, "i", id("i", ST_AUTO), k(3)), k(1)), false},
      {node(OP_PLUS, "i", node(OP_DIV, "i", id("i", ST_AUTO), k(3)), k(1)), false},
      {node(OP_PLUS, "i", node(OP_SHR, "i", id("i", ST_AUTO), k(3)), k(1)), true},
  };
  for (const auto &r : rows)
    EXPECT_EQ(tree18_splitAssign(r.e), r.want) << "op " << r.e->t_op << " of " << r.e->t_left->t_op;
}

} // namespace
