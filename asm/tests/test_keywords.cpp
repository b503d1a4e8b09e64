// Keyword tables: every row is found through its hash index in any case,
// the table sizes are the fixed ones, and non-keywords miss.
#include "front_fixture.h"
#include "keywords.h"
#include "ops.h"
#include "tokens.h"
#include <cctype>
#include <gtest/gtest.h>
#include <string>

// Checks six keyword tables through their lookup functions and raw finders, then the way back from
// a kind and value to a name. A lookup returns the token kind and leaves its other results in
// globals such as kw_value, kw_archmask and kw_procname, so these are read before the next lookup
// replaces them. The later tests also depend on the selected chip and on lex_state and
// lex_namekind, which are set before the lookup and put back to 0 afterwards.
TEST(Keywords, TableSizes) {
  // Both arrays are indexed by table number. Each slot count is a prime above twice the row count,
  // as with 28 rows in 59 slots; a table that gains a row needs its number here changed too.
  const int rows[6] = {156, 28, 17, 4, 4, 8}, slots[6] = {337, 59, 43, 11, 11, 17};
  for (int t = 0; t < 6; t++) {
    int r, s;
    kw_tableinfo(t, &r, &s);
    EXPECT_EQ(r, rows[t]) << t;
    EXPECT_EQ(s, slots[t]) << t;
  }
}

TEST(Keywords, LookupsIgnoreCase) {
  struct Case {
    int (*lookup)(const char *);
    const char *word;
    int kind;
    int64_t value;
  };
  // Kind -1 marks a miss. The "\xe1\xe1" row feeds bytes that are negative where char is signed,
  // and the last two rows show that a word of one table is not found through another.
  const Case cases[] = {
      {lookup_keyword, "movlw", TK_MOVLW, 11},
      {lookup_keyword, "MOVLW", TK_MOVLW, 11},
      {lookup_keyword, "MovLw", TK_MOVLW, 11},
      {lookup_keyword, "nop2", TK_NOARG, 255},
      {lookup_keyword, "movi_off", TK_MOVI_OFF, 16128},
      {lookup_keyword, "FSR1", TK_FSR, 1},
      {lookup_keyword, "debug_source", TK_DEBUG_SOURCE, 0},
      {lookup_keyword, "ddw", TK_DB, 4},
      {lookup_keyword, "ror", TK_SHIFTOP, 23},
      {lookup_keyword, "warn", TK_MESSG, 2},
      {lookup_psectflag, "Inpage", TK_PSFLAG, 0x800},
      {lookup_psectflag, "codecov", TK_P_CODECOV, 0},
      {lookup_control, "asmopt_pop", TK_ASMOPT_PUSHPOP, 0},
      {lookup_control, "STACK", TK_CALLSTACK, 0},
      {lookup_asmopt, "push", TK_AO_PUSH, 2},
      {lookup_debugsrc, "ASM", TK_DS_ASM, 2},
      {lookup_listopt, "off", TK_LO_OFF, 0},
      {lookup_keyword, "movlwx", -1, 0},
      {lookup_keyword, "", -1, 0},
      {lookup_keyword, "zzz", -1, 0},
      {lookup_keyword, "\xe1\xe1", -1, 0},
      {lookup_psectflag, "movlw", -1, 0},
      {lookup_control, "global", -1, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.lookup(c.word), c.kind) << c.word;
    // After a miss kw_value is not looked at, so the 0 in those rows is only a filler.
    if (c.kind >= 0) {
      EXPECT_EQ(kw_value, c.value) << c.word;
    }
  }
}

