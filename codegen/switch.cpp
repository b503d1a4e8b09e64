// Switch statements.
#include "switch.h"
#include "alert.h"
#include "chipinfo.h"
#include "code.h"
#include "dbtrace.h"
#include "intr.h"
#include "psect.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Turns a switch statement's tree into assembly. switchCollect gathers the cases into a
// switch_info, and switchChoose costs each strategy on its own clone and keeps one. A selector
// wider than a byte is first split into a top-level switch on its high part and sub-switches on
// the rest, recursively, until one-byte switches remain. switchEmit then writes the chosen tree,
// parent before sub-switches. The range strategies and labelOf rely on the cases being sorted by
// unsigned value with min and max set, so switchSortCases must run before any strategy is tested.
const char *const switch_requests[11] = {"auto",       "simple",      "search",      "direct",
                                         "speed",      "space",       "time",        "jumptable",
                                         "rangetable", "spacedrange", "locatedrange"};

namespace {
// The values index switch_requests, and 1 << value is the bit a strategy's request field is tested
// against.
enum : uint32_t { REQ_AUTO, REQ_SIMPLE, REQ_SEARCH, REQ_DIRECT, REQ_SPEED, REQ_SPACE, REQ_TIME };
uint32_t serialCounter;

// Number of bits needed to number the 2048-word pages of program memory. With romsize 8192, 8191
// >> 11 is 3, so the result is 2; an unknown chip or a zero romsize gives 0.
uint32_t pageBits(void) {
  uint64_t v = writer_chip && writer_chip->romsize ? (writer_chip->romsize - 1) >> 11 : 0;
  uint32_t n = 0;
  for (; v; v >>= 1)
    n++;
  return n;
}
uint32_t ncases(const switch_info *si) {
  return si->cases ? vec_size(si->cases) : 0;
}
switch_case *caseAt(const switch_info *si, uint32_t i) {
  return (switch_case *)vec_elementAt(si->cases, i);
}
// Eight bytes are handled apart because shifting a 64-bit value by 64 is undefined. Size 2 gives
// 0xffff.
uint64_t maskFor(uint32_t size) {
  return size >= 8 ? ~0ull : (1ull << (8 * size)) - 1;
}
// The label of value v (the case's, else the default).
uint32_t labelOf(const switch_info *si, uint64_t v) {
  // Only the low byte is compared, so this serves one-byte switches. The first match wins, which
  // for duplicated values is the case that came first before the stable sort.
  for (uint32_t i = 0; i < ncases(si); i++)
    if ((caseAt(si, i)->value & 0xff) == v) return caseAt(si, i)->label;
  return si->deflabel;
}
const char *regR(void) {
  return hasEnhancedCore() ? "fsr0l" : "fsr";
}
// Low byte of the last case; it is the largest value only once the cases are sorted unsigned.
uint32_t lastValue(const switch_info *si) {
  return ncases(si) ? (uint32_t)(caseAt(si, ncases(si) - 1)->value & 0xff) : 0;
}

// ---- feasibility -----------------------------------------------------------
bool fSimple(switch_info *si) {
  psect_desc *d = psect_current();
  if (d && (d->id & PSK_KIND) == PSK_ABSTEXT) return false;
  uint32_t n = ncases(si);
  // Each case costs three lines (xorlw, skipnz, goto) and the default one goto. With all 256
  // values present the last case needs no test and there is no default jump: 255 * 3 + 1 = 766.
  // Cycles are an average, about half the chain.
  si->instructions = n == 256 ? 766 : 3 * n + 1;
  si->cycles = n == 256 ? 384 : (3 * n + 1) / 2 + 1;
  return true;
}

// Costs a table of long jumps reached by a computed jump. On the midrange core with one page bit
// and cases 3 to 9, the span is 7 and each entry takes 2 words, so the table has 14; the lead-in
// is 3 + 3 + 4 = 10, giving 24 instructions and 10 cycles.
bool fDirect(switch_info *si) {
  uint32_t p = pageBits();
  bool enh = hasEnhancedCore();
  // The limit of 5 page bits also keeps p inside t14, which has entries for 0 to 5.
  if (!enh && (!isMidrangeCore() || p > 5)) return false;
  uint32_t step = enh ? 2 : p + 1;
  uint64_t span = (si->max & 0xff) - (si->min & 0xff) + 1;
  // The scaled selector must fit in one byte, since gDirect multiplies it in 8-bit arithmetic and
  // drops any carry.
  if (span * step > 256) return false;
  static const uint32_t t14[] = {2, 3, 4, 4, 6, 6};
  uint32_t c = enh ? 2 : t14[p];
  if ((si->min & 0xff) != 0) c += 3;
  if ((si->max & 0xff) != 255) c += 4;
  si->cycles = c;
  si->instructions = (uint32_t)(span * step) + c;
  return true;
}

// Never feasible, so a "search" request falls back to another strategy and raises alert 1380.
bool fSearch(switch_info *) {
  return false;
}

// The table runs up to 255 whatever the largest case is, so the cost depends only on whether min
// must be subtracted first.
bool fJumptable(switch_info *si) {
  if (isBaselineCore()) return false;
  bool off = (si->min & 0xff) != 0;
  si->instructions = off ? 263 : 260;
  si->cycles = off ? 9 : 6;
  return true;
}

// The upper-bound test of the range strategies when the largest case is
// below 255: a selector above it goes to the default, never past the table.
uint32_t boundLines(const switch_info *si) {
  // Six is the number of lines boundTest writes; the two must change together.
  return (si->max & 0xff) < 255 ? 6 : 0;
}

bool fRange(switch_info *si) {
  // The selector indexes the table without a subtraction, so the smallest case must be 0.
  if (isBaselineCore() || (si->min & 0xff) != 0) return false;
  si->instructions = (uint32_t)((si->max & 0xff) + 5) + boundLines(si);
  si->cycles = (hasEnhancedCore() && lastValue(si) < 127 ? 4 : 6) + boundLines(si);
  return true;
}

bool fSpaced(switch_info *si) {
  if (isBaselineCore() || (si->min & 0xff) != 0) return false;
  bool enh = hasEnhancedCore();
  // The doubled long jump (gSpaced) carries the ninth bit: 3 lines more.
  uint32_t carry = enh && lastValue(si) < 127 ? 0 : 3;
  si->instructions = (uint32_t)(2 * (si->max & 0xff) + 7 + (enh ? 0 : 1)) + carry + boundLines(si);
  si->cycles = (enh ? 4 : 5) + (enh && lastValue(si) < 127 ? 2 : 4) + carry + boundLines(si);
  return true;
}

// The lines of the long computed jump beyond a one-line one (addwf pc).
constexpr uint32_t kLongJumpExtra = 7;

bool fLocated(switch_info *si) {
  // Same condition as fRange: the table starts at value 0.
  if (isBaselineCore() || (si->min & 0xff) != 0) return false;
  // Without the enhanced core the jump loads PCLATH itself (longJump).
  uint32_t jump = hasEnhancedCore() ? 0 : kLongJumpExtra;
  si->instructions = (uint32_t)((si->max & 0xff) + 1) + jump + boundLines(si);
  si->cycles = 3 + jump + boundLines(si);
  return true;
}

// ---- generators ----------------------------------------------------------------
void loadSelector(switch_info *si) {
  uint32_t whole = si->node && si->node->t_left ? typeSize(si->node->t_left->t_type) : 1;
  if (whole > 1 && switch_hook.loadByte) switch_hook.loadByte(si->node, si->offset, si->base);
}

// Compares by a chain of exclusive ors without reloading W. For cases 3 and 5 it writes xorlw 3^0,
// then xorlw 5^3: a selector of 5 becomes 6 after the first and 0 after the second, so the second
// goto is taken.
void gSimple(switch_info *si) {
  DB_ASSERT(si->size == 1);
  uint32_t n = ncases(si);
  if (!n) {
    asm_printf("\tgoto\tl%u\n", si->deflabel);
    return;
  }
  loadSelector(si);
  asm_printf("\tasmopt push\n\tasmopt off\n");
  uint32_t prev = 0;
  for (uint32_t i = 0; i < n; i++) {
    switch_case *c = caseAt(si, i);
    uint32_t low = (uint32_t)(c->value & 0xff);
    // When 255 values have failed to match, the 256th is the only one left, so its goto needs no
    // test.
    if (i < 255) {
      asm_printf("\txorlw\t%lu^%u\t; case %lu\n", (unsigned long)low, prev,
                 (unsigned long)c->value);
      asm_printf("\tskipnz\n");
    }
    asm_printf("\tgoto\tl%u\n", c->label);
    // W now holds the selector xored with this value; the next operand must cancel it.
    prev = low;
  }
  if (n != 256) asm_printf("\tgoto\tl%u\n", si->deflabel);
  asm_printf("\tasmopt pop\n");
}

// Writes the range checks, scales the selector by the entry size, adds the table's low address and
// jumps through pc. The high address is loaded once and no carry is added to it, so the scaled
// index plus low(S) must stay within 256 words.
void gDirect(switch_info *si) {
  uint32_t p = pageBits();
  bool enh = hasEnhancedCore();
  if (!enh && (!isMidrangeCore() || p > 5)) return;
  const char *R = regR();
  uint32_t D = si->deflabel, S = labelFor(0, 0);
  uint32_t min = (uint32_t)(si->min & 0xff), max = (uint32_t)(si->max & 0xff);
  // Words per table entry, by which the selector is multiplied below. On the enhanced core it is 1
  // for memory up to 2048 words and 2 beyond.
  uint32_t w = enh ? 1 + (writer_chip && writer_chip->romsize > 2048) : p + 1;
  loadSelector(si);
  asm_printf("\tasmopt push\n\tasmopt off\n");
  // Adding -min sets carry only if the selector is at least min. With min 3, a selector of 2 gives
  // 0xff without carry and goes to the default; 3 gives index 0.
  if (min) asm_printf("\taddlw\t-%u\n\tskipc\ngoto l%u\n", min, D);
  asm_printf("\tmovwf %s\n", R);
  // The selector is already reduced by min, so it is compared with the number of values, max + 1 -
  // min. Carry set means at or beyond that, hence the default.
  if (max < 255) asm_printf("\tmovlw\t%d\n\tsubwf\t%s,w\nskipnc\ngoto l%u\n", max + 1 - min, R, D);
  if (enh)
    asm_printf("movlp high(S%u)\n", S);
  else
    asm_printf("movlw high(S%u)\nmovwf pclath\n", S);
  switch (w) {
  case 1:
    asm_printf("\tmovlw low(S%u)\n\taddwf %s,w\n", S, R);
    break;
  case 2:
    if (enh)
      asm_printf("\tlslf %s,w\n", R);
    else
      asm_printf("\tclrc\n\trlf %s,w\n", R);
    asm_printf("\taddlw low(S%u)\n", S);
    break;
  case 3:
    // Doubles into W and adds the original: index 5 gives 10, then 15.
    asm_printf("\tclrc\n\trlf %s,w\n\taddwf %s,w\n\taddlw low(S%u)\n", R, R, S);
    break;
  case 4:
    // One clrc is enough: the index times the entry size fits in a byte, so the first rotate
    // leaves carry clear for the second.
    asm_printf("\tclrc\n\trlf %s,f\n\trlf %s,w\n\taddlw low(S%u)\n", R, R, S);
    break;
  case 5:
    // W keeps the original while the register becomes four times it, so their sum is five times.
    asm_printf("\tmovf %s,w\n\tclrc\n\trlf %s,f\n\trlf %s,f\n\taddwf %s,w\n\taddlw low(S%u)\n", R,
               R, R, R, S);
    break;
  case 6:
    // W takes the doubled value before the register is doubled again: 2 + 4 makes six times.
    asm_printf("\tclrc\n\trlf %s,f\n\tmovf %s,w\n\trlf %s,f\n\taddwf %s,w\n\taddlw low(S%u)\n", R,
               R, R, R, S);
    break;
  default:
    alert_num(686, (int)p);
    break;
  }
  asm_printf("\tmovwf pc\n\tasmopt pop\n");
  // The function is remembered because the table goes to another section, and its text section
  // must be selected again afterwards. The section switches happen even when output is muted; only
  // the directives are held back.
  cg_symbol *fn = psect_currentSym();
  usePsect(fn, psect_row(PSK_SWTEXT), 0);
  if (!asm_muted()) writePsectDirective(false);
  asm_printf("S%u:\n", S);
  // One entry for every value from min to max, gaps included, because the selector is used as an
  // index. Gaps get the default label.
  for (uint32_t v = min; v <= max; v++)
    asm_printf("\tljmp\tl%u\n", labelOf(si, v));
  usePsect(fn, psect_row(PSK_TEXT), 0);
  if (!asm_muted()) writePsectDirective(true);
}

// Sends selectors above max to the default. With max 9 it subtracts 10: a selector of 9 borrows
// and skips the goto, 10 does not. The subtraction overwrites W, so the last line reloads the
// selector.
void boundTest(const switch_info *si, const char *R) {
  if (!boundLines(si)) return;
  asm_printf("\tmovwf %s\n\tmovlw\t%u\n\tsubwf\t%s,w\nskipnc\ngoto l%u\n\tmovf %s,w\n", R,
             (unsigned)(si->max & 0xff) + 1, R, si->deflabel, R);
}

// Computed jump to table S plus the index in W, for a table that may cross a 256-word boundary.
// With low(S) 0xf0 and index 0x20 the sum is 0x10 with carry, so pclath goes up by one. Pclath
// must be complete before pc is written, because that write takes the high bits from it.
void longJump(uint32_t S, const char *R) {
  asm_printf("\tmovwf %s\n\tmovlw high(S%u)\n\tmovwf pclath\n\tmovlw low(S%u)\n\taddwf "
             "%s,w\n\tskipnc\nincf pclath\n\tmovwf pc\n",
             R, S, S, R);
}

// jumptable, rangetable and locatedrange. Without the enhanced core every
// one takes the long computed jump: "addwf pc" alone would take the
// table's high bits from whatever PCLATH holds.
void gTable(switch_info *si) {
  if (!hasEnhancedCore() && !isMidrangeCore()) return;
  const char *R = regR(), *name = si->strategy->name;
  bool jt = !strcmp(name, "jumptable"), rt = !strcmp(name, "rangetable");
  bool enh = hasEnhancedCore();
  uint32_t S = labelFor(0, 0), min = (uint32_t)(si->min & 0xff);
  // A jumptable reaches 255 and so needs no upper bound test; the others stop at max and depend on
  // boundTest.
  uint32_t top = jt ? 255 : (uint32_t)(si->max & 0xff);
  loadSelector(si);
  asm_printf("\tasmopt push\n\tasmopt off\n");
  // After the subtraction W is 0 for min, matching the table's first entry, which is also for min.
  if (jt && min) asm_printf("\taddlw\t-%u\n\tskipc\ngoto l%u\n", min, si->deflabel);
  if (!jt) boundTest(si, R);
  // The choice follows the costs of the feasibility functions: on the enhanced core a rangetable
  // uses brw only while its last case is below 127.
  if (jt || !enh || (rt && lastValue(si) > 126))
    longJump(S, R);
  else
    asm_printf("\tbrw\n");
  asm_printf("S%u:\n", S);
  for (uint32_t v = min; v <= top; v++)
    asm_printf("\tgoto\tl%u\n", labelOf(si, v));
  asm_printf("\tasmopt pop\n");
}

// Like gTable, but with two words per table entry, so the selector is doubled before the jump.
void gSpaced(switch_info *si) {
  if (!hasEnhancedCore() && !isMidrangeCore()) return;
  const char *R = regR();
  bool enh = hasEnhancedCore();
  uint32_t S = labelFor(0, 0), D = si->deflabel;
  loadSelector(si);
  asm_printf("\tasmopt push\n\tasmopt off\n");
  boundTest(si, R);
  // Up to 126 the doubled selector fits in a byte (252), so brw can use it directly. boundTest has
  // already turned larger selectors away.
  if (enh && lastValue(si) < 127) {
    asm_printf("\tlslf wreg,w\n\tbrw\n");
  } else {
    // Each entry is two words, so the table spans up to 512 words: the
    // doubled selector's ninth bit goes into PCLATH with the table's
    // address (a doubled byte would lose it from 128 on).
    asm_printf("\tmovwf %s\n\tmovlw high(S%u)\n\tmovwf pclath\n\tclrc\n\trlf %s,f\n\tskipnc\n"
               "\tincf pclath,f\n\tmovlw low(S%u)\n\taddwf %s,w\n\tskipnc\n\tincf pclath,f\n"
               "\tmovwf pc\n",
               R, S, R, S, R);
  }
  asm_printf("S%u:\n", S);
  // Both branches write exactly two lines, as the doubled index requires. Jumps land on the first
  // word of an entry, so the goto to the default after a case's goto is only padding.
  for (uint32_t v = (uint32_t)(si->min & 0xff); v <= (uint32_t)(si->max & 0xff); v++) {
    uint32_t l = labelOf(si, v);
    if (l != D)
      asm_printf("\tgoto\tl%u\n\tgoto\tl%u\t;switch padding\n", l, D);
    else
      asm_printf("\tnop\t;switch padding\n\tgoto\tl%u\n", D);
  }
  asm_printf("\tasmopt pop\n");
}

void gNone(switch_info *) {}

// Row order matters: it breaks ties between equally good candidates and is the sole order among
// those flagged 0x100. Every row accepts one-byte selectors only, which is why wider ones must be
// partitioned.
const switch_strategy kStrategies[] = {
    {"simple_byte", 1, 0x2, 0, fSimple, gSimple, 0x101},
    {"direct_byte", 1, 0x8, 0x1, fDirect, gDirect, 0x1},
    {"search_byte", 1, 0x4, 0, fSearch, gNone, 0x101},
    {"jumptable", 1, 0x80, 0x101, fJumptable, gTable, 0x1},
    {"rangetable", 1, 0x100, 0x101, fRange, gTable, 0},
    {"spacedrange", 1, 0x200, 0x101, fSpaced, gSpaced, 0},
    {"locatedrange", 1, 0x400, 0x101, fLocated, gTable, 0},
};
constexpr uint32_t kCount = sizeof kStrategies / sizeof kStrategies[0];

uint32_t orderOf(const switch_strategy *s) {
  return (uint32_t)(s - kStrategies);
}

// Default loader, used until another is installed in switch_hook. The byte address is offset parts
// of size whole / base: a 4-byte selector with base 4 and offset 2 reads name+2. It writes nothing
// unless the selector is a plain named object.
void defLoadByte(cg_node *node, uint32_t offset, uint32_t base) {
  cg_node *sel = node->t_left;
  uint32_t whole = typeSize(sel->t_type), part = base ? whole / base : whole;
  if (sel->t_op == ID && sel->t_sym)
    asm_printf("\tmovf\t(%s+%u)&07Fh,w\n", symGetName(sel->t_sym), offset * part);
}
void defLabel(uint32_t label) {
  asm_printf("l%u:\n", label);
}

int64_t signExtend(uint64_t v, uint32_t size) {
  if (size >= 8) return (int64_t)v;
  uint64_t m = maskFor(size), top = 1ull << (8 * size - 1);
  v &= m;
  // Flips the sign bit and subtracts it again. For one byte, 0xfe becomes 0x7e, and minus 0x80
  // that is -2.
  return (int64_t)((v ^ top) - top);
}

// Set by the first duplicate and cleared only in switchCollect, so the repeated sorts and clones
// of one switch raise alert 695 once.
bool dupReported;
int compareCases(const switch_case *a, const switch_case *b, bool sign) {
  DB_ASSERT(a->size == b->size);
  uint64_t m = maskFor(a->size);
  uint64_t x = a->value & m, y = b->value & m;
  if (x == y) {
    if (a != b && !dupReported) {
      alert_num(695, (long)signExtend(x, a->size));
      dupReported = true;
    }
    return 0;
  }
  if (sign) return signExtend(x, a->size) < signExtend(y, a->size) ? -1 : 1;
  return x < y ? -1 : 1;
}

// Sorts a copy of the pointers and writes them back in place. The sort is stable, so equal values
// keep their order; a null vector is left alone.
void sortVector(Vector *v, bool sign) {
  std::vector<switch_case *> c;
  for (uint32_t i = 0; v && i < vec_size(v); i++)
    c.push_back((switch_case *)vec_elementAt(v, i));
  std::stable_sort(c.begin(), c.end(), [sign](const switch_case *a, const switch_case *b) {
    return compareCases(a, b, sign) < 0;
  });
  // One report per duplicated value: a pass over neighbours.
  for (size_t i = 1; i < c.size(); i++)
    compareCases(c[i - 1], c[i], sign);
  for (uint32_t i = 0; i < c.size(); i++)
    vec_setAt(v, c[i], i);
}

// The caller owns the result and releases it with switchFree, including both vectors.
switch_info *newInfo(void) {
  switch_info *si = (switch_info *)xmalloc(sizeof(switch_info));
  si->cases = vec_newDefault();
  si->subs = vec_newDefault();
  si->serial = ++serialCounter;
  return si;
}
} // namespace

