// Unit tables: type strings, sizes and layouts, the usual arithmetic
// conversions, labels, names, the node pool and the walkers.
#include "cgunit.h"
#include "config.h"
#include "lex.h"
#include "strcache.h"
#include <cmath>

namespace {
// One row of the type table: `text` is parsed, and the result must have `size` bytes and print as
// `printed`. The two strings can differ: "CVi" prints its qualifiers in a fixed order as "VCi",
// and "o" prints as "l" at 4 bytes, because 8-byte long long has to be switched on through
// type_llSetting, as the Wide fixture does.
struct TypeRow {
  const char *text;
  uint32_t size;
  const char *printed;
};

class TypeStrings : public ::testing::TestWithParam<TypeRow> {};

TEST_P(TypeStrings, SizeAndText) {
  cgu_init();
  // The rows "S7", "CS7" and "A1" name these declarations, so they must exist before typeParse
  // runs. S7 is 1 + 2 = 3 bytes with no padding, which agrees with the alignment of 0 expected for
  // each row; A1 is 4 elements of 4 bytes, 16 in all.
  cgu_decls("[s S7 `uc 1 `i 1 ]\n[v A1 `l 4 T ]\n");
  cg_type *t = typeParse(GetParam().text);
  EXPECT_EQ(typeSize(t), GetParam().size);
  EXPECT_EQ(typeAlign(t), 0u);
  EXPECT_STREQ(typeString(t), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Table, TypeStrings,
                         ::testing::Values(TypeRow{"i", 2, "i"}, TypeRow{"uc", 1, "uc"},
                                           TypeRow{"o", 4, "l"}, TypeRow{"CVi", 2, "VCi"},
                                           TypeRow{"*(i", 1, "*(i"}, TypeRow{"*uc", 2, "*uc"},
                                           TypeRow{"(uc", 1, "(uc"}, TypeRow{"S7", 3, "S7"},
                                           TypeRow{"CS7", 3, "CS7"}, TypeRow{"A1", 16, "[4]l"},
                                           TypeRow{"b", 0, "b"}, TypeRow{"a", 1, "a"},
                                           TypeRow{"um", 3, "um"}));

TEST(Types, ArraysAndQualifiers) {
  cgu_init();
  cg_type *l = typeBasic("l");
  EXPECT_EQ(typeSize(typeArrayOf(typeArrayOf(l, 4), 3)), 48u);
  // Const is merged into the element type, yet the array type itself comes out as T_QUAL: the
  // qualifier is lifted outside the array. Code that tests t_item for T_ARRAY must strip it with
  // typeNoQual first.
  cg_type *ca = typeArrayOf(typeMergeQual(typeBasic("uc"), Q_CONST), 3);
  EXPECT_EQ(ca->t_item, (uint32_t)T_QUAL);
  EXPECT_EQ(typeNoQual(ca)->t_item, (uint32_t)T_ARRAY);
  EXPECT_EQ(get_qual('T'), 0x100u);
  EXPECT_EQ(get_qual('E'), 0x200002u);
  EXPECT_EQ(get_qual('C'), get_qual('D'));
  // Sizes saturate instead of wrapping.
  EXPECT_EQ(typeSize(typeArrayOf(typeArrayOf(l, 0x40000000), 0x40000000)), UINT32_MAX);
}

struct ArithRow {
  const char *a, *b;
  uint32_t size;
  uint8_t cls;
};

class ArithResult : public ::testing::TestWithParam<ArithRow> {};

TEST_P(ArithResult, CommonType) {
  cgu_init();
  const ArithRow &r = GetParam();
  cg_type *t = typeArithResult(typeBasic(r.a), typeBasic(r.b));
  // Stops here on a null result, since the next checks use the type.
  ASSERT_TRUE(t);
  EXPECT_EQ(typeSize(t), r.size);
  EXPECT_EQ(typeArith(t), r.cls);
}

// Some results are easy to get wrong: "ui" with "c" widens to 4 signed bytes, "ul" with "i" is
// signed, and two "b" operands give one unsigned byte although typeSize of "b" itself is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ArithResult,
    ::testing::Values(ArithRow{"uc", "c", 2, AR_SIGNED}, ArithRow{"ui", "c", 4, AR_SIGNED},
                      ArithRow{"ul", "ul", 4, AR_UNSIGNED}, ArithRow{"ul", "i", 4, AR_SIGNED},
                      ArithRow{"a", "uc", 1, AR_UNSIGNED}, ArithRow{"b", "b", 1, AR_UNSIGNED},
                      ArithRow{"i", "l", 4, AR_SIGNED}));

TEST(Types, StructLayoutAndEquality) {
  cgu_decls("[s S11 :5 `uc 1 :4 `uc 1 ]\n[s S12 :3 `uc 1 :4 `uc 1 ]\n[s S13 :3 `uc 1 :0 `uc 1 :2 "
            "`uc 1 ]\n"
            "[u S14 `l 1 `uc 1 ]\n[s S15 `*S15 1 `uc 1 ]\n[s S16 `*S16 1 `uc 1 ]\n");
  // 5 + 4 = 9 bits need a second byte, while the 3 + 4 = 7 bits of S12 share one. The union S14
  // takes the size of its largest member, 4.
  EXPECT_EQ(typeSize(typeParse("S11")), 2u);
  EXPECT_EQ(typeSize(typeParse("S12")), 1u);
  EXPECT_EQ(typeSize(typeParse("S13")), 2u); // a zero-width field closes the byte
  EXPECT_EQ(typeSize(typeParse("S14")), 4u);
  EXPECT_TRUE(typeEqual(typeParse("S15"), typeParse("S16"), true)); // self-reference ends
  EXPECT_FALSE(typeEqual(typeParse("S11"), typeParse("S12"), true));
}

TEST(Symbols, LabelsAndNames) {
  cgu_init();
  // With both arguments 0 each call hands out a fresh label, two above the last one. Other pairs
  // are remembered: (900, 5) returns the same label again, and changing only the first argument
  // gives another.
  uint32_t a = labelFor(0, 0), b = labelFor(0, 0);
  EXPECT_EQ(b, a + 2);
  uint32_t c = labelFor(900, 5);
  EXPECT_EQ(labelFor(900, 5), c);
  EXPECT_NE(labelFor(901, 5), c);
  cg_symbol *s = symNewBlank();
  s->s_realname = cache_string("x");
  s->s_filename = cache_string("dir/main.c");
  // The file part is the base name without directory or extension. "my-file" could not be part of
  // an identifier, so below that part is dropped and the serial alone keeps the name unique.
  EXPECT_STREQ(symClashName(s), cache_sprintf("x@main$F%u", s->s_serial));
  s->s_filename = cache_string("my-file.c");
  EXPECT_STREQ(symClashName(s), cache_sprintf("x$F%u", s->s_serial));
  cg_symbol *m = symFindOrAdd("_main_cname");
  // The leading underscore is removed for the C name unless SF_INTERNAL marks the symbol.
  EXPECT_STREQ(symCName(m), "main_cname");
  m->s_flags |= SF_INTERNAL;
  EXPECT_STREQ(symCName(m), "_main_cname");
}

TEST(Lexer, EscapesAndTokens) {
  // Adjacent non-ASCII bytes share one "_0u" escape, followed by the hex digits of each byte.
  EXPECT_STREQ(lexEscapeName("a\xc3\xa9"), "a_0uC3A9");
  EXPECT_STREQ(lexEscapeName("\xe9x"), "_0uE9x");
  EXPECT_STREQ(lexEscapeName("plain"), "plain");
  // A round trip through name and lookup: if two operators in this range had the same name, one of
  // them would fail.
  for (int op = 1; op <= (int)OP_LASTTOKEN; op++)
    EXPECT_EQ(tokenLookup(opnames[op]), op) << opnames[op];
  EXPECT_EQ(tokenLookup("RECIP"), -1);
  EXPECT_EQ(tokenLookup(""), -1);
  EXPECT_EQ(tokenLookup("]"), -1);
}

TEST(Lexer, StringStreamsKeepCarriageReturns) {
  cgu_init();
  std::string text = "a\rb\nc";
  pc_stream s = cgu_stream(text);
  char *line = strmReadLine(&s);
  EXPECT_STREQ(line, "a\rb");
  // The line is a heap copy owned by the caller.
  free(line);
  EXPECT_STREQ(lexGetWord(&s), "c");
  // End of input is a sentinel compared by address, not by text.
  EXPECT_EQ(lexGetWord(&s), LEX_EOF);
}

TEST(Nodes, PoolSerialsAndCopies) {
  cgu_init();
  uint64_t before = nodeSerialCount();
  cg_node *a = nodeConst(1), *b = nodeConst(2);
  EXPECT_EQ(a->t_serial, before + 1);
  cg_node *sum = buildtree(OP_PLUS, a, b);
  cg_node *shallow = nodeCopy(sum);
  EXPECT_EQ(shallow->t_left, a);
  cg_node *deep = treeCopy(sum);
  EXPECT_NE(deep->t_left, a);
  EXPECT_TRUE(treeEqual(sum, deep));
  // The shallow copy shares its operands with sum, so only the node itself is freed; treeFree here
  // would release a and b while sum still uses them.
  nodeFree(shallow);
  treeFree(deep);
  // Reused nodes get new serials and come back cleared.
  cg_node *again = nodeNew();
  EXPECT_GT(again->t_serial, sum->t_serial);
  EXPECT_EQ(again->t_flag, (uint32_t)NODEINUSE);
  EXPECT_EQ(again->t_left, nullptr);
  nodeFree(again);
  // Reset because the nodeFree above has already set the flag; freeing a node counts as a change
  // to the tree, creating one does not.
  treeChanged = false;
  cg_node *t = nodeNewType(typeBasic("i"));
  EXPECT_FALSE(treeChanged);
  nodeFree(t);
  EXPECT_TRUE(treeChanged);
  treeFree(sum);
}

// Visit orders of the walk modes on + (a, b).
cg_node *record(void *ctx, cg_node *n, bool, bool, bool) {
  // Appends to the caller's string, so the text shows the order of visits. Constants need to be
  // single digits to stay readable, as no separator is written.
  std::string *out = (std::string *)ctx;
  *out += n->t_op == CONST ? std::to_string(n->t_val) : std::string(opnames[n->t_op]);
  return n;
}

TEST(Nodes, WalkOrders) {
  cgu_init();
  struct Row {
    unsigned mode;
    const char *order;
  } rows[] = {{WALK_POST_RL, "21+"}, {WALK_POST_LR, "12+"}, {WALK_PRE_RL, "+21"},
              {WALK_PRE_LR, "+12"},  {WALK_IN_R, "2+1"},    {WALK_IN_L, "1+2"}};
  for (const Row &r : rows) {
    cg_node *t = buildtree(OP_PLUS, nodeConst(1), nodeConst(2));
    std::string order;
    treeWalk(r.mode, &order, t, record, false, false, true);
    EXPECT_EQ(order, r.order) << r.mode;
    treeFree(t);
  }
  // At ";" the right-to-left modes walk left to right.
  cg_node *t = buildtree(OP_SEQ, nodeConst(1), nodeConst(2));
  std::string order;
  treeWalk(WALK_POST_RL, &order, t, record, false, false, true);
  EXPECT_EQ(order, "12;");
  treeFree(t);
}
} // namespace

