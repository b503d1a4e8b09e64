// Expression folding, trees, comparison and copying.
#include "back_fixture.h"
#include "expr.h"
#include "symbols.h"
#include <cstring>
#include <gtest/gtest.h>

static asm_value num(int64_t n) {
  asm_value v;
  expr_abs(&v, n);
  return v;
}

TEST(Expr, ConstantFolding) {
  struct Case {
    int code;
    int64_t l, r, want;
  };
  const Case cases[] = {
      {OPC_ADD, 2, 3, 5},
      {OPC_SUB, 2, 3, -1},
      {OPC_MUL, -4, 3, -12},
      {OPC_DIV, -7, 2, -3},
      {OPC_MOD, -7, 2, -1},
      {OPC_AND, 12, 10, 8},
      {OPC_OR, 12, 10, 14},
      {OPC_XOR, 12, 10, 6},
      {OPC_SHL, 1, 64, 1},
      {OPC_SHR, -1, 1, -1},
      {OPC_SHL, 1, 3, 8},
      {OPC_EQ, 4, 4, 1},
      {OPC_NE, 4, 4, 0},
      {OPC_LT, -1, 0, 1},
      {OPC_GE, 2, 3, 0},
      {OPC_GT, 3, 2, 1},
      {OPC_LE, 3, 3, 1},
      // wraps instead of overflowing
      {OPC_DIV, INT64_MIN, -1, INT64_MIN},
      {OPC_MOD, INT64_MIN, -1, 0},
      {OPC_ADD, INT64_MAX, 1, INT64_MIN},
      {OPC_MUL, INT64_MIN, -1, INT64_MIN},
  };
  for (const Case &c : cases) {
    asm_value l = num(c.l), r = num(c.r);
    binaryop(c.code, &l, &r);
    EXPECT_EQ(l.v_rtype, VK_ABS);
    EXPECT_EQ(l.v_offs, c.want) << c.code << " " << c.l << " " << c.r;
  }
}

TEST(Expr, UnaryFolding) {
  struct Case {
    int code;
    int64_t v, want;
  };
  const Case cases[] = {
      {OPC_NEG, 5, -5},
      {OPC_NOT, 0, -1},
      {OPC_LOW, 0x1234, 0x34},
      {OPC_HIGH, 0x1234, 0x12},
      {OPC_HIGHWORD, 0x12345678, 0x1234},
      {OPC_FLOAT24, 0x3F800000, 0x3F8000},
      {OPC_FLOAT24, 0xBF800000, 0xBF8000},
      {OPC_FLOAT24, 0x40490FDB, 0x404910},
      {OPC_NORMALIZE32, 0x0000FFFF, 0},
      {OPC_NORMALIZE32, 0x3F800000, 0x3F800000},
  };
  for (const Case &c : cases) {
    asm_value v = num(c.v);
    unaryop(c.code, &v);
    EXPECT_EQ(v.v_offs, c.want) << c.code << " " << c.v;
  }
}

TEST(Expr, ZeroDivisorAndRotations) {
  MsgCapture cap;
  asm_value l = num(10), z = num(0);
  binaryop(OPC_DIV, &l, &z);
  EXPECT_EQ(l.v_offs, 10);
  EXPECT_TRUE(cap.has(743));
  asm_value r = num(1);
  binaryop(OPC_ROL, &l, &r);
  EXPECT_EQ(l.v_offs, 10);
  EXPECT_TRUE(cap.has(847));
  // A tree that meets a zero divisor only once folded
  sym_init();
  asm_symbol *z2 = sym_add("zz", 0);
  asm_value t = num(10), ref;
  expr_symref(&ref, z2);
  binaryop(OPC_DIV, &t, &ref);
  ASSERT_EQ(t.v_rtype, VK_DIV);
  z2->s_flags &= ~(uint64_t)S_UNDEF;
  expr_abs(&z2->s_value, 0);
  simplify(&t);
  EXPECT_EQ(t.v_rtype, VK_ABS);
  EXPECT_EQ(t.v_offs, 10);
}

