// Exact delays: the loop plans of the documented counts, and the written
// code run by a small interpreter of the cycle model for many counts, bank
// costs, both cores and the watchdog form. Also the output stream's
// muting, carriage returns and write errors.
#include "cgunit.h"
#include "code.h"
#include "kor1x.h"
#include "pred.h"
#include "testopts.h"
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Redirects the assembly stream into memory for as long as the object lives. The sink is one
// global setting that the destructor clears, so two captures must not overlap: the end of the
// inner one would leave the outer one without its sink.
struct Capture {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = nullptr;
  Capture() {
    f = open_memstream(&buf, &len);
    asm_setSink(f, "capture");
  }
  std::string text() {
    // open_memstream brings buf and len up to date only on a flush or close, so both are stale
    // until this call. Text the assembly stream still holds back for an unfinished line is not
    // included.
    fflush(f);
    return std::string(buf, len);
  }
  ~Capture() {
    // The sink is detached before the close so that nothing can be written to a closed FILE. The
    // buffer belongs to the caller of open_memstream and is freed last, because fclose may still
    // update it.
    asm_setSink(nullptr, nullptr);
    fclose(f);
    free(buf);
  }
};

// The callbacks installed by SetUp read these at each call, so a test may change them between two
// delays without installing the table again.
uint32_t testBankBits;
bool testEnhanced;
int forgets;

// Template expansion as the writer will do it for a counter in "cnt": the
// first store selects the counters' bank (testBankBits instructions).
void testExpand(cg_node *, const char *text) {
  // Kept across calls because one delay is expanded template by template: only its first movwf
  // pays for the bank selection, and a template that begins with decfsz arms it again. SetUp does
  // not reset it.
  static bool selected;
  std::string t = text;
  if (t.find("movwf") != std::string::npos && !selected && testBankBits) {
    for (uint32_t i = 0; i < testBankBits; i++)
      asm_printf("\tbsel\n");
    selected = true;
  }
  if (t.rfind("decfsz", 0) == 0) selected = false; // next delay selects again
  size_t p;
  // Neither replacement contains its own pattern, so both loops end. Offsets around XN survive,
  // which keeps the counter bytes distinct, as in cnt and cnt+1.
  while ((p = t.find("XN")) != std::string::npos)
    t.replace(p, 2, "cnt");
  while ((p = t.find("uNN7")) != std::string::npos)
    t.replace(p, 4, "u17");
  std::istringstream in(t);
  std::string line;
  while (std::getline(in, line))
    asm_printf(line.back() == ':' ? "%s\n" : "\t%s\n", line.c_str());
}

struct Delay : ::testing::Test {
  void SetUp() override {
    cgu_init();
    cgu_messages().clear();
    testBankBits = 0;
    testEnhanced = false;
    forgets = 0;
    kor1x_delay = {testExpand,
                   [] { return testEnhanced; },
                   [] { return testBankBits; },
                   [] { forgets++; },
                   nullptr,
                   nullptr};
  }
  void TearDown() override { kor1x_delay = {}; }
};

// Builds the smallest tree genDelay accepts: a CALL node with the count as its right operand. The
// caller frees it with treeFree.
cg_node *delayCall(int64_t n) {
  cg_node *c = nodeNewType(typeBasic("v"));
  c->t_op = CALL;
  c->t_right = nodeConstOfType(n, typeBasic("ul"));
  return c;
}

// "(cnt+1)" and "cnt+1" name the same byte.
std::string bare(std::string r) {
  if (r.size() > 1 && r.front() == '(' && r.back() == ')') r = r.substr(1, r.size() - 2);
  return r;
}

