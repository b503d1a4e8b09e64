// What the rules for 3-, 4- and 8-byte integers build on: byte selection
// of wide constants and objects, the name letters of templates (P, Q, W,
// the sizes of Z), the macro capture Z+/Z-, the rewrite-text expander's
// escapes, and the predicates of helper calls, bit shifts and nibble
// swaps.
#include "cgen.h"
#include "cgunit.h"
#include "code.h"
#include "match.h"
#include "options.h"
#include "pred.h"
#include "psect.h"
#include "reg.h"
#include "stream.h"
#include "support/cgtest_unit.h"
#include <gtest/gtest.h>

namespace {

using Capture = AsmCapture;

struct Wide : ::testing::Test {
  void SetUp() override {
    cgu_init();
    type_llSetting = 1, type_llUsed = true; // long long is 8 bytes
    cgu_decls("[v _wl `l 1 E ]\n[v _wm `um 1 E ]\n[v _wo `o 1 E ]\n[v _wb `uc 1 E ]\n"
              "[v _wc `uc 1 E ]\n[v ___awdiv `(i 0 E? ]\n[v ___lbmod `(uc 0 E? ]\n");
  }
  void TearDown() override { type_llSetting = 0, type_llUsed = false; }
  std::string expand(cg_node *n, const char *tmpl) {
    Capture c;
    expandTemplate(n, tmpl, 0);
    asm_newline();
    std::string s = c.text();
    return s.substr(0, s.size() - 1);
  }
};

// Byte selection of 3-, 4- and 8-byte constants: the part's bytes, signed
// values sign-extended first, and the selection operators of H.
TEST_F(Wide, ByteSelectionOfWideConstants) {
  struct Row {
    const char *expr, *tmpl, *want;
  } rows[] = {
      {"-> 1193046 `um", "V0/3N", "056h"},
      {"-> 1193046 `um", "V1/3N", "034h"},
      {"-> 1193046 `um", "V2/3N", "012h"},
      {"-> -2 `m", "V0/3N", "0FEh"},
      {"-> -2 `m", "V2/3N", "0FFh"},
      {"-> -2 `m", "VN", "-2"},
      {"-> 16777216 `l", "V3/4N", "01h"},
      {"-> 16777216 `l", "V2/4N", "0"},
      {"-> 81985529216486895 `uo", "V0/8N", "0EFh"},
      {"-> 81985529216486895 `uo", "V7/8N", "01h"},
      {"-> 81985529216486895 `uo", "V5/8N", "045h"},
      {"-> 81985529216486895 `uo", "V3/4N", "0123h"},
      {"-> 81985529216486895 `uo", "V1/2N", "01234567h"},
      {"-> -1 `o", "V6/8N", "0FFh"},
      {"-> -1 `o", "V1/2N", "0FFFFFFFFh"},
      {"-> 305419896 `ul", "H2/4N", "low highword("},
      {"-> 305419896 `ul", "H3/4N", "high highword("},
      {"-> 305419896 `ul", "H1/2N", "high("},
  };
  for (const Row &r : rows) {
    cg_node *k = cgt_tree(r.expr);
    EXPECT_EQ(expand(k, r.tmpl), r.want) << r.expr << " " << r.tmpl;
    treeFree(k);
  }
}

// Wide objects: each part's byte offset from the symbol.
TEST_F(Wide, ByteSelectionOfWideObjects) {
  struct Row {
    const char *expr, *tmpl, *want;
  } rows[] = {
      {"_wl", "S0/4N", "_wl"},   {"_wl", "S3/4N", "_wl+3"}, {"_wm", "S2/3N", "_wm+2"},
      {"_wo", "S7/8N", "_wo+7"}, {"_wo", "S1/2N", "_wo+4"}, {"_wo", "D3/4N", "6"},
  };
  for (const Row &r : rows) {
    cg_node *k = cgt_tree(r.expr);
    EXPECT_EQ(expand(k, r.tmpl), r.want) << r.expr << " " << r.tmpl;
    treeFree(k);
  }
}

// The name letters: W and P by size (plain and modifier 1), Q's mnemonic
// for the node's operator, Z's node and type sizes.
TEST_F(Wide, NameLetters) {
  struct Row {
    const char *expr, *tmpl, *want;
  } rows[] = {
      {"_wl", "WN", "l"},
      {"_wm", "WN", "t"},
      {"_wm", "W1N", "m"},
      {"_wo", "WN", "o"},
      {"_wb", "WN", "b"},
      {"_wb", "W1N", "c"},
      {"_wl", "ZN", "4"},
      {"_wo", "ZSN", "8"},
      {"+ _wb _wc", "QN", "incf"},
      {"+ _wb _wc", "Q3N", "addwfc"},
      {"^ _wb _wc", "QN", "xorwf"},
      {">> _wb _wc", "QN", "c"},
      {"_wb", "QN", ""},
  };
  for (const Row &r : rows) {
    cg_node *k = cgt_tree(r.expr);
    EXPECT_EQ(expand(k, r.tmpl), r.want) << r.expr << " " << r.tmpl;
    treeFree(k);
  }
  cg_node *p = cgt_tree("&U _wl");
  EXPECT_EQ(expand(p, "PN"), "l"); // the pointed-to object's size
  treeFree(p);
}

// Z+ captures the rest of a line (written later by Z-, against the node it
// was captured for); Z- without "!" starts the selection afresh.
TEST_F(Wide, MacroCapture) {
  cg_node *k = cgt_tree("-> 305419896 `ul");
  cg_node *b = cgt_tree("_wb");
  EXPECT_EQ(expand(k, "Z+N movlw V3/4N"), "");
  EXPECT_EQ(expand(b, "movf SN,w Z-N"), "movf\t_wb,w  movlw 012h");
  // D keeps a selection of 1 of 4 parts: "!" replays inside it.
  EXPECT_EQ(expand(b, "D1/4+!N Z-!N"), "0\t movlw 056h");
  EXPECT_EQ(expand(b, "D1/4+!N Z-N"), "0\t movlw 012h");
  treeFree(k);
  treeFree(b);
}

// The rewrite texts: helper suffix and size letters, the p-code type word,
// operator tokens, sizes and labels; quoted type words keep their
// punctuation, outside them "-x" becomes "-X" and ",," a ";".
TEST_F(Wide, RewriteEscapes) {
  struct Row {
    const char *expr, *text, *want;
  } rows[] = {
      {"/ _wl _wl", "( ___ANW2Ndiv", "( ___aldiv"},
      {"/ -> _wb `i -> _wc `i", "( ___ANW2Ndiv", "( ___awdiv"},
      {"* _wb _wc", "( ___W2Nmul", "( ___bmul"},
      {"% _wm _wm", "( ___ALW2Lmod", "( ___ltmod"},
      {"_wm", "-> L `W9N", "-> L `um"},
      {"_wl", "-> L `W9N", "-> L `l"},
      {"+ _wl _wb", "W3N", "l"},
      {"_wo", "ZN", "8"},
      {"^ _wl _wl", "O9N", "^"},
      {"^ _wl _wl", "QN", "xorwf"},
      {"/ _wl _wl", "Q9N", "/"},
      {"_wl", "-a ,, `-b", "-A ; `-b"},
      {"_wl", "NO MATCH", "NO MATCH"},
  };
  for (const Row &r : rows) {
    cg_node *k = cgt_tree(r.expr);
    EXPECT_STREQ(expandRewrite(k, r.text), r.want) << r.expr << " " << r.text;
    treeFree(k);
  }
  cg_node *k = cgt_tree("_wl");
  std::string lab = expandRewrite(k, "NN");
  EXPECT_EQ(lab, std::to_string(k->t_label));
  EXPECT_NE(k->t_label, 0u);
  treeFree(k);
}

// Helper calls by name, a bit brought in by a shift, and nibble swaps.
TEST_F(Wide, HelperShiftAndSwapPredicates) {
  struct Row {
    const char *expr;
    uint32_t id;
    bool want;
  } rows[] = {
      {"___lbmod", PRED_BMULOP, true},
      {"___awdiv", PRED_BMULOP, false},
      {"_wb", PRED_BMULOP, false},
      {"= _wb | << _wb -> 1 `i -> 1 `i", PRED_BSF_SHIFT, true},
      {"= _wb | << _wb -> 1 `i -> 2 `i", PRED_BSF_SHIFT, false},
      {"= _wb | >> _wb -> 1 `i -> 128 `i", PRED_BSF_SHIFT, true},
      {"= _wb | >> _wb -> 1 `i -> 1 `i", PRED_BSF_SHIFT, false},
      {"= _wb | << _wb -> 1 `i _wc", PRED_BSF_SHIFT, true},
      {"= _wb | << _wb -> 1 `i -> _wc `ui", PRED_BSF_SHIFT, true},
      {"= _wb | >> _wb -> 1 `i -> _wc `ui", PRED_BSF_SHIFT, false},
      {"= _wb | << _wc -> 1 `i _wc", PRED_BSF_SHIFT, false},
      {"| << _wb -> 4 `i >> _wb -> 4 `i", PRED_USE_SWAPF, true},
      {"| << _wb -> 4 `i << _wb -> 4 `i", PRED_USE_SWAPF, false},
      {"| << _wb -> 4 `i >> _wc -> 4 `i", PRED_USE_SWAPF, false},
      {"= _wb | << _wb -> 4 `i >> _wb -> 4 `i", PRED_USE_SWAPF, true},
      {"= _wc | << _wb -> 4 `i >> _wb -> 4 `i", PRED_USE_SWAPF, false},
      {"= _wb & << _wb -> 4 `i >> _wb -> 4 `i", PRED_USE_SWAPF, false},
  };
  for (const Row &r : rows) {
    cg_node *t = cgt_tree(r.expr);
    EXPECT_EQ(pred_eval(t, r.id), r.want) << r.expr << " " << cgen_predName(r.id);
    treeFree(t);
  }
}

} // namespace

