// The writer's special sequences: comparisons with a constant per access
// class, byte shifts, initialiser bytes, pointer widening, the copy loops
// and the string-table marks, on fixture chips in-process.
#include "alert.h"
#include "bank.h"
#include "cg.h"
#include "cgen.h"
#include "chipinfo.h"
#include "code.h"
#include "fold.h"
#include "func.h"
#include "match.h"
#include "node.h"
#include "optim/optim.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "seq.h"
#include "seqw.h"
#include "strcache.h"
#include "support/writer_driver.h"
#include "sym.h"
#include "types.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {
// The program's source line is `line` (errors raised once per line).
void setup(const std::string &chip, const std::string &decls, int line = 1) {
  wd_messages().clear();
  wd_setup(wd_chip(chip), nullptr);
  wd_listen();
  wd_read("\"" + std::to_string(line) + " t.c\n" + decls);
}

cg_node *tree(const std::string &text) {
  pc_stream s{};
  s.text = text.c_str();
  s.remaining = -1;
  Vector *seq = vec_newDefault();
  EXPECT_TRUE(readExpr(&s, seq)) << text;
  cg_node *t = foldTree(treeFromSeq(seq));
  vec_destroy(seq);
  return t;
}

// A rule whose goal gives the access class cls.
uint32_t ruleOfClass(int cls) {
  for (uint32_t r = 1; r < cgen_ruleCount(); r++)
    if (cgrules::accessClassOfGoal(cgen_rule(r).r_op) == cls) return r;
  return 0;
}
// An identifier's operator rule (its symbol's name as location).
uint32_t idRule() {
  for (uint32_t r = 1; r < cgen_ruleCount(); r++)
    if (cgen_rule(r).r_op == ID && cgen_rule(r).r_nloc && !strcmp(cgen_ruleLoc(r, 0), "SN"))
      return r;
  return 0;
}
void giveClass(cg_node *n, int cls) {
  n->t_nrules = 2;
  n->t_rules[0] = (uint16_t)idRule();
  n->t_rules[1] = (uint16_t)ruleOfClass(cls);
}

// A node's type with another size (pointer sizes are decided by the
// whole-program step).
void resize(cg_node *n, uint32_t size) {
  cg_type *t = new cg_type(*n->t_type);
  t->t_size = size;
  n->t_type = t;
}
// A pointer-target record with the given flags.
ptr_target *targets(std::initializer_list<uint32_t> flags) {
  ptrflags_reset();
  ptrflags_init(writer_chip);
  ptr_target *p = pointNew();
  for (uint32_t f : flags)
    ptr_addFlag(p, f);
  return p;
}
std::string run(cg_node *t, int n) {
  return wd_capture([&] {
    doExtraSpecial(t, n, 0, 0);
    if (!asm_lineEmpty()) asm_newline();
  });
}
} // namespace

const char *const kDecls = "[v _x `ui 1 E ]\n[v _s `i 1 E ]\n[v _b `uc 1 E ]\n[v _sc `c 1 E ]\n"
                           "[v _f `f 1 E ]\n[v _l `ul 1 E ]\n[v _p `*uc 1 E ]\n[v _q `*uc 1 E ]\n";