namespace {
std::string config_text(int form) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  configWrite(f, form);
  // The buffer and length of open_memstream are only reliable after a flush or close, so the
  // string is built afterwards; the buffer must then be freed.
  fclose(f);
  std::string s(buf, len);
  free(buf);
  return s;
}

// Configuration records through the database, written in both forms.
TEST(Config, BothForms) {
  cgu_init();
  configSelect(nullptr, false, cg_chipdb().c_str(), "16T6060");
  Vector *tokens = vec_newDefault();
  vec_add(tokens, cache_string("FOSC=HS"));
  vec_add(tokens, cache_string("WDTE=1"));
  config_pragma(tokens);
  vec_destroy(tokens);
  EXPECT_EQ(cgu_numbers(), "");
  // A setting given by value name keeps that name after the "$"; one given as a number leaves it
  // empty and appears only in the equ value.
  EXPECT_EQ(config_text(1), "; #config settings\nglobal __cfg_FOSC$HS\n__cfg_FOSC$HS equ 0x0\n"
                            "global __cfg_WDTE$\n__cfg_WDTE$ equ 0x1\n");
  EXPECT_EQ(config_text(2),
            "; #config settings\n\tconfig pad_punits      = on\n\tconfig apply_mask      = off\n"
            "\tconfig ignore_cmsgs    = off\n\tconfig default_configs = off\n"
            "\tconfig default_idlocs  = off\n\tconfig FOSC = \"HS\"\n\tconfig WDTE = 0x1\n");
  // Leaves only the messages of the configSet call below to be counted.
  cgu_messages().clear();
  configSet("NOSUCH", "1");
  EXPECT_EQ(cgu_numbers(), "(1363)");
}