TEST(Expr, RelocatableValues) {
  sym_init();
  asm_symbol *x = sym_add("x", 0), *p = sym_add("p", S_PSECT), *q = sym_add("q", S_PSECT);
  asm_value a, b, three = num(3);
  // 3 + x and x + 3 are both x with offset 3
  expr_symref(&a, x);
  binaryop(OPC_ADD, &a, &three);
  asm_value c = num(3), xr;
  expr_symref(&xr, x);
  binaryop(OPC_ADD, &c, &xr);
  EXPECT_EQ(a.v_rtype, VK_SYM);
  EXPECT_EQ(a.v_offs, 3);
  EXPECT_EQ(c.v_rtype, VK_SYM);
  EXPECT_EQ(c.v_offs, 3);
  EXPECT_TRUE(sameexpr(&a, &c));
  // label minus itself is 0; across psects it stays a node
  expr_psectrel(&a, p, 7);
  expr_psectrel(&b, p, 2);
  binaryop(OPC_SUB, &a, &b);
  EXPECT_EQ(a.v_rtype, VK_ABS);
  EXPECT_EQ(a.v_offs, 5);
  expr_psectrel(&a, p, 7);
  expr_psectrel(&b, q, 2);
  binaryop(OPC_SUB, &a, &b);
  EXPECT_EQ(a.v_rtype, VK_SUB);
  // highword of a relocatable value is a shift by 16
  expr_symref(&a, x);
  unaryop(OPC_HIGHWORD, &a);
  ASSERT_EQ(a.v_rtype, VK_SHR);
  EXPECT_EQ(a.v_right->v_offs, 16);
  // comparisons of relocatable values are refused
  MsgCapture cap;
  expr_symref(&a, x);
  b = num(1);
  binaryop(OPC_EQ, &a, &b);
  EXPECT_TRUE(cap.has(846));
  // "$" never equals "$"; seg marks the kind
  expr_dollar(&a, p);
  expr_dollar(&b, p);
  EXPECT_FALSE(sameexpr(&a, &b));
  expr_symref(&a, x);
  unaryop(OPC_SEG, &a);
  EXPECT_EQ(a.v_rtype, VK_SYM | VK_SEG);
}

TEST(Expr, CopyIsDeep) {
  sym_init();
  asm_symbol *x = sym_add("x", 0);
  asm_value a, one = num(1), d;
  expr_symref(&a, x);
  binaryop(OPC_MUL, &a, &one);
  unaryop(OPC_LOW, &a);
  copyexpr(&d, &a);
  EXPECT_NE(d.v_left, a.v_left);
  EXPECT_NE(d.v_left->v_left, a.v_left->v_left);
  EXPECT_TRUE(sameexpr(&a, &d));
  MsgCapture cap;
  asm_value bad = num(0);
  bad.v_rtype = 99;
  copyexpr(&d, &bad);
  EXPECT_TRUE(cap.has(787));
}

// Grouping and folding through the grammar: each expression as a movlw
// operand, with a=2, b=3, c=4.
TEST(Expr, GroupingInSource) {
  struct Case {
    const char *expr;
    int want;
  };
  const Case cases[] = {
      {"a+b*c", 14}, {"a&b*c", 8},         {"a-b-c", -5 & 0xFF},  {"c/a*b", 6},    {"(a+b)*c", 20},
      {"-a+c", 2},   {"low 0x1234", 0x34}, {"high 0x1234", 0x12}, {"c shl a", 16}, {"c>a", 1},
  };
  for (const Case &c : cases) {
    Assembly r = assemble(
        std::string("a equ 2\nb equ 3\nc equ 4\n\tpsect text,class=CODE,delta=2\n\tmovlw ") +
        c.expr + "\n");
    EXPECT_EQ(hex(r.data("text")), hex({(uint8_t)c.want, 0x30})) << c.expr << r.messages;
  }
}

TEST(Expr, DivisionByLaterZero) {
  Assembly a = assemble("\tpsect text,class=CODE,delta=2\n\tmovlw 10/z\nz equ 0\n");
  EXPECT_TRUE(a.has(743)) << a.messages;
  EXPECT_GE(a.errors, 1u);
  Assembly b =
      assemble("x equ -9223372036854775807-1\n\tpsect text,class=CODE,delta=2\n\tmovlw x/-1\n");
  EXPECT_TRUE(b.obj.ok);
}

// Folding a reference never rewrites the definition it reads: a cycle of
// EQUs through an external ends in a refused relocation, not a crash, and
// an ordinary chain still folds.
TEST(Expr, CyclicDefinitionsStayFinite) {
  Assembly a =
      assemble("\tpsect text,class=CODE,delta=2\n\textrn e\na equ b+e\nb equ a+1\n\tmovlw a\n");
  EXPECT_TRUE(a.obj.ok) << a.obj.why;
  EXPECT_GE(a.errors, 1u) << a.messages;
  Assembly b =
      assemble("\tpsect text,class=CODE,delta=2\nb equ 2\na equ b*3+1\n\tmovlw a\n\tmovlw a+b\n");
  EXPECT_EQ(hex(b.data("text")), "07 30 09 30") << b.messages;
}
