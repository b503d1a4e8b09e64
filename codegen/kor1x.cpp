// Exact in-line delays of the baseline and mid-range cores.
#include "kor1x.h"
#include "alert.h"
#include "cg.h"
#include "code.h"
#include "debug.h"

// Plans a delay of an exact number of instruction cycles as nested countdown loops and writes the
// assembly for it. genDelay takes the count through delayConstArg, has delayPlan split it into
// loop counts, body padding and leftover cycles, then writes the instructions the plan has charged
// for. The planner writes nothing and calls no hooks, so its cycle sums and the text genDelay
// writes must change together.
delay_hooks kor1x_delay;

namespace {
bool enhanced() {
  return kor1x_delay.enhancedCore && kor1x_delay.enhancedCore();
}
uint32_t bankBits() {
  return kor1x_delay.bankBits ? kor1x_delay.bankBits() : 0;
}
bool errata() {
  return kor1x_delay.errataNops && kor1x_delay.errataNops();
}

void expand(cg_node *node, const char *text) {
  DB_ASSERT(kor1x_delay.expand);
  if (kor1x_delay.expand) kor1x_delay.expand(node, text);
}

const char *filler1(bool wdt) {
  return wdt ? "clrwdt" : "nop";
}
// Both forms take two cycles; the watchdog form pairs clrwdt with nop because nop2 would not clear
// the timer.
const char *filler2(bool wdt) {
  return wdt ? "clrwdt\n\tnop" : "nop2";
}

const cg_node *constOperand(const cg_node *node) {
  if (!node) return nullptr;
  if (node->t_right && node->t_right->t_op == CONST) return node->t_right;
  if (node->t_left && node->t_left->t_op == CONST) return node->t_left;
  return nullptr;
}
} // namespace

uint32_t delayBankBits(kor1x_selector sel, uint32_t banks) {
  if (banks <= 1) return 0;
  if (sel == SEL_MOVLB) return 1;
  // The bank count rounds up to whole address bits, so 3 banks need 2.
  uint32_t bits = banks <= 2 ? 1 : banks <= 4 ? 2 : 3;
  return sel == SEL_RP && bits > 2 ? 2 : bits;
}

bool delayPlan(uint64_t n, bool wdt, uint32_t b, bool enh, bool errataNops, delay_plan *p) {
  *p = {};
  if (n > DELAY_MAX) return false;
  if (n <= 8) return true;
  uint32_t e = errataNops ? 1 : 0, w = wdt ? 1 : 0;
  if (n <= 1792) {
    p->levels = 1;
    // A longer body keeps a one-byte counter sufficient: 1792 cycles at 7 per pass are exactly 256
    // passes on the enhanced core.
    p->pad = n > 1279 ? 4 : n >= 771 ? 2 : e + w;
  } else {
    p->levels = n <= 197126 ? 2 : 3;
    p->pad = e + w;
  }
  // d1 is one innermost pass: padding, decfsz and the taken goto. Later outer passes re-enter with
  // the inner counter at zero, which wraps through 256 passes; the last of them saves one cycle
  // and the outer decfsz and goto add three, hence 256 * d1 + 2.
  const uint64_t d1 = p->pad + 3, d2 = 256 * d1 + 2, d3 = 256 * d2 + 2;
  uint64_t t;
  switch (p->levels) {
  case 1:
    t = enh ? n : n - 1 - b;
    break;
  case 2:
    // The first outer pass runs only c1 inner passes, so d2 is added back before dividing. Plain
    // core, no bank bits or padding, n = 2000: t = 2765, giving c2 = 3, c1 = 151 and rest 2.
    t = n - 4 - b + d2 - 1 + (enh ? 1 : 0);
    break;
  default:
    t = n - 6 - b + d3 + d2 - 3 + (enh ? 1 : 0);
    break;
  }
  uint64_t c3 = 0, c2 = 0, rem = t;
  if (p->levels == 3) c3 = rem / d3, rem %= d3;
  if (p->levels >= 2) c2 = rem / d2, rem %= d2;
  uint64_t c1 = rem / d1, r = rem % d1;
  // A zero count would run 256 times, so one outer pass is exchanged for 256 inner ones, and its
  // two extra cycles go to the rest.
  if (p->levels == 3 && !c2) c2 = 256, c3--, r += 2;
  if (!c1) c1 = 256, c2--, r += 2;
  // Borrowing for c1 may have emptied c2, so it is tested again.
  if (p->levels == 3 && !c2) c2 = 256, c3--, r += 2;
  p->c1 = (uint32_t)c1, p->c2 = (uint32_t)c2, p->c3 = (uint32_t)c3, p->rest = r;
  return true;
}