switch_hooks switch_hook = {defLoadByte, defLabel};

const switch_strategy *switch_strategies(uint32_t *count) {
  if (count) *count = kCount;
  return kStrategies;
}

int caseOrderUnsigned(const switch_case *a, const switch_case *b) {
  return compareCases(a, b, false);
}
int caseOrderSigned(const switch_case *a, const switch_case *b) {
  return compareCases(a, b, true);
}

// Sort order of the candidates, best first. For cases 0 to 3 on the enhanced core, simple costs 13
// instructions and 7 cycles, direct 14 and 6, so "speed" prefers direct and "space" prefers
// simple.
int switchCandidateOrder(const switch_info *a, const switch_info *b) {
  bool ua = a->strategy->flags & 0x100, ub = b->strategy->flags & 0x100;
  uint32_t oa = orderOf(a->strategy), ob = orderOf(b->strategy);
  auto cmp = [](uint64_t x, uint64_t y) { return x < y ? -1 : x > y ? 1 : 0; };
  // Strategies flagged 0x100 come after all others whatever they cost, so they are normally picked
  // only when asked for by name or when nothing else is feasible.
  if (ua != ub) return ua ? 1 : -1;
  if (ua) return cmp(oa, ob);
  uint32_t r = a->request;
  if (r == REQ_AUTO || r == REQ_SIMPLE || r == REQ_SEARCH || r == REQ_DIRECT) {
    DB_ASSERT(r != REQ_AUTO);
    uint32_t bit = 1u << r;
    bool sa = a->strategy->request & bit, sb = b->strategy->request & bit;
    if (sa != sb) return sa ? -1 : 1;
  }
  // 0 for a fixed cycle count and 1 for an average one, so the smaller value sorts first.
  int fa = !(a->strategy->flags & 1), fb = !(b->strategy->flags & 1); // fixed first
  int c;
  if (r == REQ_SPEED) {
    if ((c = cmp(a->cycles, b->cycles)) || (c = cmp(a->instructions, b->instructions)) ||
        (c = cmp(fa, fb)))
      return c;
  } else if (r == REQ_TIME) {
    if ((c = cmp(fa, fb)) || (c = cmp(a->instructions, b->instructions)) ||
        (c = cmp(a->cycles, b->cycles)))
      return c;
  } else {
    if ((c = cmp(a->instructions, b->instructions)) || (c = cmp(a->cycles, b->cycles)) ||
        (c = cmp(fa, fb)))
      return c;
  }
  return cmp(oa, ob);
}

