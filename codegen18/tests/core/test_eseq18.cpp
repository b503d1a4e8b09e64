// Extraspecials over the shared program model: E65, the parameter base of
// a call, for a call through a pointer that can only hold an absolute
// address; a comparison extraspecial on an operand no access goal reaches;
// the bank-selection hold and the tracker's facts; the texts read off a
// node; the software-stack accounting around calls; the refusals.
#include "../../../codegen/tests/cgunit.h"
#include "../capture18.h"
#include "asmtext18.h"
#include "cg.h"
#include "chipopt18.h"
#include "code.h"
#include "func.h"
#include "hooks18.h"
#include "match.h"
#include "mode18.h"
#include "optim/optim.h"
#include "ptrgraph.h"
#include "seq.h"
#include "types.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// The text extraspecial n writes for node t, and the messages it raises.
std::string run(cg_node *t, int n, std::string *msgs) {
  Capture18 cap;
  std::string text = asmText18([&] {
    EXPECT_TRUE(eseq18_run(t, n, nullptr, 0));
    asm_newline();
  });
  *msgs = cap.take();
  return text;
}

std::string e65(cg_symbol *f, std::string *msgs) {
  cg_node id{}, call{};
  id.t_op = ID;
  id.t_sym = f;
  call.t_op = CALL;
  call.t_left = &id;
  return run(&call, 65, msgs);
}

size_t count(const std::string &s, const char *what) {
  size_t n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1))
    n++;
  return n;
}

TEST(Eseq18Core, TheParameterBaseOfACallThroughAnAbsolutePointer) {
  bool completed = pointGraphCompleted;
  pointGraphCompleted = true;
  cg_symbol area{}, fake{}, f{};
  area.s_basename = "?_f";
  fake.s_basename = "?Fake";
  struct {
    cg_symbol *area;
    uint64_t flags, address;
    const char *text;
    size_t errors;
  } rows[] = {
      {&area, 0, 0, "?_f\n", 0},
      {&fake, SF_ABSADDR | SF_DYNABSADDR, 0x1234, "?0x1234\n", 0},
      {&fake, SF_ABSADDR | SF_DYNABSADDR, 0, "\n", 1},
      {&fake, SF_ABSADDR, 0, "?Fake\n", 0},
  };
  for (const auto &r : rows) {
    f = cg_symbol{};
    f.s_area = r.area;
    f.s_flags = r.flags;
    f.s_absaddr = r.address;
    std::string msgs;
    EXPECT_EQ(e65(&f, &msgs), r.text) << r.text;
    EXPECT_EQ(count(msgs, "(1410)"), r.errors) << msgs;
  }
  pointGraphCompleted = completed;
}

// An operand that no rule has reached through an access goal: the raw
// message, 712 once, and no comparison text.
TEST(Eseq18Core, AComparisonOperandOfNoAccessGoalIsRawTextAnd712) {
  cg_symbol x{};
  x.s_basename = "_x";
  cg_node id{}, k{}, eq{};
  id.t_op = ID;
  id.t_sym = &x;
  k.t_op = CONST;
  k.t_val = 5;
  eq.t_op = OP_EQ;
  eq.t_left = &id;
  eq.t_right = &k;
  std::string msgs;
  EXPECT_EQ(run(&eq, 21, &msgs), "\n");
  EXPECT_EQ(count(msgs, "Use of comparison extraspecials with unknown templates"), 1u) << msgs;
  EXPECT_EQ(count(msgs, "(712)"), 1u) << msgs;
}

// The text of a run of extraspecials on one node (shared ones through the
// dispatcher), and the messages.
std::string runAll(cg_node *t, std::initializer_list<int> ns, std::string *msgs) {
  Capture18 cap;
  std::string text = asmText18([&] {
    for (int n : ns)
      doExtraSpecial(t, n, 0, 0);
    asm_newline();
  });
  *msgs = cap.take();
  return text;
}

cg_node absObject(cg_symbol *s, uint32_t address) {
  *s = cg_symbol{};
  s->s_basename = "_obj";
  s->s_flags = SF_ABSADDR;
  s->s_absaddr = address;
  cg_node id{};
  id.t_op = ID;
  id.t_sym = s;
  return id;
}

// E1, E3, E34 and E64 write nothing between E5 and E6; E34's selection
// makes the tracker forget BSR (E31 then says nothing), E1's does not.
TEST(Eseq18Core, BankSelectionHoldAndTrackedBsr) {
  cg_symbol s;
  cg_node id = absObject(&s, 0x205);
  std::string msgs;
  EXPECT_EQ(runAll(&id, {33, 5, 1, 34, 3, 64, 6, 31}, &msgs), "\n");
  std::string one = runAll(&id, {33, 1, 31}, &msgs);
  EXPECT_NE(one.find("movlb\t2"), std::string::npos) << one;
  EXPECT_NE(one.find("; BSR set to: 2\n"), std::string::npos) << one;
  std::string again = runAll(&id, {1}, &msgs);
  EXPECT_EQ(again.find("movlb"), std::string::npos) << again; // BSR holds 2 already
  std::string forced = runAll(&id, {33, 34, 31}, &msgs);
  EXPECT_NE(forced.find("movlb\t2"), std::string::npos) << forced;
  EXPECT_EQ(forced.find("BSR set to"), std::string::npos) << forced;
  EXPECT_EQ(msgs, "");
}

