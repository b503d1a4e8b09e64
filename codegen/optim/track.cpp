// Select-register tracking: 64 anonymous bits whose meaning belongs to the
// back end (the mid-range writer uses 0x100 for RP0 and 0x200 for RP1),
// the state of the code being generated, and the rules for calls.
#include "code.h"
#include "optim.h"
#include "options.h"

uint64_t bankKnown, bankValues, bankUsed, bankChanged;
bool bankTrackUsed, bankTrackChanged;

uint64_t bankTrackSet(uint64_t mask, uint64_t values) {
  uint64_t old = bankValues;
  bankValues = (bankValues & ~mask) | (values & mask);
  bankKnown |= mask;
  bankUsed |= mask;
  bankChanged |= mask;
  bankTrackUsed = true;
  return old;
}

void bankTrackForget(uint64_t mask) {
  bankKnown &= ~mask;
  bankUsed |= mask;
  bankChanged |= mask;
  bankTrackUsed = true;
}

bool bankTrackKnown(uint64_t mask) {
  bankUsed |= mask;
  bankTrackUsed = true;
  return (bankKnown & mask) == mask;
}

uint64_t bankTrackValue(uint64_t mask) {
  bankTrackUsed = true;
  return bankKnown & bankValues & mask;
}

void bankTrackFuncEntry(cg_symbol *fn, uint64_t mask, uint64_t values) {
  opt_sym *o = optSym(fn);
  o->entryK = mask;
  o->entryV = values;
  bankUsed |= mask;
  bankTrackUsed = true;
}

bank_state bankTrackMerge(bank_state a, bank_state b) {
  return bank_state{a.known & b.known & ~(a.values ^ b.values), a.values};
}

void bankTrackStart(void) {
  bankKnown = bankValues = 0;
  bankUsed = bankChanged = ~0ull;
  bankTrackUsed = true;
}

namespace {
bool is_call(const cg_node *n) {
  return n && (n->t_op == CALL || n->t_op == OP_CALLZAP);
}

// The callee of a direct call as the copy for the level being generated.
cg_symbol *direct_callee(const cg_node *n) {
  const cg_node *l = n->t_left;
  return l && l->t_op == ID ? l->t_sym : nullptr;
}
} // namespace

void bankTrackCall(const cg_node *n) {
  if (!bankTrackUsed || !is_call(n)) return;
  cg_symbol *c = direct_callee(n);
  if (!c) return; // calls through pointers: no target sets in this build yet
  opt_sym *o = optSym(c);
  uint64_t keep = bankKnown & o->unchanged;
  bankValues = (bankValues & ~(o->exitK & ~keep)) | (o->exitV & o->exitK & ~keep);
  bankKnown = keep | o->exitK;
  bankChanged |= ~o->unchanged;
}

void bankTrackCallPtr(const cg_node *n) {
  extern uint32_t optimStage;
  if (!asm_muted() || !bankTrackUsed || optimStage <= 4 || !is_call(n)) return;
  cg_symbol *c = direct_callee(n);
  if (!c) return;
  uint64_t k = bankKnown, v = bankValues;
  if (cg_opt.optLevel <= 1 && !(cg_opt.stackModel & STACK_REENTRANT) && !(c->s_track & TR_STACK))
    k = v = 0;
  opt_sym *o = optSym(c);
  if (!o->entrySeen) {
    o->entrySeen = true;
    o->entryK = k;
    o->entryV = v;
  } else {
    o->entryK &= k & ~(v ^ o->entryV);
  }
}