// Deep copy of the cases, sub-switches and text; the tree node and strategy stay shared. The
// struct assignment overwrites the new serial and vectors, so they are saved before it and put
// back after it.
switch_info *switchClone(const switch_info *si) {
  switch_info *c = newInfo();
  uint32_t serial = c->serial;
  Vector *cases = c->cases, *subs = c->subs;
  *c = *si;
  c->serial = serial;
  c->cases = cases;
  c->subs = subs;
  c->text = si->text ? xstrdup(si->text) : nullptr;
  for (uint32_t i = 0; i < ncases(si); i++) {
    switch_case *k = (switch_case *)xmalloc(sizeof(switch_case));
    *k = *caseAt(si, i);
    vec_add(c->cases, k);
  }
  for (uint32_t i = 0; si->subs && i < vec_size(si->subs); i++)
    vec_add(c->subs, switchClone((switch_info *)vec_elementAt(si->subs, i)));
  return c;
}

// Frees everything the info owns, but not the tree node. Null is accepted.
void switchFree(switch_info *si) {
  if (!si) return;
  for (uint32_t i = 0; i < ncases(si); i++)
    free(caseAt(si, i));
  vec_destroy(si->cases);
  for (uint32_t i = 0; si->subs && i < vec_size(si->subs); i++)
    switchFree((switch_info *)vec_elementAt(si->subs, i));
  vec_destroy(si->subs);
  free(si->text);
  free(si);
}