// A jump to a label selects the bank BSR held when the label was written,
// when it differs from the one known at the jump.
TEST(Eseq18Core, LabelBankFacts) {
  cg_symbol fn{}, s0, s3;
  fn.s_basename = "_f";
  cg_symbol *saved = cg_curFunction;
  cg_curFunction = &fn;
  cg_node in2 = absObject(&s0, 0x210), in3 = absObject(&s3, 0x310);
  cg_node label{};
  label.t_op = LABEL;
  label.t_val = 77;
  std::string msgs;
  runAll(&in2, {33, 1}, &msgs); // BSR 2
  runAll(&label, {38}, &msgs);  // the label's facts: 2
  std::string same = runAll(&label, {39}, &msgs);
  EXPECT_EQ(same.find("movlb"), std::string::npos) << same;
  runAll(&in3, {1}, &msgs); // BSR 3 at the jump
  std::string back = runAll(&label, {39}, &msgs);
  EXPECT_NE(back.find("movlb\t2"), std::string::npos) << back;
  cg_node other{};
  other.t_op = LABEL;
  other.t_val = 78; // no facts kept: nothing
  EXPECT_EQ(runAll(&other, {33, 39}, &msgs), "\n");
  cg_curFunction = saved;
}

TEST(Eseq18Core, TextsReadOffTheNode) {
  cg_symbol s;
  cg_node id = absObject(&s, 0x1F0);
  cg_node k{};
  k.t_op = CONST;
  k.t_val = 257;
  cg_node asg{};
  asg.t_op = ASSIGN;
  asg.t_left = &id;
  asg.t_right = &k;
  cg_symbol fn{};
  fn.s_basename = "_f";
  fn.s_argsize = 3;
  cg_symbol *saved = cg_curFunction;
  cg_curFunction = &fn;
  struct {
    cg_node *t;
    int n;
    const char *text;
  } rows[] = {
      {&k, 52, "257\n"}, {&k, 53, "9\n"},        {&id, 66, "01F0h\n"}, {&asg, 30, "\tORG 496\n"},
      {&k, 30, "\n"},    {&id, 28, "&0ffh,b\n"}, {&id, 14, "?_f+3\n"}, {&id, 80, "\t;indir\n"},
      {&id, 118, "\n"},  {&id, 62, "\n"},        {&id, 126, "\n"},     {&id, 9, ",c\n"},
  };
  std::string msgs;
  for (const auto &r : rows)
    EXPECT_EQ(runAll(r.t, {r.n}, &msgs), r.text) << r.n;
  s.s_flags |= SF_UNDEFINED;
  EXPECT_EQ(runAll(&id, {118}, &msgs), "\tglobal\t_obj\n\n");
  // the constant's set bits one by one, then the end of the iteration
  k.t_val = 0x29;
  EXPECT_EQ(runAll(&k, {72, 73, 73, 73, 73, 74}, &msgs), "035\t;indir\n");
  // the W-busy flag: E51 says "wreg free" only while it is clear
  EXPECT_EQ(runAll(&k, {8, 51, 50, 51}, &msgs), "\t;wreg free\n");
  EXPECT_EQ(msgs, "");
  cg_curFunction = saved;
}

// The external-memory pair under EMI_WORD, with the errata NOP between
// its reads for the 4000 and fetch errata.
TEST(Eseq18Core, ExternalMemoryPairFollowsTheConditionWord) {
  uint32_t mode = cg18_mode;
  uint64_t errata = chipopt18.errata;
  cg_node n{};
  std::string msgs;
  cg18_mode = mode & ~MODE18_EMI_WORD;
  chipopt18.errata = 0x4000;
  EXPECT_EQ(runAll(&n, {98}, &msgs), "\n");
  cg18_mode = mode | MODE18_EMI_WORD;
  EXPECT_EQ(runAll(&n, {98}, &msgs), "\ttblrd+*\n\tdw\t0FFFFh; errata NOP\n\ttblwt*-\n");
  chipopt18.errata = 0;
  EXPECT_EQ(runAll(&n, {98}, &msgs), "\ttblrd+*\n\ttblwt*-\n");
  cg18_mode = mode;
  chipopt18.errata = errata;
}