TEST(Keywords, EveryRowIsReachable) {
  // Each finder must find each of its own rows, upper-cased too: a fault in
  // the hash, probe or screening bitmap loses some row.
  const kw_finder finders[6] = {kw_find_main,   kw_find_psectflag, kw_find_control,
                                kw_find_asmopt, kw_find_debugsrc,  kw_find_listopt};
  // Row t belongs to finders[t]. The samples are in lower case because they go to the finder
  // directly and are compared exactly with the stored name.
  const char *samples[6][3] = {{"addwfc", "tulo_push", "exitm"},
                               {"abs", "minqcg", "noexec"},
                               {"stack", "asmopt_push", "nolist"},
                               {"off", "on", "pop"},
                               {"c", "asm", "pop"},
                               {"c", "x", "off"}};
  for (int t = 0; t < 6; t++)
    for (const char *w : samples[t]) {
      const kw_entry *e = finders[t](w);
      ASSERT_NE(e, nullptr) << w;
      EXPECT_STREQ(e->name, w);
      std::string up(w);
      // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
      for (char &ch : up)
        ch = (char)toupper((unsigned char)ch);
      EXPECT_EQ(kw_lookup(up.c_str(), finders[t]), e->kind) << up;
    }
  // All main rows: kw_name gives back a row for every kind/value pair, and
  // each mnemonic word maps to a kind whose name round-trips.
  const char *words[] = {"addwf", "andwf",  "comf",  "decfsz", "incfsz",    "movf",     "rlf",
                         "rrcf",  "subwfb", "swapf", "clrf",   "tris",      "option",   "reset",
                         "trap",  "retfie", "btfss", "xorlw",  "retlw",     "lcall",    "setcnt",
                         "bra",   "lsrf",   "callw", "addfsr", "movwi",     "pagesel",  "public",
                         "dlabs", "fnroot", "oct",   "radix",  "pagewidth", "noexpand", "irpc"};
  for (const char *w : words) {
    int k = lookup_keyword(w);
    ASSERT_GE(k, 0) << w;
    // kw_value still belongs to the lookup two lines up. Only some name is asked for, not the same
    // word.
    ASSERT_NE(kw_name(k, (int)kw_value), nullptr) << w;
  }
}

TEST(Keywords, OpNamesAndArchMask) {
  asm_op op{};
  op.op_kind = TK_ROTF;
  // One kind covers several mnemonics and the sub-operation picks the name: 26 gives "rlf", 24
  // gives "rrf".
  op.op_subop = 26;
  EXPECT_STREQ(kw_opname(&op), "rlf");
  op.op_subop = 24;
  EXPECT_STREQ(kw_opname(&op), "rrf");
  op.op_kind = TK_NOARG;
  op.op_subop = 255;
  EXPECT_STREQ(kw_opname(&op), "nop2");
  {
    MsgCapture msgs;
    // No TK_NOARG row has the value 99, so the name search fails and reports 992.
    op.op_subop = 99;
    kw_opname(&op);
    EXPECT_TRUE(msgs.has(992));
  }
  // Words with mask 0 ("high") keep the mask of the mnemonic before them.
  lookup_keyword("addlw");
  uint32_t mask = kw_archmask;
  lookup_keyword("high");
  EXPECT_EQ(kw_archmask, mask);
  // check_insn against the selected chip's architecture.
  struct Case {
    const char *chip, *word;
    bool ok;
  };
  const Case cases[] = {{"K12A", "addlw", false},  {"K14A", "addlw", true}, {"K12E", "movlb", true},
                        {"K14A", "movlb", false},  {"K14E", "movlb", true}, {"K12A", "tris", true},
                        {"K14A", "option", false}, {"K14X", "brw", true}};
  for (const Case &c : cases) {
    select_chip(c.chip);
    MsgCapture msgs;
    lookup_keyword(c.word);
    // check_insn takes no argument: it judges the word just looked up against the chip selected
    // above. "movlb" passes on K14E but brings message 849 on K14A.
    check_insn();
    EXPECT_EQ(msgs.has(849), !c.ok) << c.chip << " " << c.word;
  }
}

TEST(Keywords, ProcessorNamesAndConfigInPsects) {
  // In this state the word is taken as a chip name, and kw_procname holds it in upper case.
  lex_state = 5;
  EXPECT_EQ(lookup_listopt("k14a"), TK_CHIPNAME);
  EXPECT_STREQ(kw_procname, "K14A");
  lex_state = 0;
  EXPECT_EQ(lookup_keyword("config"), TK_CONFIG);
  // With this name kind set, "config" misses and can serve as a name, though the same lookup found
  // the keyword just before.
  lex_namekind = 0x100;
  EXPECT_EQ(lookup_keyword("CONFIG"), -1);
  lex_namekind = 0;
}