// Gives the unsigned order the generators need and sets min and max from its ends, or both to 0
// without cases. Sub-switches are sorted too.
void switchSortCases(switch_info *si) {
  sortVector(si->cases, false);
  if (ncases(si)) {
    si->min = caseAt(si, 0)->value;
    si->max = caseAt(si, ncases(si) - 1)->value;
  } else {
    si->min = si->max = 0;
  }
  for (uint32_t i = 0; si->subs && i < vec_size(si->subs); i++)
    switchSortCases((switch_info *)vec_elementAt(si->subs, i));
}

// Returns a new info owned by the caller, or null if no strategy fits; si stays the caller's and
// is only re-sorted. The returned text lists the costs of the reportable candidates and the
// choice.
switch_info *switchChooseStrategy(switch_info *si) {
  uint32_t whole = si->node && si->node->t_left ? typeSize(si->node->t_left->t_type) : si->size;
  if (!si->size || whole % si->size) return nullptr;
  sortVector(si->cases, true);
  switchSortCases(si);
  std::vector<switch_info *> cand;
  for (uint32_t i = 0; i < kCount; i++) {
    const switch_strategy *s = &kStrategies[i];
    if (!(s->sizes & (1u << (si->size - 1)))) continue;
    // The feasibility functions write their costs into the info, so each works on its own clone.
    switch_info *c = switchClone(si);
    c->strategy = s;
    if (s->feasible(c))
      cand.push_back(c);
    else
      switchFree(c);
  }
  if (cand.empty()) return nullptr;
  std::string text = si->text ? si->text : "";
  text += cache_sprintf(
      "; Switch size %d, requested type \"%s\"\n; Number of cases is %u, Range of "
      "values is %ld to %ld\n; switch strategies available:\n; Name         "
      "Instructions Cycles\n",
      (int)si->size, switch_requests[si->request % 11], ncases(si), (long)si->min, (long)si->max);
  std::stable_sort(cand.begin(), cand.end(), [](const switch_info *a, const switch_info *b) {
    return switchCandidateOrder(a, b) < 0;
  });
  static const uint32_t byRequest[] = {0, 0x2, 0x4, 0x8, 0, 0, 0, 0x80, 0x100, 0x200, 0x400};
  // Strategy bit for a request by name; auto, speed, space and time have none and leave the choice
  // to the sort order.
  uint32_t want = si->request < 11 ? byRequest[si->request] : 0;
  switch_info *chosen = nullptr;
  for (switch_info *c : cand) {
    if (c->strategy->reportFlags & 1)
      text += cache_sprintf("; %-12s%12u%6u (%s)\n", c->strategy->name, c->instructions, c->cycles,
                            (c->strategy->flags & 1) ? "fixed" : "average");
    // Only the selection stops here; the loop goes on so the report covers the remaining
    // candidates.
    if (chosen) continue;
    if (want && (c->strategy->request & want)) chosen = c;
    // "time" takes the first candidate with a fixed cycle count, even if an average one is
    // cheaper.
    if (si->request == REQ_TIME && (c->strategy->flags & 1)) chosen = c;
  }
  if (!chosen) chosen = cand.front();
  bool missed =
      (si->request == REQ_SIMPLE || si->request == REQ_SEARCH || si->request == REQ_DIRECT) &&
      !(chosen->strategy->request & want);
  if (si->request == REQ_TIME && !(chosen->strategy->flags & 1)) missed = true;
  // Once per switch: the silent emissions select the strategy again.
  if (missed) alert_numOnce(1380, switch_requests[si->request]);
  for (switch_info *c : cand)
    if (c != chosen) switchFree(c);
  text += cache_sprintf(";\tChosen strategy is %s\n\n", chosen->strategy->name);
  free(chosen->text);
  chosen->text = xstrdup(text.c_str());
  return chosen;
}