uint64_t delayConstArg(const cg_node *node, bool *isConst) {
  const cg_node *k = constOperand(node);
  *isConst = k != nullptr;
  // A negative constant turns into a huge unsigned count, which delayPlan refuses.
  if (k) return (uint64_t)k->t_val;
  alert_numOnceNoLine(1387);
  return 0;
}

void genDelay(cg_node *node, int zero, bool wdt) {
  (void)zero;
  if (asm_muted()) return;
  bool isConst;
  uint64_t n = delayConstArg(node, &isConst);
  if (!isConst) {
    asm_printf("\tasmopt push\n\tasmopt off\n");
    asm_printf("\tasmopt pop\n");
    return;
  }
  const bool enh = enhanced();
  const uint32_t b = bankBits();
  delay_plan p;
  if (!delayPlan(n, wdt, b, enh, errata(), &p)) {
    alert_num(1274, (unsigned long)DELAY_MAX);
    return;
  }
  if (!p.levels) {
    asm_printf("\tasmopt push\n\tasmopt off\n");
    for (uint64_t i = 0; i < n / 2; i++)
      asm_printf("\t%s\t;2 cycle nop\n", filler2(wdt));
    if (n & 1) asm_printf("\t%s\n", filler1(wdt));
    asm_printf("\tasmopt pop\n");
    return;
  }
  asm_printf("asmopt push\n");
  asm_printf("asmopt off\n");
  // The bank is forgotten before selecting, so that the selection writes all the instructions the
  // budget counted.
  if (b && kor1x_delay.forgetAtAsm) kor1x_delay.forgetAtAsm();
  if (b && kor1x_delay.selectCounters) kor1x_delay.selectCounters(node);
  // counter set-up: the outer counters in memory, the innermost in memory
  // or (enhanced core) in W
  static const char *const plainStore[] = {"movwf (XN)\nuNN7:\n", "movwf (XN+1)\n",
                                           "movwf (XN+2)\n"};
  static const char *const enhStore[] = {"uNN7:\n", "movwf (XN)\n", "movwf (XN+1)\n"};
  // uNN7 follows the last store, so looping back never reloads a count. On the enhanced core c1
  // must be loaded last, as it stays in W.
  const char *const *store = enh ? enhStore : plainStore;
  if (p.levels == 3) {
    asm_printf("movlw  %lu\n", (unsigned long)(p.c3 & 0xff));
    expand(node, store[2]);
  }
  if (p.levels >= 2) {
    asm_printf("movlw\t%lu\n", (unsigned long)(p.c2 & 0xff));
    expand(node, store[1]);
  }
  asm_printf("\tmovlw\t%lu\n", (unsigned long)(p.c1 & 0xff));
  expand(node, store[0]);
  uint32_t pad = p.pad;
  // Fillers are paid from the planned padding, never added to it.
  if (errata() && pad) {
    if (kor1x_delay.errataNop) kor1x_delay.errataNop();
    pad--;
  }
  if (wdt && pad) {
    asm_printf("\tclrwdt\n");
    pad--;
  }
  for (; pad >= 2; pad -= 2)
    asm_printf("\tnop2\n");
  if (pad) asm_printf("\t%s\n", filler1(wdt));
  static const char *const plainCount[] = {
      "decfsz XN,f\ngoto uNN7\n",
      "decfsz (XN),f\ngoto uNN7\ndecfsz (XN+1),f\ngoto uNN7\n",
      "decfsz (XN),f\ngoto uNN7\ndecfsz (XN+1),f\ngoto uNN7\ndecfsz (XN+2),f\ngoto uNN7\n",
  };
  static const char *const enhCount[] = {
      "decfsz wreg\ngoto uNN7\n",
      "decfsz wreg\ngoto uNN7\ndecfsz (XN),f\ngoto uNN7\n",
      "decfsz wreg\ngoto uNN7\ndecfsz (XN),f\ngoto uNN7\ndecfsz (XN+1),f\ngoto uNN7\n",
  };
  expand(node, (enh ? enhCount : plainCount)[p.levels - 1]);
  for (uint64_t i = 0; i < p.rest / 2; i++)
    asm_printf("\t%s\n", filler2(wdt));
  if (p.rest & 1) asm_printf("\t%s\n", filler1(wdt));
  asm_printf("asmopt pop\n");
}
