// Target code of the baseline and mid-range cores: exact in-line delays.
//
// __delay(n) and __delaywdt(n) pause exactly n instruction cycles: up to 8
// as straight padding, beyond as counted loops over one to three counter
// bytes (the own register of the argument tree's rule), at most 50463240
// cycles. Cycle model: movlw, movwf, nop, clrwdt 1; decfsz 1 (2 when it
// skips); goto and nop2 2; each bank-select instruction 1.
#pragma once
#include <cstdint>

struct cg_node;

enum : uint64_t { DELAY_MAX = 50463240 };

// The loops of an n-cycle delay: levels 0..3, the padding inside the
// innermost loop, the counts (1..256; written as their low 8 bits) and the
// cycles left over after the loop.
struct delay_plan {
  uint32_t levels;
  uint32_t pad;
  uint32_t c1, c2, c3;
  uint64_t rest;
};
// False above DELAY_MAX. bankBits: the bank-select instructions the
// counter stores need; enhanced: the enhanced mid-range core (W counts
// the innermost loop); errata: one errata filler in the loop body.
bool delayPlan(uint64_t n, bool wdt, uint32_t bankBits, bool enhanced, bool errata,
               delay_plan *out);

// The bank-select instructions the core's selector writes to reach a bank
// from an unknown state: movlb cores 1 from 2 banks; the mid-range RP0/RP1
// bits 1 for 2 banks and 2 for 3 or 4; the baseline FSR bits 1, 2 or 3 up
// to 2, 4 or 8 banks. The delay's loop budget counts them.
enum kor1x_selector : uint32_t { SEL_MOVLB, SEL_RP, SEL_FSR };
uint32_t delayBankBits(kor1x_selector sel, uint32_t banks);

// What the delay writer asks of the rest of the writer: template expansion
// on the node (the counter bytes XN, (XN+1), (XN+2) and the label uNN7),
// the core, the bank-select cost of reaching the counters and forgetting
// the tracked bank. The template expander and bank selection install
// theirs; unset hooks mean a plain core, no bank selection and no
// expansion (a developer check).
struct delay_hooks {
  void (*expand)(cg_node *node, const char *text);
  bool (*enhancedCore)(void);
  uint32_t (*bankBits)(void);
  void (*forgetAtAsm)(void);
  bool (*errataNops)(void);
  void (*errataNop)(void);
  // Selects the bank of the counters from an unknown state (the
  // instructions bankBits counts); null: nothing to select.
  void (*selectCounters)(cg_node *node);
};
extern delay_hooks kor1x_delay;

// The count of a delay call's argument: the right operand's value when it
// is a CONST, else the left one's; otherwise error 1387 (once per line)
// and 0, with *isConst false.
uint64_t delayConstArg(const cg_node *node, bool *isConst);
// Writes the delay for node's constant operand (nothing while muted);
// wdt: __delaywdt. Above DELAY_MAX: error 1274 and nothing written.
void genDelay(cg_node *node, int zero, bool wdt);