// Splits a switch by the high part of its values. For 16-bit cases 0x0102, 0x0105 and 0x0201 the
// top switch has cases 1 and 2; the first leads to a sub-switch with cases 2 and 5, the second to
// one with case 1. Returns a new info, or null for one byte, which ends the recursion.
switch_info *switchPartition(switch_info *ip) {
  if (ip->size <= 1) return nullptr;
  DB_ASSERT(ip->base != 0 && ip->offset < ip->base);
  uint32_t whole = typeSize(ip->node->t_left->t_type);
  switch_info *top = newInfo();
  top->node = ip->node;
  top->text = ip->text ? xstrdup(ip->text) : nullptr;
  top->request = ip->request;
  top->deflabel = ip->deflabel;
  // A sub-switch that is split again is still jumped to by its old label, so the new top must
  // carry it.
  top->label = ip->label;
  // The switch being split may itself be a top level whose cases lead to these sub-switches; they
  // must be kept or their labels would never be written.
  for (uint32_t i = 0; ip->subs && i < vec_size(ip->subs); i++)
    vec_add(top->subs, switchClone((switch_info *)vec_elementAt(ip->subs, i)));
  uint32_t rest, subBase, subOffset;
  // An odd size gives its top byte to the top switch. For 3 bytes that is offset 2 of base 3, and
  // the sub-switches take the 2 bytes at offset 0.
  if (ip->size & 1) {
    top->size = 1;
    top->base = whole;
    top->offset = ip->size - 1 + ip->offset;
    rest = ip->size - 1;
    subBase = ip->size;
    subOffset = ip->offset;
  } else {
    top->size = ip->size / 2;
    top->base = whole / top->size;
    // Parts are now half as large, so offsets double and the high half is the odd one. A 4-byte
    // selector splits into part 1 of 2 for the top and part 0 of 2 for the rest.
    top->offset = 2 * ip->offset + 1;
    rest = ip->size / 2;
    subBase = whole / top->size;
    subOffset = 2 * ip->offset;
  }
  std::vector<std::pair<uint64_t, switch_info *>> keys;
  for (uint32_t i = 0; i < ncases(ip); i++) {
    switch_case *c = caseAt(ip, i);
    uint64_t key = c->value >> (8 * rest);
    switch_info *sub = nullptr;
    for (auto &k : keys)
      if (k.first == key) sub = k.second;
    // The first case with a given high part creates the sub-switch and the top case jumping to its
    // label; later ones only add to it.
    if (!sub) {
      sub = newInfo();
      sub->node = ip->node;
      sub->size = rest;
      sub->base = subBase;
      sub->offset = subOffset;
      sub->deflabel = ip->deflabel;
      sub->request = ip->request;
      sub->label = labelFor(0, 0);
      keys.emplace_back(key, sub);
      vec_add(top->subs, sub);
      switch_case *t = (switch_case *)xmalloc(sizeof(switch_case));
      *t = {key & maskFor(top->size), sub->label, top->size};
      vec_add(top->cases, t);
    }
    switch_case *k = (switch_case *)xmalloc(sizeof(switch_case));
    *k = {c->value & maskFor(rest), c->label, rest};
    vec_add(sub->cases, k);
  }
  free(top->text);
  top->text = xstrdup(cache_sprintf("; Switch on %d bytes has been partitioned into a top level "
                                    "switch of size %d, and %d sub-switches\n",
                                    (int)ip->size, (int)top->size, (int)vec_size(top->subs)));
  switchSortCases(top);
  return top;
}