// Comparisons with a constant: the forms of each access class.
TEST(WriterSeq, ComparisonsWithAConstant) {
  struct Case {
    const char *chip, *expr;
    int cls, n;
    const char *want;
  } cases[] = {
      // Register plus offset (no register given here): each byte read, then joined.
      {"K14E", "== _x -> 258 `ui", 2, 19,
       "\tmoviw\t[_x+0]\n\txorlw\t2\n\tmovwf\t\n\tmoviw\t[_x+1]\n\txorlw\t1\n\tiorwf\t\n"
       "\tbtfsc\tstatus,2\n\tgoto\tuN1\n\tgoto\tuN0\n"},
      // 0x0100 direct: only byte 1 in pass one, byte 0 joined in pass two.
      {"K14M1", "== _x -> 256 `ui", 1, 19,
       "\tdecf\t(_x+1),w\n\tiorwf\t(_x),w\n\tbtfsc\tstatus,2\n\tgoto\tuN1\n\tgoto\tuN0\n"},
      {"K14M1", "!= _x -> 4660 `ui", 1, 19,
       "\tmovlw\t52\n\txorwf\t(_x),w\n\tmovlw\t18\n\tskipnz\n\txorwf\t(_x+1),w\n"
       "\tbtfss\tstatus,2\n\tgoto\tuN1\n\tgoto\tuN0\n"},
      {"K14M1", "== _x -> 65535 `ui", 1, 19,
       "\tincf\t(_x),w\n\tskipz\n\tgoto\tuN0\n\tincf\t(_x+1),w\n\tbtfsc\tstatus,2\n\tgoto\tuN1\n"
       "\tgoto\tuN0\n"},
      // Ordering: 0 is one jump, after the sign test of a signed operand.
      {"K14M1", "< _x -> 0 `ui", 1, 29, "\tgoto\tuN0\n"},
      {"K14M1", ">= _x -> 0 `ui", 1, 29, "\tgoto\tuN1\n"},
      {"K14M1", "< _s -> 0 `i", 1, 29, "\tbtfsc\t_s+1,7\n\tgoto\tuN1\n\tgoto\tuN0\n"},
      // Mid-range: high zero byte tested, then byte-wise subtraction.
      {"K14M1", "< _x -> 5 `ui", 1, 29,
       "\tmovf\t_x+1,w\n\tbtfss\tstatus,2\n\tgoto\tuN0\n\tmovlw\t5\n\tsubwf\t_x,w\n\tskipz\n"
       "\tgoto\tuN3\nuN3:\n\tbtfss\tstatus,0\n\tgoto\tuN1\n\tgoto\tuN0\n"},
      // Enhanced: low zero bytes skipped, subtract with borrow above.
      {"K14E", ">= _l -> 65792 `ul", 1, 29,
       "\tmovf\t_l+3,w\n\tbtfss\tstatus,2\n\tgoto\tuN1\n\tmovlw\t1\n\tsubwf\t _l+1,w\n"
       "\tmovlw\t1\n\tsubwfb\t_l+2,w\n\tbtfsc\tstatus,0\n\tgoto\tuN1\n\tgoto\tuN0\n"},
  };
  for (const Case &c : cases) {
    setup(c.chip, kDecls);
    cg_node *t = tree(c.expr);
    giveClass(t->t_left, c.cls);
    std::string got = run(t, c.n);
    std::string label = "u" + std::to_string(t->t_label);
    std::string want = c.want;
    for (size_t p; (p = want.find("uN")) != std::string::npos;)
      want.replace(p, 2, label);
    EXPECT_EQ(got, want) << c.chip << " " << c.expr;
    EXPECT_TRUE(wd_messages().empty()) << c.expr;
  }
}

// A floating operand compared with 0.0: the top byte's sign is masked under
// either library, so -0.0 equals 0.0 whether or not -O folds the compare.
TEST(WriterSeq, FloatZeroIgnoresTheSignUnderBothLibraries) {
  for (bool c90 : {false, true}) {
    setup("K14M1", kDecls);
    cg_opt.c90Library = c90;
    cg_node *t = tree("== _f -> 0.0 `f");
    giveClass(t->t_left, 1);
    std::string got = run(t, 19);
    EXPECT_NE(got.find("07fh"), std::string::npos) << c90 << "\n" << got;
    EXPECT_NE(got.find("btfsc\tstatus,2"), std::string::npos) << got;
    cg_opt.c90Library = false;
  }
}

// Byte shifts by a constant: the count is taken modulo 8.
TEST(WriterSeq, ByteShifts) {
  struct Case {
    const char *expr, *want;
  } cases[] = {
      {"=<< _b -> 0 `i", ""},
      {"=<< _b -> 8 `i", ""},
      {"=<< _b -> 2 `i", "\tclrc\n\trlf\t_b,f\n\tclrc\n\trlf\t_b,f\n"},
      {"=>> _b -> 4 `i", "\tswapf\t_b,f\n\tmovlw\t15\n\tandwf\t_b,f\n"},
      {"=<< _b -> 13 `i", "\tswapf\t_b,f\n\trlf\t_b,f\n\tmovlw\t224\n\tandwf\t_b,f\n"},
      {"=>> _b -> 7 `i", "\trlf\t_b,f\n\tclrf\t_b\n\trlf\t_b,f\n"},
      {"=>> _sc -> 1 `i", "\trlf\t_sc,w\n\trrf\t_sc,f\n"},
      {"=>> _sc -> 7 `i", "\trlf\t_sc,w\n\trlf\t_sc,f\n\tmovlw\t1\n\tandwf\t_sc,f\n\tmovlw\t254\n"
                          "\tbtfsc\t_sc,0\n\tiorwf\t_sc,f\n"},
  };
  setup("K14M1", kDecls);
  for (const Case &c : cases) {
    cg_node *t = tree(c.expr);
    giveClass(t->t_left, 1);
    EXPECT_EQ(run(t, 16), c.want) << c.expr;
  }
}