// Runs the written code in the cycle model; -1 for an unknown line.
int64_t cycles(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    size_t a = l.find_first_not_of(" \t");
    if (a == std::string::npos) continue;
    l = l.substr(a);
    size_t semi = l.find(';');
    if (semi != std::string::npos) l = l.substr(0, semi);
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t'))
      l.pop_back();
    lines.push_back(l);
  }
  std::map<std::string, unsigned> mem;
  unsigned w = 0;
  int64_t total = 0;
  for (size_t pc = 0; pc < lines.size();) {
    std::istringstream ls(lines[pc]);
    std::string op, arg;
    ls >> op >> arg;
    pc++;
    if (op == "asmopt" || op.back() == ':') continue;
    if (op == "movlw")
      w = (unsigned)std::stoul(arg) & 0xff, total += 1;
    else if (op == "movwf")
      mem[bare(arg)] = w, total += 1;
    else if (op == "nop" || op == "clrwdt" || op == "bsel")
      total += 1;
    else if (op == "nop2")
      total += 2;
    else if (op == "goto") {
      total += 2;
      // Labels are entries of their own, so execution resumes on the entry after the match.
      for (size_t i = 0; i < lines.size(); i++)
        if (lines[i] == arg + ":") pc = i + 1;
    } else if (op == "decfsz") {
      std::string reg = bare(arg.substr(0, arg.find(',')));
      // W itself can be the counter, and then no movwf is needed to load it.
      unsigned &v = reg == "wreg" ? w : mem[reg];
      // The count wraps at eight bits: a counter holding 0 goes to 255 and so takes 256 passes.
      // The planned count 256 is therefore loaded as 0, and an inner counter that has run out
      // starts its next round with 256 passes.
      v = (v - 1) & 0xff;
      total += 1;
      // A taken skip costs a second cycle and passes over the following entry, the goto back to
      // the loop.
      if (!v) total += 1, pc++;
    } else
      return -1;
  }
  return total;
}

TEST_F(Delay, DocumentedPlans) {
  // One loop takes (3 + pad) * c1 + 1 cycles plus rest: 771 is 5 * 154 + 1. In two loops only the
  // first inner round uses c1, later ones run 256 passes: 1793 is 4 to load, 245 for c1 = 82, 2 *
  // 770 for the other rounds, 2 to leave and 2 of rest.
  struct {
    uint64_t n;
    bool wdt;
    uint32_t b;
    bool enh;
    uint32_t levels, pad, c1, c2, c3, rest;
  } cases[] = {
      {9, 0, 0, 0, 1, 0, 2, 0, 0, 2},          {770, 0, 0, 0, 1, 0, 256, 0, 0, 1},
      {771, 0, 0, 0, 1, 2, 154, 0, 0, 0},      {1792, 0, 0, 0, 1, 4, 255, 0, 0, 6},
      {1793, 0, 0, 0, 2, 0, 82, 3, 0, 2},      {197126, 0, 0, 0, 2, 0, 256, 256, 0, 3},
      {197127, 0, 0, 0, 3, 0, 255, 256, 1, 3}, {50463240, 0, 0, 0, 3, 0, 256, 256, 256, 3},
      {1000000, 0, 0, 0, 3, 0, 173, 19, 6, 2}, {1000000, 0, 1, 1, 3, 0, 173, 19, 6, 2},
      {100, 1, 0, 0, 1, 1, 24, 0, 0, 3},       {10000, 0, 1, 0, 2, 0, 251, 13, 0, 1},
      {10000, 0, 0, 0, 2, 0, 251, 13, 0, 2},
  };
  for (auto &c : cases) {
    delay_plan p;
    ASSERT_TRUE(delayPlan(c.n, c.wdt, c.b, c.enh, false, &p)) << c.n;
    EXPECT_EQ(p.levels, c.levels) << c.n;
    EXPECT_EQ(p.pad, c.pad) << c.n;
    EXPECT_EQ((std::vector<uint64_t>{p.c1, p.c2, p.c3, p.rest}),
              (std::vector<uint64_t>{c.c1, c.c2, c.c3, c.rest}))
        << c.n << " b=" << c.b;
  }
  delay_plan p;
  EXPECT_FALSE(delayPlan(DELAY_MAX + 1, false, 0, false, false, &p));
}

// Every count written runs exactly n cycles: straight padding, one, two and
// three loops, with and without the watchdog, 0 to 2 bank selections, on
// both cores.
TEST_F(Delay, WrittenCodeTakesExactlyNCycles) {
  // Most counts sit on either side of a change of form: 8 and 9 (padding to one loop), 770 and 771
  // (a padded loop body), 1792 and 1793 (two loops), 197126 and 197127 (three loops).
  const uint64_t counts[] = {0,   1,    5,    8,    9,    10,    100,    770,
                             771, 1279, 1280, 1792, 1793, 10000, 197126, 197127};
  for (bool enh : {false, true})
    for (uint32_t b : {0u, 1u, 2u})
      for (bool wdt : {false, true})
        for (uint64_t n : counts) {
          if (n == 197127 && (b || wdt)) continue; // the longest runs once per core
          testBankBits = b;
          testEnhanced = enh;
          // A fresh capture for each count, so the interpreter sees the text of one delay only.
          Capture cap;
          cg_node *call = delayCall((int64_t)n);
          genDelay(call, 0, wdt);
          std::string text = cap.text();
          EXPECT_EQ(cycles(text), (int64_t)n)
              << "n=" << n << " b=" << b << " wdt=" << wdt << " enh=" << enh << "\n"
              << text;
          treeFree(call);
        }
}

