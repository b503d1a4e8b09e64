// Extraspecials over the shared program model: E65, the parameter base of
// a call, for a call through a pointer that can only hold an absolute
// address; a comparison extraspecial on an operand no access goal reaches.
#include "../capture18.h"
#include "asmtext18.h"
#include "cg.h"
#include "code.h"
#include "hooks18.h"
#include "ptrgraph.h"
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

} // namespace