// An operand reached by no known goal: the raw message and error 712, so
// such code never leaves with status 0.
TEST(WriterSeq, UnknownAccessClassIs712) {
  setup("K14M1", kDecls, 10);
  cg_node *t = tree("== _x -> 1 `ui");
  alert_override(712, ALERT_OV_ERR2WARN);
  std::string got = run(t, 19);
  alert_override(712, ALERT_OV_NONE);
  EXPECT_TRUE(wd_saw(712));
  bool raw = false;
  for (const std::string &m : wd_messages())
    raw = raw ||
          m.find("Use of comparison extraspecials with unknown templates") != std::string::npos;
  EXPECT_TRUE(raw);
  EXPECT_EQ(got.find("xorwf"), std::string::npos) << got;
}

// Initialiser bytes: each byte of a constant, only a line end for sizes
// other than 1, 2, 3, 4 and 8, db lines in an EEPROM initial-value psect.
TEST(WriterSeq, InitialiserBytes) {
  setup("K14M1", kDecls);
  cg_node *k = tree("-> 4660 `ui");
  EXPECT_EQ(run(k, 72), "\tretlw\t52\n\tretlw\t18\n");
  cg_node *one = tree("-> 65 `uc");
  EXPECT_EQ(run(one, 72), "\tretlw\t65\n");
  cg_node *five = tree("-> 1 `ul");
  resize(five, 5);
  std::string got = wd_capture([&] {
    asm_printf("x");
    doExtraSpecial(five, 72, 0, 0);
  });
  EXPECT_EQ(got.substr(got.size() - 2), "x\n") << got;
  EXPECT_EQ(got.find("retlw"), std::string::npos) << got;
}

// Byte copies through the file-select registers run high byte first where
// the value comes off the stack.
TEST(WriterSeq, FsrCopiesFromTheStack) {
  setup("K14E", kDecls);
  cg_node *t = tree("-> 1 `ul");
  resize(t, 3);
  t->t_left = tree("_l");
  giveClass(t->t_left, 1);
  std::string got = run(t, 98);
  EXPECT_EQ(got.find(";copy 3 bytes from retv on stack\n"), 0u) << got;
  size_t a = got.find("+2]"), b = got.find("+1]"), c = got.find("+0]");
  EXPECT_TRUE(a < b && b < c && c != std::string::npos) << got;
  EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 7);
}

// Pointer assignment widening a one-byte pointer to two bytes: a code
// pointer's high byte is 0x80 unless it is null (an address-of never is),
// a data pointer's its bank byte, anything else 0.
TEST(WriterSeq, PointerWidening) {
  struct Case {
    const char *src;
    uint32_t flag;
    const char *has, *hasNot;
  } cases[] = {
      {"_q", PF_CODEM, "movlw\t0\n\tbtfss\tstatus,2\n\tmovlw\t080h\n\tmovwf\t_p+1\n", nullptr},
      {"&U _b", PF_CODEM, "\tmovlw\t080h\n\tmovwf\t_p+1\n", "btfss"},
      {"_q", PF_BANK0 + 1, "\tmovlw\t", "080h"},
      {"_q", PF_EEPROM, "\tclrf\t_p+1\n", "080h"},
  };
  for (const Case &c : cases) {
    setup("K14M4", kDecls);
    cg_node *t = tree(std::string("= _p ") + c.src);
    resize(t, 2);
    resize(t->t_left, 2);
    resize(t->t_right, 1);
    t->t_right->t_type->t_flags |= TF_PTR;
    t->t_right->t_point = targets({c.flag});
    giveClass(t->t_left, 1);
    giveClass(t->t_right, 1);
    std::string got = wd_capture([&] { emitPtrAssign(t, 1, 1); });
    EXPECT_NE(got.find("\tmovwf\t_p\n"), std::string::npos) << c.src << "\n" << got;
    EXPECT_NE(got.find(c.has), std::string::npos) << c.src << "\n" << got;
    if (c.hasNot) EXPECT_EQ(got.find(c.hasNot), std::string::npos) << c.src << "\n" << got;
  }
}