TEST_F(Delay, ShortAndFailingForms) {
  struct {
    int64_t n;
    const char *text;
  } cases[] = {
      {0, "\tasmopt push\n\tasmopt off\n\tasmopt pop\n"},
      {5, "\tasmopt push\n\tasmopt off\n\tnop2\t;2 cycle nop\n\tnop2\t;2 cycle "
          "nop\n\tnop\n\tasmopt pop\n"},
      {(int64_t)DELAY_MAX + 1, ""},
  };
  for (auto &c : cases) {
    Capture cap;
    // Cleared for each case, so the check after the loop sees only the messages of the last one.
    // The count above the limit must therefore stay last; it writes nothing, not even the framing
    // lines.
    cgu_messages().clear();
    cg_node *call = delayCall(c.n);
    genDelay(call, 0, false);
    EXPECT_EQ(cap.text(), c.text) << c.n;
    treeFree(call);
  }
  ASSERT_EQ(cgu_messages().size(), 1u);
  EXPECT_NE(cgu_messages()[0].find("delay exceeds maximum limit of 50463240 cycles"),
            std::string::npos);
  // a count that is not a constant: 1387 and only the framing lines
  Capture cap;
  cgu_messages().clear();
  cg_node *call = nodeNewType(typeBasic("v"));
  call->t_op = CALL;
  call->t_right = nodeNewType(typeBasic("ui"));
  call->t_right->t_op = ID;
  genDelay(call, 0, true);
  EXPECT_EQ(cap.text(), "\tasmopt push\n\tasmopt off\n\tasmopt pop\n");
  ASSERT_EQ(cgu_messages().size(), 1u);
  EXPECT_NE(cgu_messages()[0].find("inline delay argument must be constant"), std::string::npos);
  treeFree(call);
  // while muted nothing is written
  asm_setMuted(true);
  cg_node *c2 = delayCall(100);
  genDelay(c2, 0, false);
  asm_setMuted(false);
  // The same capture is still the sink, so the text must be unchanged from the call with the
  // non-constant count.
  EXPECT_EQ(cap.text(), "\tasmopt push\n\tasmopt off\n\tasmopt pop\n");
  treeFree(c2);
}

TEST_F(Delay, WatchdogFillers) {
  Capture cap;
  cg_node *call = delayCall(100);
  genDelay(call, 0, true);
  // The clrwdt lengthens each pass to 4 cycles: 2 to load, 23 * 4 + 3 for the 24 passes, and 3 of
  // filler make 100.
  EXPECT_EQ(cap.text(), "asmopt push\nasmopt off\n\tmovlw\t24\n\tmovwf (cnt)\nu17:\n\tclrwdt\n"
                        "\tdecfsz cnt,f\n\tgoto u17\n\tclrwdt\n\tnop\n\tclrwdt\nasmopt pop\n");
  treeFree(call);
  testBankBits = 1;
  cg_node *c2 = delayCall(10000);
  genDelay(c2, 0, false);
  // The counter covers both delays of this test, so the callback ran once in total.
  EXPECT_EQ(forgets, 1);
  treeFree(c2);
}

TEST(AsmStream, LinesMutingAndCarriageReturns) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  asm_setSink(f, "mem");
  asm_printf("\tmovlw\t%d\r", 5); // a carriage return does not end the line
  fflush(f);
  // The unfinished line is held inside the assembly stream, so even a flush of the FILE shows
  // nothing yet.
  EXPECT_EQ(len, 0u);
  asm_setMuted(true);
  asm_printf("dropped\n");
  asm_setMuted(false);
  std::string big(5000, 'x'); // no length limit
  asm_printf("%s", big.c_str());
  asm_newline();
  fflush(f);
  // The carriage return comes out as a newline once the line is ended. Muting in the middle of a
  // line drops only the new text; the part already held is kept.
  EXPECT_EQ(std::string(buf, len), "\tmovlw\t5\n" + big + "\n");
  asm_setSink(nullptr, nullptr);
  fclose(f);
  free(buf);
}