namespace {

std::string coverOf(const cg_node *n) {
  if (!n) return "";
  std::string out = "(";
  for (uint32_t k = 0; k < n->t_nrules; k++)
    out += std::string(k ? "+" : "") + cgen_ruleName(n->t_rules[k]);
  return out + " " + coverOf(n->t_left) + " " + coverOf(n->t_right) + ")";
}
void poison(cg_node *n) {
  if (!n) return;
  n->t_nrules = 2;
  poison(n->t_left);
  poison(n->t_right);
}

// A statement's memory temporaries are measured from its cover; matching
// the tree again (the measure before the frames are sized, then the
// writing pass) gives the same cover and the same measure.
TEST_F(Wide, TemporaryBytesOfACoverAndRematching) {
  uint32_t mode = cg_mode;
  cg_mode |= COND_KOR14 | COND_KORMID;
  btemp_info saved = btemp;
  btemp.size = 2, btemp.base = 0x7e, btemp.haveCommon = true; // two btemp bytes
  initRegSets(0, false, nullptr);
  cgu_decls("[v _tg `Puc 1 E ]\n");
  cg_node *t = treeRewrite(cgt_tree("$ ! == -> _tg `i -> 7 `i 25"));
  ASSERT_EQ(matchTree(t, 97, reg_freeSet()), 0u);
  uint32_t first = match_tempBytes(t);
  uint32_t rules = t->t_nrules;
  EXPECT_EQ(first, 2u); // the widened byte in a word temporary
  EXPECT_EQ(match_tempBytes(t), first);
  EXPECT_EQ(t->t_nrules, rules);
  // Rules left on the nodes (a copied node carries its original's) are
  // not part of the next match.
  std::string was = coverOf(t);
  poison(t);
  ASSERT_EQ(matchTree(t, 97, reg_freeSet()), 0u);
  EXPECT_EQ(coverOf(t), was);
  treeFree(t);
  btemp = saved;
  initRegSets(0, false, nullptr);
  cg_mode = mode;
}

} // namespace