// The float pool: equal values of one size and qualifiers share an entry;
// -0.0 has its own; equal NaNs share one.
TEST(Config, FloatPool) {
  cgu_init();
  cg_type *d = typeBasic("d");
  // Returns the pool index of a value. The node is freed at once, so an entry must not depend on
  // the node it was found through.
  auto num = [&](double v, cg_type *t) {
    cg_node *n = nodeFconst(v, t);
    uint32_t k = floatConstFind(n);
    nodeFree(n);
    return k;
  };
  uint32_t one = num(1.5, d);
  EXPECT_EQ(num(1.5, d), one);
  EXPECT_NE(num(1.5, typeMergeQual(d, Q_CONST)), one);
  // Plain == cannot serve as the pool's comparison: it would merge 0.0 with -0.0 and never match a
  // NaN with itself.
  uint32_t zero = num(0.0, d), negzero = num(-0.0, d);
  EXPECT_NE(zero, negzero);
  EXPECT_EQ(num(-0.0, d), negzero);
  double nan = std::nan("");
  EXPECT_EQ(num(nan, d), num(nan, d));
  EXPECT_EQ(floatConstValue(one), 1.5);
}
} // namespace

// An "__interrupt" attribute gives the function its interrupt
// specification; a second declaration with the same one merges into it.
TEST(Attributes, InterruptSpecification) {
  cgu_decls("[t ~ __interrupt . k ]\n[t T1 __interrupt high_priority ]\n"
            "[v _isr1 `(v ~T1 0 E ]\n[v _isr1 `(v ~T1 0 E ]\n[v _plain1 `(v 0 E ]\n");
  cg_symbol *isr = symLookup(cache_string("_isr1"));
  ASSERT_NE(isr, nullptr);
  ASSERT_NE(isr->s_intspec, nullptr);
  EXPECT_EQ(symLookup(cache_string("_plain1"))->s_intspec, nullptr);
  // No message at all shows that the repeated declaration of _isr1 was accepted.
  EXPECT_EQ(cgu_numbers(), "");
}