// The initial value of a widened one-byte pointer: the low byte, then the
// constant high byte; a destination wider than 2 bytes is error 712.
TEST(WriterSeq, InitialValueOfAWidenedPointer) {
  setup("K14M4", kDecls, 20);
  for (int wide = 0; wide < 2; wide++) {
    wd_messages().clear();
    cg_node *t = tree("-> 0 `*uc");
    t->t_op = INITOP;
    t->t_left = tree("_q");
    resize(t, wide ? 3 : 2);
    resize(t->t_left, 1);
    t->t_left->t_point = targets({PF_CODEM});
    giveClass(t->t_left, 1);
    alert_override(712, ALERT_OV_ERR2WARN);
    std::string got = wd_capture([&] { emitPtrAssign(t, 1, 1); });
    alert_override(712, ALERT_OV_NONE);
    if (wide) {
      EXPECT_TRUE(wd_saw(712));
      EXPECT_EQ(got, "");
    } else {
      EXPECT_FALSE(wd_saw(712));
      EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 2) << got;
      EXPECT_NE(got.find("\tretlw\t128\n"), std::string::npos) << got;
    }
  }
}

// The high byte of a one-byte pointer: 0x80 for code, the bank byte (after
// the null test) for data.
TEST(WriterSeq, HighByteOfAOneBytePointer) {
  setup("K14M4", kDecls);
  cg_node *t = tree("_q");
  resize(t, 1);
  t->t_point = targets({PF_CODEM});
  EXPECT_EQ(run(t, 57), "\tmovlw\t0x80\n");
  t->t_point = targets({PF_BANK0 + 1, PF_NULL});
  std::string got = run(t, 57);
  EXPECT_EQ(got.find("\tandlw\t0xff\n\tskipz\n\tmovlw\t"), 0u) << got;
}

// Copy loops: recorded operands, the counter, the loop label and the
// skip flag; the FSR1 form swaps the pointer back.
TEST(WriterSeq, CopyLoops) {
  setup("K14E", kDecls);
  seqw_reset();
  cg_node *src = tree("_l"), *dst = tree("_x"), *cnt = tree("_b"), *t = tree("-> 3 `uc");
  for (cg_node *n : {src, dst, cnt})
    giveClass(n, 1);
  std::string got = wd_capture([&] {
    doExtraSpecial(src, 112, 0, 0);
    doExtraSpecial(dst, 113, 0, 0);
    doExtraSpecial(cnt, 114, 0, 0);
    doExtraSpecial(t, 115, 0, 0);
    doExtraSpecial(t, 110, 0, 0);
  });
  std::string label = "u" + std::to_string(t->t_label) + "m0";
  EXPECT_EQ(got.find(label + ":\n"), 0u) << got;
  EXPECT_NE(got.find("\tdecfsz\t"), std::string::npos) << got;
  EXPECT_NE(got.find("\tgoto\t" + label + "\n"), std::string::npos) << got;
  EXPECT_EQ(seqw_copyLoopCount(), 1u);
  // The FSR1 loop: its own label pair, FSR1 restored at the end.
  got = wd_capture([&] { doExtraSpecial(t, 118, 0, 0); });
  EXPECT_NE(got.find("\tgoto mcp1\nmcp1b:\n"), std::string::npos) << got;
  EXPECT_NE(got.find("subwfb"), std::string::npos) << got;
  EXPECT_NE(got.find("movwf\tfsr1h\n"), got.rfind("movwf\tfsr1h\n")) << got;
  // Skipped while the flag is set.
  got = wd_capture([&] {
    doExtraSpecial(t, 121, 0, 0);
    doExtraSpecial(t, 110, 0, 0);
    doExtraSpecial(t, 117, 0, 0);
    doExtraSpecial(t, 122, 0, 0);
  });
  EXPECT_EQ(got, "");
  EXPECT_EQ(run(t, 116), "mcp1\n");
}

// String-table sequences: the reader routine's name and marks, on the
// baseline the bank offset of a banked target.
TEST(WriterSeq, StringTableMarks) {
  setup("K12E4", "[v _main `(v 1 E ]\n" + std::string(kDecls));
  seqw_reset();
  cg_node *t = tree("_q");
  t->t_point = targets({PF_BANK0 + 1});
  EXPECT_EQ(run(t, 43), "stringtab\n\taddwf\tbtemp,w\n");
  EXPECT_TRUE(seqw_readsStringsViaData());
  EXPECT_FALSE(seqw_usesStringTable());
  cg_symbol *m = symLookup(cache_string("_main"));
  cg_symbol *saved = cg_curFunction;
  cg_curFunction = m;
  run(t, 86);
  cg_curFunction = saved;
  EXPECT_TRUE(seqw_usesStringTable());
  EXPECT_TRUE(func_usesStringTable(m));
  t->t_point = targets({PF_CODEM});
  EXPECT_EQ(run(t, 43), "stringtab\n");
}