// Picks a strategy for the whole tree, partitioning where none fits directly. Returns a new tree
// owned by the caller, or null if any level has no strategy; si is not freed.
switch_info *switchChoose(switch_info *si) {
  switch_info *chosen = switchChooseStrategy(si);
  if (!chosen) {
    switch_info *part = switchPartition(si);
    if (!part) return nullptr;
    chosen = switchChoose(part);
    switchFree(part);
    return chosen;
  }
  for (uint32_t i = 0; i < vec_size(chosen->subs); i++) {
    switch_info *old = (switch_info *)vec_elementAt(chosen->subs, i);
    // The choice is a separate copy, so the old sub-switch is freed and its slot takes the new
    // one.
    switch_info *sub = switchChoose(old);
    switchFree(old);
    if (!sub) {
      vec_setAt(chosen->subs, nullptr, i);
      for (uint32_t j = i + 1; j < vec_size(chosen->subs); j++)
        switchFree((switch_info *)vec_elementAt(chosen->subs, j));
      vec_removeAll(chosen->subs);
      switchFree(chosen);
      return nullptr;
    }
    vec_setAt(chosen->subs, sub, i);
  }
  return chosen;
}

// Keeps the function out of line if any switch in the tree uses a strategy whose reportFlags lack
// 0x100, as the table strategies do. Sub-switches are checked only while the parent has not
// already settled it.
void switchMarkNoInline(const switch_info *si, cg_symbol *fn) {
  bool unsafe = si->strategy && !(si->strategy->reportFlags & 0x100);
  for (uint32_t i = 0; !unsafe && si->subs && i < vec_size(si->subs); i++) {
    const switch_info *s = (const switch_info *)vec_elementAt(si->subs, i);
    switchMarkNoInline(s, fn);
  }
  if (unsafe && fn) psect_keepOutOfLine(fn);
}

