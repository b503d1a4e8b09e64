// Select-register tracking: 64 anonymous bits whose meaning belongs to the
// back end (the mid-range writer uses 0x100 for RP0 and 0x200 for RP1),
// the state of the code being generated, and the rules for calls.
#include "code.h"
#include "match.h"
#include "optim.h"
#include "options.h"
#include <vector>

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

// The callee of a direct call (the trees name the copy for the level
// being generated).
cg_symbol *direct_callee(const cg_node *n) {
  const cg_node *l = n->t_left;
  return l && l->t_op == ID ? l->t_sym : nullptr;
}

// The functions a call through a pointer may reach (empty: none known).
std::vector<cg_symbol *> pointer_targets(const cg_node *n) {
  return callTargets(n, cg_curFunction);
}

// A callee's exit state applied after a call to it.
void apply_exit(const opt_sym *o) {
  uint64_t keep = bankKnown & o->unchanged;
  bankValues = (bankValues & ~(o->exitK & ~keep)) | (o->exitV & o->exitK & ~keep);
  bankKnown = keep | o->exitK;
  bankChanged |= ~o->unchanged;
}

// The caller's state handed to a callee's entry state.
void hand_over(cg_symbol *c, uint64_t k, uint64_t v) {
  opt_sym *o = optSym(c);
  if (!o->entrySeen) {
    o->entrySeen = true;
    o->entryK = k;
    o->entryV = v;
  } else {
    o->entryK &= k & ~(v ^ o->entryV);
  }
}
} // namespace

void bankTrackCall(const cg_node *n) {
  if (!bankTrackUsed || !is_call(n)) return;
  if (cg_symbol *c = direct_callee(n)) {
    apply_exit(optSym(c));
    return;
  }
  // Through a pointer: a bit stays known only where every target leaves
  // it unchanged, or where every target's exit state knows it with the
  // first target's value.  No known target: nothing is known after it.
  std::vector<cg_symbol *> targets = pointer_targets(n);
  if (targets.empty()) {
    bankKnown = 0;
    bankChanged = ~0ull;
    return;
  }
  const opt_sym *first = optSym(targets[0]);
  uint64_t e = first->exitK, v0 = first->exitV;
  for (cg_symbol *t : targets) {
    const opt_sym *o = optSym(t);
    bankKnown &= o->unchanged;
    e &= o->exitK & ~(o->exitV ^ v0);
    bankChanged |= ~o->unchanged;
  }
  bankValues = (bankValues & ~(e & ~bankKnown)) | (v0 & e & ~bankKnown);
  bankKnown |= e;
}

void bankTrackCallPtr(const cg_node *n) {
  extern uint32_t optimStage;
  if (!asm_muted() || !bankTrackUsed || optimStage <= 4 || !is_call(n)) return;
  // An unoptimised build with the compiled stack may enter a function
  // that is not reentrant from code the tracking never sees.
  auto hand = [](cg_symbol *callee) {
    bool blind = cg_opt.optLevel <= 1 && !(cg_opt.stackModel & STACK_REENTRANT) &&
                 !(callee->s_track & TR_STACK);
    hand_over(callee, blind ? 0 : bankKnown, blind ? 0 : bankValues);
  };
  if (cg_symbol *c = direct_callee(n)) {
    hand(c);
    return;
  }
  for (cg_symbol *t : pointer_targets(n))
    hand(t);
}
