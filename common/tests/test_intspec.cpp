// Interrupt specifications: token sequences with their results and
// messages in both modes, finishing, comparing and merging.
#include "alert.h"
#include "intspec.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The hook receives only the line and no user pointer, so the messages have to go to a list shared
// by the whole file.
std::vector<std::string> &seen() {
  static std::vector<std::string> m;
  return m;
}
void hook(const char *line) {
  seen().push_back(line);
}

struct Isp : ::testing::Test {
  void SetUp() override {
    alert_init();
    alert_setWarnLevel(-9);
    alert_setOutputHook(hook);
    seen().clear();
    // isp_addINTSRC and isp_setDefaultVector take no intspec, so what they register is shared
    // between tests. Each test starts from a reset so that its vector mode does not depend on the
    // one before.
    isp_reset();
  }
  void TearDown() override { alert_setOutputHook(nullptr); }
  // Parses the tokens; the results, one per token, and the message
  // numbers raised.
  std::string run(intspec *s, std::vector<const char *> tokens, std::string *msgs = nullptr) {
    std::string r;
    // Messages start afresh on each call, but s keeps its state, so a second run on the same
    // intspec continues from the first.
    seen().clear();
    for (const char *t : tokens)
      r += (r.empty() ? "" : " ") + std::to_string(isp_parse(s, t));
    if (msgs) {
      msgs->clear();
      for (const std::string &m : seen()) {
        // The number is the text between the first pair of parentheses, so a line containing
        // (2013) adds 2013. Lines without such a pair are left out.
        size_t a = m.find('('), b = m.find(')');
        if (a != std::string::npos && b > a)
          *msgs += (msgs->empty() ? "" : " ") + m.substr(a + 1, b - a - 1);
      }
    }
    return r;
  }
};

TEST_F(Isp, SingleVectorMode) {
  // Results match tokens one to one, messages do not. An accepted irq list still raises 2013, once
  // for the list, while bogus returns 2 and raises nothing. Opposite priorities give 17, the same
  // priority in its other spelling 6.
  struct Case {
    std::vector<const char *> tokens;
    const char *results, *messages;
  } cases[] = {
      {{"low_priority"}, "0", ""},
      {{"low_priority", "high_priority"}, "0 17", "2002"},
      {{"high_priority", "__high_priority"}, "0 6", "2003"},
      {{"irq", "(", "5", ")"}, "0 0 0 0", "2013"},
      {{"base", "(", "0x10"}, "0 0 2", "2013"},
      {{"irq", "5"}, "0 18", "2013 317"},
      {{"(", ")"}, "9 10", "2001 2001"},
      {{"7"}, "12", "2009"},
      {{"bogus"}, "2", ""},
      {{"irq", "(", "default", ")"}, "0 0 0 0", "2013"},
      {{"irq", "(", "irq"}, "0 0 8", "2013 2000"},
  };
  for (const Case &c : cases) {
    intspec *s = isp_new();
    std::string m;
    EXPECT_EQ(run(s, c.tokens, &m), c.results) << c.tokens[0];
    EXPECT_EQ(m, c.messages) << c.tokens[0];
    // In this mode no vector is recorded, not even the 5 in a list whose tokens all return 0.
    EXPECT_TRUE(numset_queryEmpty(s->isp_irqs));
    isp_free(s);
  }
}