// Writes the switch, then each sub-switch under the label its parent jumps to. The parent's code
// ends in a jump, so it never runs on into the first sub-switch.
void switchEmit(switch_info *si) {
  if (si->text) asm_printf("%s", si->text);
  if (si->strategy) si->strategy->generate(si);
  for (uint32_t i = 0; i < vec_size(si->subs); i++) {
    switch_info *s = (switch_info *)vec_elementAt(si->subs, i);
    DB_ASSERT(s->label != 0);
    if (!asm_muted() && switch_hook.label) switch_hook.label(s->label);
    switchEmit(s);
  }
}

// Entry point for a switch node. Its left child is the selector; its right child is a COMMA chain
// of CBRANCH nodes, each with a constant and a label number, ending in a CONST that holds the
// default label.
void switchCollect(cg_node *node) {
  dupReported = false;
  switch_info *si = newInfo();
  si->node = node;
  si->request = (uint32_t)node->t_val;
  si->size = typeSize(node->t_left->t_type);
  si->base = 1;
  si->offset = 0;
  bool uns = typeArith(node->t_left->t_type) != AR_SIGNED;
  uint32_t bits = 8 * si->size;
  int64_t lo = 0, hi = 0;
  // Range checking applies to selectors below 4 bytes: a signed one-byte selector accepts -128 to
  // 127, an unsigned one 0 to 255.
  bool check = si->size < 4;
  if (check) {
    lo = uns ? 0 : -(1ll << (bits - 1));
    hi = uns ? (1ll << bits) - 1 : (1ll << (bits - 1)) - 1;
  }
  cg_node *r = node->t_right;
  for (; r && r->t_op == COMMA; r = r->t_right) {
    cg_node *b = r->t_left;
    DB_ASSERT(b && b->t_op == CBRANCH);
    if (!b || b->t_op != CBRANCH) continue;
    // Conversions around the constant are skipped; a case that is still not constant is reported
    // and left out.
    cg_node *v = b->t_left;
    while (v && v->t_op == CONV)
      v = v->t_left;
    if (!v || v->t_op != CONST) {
      alert_num(697);
      continue;
    }
    if (check && (v->t_val < lo || v->t_val > hi)) {
      alert_num(696, (long)v->t_val);
      continue;
    }
    switch_case *c = (switch_case *)xmalloc(sizeof(switch_case));
    *c = {(uint64_t)v->t_val & maskFor(si->size), (uint32_t)b->t_right->t_val, si->size};
    vec_add(si->cases, c);
  }
  DB_ASSERT(r && r->t_op == CONST);
  si->deflabel = r ? (uint32_t)r->t_val : 0;
  switchSortCases(si);
  switch_info *chosen = switchChoose(si);
  if (!chosen) {
    // Reached when no strategy fits even after partitioning; only the alert is raised and no
    // switch code is written.
    alert_num(1379);
  } else {
    switchMarkNoInline(chosen, psect_currentSym());
    switchEmit(chosen);
    switchFree(chosen);
  }
  switchFree(si);
}
