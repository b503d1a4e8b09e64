// Symbol table: namespaces, chains, psect order, constants.
#include "back_fixture.h"
#include "symbols.h"
#include <cstring>
#include <gtest/gtest.h>

// The S_PSECT and S_CLASS bits pick separate namespaces, so one name can own three records at
// once, while adding it again with the same bits returns the record already there.
TEST(Symbols, NamespacesAreSeparate) {
  sym_init();
  asm_symbol *s = sym_add("x", 0), *p = sym_add("x", S_PSECT), *c = sym_add("x", S_CLASS);
  EXPECT_NE(s, p);
  EXPECT_NE(p, c);
  EXPECT_EQ(sym_add("x", 0), s);
  EXPECT_EQ(sym_add("x", S_PSECT), p);
  EXPECT_EQ(sym_find("x"), s);
  EXPECT_TRUE(s->s_flags & S_UNDEF);
  EXPECT_EQ(s->s_value.v_rtype, VK_SYM);
  // A fresh symbol's value is an expression based on the symbol itself, not on null.
  EXPECT_EQ(s->s_value.v_base, s);
  // extra bits make a new record that shadows the old one
  asm_symbol *cfg = sym_add("x", S_PSECT | S_GLOBAL | S_OVRLD | S_ABS);
  EXPECT_NE(cfg, p);
  EXPECT_EQ(sym_add("x", S_PSECT), cfg);
  EXPECT_EQ(sym_hash(""), 0u);
  // Each step doubles the hash and adds the next character: "ab" gives 2 * 97 + 98 = 292 before
  // the modulus.
  EXPECT_EQ(sym_hash("ab"), (uint32_t)('b' + 2 * 'a') % SYM_CHAINS);
  EXPECT_EQ(abs_psect->s_name[0], '\0');
  EXPECT_EQ(abs_psect->s_flags & (S_GLOBAL | S_OVRLD | S_ABS | S_PSECT),
            (uint64_t)(S_GLOBAL | S_OVRLD | S_ABS | S_PSECT));
  asm_symbol *t = sym_find("__TALZEN__");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->s_value.v_offs, 1);
}

TEST(Symbols, CrossReferenceLines) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  sym_crf = f;
  sym_init();
  sym_curline = 7;
  sym_add("x", 0);
  sym_add("x", 0);
  sym_add("p", S_PSECT);
  // The stream is detached before it closes, so a later sym_add cannot write to a closed file; buf
  // is read only after fclose has completed it.
  sym_crf = nullptr;
  fclose(f);
  EXPECT_STREQ(buf, "__TALZEN__ 0\nx 7\nx 7\n");
  free(buf);
}

TEST(Symbols, PsectOrderAndCycles) {
  sym_init();
  MsgCapture cap;
  asm_symbol *p = sym_add("p", S_PSECT), *q = sym_add("q", S_PSECT), *r = sym_add("r", S_PSECT);
  p->s_psect.p_with = q;
  q->s_psect.p_with = p;
  Vector *v = psect_order();
  EXPECT_EQ(cap.count(783), 1);
  // The three psects added here plus abs_psect; the p/q cycle is reported once and loses nobody
  // from the order.
  ASSERT_EQ(vec_size(v), 4u);
  EXPECT_EQ(vec_elementAt(v, 0), q);
  // the rest at level 1, later serial first
  EXPECT_EQ(vec_elementAt(v, 1), r);
  EXPECT_EQ(vec_elementAt(v, 2), p);
  EXPECT_EQ(vec_elementAt(v, 3), abs_psect);
}

TEST(Symbols, ConstantsLabelsAndSort) {
  sym_init();
  asm_symbol *a = sym_defconst("pnum$x", 5);
  // The first definition wins: the 9 is ignored and the value stays 5.
  EXPECT_EQ(sym_defconst("pnum$x", 9), a);
  EXPECT_EQ(a->s_value.v_offs, 5);
  EXPECT_EQ(a->s_flags, (uint64_t)(S_GLOBAL | S_SET));
  asm_symbol *l1 = sym_newlabel(), *l2 = sym_newlabel();
  EXPECT_NE(strcmp(l1->s_name, l2->s_name), 0);
  // Generated labels stay out of the hash table, which is why l1 and l2 are missing from the count
  // of 5 below.
  EXPECT_EQ(sym_find(l1->s_name), nullptr);
  sym_add("zeta", 0);
  sym_add("alpha", 0);
  uint32_t n = sym_sort();
  asm_symbol **all = sym_sorted();
  for (uint32_t i = 1; i < n; i++)
    EXPECT_LE(strcmp(all[i - 1]->s_name, all[i]->s_name), 0);
  EXPECT_EQ(n, 5u); // "", __TALZEN__, pnum$x, zeta, alpha
  sym_init();
}

TEST(Symbols, UnhashAndRehash) {
  sym_init();
  asm_symbol *m = sym_add("mac", 0);
  sym_unhash(m);
  EXPECT_EQ(sym_find("mac"), nullptr);
  // The hash depends on the name, so the name may change only while the symbol is off its chain;
  // otherwise lookups would search the wrong one.
  m->s_name = "renamed";
  sym_rehash(m);
  EXPECT_EQ(sym_find("renamed"), m);
}