TEST_F(Isp, MultiVectorMode) {
  isp_addINTSRC(3, "TMR0");
  isp_addINTSRC(5, "INT");
  isp_setDefaultVector(8);
  ASSERT_TRUE(isp_multiVector());
  intspec *s = isp_new();
  std::string m;
  EXPECT_EQ(run(s, {"irq", "(", "3", "default", ")"}, &m), "0 0 0 0 0");
  EXPECT_EQ(m, "");
  EXPECT_TRUE(numset_contains(s->isp_irqs, 3));
  EXPECT_TRUE(s->isp_default);
  // The closing parenthesis brings the parser back to its start state, which lets the same intspec
  // take further specifications below.
  EXPECT_EQ(s->_state, ISP_STATE_START);
  // INT is accepted by name. The 3 was already recorded by the run above, giving 14 and 2006.
  // Neither 9 nor nosuch is registered, so they give 4 and 3, both with message 2008.
  EXPECT_EQ(run(s, {"irq", "(", "INT", "3", "9", "nosuch", ")"}, &m), "0 0 0 14 4 3 0");
  EXPECT_EQ(m, "2006 2008 2008");
  intspec *fresh = isp_new();
  EXPECT_EQ(run(fresh, {"irq", "(", ")"}, &m), "0 0 13");
  EXPECT_EQ(m, "2004");
  EXPECT_EQ(run(s, {"irq", "(", ")"}, &m), "0 0 0"); // default was given: no warning
  isp_free(fresh);
  // 4 is answered with 20 and 2011, the first 16 is taken, and the second is a duplicate with 15
  // and 2007. The empty list after it still gives 16 and 2005, although an address was given
  // before.
  EXPECT_EQ(run(s, {"base", "(", "4", "16", "16", ")", "base", "(", ")"}, &m),
            "0 0 20 0 15 0 0 0 16");
  EXPECT_EQ(m, "2011 2007 2005");
  EXPECT_TRUE(numset_contains(s->isp_baseAddrs, 16));
  EXPECT_EQ(run(s, {"TMR0"}, &m), "11");
  isp_free(s);
}

TEST_F(Isp, FinishAndNull) {
  struct Case {
    std::vector<const char *> tokens;
    int result;
    const char *message;
  } cases[] = {{{"irq"}, ISP_OPEN_MISSING, "(317)"},
               {{"irq", "("}, ISP_CLOSE_MISSING, "(194)"},
               {{"low_priority"}, ISP_OK, nullptr}};
  for (const Case &c : cases) {
    intspec *s = isp_new();
    run(s, c.tokens);
    // Drops what parsing raised, so the count of one below covers isp_finish alone.
    seen().clear();
    EXPECT_EQ(isp_finish(s), c.result);
    // The state becomes finished even when a parenthesis was missing.
    EXPECT_EQ(s->_state, ISP_STATE_FINISHED);
    if (c.message) {
      ASSERT_EQ(seen().size(), 1u);
      EXPECT_NE(seen()[0].find(c.message), std::string::npos) << seen()[0];
    }
    isp_free(s);
  }
  EXPECT_EQ(isp_parse(nullptr, "irq"), ISP_NULL);
  intspec *s = isp_new();
  EXPECT_EQ(isp_parse(s, nullptr), ISP_NULL);
  EXPECT_EQ(isp_new()->isp_unique, s->isp_unique + 1);
  isp_free(s);
}

TEST_F(Isp, CompareAndMerge) {
  isp_addINTSRC(1, "A");
  isp_addINTSRC(2, "B");
  intspec *l = isp_new(), *r = isp_new(), *e = isp_new();
  run(l, {"low_priority", "irq", "(", "1", ")"});
  run(r, {"high_priority", "irq", "(", "1", "2", "default", ")", "base", "(", "4", ")"});
  EXPECT_EQ(isp_compare(l, l), ISP_CMP_OK);
  // An intspec that specifies nothing, or a null one, conflicts with nothing, although l has a
  // priority and a vector.
  EXPECT_EQ(isp_compare(l, e), ISP_CMP_OK);
  EXPECT_EQ(isp_compare(l, nullptr), ISP_CMP_OK);
  // Low against high, default on one side only, vectors {1} against {1, 2} and no base against 4
  // each set a flag. Vector 1 on both sides adds ISP_CMP_IRQ_INTR. No base is shared yet, so
  // ISP_CMP_BASE_INTR must be absent.
  EXPECT_EQ(isp_compare(l, r),
            ISP_CMP_PRIORITY | ISP_CMP_DEFAULT | ISP_CMP_IRQS | ISP_CMP_BASES | ISP_CMP_IRQ_INTR);
  // Cleared by hand so that the merge does not bring a high priority to the low one in l.
  r->isp_hiPriority = 0;
  isp_merge(l, r);
  EXPECT_TRUE(l->isp_default);
  EXPECT_TRUE(numset_contains(l->isp_irqs, 2));
  EXPECT_TRUE(numset_contains(l->isp_baseAddrs, 4));
  // The merge gave l base 4 as well, so now the bases overlap too.
  EXPECT_EQ(isp_compare(l, r) & (ISP_CMP_IRQ_INTR | ISP_CMP_BASE_INTR),
            ISP_CMP_IRQ_INTR | ISP_CMP_BASE_INTR);
  for (intspec *s : {l, r, e})
    isp_free(s);
}
} // namespace