TEST(AsmStream, WriteErrorIsFatal) {
  // The statement runs in a child process, so the exit and the changed sink do not reach the other
  // tests. Writes to /dev/full fail for lack of space, and without buffering the failure shows at
  // the write itself. The pattern is matched against the child's stderr.
  EXPECT_EXIT(
      {
        cgu_init();
        alert_setOutputHook(nullptr);
        FILE *full = fopen("/dev/full", "w");
        setvbuf(full, nullptr, _IONBF, 0);
        asm_setSink(full, "out.as");
        asm_printf("\tnop\n");
        asm_flush();
      },
      ::testing::ExitedWithCode(1), "write error on \"out.as\"");
}

} // namespace

namespace {

// The loop-count predicates read the delay count; the three-loop limit is
// inclusive and one more reports 1274 once per line.
TEST_F(Delay, LoopPredicates) {
  // Each predicate is an upper bound, not an exact class: 9 satisfies one, two and three loops,
  // while 197127 satisfies only the last.
  struct {
    int64_t n;
    bool no, one, two, three;
  } cases[] = {
      {8, 1, 1, 1, 1},    {9, 0, 1, 1, 1},      {1792, 0, 1, 1, 1},
      {1793, 0, 0, 1, 1}, {197127, 0, 0, 0, 1}, {(int64_t)DELAY_MAX, 0, 0, 0, 1},
  };
  for (auto &c : cases) {
    cg_node *call = delayCall(c.n);
    EXPECT_EQ(pred_eval(call, PRED_NOLOOP), c.no) << c.n;
    EXPECT_EQ(pred_eval(call, PRED_ONELOOP), c.one) << c.n;
    EXPECT_EQ(pred_eval(call, PRED_TWOLOOP), c.two) << c.n;
    EXPECT_EQ(pred_eval(call, PRED_THREELOOP), c.three) << c.n;
    treeFree(call);
  }
  // No count within the limit may report anything; this also makes the single message below
  // attributable to the two calls that follow.
  EXPECT_TRUE(cgu_messages().empty());
  cg_node *call = delayCall((int64_t)DELAY_MAX + 1);
  EXPECT_FALSE(pred_eval(call, PRED_THREELOOP));
  EXPECT_FALSE(pred_eval(call, PRED_THREELOOP));
  EXPECT_EQ(cgu_messages().size(), 1u);
  treeFree(call);
}

TEST(TestSwitches, PrefixesValuesAndUnknownItems) {
  testopts_parse("stack=5,banks");
  EXPECT_EQ(testopts_get(TESTOPT_STACK).on, 1u);
  EXPECT_STREQ(testopts_get(TESTOPT_STACK).value, "5");
  EXPECT_EQ(testopts_get(TESTOPT_BANKS).on, 1u);
  EXPECT_EQ(testopts_get(TESTOPT_BANKS).value, nullptr);
  // Holds only while no earlier parse in this process has switched it on, since a parse does not
  // clear earlier settings.
  EXPECT_EQ(testopts_get(TESTOPT_NOWREG).on, 0u);
  testopts_parse("zzz,nowregs,oldbanking=");
  EXPECT_EQ(testopts_get(TESTOPT_NOWREG).on, 1u); // a name with more letters
  EXPECT_EQ(testopts_get(TESTOPT_OLDBANKING).on, 1u);
  EXPECT_EQ(testopts_get(TESTOPT_OLDBANKING).value, nullptr);
  // The second list does not name this switch, so its value from the first list must remain.
  EXPECT_STREQ(testopts_get(TESTOPT_STACK).value, "5");
}

} // namespace

namespace {

// The first two selectors need one instruction for each bit of the highest bank number, so 3 banks
// take 2 and 5 take 3. SEL_MOVLB needs one however many banks there are, and a single bank needs
// none.
TEST(DelayBankBits, SelectInstructionsPerCore) {
  struct {
    kor1x_selector sel;
    uint32_t banks, want;
  } cases[] = {
      {SEL_RP, 1, 0},  {SEL_RP, 2, 1},    {SEL_RP, 3, 2},    {SEL_RP, 4, 2},
      {SEL_FSR, 1, 0}, {SEL_FSR, 2, 1},   {SEL_FSR, 4, 2},   {SEL_FSR, 5, 3},
      {SEL_FSR, 8, 3}, {SEL_MOVLB, 1, 0}, {SEL_MOVLB, 2, 1}, {SEL_MOVLB, 32, 1},
  };
  for (auto &c : cases)
    EXPECT_EQ(delayBankBits(c.sel, c.banks), c.want) << c.sel << " " << c.banks;
}

} // namespace