// The writer's rows are found through the dispatcher; each number once.
TEST(WriterSeq, DispatcherFindsTheWritersRows) {
  uint32_t n, m;
  const eseq_row *w = eseqw_table(&n), *s = eseq_table(&m);
  for (uint32_t i = 0; i < n; i++) {
    if (i) EXPECT_LT(w[i - 1].n, w[i].n);
    EXPECT_EQ(eseqw_find(w[i].n), &w[i]);
    for (uint32_t j = 0; j < m; j++)
      EXPECT_NE(s[j].n, w[i].n) << "listed twice: " << w[i].n;
  }
  EXPECT_EQ(eseqw_find(10), nullptr);
}

// Sequences of the bank tracking: E55 forgets the select bits below level
// 2 only (bits 12..19 always stay), E63 re-selects the remembered common
// bank on an enhanced baseline chip whose banks are not all common, and E9
// selects the bank recorded at a label by E8 only when it is known.
TEST(WriterSeq, BankTrackingSequences) {
  for (int level : {1, 9}) {
    setup("K14M4", kDecls);
    cg_opt.optLevel = (int8_t)level;
    bankTrackSet(TRK_RP0 | TRK_RP1 | 0x1000, TRK_RP0);
    EXPECT_EQ(run(nullptr, 55), "");
    EXPECT_EQ(bankTrackKnown(TRK_RP0 | TRK_RP1), level == 9) << level;
    EXPECT_TRUE(bankTrackKnown(0x1000)) << level;
  }
  setup("K12E4", kDecls); // common RAM in bank 0 only
  EXPECT_EQ(run(nullptr, 63), "\tmovlb 0\t; select bank0\n");
  EXPECT_EQ(run(nullptr, 63), ""); // bank 0 known selected
  chipinfo_t *c = wd_setup(wd_chip("K12E4"), nullptr);
  static chip_range top = {0x6F, 0x6F}; // common RAM reaching the last bank
  vec_add(c->common, &top);
  bankTrackForget(~0ull);
  EXPECT_EQ(run(nullptr, 63), "");

  setup("K14M4", kDecls + std::string("[v _fn `(v 1 E ]\n"));
  cg_curFunction = symLookup(cache_string("_fn"));
  cg_node *lab = buildtree(LABEL, nodeConst(5), nullptr);
  lab->t_val = 5;
  bankTrackForget(~0ull);
  run(lab, 8); // facts with the bank unknown
  bankTrackSet(TRK_RP0 | TRK_RP1, 0);
  EXPECT_EQ(run(lab, 9), "");
  bankTrackSet(TRK_RP0 | TRK_RP1, TRK_RP1);
  run(lab, 8); // bank 2 recorded
  bankTrackSet(TRK_RP0 | TRK_RP1, 0);
  // Below level 2 a right bit is kept only when the whole bank is.
  EXPECT_EQ(run(lab, 9), "\tbcf\tstatus, 5\t;RP0=0, select bank2\n"
                         "\tbsf\tstatus, 6\t;RP1=1, select bank2\n");
  cg_curFunction = nullptr;
}

// E85 on a call whose 6-byte value comes back in memory and is not used:
// the comment, then the value dropped from the software stack.
TEST(WriterSeq, UnusedMemoryReturnValueIsDropped) {
  setup("K14E", "[s S1 `ui 1 `ui 1 `ui 1 ]\n[n S1 a b c ]\n[v _rf `(S1 1 E ]\n");
  cg_node *call = tree("( _rf ..");
  ASSERT_TRUE(call && call->t_op == CALL);
  cg_symbol *f = call->t_left->t_sym;
  f->s_flags |= 0x20; // the value is passed in memory
  funcSpSym(f);
  ASSERT_EQ(typeSize(call->t_type), 6u);
  f->s_argfudge = 0;
  f->s_parmin = 0;
  call->t_val = 0;
  func_incstack = 0;
  EXPECT_EQ(run(call, 85), ";remove unused return value\n\taddfsr fsr1,-6\n");
  call->t_flag |= 0x200000; // used: nothing
  EXPECT_EQ(run(call, 85), "");
  func_incstack = 0;
}