// The software-stack offset around calls of reentrant functions and the
// moves of FSR1 that go with it (byte moves up to 4, an add above).
TEST(Eseq18Core, SoftwareStackAccountingAroundCalls) {
  cg_symbol f{};
  f.s_basename = "_f";
  f.s_argfudge = 2;
  f.s_parmin = 1;
  cg_node id{}, call{}, push{};
  id.t_op = ID;
  id.t_sym = &f;
  call.t_op = CALL;
  call.t_left = &id;
  push.t_op = OP_PUSHSP;
  std::string msgs;
  struct {
    cg_node *t;
    int n;
    int64_t value;
    bool variadic;
    int32_t offset;
    const char *text;
  } rows[] = {
      {&call, 81, 0, false, 2, "\n"},
      {&call, 82, 0, false, -2, "\n"},
      {&push, 84, 3, false, 3, "movf postinc1,f\nmovf postinc1,f\nmovf postinc1,f\n\n"},
      {&push, 84, 6, false, 6, "movlw low(6)\naddwf fsr1l,f\nmovlw high(6)\naddwfc fsr1h,f\n\n"},
      {&push, 84, 0, false, 0, "\n"},
      // a va_start callee returning nothing in memory: the m bytes pushed go
      {&call, 83, 2, true, 0,
       ";remove extra space pushed: -2\nmovf postdec1,f\nmovf postdec1,f\n\n"},
      {&call, 82, 2, true, 0, "\n"},
      {&call, 89, 5, false, 3, "\n"},
  };
  for (const auto &r : rows) {
    func_incstack = 0;
    r.t->t_val = r.value;
    f.s_vastart = r.variadic ? 1 : 0;
    EXPECT_EQ(runAll(r.t, {r.n}, &msgs), r.text) << r.n << " " << r.value;
    EXPECT_EQ(func_incstack, r.offset) << r.n << " " << r.value;
  }
  EXPECT_EQ(msgs, "");
  func_incstack = 0;
}

// Refusals: an in-line delay (712), a non-constant delay argument (1387
// once), a constant into the X register of a size without a form (the raw
// line and 712), a pointer conversion from a source of no known kind (712),
// and a number without an action (679).
TEST(Eseq18Core, FormsWithoutACorrectText) {
  cg_node a{}, b{}, asg{};
  asg.t_op = ASSIGN;
  asg.t_left = &a;
  asg.t_right = &b;
  // messages given once are given once per source line: a line of its own
  const char *file, *const *start, *const *cursor;
  const unsigned *line;
  alert_getLocation(&file, &line, &start, &cursor);
  static const unsigned here = 4242;
  alert_setLocation("refusals.c", &here, nullptr, nullptr);
  std::string msgs;
  EXPECT_EQ(runAll(&asg, {70}, &msgs), "\n");
  EXPECT_EQ(count(msgs, "(712)"), 1u) << msgs;
  runAll(&asg, {117, 117}, &msgs);
  EXPECT_EQ(count(msgs, "(1387)"), 1u) << msgs;
  EXPECT_EQ(runAll(&b, {110}, &msgs), "\n");
  EXPECT_EQ(count(msgs, "ERROR: cannot handle node size of 0"), 1u) << msgs;
  EXPECT_EQ(count(msgs, "(712)"), 1u) << msgs;
  EXPECT_EQ(runAll(&asg, {100}, &msgs), "\n"); // 712 (already given for this line)
  for (int n : {19, 20, 25, 127}) {
    runAll(&asg, {n}, &msgs);
    EXPECT_EQ(count(msgs, "(679)"), 1u) << n << msgs;
  }
  // a constant of 5 bytes into the X register, on a line of its own
  static const unsigned next = 4243;
  alert_setLocation("refusals.c", &next, nullptr, nullptr);
  cgu_init();
  cg_node five{};
  five.t_type = typeArrayOf(typeParse("uc"), 5);
  EXPECT_EQ(runAll(&five, {110}, &msgs), "\n");
  EXPECT_EQ(count(msgs, "ERROR: cannot handle node size of 5"), 1u) << msgs;
  EXPECT_EQ(count(msgs, "(712)"), 1u) << msgs;
  alert_setLocation(file, line, start, cursor);
}

// A static initialisation through E100 writes the destination's data
// bytes: an unsigned word widened into a 3-byte object gets a zero top.
TEST(Eseq18Core, AnInitialisationWritesDataBytes) {
  cgu_init(); // the type tables
  cg_node k{}, init{};
  k.t_op = CONST;
  k.t_val = 0x1234;
  k.t_type = typeParse("ui");
  init.t_op = INITOP;
  init.t_left = &k;
  init.t_type = typeParse("utx");
  ASSERT_NE(k.t_type, nullptr);
  ASSERT_NE(init.t_type, nullptr);
  std::string msgs;
  EXPECT_EQ(runAll(&init, {100}, &msgs), "\tdb\tlow(L)\n\tdb\thigh(L)\n\tdb\t0\n\n");
  k.t_type = typeParse("uc"); // a byte: its upper bytes are zero
  init.t_type = typeParse("ui");
  EXPECT_EQ(runAll(&init, {100}, &msgs), "\tdb\tlow(L)\n\tdb\t0\n\n");
  EXPECT_EQ(msgs, "");
}

} // namespace
