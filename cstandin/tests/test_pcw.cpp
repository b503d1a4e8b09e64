// Tables of the p-code writer: type codes and wrapping, conversions,
// conditions, calls, records, limits and markers.
#include <gtest/gtest.h>

#include "pcw.h"

// Returns the text so that a row can compare it in one expression. A refused print is a non-fatal
// failure, and the text written so far is still compared.
static std::string print(const PcwExpr &e) {
  std::string s;
  EXPECT_TRUE(pcw_print(e, s));
  return s;
}

// Values are reduced to what the type code holds: 300 - 256 = 44 for uc, 40000 - 65536 = -25536
// for i. The codes a and b differ on 6: a tests for non-zero and gives 1, b keeps the low bit and
// gives 0.
TEST(Types, WrapAndSizes) {
  struct Row {
    int64_t v;
    const char *code;
    int64_t want;
  } rows[] = {
      {300, "uc", 44},
      {200, "c", -56},
      {-1, "us", 65535},
      {40000, "i", -25536},
      {-1, "ul", 4294967295LL},
      {1LL << 40, "l", 0},
      {-5, "o", -5},
      {-1, "uo", -1},
      {6, "a", 1},
      {0, "a", 0},
      {6, "b", 0},
      {7, "b", 1},
  };
  for (const Row &r : rows)
    EXPECT_EQ(pcw_wrap(r.v, r.code), r.want) << r.v << " " << r.code;
  EXPECT_EQ(pcw_size("Ci"), 2u);
  EXPECT_EQ(pcw_size("uo"), 8u);
  EXPECT_EQ(pcw_size("v"), 0u);
  EXPECT_EQ(pcw_unqual("CVuc"), "uc");
}

// The middle step from l through i to uc can go because the low eight bits come out the same
// either way.
TEST(Expressions, Conversions) {
  PcwExpr b = pcw_name("b", "uc"), l = pcw_name("l", "l");
  struct Row {
    PcwExpr e;
    const char *to, *want;
  } rows[] = {
      {b, "uc", "_b"},
      {b, "i", "-> _b `i"},
      {pcw_const(300, "i"), "uc", "-> 44 `uc"},      // constants fold
      {pcw_convert(l, "i"), "uc", "-> _l `uc"},      // narrowing collapses
      {pcw_convert(b, "i"), "l", "-> -> _b `i `l"},  // widening keeps both
      {b, "a", "-> != _b -> 0 `uc `a"},              // to _Bool
      {pcw_binary("<", b, b), "a", "-> < _b _b `a"}, // a truth value as it is
      {pcw_const(5, "i"), "a", "-> 1 `a"},
  };
  for (const Row &r : rows)
    EXPECT_EQ(print(pcw_convert(r.e, r.to)), r.want) << r.want;
}

// Only an operand that is not yet a truth value gets a comparison with zero; the relation, of type
// b, passes unchanged.
TEST(Expressions, ConditionsAndTypes) {
  PcwExpr x = pcw_name("x", "i");
  EXPECT_EQ(print(pcw_cond(x)), "!= _x -> 0 `i");
  PcwExpr rel = pcw_binary("<", x, pcw_const(3, "i"));
  EXPECT_EQ(rel.type, "b");
  EXPECT_EQ(print(pcw_cond(rel)), "< _x -> 3 `i");
  EXPECT_EQ(pcw_binary("+", x, x).type, "i");
  EXPECT_EQ(pcw_unary("!", rel).type, "b");
}

TEST(Expressions, Calls) {
  PcwExpr f = pcw_name("f", "v"), a = pcw_name("a", "i"), b = pcw_name("b", "uc");
  EXPECT_EQ(print(pcw_call(f, {}, "i")), "( _f ..");
  EXPECT_EQ(print(pcw_call(f, {a}, "i")), "( _f (. _a");
  EXPECT_EQ(print(pcw_call(f, {a, b, a}, "i")), "( _f , (. _a , (. _b (. _a");
}

// With the first flag false the parameter types are replaced by a question mark; the second flag
// puts v after the class letter.
TEST(Records, Forms) {
  EXPECT_EQ(pcw_var("_x", "uc", 1, "E"), "[v _x `uc 1 E ]");
  EXPECT_EQ(pcw_var("F1", "i", 1, "S", "count"), "[v F1 `i 1 S count ]");
  EXPECT_EQ(pcw_funcClass('E', true, false, {"i", "uc"}), "E`i`uc");
  EXPECT_EQ(pcw_funcClass('S', true, true, {"i"}), "Sv`i");
  EXPECT_EQ(pcw_funcClass('E', false, false, {"i"}), "E?");
  EXPECT_EQ(pcw_stmt(pcw_name("x", "i")), "[e _x ]");
  EXPECT_EQ(pcw_init("_x", pcw_const(5, "i")), "[i _x -> 5 `i ]");
  EXPECT_EQ(pcw_branch(pcw_cond(pcw_name("x", "i")), 7), "[e $ != _x -> 0 `i 7 ]");
  EXPECT_EQ(pcw_label(3), "[e :U 3 ]");
  EXPECT_EQ(pcw_jump(4), "[e $U 4 ]");
}

// One leaf and 999 unary nodes make the deepest tree that prints. One level more, or a leaf of 511
// characters, gives an empty record instead of a cut one.
TEST(Records, Limits) {
  PcwExpr deep = pcw_name("x", "i");
  for (int i = 0; i < 999; i++)
    deep = pcw_unary("-U", deep);
  std::string s;
  EXPECT_TRUE(pcw_print(deep, s)); // 1000 levels
  deep = pcw_unary("-U", deep);
  s.clear();
  EXPECT_FALSE(pcw_print(deep, s));
  EXPECT_EQ(pcw_stmt(deep), "");
  EXPECT_TRUE(pcw_print(pcw_leaf(std::string(510, 'a'), "i"), s));
  EXPECT_EQ(pcw_stmt(pcw_leaf(std::string(511, 'a'), "i")), "");
}

TEST(Writer, Markers) {
  PcwWriter w("9.9");
  w.write({{"t.c", 1, "[v _a `i 1 E ]", ""},
           {"t.c", 1, "[v _b `i 1 E ]", ""},
           {"", 0, "{", ""},
           {"t.c", 4, "[e :U _f ]", ""},
           {"in\tc.h", 2, "[e _a ]", ""},
           {"t.c", 5, "[e _b ]", ""}});
  EXPECT_EQ(w.text(), "Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_9.9 ]\n\"1 "
                      "t.c\n[v _a `i 1 E ]\n[v _b `i 1 E ]\n{\n\"4\n"
                      "[e :U _f ]\n\"2 in?c.h\n[e _a ]\n\"5 t.c\n[e _b ]\n");
  EXPECT_EQ(w.newLabel(), 1u);
  EXPECT_EQ(w.newLabel(), 2u);
  EXPECT_EQ(w.newStatic(), "F1");
}

TEST(Writer, Annotation) {
  PcwWriter w("1");
  w.setAnnotate(true);
  // Two records of one source line share one annotation, ahead of the first.
  w.write({{"t.c", 3, "[e _a ]", "  a;"}, {"t.c", 3, "[e _b ]", "  a;"}});
  EXPECT_EQ(w.text(), "Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_1 ]\n\"3 t.c\n[; "
                      ";t.c: 3:   a;\n[e _a ]\n[e _b ]\n");
}
